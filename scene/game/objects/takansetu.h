#pragma once

class CMat33;

// Jointed chains and their tail. The parts are not built yet: Create00 to
// Create03 make nothing and return null.

class CTakansetu {
public:
	// The chain tail becomes none.
	static void Make();
	// The chain tail: the matrix of the last part, or null, also once the process it lives in has ended.
	static CMat33* GetTail();
	// Stores the chain tail, a part of the current process.
	static void SetTail(CMat33* pTail);
	static CMat33* Create00(CMat33* pParent, float dx, float dy);
	static CMat33* Create01(CMat33* pParent, float dx, float dy);
	static CMat33* Create02(CMat33* pParent, float dx, float dy);
	static CMat33* Create03(CMat33* pParent, float dx, float dy);
};
