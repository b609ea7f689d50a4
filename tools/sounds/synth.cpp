/*
 * Builds sound by adding notes and noise bursts into an interleaved float buffer, then works on
 * that buffer in place with reverb, echo, fades and gain. Each note is a sum of decaying sine
 * partials described by a voice, and each write goes through the buffer's own bounds rule. A
 * circular buffer wraps what runs past its end back to the start, and the effects go round it
 * twice, so a loop's tail sounds under its beginning. Effects and fades change the level, so
 * normalising belongs after them.
 */
#include "synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace sounds {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

// A smooth step from 0 to 1 over [0, 1] (raised cosine): no corner where a note starts or ends.
double Smooth(double x) {
    // Callers rely on the clamping: they pass values below 0 before a fade begins and get exactly
    // 0.
    if (x <= 0.0) return 0.0;
    if (x >= 1.0) return 1.0;
    return 0.5 - 0.5 * std::cos(std::numbers::pi * x);
}

// A seeded generator, so the same seed gives the same noise on each run.
struct XorShift {
    // Must not be zero: the shifts would keep it zero and the output would stick at -1, hence the
    // substitute for a zero seed.
    uint32_t state;
    explicit XorShift(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
    // Uniform in [-1, 1).
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }
};

// The share of the distance to its input that a one-pole low-pass moves per sample. At 44.1 kHz,
// 1000 Hz gives about 0.133; a higher corner comes closer to 1 and follows faster.
double OnePoleCoefficient(double hz) {
    return 1.0 - std::exp(-kTwoPi * hz / kSampleRate);
}

// Taken over the samples of all channels together; an empty vector counts as silence.
double Rms(const std::vector<float>& v) {
    double sum = 0.0;
    for (const float f : v) sum += static_cast<double>(f) * static_cast<double>(f);
    return v.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(v.size()));
}

// Scales `effect` so that its RMS is `ratio` times the RMS of `dry`, and adds it to `dry`.
void AddScaled(std::vector<float>& dry, const std::vector<float>& effect, double ratio) {
    // With a dry RMS of 0.1, an effect RMS of 0.02 and a ratio of 0.25 the gain is 1.25, so the
    // effect's level does not depend on the gain inside its filters. A silent effect returns
    // early, which avoids dividing by zero. `effect` must be at least as long as `dry`.
    const double dryRms = Rms(dry);
    const double effectRms = Rms(effect);
    if (effectRms <= 0.0) return;
    const float gain = static_cast<float>(ratio * dryRms / effectRms);
    for (size_t i = 0; i < dry.size(); ++i) dry[i] += effect[i] * gain;
}

// The room's parts, after the classic public-domain design: damped feedback combs into all-passes.
struct Comb {
    // Its length is the delay in samples.
    std::vector<float> line;
    size_t at = 0;
    float store = 0.f;
    float Process(float in, float feedback, float damping) {
        const float out = line[at];
        // Low-passes what is fed back, so each trip round the line loses more treble. A higher
        // `damping` darkens the tail sooner.
        store = out * (1.f - damping) + store * damping;
        line[at] = in + store * feedback;
        if (++at == line.size()) at = 0;
        return out;
    }
};

// Smears the combs' separate echoes into a denser tail. A single 1 comes out as -1 at once, then
// as 1, 0.5, 0.25 and so on, one line length apart.
struct AllPass {
    std::vector<float> line;
    size_t at = 0;
    float Process(float in) {
        const float delayed = line[at];
        line[at] = in + delayed * 0.5f;
        if (++at == line.size()) at = 0;
        return delayed - in;
    }
};

}  // namespace

// In a circular buffer of 100 frames, frame 205 lands on 5 and frame -1 on 99; the second step is
// needed because `%` keeps the sign. Such a buffer must have at least one frame, since the count
// is the divisor. Otherwise, frames outside the buffer are dropped, so a note may overhang either
// end.
void Buffer::Add(int64_t frame, int channel, float value) {
    const int64_t frames = Frames();
    if (circular) {
        if (frame >= frames || frame < 0) {
            frame %= frames;
            if (frame < 0) frame += frames;
        }
    } else if (frame < 0 || frame >= frames) {
        return;
    }
    samples[static_cast<size_t>(frame * channels + channel)] += value;
}

// A mono source goes to every channel at the same gain. A source with more channels than this
// buffer gives only its first ones, so stereo mixed into mono takes the left side alone. Overhang
// follows the rule in `Add`.
void Buffer::Mix(const Buffer& other, int64_t atFrame, float gain) {
    for (int64_t f = 0; f < other.Frames(); ++f) {
        for (int c = 0; c < channels; ++c) {
            const int from = other.channels == 1 ? 0 : std::min(c, other.channels - 1);
            Add(atFrame + f, c, other.samples[static_cast<size_t>(f * other.channels + from)] * gain);
        }
    }
}

// Equal temperament: 69 gives 440 Hz, 81 gives 880, and fractions give pitches between the keys.
double NoteHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

// Rounds to the nearest frame instead of truncating: 0.05 s is 2205 frames at 44.1 kHz.
int64_t Frames(double seconds) {
    return static_cast<int64_t>(std::llround(seconds * kSampleRate));
}

// Maps -1 to 1 onto a quarter circle, so the squares of the two gains add up to 1 and loudness
// holds across the field. The centre gives about 0.707 on each side.
Pan Pan::At(float position) {
    const double angle = (static_cast<double>(Clamp(position, -1.f, 1.f)) + 1.0) * std::numbers::pi / 4.0;
    return {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
}

// Adds one note to what is already in `out`. It sounds for `hold` plus the voice's release, so the
// tail reaches past the hold; `pan` has no effect on a mono buffer.
void Note(Buffer& out, const Voice& voice, int64_t startFrame, double hz, double hold, double velocity,
          Pan pan) {
    const int64_t length = Frames(hold + voice.release);
    const int64_t releaseAt = Frames(hold);
    const int64_t attackEnd = Frames(voice.attack);
    const double dt = 1.0 / kSampleRate;
    // Each partial is a phasor turned by a fixed step per sample; the step follows the pitch (glide, drift)
    // once per block, and the phasor is put back on the unit circle there so rounding cannot grow it.
    struct Oscillator {
        double re = 1.0, im = 0.0;  // sin is the imaginary part: every partial starts at zero
        double stepRe = 1.0, stepIm = 0.0;
        double level = 0.0, decay = 1.0, ratio = 1.0;
    };
    std::vector<Oscillator> oscillators;
    for (const Partial& p : voice.partials) {
        if (hz * p.ratio >= kSampleRate * 0.45) continue;  // above what the rate can carry
        // The per-sample factor brings a partial to about 37 percent after `tau` seconds. A `tau`
        // of zero means no decay, leaving the envelope alone to end the sound.
        oscillators.push_back({.level = p.amp * velocity,
                               .decay = p.tau > 0.0 ? std::exp(-dt / p.tau) : 1.0,
                               .ratio = p.ratio});
    }
    constexpr int64_t kBlock = 32;
    for (int64_t block = 0; block < length; block += kBlock) {
        const double t = static_cast<double>(block) * dt;
        double pitch = 1.0;
        // The exponent runs from 1 to 0, so the pitch slides evenly in musical terms: from 1.5 it
        // passes about 1.22 halfway and ends at 1.
        if (voice.glideTime > 0.0 && t < voice.glideTime)
            pitch = std::pow(voice.glideFrom, 1.0 - t / voice.glideTime);
        // A slow vibrato around the pitch, 1200 cents to the octave; it starts from zero, so the
        // note begins in tune.
        if (voice.driftCents != 0.0)
            pitch *= std::pow(2.0, voice.driftCents / 1200.0 * std::sin(kTwoPi * voice.driftHz * t));
        for (Oscillator& o : oscillators) {
            const double step = kTwoPi * hz * o.ratio * pitch * dt;
            o.stepRe = std::cos(step);
            o.stepIm = std::sin(step);
            const double magnitude = std::sqrt(o.re * o.re + o.im * o.im);
            o.re /= magnitude;
            o.im /= magnitude;
        }
        const int64_t blockEnd = std::min(length, block + kBlock);
        for (int64_t i = block; i < blockEnd; ++i) {
            double env = 1.0;
            if (i < attackEnd) env = Smooth(static_cast<double>(i) / static_cast<double>(attackEnd));
            // Multiplies the attack instead of replacing it, so a hold shorter than the attack
            // does not jump. With an attack of 0.9 s and a hold of 0.5 s the release starts at
            // about 59 percent.
            if (i >= releaseAt) env *= 1.0 - Smooth(static_cast<double>(i - releaseAt) * dt / voice.release);
            double sample = 0.0;
            for (Oscillator& o : oscillators) {
                sample += o.level * o.im;
                // The level is read before the turn, so the first sample is zero. The new `re`
                // waits in a local because `im` still needs the old one.
                const double re = o.re * o.stepRe - o.im * o.stepIm;
                o.im = o.re * o.stepIm + o.im * o.stepRe;
                o.re = re;
                o.level *= o.decay;
            }
            const float v = static_cast<float>(sample * env);
            if (out.channels == 1) {
                out.Add(startFrame + i, 0, v);
            } else {
                out.Add(startFrame + i, 0, v * pan.left);
                out.Add(startFrame + i, 1, v * pan.right);
            }
        }
    }
}

Voice Mallet(double hz) {
    // Struck bars ring shorter the higher they are.
    const double k = std::pow(261.63 / hz, 0.4);
    // Each partial is a frequency ratio, a level and a decay time. At 523 Hz `k` is about 0.76,
    // which shortens the fundamental's decay from 1.1 s to 0.83 s.
    return {
        .partials = {{1.0, 1.0, 1.1 * k}, {2.0, 0.16, 0.35 * k}, {4.0, 0.05, 0.08 * k}, {6.27, 0.02, 0.03}},
        .attack = 0.003,
        .release = 0.25};
}

Voice Bell(double hz) {
    // One octave above 880 Hz `k` is about 0.81. The upper ratios are not whole numbers, which
    // gives the metallic colour, and they die sooner than the fundamental.
    const double k = std::pow(880.0 / hz, 0.3);
    return {.partials = {{1.0, 1.0, 1.2 * k},
                         {2.76, 0.28, 0.45 * k},
                         {5.40, 0.10, 0.2 * k},
                         {8.93, 0.035, 0.08 * k}},
            .attack = 0.002,
            .release = 0.3};
}

Voice Pad() {
    // Zero decay times keep the partials steady for the whole hold; the long attack and release
    // let successive notes overlap softly.
    return {.partials = {{1.0, 1.0, 0.0}, {2.0, 0.22, 0.0}, {3.0, 0.07, 0.0}, {4.0, 0.025, 0.0}},
            .attack = 0.9,
            .release = 1.4,
            .driftCents = 3.0,
            .driftHz = 0.21};
}

Voice Bass(double hz) {
    // Decay times are as listed at 110 Hz and lengthen below it. Whole-number ratios keep the tone
    // clearly pitched.
    const double k = std::pow(110.0 / hz, 0.3);
    return {.partials = {{1.0, 1.0, 1.6 * k}, {2.0, 0.35, 0.8 * k}, {3.0, 0.08, 0.3 * k}},
            .attack = 0.012,
            .release = 0.15};
}

Voice Pop() {
    // Starts a fifth high and drops to the note within 25 ms, while the partials die almost as
    // fast: a 400 Hz pop begins at 600 Hz.
    return {.partials = {{1.0, 1.0, 0.035}, {2.0, 0.12, 0.015}},
            .attack = 0.0015,
            .release = 0.03,
            .glideFrom = 1.5,
            .glideTime = 0.025};
}

// Filters seeded noise into a band and shapes it with an envelope. `attack`, `decay` and both
// low-pass corners must be above zero, because they serve as divisors or inside a power.
void Noise(Buffer& out, const NoiseBurst& burst, int64_t startFrame, double velocity, Pan pan,
           uint32_t seed) {
    XorShift random(seed);
    const int64_t length = Frames(burst.length);
    const double dt = 1.0 / kSampleRate;
    const double hp = OnePoleCoefficient(burst.highpassHz);
    // Two one-pole stages each way: a gentle 12 dB per octave, so the burst is air rather than hiss.
    double low1 = 0.0, low = 0.0;
    double highLow1 = 0.0, highLow = 0.0;
    for (int64_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) * dt;
        const double share = static_cast<double>(i) / static_cast<double>(length);
        // Sweeps the corner by equal ratios: from 8000 to 2000 Hz it stands at 4000 halfway
        // through.
        const double corner = burst.lowpassHz * std::pow(burst.lowpassEndHz / burst.lowpassHz, share);
        const double a = OnePoleCoefficient(corner);
        low1 += a * (random.Next() - low1);
        low += a * (low1 - low);
        // Tracks what lies below the high-pass corner; subtracting it from `low` further down
        // leaves the band between the two corners.
        highLow1 += hp * (low - highLow1);
        highLow += hp * (highLow1 - highLow);
        double env = Smooth(t / burst.attack);
        // Both branches equal 1 at the end of the attack, so the switch to the decay makes no
        // step.
        if (t > burst.attack) env = std::exp(-(t - burst.attack) / burst.decay);
        env *= 1.0 - Smooth((share - 0.9) / 0.1);  // no cut at the end
        const float s = static_cast<float>((low - highLow) * env * velocity);
        if (out.channels == 1) {
            out.Add(startFrame + i, 0, s);
        } else {
            out.Add(startFrame + i, 0, s * pan.left);
            out.Add(startFrame + i, 1, s * pan.right);
        }
    }
}

// `wet` is the reverb's RMS relative to the dry signal, not a plain gain. `roomSize` is the combs'
// feedback and must stay below 1 for the tail to die away. A buffer that is not circular does not
// grow, so the tail needs silence already left at its end.
void Reverb(Buffer& buffer, float wet, float roomSize, float damping) {
    static constexpr std::array<int, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static constexpr std::array<int, 4> kAllPasses = {556, 441, 341, 225};
    static constexpr int kStereoSpread = 23;
    const int channels = buffer.channels;
    const int64_t frames = buffer.Frames();
    std::vector<std::vector<Comb>> combs(static_cast<size_t>(channels));
    std::vector<std::vector<AllPass>> allPasses(static_cast<size_t>(channels));
    for (int c = 0; c < channels; ++c) {
        for (int d : kCombs)
            combs[static_cast<size_t>(c)].push_back(
                {std::vector<float>(static_cast<size_t>(d + c * kStereoSpread), 0.f)});
        for (int d : kAllPasses)
            allPasses[static_cast<size_t>(c)].push_back(
                {std::vector<float>(static_cast<size_t>(d + c * kStereoSpread), 0.f)});
    }
    // Kept apart from the buffer so that the filters hear only the dry signal, also in the second
    // round.
    std::vector<float> room(buffer.samples.size(), 0.f);
    // A loop goes round twice: the first round fills the room with the loop's end, the second is kept.
    const int rounds = buffer.circular ? 2 : 1;
    for (int round = 0; round < rounds; ++round) {
        for (int64_t f = 0; f < frames; ++f) {
            float in = 0.f;
            for (int c = 0; c < channels; ++c) in += buffer.samples[static_cast<size_t>(f * channels + c)];
            in /= static_cast<float>(channels);
            for (int c = 0; c < channels; ++c) {
                float out = 0.f;
                // The combs run side by side on the same input and are summed; the all-passes then
                // follow one after another.
                for (Comb& comb : combs[static_cast<size_t>(c)]) out += comb.Process(in, roomSize, damping);
                for (AllPass& pass : allPasses[static_cast<size_t>(c)]) out = pass.Process(out);
                if (round == rounds - 1) room[static_cast<size_t>(f * channels + c)] = out;
            }
        }
    }
    AddScaled(buffer.samples, room, static_cast<double>(wet));
}

// `delaySeconds` must come to at least one frame, as the lines are indexed from the first sample
// on. As in the reverb, `wet` is a ratio of RMS levels.
void Echo(Buffer& buffer, double delaySeconds, float feedback, float wet, double lowpassHz) {
    const int channels = buffer.channels;
    const int64_t frames = buffer.Frames();
    const size_t delay = static_cast<size_t>(Frames(delaySeconds));
    std::vector<float> left(delay, 0.f);
    std::vector<float> right(delay, 0.f);
    const float a = static_cast<float>(OnePoleCoefficient(lowpassHz));
    float lowLeft = 0.f;
    float lowRight = 0.f;
    size_t at = 0;
    std::vector<float> echo(buffer.samples.size(), 0.f);
    // The lines and filters keep their state between rounds, so echoes from a loop's end are
    // sounding when the kept round starts.
    const int rounds = buffer.circular ? 2 : 1;
    for (int round = 0; round < rounds; ++round) {
        for (int64_t f = 0; f < frames; ++f) {
            float in = 0.f;
            for (int c = 0; c < channels; ++c) in += buffer.samples[static_cast<size_t>(f * channels + c)];
            in /= static_cast<float>(channels);
            const float outLeft = left[at];
            const float outRight = right[at];
            lowLeft += a * (outLeft - lowLeft);
            lowRight += a * (outRight - lowRight);
            // Ping-pong: the dry signal enters on the left, each repeat crosses to the other side.
            left[at] = in + lowRight * feedback;
            // A click at time 0 is heard left after one delay, right after two and left after
            // three. The first echo is unfiltered at full level; each crossing then applies the
            // feedback and the low-pass, so repeats get quieter and duller.
            right[at] = lowLeft * feedback;
            if (++at == delay) at = 0;
            if (round == rounds - 1) {
                if (channels == 1) {
                    echo[static_cast<size_t>(f)] = 0.5f * (outLeft + outRight);
                } else {
                    echo[static_cast<size_t>(f * channels)] = outLeft;
                    echo[static_cast<size_t>(f * channels + 1)] = outRight;
                }
            }
        }
    }
    AddScaled(buffer.samples, echo, static_cast<double>(wet));
}

void FadeOut(Buffer& buffer, double seconds) {
    const int64_t frames = buffer.Frames();
    // A fade longer than the buffer covers the whole of it.
    const int64_t fade = std::min(frames, Frames(seconds));
    for (int64_t i = 0; i < fade; ++i) {
        const int64_t f = frames - fade + i;
        // Counting from `i + 1` brings the gain to exactly zero on the last frame, so nothing is
        // cut off there.
        const float g =
            static_cast<float>(1.0 - Smooth(static_cast<double>(i + 1) / static_cast<double>(fade)));
        for (int c = 0; c < buffer.channels; ++c)
            buffer.samples[static_cast<size_t>(f * buffer.channels + c)] *= g;
    }
}

// Keeps everything up to the last frame in which a channel exceeds the threshold, so quiet gaps in
// the middle stay. At -60 dB the threshold is 0.001. If nothing exceeds it, one frame remains.
void TrimTail(Buffer& buffer, double thresholdDb) {
    const float threshold = static_cast<float>(std::pow(10.0, thresholdDb / 20.0));
    int64_t last = 0;
    for (int64_t f = 0; f < buffer.Frames(); ++f) {
        for (int c = 0; c < buffer.channels; ++c) {
            if (std::fabs(buffer.samples[static_cast<size_t>(f * buffer.channels + c)]) > threshold) last = f;
        }
    }
    buffer.samples.resize(static_cast<size_t>((last + 1) * buffer.channels));
    // The cut falls on a sample that is still audible, so the final 10 ms are faded to avoid a
    // click.
    FadeOut(buffer, 0.01);
}

// For amplitudes, not powers: 0.5 gives about -6.02. Silence gives -200 instead of minus infinity,
// which keeps later arithmetic finite.
double ToDb(double linear) {
    return linear > 0.0 ? 20.0 * std::log10(linear) : -200.0;
}

Figures Measure(const Buffer& buffer) {
    Figures figures;
    const int channels = buffer.channels;
    const int64_t frames = buffer.Frames();
    figures.seconds = buffer.Seconds();
    // An empty buffer leaves the other figures at their defaults and avoids dividing by zero
    // below.
    if (frames == 0) return figures;
    double peak = 0.0;
    double sum = 0.0;
    for (const float f : buffer.samples) {
        const double s = static_cast<double>(f);
        peak = std::max(peak, std::fabs(s));
        sum += s * s;
    }
    figures.peakDb = ToDb(peak);
    figures.rmsDb = ToDb(std::sqrt(sum / static_cast<double>(buffer.samples.size())));

    // The loudest 50 ms window of any channel, sliding by one frame.
    const int64_t window = std::min(frames, Frames(0.05));
    // A running sum adds the frame that enters and subtracts the one that leaves, so the cost does
    // not grow with the window. Only full windows count, and a clip under 50 ms is one window.
    double loudest = 0.0;
    for (int c = 0; c < channels; ++c) {
        double w = 0.0;
        for (int64_t f = 0; f < frames; ++f) {
            const double in = static_cast<double>(buffer.samples[static_cast<size_t>(f * channels + c)]);
            w += in * in;
            if (f >= window) {
                const double out =
                    static_cast<double>(buffer.samples[static_cast<size_t>((f - window) * channels + c)]);
                w -= out * out;
            }
            if (f >= window - 1) loudest = std::max(loudest, w / static_cast<double>(window));
        }
    }
    figures.rmsPeakDb = ToDb(std::sqrt(loudest));

    // Half the buffer at most, so the backward reads below never go before frame 0.
    const int64_t near = std::min<int64_t>(2048, frames / 2);
    for (int c = 0; c < channels; ++c) {
        const auto at = [&](int64_t f) {
            return static_cast<double>(buffer.samples[static_cast<size_t>(f * channels + c)]);
        };
        // Played as a loop, the last frame is followed by the first. A jump no larger than the
        // steps around it blends in with them; a much larger one clicks.
        figures.seamStep = std::max(figures.seamStep, std::fabs(at(0) - at(frames - 1)));
        for (int64_t f = 1; f <= near; ++f) {
            figures.nearSeamStep = std::max(figures.nearSeamStep, std::fabs(at(f) - at(f - 1)));
            figures.nearSeamStep =
                std::max(figures.nearSeamStep, std::fabs(at(frames - f) - at(frames - f - 1)));
        }
    }
    const int64_t edge = std::min(frames / 2, Frames(0.05));
    double head = 0.0;
    double tail = 0.0;
    for (int64_t i = 0; i < edge * channels; ++i) {
        const double first = static_cast<double>(buffer.samples[static_cast<size_t>(i)]);
        const double last =
            static_cast<double>(buffer.samples[buffer.samples.size() - 1 - static_cast<size_t>(i)]);
        head += first * first;
        tail += last * last;
    }
    const double count = static_cast<double>(edge * channels);
    // Taking the quieter side exposes a loop that fades out or starts from silence, even if its
    // other side is loud.
    figures.seamQuietestDb = ToDb(std::sqrt(std::min(head, tail) / count));
    return figures;
}

// One gain for all channels keeps the stereo balance: from -20 to -14 dB it is about 2. Peaks rise
// with it and are not limited here. Silence stays silent, since zeros are scaled.
void NormaliseRmsPeak(Buffer& buffer, double targetDb) {
    const double now = Measure(buffer).rmsPeakDb;
    const float gain = static_cast<float>(std::pow(10.0, (targetDb - now) / 20.0));
    for (float& s : buffer.samples) s *= gain;
}

// Matches the level over the whole length, so pauses and quiet passages count too, unlike the
// loudest window used above.
void NormaliseRms(Buffer& buffer, double targetDb) {
    const double now = Measure(buffer).rmsDb;
    const float gain = static_cast<float>(std::pow(10.0, (targetDb - now) / 20.0));
    for (float& s : buffer.samples) s *= gain;
}

}  // namespace sounds
