#pragma once

#include <cstdint>

class CImage32;

// The source mapped onto the walls of a tunnel, through a table of depth and
// angle for every pixel of an area of at most 256 x 256.
constexpr int TUNNEL_MAX = 256;

class CImgTunnel {
public:
	CImgTunnel() {}
	// The table for w x h: depth = h * scale / distance from the centre *
	// depthFactor, the angle running from 0 to h * scale around the centre,
	// both kept modulo 256, worked out when the tunnel is first drawn. 0 and
	// nothing changed for a size outside 1 .. 256.
	int Create(int32_t nWidth, int32_t nHeight, int32_t nScale, int32_t nDepthFactor);
	// Every pixel of the area takes the source at (depth + u) mod w,
	// (angle + v) mod h, each sum kept as 16 bits first. 0 and nothing written
	// when either image is smaller than the area.
	int Apply(CImage32* pDst, const CImage32* pSrc, int32_t u, int32_t v) const;
	// The same from and to any place, skipping pixels outside either image.
	void ApplyAt(CImage32* pDst, int32_t dstX, int32_t dstY, const CImage32* pSrc, int32_t srcX, int32_t srcY,
		int16_t u, int16_t v) const;

	int32_t GetWidth() const { return nWidth_; }
	int32_t GetHeight() const { return nHeight_; }

private:
	// fPixel (column, row, wrapped depth, wrapped angle) over the area.
	template <class F>
	void EachPixel(int32_t u, int32_t v, F fPixel) const;
	void FillTable() const;

	int32_t nWidth_ = 0;
	int32_t nHeight_ = 0;
	int32_t nDepthScale_ = 0;
	int32_t nDepthFactor_ = 0;
	// The game makes its tunnel at the start and may never show it: the
	// table's arc tangents and roots (19,200 of each for its frame) wait for
	// the first use.
	mutable bool bTableFilled_ = false;
};

extern CImgTunnel gImgTunnel;
