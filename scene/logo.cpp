/*
 * Animates a picture cut into one-pixel rows, each a sprite of its own. One main task goes through
 * start, wave, hold and end wait, and at the end of the hold it spawns a task for each row that
 * waits and then falls. All of them share gLogo: the main task reaches it through pUser, the row
 * tasks directly for their sprite. The frame count runs on from the wave to the end without a
 * reset, so the hold and end limits are counted from the first wave frame.
 */
#include "scene/logo.h"

#include <cmath>

#include "scene/framecell.h"
#include "scene/soundslot.h"
#include "system/sound/bgm.h"
#include "system/sound/dsound.h"

namespace {

constexpr int LOGO_LEVEL = 3;
constexpr int LOGO_LAYER = 0;
constexpr uint16_t LOGO_U = 192;
constexpr uint16_t LOGO_W = 64;
constexpr int16_t LOGO_X = 48;
constexpr int16_t LOGO_Y = 32;
constexpr float LOGO_PHASE_STEP = 0.1f;
constexpr float LOGO_ROW_PHASE = 0.3f;
constexpr float LOGO_AMPLITUDE = 64.0f;
// From 64 in steps of 3 the amplitude is 1 after 21 frames and is clamped to 0 in the 22nd, which
// ends the wave.
constexpr float LOGO_AMPLITUDE_STEP = 3.0f;
constexpr int32_t LOGO_HOLD_END = 120;  // frame count at which the rows fall
constexpr int32_t LOGO_END = 180;       // the scene ends once the count is past it
constexpr float LOGO_FALL_SPEED = 5.0f;
constexpr float LOGO_FALL_GRAVITY = 0.15f;

static_assert(LOGO_ROW_MAX <= P_TITLE_LOGO_SIZE.nSpriteCount, "the rows fit P_TITLE's sprites");
static_assert(1 + LOGO_ROW_MAX <= P_TITLE_LOGO_SIZE.nTcbCount, "the logo's task and the falling rows fit");

struct LogoRecord {
	CScreenSprite* pRows[LOGO_ROW_MAX];
	float fPhase;
	int32_t nFrame;
	float fAmplitude;
};
LogoRecord gLogo;

LogoRecord* Logo(TCB* pTcb)
{
	return static_cast<LogoRecord*>(pTcb->pUser);
}

}  // namespace

static_assert(sizeof(CLogoRowFall) <= P_TITLE_LOGO_SIZE.nTcbWorkSize, "a row-fall record fits its task's work area");

SCENEPROC GetLogoScene()
{
	return &LogoSceneProc;
}

void LogoSceneProc(int nOp, SCENEDESC* pDesc)
{
	if (nOp == SCENE_OP_DESCRIBE) FillSceneDesc(pDesc, "P_TITLE", P_TITLE_LOGO_SIZE);
	if (nOp == SCENE_OP_START) LogoBegin();
}

void LogoBegin()
{
	gLogo.fPhase = 0.0f;
	gLogo.nFrame = 0;
	gLogo.fAmplitude = LOGO_AMPLITUDE;
	TCB* pTcb = CreateTask(&LogoStartProc, LOGO_LEVEL);
	// Has to be set before the task's first step, which already reads the record through Logo().
	pTcb->pUser = &gLogo;
}

void StartLogoRowFall(int32_t nRow, float fSpeed, int32_t nDelay)
{
	TCB* pTcb = CreateTask(&LogoRowDelayProc, LOGO_LEVEL);
	// The record lies in the task's work area, so it outlasts the change from the delay step to
	// the fall step.
	CLogoRowFall* pFall = NewTaskWork<CLogoRowFall>(pTcb);
	pFall->nRow = nRow;
	pFall->fSpeed = fSpeed;
	pFall->nDelay = nDelay;
}

void LogoStartProc(TCB* pTcb)
{
	gBgm.Stop();
	gDSound.Play(SE_CHIME);
	for (int i = 0; i < LOGO_ROW_MAX; ++i)
		Logo(pTcb)->pRows[i] = CreateFrameSprite<CScreenSprite>({0, LOGO_U, (uint16_t)i, LOGO_W, 1}, LOGO_X,
			(int16_t)(LOGO_Y + i), i % 2 == 0 ? 0 : SPR_HIDE, LOGO_LAYER);
	pTcb->pPool->ChangeTask(pTcb, &LogoWaveProc);
}

void LogoWaveProc(TCB* pTcb)
{
	LogoRecord* p = Logo(pTcb);
	p->fPhase += LOGO_PHASE_STEP;
	p->fAmplitude -= LOGO_AMPLITUDE_STEP;
	if (p->fAmplitude < 0.0f) p->fAmplitude = 0.0f;
	for (int i = 0; i < LOGO_ROW_MAX; ++i) {
		const float fRowPhase = LOGO_ROW_PHASE * (float)i;
		// Even and odd rows get opposite phase offsets, so two interleaved waves run through the
		// picture in opposite directions.
		const float fAngle = i % 2 ? p->fPhase + fRowPhase : p->fPhase - fRowPhase;
		CScreenSprite* pRow = p->pRows[i];
		pRow->cPrm.x = (int16_t)(LOGO_X + (int)(std::sin(fAngle) * p->fAmplitude));
		// The rows start with the odd ones hidden, so the toggle shows the even and the odd half
		// in turn.
		ToggleSpriteHidden(pRow);
	}
	++p->nFrame;
	// The exact comparison works because the clamp above stores 0.0f itself; the rows are then
	// back at LOGO_X.
	if (p->fAmplitude != 0.0f) return;
	for (CScreenSprite* pRow : p->pRows) SetSpriteHidden(pRow, false);
	pTcb->pPool->ChangeTask(pTcb, &LogoHoldProc);
}

void LogoHoldProc(TCB* pTcb)
{
	// An equality test, so the count has to enter this step below 120; the wave leaves it at 22.
	if (++Logo(pTcb)->nFrame != LOGO_HOLD_END) return;
	gDSound.Play(SE_WHISTLE);
	// Row 47 waits 1 frame and row 0 waits 48, so the picture comes apart from the bottom up.
	for (int i = 0; i < LOGO_ROW_MAX; ++i) StartLogoRowFall(i, LOGO_FALL_SPEED, LOGO_ROW_MAX - i);
	pTcb->pPool->ChangeTask(pTcb, &LogoEndWaitProc);
}

void LogoEndWaitProc(TCB* pTcb)
{
	if (++Logo(pTcb)->nFrame > LOGO_END) EndScene();
}

void LogoRowDelayProc(TCB* pTcb)
{
	CLogoRowFall* pFall = static_cast<CLogoRowFall*>(pTcb->pWork);
	if (--pFall->nDelay < 0) pTcb->pPool->ChangeTask(pTcb, &LogoRowFallProc);
}

void LogoRowFallProc(TCB* pTcb)
{
	CLogoRowFall* pFall = static_cast<CLogoRowFall*>(pTcb->pWork);
	pFall->fSpeed += LOGO_FALL_GRAVITY;
	CSpritePrm& cRow = gLogo.pRows[pFall->nRow]->cPrm;
	// The move drops the fraction but fSpeed keeps it: 5.15 moves 5 pixels, and the seventh step,
	// at about 6.05, moves 6.
	cRow.y = (int16_t)(cRow.y + (int)pFall->fSpeed);
}
