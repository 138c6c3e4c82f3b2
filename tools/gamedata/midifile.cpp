/*
 * Writes a MidiSong as the bytes of a standard MIDI file. WriteMidiFile turns the song's settings
 * and each part's notes into events with absolute ticks, and Track sorts them and stores the
 * distances between them. Values are not checked here: channels must be 0 to 15, data bytes below
 * 128, and no event may lie after nEndTick.
 */
#include "tools/gamedata/midifile.h"

#include <algorithm>
#include <tuple>

namespace {

constexpr uint8_t META = 0xFF;
constexpr uint8_t META_NAME = 0x03;
constexpr uint8_t META_END = 0x2F;
constexpr uint8_t META_TEMPO = 0x51;
constexpr uint8_t META_TIME = 0x58;
constexpr uint8_t NOTE_OFF = 0x80, NOTE_ON = 0x90, CONTROL = 0xB0, PROGRAM = 0xC0;
constexpr uint8_t CC_VOLUME = 7, CC_PAN = 10, CC_REVERB = 91, CC_CHORUS = 93;

struct Event {
	uint32_t nTick;
	int nOrder;  // at one tick: set-up, then note-offs, then note-ons
	std::string bytes;
};

std::string Be32(uint32_t v)
{
	return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// Seven bits a byte, highest first, with the top bit set on all but the last byte: 480 becomes 83
// 60 in hexadecimal.
std::string VarLength(uint32_t v)
{
	std::string out(1, char(v & 0x7F));
	while (v >>= 7) out.insert(out.begin(), char(0x80 | (v & 0x7F)));
	return out;
}

std::string Meta(uint8_t nType, const std::string& data)
{
	return std::string{char(META), char(nType)} + VarLength((uint32_t)data.size()) + data;
}

std::string Track(std::vector<Event> events, uint32_t nEndTick)
{
	// Stable, so set-up events at one tick keep the order in which they were added.
	std::stable_sort(events.begin(), events.end(),
		[](const Event& a, const Event& b) { return std::tie(a.nTick, a.nOrder) < std::tie(b.nTick, b.nOrder); });
	std::string body;
	uint32_t nTick = 0;
	for (const Event& e : events) {
		body += VarLength(e.nTick - nTick) + e.bytes;
		nTick = e.nTick;
	}
	// The subtraction is unsigned and would wrap if an event lay after nEndTick.
	body += VarLength(nEndTick - nTick) + Meta(META_END, "");
	return "MTrk" + Be32((uint32_t)body.size()) + body;
}

std::string Channel(uint8_t nStatus, uint8_t nChannel, uint8_t a, uint8_t b)
{
	return {char(nStatus | nChannel), char(a), char(b)};
}

}  // namespace

std::string WriteMidiFile(const MidiSong& song)
{
	std::string file = "MThd" + Be32(6) + std::string{0, 1} + std::string{char((song.tracks.size() + 1) >> 8),
		char(song.tracks.size() + 1)} + std::string{char(MIDI_PPQN >> 8), char(MIDI_PPQN & 0xFF)};
	// At 120 quarter notes a minute this is 500000, stored in three bytes as 07 A1 20. The tempo
	// must not be zero.
	const uint32_t nMicros = 60000000u / song.nTempo;
	// The time signature stores its unit as a power of two, so 8 becomes 3.
	int nUnitLog = 0;
	while ((1 << nUnitLog) < song.nBeatUnit) ++nUnitLog;
	file += Track({{0, 0, Meta(META_NAME, song.title)},
		{0, 0, Meta(META_TEMPO, Be32(nMicros).substr(1))},
		{0, 0, Meta(META_TIME, {char(song.nBeats), char(nUnitLog), 24, 8})}}, song.nEndTick);
	for (const MidiTrack& t : song.tracks) {
		std::vector<Event> events = {{0, 0, Meta(META_NAME, t.name)},
			{0, 0, Channel(PROGRAM, t.nChannel, t.nProgram, 0).substr(0, 2)},
			{0, 0, Channel(CONTROL, t.nChannel, CC_VOLUME, t.nVolume)},
			{0, 0, Channel(CONTROL, t.nChannel, CC_PAN, t.nPan)},
			{0, 0, Channel(CONTROL, t.nChannel, CC_REVERB, t.nReverb)},
			{0, 0, Channel(CONTROL, t.nChannel, CC_CHORUS, t.nChorus)}};
		for (const MidiNote& n : t.notes) {
			// Where one note ends and the same key starts again, the note-off goes first and can't
			// cut the new note. A note of length 0 would be switched off before it starts, so
			// nLength must be at least 1.
			events.push_back({n.nTick, 2, Channel(NOTE_ON, t.nChannel, n.nKey, n.nVelocity)});
			events.push_back({n.nTick + n.nLength, 1, Channel(NOTE_OFF, t.nChannel, n.nKey, 0)});
		}
		file += Track(std::move(events), song.nEndTick);
	}
	return file;
}
