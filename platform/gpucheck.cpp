#include "platform/gpucheck.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/window.h"

namespace {

constexpr int EXIT_GPU = 10;
constexpr int EXIT_NO_GPU = 11;

bool IsSoftwareRasterizer(const char* pRenderer)
{
	return std::strstr(pRenderer, "llvmpipe") || std::strstr(pRenderer, "softpipe") ||
		std::strstr(pRenderer, "Software");
}

// True when OpenGL draws on a graphics processor. SDL presents a window's
// surface through OpenGL when it can, which a software rasterizer makes far
// dearer than the window system's own framebuffer.
bool HasGpuOpenGl()
{
	SDL_Window* pProbe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
	if (!pProbe) return false;
	bool bGpu = false;
	if (SDL_GLContext context = SDL_GL_CreateContext(pProbe)) {
		typedef const GLubyte*(APIENTRY * GetStringProc)(GLenum);
		const auto pGetString = reinterpret_cast<GetStringProc>(SDL_GL_GetProcAddress("glGetString"));
		const GLubyte* pRenderer = pGetString ? pGetString(GL_RENDERER) : nullptr;
		bGpu = pRenderer && !IsSoftwareRasterizer(reinterpret_cast<const char*>(pRenderer));
		SDL_GL_DeleteContext(context);
	}
	SDL_DestroyWindow(pProbe);
	return bGpu;
}

// SDL's X11 driver is the one with its own framebuffer: it starts where a
// display is set, unless SDL_VIDEODRIVER names other drivers only.
bool MayRunOnX11()
{
	const char* pDisplay = std::getenv("DISPLAY");
	return pDisplay && *pDisplay && (!SDL_GetHint(SDL_HINT_VIDEODRIVER) || PlatformVideoDriverIsNamed("x11"));
}

}  // namespace

CGpuCheck::CGpuCheck()
{
	if (SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION) || !MayRunOnX11()) return;
	int fds[2];
	if (pipe2(fds, O_CLOEXEC) != 0) return;
	nChild_ = fork();
	if (nChild_ == 0) {
		close(fds[0]);
		const bool bGpu = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 &&
			std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0 && HasGpuOpenGl();
		_exit(bGpu ? EXIT_GPU : EXIT_NO_GPU);
	}
	close(fds[1]);
	if (nChild_ < 0) close(fds[0]);
	else nDone_ = fds[0];
}

CGpuCheck::~CGpuCheck()
{
	End();
}

bool CGpuCheck::HasGpu()
{
	if (nChild_ > 0) {
		pollfd done = {nDone_, POLLIN, 0};
		int nReady = 0;
		do nReady = poll(&done, 1, GPU_CHECK_WAIT_MS);
		while (nReady < 0 && errno == EINTR);
		int nStatus = 0;
		if (nReady == 1 && waitpid(nChild_, &nStatus, 0) == nChild_) {
			nChild_ = -1;
			bGpu_ = WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == EXIT_GPU;
		}
	}
	End();
	return bGpu_;
}

// A child that still runs is killed; its pipe is closed.
void CGpuCheck::End()
{
	if (nChild_ > 0) {
		kill(nChild_, SIGKILL);
		waitpid(nChild_, nullptr, 0);
	}
	nChild_ = -1;
	if (nDone_ >= 0) close(nDone_);
	nDone_ = -1;
}
