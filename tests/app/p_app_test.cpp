/*
 * Checks P_APP from its start-up script to the words it adds to scripts: options and game data
 * files, play time, flags, items, aliases, counters, keys and doors. Tests on AppStartTest write
 * app.txt and start the process themselves, while those on AppProcessTest find it already started
 * with an almost empty script. Script text goes through RunLine or RunLines to the synchronous
 * engine, and the effects are then read from gGAMEDATA, the script variables or the captured
 * asserts. app.txt has to be in place before the first Run, since the script is executed in that
 * update and not by StartAppProcess.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "app/p_app.h"
#include "system/gamedata/gamedatafile.h"
#include "system/gamedata/savefile.h"
#include "system/gos.h"
#include "system/script/scriptcore/basicvar.h"
#include "system/script/syncscript.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/debugcapture.h"
#include "tests/fixtures/frontendtest.h"
#include "system/util/textcopy.h"
#include "tests/fixtures/scriptfixture.h"

namespace {

// Global because the hook is a plain function pointer and has no test object to store into. It
// outlives each test, so SetUp empties it.
std::vector<int> gEvents;
void ReceiveEvent(CSpellField*, int nEvent, void*)
{
	gEvents.push_back(nEvent);
}
const CProcessHooks RECEIVER_HOOKS = {nullptr, nullptr, &ReceiveEvent};

class AppStartTest : public FrontEndTest {
protected:
	// 1 when the lines ran to their "@END", 0 when one failed.
	static int RunLines(const std::string& lines)
	{
		// Each line must bring its own "\r\n", or "@END" would be joined to the last one and the
		// script would have no proper end.
		const auto pBuff = MakeScript("*T\r\n" + lines + "@END\r\n");
		return g_SyncScript.Run(pBuff.get(), "*T", 0);
	}
	static int RunLine(const std::string& line) { return RunLines(line + "\r\n"); }

	CDebugCapture debug;
	// Failed assertions are collected here, so a test can tell a line that is merely refused from
	// one that also raises an assertion.
	CAssertCapture asserts;
};

// P_APP after its start-up script, and lines of a stage-like script run on
// the synchronous engine, which reaches P_APP's words through its bridge.
class AppProcessTest : public AppStartTest {
protected:
	// The receiver is started first, so it is there for any event a script line raises. The one
	// update at the end runs app.txt, which needs at least one command because an empty script
	// ends the program.
	void SetUp() override
	{
		AppStartTest::SetUp();
		gEvents.clear();
		Start("RECEIVER", &Idle, 3, &RECEIVER_HOOKS);
		WriteScript("app.txt", {"*INIT", "@END"});
		StartAppProcess();
		Run(1);
	}
	static void Idle(TCB*) {}
};

TEST_F(AppStartTest, StartUpScriptRunsInTheFirstUpdateThenTheTaskEndsAndTheWordsStay)
{
	WriteScript("app.txt", {"*INIT", "@APP FPS 35", "@APP GAMEDATA CREATE", "@GFLG007 ON", "@END"});
	gOPTDATA.BgmVolume = 3;
	gOPTDATA.SeVolume = 4;
	StartAppProcess();
	Run(1);
	EXPECT_EQ(GetFps(), 35);
	EXPECT_EQ(gGAMEDATA.Flag[7], 1);
	// The options are applied after the script, which made them the defaults.
	EXPECT_FLOAT_EQ(gBgm.GetVolume(), 0.5f);
	EXPECT_EQ(gDSound.GetVolume(0), 25);
	// Further updates give the finished task time to go. The process itself must remain with no
	// live task, because the line run next still needs its words.
	Run(3);
	ASSERT_NE(Find("P_APP"), nullptr);
	EXPECT_EQ(Find("P_APP")->cTaskPool.GetLiveCount(), 0);
	EXPECT_EQ(RunLine("@GFLG007 OFF"), 1);
	EXPECT_EQ(gGAMEDATA.Flag[7], 0);
	EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(AppStartTest, EachStartOfTheProcessRunsItsScriptWithoutTheAliasesOfTheLast)
{
	WriteScript("app.txt", {"*INIT", "@DIM &DOOR AS GFLG005", "@SET &DOOR 1", "@END"});
	StartAppProcess();
	Run(1);
	KillProcess("P_APP", 0);
	Run(1);
	// The same alias name is used again with another flag. A name can be defined only once, so
	// flag 6 would stay 0 if the alias of the first run had survived the kill.
	WriteScript("app.txt", {"*INIT", "@DIM &DOOR AS GFLG006", "@SET &DOOR 1", "@END"});
	StartAppProcess();
	Run(1);
	EXPECT_EQ(gGAMEDATA.Flag[5], 1);
	EXPECT_EQ(gGAMEDATA.Flag[6], 1);
	EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(AppStartTest, AMissingOrEmptyStartUpScriptEndsTheProgramNamingIt)
{
	StartAppProcess();
	// The death test runs its statement in a child process, so the parent has not had its first
	// update yet and the same start serves for the second check too.
	EXPECT_EXIT(SCR_LOUD(Run(1)), ::testing::ExitedWithCode(1), "data/script/app\\.txt : ");
	WriteScript("app.txt", {"// only a comment", "*INIT"});
	EXPECT_EXIT(SCR_LOUD(Run(1)), ::testing::ExitedWithCode(1), "data/script/app\\.txt : ");
}

TEST_F(AppProcessTest, FindersAnswerTheirWordsOnly)
{
	// "@APP" must match whole, while the others match by their beginning: "@DIMENSION" and
	// "@GFLGX" are found. Finding a command says nothing about its number, which is judged when
	// the line runs.
	const struct {
		const char* pWord;
		bool bCommand;
	} commands[] = {{"@APP", true}, {"@APPS", false}, {"@GFLG012", true}, {"@GFLGX", true}, {"@ITEM05", true},
		{"@ITE", false}, {"@DIM", true}, {"@DIMENSION", true}, {"@DI", false}, {"@SCENE", false}};
	for (const auto& c : commands) {
		CmdDat line{};
		CopyText(line.szToken0, sizeof(line.szToken0), c.pWord);
		EXPECT_EQ(AppFindCmd(&line) != nullptr, c.bCommand) << c.pWord;
	}
	// Numbers are checked here, unlike for commands: flags and keys end at 127, items at 31.
	// Leading zeros may be left out, and so may the whole number, as "GFLG" shows. Names without a
	// number must match exactly.
	const struct {
		const char* pName;
		bool bOperand;
	} operands[] = {{"GFLG000", true}, {"GFLG127", true}, {"GFLG128", false}, {"GFLG", true}, {"ITEM31", true},
		{"ITEM32", false}, {"ITEM5", true}, {"KEY127", true}, {"KEY128", false}, {"DOOR000", true},
		{"DOOR999", false}, {"GOLD", true}, {"GOLDX", false}, {"ARROW", true}, {"BOM", true}, {"BOMB", false},
		{"&UNKNOWN", false}, {"WVAR00", false}};
	for (const auto& c : operands) EXPECT_EQ(AppFindVar(c.pName) != nullptr, c.bOperand) << c.pName;
}

TEST_F(AppProcessTest, AppLinesFailOnWordsAndNumbersTheyDoNotTake)
{
	const struct {
		const char* pLine;
		int nResult;
		int nFps;
	} cases[] = {
		{"@APP FPS 30", 1, 30},
		{"@APP FPS 1", 1, 1},
		{"@APP FPS 0", 0, 70},
		{"@APP FPS -3", 0, 70},
		{"@APP FPS", 0, 70},
		{"@APP GAMEDATA LOAD 3", 0, 70},
		{"@APP GAMEDATA LOAD -1", 0, 70},
		{"@APP GAMEDATA PLAYTIME STOP", 0, 70},
		{"@APP GAMEDATA PLAYTIME", 0, 70},
		{"@APP GAMEDATA COPY", 0, 70},
		{"@APP VOLUME 5", 0, 70},
		{"@APP", 0, 70},
	};
	for (const auto& c : cases) {
		// Puts the rate back to 70 after the lines that changed it, so a refused line that still
		// altered the rate or the slot would show.
		ResetFrameCounts();
		SetGameDataNo(1);
		EXPECT_EQ(RunLine(c.pLine), c.nResult) << c.pLine;
		EXPECT_EQ(GetFps(), c.nFps) << c.pLine;
		EXPECT_EQ(GetGameDataNo(), 1) << c.pLine;
	}
}

TEST_F(AppProcessTest, GameDataWordsCreateLoadAndSaveTheSlots)
{
	ASSERT_EQ(RunLine("@APP GAMEDATA CREATE"), 1);
	for (const char* pName : {"data/00.dat", "data/01.dat", "data/02.dat"})
		EXPECT_EQ(std::filesystem::file_size(pName), 272u) << pName;
	EXPECT_EQ(std::filesystem::file_size("data/opt.dat"), 144u);

	gGAMEDATA.Gold = 42;
	// SAVE takes no number and writes the current slot, so slot 2 gets the 42 while slot 1 keeps
	// what CREATE wrote. LOAD makes the slot it names the current one.
	SetGameDataNo(2);
	ASSERT_EQ(RunLine("@APP GAMEDATA SAVE"), 1);
	gGAMEDATA.Gold = 0;
	ASSERT_EQ(RunLine("@APP GAMEDATA LOAD 1"), 1);
	EXPECT_EQ(GetGameDataNo(), 1);
	EXPECT_EQ(gGAMEDATA.Gold, 0);
	ASSERT_EQ(RunLine("@APP GAMEDATA LOAD 2"), 1);
	EXPECT_EQ(gGAMEDATA.Gold, 42);

	// A slot that cannot be read leaves the game data, and says so; the line is carried out.
	std::filesystem::remove("data/00.dat");
	EXPECT_EQ(RunLine("@APP GAMEDATA LOAD 0"), 1);
	EXPECT_TRUE(asserts.Has("bRet"));
	EXPECT_EQ(gGAMEDATA.Gold, 42);
	EXPECT_EQ(asserts.Count(), 1u);
}

TEST_F(AppProcessTest, PlayTimeAddsTheTimeSinceTheLastStartAtEveryEnd)
{
	CmdDat line{};
	CopyText(line.szToken0, sizeof(line.szToken0), "@APP");
	// The finder hands out the object that carries out the "@APP" lines, so moving its start time
	// here changes what the next END adds.
	CAppCmd* pApp = static_cast<CAppCmd*>(AppFindCmd(&line));
	ASSERT_EQ(RunLine("@APP GAMEDATA PLAYTIME START"), 1);
	const uint32_t nStart = pApp->nPlayTimeStart;
	EXPECT_LE(GosGetTime() - nStart, 1000u);
	// Saves waiting five seconds. END then gives at least 100 + 5000 = 5100, with a second of
	// slack for a slow machine. The unsigned subtraction stays right even if the clock is still
	// below 5000.
	pApp->nPlayTimeStart = nStart - 5000;  // five seconds ago
	gGAMEDATA.PlayTime = 100;
	ASSERT_EQ(RunLine("@APP GAMEDATA PLAYTIME END"), 1);
	const int32_t nFirst = gGAMEDATA.PlayTime;
	EXPECT_GE(nFirst, 5100);
	EXPECT_LT(nFirst, 5100 + 1000);
	ASSERT_EQ(RunLine("@APP GAMEDATA PLAYTIME END"), 1);
	// END does not move the start, so the second one adds the whole span again: nFirst plus at
	// least nFirst - 100. With nFirst at 5100 that is 10100 or more.
	EXPECT_GE(gGAMEDATA.PlayTime, 2 * nFirst - 100);
	EXPECT_EQ(pApp->nPlayTimeStart, nStart - 5000);
}

TEST_F(AppProcessTest, FlagAndItemLinesSetClearAndInvert)
{
	// The rows build on each other, so their order matters. Item n is bit n of one signed word:
	// item 31 alone gives INT32_MIN, item 0 adds 1, and inverting item 31 leaves 1. Refused lines
	// keep the state of the row before.
	const struct {
		const char* pLine;
		int nResult;
		int nFlag5;
		int32_t nItem;
	} cases[] = {
		{"@GFLG005 ON", 1, 1, 0},
		{"@GFLG005 ON", 1, 1, 0},
		{"@GFLG005 INVERSE", 1, 0, 0},
		{"@GFLG005 INVERSE", 1, 1, 0},
		{"@GFLG005 OFF", 1, 0, 0},
		{"@GFLG005 MAYBE", 0, 0, 0},
		{"@GFLG128 ON", 0, 0, 0},
		{"@ITEM31 ON", 1, 0, INT32_MIN},
		{"@ITEM00 ON", 1, 0, INT32_MIN | 1},
		{"@ITEM31 INVERSE", 1, 0, 1},
		{"@ITEM32 ON", 0, 0, 1},
		{"@ITEM00 OFF", 1, 0, 0},
	};
	for (const auto& c : cases) {
		EXPECT_EQ(RunLine(c.pLine), c.nResult) << c.pLine;
		EXPECT_EQ(gGAMEDATA.Flag[5], c.nFlag5) << c.pLine;
		EXPECT_EQ(gGAMEDATA.Item, c.nItem) << c.pLine;
	}
}

TEST_F(AppProcessTest, AliasNamesAFlagOnceAndForAll)
{
	ASSERT_EQ(RunLine("@DIM &ALIASA AS GFLG005"), 1);
	ASSERT_EQ(RunLine("@GFLG005 ON"), 1);
	EXPECT_EQ(RunLines("@IF &ALIASA = 1\r\n@SET WVAR03 7\r\n@ENDIF\r\n"), 1);
	EXPECT_EQ(ScrGetWvar(3), 7);
	ASSERT_EQ(RunLine("@SET &ALIASA 0"), 1);
	EXPECT_EQ(gGAMEDATA.Flag[5], 0);
	// Defined once: even with another flag the second fails, and the first stays.
	EXPECT_EQ(RunLine("@DIM &ALIASA AS GFLG006"), 0);
	ASSERT_EQ(RunLine("@SET &ALIASA 1"), 1);
	EXPECT_EQ(gGAMEDATA.Flag[5], 1);
	EXPECT_EQ(gGAMEDATA.Flag[6], 0);
	// 25 characters count: a longer name with another end is the same alias.
	const std::string longName = "&" + std::string(24, 'L');
	EXPECT_EQ(RunLine("@DIM " + longName + "X AS GFLG010"), 1);
	EXPECT_EQ(RunLine("@DIM " + longName + "Y AS GFLG011"), 0);
	ASSERT_EQ(RunLine("@SET " + longName + "Z 1"), 1);
	EXPECT_EQ(gGAMEDATA.Flag[10], 1);
	EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(AppProcessTest, AliasLinesOfAnotherFormOrFlagFailAndEnterNothing)
{
	// Only the flag number past the end raises an assertion; the other lines are refused silently.
	const struct {
		const char* pLine;
		const char* pAssert;
	} cases[] = {
		{"@DIM &BADA AS GFLG128", "flagNo<gGAMEDATA.Flag.bits_num"},
		{"@DIM &BADA AS GFLG-1", nullptr},
		{"@DIM BADA AS GFLG001", nullptr},
		{"@DIM &BADA IS GFLG001", nullptr},
		{"@DIM &BADA AS FLAG001", nullptr},
		{"@DIM &BADA AS", nullptr},
	};
	for (const auto& c : cases) {
		asserts.Clear();
		EXPECT_EQ(RunLine(c.pLine), 0) << c.pLine;
		EXPECT_EQ(asserts.Count(), c.pAssert ? 1u : 0u) << c.pLine;
		if (c.pAssert) {
			EXPECT_TRUE(asserts.Has(c.pAssert)) << c.pLine;
		}
	}
	EXPECT_EQ(AppFindVar("&BADA"), nullptr);
	// Succeeds only if none of the refused lines entered the name, and shows that 127 is still a
	// valid flag.
	EXPECT_EQ(RunLine("@DIM &BADA AS GFLG127"), 1);
}

TEST_F(AppProcessTest, CounterOperandsKeepTheirMaximaAndTellTheGame)
{
	gGAMEDATA.ArrowMax = 99;
	gGAMEDATA.BomMax = 99;
	// Arrows and bombs are cut to their maximum, so 200 becomes 99, while 200 gold stays as it is.
	// Each line must send exactly one event, 66 for gold and 68 for the other two.
	const struct {
		const char* pLine;
		int32_t* pField;
		int32_t nValue;
		int nEvent;
	} cases[] = {
		{"@SET GOLD 200", &gGAMEDATA.Gold, 200, 66},
		{"@SET ARROW 200", &gGAMEDATA.Arrow, 99, 68},
		{"@SET ARROW 98", &gGAMEDATA.Arrow, 98, 68},
		{"@SET BOM 100", &gGAMEDATA.Bom, 99, 68},
		{"@SET BOM 0", &gGAMEDATA.Bom, 0, 68},
	};
	for (const auto& c : cases) {
		gEvents.clear();
		ASSERT_EQ(RunLine(c.pLine), 1) << c.pLine;
		EXPECT_EQ(*c.pField, c.nValue) << c.pLine;
		EXPECT_EQ(gEvents, std::vector<int>{c.nEvent}) << c.pLine;
	}
	// Read as bytes: a count past a byte is reported and read as its low byte.
	gGAMEDATA.Gold = 300;
	ASSERT_EQ(RunLine("@SET WVAR04 GOLD"), 1);
	EXPECT_TRUE(asserts.Has("gGAMEDATA.Gold<256"));
	// 300 - 256 = 44.
	EXPECT_EQ(ScrGetWvar(4), 44);
}

TEST_F(AppProcessTest, KeyAndDoorOperandsAreBitsOfTheirArrays)
{
	// Number n is bit n % 32 of word n / 32, so door 127 is bit 31 of word 3. Door 126, its
	// neighbour, must still read 0, and the ordinary flags must stay untouched.
	ASSERT_EQ(RunLines("@SET KEY005 1\r\n@SET DOOR127 1\r\n@SET WVAR05 KEY005\r\n@SET WVAR06 DOOR126\r\n"), 1);
	EXPECT_EQ(gGAMEDATA.FlagKey.words[0], 1u << 5);
	EXPECT_EQ(gGAMEDATA.FlagDoor.words[3], 1u << 31);
	EXPECT_EQ(gGAMEDATA.Flag.words[0], 0u);
	EXPECT_EQ(ScrGetWvar(5), 1);
	EXPECT_EQ(ScrGetWvar(6), 0);
	ASSERT_EQ(RunLine("@SET KEY005 0"), 1);
	EXPECT_EQ(gGAMEDATA.FlagKey.words[0], 0u);
}

}  // namespace
