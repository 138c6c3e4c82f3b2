#pragma once

#include <cstdint>

#include "libimgp/mat44.h"
#include "libimgp/xfu/mesh.h"
#include "libimgp/xfu/xmaterial.h"

// Services over meshes beside the renderer. Matrices follow the renderer:
// points are column vectors and a point reaches the screen as projection x
// view x world x point. Where two or three matrices are given, the first acts
// first (m1 then m2 then m3). A facing vertex is one whose normal, turned by
// the given matrices, has a z of at most 0: it points toward the camera.

// a x + b y + c z + d = 0.
struct Plane {
	float a, b, c, d;
};

// A directional light with an ambient part; channels use their low bytes.
struct CLightColour {
	Vec3 direction;
	int32_t nAmbientRed, nAmbientGreen, nAmbientBlue;
	int32_t nRed, nGreen, nBlue;
	int32_t nPower;
};

// The angle between two unit vectors, radians.
float AngleBetween(const Vec3& a, const Vec3& b);
// The ray through screen point (x, y) of a w x h screen, in world space.
void PickRay(Vec3* pDirection, Vec3* pOrigin, float x, float y, float fWidth, float fHeight, Mat44 projection,
	Mat44 view);
// 1 when the ray meets the front of triangle a b c, with t along the ray and
// the barycentric u (toward b) and v (toward c); 0 for a miss or the back.
int IntersectTriangle(const Vec3& origin, const Vec3& direction, const Vec3& a, const Vec3& b, const Vec3& c,
	float* pT, float* pU, float* pV);
// The point in normalised device coordinates: x and y -1 .. 1 across the
// screen (+y up), z 0 at the near and 1 at the far plane.
void ProjectPoint(Vec3* pOut, const Vec3& point, Mat44 world, Mat44 view, Mat44 projection);
// The projected point as 0 .. 1 across and down the screen.
void ProjectToUV(float* pU, float* pV, const Vec3& point, Mat44 world, Mat44 view, Mat44 projection);
// 1 when min <= point <= max on every axis.
int PointInBox(const Vec3& max, const Vec3& min, const Vec3& point);
// Where the line through start and end meets the plane; 0 when it is parallel.
int RayPlane(Vec3* pOut, const Plane& plane, const Vec3& start, const Vec3& end);
// 1 when the segment crosses the plane inside the quad of corners 0 to 3.
int SegmentQuad(const Vec3& start, const Vec3& end, const Vec3 corners[4], const Plane& plane);

// Texture coordinates from the projected position, kept to 0 .. 0.9.
void SetProjectiveUV(Mesh* pMesh, Mat44 m1, Mat44 m2, Mat44 m3);
// Sphere-map coordinates from the turned normals of facing vertices.
void SetEnvMapUV(Mesh* pMesh, Mat44 m1, Mat44 m2);
void SetEnvMapUVRange(Mesh* pMesh, Mat44 m1, Mat44 m2, const CMaterial& cMaterial);
// u = v = (L . n + 1) / 4, with the light direction taken into model space.
void SetLightRampUV(Mesh* pMesh, Mat44 m, const Vec3& light);
// u = v = the diffuse term of facing vertices.
void SetLightUV(Mesh* pMesh, Mat44 m1, Mat44 m2, const Vec3& light);
// White whose alpha follows the normal along the direction from a to b.
void SetGradientAlpha(Mesh* pMesh, Mat44 m, const Vec3& a, const Vec3& b);
// The source moved by m and flattened onto y = 0 along the light, in grey
// 0x80323232. Nothing is written when the target has fewer vertices or the
// light runs parallel to the ground.
void MakePlanarShadow(Mesh* pDst, const Mesh& cSrc, Mat44 m, const Vec3& light);
// Positions t of the way from b to a; every mesh needs the target's vertices.
void LerpPositions(Mesh* pDst, const Mesh& a, const Mesh& b, float t);
void SetVertexColour(Mesh* pMesh, uint32_t nColour);
// Each material's first colour, opaque, into the vertices of its range.
void SetMaterialColours(Mesh* pMesh, const MaterialSet& cSet);
void SetMaterialColour(Mesh* pMesh, const MaterialSet& cSet, int32_t nIndex);
// Opaque grey of the specular term: the diffuse term to the fifth power.
void SetSpecularGrey(Mesh* pMesh, Mat44 m, const Vec3& light);
// Opaque colour: the diffuse term to the light's power times its colour plus
// its ambient, each channel at most 255.
void SetLightColour(Mesh* pMesh, Mat44 m, const CLightColour& cLight);
// Opaque colour: 0.6 of each material's first colour plus 0.4 of the diffuse
// term, over the material's range.
void SetMaterialLighting(Mesh* pMesh, const MaterialSet& cSet, Mat44 m, const Vec3& light);
// A unit quad in the x y plane facing -z: 4 vertices, 2 faces.
int MakeQuadMesh(Mesh* pMesh);
