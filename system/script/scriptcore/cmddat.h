#pragma once

#include <cstdint>

class CScrCom;

constexpr int CMDDAT_TOKEN_NUM = 14;
constexpr int TOKEN0_SIZE = 13;   // the section word: at most 12 characters
constexpr int TOKEN1_SIZE = 51;
constexpr int TOKEN2_SIZE = 201;
constexpr int TOKENN_SIZE = 51;   // tokens 3 to 13

// Kinds of a read line, decided by the first character of token 0.
constexpr int SCR_LINE_BAD = -1;
constexpr int SCR_LINE_BLANK = 0;
constexpr int SCR_LINE_COMMAND = 1;
constexpr int SCR_LINE_LABEL = 2;
constexpr int SCR_LINE_SHARP = 3;
constexpr int SCR_LINE_COMMENT = 4;

// One tokenized script line. Every token is NUL-terminated; missing words are empty.
struct CmdDat {
	int32_t nKind;       // 1 command line, 0 none; after dispatch the command's result
	int32_t nLine;       // from 1, every line counted
	CScrCom* pCommand;   // the chained command that took the line
	char szToken0[TOKEN0_SIZE];
	char szToken1[TOKEN1_SIZE];
	char szToken2[TOKEN2_SIZE];
	char szTokenN[CMDDAT_TOKEN_NUM - 3][TOKENN_SIZE];

	// Word n (0 to 13) and the width of its field.
	char* Token(int n)
	{
		return n == 0 ? szToken0 : n == 1 ? szToken1 : n == 2 ? szToken2 : szTokenN[n - 3];
	}
	const char* Token(int n) const { return const_cast<CmdDat*>(this)->Token(n); }
	static int TokenSize(int n)
	{
		return n == 0 ? TOKEN0_SIZE : n == 1 ? TOKEN1_SIZE : n == 2 ? TOKEN2_SIZE : TOKENN_SIZE;
	}
};
