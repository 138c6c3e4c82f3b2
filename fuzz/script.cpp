// A script file on both engines: each of its first labels is run on the
// synchronous engine, then all are queued on the asynchronous one while the
// kernel steps a number of frames.

#include <string>
#include <vector>

#include "fuzz/harness/fuzzlabels.h"
#include "fuzz/harness/fuzzkernel.h"
#include "fuzz/harness/fuzztarget.h"
#include "system/gos.h"
#include "system/script/asyncscript.h"
#include "system/script/syncscript.h"
#include "tests/fixtures/scratchdir.h"

namespace {

constexpr int SCRIPT_FRAMES = 60;
constexpr size_t SCRIPT_LABELS_MAX = 4;

ScrTextBuff gBuff;  // 100 KB, kept off the stack

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
	FuzzSetUp();
	CScratchDir dir("vernoa_fuzz");
	dir.Write("fuzz.txt", FuzzBytes(pData, nSize));
	FuzzStartKernel();
	if (ScrLoadFile(&gBuff, "fuzz.txt")) {
		const std::vector<std::string> labels = FuzzFindLabels(gBuff.szText, SCRIPT_LABELS_MAX, EXECSCR_LABEL_SIZE - 1);
		for (const std::string& label : labels) g_SyncScript.Run(&gBuff, label.c_str(), 0);
		uint8_t aStatus[SCRIPT_LABELS_MAX] = {};
		g_AsyncScript.Start();
		for (size_t i = 0; i < labels.size(); ++i) g_AsyncScript.Request(&gBuff, labels[i].c_str(), &aStatus[i], (int32_t)i);
		for (int nFrame = 0; nFrame < SCRIPT_FRAMES; ++nFrame) GosUpdate();
		g_AsyncScript.Stop();
	}
	GosTerm();
	return 0;
}
