#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "system/gamedata/gamedatafile.h"
#include "system/gamedata/savefile.h"
#include "tests/fixtures/gamedir.h"

// The quest played whole as a chain of replay cases (tests/replay/quest-NN-*),
// each starting from the slot the one before wrote and checking the slot it
// writes, its debug output and the areas it enters; together they enter every
// area of every stage.
namespace {

namespace fs = std::filesystem;

// A stage's area: its script and the "Ann" of its "*Ann_INmm" labels.
typedef std::pair<std::string, std::string> StageArea;

// The areas no piece has entered yet, each to be taken off as a piece enters it.
const std::set<StageArea> AREAS_TO_COME = {
};

// The game flag &CLEARED (data/script/app.txt names it), set at the quest's end.
constexpr uint32_t CLEARED_FLAG = 1;

typedef std::vector<std::string> Words;

std::vector<Words> CaseLines(const fs::path& dir)
{
	std::vector<Words> lines;
	std::ifstream in(dir / "case.txt");
	for (std::string line; std::getline(in, line);) {
		std::istringstream words(line);
		Words w;
		for (std::string s; words >> s;) w.push_back(s);
		if (!w.empty() && w[0][0] != '#') lines.push_back(w);
	}
	return lines;
}

bool HasLine(const std::vector<Words>& lines, const Words& want)
{
	return std::find(lines.begin(), lines.end(), want) != lines.end();
}

std::vector<fs::path> QuestPieces()
{
	std::vector<fs::path> pieces;
	for (const fs::directory_entry& e : fs::directory_iterator(fs::path(SOURCE_DIR_PATH) / "tests/replay"))
		if (e.path().filename().string().rfind("quest-", 0) == 0) pieces.push_back(e.path());
	std::sort(pieces.begin(), pieces.end());
	return pieces;
}

// Every area of the made game's stages (all scripts but the start-up and the scenes').
std::set<StageArea> StageAreas()
{
	const std::regex entry(R"(^\*(A[0-9][0-9])_IN[0-9][0-9]\s*$)");
	std::set<StageArea> areas;
	for (const fs::directory_entry& file : fs::directory_iterator(InGame("data/script"))) {
		const std::string name = file.path().filename().string();
		if (name == "app.txt" || name == "scene.txt") continue;
		std::ifstream in(file.path());
		std::smatch m;
		for (std::string line; std::getline(in, line);)
			if (std::regex_match(line, m, entry)) areas.insert({name, m[1]});
	}
	return areas;
}

TEST(QuestChain, EachPieceStartsFromTheSlotThePieceBeforeWroteAndChecksItsOwn)
{
	const std::vector<fs::path> pieces = QuestPieces();
	ASSERT_GE(pieces.size(), 2u);
	for (size_t i = 0; i < pieces.size(); ++i) {
		SCOPED_TRACE(pieces[i].filename().string());
		const std::vector<Words> lines = CaseLines(pieces[i]);
		if (i == 0) {
			EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), [](const Words& w) { return w[0] == "put"; }))
				<< "the first piece starts a new game";
		} else {
			const std::string before = "../" + pieces[i - 1].filename().string() + "/00.dat";
			EXPECT_TRUE(HasLine(lines, {"put", "data/00.dat", before})) << "no put data/00.dat " << before;
		}
		for (const Words& want : std::vector<Words>{{"file", "data/00.dat"}, {"areas"}, {"nolog", "assertion"},
				 {"nolog", "@@@"}, {"log", "process", "P_TITLE", "running", "shown"}})
			EXPECT_TRUE(HasLine(lines, want)) << "no " << want[0] << " " << (want.size() > 1 ? want[1] : "");
		EXPECT_TRUE(fs::exists(pieces[i] / "00.dat"));
		EXPECT_TRUE(fs::exists(pieces[i] / "plan.txt"));
	}
}

// The last piece plays the quest's end: the staff roll before the title, and
// the slot it stores is the cleared game, saved on the village's road in.
TEST(QuestChain, TheLastPieceEndsOnTheStaffRollWithTheClearedSlot)
{
	const std::vector<fs::path> pieces = QuestPieces();
	ASSERT_FALSE(pieces.empty());
	const std::vector<Words> lines = CaseLines(pieces.back());
	const auto roll = std::find(lines.begin(), lines.end(), Words{"log", "process", "P_STAFFROLL", "running", "shown"});
	const auto title = std::find(lines.begin(), lines.end(), Words{"log", "process", "P_TITLE", "running", "shown"});
	EXPECT_TRUE(roll != lines.end()) << "no log process P_STAFFROLL";
	EXPECT_TRUE(roll < title) << "the staff roll is not logged before the title";
	EXPECT_TRUE(HasLine(lines, {"log", "area", "stage00.txt", "*A00_IN04"})) << "the warp home is not entered";

	GAMEDATA d;
	ASSERT_TRUE(CGameDataFile<GAMEDATA>::Load((pieces.back() / "00.dat").c_str(), &d, GAMEDATA_VERSION));
	EXPECT_TRUE(d.Flag[CLEARED_FLAG]) << "the slot is not the cleared game";
	EXPECT_STREQ(d.StageFile, "stage00.txt");
	EXPECT_STREQ(d.StageLabel, "*A00_IN00");
}

TEST(QuestChain, ThePiecesEnterEveryAreaOfEveryStage)
{
	std::set<StageArea> entered;
	for (const fs::path& piece : QuestPieces())
		for (const Words& w : CaseLines(piece))
			if (w.size() == 4 && w[0] == "log" && w[1] == "area" && w[3].size() > 4) entered.insert({w[2], w[3].substr(1, 3)});
	const std::set<StageArea> areas = StageAreas();
	ASSERT_GE(areas.size(), 40u);
	for (const StageArea& a : areas) {
		if (AREAS_TO_COME.count(a)) EXPECT_FALSE(entered.count(a)) << a.first << " " << a.second << " is entered now";
		else EXPECT_TRUE(entered.count(a)) << a.first << " " << a.second << " is entered by no piece";
	}
	for (const StageArea& a : AREAS_TO_COME) EXPECT_TRUE(areas.count(a)) << a.first << " " << a.second << " is no area";
}

}  // namespace
