/*
 * Builds and combines 4x4 matrices for column vectors, with the vector helpers they need. The
 * builders start from MatIdentity or MatZero and fill in the elements that differ. Results are
 * formed whole before they are stored, in MatProduct's local or a temporary Vec3, and that is what
 * lets pOut be one of the operands.
 */
#include "libimgp/mat44.h"

#include <cmath>

Mat44* MatZero(Mat44* pOut)
{
	for (auto& row : pOut->m)
		for (float& e : row) e = 0.0f;
	return pOut;
}

Mat44* MatIdentity(Mat44* pOut)
{
	MatZero(pOut);
	for (int i = 0; i < 4; i++) pOut->m[i][i] = 1.0f;
	return pOut;
}

Mat44* MatTranslate(Mat44* pOut, float tx, float ty, float tz)
{
	MatIdentity(pOut);
	pOut->m[0][3] = tx;
	pOut->m[1][3] = ty;
	pOut->m[2][3] = tz;
	return pOut;
}

Mat44* MatScale(Mat44* pOut, float sx, float sy, float sz)
{
	MatIdentity(pOut);
	pOut->m[0][0] = sx;
	pOut->m[1][1] = sy;
	pOut->m[2][2] = sz;
	return pOut;
}

// Fills the 2x2 block of rows and columns i, j of an identity.
static Mat44* MatRotatePlane(Mat44* pOut, int i, int j, float fSin, float fCos)
{
	MatIdentity(pOut);
	pOut->m[i][i] = fCos;
	pOut->m[i][j] = fSin;
	pOut->m[j][i] = -fSin;
	pOut->m[j][j] = fCos;
	return pOut;
}

Mat44* MatRotateX(Mat44* pOut, float fAngle)
{
	// A positive quarter turn takes +z to +y here, +x to +z in MatRotateY and +y to +x in
	// MatRotateZ.
	return MatRotatePlane(pOut, 1, 2, std::sin(fAngle), std::cos(fAngle));
}

Mat44* MatRotateY(Mat44* pOut, float fAngle)
{
	// The sine is negated because the plane is given as (0, 2) rather than (2, 0); this keeps the
	// sense of turning the same as for the other two axes.
	return MatRotatePlane(pOut, 0, 2, -std::sin(fAngle), std::cos(fAngle));
}

Mat44* MatRotateZ(Mat44* pOut, float fAngle)
{
	return MatRotatePlane(pOut, 0, 1, std::sin(fAngle), std::cos(fAngle));
}

Mat44* MatLookAt(Mat44* pOut, const Vec3* pEye, const Vec3* pTarget, const Vec3* pUp, float fRoll)
{
	Vec3 axis[3];
	Vec3 cross;
	// The forward axis comes first, as the other two are crossed from it. The eye and the target
	// must differ, or its length is 0.
	Vec3Normalize(&axis[2], Vec3Sub(&axis[2], pTarget, pEye));
	Vec3Normalize(&axis[0], Vec3Cross(&cross, pUp, &axis[2]));
	Vec3Normalize(&axis[1], Vec3Cross(&cross, &axis[2], &axis[0]));

	MatIdentity(pOut);
	for (int i = 0; i < 3; i++) {
		pOut->m[i][0] = axis[i].x;
		pOut->m[i][1] = axis[i].y;
		pOut->m[i][2] = axis[i].z;
		// Moves the eye to the origin: from (0, 0, -5) looking along +z, this is 5 in the third
		// row, and -5 + 5 = 0.
		pOut->m[i][3] = -Vec3Dot(&axis[i], pEye);
	}
	if (fRoll != 0.0f) {
		Mat44 roll;
		// On the left, so the roll acts after the view and turns about the camera's own z axis.
		MatMul(pOut, MatRotateZ(&roll, -fRoll), pOut);
	}
	return pOut;
}

Mat44* MatPerspective(Mat44* pOut, float fNear, float fFar, float fFov)
{
	// The cotangent of half the angle, used for both axes: 1 for a field of 90 degrees. fFov must
	// not be 0, nor fNear equal fFar below.
	float c = std::cos(fFov / 2) / std::sin(fFov / 2);
	float q = fFar / (fFar - fNear);
	MatZero(pOut);
	pOut->m[0][0] = c;
	pOut->m[1][1] = c;
	pOut->m[2][2] = q;
	pOut->m[2][3] = -fNear * q;
	// Copies z into w, so the later divide is by depth. With near 1 and far 2, q is 2: z = 1 gives
	// (2 - 2) / 1 = 0 and z = 2 gives (4 - 2) / 2 = 1.
	pOut->m[3][2] = 1.0f;
	return pOut;
}

Mat44* MatMul(Mat44* pOut, const Mat44* a, const Mat44* b)
{
	*pOut = MatProduct(*a, *b);
	return pOut;
}

Mat44 MatProduct(const Mat44& a, const Mat44& b)
{
	Mat44 r;
	for (int i = 0; i < 4; i++)
		for (int j = 0; j < 4; j++)
			r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
	return r;
}

Vec3* Vec3Add(Vec3* pOut, const Vec3* a, const Vec3* b)
{
	*pOut = Vec3(a->x + b->x, a->y + b->y, a->z + b->z);
	return pOut;
}

Vec3* Vec3Scale(Vec3* pOut, const Vec3* v, float s)
{
	*pOut = Vec3(v->x * s, v->y * s, v->z * s);
	return pOut;
}

Vec3* Vec3Scale(Vec3* pOut, float s, const Vec3* v)
{
	return Vec3Scale(pOut, v, s);
}

Vec3* Vec3Div(Vec3* pOut, const Vec3* v, float s)
{
	// Multiplies by the reciprocal, which can differ in the last bit from three divisions; s must
	// not be 0.
	return Vec3Scale(pOut, v, 1.0f / s);
}

float Vec3Dot(const Vec3* a, const Vec3* b)
{
	return a->x * b->x + a->y * b->y + a->z * b->z;
}

float Vec3LengthSq(const Vec3* v)
{
	return Vec3Dot(v, v);
}

float Vec3Length(const Vec3* v)
{
	return std::sqrt(Vec3LengthSq(v));
}

Vec3* Vec3Normalize(Vec3* pOut, const Vec3* v)
{
	// The length is taken before pOut is written, so v may be pOut: (3, 0, 4) has length 5 and is
	// scaled by 0.2.
	return Vec3Div(pOut, v, Vec3Length(v));
}
