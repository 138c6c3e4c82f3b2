#pragma once

#include <cstring>
#include <memory>
#include <string>

#include "platform/debugout.h"
#include "system/script/scriptcore/scrtext.h"

// Collects the debug output, byte for byte, while it lives.
class CDebugCapture {
public:
	CDebugCapture() { PlatformSetDebugSink(&CDebugCapture::Sink, this, true); }
	~CDebugCapture() { PlatformSetDebugSink(nullptr, nullptr, false); }
	CDebugCapture(const CDebugCapture&) = delete;
	CDebugCapture& operator=(const CDebugCapture&) = delete;

	const std::string& Text() const { return text_; }
	void Clear() { text_.clear(); }

private:
	static void Sink(const char* pText, void* pUser) { static_cast<CDebugCapture*>(pUser)->text_ += pText; }
	std::string text_;
};

// A script buffer holding text as if loaded from the file "test.txt".
inline std::unique_ptr<ScrTextBuff> MakeScript(const std::string& text)
{
	auto pBuff = std::make_unique<ScrTextBuff>();
	std::memset(pBuff.get(), 0, sizeof(ScrTextBuff));
	std::memcpy(pBuff->szText, text.data(), text.size());
	std::strcpy(pBuff->szName, "test.txt");
	return pBuff;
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
