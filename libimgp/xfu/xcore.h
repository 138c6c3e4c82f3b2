#pragma once

#include "libimgp/mat44.h"

// The inverse of m by Gauss-Jordan elimination with partial pivoting; false,
// with the identity, when m is singular.
bool MatInverse(Mat44* pOut, const Mat44* m);
// The 3 x 3 part of m times v: a direction moved without the translation.
Vec3 MatTransformDirection(const Mat44& m, const Vec3& v);
// v scaled to length 1; the zero vector stays zero.
Vec3 Vec3Unit(const Vec3& v);
// f x 255 truncated, kept to 0 .. 255; not a number gives 0.
int FloatToByte(float f);
