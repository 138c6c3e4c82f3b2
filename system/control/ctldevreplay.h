#pragma once

#include <cstdint>

#include "system/control/ctldev.h"

// Records or plays back one control word per frame. It stands at the head of
// a chain and polls the devices behind it itself. The word array belongs to
// whoever sets the device up.
class CCtlDevReplay : public CCtlDev {
public:
	enum { MODE_OFF, MODE_RECORD, MODE_PLAY };

	void Update(uint32_t& nWord) override;
	void GetState(uint32_t& nWord) override;

	void SetReplay(uint32_t* pWords, uint32_t nWords);  // mode off, position 0
	void StartRecord();
	void StartPlay();
	void Stop();
	int GetMode() const { return nMode; }
	bool IsIdle() const { return nMode == MODE_OFF; }
	uint32_t GetPosition() const { return nPosition; }

private:
	uint32_t nPosition = 0;
	int nMode = MODE_OFF;
	uint32_t* pStateReplay = nullptr;
	uint32_t nCapacity = 0;
};
