/*
 * Shows a window's client area through two shared memory images that the X server reads directly.
 * Opening checks that the window, display and visual suit this; the buffers are made at the first
 * Begin and again when the size changes. Begin hands out one buffer, and Show puts rows of it,
 * notes the request's serial number and turns to the other buffer. Those serials, compared with
 * the last request the server is known to have processed, tell when a buffer may be written again
 * and which completion events can leave the queue.
 */
#include "platform/x11frame.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/dynsym.h"

namespace {

// Each name listed here becomes both a typed member of X11Lib and a symbol lookup in LoadX11Lib.
#define X11_FUNCTIONS(F) \
	F(XCreateGC) F(XFreeGC) F(XFlush) F(XSync) F(XNextRequest) F(XLastKnownRequestProcessed) F(XSetErrorHandler) \
	F(XGetWindowAttributes) F(XEventsQueued) F(XCheckTypedWindowEvent)
#define XEXT_FUNCTIONS(F) \
	F(XShmQueryExtension) F(XShmGetEventBase) F(XShmCreateImage) F(XShmAttach) F(XShmDetach) F(XShmPutImage)

struct X11Lib {
#define X11_MEMBER(name) decltype(&::name) name = nullptr;
	X11_FUNCTIONS(X11_MEMBER)
	XEXT_FUNCTIONS(X11_MEMBER)
#undef X11_MEMBER
};

// The libraries SDL's driver opened.
const X11Lib* LoadX11Lib()
{
	// The outcome of the first call is kept, a failure included: later calls do not try again.
	static X11Lib lib;
	static bool bLoaded = false;
	static std::once_flag cOnce;
	std::call_once(cOnce, [] {
		void* pX11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
		void* pXext = dlopen("libXext.so.6", RTLD_NOW | RTLD_LOCAL);
		if (!pX11 || !pXext) return;
		bLoaded = true;
// The lookup stands before the &&, so one missing name does not skip the others but still leaves
// bLoaded false.
#define X11_TAKE(name) bLoaded = TakeSymbol(pX11, #name, &lib.name) && bLoaded;
		X11_FUNCTIONS(X11_TAKE)
#undef X11_TAKE
#define XEXT_TAKE(name) bLoaded = TakeSymbol(pXext, #name, &lib.name) && bLoaded;
		XEXT_FUNCTIONS(XEXT_TAKE)
#undef XEXT_TAKE
	});
	return bLoaded ? &lib : nullptr;
}

struct CShmBuffer {
	XShmSegmentInfo info{};
	XImage* pImage = nullptr;
	bool bAttached = false;
	unsigned long nSerial = 0;  // of its last put; 0 before one
};

struct CX11Frame {
	const X11Lib* pLib = nullptr;
	Display* pDisplay = nullptr;
	Window window = 0;
	Visual* pVisual = nullptr;
	int nDepth = 0;
	GC gc = nullptr;
	int nCompletion = 0;  // the event type of a put's completion
	// The completions of the puts up to this request are out of the event queue.
	unsigned long nTakenSerial = 0;
	CShmBuffer buffers[2];
	int nW = 0;
	int nH = 0;
	int nNext = 0;  // the buffer Begin gives
};

CX11Frame* gpFrame = nullptr;
bool gbAttachFailed = false;

// Stands in for Xlib's default handler, which would end the process when the server refuses the
// attach.
int OnAttachError(Display*, XErrorEvent*)
{
	gbAttachFailed = true;
	return 0;
}

// A display of this machine, where shared memory reaches the server.
bool IsLocal(Display* pDisplay)
{
	const char* pName = DisplayString(pDisplay);
	return pName && (pName[0] == ':' || std::strncmp(pName, "unix:", 5) == 0);
}

// Copes with half-made buffers too, since each part is released only if it was obtained. The zero
// size left behind makes the next Begin build new ones.
void FreeBuffers(CX11Frame& f)
{
	bool bAttached = false;
	for (CShmBuffer& b : f.buffers)
		if (b.bAttached) {
			f.pLib->XShmDetach(f.pDisplay, &b.info);
			bAttached = true;
		}
	if (bAttached) f.pLib->XSync(f.pDisplay, False);  // the server lets go of them first
	for (CShmBuffer& b : f.buffers) {
		if (b.pImage) {
			// The pixels belong to the shared segment, which shmdt releases, so the image must not
			// take them along.
			b.pImage->data = nullptr;
			XDestroyImage(b.pImage);
		}
		if (b.info.shmaddr) shmdt(b.info.shmaddr);
		b = CShmBuffer{};
	}
	f.nW = f.nH = 0;
}

// An XRGB image of w x h in a segment the server has attached.
bool MakeBuffer(CX11Frame& f, CShmBuffer& b, int nW, int nH)
{
	b.info.shmid = -1;
	b.pImage = f.pLib->XShmCreateImage(f.pDisplay, f.pVisual, (unsigned)f.nDepth, ZPixmap, nullptr, &b.info,
		(unsigned)nW, (unsigned)nH);
	if (!b.pImage) return false;
	// Callers write whole 32-bit words, so any other pixel layout is refused.
	if (b.pImage->bits_per_pixel != 32 || b.pImage->byte_order != LSBFirst) return false;
	b.info.shmid = shmget(IPC_PRIVATE, (size_t)b.pImage->bytes_per_line * nH, IPC_CREAT | 0600);
	if (b.info.shmid < 0) return false;
	void* pMemory = shmat(b.info.shmid, nullptr, 0);
	shmctl(b.info.shmid, IPC_RMID, nullptr);  // gone once both sides detach
	if (pMemory == (void*)-1) return false;
	b.info.shmaddr = b.pImage->data = static_cast<char*>(pMemory);
	b.info.readOnly = False;
	gbAttachFailed = false;
	// X errors arrive late. This sync delivers those of earlier requests to the old handler; the
	// one after the attach brings in its own error while OnAttachError is still set.
	f.pLib->XSync(f.pDisplay, False);
	XErrorHandler pOld = f.pLib->XSetErrorHandler(&OnAttachError);
	b.bAttached = f.pLib->XShmAttach(f.pDisplay, &b.info);
	f.pLib->XSync(f.pDisplay, False);
	f.pLib->XSetErrorHandler(pOld);
	b.bAttached = b.bAttached && !gbAttachFailed;
	return b.bAttached;
}

// A buffer never put has serial 0 and passes at once. One put as request 120 has to wait while the
// server is known to have reached only 118.
bool Taken(const CX11Frame& f, const CShmBuffer& b)
{
	return f.pLib->XLastKnownRequestProcessed(f.pDisplay) >= b.nSerial;
}

// Takes out of the event queue the completions that came in since the last
// look, each found there without a read: those of the puts the server has
// processed since.
void DropCompletions(CX11Frame& f)
{
	const unsigned long nKnown = f.pLib->XLastKnownRequestProcessed(f.pDisplay);
	for (const CShmBuffer& b : f.buffers) {
		XEvent event;
		// With 100 taken, a put at 105 and 107 known, the event is removed and the mark moves to
		// 107, so the same put is not looked for again.
		if (b.nSerial > f.nTakenSerial && b.nSerial <= nKnown)
			f.pLib->XCheckTypedWindowEvent(f.pDisplay, f.window, f.nCompletion, &event);
	}
	f.nTakenSerial = std::max(f.nTakenSerial, nKnown);
}

}  // namespace

bool X11FrameOpen(SDL_Window* pWindow)
{
	X11FrameClose();
	SDL_SysWMinfo wm;
	SDL_VERSION(&wm.version);
	if (!pWindow || !SDL_GetWindowWMInfo(pWindow, &wm) || wm.subsystem != SDL_SYSWM_X11) return false;
	const X11Lib* pLib = LoadX11Lib();
	Display* pDisplay = wm.info.x11.display;
	if (!pLib || !pDisplay || !IsLocal(pDisplay) || !pLib->XShmQueryExtension(pDisplay)) return false;
	XWindowAttributes attributes;
	// The frame's words are 0x00RRGGBB and go out unconverted, so the visual's masks must match
	// them.
	if (!pLib->XGetWindowAttributes(pDisplay, wm.info.x11.window, &attributes) || !attributes.visual ||
		attributes.visual->red_mask != 0xFF0000 || attributes.visual->green_mask != 0xFF00 ||
		attributes.visual->blue_mask != 0xFF)
		return false;
	GC gc = pLib->XCreateGC(pDisplay, wm.info.x11.window, 0, nullptr);
	if (!gc) return false;
	gpFrame = new CX11Frame;
	gpFrame->pLib = pLib;
	gpFrame->pDisplay = pDisplay;
	gpFrame->window = wm.info.x11.window;
	gpFrame->pVisual = attributes.visual;
	gpFrame->nDepth = attributes.depth;
	gpFrame->gc = gc;
	// Extensions get their event numbers from the server at run time, hence the base.
	gpFrame->nCompletion = pLib->XShmGetEventBase(pDisplay) + ShmCompletion;
	return true;
}

void X11FrameClose()
{
	if (!gpFrame) return;
	// Detaching and freeing the GC still use the display, so this must run before SDL closes the
	// connection.
	FreeBuffers(*gpFrame);
	gpFrame->pLib->XFreeGC(gpFrame->pDisplay, gpFrame->gc);
	delete gpFrame;
	gpFrame = nullptr;
}

bool X11FrameIsOpen()
{
	return gpFrame != nullptr;
}

uint32_t* X11FrameBegin(int nW, int nH, size_t* pPitch)
{
	if (!gpFrame || nW <= 0 || nH <= 0) return nullptr;
	CX11Frame& f = *gpFrame;
	if (nW != f.nW || nH != f.nH) {
		FreeBuffers(f);
		// The size is recorded only once both buffers exist; if either fails, the whole frame is
		// closed.
		if (!MakeBuffer(f, f.buffers[0], nW, nH) || !MakeBuffer(f, f.buffers[1], nW, nH)) {
			X11FrameClose();
			return nullptr;
		}
		f.nW = nW;
		f.nH = nH;
	}
	CShmBuffer& b = f.buffers[f.nNext];
	// Its completion comes with the events a frame later; seldom, it is waited for.
	if (!Taken(f, b)) f.pLib->XSync(f.pDisplay, False);
	*pPitch = (size_t)b.pImage->bytes_per_line;
	return reinterpret_cast<uint32_t*>(b.pImage->data);
}

void X11FrameShow(int nTop, int nBottom)
{
	if (!gpFrame || !gpFrame->nW) return;
	CX11Frame& f = *gpFrame;
	nTop = std::max(nTop, 0);
	nBottom = std::min(nBottom, f.nH);
	if (nTop >= nBottom) return;
	CShmBuffer& b = f.buffers[f.nNext];
	// Read before the put, as it names the request about to be made; afterwards it would name the
	// one following.
	b.nSerial = f.pLib->XNextRequest(f.pDisplay);
	// Source and target rows are the same. The other rows of this buffer may be older than what
	// the window shows, because the buffers alternate, so only the given range is put. The last
	// argument asks for the completion event.
	f.pLib->XShmPutImage(f.pDisplay, f.window, f.gc, b.pImage, 0, nTop, 0, nTop, (unsigned)f.nW,
		(unsigned)(nBottom - nTop), True);
	f.pLib->XFlush(f.pDisplay);
	DropCompletions(f);  // those the flush read
	f.nNext ^= 1;
}

bool X11FrameHasEvents()
{
	if (!gpFrame) return true;
	CX11Frame& f = *gpFrame;
	pollfd connection{ConnectionNumber(f.pDisplay), POLLIN, 0};
	// A timeout of 0 only looks at the connection and does not wait. An error from poll also leads
	// to the read.
	if (poll(&connection, 1, 0) != 0) f.pLib->XEventsQueued(f.pDisplay, QueuedAfterReading);
	DropCompletions(f);
	return QLength(f.pDisplay) > 0;
}

void X11FrameEventsTaken()
{
	// The pump took the completions as well. Without moving the mark, DropCompletions would search
	// for events already gone, and Xlib reads the connection when such a search finds nothing.
	if (gpFrame) gpFrame->nTakenSerial = gpFrame->pLib->XLastKnownRequestProcessed(gpFrame->pDisplay);
}
