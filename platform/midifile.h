#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A standard MIDI file as the synthesizer reads it: a RIFF file's MIDI data
// taken out of it, chunks other than the tracks left out. False for a file
// the synthesizer cannot play, with the fault in a few words.
bool PlatformReadMidiFile(const uint8_t* pData, size_t nSize, std::vector<uint8_t>* pSmf, std::string* pFault);
