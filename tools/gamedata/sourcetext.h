#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// A fault in a source of the game data; the text names the file and line.
class CSourceError : public std::runtime_error {
public:
	explicit CSourceError(const std::string& why) : std::runtime_error(why) {}
};

// One statement of a description: its words, split at blanks; a word in
// double quotes may hold blanks, and a backslash in it takes the next
// character as it stands (\" and \\).
class CStatement {
public:
	CStatement() = default;
	CStatement(const std::string* pFile, int nLine, std::vector<std::string> words);

	int GetLine() const { return nLine_; }
	const std::string& Keyword() const { return words_[0]; }
	bool AtEnd() const { return nNext_ >= words_.size(); }
	// The next word; pWhat names it when it is missing.
	std::string Word(const char* pWhat);
	double Number(const char* pWhat);
	double Number(const char* pWhat, double fMin, double fMax);
	long Integer(const char* pWhat, long nMin, long nMax);
	// A colour written as six hexadecimal digits RRGGBB.
	uint32_t Colour(const char* pWhat);
	// Fails when words are left over.
	void End() const;
	[[noreturn]] void Fail(const std::string& why) const;

private:
	const std::string* pFile_ = nullptr;
	int nLine_ = 0;
	std::vector<std::string> words_;
	size_t nNext_ = 1;
};

// The lines of a UTF-8 source file. Statements skip blank lines and lines
// starting with "#"; raw lines (rows of a grid or a text picture) are taken
// as they stand.
class CSourceText {
public:
	CSourceText(std::string name, const std::string& text);
	// Throws CSourceError when the file cannot be read.
	static CSourceText Load(const std::string& path);

	const std::string& GetName() const { return name_; }
	bool AtEnd() const;
	// The next statement; false at the end of the text.
	bool NextStatement(CStatement* pStatement);
	// The next line as it stands; false at the end of the text.
	bool NextRawLine(std::string* pLine, int* pLineNo);
	[[noreturn]] void Fail(int nLine, const std::string& why) const;

private:
	std::string name_;
	std::vector<std::string> lines_;
	size_t nNext_ = 0;
};

// The number in a whole word, or false.
bool ParseNumber(const std::string& word, double* pValue);
bool ParseInteger(const std::string& word, long* pValue);
// Six hexadecimal digits RRGGBB.
bool ParseColour(const std::string& word, uint32_t* pValue);
