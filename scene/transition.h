#pragma once

#include <cstdint>

struct TCB;

// Screen transitions on the effect slots: each start sets the effect at once
// and creates a task at level 3 in the current process that steps it one unit
// per frame and ends itself at the end value (the wave never ends). The
// brightness, the mosaic size and the wave amplitude are one value each,
// shared by every task that uses it.

// From black: brightness -255 up by 8 to 0 in 32 frames, then the slot is off.
void StartFadeIn();
// To black: brightness 0 down by 8 to -255 in 32 frames; the screen stays black.
void StartFadeOut();
// Mosaic blocks 32 down to 1.
void StartMozaicIn();
// Mosaic blocks 1 up to 32.
void StartMozaicOut();
// A held horizontal wave of that amplitude, until its process ends.
void StartWave(int32_t nAmplitude);

// The transition tasks' steps.
void FadeInProc(TCB* pTcb);
void FadeOutProc(TCB* pTcb);
void MozaicInProc(TCB* pTcb);
void MozaicOutProc(TCB* pTcb);
void WaveProc(TCB* pTcb);
