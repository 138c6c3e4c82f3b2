/*
 * Builds and combines 2D row-vector transforms, with the small vector helpers used beside them.
 */
#include "system/sprite/mat33.h"

#include <cmath>

CMat33 MakeTranslate33(float tx, float ty)
{
	return CMat33(1, 0, 0, 0, 1, 0, tx, ty, 1);
}

// A quarter turn takes (1, 0) to (c, s) = (0, 1).
CMat33 MakeRotate33(float fAngle)
{
	float c = std::cos(fAngle);
	float s = std::sin(fAngle);
	return CMat33(c, s, 0, -s, c, 0, 0, 0, 1);
}

CMat33 MakeScale33(float s)
{
	return CMat33(s, 0, 0, 0, s, 0, 0, 0, 1);
}

CMat33 Mul33(const CMat33& a, const CMat33& b)
{
	CMat33 r;
	for (int i = 0; i < 3; i++)
		for (int j = 0; j < 3; j++)
			r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
	return r;
}

CVec2 Transform2(const CMat33& m, const CVec2& p)
{
	return CVec2(p.x * m.m[0][0] + p.y * m.m[1][0] + m.m[2][0], p.x * m.m[0][1] + p.y * m.m[1][1] + m.m[2][1]);
}

float Dot2(const CVec2& a, const CVec2& b)
{
	return a.x * b.x + a.y * b.y;
}

// Positive when b lies from a in the +x toward +y sense: (1, 0) and (0, 1) give 1.
float Cross2(const CVec2& a, const CVec2& b)
{
	return a.x * b.y - a.y * b.x;
}

CVec2 Scale2(const CVec2& v, float s)
{
	return CVec2(v.x * s, v.y * s);
}

CVec2 Normalize2(float x, float y)
{
	float fLenSq = x * x + y * y;
	// Tests the squared length, so the limit is a length of about 0.0003, and the division below
	// never meets zero.
	if (fLenSq <= 1e-7f) return CVec2(1, 0);
	float fLen = std::sqrt(fLenSq);
	return CVec2(x / fLen, y / fLen);
}
