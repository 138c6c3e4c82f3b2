/*
 * Supplies small matrix, vector and colour helpers that give a defined result for singular,
 * zero-length or out-of-range input.
 */
#include "libimgp/xfu/xcore.h"

#include <cmath>
#include <utility>

bool MatInverse(Mat44* pOut, const Mat44* m)
{
	float a[4][8];
	for (int i = 0; i < 4; ++i)
		for (int j = 0; j < 4; ++j) {
			a[i][j] = m->m[i][j];
			a[i][j + 4] = i == j ? 1.0f : 0.0f;
		}
	for (int col = 0; col < 4; ++col) {
		int nPivot = col;
		for (int i = col + 1; i < 4; ++i)
			if (std::fabs(a[i][col]) > std::fabs(a[nPivot][col])) nPivot = i;
		// Written as a negated comparison so that a pivot that is not a number also counts as
		// singular.
		if (!(std::fabs(a[nPivot][col]) > 0)) {
			MatIdentity(pOut);
			return false;
		}
		std::swap(a[col], a[nPivot]);
		const float fScale = 1.0f / a[col][col];
		for (float& e : a[col]) e *= fScale;
		for (int i = 0; i < 4; ++i) {
			if (i == col) continue;
			const float f = a[i][col];
			for (int j = 0; j < 8; ++j) a[i][j] -= f * a[col][j];
		}
	}
	// Written only after all work on the local copy, so pOut may be m itself.
	for (int i = 0; i < 4; ++i)
		for (int j = 0; j < 4; ++j) pOut->m[i][j] = a[i][j + 4];
	return true;
}

Vec3 MatTransformDirection(const Mat44& m, const Vec3& v)
{
	return Vec3(m.m[0][0] * v.x + m.m[0][1] * v.y + m.m[0][2] * v.z, m.m[1][0] * v.x + m.m[1][1] * v.y + m.m[1][2] * v.z,
		m.m[2][0] * v.x + m.m[2][1] * v.y + m.m[2][2] * v.z);
}

Vec3 Vec3Unit(const Vec3& v)
{
	const float fLength = Vec3Length(&v);
	Vec3 out;
	if (fLength > 0) Vec3Div(&out, &v, fLength);
	return out;
}

int FloatToByte(float f)
{
	const float fScaled = f * 255.0f;
	if (!(fScaled > 0)) return 0;
	// The upper bound is tested before the cast, which could not hold a huge value. 0.5 gives 127.
	return fScaled >= 255.0f ? 255 : (int)fScaled;
}
