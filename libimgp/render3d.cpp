#include "libimgp/render3d.h"

#include <algorithm>
#include <cstddef>
#include <climits>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "libimgp/exactdivide.h"
#include "libimgp/image.h"
#include "libimgp/meshlanes.h"
#include "libimgp/pixelrules.h"
#include "libimgp/spanrow.h"
#include "libimgp/xfu/mesh.h"
#include "system/memory/gosalloc.h"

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
	// The product is exact and its conversion truncates it; a product beyond
	// 2^62, or not a number, is too far anyway.
	const double fDepth = c.z * 65535.0;
	if (!(fDepth > -0x1p62 && fDepth < 0x1p62)) return false;
	const int64_t z = (int64_t)fDepth + nDepthBias;
	if (z < INT32_MIN || z > INT32_MAX) return false;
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

// An edge walked from its upper corner to its lower, every row of it
// inclusive: each value is its upper corner's stepped once a row by its
// difference over the rows, truncated; x, u and v in 16.16, depth whole,
// the colours in 16.16 only when they are walked. A flat edge has no steps
// and its corners in its own order.
struct EdgeSteps {
	const EdgeCorner* pTop;
	const EdgeCorner* pBottom;
	int64_t dx, du, dv, dz;
	int64_t dc[4];
};

// An edge's point on one of its rows.
struct EdgePoint {
	int64_t x, u, v, z;
	int64_t c[4];
};

template <bool COLOURS>
EdgeSteps StepsOf(const EdgeCorner& a, const EdgeCorner& b)
{
	EdgeSteps e = {b.y < a.y ? &b : &a, b.y < a.y ? &a : &b, 0, 0, 0, 0, {}};
	if (a.y == b.y) return e;
	const EdgeCorner &top = *e.pTop, &bottom = *e.pBottom;
	const CExactDivisor rows((uint32_t)(bottom.y - top.y));
	e.dx = rows.Divide((int64_t)(bottom.x - top.x) << 16);
	e.du = rows.Divide((int64_t)(bottom.u - top.u) << 16);
	e.dv = rows.Divide((int64_t)(bottom.v - top.v) << 16);
	e.dz = rows.Divide((int64_t)bottom.z - top.z);
	if (COLOURS)
		for (int k = 0; k < 4; ++k) e.dc[k] = rows.Divide((int64_t)bottom.c[k] - top.c[k]);
	return e;
}

template <bool COLOURS>
EdgePoint PointAt(const EdgeSteps& e, int32_t y)
{
	const EdgeCorner& top = *e.pTop;
	const int64_t i = y - top.y;
	EdgePoint p = {((int64_t)top.x << 16) + e.dx * i, ((int64_t)top.u << 16) + e.du * i,
		((int64_t)top.v << 16) + e.dv * i, top.z + e.dz * i, {}};
	if (COLOURS)
		for (int k = 0; k < 4; ++k) p.c[k] = top.c[k] + e.dc[k] * i;
	return p;
}

template <bool COLOURS>
void StepPoint(EdgePoint* p, const EdgeSteps& e)
{
	p->x += e.dx;
	p->u += e.du;
	p->v += e.dv;
	p->z += e.dz;
	if (COLOURS)
		for (int k = 0; k < 4; ++k) p->c[k] += e.dc[k];
}

RenderSpanEnd EndOf(const EdgePoint& p)
{
	return RenderSpanEnd{(int32_t)(p.x >> 16), (int32_t)(p.u >> 16), (int32_t)(p.v >> 16), (int32_t)p.z};
}

// Rows yFrom to yTo, which two edges cover and no other: the point of the
// second edge is a row's left end only when left of the first's, its right
// end only when right of it (where the two are level the row has no pixel).
template <bool COLOURS, class F>
void WalkTwoEdges(const EdgeSteps& first, const EdgeSteps& second, int32_t yFrom, int32_t yTo, F& fRow)
{
	EdgePoint a = PointAt<COLOURS>(first, yFrom), b = PointAt<COLOURS>(second, yFrom);
	for (int32_t y = yFrom; y <= yTo; ++y) {
		const RenderSpanEnd ea = EndOf(a), eb = EndOf(b);
		const bool bLeft = eb.x < ea.x, bRight = eb.x > ea.x;
		RenderSpan span = {};
		span.left = bLeft ? eb : ea;
		span.right = bRight ? eb : ea;
		if (COLOURS)
			for (int k = 0; k < 4; ++k) {
				span.colours.left[k] = (int32_t)(bLeft ? b.c[k] : a.c[k]);
				span.colours.right[k] = (int32_t)(bRight ? b.c[k] : a.c[k]);
			}
		fRow(y, span);
		StepPoint<COLOURS>(&a, first);
		StepPoint<COLOURS>(&b, second);
	}
}

// Every row of the triangle inside the image, top to bottom, with the ends
// that walking its edges, e0 to e1, e1 to e2 and e2 to e0, give: each point
// of an edge's rows offered in that order, a flat edge's two corners in its
// own, is a new left end of its row when left of the row's, a new right end
// when right of it. Every edge covers the middle corner's row; above and
// below it the rows are covered by two edges each.
// fTwoEdges (first, second, yFrom, yTo) walks the rows two edges cover, as
// WalkTwoEdges does.
template <bool COLOURS, class F, class G>
void WalkEdges(const EdgeCorner& e0, const EdgeCorner& e1, const EdgeCorner& e2, int32_t nHeight, F fRow, G fTwoEdges)
{
	const EdgeSteps edges[3] = {StepsOf<COLOURS>(e0, e1), StepsOf<COLOURS>(e1, e2), StepsOf<COLOURS>(e2, e0)};
	const int32_t yTop = std::min({e0.y, e1.y, e2.y}), yBottom = std::max({e0.y, e1.y, e2.y});
	const int32_t yMid = e0.y + e1.y + e2.y - yTop - yBottom;
	const EdgeSteps* pAbove[2] = {};
	const EdgeSteps* pBelow[2] = {};
	int nAbove = 0, nBelow = 0;
	for (const EdgeSteps& e : edges) {
		if (e.pTop->y < yMid) pAbove[nAbove++] = &e;
		if (e.pBottom->y > yMid) pBelow[nBelow++] = &e;
	}
	const int32_t yFirst = std::max(yTop, 0), yLast = std::min(yBottom, nHeight - 1);
	if (nAbove == 2 && yFirst < yMid)
		fTwoEdges(*pAbove[0], *pAbove[1], yFirst, std::min(yMid - 1, yLast));
	if (yMid >= 0 && yMid < nHeight) {
		RenderSpan span = {{0x7FFF, 0, 0, RENDER_Z_CLEAR}, {-0x8000, 0, 0, -0x7FFF0000}, {}};
		for (const EdgeSteps& e : edges) {
			if (e.pTop->y == e.pBottom->y) {
				for (const EdgeCorner* c : {e.pTop, e.pBottom})
					OfferToSpan<COLOURS>(&span, RenderSpanEnd{c->x, c->u, c->v, c->z}, c->c);
				continue;
			}
			const EdgePoint p = PointAt<COLOURS>(e, yMid);
			const int32_t colours[4] = {(int32_t)p.c[0], (int32_t)p.c[1], (int32_t)p.c[2], (int32_t)p.c[3]};
			OfferToSpan<COLOURS>(&span, EndOf(p), colours);
		}
		fRow(yMid, span);
	}
	if (nBelow == 2 && yMid < yLast)
		fTwoEdges(*pBelow[0], *pBelow[1], std::max(yMid + 1, yFirst), yLast);
}

// A span's pixels inside an image nWidth wide, x0 to nEnd - 1: pixel i of
// the span has the left end's values stepped i times, each step their
// difference over the span's pixels, truncated; the pixel at the right end
// is never drawn. False when it has none.
bool ToSpanRow(const RenderSpan& span, int32_t nWidth, SpanRow* pOut)
{
	const RenderSpanEnd& l = span.left;
	const RenderSpanEnd& r = span.right;
	if (l.x >= nWidth || r.x < 0) return false;
	const int64_t nFirst = l.x < 0 ? -(int64_t)l.x : 0;
	const int32_t nEnd = r.x > nWidth - 1 ? nWidth - 1 : r.x;
	if (l.x + nFirst >= nEnd) return false;
	const CExactDivisor n((uint32_t)(r.x - l.x + 1));
	const int64_t dz = n.Divide((int64_t)r.z - l.z);
	const int64_t du = n.Divide(((int64_t)r.u << 16) - ((int64_t)l.u << 16));
	const int64_t dv = n.Divide(((int64_t)r.v << 16) - ((int64_t)l.v << 16));
	pOut->x0 = l.x + (int32_t)nFirst;
	pOut->nEnd = nEnd;
	pOut->s = SpanStep{l.z + dz * nFirst, dz, ((int64_t)l.u << 16) + du * nFirst, du, ((int64_t)l.v << 16) + dv * nFirst,
		dv};
	return true;
}

#if defined(__x86_64__)
#define AVX512_WALK __attribute__((target("avx512f,avx512vl,avx512dq")))

// An edge's points on eight rows, 64-bit lanes, and their steps eight rows on.
struct EdgeLanes {
	__m512i x, u, v, z;
	__m512i dx, du, dv, dz;
};

// Whole parts of 16.16 lanes and whole lanes in 16.16. (The unmasked forms
// of these and of the lanes' maximum and minimum leave g++ 12 warning of an
// undefined source.)
AVX512_WALK inline __m512i WholeOf(__m512i n)
{
	return _mm512_maskz_srai_epi64((__mmask8)0xFF, n, 16);
}

AVX512_WALK inline __m512i FixedOf(__m512i n)
{
	return _mm512_maskz_slli_epi64((__mmask8)0xFF, n, 16);
}

AVX512_WALK inline __m512i LanesAt(int64_t nTop, int64_t nStep, __m512i i)
{
	return _mm512_add_epi64(_mm512_set1_epi64(nTop), _mm512_mullo_epi64(_mm512_set1_epi64(nStep), i));
}

// The edge's points on rows y to y + 7.
AVX512_WALK inline EdgeLanes EdgeLanesFrom(const EdgeSteps& e, int32_t y)
{
	const EdgeCorner& top = *e.pTop;
	const __m512i i = _mm512_add_epi64(_mm512_set1_epi64(y - top.y), _mm512_setr_epi64(0, 1, 2, 3, 4, 5, 6, 7));
	return EdgeLanes{LanesAt((int64_t)top.x << 16, e.dx, i), LanesAt((int64_t)top.u << 16, e.du, i),
		LanesAt((int64_t)top.v << 16, e.dv, i), LanesAt(top.z, e.dz, i), _mm512_set1_epi64(e.dx * 8),
		_mm512_set1_epi64(e.du * 8), _mm512_set1_epi64(e.dv * 8), _mm512_set1_epi64(e.dz * 8)};
}

AVX512_WALK inline void StepEdgeLanes(EdgeLanes* p)
{
	p->x = _mm512_add_epi64(p->x, p->dx);
	p->u = _mm512_add_epi64(p->u, p->du);
	p->v = _mm512_add_epi64(p->v, p->dv);
	p->z = _mm512_add_epi64(p->z, p->dz);
}

// The lanes' differences over the rows' pixels, truncated: in double, whose
// quotient of integers below 2^53 truncates to the integer quotient.
AVX512_WALK inline __m512i StepOver(__mmask8 nLanes, __m512i nDiff, __m512d n)
{
	return _mm512_maskz_cvttpd_epi64(nLanes, _mm512_maskz_div_pd(nLanes, _mm512_cvtepi64_pd(nDiff), n));
}

// The rows yFrom to yTo that two edges cover, as WalkTwoEdges and ToSpanRow
// give them, eight rows a step. The rows with pixels go to pOut in order;
// their number.
AVX512_WALK int32_t TwoEdgeRowsAvx512(const EdgeSteps& first, const EdgeSteps& second, int32_t yFrom, int32_t yTo,
	const CImage32* pDst, int32_t* pZBuffer, int32_t nWidth, SpanRow* pOut)
{
	EdgeLanes a = EdgeLanesFrom(first, yFrom), b = EdgeLanesFrom(second, yFrom);
	const __m512i zero = _mm512_setzero_si512(), lastColumn = _mm512_set1_epi64(nWidth - 1);
	int32_t nRows = 0;
	for (int32_t y = yFrom; y <= yTo; y += 8, StepEdgeLanes(&a), StepEdgeLanes(&b)) {
		const __m512i ax = WholeOf(a.x), bx = WholeOf(b.x);
		const __mmask8 bLeft = _mm512_cmplt_epi64_mask(bx, ax), bRight = _mm512_cmpgt_epi64_mask(bx, ax);
		const __m512i lx = _mm512_mask_blend_epi64(bLeft, ax, bx), rx = _mm512_mask_blend_epi64(bRight, ax, bx);
		// A row has pixels from its first column inside the image up to the
		// last before its right end or the image's last column.
		const __m512i x0 = _mm512_maskz_max_epi64((__mmask8)0xFF, lx, zero), nEnd = _mm512_maskz_min_epi64((__mmask8)0xFF, rx, lastColumn);
		const __mmask8 drawn = _mm512_mask_cmplt_epi64_mask((__mmask8)FirstLanes<8>(yTo - y + 1), x0, nEnd);
		if (!drawn) continue;
		const __m512i au = WholeOf(a.u), bu = WholeOf(b.u);
		const __m512i av = WholeOf(a.v), bv = WholeOf(b.v);
		const __m512i lu = _mm512_mask_blend_epi64(bLeft, au, bu), ru = _mm512_mask_blend_epi64(bRight, au, bu);
		const __m512i lv = _mm512_mask_blend_epi64(bLeft, av, bv), rv = _mm512_mask_blend_epi64(bRight, av, bv);
		const __m512i lz = _mm512_mask_blend_epi64(bLeft, a.z, b.z), rz = _mm512_mask_blend_epi64(bRight, a.z, b.z);
		const __m512d n = _mm512_cvtepi64_pd(_mm512_add_epi64(_mm512_sub_epi64(rx, lx), _mm512_set1_epi64(1)));
		const __m512i dz = StepOver(drawn, _mm512_sub_epi64(rz, lz), n);
		const __m512i du = StepOver(drawn, FixedOf(_mm512_sub_epi64(ru, lu)), n);
		const __m512i dv = StepOver(drawn, FixedOf(_mm512_sub_epi64(rv, lv)), n);
		// Columns left of the image are stepped over.
		const __m512i nFirst = _mm512_sub_epi64(x0, lx);
		alignas(64) int64_t aX0[8], aEnd[8], aZ[8], aDz[8], aU[8], aDu[8], aV[8], aDv[8];
		_mm512_store_si512(aX0, x0);
		_mm512_store_si512(aEnd, nEnd);
		_mm512_store_si512(aZ, _mm512_add_epi64(lz, _mm512_mullo_epi64(dz, nFirst)));
		_mm512_store_si512(aDz, dz);
		_mm512_store_si512(aU, _mm512_add_epi64(FixedOf(lu), _mm512_mullo_epi64(du, nFirst)));
		_mm512_store_si512(aDu, du);
		_mm512_store_si512(aV, _mm512_add_epi64(FixedOf(lv), _mm512_mullo_epi64(dv, nFirst)));
		_mm512_store_si512(aDv, dv);
		for (unsigned nLanes = drawn; nLanes; nLanes &= nLanes - 1) {
			const int k = __builtin_ctz(nLanes);
			SpanRow& row = pOut[nRows++];
			row.pRow = reinterpret_cast<uint32_t*>(pDst->GetLine((uint32_t)(y + k)));
			row.pZRow = pZBuffer + (ptrdiff_t)(y + k) * nWidth;
			row.x0 = (int32_t)aX0[k];
			row.nEnd = (int32_t)aEnd[k];
			row.s = SpanStep{aZ[k], aDz[k], aU[k], aDu[k], aV[k], aDv[k]};
		}
	}
	return nRows;
}
#undef AVX512_WALK
#endif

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

// The vertex table holds the plain path's records or the lanes' arrays.
static_assert(RENDER_VERTEX_MAX % MESH_LANE_STEP == 0);
constexpr size_t VERTEX_TABLE_BYTES = std::max(RENDER_VERTEX_MAX * sizeof(RenderVertex),
	(size_t)MESH_LANE_FIELDS * RENDER_VERTEX_MAX * sizeof(int32_t));

}  // namespace

CRender3D::CRender3D()
	: pZBuffer_(nullptr), nDrawnLeft_(INT32_MAX), nDrawnTop_(INT32_MAX), nDrawnRight_(-1), nDrawnBottom_(-1),
	  pRows_(nullptr), nDepthBias_(0), pVertices_(nullptr), nWidth_(0), nHeight_(0), nCenterX_(0), nCenterY_(0),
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
		pRows_ = static_cast<SpanRow*>(GosAlloc((size_t)nHeight * sizeof(SpanRow)));
		pVertices_ = static_cast<RenderVertex*>(GosAlloc(VERTEX_TABLE_BYTES));
		if (!pZBuffer_ || !pRows_ || !pVertices_) Release();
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
	if (pRows_) GosFree(pRows_);
	if (pVertices_) GosFree(pVertices_);
	pZBuffer_ = nullptr;
	pRows_ = nullptr;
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

__attribute__((flatten)) void CRender3D::ProjectVertex(const Vertex& vtx, float fTexW, float fTexH,
	RenderVertex* pOut) const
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
	DrawMesh(BestSimdLevel(), pDst, pMesh, pTex);
}

void CRender3D::DrawMesh(SimdLevel nLevel, CImage32* pDst, const Mesh* pMesh, const CImage32* pTex)
{
	if (!pMesh || !pTex || !pMesh->pVertices || !pMesh->pIndices) return;
	const float fTexW = (float)pTex->GetWidth();
	const float fTexH = (float)pTex->GetHeight();
	// Every vertex is transformed once, and projected once when a face
	// facing the camera uses it; a mesh larger than the table is done a face
	// at a time.
	const bool bTabled = pMesh->nVerticesNum <= RENDER_VERTEX_MAX && pVertices_;
	const bool bTargetFits = CanFill(pDst, pTex);
#if defined(__x86_64__)
	if (bTabled && nLevel == SIMD_AVX512 && pMesh->nVerticesNum > 0) {
		DrawTabledMeshAvx512(pDst, pMesh, pTex, bTargetFits);
		return;
	}
#else
	(void)nLevel;
#endif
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

#if defined(__x86_64__)
void CRender3D::DrawTabledMeshAvx512(CImage32* pDst, const Mesh* pMesh, const CImage32* pTex, bool bTargetFits)
{
	const MeshView view = {cViewWorldColumns_, cProjectionColumns_, nCenterX_, nCenterY_, (float)pTex->GetWidth(),
		(float)pTex->GetHeight(), nDepthBias_};
	MeshLanes lanes = MeshLanesIn(pVertices_, RENDER_VERTEX_MAX);
	ProjectMeshLanesAvx512(pMesh->pVertices, pMesh->nVerticesNum, view, &lanes);
	const auto fCorner = [&](uint16_t i, EdgeCorner* pOut) {
		*pOut = EdgeCorner{lanes.pX[i], lanes.pY[i], lanes.pU[i], lanes.pV[i], lanes.pZ[i], {}};
		if (!nVertexColor_) return;
		const uint32_t colour = lanes.pColour[i];
		pOut->c[0] = (int32_t)ChannelR(colour) << 16;
		pOut->c[1] = (int32_t)ChannelG(colour) << 16;
		pOut->c[2] = (int32_t)ChannelB(colour) << 16;
		pOut->c[3] = (int32_t)(colour >> 24) << 16;
	};
	for (int32_t nFace = 0; nFace < pMesh->nFacesNum; nFace += 16) {
		const uint16_t* pIndices = pMesh->pIndices + (ptrdiff_t)nFace * 3;
		const uint32_t nDrawn = FaceLanesAvx512(pIndices, std::min(pMesh->nFacesNum - nFace, 16), pMesh->nVerticesNum, lanes);
		nTriangles_ += __builtin_popcount(nDrawn);
		if (!bTargetFits) continue;
		for (uint32_t nFill = nDrawn; nFill; nFill &= nFill - 1) {
			const uint16_t* pIndex = pIndices + __builtin_ctz(nFill) * 3;
			if (!lanes.pWalkable[pIndex[0]] || !lanes.pWalkable[pIndex[1]] || !lanes.pWalkable[pIndex[2]]) continue;
			EdgeCorner e[3];
			for (int k = 0; k < 3; ++k) fCorner(pIndex[k], &e[k]);
			FillEdgeTriangle(pDst, pTex, e[0], e[1], e[2]);
		}
	}
}
#endif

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

// The walk and the rows' set-up are inlined whole: a triangle has few rows.
__attribute__((flatten)) void CRender3D::FillEdgeTriangle(CImage32* pDst, const CImage32* pTex, const EdgeCorner& e0,
	const EdgeCorner& e1, const EdgeCorner& e2)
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
	nDrawnLeft_ = std::min(nDrawnLeft_, std::max(nLeft, 0));
	nDrawnTop_ = std::min(nDrawnTop_, nTop);
	nDrawnRight_ = std::max(nDrawnRight_, std::min(nRight, nWidth_ - 1));
	nDrawnBottom_ = std::max(nDrawnBottom_, nBottom);
	const uint32_t* pTexels = reinterpret_cast<const uint32_t*>(pTex->GetBits());
	if (nVertexColor_ || nModulate_ || nBlend_ != RENDER_BLEND_NONE) {
		const auto fRow = [&](int32_t y, const RenderSpan& span) { ShadeSpan(pDst, pTexels, y, span); };
		const auto fWalk = [&]<bool COLOURS>() {
			WalkEdges<COLOURS>(e0, e1, e2, nHeight_, fRow,
				[&](const EdgeSteps& a, const EdgeSteps& b, int32_t yFrom, int32_t yTo) {
					WalkTwoEdges<COLOURS>(a, b, yFrom, yTo, fRow);
				});
		};
		if (nVertexColor_)
			fWalk.template operator()<true>();
		else
			fWalk.template operator()<false>();
		return;
	}
	// The rows are gathered and filled at once.
	const SimdLevel nLevel = BestSimdLevel();
	int32_t nRows = 0;
	const auto fRow = [&](int32_t y, const RenderSpan& span) {
		SpanRow& row = pRows_[nRows];
		if (!ToSpanRow(span, nWidth_, &row)) return;
		row.pRow = reinterpret_cast<uint32_t*>(pDst->GetLine((uint32_t)y));
		row.pZRow = pZBuffer_ + (ptrdiff_t)y * nWidth_;
		++nRows;
	};
	WalkEdges<false>(e0, e1, e2, nHeight_, fRow, [&](const EdgeSteps& a, const EdgeSteps& b, int32_t yFrom, int32_t yTo) {
#if defined(__x86_64__)
		if (nLevel == SIMD_AVX512) {
			nRows += TwoEdgeRowsAvx512(a, b, yFrom, yTo, pDst, pZBuffer_, nWidth_, pRows_ + nRows);
			return;
		}
#endif
		WalkTwoEdges<false>(a, b, yFrom, yTo, fRow);
	});
	FillSpanRows(nLevel, pTexels, pRows_, nRows);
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

void CRender3D::ShadeSpan(CImage32* pDst, const uint32_t* pTexels, int32_t y, const RenderSpan& span) const
{
	SpanRow row = {};
	if (!ToSpanRow(span, nWidth_, &row)) return;
	const int32_t nLeft = span.left.x;
	const int32_t* pLeft = span.colours.left;
	int64_t dc[4] = {};
	if (nVertexColor_) {
		const CExactDivisor n((uint32_t)(span.right.x - nLeft + 1));
		for (int k = 0; k < 4; ++k) dc[k] = n.Divide((int64_t)span.colours.right[k] - pLeft[k]);
	}
	FillEachSpanPixel(reinterpret_cast<uint32_t*>(pDst->GetLine((uint32_t)y)), pZBuffer_ + (ptrdiff_t)y * nWidth_,
		pTexels, row.x0, row.nEnd, row.s, [&](uint32_t texel, uint32_t screen, int32_t x) {
			int32_t c[4] = {};
			if (nVertexColor_)
				for (int k = 0; k < 4; ++k) c[k] = (int32_t)(pLeft[k] + dc[k] * (x - nLeft));
			return Shade(texel, screen, c);
		});
}
