#include <gtest/gtest.h>

#include <cmath>

#include "scene/game/objects/hazards/takansetu.h"
#include "tests/fixtures/hazardtest.h"

namespace {

constexpr int LAYER = 8;

class TakansetuTest : public HazardTest {
protected:
	// The point of part i (in the order made): its sprite's corner and 4.
	static std::pair<int, int> Point(size_t i)
	{
		const CLayerRecords r = LayerOf(Mons(), LAYER);
		if (r.mapSprites.size() <= i) return {-1, -1};
		return {r.mapSprites[i].x + 4, r.mapSprites[i].y + 4};
	}
	void BuildChain(std::initializer_list<const char*> parts)
	{
		Build("@PLAYER POS 40 40 VEC_D", parts);
	}
};

TEST_F(TakansetuTest, EachTypeMovesThePartsAfterIt)
{
	// A root at (160, 160) of a type that turns or of none, with a rigid part 32 to its right;
	// the phase after n of the root's steps, the child a frame behind it.
	struct Case {
		const char* pRoot;
		double fStep;
		double (*pX)(double fPhase);  // the child's x offset from the root
		double (*pY)(double fPhase);
	};
	const Case CASES[] = {
		{"@MONS TAKANSETU 00 160 160", 0.02, [](double) { return 32.0; }, [](double) { return 0.0; }},
		{"@MONS TAKANSETU 01 160 160", 0.02, [](double a) { return 32 * std::cos(a); },
			[](double a) { return 32 * std::sin(a); }},
		{"@MONS TAKANSETU 03 160 160", 0.02, [](double a) { return 32 * std::cos(std::cos(a)); },
			[](double a) { return 32 * std::sin(std::cos(a)); }},
	};
	for (const Case& c : CASES) {
		SCOPED_TRACE(c.pRoot);
		BuildChain({"@MONS TAKANSETU MAKE", c.pRoot, "@MONS TAKANSETU 00 32 0"});
		Steps(99);
		const int n = 100;  // the root's steps so far
		EXPECT_EQ(Point(0), std::make_pair(160, 160));  // a root stands at its offset
		const double fPhase = c.fStep * (n - 1);       // the root's phase when the child read its frame
		EXPECT_NEAR(Point(1).first, 160 + c.pX(fPhase), 1.0);
		EXPECT_NEAR(Point(1).second, 160 + c.pY(fPhase), 1.0);
		EndStage();
	}
}

TEST_F(TakansetuTest, ASlidingPartCarriesThePartsAfterItBetweenHalfAndOneAndAHalfItsOffset)
{
	BuildChain({"@MONS TAKANSETU MAKE", "@MONS TAKANSETU 00 100 160", "@MONS TAKANSETU 02 40 0",
		"@MONS TAKANSETU 00 0 20"});
	int nMin = 1000, nMax = 0;
	for (int i = 0; i < 160; ++i) {  // 2 pi / 0.04 frames
		Step();
		nMin = std::min(nMin, Point(1).first);
		nMax = std::max(nMax, Point(1).first);
		EXPECT_EQ(Point(2).second, 180);
	}
	EXPECT_EQ(nMin, 120);
	EXPECT_EQ(nMax, 159);  // the sine of whole steps stays short of 1: 159.99
}

TEST_F(TakansetuTest, SpinningPartsInARowCompoundTheirSpins)
{
	BuildChain({"@MONS TAKANSETU MAKE", "@MONS TAKANSETU 01 160 160", "@MONS TAKANSETU 01 32 0",
		"@MONS TAKANSETU 00 32 0"});
	Steps(199);
	// After 200 frames: the second part at 2 radians round the root, the
	// third at 2 more round the second, each a frame behind its parent.
	const double a1 = 0.02 * 199, a2 = 0.02 * 198;
	const double x2 = 160 + 32 * std::cos(a1), y2 = 160 + 32 * std::sin(a1);
	EXPECT_NEAR(Point(1).first, x2, 1.0);
	EXPECT_NEAR(Point(1).second, y2, 1.0);
	const double a1b = 0.02 * 198;  // the root's phase when the second part's frame was read
	EXPECT_NEAR(Point(2).first, 160 + 32 * std::cos(a1b) + 32 * std::cos(a1b + a2), 1.5);
	EXPECT_NEAR(Point(2).second, 160 + 32 * std::sin(a1b) + 32 * std::sin(a1b + a2), 1.5);
}

TEST_F(TakansetuTest, ABombFreezesAPartsSpinForThreeSecondsAndASwordOnlyRings)
{
	for (uint32_t nKind : {HITKIND_EXPLOSION, HITKIND_SWORD}) {
		SCOPED_TRACE(nKind);
		BuildChain({"@MONS TAKANSETU MAKE", "@MONS TAKANSETU 01 160 160", "@MONS TAKANSETU 00 32 0"});
		Steps(10);
		{
			TestArea cBlow(158, 158, 4, 4, HITGROUP_ATTACK, nKind);
			Step();
		}
		Steps(2);
		const std::pair<int, int> at = Point(1);
		Steps(170);
		if (nKind == HITKIND_EXPLOSION)
			EXPECT_EQ(Point(1), at);  // frozen
		else
			EXPECT_NE(Point(1), at);
		Steps(30);
		EXPECT_NE(Point(1), at);  // spinning again
		EXPECT_TRUE(IsMonsInRect(156, 156, 8, 8));  // it hurts the hero where it stands
		EndStage();
	}
}

// Before their first steps (made while their process waits), a root and the
// part hanging from it already stand at their points, their bodies with them.
TEST_F(TakansetuTest, PartsStandAtTheirPointsFromWhenTheyAreMade)
{
	Build("@PLAYER POS 40 40 VEC_D", {});
	{
		CContextScope scope(Mons());
		CTakansetu::Create00(CTakansetu::Create01(nullptr, 160, 120), 32, 8);
	}
	EXPECT_EQ(Point(0), std::make_pair(160, 120));
	EXPECT_EQ(Point(1), std::make_pair(192, 128));
	EXPECT_TRUE(IsMonsInRect(160, 120, 1, 1));
	EXPECT_TRUE(IsMonsInRect(192, 128, 1, 1));
	EXPECT_FALSE(IsMonsInRect(28, 4, 12, 12));
	EXPECT_FALSE(IsMonsInRect(164, 124, 8, 8));
}

TEST_F(TakansetuTest, MadeWithAFullPoolNothingIsLeftAndNoMatrixReturned)
{
	for (Full f : {MEMORY, SPRITES, TASKS}) {
		Build("@PLAYER POS 40 40 VEC_D", {});
		CMat33* pPart = reinterpret_cast<CMat33*>(1);
		ExpectBacksOut(f, [&] { pPart = CTakansetu::Create01(nullptr, 160, 160); });
		EXPECT_EQ(pPart, nullptr);
		EndStage();
	}
}

}  // namespace
