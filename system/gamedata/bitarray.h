#pragma once

#include <cstdint>

#include "system/gosassert.h"

// NUMBITS bits in 32-bit words: bit n is bit (n % 32) of word (n / 32).
// Construction leaves the words as they are; the owner clears them.
template <int NUMBITS>
class CBitArray {
public:
	static constexpr int bits_num = NUMBITS;

	// One bit; a bit number out of range reads 0 and is never written.
	class Ref {
	public:
		Ref(uint32_t* pWord, uint32_t nPos) : pWord_(pWord), pos(nPos) {}

		int Get() const
		{
			if (!GOS_VERIFY(pos < NUMBITS)) return 0;
			return (int)((*pWord_ >> (pos % 32)) & 1);
		}
		void Assign(int value)
		{
			if (!GOS_VERIFY(pos < NUMBITS)) return;
			const uint32_t nMask = 1u << (pos % 32);
			if (value) *pWord_ |= nMask;
			else *pWord_ &= ~nMask;
		}
		operator int() const { return Get(); }
		Ref& operator=(int value)
		{
			Assign(value);
			return *this;
		}

	private:
		uint32_t* pWord_;
		uint32_t pos;
	};

	CBitArray() {}

	Ref operator[](uint32_t pos)
	{
		GOS_ASSERT(pos < NUMBITS);
		return Ref(pos < NUMBITS ? &words[pos / 32] : nullptr, pos);
	}

	void Clear()
	{
		for (uint32_t& nWord : words) nWord = 0;
	}

	uint32_t words[NUMBITS / 32];
};
