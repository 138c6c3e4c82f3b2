#pragma once

#include <cstdint>

struct FrameCell;

struct TCB;

// The map process P_MAP under P_AREA: 99 tile sprites per layer show the
// chips under the screen, animated and blended by their attributes; it keeps
// the map scroll and its limits (the local view), the quake, the overlay
// layer MapE and the test whether a rectangle is on screen.

// What MapE shows.
constexpr int MAP_OVERLAY_NONE = 0;
constexpr int MAP_OVERLAY_SPOT = 1;   // centred on the hero
constexpr int MAP_OVERLAY_CLOUD = 2;  // drifting

// Requests P_MAP under the current process (and asks for the editor when editing);
// overlay off, camera following the hero.
void StartMapProcess();
// Creates the tiles, stops the quake, hides MapE and starts the draw task (level 7).
void MapStart();
// The 16 x 16 picture of a chip on the chip sheet (8-bit bank 0).
const FrameCell& GetChipPicture(int nChip);
// Clears MapB and MapT; at every area start.
void ResetMapChips();
// MAP_OVERLAY_*: how the main step scrolls MapE from the next frame.
void SetMapOverlay(int nMode);

// Clamped to the local view; MapB and MapT get it with the quake's offset.
void SetMapScroll(int32_t x, int32_t y);
int32_t GetMapScrollX();
int32_t GetMapScrollY();
void SetMapEScroll(int32_t x, int32_t y);
int32_t GetMapEScrollX();
int32_t GetMapEScrollY();
// Keeps the view within the cells x1..x2 and y1..y2.
void SetLocalView(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void ResetLocalView();

// The quake: n frames, 0 until stopped.
void StartJishin(int32_t nFrames);
void StopJishin();
int32_t IsJishin();

void HideLayerB();
void ShowLayerB();
void HideLayerT();
void ShowLayerT();
// MapE's tiles follow at the next tile update.
void HideLayerE();
void ShowLayerE();
int32_t IsLayerBHidden();
int32_t IsLayerTHidden();
int32_t IsLayerEHidden();

// 0 for a rectangle on screen (edges included, 160 x 128), else the off-screen hit bits.
uint32_t GetOffscreenBits(int32_t x, int32_t y, int32_t w, int32_t h);

// P_MAP's steps (level 6) and the draw task's (level 7).
void MapStartProc(TCB* pTcb);
void MapMainProc(TCB* pTcb);
void MapDrawProc(TCB* pTcb);
