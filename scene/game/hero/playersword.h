#pragma once

class CPlayer;

// The hero's sword. Not built yet: Create makes none and returns null.
class CSword {
public:
	static CSword* Create(CPlayer* pPlayer);
};
