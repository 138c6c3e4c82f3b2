/*
 * Forwards script commands and operands to the process that answers a query for them. IsMatch
 * stores the handler and a reference to its owner, which Execute and IsWait then use; Find stores
 * the operand that Get and Set use. An instance holds just its last match, so the lookup must come
 * first.
 */
#include "system/script/scrtransmit.h"

#include "system/gos.h"
#include "system/gosassert.h"
#include "system/process.h"

CScrTransmit g_AsyncTransmit;
CScrTransmit g_SyncTransmit;

CScrTransmit::CScrTransmit() : cOwner_{nullptr, 0}, pInnerCmd_(nullptr), pInnerFlag_(nullptr)
{
	SetName("@XXXX");
}

int CScrTransmit::IsMatch(CExecCmdPrm* pPrm)
{
	CommandQuery cQuery{&pPrm->CmdDat, nullptr, nullptr};
	FindCommandOwner(&cQuery);
	pInnerCmd_ = cQuery.pAnswer;
	cOwner_ = MakeProcessRef(cQuery.pOwner);
	return pInnerCmd_ != nullptr;
}

// The handler of the line taken last, run with its owner current.
template <class Call>
int CScrTransmit::CallInOwner(Call call)
{
	GOS_ASSERT(pInnerCmd_);
	// The owner is resolved again on each call, because it may have died between the match and a
	// later wait.
	CProcess* pOwner = pInnerCmd_ ? ResolveProcessRef(cOwner_) : nullptr;
	if (!pOwner) return 0;
	CContextScope scope(pOwner);
	return call(pInnerCmd_);
}

int CScrTransmit::Execute(CExecCmdPrm* pPrm)
{
	return CallInOwner([pPrm](CSectionCmd* pCmd) { return pCmd->Exec(pPrm); });
}

int CScrTransmit::IsWait()
{
	return CallInOwner([](CSectionCmd* pCmd) { return pCmd->Wait(); });
}

CSectionVar* CScrTransmit::Find(const char* pName)
{
	FlagQuery cQuery{pName, nullptr, nullptr};
	FindFlagOwner(&cQuery);
	pInnerFlag_ = cQuery.pAnswer;
	return pInnerFlag_;
}

uint8_t CScrTransmit::Get()
{
	GOS_ASSERT(pInnerFlag_);
	return pInnerFlag_ ? pInnerFlag_->Get() : 0;
}

void CScrTransmit::Set(uint8_t nValue)
{
	if (GOS_VERIFY(pInnerFlag_)) pInnerFlag_->Set(nValue);
}
