// Compiled once at configure time against the build tree's VST 2 headers: every
// value and record layout that JUCE's VST 2 wrapper and host exchange with the
// other side must be the public VST 2.4 one, or a real host and the plug-in
// misread each other. The numbers below come from the public interface, not
// from fst; a value that fst has wrong fails the configure here.

#include <cstddef>

// As JUCE includes them.
namespace Vst2
{
// Declares AEffect inside Vst2 before the headers are read, so the name already belongs to this
// namespace whatever order the headers use it in. Because the headers are included inside the
// namespace, every assertion below reaches their names through Vst2::.
struct AEffect;
#include <pluginterfaces/vst2.x/aeffect.h>
#include <pluginterfaces/vst2.x/aeffectx.h>
} // namespace Vst2

// Each use becomes one static_assert comparing the header's constant with the literal, and a
// mismatch stops the configure compile. Both arguments are stringized as written. For example,
// PUBLIC_VALUE (effFlagsIsSynth, 1 << 8) that failed would report "effFlagsIsSynth is not its
// public value 1 << 8".
#define PUBLIC_VALUE(name, value) static_assert (Vst2::name == (value), #name " is not its public value " #value)

// Host opcodes.
PUBLIC_VALUE (audioMasterAutomate, 0);
// Only the names listed are checked. A header name left off any list here can hold any value
// without failing the configure.
PUBLIC_VALUE (audioMasterVersion, 1);
PUBLIC_VALUE (audioMasterCurrentId, 2);
PUBLIC_VALUE (audioMasterIdle, 3);
PUBLIC_VALUE (audioMasterPinConnected, 4);
PUBLIC_VALUE (audioMasterWantMidi, 6);
PUBLIC_VALUE (audioMasterGetTime, 7);
PUBLIC_VALUE (audioMasterProcessEvents, 8);
PUBLIC_VALUE (audioMasterSetTime, 9);
PUBLIC_VALUE (audioMasterTempoAt, 10);
PUBLIC_VALUE (audioMasterGetNumAutomatableParameters, 11);
PUBLIC_VALUE (audioMasterGetParameterQuantization, 12);
PUBLIC_VALUE (audioMasterIOChanged, 13);
PUBLIC_VALUE (audioMasterNeedIdle, 14);
PUBLIC_VALUE (audioMasterSizeWindow, 15);
PUBLIC_VALUE (audioMasterGetSampleRate, 16);
PUBLIC_VALUE (audioMasterGetBlockSize, 17);
PUBLIC_VALUE (audioMasterGetInputLatency, 18);
PUBLIC_VALUE (audioMasterGetOutputLatency, 19);
PUBLIC_VALUE (audioMasterGetPreviousPlug, 20);
PUBLIC_VALUE (audioMasterGetNextPlug, 21);
PUBLIC_VALUE (audioMasterWillReplaceOrAccumulate, 22);
PUBLIC_VALUE (audioMasterGetCurrentProcessLevel, 23);
PUBLIC_VALUE (audioMasterGetAutomationState, 24);
PUBLIC_VALUE (audioMasterOfflineStart, 25);
PUBLIC_VALUE (audioMasterOfflineRead, 26);
PUBLIC_VALUE (audioMasterOfflineWrite, 27);
PUBLIC_VALUE (audioMasterOfflineGetCurrentPass, 28);
PUBLIC_VALUE (audioMasterOfflineGetCurrentMetaPass, 29);
PUBLIC_VALUE (audioMasterSetOutputSampleRate, 30);
PUBLIC_VALUE (audioMasterGetOutputSpeakerArrangement, 31);
PUBLIC_VALUE (audioMasterGetVendorString, 32);
PUBLIC_VALUE (audioMasterGetProductString, 33);
PUBLIC_VALUE (audioMasterGetVendorVersion, 34);
PUBLIC_VALUE (audioMasterVendorSpecific, 35);
PUBLIC_VALUE (audioMasterSetIcon, 36);
PUBLIC_VALUE (audioMasterCanDo, 37);
PUBLIC_VALUE (audioMasterGetLanguage, 38);
PUBLIC_VALUE (audioMasterOpenWindow, 39);
PUBLIC_VALUE (audioMasterCloseWindow, 40);
PUBLIC_VALUE (audioMasterGetDirectory, 41);
PUBLIC_VALUE (audioMasterUpdateDisplay, 42);
PUBLIC_VALUE (audioMasterBeginEdit, 43);
PUBLIC_VALUE (audioMasterEndEdit, 44);

// Plug-in opcodes.
PUBLIC_VALUE (effOpen, 0);
// The plug-in opcode numbers are not contiguous. Each assertion stands alone, so lines can be
// added or reordered freely.
PUBLIC_VALUE (effClose, 1);
PUBLIC_VALUE (effSetProgram, 2);
PUBLIC_VALUE (effGetProgram, 3);
PUBLIC_VALUE (effSetProgramName, 4);
PUBLIC_VALUE (effGetProgramName, 5);
PUBLIC_VALUE (effGetParamLabel, 6);
PUBLIC_VALUE (effGetParamDisplay, 7);
PUBLIC_VALUE (effGetParamName, 8);
PUBLIC_VALUE (effSetSampleRate, 10);
PUBLIC_VALUE (effSetBlockSize, 11);
PUBLIC_VALUE (effMainsChanged, 12);
PUBLIC_VALUE (effEditGetRect, 13);
PUBLIC_VALUE (effEditOpen, 14);
PUBLIC_VALUE (effEditClose, 15);
PUBLIC_VALUE (effEditIdle, 19);
PUBLIC_VALUE (effEditTop, 20);
PUBLIC_VALUE (effIdentify, 22);
PUBLIC_VALUE (effGetChunk, 23);
PUBLIC_VALUE (effSetChunk, 24);
PUBLIC_VALUE (effProcessEvents, 25);
PUBLIC_VALUE (effCanBeAutomated, 26);
PUBLIC_VALUE (effString2Parameter, 27);
PUBLIC_VALUE (effGetProgramNameIndexed, 29);
PUBLIC_VALUE (effConnectInput, 31);
PUBLIC_VALUE (effConnectOutput, 32);
PUBLIC_VALUE (effGetInputProperties, 33);
PUBLIC_VALUE (effGetOutputProperties, 34);
PUBLIC_VALUE (effGetPlugCategory, 35);
PUBLIC_VALUE (effSetSpeakerArrangement, 42);
PUBLIC_VALUE (effSetBypass, 44);
PUBLIC_VALUE (effGetEffectName, 45);
PUBLIC_VALUE (effGetVendorString, 47);
PUBLIC_VALUE (effGetProductString, 48);
PUBLIC_VALUE (effGetVendorVersion, 49);
PUBLIC_VALUE (effVendorSpecific, 50);
PUBLIC_VALUE (effCanDo, 51);
PUBLIC_VALUE (effGetTailSize, 52);
PUBLIC_VALUE (effIdle, 53);
PUBLIC_VALUE (effKeysRequired, 57);
PUBLIC_VALUE (effGetVstVersion, 58);
PUBLIC_VALUE (effGetCurrentMidiProgram, 63);
PUBLIC_VALUE (effGetSpeakerArrangement, 69);
PUBLIC_VALUE (effShellGetNextPlugin, 70);
PUBLIC_VALUE (effStartProcess, 71);
PUBLIC_VALUE (effStopProcess, 72);
PUBLIC_VALUE (effSetTotalSampleToProcess, 73);
PUBLIC_VALUE (effSetProcessPrecision, 77);
PUBLIC_VALUE (effGetNumMidiInputChannels, 78);
PUBLIC_VALUE (effGetNumMidiOutputChannels, 79);

// Plug-in flags and categories.
PUBLIC_VALUE (effFlagsHasEditor, 1 << 0);
// Flags are single bits: 1 << 4 is 16 and 1 << 12 is 4096. The comparison is on the whole value,
// so a flag moved to another bit fails even if it stays a power of two.
PUBLIC_VALUE (effFlagsCanReplacing, 1 << 4);
PUBLIC_VALUE (effFlagsProgramChunks, 1 << 5);
PUBLIC_VALUE (effFlagsIsSynth, 1 << 8);
PUBLIC_VALUE (effFlagsNoSoundInStop, 1 << 9);
PUBLIC_VALUE (effFlagsCanDoubleReplacing, 1 << 12);
PUBLIC_VALUE (kPlugCategUnknown, 0);
PUBLIC_VALUE (kPlugCategEffect, 1);
PUBLIC_VALUE (kPlugCategSynth, 2);
PUBLIC_VALUE (kPlugCategAnalysis, 3);
PUBLIC_VALUE (kPlugCategMastering, 4);
PUBLIC_VALUE (kPlugCategSpacializer, 5);
PUBLIC_VALUE (kPlugCategRoomFx, 6);
PUBLIC_VALUE (kPlugCategRestoration, 8);
PUBLIC_VALUE (kPlugCategOfflineProcess, 9);
PUBLIC_VALUE (kPlugCategShell, 10);
PUBLIC_VALUE (kPlugCategGenerator, 11);
// The maximum count is one past the highest category checked, 11 + 1 = 12.
PUBLIC_VALUE (kPlugCategMaxCount, 12);

// Pins: active, first of a stereo pair, arrangement type valid.
PUBLIC_VALUE (kVstPinIsActive, 1 << 0);
// Bits 0 to 2 give the values 1, 2 and 4, which can be combined in one pin's flags.
PUBLIC_VALUE (kVstPinIsStereo, 1 << 1);
PUBLIC_VALUE (kVstPinUseSpeaker, 1 << 2);

// Speaker arrangement types and speaker types.
PUBLIC_VALUE (kSpeakerArrUserDefined, -2);
// The arrangement constants start below zero. The comparison with -2 only holds if the header's
// type keeps the sign.
PUBLIC_VALUE (kSpeakerArrEmpty, -1);
PUBLIC_VALUE (kSpeakerArrMono, 0);
PUBLIC_VALUE (kSpeakerArrStereo, 1);
PUBLIC_VALUE (kSpeakerArrStereoSurround, 2);
PUBLIC_VALUE (kSpeakerArrStereoCenter, 3);
PUBLIC_VALUE (kSpeakerArrStereoSide, 4);
PUBLIC_VALUE (kSpeakerArrStereoCLfe, 5);
PUBLIC_VALUE (kSpeakerArr30Cine, 6);
PUBLIC_VALUE (kSpeakerArr30Music, 7);
PUBLIC_VALUE (kSpeakerArr31Cine, 8);
PUBLIC_VALUE (kSpeakerArr31Music, 9);
PUBLIC_VALUE (kSpeakerArr40Cine, 10);
PUBLIC_VALUE (kSpeakerArr40Music, 11);
PUBLIC_VALUE (kSpeakerArr41Cine, 12);
PUBLIC_VALUE (kSpeakerArr41Music, 13);
PUBLIC_VALUE (kSpeakerArr50, 14);
PUBLIC_VALUE (kSpeakerArr51, 15);
PUBLIC_VALUE (kSpeakerArr60Cine, 16);
PUBLIC_VALUE (kSpeakerArr60Music, 17);
PUBLIC_VALUE (kSpeakerArr61Cine, 18);
PUBLIC_VALUE (kSpeakerArr61Music, 19);
PUBLIC_VALUE (kSpeakerArr70Cine, 20);
PUBLIC_VALUE (kSpeakerArr70Music, 21);
PUBLIC_VALUE (kSpeakerArr71Cine, 22);
PUBLIC_VALUE (kSpeakerArr71Music, 23);
PUBLIC_VALUE (kSpeakerArr80Cine, 24);
PUBLIC_VALUE (kSpeakerArr80Music, 25);
PUBLIC_VALUE (kSpeakerArr81Cine, 26);
PUBLIC_VALUE (kSpeakerArr81Music, 27);
PUBLIC_VALUE (kSpeakerArr102, 28);
// Speaker types start at 1, unlike the arrangement types above, which start at -2.
PUBLIC_VALUE (kSpeakerL, 1);
PUBLIC_VALUE (kSpeakerR, 2);
PUBLIC_VALUE (kSpeakerC, 3);
PUBLIC_VALUE (kSpeakerLfe, 4);
PUBLIC_VALUE (kSpeakerLs, 5);
PUBLIC_VALUE (kSpeakerRs, 6);
PUBLIC_VALUE (kSpeakerLc, 7);
PUBLIC_VALUE (kSpeakerRc, 8);
PUBLIC_VALUE (kSpeakerS, 9);
PUBLIC_VALUE (kSpeakerSl, 10);
PUBLIC_VALUE (kSpeakerSr, 11);
PUBLIC_VALUE (kSpeakerTm, 12);
PUBLIC_VALUE (kSpeakerTfl, 13);
PUBLIC_VALUE (kSpeakerTfc, 14);
PUBLIC_VALUE (kSpeakerTfr, 15);
PUBLIC_VALUE (kSpeakerTrl, 16);
PUBLIC_VALUE (kSpeakerTrc, 17);
PUBLIC_VALUE (kSpeakerTrr, 18);
PUBLIC_VALUE (kSpeakerLfe2, 19);

// Time info flags and frame rates.
PUBLIC_VALUE (kVstTransportChanged, 1 << 0);
PUBLIC_VALUE (kVstTransportPlaying, 1 << 1);
PUBLIC_VALUE (kVstTransportCycleActive, 1 << 2);
PUBLIC_VALUE (kVstTransportRecording, 1 << 3);
PUBLIC_VALUE (kVstAutomationWriting, 1 << 6);
PUBLIC_VALUE (kVstAutomationReading, 1 << 7);
PUBLIC_VALUE (kVstNanosValid, 1 << 8);
PUBLIC_VALUE (kVstPpqPosValid, 1 << 9);
PUBLIC_VALUE (kVstTempoValid, 1 << 10);
PUBLIC_VALUE (kVstBarsValid, 1 << 11);
PUBLIC_VALUE (kVstCyclePosValid, 1 << 12);
PUBLIC_VALUE (kVstTimeSigValid, 1 << 13);
PUBLIC_VALUE (kVstSmpteValid, 1 << 14);
PUBLIC_VALUE (kVstClockValid, 1 << 15);
PUBLIC_VALUE (kVstSmpte24fps, 0);
PUBLIC_VALUE (kVstSmpte25fps, 1);
PUBLIC_VALUE (kVstSmpte2997fps, 2);
PUBLIC_VALUE (kVstSmpte30fps, 3);
PUBLIC_VALUE (kVstSmpte2997dfps, 4);
PUBLIC_VALUE (kVstSmpte30dfps, 5);
PUBLIC_VALUE (kVstSmpteFilm16mm, 6);
PUBLIC_VALUE (kVstSmpteFilm35mm, 7);
PUBLIC_VALUE (kVstSmpte239fps, 10);
PUBLIC_VALUE (kVstSmpte249fps, 11);
PUBLIC_VALUE (kVstSmpte599fps, 12);
PUBLIC_VALUE (kVstSmpte60fps, 13);

// Events, precision, string lengths JUCE writes with, version.
PUBLIC_VALUE (kVstMidiType, 1);
PUBLIC_VALUE (kVstSysExType, 6);
PUBLIC_VALUE (kVstProcessPrecision32, 0);
PUBLIC_VALUE (kVstProcessPrecision64, 1);
// The short label and parameter string lengths are both 8. Buffers sized from the wrong constant
// would still pass only if the two values agreed.
PUBLIC_VALUE (kVstMaxLabelLen, 64);
PUBLIC_VALUE (kVstMaxShortLabelLen, 8);
PUBLIC_VALUE (kVstMaxParamStrLen, 8);
// A macro is not scoped by the namespace, so Vst2::kVstVersion would not name it. It is checked
// unqualified with a plain static_assert instead of PUBLIC_VALUE.
static_assert (kVstVersion == 2400, "kVstVersion is not its public value 2400");   // a macro in fst

// Records a host and the plug-in hand each other, on 64-bit Linux.
#if defined(__LP64__)
#define PUBLIC_OFFSET(record, member, offset) \
    static_assert (offsetof (Vst2::record, member) == (offset), #record "::" #member " is not at its public offset " #offset)
// The offsets and sizes depend on pointer width, so this whole block is compiled only where
// __LP64__ is defined. Other targets check the values above but no layouts.
#define PUBLIC_SIZE(record, size) static_assert (sizeof (Vst2::record) == (size), #record " is not its public size " #size)

// The gaps between offsets give field widths. numInputs at 48 and numOutputs at 52 are 4 apart,
// and processReplacing at 120 and processDoubleReplacing at 128 are 8 apart, the size of a pointer
// under LP64.
PUBLIC_OFFSET (AEffect, dispatcher, 8);
PUBLIC_OFFSET (AEffect, numPrograms, 40);
PUBLIC_OFFSET (AEffect, numInputs, 48);
PUBLIC_OFFSET (AEffect, numOutputs, 52);
PUBLIC_OFFSET (AEffect, flags, 56);
PUBLIC_OFFSET (AEffect, initialDelay, 80);
PUBLIC_OFFSET (AEffect, object, 96);
// uniqueID at 112 and version at 116 are 4 bytes each. That ends at 120, already 8-aligned, so
// processReplacing follows with no padding.
PUBLIC_OFFSET (AEffect, uniqueID, 112);
PUBLIC_OFFSET (AEffect, version, 116);
PUBLIC_OFFSET (AEffect, processReplacing, 120);
PUBLIC_OFFSET (AEffect, processDoubleReplacing, 128);

// flags sits at 64, the same number as kVstMaxLabelLen above. The short label at 72 and a size of
// 128 leave 56 bytes from it to the end. A change in label lengths or padding moves these numbers.
PUBLIC_OFFSET (VstPinProperties, flags, 64);
PUBLIC_OFFSET (VstPinProperties, arrangementType, 68);
PUBLIC_OFFSET (VstPinProperties, shortLabel, 72);
PUBLIC_SIZE (VstPinProperties, 128);

PUBLIC_OFFSET (VstSpeakerProperties, name, 16);
PUBLIC_OFFSET (VstSpeakerProperties, type, 80);
// This size feeds the arrangement size below. Each speaker record there is counted as 112 bytes.
PUBLIC_SIZE (VstSpeakerProperties, 112);
PUBLIC_OFFSET (VstSpeakerArrangement, numChannels, 4);
PUBLIC_OFFSET (VstSpeakerArrangement, speakers, 8);
// An 8-byte head, numChannels at 4 and speakers at 8, followed by 8 speaker records: 8 + 8 * 112 =
// 904 bytes.
PUBLIC_SIZE (VstSpeakerArrangement, 8 + 8 * 112);

PUBLIC_OFFSET (VstTimeInfo, timeSigNumerator, 64);
PUBLIC_OFFSET (VstTimeInfo, smpteOffset, 72);
PUBLIC_OFFSET (VstTimeInfo, smpteFrameRate, 76);
PUBLIC_OFFSET (VstTimeInfo, samplesToNextClock, 80);
PUBLIC_OFFSET (VstTimeInfo, flags, 84);
// flags at 84 plus its 4 bytes ends exactly at 88, so the record carries no padding after its last
// field.
PUBLIC_SIZE (VstTimeInfo, 88);

// The events member starts 16 bytes in, after the record's leading fields and any padding to
// pointer alignment under LP64.
PUBLIC_OFFSET (VstEvents, events, 16);
PUBLIC_OFFSET (VstMidiEvent, deltaFrames, 8);
PUBLIC_OFFSET (VstMidiEvent, midiData, 24);
// midiData at 24 with a total of 32 leaves 8 bytes from midiData to the end of the event.
PUBLIC_SIZE (VstMidiEvent, 32);
PUBLIC_OFFSET (VstMidiSysexEvent, dumpBytes, 16);
// sysexDump at 32 is 8-aligned as a pointer needs under LP64. The total of 48 leaves 16 bytes from
// it to the end.
PUBLIC_OFFSET (VstMidiSysexEvent, sysexDump, 32);
PUBLIC_SIZE (VstMidiSysexEvent, 48);
#endif
