/*
 * Turns operand names into byte values: numbered variables, single-bit flags and decimal
 * constants. The storage is shared by all engines, while each resolver remembers only the operand
 * it found last. A variable has an object of its own, but all flags share one and all constants
 * another, and Find sets which flag or constant that object stands for. A value therefore has to
 * be read before the next flag or constant is looked up.
 */
#include "system/script/scriptcore/basicvar.h"

#include "system/gosassert.h"
#include "system/script/scriptcore/scrreport.h"
#include "system/script/scriptcore/scrword.h"
#include "system/util/dbgprintf.h"

namespace {
constexpr int OPERAND_DIGITS = 2;
constexpr int32_t CONST_MAX = 255;

// An operand holding one byte.
class CVarByte : public CSectionVar {
public:
	uint8_t Get() override { return nValue_; }
	void Set(uint8_t nValue) override { nValue_ = nValue; }

private:
	uint8_t nValue_ = 0;
};

// WVAR00 to WVAR15.
class CVarWvar : public CVarByte {
public:
	// The set answers for "WVARnn" with the variable nn.
	CSectionVar* Find(const char* pName) override;
};

// WFLG00 to WFLG31: one object holding all bits and the number found last.
class CVarWflg : public CSectionVar {
public:
	CSectionVar* Find(const char* pName) override;
	// The range check comes first because shifting a 32-bit value by 32 or more is undefined.
	uint8_t Get() override { return IsValid() && (nBits_ >> nNumber_ & 1u); }
	void Set(uint8_t nValue) override;
	uint32_t GetBits() const { return nBits_; }

private:
	bool IsValid() const { return nNumber_ >= 0 && nNumber_ < WFLG_NUM; }
	int32_t nNumber_ = 0;
	uint32_t nBits_ = 0;
};

// A decimal constant: the value of the one found last.
class CVarConst : public CVarByte {
public:
	CSectionVar* Find(const char* pName) override;
};

CVarWvar gcWvar[WVAR_NUM];
CVarWflg gcWflg;
CVarConst gcConst;

// Called on element 0 for the whole set: "WVAR07" returns element 7, and "WVAR16" returns null.
CSectionVar* CVarWvar::Find(const char* pName)
{
	if (!ScrHasPrefix(pName, "WVAR")) return nullptr;
	int32_t n = ScrReadDigits(pName + 4, OPERAND_DIGITS);
	return n < WVAR_NUM ? &gcWvar[n] : nullptr;
}

CSectionVar* CVarWflg::Find(const char* pName)
{
	if (!ScrHasPrefix(pName, "WFLG")) return nullptr;
	// The number is stored even when it is out of range, which is why Get and Set check it again.
	nNumber_ = ScrReadDigits(pName + 4, OPERAND_DIGITS);
	return IsValid() ? this : nullptr;
}

void CVarWflg::Set(uint8_t nValue)
{
	if (!IsValid()) return;
	// Any nonzero value counts as on and reads back as 1; for flag 5 it sets bit 0x20 and leaves
	// the others alone.
	if (nValue)
		nBits_ |= 1u << nNumber_;
	else
		nBits_ &= ~(1u << nNumber_);
}

CSectionVar* CVarConst::Find(const char* pName)
{
	// A leading digit is required, so a signed number is not taken as a constant.
	if (pName[0] < '0' || pName[0] > '9') return nullptr;
	int32_t n = ScrReadInt(pName);
	// Tested before the cast, which keeps only the low eight bits and would turn 300 into 44.
	if (n > CONST_MAX) {
		DbgPrintf("@@@ 定数が正しくありません。０～２５５の範囲ですか？\n ");
		ScrFatalInLine("定数 %s は０～２５５の範囲を超えています", pName);
	}
	Set((uint8_t)n);
	return this;
}
}

CScrFlagBasic::CScrFlagBasic() : pFound_(nullptr) {}

CSectionVar* CScrFlagBasic::Find(const char* pName)
{
	// The three kinds begin differently, so at most one answers. When none does, pFound_ becomes
	// null and Get then yields 0.
	pFound_ = gcWvar[0].Find(pName);
	if (!pFound_) pFound_ = gcWflg.Find(pName);
	if (!pFound_) pFound_ = gcConst.Find(pName);
	return pFound_;
}

uint8_t CScrFlagBasic::Get()
{
	return pFound_ ? pFound_->Get() : 0;
}

void CScrFlagBasic::Set(uint8_t nValue)
{
	if (pFound_) pFound_->Set(nValue);
}

void ScrSetWvar(uint32_t idx, uint8_t nValue)
{
	GOS_ASSERT(idx<16);
	// Guards the array by itself, so a bad index changes nothing even if execution goes on after
	// the assertion.
	if (idx < WVAR_NUM) gcWvar[idx].Set(nValue);
}

uint8_t ScrGetWvar(uint32_t idx)
{
	GOS_ASSERT(idx<16);
	return idx < WVAR_NUM ? gcWvar[idx].Get() : 0;
}

uint32_t ScrGetWflgBits()
{
	// Bit n is flag n.
	return gcWflg.GetBits();
}
