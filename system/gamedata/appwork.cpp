/*
 * Defines the shared run-time state and zeroes its player shot counters together.
 */
#include "system/gamedata/appwork.h"

APPWORK gAPPWORK;

void APPWORK::ClearShots()
{
	nShotBom = 0;
	nShotFire = 0;
	nShotBoomerang = 0;
	nShotArrow = 0;
	nShotMagic = 0;
}
