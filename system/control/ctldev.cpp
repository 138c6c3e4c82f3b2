/*
 * Polls a linked chain recursively, merging the devices' words with OR; Append's walk also keeps a
 * device from being linked twice.
 */
#include "system/control/ctldev.h"

void CCtlDev::Update(uint32_t& nWord)
{
	uint32_t nOwn = 0;
	GetState(nOwn);
	nWord |= nOwn;
	if (pNext) pNext->Update(nWord);
}

void CCtlDev::Append(CCtlDev* pDevice)
{
	CCtlDev* pLast = this;
	for (;;) {
		if (pLast == pDevice) return;
		if (!pLast->pNext) break;
		pLast = pLast->pNext;
	}
	pLast->pNext = pDevice;
}
