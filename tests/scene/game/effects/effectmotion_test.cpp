/*
 * Makes each single-sprite effect by its creator, steps the kernel to chosen frames and compares
 * the one sprite then on the effect's layer with a table of positions, picture corners, flags and
 * alphas. Each case then checks that the sprite is still there one frame before its end and gone
 * in the next. The cases run one after another in one fixture, so each needs a layer that the one
 * before has left empty. The smaller tests cover arguments that creators refuse, the splash sound
 * and the tint of a drop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/framecell.h"
#include "scene/game/effects/effect.h"
#include "scene/soundslot.h"
#include "system/sprite/spriteflags.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/effecttest.h"

namespace {

// Works as a wildcard because no expected value in the table is negative.
constexpr int ANY = -1;

// Where the one sprite of an effect is and what it shows after a frame of
// the kernel (0: as made), and in which frame it is gone.
struct Look {
	int nFrame;
	int16_t x, y;
	uint16_t u, v;
	// Wider than the 32-bit flag word, so that -1 cannot equal a real set of flags, not even one
	// with all 32 bits set.
	int64_t nFlags;  // ANY: not looked at
	int nAlpha;
};

// The looks must stand in rising frame order, since the test advances by the difference between
// neighbours, and nGone must lie beyond the last of them.
struct MotionCase {
	const char* pName;
	// A plain function pointer, so the lambdas in the table cannot capture anything.
	void (*pMake)();
	int nLayer;
	std::vector<Look> looks;
	int nGone;
};

// Positions are fractions cut to whole pixels: slime at 1.4 a frame is at 41.4, 38.6 after one
// frame, shown as 41, 38, and at 51.2, 28.8 after eight, shown as 51, 28. Alpha falls by a fixed
// step from 255: a puff loses 4 a frame, so frame 31 shows 255 - 124 = 131. An after-image loses
// 255 / nFrames in whole numbers: 20 frames give 12, which leaves 3 in frame 21, and that is why
// it lasts until frame 22.
const MotionCase MOTION_CASES[] = {
	{"slime flies straight for 8 frames",
		[] { CSlimHahen::Create(40, 40, 1.4f, -1.4f); }, 8,
		{{0, 40, 40, 96, 64, 0, ANY}, {1, 41, 38, 96, 64, 0, ANY}, {8, 51, 28, 96, 64, 0, ANY}}, 9},
	{"flesh", [] { CMeatHahen::Create(40, 40, -1.4f, 1.4f); }, 8, {{8, 28, 51, 96, 72, 0, ANY}}, 9},
	{"a beam's fragment flies added for 15 frames",
		[] { CBeamHahen::Create(40, 40, 1.0f, 1.0f); }, 8, {{15, 55, 55, 104, 64, SPR_ADD, ANY}}, 16},
	{"the hero's shot's fragment",
		[] { CPlayerBeamHahen::Create(40, 40, -1.0f, 0.0f); }, 8, {{15, 25, 40, 224, 16, SPR_ADD, ANY}}, 16},
	{"stone debris hops off left, drifting a pixel every 4 frames, and ends on its third landing",
		[] { CStoneHahen::Create(40, 40, 4); }, 8,
		{{0, 40, 40, 88, 64, 0, ANY}, {3, 40, 32, 88, 64, 0, ANY}, {4, 39, 30, 88, 64, 0, ANY},
			{24, 34, 40, 88, 64, 0, ANY}, {30, 33, 36, 88, 64, 0, ANY}, {47, 29, 40, 88, 64, 0, ANY}},
		48},
	{"stone debris without a direction hops in place",
		[] { CStoneHahen::Create(40, 40, -1); }, 8, {{30, 40, 36, 88, 64, 0, ANY}}, 48},
	{"a spark shows its second picture from its 6th frame",
		[] { CSwordHit::Create(40, 40); }, 4,
		{{5, 40, 40, 160, 32, 0, ANY}, {6, 40, 40, 176, 32, 0, ANY}, {11, 40, 40, 176, 32, 0, ANY}}, 12},
	{"the slash down",
		[] { CSwordZan::Create(40, 40, 0); }, 4,
		{{0, 20, 52, 128, 216, SPR_PAL8 | SPR_ALPHA, 255}, {10, 20, 52, 128, 216, ANY, 255}}, 11},
	{"the slash up", [] { CSwordZan::Create(40, 40, 1); }, 4, {{0, 40, 32, 152, 216, SPR_PAL8 | SPR_ALPHA, 255}}, 11},
	{"the slash left", [] { CSwordZan::Create(40, 40, 2); }, 4, {{0, 16, 40, 152, 192, SPR_PAL8 | SPR_ALPHA, 255}}, 11},
	{"the slash right", [] { CSwordZan::Create(40, 40, 3); }, 4,
		{{0, 40, 40, 128, 192, SPR_PAL8 | SPR_ALPHA, 255}}, 11},
	{"a boss's small explosion: 4 pictures of 4 frames",
		[] { CExplosionMin::Create(40, 40); }, 0,
		{{3, 40, 40, 128, 128, SPR_PAL8 | SPR_ADD, ANY}, {4, 40, 40, 160, 128, ANY, ANY},
			{8, 40, 40, 192, 128, ANY, ANY}, {15, 40, 40, 224, 128, ANY, ANY}},
		16},
	{"the smoke cloud: 12 clouds and 2 wisps of 4 frames",
		[] { CSmoke::Create(40, 40); }, 0,
		{{3, 40, 40, 0, 120, SPR_PAL8, ANY}, {4, 40, 40, 32, 120, ANY, ANY}, {16, 40, 40, 0, 160, ANY, ANY},
			{47, 40, 40, 96, 200, ANY, ANY}, {48, 40, 40, 0, 240, ANY, ANY}, {55, 40, 40, 32, 240, ANY, ANY}},
		56},
	{"a puff rises a pixel every 4 frames, fading by 4",
		[] { CSmokeMin::Create(40, 40, 0); }, 0,
		{{0, 40, 40, 0, 240, SPR_ALPHA, 255}, {3, 40, 40, 0, 240, ANY, 243}, {4, 40, 39, 0, 240, ANY, 239},
			{8, 40, 38, 16, 240, ANY, 223}, {31, 40, 33, 48, 240, ANY, 131}},
		32},
	{"a fast puff rises every frame",
		[] { CSmokeMin::Create(40, 40, 1); }, 0, {{1, 40, 39, 0, 240, ANY, 251}, {31, 40, 9, 48, 240, ANY, 131}}, 32},
	{"a drop to the left moves every second frame",
		[] { CMizushibuki::Create(40, 40, 1, 0, 0); }, 4,
		{{0, 40, 40, 0, 112, SPR_ALPHA, 255}, {1, 40, 40, 0, 112, ANY, 245}, {2, 38, 39, 0, 112, ANY, 235},
			{15, 26, 33, 0, 112, ANY, 105}},
		16},
	{"a drop to the right", [] { CMizushibuki::Create(40, 40, 0, 0, 0); }, 4,
		{{15, 54, 33, 16, 112, SPR_ALPHA, 105}}, 16},
	{"a tinted drop", [] { CMizushibuki::Create(40, 40, 0, 0, 1); }, 4,
		{{0, 40, 40, 16, 112, SPR_ALPHA | SPR_COLOR, 255}}, 16},
	{"a ripple shows its first picture for 15 frames, the others every 8",
		[] { CRipple::Create(40, 40); }, 10,
		{{0, 40, 40, 0, 96, SPR_ALPHA, 255}, {15, 40, 40, 0, 96, ANY, 210}, {16, 40, 40, 16, 96, ANY, 207},
			{47, 40, 40, 64, 96, ANY, 114}, {48, 40, 40, 80, 96, ANY, 111}},
		49},
	{"a leaf swings down, its pictures turning every 8 frames",
		[] { CFallenLeaf::Create(40, 40, 1); }, 4,
		{{0, 40, 40, 80, 80, SPR_ALPHA, 255}, {1, 41, 40, 80, 80, ANY, ANY}, {7, 47, 40, 80, 80, ANY, ANY},
			{8, 48, 40, 80, 88, ANY, ANY}, {15, 53, 41, 80, 88, ANY, ANY}, {25, 55, 42, 80, 88, ANY, ANY}},
		61},
	{"the other leaf swings the other way",
		[] { CFallenLeaf::Create(40, 40, 0); }, 4,
		{{0, 40, 40, 80, 88, SPR_ALPHA, 255}, {15, 26, 41, 80, 88, ANY, ANY}, {16, 25, 41, 80, 80, ANY, ANY}}, 61},
	{"a sparkle falls a pixel every 4 frames, turning",
		[] { CBrightness::Create(40, 40); }, 4,
		{{3, 40, 40, 192, 240, 0, ANY}, {4, 40, 41, 200, 240, 0, ANY}, {16, 40, 44, 192, 240, 0, ANY},
			{30, 40, 47, 216, 240, 0, ANY}},
		31},
	{"an after-image of 10 frames fades by 25",
		[] { CZanzou::Create(40.5f, 41.9f, 10, BODY_ROW, 4); }, 4,
		{{0, 40, 41, 96, 0, SPR_ALPHA, 255}, {1, 40, 41, 96, 0, ANY, 230}, {10, 40, 41, 96, 0, ANY, 5}}, 11},
	{"an after-image of 20 frames fades by 12 in 22",
		[] { CZanzou::Create(40.0f, 40.0f, 20, BODY_ROW, 7); }, 7, {{21, 40, 40, 96, 0, ANY, 3}}, 22},
};

// Frames are counted from the creator's call, with frame 0 looked at before the kernel has run. A
// failed ASSERT leaves the whole test, so the cases after it are not run; a failed EXPECT only
// marks its own look.
TEST_F(EffectTest, EachEffectMovesAndShowsItsPicturesFrameByFrame)
{
	for (const MotionCase& c : MOTION_CASES) {
		SCOPED_TRACE(c.pName);
		InProcess(c.pMake);
		int nFrame = 0;
		for (const Look& l : c.looks) {
			// Only the missing frames are run: looks at 0, 3 and 4 run 0, 3 and 1 frames.
			Frames(l.nFrame - nFrame);
			nFrame = l.nFrame;
			SCOPED_TRACE("frame " + std::to_string(nFrame));
			const CLayerRecords cLayer = EffectLayer(c.nLayer);
			// Exactly one sprite must be on the layer, or index 0 below would be missing or could
			// belong to something else.
			ASSERT_EQ(1u, cLayer.mapSprites.size());
			const CMapSpritePrm& s = cLayer.mapSprites[0];
			EXPECT_EQ(l.x, s.x);
			EXPECT_EQ(l.y, s.y);
			EXPECT_EQ(l.u, s.u);
			EXPECT_EQ(l.v, s.v);
			if (l.nFlags != ANY) {
				// The cast brings the wide table value back to the type of the sprite's flags once
				// ANY is ruled out.
				EXPECT_EQ((uint32_t)l.nFlags, s.flags);
			}
			if (l.nAlpha != ANY) {
				EXPECT_EQ(l.nAlpha, s.alpha);
			}
		}
		// Stops one frame short of the end. For slime, last looked at in frame 8 and gone in 9,
		// this runs no frame, and the single frame below must remove the sprite.
		Frames(c.nGone - 1 - nFrame);
		EXPECT_EQ(1u, EffectLayer(c.nLayer).mapSprites.size()) << "there in frame " << c.nGone - 1;
		Frames(1);
		EXPECT_EQ(0u, EffectLayer(c.nLayer).mapSprites.size()) << "gone in frame " << c.nGone;
		// Two idle frames separate this case from the next, which uses the same processes.
		Frames(2);
	}
}

// Directions 0 to 3 are the valid ones; the two calls try the first value above them and the first
// below. A refused call must leave the number of free sprites as it was.
TEST_F(EffectTest, TheSlashIsRefusedForADirectionBeyondTheFour)
{
	CAssertCapture cAsserts;
	const int nFree = EffectFreeSprites();
	InProcess([] {
		CSwordZan::Create(40, 40, 4);
		CSwordZan::Create(40, 40, -1);
	});
	EXPECT_EQ(nFree, EffectFreeSprites());
	EXPECT_TRUE(cAsserts.Has("dir<4"));
}

// Tries both sides of the range: 0, -3 and 256 must each raise one assertion and take no sprite,
// while 255 must work.
TEST_F(EffectTest, AnAfterImageNeedsOneTo255Frames)
{
	CAssertCapture cAsserts;
	const int nFree = EffectFreeSprites();
	InProcess([] {
		for (int nFrames : {0, -3, 256}) CZanzou::Create(40, 40, nFrames, BODY_ROW, 4);
	});
	EXPECT_EQ(nFree, EffectFreeSprites());
	EXPECT_EQ(3u, cAsserts.Count());
	// With 255 frames the alpha step is 1, so after 254 frames alpha is 1, the faintest still
	// shown, and one frame later the sprite is gone.
	InProcess([] { CZanzou::Create(40, 40, 255, BODY_ROW, 4); });
	Frames(254);
	ExpectPicture(EffectLayer(4).mapSprites.at(0), 96, 0, 16, 24, 0);
	EXPECT_EQ(1, EffectLayer(4).mapSprites.at(0).alpha);
	Frames(1);
	EXPECT_TRUE(EffectLayer(4).mapSprites.empty());
}

// The two drops differ in direction and in the fourth argument, which asks for the sound.
// Comparing the whole list proves that the sound was played once and that nothing else was.
TEST_F(EffectTest, ADropPlaysTheSplashOnlyWhenAsked)
{
	InProcess([] {
		CMizushibuki::Create(40, 40, 1, 0, 0);
		CMizushibuki::Create(40, 40, 0, 1, 0);
	});
	EXPECT_EQ(std::vector<int>{SE_SPLASH}, SoundsPlayed());
}

// The motion table checks only that a tinted drop has the SPR_COLOR flag; this checks the colour
// that goes with it.
TEST_F(EffectTest, ATintedDropTakesTheTintOfPoisonedWater)
{
	InProcess([] { CMizushibuki::Create(40, 40, 0, 0, 1); });
	EXPECT_EQ(0xC800B400u, EffectLayer(4).mapSprites.at(0).color);
}

}  // namespace
