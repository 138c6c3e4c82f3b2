#include "libimgp/render3d.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <climits>

#include "libimgp/exactdivide.h"
#include "libimgp/image.h"
#include "libimgp/pixelrules.h"
#include "libimgp/spanrow.h"
#include "libimgp/xfu/mesh.h"
#include "system/memory/gosalloc.h"

namespace {

// Corners are walked as 16-bit values; a corner beyond them rejects the triangle.
constexpr int32_t GUARD_MIN = -32768;
constexpr int32_t GUARD_MAX = 32767;

}  // namespace

// One end of a row's span: x, u, v and depth whole.
struct RenderSpanEnd {
	int32_t x;
	int32_t u, v;
	int32_t z;
};

// The colours at a span's ends in 16.16, red, green, blue and weight; only
// walked when vertex colours are on.
struct RenderSpanColours {
	int32_t left[4];
	int32_t right[4];
};

struct RenderSpan {
	RenderSpanEnd left;
	RenderSpanEnd right;
	RenderSpanColours colours;
};

// A corner as the edge walk reads it.
struct EdgeCorner {
	int32_t x, y;
	int32_t u, v;
	int32_t z;     // depth x 65535
	int32_t c[4];  // red, green, blue, weight
};

// A mesh vertex as the camera sees it; once a face that faces the camera
// uses it, its corner on the screen, drawable when its projection lies
// between the near and far planes and inside the guard band, and that
// corner as the edge walk reads it, when it can carry it.
enum RenderVertexState : int32_t { RENDER_VERTEX_SEEN, RENDER_VERTEX_ON_SCREEN, RENDER_VERTEX_OFF_SCREEN };
struct RenderVertex {
	Vec3 cam;
	CRenderCorner corner;
	RenderVertexState nState;
	bool bWalkable;
	EdgeCorner edge;
};

namespace {

bool InGuard(int32_t n)
{
	return n >= GUARD_MIN && n <= GUARD_MAX;
}

// False for a corner the walk cannot carry: outside the guard band, or a
// depth that is not a number or too far for the z-buffer. The colours only
// when they are walked.
template <bool COLOURS>
bool ToEdgeCorner(const CRenderCorner& c, int32_t nDepthBias, EdgeCorner* pOut)
{
	if (!InGuard(c.x) || !InGuard(c.y)) return false;
	const double z = std::trunc(c.z * 65535.0) + nDepthBias;
	if (!(z >= INT32_MIN && z <= INT32_MAX)) return false;
	pOut->x = c.x;
	pOut->y = c.y;
	pOut->u = (int16_t)c.u;
	pOut->v = (int16_t)c.v;
	pOut->z = (int32_t)z;
	if (!COLOURS) return true;
	pOut->c[0] = ClampInt(c.r, 0, 255) << 16;
	pOut->c[1] = ClampInt(c.g, 0, 255) << 16;
	pOut->c[2] = ClampInt(c.b, 0, 255) << 16;
	pOut->c[3] = ClampInt(c.a, 0, 255) << 16;
	return true;
}

void ResetSpans(RenderSpan* pSpans, int32_t nHeight)
{
	const RenderSpanEnd left = {0x7FFF, 0, 0, RENDER_Z_CLEAR}, right = {-0x8000, 0, 0, -0x7FFF0000};
	for (int32_t y = 0; y < nHeight; ++y) {
		pSpans[y].left = left;
		pSpans[y].right = right;
	}
}

// Offers one point of an edge as a new left or right end of its row, with
// its colours when they are walked.
template <bool COLOURS>
void OfferToSpan(RenderSpan* pSpan, const RenderSpanEnd& end, const int32_t* pColours)
{
	if (end.x < pSpan->left.x) {
		pSpan->left = end;
		if (COLOURS) std::copy_n(pColours, 4, pSpan->colours.left);
	}
	if (end.x > pSpan->right.x) {
		pSpan->right = end;
		if (COLOURS) std::copy_n(pColours, 4, pSpan->colours.right);
	}
}

// Walks the edge from its upper to its lower corner, every row of it
// inclusive, in 16.16 (depth whole); each row inside the image is offered.
// Each value is its upper corner's stepped once a row by its difference
// over the rows, truncated; the colours only when they are walked.
template <bool COLOURS>
void EdgeToSpans(RenderSpan* pSpans, int32_t nHeight, const EdgeCorner& a, const EdgeCorner& b)
{
	if ((a.y < 0 && b.y < 0) || (a.y >= nHeight && b.y >= nHeight)) return;
	if (a.y == b.y) {
		OfferToSpan<COLOURS>(&pSpans[a.y], RenderSpanEnd{a.x, a.u, a.v, a.z}, a.c);
		OfferToSpan<COLOURS>(&pSpans[a.y], RenderSpanEnd{b.x, b.u, b.v, b.z}, b.c);
		return;
	}
	const EdgeCorner& top = a.y < b.y ? a : b;
	const EdgeCorner& bottom = a.y < b.y ? b : a;
	const CExactDivisor rows((uint32_t)(bottom.y - top.y));
	const int64_t dx = rows.Divide((int64_t)(bottom.x - top.x) << 16);
	const int64_t du = rows.Divide((int64_t)(bottom.u - top.u) << 16);
	const int64_t dv = rows.Divide((int64_t)(bottom.v - top.v) << 16);
	const int64_t dz = rows.Divide((int64_t)bottom.z - top.z);
	// Rows above the image are stepped over at once.
	const int32_t nFirst = top.y < 0 ? 0 : top.y;
	const int32_t nLast = bottom.y >= nHeight ? nHeight - 1 : bottom.y;
	const int64_t i = nFirst - top.y;
	int64_t x = ((int64_t)top.x << 16) + dx * i, u = ((int64_t)top.u << 16) + du * i;
	int64_t v = ((int64_t)top.v << 16) + dv * i, z = top.z + dz * i;
	int64_t c[4] = {}, dc[4] = {};
	int32_t colours[4] = {};
	if (COLOURS)
		for (int k = 0; k < 4; ++k) {
			dc[k] = rows.Divide((int64_t)bottom.c[k] - top.c[k]);
			c[k] = top.c[k] + dc[k] * i;
		}
	for (int32_t y = nFirst; y <= nLast; ++y) {
		if (COLOURS)
			for (int k = 0; k < 4; ++k) {
				colours[k] = (int32_t)c[k];
				c[k] += dc[k];
			}
		OfferToSpan<COLOURS>(&pSpans[y], RenderSpanEnd{(int32_t)(x >> 16), (int32_t)(u >> 16), (int32_t)(v >> 16), (int32_t)z},
			colours);
		x += dx;
		u += du;
		v += dv;
		z += dz;
	}
}

// Each channel c * rest + given * weight, truncated; the top byte 0.
uint32_t Mix(uint32_t c, int32_t r, int32_t g, int32_t b, float fWeight, float fRest)
{
	return PackRGB((uint32_t)(int32_t)(ChannelR(c) * fRest + r * fWeight),
		(uint32_t)(int32_t)(ChannelG(c) * fRest + g * fWeight), (uint32_t)(int32_t)(ChannelB(c) * fRest + b * fWeight));
}

// Truncates a projected value toward zero; false when it lies outside lo..hi
// or is not a number.
bool Truncate(float f, int32_t lo, int32_t hi, int32_t* pOut)
{
	if (!(f > (float)lo - 1.0f && f < (float)hi + 1.0f)) return false;
	*pOut = (int32_t)f;
	return true;
}

}  // namespace

CRender3D::CRender3D()
	: pZBuffer_(nullptr), nDrawnLeft_(INT32_MAX), nDrawnTop_(INT32_MAX), nDrawnRight_(-1), nDrawnBottom_(-1),
	  pSpans_(nullptr), nDepthBias_(0), pVertices_(nullptr), nWidth_(0), nHeight_(0), nCenterX_(0), nCenterY_(0),
	  nVertexColor_(0), nModulate_(0), nModRed_(0), nModGreen_(0), nModBlue_(0), fModWeight_(0), fModRest_(1),
	  nBlend_(RENDER_BLEND_NONE), fAlpha_(1), fAlphaRest_(0), cWorld_{}, cView_{}, cProjection_{}, cViewWorld_{},
	  cProjectionColumns_{}, cViewWorldColumns_{}, nTriangles_(0)
{
}

void CRender3D::Init(int32_t nWidth, int32_t nHeight)
{
	Release();
	if (nWidth > 0 && nHeight > 0) {
		pZBuffer_ = static_cast<int32_t*>(GosAlloc((size_t)nWidth * (size_t)nHeight * sizeof(int32_t)));
		pSpans_ = static_cast<RenderSpan*>(GosAlloc((size_t)nHeight * sizeof(RenderSpan)));
		pVertices_ = static_cast<RenderVertex*>(GosAlloc(RENDER_VERTEX_MAX * sizeof(RenderVertex)));
		if (!pZBuffer_ || !pSpans_ || !pVertices_) Release();
	}
	ClearVertexColor();
	ClearColor();
	ClearBlend();
	nWidth_ = pZBuffer_ ? nWidth : 0;
	nHeight_ = pZBuffer_ ? nHeight : 0;
	nCenterX_ = nWidth_ / 2;
	nCenterY_ = nHeight_ / 2;
	Mat44 projection;
	SetProjection(MatPerspective(&projection, RENDER_NEAR, RENDER_FAR, RENDER_FOV));
	const Vec3 eye(0, 0, 0), target(0, 0, 1), up(0, 1, 0);
	MatLookAt(&cView_, &eye, &target, &up, 0);
	MatIdentity(&cWorld_);
	UpdateViewWorld();
	nDrawnLeft_ = nDrawnTop_ = 0;
	nDrawnRight_ = nWidth_ - 1;
	nDrawnBottom_ = nHeight_ - 1;
	ClearZ();
}

void CRender3D::Release()
{
	if (pZBuffer_) GosFree(pZBuffer_);
	if (pSpans_) GosFree(pSpans_);
	if (pVertices_) GosFree(pVertices_);
	pZBuffer_ = nullptr;
	pSpans_ = nullptr;
	pVertices_ = nullptr;
	nWidth_ = nHeight_ = 0;
}

// Only what was drawn into since the last clear.
void CRender3D::ClearZ()
{
	if (!pZBuffer_) return;
	for (int32_t y = nDrawnTop_; y <= nDrawnBottom_; ++y) {
		int32_t* pRow = pZBuffer_ + (ptrdiff_t)y * nWidth_;
		std::fill(pRow + nDrawnLeft_, pRow + nDrawnRight_ + 1, RENDER_Z_CLEAR);
	}
	nDrawnLeft_ = nDrawnTop_ = INT32_MAX;
	nDrawnRight_ = nDrawnBottom_ = -1;
}

void CRender3D::SetProjection(const Mat44* pMat)
{
	cProjection_ = *pMat;
	cProjectionColumns_ = MatColumns(cProjection_);
}

void CRender3D::SetView(const Mat44* pMat)
{
	cView_ = *pMat;
	UpdateViewWorld();
}

void CRender3D::SetWorld(const Mat44* pMat)
{
	cWorld_ = *pMat;
	UpdateViewWorld();
}

void CRender3D::UpdateViewWorld()
{
	MatMul(&cViewWorld_, &cView_, &cWorld_);
	cViewWorldColumns_ = MatColumns(cViewWorld_);
}

void CRender3D::SetColor(uint8_t nWeight, uint8_t nRed, uint8_t nGreen, uint8_t nBlue)
{
	nModulate_ = 1;
	nModRed_ = nRed;
	nModGreen_ = nGreen;
	nModBlue_ = nBlue;
	fModWeight_ = nWeight / 255.0f;
	fModRest_ = 1.0f - fModWeight_;
}

void CRender3D::SetAlpha(uint8_t nAlpha)
{
	nBlend_ = RENDER_BLEND_ALPHA;
	fAlpha_ = nAlpha / 255.0f;
	fAlphaRest_ = 1.0f - fAlpha_;
}

void CRender3D::ProjectVertex(const Vertex& vtx, float fTexW, float fTexH, RenderVertex* pOut) const
{
	const Vec3 p = TransformPoint(cProjectionColumns_, pOut->cam);
	const float fX = nCenterX_ + nCenterX_ * p.x;
	const float fY = nCenterY_ - nCenterY_ * p.y;
	CRenderCorner& c = pOut->corner;
	// No clipping at the near and far planes: a face crossing either is not drawn.
	const bool bOnScreen = p.z >= 0 && p.z <= 1 && Truncate(fX, GUARD_MIN, GUARD_MAX, &c.x) &&
		Truncate(fY, GUARD_MIN, GUARD_MAX, &c.y) && Truncate(fTexW * vtx.u, INT32_MIN / 2, INT32_MAX / 2, &c.u) &&
		Truncate(fTexH * vtx.v, INT32_MIN / 2, INT32_MAX / 2, &c.v);
	pOut->nState = bOnScreen ? RENDER_VERTEX_ON_SCREEN : RENDER_VERTEX_OFF_SCREEN;
	c.z = p.z;
	c.r = (int32_t)ChannelR(vtx.colour);
	c.g = (int32_t)ChannelG(vtx.colour);
	c.b = (int32_t)ChannelB(vtx.colour);
	c.a = (int32_t)(vtx.colour >> 24);
	pOut->bWalkable = bOnScreen && (nVertexColor_ ? ToEdgeCorner<true>(c, nDepthBias_, &pOut->edge)
												  : ToEdgeCorner<false>(c, nDepthBias_, &pOut->edge));
}

void CRender3D::DrawMesh(CImage32* pDst, const Mesh* pMesh, const CImage32* pTex)
{
	if (!pMesh || !pTex || !pMesh->pVertices || !pMesh->pIndices) return;
	const float fTexW = (float)pTex->GetWidth();
	const float fTexH = (float)pTex->GetHeight();
	// Every vertex is transformed once, and projected once when a face
	// facing the camera uses it; a mesh larger than the table is done a face
	// at a time.
	const bool bTabled = pMesh->nVerticesNum <= RENDER_VERTEX_MAX && pVertices_;
	const bool bTargetFits = CanFill(pDst, pTex);
	const auto fSee = [this](const Vertex& vtx, RenderVertex* pOut) {
		pOut->cam = TransformPoint(cViewWorldColumns_, Vec3(vtx.x, vtx.y, vtx.z));
		pOut->nState = RENDER_VERTEX_SEEN;
	};
	if (bTabled)
		for (int32_t i = 0; i < pMesh->nVerticesNum; ++i) fSee(pMesh->pVertices[i], &pVertices_[i]);
	RenderVertex faceVertices[3];
	for (int32_t nFace = 0; nFace < pMesh->nFacesNum; ++nFace) {
		const uint16_t* pIndex = pMesh->pIndices + (ptrdiff_t)nFace * 3;
		if (pIndex[0] >= pMesh->nVerticesNum || pIndex[1] >= pMesh->nVerticesNum || pIndex[2] >= pMesh->nVerticesNum)
			continue;
		RenderVertex* v[3];
		for (int k = 0; k < 3; ++k) {
			v[k] = bTabled ? &pVertices_[pIndex[k]] : &faceVertices[k];
			if (!bTabled) fSee(pMesh->pVertices[pIndex[k]], v[k]);
		}
		// Only faces whose corners run clockwise on the screen are drawn.
		Vec3 e1, e2, n;
		Vec3Sub(&e1, &v[1]->cam, &v[0]->cam);
		Vec3Sub(&e2, &v[2]->cam, &v[0]->cam);
		Vec3Cross(&n, &e1, &e2);
		if (!(n.z < 0)) continue;
		bool bOnScreen = true;
		for (int k = 0; k < 3; ++k) {
			if (v[k]->nState == RENDER_VERTEX_SEEN) ProjectVertex(pMesh->pVertices[pIndex[k]], fTexW, fTexH, v[k]);
			bOnScreen = bOnScreen && v[k]->nState == RENDER_VERTEX_ON_SCREEN;
		}
		if (!bOnScreen) continue;
		++nTriangles_;
		if (bTargetFits && v[0]->bWalkable && v[1]->bWalkable && v[2]->bWalkable)
			FillEdgeTriangle(pDst, pTex, v[0]->edge, v[1]->edge, v[2]->edge);
	}
}

bool CRender3D::CanFill(const CImage32* pDst, const CImage32* pTex) const
{
	return pZBuffer_ && pDst && pDst->GetBits() && pDst->GetWidth() == nWidth_ &&
		pDst->GetHeight() == (uint32_t)nHeight_ && pTex && pTex->GetBits() && pTex->GetPixelNum() >= SPAN_TEXTURE_TEXELS;
}

void CRender3D::FillTriangle(CImage32* pDst, const CImage32* pTex, const CRenderCorner& c0, const CRenderCorner& c1,
	const CRenderCorner& c2)
{
	if (!CanFill(pDst, pTex)) return;
	EdgeCorner e[3];
	// The colours are only read for vertex colours.
	const auto fConvert = nVertexColor_ ? &ToEdgeCorner<true> : &ToEdgeCorner<false>;
	if (!fConvert(c0, nDepthBias_, &e[0]) || !fConvert(c1, nDepthBias_, &e[1]) || !fConvert(c2, nDepthBias_, &e[2]))
		return;
	FillEdgeTriangle(pDst, pTex, e[0], e[1], e[2]);
}

void CRender3D::FillEdgeTriangle(CImage32* pDst, const CImage32* pTex, const EdgeCorner& e0, const EdgeCorner& e1,
	const EdgeCorner& e2)
{
	// Every point a walk offers lies between the corners' columns, and a
	// row's last pixel and the image's last column are never drawn: a
	// triangle one column wide, or wholly left of the second column or
	// right of the last but one, has no pixel.
	const int32_t nLeft = std::min({e0.x, e1.x, e2.x}), nRight = std::max({e0.x, e1.x, e2.x});
	if (nRight <= nLeft || nRight <= 0 || nLeft >= nWidth_ - 1) return;
	// Only the rows between the top and the bottom corner can get a span.
	const int32_t nTop = std::max(std::min({e0.y, e1.y, e2.y}), 0);
	const int32_t nBottom = std::min(std::max({e0.y, e1.y, e2.y}), nHeight_ - 1);
	if (nTop > nBottom) return;
	ResetSpans(pSpans_ + nTop, nBottom - nTop + 1);
	const auto fEdges = nVertexColor_ ? &EdgeToSpans<true> : &EdgeToSpans<false>;
	fEdges(pSpans_, nHeight_, e0, e1);
	fEdges(pSpans_, nHeight_, e1, e2);
	fEdges(pSpans_, nHeight_, e2, e0);
	nDrawnLeft_ = std::min(nDrawnLeft_, std::max(nLeft, 0));
	nDrawnTop_ = std::min(nDrawnTop_, nTop);
	nDrawnRight_ = std::max(nDrawnRight_, std::min(nRight, nWidth_ - 1));
	nDrawnBottom_ = std::max(nDrawnBottom_, nBottom);
	FillSpans(pDst, pTex, nTop, nBottom);
}

uint32_t CRender3D::Shade(uint32_t texel, uint32_t screen, const int32_t* pColor) const
{
	if (nVertexColor_) {
		const float fWeight = (pColor[3] >> 16) / 255.0f;
		texel = Mix(texel, pColor[0] >> 16, pColor[1] >> 16, pColor[2] >> 16, fWeight, 1.0f - fWeight);
	}
	if (nModulate_) texel = Mix(texel, nModRed_, nModGreen_, nModBlue_, fModWeight_, fModRest_);
	if (nBlend_ == RENDER_BLEND_ALPHA)
		return Mix(screen, (int32_t)ChannelR(texel), (int32_t)ChannelG(texel), (int32_t)ChannelB(texel), fAlpha_,
			fAlphaRest_);
	if (nBlend_ == RENDER_BLEND_ADD) return AddRGB(screen, texel);
	return texel;
}

void CRender3D::FillSpans(CImage32* pDst, const CImage32* pTex, int32_t nTop, int32_t nBottom)
{
	const uint32_t* pTexels = reinterpret_cast<const uint32_t*>(pTex->GetBits());
	const bool bShaded = nVertexColor_ || nModulate_ || nBlend_ != RENDER_BLEND_NONE;
	const SimdLevel nLevel = BestSimdLevel();
	for (int32_t y = nTop; y <= nBottom; ++y) {
		const RenderSpan& span = pSpans_[y];
		if (span.left.x >= nWidth_ || span.right.x < 0) continue;
		const RenderSpanEnd& l = span.left;
		const RenderSpanEnd& r = span.right;
		// Columns left of the image are stepped over; the pixel at the end is
		// never drawn.
		const int64_t nFirst = l.x < 0 ? -(int64_t)l.x : 0;
		const int32_t nEnd = r.x > nWidth_ - 1 ? nWidth_ - 1 : r.x;
		if (l.x + nFirst >= nEnd) continue;
		const CExactDivisor n((uint32_t)(r.x - l.x + 1));
		const int64_t dz = n.Divide((int64_t)r.z - l.z);
		const int64_t du = n.Divide(((int64_t)r.u << 16) - ((int64_t)l.u << 16));
		const int64_t dv = n.Divide(((int64_t)r.v << 16) - ((int64_t)l.v << 16));
		// Pixel i of the span has the left end's values stepped i times.
		const SpanStep step = {l.z + dz * nFirst, dz, ((int64_t)l.u << 16) + du * nFirst, du,
			((int64_t)l.v << 16) + dv * nFirst, dv};
		uint32_t* pRow = reinterpret_cast<uint32_t*>(pDst->GetLine((uint32_t)y));
		int32_t* pZRow = pZBuffer_ + (ptrdiff_t)y * nWidth_;
		const int32_t x0 = l.x + (int32_t)nFirst;
		if (!bShaded) {
			FillSpanRow(nLevel, pRow, pZRow, pTexels, x0, nEnd, step);
			continue;
		}
		const int32_t* pLeft = span.colours.left;
		int64_t dc[4] = {};
		if (nVertexColor_)
			for (int k = 0; k < 4; ++k) dc[k] = n.Divide((int64_t)span.colours.right[k] - pLeft[k]);
		FillEachSpanPixel(pRow, pZRow, pTexels, x0, nEnd, step, [&](uint32_t texel, uint32_t screen, int32_t x) {
			int32_t c[4] = {};
			if (nVertexColor_)
				for (int k = 0; k < 4; ++k) c[k] = (int32_t)(pLeft[k] + dc[k] * (x - l.x));
			return Shade(texel, screen, c);
		});
	}
}
