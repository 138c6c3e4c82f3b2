/*
 * Checks the 2D matrix and vector helpers, and the chain of joints built on them, against numbers
 * worked out by hand. Vectors are rows, so in a product the left matrix acts first. The
 * SpriteChain fixture works out positions from the links' cLocal matrices, so an angle set by hand
 * shows after Update has run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "system/sprite/mat33.h"
#include "system/sprite/spritechain.h"

namespace {
constexpr float PI_F = std::numbers::pi_v<float>;
// The largest coordinate compared is 348, where neighbouring floats lie about 3e-5 apart, so the
// margin allows a few rounding steps.
constexpr float VEC2_EPS = 1e-4f;

void ExpectVec(const CVec2& v, float x, float y)
{
	EXPECT_NEAR(v.x, x, VEC2_EPS);
	EXPECT_NEAR(v.y, y, VEC2_EPS);
}
}

TEST(Mat33, ProductAppliesLeftOperandFirst)
{
	// (1, 1) doubles to (2, 2) and moves to (12, 2). With the operands swapped it moves to (11, 1)
	// first and then doubles to (22, 2).
	ExpectVec(Transform2(Mul33(MakeScale33(2), MakeTranslate33(10, 0)), CVec2(1, 1)), 12, 2);
	ExpectVec(Transform2(Mul33(MakeTranslate33(10, 0), MakeScale33(2)), CVec2(1, 1)), 22, 2);
}

TEST(Mat33, RotationTurnsRowVectorsTowardPositiveY)
{
	ExpectVec(Transform2(MakeRotate33(PI_F / 2), CVec2(1, 0)), 0, 1);
	ExpectVec(Transform2(MakeRotate33(PI_F / 2), CVec2(0, 1)), -1, 0);
}

// A quad corner scaled about its centre, turned, then moved.
TEST(Mat33, QuadCornerChain)
{
	// (-4, 0) scales to (-8, 0), turns to (0, -8) and moves to (50, 52).
	CMat33 m = Mul33(Mul33(MakeScale33(2), MakeRotate33(PI_F / 2)), MakeTranslate33(50, 60));
	ExpectVec(Transform2(m, CVec2(-4, 0)), 50, 52);
}

TEST(Mat33, IdentityAndTranslateLayout)
{
	ExpectVec(Transform2(MAT33_IDENTITY, CVec2(3, -7)), 3, -7);
	CMat33 t = MakeTranslate33(5, 6);
	// With row vectors the offset sits in the third row; the third column stays 0, 0, 1.
	EXPECT_EQ(t.m[2][0], 5.0f);
	EXPECT_EQ(t.m[2][1], 6.0f);
	EXPECT_EQ(t.m[2][2], 1.0f);
	EXPECT_EQ(t.m[0][2], 0.0f);
}

TEST(Vec2Ops, Products)
{
	CVec2 a(1, 2), b(3, 4);
	EXPECT_FLOAT_EQ(Dot2(a, b), 11.0f);
	// 1*4 - 2*3 = -2, so the sign depends on the order of the operands.
	EXPECT_FLOAT_EQ(Cross2(a, b), -2.0f);
	ExpectVec(Scale2(a, 3), 3, 6);
	a += b;
	ExpectVec(a, 4, 6);
}

TEST(Vec2Ops, Normalize)
{
	ExpectVec(Normalize2(3, 4), 0.6f, 0.8f);
	ExpectVec(Normalize2(0, 0), 1, 0);
	// Vectors this short count as zero and give (1, 0). The next one, with length squared 1e-6, is
	// still normalized.
	ExpectVec(Normalize2(0.0001f, 0.0001f), 1, 0);  // length squared 2e-8
	ExpectVec(Normalize2(0, -0.001f), 0, -1);
}

namespace {
// A chain with its first link at (x, y) and n links of length 8 and angle 0.
class SpriteChain : public ::testing::Test {
protected:
	void Build(int n, float x = 100, float y = 100)
	{
		// Update leaves the first link's matrix alone, so the placement is set here by hand.
		cChain.cLinks[0].cLocal = MakeTranslate33(x, y);
		for (int i = 0; i < n; i++) cChain.AddLink();
		cChain.Update();
	}

	// The owner's placement: locals multiplied from the first link on.
	CVec2 LinkPosition(int nLink) const
	{
		CMat33 acc = MAT33_IDENTITY;
		// The child's matrix goes on the left: it acts first, within its parent's space.
		for (int i = 0; i <= nLink; i++) acc = Mul33(cChain.cLinks[i].cLocal, acc);
		return Transform2(acc, CVec2(0, 0));
	}

	CVec2 Tip() const { return LinkPosition(cChain.nLinkNum - 1); }

	CSpriteChain cChain;
};
}

TEST_F(SpriteChain, StartsEmptyWithDetachedLinks)
{
	EXPECT_EQ(cChain.nLinkNum, 0);
	EXPECT_FLOAT_EQ(cChain.fMaxAngle, PI_F / 4);
	for (const CChainLink& link : cChain.cLinks) {
		EXPECT_EQ(link.pParent, nullptr);
		ExpectVec(Transform2(link.cLocal, CVec2(2, 3)), 2, 3);
	}
}

TEST_F(SpriteChain, StraightChainTip)
{
	Build(9);
	EXPECT_EQ(cChain.nLinkNum, 9);
	// Nine links have eight steps between them: 100 + 8*8 = 164.
	ExpectVec(Tip(), 100, 164);
	EXPECT_EQ(cChain.cLinks[0].pParent, nullptr);
	for (int i = 1; i < 9; i++) EXPECT_EQ(cChain.cLinks[i].pParent, &cChain.cLinks[i - 1]);
}

TEST_F(SpriteChain, AngleTurnsChildrenAboutTheJoint)
{
	Build(3);
	cChain.cLinks[1].fAngle = PI_F / 2;
	cChain.Update();
	ExpectVec(LinkPosition(1), 100, 108);
	// An angle turns what hangs on the link, not the link's own origin: the step (0, 8) becomes
	// (-8, 0), so 100 goes to 92.
	ExpectVec(LinkPosition(2), 92, 108);
}

TEST_F(SpriteChain, AddLinkStopsAtThirtyTwo)
{
	Build(40);
	EXPECT_EQ(cChain.nLinkNum, CSpriteChain::LINK_MAX);
	// Eight of the forty links are refused without harm to the chain, and the tip is 31 steps from
	// the first link.
	ExpectVec(Tip(), 100, 100 + 31 * 8);
}

TEST_F(SpriteChain, ReachBendsTowardTarget)
{
	Build(9);
	// The target lies about 64 from joint 1, and the links beyond it span 56, so the tip can come
	// near but not touch.
	const float tx = 160, ty = 130;
	auto distance = [&] {
		CVec2 t = Tip();
		return std::hypot(t.x - tx, t.y - ty);
	};
	float before = distance();
	cChain.Reach(tx, ty);
	// Target to the right of a chain hanging down +y: joints turn negative.
	for (int i = 1; i < 8; i++) EXPECT_LT(cChain.cLinks[i].fAngle, 0.0f) << i;
	// The last link has nothing after it to aim, and the first belongs to the owner; neither is
	// turned.
	EXPECT_EQ(cChain.cLinks[8].fAngle, 0.0f);
	EXPECT_EQ(cChain.cLinks[0].fAngle, 0.0f);
	for (int n = 0; n < 200; n++) cChain.Reach(tx, ty);
	EXPECT_LT(distance(), before / 4);
}

TEST_F(SpriteChain, ReachFirstStepIsTwoPercentOfTheTipAngle)
{
	Build(3);
	// Joint 1 at (100, 108), tip at (100, 116); target straight to the right.
	cChain.Reach(108, 108);
	// From the joint the tip points along (0, 8) and the target along (8, 0), a quarter turn in
	// the negative direction. Two percent of it is about -0.0314.
	EXPECT_NEAR(cChain.cLinks[1].fAngle, -PI_F / 2 * 0.02f, 1e-5f);
}

TEST_F(SpriteChain, ReachKeepsAnglesWithinLimit)
{
	Build(12);
	for (int n = 0; n < 2000; n++) {
		cChain.Reach(-5000, -3000);
		for (int i = 1; i < 12; i++) {
			ASSERT_LE(cChain.cLinks[i].fAngle, cChain.fMaxAngle);
			ASSERT_GE(cChain.cLinks[i].fAngle, -cChain.fMaxAngle);
		}
	}
	bool bAtLimit = false;
	// Exact equality is meant: a joint at its limit holds fMaxAngle itself.
	for (int i = 1; i < 12; i++) bAtLimit |= std::fabs(cChain.cLinks[i].fAngle) == cChain.fMaxAngle;
	EXPECT_TRUE(bAtLimit);
}

TEST_F(SpriteChain, ReachLeavesAlignedJointsAlone)
{
	Build(9);
	cChain.Reach(100, 400);
	for (int i = 0; i < 9; i++) EXPECT_EQ(cChain.cLinks[i].fAngle, 0.0f) << i;
	ExpectVec(Tip(), 100, 164);
}

// The target straight behind the joint: in this placement the dot rounds to
// just below -1, and the joint still turns by half a turn times 0.02.
TEST_F(SpriteChain, ReachTargetBehindJointStaysFinite)
{
	const float th = 11 * 0.000123f;
	const float ox = 17.3f + 11 * 0.01f;
	Build(3);
	cChain.cLinks[0].cLocal = Mul33(MakeRotate33(th), MakeTranslate33(ox, -4.1f));
	cChain.Update();
	CVec2 joint = LinkPosition(1);
	CVec2 tip = Tip();
	// The tip's offset from the joint, mirrored and tripled, puts the target exactly half a turn
	// away.
	cChain.Reach(joint.x - (tip.x - joint.x) * 3, joint.y - (tip.y - joint.y) * 3);
	EXPECT_NEAR(cChain.cLinks[1].fAngle, PI_F * 0.02f, 1e-6f);
}

TEST_F(SpriteChain, UpdateKeepsTheFirstLinkLocal)
{
	Build(4, 30, 40);
	cChain.cLinks[0].fAngle = 1.0f;
	cChain.Update();
	ExpectVec(LinkPosition(0), 30, 40);
	// The first link's angle has no effect: three steps of 8 straight down from 40 give 64.
	ExpectVec(Tip(), 30, 64);
}
