/*
 * Reads a piece written as words and plays it through to get the notes of a MIDI file. Read first
 * gathers the settings and the words of phrases and parts, then Play walks each part's words,
 * enters phrases by recursion and hands notes to PlayNote, which uses Duration and Key. A running
 * tick places every note and is checked against bar lines and the piece's end. The finished song
 * goes to WriteMidiFile.
 */
#include "tools/gamedata/musicsource.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <vector>

#include "tools/gamedata/midifile.h"
#include "tools/gamedata/sourcetext.h"

namespace {

constexpr int DRUM_CHANNEL = 9;  // channel 10 as musicians count
constexpr int PHRASE_DEPTH_MAX = 8;
constexpr int REPEAT_MAX = 64;
// Words a part may play, phrases counted as often as they play: far more than
// the longest piece holds, so repeated phrases of bar lines end.
constexpr long PLAYED_MAX = 1L << 22;
constexpr double GATE_DEFAULT = 0.9;

struct DrumName {
	const char* pName;
	uint8_t nKey;
};

// General MIDI percussion by short names.
const DrumName DRUMS[] = {
	{"kick", 36}, {"rim", 37}, {"snare", 38}, {"clap", 39}, {"hat", 42}, {"pedal", 44}, {"openhat", 46},
	{"tomlow", 45}, {"tommid", 47}, {"tomhigh", 50}, {"crash", 49}, {"ride", 51}, {"tambourine", 54},
	{"cowbell", 56}, {"shaker", 70}, {"triangle", 81}, {"chime", 84},
};

// A word of a note list where it was written.
struct Token {
	std::string text;
	int nLine;
};

// The velocity is the one for the next note and changes as the part plays. The gate is the share
// of a note's length that sounds.
struct Part {
	MidiTrack track;
	std::vector<Token> tokens;
	int nLine = 0;
	uint8_t nVelocity = 90;
	double fGate = GATE_DEFAULT;
};

// Holds the state of one piece and refers to the source, which must outlive it. Phrases and parts
// pile up in it, so each piece needs a reader of its own.
class CScoreReader {
public:
	explicit CScoreReader(CSourceText* pSource) : source_(*pSource) {}

	MidiSong Read();

private:
	void ReadPart(CStatement& st);
	void Play(Part* pPart, const std::vector<Token>& tokens, int nDepth);
	void PlayNote(Part* pPart, const Token& token);
	uint32_t Duration(const Token& token, const std::string& text) const;
	uint8_t Key(const Token& token, const std::string& text, bool bDrums) const;
	[[noreturn]] void Fail(const Token& token, const std::string& why) const
	{
		source_.Fail(token.nLine, "\"" + token.text + "\": " + why);
	}

	CSourceText& source_;
	MidiSong song_;
	uint32_t nBarTicks_ = 0;
	// Where the next note of the current part starts. It goes back to 0 for each part.
	uint32_t nTick_ = 0;
	long nPlayed_ = 0;  // words of the current part
	std::map<std::string, std::vector<Token>> phrases_;
	std::vector<Part> parts_;
};

MidiSong CScoreReader::Read()
{
	CStatement st;
	if (!source_.NextStatement(&st) || st.Keyword() != "music")
		source_.Fail(st.GetLine(), "a piece begins with \"music\" and its title");
	song_.title = st.Word("the title");
	st.End();
	long nBars = 0;
	// The list that takes the words of note lines, null until the first "part" or "phrase".
	std::vector<Token>* pBody = nullptr;
	while (source_.NextStatement(&st)) {
		const std::string& word = st.Keyword();
		if (word == "tempo") {
			song_.nTempo = (uint32_t)st.Integer("the tempo", 20, 300);
		} else if (word == "time") {
			song_.nBeats = (uint8_t)st.Integer("the beats in a bar", 1, 16);
			song_.nBeatUnit = (uint8_t)st.Integer("the beat's note", 1, 16);
			// A power of two shares no bit with the number below it: 8 & 7 is 0, while 6 & 5 is 4
			// and fails.
			if (song_.nBeatUnit & (song_.nBeatUnit - 1)) st.Fail("the beat's note is 1, 2, 4, 8 or 16");
		} else if (word == "bars") {
			nBars = st.Integer("the bars", 1, 512);
		} else if (word == "phrase") {
			const std::string name = st.Word("the phrase's name");
			if (phrases_.count(name)) st.Fail("the phrase \"" + name + "\" is written already");
			pBody = &phrases_[name];
		} else if (word == "part") {
			ReadPart(st);
			// Adding a part may move the earlier ones in memory, so the pointer is taken anew
			// after each ReadPart.
			pBody = &parts_.back().tokens;
		} else {
			if (!pBody) st.Fail("notes stand after \"part\" or \"phrase\"");
			// The line's first word was read as its keyword but is a note word like the rest.
			pBody->push_back({word, st.GetLine()});
			while (!st.AtEnd()) pBody->push_back({st.Word(""), st.GetLine()});
		}
		st.End();
	}
	if (!nBars) source_.Fail(st.GetLine(), "a piece says how many \"bars\" it has");
	if (parts_.empty()) source_.Fail(st.GetLine(), "a piece needs a part");
	// Worked out after the whole source is read, so "time" and "bars" may stand anywhere after the
	// title. Both 3/4 and 6/8 give 1440 ticks, and every allowed unit divides 1920 evenly.
	nBarTicks_ = (uint32_t)(MIDI_PPQN * 4 * song_.nBeats / song_.nBeatUnit);
	song_.nEndTick = nBarTicks_ * (uint32_t)nBars;
	// Playing starts once all phrases are known, so a part may use a phrase written below it.
	for (Part& part : parts_) {
		nTick_ = 0;
		nPlayed_ = 0;
		Play(&part, part.tokens, 0);
		if (nTick_ != song_.nEndTick) {
			// Stands in for a word, so that Fail can quote the part's name and its line.
			const Token end{part.track.name, part.nLine};
			Fail(end, "the part lasts " + std::to_string(nTick_ / nBarTicks_) + " bars and " +
				std::to_string(nTick_ % nBarTicks_) + " ticks, not " + std::to_string(nBars) + " bars");
		}
		song_.tracks.push_back(part.track);
	}
	return song_;
}

// part NAME channel N program N [volume N] [pan N] [reverb N] [chorus N]
//      [velocity N] [gate F]
void CScoreReader::ReadPart(CStatement& st)
{
	Part part;
	part.track.name = st.Word("the part's name");
	part.nLine = st.GetLine();
	bool bChannel = false, bProgram = false;
	while (!st.AtEnd()) {
		const std::string key = st.Word("an option");
		if (key == "channel") {
			// Written from 1 as musicians count but stored from 0, like the program.
			part.track.nChannel = (uint8_t)(st.Integer("the channel", 1, 16) - 1);
			bChannel = true;
		} else if (key == "program") {
			part.track.nProgram = (uint8_t)(st.Integer("the program", 1, 128) - 1);
			bProgram = true;
		} else if (key == "volume") part.track.nVolume = (uint8_t)st.Integer("the volume", 0, 127);
		else if (key == "pan") part.track.nPan = (uint8_t)st.Integer("the pan", 0, 127);
		else if (key == "reverb") part.track.nReverb = (uint8_t)st.Integer("the reverb", 0, 127);
		else if (key == "chorus") part.track.nChorus = (uint8_t)st.Integer("the chorus", 0, 127);
		else if (key == "velocity") part.nVelocity = (uint8_t)st.Integer("the velocity", 1, 127);
		else if (key == "gate") part.fGate = st.Number("the gate", 0.05, 1.0);
		else st.Fail("unknown option \"" + key + "\"");
	}
	// The check uses the stored channel, so "channel 10" is the one that may leave out its
	// program.
	if (!bChannel || (!bProgram && part.track.nChannel != DRUM_CHANNEL))
		st.Fail("a part names its channel and, unless it plays the drums, its program");
	// Program, volume and pan belong to a MIDI channel, so two parts on one would override each
	// other's.
	for (const Part& other : parts_)
		if (other.track.nChannel == part.track.nChannel) st.Fail("two parts on one channel");
	parts_.push_back(part);
}

// Tokens: notes, "|" (a bar line, checked), "vN" (the velocity from here on),
// "@NAME" or "@NAME*N" (a phrase, N times).
void CScoreReader::Play(Part* pPart, const std::vector<Token>& tokens, int nDepth)
{
	for (const Token& token : tokens) {
		const std::string& t = token.text;
		// The count runs on through nested phrases. The depth limit alone is not enough, as eight
		// levels of 64 repeats would come to 2^48 plays.
		if (++nPlayed_ > PLAYED_MAX) Fail(token, "the part plays more than " + std::to_string(PLAYED_MAX) + " words");
		if (t == "|") {
			// Checks only that the tick is a multiple of a bar, so a line at the very start or two
			// in a row pass.
			if (nTick_ % nBarTicks_) Fail(token, "the bar is " + std::to_string(nTick_ % nBarTicks_) + " ticks long");
		} else if (t[0] == 'v' && t.size() > 1 && std::isdigit((unsigned char)t[1])) {
			long n = 0;
			if (!ParseInteger(t.substr(1), &n) || n < 1 || n > 127) Fail(token, "a velocity is v1 to v127");
			// Kept in the part, so a velocity set inside a phrase still holds after the phrase
			// ends.
			pPart->nVelocity = (uint8_t)n;
		} else if (t[0] == '@') {
			const size_t star = t.find('*');
			long nTimes = 1;
			if (star != std::string::npos && (!ParseInteger(t.substr(star + 1), &nTimes) || nTimes < 1 || nTimes > REPEAT_MAX))
				Fail(token, "a phrase is played 1 to " + std::to_string(REPEAT_MAX) + " times");
			// In "@riff*4" the star is at 5, so the name is the 4 characters from 1. Without a
			// star the name runs to the end.
			const auto it = phrases_.find(t.substr(1, star == std::string::npos ? std::string::npos : star - 1));
			if (it == phrases_.end()) Fail(token, "no such phrase");
			// This also stops a phrase that plays itself, directly or through others.
			if (nDepth >= PHRASE_DEPTH_MAX) Fail(token, "phrases play each other too deeply");
			for (long i = 0; i < nTimes; ++i) Play(pPart, it->second, nDepth + 1);
		} else {
			PlayNote(pPart, token);
		}
	}
}

// PITCH[+PITCH...]:DURATION, "r:DURATION" a rest.
void CScoreReader::PlayNote(Part* pPart, const Token& token)
{
	const size_t colon = token.text.find(':');
	if (colon == std::string::npos || colon == 0) Fail(token, "a note is PITCH:DURATION");
	const uint32_t nLength = Duration(token, token.text.substr(colon + 1));
	const std::string pitches = token.text.substr(0, colon);
	if (pitches != "r") {
		// Only the sounding part is shortened, not the step to the next note: a quarter of 480
		// ticks at gate 0.9 sounds for 432. At least one tick is left, so the note-off comes after
		// the note-on.
		const uint32_t nSounding = std::max<uint32_t>(1, (uint32_t)std::lround(nLength * pPart->fGate));
		size_t nAt = 0;
		// The bound includes the end of the text, so "c4+" yields an empty last pitch that Key
		// refuses. All pitches of a chord share one start and length.
		while (nAt <= pitches.size()) {
			size_t nEnd = pitches.find('+', nAt);
			if (nEnd == std::string::npos) nEnd = pitches.size();
			const uint8_t nKey = Key(token, pitches.substr(nAt, nEnd - nAt), pPart->track.nChannel == DRUM_CHANNEL);
			pPart->track.notes.push_back({nTick_, nSounding, nKey, pPart->nVelocity});
			nAt = nEnd + 1;
		}
	}
	nTick_ += nLength;
	// Keeps every note-off within nEndTick, as Track requires.
	if (nTick_ > song_.nEndTick) Fail(token, "the part runs past the last bar");
}

// "1", "2", "4", "8", "16", "32", each with "." (dotted) or "t" (triplet),
// joined with "_" to tie them.
uint32_t CScoreReader::Duration(const Token& token, const std::string& text) const
{
	uint32_t nTotal = 0;
	size_t nAt = 0;
	// As with chords, a trailing "_" leaves an empty piece, which fails.
	while (nAt <= text.size()) {
		size_t nEnd = text.find('_', nAt);
		if (nEnd == std::string::npos) nEnd = text.size();
		std::string d = text.substr(nAt, nEnd - nAt);
		const char mark = !d.empty() && (d.back() == '.' || d.back() == 't') ? d.back() : 0;
		if (mark) d.pop_back();
		long n = 0;
		if (!ParseInteger(d, &n) || n < 1 || n > 32 || (n & (n - 1)))
			Fail(token, "a duration is 1, 2, 4, 8, 16 or 32, dotted with \".\" or a triplet with \"t\"");
		// A quarter gives 480, "4." 720 and "8t" 160, so "4_8." lasts 480 + 360 = 840. Even a
		// 32nd, 60 ticks, divides evenly into 90 dotted or 40 as a triplet.
		uint32_t nTicks = (uint32_t)(MIDI_PPQN * 4 / n);
		if (mark == '.') nTicks = nTicks * 3 / 2;
		if (mark == 't') nTicks = nTicks * 2 / 3;
		nTotal += nTicks;
		nAt = nEnd + 1;
	}
	return nTotal;
}

// "c4" is middle C, "f#5" and "bb3" carry sharps and flats; on the drum
// channel the percussion names stand for their keys too.
uint8_t CScoreReader::Key(const Token& token, const std::string& text, bool bDrums) const
{
	// A word that is no percussion name is still tried as a pitch.
	if (bDrums)
		for (const DrumName& d : DRUMS)
			if (text == d.pName) return d.nKey;
	// Semitones above the c of the same octave, which is why a and b have the highest steps.
	static const int STEPS[] = {9, 11, 0, 2, 4, 5, 7};  // a to g
	if (text.size() < 2 || text[0] < 'a' || text[0] > 'g') Fail(token, "no pitch \"" + text + "\"");
	int nKey = STEPS[text[0] - 'a'];
	size_t nAt = 1;
	// A "b" here is a flat only if something follows it, so "bb3" is 11 - 1 + 48 = 58.
	if (text[nAt] == '#') ++nKey, ++nAt;
	else if (text[nAt] == 'b' && nAt + 1 < text.size()) --nKey, ++nAt;
	long nOctave = 0;
	if (!ParseInteger(text.substr(nAt), &nOctave) || nOctave < -1 || nOctave > 9) Fail(token, "no pitch \"" + text + "\"");
	// Octave -1 starts at key 0, so "c4" is 60 and "f#5" is 6 + 72 = 78.
	nKey += 12 * ((int)nOctave + 1);
	// The octave's range is not enough: "cb-1" comes to -1 and "g#9" to 128.
	if (nKey < 0 || nKey > 127) Fail(token, "the pitch \"" + text + "\" is out of range");
	return (uint8_t)nKey;
}

}  // namespace

std::string ComposeMusic(CSourceText source)
{
	CScoreReader reader(&source);
	return WriteMidiFile(reader.Read());
}
