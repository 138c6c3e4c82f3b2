#pragma once

// Important items: a lasting acquisition that starts the item-get pose.

class CImportantItem {
public:
	// Type below 32, the owned-item bit it sets; mode as for items.
	static void Create(int nType, float x, float y, int nMode, int nOption);
};
