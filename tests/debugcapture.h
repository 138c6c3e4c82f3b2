/*
 * Installs itself as the debug sink while it lives and appends each piece of output to one string,
 * with no separator added.
 */
#pragma once

#include <string>

#include "platform/debugout.h"

// Collects the debug output, byte for byte, while it lives.
class CDebugCapture {
public:
	CDebugCapture() { PlatformSetDebugSink(&CDebugCapture::Sink, this, true); }
	// Removes the sink altogether; an earlier capture would not get it back.
	~CDebugCapture() { PlatformSetDebugSink(nullptr, nullptr, false); }
	CDebugCapture(const CDebugCapture&) = delete;
	CDebugCapture& operator=(const CDebugCapture&) = delete;

	const std::string& Text() const { return text_; }
	std::string& Text() { return text_; }
	void Clear() { text_.clear(); }

private:
	static void Sink(const char* pText, void* pUser) { static_cast<CDebugCapture*>(pUser)->text_ += pText; }
	std::string text_;
};
