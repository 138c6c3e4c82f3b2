#pragma once

#include <cstdint>

// The application shell: start-up, the frame step, presentation, shut-down.

constexpr uint32_t FRAME_TIMER_ID = 1281;
constexpr int APP_FPS_DEFAULT = 70;
constexpr int APP_SCREEN_W = 160;
constexpr int APP_SCREEN_H = 120;

class CDibImage;

void AppInit();
void AppExit();
void AppStep();
void AppUpdate();
void AppDraw();
void AppActivate(int bActive);
// Without painting, AppDraw leaves the frame in the present image only (headless runs).
void SetWindowPainting(bool bPaint);

// The frame timer: the target frame count follows the elapsed milliseconds.
void FrameTimerProc(uint64_t nTime);
void StartFrameTimer();
void StopFrameTimer();
void SyncFrameCount();
void SetFps(int nFps);
bool IsFrameTimerOn();
int GetFps();
uint32_t GetFramePeriod();
uint32_t GetTargetFrames();
uint32_t GetDoneFrames();
void ResetFrameCounts();

// Window tracking for the options file.
void TrackAppWindowMove(int x, int y);
void PlaceAppWindow(int x, int y, int w, int h);
void SetAppTitle(const char* pText);

CDibImage* GetPresentImage();
