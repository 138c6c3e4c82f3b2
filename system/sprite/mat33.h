#pragma once

// 3x3 float matrix for 2D, m[row][column], stored row by row. Points are row
// vectors: p' = (x, y, 1) M, translation in row 2; in a x b, a acts first.
class CMat33 {
public:
	CMat33() {}
	constexpr CMat33(float m00, float m01, float m02, float m10, float m11, float m12, float m20, float m21, float m22)
		: m{{m00, m01, m02}, {m10, m11, m12}, {m20, m21, m22}}
	{
	}

	float m[3][3];
};

class CVec2 {
public:
	CVec2() {}
	constexpr CVec2(float fx, float fy) : x(fx), y(fy) {}

	CVec2& operator+=(const CVec2& v)
	{
		x += v.x;
		y += v.y;
		return *this;
	}

	float x, y;
};

inline constexpr CMat33 MAT33_IDENTITY(1, 0, 0, 0, 1, 0, 0, 0, 1);

CMat33 MakeTranslate33(float tx, float ty);
// p x M turns p by +a, +x toward +y.
CMat33 MakeRotate33(float fAngle);
CMat33 MakeScale33(float s);
CMat33 Mul33(const CMat33& a, const CMat33& b);
CVec2 Transform2(const CMat33& m, const CVec2& p);
float Dot2(const CVec2& a, const CVec2& b);
float Cross2(const CVec2& a, const CVec2& b);
CVec2 Scale2(const CVec2& v, float s);
// (x, y) of length 1; (1, 0) when it is too short to have a direction.
CVec2 Normalize2(float x, float y);
