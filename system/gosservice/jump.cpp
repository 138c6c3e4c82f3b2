/*
 * Lowers the velocity by gravity, then adds it to the height, once per frame; Bound relaunches
 * until its counter runs out.
 */
#include "system/gosservice/jump.h"

namespace {
constexpr float JUMP_GRAVITY = 0.25f;
constexpr float JUMP_RESTITUTION = 0.5f;
constexpr float JUMP_FALL_MAX = 3.48f;
constexpr int JUMP_BOUNCE_NUM = 3;
}

CJump::CJump()
{
	Reset();
}

void CJump::Reset()
{
	fHeight = 0.0f;
	fVelocity = 0.0f;
	fSpeed = 0.0f;
	fGravity = JUMP_GRAVITY;
	fRestitution = JUMP_RESTITUTION;
	nBounce = JUMP_BOUNCE_NUM;
}

void CJump::Start(float fLaunch)
{
	fSpeed = fLaunch > fGravity ? fLaunch : 0.0f;
	fVelocity = fSpeed;
	nBounce = JUMP_BOUNCE_NUM;
}

bool CJump::Move()
{
	fVelocity -= fGravity;
	if (fVelocity < -JUMP_FALL_MAX) fVelocity = -JUMP_FALL_MAX;
	fHeight += fVelocity;
	if (fHeight < 0.0f) {
		fHeight = 0.0f;
		return false;
	}
	return true;
}

bool CJump::Bound()
{
	if (fVelocity > 0.0f) return false;
	// fSpeed itself is not reduced, so both bounces start alike: a launch at 4 bounces at 2 and 2,
	// not 2 and 1.
	fVelocity = fSpeed * fRestitution;
	nBounce--;
	return nBounce > 0;
}
