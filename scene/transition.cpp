/*
 * Steps screen effects from tasks. A start function sets a static value and the effect, and a step
 * function moves the value once per frame until it passes its limit, then clamps it and kills its
 * own task. The inward transitions pair GosEffectBegin with GosEffectEnd; the outward ones call
 * neither, so their last value stays set.
 */
#include "scene/transition.h"

#include "system/process.h"
#include "system/screeneffect.h"

namespace {
constexpr int TRANSITION_LEVEL = 3;
constexpr int32_t BRIGHTNESS_BLACK = -255;
constexpr int32_t BRIGHTNESS_STEP = 8;
constexpr int32_t MOZAIC_MAX = 32;

int32_t gBrightness;
int32_t gMozaic;
int32_t gWave;

void EndTransition(TCB* pTcb)
{
	pTcb->pPool->KillTask(pTcb);
}
}

void StartFadeIn()
{
	gBrightness = BRIGHTNESS_BLACK;
	GosEffectBegin();
	SetEffectBrightness((int16_t)gBrightness);
	CreateTask(&FadeInProc, TRANSITION_LEVEL);
}

void StartFadeOut()
{
	gBrightness = 0;
	SetEffectBrightness(0);
	CreateTask(&FadeOutProc, TRANSITION_LEVEL);
}

void StartMozaicIn()
{
	gMozaic = MOZAIC_MAX;
	GosEffectBegin();
	SetEffectMosaic(MOZAIC_MAX, MOZAIC_MAX);
	CreateTask(&MozaicInProc, TRANSITION_LEVEL);
}

void StartMozaicOut()
{
	gMozaic = 1;
	SetEffectMosaic(1, 1);
	CreateTask(&MozaicOutProc, TRANSITION_LEVEL);
}

void StartWave(int32_t nAmplitude)
{
	gWave = nAmplitude;
	CreateTask(&WaveProc, TRANSITION_LEVEL);
}

// 31 steps bring -255 to -7; the 32nd gives 1, which is clamped to 0.
void FadeInProc(TCB* pTcb)
{
	gBrightness += BRIGHTNESS_STEP;
	if (gBrightness <= 0) {
		SetEffectBrightness((int16_t)gBrightness);
		return;
	}
	gBrightness = 0;
	SetEffectBrightness(0);
	GosEffectEnd();
	EndTransition(pTcb);
}

// The 32nd step gives -256, which is clamped to -255.
void FadeOutProc(TCB* pTcb)
{
	gBrightness -= BRIGHTNESS_STEP;
	if (gBrightness >= BRIGHTNESS_BLACK) {
		SetEffectBrightness((int16_t)gBrightness);
		return;
	}
	gBrightness = BRIGHTNESS_BLACK;
	SetEffectBrightness(BRIGHTNESS_BLACK);
	EndTransition(pTcb);
}

void MozaicInProc(TCB* pTcb)
{
	gMozaic -= 1;
	if (gMozaic > 0) {
		SetEffectMosaic((uint16_t)gMozaic, (uint16_t)gMozaic);
		return;
	}
	// The step before has already set size 1, so only the effect is ended here.
	gMozaic = 1;
	GosEffectEnd();
	EndTransition(pTcb);
}

void MozaicOutProc(TCB* pTcb)
{
	gMozaic += 1;
	if (gMozaic <= MOZAIC_MAX) {
		SetEffectMosaic((uint16_t)gMozaic, (uint16_t)gMozaic);
		return;
	}
	gMozaic = MOZAIC_MAX;
	SetEffectMosaic(MOZAIC_MAX, MOZAIC_MAX);
	EndTransition(pTcb);
}

// Reads the shared amplitude each frame, so a later StartWave also changes a wave that is already
// running.
void WaveProc(TCB*)
{
	SetEffectWave((int16_t)gWave);
}
