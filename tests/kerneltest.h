#pragma once

#include <stdlib.h>

#include <string>

#include "system/gos.h"
#include "system/process.h"

// The screen-effect slot of the brightness fade.
constexpr int SLOT_BRIGHTNESS = 5;

// A task step that does nothing.
inline void Idle(TCB*) {}

// A fresh kernel per test, and a log that process steps write into.
class KernelTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		setenv("SDL_AUDIODRIVER", "dummy", 1);
		GosInit(160, 120);
		Log().clear();
	}
	void TearDown() override { GosSetDrawVisitor(nullptr); }

public:
	static std::string& Log()
	{
		static std::string log;
		return log;
	}
	// Requests a child of the current process, a tenth of its parent's size.
	static void Start(const char* pName, TaskFunc pFunc, int nLevel = 3, const CProcessHooks* pHooks = nullptr,
		uint32_t nFlags = 0)
	{
		const uint32_t nBytes = GOS.GetContext() == GosGetGlobal() ? 640000 : 64000;
		StartProcess(pName, nBytes, 8, 64, 4, 160, pHooks, pFunc, nLevel, nullptr, nFlags);
	}
	static CProcess* Find(const char* pName) { return CProcess::FindProcess(pName); }
};
