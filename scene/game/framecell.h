#pragma once

#include <cstdint>

// One picture of an actor's sprite table: a rectangle of a texture bank
// (only the bank's low byte is used).
struct FrameCell {
	uint16_t nBank;
	uint16_t u, v, w, h;
};

// Shows the picture on a sprite's draw record (screen or map sprite).
template <class TPrm>
void ShowFrame(TPrm* pPrm, const FrameCell& cCell)
{
	pPrm->bank = (uint8_t)cCell.nBank;
	pPrm->u = cCell.u;
	pPrm->v = cCell.v;
	pPrm->w = cCell.w;
	pPrm->h = cCell.h;
}
