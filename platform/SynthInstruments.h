// The recipe synthesizer's instruments: each one a set of modes (partials with their own pitch
// ratio, level and ring time) under its own attack and release, plus an optional felt-soft strike
// noise. Modal synthesis keeps them cheap (one damped rotation per partial per sample) and warm
// (no harsh edges anywhere).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace moffles::synth {

enum class Instrument { Marimba, MusicBox, Bells, SoftPiano, Pluck, SoftPad };

// By the name a recipe uses ("music-box"); false when there is none of that name.
bool InstrumentByName(std::string_view name, Instrument& out);
// "marimba, music-box, …" for error messages.
std::string InstrumentNames();

// How many frames a note sounds (until about −80 dB), struck at `freq` Hz and held for `gate` s.
size_t VoiceFrames(Instrument instrument, double freq, double gate);

// Adds one note into `out` (mono), cut at `maxFrames`. `velocity` is 0..1; a velocity-1 note
// peaks near 0.5. The seed varies the strike noise only.
void AddVoice(Instrument instrument, double freq, double velocity, double gate, uint32_t seed,
              float* out, size_t maxFrames);

}  // namespace moffles::synth
