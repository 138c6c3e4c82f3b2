#pragma once

#include "system/script/scriptcore/scrcom.h"

// Lines whose section word names their operand, "@" and the operand's name:
// "@NAME ON", "OFF" or "INVERSE", and "@NAME = OPERAND".

// The operand of that name on the line's operand chain, or null.
CSectionVar* ScrFindOperand(CExecCmdPrm* pPrm, const char* pName);
// Word 1 sets the named operand: "ON" to 1, "OFF" to 0, "INVERSE" to 1 when
// it is 0, else to 0. 1 when carried out; 0 for another word or no such operand.
int ScrExecFlagLine(CExecCmdPrm* pPrm);
// Word 1 "=": the named operand takes the value of the operand word 2 names.
// 1 when carried out; 0 for another word 1 or an operand that is not there.
int ScrExecAssignLine(CExecCmdPrm* pPrm);
