#pragma once

// 4x4 float matrix, m[row][column], stored row by row. Points are column
// vectors: p' = M p, translation in column 3.
struct Mat44 {
	float m[4][4];
};

struct Vec3 {
	float x, y, z;
	Vec3() : x(0), y(0), z(0) {}
	Vec3(float fx, float fy, float fz) : x(fx), y(fy), z(fz) {}
};

// Builders and operations write into pOut and return it; pOut may be one of
// the arguments.
Mat44* MatZero(Mat44* pOut);
Mat44* MatIdentity(Mat44* pOut);
Mat44* MatTranslate(Mat44* pOut, float tx, float ty, float tz);
Mat44* MatScale(Mat44* pOut, float sx, float sy, float sz);
Mat44* MatRotateX(Mat44* pOut, float fAngle);
Mat44* MatRotateY(Mat44* pOut, float fAngle);
Mat44* MatRotateZ(Mat44* pOut, float fAngle);
// Camera space: +z toward the target, +y toward up, x = up x z. up must not
// be parallel to target - eye.
Mat44* MatLookAt(Mat44* pOut, const Vec3* pEye, const Vec3* pTarget, const Vec3* pUp, float fRoll);
// Depth maps to 0 at the near plane and 1 at the far plane after the divide.
Mat44* MatPerspective(Mat44* pOut, float fNear, float fFar, float fFov);

// a x b: b acts first on a column vector.
Mat44* MatMul(Mat44* pOut, const Mat44* a, const Mat44* b);
Mat44 MatProduct(const Mat44& a, const Mat44& b);

// Four floats in one register.
typedef float Float4 __attribute__((vector_size(16)));

// A matrix as its four columns, for transforming points by it four sums at
// a time: each sum is formed as the row's, in the same order.
struct Mat44Columns {
	Float4 c[4];
};

inline Mat44Columns MatColumns(const Mat44& m)
{
	Mat44Columns r;
	for (int j = 0; j < 4; ++j) r.c[j] = Float4{m.m[0][j], m.m[1][j], m.m[2][j], m.m[3][j]};
	return r;
}

// m (p, 1), divided by the resulting w.
inline Vec3 TransformPoint(const Mat44Columns& m, const Vec3& p)
{
	const Float4 v = m.c[0] * p.x + m.c[1] * p.y + m.c[2] * p.z + m.c[3];
	const Float4 q = v / Float4{v[3], v[3], v[3], v[3]};
	return Vec3(q[0], q[1], q[2]);
}

inline Vec3* MatTransformPoint(Vec3* pOut, const Vec3* p, const Mat44* m)
{
	*pOut = TransformPoint(MatColumns(*m), *p);
	return pOut;
}

Vec3* Vec3Add(Vec3* pOut, const Vec3* a, const Vec3* b);
inline Vec3* Vec3Sub(Vec3* pOut, const Vec3* a, const Vec3* b)
{
	*pOut = Vec3(a->x - b->x, a->y - b->y, a->z - b->z);
	return pOut;
}
Vec3* Vec3Scale(Vec3* pOut, const Vec3* v, float s);
Vec3* Vec3Scale(Vec3* pOut, float s, const Vec3* v);
Vec3* Vec3Div(Vec3* pOut, const Vec3* v, float s);
float Vec3Dot(const Vec3* a, const Vec3* b);
inline Vec3* Vec3Cross(Vec3* pOut, const Vec3* a, const Vec3* b)
{
	*pOut = Vec3(a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z, a->x * b->y - a->y * b->x);
	return pOut;
}
float Vec3LengthSq(const Vec3* v);
float Vec3Length(const Vec3* v);
// v must not be the zero vector.
Vec3* Vec3Normalize(Vec3* pOut, const Vec3* v);
