#pragma once

#include <cstdint>

#include "system/script/scriptcore/scrcom.h"

constexpr int WVAR_NUM = 16;
constexpr int WFLG_NUM = 32;

// The basic operand resolver of one engine: WVARnn, WFLGnn and constants 0 to 255.
class CScrFlagBasic : public CScrFlag {
public:
	CScrFlagBasic();
	CSectionVar* Find(const char* pName) override;
	uint8_t Get() override;
	void Set(uint8_t nValue) override;

private:
	CSectionVar* pFound_;   // the operand found last
};

// Program code's access to the global variables and flags.
void ScrSetWvar(uint32_t idx, uint8_t nValue);
uint8_t ScrGetWvar(uint32_t idx);
uint32_t ScrGetWflgBits();
