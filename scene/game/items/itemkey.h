#pragma once

// Small keys.

class CItemKey {
public:
	// Key nId (below 128), the bit of gGAMEDATA.FlagKey that records it.
	static void Create(int nId, float x, float y);
};
