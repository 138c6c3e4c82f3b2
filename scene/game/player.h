#pragma once

// The hero.

// The hero in P_PLAYER, its drawing tasks in P_PLAYER2; it listens to spells 66 to 70 on the area's field
// "ROOT".
class CPlayer {
public:
	// Places the hero facing nDir (0 down, 1 up, 2 left, 3 right); option bit 0 waits for the script, bit 1
	// drops it in from above.
	static void Create(float x, float y, int nDir, int nOption);
	// A request its states read: 0 back to control, 1 walk for 60 frames, 2 the item-get pose.
	static void SendMsg(int nRequest, int nParam, int nValue);
};
