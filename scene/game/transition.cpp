/*
 * These transition starters and task steps have empty bodies and return at once.
 */
#include "scene/game/transition.h"

void StartFadeIn() {}

void StartFadeOut() {}

void StartMozaicIn() {}

void StartMozaicOut() {}

void StartWave(int32_t) {}

void FadeInProc(TCB*) {}

void FadeOutProc(TCB*) {}

void MozaicInProc(TCB*) {}

void MozaicOutProc(TCB*) {}

void WaveProc(TCB*) {}
