#include <gtest/gtest.h>

#include <cmath>

#include "system/random.h"
#include "tests/fixtures/monstest.h"

namespace {

// The small bat's flight: the heading turns by the turn rate, then the
// ground point moves along it.
struct BatMinFlight {
	float x, y;
	float fHeading = 0.1f;
	float fTurn = 0.2f;

	void Move(float fSpeed)
	{
		fHeading += fTurn;
		x += fSpeed * std::cos(fHeading);
		y += fSpeed * std::sin(fHeading);
	}
	// The dive's steering toward the point.
	void Steer(float tx, float ty)
	{
		const float s = std::sin(fHeading) * (tx - x) - std::cos(fHeading) * (ty - y);
		fTurn = s < -0.2f ? std::min(fTurn + 0.07f, 0.2f) : std::max(fTurn - 0.07f, -0.2f);
	}
};

class BatMinTest : public MonsTest {
protected:
	static constexpr int ITEM_LAYER = 7;
	static constexpr int FRAGMENT_LAYER = 8;
	static constexpr int CIRCLE_MOVES = 120;
	static constexpr int CHASE_MOVES = 45;
	static constexpr int SHOOT_FRAMES = 120;
	static constexpr int POSE_H = 24;
	// Frames until the body first leaves its place of creation (the first circling move); -1 for none.
	int StepUntilItFlies(int nMax)
	{
		const CMapSpritePrm b = Body();
		for (int i = 1; i <= nMax; ++i) {
			Step();
			if (Body().x != b.x || Body().y != b.y) return i;
		}
		return -1;
	}
	void ExpectAt(const BatMinFlight& f, float fBodyDy)
	{
		EXPECT_EQ(Shadow().x, (int)f.x);
		EXPECT_EQ(Shadow().y, (int)f.y);
		EXPECT_EQ(Body().x, (int)f.x);
		EXPECT_EQ(Body().y, (int)(f.y + fBodyDy));
	}
	static bool IsInPose() { return Body().h == POSE_H; }
	// The fireballs in flight, by their cells' row.
	static int Fireballs()
	{
		int n = 0;
		for (const CMapSpritePrm& s : LayerOf(Mons(), MONS_BODY_LAYER).mapSprites) n += s.v == 240;
		return n;
	}
};

TEST_F(BatMinTest, OnScreenItCirclesThenDivesAtThePlayerSteeringAndCirclesAgainInTheSenseTheDiveLeft)
{
	BuildMons({"@MONS BATMIN 100 80 NULL"});
	ASSERT_GT(StepUntilItFlies(10), 0);
	BatMinFlight f = {100, 80};
	int nFrame = 0;
	const auto ExpectCircling = [&](int nMoves) {
		for (int n = 1; n <= nMoves; ++n) {
			SCOPED_TRACE(n);
			if (n % 4 == 0) nFrame = (nFrame + 1) % 3;
			f.Move(0.8f);
			ExpectAt(f, -16);
			EXPECT_EQ(Body().u, 144 + 16 * nFrame);
			EXPECT_EQ(Body().v, 192);
			Step();
		}
	};
	ExpectCircling(CIRCLE_MOVES);
	ExpectAt(f, -16);  // the frame it turns to the dive
	Step();
	for (int n = 1; n <= CHASE_MOVES; ++n) {
		SCOPED_TRACE(n);
		if (n % 4 == 0) nFrame = (nFrame + 1) % 3;
		f.Steer((float)gAPPWORK.PlayerX, (float)gAPPWORK.PlayerY);
		f.Move(1.2f);
		ExpectAt(f, -16);
		EXPECT_EQ(Body().u, 144 + 16 * nFrame);
		Step();
	}
	ExpectAt(f, -16);  // back to circling
	Step();
	EXPECT_NE(f.fTurn, 0.2f);
	ExpectCircling(CIRCLE_MOVES);
}

TEST_F(BatMinTest, OffScreenItWaitsWhereItIsAndCannotBeKilled)
{
	BuildMons({"@MONS BATMIN 300 80 *DEAD"});
	Steps(20);
	EXPECT_EQ(Body().x, 300);
	EXPECT_EQ(Body().y, 80);
	Hit(HITKIND_SWORD);
	EXPECT_TRUE(SoundsPlayed().empty());
	EXPECT_EQ(Bodies(), 1u);
	EXPECT_EQ(Body().x, 300);
}

// After each circle the shooting variant hovers in its pose or dives, by one
// GetRandomN(2); the plain one always dives.
TEST_F(BatMinTest, OnlyTheShootingVariantHoversInItsPoseAndOnlyWithEvenChances)
{
	for (const char* pLine : {"@MONS BATMIN 100 80 NULL BIT(0)", "@MONS BATMIN 100 80 NULL"}) {
		SCOPED_TRACE(pLine);
		const bool bShooter = std::string(pLine).find("BIT(0)") != std::string::npos;
		int nHovers = 0;
		const int RUNS = 12;
		for (int i = 0; i < RUNS; ++i) {
			BuildMons({pLine});
			SeedRandom(i * 5);
			ASSERT_GT(StepUntilItFlies(10), 0);
			EXPECT_EQ(Body().v, bShooter ? 176 : 192);
			Steps(CIRCLE_MOVES + 1);  // the last move, the frame it turns, its first frame after
			if (IsInPose()) {
				++nHovers;
				const CMapSpritePrm s = Shadow();
				for (int n = 1; n <= SHOOT_FRAMES; ++n) {
					SCOPED_TRACE(n);
					EXPECT_TRUE(IsInPose());
					EXPECT_EQ(Body().u, 128);
					EXPECT_EQ(Body().v, 176);
					EXPECT_EQ(Shadow().x, s.x);
					EXPECT_EQ(Shadow().y, s.y);
					EXPECT_EQ(Body().x, s.x);
					EXPECT_EQ(Body().y, s.y - 18);
					EXPECT_EQ(Fireballs(), n / 32);  // one every 32 frames while it is on screen
					Step();
				}
				EXPECT_FALSE(IsInPose());  // the frame it turns to the dive, out of the pose
				Step();
				EXPECT_NE(Shadow().x * 1000 + Shadow().y, s.x * 1000 + s.y);  // diving
			}
			if (!bShooter) {
				EXPECT_EQ(Fireballs(), 0);
			}
			EndStage();
		}
		if (bShooter) {
			EXPECT_GT(nHovers, 0);
			EXPECT_LT(nHovers, RUNS);
		} else {
			EXPECT_EQ(nHovers, 0);
		}
	}
}

TEST_F(BatMinTest, ItBurstsIntoFourFleshFragmentsAtItsBodyAndDropsNothing)
{
	for (int i = 0; i < 8; ++i) {
		SCOPED_TRACE(i);
		BuildMons({"@MONS BATMIN 100 80 *DEAD"});
		Steps(8);
		SeedRandom(i * 7);
		const CMapSpritePrm b = Body();
		Hit(HITKIND_SWORD);
		EXPECT_EQ(Bodies(), 0u);
		EXPECT_TRUE(LayerOf(Mons(), ITEM_LAYER).mapSprites.empty());
		const CLayerRecords r = LayerOf(Effect(), FRAGMENT_LAYER);
		ASSERT_EQ(r.mapSprites.size(), 4u);
		for (const CMapSpritePrm& s : r.mapSprites) {
			EXPECT_EQ(s.u, 96);  // flesh
			EXPECT_EQ(s.v, 72);
			EXPECT_NEAR(s.x, b.x, 3);
			EXPECT_NEAR(s.y, b.y, 3);
		}
		Steps(3);
		EXPECT_EQ(ScrGetWvar(0), 1);
		EndStage();
		ScrSetWvar(0, 0);
	}
}

}  // namespace
