#pragma once

class CPlayer;

// The hero's cape, hanging behind it.
class CMantle {
public:
	// The cape of the hero, in the current process; null when none was made.
	static CMantle* Create(CPlayer* pPlayer);
	// The sprite is shown again.
	void Show();
};
