#pragma once

#include <cstddef>
#include <cstdint>

#include "scene/game/stage/creatorcall.h"
#include "system/script/scriptcore/cmddat.h"

struct CHitTag;

constexpr int SPRD_NUM = 5;  // bank, u, v, w, h

// An object's sprite frame from a "(bank,u,v,w,h)" word.
struct CSprd {
	int32_t n[SPRD_NUM];
};

// The words of an "@MONS" or "@EFFECT" line (word 1 the keyword), read by
// the operand forms of the object lines. A missing or malformed number reads
// as 0, and so does a fraction that is not finite or lies past the 16-bit
// pixel coordinates (-32768 to 32767). A BIT() list without its ")" or a
// sprite list that is not five numbers in brackets marks the line bad: it
// then makes nothing and is a syntax error.
class CFactoryLine {
public:
	explicit CFactoryLine(const CmdDat& cmd) : cmd_(cmd) {}

	bool Is(int n, const char* pWord) const;
	// The word as written; empty when omitted.
	const char* Text(int n) const;
	// None for "NULL", else the word.
	const char* TextOrNull(int n) const;
	float Float(int n) const;
	int32_t Int(int n) const;
	// The number in the three characters of word n from nFrom (KEYnnn, DOORnnn).
	int32_t Suffix(int n, int nFrom) const;
	// The bits of a "BIT(...)" word, 0 for another word.
	int32_t Option(int n);
	// "VEC_D" .. "VEC_R": 0..3, else nNone.
	int32_t Vec(int n, int32_t nNone = -1) const;
	// "IVAL_R" .. "IVAL_RU": 0..7, else -1.
	int32_t Ival(int n) const;
	CSprd Sprite(int n);
	bool IsBad() const { return bBad_; }

	// The creator called with the operands, read before it: 1, or 0 without a call when the line is bad.
	template <class R, class... P, class... A>
	int Make(R (*pCreate)(P...), A... args) const
	{
		if (bBad_) return 0;
		CallCreator(pCreate, args...);
		return 1;
	}

private:
	const CmdDat& cmd_;
	bool bBad_ = false;
};

// A word of a line that chooses among its kind's variants: each value it
// may take is a variant, and so is a flag list without any of its bits.
enum class LineChoiceForm : uint8_t {
	NONE,
	TYPE,   // a number from 0 to nCount - 1
	DIR,    // a 4-way direction as a number (DIRVEC_D .. DIRVEC_R)
	VEC,    // "VEC_D" .. "VEC_R"
	IVAL,   // "IVAL_R" .. "IVAL_RU"
	FLAGS,  // the bits of nCount in a "BIT(...)" list
	WORD,   // one of the words of pWordAt
};

struct LineChoice {
	LineChoiceForm eForm = LineChoiceForm::NONE;
	int nWord = 0;
	int32_t nCount = 0;
	const char* (*pWordAt)(size_t n) = nullptr;  // null past the last word
};

constexpr LineChoice TypeChoice(int nWord, int32_t nTypes)
{
	return {LineChoiceForm::TYPE, nWord, nTypes, nullptr};
}
constexpr LineChoice DirChoice(int nWord)
{
	return {LineChoiceForm::DIR, nWord, 0, nullptr};
}
constexpr LineChoice VecChoice(int nWord)
{
	return {LineChoiceForm::VEC, nWord, 0, nullptr};
}
constexpr LineChoice IvalChoice(int nWord)
{
	return {LineChoiceForm::IVAL, nWord, 0, nullptr};
}
constexpr LineChoice FlagChoice(int nWord, int32_t nBits)
{
	return {LineChoiceForm::FLAGS, nWord, nBits, nullptr};
}
constexpr LineChoice WordChoice(int nWord, const char* (*pWordAt)(size_t n))
{
	return {LineChoiceForm::WORD, nWord, 0, pWordAt};
}

constexpr int FACTORY_CHOICE_MAX = 3;

struct FactoryRow;

// The forms of a keyword that word nWord names, each a row of its own.
struct FactoryForms {
	int nWord = 0;
	const FactoryRow* pRows = nullptr;
	size_t nRows = 0;
};

// One keyword of a factory: its line form and creator in one step, the words
// that choose among its variants, and the forms a word of the line names.
struct FactoryRow {
	const char* pWord;
	int nCompare;                      // characters compared; 0: the whole word
	int (*pMake)(CFactoryLine& line);  // 1 when made, 0 for a syntax error; null: only its forms
	LineChoice aChoices[FACTORY_CHOICE_MAX] = {};
	FactoryForms cForms = {};
};

template <size_t N>
constexpr FactoryForms FormsAt(int nWord, const FactoryRow (&rows)[N])
{
	return {nWord, rows, N};
}

// The first row whose keyword word 1 is, or null.
const FactoryRow* FindFactoryRow(const FactoryRow* pRows, size_t nRows, const char* pWord);
template <size_t N>
const FactoryRow* FindFactoryRow(const FactoryRow (&rows)[N], const char* pWord)
{
	return FindFactoryRow(rows, N, pWord);
}
// The row's form that the line names, else the row itself.
const FactoryRow& FactoryFormOf(const FactoryRow& row, const CFactoryLine& line);
// The line made by its form: 0 for a syntax error, as for a form without a maker.
int MakeFactoryLine(const FactoryRow& row, CFactoryLine& line);

// SENDMSG to a found tag: its flags OR the option of word 3, and the message; 0 for a bad option.
int SendTagMsg(CFactoryLine& line, CHitTag* pTag, uint8_t nMsg);

// Line forms that several keywords share (words from 2 on).
template <auto CREATE>
int FormXy(CFactoryLine& l)
{
	return l.Make(CREATE, l.Float(2), l.Float(3));
}
template <auto CREATE>
int FormXyLabel(CFactoryLine& l)
{
	return l.Make(CREATE, l.Float(2), l.Float(3), l.Text(4));
}
template <auto CREATE>
int FormXyLabelOption(CFactoryLine& l)
{
	return l.Make(CREATE, l.Float(2), l.Float(3), l.Text(4), l.Option(5));
}
template <auto CREATE>
int FormXyNullOption(CFactoryLine& l)
{
	return l.Make(CREATE, l.Float(2), l.Float(3), l.TextOrNull(4), l.Option(5));
}
template <auto CREATE>
int FormXyInt(CFactoryLine& l)
{
	return l.Make(CREATE, l.Float(2), l.Float(3), l.Int(4));
}
template <auto CREATE>
int FormXyOption(CFactoryLine& l)
{
	return l.Make(CREATE, l.Float(2), l.Float(3), l.Option(4));
}
template <auto CREATE>
int FormTypeXyLabel(CFactoryLine& l)
{
	return l.Make(CREATE, l.Int(2), l.Float(3), l.Float(4), l.Text(5));
}
template <auto CREATE>
int FormIntXy(CFactoryLine& l)
{
	return l.Make(CREATE, l.Int(2), l.Int(3));
}
template <auto CREATE>
int FormIntXyOption(CFactoryLine& l)
{
	return l.Make(CREATE, l.Int(2), l.Int(3), l.Option(4));
}
