#pragma once

#include "system/memory/treenode.h"
#include "system/sprite/mat33.h"

// A tree node placed by a matrix relative to its parent.
class CTransformNode : public CTreeParent {
public:
	CTransformNode() : cLocal(MAT33_IDENTITY) {}
	virtual ~CTransformNode() {}

	CMat33 cLocal;
};

// One joint of a chain: its origin sits at (0, fLength) in the parent's frame
// and fAngle turns its children about that origin.
class CChainLink : public CTransformNode {
public:
	CChainLink() : fAngle(0.0f), fLength(8.0f) {}
	virtual ~CChainLink() {}

	float fAngle;
	float fLength;
};

// A jointed chain that bends toward a point by inverse kinematics. The owner
// sets the first link's local matrix (its place and heading) and may change
// the angles itself.
class CSpriteChain {
public:
	static constexpr int LINK_MAX = 32;

	CSpriteChain();

	// Takes the next free link; ignored once LINK_MAX links are in use.
	void AddLink();
	// Rebuilds the local matrices of all links after the first.
	void Update();
	// One step of every joint toward pointing the tip at (tx, ty), then Update.
	void Reach(float tx, float ty);

	float fMaxAngle;
	int nLinkNum;
	CChainLink cLinks[LINK_MAX];
	CMat33 cWorld[LINK_MAX];

private:
	void ForwardFrom(int nFirst);
};
