#pragma once

#include <cstdint>

class CImage32;
class CProcess;
class CRender3D;
class CSpriteVisitor;

constexpr int GOS_CONTEXT_MAX = 4;
constexpr uint32_t GOS_ROOT_ARENA_SZ = 32000000;
constexpr int GOS_LAYER_MAX = 17;

// The kernel object: the current process, through which allocation, task and
// sprite creation and script lookups find the process they belong to.
class CGos {
public:
	CGos();

	CProcess* GetContext() const { return pContext_; }
	void SetContext(CProcess* pProcess) { pContext_ = pProcess; }
	void PushContext(CProcess* pProcess);
	void PopContext();
	void ResetContextDepth();
	int GetContextDepth() const { return nDepth_; }

private:
	CProcess* pContext_;
	CProcess* pSaved_[GOS_CONTEXT_MAX];
	int nDepth_;
	int nRefused_;  // pushes refused at full depth; their pops do nothing
};

extern CGos GOS;

// Makes a process current for as long as it lives, then restores the one before.
class CContextScope {
public:
	explicit CContextScope(CProcess* pProcess) : pSaved_(GOS.GetContext()) { GOS.SetContext(pProcess); }
	~CContextScope() { GOS.SetContext(pSaved_); }
	CContextScope(const CContextScope&) = delete;
	CContextScope& operator=(const CContextScope&) = delete;

private:
	CProcess* pSaved_;
};

int GosInit(int nScreenW, int nScreenH);
void GosUpdate();
void GosDraw();
void GosTerm();

// The screen image all drawing of the frame goes into.
CImage32* GetScreen();
// The one renderer; its triangle count after a draw is that frame's.
CRender3D* GetRender3D();
CProcess* GosGetGlobal();
int GosGetLevel();
uint32_t GosGetTime();

// The drawing interface the kernel hands to every visible process's layers;
// null gives back the kernel's own draw visitor.
void GosSetDrawVisitor(CSpriteVisitor* pVisitor);
