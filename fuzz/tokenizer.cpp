// The script tokenizer over a text, every word of each command line through
// the argument parsers, then a search for every label from the top.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/harness/fuzztarget.h"
#include "system/script/scriptcore/scriptcore.h"
#include "system/script/scriptcore/scrparse.h"
#include "system/script/scriptcore/scrword.h"

namespace {

constexpr int32_t UNTOUCHED = 0x5A5A5A5A;
constexpr int LIST_MAX = CMDDAT_TOKEN_NUM;

ScrTextBuff gBuff;  // 100 KB, kept off the stack

void ParseWord(const char* pWord)
{
	int32_t nValue = 0;
	ScrParseVec(&nValue, pWord);
	FUZZ_CHECK(nValue >= 0 && nValue <= 3);
	ScrParseIval(&nValue, pWord);
	FUZZ_CHECK(nValue >= 0 && nValue <= 7);
	float fAngle = 0.0f;
	ScrParseRot(&fAngle, pWord);
	ScrParseNull(pWord);
	ScrParseBit(&nValue, pWord);
	ScrReadInt(pWord);
	ScrReadDigits(pWord, 2);
	// A list parser writes no more numbers than it is asked for.
	if (pWord[0] != '(') return;
	for (int n = 1; n <= LIST_MAX; ++n) {
		int32_t aList[LIST_MAX + 1];
		for (int32_t& v : aList) v = UNTOUCHED;
		ScrParseIntList(aList, n, pWord);
		for (int i = n; i <= LIST_MAX; ++i) FUZZ_CHECK(aList[i] == UNTOUCHED);
	}
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
	FuzzSetUp();
	std::memset(&gBuff, 0, sizeof(gBuff));
	std::memcpy(gBuff.szText, pData, std::min(nSize, (size_t)TEXTBUFF_SIZE - 1));
	std::strcpy(gBuff.szName, "fuzz.txt");

	CScriptCore core;
	core.Attach(&gBuff);
	std::vector<std::string> labels;
	int32_t nLine = 0;
	for (CmdDat cmd = core.NextCommand(); cmd.nKind != 0; cmd = core.NextCommand()) {
		FUZZ_CHECK(cmd.nLine > nLine);
		nLine = cmd.nLine;
		for (int i = 0; i < CMDDAT_TOKEN_NUM; ++i) {
			FUZZ_CHECK(strnlen(cmd.Token(i), CmdDat::TokenSize(i)) < (size_t)CmdDat::TokenSize(i));
			ParseWord(cmd.Token(i));
		}
		if (cmd.szToken1[0] == '*') labels.push_back(cmd.szToken1);
	}
	for (const std::string& label : labels) {
		core.Rewind();
		core.JumpLabel(label.c_str());
	}
	return 0;
}
