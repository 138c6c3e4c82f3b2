/*
 * Fills the angle table first, then derives six step tables from it, one per speed, by scaling its
 * cosines and sines.
 */
#include "system/gosservice/dirtables.h"

#include <cmath>

float gDirAngle[DIR8_MAX];
CDirStep gDirStep025[DIR8_MAX];
CDirStep gDirStep040[DIR8_MAX];
CDirStep gDirStep065[DIR8_MAX];
CDirStep gDirStep090[DIR8_MAX];
CDirStep gDirStep120[DIR8_MAX];
CDirStep gDirStep170[DIR8_MAX];

namespace {

constexpr float DIR_ANGLE_STEP = 0.7853982f;  // pi / 4
constexpr float FIXED_ONE = 16384.0f;

struct DirTable {
	CDirStep* pSteps;
	double fSpeed;  // pixels per frame
};
constexpr DirTable DIR_TABLES[] = {
	{gDirStep025, 0.25}, {gDirStep040, 0.4}, {gDirStep065, 0.65},
	{gDirStep090, 0.9}, {gDirStep120, 1.2}, {gDirStep170, 1.7},
};

int32_t ToFixed(double fPixels)
{
	// Rounding to float first matters: for direction 4 at 0.25 the product lies a hair above -0.25
	// and becomes exactly -0.25, so the truncating cast gives -4096, not -4095.
	return (int32_t)((float)fPixels * FIXED_ONE);
}

}  // namespace

void InitDirTables()
{
	for (int d = 0; d < DIR8_MAX; ++d) gDirAngle[d] = (float)d * DIR_ANGLE_STEP;
	for (const DirTable& cTable : DIR_TABLES) {
		for (int d = 0; d < DIR8_MAX; ++d) {
			cTable.pSteps[d].dx = ToFixed(std::cos((double)gDirAngle[d]) * cTable.fSpeed);
			cTable.pSteps[d].dy = ToFixed(std::sin((double)gDirAngle[d]) * cTable.fSpeed);
		}
	}
}
