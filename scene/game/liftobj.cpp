/*
 * Create returns null for any arguments, so callers must handle getting no object. The other
 * methods do nothing, except that IsActive returns 1.
 */
#include "scene/game/liftobj.h"

CLiftObj* CLiftObj::Create(int32_t, int32_t, int32_t, int32_t)
{
	return nullptr;
}

void CLiftObj::SetPosition(int32_t, int32_t, int32_t, int32_t) {}

int CLiftObj::IsActive()
{
	return 1;
}

void CLiftObj::Throw(int32_t) {}

void CLiftObj::Wait(TCB*) {}

void CLiftObj::Fly(TCB*) {}

void CLiftObj::Land() {}

void CLiftObj::Break() {}

void CLiftObj::Release(TCB*) {}
