#pragma once

class CMapSprite;
class CPlayer;
struct TCB;

// The hero's cape, made once by the hero in its process: a sprite that hangs
// behind the hero, opposite its facing, and blinks with the body. The main
// task follows the body; the draw task (priority 7 in P_PLAYER2) chooses the
// frame, the layer and the offset.
class CMantle {
public:
	// In the current process; null, with nothing kept, when a pool is full.
	static CMantle* Create(CPlayer* pPlayer);
	// Shows the sprite until the draw task says otherwise.
	void Show();

	static void Follow(TCB* pTcb);
	static void Draw(TCB* pTcb);

	CPlayer* pPlayer;
	CMapSprite* pSprite;
};
