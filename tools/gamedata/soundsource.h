#pragma once

#include <string>

class CSourceText;

// A sound effect synthesised from its description, a source that begins with
// "sound RATE" (the statements are listed in gamedata/README.md), as a RIFF
// WAVE file of 16-bit mono PCM. Throws CSourceError for a bad statement or a
// sound that clips.
std::string SynthesiseSound(CSourceText source);
