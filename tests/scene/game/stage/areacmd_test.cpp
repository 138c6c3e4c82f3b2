/*
 * Runs single script lines against a built area and checks both how the script ended and what the
 * line changed. Run wraps a line in a small script, and the tables pair each line with its
 * expected result and a check called straight after it. Broadcast events reach a listening
 * process, whose hook stores them in the list behind Heard. The cases of a table share one area,
 * so a later line sees what the earlier ones left. The last test needs no area and draws random
 * operands directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "scene/game/stage/area.h"
#include "scene/game/stage/areacmd.h"
#include "scene/game/stage/gameevent.h"
#include "scene/game/map/hitarea.h"
#include "system/screeneffect.h"
#include "system/script/syncscript.h"
#include "tests/fixtures/gametest.h"
#include "tests/fixtures/scriptfixture.h"

namespace {


// Script words of a built area, each line run on the synchronous engine as a
// stage's entry label would run it; "@SET WVAR00 1" after it tells whether
// the script went on.
class AreaCmdTest : public GameTest {
protected:
	void SetUp() override
	{
		GameTest::SetUp();
		WriteScript("stage.txt", {"*enter", "@END", "*START", "@END", "*EV", "@WAIT 100", "@ENDEVENT"});
		// This process only listens: its step does nothing, and the hook Ear gets the events that
		// "@AREA EXIT" casts.
		StartProcess("EAR", 64000, 2, 32, 1, 64, &EAR_HOOKS, &Idle, 3, nullptr, 0);
		StartAndBuild();
	}
	// The script's result, or -1 when it went on past the line.
	int Run(const std::string& line)
	{
		ScrSetWvar(0, 0);
		pScript = MakeScript("*T\r\n" + line + "\r\n@SET WVAR00 1\r\n@END\r\n");
		const int nResult = g_SyncScript.Run(pScript.get(), "*T", 0);
		// WVAR00 is set only if the line let the script go on. The -1 then replaces the engine's
		// result and cannot be mistaken for STOPPED or SYNTAX_ERROR.
		return ScrGetWvar(0) ? -1 : nResult;
	}
	// The list is static because the hook has no fixture to write to; it is not emptied between
	// tests.
	static std::vector<std::pair<int, int32_t>>& Heard()
	{
		static std::vector<std::pair<int, int32_t>> heard;
		return heard;
	}

	std::unique_ptr<ScrTextBuff> pScript;

private:
	static void Idle(TCB*) {}
	static void Ear(CSpellField*, int nEvent, void* pData)
	{
		// An event without data is stored as -1; otherwise the data is read as an int32_t, such as
		// the 7 of "@AREA EXIT 7".
		Heard().emplace_back(nEvent, pData ? *static_cast<int32_t*>(pData) : -1);
	}
	static constexpr CProcessHooks EAR_HOOKS = {nullptr, nullptr, &Ear};
};

constexpr int WENT_ON = -1;
constexpr int STOPPED = 1;
constexpr int SYNTAX_ERROR = 0;

struct LineCase {
	const char* line;
	int nResult;
	std::function<bool()> done;  // what the line did
};

TEST_F(AreaCmdTest, SectionWordsOfTheStage)
{
	// The order matters: "@ENDEVENT" ends the event started by the line before it, and each OUT
	// follows its IN. The save point's file name is cut to 24 characters. The lines that request
	// an area or stage change come after those that need the area running.
	const LineCase cases[] = {
		{"@SAVEPOINT save.txt *SAVED", WENT_ON,
			[] { return std::string(gGAMEDATA.StageFile) == "save.txt" && std::string(gGAMEDATA.StageLabel) == "*SAVED"; }},
		{"@SAVEPOINT a_name_of_thirty_characters.txt *L", WENT_ON,
			[] { return std::string(gGAMEDATA.StageFile) == "a_name_of_thirty_charact"; }},
		{"@EVENT *EV", STOPPED, [] { return IsEvent() && IsPaused("P_PLAYER") && IsPaused("P_MONS"); }},
		{"@ENDEVENT", STOPPED, [] { return !IsEvent(); }},
		{"@AREA MOZAIC IN", WENT_ON,
			[] { return GetScreenEffect(SLOT_BRIGHTNESS).nType == EFFECT_MOSAIC && GetScreenEffect(SLOT_BRIGHTNESS).aParam[0] == 32; }},
		{"@AREA MOZAIC OUT", WENT_ON, [] { return GetScreenEffect(SLOT_BRIGHTNESS).aParam[0] == 1; }},
		{"@AREA FADE IN", WENT_ON,
			[] { return GetScreenEffect(SLOT_BRIGHTNESS).nType == EFFECT_BRIGHTNESS && GetScreenEffect(SLOT_BRIGHTNESS).aParam[0] == -255; }},
		{"@AREA FADE OUT", WENT_ON, [] { return GetScreenEffect(SLOT_BRIGHTNESS).bActive == 0; }},
		{"@AREA EXIT 0", STOPPED, [] { return Heard().back() == std::make_pair(GAME_EVENT_GAME_END, 0); }},
		{"@AREA EXIT 7", STOPPED, [] { return Heard().back() == std::make_pair(GAME_EVENT_GAME_END, 7); }},
		{"@AREA CHNG *AGAIN", STOPPED,
			[] { return IsAreaChangeRequested() && IsPaused("P_AREA") && std::string(GetRestartLabel()) == "*AGAIN"; }},
		{"@STAGE next.txt *N", STOPPED, [] { return IsStageChangeRequested(); }},
		{"@AREA JUMP", SYNTAX_ERROR, [] { return true; }},
		{"@AREA FADE UP", SYNTAX_ERROR, [] { return true; }},
		{"@AREA MOZAIC", SYNTAX_ERROR, [] { return true; }},
	};
	for (const LineCase& c : cases) {
		// Gives back() something to read even if nothing was heard, and keeps an EXIT line from
		// passing on the event of an earlier one.
		Heard().push_back({0, 0});
		EXPECT_EQ(Run(c.line), c.nResult) << c.line;
		EXPECT_TRUE(c.done()) << c.line;
	}
	EXPECT_NE(debug.Text().find("test.txt(2) : スクリプトコマンドシンタックスエラー"), std::string::npos);
}

TEST_F(AreaCmdTest, FlagAndVariableLines)
{
	// Source of "@LVAR03 = WVAR03" below; Run resets only WVAR00, so the value lasts.
	ScrSetWvar(3, 42);
	// The LFLG31 lines build on each other: 1, 0, 1, 0. "=x" passes as the assignment word because
	// an operand follows it, while "=SVAR15" leaves no operand and fails. RND256 gives 0 like
	// RND000, since the modulus is kept in eight bits.
	const LineCase cases[] = {
		{"@LFLG31 ON", WENT_ON, [] { return AreaFindVar("LFLG31")->Get() == 1; }},
		{"@LFLG31 INVERSE", WENT_ON, [] { return AreaFindVar("LFLG31")->Get() == 0; }},
		{"@LFLG31 INVERSE", WENT_ON, [] { return AreaFindVar("LFLG31")->Get() == 1; }},
		{"@LFLG31 OFF", WENT_ON, [] { return AreaFindVar("LFLG31")->Get() == 0; }},
		{"@SFLG00 ON", WENT_ON, [] { return AreaFindVar("SFLG00")->Get() == 1 && AreaFindVar("LFLG00")->Get() == 0; }},
		{"@LVAR03 = WVAR03", WENT_ON, [] { return AreaFindVar("LVAR03")->Get() == 42; }},
		{"@SVAR15 = 255", WENT_ON, [] { return AreaFindVar("SVAR15")->Get() == 255; }},
		{"@SVAR14 =x SVAR15", WENT_ON, [] { return AreaFindVar("SVAR14")->Get() == 255; }},
		{"@SVAR00 = RND000", WENT_ON, [] { return AreaFindVar("SVAR00")->Get() == 0; }},
		{"@SVAR01 = RND256", WENT_ON, [] { return AreaFindVar("SVAR01")->Get() == 0; }},
		{"@LVAR00 = NPC_KING", WENT_ON, [] { return AreaFindVar("LVAR00")->Get() == 0; }},
		{"@LFLG32 ON", SYNTAX_ERROR, [] { return true; }},
		{"@LFLG-1 ON", SYNTAX_ERROR, [] { return true; }},
		{"@SFLG05 TOGGLE", SYNTAX_ERROR, [] { return AreaFindVar("SFLG05")->Get() == 0; }},
		{"@LVAR16 = 1", SYNTAX_ERROR, [] { return true; }},
		{"@LVAR-1 = 1", SYNTAX_ERROR, [] { return true; }},
		{"@LVAR00 1", SYNTAX_ERROR, [] { return true; }},
		{"@LVAR00 =SVAR15", SYNTAX_ERROR, [] { return true; }},
		{"@LVAR00 = NOPE", SYNTAX_ERROR, [] { return true; }},
	};
	for (const LineCase& c : cases) {
		EXPECT_EQ(Run(c.line), c.nResult) << c.line;
		EXPECT_TRUE(c.done()) << c.line;
	}
}

TEST_F(AreaCmdTest, OperandsAnswerOnlyExactlyInRange)
{
	struct Case {
		const char* name;
		bool bAnswers;
	};
	// Flags answer for 0 to 31 and variables for 0 to 15, while RND takes any number here, even a
	// negative one. WVAR00 is not found by this lookup, although a script line accepts it as an
	// operand.
	const Case cases[] = {
		{"LFLG00", true}, {"LFLG31", true}, {"LFLG32", false}, {"LFLG-1", false}, {"SFLG31", true},
		{"SFLG99", false}, {"LVAR00", true}, {"LVAR15", true}, {"LVAR16", false}, {"LVAR-1", false},
		{"SVAR15", true}, {"SVAR-9", false}, {"RND5", true}, {"RND-12", true}, {"NPC_KING", true},
		{"WVAR00", false}, {"AREA", false},
	};
	for (const Case& c : cases) EXPECT_EQ(AreaFindVar(c.name) != nullptr, c.bAnswers) << c.name;
	// One object for the flags of a word: the flag found last is the one read.
	Run("@LFLG02 ON");
	// LFLG01 was never set, so the 1 read through pFirst comes from the later lookup of LFLG02. A
	// caller must read one flag before looking up another of the same word.
	CSectionVar* pFirst = AreaFindVar("LFLG01");
	EXPECT_EQ(AreaFindVar("LFLG02"), pFirst);
	EXPECT_EQ(pFirst->Get(), 1);
	EXPECT_NE(AreaFindVar("SFLG02"), pFirst);
}

TEST_F(AreaCmdTest, NpcOperandTellsWhetherATaggedObjectOfThatNameIsThere)
{
	EXPECT_EQ(AreaFindVar("NPC_KING")->Get(), 0);
	CHitArea king;
	CHitArea::Init(&king, 10, 10, 16, 16, 0);
	CHitArea::AttachTag(&king, 0, "KING");
	CHitArea::Register(&king, HITGROUP_TAGGED);
	EXPECT_EQ(Run("@LVAR01 = NPC_KING"), WENT_ON);
	EXPECT_EQ(AreaFindVar("LVAR01")->Get(), 1);
	EXPECT_EQ(AreaFindVar("NPC_QUEEN")->Get(), 0);
	// Leaving the group is enough to make the operand answer 0, even with the tag still attached.
	CHitArea::Unregister(&king);
	EXPECT_EQ(AreaFindVar("NPC_KING")->Get(), 0);
	CHitArea::FreeTag(&king);
}

TEST_F(KernelTest, RandomOperandDrawsTheFramesTableModulo256)
{
	// The first operand gives 27648 % 200 = 48. For RND456 the modulus wraps to 456 - 256 = 200,
	// and the next value gives 21136 % 200 = 136.
	GosUpdate();  // the first values of this frame are 27648 and 21136
	CSectionVar* pRnd = AreaFindVar("RND200");
	EXPECT_EQ(pRnd->Get(), 27648 % 200);
	EXPECT_EQ(AreaFindVar("RND456")->Get(), 21136 % 200);
	pRnd->Set(7);
	// This lookup also changes the modulus behind pRnd to 0, which must answer 0 instead of
	// dividing by it; the 7 passed to Set does not come back.
	EXPECT_NE(AreaFindVar("RND000"), nullptr);
	EXPECT_EQ(pRnd->Get(), 0);
}

}  // namespace
