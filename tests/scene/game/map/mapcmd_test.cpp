/*
 * Runs "@MAP" script lines through the synchronous script engine and checks what they change:
 * layer chips, the chip table, overlay and quake state, camera, screen effect slots and debug
 * text. Each line is wrapped in a small script and run to its end, giving 1 when it was carried
 * out and 0 on a syntax error. Overlay movement, the quake's countdown and the camera work in the
 * map process's own steps, so those tests run frames before they read the result. Many tables run
 * their rows on the state the row before left, so the order of rows matters.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "scene/game/map/mapcmd.h"
#include "system/screeneffect.h"
#include "system/script/syncscript.h"
#include "tests/fixtures/bmpfile.h"
#include "tests/fixtures/mapprocess.h"
#include "tests/fixtures/scratchdir.h"
#include "tests/fixtures/scriptfixture.h"

namespace {

// "@MAP" lines run by the synchronous engine, answered by the running P_MAP.
class MapCmdTest : public MapProcessTest {
protected:
	void SetUp() override
	{
		MapProcessTest::SetUp();
		debug.Clear();
	}
	// 1 when the line was carried out.
	int Line(const std::string& line)
	{
		// The label takes the script's first line and the command its second, which is why syntax
		// errors are expected at "test.txt(2)". The member keeps the script alive after Run
		// returns, until the next call replaces it.
		pScript = MakeScript("*A\r\n" + line + "\r\n@END\r\n");
		return g_SyncScript.Run(pScript.get(), "*A", 0);
	}

	CScratchDir dir{"mapcmd"};
	CDebugCapture debug;
	std::unique_ptr<ScrTextBuff> pScript;
};

TEST_F(MapCmdTest, OnlyMapLinesAreAnswered)
{
	CmdDat cmd{};
	for (const char* pWord : {"@MAP", "@MAPX", "@map", "@MA"}) {
		std::strcpy(cmd.szToken0, pWord);
		CSectionCmd* pCmd = MapFindCmd(&cmd);
		// The word must match exactly: a longer, shorter or lower-case one finds no command.
		EXPECT_EQ(pCmd != nullptr, std::string(pWord) == "@MAP") << pWord;
		if (!pCmd) continue;
		CExecCmdPrm prm{};
		prm.CmdDat = cmd;
		EXPECT_EQ(pCmd->Match(&prm), pCmd);
		EXPECT_EQ(pCmd->Wait(), 0);
	}
}

TEST_F(MapCmdTest, LoadReadsTheMapAndGoesOnWhenAFileFails)
{
	dir.Write("b.map", std::string(MAP_LAYER_SZ, '\x0B'));
	dir.Write("t.map", std::string(MAP_LAYER_SZ, '\x0C'));
	dir.Write("e.map", std::string(MAP_LAYER_SZ, '\x0E'));
	std::string table(HANTEI_FILE_SZ, '\0');
	// Byte 4 of a chip's entry holds its shape, so only chip 0x0B gets shape 1 here.
	table[HANTEI_ENTRY_SZ * 0x0B + 4] = 1;
	dir.Write("h.dat", table);
	WriteFile("chips.bmp", MakeBmp(256, 256, 8, [](int, int) { return 9; }));

	EXPECT_EQ(Line("@MAP LOAD b.map t.map chips.bmp h.dat"), 1);
	EXPECT_EQ(MapB.GetChip(3, 3), 0x0B);
	EXPECT_EQ(MapT.GetChip(3, 3), 0x0C);
	EXPECT_EQ(HanteiData.GetShape(0x0B), 1);
	EXPECT_EQ(GetTexture8(0)->GetLine(0)[0], 9);
	EXPECT_EQ(Line("@MAP LOAD -E e.map"), 1);
	EXPECT_EQ(MapE.GetChip(3, 3), 0x0E);
	EXPECT_EQ(debug.Text(), "");

	// Every file word is needed: an empty one is a failed file.
	EXPECT_EQ(Line("@MAP LOAD b.map t.map chips.bmp"), 1);
	// The table's file word is left out, so the message ends in an empty name. The line still
	// counts as carried out: a failed file is reported but does not stop the script.
	EXPECT_EQ(debug.Text(), "[error] Map_load error HanteiData:\n");
	EXPECT_EQ(MapB.GetChip(3, 3), 0x0B);
	debug.Clear();
	EXPECT_EQ(Line("@MAP LOAD -E gone.map"), 1);
	EXPECT_EQ(debug.Text(), "[error] MapE_load error MapE:gone.map\n");
}

TEST_F(MapCmdTest, OverlayAndQuake)
{
	// Rows run in order without a reset. HIDE and UNHIDE touch MapE only with an upper-case "-E",
	// so "-e" leaves it shown. SPOT and CLOUD show the overlay and SPOT OFF hides it again; JISHIN
	// without ON stops the quake just as OFF does.
	struct Case {
		const char* pLine;
		int32_t bEHidden;
		int32_t bJishin;
	} cases[] = {
		{"@MAP UNHIDE -E", 0, 0},
		{"@MAP HIDE", 0, 0},
		{"@MAP HIDE -e", 0, 0},
		{"@MAP HIDE -E", 1, 0},
		{"@MAP UNHIDE", 1, 0},
		{"@MAP SPOT", 0, 0},
		{"@MAP SPOT OFF", 1, 0},
		{"@MAP CLOUD", 0, 0},
		{"@MAP JISHIN ON 3", 0, 1},
		{"@MAP JISHIN OFF", 0, 0},
		{"@MAP JISHIN ON", 0, 1},
		{"@MAP JISHIN", 0, 0},
	};
	for (const Case& c : cases) {
		EXPECT_EQ(Line(c.pLine), 1) << c.pLine;
		EXPECT_EQ(IsLayerEHidden(), c.bEHidden) << c.pLine;
		EXPECT_EQ(IsJishin(), c.bJishin) << c.pLine;
	}

	// The count is in frames; none shakes until stopped.
	Line("@MAP JISHIN ON 3");
	for (int i = 0; i < 3; ++i) Frame();
	EXPECT_EQ(IsJishin(), 0);
	Line("@MAP JISHIN ON");
	for (int i = 0; i < 50; ++i) Frame();
	EXPECT_EQ(IsJishin(), 1);
}

TEST_F(MapCmdTest, OverlayModesMoveTheOverlay)
{
	SetMapEScroll(5, 5);
	Line("@MAP SPOT");
	Frame();
	EXPECT_EQ(GetMapEScrollX(), 80);
	EXPECT_EQ(GetMapEScrollY(), 60);
	Line("@MAP SPOT OFF");
	// The spotlight has overwritten the scroll, so it is set again to show that after SPOT OFF a
	// frame leaves it alone.
	SetMapEScroll(5, 5);
	Frame();
	EXPECT_EQ(GetMapEScrollX(), 5);
	Line("@MAP CLOUD");
	for (int i = 0; i < 4; ++i) Frame();
	EXPECT_LT(GetMapEScrollX(), 160);
	EXPECT_NE(GetMapEScrollX(), 5);
}

TEST_F(MapCmdTest, FiltersGoToTheirSlots)
{
	// The colour filters GRAY and SEPIA go to slot 0, the others to slot 1. Parameters left out
	// read as 0, negative ones are kept, and 70000 shows that a value is not cut to 16 bits.
	struct Case {
		const char* pLine;
		int nSlot;
		int32_t nType, p0, p1;
	} cases[] = {
		{"@MAP NOISE 7", 1, EFFECT_NOISE, 7, 0},
		{"@MAP DIFFUSE 3", 1, EFFECT_SCATTER, 3, 0},
		{"@MAP LENS 10 -20", 1, EFFECT_LENS, 10, -20},
		{"@MAP RADIALLYBLUR 4", 1, EFFECT_RADIAL_BLUR, 4, 0},
		{"@MAP RIPPLE", 1, EFFECT_RIPPLE, 0, 0},
		{"@MAP TUNNEL 70000", 1, EFFECT_TUNNEL, 70000, 0},
		{"@MAP GRAY", 0, EFFECT_GREY, 0, 0},
		{"@MAP SEPIA", 0, EFFECT_SEPIA, 0, 0},
		{"@MAP NOISE", 1, EFFECT_NOISE, 0, 0},
	};
	for (const Case& c : cases) {
		// Without the reset a slot filled by an earlier row could pass for this row's work.
		ResetScreenEffects();
		EXPECT_EQ(Line(c.pLine), 1) << c.pLine;
		const ScreenEffectSlot& slot = GetScreenEffect(c.nSlot);
		EXPECT_EQ(slot.nType, c.nType) << c.pLine;
		EXPECT_EQ(slot.aParam[0], c.p0) << c.pLine;
		EXPECT_EQ(slot.aParam[1], c.p1) << c.pLine;
		EXPECT_EQ(slot.bActive, 1) << c.pLine;
	}
	EXPECT_EQ(Line("@MAP WAVE 3"), 1);
}

// Counts over the whole grid, so that a write landing in any wrong cell is noticed too.
int CountChips(const CMapLayer& layer, uint8_t nChip)
{
	int n = 0;
	for (int x = 0; x < MAP_CELL_NUM; ++x)
		for (int y = 0; y < MAP_CELL_NUM; ++y) n += layer.GetChip(x, y) == nChip;
	return n;
}

TEST_F(MapCmdTest, ChipsAndAttributesChange)
{
	// Chip numbers are cut to their low byte: 300 becomes 44, 268 becomes 12 and 260 becomes 4.
	// The SETATTR rows build on each other: BIT(2,6) adds 0x04 and 0x40 to the grass bit, OFF
	// takes away only the bit it names, and a bare 10 without BIT() changes nothing.
	struct Case {
		const char* pLine;
		std::function<bool()> changed;
	} cases[] = {
		{"@MAP SETDATA 300 5 5", [] { return MapB.GetChip(5, 5) == 44 && MapT.GetChip(5, 5) == 0; }},
		{"@MAP SETDATA 7 5 6 T", [] { return MapT.GetChip(5, 6) == 7 && MapB.GetChip(5, 6) == 0; }},
		{"@MAP SETDATA 8 5 7 TOP", [] { return MapT.GetChip(5, 7) == 8; }},
		{"@MAP SETDATA 9 99 99", [] { return MapB.GetChip(99, 99) == 9; }},
		{"@MAP SETATTR 12 BIT(10)", [] { return HanteiData.GetAttr(12) == MAPCHR_ATR_GRASS; }},
		{"@MAP SETATTR 268 BIT(2,6)", [] { return HanteiData.GetAttr(12) == (MAPCHR_ATR_GRASS | 0x44); }},
		{"@MAP SETATTR 12 BIT(10) OFF", [] { return HanteiData.GetAttr(12) == 0x44; }},
		{"@MAP SETATTR 12 10", [] { return HanteiData.GetAttr(12) == 0x44; }},
		{"@MAP SETANIMTYPE 3 2", [] { return HanteiData.GetAnimType(3) == 2; }},
		{"@MAP SETANIMTYPE 260 5", [] { return HanteiData.GetAnimType(4) == 5; }},
	};
	for (const Case& c : cases) {
		EXPECT_EQ(Line(c.pLine), 1) << c.pLine;
		EXPECT_TRUE(c.changed()) << c.pLine;
	}

	// Cells outside the grid change nothing.
	for (const char* pLine : {"@MAP SETDATA 77 100 5", "@MAP SETDATA 77 5 -1", "@MAP SETDATA 77 -1 0 T"}) {
		EXPECT_EQ(Line(pLine), 1) << pLine;
		EXPECT_EQ(CountChips(MapB, 77) + CountChips(MapT, 77), 0) << pLine;
	}
}

TEST_F(MapCmdTest, LocalViewAndCamera)
{
	EXPECT_EQ(Line("@MAP SETLOCALVIEW 10 5 19 20"), 1);
	Frame();
	// The limits are in cells, the scroll in pixels: cell (10, 5) gives a minimum of (160, 80).
	EXPECT_EQ(GetMapScrollX(), 160);
	EXPECT_EQ(GetMapScrollY(), 80);
	ResetLocalView();

	ViewAt(100, 100);
	Frame();
	EXPECT_EQ(Line("@MAP CAMERA PLAYERTUIBI"), 1);
	gAPPWORK.PlayerX += 10;
	Frame();
	// ViewAt(100, 100) centres the camera on the hero at (180, 160). With lag, the hero's 10 pixel
	// step moves the centre by only 1 in this frame.
	EXPECT_EQ(GetCameraCenterX(), 181);

	EXPECT_EQ(Line("@MAP CAMERA POS 400 300"), 1);
	for (int i = 0; i < 30; ++i) Frame();
	EXPECT_EQ(GetCameraCenterX(), 400);
	EXPECT_EQ(GetCameraCenterY(), 300);
	EXPECT_EQ(Line("@MAP CAMERA POS RETURN"), 1);
	for (int i = 0; i < 30; ++i) Frame();
	// RETURN goes back to where the camera stood before the move, (181, 160), and not to the hero,
	// who is at x 190.
	EXPECT_EQ(GetCameraCenterX(), 181);
	EXPECT_EQ(GetCameraCenterY(), 160);
	gAPPWORK.PlayerX = 500;
	gAPPWORK.PlayerY = 450;
	EXPECT_EQ(Line("@MAP CAMERA POS PLAYER"), 1);
	for (int i = 0; i < 30; ++i) Frame();
	EXPECT_EQ(GetCameraCenterX(), 500);
	EXPECT_EQ(GetCameraCenterY(), 450);

	// After POS PLAYER the camera stays where it arrived, so moving the hero shows whether a later
	// line makes it follow again.
	gAPPWORK.PlayerX = 700;
	EXPECT_EQ(Line("@MAP CAMERA FOLLOW"), 1);
	Frame();
	EXPECT_EQ(GetCameraCenterX(), 500) << "no other word selects a mode";
	EXPECT_EQ(Line("@MAP CAMERA PLAYER"), 1);
	Frame();
	EXPECT_EQ(GetCameraCenterX(), 700);
}

TEST_F(MapCmdTest, AWordThatIsNoKeywordIsASyntaxError)
{
	for (const char* pLine : {"@MAP FOO", "@MAP load a b c d", "@MAP"}) {
		debug.Clear();
		EXPECT_EQ(Line(pLine), 0) << pLine;
		// Keywords are case-sensitive, so "load" is as unknown as "FOO". Unlike a failed file, an
		// unknown or absent keyword makes the run return 0.
		EXPECT_NE(debug.Text().find("test.txt(2) : スクリプトコマンドシンタックスエラー"), std::string::npos) << pLine;
	}
}

}  // namespace
