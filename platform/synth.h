#pragma once

#include <cstdint>

constexpr int32_t SYNTH_VOLUME_SILENT = -9600;  // hundredths of a decibel; 0 is full

// A standard MIDI file held in memory.
struct PlatformMidiSong;
// Null, with a debug line that names the file and the fault, when the file
// cannot be read or holds no standard MIDI file that the synthesizer can play.
// Shift-JIS name.
PlatformMidiSong* PlatformMidiSongLoad(const char* pName);
void PlatformMidiSongFree(PlatformMidiSong* pSong);

// A General MIDI synthesizer mixed into the audio output while it lives. It
// plays one song at a time. Plays and stops take effect when the mixer next
// renders; no call waits for a render.
struct PlatformSynth;
PlatformSynth* PlatformSynthCreate(int nChannels);  // null when none can be made
// Waits for the synthesizer's load when one is under way.
void PlatformSynthDestroy(PlatformSynth* pSynth);
// Readies the instruments for the song: the first call starts making the
// synthesizer and loading the General MIDI soundfont on a thread of their
// own, and returns at once. Plays asked for meanwhile start when they are
// ready; without a soundfont the synthesizer stays silent.
void PlatformSynthDownload(PlatformSynth* pSynth, const PlatformMidiSong* pSong);
// Whether the downloads from now on load the sound font (they do unless
// told otherwise). A run that never mixes need not: its plays and stops
// still take effect as IsPlaying tells, with nothing rendered.
void PlatformSynthLoadSoundFonts(bool bLoad);
// Returns once no synthesizer is loading, so that a run renders the same
// every time however long the loads take.
void PlatformSynthWaitForSoundFonts();
// Stops the song when it is what plays.
void PlatformSynthUnload(PlatformSynth* pSynth, const PlatformMidiSong* pSong);
// Plays the song from its start, replacing what plays, and repeats it
// nRepeats more times (-1: forever). A song that turns out to have nothing to
// play ends at its first render.
void PlatformSynthPlay(PlatformSynth* pSynth, const PlatformMidiSong* pSong, int nRepeats);
void PlatformSynthStop(PlatformSynth* pSynth);  // cuts every note
// From its play until it is stopped or has ended.
bool PlatformSynthIsPlaying(PlatformSynth* pSynth, const PlatformMidiSong* pSong);
// A General MIDI soundfont lies in one of the places the synthesizer loads it from.
bool PlatformSynthHasSoundfont();
// The first of those places that holds one, or null.
const char* PlatformSynthSoundfont();
// SYNTH_VOLUME_SILENT and below are silence.
void PlatformSynthSetAttenuation(PlatformSynth* pSynth, int32_t nLevel);
