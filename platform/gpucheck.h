#pragma once

#include <sys/types.h>

// Whether OpenGL draws on a graphics processor, found out by a child process
// started before SDL's video: what OpenGL loads for the check (a software
// rasterizer alone holds some fifty megabytes and a thread a core) stays in
// the child and ends with it.
class CGpuCheck {
public:
	// Starts the check where its answer can matter: on an X11 display, with
	// SDL_FRAMEBUFFER_ACCELERATION unset. Call it while no other thread runs.
	CGpuCheck();
	~CGpuCheck();
	CGpuCheck(const CGpuCheck&) = delete;
	CGpuCheck& operator=(const CGpuCheck&) = delete;

	// Waits for the answer; false when the check did not run, failed or took
	// longer than GPU_CHECK_WAIT_MS.
	bool HasGpu();

private:
	void End();

	pid_t nChild_ = -1;
	int nDone_ = -1;  // the read end of a pipe the child holds until it exits
	bool bGpu_ = false;
};

constexpr int GPU_CHECK_WAIT_MS = 10000;
