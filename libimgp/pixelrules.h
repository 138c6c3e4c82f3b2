#pragma once

#include <algorithm>
#include <cstdint>

#include "libimgp/blitframe.h"

// The channels of the two colour formats, so one rule serves both.
// 32 bits: 0x00RRGGBB, 8 bits a channel.
struct CPixel32 {
	typedef uint32_t Word;
	static constexpr int32_t MAX = 255;
	static uint32_t R(Word c) { return ChannelR(c); }
	static uint32_t G(Word c) { return ChannelG(c); }
	static uint32_t B(Word c) { return ChannelB(c); }
	static Word Pack(uint32_t r, uint32_t g, uint32_t b) { return PackRGB(r, g, b); }
	// k in every channel, the bits of each shift ORed together.
	static Word Grey(uint32_t k) { return (k << 16) | (k << 8) | k; }
};

// 16 bits: x1r5g5b5, 5 bits a channel.
struct CPixel16 {
	typedef uint16_t Word;
	static constexpr int32_t MAX = 31;
	static uint32_t R(Word c) { return (c >> 10) & 0x1F; }
	static uint32_t G(Word c) { return (c >> 5) & 0x1F; }
	static uint32_t B(Word c) { return c & 0x1F; }
	static Word Pack(uint32_t r, uint32_t g, uint32_t b) { return (Word)((r << 10) | (g << 5) | b); }
	static Word Grey(uint32_t k) { return (Word)((k << 10) | (k << 5) | k); }
};

// The plain mean of the channels in every channel.
template <class P>
typename P::Word GreyOf(typename P::Word s)
{
	return P::Grey((P::R(s) + P::G(s) + P::B(s)) / 3);
}

// a added to every channel, each held inside 0 .. MAX. An a beyond -MAX ..
// MAX gives what -MAX or MAX gives, so the sums fit 16 bits, where the
// compiler vectorises them well.
template <class P>
inline typename P::Word AddToChannels(typename P::Word s, int32_t a)
{
	const int16_t n = (int16_t)std::clamp(a, -P::MAX, P::MAX);
	const auto fAdd = [n](uint32_t c) { return (uint32_t)std::clamp<int16_t>((int16_t)((int16_t)c + n), 0, P::MAX); };
	return P::Pack(fAdd(P::R(s)), fAdd(P::G(s)), fAdd(P::B(s)));
}

// AddToChannels<CPixel32> (s, a) for a from 0 to 255, in words: a channel
// that passes 255 carries into the bit above it, which turns the channel's
// bits on and is then masked off.
inline uint32_t AddUpToWhite(uint32_t s, uint32_t a)
{
	const auto fSaturate = [](uint32_t v, uint32_t nCarries, uint32_t nChannels) {
		const uint32_t c = v & nCarries;
		return (v | (c - (c >> 8))) & nChannels;
	};
	return fSaturate((s & 0x00FF00FF) + a * 0x00010001, 0x01000100, 0x00FF00FF) |
		fSaturate((s & 0x0000FF00) + (a << 8), 0x00010000, 0x0000FF00);
}

// Per channel min(d + s, 255).
inline uint32_t AddRGB(uint32_t d, uint32_t s)
{
	return PackRGB(std::min(ChannelR(d) + ChannelR(s), 255u), std::min(ChannelG(d) + ChannelG(s), 255u),
		std::min(ChannelB(d) + ChannelB(s), 255u));
}

// Per channel max(d - s, 0).
inline uint32_t SubRGB(uint32_t d, uint32_t s)
{
	const auto fSub = [](uint32_t a, uint32_t b) { return a > b ? a - b : 0u; };
	return PackRGB(fSub(ChannelR(d), ChannelR(s)), fSub(ChannelG(d), ChannelG(s)), fSub(ChannelB(d), ChannelB(s)));
}

// Both halved, then added.
inline uint32_t HalfRGB(uint32_t d, uint32_t s)
{
	return ((s >> 1) & 0x7F7F7F) + ((d >> 1) & 0x7F7F7F);
}

// (d * 256 + (s - d) * a) >> 8 with a of 0 .. 255.
inline uint32_t AlphaChannel(uint32_t d, uint32_t s, uint32_t a)
{
	return (uint32_t)(((int32_t)d * 256 + ((int32_t)s - (int32_t)d) * (int32_t)a) >> 8);
}

inline uint32_t AlphaRGB(uint32_t d, uint32_t s, uint32_t aR, uint32_t aG, uint32_t aB)
{
	return PackRGB(AlphaChannel(ChannelR(d), ChannelR(s), aR), AlphaChannel(ChannelG(d), ChannelG(s), aG),
		AlphaChannel(ChannelB(d), ChannelB(s), aB));
}
