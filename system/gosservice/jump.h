#pragma once

// Vertical hop with bounces. Each frame call Move; when it reports a landing
// call Bound; when that is false too the hop is over and the height is 0.
// A hop bounces twice; each bounce keeps half the launch speed unless set.
class CJump {
public:
	CJump();
	virtual ~CJump() {}

	void Reset();
	// Launches with speed when it beats gravity, else with 0; the height is kept.
	void Start(float fLaunch);
	// One frame of flight; false in the frame of landing.
	bool Move();
	// After a landing: true when the object bounces on at the kept part of its launch speed.
	bool Bound();

	void SetGravity(float g) { fGravity = g; }
	// The part of the launch speed a bounce keeps.
	void SetRestitution(float r) { fRestitution = r; }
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
