#pragma once

typedef void (*CmdLineHandler)(int nIndex, const char* pToken, void* pUser);

// Splits pText in place at runs of blanks and '/' and calls pHandler for each
// token in order with its index and a copy of at most 255 characters.
void SplitCommandLine(char* pText, CmdLineHandler pHandler, void* pUser);
