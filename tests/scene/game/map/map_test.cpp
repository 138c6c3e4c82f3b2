#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "scene/game/map/hitarea.h"
#include "scene/game/map/mapcmd.h"
#include "system/process.h"
#include "system/processsize.h"
#include "system/sprite/spritemgr.h"
#include "tests/fixtures/mapprocess.h"

namespace {

TEST_F(MapProcessTest, TheProcessIsMadeFromItsRowAndAnswersMapLines)
{
	CProcess* pMap = Find("P_MAP");
	ASSERT_NE(pMap, nullptr);
	EXPECT_EQ(pMap->pParent, GosGetGlobal());
	EXPECT_EQ(pMap->GetTcbWorkSize(), P_MAP_SIZE.nTcbWorkSize);
	EXPECT_EQ(pMap->cTaskPool.GetTcbCount(), P_MAP_SIZE.nTcbCount);
	EXPECT_EQ(pMap->cSpriteMgr.RESOURCESPRITE_WORKSIZE, P_MAP_SIZE.nSpriteWorkSize);
	EXPECT_EQ(pMap->cTaskPool.GetLiveCount(), 2) << "the main step and the draw task";
	ASSERT_NE(pMap->pHooks, nullptr);
	EXPECT_EQ(pMap->pHooks->pFindCommand, &MapFindCmd);
	EXPECT_EQ(pMap->pHooks->pFindFlag, nullptr);
	EXPECT_EQ(pMap->pHooks->pReceive, nullptr);
}

TEST_F(MapProcessTest, AnAreaStartClearsTheBaseAndTopLayersOnly)
{
	for (CMapLayer* pLayer : {&MapB, &MapT, &MapE}) pLayer->SetChip(9, 99, 0);
	HanteiData.SetAttr(9, MAPCHR_ATR_GRASS);
	ResetMapChips();
	EXPECT_EQ(MapB.GetChip(99, 0), 0);
	EXPECT_EQ(MapT.GetChip(99, 0), 0);
	EXPECT_EQ(MapE.GetChip(99, 0), 9);
	EXPECT_EQ(HanteiData.GetAttr(9), MAPCHR_ATR_GRASS);
}

TEST_F(MapProcessTest, ThreeLayersAreDrawnAtTheirScrolls)
{
	MapB.SetChip(3, 10, 5);  // the top-left cell of the view below
	MapB.SetChip(4, 12, 6);
	MapT.SetChip(5, 11, 5);
	MapT.SetChip(6, 12, 6);  // over MapB's chip 4
	MapE.SetChip(7, 1, 1);
	ShowLayerE();
	SetMapEScroll(4, 8);  // MapE's cell (1, 1) at screen (12, 8)
	ViewAt(165, 82);      // cell (10, 5) and pixel (5, 2) of it at the top-left
	Frame();
	EXPECT_EQ(MapB.GetScrollX(), 165);
	EXPECT_EQ(MapT.GetScrollY(), 82);
	struct Case {
		int x, y;
		uint32_t color;
	} cases[] = {
		{0, 0, ChipColor(3)}, {10, 13, ChipColor(3)}, {10, 14, 0},              // MapB cell (10, 5)
		{11, 0, ChipColor(5)}, {26, 1, ChipColor(5)}, {27, 1, 0},               // MapT cell (11, 5)
		{28, 24, ChipColor(6)}, {42, 29, ChipColor(6)}, {43, 29, 0},            // MapT over MapB at (12, 6)
		{12, 8, ChipColor(7)}, {27, 23, ChipColor(7)}, {11, 8, ChipColor(5)},  // MapE over both
	};
	for (const Case& c : cases) EXPECT_EQ(Screen(c.x, c.y), c.color) << c.x << "," << c.y;
}

TEST_F(MapProcessTest, HidingTheLayers)
{
	MapB.SetChip(3, 0, 0);
	MapT.SetChip(4, 1, 0);
	MapE.SetChip(5, 2, 0);
	Frame();
	EXPECT_EQ(Screen(8, 8), ChipColor(3));
	EXPECT_EQ(Screen(24, 8), ChipColor(4));
	EXPECT_EQ(Screen(40, 8), 0u) << "MapE starts hidden in every area";
	EXPECT_EQ(IsLayerEHidden(), 1);

	// MapB and MapT hide at once, MapE at its next tile update.
	HideLayerB();
	HideLayerT();
	ShowLayerE();
	GosDraw();
	EXPECT_EQ(Screen(8, 8), 0u);
	EXPECT_EQ(Screen(24, 8), 0u);
	EXPECT_EQ(Screen(40, 8), 0u);
	Frame();
	EXPECT_EQ(Screen(8, 8), 0u);
	EXPECT_EQ(Screen(40, 8), ChipColor(5));
	EXPECT_EQ(IsLayerBHidden() + IsLayerTHidden() + IsLayerEHidden(), 2);
	ShowLayerB();
	GosDraw();
	EXPECT_EQ(Screen(8, 8), ChipColor(3));
}

TEST_F(MapProcessTest, ChipZeroIsNeverDrawn)
{
	HanteiData.SetAnimType(0, 1);
	Frame();
	for (int x = 0; x < 160; x += 15) EXPECT_EQ(Screen(x, 100), 0u) << x;
}

TEST_F(MapProcessTest, AttributesBlendTheTiles)
{
	const uint32_t b = ChipColor(3), t = ChipColor(0x41);
	struct Case {
		uint32_t nAttr;
		uint32_t color;
	} cases[] = {
		{0, t},
		{MAPCHR_ATR_ALPHA50, ((b >> 1) & 0x7F7F7F) + ((t >> 1) & 0x7F7F7F)},
		{MAPCHR_ATR_ADDBLEND, 0xFF4444},
		{MAPCHR_ATR_ADDBLEND | MAPCHR_ATR_ALPHA50, ((b >> 1) & 0x7F7F7F) + ((t >> 1) & 0x7F7F7F)},
	};
	MapB.SetChip(3, 0, 0);
	MapT.SetChip(0x41, 0, 0);
	for (const Case& c : cases) {
		HanteiData.SetAttr(0x41, c.nAttr);
		Frame();
		EXPECT_EQ(Screen(5, 5), c.color) << std::hex << c.nAttr;
	}
}

// A 16 x 16 picture of bank 1 on a sprite layer, at the screen's top-left.
CScreenSprite* MarkOnLayer(int nLayer, CSpriteMgr& sprites = GosGetGlobal()->cSpriteMgr)
{
	CImage32& bank = *GetTexture(1);
	for (uint32_t y = 0; y < 16; ++y)
		for (int x = 0; x < 16; ++x) ((uint32_t*)bank.GetLine(y))[x] = 0x123456;
	CScreenSprite* pMark = sprites.Create<CScreenSprite>();
	pMark->cPrm.x = pMark->cPrm.y = 0;
	pMark->cPrm.bank = 1;
	pMark->cPrm.u = pMark->cPrm.v = 0;
	pMark->cPrm.w = pMark->cPrm.h = 16;
	sprites.Register(pMark, nLayer);
	return pMark;
}

TEST_F(MapProcessTest, AReflectingFloorLiesUnderTheLayersAboveIt)
{
	CScreenSprite* pMark = MarkOnLayer(13);
	MapB.SetChip(3, 0, 0);
	Frame();
	EXPECT_EQ(Screen(0, 0), ChipColor(3));
	HanteiData.SetAttr(3, MAPCHR_ATR_UTURIKOMI);
	Frame();
	EXPECT_EQ(Screen(0, 0), 0x123456u);
	HanteiData.SetAttr(3, 0);
	Frame();
	EXPECT_EQ(Screen(0, 0), ChipColor(3));
	GosGetGlobal()->cSpriteMgr.Release(pMark);
}

// Each frame the base tiles go to the end of their sprite layer, after what
// the map's process put there, as a chip turns to and from reflecting.
TEST_F(MapProcessTest, BaseTilesAreDrawnLastInTheirLayer)
{
	MapB.SetChip(3, 0, 0);
	MapB.SetChip(4, 1, 0);
	Frame();
	CSpriteMgr& sprites = Find("P_MAP")->cSpriteMgr;
	CScreenSprite* pMark = MarkOnLayer(12, sprites);
	GosDraw();
	EXPECT_EQ(Screen(0, 0), 0x123456u) << "registered after the tiles";
	const struct {
		uint32_t nAttr;
		uint32_t color;
	} cases[] = {{0, ChipColor(3)}, {0, ChipColor(3)}, {MAPCHR_ATR_UTURIKOMI, 0x123456u}, {0, ChipColor(3)}};
	for (const auto& c : cases) {
		HanteiData.SetAttr(3, c.nAttr);
		Frame();
		EXPECT_EQ(Screen(0, 0), c.color) << c.nAttr;
		EXPECT_EQ(Screen(16, 0), ChipColor(4));
	}
	sprites.Release(pMark);
}

// The columns or rows of a tile at (x, y) that show chip c, read along its top row or left column.
int CountChip(int x, int y, int nChip, bool bAcross)
{
	int n = 0;
	for (int i = 0; i < 16; ++i) n += MapProcessTest::Screen(bAcross ? x + i : x, bAcross ? y : y + i) == MapProcessTest::ChipColor(nChip);
	return n;
}

TEST_F(MapProcessTest, AnimatedChipsStepTheirPictureByTheClocks)
{
	// Types 1 to 5 in the cells (0..4, 0), each chip with a distinct right and lower neighbour.
	const int chips[] = {0x11, 0x21, 0x31, 0x42, 0x53};
	for (int i = 0; i < 5; ++i) {
		MapB.SetChip((uint8_t)chips[i], i, 0);
		HanteiData.SetAnimType(chips[i], (uint8_t)(i + 1));
	}
	struct Seen {
		bool bSecond;  // type 1 shows chip c + 1
		int nPhase;    // anim2, as the four scrolls show it
	};
	std::vector<Seen> seen;
	for (int nFrame = 0; nFrame < 48; ++nFrame) {
		Frame();
		const bool bSecond = Screen(4, 4) == ChipColor(0x12);
		EXPECT_TRUE(bSecond || Screen(4, 4) == ChipColor(0x11));
		const int nPhase = CountChip(16, 0, 0x21, true);  // c shows in the first anim2 columns
		EXPECT_EQ(16 - CountChip(32, 0, 0x31, true), nPhase) << nFrame;
		EXPECT_EQ(CountChip(48, 0, 0x42, false), nPhase) << nFrame;
		EXPECT_EQ(16 - CountChip(64, 0, 0x53, false), nPhase) << nFrame;
		EXPECT_EQ(CountChip(16, 0, 0x22, true), 16 - nPhase) << "the rest is the right neighbour";
		EXPECT_EQ(CountChip(48, 0, 0x52, false), 16 - nPhase) << "the rest is the chip below";
		seen.push_back({bSecond, nPhase});
	}
	// The phase steps 15, 14 .. 0, 15 every other frame; the two pictures of
	// type 1 turn every 16 frames, on a frame where the phase steps too.
	int nSteps = 0, nTurns = 0, nLastStep = -1, nLastTurn = -1;
	for (size_t i = 1; i < seen.size(); ++i) {
		if (seen[i].nPhase != seen[i - 1].nPhase) {
			EXPECT_EQ(seen[i].nPhase, (seen[i - 1].nPhase + 15) % 16) << i;
			if (nLastStep >= 0) {
				EXPECT_EQ((int)i - nLastStep, 2) << i;
			}
			nLastStep = (int)i;
			++nSteps;
		}
		if (seen[i].bSecond != seen[i - 1].bSecond) {
			EXPECT_EQ(nLastStep, (int)i) << i;
			if (nLastTurn >= 0) {
				EXPECT_EQ((int)i - nLastTurn, 16) << i;
			}
			nLastTurn = (int)i;
			++nTurns;
		}
	}
	EXPECT_GE(nSteps, 23);
	EXPECT_GE(nTurns, 2);
}

TEST_F(MapProcessTest, NeighboursPastTheLastChipAreTheLastChip)
{
	// Each picture reads the last chip's square where the neighbour would lie past it.
	struct Case {
		uint8_t nChip, nType;
		int nShown[2];
	} cases[] = {{255, 1, {255, 255}}, {255, 2, {254, 255}}, {250, 4, {234, 250}}, {255, 4, {239, 255}}};
	for (const Case& c : cases) {
		MapB.SetChip(c.nChip, 0, 0);
		HanteiData.SetAnimType(c.nChip, c.nType);
		for (int nFrame = 0; nFrame < 34; ++nFrame) {
			Frame();
			EXPECT_EQ(CountChip(0, 0, c.nShown[0], true) + CountChip(0, 0, c.nShown[1], true) -
					(c.nShown[0] == c.nShown[1] ? 16 : 0),
				16)
				<< (int)c.nChip << " type " << (int)c.nType;
		}
		HanteiData.SetAnimType(c.nChip, 0);
	}
}

TEST_F(MapProcessTest, WaterBreathes)
{
	MapB.SetChip(70, 0, 0);
	uint32_t nLast = 0;
	int nChanges = 0;
	for (int nFrame = 0; nFrame < 70; ++nFrame) {
		Frame();
		const uint32_t c = GetPalette8(0)[70];
		EXPECT_EQ(Screen(3, 3), c);
		// One phase s in 0..1 gives all three channels.
		const uint32_t r = c >> 16, g = c >> 8 & 0xFF, b = c & 0xFF;
		ASSERT_TRUE(r >= 8 && r <= 28 && g >= 42 && g <= 72 && b >= 209 && b <= 249) << std::hex << c;
		const float s = (b - 209 + 0.5f) / 40.0f;
		EXPECT_LE(std::abs((int)r - (int)(20 * s + 8)), 1) << std::hex << c;
		EXPECT_LE(std::abs((int)g - (int)(30 * s + 42)), 1) << std::hex << c;
		nChanges += c != nLast;
		nLast = c;
	}
	EXPECT_GT(nChanges, 40);
}

TEST_F(MapProcessTest, AQuakeShakesTheViewFromTheNextFrameOn)
{
	ViewAt(400, 300);
	Frame();
	// One frame: notified once and stopped in the same step, the view never moves.
	StartJishin(1);
	EXPECT_EQ(IsJishin(), 1);
	Frame();
	EXPECT_EQ(IsJishin(), 0);
	Frame();
	EXPECT_EQ(MapB.GetScrollX(), 400);
	EXPECT_EQ(MapB.GetScrollY(), 300);

	// n frames: the view is off in the n - 1 frames after the first, by -2..3 on each axis.
	StartJishin(4);
	Frame();
	EXPECT_EQ(MapB.GetScrollX(), 400);
	for (int i = 0; i < 3; ++i) {
		Frame();
		EXPECT_GE(MapB.GetScrollX(), 398);
		EXPECT_LE(MapB.GetScrollX(), 403);
		EXPECT_GE(MapB.GetScrollY(), 298);
		EXPECT_LE(MapB.GetScrollY(), 303);
		EXPECT_EQ(GetMapScrollX(), 400) << "the quake is not part of the map scroll";
	}
	EXPECT_EQ(IsJishin(), 0);
	Frame();
	EXPECT_EQ(MapB.GetScrollX(), 400);
	EXPECT_EQ(MapB.GetScrollY(), 300);

	// Without a count it shakes until stopped; at scroll 0 only towards positive offsets.
	ViewAt(0, 0);
	StartJishin(0);
	int nMoved = 0;
	for (int i = 0; i < 100; ++i) {
		Frame();
		EXPECT_LE(MapB.GetScrollX(), 3);
		EXPECT_LE(MapT.GetScrollY(), 3);
		nMoved += MapB.GetScrollX() != 0;
	}
	EXPECT_EQ(IsJishin(), 1);
	EXPECT_GT(nMoved, 20);
	StopJishin();
	Frame();
	EXPECT_EQ(MapB.GetScrollX(), 0);
}

TEST_F(MapProcessTest, TheSpotlightCentresTheOverlayOnTheHero)
{
	SetMapOverlay(MAP_OVERLAY_SPOT);
	struct Case {
		int32_t x, y;
		int32_t eX, eY;
	} cases[] = {{80, 60, 80, 60}, {500, 400, 80, 60}, {40, 30, 120, 90}, {1590, 1590, -6, -14}};
	for (const Case& c : cases) {
		gAPPWORK.PlayerX = c.x;
		gAPPWORK.PlayerY = c.y;
		Frame();
		EXPECT_EQ(GetMapEScrollX(), c.eX) << c.x << "," << c.y;
		EXPECT_EQ(GetMapEScrollY(), c.eY) << c.x << "," << c.y;
		EXPECT_EQ(MapE.GetScrollX(), std::max(c.eX, 0));
	}
}

TEST_F(MapProcessTest, CloudsDriftAQuarterPixelAFrame)
{
	SetMapOverlay(MAP_OVERLAY_CLOUD);
	ViewAt(300, 200);
	std::vector<int32_t> xs, ys;
	for (int i = 0; i < 700; ++i) {
		Frame();
		xs.push_back(GetMapEScrollX());
		ys.push_back(GetMapEScrollY());
		ASSERT_GE(xs.back(), 0);
		ASSERT_LT(xs.back(), 160);
		ASSERT_LT(ys.back(), 128);
	}
	int nLastStep = -1;
	for (size_t i = 1; i < xs.size(); ++i) {
		const int32_t dx = (xs[i] - xs[i - 1] + 160) % 160, dy = (ys[i] - ys[i - 1] + 128) % 128;
		ASSERT_EQ(dx, dy) << i;
		ASSERT_LE(dx, 1) << i;
		if (!dx) continue;
		if (nLastStep >= 0) {
			ASSERT_EQ((int)i - nLastStep, 4) << i;
		}
		nLastStep = (int)i;
	}
	EXPECT_EQ(MapE.GetScrollX(), xs.back());
}

TEST_F(MapProcessTest, TheLocalViewLimitsTheScroll)
{
	struct Case {
		int32_t x1, y1, x2, y2;
		int32_t x, y;
		int32_t scrollX, scrollY;
	} cases[] = {
		{10, 5, 19, 20, 0, 0, 160, 80},
		{10, 5, 19, 20, 1000, 1000, 160, 208},
		{10, 5, 19, 20, 170, 100, 160, 100},
		{10, 5, 12, 6, 1000, 1000, 160, 80},  // a minimum above its maximum wins
		{-1000000, -5, 2000000000, 2000000000, 5000, -300, 3056, -80},
		{2147483647, 2147483647, 2147483647, 2147483647, 0, 0, 3200, 3200},
	};
	for (const Case& c : cases) {
		SetLocalView(c.x1, c.y1, c.x2, c.y2);
		SetMapScroll(c.x, c.y);
		EXPECT_EQ(GetMapScrollX(), c.scrollX) << c.x1 << " " << c.x;
		EXPECT_EQ(GetMapScrollY(), c.scrollY) << c.y1 << " " << c.y;
		EXPECT_EQ(MapB.GetScrollX(), std::clamp<int32_t>(c.scrollX, 0, MAP_SCROLL_X_MAX));
		EXPECT_EQ(MapT.GetScrollY(), std::clamp<int32_t>(c.scrollY, 0, MAP_SCROLL_Y_MAX));
	}
	ResetLocalView();
	SetMapScroll(-5, 2000);
	EXPECT_EQ(GetMapScrollX(), 0);
	EXPECT_EQ(GetMapScrollY(), MAP_SCROLL_Y_MAX);
}

TEST_F(MapProcessTest, OffScreenBitsTellHowFarAndWhere)
{
	const uint32_t NEAR = HIT_OFFSCREEN | HIT_OFFSCREEN_NEAR, FAR = HIT_OFFSCREEN | HIT_OFFSCREEN_FAR;
	struct Case {
		int32_t x, y, w, h;
		uint32_t nBits;
	} cases[] = {
		{0, 0, 16, 16, 0},
		{160, 0, 16, 16, 0},
		{161, 0, 16, 16, NEAR | HIT_OFFSCREEN_RIGHT},
		{260, 0, 16, 16, NEAR | HIT_OFFSCREEN_RIGHT},
		{261, 0, 16, 16, FAR},
		{-16, 0, 16, 16, 0},
		{-17, 0, 16, 16, NEAR | HIT_OFFSCREEN_LEFT},
		{-117, 0, 16, 16, FAR},
		{0, 128, 16, 16, 0},
		{0, 129, 16, 16, NEAR | HIT_OFFSCREEN_BOTTOM},
		{0, -20, 16, 16, NEAR | HIT_OFFSCREEN_TOP},
		{-20, -20, 16, 16, NEAR | HIT_OFFSCREEN_LEFT | HIT_OFFSCREEN_TOP},
		{0, 229, 16, 16, FAR},
		{-2147483647, 2147483647, 2147483647, 2147483647, FAR},
	};
	for (const Case& c : cases) EXPECT_EQ(GetOffscreenBits(c.x, c.y, c.w, c.h), c.nBits) << c.x << "," << c.y;
	// The screen position follows MapB's scroll, the quake's offset included.
	MapB.SetScroll(53, 18);
	EXPECT_EQ(GetOffscreenBits(53 + 161, 18, 16, 16), NEAR | HIT_OFFSCREEN_RIGHT);
	EXPECT_EQ(GetOffscreenBits(53 + 160, 18, 16, 16), 0u);
}

TEST_F(MapProcessTest, EveryAreaStartsWithoutOverlayFollowingTheHero)
{
	SetMapOverlay(MAP_OVERLAY_CLOUD);
	SetCameraFollowLag();
	StartJishin(0);
	KillProcess("P_MAP", 0);
	Frame();
	ASSERT_EQ(Find("P_MAP"), nullptr);
	HideLayerB();  // no tiles to hide: only the flag
	ShowLayerB();
	StartMapProcess();
	SetMapEScroll(7, 7);
	ViewAt(600, 500);
	Frame();  // the new P_MAP makes its tiles
	EXPECT_EQ(GetMapScrollX(), 0);
	Frame();
	EXPECT_EQ(IsJishin(), 0);
	EXPECT_EQ(GetMapScrollX(), 600) << "following, without lag";
	EXPECT_EQ(GetMapEScrollX(), 7) << "no overlay scroll";
}

}  // namespace
