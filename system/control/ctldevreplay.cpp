/*
 * Polls the chain behind it first, then stores the merged word or replaces it with a stored one.
 * Without a following device it does neither.
 */
#include "system/control/ctldevreplay.h"

#include "system/control/controlid.h"
#include "system/gosassert.h"

void CCtlDevReplay::GetState(uint32_t& nWord)
{
	nState = 0;
	nWord = nState;
}

void CCtlDevReplay::Update(uint32_t& nWord)
{
	uint32_t nOwn = 0;
	GetState(nOwn);
	nWord |= nOwn;
	if (!pNext) return;
	// With a capacity of 3, three frames are handled and the fourth call switches the mode off.
	if (nPosition >= nCapacity && nMode != MODE_OFF) nMode = MODE_OFF;
	pNext->Update(nWord);
	if (nMode == MODE_RECORD) {
		if (GOS_VERIFY(pStateReplay)) pStateReplay[nPosition] = nWord;
		++nPosition;
	} else if (nMode == MODE_PLAY) {
		if (nWord & CTLBIT_START) {
			// A live START skips to the end: this frame keeps the live word, and the next call
			// turns playback off.
			nPosition = nCapacity;
			return;
		}
		if (GOS_VERIFY(pStateReplay)) nWord = pStateReplay[nPosition];
		++nPosition;
	}
}

void CCtlDevReplay::SetReplay(uint32_t* pWords, uint32_t nWords)
{
	pStateReplay = pWords;
	nCapacity = nWords;
	nMode = MODE_OFF;
	nPosition = 0;
}

void CCtlDevReplay::StartRecord()
{
	nMode = MODE_RECORD;
	nPosition = 0;
}

void CCtlDevReplay::StartPlay()
{
	nMode = MODE_PLAY;
	nPosition = 0;
}

void CCtlDevReplay::Stop()
{
	nMode = MODE_OFF;
}
