/*
 * Drives the map editor's keyboard commands frame by frame and checks what they do to the chip
 * table, the layers, the view, the enemies' pause and the files on disk. The fixture picks chip 9
 * from the map and answers the yes/no questions itself, so a test sets bYes before a key that asks
 * and reads nQuestions afterwards. Output hands over the debug text gathered since its last call,
 * so checks on that text depend on call order. The last test runs without the editor, on the
 * question function alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/messagebox.h"
#include "scene/game/map/hanteidata.h"
#include "scene/game/map/map.h"
#include "scene/game/map/mapload.h"
#include "scene/game/map/maplayer.h"
#include "scene/game/stage/area.h"
#include "system/gamedata/appwork.h"
#include "system/gamedata/gamedata.h"
#include "system/process.h"
#include "system/util/textcopy.h"
#include "tests/fixtures/mapedittest.h"
#include "tests/fixtures/scratchdir.h"

namespace {

constexpr int F1 = 0x70, F2 = 0x71, F4 = 0x73;

// The keys act on the current chip, 9, picked from cell (1, 1).
class MapEditKeyTest : public MapEditTest {
protected:
	void SetUp() override
	{
		MapEditTest::SetUp();
		// The chip has to be on the map before the click, which picks whatever lies at pixel (16,
		// 16), that is cell (1, 1).
		MapB.SetChip(CHIP, 1, 1);
		Click(16, 16, VKEY_RBUTTON);
		// Drops the text the pick produced, so a test reads only what its own keys print.
		Output();
		PlatformSetYesNoAnswerer(&MapEditKeyTest::Answer, this);
	}
	void TearDown() override
	{
		// The answerer holds a pointer to this test object, so it must be gone before the object
		// is.
		PlatformSetYesNoAnswerer(nullptr, nullptr);
		MapEditTest::TearDown();
	}
	// Pressed for a frame and released for two, so the editor is back in its main step.
	void Press(std::initializer_list<int> keys)
	{
		Step(100, 100, keys);
		Step(100, 100);
		Step(100, 100);
	}
	// Static because the platform takes a plain function pointer; the test comes back through
	// pUser. Each question is counted, whichever way it is answered.
	static bool Answer(const char*, const char*, void* pUser)
	{
		MapEditKeyTest* pTest = static_cast<MapEditKeyTest*>(pUser);
		++pTest->nQuestions;
		return pTest->bYes;
	}

	static constexpr uint8_t CHIP = 9;
	bool bYes = true;
	int nQuestions = 0;
};

TEST_F(MapEditKeyTest, AttributeKeysChangeTheCurrentChipAndListItsBits)
{
	// Each row sets nBefore afresh, so rows don't build on each other. Most keys flip one bit. 3
	// goes by the SUICYUU bit and takes LOWHEIGHT along with it. 4 cycles none, U, D, none, or
	// with Shift none, R, L, none, and A cycles none, ALPHA50, ADDBLEND, none. Rows with an extra
	// bit, such as D with GRASS, check that unrelated bits survive.
	const struct {
		int nKey;
		int nWith;
		uint32_t nBefore, nAfter;
	} cases[] = {
		{'0', 0, 0, MAPCHR_ATR_WARP},
		{'0', 0, MAPCHR_ATR_WARP | MAPCHR_ATR_SAND, MAPCHR_ATR_SAND},
		{'1', 0, 0, MAPCHR_ATR_GRASS},
		{'2', 0, 0, MAPCHR_ATR_DAMEJI},
		{'3', 0, 0, MAPCHR_ATR_SUICYUU | MAPCHR_ATR_LOWHEIGHT},
		{'3', 0, MAPCHR_ATR_SUICYUU, 0},
		{'3', 0, MAPCHR_ATR_LOWHEIGHT, MAPCHR_ATR_SUICYUU | MAPCHR_ATR_LOWHEIGHT},
		{'4', SHIFT, 0, MAPCHR_ATR_NAGASARERU_R},
		{'4', SHIFT, MAPCHR_ATR_NAGASARERU_R, MAPCHR_ATR_NAGASARERU_L},
		{'4', SHIFT, MAPCHR_ATR_NAGASARERU_L, 0},
		{'4', 0, 0, MAPCHR_ATR_NAGASARERU_U},
		{'4', 0, MAPCHR_ATR_NAGASARERU_U, MAPCHR_ATR_NAGASARERU_D},
		{'4', 0, MAPCHR_ATR_NAGASARERU_D | MAPCHR_ATR_GRASS, MAPCHR_ATR_GRASS},
		{'5', 0, 0, MAPCHR_ATR_BURN},
		{'6', 0, 0, MAPCHR_ATR_BREAK},
		{'7', 0, MAPCHR_ATR_LOWHEIGHT, 0},
		{'8', 0, 0, MAPCHR_ATR_RAKKA},
		{'9', 0, 0, MAPCHR_ATR_KOWARERUYUKA},
		{'Q', 0, 0, MAPCHR_ATR_SAND},
		{'W', 0, 0, MAPCHR_ATR_UTURIKOMI},
		{'A', 0, 0, MAPCHR_ATR_ALPHA50},
		{'A', 0, MAPCHR_ATR_ALPHA50, MAPCHR_ATR_ADDBLEND},
		{'A', 0, MAPCHR_ATR_ADDBLEND, 0},
	};
	for (const auto& c : cases) {
		HanteiData.SetAttr(CHIP, c.nBefore);
		Press({c.nKey, c.nWith});
		EXPECT_EQ(HanteiData.GetAttr(CHIP), c.nAfter) << (char)c.nKey << " from 0x" << std::hex << c.nBefore;
		// Searching backwards from position 0 can match only at the very start, so this is a
		// prefix test. It also empties the text before the next row.
		EXPECT_EQ(Output().rfind(RULE, 0), 0u);
	}
}

TEST_F(MapEditKeyTest, TheAttributeListNamesEveryBitInItsOrder)
{
	// With every bit set, 0 turns the warp off and leaves all the others to be listed.
	HanteiData.SetAttr(CHIP, ~0u);
	Press({'0'});  // all but the warp
	EXPECT_EQ(Output(), std::string(RULE) +
		"(1)MAPCHR_ATR_GRASS\n(2)MAPCHR_ATR_DAMEJI\n(3)MAPCHR_ATR_SUICYUU\n(4)MAPCHR_ATR_NAGASARERU_R\n"
		"(4)MAPCHR_ATR_NAGASARERU_L\n(4)MAPCHR_ATR_NAGASARERU_U\n(4)MAPCHR_ATR_NAGASARERU_D\n(5)MAPCHR_ATR_BURN\n"
		"(6)MAPCHR_ATR_BREAK\n(7)MAPCHR_ATR_LOWHEIGHT\n(8)MAPCHR_ATR_RAKKA\n(9)MAPCHR_ATR_KOWARERUYUKA\n"
		"(Q)MAPCHR_ATR_SAND\n(W)MAPCHR_ATR_UTURIKOMI\n(A)MAPCHR_ATR_ALPHA50\n(A)MAPCHR_ATR_ADDBLEND\n");
	HanteiData.SetAttr(CHIP, MAPCHR_ATR_WARP);
	Press({'0'});
	EXPECT_EQ(Output(), std::string(RULE) + "NON MAPCHR_ATR\n");
}

TEST_F(MapEditKeyTest, AKeyActsOncePerPressExceptTheRestart)
{
	for (int i = 0; i < 3; ++i) Step(100, 100, {'1'});
	EXPECT_EQ(HanteiData.GetAttr(CHIP), MAPCHR_ATR_GRASS);
	Step(100, 100);  // released: the wait ends
	Step(100, 100, {'1'});
	EXPECT_EQ(HanteiData.GetAttr(CHIP), 0u);
	Step(100, 100);
	Step(100, 100);
	// The first key of the table held acts: F1 before the digits.
	bYes = false;
	// Answering no keeps F1 from reloading anything: one question shows that F1 acted, and the
	// unchanged attribute shows that 1 did not.
	Step(100, 100, {'1', F1});
	EXPECT_EQ(nQuestions, 1);
	EXPECT_EQ(HanteiData.GetAttr(CHIP), 0u);
	Step(100, 100);
	Step(100, 100);
	// R restarts the area and does not wait: the next frame takes the next key.
	Step(100, 100, {'R'});
	EXPECT_TRUE(IsAreaChangeRequested());
	// The request is withdrawn so that the next check can only see one made by the second R.
	CancelAreaChange();
	Step(100, 100, {'R'});
	EXPECT_TRUE(IsAreaChangeRequested());
	CancelAreaChange();
	Step(100, 100, {'1'});
	EXPECT_EQ(HanteiData.GetAttr(CHIP), MAPCHR_ATR_GRASS);
}

TEST_F(MapEditKeyTest, ChipAndViewKeys)
{
	Press({'T'});
	EXPECT_EQ(HanteiData.GetAnimType(CHIP), 1);
	// 5 is the last animation type, so one more press wraps to 0; shape 7 below wraps the same
	// way.
	HanteiData.SetAnimType(CHIP, 5);
	Press({'T'});
	EXPECT_EQ(HanteiData.GetAnimType(CHIP), 0);
	Press({'I'});
	EXPECT_EQ(HanteiData.GetShape(CHIP), 1);
	HanteiData.SetShape(CHIP, 7);
	Press({'I'});
	EXPECT_EQ(HanteiData.GetShape(CHIP), 0);

	Press({'Y'});
	EXPECT_EQ(gAPPWORK.bFreeMove, 1);
	Press({'Y'});
	EXPECT_EQ(gAPPWORK.bFreeMove, 0);

	// The modifier held with H selects the layer. Two presses per row bring its visibility back to
	// where it was.
	const struct {
		int nWith;
		int32_t (*pIsHidden)();
	} layers[] = {{SHIFT, &IsLayerTHidden}, {CTRL, &IsLayerEHidden}, {0, &IsLayerBHidden}};
	for (const auto& l : layers) {
		const int32_t bWas = l.pIsHidden();
		Press({'H', l.nWith});
		EXPECT_NE(l.pIsHidden(), bWas) << l.nWith;
		Press({'H', l.nWith});
		EXPECT_EQ(l.pIsHidden(), bWas) << l.nWith;
	}

	SetLocalView(2, 2, 20, 20);
	Press({'L'});
	ViewAt(0, 0);
	Frame();
	EXPECT_EQ(GetMapScrollX(), 0) << "the whole map again";

	// x and y are the scroll expected after each press, and the rows add up. A press moves one
	// cell, 16 pixels, and the repeated last rows check that the scroll stops at 0.
	const struct {
		int nKey;
		int32_t x, y;
	} scrolls[] = {{0x66, 16, 0}, {0x66, 32, 0}, {0x62, 32, 16}, {0x64, 16, 16}, {0x68, 16, 0}, {0x68, 16, 0},
		{0x64, 0, 0}, {0x64, 0, 0}};
	for (const auto& s : scrolls) {
		Press({s.nKey});
		EXPECT_EQ(MapE.GetScrollX(), s.x) << s.nKey;
		EXPECT_EQ(MapE.GetScrollY(), s.y) << s.nKey;
	}
}

TEST_F(MapEditKeyTest, PPausesTheEnemiesAndLeavesAnEventsPause)
{
	Press({'P'});
	EXPECT_TRUE(IsProcessPaused("P_MONS"));
	Press({'P'});
	EXPECT_FALSE(IsProcessPaused("P_MONS"));
	// P's pause and the event's are kept apart: two presses set and lift only the editor's own,
	// and the process runs again once the event's is lifted too.
	PauseProcess("P_MONS", PAUSE_EVENT);
	Press({'P'});
	Press({'P'});
	EXPECT_TRUE(IsProcessPaused("P_MONS")) << "the event still holds it";
	ResumeProcess("P_MONS", PAUSE_EVENT);
	EXPECT_FALSE(IsProcessPaused("P_MONS"));
}

// The map is saved byte for byte under the whole names it was loaded from,
// however long they are; a layer file is cell (x, y) at byte x * 100 + y.
TEST_F(MapEditKeyTest, SavingAndReloadingAsk)
{
	// The scratch directory becomes the current one, so the relative paths below, data/effect.map
	// included, stay inside it.
	CScratchDir dir("mapedit");
	std::filesystem::create_directories("data/map/a-folder-with-a-long-name");
	const std::string base = "data/map/a-folder-with-a-long-name/the-base-layer.map";
	const std::string top = "data/map/a-folder-with-a-long-name/the-top-layer.map";
	const std::string table = "data/map/a-folder-with-a-long-name/the-chip-table.atr";
	dir.Write(base, std::string(MAP_LAYER_SZ, '\x01'));
	dir.Write(top, std::string(MAP_LAYER_SZ, '\x02'));
	dir.Write(table, std::string(HANTEI_FILE_SZ, '\0'));
	ASSERT_EQ(Map_load(base.c_str(), top.c_str(), "chips.bmp", table.c_str()), 1);
	Output();
	// Loading filled the base layer with chip 1, so chip 9 is put back at (1, 1); it shows up in
	// the saved file at byte 101.
	MapB.SetChip(CHIP, 1, 1);  // the current chip
	Click(3 * 16, 5 * 16, VKEY_LBUTTON);
	// Shift paints on the top layer: cell (4, 6) is byte 406 there, while the plain click above
	// went to byte 305 of the base.
	Click(4 * 16, 6 * 16, VKEY_LBUTTON, {SHIFT});
	Press({'2'});

	bYes = false;
	Press({F2});
	EXPECT_EQ(ReadFileBytes(base), std::string(MAP_LAYER_SZ, '\x01'));
	bYes = true;
	Press({F2});
	std::string expectedB(MAP_LAYER_SZ, '\x01'), expectedT(MAP_LAYER_SZ, '\x02');
	expectedB[1 * 100 + 1] = expectedB[3 * 100 + 5] = (char)CHIP;
	expectedT[4 * 100 + 6] = (char)CHIP;
	EXPECT_EQ(ReadFileBytes(base), expectedB);
	EXPECT_EQ(ReadFileBytes(top), expectedT);
	const std::string savedTable = ReadFileBytes(table);
	ASSERT_EQ(savedTable.size(), (size_t)HANTEI_FILE_SZ);
	// Entry 9 starts at 9 * HANTEI_ENTRY_SZ, and its first byte holds the low byte of the
	// attributes.
	EXPECT_EQ(savedTable[CHIP * HANTEI_ENTRY_SZ], (char)MAPCHR_ATR_DAMEJI);
	EXPECT_FALSE(std::filesystem::exists("data/effect.map"));

	// Ctrl with F2: the overlay alone, to its own file.
	MapE.SetChip(3, 99, 99);
	Press({F2, CTRL});
	std::string expectedE(MAP_LAYER_SZ, '\0');
	expectedE[99 * 100 + 99] = 3;
	EXPECT_EQ(ReadFileBytes("data/effect.map"), expectedE);
	EXPECT_EQ(ReadFileBytes(base), expectedB);

	// F1 reads the saved files again.
	MapB.SetChip(0, 3, 5);
	HanteiData.SetAttr(CHIP, 0);
	bYes = false;
	Press({F1});
	EXPECT_EQ(MapB.GetChip(3, 5), 0);
	bYes = true;
	Press({F1});
	EXPECT_EQ(MapB.GetChip(3, 5), CHIP);
	EXPECT_EQ(HanteiData.GetAttr(CHIP), MAPCHR_ATR_DAMEJI);
	// F2 refused, F2 accepted, Ctrl with F2, F1 refused, F1 accepted.
	EXPECT_EQ(nQuestions, 5);
}

TEST_F(MapEditKeyTest, F4ReloadsTheStageScript)
{
	CScratchDir dir("mapedit");
	// The scratch directory has no such file, so the load error in the output is the sign that a
	// reload was tried.
	CopyText(gGAMEDATA.StageFile, sizeof gGAMEDATA.StageFile, "missing.txt");
	bYes = false;
	Press({F4});
	EXPECT_EQ(Output().find("ステージスクリプトを読み込めません"), std::string::npos);
	bYes = true;
	Press({F4});
	EXPECT_NE(Output().find("ステージスクリプトを読み込めません"), std::string::npos);
	EXPECT_EQ(nQuestions, 2);
	// Takes the missing script's name out of the global game data before other tests run.
	gGAMEDATA.Reset();
}

TEST(MapEditQuestionTest, TheQuestionAndItsAnswerGoToTheDebugOutput)
{
	CDebugCapture debug;
	EXPECT_TRUE(PlatformAskYesNo("確認", "マップデータを保存します"));  // headless: yes
	EXPECT_EQ(debug.Text(), "[確認] マップデータを保存します -> yes\n");
	debug.Clear();
	PlatformSetYesNoAnswerer([](const char*, const char*, void*) { return false; }, nullptr);
	EXPECT_FALSE(PlatformAskYesNo("確認", "マップデータを保存します"));
	// The answerer is global and would otherwise go on answering no in later tests.
	PlatformSetYesNoAnswerer(nullptr, nullptr);
	EXPECT_EQ(debug.Text(), "[確認] マップデータを保存します -> no\n");
}

}  // namespace
