#pragma once

#include <cstdint>

#include "scene/scenemgr.h"

// The logo scene ("LOGO", process "P_TITLE"): 48 rows of the logo picture in
// texture bank 0 (64 x 48 at 192, 0) wave in, hold, and fall away.

constexpr int LOGO_ROW_MAX = 48;

// The work area of a row-fall task.
struct CLogoRowFall {
	int32_t nRow;
	float fSpeed;
	int32_t nDelay;  // frames before the row starts to fall
};

SCENEPROC GetLogoScene();
void LogoSceneProc(int nOp, SCENEDESC* pDesc);
// Phase 0, frame count 0, amplitude 64, and the logo's first task.
void LogoBegin();
// One falling row at level 3.
void StartLogoRowFall(int32_t nRow, float fSpeed, int32_t nDelay);

// Task steps of the logo and of its row-fall tasks.
void LogoStartProc(TCB* pTcb);
void LogoWaveProc(TCB* pTcb);
void LogoHoldProc(TCB* pTcb);
void LogoEndWaitProc(TCB* pTcb);
void LogoRowDelayProc(TCB* pTcb);
void LogoRowFallProc(TCB* pTcb);
