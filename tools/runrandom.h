#pragma once

#include <cstdint>
#include <string>

// Random play for a headless run, as the replay tape's text ("COUNT WORD" a
// line) over nFrames frames: runs of 1 to 32 frames, each holding one of the
// eight directions or none with each button at its own chance (tools/runrandom.cpp).
// The same seed gives the same words on every machine.
std::string RandomInputText(uint32_t nSeed, long nFrames);
