/*
 * Runs the kernel: GosInit sets up the root memory, the GLOBAL process and the shared services,
 * and must come before the rest. GosUpdate advances one frame by walking the process tree from
 * gGlobal, first for pending requests and then once per task level. GosDraw walks it again to
 * collect the visible processes and draws them layer by layer, with the screen effects in between.
 * The two screen images take turns as an effect's source and target, and gnScreen tells which one
 * is current.
 */
#include "system/gos.h"

#include <new>
#include <vector>

#include "libimgp/image.h"
#include "libimgp/imgtunnel.h"
#include "libimgp/render3d.h"
#include "platform/clock.h"
#include "platform/mouse.h"
#include "system/control/inputmap.h"
#include "system/control/mouse.h"
#include "system/drawvisitor.h"
#include "system/font/vxfont.h"
#include "system/gosassert.h"
#include "system/goscmd.h"
#include "system/gosservice/dirtables.h"
#include "system/memory/gosalloc.h"
#include "system/meshbank.h"
#include "system/process.h"
#include "system/processsize.h"
#include "system/random.h"
#include "system/screeneffect.h"
#include "system/script/asyncscript.h"
#include "system/script/scrtransmit.h"
#include "system/script/syncscript.h"
#include "system/sound/bgm.h"
#include "system/sound/dsound.h"
#include "system/texturebank.h"

CGos GOS;

namespace {

alignas(MEM_UNIT_SZ) char gRootArena[GOS_ROOT_ARENA_SZ];
CMcb gRootMcb;
CProcess gGlobal;
int gnLevel = 0;
CImage32 gScreens[2];
int gnScreen = 0;
CRender3D gRender3D;
CDrawVisitor gDrawVisitor;
CSpriteVisitor* gpDrawVisitor = &gDrawVisitor;

void GlobalIdle(TCB*) {}

// Requests take effect in a walk of their own, before any task of the frame runs. A destroyed
// process returns 0, as nothing of it is left to visit.
int ApplyProcessRequests(CProcess* pProcess, void*)
{
	if (pProcess->bKillRequested) {
		pProcess->Destroy();
		return 0;
	}
	pProcess->ApplyRequests();
	return 1;
}

int RunProcessLevel(CProcess* pProcess, void* pArg)
{
	const int nLevel = *static_cast<int*>(pArg);
	if (pProcess->IsPaused()) return 0;
	// The count falls once per level, not once per frame: with nSleep 1 before level 0, the
	// process misses level 0 and runs again from level 1.
	if (pProcess->nSleep != 0) {
		--pProcess->nSleep;
		return 0;
	}
	// An idle level saves the context switch but returns 1, so the walk still reaches the
	// children.
	if (pProcess->cTaskPool.IsIdleAt(nLevel)) return 1;
	CContextScope scope(pProcess);
	return pProcess->cTaskPool.Run(nLevel);
}

// The processes a frame draws, in walk order: a hidden one hides its children.
// Drawing changes no process, so one walk serves every layer.
std::vector<CProcess*> gShown;

int AddShown(CProcess* pProcess, void*)
{
	if (pProcess->IsHidden()) return 0;
	gShown.push_back(pProcess);
	return 1;
}

void DrawLayer(int nLayer)
{
	for (CProcess* pProcess : gShown) pProcess->cSpriteMgr.DrawLayer(gpDrawVisitor, nLayer);
}

// The layers in drawing order: the far ones first, the screen's after the effects.
constexpr int DRAW_ORDER[] = {14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 16, 15};
// The first 15 entries are layers 14 to 0; layers 16 and 15 come later and are not touched by the
// effects.
constexpr int DRAW_EFFECTS_AFTER = 15;  // layers drawn before the screen effects
constexpr int DRAW_LAYERS = (int)(sizeof(DRAW_ORDER) / sizeof(DRAW_ORDER[0]));
static_assert((int64_t)DRAW_LAYERS * RENDER_DEPTH_SPAN < RENDER_Z_CLEAR, "every layer's depths lie nearer than a clear z-buffer");

// A layer's quads and meshes lie in a depth span of their own, nearer than
// those of every layer drawn before it: a later layer covers an earlier one
// whatever their depths, and within a layer the depths decide.
void DrawLayerInOrder(int nOrder)
{
	// With 17 layers the first one drawn is pushed back by 16 spans and the last one by 0.
	gRender3D.SetDepthBias((DRAW_LAYERS - 1 - nOrder) * RENDER_DEPTH_SPAN);
	DrawLayer(DRAW_ORDER[nOrder]);
}

}  // namespace

CGos::CGos() : pContext_(nullptr), pSaved_{}, nDepth_(0), nRefused_(0) {}

void CGos::PushContext(CProcess* pProcess)
{
	// A push beyond four leaves the current process in place and is only counted, so that its pop
	// can be matched.
	if (nDepth_ >= GOS_CONTEXT_MAX) {
		GOS_ASSERT(0);
		++nRefused_;
		return;
	}
	pSaved_[nDepth_++] = pContext_;
	pContext_ = pProcess;
}

void CGos::PopContext()
{
	// Refused pushes are the innermost ones, so their pops come first: after five pushes the first
	// pop only lowers nRefused_ and the second restores a process.
	if (nRefused_ > 0) {
		--nRefused_;
		return;
	}
	if (nDepth_ <= 0) {
		GOS_ASSERT(0);
		return;
	}
	pContext_ = pSaved_[--nDepth_];
}

void CGos::ResetContextDepth()
{
	// pContext_ is left alone; GosInit sets it once GLOBAL is ready.
	nDepth_ = 0;
	nRefused_ = 0;
}

CProcess* GosGetGlobal()
{
	return &gGlobal;
}

int GosGetLevel()
{
	return gnLevel;
}

uint32_t GosGetTime()
{
	return (uint32_t)PlatformGetMilliseconds();
}

void GosSetDrawVisitor(CSpriteVisitor* pVisitor)
{
	gpDrawVisitor = pVisitor ? pVisitor : &gDrawVisitor;
}

int GosInit(int nScreenW, int nScreenH)
{
	gRootMcb.Init(gRootArena, gRootArena + GOS_ROOT_ARENA_SZ, 6, 6, 6, 6);
	GosSetAllocRoute(0);
	// A fresh kernel: GLOBAL and everything below it start again.
	gGlobal.~CProcess();
	// Rebuilt in the same storage, so the address GosGetGlobal returns stays the same when the
	// kernel is started again.
	new (&gGlobal) CProcess;
	ResetRandom();
	GOS.ResetContextDepth();
	const ProcessParam global{"GLOBAL", GLOBAL_SIZE.nPoolBytes, GLOBAL_SIZE.nTcbCount, GLOBAL_SIZE.nTcbWorkSize,
		GLOBAL_SIZE.nSpriteCount, GLOBAL_SIZE.nSpriteWorkSize, &GLOBAL_HOOKS, &GlobalIdle, 3, nullptr, 0};
	gGlobal.Init(&gRootMcb, global);
	GOS.SetContext(&gGlobal);
	gBgm.Init(nullptr);
	gDSound.Init(nullptr, 44100, 2, 16);
	gMouse.Init(PlatformGetInputWindow(), (float)nScreenW, (float)nScreenH);
	g_AsyncScript.Init();
	g_AsyncScript.AddCommand(&g_AsyncTransmit);
	g_AsyncScript.AddFlag(&g_AsyncTransmit);
	g_SyncScript.Init();
	g_SyncScript.AddCommand(&g_SyncTransmit);
	g_SyncScript.AddFlag(&g_SyncTransmit);
	for (CImage32& screen : gScreens) screen.Create(nScreenW, (uint32_t)nScreenH);
	gnScreen = 0;
	InitTextureBanks();
	ResetMeshBanks();
	gGosFont.Create("ＭＳ Ｐ明朝", 12, false, false);
	// The colour and the mode must follow Create, which resets them to black on opaque white.
	gGosFont.SetColor(0xFFFFFF);
	gGosFont.SetTransparent();
	gRender3D.Init(nScreenW, nScreenH);
	InitDirTables();
	gImgTunnel.Create(160, 120, 4, 6);  // for the game's frame, whatever the screen
	ResetScreenEffects();
	return 1;
}

void GosUpdate()
{
	gInputMap.Update();
	gMouse.Update();
	StepRandom();
	GosSetAllocRoute(1);
	gGlobal.Walk(&ApplyProcessRequests, nullptr);
	// Levels form the outer loop, so every process has had its turn at level 0 before any runs
	// level 1.
	for (int nLevel = 0; nLevel < TASK_LEVEL_MAX; ++nLevel) {
		gnLevel = nLevel;
		gGlobal.Walk(&RunProcessLevel, &nLevel);
	}
	GosSetAllocRoute(0);
}

CImage32* GetScreen()
{
	// The result can change during GosDraw when an effect swaps the images, so fetch it again
	// instead of keeping the pointer.
	return &gScreens[gnScreen];
}

CRender3D* GetRender3D()
{
	return &gRender3D;
}

void GosDraw()
{
	gRender3D.ResetTriangleCount();
	gnScreen = 0;
	gScreens[0].Clear();
	gRender3D.ClearZ();
	// The list is rebuilt for each draw because its pointers may not outlive the next update,
	// which can destroy processes.
	gShown.clear();
	gGlobal.Walk(&AddShown, nullptr);
	for (int nOrder = 0; nOrder < DRAW_EFFECTS_AFTER; ++nOrder) DrawLayerInOrder(nOrder);
	// Each effect that succeeds reads the current image, writes the other one and makes that
	// current; after two of them the picture is back in gScreens[0]. A failed or inactive slot
	// swaps nothing.
	for (int nSlot = 0; nSlot < SCREEN_EFFECT_SLOT_MAX; ++nSlot)
		if (GetScreenEffect(nSlot).bActive && ApplyScreenEffect(&gScreens[1 - gnScreen], nSlot, &gScreens[gnScreen]))
			gnScreen = 1 - gnScreen;
	for (int nOrder = DRAW_EFFECTS_AFTER; nOrder < DRAW_LAYERS; ++nOrder) DrawLayerInOrder(nOrder);
	// Back to zero, so that anything rendered outside this loop is not shifted in depth.
	gRender3D.SetDepthBias(0);
}

void GosTerm()
{
	// The font's destructor does not delete the face, so it is freed here; no context may be bound
	// by then.
	gGosFont.Release();
	gRender3D.Release();
}
