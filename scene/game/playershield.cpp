/*
 * Create gives null, so a caller has no shield to show.
 */
#include "scene/game/playershield.h"

CShield* CShield::Create(CPlayer*)
{
	return nullptr;
}

void CShield::Show() {}
