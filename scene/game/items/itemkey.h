#pragma once

// Small keys. Not built yet: Create makes nothing.

class CItemKey {
public:
	static void Create(int nId, float x, float y);
};
