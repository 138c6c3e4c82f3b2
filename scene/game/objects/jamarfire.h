#pragma once

// Bouncing and circling fireballs. Not built yet: Create and CreateRot make nothing.

class CJamarFire {
public:
	static void Create(float x, float y, int nDir, float fSpeed);
	static void CreateRot(float fCenterX, float fCenterY, float fRadius, float fSpeed);
};
