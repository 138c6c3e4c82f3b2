#pragma once

// Item pickups: hearts, bombs, gold, arrows.

constexpr int ITEM_TYPE_MAX = 7;

class CItem {
public:
	// Type 0 heart, 1 one bomb, 2 five gold, 3 one gold, 4 four bombs, 5 arrows, 6 big heart; mode below 0
	// dropped, 0 placed, above 0 sold for that much gold; flags bit 0 drifts off in a random direction.
	static void Create(int nType, float x, float y, int nMode, int nFlags);
};
