/*
 * Prints the process tree by walking it from the global process.
 */
#include "system/processtree.h"

#include "system/gos.h"
#include "system/process.h"
#include "system/util/dbgprintf.h"

namespace {

int PrintProcess(CProcess* pProcess, void*)
{
	int nDepth = 0;
	for (const CProcess* p = pProcess->pParent; p; p = p->pParent) ++nDepth;
	// The empty string padded to 2 * nDepth makes the indent: the root gets no blanks, a
	// grandchild four.
	DbgPrintf("process %*s%s %s %s\n", 2 * nDepth, "", pProcess->GetName(), pProcess->IsPaused() ? "paused" : "running",
		pProcess->IsHidden() ? "hidden" : "shown");
	return 1;
}

}  // namespace

void DbgPrintProcessTree(const char* pTitle)
{
	DbgPrintf("process tree %s\n", pTitle);
	GosGetGlobal()->Walk(&PrintProcess, nullptr);
}
