#include <gtest/gtest.h>

#include <vector>

#include "scene/game/enemies/armed/snake.h"
#include "scene/soundslot.h"
#include "system/gamedata/appwork.h"
#include "tests/fixtures/armedtest.h"

namespace {

// The snake (bank 2, row 128) on a field walled along its west edge; the
// hero stands in the row it will be in after 30 frames of wandering down
// from (160, 100), its shield turned away from the snake's way.
constexpr int SNAKE_X = 160, SNAKE_Y = 100;
constexpr int SNAKE_LOOKS_AT = 31;
constexpr int SNAKE_GLARE = 61;

class SnakeTest : public ArmedTest {
protected:
	void BuildInRow()
	{
		BuildWithHero("@PLAYER POS 60 130 VEC_U", {}, [] { Fill(0, 0, 0, 30, CHIP_WALL); });
		Make([] { CSnake::Create(SNAKE_X, SNAKE_Y, nullptr); });
	}
	static CMapSpritePrm Snake() { return FirstShowing(2, 128, 144); }
};

TEST_F(SnakeTest, FromItsThirtyFirstFrameItSeesTheHeroInItsRowGlaresAndCharges)
{
	BuildInRow();
	for (int n = 1; n < SNAKE_LOOKS_AT; ++n) {
		Step();
		ASSERT_EQ(Snake().y, SNAKE_Y + n / 2) << n;  // wandering down, away from the hero's row
	}
	Step();  // it sees the hero: turned left, toward it
	const CMapSpritePrm s = Snake();
	EXPECT_EQ(s.y, SNAKE_Y + 15);
	EXPECT_EQ(s.u < 128, true);  // the left-facing frames are the downward ones
	int nFlips = 0;
	uint16_t u = s.u;
	for (int n = 1; n <= SNAKE_GLARE; ++n) {
		Step();
		ASSERT_EQ(Snake().x, SNAKE_X) << n;
		nFlips += Snake().u != u;
		u = Snake().u;
	}
	EXPECT_EQ(nFlips, 15);  // a wriggle every 4 frames
	// Charging: 3 pixels every other frame, past the hero, until its middle meets the wall.
	std::vector<int> xs;
	for (int n = 1; n <= 120; ++n) {
		gPLAYER.nInvincible = 60;
		Step();
		xs.push_back(Snake().x);
	}
	EXPECT_EQ(xs[0], SNAKE_X - 3);  // the count goes on from the glare's 61
	EXPECT_EQ(xs[1], SNAKE_X - 3);
	EXPECT_EQ(xs[2], SNAKE_X - 6);
	EXPECT_EQ(xs.back(), 13);  // its middle, 4 pixels in, stops at the wall
}

// A charge's end starts the wait of 31 frames again: it wanders 30 frames
// with the hero held in its row, and glares from the 31st.
TEST_F(SnakeTest, AfterAChargeItLooksAgainOnlyThirtyOneFramesLater)
{
	BuildInRow();
	Steps(SNAKE_LOOKS_AT + SNAKE_GLARE);
	int n = 0;
	for (int x = -1; Snake().x != x && n < 100; ++n) {
		x = Snake().x;
		gPLAYER.nInvincible = 60;
		Steps(2);
	}
	ASSERT_LT(n, 100);
	ASSERT_EQ(Snake().x, 13);
	// The hero's point is held where the snake's row and the far right meet.
	const auto StepInRow = [&] {
		gAPPWORK.PlayerX = 300;
		gAPPWORK.PlayerY = Snake().y + 16;
		Step();
	};
	int nMoves = 0;
	for (int m = 1; m < SNAKE_LOOKS_AT; ++m) {
		const CMapSpritePrm s = Snake();
		StepInRow();
		nMoves += Snake().x != s.x || Snake().y != s.y;
	}
	EXPECT_GE(nMoves, 10);
	const CMapSpritePrm s = Snake();
	for (int m = 0; m < 20; ++m) {
		StepInRow();
		ASSERT_EQ(Snake().x, s.x) << m;
		ASSERT_EQ(Snake().y, s.y) << m;
	}
	EXPECT_GE(Snake().u, 128);  // turned right, toward the held point
}

// However long it has wandered, it still sees a hero in its row.
TEST_F(SnakeTest, AfterWanderingLongerThanASixteenBitCountItStillSeesTheHero)
{
	constexpr int LONG_WANDER = 33000;
	BuildInRow();
	for (int n = 0; n < LONG_WANDER; ++n) {
		gAPPWORK.PlayerX = -500;  // in neither its row nor its column
		gAPPWORK.PlayerY = -500;
		gPLAYER.nInvincible = 60;
		Step();
	}
	const CMapSpritePrm s = Snake();
	for (int m = 0; m < 20; ++m) {
		gAPPWORK.PlayerX = 300;
		gAPPWORK.PlayerY = Snake().y + 16;
		gPLAYER.nInvincible = 60;
		Step();
		ASSERT_EQ(Snake().x, s.x) << m;  // glaring, still
		ASSERT_EQ(Snake().y, s.y) << m;
	}
}

TEST_F(SnakeTest, ABoomerangOnAGlaringSnakeStunsIt151FramesAndASecondDoesNotLengthenIt)
{
	BuildInRow();
	Steps(SNAKE_LOOKS_AT + 10);
	Hit(HITKIND_BOOMERANG);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_KILL});
	const CMapSpritePrm s = Snake();
	Steps(60);
	Hit(HITKIND_BOOMERANG);
	EXPECT_EQ(SoundsPlayed(), std::vector<int>{SE_KILL});
	int n = 62;
	for (; Snake().x == s.x && Snake().y == s.y && n < 400; ++n) Step();
	EXPECT_GT(n, 151);
	EXPECT_LT(n, 151 + 8);  // wandering again a frame or two after the stun's end
}

TEST_F(SnakeTest, TheShieldPushesItBackWithoutHarm)
{
	BuildInRow();
	const CMapSpritePrm s = Snake();
	{
		TestArea cShield(s.x - 6, s.y, 8, 16, HITGROUP_SHIELD, HITKIND_HARD);
		Step();
	}
	Step();
	EXPECT_TRUE(SoundsPlayed().empty());
	EXPECT_FALSE(IsFlashing());
	Steps(5);
	EXPECT_GT(Snake().x, s.x + 10);  // five frames of half the push-back
}

}  // namespace
