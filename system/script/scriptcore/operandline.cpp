/*
 * Carries out lines whose first word names the operand to be written. The "@" is dropped and the
 * rest is looked up on the operand chain, so operands added by a program work like the basic ones.
 */
#include "system/script/scriptcore/operandline.h"

#include "system/script/scriptcore/scrword.h"

CSectionVar* ScrFindOperand(CExecCmdPrm* pPrm, const char* pName)
{
	// Without a chain no name is found, which callers treat like an unknown operand.
	return pPrm->pScrFlag ? pPrm->pScrFlag->FindInChain(pName) : nullptr;
}

int ScrExecFlagLine(CExecCmdPrm* pPrm)
{
	const CmdDat& cmd = pPrm->CmdDat;
	CSectionVar* pFlag = ScrFindOperand(pPrm, cmd.szToken0 + 1);
	if (!pFlag) return 0;
	if (ScrIsWord(cmd.szToken1, "ON"))
		pFlag->Set(1);
	else if (ScrIsWord(cmd.szToken1, "OFF"))
		pFlag->Set(0);
	else if (ScrIsWord(cmd.szToken1, "INVERSE"))
		pFlag->Set(!pFlag->Get());
	else
		return 0;
	return 1;
}

int ScrExecAssignLine(CExecCmdPrm* pPrm)
{
	const CmdDat& cmd = pPrm->CmdDat;
	if (cmd.szToken1[0] != '=') return 0;
	CSectionVar* pTarget = ScrFindOperand(pPrm, cmd.szToken0 + 1);
	CSectionVar* pSource = ScrFindOperand(pPrm, cmd.szToken2);
	if (!pTarget || !pSource) return 0;
	pTarget->Set(pSource->Get());
	return 1;
}
