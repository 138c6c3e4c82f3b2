#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "system/script/syncscript.h"

// Each of the first nMax lines of an input, without its CR bytes, offered as
// the words after every section word: the line "SECTION words" runs on the
// synchronous engine as a stage's "*enter" runs it.
template <size_t N>
void RunSectionLines(const std::string& input, size_t nMax, const char* const (&sections)[N])
{
	static ScrTextBuff cBuff;  // 100 KB, kept off the stack
	size_t nLines = 0;
	for (size_t nStart = 0; nStart <= input.size() && nLines < nMax; ++nLines) {
		size_t nEnd = input.find('\n', nStart);
		if (nEnd == std::string::npos) nEnd = input.size();
		std::string words = input.substr(nStart, nEnd - nStart);
		words.erase(std::remove(words.begin(), words.end(), '\r'), words.end());
		for (const char* pSection : sections) {
			const std::string text = "*F\r\n" + std::string(pSection) + " " + words + "\r\n@END\r\n";
			std::memset(&cBuff, 0, sizeof(cBuff));
			std::memcpy(cBuff.szText, text.data(), std::min(text.size(), sizeof(cBuff.szText) - 1));
			std::strcpy(cBuff.szName, "fuzz.txt");
			g_SyncScript.Run(&cBuff, "*F", 0);
		}
		nStart = nEnd + 1;
	}
}
