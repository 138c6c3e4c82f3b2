#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

// The words that begin the lines starting with "*" in a script text, which
// ends at its first NUL: at most nMax of them, each cut to nLenMax characters.
inline std::vector<std::string> FuzzFindLabels(const char* pText, size_t nMax, size_t nLenMax)
{
	std::vector<std::string> labels;
	for (const char* p = pText; *p && labels.size() < nMax;) {
		if (*p == '*') labels.emplace_back(p, std::min(std::strcspn(p, " \t\r\n"), nLenMax));
		const char* pEnd = std::strchr(p, '\n');
		if (!pEnd) break;
		p = pEnd + 1;
	}
	return labels;
}
