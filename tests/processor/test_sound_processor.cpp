// The instrument's sound through the processor, at a host rate of 48 kHz
// unless a test says otherwise: pitch, bend, vibrato, wobble, purity,
// envelope times, silence, stereo, block-size independence and stability at
// every host rate.
#include "ProcessorFixture.h"
#include "processor/ParameterTable.h"
#include "synth/InstrumentChannel.h"

#include <cmath>
#include <vector>

using namespace tovimbra;

namespace
{
constexpr double pi = 3.141592653589793;

struct Event
{
    int64_t position; // absolute host sample
    juce::MidiMessage message;
};

// Power of frequency hz in x (Hann window), by the Goertzel recurrence.
double powerAt (const std::vector<float>& x, double hz, double rate)
{
    const double w = 2.0 * pi * hz / rate;
    const double coefficient = 2.0 * std::cos (w);
    double s1 = 0.0, s2 = 0.0;
    const size_t n = x.size();
    for (size_t i = 0; i < n; ++i)
    {
        const double window = 0.5 - 0.5 * std::cos (2.0 * pi * (double) i / (double) (n - 1));
        const double s = window * x[i] + coefficient * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    return s1 * s1 + s2 * s2 - coefficient * s1 * s2;
}

// The frequency of the strongest component within ±span Hz of around.
double peakFrequency (const std::vector<float>& x, double around, double span, double rate)
{
    double best = around, bestPower = -1.0;
    for (double step : { span / 50.0, span / 2500.0 })
    {
        const double centre = best;
        for (double f = centre - 50.0 * step; f <= centre + 50.0 * step; f += step)
        {
            const double p = powerAt (x, f, rate);
            if (p > bestPower)
            {
                bestPower = p;
                best = f;
            }
        }
    }
    return best;
}
} // namespace

class SoundFixture : public ProcessorFixture
{
protected:
    double rate = 48000.0;
    int blockSize = 512;
    std::vector<float> left, right;

    void SetUp() override { prepare (rate, blockSize); }

    void setParameter (int index, float normalised) { processor->getParameters()[index]->setValue (normalised); }

    // Renders seconds of audio from the current position, with events at
    // absolute host positions counted from the start of this call.
    void render (double seconds, const std::vector<Event>& events = {})
    {
        const int64_t total = (int64_t) (seconds * rate);
        juce::AudioBuffer<float> buffer (2, blockSize);
        for (int64_t start = 0; start < total; start += blockSize)
        {
            const int n = (int) std::min<int64_t> (blockSize, total - start);
            buffer.setSize (2, n, false, false, true);
            juce::MidiBuffer midi;
            for (const auto& e : events)
                if (e.position >= start && e.position < start + n)
                    midi.addEvent (e.message, (int) (e.position - start));
            process (buffer, midi);
            for (int i = 0; i < n; ++i)
            {
                left.push_back (buffer.getSample (0, i));
                right.push_back (buffer.getSample (1, i));
            }
        }
    }

    // Lets every parameter glide to its host value (each block halves the distance).
    void settle()
    {
        render (64.0 * blockSize / rate);
        left.clear();
        right.clear();
    }

    std::vector<float> slice (double fromSeconds, double toSeconds) const
    {
        return std::vector<float> (left.begin() + (long) (fromSeconds * rate), left.begin() + (long) (toSeconds * rate));
    }

    // A plain sine voice: no modulation, no wobble, no chorus, no delay.
    void plainSine()
    {
        setParameter (modFeedback, 0.0f);
        setParameter (wobbleDepth, 0.0f);
        setParameter (chorus, 0.0f);
        setParameter (delayMix, 0.0f);
    }
};

TEST_F (SoundFixture, NoteSixtyNineSoundsAt440Hz)
{
    render (4.0, { { 0, juce::MidiMessage::noteOn (1, 69, (juce::uint8) 127) } });
    EXPECT_NEAR (peakFrequency (slice (0.5, 4.0), 440.0, 10.0, rate), 440.0, 0.5);
}

TEST_F (SoundFixture, PitchBendMovesTwoSemitonesEachWayWithinACent)
{
    struct Case { int wheel; double hz; };
    const Case cases[] = {
        { 16383, 493.8833 },   // 440 Hz two semitones up
        { 0, 391.9954 },       // and down
        { 8192, 440.0031 },    // the centre is 1/16383 of the range above it
    };
    for (const auto& c : cases)
    {
        left.clear();
        right.clear();
        render (4.0, { { 0, juce::MidiMessage::pitchWheel (1, c.wheel) }, { 0, juce::MidiMessage::noteOn (1, 69, (juce::uint8) 127) },
                       { (int64_t) (3.9 * rate), juce::MidiMessage::noteOff (1, 69) } });
        const double cent = c.hz * (std::pow (2.0, 1.0 / 1200.0) - 1.0);
        EXPECT_NEAR (peakFrequency (slice (0.5, 3.9), c.hz, 10.0, rate), c.hz, cent) << "wheel " << c.wheel;
    }
}

namespace
{
struct Cycle
{
    double time;   // seconds, the middle of the cycle
    double hz;
};

// Every cycle of x between two upward zero crossings (placed between
// samples by linear interpolation), with its frequency.
std::vector<Cycle> cycles (const std::vector<float>& x, double rate)
{
    std::vector<double> crossings;
    for (size_t i = 1; i < x.size(); ++i)
        if (x[i - 1] < 0.0f && x[i] >= 0.0f)
            crossings.push_back ((double) (i - 1) + (double) x[i - 1] / ((double) x[i - 1] - (double) x[i]));
    std::vector<Cycle> result;
    for (size_t k = 1; k < crossings.size(); ++k)
        result.push_back ({ 0.5 * (crossings[k - 1] + crossings[k]) / rate, rate / (crossings[k] - crossings[k - 1]) });
    return result;
}

// The rate (Hz) of a slow oscillation of track around centre, from the times
// at which it rises through centre.
double oscillationRate (const std::vector<Cycle>& track, double centre)
{
    std::vector<double> rises;
    for (size_t k = 1; k < track.size(); ++k)
        if (track[k - 1].hz < centre && track[k].hz >= centre)
        {
            const double f = (centre - track[k - 1].hz) / (track[k].hz - track[k - 1].hz);
            rises.push_back (track[k - 1].time + f * (track[k].time - track[k - 1].time));
        }
    if (rises.size() < 2)
        return 0.0;
    return (double) (rises.size() - 1) / (rises.back() - rises.front());
}
} // namespace

// The modulation wheel swings the pitch by up to 5 % of the unbent note at
// 32 radians per second (about 5.09 Hz; the wobble speed adds a trace).
TEST_F (SoundFixture, VibratoSwingsFivePercentOfTheUnbentNoteAtFiveHertz)
{
    plainSine();
    setParameter (adsrRelease, 0.0f); // each note gone before the next one starts
    settle();
    struct Case { int wheel; int bend; double centre; double swing; };
    const Case cases[] = {
        { 127, 8192, 440.0, 22.0 },
        { 64, 8192, 440.0, 22.0 * 64.0 / 127.0 },
        { 127, 16383, 493.88, 22.0 },   // bent up, the swing stays that of 440 Hz
    };
    // Vibrato phase steps of 16 engine periods, scaled by 2 + 2·(Wobble Speed 15 rad/s) / engine rate.
    const double vibratoHz = 16.0 * (2.0 + 2.0 * 15.0 / (2.0 * rate)) / (2.0 * 3.141592653589793);
    for (const auto& c : cases)
    {
        left.clear();
        right.clear();
        render (3.5, { { 0, juce::MidiMessage::controllerEvent (1, 1, c.wheel) }, { 0, juce::MidiMessage::pitchWheel (1, c.bend) },
                       { 0, juce::MidiMessage::noteOn (1, 69, (juce::uint8) 127) }, { (int64_t) (3.4 * rate), juce::MidiMessage::noteOff (1, 69) } });
        const auto track = cycles (slice (0.2, 3.4), rate);
        double lowest = 1e9, highest = 0.0;
        for (const auto& cycle : track)
        {
            lowest = std::min (lowest, cycle.hz);
            highest = std::max (highest, cycle.hz);
        }
        EXPECT_NEAR (0.5 * (highest + lowest), c.centre, 0.3) << "wheel " << c.wheel << ", bend " << c.bend;
        EXPECT_NEAR (0.5 * (highest - lowest), c.swing, 0.01 * c.swing) << "wheel " << c.wheel << ", bend " << c.bend;
        EXPECT_NEAR (oscillationRate (track, 0.5 * (highest + lowest)), vibratoHz, 0.005 * vibratoHz) << "wheel " << c.wheel;
    }

    // Without the wheel the pitch holds still.
    left.clear();
    right.clear();
    render (1.5, { { 0, juce::MidiMessage::controllerEvent (1, 1, 0) }, { 0, juce::MidiMessage::pitchWheel (1, 8192) },
                   { 0, juce::MidiMessage::noteOn (1, 69, (juce::uint8) 127) }, { (int64_t) (1.4 * rate), juce::MidiMessage::noteOff (1, 69) } });
    for (const auto& cycle : cycles (slice (0.2, 1.4), rate))
        ASSERT_NEAR (cycle.hz, 440.0031, 0.05) << cycle.time;
}

// Wobble Speed turns the wobble at 0..30 radians per second; the wobble moves
// the sound between left and right by 4·(Wobble Depth 0..0.1) in opposite
// directions, so (L − R) / (L + R) traces it.
TEST_F (SoundFixture, WobbleTurnsAtItsSpeedInRadiansPerSecond)
{
    plainSine();
    setParameter (wobbleDepth, 1.0f);
    for (float speed : { 0.2f, 0.5f, 1.0f })
    {
        setParameter (wobbleSpeed, speed);
        settle();
        render (5.0, { { 0, juce::MidiMessage::noteOn (1, 69, (juce::uint8) 127) }, { (int64_t) (4.9 * rate), juce::MidiMessage::noteOff (1, 69) } });

        // The balance at the loudest sample of every half cycle of the note.
        std::vector<Cycle> balance;
        const size_t halfCycle = (size_t) (rate / 880.0);
        for (size_t start = (size_t) (0.05 * rate); start + halfCycle < (size_t) (4.8 * rate); start += halfCycle)
        {
            size_t loudest = start;
            for (size_t i = start; i < start + halfCycle; ++i)
                if (std::fabs (left[i] + right[i]) > std::fabs (left[loudest] + right[loudest]))
                    loudest = i;
            balance.push_back ({ (double) loudest / rate, (double) (left[loudest] - right[loudest]) / (double) (left[loudest] + right[loudest]) });
        }
        double widest = 0.0;
        for (const auto& b : balance)
            widest = std::max (widest, std::fabs (b.hz));
        EXPECT_NEAR (widest, 0.4, 0.01) << "speed " << speed;
        const double hz = 30.0 * speed / (2.0 * 3.141592653589793);
        EXPECT_NEAR (oscillationRate (balance, 0.0), hz, 0.005 * hz) << "speed " << speed;

        left.clear();
        right.clear();
    }
}

TEST_F (SoundFixture, WithoutModulationTheCarrierIsAPureSine)
{
    plainSine();
    settle();
    render (3.0, { { 0, juce::MidiMessage::noteOn (1, 69, (juce::uint8) 127) } });
    const auto steady = slice (1.0, 3.0);
    const double fundamental = powerAt (steady, 440.0, rate);
    ASSERT_GT (fundamental, 0.0);
    for (int harmonic = 2; harmonic <= 10; ++harmonic)
    {
        const double db = 10.0 * std::log10 (powerAt (steady, 440.0 * harmonic, rate) / fundamental);
        EXPECT_LT (db, -60.0) << "harmonic " << harmonic;
    }
    // With modulation the same note is rich in harmonics: the measure can fail.
    setParameter (modFeedback, 0.5f);
    settle();
    left.clear();
    render (2.0, { { 0, juce::MidiMessage::noteOn (1, 69, (juce::uint8) 127) } });
    const auto rich = slice (0.5, 2.0);
    EXPECT_GT (10.0 * std::log10 (powerAt (rich, 880.0, rate) / powerAt (rich, 440.0, rate)), -60.0);
}

TEST_F (SoundFixture, AttackAndReleaseTakeTheirTimes)
{
    plainSine();
    setParameter (attackVelMod, 0.0f);
    setParameter (adsrAttack, 0.5f);
    setParameter (adsrSustain, 1.0f);
    setParameter (adsrRelease, 0.5f);
    settle();

    const double noteOffAt = 2.0;
    render (4.0, { { 0, juce::MidiMessage::noteOn (1, 69, (juce::uint8) 127) },
                   { (int64_t) (noteOffAt * rate), juce::MidiMessage::noteOff (1, 69) } });

    // Stage values 6·p³ for the attack (p 0.50005) and 6·p² for the release
    // (p 0.5005); a stage lasts the square root in seconds, in whole engine
    // samples at 96 kHz.
    const double attackSeconds = 83150.0 / 96000.0;    // 0.866 s
    const double releaseSeconds = 117693.0 / 96000.0;  // 1.226 s

    // Envelope: the peak over each 2.5 ms window (longer than a period).
    const size_t window = (size_t) (0.0025 * rate);
    float sustained = 0.0f;
    for (size_t i = (size_t) (1.5 * rate); i < (size_t) (1.9 * rate); ++i)
        sustained = std::max (sustained, std::fabs (left[i]));
    ASSERT_GT (sustained, 0.05f);
    double reached = -1.0;
    for (size_t start = 0; start + window < left.size() && reached < 0.0; start += window)
    {
        float peak = 0.0f;
        for (size_t i = 0; i < window; ++i)
            peak = std::max (peak, std::fabs (left[start + i]));
        if (peak >= 0.5f * sustained)
            reached = (double) (start + window / 2) / rate;
    }
    // The attack is linear: half the level at half the attack time.
    EXPECT_NEAR (reached, attackSeconds / 2.0, 0.005);

    // The delay mix glides towards 0 without reaching it, so its line still
    // leaks far below -180 dB after the voice has gone.
    size_t lastSound = 0;
    for (size_t i = 0; i < left.size(); ++i)
        if (std::fabs (left[i]) > 1e-9f)
            lastSound = i;
    EXPECT_NEAR ((double) lastSound / rate - noteOffAt, releaseSeconds, 0.001);

}

TEST_F (SoundFixture, MainVolumeZeroGivesExactZeros)
{
    setParameter (delayMix, 1.0f);
    render (1.0, { { 0, juce::MidiMessage::noteOn (1, 60, (juce::uint8) 127) }, { 100, juce::MidiMessage::noteOn (1, 67, (juce::uint8) 90) } });
    setParameter (mainVolume, 0.0f);
    left.clear();
    right.clear();
    render (1.0, { { 1000, juce::MidiMessage::noteOn (1, 72, (juce::uint8) 127) } });
    for (size_t i = 0; i < left.size(); ++i)
        ASSERT_TRUE (left[i] == 0.0f && right[i] == 0.0f) << i;
}

TEST_F (SoundFixture, WobbleDepthZeroGivesIdenticalLeftAndRight)
{
    // The chorus lines run in opposite phase, so it is off here as well.
    setParameter (wobbleDepth, 0.0f);
    setParameter (chorus, 0.0f);
    settle();
    render (2.0, { { 0, juce::MidiMessage::noteOn (1, 60, (juce::uint8) 127) }, { 0, juce::MidiMessage::noteOn (1, 64, (juce::uint8) 64) },
                   { 30000, juce::MidiMessage::noteOff (1, 60) } });
    double energy = 0.0;
    for (size_t i = 0; i < left.size(); ++i)
    {
        ASSERT_EQ (left[i], right[i]) << i;
        energy += left[i] * left[i];
    }
    EXPECT_GT (energy, 1.0);

    // With its default depth the wobble spreads the voice.
    setParameter (wobbleDepth, 0.5f);
    settle();
    render (0.5, { { 0, juce::MidiMessage::noteOn (1, 62, (juce::uint8) 127) } });
    size_t differing = 0;
    for (size_t i = 0; i < left.size(); ++i)
        differing += left[i] != right[i] ? 1u : 0u;
    EXPECT_GT (differing, left.size() / 2);
}

TEST_F (SoundFixture, OutputDoesNotDependOnTheHostBlockSize)
{
    const std::vector<Event> events {
        { 10, juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100) },
        { 777, juce::MidiMessage::noteOn (1, 67, (juce::uint8) 50) },
        { 5000, juce::MidiMessage::controllerEvent (1, 1, 90) },
        { 9001, juce::MidiMessage::pitchWheel (1, 12000) },
        { 20000, juce::MidiMessage::noteOff (1, 60) },
        { 30000, juce::MidiMessage::controllerEvent (1, 64, 127) },
        { 30001, juce::MidiMessage::noteOff (1, 67) },
        { 40000, juce::MidiMessage::noteOn (1, 72, (juce::uint8) 127) },
        { 60000, juce::MidiMessage::controllerEvent (1, 64, 0) },
    };
    std::vector<std::vector<float>> renders;
    for (int size : { 1, 64, 512 })
    {
        SoundFixture::TearDown();
        processor = std::make_unique<TovimbraAudioProcessor>();
        blockSize = size;
        prepare (rate, size);
        left.clear();
        right.clear();
        render (1.5, events);
        std::vector<float> both (left);
        both.insert (both.end(), right.begin(), right.end());
        renders.push_back (both);
    }
    ASSERT_EQ (renders[0].size(), renders[1].size());
    for (size_t r = 1; r < renders.size(); ++r)
        for (size_t i = 0; i < renders[0].size(); ++i)
            ASSERT_EQ (renders[0][i], renders[r][i]) << "render " << r << " sample " << i;
}

class SoundAtHostRate : public SoundFixture, public ::testing::WithParamInterface<double>
{
protected:
    void SetUp() override
    {
        rate = GetParam();
        SoundFixture::SetUp();
    }
};

TEST_P (SoundAtHostRate, LongestSynchronisedDelayStaysFinite)
{
    FixedTempoPlayHead playHead;
    playHead.bpm = 30.0; // reaches the engine as 60: a half note is 2 s
    processor->setPlayHead (&playHead);
    setParameter (delaySyncToHost, 1.0f);
    setParameter (delayLength, 0.0f);
    setParameter (delayFeedback, 1.0f);
    setParameter (delayMix, 1.0f);
    setParameter (delayLowpassFilter, 1.0f);
    setParameter (delayHighpassFilter, 1.0f);
    setParameter (highcutFreq, 1.0f);
    setParameter (highcutReso, 1.0f);
    setParameter (chorus, 1.0f);
    setParameter (modFeedback, 1.0f);
    setParameter (wobbleSpeed, 1.0f);
    setParameter (wobbleDepth, 1.0f);
    render (10.0, { { 0, juce::MidiMessage::noteOn (1, 127, (juce::uint8) 127) }, { 0, juce::MidiMessage::noteOn (1, 100, (juce::uint8) 127) },
                    { 0, juce::MidiMessage::noteOn (1, 24, (juce::uint8) 127) }, { 0, juce::MidiMessage::controllerEvent (1, 1, 127) },
                    { (int64_t) (0.5 * rate), juce::MidiMessage::allNotesOff (1) },
                    { (int64_t) (0.5 * rate), juce::MidiMessage::noteOff (1, 127) }, { (int64_t) (0.5 * rate), juce::MidiMessage::noteOff (1, 100) },
                    { (int64_t) (0.5 * rate), juce::MidiMessage::noteOff (1, 24) } });
    processor->setPlayHead (nullptr);
    double energyLate = 0.0;
    for (size_t i = 0; i < left.size(); ++i)
    {
        ASSERT_TRUE (std::isfinite (left[i]) && std::isfinite (right[i])) << i;
        if (i > (size_t) (4.0 * rate))
            energyLate += left[i] * left[i];
    }
    // The echoes are still there seconds after the notes ended.
    EXPECT_GT (energyLate, 0.0);
    EXPECT_LE (processor->getChannel().delayLine (0).length, DelayLine::capacity);
}

INSTANTIATE_TEST_SUITE_P (HostRates, SoundAtHostRate, ::testing::Values (11025.0, 44100.0, 96000.0, 192000.0));
