/*
 * One global table whose getters give 0 for any chip, whose Load and Save return 0 and whose
 * setters store nothing; no shape counts as solid.
 */
#include "scene/game/hanteidata.h"

CHanteiData HanteiData;

int CHanteiData::Load(const char*)
{
	return 0;
}

int CHanteiData::Save(const char*) const
{
	return 0;
}

void CHanteiData::Clear() {}

uint32_t CHanteiData::GetAttr(int) const
{
	return 0;
}

void CHanteiData::SetAttr(int, uint32_t) {}

uint8_t CHanteiData::GetShape(int) const
{
	return 0;
}

void CHanteiData::SetShape(int, uint8_t) {}

uint8_t CHanteiData::GetAnimType(int) const
{
	return 0;
}

void CHanteiData::SetAnimType(int, uint8_t) {}

int IsShapeSolid(uint8_t, int, int)
{
	return 0;
}
