/*
 * Reads a factory line's words as typed operands and finds the row whose maker uses them. The
 * readers go through Text, so an omitted word acts as an empty one. Option and Sprite can mark the
 * line bad, and that mark is tested only after the operands have been read.
 */
#include "scene/game/stage/factoryline.h"

#include <cstdlib>
#include <cstring>

#include "scene/game/map/hitarea.h"
#include "system/script/scriptcore/scrparse.h"
#include "system/script/scriptcore/scrword.h"

namespace {
constexpr int SUFFIX_CHARS = 3;
}

bool CFactoryLine::Is(int n, const char* pWord) const
{
	return ScrIsWord(Text(n), pWord);
}

const char* CFactoryLine::Text(int n) const
{
	// An index outside the token array gives an empty word instead of reading past it.
	return n >= 0 && n < CMDDAT_TOKEN_NUM ? cmd_.Token(n) : "";
}

const char* CFactoryLine::TextOrNull(int n) const
{
	return ScrParseNull(Text(n));
}

float CFactoryLine::Float(int n) const
{
	return ScrPosition(std::strtof(Text(n), nullptr));
}

int32_t CFactoryLine::Int(int n) const
{
	return ScrReadInt(Text(n));
}

int32_t CFactoryLine::Suffix(int n, int nFrom) const
{
	const char* pWord = Text(n);
	// Also keeps the copy below from starting beyond the word's end.
	if ((int)std::strlen(pWord) <= nFrom) return 0;
	// The extra zero byte ends the text, since strncpy adds none after copying three characters;
	// "DOOR0123" from 4 reads "012".
	char szDigits[SUFFIX_CHARS + 1] = {};
	std::strncpy(szDigits, pWord + nFrom, SUFFIX_CHARS);
	return ScrReadInt(szDigits);
}

int32_t CFactoryLine::Option(int n)
{
	const char* pWord = Text(n);
	int32_t nBits = 0;
	// Tested before parsing, so an unclosed list yields no bits at all.
	if (ScrHasPrefix(pWord, "BIT(") && !std::strchr(pWord, ')')) {
		bBad_ = true;
		return 0;
	}
	ScrParseBit(&nBits, pWord);
	return nBits;
}

int32_t CFactoryLine::Vec(int n, int32_t nNone) const
{
	int32_t nVec = nNone;
	ScrParseVec(&nVec, Text(n));
	return nVec;
}

int32_t CFactoryLine::Ival(int n) const
{
	int32_t nIval = -1;
	ScrParseIval(&nIval, Text(n));
	return nIval;
}

CSprd CFactoryLine::Sprite(int n)
{
	CSprd s = {};
	const char* pWord = Text(n);
	if (pWord[0] != '(' || !ScrParseIntList(s.n, SPRD_NUM, pWord)) bBad_ = true;
	return s;
}

const FactoryRow* FindFactoryRow(const FactoryRow* pRows, size_t nRows, const char* pWord)
{
	for (size_t i = 0; i < nRows; ++i) {
		const FactoryRow& row = pRows[i];
		// With nCompare 4, "DOOR012" matches "DOOR"; with 0 it would not.
		const bool bMatch = row.nCompare ? std::strncmp(pWord, row.pWord, (size_t)row.nCompare) == 0
										 : ScrIsWord(pWord, row.pWord);
		if (bMatch) return &row;
	}
	return nullptr;
}

const FactoryRow& FactoryFormOf(const FactoryRow& row, const CFactoryLine& line)
{
	const FactoryForms& forms = row.cForms;
	// A word number of 0 means the row has no forms. A form found replaces the whole row, maker
	// included.
	const FactoryRow* pForm = forms.nWord ? FindFactoryRow(forms.pRows, forms.nRows, line.Text(forms.nWord)) : nullptr;
	return pForm ? *pForm : row;
}

int MakeFactoryLine(const FactoryRow& row, CFactoryLine& line)
{
	const FactoryRow& form = FactoryFormOf(row, line);
	return form.pMake ? form.pMake(line) : 0;
}

int SendTagMsg(CFactoryLine& line, CHitTag* pTag, uint8_t nMsg)
{
	// Read before the bad test, which it may trigger; the tag then stays unchanged.
	const int32_t nOption = line.Option(3);
	if (line.IsBad()) return 0;
	pTag->nFlags |= (uint32_t)nOption;
	pTag->nMsg = nMsg;
	return 1;
}
