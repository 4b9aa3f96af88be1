/*
 * Parses a line-based score into timed tones and mixes them into 16-bit samples. Settings such as
 * wave, volume, pan and envelope change a current Tone. Each note or chord copies that Tone,
 * stamps it with the running time and moves the time on. Mistakes are collected rather than
 * stopping the parse, and mixing runs only when there are none and at least one note exists. Every
 * tone's oscillator output, shaped by its Envelope, is added into a buffer of doubles, which is
 * clamped and scaled at the end.
 */
#include "SynthScore.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace kovra::tool {

namespace {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// Attack, decay and release are in seconds; sustain is a level from 0 to 1. The level rises
// linearly to 1 over the attack, falls linearly to sustain over the decay, holds while the note is
// held, then fades linearly to 0 over the release.
struct Envelope {
    double attack = 0.005, decay = 0.05, sustain = 0.7, release = 0.05;

    // The level `t` seconds into a note held for `held` seconds.
    double Level(double t, double held) const {
        auto before = [&](double at) {
            // A zero attack gives full level at once instead of dividing by zero. A zero decay is
            // never divided by either, because the second test cannot hold once the first has
            // failed.
            if (at < attack) return attack > 0 ? at / attack : 1.0;
            if (at < attack + decay) return 1.0 - (1.0 - sustain) * (at - attack) / decay;
            return sustain;
        };
        if (t < held) return before(t);
        if (release <= 0 || t >= held + release) return 0.0;
        // The fade starts from wherever the note stood when it was let go. With the defaults,
        // released after 0.5 s, t = 0.525 gives 0.7 × (1 - 0.025 / 0.05) = 0.35.
        return before(held) * (1.0 - (t - held) / release);
    }
};

// One note or chord as it will be mixed: every frequency sounds with the same wave and envelope
// and shares the volume.
struct Tone {
    std::vector<double> frequencies;
    double start = 0, held = 0;  // seconds
    Wave wave = Wave::Sine;
    Envelope envelope;
    double volume = 0.5, pan = 0;  // pan −1 left .. 1 right
};

// Twelve-tone equal temperament from A4 = 440 Hz: C4 is middle C; '#' sharpens, 'b' flattens.
bool Pitch(const std::string& word, double& hz) {
    // A word that parses wholly as a positive number is taken as a frequency in Hz, so "440" works
    // as well as a note name.
    char* end = nullptr;
    hz = std::strtod(word.c_str(), &end);
    if (end && *end == '\0' && hz > 0) return true;
    static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (word.size() < 2 || word[0] < 'A' || word[0] > 'G') return false;
    int semitone = kSteps[word[0] - 'A'];
    size_t at = 1;
    if (word[at] == '#' || word[at] == 'b') {
        semitone += word[at] == '#' ? 1 : -1;
        ++at;
    }
    // Exactly one digit must remain after the letter and its optional accidental, so octaves run 0
    // to 9 and "C10" or "C4x" is refused.
    if (at + 1 != word.size() || word[at] < '0' || word[at] > '9') return false;
    const int octave = word[at] - '0';
    // Semitones count from C, and A4 sits 9 above C4, hence the -9. A4 gives 440 × 2^0 = 440 and
    // C4 gives 440 × 2^(-9/12) ≈ 261.6. B#4 (semitone 12) lands on the same pitch as C5.
    hz = 440.0 * std::pow(2.0, (semitone + 12 * (octave - 4) - 9) / 12.0);
    return true;
}

bool Number(const std::string& word, double& value) {
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    return !word.empty() && end && *end == '\0' && std::isfinite(value);
}

// `phase` is in cycles (frequency × seconds), so only its fractional part matters. The triangle
// goes from -1 at 0 up to 1 at 0.5 and back down.
double Oscillate(Wave wave, double phase, uint32_t& noise) {
    const double f = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine: return std::sin(2 * M_PI * f);
        case Wave::Square: return f < 0.5 ? 1.0 : -1.0;
        case Wave::Triangle: return f < 0.5 ? 4 * f - 1 : 3 - 4 * f;
        case Wave::Saw: return 2 * f - 1;
        case Wave::Noise:
            noise = noise * 1664525u + 1013904223u;  // the same noise on every run
            // The top 24 bits of the state, 0..2^24-1, divided by 2^23 give 0..2; subtracting 1
            // centres them on -1..1.
            return static_cast<double>(noise >> 8) / double(1u << 23) - 1.0;
    }
    return 0;
}

}  // namespace

bool RenderScore(const std::string& name, const std::string& text, SynthSound& sound, std::vector<std::string>& errors) {
    std::vector<Tone> tones;
    Tone current;
    double tempo = 120, now = 0, end = 0, loop = -1;
    std::istringstream lines(text);
    std::string line;
    // Parsing continues after a mistake, so every bad line is reported with its number in one run.
    for (int number = 1; std::getline(lines, line); ++number) {
        line = line.substr(0, line.find('#'));
        std::istringstream in(line);
        std::vector<std::string> w;
        for (std::string word; in >> word;) w.push_back(word);
        if (w.empty()) continue;
        auto fail = [&](const std::string& message) {
            errors.push_back(name + ":" + std::to_string(number) + ": " + message);
        };
        // Checks that exactly `count` values follow the word and that each one is a number. For
        // the one-value settings, any failure leaves `out` empty, which the code below uses to
        // tell a usable value from none.
        auto values = [&](size_t count, std::vector<double>& out) {
            out.clear();
            if (w.size() != count + 1) {
                fail("'" + w[0] + "' takes " + std::to_string(count) + " value" + (count == 1 ? "" : "s"));
                return false;
            }
            for (size_t i = 1; i < w.size(); ++i) {
                double v = 0;
                if (!Number(w[i], v)) {
                    fail("'" + w[i] + "' is not a number");
                    return false;
                }
                out.push_back(v);
            }
            return true;
        };
        std::vector<double> v;
        const std::string& word = w[0];
        if (word == "rate") {
            if (values(1, v) && (v[0] < 8000 || v[0] > 48000)) fail("a rate of 8000..48000");
            // A value out of range is still stored, but the error already recorded makes
            // RenderScore return false before anything is mixed.
            if (!v.empty()) sound.rate = static_cast<int>(v[0]);
        } else if (word == "channels") {
            if (values(1, v) && v[0] != 1 && v[0] != 2) fail("1 or 2 channels");
            if (!v.empty()) sound.channels = static_cast<int>(v[0]);
        } else if (word == "tempo") {
            if (values(1, v) && v[0] <= 0) fail("a tempo above 0 beats a minute");
            if (!v.empty() && v[0] > 0) tempo = v[0];
        } else if (word == "volume") {
            if (values(1, v)) current.volume = std::clamp(v[0], 0.0, 1.0);
        } else if (word == "pan") {
            if (values(1, v)) current.pan = std::clamp(v[0], -1.0, 1.0);
        } else if (word == "envelope") {
            if (values(4, v)) current.envelope = {std::max(v[0], 0.0), std::max(v[1], 0.0), std::clamp(v[2], 0.0, 1.0), std::max(v[3], 0.0)};
        } else if (word == "wave") {
            static const char* kWaves[] = {"sine", "square", "triangle", "saw", "noise"};
            const auto* found = std::find(std::begin(kWaves), std::end(kWaves), w.size() == 2 ? w[1] : "");
            if (w.size() != 2 || found == std::end(kWaves)) {
                fail("a wave of sine, square, triangle, saw or noise");
            } else {
                current.wave = static_cast<Wave>(found - std::begin(kWaves));
            }
        } else if (word == "note" || word == "chord") {
            double beats = 0;
            // The last word is the length in beats and every word in between is a pitch: a note
            // has exactly one, a chord one or more.
            if (w.size() < 3 || (word == "note" && w.size() != 3) || !Number(w.back(), beats) || beats <= 0) {
                fail("'" + word + "' takes " + (word == "note" ? "a pitch" : "pitches") + " and a length in beats");
                continue;
            }
            Tone tone = current;
            bool ok = true;
            for (size_t i = 1; i + 1 < w.size(); ++i) {
                double hz = 0;
                if (!Pitch(w[i], hz)) {
                    fail("'" + w[i] + "' is not a pitch (C4 is middle C, A4 440 Hz, or a frequency)");
                    ok = false;
                }
                tone.frequencies.push_back(hz);
            }
            if (!ok) continue;
            tone.start = now;
            // At 120 beats a minute, a 1.5-beat note is held 0.75 s. The next note starts right
            // then while this one's release still sounds, which is why `end` reaches past `now`.
            tone.held = beats * 60 / tempo;
            now += tone.held;
            end = std::max(end, now + tone.envelope.release);
            tones.push_back(tone);
        } else if (word == "rest") {
            // A rest only moves time forward, and a zero or negative length is ignored. `end`
            // still grows, so trailing silence stays in the sound.
            if (values(1, v) && v[0] > 0) now += v[0] * 60 / tempo;
            end = std::max(end, now);
        } else if (word == "loop") {
            if (w.size() != 1) fail("'loop' takes no values");
            // A later loop line replaces an earlier one, and a mark before any note is frame 0.
            loop = now;
        } else {
            fail("unknown word '" + word + "'");
        }
    }
    if (errors.empty() && tones.empty()) errors.push_back(name + ": the score has no notes");
    if (!errors.empty()) return false;

    // The buffer reaches the last release or rest. With end = 1.2 s at 22050 Hz that is 26460
    // frames, and twice as many doubles in stereo.
    const auto frames = static_cast<size_t>(std::ceil(end * sound.rate));
    std::vector<double> mix(frames * static_cast<size_t>(sound.channels), 0.0);
    // Seeded afresh for each render and shared by every noise tone, so a score always gives the
    // same noise.
    uint32_t noise = 1;
    for (const Tone& tone : tones) {
        const auto first = static_cast<size_t>(tone.start * sound.rate);
        const auto length = static_cast<size_t>(std::ceil((tone.held + tone.envelope.release) * sound.rate));
        // Splitting the volume among the frequencies keeps a chord no louder than one note: three
        // pitches at volume 0.6 sound at 0.2 each.
        const double share = tone.volume / static_cast<double>(tone.frequencies.size());
        for (size_t i = 0; i < length && first + i < frames; ++i) {
            const double t = static_cast<double>(i) / sound.rate;
            const double level = tone.envelope.Level(t, tone.held) * share;
            double value = 0;
            for (double hz : tone.frequencies) value += Oscillate(tone.wave, hz * t, noise);
            if (sound.channels == 1) {
                mix[first + i] += value * level;
            } else {
                // Panning only lowers the far side: pan 0 keeps both sides at full, pan 0.5 gives
                // left 0.5 and right 1, and pan -1 silences the right.
                mix[(first + i) * 2] += value * level * std::min(1.0, 1.0 - tone.pan);
                mix[(first + i) * 2 + 1] += value * level * std::min(1.0, 1.0 + tone.pan);
            }
        }
    }
    sound.samples.resize(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) {
        // Clamping before scaling keeps overlapping tones from wrapping around the 16-bit range,
        // so a mix of 1.3 becomes 32767.
        sound.samples[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i], -1.0, 1.0) * 32767));
    }
    // A loop mark 1 s in at 22050 Hz becomes frame 22050.
    sound.loopStart = loop < 0 ? -1 : static_cast<int64_t>(loop * sound.rate);
    return true;
}

}  // namespace kovra::tool
