#include <gtest/gtest.h>

#include <cmath>

#include "scene/game/enemies/flyers/bat.h"
#include "scene/soundslot.h"
#include "tests/fixtures/monstest.h"

namespace {

constexpr int KNOCKBACK_MOVES = 10;
constexpr int STUN_STEPS = 151;

// The bat's wing beat, by the v of its cells.
constexpr uint16_t BEAT_V[] = {128, 144, 160, 144};

class BatTest : public MonsTest {
protected:
	// A room of 32 x 96 pixels from (192, 112); the bat starts flying down
	// along its right wall.
	void BuildInRoom()
	{
		BuildMons({"@MONS BAT 207 120"}, [] {
			Fill(11, 6, 14, 13, CHIP_WALL);
			Fill(12, 7, 13, 12, CHIP_FLOOR);
		});
	}
	// The ground point, from the shadow hanging under it.
	static int GroundX() { return Shadow().x + 8; }
	static int GroundY() { return Shadow().y; }
	// A hit from the left of the body, which knocks the bat to the right.
	void HitFromLeft(uint32_t nKind) { Hit(nKind, 0, 4, 8, 8); }
};

TEST_F(BatTest, ItFliesAPixelAFrameBobbingOverItsShadowAndBeatsItsWingsEveryTwoFrames)
{
	BuildMons({"@MONS BAT 200 120"});
	// Down, its first direction, until the counter reaches 32.
	const int nFlown = GroundY() - 120;
	ASSERT_GT(nFlown, 0);
	float fBob = 0;
	for (int i = 0; i < nFlown; ++i) fBob += 0.2f;
	for (int n = nFlown; n < 31; ++n) {
		SCOPED_TRACE(n);
		EXPECT_EQ(GroundX(), 200);
		EXPECT_EQ(GroundY(), 120 + n);
		EXPECT_EQ(Body().x, 184);
		EXPECT_EQ(Body().y, (int)((float)(120 + n) - 20 + 8 * std::sin(fBob)));
		EXPECT_EQ(Body().v, BEAT_V[n / 2 % 4]);
		EXPECT_EQ(Body().w, 32);
		EXPECT_EQ(Body().h, 16);
		EXPECT_EQ(Shadow().u, MONS_SHADOW_SMALL.u);
		EXPECT_EQ(Shadow().flags, SPR_ALPHA);
		EXPECT_EQ(Shadow().alpha, MONS_SHADOW_ALPHA);
		Step();
		fBob += 0.2f;
	}
}

TEST_F(BatTest, WallsTurnItAndItNeverEntersThem)
{
	BuildInRoom();
	int nTurns = 0;
	for (int i = 0; i < 1000; ++i) {
		const int x = GroundX(), y = GroundY();
		Step();
		ASSERT_FALSE(IsRectBlocked(GroundX(), GroundY(), 16, 16)) << i;
		if (x == GroundX() && y == GroundY()) ++nTurns;  // it met a wall and turned
	}
	EXPECT_GT(nTurns, 0);
}

TEST_F(BatTest, AHurtBatFlashesAndIsPushedHalfThePushBackForTenFrames)
{
	BuildMons({"@MONS BAT 200 120"});
	HitFromLeft(HITKIND_SWORD);
	ASSERT_EQ(SoundsPlayed(), std::vector<int>{SE_HIT});
	int x = GroundX(), y = GroundY();
	uint16_t v = Body().v;
	Step();
	const int nMoveX = GroundX() - x, nMoveY = GroundY() - y;
	EXPECT_GE(nMoveX, 4);  // a push-back of about 10 to the right, halved
	EXPECT_LE(nMoveX, 5);
	for (int i = 1; i <= KNOCKBACK_MOVES; ++i) {
		SCOPED_TRACE(i);
		EXPECT_EQ(GroundX(), x + nMoveX);
		EXPECT_EQ(GroundY(), y + nMoveY);
		EXPECT_EQ(Body().x, GroundX() - 16);
		EXPECT_EQ(Body().y, GroundY() - 16);
		EXPECT_NE(Body().v, v);  // a wing beat a frame
		EXPECT_TRUE(IsFlashing());
		x = GroundX();
		y = GroundY();
		v = Body().v;
		Step();
	}
	EXPECT_EQ(GroundX(), x);  // the knock-back is over
	EXPECT_EQ(GroundY(), y);
	EXPECT_FALSE(IsFlashing());
	EXPECT_TRUE(SoundsPlayed().empty());
}

TEST_F(BatTest, AgainstAWallTheKnockBackLeavesItWhereItIsStillFlashing)
{
	BuildInRoom();
	ASSERT_TRUE(IsRectBlocked(GroundX() + 1, GroundY(), 16, 16));
	HitFromLeft(HITKIND_SWORD);
	const int x = GroundX(), y = GroundY();
	for (int i = 0; i < KNOCKBACK_MOVES; ++i) {
		Step();
		EXPECT_EQ(GroundX(), x);
		EXPECT_EQ(GroundY(), y);
		EXPECT_TRUE(IsFlashing());
	}
}

TEST_F(BatTest, ABoomerangHoldsItStillFor151StepsAndAnotherDoesNotLengthenTheStun)
{
	for (bool bSecond : {false, true}) {
		SCOPED_TRACE(bSecond);
		BuildMons({"@MONS BAT 200 120"});
		Hit(HITKIND_BOOMERANG);
		const CMapSpritePrm b = Body();
		for (int i = 0; i < STUN_STEPS; ++i) {
			if (bSecond && i == 100) {
				Hit(HITKIND_BOOMERANG);
				EXPECT_EQ(SoundsPlayed(), (std::vector<int>{SE_KILL, SE_KILL, SE_KILL}));
				i += 1;
			} else {
				Step();
			}
			ASSERT_EQ(Body().x, b.x);
			ASSERT_EQ(Body().y, b.y);
			ASSERT_EQ(Body().v, b.v);
		}
		Step();
		EXPECT_TRUE(Body().x != b.x || Body().y != b.y);  // flying again
		EXPECT_FALSE(IsFlashing());
		EndStage();
	}
}

TEST_F(BatTest, ASwordDuringTheStunHurtsAndKnocksItBack)
{
	BuildMons({"@MONS BAT 200 120"});
	Hit(HITKIND_BOOMERANG);
	Steps(20);
	SoundsPlayed();
	HitFromLeft(HITKIND_SWORD);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_HIT});
	EXPECT_TRUE(IsFlashing());
	const int x = GroundX();
	Step();
	EXPECT_EQ(GroundX(), x + 5);
}

TEST_F(BatTest, ABatWithoutALabelRaisesNoEventAtDeath)
{
	BuildMons({"@MONS BAT 200 120"});
	Hit(HITKIND_ARROW);
	Steps(3);
	EXPECT_EQ(Bodies(), 0u);
	EXPECT_EQ(ScrGetWvar(0), 0);
}

}  // namespace
