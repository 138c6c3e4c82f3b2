#pragma once

// Bouncing and circling fireballs.

class CJamarFire {
public:
	// A straight bouncing fireball.
	static void Create(float x, float y, int nDir, float fSpeed);
	// A fireball circling a centre.
	static void CreateRot(float fCenterX, float fCenterY, float fRadius, float fSpeed);
};
