#pragma once

#include <cstdint>

// The camera: a callback that P_MAP's main step calls first in every frame;
// it sets the map scroll and, from it, the 3D renderer's view, so meshes stay
// in register with the map. The view centre is the map pixel at screen (80, 60).

// The frame's camera step: the callback in place.
void CallCamera();
// The map pixel becomes the view centre (within the local view) and the 3D view follows.
void SetCamera(int32_t x, int32_t y);
// Centred on the hero every frame (the default of every area).
void SetCameraFollow();
// One pixel per axis and frame toward the hero.
void SetCameraFollowLag();
// From the current centre to (x, y) in 30 frames, then held there.
void SetCameraMoveTo(int32_t x, int32_t y);
// The last move is run backwards.
void CameraReturn();
// The last move's end to the hero's position.
void CameraReturnToPlayer();
int32_t GetCameraCenterX();
int32_t GetCameraCenterY();
// Map pixels to the 3D world of the mesh sprites.
float PixelToWorldX(float x);
float PixelToWorldZ(float y);

// The callbacks.
void CameraFollowProc();
void CameraFollowLagProc();
void CameraMoveProc();
