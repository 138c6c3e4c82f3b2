/*
 * Checks the 4x4 matrix builders, their products and the vector helpers against values worked out
 * by hand. Matrices act on column vectors, so a translation sits in the last column and the right
 * operand of a product acts first. Most matrix tests send points through a transform and compare
 * the result, which pins down signs and order as well as elements. Two tests write a result over
 * one of its operands, which the functions must allow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "libimgp/mat44.h"

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr float EPS = 1e-5f;

void ExpectVec(const Vec3& v, float x, float y, float z)
{
	EXPECT_NEAR(v.x, x, EPS);
	EXPECT_NEAR(v.y, y, EPS);
	EXPECT_NEAR(v.z, z, EPS);
}

Vec3 Apply(const Mat44& m, Vec3 p)
{
	Vec3 r;
	MatTransformPoint(&r, &p, &m);
	return r;
}

void ExpectMat(const Mat44& a, const Mat44& b)
{
	for (int i = 0; i < 4; i++)
		for (int j = 0; j < 4; j++) EXPECT_NEAR(a.m[i][j], b.m[i][j], EPS) << i << "," << j;
}
}

TEST(Mat44, BuildersFillEveryElement)
{
	Mat44 m;
	// Filled with 7 so that an element a builder fails to write shows up.
	for (auto& row : m.m)
		for (float& e : row) e = 7.0f;
	MatTranslate(&m, 1, 2, 3);
	const float translate[4][4] = {{1, 0, 0, 1}, {0, 1, 0, 2}, {0, 0, 1, 3}, {0, 0, 0, 1}};
	for (int i = 0; i < 4; i++)
		for (int j = 0; j < 4; j++) EXPECT_EQ(m.m[i][j], translate[i][j]);

	MatScale(&m, 2, 3, 4);
	const float scale[4][4] = {{2, 0, 0, 0}, {0, 3, 0, 0}, {0, 0, 4, 0}, {0, 0, 0, 1}};
	for (int i = 0; i < 4; i++)
		for (int j = 0; j < 4; j++) EXPECT_EQ(m.m[i][j], scale[i][j]);

	MatZero(&m);
	for (auto& row : m.m)
		for (float e : row) EXPECT_EQ(e, 0.0f);
}

TEST(Mat44, ProductAppliesRightOperandFirst)
{
	Mat44 t, s, ts;
	MatMul(&ts, MatTranslate(&t, 1, 2, 3), MatScale(&s, 2, 2, 2));
	// Scaling first gives (2, 2, 2), then the move gives (3, 4, 5). With the operands swapped, the
	// move comes first and the result is (4, 6, 8).
	ExpectVec(Apply(ts, Vec3(1, 1, 1)), 3, 4, 5);
	ExpectMat(MatProduct(t, s), ts);
	// Scale after the move.
	ExpectVec(Apply(MatProduct(s, t), Vec3(1, 1, 1)), 4, 6, 8);
}

TEST(Mat44, ProductIntoItsOwnOperand)
{
	Mat44 t, s, expected;
	MatTranslate(&t, 1, 2, 3);
	MatScale(&s, 2, 2, 2);
	// Worked out before the call below overwrites t.
	expected = MatProduct(t, s);
	MatMul(&t, &t, &s);
	ExpectMat(t, expected);
}

// Column vectors: each rotation turns by -a about its axis seen from the
// positive axis.
TEST(Mat44, RotationsTurnColumnVectors)
{
	struct Case {
		Mat44* (*pRotate)(Mat44*, float);
		Vec3 in;
		Vec3 out;
	};
	const Case cases[] = {
		{MatRotateX, Vec3(0, 1, 0), Vec3(0, 0, -1)},
		{MatRotateY, Vec3(1, 0, 0), Vec3(0, 0, 1)},
		{MatRotateZ, Vec3(1, 0, 0), Vec3(0, -1, 0)},
	};
	for (const Case& c : cases) {
		Mat44 m;
		c.pRotate(&m, PI / 2);
		ExpectVec(Apply(m, c.in), c.out.x, c.out.y, c.out.z);
		EXPECT_EQ(m.m[3][3], 1.0f);
	}
}

TEST(Mat44, PerspectiveMapsNearAndFarPlanes)
{
	const float fov = 0.785375f;
	Mat44 p;
	MatPerspective(&p, 1, 100, fov);
	// Depth runs from 0 on the near plane at 1 to 1 on the far plane at 100, and is negative
	// nearer than the near plane.
	EXPECT_NEAR(Apply(p, Vec3(0, 0, 1)).z, 0.0f, EPS);
	EXPECT_NEAR(Apply(p, Vec3(0, 0, 100)).z, 1.0f, EPS);
	EXPECT_LT(Apply(p, Vec3(0, 0, 0.5f)).z, 0.0f);

	// The cotangent of half the angle scales x and y alike, and the divide by z = 10 follows.
	float c = std::cos(fov / 2) / std::sin(fov / 2);
	Vec3 r = Apply(p, Vec3(2, -3, 10));
	EXPECT_NEAR(r.x, c * 2 / 10, EPS);
	EXPECT_NEAR(r.y, c * -3 / 10, EPS);
}

TEST(Mat44, LookAtAlongZIsIdentity)
{
	Vec3 eye(0, 0, 0), target(0, 0, 1), up(0, 1, 0);
	Mat44 v, id;
	MatLookAt(&v, &eye, &target, &up, 0);
	ExpectMat(v, *MatIdentity(&id));
}

TEST(Mat44, LookAtPutsTargetOnPositiveZ)
{
	Vec3 eye(10, 5, 0), target(0, 5, 0), up(0, 1, 0);
	Mat44 v;
	MatLookAt(&v, &eye, &target, &up, 0);
	// The eye looks along -x, so the target, 10 away, lands at z = 10 and the eye at the origin.
	ExpectVec(Apply(v, target), 0, 0, 10);
	ExpectVec(Apply(v, eye), 0, 0, 0);
	// Up stays up; x = up x z points to the right seen from the eye.
	ExpectVec(Apply(v, Vec3(10, 6, 0)), 0, 1, 0);
	ExpectVec(Apply(v, Vec3(10, 5, 1)), 1, 0, 0);
}

TEST(Mat44, LookAtRollTurnsAfterTheView)
{
	Vec3 eye(0, 0, 0), target(0, 0, 1), up(0, 1, 0);
	Mat44 v, rz;
	MatLookAt(&v, &eye, &target, &up, PI / 2);
	// The roll turns the view by the opposite angle of MatRotateZ, so a positive quarter turn
	// takes +x to +y.
	ExpectMat(v, *MatRotateZ(&rz, -PI / 2));
	ExpectVec(Apply(v, Vec3(1, 0, 0)), 0, 1, 0);
}

TEST(Vec3Ops, Arithmetic)
{
	Vec3 a(1, 2, 3), b(4, -5, 6), r;
	// The helpers return the output pointer, which lets each call be checked in place.
	ExpectVec(*Vec3Add(&r, &a, &b), 5, -3, 9);
	ExpectVec(*Vec3Sub(&r, &a, &b), -3, 7, -3);
	ExpectVec(*Vec3Scale(&r, &a, 2), 2, 4, 6);
	ExpectVec(*Vec3Scale(&r, 2, &a), 2, 4, 6);
	ExpectVec(*Vec3Div(&r, &a, 4), 0.25f, 0.5f, 0.75f);
	EXPECT_FLOAT_EQ(Vec3Dot(&a, &b), 12.0f);
	EXPECT_FLOAT_EQ(Vec3LengthSq(&a), 14.0f);
	Vec3 c(3, 0, 4);
	EXPECT_FLOAT_EQ(Vec3Length(&c), 5.0f);
	ExpectVec(*Vec3Normalize(&r, &c), 0.6f, 0, 0.8f);
}

TEST(Vec3Ops, CrossIsRightHanded)
{
	Vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1), r;
	ExpectVec(*Vec3Cross(&r, &x, &y), 0, 0, 1);
	ExpectVec(*Vec3Cross(&r, &y, &z), 1, 0, 0);
	ExpectVec(*Vec3Cross(&r, &y, &x), 0, 0, -1);
	Vec3 a(1, 2, 3), b(4, 5, 6);
	// The output is also the first operand, so no component may be stored before all are computed:
	// with x already -3, y would come out as 3 * 4 + 3 * 6 = 30 instead of 6.
	ExpectVec(*Vec3Cross(&a, &a, &b), -3, 6, -3);
}

TEST(Vec3Ops, DefaultIsZero)
{
	Vec3 v;
	ExpectVec(v, 0, 0, 0);
}
