#pragma once

#include <cstdint>

constexpr int TEXTBUFF_SIZE = 102400;
constexpr int SCR_FILENAME_SIZE = 50;

// A loaded script: the text ends at the first NUL; the name it was loaded under follows.
struct ScrTextBuff {
	char szText[TEXTBUFF_SIZE];
	char szName[SCR_FILENAME_SIZE];
};

// Loads a whole script file; 1, or 0 when it cannot be opened, read, or is too big.
int ScrLoadFile(ScrTextBuff* pBuff, const char* pName);
// True when the text holds a command line: a line whose first word begins with "@".
bool ScrHasCommand(const ScrTextBuff* pBuff);
// Loads a script that the program runs; one that cannot be loaded, or that
// holds no command line, ends the program with a message naming it.
void ScrLoadScript(ScrTextBuff* pBuff, const char* pName);
