// Writes the demo phrase as a standard MIDI file: four bars of 4/4 at
// 120 beats per minute, a chord per bar under a melody, on MIDI channel 1.

#include <juce_audio_basics/juce_audio_basics.h>

#include <iostream>

namespace
{
// Note times are given in quarters and turned into ticks: a start at quarter 8 becomes 3840 ticks.
constexpr int ticksPerQuarter = 480;
// JUCE numbers MIDI channels from 1 to 16.
constexpr int channel = 1;

struct Note
{
    double startQuarters;
    double lengthQuarters;
    int key;          // MIDI note number
    int velocity;     // 1..127
};

void addNote (juce::MidiMessageSequence& track, const Note& note)
{
    // Timestamps are in ticks. A note starting at 2.0 quarters with length 1.5 runs from tick 960
    // to tick 1680.
    const double on = note.startQuarters * ticksPerQuarter;
    const double off = (note.startQuarters + note.lengthQuarters) * ticksPerQuarter;
    track.addEvent (juce::MidiMessage::noteOn (channel, note.key, (juce::uint8) note.velocity), on);
    track.addEvent (juce::MidiMessage::noteOff (channel, note.key), off);
}

juce::MidiMessageSequence chords()
{
    // A minor, F major, C major, G major: one bar each, slightly detached.
    const int voicings[4][4] = { { 45, 57, 60, 64 }, { 41, 57, 60, 65 }, { 48, 55, 60, 64 }, { 43, 55, 59, 62 } };
    juce::MidiMessageSequence track;
    for (int bar = 0; bar < 4; ++bar)
        for (int key : voicings[bar])
            addNote (track, { bar * 4.0, 3.75, key, 70 });
    return track;
}

juce::MidiMessageSequence melody()
{
    // The last note ends at quarter 16 (14 + 2), the end of bar four, together with the last
    // chord.
    const Note notes[] = {
        { 0.0, 1.0, 76, 100 }, { 1.0, 0.5, 74, 90 }, { 1.5, 0.5, 72, 90 }, { 2.0, 1.5, 71, 95 }, { 3.5, 0.5, 72, 85 },
        { 4.0, 1.0, 77, 100 }, { 5.0, 0.5, 76, 90 }, { 5.5, 0.5, 74, 90 }, { 6.0, 2.0, 72, 95 },
        { 8.0, 0.5, 72, 90 }, { 8.5, 0.5, 74, 90 }, { 9.0, 1.0, 76, 100 }, { 10.0, 1.0, 79, 105 }, { 11.0, 1.0, 76, 90 },
        { 12.0, 1.0, 74, 95 }, { 13.0, 1.0, 71, 90 }, { 14.0, 2.0, 74, 100 },
    };
    juce::MidiMessageSequence track;
    for (const auto& note : notes)
        addNote (track, note);
    return track;
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: make_demo_midi OUT.mid" << std::endl;
        // Exit code 2 means wrong usage; 1 means the file could not be opened or written.
        return 2;
    }

    juce::MidiMessageSequence conductor;
    // The tempo is given in microseconds per quarter: 60,000,000 / 500,000 = 120.
    conductor.addEvent (juce::MidiMessage::tempoMetaEvent (500000), 0.0);     // 120 BPM
    conductor.addEvent (juce::MidiMessage::timeSignatureMetaEvent (4, 4), 0.0);

    juce::MidiFile file;
    file.setTicksPerQuarterNote (ticksPerQuarter);
    // The tempo and meter track goes first, followed by chords and melody as separate tracks.
    file.addTrack (conductor);
    file.addTrack (chords());
    file.addTrack (melody());

    const auto out = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1]));
    // The old file is removed first because JUCE's FileOutputStream appends to an existing file
    // rather than replacing it.
    out.deleteFile();
    juce::FileOutputStream stream (out);
    if (! stream.openedOk() || ! file.writeTo (stream))
    {
        std::cerr << "make_demo_midi: cannot write " << argv[1] << std::endl;
        return 1;
    }
    return 0;
}
