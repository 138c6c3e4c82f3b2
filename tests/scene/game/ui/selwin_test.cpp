#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "scene/game/ui/selwin.h"
#include "scene/soundslot.h"
#include "system/control/controlid.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/debugcapture.h"
#include "tests/fixtures/msgwintest.h"

namespace {

// The menu's sprites follow the window's six in P_MSG.
class SelWinTest : public MsgWinTest {
protected:
	static CSpritePrm Menu(int n) { return Msg(6 + n); }
	static CSpritePrm Bar() { return Menu(1); }
	static int FreeSprites() { return Find("P_MSG")->cSpriteMgr.GetFreeCount(); }
	// A menu of these items, made and opened as the handler does, in P_MSG.
	static void OpenMenu(const std::vector<const char*>& items)
	{
		std::vector<const char*> five = items;
		five.resize(SELWIN_ITEM_MAX, nullptr);
		CContextScope scope(Find("P_MSG"));
		SelWinCreate();
		ASSERT_TRUE(SelWinSetItems(five[0], five[1], five[2], five[3], five[4]));
		SelWinOpen();
	}
	void ExpectBarOn(int nItem, const char* pText)
	{
		EXPECT_EQ(SelWinGetCursor(), nItem);
		EXPECT_EQ(Bar().y, 62 + 14 * nItem);
		EXPECT_EQ(Bar().w, TextWidth(pText) + 8);
	}
};

// "@MENU" "OPEN", two answers from the database, the choice read through
// MENU, "@MENU" "CLOSE".
TEST_F(SelWinTest, MenuChoiceFromTheDatabase)
{
	RunScript({"@MENU OPEN", "@MENU ID 7 8", "@SET WVAR00 MENU", "@MENU CLOSE", "@SET WVAR01 1", "@END"});
	ScrSetWvar(0, 9);
	ScrSetWvar(1, 0);
	const int nFree = FreeSprites();
	Frames(2);  // taken; the menu made and opened in one frame
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_BLIP_DOWN});
	EXPECT_EQ(FreeSprites(), nFree - SELWIN_SPRITE_NUM);
	EXPECT_EQ(SelWinIsOpen(), 1);
	EXPECT_TRUE(Shown(Menu(0)));
	EXPECT_TRUE(Shown(Bar()));
	EXPECT_EQ(Bar().x, 0);
	EXPECT_EQ(Bar().color, 0x8000FF00u);
	EXPECT_EQ(Bar().flags, 0x20u);
	ExpectBarOn(0, "はい");

	// The bar blinks: 15 frames shown, 15 hidden, counted from its first frame.
	for (int f = 3; f <= 46; ++f) {
		Frame();
		EXPECT_EQ(Shown(Bar()), f < 16 || (f >= 31 && f < 46)) << f;
		if (f != 20) continue;
		// With the bar hidden, the window and the two answers of bank 7.
		GosDraw();
		const CImage32& text = *GetTexture(7);
		for (int y = 60; y < 108; ++y)
			for (int x = 0; x < 160; ++x) {
				const uint32_t window = 0x400000 + (uint32_t)(208 + y - 60) * 256 + (uint32_t)(96 + x);
				uint32_t want = window;
				for (int i = 0; i < 3; ++i) {
					const int ty = y - (63 + 14 * i), tx = x - 4;
					if (tx >= 0 && tx < 132 && ty >= 0 && ty < 13 && Pixel(text, tx, 13 * i + ty) != KEY)
						want = Pixel(text, tx, 13 * i + ty);
				}
				ASSERT_EQ(Pixel(*GetScreen(), x, y), want) << x << "," << y;
			}
	}
	EXPECT_EQ(ScrGetWvar(0), 9);  // the script waits for the choice

	Press(CTLBIT_DOWN);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_TICK});
	ExpectBarOn(1, "いいえ");
	Press(CTLBIT_A);  // frame 48
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_CHIRP});
	EXPECT_EQ(SelWinIsOpen(), 0);
	EXPECT_FALSE(Shown(Menu(0)));
	EXPECT_FALSE(Shown(Bar()));
	Frame();
	EXPECT_EQ(ScrGetWvar(0), 9);
	Frame();  // frame 50: the rest of the script runs
	EXPECT_EQ(ScrGetWvar(0), 1);
	EXPECT_EQ(ScrGetWvar(1), 1);
	EXPECT_EQ(FreeSprites(), nFree);
	EXPECT_EQ(nStatus, EXECSCR_ENDED);
	EXPECT_EQ(nFrame, 50);
}

TEST_F(SelWinTest, CursorKeysWrapAndBMovesToTheLastItem)
{
	const struct {
		const char* pWhat;
		std::vector<const char*> items;
		std::vector<uint32_t> keys;
		int nCursor;
		size_t nSounds;  // a tick for each key
	} cases[] = {
		{"up from the first", {"yes", "no"}, {CTLBIT_UP}, 1, 1},
		{"down from the last", {"yes", "no"}, {CTLBIT_DOWN, CTLBIT_DOWN}, 0, 2},
		{"B to the last", {"one", "two", "three"}, {CTLBIT_B}, 2, 1},
		{"B then up", {"one", "two", "three"}, {CTLBIT_B, CTLBIT_UP}, 1, 2},
		{"only three of five", {"one", "two", "three", "four", "five"}, {CTLBIT_UP}, 2, 1},
		{"down and B together", {"one", "two", "three"}, {CTLBIT_DOWN | CTLBIT_B}, 2, 2},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.pWhat);
		OpenMenu(c.items);
		Frame();
		SoundsPlayed();
		for (uint32_t nKeys : c.keys) {
			Press(nKeys);
			Frame();
		}
		EXPECT_EQ(SoundsPlayed(), std::vector<int>(c.nSounds, SE_TICK));
		ExpectBarOn(c.nCursor, c.items[c.nCursor]);
		EXPECT_EQ(SelWinIsOpen(), 1);  // only A decides
		CContextScope scope(Find("P_MSG"));
		SelWinDestroy();
	}
}

TEST_F(SelWinTest, OnlyTheFirstThreeItemsAreDrawn)
{
	OpenMenu({"one", "two", "three", "four", "five"});
	GosClearText();
	GosBeginText();
	for (int i = 0; i < 3; ++i) GosDrawText(i == 0 ? "one" : i == 1 ? "two" : "three", 2, 13 * i);
	GosEndText(8);
	for (int y = 0; y < 256; ++y)
		for (int x = 0; x < 256; ++x) ASSERT_EQ(Pixel(*GetTexture(7), x, y), Pixel(*GetTexture(8), x, y)) << x << "," << y;
}

TEST_F(SelWinTest, IdStopsAtTheFirstEmptyWord)
{
	CExecCmdPrm prm{};
	std::strcpy(prm.CmdDat.szToken0, "@MENU");
	std::strcpy(prm.CmdDat.szToken1, "ID");
	std::strcpy(prm.CmdDat.Token(2), "7");
	for (int n = 4; n <= 6; ++n) std::strcpy(prm.CmdDat.Token(n), "8");
	CContextScope scope(Find("P_MSG"));
	ASSERT_EQ(gMenuCmd.Match(&prm), &gMenuCmd);
	std::strcpy(prm.CmdDat.szToken1, "OPEN");
	EXPECT_EQ(gMenuCmd.Exec(&prm), 1);
	std::strcpy(prm.CmdDat.szToken1, "ID");
	EXPECT_EQ(gMenuCmd.Exec(&prm), 1);
	EXPECT_EQ(gMenuCmd.Wait(), 1);
	Press(CTLBIT_DOWN);
	ExpectBarOn(0, "はい");  // one item: down stays on it
}

// After A the menu reads no keys: the choice stays as made and the bar hidden.
TEST_F(SelWinTest, KeysDoNothingOnceTheChoiceIsMade)
{
	OpenMenu({"one", "two"});
	Frame();
	Press(CTLBIT_DOWN);
	Press(CTLBIT_A);
	SoundsPlayed();
	for (uint32_t nKeys : {CTLBIT_UP, CTLBIT_DOWN, CTLBIT_B, CTLBIT_A}) {
		Press(nKeys);
		Frames(20);
	}
	EXPECT_TRUE(SoundsPlayed().empty());
	EXPECT_EQ(SelWinGetCursor(), 1);
	EXPECT_FALSE(Shown(Bar()));
	EXPECT_EQ(SelWinIsOpen(), 0);
}

// Lines out of order, or without items, are refused with their script line;
// the script goes on and no sprite is left behind.
TEST_F(SelWinTest, MenuLinesOutOfOrderAreRefused)
{
	const struct {
		const char* pWhat;
		std::vector<std::string> lines;
		int nBadLine;
		const char* pAssert;
		int nSpritesHeld;
	} cases[] = {
		{"close first", {"@MENU CLOSE"}, 2, "!\"@MENU CLOSE without @MENU OPEN\"", 0},
		{"items first", {"@MENU yes no"}, 2, "!\"@MENU: items without @MENU OPEN\"", 0},
		{"open twice", {"@MENU OPEN", "@MENU OPEN", "@MENU CLOSE"}, 3, "!\"@MENU OPEN: a menu is made already\"", 0},
		{"no items", {"@MENU OPEN", "@MENU"}, 3, "!\"@MENU: no item\"", SELWIN_SPRITE_NUM},
		{"an empty first id", {"@MENU OPEN", "@MENU ID"}, 3, "!\"@MENU: no item\"", SELWIN_SPRITE_NUM},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.pWhat);
		const int nFree = FreeSprites();
		std::vector<std::string> lines = c.lines;
		lines.push_back("@SET WVAR02 7");
		lines.push_back("@END");
		ScrSetWvar(2, 0);
		CDebugCapture debug;
		CAssertCapture asserts;
		RunScript(lines);
		Frames(3);
		EXPECT_EQ(nStatus, EXECSCR_ENDED);
		EXPECT_EQ(ScrGetWvar(2), 7);
		EXPECT_TRUE(asserts.Has(c.pAssert)) << asserts.Count();
		const std::string where = "/test.txt(" + std::to_string(c.nBadLine) + ") : ";
		EXPECT_NE(debug.Text().find(where), std::string::npos) << debug.Text();
		EXPECT_EQ(FreeSprites(), nFree - c.nSpritesHeld);
		EXPECT_EQ(SelWinIsOpen(), 0);
		if (c.nSpritesHeld) {
			CContextScope scope(Find("P_MSG"));
			SelWinDestroy();
		}
	}
}

// A new area's P_MSG starts without a menu, even when the last one was left open.
TEST_F(SelWinTest, NewAreaStartsWithoutAMenu)
{
	OpenMenu({"one"});
	KillProcess("P_MSG", 0);
	Frame();
	{
		CContextScope scope(Find("P_AREA"));
		StartMsgProcess();
	}
	Frame();
	CAssertCapture asserts;
	OpenMenu({"two"});
	EXPECT_EQ(asserts.Count(), 0u);
	EXPECT_EQ(SelWinIsOpen(), 1);
}

TEST_F(SelWinTest, MenuOperandAnswersEveryNameBeginningWithMenu)
{
	for (const char* p : {"MENU", "MENU0", "MENUS"}) EXPECT_EQ(MsgFindVar(p), &gMenuVar) << p;
	for (const char* p : {"MEN", "menu", "XMENU", ""}) EXPECT_EQ(MsgFindVar(p), nullptr) << p;
	OpenMenu({"one", "two", "three"});
	Press(CTLBIT_B);
	EXPECT_EQ(gMenuVar.Get(), 2);
	gMenuVar.Set(0);
	EXPECT_EQ(gMenuVar.Get(), 2);
}

TEST_F(SelWinTest, MessageProcessAnswersMsgThenMenu)
{
	enum { NONE, MSG, MENU };
	const struct {
		const char* pWord;
		int nWant;
	} cases[] = {{"@MSG", MSG}, {"@MENU", MENU}, {"@MSGX", NONE}, {"@MENUS", NONE}, {"@PLAYER", NONE}};
	for (const auto& c : cases) {
		CExecCmdPrm prm{};
		std::strcpy(prm.CmdDat.szToken0, c.pWord);
		CSectionCmd* pGot = MsgFindCmd(&prm.CmdDat);
		const int nGot = !pGot ? NONE : pGot == &gMenuCmd ? MENU : MSG;
		EXPECT_EQ(nGot, c.nWant) << c.pWord;
		if (pGot) {
			EXPECT_EQ(pGot->Match(&prm), pGot) << c.pWord;
		}
	}
}

}  // namespace
