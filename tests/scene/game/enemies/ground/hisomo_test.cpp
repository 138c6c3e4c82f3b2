/*
 * Follows the lurker through its cycle: hidden for 180 frames, 112 frames of rising, 300 of
 * chasing, 112 of sinking, and hidden again. The tests step the stage and read its sprite on layer
 * 9, while stones, dust and slime are counted in the effects' process. It harms only once fully
 * risen, so tests that strike it first wait until it shows and then step through the whole rise.
 */
#include <gtest/gtest.h>

#include <vector>

#include "scene/soundslot.h"
#include "tests/fixtures/monstest.h"

namespace {

constexpr int HISOMO_LAYER = 9;
constexpr int HISOMO_HIDDEN = 180;  // frames it stays down on its own
constexpr int HISOMO_RISE_FRAME = 16;
constexpr int HISOMO_RISE = 7 * HISOMO_RISE_FRAME;
constexpr int HISOMO_CHASE = 300;
constexpr int HISOMO_STUN_STEPS = 151;
constexpr int HISOMO_STONE_LAYER = 8;  // the debris in the effects' process
constexpr int HISOMO_PUFF_LAYER = 0;
constexpr uint16_t HISOMO_SLIME_U = 96;  // the slime fragment's cell
// The rise frames by u and v.
constexpr uint16_t HISOMO_U[] = {192, 208, 224, 240, 192, 208, 224, 240};
// The u values repeat after four frames, so v is needed to tell them apart: frame 0 is (192, 112)
// and frame 4 is (192, 128).
constexpr uint16_t HISOMO_V[] = {112, 112, 112, 112, 128, 128, 128, 128};

class HisomoTest : public MonsTest {
protected:
	void Build() { BuildMons({"@MONS HISOMO 200 120 *DEAD"}); }
	static CMapSpritePrm Lurker() { return Body(HISOMO_LAYER); }
	// Hiding sets a flag and leaves the sprite in its layer, so its position can be read while it
	// is down.
	static bool IsShown() { return !(Lurker().flags & SPR_HIDE); }
	static int RiseFrame()
	{
		for (int i = 0; i < 8; ++i)
			if (Lurker().u == HISOMO_U[i] && Lurker().v == HISOMO_V[i]) return i;
		return -1;
	}
	// Steps until it shows; the frames taken.
	int StepsUntilShown()
	{
		int n = 0;
		for (; n < 1000 && !IsShown(); ++n) Step();
		return n;
	}
	void HitLurker(uint32_t nKind) { HitBody(Lurker(), HITGROUP_ATTACK, nKind); }
	static size_t Debris() { return LayerOf(Effect(), HISOMO_STONE_LAYER).mapSprites.size(); }
	static size_t Puffs() { return LayerOf(Effect(), HISOMO_PUFF_LAYER).mapSprites.size(); }
	static size_t SlimeFragments()
	{
		size_t n = 0;
		// Stones and slime fragments share layer 8, so the fragments are told apart by their
		// cell's u; each match adds 1.
		for (const CMapSpritePrm& f : LayerOf(Effect(), HISOMO_STONE_LAYER).mapSprites) n += f.u == HISOMO_SLIME_U;
		return n;
	}
};

TEST_F(HisomoTest, HiddenItRises180FramesLaterOnItsOwnOver112FramesThrowingUpStonesAndDustEvery32)
{
	Build();
	EXPECT_FALSE(IsShown());
	EXPECT_EQ(Lurker().x, 200);
	EXPECT_FALSE(IsMonsInRect(0, 0, 1000, 1000));
	const int nHidden = StepsUntilShown();
	EXPECT_GE(nHidden, HISOMO_HIDDEN - 10);  // counted from its creation in the first frames
	EXPECT_LE(nHidden, HISOMO_HIDDEN + 1);
	EXPECT_EQ(RiseFrame(), 0);
	std::vector<int> frames, bursts, puffs;
	for (int i = 1; i <= HISOMO_RISE; ++i) {
		const size_t nDebris = Debris(), nPuffs = Puffs();
		Step();
		// A burst shows as exactly two more pieces across one step. The last comes at 96, since
		// the next multiple of 32, 128, lies beyond the rise's 112 frames.
		if (Debris() == nDebris + 2) bursts.push_back(i);
		if (Puffs() > nPuffs) puffs.push_back(i);
		if (i % HISOMO_RISE_FRAME == 0) frames.push_back(RiseFrame());
		EXPECT_EQ(IsMonsInRect(200, 120, 16, 16), i == HISOMO_RISE) << i;
	}
	EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
	EXPECT_EQ(bursts, (std::vector<int>{32, 64, 96}));
	EXPECT_EQ(puffs, bursts);
}

TEST_F(HisomoTest, TheHerosStepStartsTheRiseAtOnceAndSwordsPassThroughItWhileHidden)
{
	Build();
	Steps(10);
	HitLurker(HITKIND_SWORD);
	EXPECT_TRUE(SoundsPlayed().empty());
	EXPECT_FALSE(IsShown());
	{
		TestArea cHero(200, 120, 16, 16, HITGROUP_PLAYER, 0);
		Steps(2);
	}
	// Far fewer than 180 frames have passed, so the rise can only come from the hero's area.
	EXPECT_TRUE(IsShown());
	EXPECT_EQ(Lurker().x, 200);
}

// The hero at (40, 40) lies up and to the left.
TEST_F(HisomoTest, RisenItChasesTheHeroAPixelEveryOtherFrameFor300FramesSinksAndRisesAgain181FramesLater)
{
	Build();
	StepsUntilShown();
	Steps(HISOMO_RISE);
	ASSERT_TRUE(IsMonsInRect(0, 0, 1000, 1000));
	int x = Lurker().x, y = Lurker().y;
	int nMoves = 0;
	for (int i = 0; i < HISOMO_CHASE; ++i) {
		Step();
		const int d = std::abs(Lurker().x - x) + std::abs(Lurker().y - y);
		// The distance adds both axes, so a limit of 1 also rules out a diagonal step.
		EXPECT_LE(d, 1) << i;
		nMoves += d;
		x = Lurker().x;
		y = Lurker().y;
	}
	EXPECT_EQ(nMoves, HISOMO_CHASE / 2);
	// The sum started at 320, and 150 single-pixel moves could bring it down to 170 at best; below
	// 220 means that most of them led toward the hero.
	EXPECT_LT(x + y, 200 + 120 - 100);
	Step();
	EXPECT_TRUE(IsShown());
	for (int i = 1; i <= HISOMO_RISE; ++i) {
		Step();
		// At step 16 the picture is back at frame 6 and at step 96 at frame 1. Step 112 is left
		// out because the lurker is hidden by then.
		if (i % HISOMO_RISE_FRAME == 0 && i < HISOMO_RISE) { EXPECT_EQ(RiseFrame(), 7 - i / HISOMO_RISE_FRAME) << i; }
	}
	EXPECT_FALSE(IsShown());
	EXPECT_FALSE(IsMonsInRect(0, 0, 1000, 1000));
	EXPECT_EQ(Lurker().x, x);
	EXPECT_EQ(StepsUntilShown(), HISOMO_HIDDEN + 1);  // up again with nobody near
}

TEST_F(HisomoTest, ABoomerangStunsItFor151FramesThatASecondOneDoesNotLengthenAndASwordHurtsItThere)
{
	Build();
	StepsUntilShown();
	Steps(HISOMO_RISE + 20);
	HitLurker(HITKIND_BOOMERANG);
	EXPECT_EQ(SoundsPlayed(), (std::vector<int>{SE_KILL, SE_KILL}));
	const CMapSpritePrm b = Lurker();
	Steps(60);
	HitLurker(HITKIND_BOOMERANG);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_KILL});
	// The 60 steps and two for the second hit are already spent, so 89 more complete the 151
	// counted from the first boomerang.
	for (int i = 62; i < HISOMO_STUN_STEPS; ++i) {
		ASSERT_EQ(Lurker().x, b.x) << i;
		ASSERT_EQ(Lurker().y, b.y) << i;
		Step();
	}
	Steps(4);
	EXPECT_NE(Lurker().x + Lurker().y, b.x + b.y);  // chasing again
	HitLurker(HITKIND_BOOMERANG);
	// This read throws away the boomerang's sounds, so the check below sees the sword's alone.
	SoundsPlayed();
	HitLurker(HITKIND_SWORD);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_HIT});
	EXPECT_TRUE(IsFlashing(HISOMO_LAYER));
}

// The stun counts none of the chase's frames: after it the lurker chases
// the whole 300 frames again, a pixel every other frame, then stands to sink.
TEST_F(HisomoTest, AfterAStunItChasesAFull300FramesBeforeItSinks)
{
	Build();
	StepsUntilShown();
	Steps(HISOMO_RISE + 20);
	HitLurker(HITKIND_BOOMERANG);
	Steps(HISOMO_STUN_STEPS - 1);
	int x = Lurker().x, y = Lurker().y;
	int nMoves = 0;
	for (int i = 0; i < HISOMO_CHASE; ++i) {
		Step();
		nMoves += std::abs(Lurker().x - x) + std::abs(Lurker().y - y);
		x = Lurker().x;
		y = Lurker().y;
	}
	// The lurker had chased for 20 frames before the stun; if those still counted, only 280 would
	// be left and the moves would come to about 140.
	EXPECT_EQ(nMoves, HISOMO_CHASE / 2);
	Steps(HISOMO_RISE_FRAME);
	EXPECT_EQ(Lurker().x, x);
	EXPECT_EQ(Lurker().y, y);
}

TEST_F(HisomoTest, ItDiesIntoSlimeFragmentsWithoutADropAndRaisesItsLabelOnce)
{
	gGAMEDATA.Item |= 1 << ITEMBIT_SWORD3;
	Build();
	StepsUntilShown();
	Steps(HISOMO_RISE + 2);
	HitLurker(HITKIND_SWORD);
	EXPECT_EQ(Bodies(HISOMO_LAYER), 0u);
	EXPECT_EQ(SlimeFragments(), 4u);
	Steps(3);
	EXPECT_EQ(ScrGetWvar(0), 1);
	EXPECT_EQ(LayerOf(Mons(), 7).mapSprites.size(), 0u);  // no drop
}

}  // namespace
