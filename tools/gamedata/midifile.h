#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int MIDI_PPQN = 480;  // ticks a quarter note

struct MidiNote {
	uint32_t nTick;
	uint32_t nLength;  // ticks
	uint8_t nKey;
	uint8_t nVelocity;
};

// One part of a piece: its channel (0 to 15), instrument and mix, its notes.
struct MidiTrack {
	std::string name;
	uint8_t nChannel = 0;
	uint8_t nProgram = 0;  // General MIDI, from 0
	uint8_t nVolume = 100;
	uint8_t nPan = 64;
	uint8_t nReverb = 40;
	uint8_t nChorus = 0;
	std::vector<MidiNote> notes;
};

struct MidiSong {
	std::string title;
	uint32_t nTempo = 120;  // quarter notes a minute
	uint8_t nBeats = 4;     // time signature
	uint8_t nBeatUnit = 4;
	uint32_t nEndTick = 0;  // where every track ends, so the piece loops on a bar line
	std::vector<MidiTrack> tracks;
};

// A standard MIDI file of format 1: a conductor track with the title, tempo and
// time signature, then one track a part.
std::string WriteMidiFile(const MidiSong& song);
