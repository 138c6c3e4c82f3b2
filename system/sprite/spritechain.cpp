/*
 * Bends a chain of links toward a point, a little per call, by turning one joint at a time from
 * the tip end back to link 1.
 */
#include "system/sprite/spritechain.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr float REACH_RATE = 0.02f;
constexpr float ALIGNED_DOT = 0.99999f;

CMat33 LinkMatrix(const CChainLink& link)
{
	// Turning first leaves the origin at (0, fLength), so the angle moves only what follows.
	return Mul33(MakeRotate33(link.fAngle), MakeTranslate33(0.0f, link.fLength));
}

CVec2 Origin(const CMat33& m)
{
	return CVec2(m.m[2][0], m.m[2][1]);
}
}

CSpriteChain::CSpriteChain() : fMaxAngle(std::numbers::pi_v<float> / 4), nLinkNum(0) {}

void CSpriteChain::AddLink()
{
	if (nLinkNum >= LINK_MAX) return;
	CChainLink& link = cLinks[nLinkNum];
	if (nLinkNum > 0) {
		cLinks[nLinkNum - 1].AddChild(&link);
		link.cLocal = MakeTranslate33(0.0f, link.fLength);
	}
	nLinkNum++;
}

void CSpriteChain::Update()
{
	for (int i = 1; i < nLinkNum; i++) cLinks[i].cLocal = LinkMatrix(cLinks[i]);
}

void CSpriteChain::ForwardFrom(int nFirst)
{
	for (int i = nFirst; i < nLinkNum; i++) cWorld[i] = Mul33(LinkMatrix(cLinks[i]), cWorld[i - 1]);
}

void CSpriteChain::Reach(float tx, float ty)
{
	cWorld[0] = cLinks[0].cLocal;
	ForwardFrom(1);
	// The last link is skipped because its angle cannot move its own origin, and link 0 because
	// its placing belongs to the owner.
	for (int j = nLinkNum - 2; j >= 1; j--) {
		// Brings the tip up to date with the turn just made at joint j + 1.
		ForwardFrom(j);
		CVec2 joint = Origin(cWorld[j]);
		CVec2 tip = Origin(cWorld[nLinkNum - 1]);
		CVec2 toTarget = Normalize2(tx - joint.x, ty - joint.y);
		CVec2 toTip = Normalize2(tip.x - joint.x, tip.y - joint.y);
		float d = Dot2(toTarget, toTip);
		if (d >= ALIGNED_DOT) continue;
		// Rounding could push d below -1, where acos is undefined. A joint 90 degrees off turns
		// 1.8 degrees.
		float fStep = std::acos(std::max(d, -1.0f)) * REACH_RATE;
		float fCross = Cross2(toTarget, toTip);
		float& fAngle = cLinks[j].fAngle;
		if (fCross < 0) fAngle += fStep;
		else if (fCross > 0) fAngle -= fStep;
		fAngle = std::clamp(fAngle, -fMaxAngle, fMaxAngle);
	}
	Update();
}
