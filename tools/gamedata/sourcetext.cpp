/*
 * Reads the line-based text of the game data and reports faults with file and line. CSourceText
 * splits the text into lines once and hands them out as parsed statements or raw lines; both move
 * the same position, so a caller can read a statement and then the raw rows below it. A CStatement
 * gives out its words in order through typed getters, which throw CSourceError by way of Fail, and
 * End confirms that none are left.
 */
#include "tools/gamedata/sourcetext.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::vector<std::string> SplitWords(const std::string& line, bool* pUnclosed)
{
	std::vector<std::string> words;
	*pUnclosed = false;
	size_t i = 0;
	while (i < line.size()) {
		if (line[i] == ' ' || line[i] == '\t') {
			++i;
		} else if (line[i] == '"') {
			std::string word;
			for (++i; i < line.size() && line[i] != '"'; ++i) {
				// The escaped character skips the loop's test for a closing quote, so "a\"b" gives
				// a"b.
				if (line[i] == '\\' && i + 1 < line.size()) ++i;
				word += line[i];
			}
			if (i == line.size()) {
				*pUnclosed = true;
				return words;
			}
			words.push_back(word);
			++i;
		} else {
			// A quote opens a quoted word only at its start: a"b c" splits into a"b and c".
			size_t end = i;
			while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
			words.push_back(line.substr(i, end - i));
			i = end;
		}
	}
	return words;
}

}  // namespace

bool ParseNumber(const std::string& word, double* pValue)
{
	if (word.empty()) return false;
	char* pEnd = nullptr;
	errno = 0;
	const double f = std::strtod(word.c_str(), &pEnd);
	// A word with anything after the number is refused. So are "nan" and "inf", which strtod
	// accepts; a NaN would pass range checks such as f < fMin || f > fMax.
	if (*pEnd || errno || !std::isfinite(f)) return false;
	*pValue = f;
	return true;
}

bool ParseInteger(const std::string& word, long* pValue)
{
	if (word.empty()) return false;
	char* pEnd = nullptr;
	errno = 0;
	const long n = std::strtol(word.c_str(), &pEnd, 10);
	if (*pEnd || errno) return false;
	*pValue = n;
	return true;
}

bool ParseColour(const std::string& word, uint32_t* pValue)
{
	// strtoul alone would also take a sign, blanks or "0x", so the digits are checked first.
	if (word.size() != 6 || word.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
	*pValue = (uint32_t)std::strtoul(word.c_str(), nullptr, 16);
	return true;
}

// Only the pointer to the file name is kept, so the string must outlive the statement;
// NextStatement passes the name inside its CSourceText.
CStatement::CStatement(const std::string* pFile, int nLine, std::vector<std::string> words)
	: pFile_(pFile), nLine_(nLine), words_(std::move(words))
{
}

std::string CStatement::Word(const char* pWhat)
{
	if (AtEnd()) Fail(std::string("expected ") + pWhat);
	// nNext_ starts at 1, past the keyword, so the first call gives the first argument.
	return words_[nNext_++];
}

double CStatement::Number(const char* pWhat)
{
	const std::string word = Word(pWhat);
	double f = 0;
	if (!ParseNumber(word, &f)) Fail(std::string("expected ") + pWhat + ", found \"" + word + "\"");
	return f;
}

double CStatement::Number(const char* pWhat, double fMin, double fMax)
{
	const double f = Number(pWhat);
	if (f < fMin || f > fMax) {
		std::ostringstream why;
		why << pWhat << " must be " << fMin << " to " << fMax;
		Fail(why.str());
	}
	return f;
}

long CStatement::Integer(const char* pWhat, long nMin, long nMax)
{
	const std::string word = Word(pWhat);
	long n = 0;
	if (!ParseInteger(word, &n)) Fail(std::string("expected ") + pWhat + ", found \"" + word + "\"");
	if (n < nMin || n > nMax)
		Fail(std::string(pWhat) + " must be " + std::to_string(nMin) + " to " + std::to_string(nMax));
	return n;
}

uint32_t CStatement::Colour(const char* pWhat)
{
	const std::string word = Word(pWhat);
	uint32_t n = 0;
	if (!ParseColour(word, &n)) Fail(std::string("expected ") + pWhat + " as RRGGBB, found \"" + word + "\"");
	return n;
}

void CStatement::End() const
{
	if (!AtEnd()) Fail("unexpected \"" + words_[nNext_] + "\"");
}

void CStatement::Fail(const std::string& why) const
{
	throw CSourceError(*pFile_ + ":" + std::to_string(nLine_) + ": " + why);
}

CSourceText::CSourceText(std::string name, const std::string& text) : name_(std::move(name))
{
	size_t nStart = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;  // a byte-order mark
	while (nStart < text.size()) {
		size_t nEnd = text.find('\n', nStart);
		if (nEnd == std::string::npos) nEnd = text.size();
		std::string line = text.substr(nStart, nEnd - nStart);
		if (!line.empty() && line.back() == '\r') line.pop_back();
		lines_.push_back(line);
		// A final LF adds no empty line: "a\n" is one line, "a\n\nb" three.
		nStart = nEnd + 1;
	}
}

CSourceText CSourceText::Load(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	std::stringstream text;
	text << in.rdbuf();
	// An empty file sets the fail bit on text, not on in, so it loads as a source without lines.
	if (!in) throw CSourceError(path + ": cannot be read");
	return CSourceText(path, text.str());
}

bool CSourceText::AtEnd() const
{
	return nNext_ >= lines_.size();
}

bool CSourceText::NextStatement(CStatement* pStatement)
{
	while (nNext_ < lines_.size()) {
		// After the increment nNext_ is the line number counted from 1, hence the index nLine - 1.
		const int nLine = (int)++nNext_;
		const std::string& line = lines_[nLine - 1];
		const size_t nFirst = line.find_first_not_of(" \t");
		// Only a "#" that comes first makes a comment; further on it belongs to a word. A line
		// that gets past here has at least one word, which Keyword relies on.
		if (nFirst == std::string::npos || line[nFirst] == '#') continue;
		bool bUnclosed = false;
		std::vector<std::string> words = SplitWords(line, &bUnclosed);
		if (bUnclosed) Fail(nLine, "a quoted word is not closed");
		*pStatement = CStatement(&name_, nLine, std::move(words));
		return true;
	}
	return false;
}

bool CSourceText::NextRawLine(std::string* pLine, int* pLineNo)
{
	if (nNext_ >= lines_.size()) return false;
	*pLine = lines_[nNext_++];
	*pLineNo = (int)nNext_;
	return true;
}

void CSourceText::Fail(int nLine, const std::string& why) const
{
	throw CSourceError(name_ + ":" + std::to_string(nLine) + ": " + why);
}
