#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "scene/soundslot.h"
#include "system/control/controlid.h"
#include "system/script/syncscript.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/debugcapture.h"
#include "tests/fixtures/msgwintest.h"

namespace {

// The window picture of bank 9 under a screen pixel.
uint32_t WindowPixel(int x, int y)
{
	return 0x400000 + (uint32_t)(208 + y - 60) * 256 + (uint32_t)(96 + x);
}

bool RowsHaveText(const CImage32& img, int y0, int y1)
{
	for (int y = y0; y < y1; ++y)
		for (int x = 0; x < 256; ++x)
			if (MsgWinTest::Pixel(img, x, y) != MsgWinTest::KEY) return true;
	return false;
}

TEST_F(MsgWinTest, MadeHiddenWithItsSpritesOnLayer15)
{
	const std::vector<CSpritePrm> s = Sprites("P_MSG");
	ASSERT_EQ(s.size(), 6u);
	const struct {
		int16_t x, y;
		uint8_t bank;
		uint16_t u, v, w, h;
	} want[] = {
		{0, 60, 9, 96, 208, 160, 48}, {8, 64, 7, 0, 0, 132, 13}, {8, 77, 7, 0, 13, 132, 13},
		{8, 90, 7, 0, 26, 132, 13}, {8, 64, 7, 0, 0, 132, 39}, {88, 104, 9, 0, 240, 16, 16},
	};
	for (size_t i = 0; i < s.size(); ++i) {
		EXPECT_EQ(s[i].x, want[i].x) << i;
		EXPECT_EQ(s[i].y, want[i].y) << i;
		EXPECT_EQ(s[i].bank, want[i].bank) << i;
		EXPECT_EQ(s[i].u, want[i].u) << i;
		EXPECT_EQ(s[i].v, want[i].v) << i;
		EXPECT_EQ(s[i].w, want[i].w) << i;
		EXPECT_EQ(s[i].h, want[i].h) << i;
		EXPECT_FALSE(Shown(s[i])) << i;
	}
	EXPECT_EQ(MsgWinIsBusy(), 0);
	Frame();
	EXPECT_EQ(Find("P_MSG")->cTaskPool.GetLiveCount(), 1);  // the message task; the entry step has ended
}

TEST_F(MsgWinTest, QueueKeepsEightLinesCutToWholeCharacters)
{
	const struct {
		std::string text, kept;
	} cases[] = {
		{"short", "short"},
		{std::string(40, 'a'), std::string(29, 'a')},
		{std::string(28, 'a') + "ソ", std::string(28, 'a')},  // its second byte would be the 30th
		{std::string(27, 'a') + "ソ", std::string(27, 'a') + "ソ"},
		{std::string(28, 'a') + "\x83", std::string(28, 'a')},  // a lead byte before the NUL
	};
	for (const auto& c : cases) MsgWinPut(c.text.c_str());
	for (const char* p : {"6", "7", "8"}) MsgWinPut(p);
	EXPECT_EQ(MsgWinIsBusy(), 1);
	{
		CAssertCapture asserts;
		MsgWinPut("refused");  // eight wait already
		EXPECT_EQ(asserts.Count(), 1u);
	}
	for (const auto& c : cases) EXPECT_STREQ(MsgWinTake(), c.kept.c_str());
	for (const char* p : {"6", "7", "8"}) EXPECT_STREQ(MsgWinTake(), p);
	EXPECT_EQ(MsgWinTake(), nullptr);

	MsgWinPut("again");  // the ring goes on where it was
	EXPECT_STREQ(MsgWinTake(), "again");
	EXPECT_EQ(MsgWinTake(), nullptr);
}

TEST_F(MsgWinTest, TextsBeyondTheQueueAreRefusedWithTheirScriptLine)
{
	pScript = MakeScript("*T\r\n@MSG a b c d e\r\n@MSG f g h i j\r\n@END\r\n");
	CDebugCapture debug;
	CAssertCapture asserts;
	{
		CContextScope scope(Find("P_AREA"));
		EXPECT_EQ(g_SyncScript.Run(pScript.get(), "*T", 0), 1);
	}
	EXPECT_TRUE(asserts.Has("!\"message window: no window, or the queue is full\""));
	EXPECT_NE(debug.Text().find("/test.txt(3) : スクリプトコマンドシンタックスエラー"), std::string::npos) << debug.Text();
	std::vector<std::string> taken;
	while (const char* p = MsgWinTake()) taken.push_back(p);
	EXPECT_EQ(taken, (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g", "h"}));
}

// "@MSG" "OPEN", one message of the database, "@MSG" "CLOSE": the script waits
// for the typing and then for the closing key.
TEST_F(MsgWinTest, MessageFromTheDatabaseIsTypedAtItsFrames)
{
	RunScript({"@MSG OPEN", "@MSG ID 1", "@MSG CLOSE", "@SET WVAR00 1", "@END"});
	ScrSetWvar(0, 0);
	Frames(2);  // the request is taken, then the lines up to the message run
	EXPECT_TRUE(Shown(Msg(0)));
	EXPECT_EQ(MsgWinIsBusy(), 1);
	Frame();  // printed: the line shows nothing yet
	EXPECT_TRUE(Shown(Line(0)));
	EXPECT_EQ(Line(0).w, 0);
	EXPECT_TRUE(SoundsPlayed().empty());

	const std::vector<int> want = TypingWidths(TextWidth("ようこそ、村へ。"));
	ASSERT_GT(want.size(), 2u);
	std::vector<int> seen;
	for (size_t k = 0; k < want.size(); ++k) {
		Frames(3);
		EXPECT_TRUE(SoundsPlayed().empty()) << k;
		Frame();  // a typing step every 4th frame, with SE_BLIP
		seen.push_back(Line(0).w);
		EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_BLIP}) << k;
		if (k != 0) continue;
		// Frame 7: 24 pixels of text over the window, the rest of the row window.
		EXPECT_EQ(nFrame, 7);
		GosDraw();
		const CImage32& text = *GetTexture(7);
		for (int y = 64; y < 77; ++y)
			for (int x = 8; x < 60; ++x) {
				const uint32_t t = Pixel(text, x - 8, y - 64);
				ASSERT_EQ(Pixel(*GetScreen(), x, y), x < 32 && t != KEY ? t : WindowPixel(x, y)) << x << "," << y;
			}
	}
	EXPECT_EQ(seen, want);
	EXPECT_EQ(MsgWinIsBusy(), 1);
	Frame();  // the queue is empty
	EXPECT_EQ(MsgWinIsBusy(), 0);

	Frames(2);  // the script sees it and reaches "CLOSE"
	EXPECT_TRUE(Shown(Cursor()));
	EXPECT_EQ(Cursor().x, 72);
	EXPECT_EQ(Cursor().y, 104);
	EXPECT_EQ(MsgWinIsBusy(), 1);
	Frames(30);
	EXPECT_EQ(ScrGetWvar(0), 0);
	EXPECT_TRUE(Shown(Msg(0)));
	Press(CTLBIT_B);
	for (int i = 0; i < 6; ++i) EXPECT_FALSE(Shown(Msg(i))) << i;
	EXPECT_EQ(MsgWinIsBusy(), 0);
	Frames(2);
	EXPECT_EQ(ScrGetWvar(0), 1);
	EXPECT_EQ(nStatus, EXECSCR_ENDED);
}

// The "end" cursor waits for the closing key; texts still queued are dropped.
TEST_F(MsgWinTest, CloseWhileTypingWaitsForTheKeyThenForgetsTheRest)
{
	MsgWinOpen();
	for (const char* p : {"one", "two", "three"}) MsgWinPut(p);
	Frames(4);  // "one" is being typed
	MsgWinClose();
	std::vector<int> us;
	for (int i = 0; i < 16; ++i) {
		Frame();
		us.push_back(Cursor().u);
		EXPECT_EQ(Cursor().v, 240);
	}
	// A new picture every 5 frames, counted from the close.
	EXPECT_EQ(us, (std::vector<int>{0, 0, 0, 0, 16, 16, 16, 16, 16, 32, 32, 32, 32, 32, 0, 0}));
	EXPECT_EQ(MsgWinIsBusy(), 1);
	EXPECT_EQ(MsgWinIsWaitingKey(), 1);
	Press(CTLBIT_C);
	EXPECT_EQ(MsgWinIsBusy(), 0);
	EXPECT_EQ(MsgWinIsWaitingKey(), 0);
	EXPECT_EQ(MsgWinTake(), nullptr);
	Frames(10);
	for (int i = 0; i < 6; ++i) EXPECT_FALSE(Shown(Msg(i))) << i;
	EXPECT_EQ(MsgWinIsBusy(), 0);
}

// Once P_MSG has ended, its window waits for nothing.
TEST_F(MsgWinTest, AWindowOfAnEndedProcessWaitsForNoKey)
{
	MsgWinOpen();
	MsgWinClose();
	Frame();
	ASSERT_EQ(MsgWinIsWaitingKey(), 1);
	KillProcess("P_MSG", 0);
	Frame();
	ASSERT_EQ(Find("P_MSG"), nullptr);
	EXPECT_EQ(MsgWinIsWaitingKey(), 0);
}

// Four texts: three lines, the page cursor until a key, a scroll of 40 pixels
// (2 a frame while C is held) and the fourth text as the first line of the
// next page.
class MsgWinPageTest : public MsgWinTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MsgWinPageTest, FullPageWaitsScrollsAndGoesOn)
{
	const bool bHoldC = GetParam();
	const uint32_t nHeld = bHoldC ? CTLBIT_C : 0;
	MsgWinOpen();
	for (const char* p : {"ab", "cd", "ef", "gh"}) MsgWinPut(p);
	pad.nHeld = nHeld;  // held from the start: never a key of the page wait
	// Each line takes its text, prints it and is typed whole at the 4th
	// typing frame; the fourth text finds the page full at frame 20.
	while (!Shown(Cursor())) {
		EXPECT_EQ(MsgWinIsWaitingKey(), 0) << nFrame;
		Frame();
	}
	EXPECT_EQ(nFrame, 20);
	EXPECT_EQ(MsgWinIsWaitingKey(), 1);
	for (int i = 0; i < 3; ++i) EXPECT_EQ(Line(i).w, TextWidth(i == 0 ? "ab" : i == 1 ? "cd" : "ef") + 2) << i;
	EXPECT_EQ(SoundsPlayed(), (std::vector<int>{SE_BLIP, SE_BLIP, SE_BLIP}));

	// The cursor keeps its picture and takes the next "more" one every 10 frames.
	std::vector<std::pair<int, int>> seen;
	for (int i = 0; i < 30; ++i) {
		Frame();
		seen.push_back({Cursor().u, Cursor().v});
	}
	for (int i = 0; i < 30; ++i) {
		const std::pair<int, int> want = i < 9 ? std::make_pair(0, 240) : i < 19 ? std::make_pair(16, 224)
			: i < 29 ? std::make_pair(32, 224) : std::make_pair(0, 224);
		EXPECT_EQ(seen[i], want) << i;
	}

	pad.nHeld = nHeld | CTLBIT_A;
	Frame();  // the key: the page picture takes the three lines' place
	pad.nHeld = nHeld;
	EXPECT_EQ(MsgWinIsWaitingKey(), 0);
	EXPECT_TRUE(Shown(Page()));
	for (int i = 0; i < 3; ++i) EXPECT_FALSE(Shown(Line(i))) << i;
	const int nStep = bHoldC ? 2 : 1;
	for (int n = 1; n < 40 / nStep; ++n) {
		Frame();
		EXPECT_EQ(Page().v, n * nStep) << n;
		EXPECT_TRUE(Shown(Page())) << n;
	}
	Frame();  // 40 pixels up: the new page
	EXPECT_FALSE(Shown(Page()));
	EXPECT_EQ(Page().v, 0);
	EXPECT_TRUE(Shown(Cursor()));
	Frame();  // "gh" is the first line of the new page
	EXPECT_FALSE(Shown(Cursor()));
	EXPECT_TRUE(Shown(Line(0)));
	EXPECT_EQ(Line(0).w, 0);
	EXPECT_FALSE(RowsHaveText(*GetTexture(7), 13, 39));
	while (MsgWinIsBusy()) Frame();
	EXPECT_EQ(Line(0).w, TextWidth("gh") + 2);
}

INSTANTIATE_TEST_SUITE_P(ScrollKeys, MsgWinPageTest, ::testing::Bool());

TEST_F(MsgWinTest, HoldingCShowsALineWholeAtItsFirstStep)
{
	const char* pLong = "とても長い一行の文です";
	ASSERT_GT(TextWidth(pLong), 48);
	MsgWinOpen();
	MsgWinPut(pLong);
	pad.nHeld = CTLBIT_C;
	Frames(2);  // taken, printed
	std::vector<int> seen;
	for (int i = 0; i < 4; ++i) {
		Frame();
		seen.push_back(Line(0).w);
	}
	EXPECT_EQ(seen, (std::vector<int>{0, 0, 0, TextWidth(pLong) + 2}));
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_BLIP});
}

// The same segments drawn one after another in their colours into bank 8.
void DrawReference(const std::vector<std::pair<const char*, uint32_t>>& segments, int y)
{
	GosBeginText();
	int x = 2;
	for (const auto& s : segments) {
		GosSetTextColor(s.second);
		GosDrawText(s.first, x, y);
		x += GosGetTextExtent(s.first).nWidth;
	}
	GosEndText(8);
}

TEST_F(MsgWinTest, ColourCodesAndDoubleByteCharactersDrawAsWritten)
{
	constexpr uint32_t W = 0xFFFFFF;  // colours as the font takes them, 0x00BBGGRR
	constexpr uint32_t R = 0x0000FF;
	const struct {
		const char* pWhat;
		std::vector<char> text;  // exactly the text and its NUL
		std::vector<std::pair<const char*, uint32_t>> segments;
	} cases[] = {
		{"a red word", {'a', '@', '1', '\x90', '\xD4', '@', '0', 'b', 0}, {{"a", W}, {"赤", R}, {"b", W}}},
		{"a second byte 0x40", {'\x83', '\x40', 'x', 0}, {{"ァx", W}}},
		{"other codes dropped", {'@', '@', '1', 'r', '@', 'z', '@', 0}, {{"r", R}, {"z", R}}},
		{"a lead byte before the NUL", {'a', '\x83', 0}, {{"a\x83", W}}},
	};
	for (const auto& c : cases) {
		MsgWinShow();
		ASSERT_EQ(MsgWinPrintLine(c.text.data()), 1) << c.pWhat;
		ASSERT_EQ(MsgWinPrintLine("c"), 1) << c.pWhat;  // the next line starts white
		GosClearText();
		DrawReference(c.segments, 0);
		DrawReference({{"c", W}}, 13);
		const CImage32& got = *GetTexture(7);
		EXPECT_TRUE(RowsHaveText(got, 0, 13)) << c.pWhat;
		for (int y = 0; y < 26; ++y)
			for (int x = 0; x < 256; ++x)
				ASSERT_EQ(Pixel(got, x, y), Pixel(*GetTexture(8), x, y)) << c.pWhat << " " << x << "," << y;
	}
}

TEST_F(MsgWinTest, NullAfterIdPrintsAnEmptyLine)
{
	RunScript({"@MSG OPEN", "@MSG ID NULL 12", "@END"});
	Frames(7);  // taken, run, the empty line printed and typed at once
	EXPECT_TRUE(Shown(Line(0)));
	EXPECT_EQ(Line(0).w, 2);
	while (MsgWinIsBusy()) Frame();
	EXPECT_EQ(Line(1).w, TextWidth("北の森へ") + 2);
	EXPECT_FALSE(RowsHaveText(*GetTexture(7), 0, 13));
	EXPECT_TRUE(RowsHaveText(*GetTexture(7), 13, 26));
}

}  // namespace
