#pragma once

// Vertical hop with bounces. Each frame call Move; when it reports a landing
// call Bound; when that is false too the hop is over and the height is 0.
class CJump {
public:
	CJump();
	virtual ~CJump() {}

	void Reset();
	// Launches with speed when it beats gravity, else with 0; the height is kept.
	void Start(float fLaunch);
	// One frame of flight; false in the frame of landing.
	bool Move();
	// After a landing: true when the object bounces on at half the launch speed.
	bool Bound();

	void SetGravity(float g) { fGravity = g; }
	float GetHeight() const { return fHeight; }
	void SetHeight(float h) { fHeight = h; }

private:
	float fHeight;
	float fVelocity;
	float fSpeed;
	float fGravity;
	float fRestitution;
	int nBounce;
};
