// Renders of several patches, hashed sample by sample, compared with hashes
// recorded from the engine's first, straightforward build. Any change to what
// the engine computes shows here; speed work must leave every hash alone.
// To record new hashes after an intended change of the sound:
//   TOVIMBRA_WRITE_GOLDENS=1 ./tovimbra_synth_tests --gtest_filter='GoldenRenders*'
#include "EngineDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#if defined(__GLIBC__)
 #include <gnu/libc-version.h>
#endif

using namespace tovimbra;
using Midi = EngineDriver::Midi;

namespace
{
std::string goldenPath()
{
    // Keeps everything up to and including the last '/' of this source's path and appends the
    // hashes file's name; with no '/' in __FILE__, npos + 1 wraps to 0 and the bare name is opened
    // relative to the working directory.
    std::string path = __FILE__;
    return path.substr (0, path.find_last_of ('/') + 1) + "golden_renders.txt";
}

// 64-bit FNV-1a (offset basis and prime as here) over the raw bits of each sample, low byte first,
// left then right for each frame. Because bits are hashed, 0.0 and -0.0 or two NaN payloads give
// different hashes. Only left.size() frames are read, so right must be at least as long.
uint64_t hashSamples (const std::vector<float>& left, const std::vector<float>& right)
{
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h] (float v) {
        uint32_t bits;
        // memcpy reads the float's bit pattern without breaking aliasing rules, as a pointer cast
        // would.
        std::memcpy (&bits, &v, sizeof bits);
        for (int b = 0; b < 4; ++b)
        {
            h ^= (bits >> (8 * b)) & 0xFF;
            h *= 1099511628211ull;
        }
    };
    for (size_t i = 0; i < left.size(); ++i)
    {
        mix (left[i]);
        mix (right[i]);
    }
    return h;
}

// name is the key in the hashes file, read back with >>, so it must hold no whitespace; hostRate
// goes to the EngineDriver constructor, and play drives the whole render.
struct Scenario
{
    const char* name;
    double hostRate;
    std::function<void (EngineDriver&)> play;
};

// Every note of the chord starts at the same sample offset with the same velocity.
std::vector<Midi> chord (int at, std::initializer_list<int> notes, int velocity)
{
    std::vector<Midi> m;
    for (int n : notes)
        m.push_back (EngineDriver::noteOn (at, n, velocity));
    return m;
}

void append (std::vector<Midi>& to, const std::vector<Midi>& more)
{
    to.insert (to.end(), more.begin(), more.end());
}

const std::vector<Scenario>& scenarios()
{
    // Built once on first call; the write path records in this order, but the comparison looks
    // hashes up by name, so the order only matters for the file's layout.
    static const std::vector<Scenario> list = {
        { "defaults-chord", 48000.0, [] (EngineDriver& d) {
              auto midi = chord (100, { 60, 64, 67 }, 100);
              append (midi, { EngineDriver::noteOff (30000, 60), EngineDriver::noteOff (30000, 64), EngineDriver::noteOff (30000, 67) });
              d.run (96000, 512, midi);
          } },
        { "single-note-soft", 44100.0, [] (EngineDriver& d) {
              d.run (60000, 64, { EngineDriver::noteOn (0, 69, 20), EngineDriver::noteOff (20000, 69) });
          } },
        { "extreme-patch-wheel-bend", 48000.0, [] (EngineDriver& d) {
              // Parameter indices are stored as floats beside their values and cast back to int
              // below; small whole numbers survive the round trip exactly.
              const float values[][2] = { { osc1Morph, 0.6f }, { osc1Width, 0.7f }, { osc2Morph, 1.0f }, { osc2Width, 0.4f },
                                          { modFeedback, 1.0f }, { modFreqMult, 0.798f }, { wobbleSpeed, 1.0f }, { wobbleDepth, 1.0f },
                                          { highcutFreq, 0.3f }, { highcutReso, 1.0f }, { chorus, 1.0f }, { delaySyncToHost, 1.0f },
                                          { delayLength, 0.6f }, { delayFeedback, 0.9f }, { delayMix, 1.0f },
                                          { modSustain, 1.0f }, { modAttack, 0.0f }, { adsrAttack, 0.3f } };
              for (auto& v : values)
                  d.parameters[(int) v[0]] = v[1];
              d.hostTempo = 120.0;
              auto midi = chord (0, { 36, 48, 55, 70, 84, 96 }, 90);
              // Forty wheel and bend pairs, 1500 samples apart, with the bend four samples after
              // the wheel; for i = 3 the wheel goes to 39 at 4507 and the bend to 2991 at 4511.
              // The % keeps the wheel within 0..127 and the bend within 0..16383.
              for (int i = 0; i < 40; ++i)
              {
                  midi.push_back (EngineDriver::controller (i * 1500 + 7, 1, (i * 13) % 128));
                  midi.push_back (EngineDriver::bend (i * 1500 + 11, (i * 997) % 16384));
              }
              append (midi, { EngineDriver::noteOff (50000, 36), EngineDriver::noteOff (50000, 48), EngineDriver::noteOff (52000, 55),
                              EngineDriver::noteOff (52000, 70), EngineDriver::noteOff (53000, 84), EngineDriver::noteOff (54000, 96) });
              d.run (96000, 256, midi);
          } },
        { "automation-glides", 48000.0, [] (EngineDriver& d) {
              auto midi = chord (0, { 57, 61, 64 }, 127);
              // One block starts the chord before any automation; with the 150 blocks below the
              // render is 151 × 512 = 77312 samples.
              d.run (512, 512, midi);
              for (int b = 0; b < 150; ++b)
              {
                  // x runs from 0 to 149/150 and never reaches 1, so the sine sweep covers just
                  // under one full cycle (6 × 0.993 ≈ 5.96 rad).
                  const float x = (float) b / 150.0f;
                  d.parameters[highcutFreq] = 0.5f + 0.5f * std::sin (x * 6.0f);
                  d.parameters[highcutReso] = x;
                  d.parameters[osc1Morph] = x;
                  d.parameters[modFeedback] = 1.0f - x;
                  d.parameters[delayLowpassFilter] = x;
                  d.parameters[delayHighpassFilter] = 1.0f - x;
                  d.parameters[delayMix] = 0.5f * x;
                  d.parameters[mainVolume] = 0.3f + 0.5f * x;
                  d.parameters[chorus] = x;
                  d.parameters[delayTempo] = x;
                  d.parameters[wobbleSpeed] = x;
                  std::vector<Midi> m;
                  if (b == 60)
                      m = { EngineDriver::noteOff (3, 57), EngineDriver::noteOff (3, 61), EngineDriver::noteOff (3, 64) };
                  if (b == 80)
                      m = chord (100, { 45, 52 }, 64);
                  d.block (512, m);
              }
          } },
        { "sustain-and-stealing", 44100.0, [] (EngineDriver& d) {
              d.parameters[adsrRelease] = 0.6f;
              // The pedal goes down at sample 0 and stays down until 25000, so every note-off
              // below is held over.
              std::vector<Midi> midi { EngineDriver::controller (0, 64, 127) };
              for (int i = 0; i < 30; ++i)
              {
                  // Because 7 and 50 share no factor, (i * 7) % 50 gives thirty different notes,
                  // e.g. i = 8 gives note 46; velocities climb from 40 to 127 at i = 29.
                  midi.push_back (EngineDriver::noteOn (100 + i * 700, 40 + (i * 7) % 50, 40 + i * 3));
                  midi.push_back (EngineDriver::noteOff (400 + i * 700, 40 + (i * 7) % 50));
              }
              // Strikes note 40 again, the first note played, while the pedal still holds it.
              midi.push_back (EngineDriver::noteOn (21500, 40, 110));
              midi.push_back (EngineDriver::controller (25000, 64, 0));
              midi.push_back (EngineDriver::noteOff (40000, 40));
              d.run (80000, 128, midi);
          } },
        { "low-host-rate", 11025.0, [] (EngineDriver& d) {
              // Every filter and delay setting sits at an end of its range, at a host rate a
              // quarter of 44100.
              d.parameters[delayLowpassFilter] = 1.0f;
              d.parameters[delayHighpassFilter] = 1.0f;
              d.parameters[highcutFreq] = 1.0f;
              d.parameters[delayLength] = 0.0f;
              d.parameters[delayTempo] = 0.0f;
              d.run (30000, 100, { EngineDriver::noteOn (0, 100, 127), EngineDriver::noteOn (10, 60, 127), EngineDriver::noteOff (15000, 100), EngineDriver::noteOff (15000, 60) });
          } },
        { "few-voices-wheel-up", 48000.0, [] (EngineDriver& d) {
              // One, two, then three voices sounding with the vibrato on, and
              // back down as they are released one by one.
              std::vector<Midi> midi { EngineDriver::controller (0, 1, 110), EngineDriver::noteOn (40, 62, 100),
                                       EngineDriver::noteOn (12000, 69, 70), EngineDriver::noteOn (24000, 74, 120),
                                       EngineDriver::noteOff (36000, 62), EngineDriver::noteOff (42000, 69),
                                       EngineDriver::noteOff (48000, 74) };
              d.run (72000, 512, midi);
          } },
        { "rate-change-mid-song", 44100.0, [] (EngineDriver& d) {
              d.run (20000, 300, { EngineDriver::noteOn (0, 72, 100) });
              // The channel is given 192000 while the driver's hostRate becomes 96000, the
              // two-to-one ratio between engine and host rates that the channel tests also use;
              // the note struck before the change keeps sounding into the second run.
              d.channel.setSampleRate (192000.0);
              d.hostRate = 96000.0;
              d.hostTempo = 61.0;
              d.parameters[delaySyncToHost] = 1.0f;
              d.parameters[delayLength] = 0.0f;
              d.run (20000, 300, { EngineDriver::noteOff (5000, 72), EngineDriver::noteOn (6000, 74, 80) });
          } },
    };
    return list;
}

// The engine takes sinf and powf from the C library, whose last bits may
// differ from one version to the next; the hashes file names the one they
// were recorded with.
constexpr const char* cLibraryKey = "c-library";

std::string cLibraryHere()
{
#if defined(__GLIBC__)
    return std::string ("glibc-") + gnu_get_libc_version();
#else
    return "unknown";
#endif
}

// Reads whitespace-separated name and hash pairs, leaving out the C library line so the count can
// be set against the scenarios. A missing file gives an empty map; a repeated name keeps its last
// hash and shrinks the count.
std::map<std::string, std::string> readGoldens()
{
    std::map<std::string, std::string> goldens;
    std::ifstream in (goldenPath());
    std::string name, hash;
    while (in >> name >> hash)
        if (name != cLibraryKey)
            goldens[name] = hash;
    return goldens;
}

// Said with every mismatch: whether this is the C library the hashes were
// recorded with.
std::string cLibraryNote()
{
    std::ifstream in (goldenPath());
    // This default stands in the message when the file has no C library line.
    std::string name, value, recorded = "a C library not named";
    while (in >> name >> value)
        if (name == cLibraryKey)
            recorded = value;
    const auto here = cLibraryHere();
    if (recorded == here)
        return "recorded with this C library, " + here;
    return "recorded with " + recorded + " and this is " + here + ", whose sinf or powf may round differently";
}

// Voices render in groups of eight or four where the processor has the
// instructions, one by one otherwise; every kind must give the same sound.
using Groups = VoiceLanes::Groups;

// A kind is kept only when groupsInUse reports exactly that kind after limitGroups, so a kind that
// comes back as another is left out rather than tested twice under a wrong name.
std::vector<Groups> groupKindsHere()
{
    std::vector<Groups> kinds;
    auto lanes = std::make_unique<VoiceLanes>();
    for (Groups kind : { Groups::eights, Groups::pairsOfFours, Groups::fours, Groups::alone })
    {
        lanes->limitGroups (kind);
        if (lanes->groupsInUse() == kind)
            kinds.push_back (kind);
    }
    return kinds;
}

std::string render (const Scenario& scenario, Groups groups = Groups::eights, bool inRuns = false)
{
    // A fresh driver for each render, so no scenario inherits state from another.
    EngineDriver driver (scenario.hostRate);
    driver.channel.limitVoiceGroups (groups);
    driver.inRuns = inRuns;
    scenario.play (driver);
    char text[32];
    // Sixteen zero-padded hex digits, matching what the file stores; 32 chars leaves room for the
    // terminator.
    std::snprintf (text, sizeof text, "%016llx", (unsigned long long) hashSamples (driver.left, driver.right));
    return text;
}
} // namespace

TEST (GoldenRenders, EveryPatchRendersBitIdenticallyToTheRecordedHashes)
{
    // Recording overwrites the file with the C library line first and hashes rendered with the
    // default arguments, then skips, so nothing is compared in that run.
    if (std::getenv ("TOVIMBRA_WRITE_GOLDENS") != nullptr)
    {
        std::ofstream out (goldenPath());
        out << cLibraryKey << ' ' << cLibraryHere() << '\n';
        for (const auto& s : scenarios())
            out << s.name << ' ' << render (s) << '\n';
        GTEST_SKIP() << "recorded " << goldenPath();
    }

    // The hashes were recorded where the C library's sinf and powf take their
    // fused multiply-add variants; elsewhere they may round a value differently.
    // A different version of the library may too: a mismatch says so.
   #if defined(__x86_64__)
    if (! (__builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma")))
        GTEST_SKIP() << "recorded on a processor with AVX2 and FMA";
   #else
    // GTEST_SKIP returns from the test, so the comparison below never runs off x86-64.
    GTEST_SKIP() << "recorded on x86-64";
   #endif

    // Attaches the C library note to every failure below.
    SCOPED_TRACE (cLibraryNote());
    const auto goldens = readGoldens();
    // Catches an absent file (size 0) as well as a scenario added without recording new hashes.
    ASSERT_EQ (goldens.size(), scenarios().size()) << "missing or stale " << goldenPath();
    // Sample by sample, and in the runs the processor renders.
    for (Groups kind : groupKindsHere())
        for (bool inRuns : { false, true })
            for (const auto& s : scenarios())
            {
                const auto it = goldens.find (s.name);
                ASSERT_NE (it, goldens.end()) << s.name;
                // Each hash recorded once must be matched by every group kind here, sample by
                // sample and in runs: up to four kinds × two modes × eight scenarios.
                EXPECT_EQ (render (s, kind, inRuns), it->second)
                    << s.name << ", voice groups of kind " << (int) kind << (inRuns ? ", in runs" : "");
            }
}

TEST (GoldenRenders, ScenariosAreAudibleAndFinite)
{
    // A hash of silence or of NaNs would pin nothing worth keeping.
    for (const auto& s : scenarios())
    {
        EngineDriver driver (s.hostRate);
        s.play (driver);
        double energy = 0.0;
        for (size_t i = 0; i < driver.left.size(); ++i)
        {
            // Stops at the first non-finite sample and names its index.
            ASSERT_TRUE (std::isfinite (driver.left[i]) && std::isfinite (driver.right[i])) << s.name << " at " << i;
            energy += (double) driver.left[i] * driver.left[i];
        }
        // Mean square energy of the left side above 10⁻⁶, that is an RMS above 0.001.
        EXPECT_GT (energy / (double) driver.left.size(), 1e-6) << s.name;
    }
}
