/*
 * Moves the view by calling one replaceable function a frame, held in gpCamera. The follow and
 * move callbacks work out a centre and pass it to SetCamera, which sets the map scroll and then
 * builds the 3D view from it. Timed moves share a start, an end and a progress value, which the
 * return functions rewrite without touching gpCamera.
 */
#include "scene/game/map/camera.h"

#include <algorithm>

#include "libimgp/mat44.h"
#include "libimgp/render3d.h"
#include "scene/game/map/map.h"
#include "system/gamedata/appwork.h"
#include "system/gos.h"

namespace {
constexpr int32_t VIEW_CENTRE_X = 80;  // the screen pixel of the view centre
constexpr int32_t VIEW_CENTRE_Y = 60;
constexpr float MOVE_STEP = 0.033333335f;  // a move takes 30 frames
// Move ends are held this near: any point further off gives the same clamped view.
constexpr float MOVE_END_MAX = 1 << 24;
const Vec3 EYE_OFFSET(0.0f, 20.0f, -4.0f);  // above and behind the view centre
const Vec3 UP(0.0f, 1.0f, 0.0f);

// It is never null: it starts with a callback and is only ever set to another one here.
void (*gpCamera)() = &CameraFollowProc;
float gfMoveT;
float gfStartX, gfStartY, gfEndX, gfEndY;

float MoveEnd(int32_t n)
{
	// The limit also keeps CameraMoveProc's cast back to int32_t in range; INT32_MAX as a float
	// rounds up to 2147483648, which does not fit.
	return std::clamp((float)n, -MOVE_END_MAX, MOVE_END_MAX);
}

// One pixel from n toward the goal, never past it.
int32_t StepToward(int32_t n, int32_t nGoal)
{
	return n < nGoal ? n + 1 : n > nGoal ? n - 1 : n;
}
}  // namespace

void CallCamera()
{
	gpCamera();
}

void SetCamera(int32_t x, int32_t y)
{
	// The subtraction is done in 64 bits so that an x near INT32_MIN cannot overflow. Subtracting
	// a positive offset cannot pass the upper end, so only the lower one is held.
	SetMapScroll((int32_t)std::max<int64_t>((int64_t)x - VIEW_CENTRE_X, INT32_MIN),
		(int32_t)std::max<int64_t>((int64_t)y - VIEW_CENTRE_Y, INT32_MIN));
	// The centre is read back from the scroll and not taken from x and y, so the 3D view matches
	// the scroll in force.
	const Vec3 target(PixelToWorldX((float)GetCameraCenterX()), 0.0f, PixelToWorldZ((float)GetCameraCenterY()));
	Vec3 eye;
	Vec3Add(&eye, &target, &EYE_OFFSET);
	Mat44 view;
	MatLookAt(&view, &eye, &target, &UP, 0.0f);
	GetRender3D()->SetView(&view);
}

void SetCameraFollow()
{
	gpCamera = &CameraFollowProc;
}

void SetCameraFollowLag()
{
	gpCamera = &CameraFollowLagProc;
}

void SetCameraMoveTo(int32_t x, int32_t y)
{
	gfMoveT = 0.0f;
	gfStartX = (float)GetCameraCenterX();
	gfStartY = (float)GetCameraCenterY();
	gfEndX = MoveEnd(x);
	gfEndY = MoveEnd(y);
	gpCamera = &CameraMoveProc;
}

void CameraReturn()
{
	// The way back starts at the move's end point, even if the move had not got there. It runs
	// only while CameraMoveProc is the callback.
	std::swap(gfStartX, gfEndX);
	std::swap(gfStartY, gfEndY);
	gfMoveT = 0.0f;
}

void CameraReturnToPlayer()
{
	gfStartX = gfEndX;
	gfStartY = gfEndY;
	// The hero's position is read once, so the move does not follow a hero who walks on meanwhile.
	gfEndX = MoveEnd(gAPPWORK.PlayerX);
	gfEndY = MoveEnd(gAPPWORK.PlayerY);
	gfMoveT = 0.0f;
}

int32_t GetCameraCenterX()
{
	return GetMapScrollX() + VIEW_CENTRE_X;
}

int32_t GetCameraCenterY()
{
	return GetMapScrollY() + VIEW_CENTRE_Y;
}

float PixelToWorldX(float x)
{
	return x * 0.1f;
}

float PixelToWorldZ(float y)
{
	// Pixel y grows downward and world z the other way: y 60 becomes about -8.
	return y * -0.1333f;
}

void CameraFollowProc()
{
	SetCamera(gAPPWORK.PlayerX, gAPPWORK.PlayerY);
}

void CameraFollowLagProc()
{
	SetCamera(StepToward(GetCameraCenterX(), gAPPWORK.PlayerX), StepToward(GetCameraCenterY(), gAPPWORK.PlayerY));
}

void CameraMoveProc()
{
	// Progress stops at 1, so the end point is set again each frame until the callback changes.
	// Halfway from 80 to 200 the centre is at about 140.
	gfMoveT = std::min(gfMoveT + MOVE_STEP, 1.0f);
	SetCamera((int32_t)(gfEndX * gfMoveT + gfStartX * (1.0f - gfMoveT)),
		(int32_t)(gfEndY * gfMoveT + gfStartY * (1.0f - gfMoveT)));
}
