#pragma once

#include <cstdint>

#include "libimgp/mat44.h"
#include "libimgp/simdlevel.h"

class CImage32;
class Mesh;
struct EdgeCorner;
struct RenderSpan;
struct RenderVertex;
struct SpanRow;
struct Vertex;

// The projection the kernel gives the renderer: near and far planes and the
// field of view, the same on both axes.
constexpr float RENDER_NEAR = 1.0f;
constexpr float RENDER_FAR = 100.0f;
constexpr float RENDER_FOV = 0.785375f;
// The vertices of a mesh that DrawMesh transforms once each; a larger mesh
// is transformed a face at a time.
constexpr int32_t RENDER_VERTEX_MAX = 4096;
// Depth of a z-buffer entry nothing has been drawn into.
constexpr int32_t RENDER_Z_CLEAR = 0x7FFF0000;
// The z-buffer values that depths 0 to 1 take.
constexpr int32_t RENDER_DEPTH_SPAN = 65536;

enum RenderBlend { RENDER_BLEND_NONE = 0, RENDER_BLEND_ALPHA = 1, RENDER_BLEND_ADD = 2 };

// One corner of a triangle on the screen.
struct CRenderCorner {
	int32_t x, y;        // whole pixels
	float z;             // depth, 0 near to 1 far
	int32_t u, v;        // whole texels
	int32_t r, g, b, a;  // the corner colour, a its weight over the texel, 0..255
};

// Textured triangles in fixed point into a screen-sized 32-bit image with a
// z-buffer: every edge is walked into a table of row spans, every span pixel
// by pixel with depth, texel and colour stepped linearly. Textures are the
// 256x256 banks; a texel of 0x00FF00 is transparent and leaves the depth.
// Points are column vectors: screen = projection x view x world x point.
class CRender3D {
public:
	CRender3D();
	CRender3D(const CRender3D&) = delete;
	CRender3D& operator=(const CRender3D&) = delete;

	// Buffers for a w x h target (GosAlloc), all modes off, the kernel's
	// projection, a camera at the origin looking along +z with +y up.
	void Init(int32_t nWidth, int32_t nHeight);
	void Release();
	void ClearZ();

	void SetProjection(const Mat44* pMat);
	void SetView(const Mat44* pMat);
	void SetWorld(const Mat44* pMat);
	const Mat44& GetProjection() const { return cProjection_; }
	const Mat44& GetView() const { return cView_; }
	const Mat44& GetWorld() const { return cWorld_; }

	// Modes stay until changed.
	void ClearVertexColor() { nVertexColor_ = 0; }
	void ClearColor() { nModulate_ = 0; }
	void ClearBlend() { nBlend_ = RENDER_BLEND_NONE; }
	// Mixes each corner's colour into the texels by its weight.
	void SetVertexColor() { nVertexColor_ = 1; }
	// Mixes one colour into every texel by weight / 255.
	void SetColor(uint8_t nWeight, uint8_t nRed, uint8_t nGreen, uint8_t nBlue);
	void SetAlpha(uint8_t nAlpha);
	// Each channel the sum of texel and screen, at most 255.
	void SetAdd() { nBlend_ = RENDER_BLEND_ADD; }
	// Added to the depth x 65535 of every corner that follows: triangles with
	// a smaller bias lie nearer than all with a larger one, at any depth.
	void SetDepthBias(int32_t nBias) { nDepthBias_ = nBias; }

	// Every face of the mesh that faces the camera and lies wholly between
	// the near and far planes; the mesh's u and v span the texture.
	void DrawMesh(CImage32* pDst, const Mesh* pMesh, const CImage32* pTex);
	// The same with the vertices and faces worked out at a level.
	void DrawMesh(SimdLevel nLevel, CImage32* pDst, const Mesh* pMesh, const CImage32* pTex);
	// Either winding. Rows from the top edge to the bottom edge are covered;
	// on each row the last pixel is not drawn. A pixel is drawn only where its
	// depth is strictly below the z-buffer's.
	void FillTriangle(CImage32* pDst, const CImage32* pTex, const CRenderCorner& c0, const CRenderCorner& c1,
		const CRenderCorner& c2);

	int32_t GetWidth() const { return nWidth_; }
	int32_t GetHeight() const { return nHeight_; }
	// Depth x 65535 of the nearest pixel drawn so far, row by row.
	const int32_t* GetZBuffer() const { return pZBuffer_; }

	// Faces drawn by DrawMesh since the reset: the statistic of a frame.
	void ResetTriangleCount() { nTriangles_ = 0; }
	int32_t GetTriangleCount() const { return nTriangles_; }

private:
	void UpdateViewWorld();
	// Where the vertex seen by the camera lies on the screen, its texture
	// coordinates on a texture of fTexW x fTexH.
	void ProjectVertex(const Vertex& vtx, float fTexW, float fTexH, RenderVertex* pOut) const;
	// A mesh of 1 to RENDER_VERTEX_MAX vertices, its vertices and faces in lanes.
	void DrawTabledMeshAvx512(CImage32* pDst, const Mesh* pMesh, const CImage32* pTex, bool bTargetFits);
	// Whether triangles can be drawn into the target from the texture.
	bool CanFill(const CImage32* pDst, const CImage32* pTex) const;
	// FillTriangle once the corners are checked and converted.
	void FillEdgeTriangle(CImage32* pDst, const CImage32* pTex, const EdgeCorner& e0, const EdgeCorner& e1,
		const EdgeCorner& e2);
	// A row's span pixel by pixel through Shade.
	void ShadeSpan(CImage32* pDst, const uint32_t* pTexels, int32_t y, const RenderSpan& span) const;
	// A texel through the colour and blend modes; pColor is the pixel's
	// corner colour in 16.16.
	uint32_t Shade(uint32_t texel, uint32_t screen, const int32_t* pColor) const;

	int32_t* pZBuffer_;
	// The rectangle that may hold depths since the last clear, inclusive.
	int32_t nDrawnLeft_;
	int32_t nDrawnTop_;
	int32_t nDrawnRight_;
	int32_t nDrawnBottom_;
	SpanRow* pRows_;  // a row each
	int32_t nDepthBias_;
	RenderVertex* pVertices_;  // RENDER_VERTEX_MAX, or their lanes
	int32_t nWidth_;
	int32_t nHeight_;
	int32_t nCenterX_;
	int32_t nCenterY_;
	int32_t nVertexColor_;
	int32_t nModulate_;
	int32_t nModRed_, nModGreen_, nModBlue_;
	float fModWeight_;
	float fModRest_;
	int32_t nBlend_;
	float fAlpha_;
	float fAlphaRest_;
	Mat44 cWorld_;
	Mat44 cView_;
	Mat44 cProjection_;
	Mat44 cViewWorld_;
	Mat44Columns cProjectionColumns_;
	Mat44Columns cViewWorldColumns_;
	int32_t nTriangles_;
};
