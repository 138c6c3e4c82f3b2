#include "scene/game/hero/playershield.h"

CShield* CShield::Create(CPlayer*)
{
	return nullptr;
}

void CShield::Show() {}
