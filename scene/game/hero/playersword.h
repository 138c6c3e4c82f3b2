#pragma once

class CPlayer;

// The hero's sword: it swings while the hero's state asks for it and clears
// the swing bits when it is done.
class CSword {
public:
	// The sword of the hero, in the current process; null when none was made.
	static CSword* Create(CPlayer* pPlayer);
};
