#pragma once

#include <istream>
#include <string>

// What parts the words of a statement; any other byte is a word's.
constexpr const char* STATEMENT_BLANKS = " \t";

// The statements of a text a line each, as the runner's and the replay's
// files write them: a CR before the line's end dropped, blank lines and
// those whose first word begins with "#" skipped. each(statement, line
// number) gets the line from its first word on; false from it stops the
// reading, and the reading then returns false.
template <class Each>
bool ForEachStatement(std::istream& in, Each each)
{
	int nLine = 0;
	for (std::string line; std::getline(in, line);) {
		++nLine;
		if (!line.empty() && line.back() == '\r') line.pop_back();
		const size_t nStart = line.find_first_not_of(STATEMENT_BLANKS);
		if (nStart == std::string::npos || line[nStart] == '#') continue;
		if (!each(line.substr(nStart), nLine)) return false;
	}
	return true;
}
