#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/fixtures/gamedir.h"

// The generated game's scripts, every file of its script folder: each label
// line is written once in its file, and every label a line names, for its own
// file or another, is there to be found.
namespace {

namespace fs = std::filesystem;

constexpr char STAGE_ENTER_LABEL[] = "*enter";  // a stage runs it first whenever it is entered

// A line's words, split at blanks and tabs as the reader splits them.
struct ScriptLineWords {
	int nLine;
	std::vector<std::string> words;

	const std::string& Word(size_t n) const
	{
		static const std::string none;
		return n < words.size() ? words[n] : none;
	}
};

struct GeneratedScript {
	std::vector<ScriptLineWords> lines;         // without blank and "//" lines
	std::map<std::string, std::vector<int>> labels;  // the numbers of each label's lines
};

GeneratedScript ReadGeneratedScript(const fs::path& path)
{
	GeneratedScript script;
	std::ifstream in(path, std::ios::binary);
	std::string text;
	for (int nLine = 1; std::getline(in, text); ++nLine) {
		if (!text.empty() && text.back() == '\r') text.pop_back();
		ScriptLineWords line{nLine, {}};
		for (size_t nAt = 0; (nAt = text.find_first_not_of(" \t", nAt)) != std::string::npos;) {
			const size_t nEnd = std::min(text.find_first_of(" \t", nAt), text.size());
			line.words.push_back(text.substr(nAt, nEnd - nAt));
			nAt = nEnd;
		}
		if (line.words.empty() || line.words[0].rfind("//", 0) == 0) continue;
		if (line.words[0][0] == '*') script.labels[line.words[0]].push_back(nLine);
		script.lines.push_back(line);
	}
	return script;
}

std::map<std::string, GeneratedScript> GeneratedScripts()
{
	std::map<std::string, GeneratedScript> scripts;
	for (const fs::directory_entry& file : fs::directory_iterator(InGame("data/script")))
		if (file.path().extension() == ".txt")
			scripts[file.path().filename().string()] = ReadGeneratedScript(file.path());
	return scripts;
}

// A label a line names, and the file it is looked for in.
struct NamedLabel {
	std::string file, label;
};

// The labels the line names: a jump, a call, an event, an area's entry in
// its own file; a stage's or a save point's entry (after the stage's
// "*enter") in the file it names; on an object's line, a trigger's label
// (unless "NULL" or left out) and every word that begins with "*", such as
// an enemy's or a fire timer's label.
std::vector<NamedLabel> LabelsNamedBy(const ScriptLineWords& l, const std::string& file)
{
	const std::string& w0 = l.Word(0);
	if (w0 == "@GOSUB" || w0 == "@GOTO" || w0 == "@EVENT") return {{file, l.Word(1)}};
	if (w0 == "@AREA" && l.Word(1) == "CHNG") return {{file, l.Word(2)}};
	if (w0 == "@STAGE" || w0 == "@SAVEPOINT") return {{l.Word(1), STAGE_ENTER_LABEL}, {l.Word(1), l.Word(2)}};
	if (w0 != "@MONS" && w0 != "@EFFECT") return {};
	std::vector<NamedLabel> named;
	const std::string& trigger = l.Word(7);
	const bool bTrigger = w0 == "@MONS" && l.Word(1) == "EVENT" && !trigger.empty() && trigger != "NULL";
	for (size_t n = 2; n < l.words.size(); ++n)
		if (l.words[n][0] == '*' || (bTrigger && n == 7)) named.push_back({file, l.words[n]});
	return named;
}

// The bits of a "BIT(n,...)" word; 0 for another word.
uint32_t BitListOf(const std::string& word)
{
	if (word.rfind("BIT(", 0) != 0 || word.back() != ')') return 0;
	uint32_t nBits = 0;
	for (size_t nAt = 4; nAt < word.size() - 1;) {
		const size_t nEnd = std::min(word.find(',', nAt), word.size() - 1);
		nBits |= 1u << std::stoi(word.substr(nAt, nEnd - nAt));
		nAt = nEnd + 1;
	}
	return nBits;
}

TEST(GeneratedScripts, EachLabelLineIsWrittenOnce)
{
	const auto scripts = GeneratedScripts();
	ASSERT_GE(scripts.size(), 3u);  // app.txt, scene.txt, stage00.txt at least
	for (const auto& [file, script] : scripts) {
		for (const auto& [label, lines] : script.labels) {
			// The reader stops at the first: the others never run.
			EXPECT_EQ(lines.size(), 1u) << file << ": " << label << " on lines " << lines.front() << " and "
										<< lines.back();
		}
	}
}

TEST(GeneratedScripts, EveryLabelALineNamesIsInItsFile)
{
	const auto scripts = GeneratedScripts();
	ASSERT_TRUE(scripts.count("stage00.txt"));
	int nNamed = 0;
	for (const auto& [file, script] : scripts) {
		for (const ScriptLineWords& line : script.lines) {
			for (const NamedLabel& named : LabelsNamedBy(line, file)) {
				++nNamed;
				const auto it = scripts.find(named.file);
				if (it == scripts.end()) {
					ADD_FAILURE() << file << " line " << line.nLine << " names the script " << named.file
								  << ", which is not in the game";
					continue;
				}
				EXPECT_TRUE(it->second.labels.count(named.label))
					<< file << " line " << line.nLine << " names " << named.label << ", which " << named.file
					<< " does not have";
			}
		}
	}
	EXPECT_GE(nNamed, 50);  // the stages' calls, jumps, triggers and ways between them
}

// A piece that is not there plays nothing, and nothing says so.
TEST(GeneratedScripts, EveryPieceOfMusicAScriptLoadsIsInTheGame)
{
	int nLoads = 0;
	for (const auto& [file, script] : GeneratedScripts()) {
		for (const ScriptLineWords& line : script.lines) {
			if (line.Word(0) != "@GOS" || line.Word(1) != "MUSIC" || line.Word(2) != "LOAD") continue;
			++nLoads;
			EXPECT_TRUE(fs::is_regular_file(InGame(line.Word(3))))
				<< file << " line " << line.nLine << " loads " << line.Word(3) << ", which is not in the game";
		}
	}
	EXPECT_GE(nLoads, 11);  // each stage's tune, the bosses' and the tunes after them
}

// A person runs its push label only standing (flag 0) and keeping its
// facing (flag 1): one that turns to the hero is always talked to instead.
TEST(GeneratedScripts, EveryPushablePersonStandsAndKeepsItsFacing)
{
	constexpr uint32_t PERSON_STANDS = 0x1, PERSON_KEEPS_FACING = 0x2, PERSON_PUSHABLE = 0x4;
	int nPushable = 0;
	for (const auto& [file, script] : GeneratedScripts()) {
		for (const ScriptLineWords& line : script.lines) {
			if (line.Word(0) != "@MONS" || line.Word(1) != "NPC") continue;
			const uint32_t nFlags = BitListOf(line.Word(7));
			if (!(nFlags & PERSON_PUSHABLE)) continue;
			++nPushable;
			EXPECT_EQ(nFlags & (PERSON_STANDS | PERSON_KEEPS_FACING), PERSON_STANDS | PERSON_KEEPS_FACING)
				<< file << " line " << line.nLine << ": " << line.Word(5) << " can never be pushed";
		}
	}
	EXPECT_GE(nPushable, 1);  // the rover in the keeper's garden
}

// A shutter door writes its start state into its door flag when it is made,
// so a script that reads the flag of a door it never shuts again makes the
// door only inside "@IF DOORnnn" blocks, each as the flag says: made outside
// them, a door opened before would be shut again, and the tests after it
// would read it shut.
TEST(GeneratedScripts, EveryShutterDoorWhoseFlagIsReadIsMadeAsItsFlagSays)
{
	constexpr uint32_t DOOR_SHUT_MSG = 0x4;
	int nDoors = 0;
	for (const auto& [file, script] : GeneratedScripts()) {
		std::vector<std::string> read;  // the flags of the doors that stay open once opened
		for (const ScriptLineWords& line : script.lines)
			if (line.Word(0) == "@IF" && line.Word(1).rfind("DOOR", 0) == 0) read.push_back(line.Word(1));
		for (const ScriptLineWords& line : script.lines)
			if (line.Word(0) == "@EFFECT" && line.Word(1) == "SENDMSG" && (BitListOf(line.Word(3)) & DOOR_SHUT_MSG))
				read.erase(std::remove(read.begin(), read.end(), line.Word(2)), read.end());
		std::vector<std::string> blocks;  // the operands of the "@IF" blocks the line lies in
		for (const ScriptLineWords& line : script.lines) {
			if (line.Word(0) == "@IF") blocks.push_back(line.Word(1));
			if (line.Word(0) == "@ENDIF" && !blocks.empty()) blocks.pop_back();
			if (line.Word(0)[0] == '*') blocks.clear();
			const std::string& door = line.Word(1);
			if (line.Word(0) != "@EFFECT" || door.rfind("DOOR", 0) != 0 || line.Word(2) != "B") continue;
			if (std::find(read.begin(), read.end(), door) == read.end()) continue;
			++nDoors;
			EXPECT_NE(std::find(blocks.begin(), blocks.end(), door), blocks.end())
				<< file << " line " << line.nLine << ": " << door << " is made whatever its flag says";
		}
	}
	EXPECT_GE(nDoors, 2);  // the den's door, open and shut
}

// A prize that a label brings out of a spiral (a boss's death) is also laid
// at its spot, while it is not taken, by a line inside an "@IF ITEMnn = 0"
// block: a hero who leaves, dies or saves before taking it finds it again.
TEST(GeneratedScripts, EveryPrizeThatAppearsLiesThereAgainUntilItIsTaken)
{
	int nAppearing = 0;
	for (const auto& [file, script] : GeneratedScripts()) {
		std::vector<const ScriptLineWords*> placed;  // laid at once, inside a block that tests their item
		std::vector<std::string> blocks;
		for (const ScriptLineWords& line : script.lines) {
			if (line.Word(0) == "@IF") blocks.push_back(line.Word(1) + " " + line.Word(2) + " " + line.Word(3));
			if (line.Word(0) == "@ENDIF" && !blocks.empty()) blocks.pop_back();
			if (line.Word(0)[0] == '*') blocks.clear();
			if (line.Word(0) != "@MONS" || line.Word(1) != "IMPORTANTITEM" || line.Word(5) != "0") continue;
			char test[16];
			std::snprintf(test, sizeof(test), "ITEM%02d = 0", std::stoi(line.Word(2)));
			if (std::find(blocks.begin(), blocks.end(), test) != blocks.end()) placed.push_back(&line);
		}
		for (const ScriptLineWords& line : script.lines) {
			if (line.Word(0) != "@MONS" || line.Word(1) != "IMPORTANTITEM" || line.Word(5).rfind('-', 0) != 0) continue;
			++nAppearing;
			const auto same = [&](const ScriptLineWords* p) {
				return p->Word(2) == line.Word(2) && p->Word(3) == line.Word(3) && p->Word(4) == line.Word(4);
			};
			EXPECT_TRUE(std::any_of(placed.begin(), placed.end(), same))
				<< file << " line " << line.nLine << ": item " << line.Word(2) << " comes only out of its spiral";
		}
	}
	EXPECT_GE(nAppearing, 6);  // the crab's heart, the lair's heart, the four crystals
}

}  // namespace
