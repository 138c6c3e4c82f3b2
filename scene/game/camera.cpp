/*
 * Keeps no camera state: the setters and follow steps do nothing, and the centre and
 * pixel-to-world queries return 0 for any input.
 */
#include "scene/game/camera.h"

void CallCamera() {}

void SetCamera(int32_t, int32_t) {}

void SetCameraFollow() {}

void SetCameraFollowLag() {}

void SetCameraMoveTo(int32_t, int32_t) {}

void CameraReturn() {}

void CameraReturnToPlayer() {}

int32_t GetCameraCenterX()
{
	return 0;
}

int32_t GetCameraCenterY()
{
	return 0;
}

float PixelToWorldX(float)
{
	return 0;
}

float PixelToWorldZ(float)
{
	return 0;
}

void CameraFollowProc() {}

void CameraFollowLagProc() {}

void CameraMoveProc() {}
