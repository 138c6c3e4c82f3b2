/*
 * Builds, copies, frees, loads and saves sets of triangle meshes. Loading reads the set's mesh
 * count, then for each mesh its vertices and its face indices, checking every count against the
 * bytes left before it allocates; saving emits the same fields in the same order, so the reader
 * and writer must change together.
 */
#include "libimgp/xfu/mesh.h"

#include <cstring>

#include "libimgp/xfu/modelfile.h"

int Mesh::Create(int32_t nVertices, int32_t nFaces)
{
	Vertex* pV = nVertices >= 0 ? static_cast<Vertex*>(ModelAlloc((size_t)nVertices * sizeof(Vertex))) : nullptr;
	uint16_t* pI = pV && nFaces >= 0 ? static_cast<uint16_t*>(ModelAlloc((size_t)nFaces * 3 * sizeof(uint16_t))) : nullptr;
	// A mesh has both arrays or neither: when the indices can't be had, the vertices are given
	// back and both counts below become 0.
	if (!pI) {
		ModelFree(pV);
		pV = nullptr;
	}
	pVertices = pV;
	pIndices = pI;
	nVerticesNum = pV ? nVertices : 0;
	nFacesNum = pI ? nFaces : 0;
	return pI != nullptr;
}

int Mesh::Copy(Mesh* pDst, const Mesh& src)
{
	if (!pDst->Create(src.nVerticesNum, src.nFacesNum)) return 0;
	std::memcpy(pDst->pVertices, src.pVertices, (size_t)src.nVerticesNum * sizeof(Vertex));
	std::memcpy(pDst->pIndices, src.pIndices, (size_t)src.GetIndexNum() * sizeof(uint16_t));
	return 1;
}

void Mesh::Release()
{
	ModelFree(pVertices);
	ModelFree(pIndices);
	*this = Mesh();
}

void ReleaseMeshSet(MeshSet* pSet)
{
	// The meshes go first, since their array pointers live in the set's own block.
	for (int32_t i = 0; i < pSet->GetNum(); ++i) pSet->Get(i)->Release();
	pSet->Release();
}

int CopyMeshSet(MeshSet* pDst, const MeshSet& cSrc)
{
	if (!GOS_VERIFY(cSrc.GetNum()) || !pDst->Create(cSrc.GetNum())) return 0;
	for (int32_t i = 0; i < cSrc.GetNum(); ++i)
		if (!Mesh::Copy(pDst->Get(i), *cSrc.Get(i))) return 0;
	return cSrc.GetNum();
}

namespace {
constexpr size_t MESH_BLOCK_MIN = 8;  // vertex count and face count
constexpr size_t VERTEX_FILE_SZ = 36;
constexpr size_t FACE_FILE_SZ = 6;

bool ReadVertex(CModelIn* pIn, Vertex* p)
{
	pIn->Float(&p->x);
	pIn->Float(&p->y);
	pIn->Float(&p->z);
	pIn->Float(&p->nx);
	pIn->Float(&p->ny);
	pIn->Float(&p->nz);
	pIn->Uint(&p->colour);
	pIn->Float(&p->u);
	return pIn->Float(&p->v);
}

bool ReadMesh(CModelIn* pIn, Mesh* pMesh)
{
	int32_t nVertices;
	if (!pIn->Count(&nVertices, VERTEX_FILE_SZ)) return false;
	// The face count behind the vertices is checked before any array is taken.
	CModelIn cAhead = *pIn;
	// Only the copy moves past the vertices; pIn stays at the first one for the loop below.
	cAhead.Skip((size_t)nVertices * VERTEX_FILE_SZ);
	int32_t nFaces;
	if (!cAhead.Count(&nFaces, FACE_FILE_SZ) || !pMesh->Create(nVertices, nFaces)) return false;
	// The results can be ignored: Count has already found room for every vertex.
	for (int32_t i = 0; i < nVertices; ++i) ReadVertex(pIn, &pMesh->pVertices[i]);
	// Steps over the face count, which was read through cAhead.
	pIn->Skip(4);
	for (int32_t i = 0; i < pMesh->GetIndexNum(); ++i) {
		pIn->Word(&pMesh->pIndices[i]);
		// Each index must name a vertex of this mesh: with 3 vertices, 0 to 2 pass and 3 fails the
		// load. A mesh without vertices can therefore have no faces.
		if (pMesh->pIndices[i] >= nVertices) return false;
	}
	return pIn->Ok();
}

bool ReadMeshSet(CModelIn* pIn, MeshSet* pSet)
{
	int32_t nMeshes;
	if (!pIn->Count(&nMeshes, MESH_BLOCK_MIN) || !pSet->Create(nMeshes)) return false;
	for (int32_t i = 0; i < nMeshes; ++i)
		if (!ReadMesh(pIn, pSet->Get(i))) return false;
	return true;
}

void WriteMeshSet(CModelOut* pOut, const MeshSet& cSet)
{
	pOut->Int(cSet.GetNum());
	for (int32_t i = 0; i < cSet.GetNum(); ++i) {
		const Mesh& cMesh = *cSet.Get(i);
		pOut->Int(cMesh.nVerticesNum);
		for (int32_t k = 0; k < cMesh.nVerticesNum; ++k) {
			const Vertex& v = cMesh.pVertices[k];
			for (float f : {v.x, v.y, v.z, v.nx, v.ny, v.nz}) pOut->Float(f);
			pOut->Uint(v.colour);
			pOut->Float(v.u);
			pOut->Float(v.v);
		}
		pOut->Int(cMesh.nFacesNum);
		for (int32_t k = 0; k < cMesh.GetIndexNum(); ++k) pOut->Word(cMesh.pIndices[k]);
	}
}
}

int LoadMeshFile(MeshSet* pSet, const char* pPath)
{
	return LoadModel(pSet, pPath, "fp && \"LoadMeshFile err\"", ReadMeshSet, ReleaseMeshSet);
}

int SaveMeshFile(const MeshSet& cSet, const char* pPath)
{
	return SaveModel(cSet, pPath, "fp", WriteMeshSet);
}
