/*
 * Checks the form of a death label and copies it into its fixed field.
 */
#include "scene/game/enemies/monslabel.h"

#include <cstring>

#include "system/script/scriptcore/cmddat.h"

bool IsMonsLabel(const char* pWord)
{
	if (!pWord || !pWord[0]) return true;
	const size_t nLen = std::strlen(pWord);
	return pWord[0] == '*' && nLen >= 2 && nLen < TOKEN0_SIZE;
}

void CopyMonsLabel(char (&szLabel)[MONS_LABEL_SZ], const char* pWord)
{
	szLabel[0] = 0;
	if (!pWord) return;
	// strncpy adds no terminator to a word of 16 or more characters, hence the next line.
	std::strncpy(szLabel, pWord, MONS_LABEL_SZ - 1);
	szLabel[MONS_LABEL_SZ - 1] = 0;
}
