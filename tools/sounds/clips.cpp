#include "clips.h"

#include <cmath>
#include <map>

namespace sounds {

namespace {

// ---- music ----

struct Chord {
    int bass;              // MIDI note of the root, low
    std::vector<int> pad;  // the chord voiced around D4
};

const std::map<std::string, Chord, std::less<>>& Chords() {
    static const std::map<std::string, Chord, std::less<>> chords = {
        {"D", {50, {57, 62, 66}}}, {"Bm", {47, {59, 62, 66}}}, {"G", {43, {59, 62, 67}}},
        {"A", {45, {57, 61, 64}}}, {"Em", {40, {59, 64, 67}}}, {"F#m", {42, {57, 61, 66}}},
    };
    return chords;
}

/// A note of a line, in beats from the start of its bar.
struct Hit {
    double beat;
    int midi;
    double beats;
    double velocity = 1.0;
};
using Bar = std::vector<Hit>;

struct Song {
    double bpm = 80.0;
    int beatsPerBar = 4;
    // Loudest 50 ms of each part (dBFS before the mix is mastered): the balance of the parts.
    double leadDb = -12.0, bellDb = -20.0, arpDb = -20.0, padDb = -17.0, bassDb = -15.0, shakerDb = -30.0;
    double leadPan = 0.0, bellPan = 0.0;
    std::vector<std::string> chords{};  // one per bar
    std::vector<Bar> lead{};            // one per bar, on the mallet
    std::vector<Bar> bell{};            // one per bar (may be empty bars)
    std::vector<bool> arpeggios{};      // per bar: broken chords in eighths on a soft mallet
    std::vector<bool> shaker{};         // per bar: a soft shaker in eighths
};

// Small, fixed deviations from the grid and from an even touch, so the lines breathe.
double Nudge(size_t i) {
    return (static_cast<double>((i * 7919u) % 11u) - 5.0) * 0.0006;
}
double Touch(size_t i) {
    return 0.9 + 0.1 * static_cast<double>((i * 131u) % 7u) / 6.0;
}

// Parts are balanced by their loudest 50 ms: a sparse part (a bell now and then) is set by how loud its
// notes are, not drowned or pushed up by the silence between them.
void ScaleToLoudest(Buffer& bus, double db) {
    if (Measure(bus).rmsPeakDb > -150.0) NormaliseRmsPeak(bus, db);
}

Buffer RenderSong(const Song& song) {
    const double beat = 60.0 / song.bpm;
    const int64_t beatFrames = Frames(beat);
    const int bars = static_cast<int>(song.chords.size());
    const int64_t barFrames = beatFrames * song.beatsPerBar;
    const int64_t length = barFrames * bars;
    Buffer lead(2, length, true), bell(2, length, true), arp(2, length, true), pad(2, length, true),
        bass(2, length, true), shaker(2, length, true);
    const auto at = [&](int bar, double beats) {
        return static_cast<int64_t>(bar) * barFrames + static_cast<int64_t>(std::llround(beats * beatFrames));
    };

    size_t count = 0;
    for (int b = 0; b < bars; ++b) {
        const Chord& chord = Chords().at(song.chords[static_cast<size_t>(b)]);
        // The pad holds the bar and crossfades into the next chord; two copies a few cents apart, one to
        // each side, make it wide.
        for (int midi : chord.pad) {
            for (int side = -1; side <= 1; side += 2) {
                const double hz = NoteHz(midi + side * 0.06);
                Note(pad, Pad(), at(b, 0.0), hz, static_cast<double>(song.beatsPerBar) * beat, 0.5,
                     Pan::At(0.35f * static_cast<float>(side)));
            }
        }
        // The bass: the root on the bar, the fifth on its second half (in four) or a soft octave (in three).
        Note(bass, Bass(NoteHz(chord.bass)), at(b, 0.0), NoteHz(chord.bass), beat * (song.beatsPerBar - 1.2),
             1.0, Pan::At(0.f));
        if (song.beatsPerBar == 4) {
            Note(bass, Bass(NoteHz(chord.bass + 7)), at(b, 2.0), NoteHz(chord.bass + 7), beat * 1.5, 0.7,
                 Pan::At(0.f));
        } else {
            Note(bass, Bass(NoteHz(chord.bass + 12)), at(b, 2.0), NoteHz(chord.bass + 12), beat * 0.8, 0.45,
                 Pan::At(0.f));
        }
        for (const Hit& h : song.lead[static_cast<size_t>(b)]) {
            const double hz = NoteHz(h.midi);
            Note(lead, Mallet(hz), at(b, h.beat + Nudge(count)), hz, h.beats * beat,
                 h.velocity * Touch(count), Pan::At(static_cast<float>(song.leadPan)));
            ++count;
        }
        for (const Hit& h : song.bell[static_cast<size_t>(b)]) {
            const double hz = NoteHz(h.midi);
            Note(bell, Bell(hz), at(b, h.beat + Nudge(count)), hz, h.beats * beat, h.velocity * Touch(count),
                 Pan::At(static_cast<float>(song.bellPan)));
            ++count;
        }
        if (song.arpeggios[static_cast<size_t>(b)]) {
            // Broken chord in eighths: the chord an octave up, rising and falling.
            const std::vector<int>& p = chord.pad;
            const std::vector<int> figure =
                song.beatsPerBar == 4 ? std::vector<int>{p[0], p[1], p[2], p[1], p[0], p[1], p[2], p[1]}
                                      : std::vector<int>{chord.bass + 24, p[0], p[1], p[2], p[1], p[0]};
            for (size_t i = 0; i < figure.size(); ++i) {
                const double hz = NoteHz(figure[i] + 12);
                const double velocity = (i % 4 == 0 ? 0.62 : 0.5) * Touch(count);
                Note(arp, Mallet(hz), at(b, 0.5 * static_cast<double>(i) + Nudge(count)), hz, beat * 0.5,
                     velocity, Pan::At(i % 2 == 0 ? -0.45f : -0.15f));
                ++count;
            }
        }
        if (song.shaker[static_cast<size_t>(b)]) {
            const NoiseBurst shake{.attack = 0.004,
                                   .decay = 0.03,
                                   .length = 0.09,
                                   .lowpassHz = 9000.0,
                                   .highpassHz = 4000.0,
                                   .lowpassEndHz = 9000.0};
            for (int i = 0; i < song.beatsPerBar * 2; ++i) {
                const double velocity = i % 2 == 1 ? 1.0 : 0.55;  // the off-beats lead
                Noise(shaker, shake, at(b, 0.5 * i + Nudge(count)), velocity, Pan::At(0.3f),
                      static_cast<uint32_t>(1000 + count));
                ++count;
            }
        }
    }

    ScaleToLoudest(lead, song.leadDb);
    Echo(lead, beat * 0.75, 0.38f, 0.45f);  // a dotted eighth, bouncing between the sides
    ScaleToLoudest(bell, song.bellDb);
    ScaleToLoudest(arp, song.arpDb);
    ScaleToLoudest(pad, song.padDb);
    ScaleToLoudest(bass, song.bassDb);
    ScaleToLoudest(shaker, song.shakerDb);

    Buffer mix(2, length, true);
    for (const Buffer* bus : {&pad, &bass, &arp, &lead, &bell, &shaker}) mix.Mix(*bus, 0, 1.f);
    Reverb(mix, 0.38f);
    NormaliseRms(mix, kMusicRmsDb);
    return mix;
}

// Track 0: a walk in four at 84 beats a minute, 32 bars (91.4 s): A A' B A''.
Song MorningSong() {
    const std::vector<Bar> a = {
        {{0, 69, 1}, {1, 74, 1}, {2, 78, 1.5}, {3.5, 76, 0.5}},
        {{0, 74, 1.5}, {1.5, 76, 0.5}, {2, 74, 1}, {3, 71, 1}},
        {{0, 71, 1}, {1, 74, 1}, {2, 79, 1.5}, {3.5, 78, 0.5}},
        {{0, 76, 3}, {3, 73, 1}},
        {{0, 69, 1}, {1, 74, 1}, {2, 78, 1}, {3, 81, 1}},
        {{0, 83, 1.5}, {1.5, 81, 0.5}, {2, 78, 2}},
        {{0, 79, 1}, {1, 78, 1}, {2, 76, 1}, {3, 74, 1}},
        {{0, 76, 2}, {2, 73, 1}, {3, 69, 1}},
    };
    const std::vector<Bar> b = {
        {{0, 83, 1}, {1, 81, 0.5}, {1.5, 79, 0.5}, {2, 74, 2}},
        {{0, 81, 1}, {1, 79, 0.5}, {1.5, 76, 0.5}, {2, 73, 2}},
        {{0, 78, 1}, {1, 76, 0.5}, {1.5, 73, 0.5}, {2, 69, 2}},
        {{0, 71, 1}, {1, 74, 1}, {2, 78, 2}},
        {{0, 79, 1}, {1, 83, 1}, {2, 86, 1.5}, {3.5, 83, 0.5}},
        {{0, 81, 2}, {2, 76, 1}, {3, 73, 1}},
        {{0, 74, 1}, {1, 78, 1}, {2, 83, 1}, {3, 81, 1}},
        {{0, 76, 4}},
    };
    Song song{.bpm = 84.0,
              .beatsPerBar = 4,
              .leadDb = -12.0,
              .bellDb = -20.0,
              .arpDb = -21.0,
              .padDb = -17.0,
              .bassDb = -15.0,
              .shakerDb = -31.0,
              .leadPan = 0.1,
              .bellPan = -0.35};
    const std::vector<std::string> aChords = {"D", "Bm", "G", "A", "D", "Bm", "Em", "A"};
    const std::vector<std::string> bChords = {"G", "A", "F#m", "Bm", "G", "A", "Bm", "A"};
    for (int section = 0; section < 4; ++section) {
        const bool middle = section == 2;
        for (int i = 0; i < 8; ++i) {
            song.chords.push_back(middle ? bChords[static_cast<size_t>(i)] : aChords[static_cast<size_t>(i)]);
            Bar lead = middle ? b[static_cast<size_t>(i)] : a[static_cast<size_t>(i)];
            if (section == 1 && i == 7) lead = {{0, 76, 1.5}, {1.5, 78, 0.5}, {2, 76, 1}, {3, 73, 1}};
            if (section == 3 && i == 7) lead = {{0, 76, 2}, {2, 73, 2}};
            Bar bell;
            if (section == 3 && (i == 4 || i == 5)) {
                for (const Hit& h : lead) bell.push_back({h.beat, h.midi + 12, h.beats, 0.35});
            }
            if (i == 3) bell = {{2, 88, 0.5, 0.5}, {2.5, 85, 1, 0.4}};
            if (middle && i == 7) bell = {{1, 88, 0.5, 0.45}, {1.5, 93, 0.5, 0.35}, {2, 97, 1, 0.3}};
            song.lead.push_back(std::move(lead));
            song.bell.push_back(std::move(bell));
            song.arpeggios.push_back(section == 1 || section == 3);
            song.shaker.push_back(section >= 2);
        }
    }
    return song;
}

// Track 1: a music box in three at 72 beats a minute, 32 bars (80 s): P Q P' Q'.
Song WaltzSong() {
    const std::vector<Bar> p = {
        {{0, 78, 2}, {2, 76, 1}},
        {{0, 76, 1}, {1, 73, 1}, {2, 69, 1}},
        {{0, 74, 2}, {2, 78, 1}},
        {{0, 79, 2}, {2, 78, 1}},
        {{0, 81, 2}, {2, 78, 1}},
        {{0, 79, 1}, {1, 78, 1}, {2, 76, 1}},
        {{0, 73, 3}},
        {{0, 76, 2}, {2, 73, 1}},
    };
    const std::vector<Bar> q = {
        {{0, 83, 2}, {2, 81, 1}},
        {{0, 78, 2}, {2, 74, 1}},
        {{0, 79, 1}, {1, 78, 1}, {2, 76, 1}},
        {{0, 73, 2}, {2, 76, 1}},
        {{0, 79, 2}, {2, 83, 1}},
        {{0, 81, 2}, {2, 78, 1}},
        {{0, 76, 1}, {1, 78, 1}, {2, 73, 1}},
        {{0, 74, 3}},
    };
    Song song{.bpm = 72.0,
              .beatsPerBar = 3,
              .leadDb = -12.0,
              .bellDb = -15.0,
              .arpDb = -18.0,
              .padDb = -18.0,
              .bassDb = -15.0,
              .shakerDb = -60.0,
              .leadPan = 0.15,
              .bellPan = -0.2};
    const std::vector<std::string> pChords = {"D", "A", "Bm", "G", "D", "G", "A", "A"};
    const std::vector<std::string> qChords = {"G", "D", "Em", "A", "G", "D", "A", "D"};
    for (int section = 0; section < 4; ++section) {
        const bool second = section % 2 == 1;
        for (int i = 0; i < 8; ++i) {
            song.chords.push_back(second ? qChords[static_cast<size_t>(i)] : pChords[static_cast<size_t>(i)]);
            const Bar& line = second ? q[static_cast<size_t>(i)] : p[static_cast<size_t>(i)];
            Bar lead;
            Bar bell;
            if (section == 2) {
                bell = line;  // the tune moves to the bell
            } else {
                lead = line;
                if (section == 3) {
                    for (const Hit& h : line) bell.push_back({h.beat, h.midi + 12, h.beats, 0.3});
                }
            }
            song.lead.push_back(std::move(lead));
            song.bell.push_back(std::move(bell));
            song.arpeggios.push_back(true);
            song.shaker.push_back(false);
        }
    }
    return song;
}

// ---- one-shots ----

Buffer OneShot(double seconds) {
    return Buffer(1, Frames(seconds), false);
}

void Master(Buffer& clip, float room) {
    if (room > 0.f) Reverb(clip, room);
    TrimTail(clip, -60.0);
    NormaliseRmsPeak(clip, kOneShotRmsPeakDb);
}

void MalletAt(Buffer& b, double seconds, int midi, double hold, double velocity) {
    Note(b, Mallet(NoteHz(midi)), Frames(seconds), NoteHz(midi), hold, velocity, {});
}
void BellAt(Buffer& b, double seconds, int midi, double hold, double velocity) {
    Note(b, Bell(NoteHz(midi)), Frames(seconds), NoteHz(midi), hold, velocity, {});
}

// A level won: the tonic chord climbs to the top and blooms.
Buffer Win() {
    Buffer b = OneShot(2.6);
    MalletAt(b, 0.00, 74, 0.5, 1.0);
    MalletAt(b, 0.08, 78, 0.5, 0.95);
    MalletAt(b, 0.16, 81, 0.5, 0.95);
    MalletAt(b, 0.26, 86, 0.7, 1.0);
    BellAt(b, 0.40, 86, 0.5, 0.35);
    BellAt(b, 0.46, 93, 0.5, 0.25);
    Voice bloom = Pad();
    bloom.attack = 0.15;
    bloom.release = 0.9;
    for (int midi : {62, 66, 69}) Note(b, bloom, 0, NoteHz(midi), 0.45, 0.22, {});
    Master(b, 0.32f);
    return b;
}

// A miss (no event plays it today): three soft steps down to the tonic.
Buffer Fail() {
    Buffer b = OneShot(1.8);
    MalletAt(b, 0.00, 69, 0.3, 0.9);
    MalletAt(b, 0.16, 66, 0.3, 0.85);
    MalletAt(b, 0.32, 62, 0.5, 0.8);
    Master(b, 0.25f);
    return b;
}

// A button: a short pop that settles on A5, dry so that quick taps stay crisp.
Buffer Click() {
    Buffer b = OneShot(0.14);
    Note(b, Pop(), 0, NoteHz(81), 0.07, 1.0, {});
    Master(b, 0.f);
    return b;
}

// On to the next level: a breath of air under a rising A to D.
Buffer NextLevel() {
    Buffer b = OneShot(2.0);
    Noise(b,
          {.attack = 0.18,
           .decay = 0.12,
           .length = 0.5,
           .lowpassHz = 700.0,
           .highpassHz = 250.0,
           .lowpassEndHz = 5000.0},
          0, 0.35, {}, 77);
    BellAt(b, 0.12, 81, 0.2, 0.6);
    MalletAt(b, 0.20, 86, 0.3, 0.9);
    BellAt(b, 0.26, 93, 0.3, 0.25);
    Master(b, 0.3f);
    return b;
}

// A hint marker bursts: a bright sparkle, short, since bursts come in quick runs.
Buffer Hint() {
    Buffer b = OneShot(1.2);
    BellAt(b, 0.00, 90, 0.15, 1.0);
    BellAt(b, 0.05, 93, 0.15, 0.6);
    MalletAt(b, 0.00, 78, 0.1, 0.4);
    Master(b, 0.25f);
    return b;
}

}  // namespace

const std::vector<ClipInfo>& Clips() {
    static const std::vector<ClipInfo> clips = {
        {"win", false},  {"fail", false},  {"click", false}, {"next_level", false},
        {"hint", false}, {"music0", true}, {"music1", true},
    };
    return clips;
}

Buffer RenderClip(std::string_view name) {
    if (name == "win") return Win();
    if (name == "fail") return Fail();
    if (name == "click") return Click();
    if (name == "next_level") return NextLevel();
    if (name == "hint") return Hint();
    if (name == "music0") return RenderSong(MorningSong());
    if (name == "music1") return RenderSong(WaltzSong());
    return {};
}

}  // namespace sounds
