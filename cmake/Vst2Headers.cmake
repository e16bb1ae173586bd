# Builds the VST 2 header folder JUCE expects (pluginterfaces/vst2.x/...) inside
# the build tree from a patched copy of fst-dev's headers. Two fields of fst.h
# are shorter than the layout JUCE writes into; both overflow the heap unpatched.
# Its pointer-sized int is long on 64-bit Linux where JUCE's is long long, so
# every callback between host and plug-in would be called through a pointer of
# another function type (the undefined-behaviour sanitizer stops there).
# fst leaves the values it has not confirmed at 0 (flags) or at 100000 plus its
# line number (everything else); those JUCE's VST 2 wrapper and host use get
# their public VST 2.4 values here, or real hosts misread the plug-in: with the
# output pin flags at 0 they see two mono outputs instead of one stereo pair.
# Its time-info record puts the SMPTE fields past the end of a host's record.
# Vst2PublicAbi.cpp then checks the result against the public interface.

set(_fst_dir /usr/include/pluginterfaces/fst)
foreach(_h fst.h aeffect.h aeffectx.h)
    if(NOT EXISTS "${_fst_dir}/${_h}")
        message(FATAL_ERROR "fst-dev header ${_fst_dir}/${_h} not found (apt-get install fst-dev)")
    endif()
endforeach()

set(TOVIMBRA_VST2_SDK "${CMAKE_BINARY_DIR}/vst2sdk")
set(_out "${TOVIMBRA_VST2_SDK}/pluginterfaces/vst2.x")
file(MAKE_DIRECTORY "${_out}")

file(READ "${_fst_dir}/fst.h" _fst)

function(_tovimbra_patch_fst var from to what)
    string(FIND "${${var}}" "${from}" _at)
    string(FIND "${${var}}" "${from}" _last REVERSE)
    if(_at EQUAL -1 OR NOT _at EQUAL _last)
        message(FATAL_ERROR "fst.h patch did not apply: ${what}")
    endif()
    string(REPLACE "${from}" "${to}" _patched "${${var}}")
    set(${var} "${_patched}" PARENT_SCOPE)
endfunction()

# Gives each of fst's KIND_UNKNOWN(NAME) its public value, from NAME=VALUE
# pairs: KIND(NAME, VALUE), where a FLAG's value is its bit number.
function(_tovimbra_fst_values var kind what)
    foreach(_pair IN LISTS ARGN)
        if(NOT _pair MATCHES "^([A-Za-z0-9]+)=([0-9]+)$")
            message(FATAL_ERROR "bad fst value pair: ${_pair}")
        endif()
        _tovimbra_patch_fst(${var} "FST_${kind}_UNKNOWN(${CMAKE_MATCH_1})"
            "FST_${kind}(${CMAKE_MATCH_1}, ${CMAKE_MATCH_2})" "${what} ${CMAKE_MATCH_1}")
    endforeach()
    set(${var} "${${var}}" PARENT_SCOPE)
endfunction()

_tovimbra_patch_fst(_fst
    "t_fstSpeakerProperties speakers[];"
    "t_fstSpeakerProperties speakers[8];"
    "speaker arrangement needs room for 8 speakers")
_tovimbra_patch_fst(_fst
    "  char shortLabel[8];\n} FST_UNKNOWN(t_fstPinProperties);"
    "  char shortLabel[8];\n  char future[48];\n} FST_UNKNOWN(t_fstPinProperties);"
    "pin properties need their 48-byte tail")
_tovimbra_patch_fst(_fst
    "#else\ntypedef long t_fstPtrInt;"
    "#elif defined(__LP64__)\ntypedef long long t_fstPtrInt;\n#else\ntypedef long t_fstPtrInt;"
    "pointer-sized ints must be long long on 64-bit, as JUCE's pointer_sized_int, or the host and plug-in callbacks differ in type")

# Output pin flags: the wrapper reports its pins with them, hosts (JUCE's among
# them) build their bus layouts from them.
_tovimbra_fst_values(_fst FLAG "pin flag kVst" PinIsActive=0 PinIsStereo=1 PinUseSpeaker=2)

# Speaker arrangement types and speaker types: the wrapper names its layouts
# with them in pin properties and speaker arrangements (mono and stereo, L and R
# are already right).
_tovimbra_fst_values(_fst SPEAKER "speaker arrangement kSpeaker"
    ArrStereoSurround=2 ArrStereoCenter=3 ArrStereoSide=4 ArrStereoCLfe=5
    Arr30Cine=6 Arr30Music=7 Arr31Cine=8 Arr31Music=9 Arr40Cine=10 Arr40Music=11
    Arr41Cine=12 Arr41Music=13 Arr50=14 Arr51=15 Arr60Cine=16 Arr60Music=17
    Arr61Cine=18 Arr61Music=19 Arr70Cine=20 Arr70Music=21 Arr71Cine=22 Arr71Music=23
    Arr80Cine=24 Arr80Music=25 Arr81Cine=26 Arr81Music=27)
_tovimbra_fst_values(_fst SPEAKER "speaker type kSpeaker"
    C=3 Lfe=4 Ls=5 Rs=6 Lc=7 Rc=8 S=9 Sl=10 Sr=11 Tm=12 Tfl=13 Tfc=14 Tfr=15
    Trl=16 Trc=17 Trr=18 Lfe2=19)

# Requests a host makes that the wrapper answers (tail, bypass, MIDI channels),
# notices the wrapper sends to its host (latency and display changes), and the
# rest of the opcodes JUCE's host exchanges with a plug-in: with fst's numbers
# neither side understands the other.
_tovimbra_fst_values(_fst EFFECT_OPCODE "plug-in opcode eff"
    EditTop=20 ConnectInput=31 ConnectOutput=32 SetBypass=44 GetTailSize=52 Idle=53
    KeysRequired=57 GetNumMidiInputChannels=78 GetNumMidiOutputChannels=79)
_tovimbra_fst_values(_fst HOST_OPCODE "host opcode audioMaster"
    Idle=3 PinConnected=4 SetTime=9 GetNumAutomatableParameters=11 GetParameterQuantization=12
    IOChanged=13 NeedIdle=14 GetInputLatency=18 GetOutputLatency=19 GetPreviousPlug=20
    GetNextPlug=21 WillReplaceOrAccumulate=22 GetAutomationState=24 OfflineStart=25
    OfflineRead=26 OfflineWrite=27 OfflineGetCurrentPass=28 OfflineGetCurrentMetaPass=29
    SetOutputSampleRate=30 GetOutputSpeakerArrangement=31 VendorSpecific=35 SetIcon=36
    GetLanguage=38 OpenWindow=39 CloseWindow=40 GetDirectory=41 UpdateDisplay=42)

# Time info: the frame rate a host reports, the automation bits JUCE's host sets.
_tovimbra_fst_values(_fst CONSTANT "frame rate kVst"
    Smpte24fps=0 Smpte25fps=1 Smpte2997fps=2 Smpte30fps=3 Smpte2997dfps=4 Smpte30dfps=5
    SmpteFilm16mm=6 SmpteFilm35mm=7 Smpte239fps=10 Smpte249fps=11 Smpte599fps=12 Smpte60fps=13)
_tovimbra_fst_values(_fst FLAG "time info flag kVst" AutomationWriting=6 AutomationReading=7)

# A host's time info is 88 bytes with the SMPTE offset and frame rate right after
# the time signature; fst puts two made-up fields there and the SMPTE fields at
# 88 and 92, past the end, where the wrapper would read them.
_tovimbra_patch_fst(_fst
    "  int FST_UNKNOWN(currentBar), FST_UNKNOWN(magic); /* we just made these fields up, as their values seem to be neither flags nor smtp* */"
    "  int smpteOffset, smpteFrameRate;"
    "time info needs the SMPTE fields after the time signature")
_tovimbra_patch_fst(_fst
    "  FST_UNKNOWN(int) smpteFrameRate; /* int32 // ? */\n  FST_UNKNOWN(int) smpteOffset; /* int32 // ? */\n"
    ""
    "time info ends with its flags")

# Write into the build tree only; regular files, never links to system headers.
# Written only when it changed, so that a new configure does not rebuild
# everything that includes it.
file(WRITE "${CMAKE_BINARY_DIR}/fst.h.patched" "${_fst}")
configure_file("${CMAKE_BINARY_DIR}/fst.h.patched" "${_out}/fst.h" COPYONLY)
configure_file("${_fst_dir}/aeffect.h" "${_out}/aeffect.h" COPYONLY)
configure_file("${_fst_dir}/aeffectx.h" "${_out}/aeffectx.h" COPYONLY)
configure_file("${CMAKE_CURRENT_LIST_DIR}/vstfxstore.h" "${_out}/vstfxstore.h" COPYONLY)

# The values and records against the public interface, independently of the
# patches above.
set(_abi_check_type "${CMAKE_TRY_COMPILE_TARGET_TYPE}")
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
try_compile(_vst2_abi_ok "${CMAKE_BINARY_DIR}/vst2abi"
    SOURCES "${CMAKE_CURRENT_LIST_DIR}/Vst2PublicAbi.cpp"
    CMAKE_FLAGS "-DINCLUDE_DIRECTORIES=${TOVIMBRA_VST2_SDK}"
    COMPILE_DEFINITIONS -Wno-deprecated-declarations -Wno-cpp
    CXX_STANDARD 17
    OUTPUT_VARIABLE _vst2_abi_log)
set(CMAKE_TRY_COMPILE_TARGET_TYPE "${_abi_check_type}")
if(NOT _vst2_abi_ok)
    message(FATAL_ERROR "The VST 2 headers in ${_out} differ from the public VST 2 interface:\n${_vst2_abi_log}")
endif()

juce_set_vst2_sdk_path("${TOVIMBRA_VST2_SDK}")
