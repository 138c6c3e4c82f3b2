#pragma once

#include <cstdint>

#include "libimgp/mat44.h"

class CMeshSprite;

// Enemies drawn as meshes of a mesh bank instead of as sprites: a mesh
// sprite of the current process in the meshes' layer, placed every frame from
// the enemy's map position (map x as world x, map y as world z, world y 0).

constexpr int MONS_MESH_LAYER = 5;

// A mesh, its index and a texture bank.
struct MonsModel {
	uint8_t nMeshBank;
	uint8_t nMesh;
	uint8_t nTexBank;
};

// A mesh sprite drawing the model, registered in the meshes' layer; null when the sprite pool is empty.
CMeshSprite* CreateMonsMesh(const MonsModel& model);
// Unregisters and releases it; null is skipped.
void ReleaseMonsMesh(CMeshSprite* pMesh);
// World matrix MatTranslate(map x, 0, map y in the world) x MatScale(s, s, s) x turn.
void PlaceMonsMesh(CMeshSprite* pMesh, float x, float y, float fScale, const Mat44& turn);
