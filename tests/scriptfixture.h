#pragma once

#include <cstring>
#include <memory>
#include <string>

#include "platform/debugout.h"
#include "tests/debugcapture.h"
#include "system/script/scriptcore/scrtext.h"
#include "system/script/syncscript.h"

// A script buffer holding text as if loaded from the file "test.txt".
inline std::unique_ptr<ScrTextBuff> MakeScript(const std::string& text)
{
	auto pBuff = std::make_unique<ScrTextBuff>();
	std::memset(pBuff.get(), 0, sizeof(ScrTextBuff));
	std::memcpy(pBuff->szText, text.data(), text.size());
	std::strcpy(pBuff->szName, "test.txt");
	return pBuff;
}

// Runs one line as the label "*T" of "test.txt", where it is line 2, on the
// synchronous engine; 1 when it was carried out. pBuff keeps the text.
inline int RunScriptLine(std::unique_ptr<ScrTextBuff>& pBuff, const std::string& line)
{
	pBuff = MakeScript("*T\r\n" + line + "\r\n@END\r\n");
	return g_SyncScript.Run(pBuff.get(), "*T", 0);
}

inline bool StartsWith(const std::string& text, const std::string& head)
{
	return text.compare(0, head.size(), head) == 0;
}

// Runs a statement with the debug output on the terminal, for death tests.
#define SCR_LOUD(statement) \
	do { \
		PlatformSetDebugSink(nullptr, nullptr, false); \
		statement; \
	} while (0)

inline const std::string SCR_FRAME_LINE = std::string(45, '@') + "\n";
