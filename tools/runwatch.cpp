#include "tools/runwatch.h"

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/debugout.h"
#include "scene/game/stage/area.h"
#include "scene/game/stage/areacmd.h"
#include "system/gamedata/gamedata.h"
#include "system/gos.h"
#include "system/meshbank.h"
#include "system/process.h"
#include "system/script/scriptcore/scrcom.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

constexpr int GUARD_POLL_MS = 20;
constexpr uint64_t FNV_OFFSET = 14695981039346656037ull;
constexpr uint64_t FNV_PRIME = 1099511628211ull;

bool gbAreaEntered = false;
uint64_t gnEntryState = 0;  // the hash of the area being entered
std::atomic<long>* gpLastFrame = nullptr;

// A sanitizer ending the run names the frame it ended in.
[[maybe_unused]] void OnSanitizerDeath()
{
	if (gpLastFrame) std::fprintf(stderr, "vernoa-run: ended by a sanitizer in frame %ld\n", *gpLastFrame + 1);
}

int64_t NowMs()
{
	timespec now = {};
	clock_gettime(CLOCK_MONOTONIC, &now);
	return (int64_t)now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

// What the scheduler counts for a thread: the milliseconds it ran and those
// it waited, ready, for a processor; false where the system keeps neither.
struct ThreadTimes {
	int64_t nRunMs = 0;
	int64_t nWaitMs = 0;
};

bool ReadThreadTimes(pid_t nThread, ThreadTimes* pTimes)
{
	char path[64];
	std::snprintf(path, sizeof(path), "/proc/self/task/%d/schedstat", (int)nThread);
	FILE* pFile = std::fopen(path, "r");
	if (!pFile) return false;
	unsigned long long nRunNs = 0, nWaitNs = 0;
	const bool bRead = std::fscanf(pFile, "%llu %llu", &nRunNs, &nWaitNs) == 2;
	std::fclose(pFile);
	*pTimes = {(int64_t)(nRunNs / 1000000), (int64_t)(nWaitNs / 1000000)};
	return bRead;
}

void Mix(uint64_t* pHash, uint32_t nValue)
{
	for (int i = 0; i < 4; ++i) *pHash = (*pHash ^ ((nValue >> (8 * i)) & 0xFF)) * FNV_PRIME;
}

template <int NUMBITS>
void MixBits(uint64_t* pHash, const CBitArray<NUMBITS>& bits)
{
	for (uint32_t nWord : bits.words) Mix(pHash, nWord);
}

// Each of the area's operands named PREFIX00 to PREFIX(n-1), as a script reads them.
void MixOperands(uint64_t* pHash, const char* pPrefix, int nCount)
{
	for (int n = 0; n < nCount; ++n) {
		char name[16];
		std::snprintf(name, sizeof(name), "%s%02d", pPrefix, n);
		CSectionVar* pVar = AreaFindVar(name);
		Mix(pHash, pVar ? pVar->Get() : 0);
	}
}

// What the labels of entering an area read, before they run; and the
// meshes of the kernel's banks, which a stage left in GLOBAL's pool.
uint64_t EntryStateHash()
{
	uint64_t nHash = FNV_OFFSET;
	MixOperands(&nHash, "SFLG", AREA_FLAG_NUM);
	MixOperands(&nHash, "SVAR", AREA_VAR_NUM);
	MixBits(&nHash, gGAMEDATA.Flag);
	MixBits(&nHash, gGAMEDATA.FlagKey);
	MixBits(&nHash, gGAMEDATA.FlagDoor);
	Mix(&nHash, (uint32_t)gGAMEDATA.Item);
	for (int nBank = 0; nBank < MESH_BANK_MAX; ++nBank) {
		const int32_t nCount = GetMeshBankCount(nBank);
		Mix(&nHash, (uint32_t)nCount);
		for (int32_t i = 0; i < nCount; ++i) {
			const Mesh* pMesh = GetMeshBankMesh(nBank, i);
			Mix(&nHash, (uint32_t)pMesh->nVerticesNum);
			Mix(&nHash, (uint32_t)pMesh->nFacesNum);
		}
	}
	return nHash;
}

int AddPoolBytes(CProcess* pProcess, void* pLine)
{
	uint32_t nUsed = 0, nFree = 0;  // units
	pProcess->cMcb.GetUsage(&nUsed, &nFree);
	*static_cast<std::string*>(pLine) +=
		std::string(" ") + pProcess->GetName() + "=" + std::to_string(nUsed * MEM_UNIT_SZ);
	return 1;
}

}  // namespace

void CRunWatch::OnAreaEntry(bool bEntered)
{
	if (!bEntered) {
		gnEntryState = EntryStateHash();
		return;
	}
	char head[64];
	std::snprintf(head, sizeof(head), " state %016llx pools", (unsigned long long)gnEntryState);
	std::string line = std::string("area ") + GetStageName() + " " + GetRestartLabel() + head;
	GosGetGlobal()->Walk(&AddPoolBytes, &line);
	PlatformDebugOutput((line + "\n").c_str());
	gbAreaEntered = true;
}

void CRunWatch::Start()
{
	SetAreaEntryHook(&CRunWatch::OnAreaEntry);
	runner_ = pthread_self();
	nRunnerThread_ = gettid();
	gpLastFrame = &nLastFrame_;
#if defined(__SANITIZE_ADDRESS__)
	__sanitizer_set_death_callback(&OnSanitizerDeath);
#endif
	guard_ = std::thread(&CRunWatch::Guard, this);
}

void CRunWatch::EndFrame(long nFrame)
{
	nLastEndMs_ = NowMs();
	nLastFrame_ = nFrame;
	if (gbAreaEntered) bArmed_ = true;

	const char* pEvent = GetEventLabel();
	if (!pEvent) {
		bEventSeen_ = false;
		return;
	}
	if (!bEventSeen_ || GetEventCount() != nEventCount_) {
		bEventSeen_ = true;
		nEventCount_ = GetEventCount();
		nEventStart_ = nFrame;
	}
	if (nFrame - nEventStart_ + 1 == EVENT_FRAME_LIMIT)
		PlatformDebugOutput(
			(std::string("event ") + pEvent + " has run for " + std::to_string(EVENT_FRAME_LIMIT) + " frames\n").c_str());
}

void CRunWatch::Stop()
{
	if (!guard_.joinable()) return;
	bStop_ = true;
	guard_.join();
	SetAreaEntryHook(nullptr);
	gpLastFrame = nullptr;
}

// A frame hangs that has run a second on the processor, or has been held
// (run, or blocked) for five, not counting its waits for a busy machine's
// processors; where the system keeps no thread times, a second in all.
void CRunWatch::Guard()
{
	long nFrame = -1;
	ThreadTimes atStart;
	while (!bStop_) {
		usleep(GUARD_POLL_MS * 1000);
		ThreadTimes now;
		const bool bTimes = ReadThreadTimes(nRunnerThread_, &now);
		if (nLastFrame_ != nFrame) {
			nFrame = nLastFrame_;
			atStart = now;
		}
		if (!bArmed_) continue;
		const int64_t nHeld = NowMs() - nLastEndMs_ - (now.nWaitMs - atStart.nWaitMs);
		const int64_t nRun = bTimes ? now.nRunMs - atStart.nRunMs : nHeld;
		if (nRun > FRAME_RUN_MS_LIMIT)
			std::fprintf(stderr, "vernoa-run: frame %ld has run for over %lld ms\n", nFrame + 1,
				(long long)FRAME_RUN_MS_LIMIT);
		else if (nHeld > FRAME_HELD_MS_LIMIT)
			std::fprintf(stderr, "vernoa-run: frame %ld has been held for over %lld ms\n", nFrame + 1,
				(long long)FRAME_HELD_MS_LIMIT);
		else
			continue;
		std::fflush(stderr);
		pthread_kill(runner_, SIGABRT);
		return;
	}
}
