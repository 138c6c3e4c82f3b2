#pragma once

#include <cstdint>

// Run-time state shared by the game code; never saved.
struct APPWORK {
	void ClearShots();

	int32_t bReset = 0;
	int32_t bOption = 0;
	int32_t bEdit = 0;
	int32_t bEditVisible = 0;
	int32_t bFreeMove = 0;
	int32_t PlayerX = 0;
	int32_t PlayerY = 0;
	int32_t PlayerDir = 0;    // 0 down, 1 up, 2 left, 3 right
	int32_t PlayerState = 0;
	int32_t AddLife = 0;      // pending changes, applied one unit per frame
	int32_t KillCode = 0;
	int32_t AddGold = 0;
	int32_t AddBom = 0;
	int32_t AddKey = 0;
	int32_t AddArrow = 0;
	int32_t nShotBom = 0;     // live shots of the player
	int32_t nShotFire = 0;
	int32_t nShotBoomerang = 0;
	int32_t nShotArrow = 0;
	int32_t nShotMagic = 0;
};

extern APPWORK gAPPWORK;
