// Object and GLOBAL lines: every line of the input is offered as the words
// after "@MONS", "@EFFECT" and "@GOS" while P_MONS and P_EFFECT live, each on
// the synchronous engine as a stage's "*enter" runs it.

#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/debugout.h"
#include "scene/game/effectfactory.h"
#include "scene/game/monsfactory.h"
#include "system/gos.h"
#include "system/script/syncscript.h"

namespace {

constexpr size_t LINES_MAX = 64;
const char* const SECTIONS[] = {"@MONS ", "@EFFECT ", "@GOS "};

ScrTextBuff gBuff;  // 100 KB, kept off the stack

void Discard(const char*, void*) {}

void RunLine(const char* pSection, const std::string& words)
{
	const std::string text = "*F\r\n" + std::string(pSection) + words + "\r\n@END\r\n";
	std::memset(&gBuff, 0, sizeof(gBuff));
	std::memcpy(gBuff.szText, text.data(), std::min(text.size(), sizeof(gBuff.szText) - 1));
	std::strcpy(gBuff.szName, "fuzz.txt");
	g_SyncScript.Run(&gBuff, "*F", 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
	setenv("SDL_AUDIODRIVER", "dummy", 1);
	PlatformSetDebugSink(&Discard, nullptr, true);
	GosInit(160, 120);
	StartMonsProcess();
	StartEffectProcess();
	GosUpdate();
	const std::string input(reinterpret_cast<const char*>(pData), nSize);
	size_t nLines = 0;
	for (size_t nStart = 0; nStart <= input.size() && nLines < LINES_MAX; ++nLines) {
		size_t nEnd = input.find('\n', nStart);
		if (nEnd == std::string::npos) nEnd = input.size();
		std::string words = input.substr(nStart, nEnd - nStart);
		words.erase(std::remove(words.begin(), words.end(), '\r'), words.end());
		for (const char* pSection : SECTIONS) RunLine(pSection, words);
		nStart = nEnd + 1;
	}
	GosUpdate();
	GosTerm();
	PlatformSetDebugSink(nullptr, nullptr, false);
	return 0;
}
