#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "scene/game/hero/player.h"
#include "scene/soundslot.h"
#include "system/gamedata/gamedata.h"
#include "scene/game/enemies/armed/goburinking.h"
#include "tests/fixtures/armedtest.h"

namespace {

// The king's attack table: every blow hurts it, a boomerang too, and it has
// no guard; 20 hit points, 3 a blow at sword level 3.
constexpr int KING_SETTLE = 3;
constexpr int KING_HURT = 8;

const MonsAttackCase KING_CASES[] = {
	{"@MONS GOBURINKING 200 120 *DEAD", HITKIND_SWORD, ITEMBIT_SWORD3, {SE_HIT}, true, 7, KING_SETTLE, KING_HURT, -1},
	{"@MONS GOBURINKING 200 120", HITKIND_SWORD, -1, {SE_HIT}, true, 0, KING_SETTLE, KING_HURT, -1},
	{"@MONS GOBURINKING 200 120", HITKIND_BOOMERANG, -1, {SE_HIT}, true, 0, KING_SETTLE, KING_HURT, -1},
	{"@MONS GOBURINKING 200 120", HITKIND_EXPLOSION, -1, {SE_HIT}, true, 0, KING_SETTLE, KING_HURT, -1},
	{"@MONS GOBURINKING 200 120", HITKIND_FIRE, -1, {SE_HIT}, true, 0, KING_SETTLE, KING_HURT, -1},
};

class KingAttackTest : public MonsTest {};

TEST_F(KingAttackTest, EveryBlowHurtsItAndNoneStunsIt)
{
	for (const MonsAttackCase& c : KING_CASES) ExpectAttackCase(c, 0, 0);
}

// The king (bank 3, rows 160 to 223 from u 128) by the hero at (40, 40), on screen.
class KingTest : public ArmedTest {
protected:
	static CMapSpritePrm King() { return FirstShowing(3, 160, 224); }
	static void MakeKing(float x, float y)
	{
		Make([=] { CGoburinKing::Create(x, y, nullptr); });
	}
	// The boomerang's middle, from its shadow 8 left of it.
	static int BoomerangX() { return SpriteOf(Mons(), MONS_SHADOW_LAYER).x + 8; }
	static int BoomerangY() { return SpriteOf(Mons(), MONS_SHADOW_LAYER).y; }
};

// Walking 121 frames, winding up 21: the boomerang goes in the 142nd frame
// from 16 right of and below its corner, homes on the hero a pixel a frame
// on each axis (until it meets the hero, or for 60 frames) and comes back; the king stands until it is
// caught and then walks again.
TEST_F(KingTest, ItWalksWindsUpAndThrowsAHomingBoomerangThatItWaitsFor)
{
	BuildWithHero(HERO_AWAY, {});
	MakeKing(100, 60);
	const std::vector<int> throws = FramesWhenMore(142, [] { return Boomerangs(); });
	ASSERT_EQ(throws, std::vector<int>{142});
	const CMapSpritePrm k = King();
	EXPECT_EQ(BoomerangX(), k.x + 16 + 8);
	EXPECT_EQ(BoomerangY(), k.y + 16 + 8);
	for (int n = 1; n <= 20; ++n) {
		const int x = BoomerangX(), y = BoomerangY();
		gPLAYER.nInvincible = 60;
		Step();
		ASSERT_EQ(BoomerangX(), x - 1) << n;  // toward the hero up left
		ASSERT_EQ(BoomerangY(), y - 1) << n;
	}
	int n = 0;
	for (; Boomerangs() && n < 200; ++n) {
		gPLAYER.nInvincible = 60;
		Step();
		ASSERT_EQ(King().x, k.x);
		ASSERT_EQ(King().y, k.y);
	}
	ASSERT_LT(n, 200);
	Steps(4);
	EXPECT_TRUE(King().x != k.x || King().y != k.y);
}

// The boomerang it holds stays drawn over its body whichever way it faces,
// its back turned to the hero too.
TEST_F(KingTest, ItHoldsItsBoomerangOverItsBodyWhicheverWayItFaces)
{
	BuildWithHero("@PLAYER POS 112 24 VEC_D", {});
	MakeKing(100, 120);
	int nUp = 0;
	for (int n = 1; n <= 120; ++n) {
		gPLAYER.nInvincible = 60;
		Step();
		nUp += King().v == 192;
		ASSERT_GT(OrderOf(2, 224, 240), OrderOf(3, 160, 224)) << n;
	}
	EXPECT_GT(nUp, 0);
}

// Hurt as it walks it is knocked back 6 frames, flees 2 pixels a frame for
// 60 and winds up at once: the throw comes 88 frames after the hurt.
TEST_F(KingTest, AfterEveryHurtItFleesSixtyFramesAndThrowsAtOnce)
{
	// A room the view holds whole.
	BuildWithHero("@PLAYER POS 112 96 VEC_D", {}, [] {
		Fill(2, 2, 11, 2, CHIP_WALL);
		Fill(2, 9, 11, 9, CHIP_WALL);
		Fill(2, 2, 2, 9, CHIP_WALL);
		Fill(11, 2, 11, 9, CHIP_WALL);
	});
	MakeKing(128, 64);
	Steps(10);
	Hit(HITKIND_SWORD);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_HIT});
	Steps(6);
	std::vector<int> moves;
	for (int n = 1; n <= 60; ++n) {
		const CMapSpritePrm k = King();
		Step();
		moves.push_back(std::abs(King().x - k.x) + std::abs(King().y - k.y));
	}
	EXPECT_GE(std::count(moves.begin(), moves.end(), 2), 40);  // walls turn it now and then
	const std::vector<int> throws = FramesWhenMore(30, [] { return Boomerangs(); });
	EXPECT_EQ(throws, std::vector<int>{22});  // 1 + 21 frames of the wind-up
}

TEST_F(KingTest, HurtWhileItsBoomerangIsOutItGoesOnWaiting)
{
	BuildWithHero(HERO_AWAY, {});
	MakeKing(100, 60);
	Steps(145);
	ASSERT_EQ(Boomerangs(), 1u);
	Hit(HITKIND_SWORD);
	EXPECT_TRUE(Played(SoundsPlayed(), SE_HIT));
	Steps(6);
	const CMapSpritePrm k = King();
	int n = 0;
	for (; Boomerangs() && n < 300; ++n) {
		gPLAYER.nInvincible = 60;
		Step();
		ASSERT_EQ(King().x, k.x) << n;
		ASSERT_EQ(King().y, k.y) << n;
	}
	ASSERT_LT(n, 300);
}

TEST_F(KingTest, OffScreenItWalksOnWithoutAThrow)
{
	BuildWithHero(HERO_AWAY, {});
	MakeKing(600, 600);
	EXPECT_TRUE(FramesWhenMore(400, [] { return Boomerangs(); }).empty());
}

// The king dies while its boomerang flies: the boomerang ends in its next frame.
TEST_F(KingTest, ItsBoomerangEndsWhenItDies)
{
	gGAMEDATA.Item |= 1 << ITEMBIT_SWORD3;
	BuildWithHero(HERO_AWAY, {});
	MakeKing(100, 60);
	Steps(150);
	for (int i = 0; i < 7 && Showing(3, 160, 224).size(); ++i) {
		Hit(HITKIND_SWORD, -8, -16, 48, 48);
		Steps(6);
	}
	EXPECT_TRUE(Showing(3, 160, 224).empty());
	EXPECT_EQ(Boomerangs(), 0u);
	gGAMEDATA.Item = 0;
}

}  // namespace
