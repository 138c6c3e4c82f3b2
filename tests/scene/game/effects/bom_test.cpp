/*
 * Follows bombs frame by frame from CBom::Create to their end: flight, bounces, lying, blast and
 * smoke, or an early end in water or a pit. A test paints chips into a small map, makes a bomb
 * inside the process, runs an exact number of frames and reads the recorded sprite layers, the
 * sounds and gAPPWORK.nShotBom. The frame sums share one timeline: a thrown bomb lies from frame
 * 39, one put down from frame 24, and both blow up 110 frames later and are gone 121 frames later.
 * A change to the arc or the bounces therefore shifts the numbers in many tests.
 */
#include <gtest/gtest.h>

#include <vector>

#include "scene/game/effects/bom.h"
#include "scene/game/effects/effect.h"
#include "scene/game/map/hanteidata.h"
#include "scene/game/map/hitarea.h"
#include "scene/game/map/maplayer.h"
#include "scene/soundslot.h"
#include "system/gamedata/appwork.h"
#include "system/gosservice/dirtables.h"
#include "system/sprite/spriteflags.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/effecttest.h"

namespace {

// Chip numbers that get their attributes in SetUp; a test paints map cells with them to lay out
// water, a pit, a low wall or a belt.
constexpr uint8_t BOM_WATER = 20;
constexpr uint8_t BOM_PIT = 21;
constexpr uint8_t BOM_LOW = 22;
constexpr uint8_t BOM_BELT = 23;
constexpr int BOMB_LAYER = 7;

// Bombs as the hero puts them down and throws them: in P_PLAYER.
class BomTest : public EffectTest {
protected:
	void SetUp() override
	{
		EffectTest::SetUp();
		HanteiData.SetAttr(BOM_WATER, MAPCHR_ATR_SUICYUU);
		HanteiData.SetAttr(BOM_PIT, MAPCHR_ATR_RAKKA);
		HanteiData.SetAttr(BOM_LOW, MAPCHR_ATR_LOWHEIGHT);
		HanteiData.SetShape(BOM_LOW, 1);
		HanteiData.SetAttr(BOM_BELT, MAPCHR_ATR_NAGASARERU_R);
		HanteiData.SetAttr(CHIP_CRACKED, MAPCHR_ATR_BREAK);
		HanteiData.SetShape(CHIP_CRACKED, 1);
	}
	// Gives 1 for a bomb made and 0 for one refused. nDir is a direction from 0 to 7, or -1 to put
	// the bomb down on the spot; with an nOption of 0 it does not count as the hero's.
	int Throw(float x, float y, int nDir, int nOption = BOM_HERO)
	{
		int n = 0;
		InProcess([&] { n = CBom::Create(x, y, nDir, nOption); });
		return n;
	}
	std::vector<CMapSpritePrm> Bodies() { return Layer(BOMB_LAYER).mapSprites; }
	std::vector<CMapSpritePrm> Shadows() { return Layer(SHADOW_LAYER).mapSprites; }
	std::vector<CMapSpritePrm> Explosions() { return EffectLayer(0).mapSprites; }
};

// Thrown right from (100, 100): 1.2 pixels a frame over the arc (25 frames)
// and two bounces (7 each); it lies from frame 39 and blinks every frame.
TEST_F(BomTest, AThrownBombFliesBouncesTwiceAndLies)
{
	ASSERT_EQ(1, Throw(100, 100, DIR8_R));
	EXPECT_EQ(std::vector<int>{SE_DING}, SoundsPlayed());
	EXPECT_EQ(1, gAPPWORK.nShotBom);
	const struct {
		int nFrame;
		// The body is drawn at the ground's y less the height: 100 - 18.9 gives 81 at the top.
		// Sideways, 38 steps of 1.2 from 100 make 145.6, seen as 145, and the third landing adds
		// no step.
		int16_t x, y;     // the body
		uint16_t u;       // its picture
		// The shadow stays on the ground, 12 pixels below the bomb's own y, from the first frame
		// on; before that it still has the y it was made with.
		int16_t nShadowY;
	} looks[] = {
		{0, 100, 100, 48, 100},
		{1, 101, 97, 64, 112},
		{2, 102, 94, 48, 112},
		{12, 114, 81, 48, 112},   // the top of the arc, 18.9 high
		{24, 128, 98, 48, 112},
		{25, 129, 100, 64, 112},  // the first landing
		{28, 133, 98, 48, 112},
		{32, 138, 100, 48, 112},  // the second
		{38, 145, 99, 48, 112},
		{39, 145, 99, 64, 112},   // the third: it lies, placed from the next frame
		{40, 145, 100, 64, 112},
		{61, 145, 100, 48, 112},
	};
	int nFrame = 0;
	for (const auto& l : looks) {
		// Runs only the frames since the last entry, so the table has to be in rising order.
		Frames(l.nFrame - nFrame);
		nFrame = l.nFrame;
		SCOPED_TRACE(nFrame);
		ASSERT_EQ(1u, Bodies().size());
		const CMapSpritePrm b = Bodies()[0];
		EXPECT_EQ(l.x, b.x);
		EXPECT_EQ(l.y, b.y);
		ExpectPicture(b, l.u, 80, 16, 16);
		const CMapSpritePrm s = Shadows().at(0);
		EXPECT_EQ(l.x, s.x);
		EXPECT_EQ(l.nShadowY, s.y);
		ExpectPicture(s, 112, 40, 16, 8);
		EXPECT_EQ(SPR_ALPHA, s.flags);
		EXPECT_EQ(128, s.alpha);
	}
}

TEST_F(BomTest, ALyingBombBlowsUpInACrossOnThe110thFrameAndSmokes11FramesLater)
{
	ASSERT_EQ(1, Throw(100, 100, DIR8_R));
	Frames(39 + 109);
	EXPECT_TRUE(Explosions().empty());
	// Drops the sounds so far, so that the next check sees only those of the blast's own frame.
	SoundsPlayed();
	Frames(1);
	EXPECT_EQ((std::vector<int>{SE_CRASH, SE_CRASH, SE_CRASH, SE_CRASH}), SoundsPlayed());
	const std::vector<CMapSpritePrm> blasts = Explosions();
	ASSERT_EQ(4u, blasts.size());
	// The bomb lies at (145, 100), so its middle is (153, 108). The left picture's corner at 127
	// is that middle less 10 for the arm and 16 for half a picture.
	const int16_t at[4][2] = {{127, 92}, {147, 92}, {137, 82}, {137, 102}};  // 10 pixels about (153, 108)
	for (int i = 0; i < 4; ++i) {
		EXPECT_EQ(at[i][0], blasts[i].x);
		EXPECT_EQ(at[i][1], blasts[i].y);
	}
	EXPECT_EQ(1u, Bodies().size()) << "the bomb stays under them";
	EXPECT_EQ(1, gAPPWORK.nShotBom);
	Frames(10);
	EXPECT_EQ(1u, Bodies().size());
	Frames(1);  // its 121st frame
	EXPECT_TRUE(Bodies().empty());
	EXPECT_TRUE(Shadows().empty());
	EXPECT_EQ(0, gAPPWORK.nShotBom);
	EXPECT_EQ(std::vector<int>{SE_HIT}, SoundsPlayed());
	const std::vector<CMapSpritePrm> smoke = Explosions();
	// The four blasts are still there; the smoke comes fifth, on the same layer.
	ASSERT_EQ(5u, smoke.size());
	EXPECT_EQ(137, smoke[4].x);
	EXPECT_EQ(82, smoke[4].y);
	ExpectPicture(smoke[4], 0, 120, 32, 40);
}

TEST_F(BomTest, APutDownBombHopsInPlace)
{
	ASSERT_EQ(1, Throw(100, 100, -1));
	Frames(8);
	EXPECT_EQ(100, Bodies().at(0).x);
	EXPECT_EQ(93, Bodies().at(0).y);  // 7 high
	// The hop and two bounces take 16 + 4 + 4 frames, of which 8 have run; 109 more lead to the
	// last frame before the blast.
	Frames(16 + 4 + 4 - 8 + 109);
	EXPECT_TRUE(Explosions().empty());
	Frames(1);
	EXPECT_EQ(4u, Explosions().size());
	EXPECT_EQ(100, Bodies().at(0).x);
}

TEST_F(BomTest, TheBlastBreaksTheWallBesideIt)
{
	Fill(11, 4, 11, 8, CHIP_CRACKED);
	// Lying at (152, 100), the right blast's points reach (178, 116).
	ASSERT_EQ(1, Throw(152, 100, -1, 0));
	Frames(24 + 110);
	for (int y : {5, 6, 7}) EXPECT_EQ(1, MapB.GetChip(11, y)) << y;
	EXPECT_EQ(CHIP_CRACKED, MapB.GetChip(11, 4));
	EXPECT_EQ(CHIP_CRACKED, MapB.GetChip(11, 8));
	EXPECT_EQ(6u, EffectLayer(8).mapSprites.size()) << "two stones a broken cell";
}

TEST_F(BomTest, WaterPutsABombOutAndAPitSwallowsIt)
{
	const struct {
		const char* pName;
		uint8_t nChip;
		int nDir;
		int nFrames;  // to where it comes down on the chip
		std::vector<int> sounds;
		size_t nDrops;
	} cases[] = {
		{"thrown into water", BOM_WATER, DIR8_D, 25, {SE_SPLASH, SE_SPLASH}, 2},
		{"put down into water", BOM_WATER, -1, 16, {SE_SPLASH, SE_SPLASH}, 2},
		{"thrown into a pit", BOM_PIT, DIR8_D, 25, {}, 0},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.pName);
		// A fresh kernel and map for each case, so that no bomb, chip or count is left from the
		// one before.
		TearDown();
		SetUp();
		Fill(0, 6, 20, 20, c.nChip);  // from y 96
		ASSERT_EQ(1, Throw(100, 84, c.nDir));
		// Stops one frame before the first landing, 25 frames after a throw and 16 after putting
		// down, to show that the chip acts on landing and not in the air.
		Frames(c.nFrames - 1);
		EXPECT_EQ(1u, Bodies().size());
		SoundsPlayed();
		Frames(1);
		EXPECT_TRUE(Bodies().empty());
		EXPECT_TRUE(Shadows().empty());
		EXPECT_EQ(0, gAPPWORK.nShotBom);
		EXPECT_EQ(c.sounds, SoundsPlayed());
		EXPECT_EQ(c.nDrops, EffectLayer(4).mapSprites.size());
		EXPECT_EQ(c.nDrops / 2, EffectLayer(10).mapSprites.size()) << "a ripple";
		// Well past the 110 frames a lying bomb would need to blow up.
		Frames(200);
		EXPECT_TRUE(Explosions().empty());
	}
}

TEST_F(BomTest, TheSplashIsSilentFarOffScreen)
{
	Fill(20, 0, 30, 20, BOM_WATER);
	ASSERT_EQ(1, Throw(400, 40, -1));
	SoundsPlayed();
	Frames(16);
	EXPECT_TRUE(SoundsPlayed().empty());
	EXPECT_EQ(2u, EffectLayer(4).mapSprites.size());
}

TEST_F(BomTest, ALyingBombRidesAConveyorAndGoesOutInWater)
{
	Fill(6, 6, 7, 6, BOM_BELT);  // 96 .. 127
	Fill(8, 6, 12, 6, BOM_WATER);
	ASSERT_EQ(1, Throw(100, 92, -1));  // lying on the belt: cell ((x + 8) / 16, 6)
	Frames(24);
	EXPECT_EQ(100, Bodies().at(0).x);
	Frames(8);
	EXPECT_EQ(102, Bodies().at(0).x) << "a quarter pixel a frame";
	// 80 frames on the belt at a quarter pixel make 20 pixels: x 120, and the middle at 128 is the
	// first water column. That is well before the 110th frame, so the water ends it and not the
	// blast.
	Frames(72);
	EXPECT_EQ(120, Bodies().at(0).x) << "its middle on the water";
	Frames(1);
	EXPECT_TRUE(Bodies().empty());
	EXPECT_EQ(0, gAPPWORK.nShotBom);
	EXPECT_EQ(2u, EffectLayer(4).mapSprites.size());
}

TEST_F(BomTest, AWallStopsTheFlightButNotTheArcUnlessItIsLow)
{
	const struct {
		const char* pName;
		uint8_t nChip;
		int16_t x;  // where it lies
	} cases[] = {{"a wall", SMALLMAP_WALL, 113}, {"a low wall", BOM_LOW, 145}};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.pName);
		TearDown();
		SetUp();
		Fill(8, 0, 8, 20, c.nChip);  // from x 128, which its box's right probe meets from x 114
		// Eleven steps of 1.2 reach 113.2; the twelfth, to 114.4, would touch the wall and is not
		// taken. The height runs on, so the bomb still comes down to y 100. Over the low wall it
		// flies the full way to 145.
		ASSERT_EQ(1, Throw(100, 100, DIR8_R));
		Frames(40);
		EXPECT_EQ(c.x, Bodies().at(0).x);
		EXPECT_EQ(100, Bodies().at(0).y);
	}
}

TEST_F(BomTest, ATaggedObjectStopsAFlyingBomb)
{
	Probe cDoor(HITGROUP_TAGGED, 130, 96, 16, 24);
	InProcess([&] { CHitArea::AttachTag(&cDoor.cArea, 2, "DOOR"); });
	ASSERT_EQ(1, Throw(100, 100, DIR8_R));
	Frames(39);
	EXPECT_EQ(115, Bodies().at(0).x);  // its 15-pixel box stops short of x 130
}

TEST_F(BomTest, TheHeroHasThreeBombsAtOnce)
{
	for (int i = 0; i < 3; ++i) ASSERT_EQ(1, Throw(40 + 20 * i, 40, -1));
	SoundsPlayed();
	EXPECT_EQ(0, Throw(100, 40, -1));
	EXPECT_EQ(3u, Bodies().size());
	EXPECT_TRUE(SoundsPlayed().empty());
	EXPECT_EQ(3, gAPPWORK.nShotBom);
	EXPECT_EQ(1, Throw(100, 40, -1, 0)) << "others' bombs are not counted";
	EXPECT_EQ(3, gAPPWORK.nShotBom);
	// 24 frames to lie and 121 more until the bomb is gone: only then, not at the blast, does the
	// hero get his bombs back.
	Frames(145);
	EXPECT_EQ(0, gAPPWORK.nShotBom);
	EXPECT_EQ(1, Throw(100, 40, -1));
}

TEST_F(BomTest, ADirectionOutOfRangeIsRefused)
{
	CAssertCapture cAsserts;
	// One past each end of the allowed range, -1 to 7.
	EXPECT_EQ(0, Throw(100, 40, 8));
	EXPECT_EQ(0, Throw(100, 40, -2));
	EXPECT_TRUE(cAsserts.Has("IVAL_NON<= idouVec && idouVec<IVAL_MAX"));
	EXPECT_TRUE(Bodies().empty());
	EXPECT_EQ(0, gAPPWORK.nShotBom);
}

}  // namespace
