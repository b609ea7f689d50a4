// A small additive synthesiser for the game's sounds: a few soft instruments of one family (a kalimba-like
// mallet, a bell, a warm pad, a round bass, filtered noise), a room reverb and a ping-pong echo, and the
// meters the clips are checked with.
//
// Everything is deterministic: no clock, no random source but a seeded xorshift. Buffers that loop are
// rendered circularly: a note that rings past the end continues at the start, and the effects run over
// the loop twice so their tails wrap too, so the last sample leads into the first as any other two do.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sounds {

inline constexpr int kSampleRate = 44100;

/// Interleaved samples at kSampleRate, each channel in [-1, 1] once mastered.
struct Buffer {
    int channels = 1;
    std::vector<float> samples;
    /// Rendered as a loop: what runs past the end wraps to the start.
    bool circular = false;

    Buffer() = default;
    Buffer(int channelCount, int64_t frameCount, bool loops)
        : channels(channelCount),
          samples(static_cast<size_t>(frameCount * channelCount), 0.f),
          circular(loops) {}
    int64_t Frames() const { return static_cast<int64_t>(samples.size()) / channels; }
    double Seconds() const { return static_cast<double>(Frames()) / kSampleRate; }
    /// Adds `value` to frame `frame` of `channel`; wraps on a circular buffer, drops past the ends otherwise.
    void Add(int64_t frame, int channel, float value);
    /// Adds all of `other` (same channel count, or mono into every channel) from `atFrame` on, times `gain`.
    void Mix(const Buffer& other, int64_t atFrame, float gain);
};

/// The frequency of a MIDI note number (69 = A4 = 440 Hz).
double NoteHz(double midi);
/// Seconds to frames, rounded.
int64_t Frames(double seconds);

/// Where a voice sits: -1 left, 0 centre, 1 right (constant power).
struct Pan {
    float left = 0.70710678f;
    float right = 0.70710678f;
    static Pan At(float position);
};

/// One partial of a voice: a sine at `ratio` times the note's frequency that starts at `amp` and decays
/// with time constant `tau` seconds (0: it holds).
struct Partial {
    double ratio = 1.0;
    double amp = 1.0;
    double tau = 0.0;
};

/// A voice: partials under an attack and a release. The note sounds from its start for `hold` seconds,
/// then fades out over `release` seconds.
struct Voice {
    std::vector<Partial> partials;
    double attack = 0.004;
    double release = 0.2;
    /// Pitch glide at the start: the frequency starts at `glideFrom` times the note's and reaches it after
    /// `glideTime` seconds (1: no glide).
    double glideFrom = 1.0;
    double glideTime = 0.0;
    /// Slow vibrato or tremolo-free drift in cents (pads), at `driftHz`.
    double driftCents = 0.0;
    double driftHz = 0.0;
};

/// Renders one note of `voice` into `out`: `startFrame`, frequency, `hold` seconds before the release,
/// velocity (linear gain) and pan.
void Note(Buffer& out, const Voice& voice, int64_t startFrame, double hz, double hold, double velocity,
          Pan pan);

// The instruments of the family. Their partials are scaled from a few reference notes so that high notes
// ring shorter, as struck bars do.
Voice Mallet(double hz);  // kalimba-like: warm fundamental, a soft octave, a brief tine
Voice Bell(double hz);    // glockenspiel-like: bright, inharmonic, for sparkles
Voice Pad();              // warm sustained chord voice
Voice Bass(double hz);    // round low notes with an audible second harmonic for small speakers
Voice Pop();              // the UI click: a short pitched pop

/// Band-limited noise (one-pole low and high pass) under an attack-decay envelope, from a seeded source.
struct NoiseBurst {
    double attack = 0.01;
    double decay = 0.05;  // time constant after the attack
    double length = 0.2;  // seconds rendered
    double lowpassHz = 4000.0;
    double highpassHz = 300.0;
    /// The low-pass corner moves to this over the burst (a whoosh); equal to lowpassHz: fixed.
    double lowpassEndHz = 4000.0;
};
void Noise(Buffer& out, const NoiseBurst& burst, int64_t startFrame, double velocity, Pan pan, uint32_t seed);

/// A stereo room: eight damped combs and four all-passes per channel. `wet` is the level of the room
/// added to the dry signal. A circular buffer is processed twice so the room's tail wraps.
void Reverb(Buffer& buffer, float wet, float roomSize = 0.82f, float damping = 0.35f);
/// A ping-pong echo of `delaySeconds` with `feedback`, low-passed at `lowpassHz`, `wet` added to the dry.
void Echo(Buffer& buffer, double delaySeconds, float feedback, float wet, double lowpassHz = 3500.0);
/// A fade over the last `seconds` (for one-shot clips, whose tails are cut where they fall silent).
void FadeOut(Buffer& buffer, double seconds);
/// Cuts the buffer after the last frame louder than `thresholdDb` (dBFS), then fades its last 10 ms.
void TrimTail(Buffer& buffer, double thresholdDb);

/// Figures of a buffer, as sox's `stats` reports them.
struct Figures {
    double peakDb = -200.0;     // highest absolute sample
    double rmsDb = -200.0;      // over the whole buffer
    double rmsPeakDb = -200.0;  // loudest 50 ms window
    double seconds = 0.0;
    /// For loops: the step from the last frame to the first, the largest step between neighbouring frames
    /// within 2048 frames either side of the seam (a smooth seam is a step like those), and the quieter of
    /// the RMS of the last and of the first 50 ms (a loop whose tails do not wrap falls silent there).
    double seamStep = 0.0;
    double nearSeamStep = 0.0;
    double seamQuietestDb = -200.0;
};
Figures Measure(const Buffer& buffer);
double ToDb(double linear);

/// Scales the buffer so its loudest 50 ms window (one-shots) or its whole-buffer RMS (loops) reaches
/// `targetDb`.
void NormaliseRmsPeak(Buffer& buffer, double targetDb);
void NormaliseRms(Buffer& buffer, double targetDb);

}  // namespace sounds
