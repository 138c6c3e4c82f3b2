#pragma once

class CPlayer;

// The hero's cape. Not built yet: Create makes none and returns null, Show does nothing.
class CMantle {
public:
	static CMantle* Create(CPlayer* pPlayer);
	void Show();
};
