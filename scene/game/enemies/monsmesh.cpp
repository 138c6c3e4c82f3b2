/*
 * Manages the mesh sprites of enemies, from the current process's sprite manager: created once,
 * placed each frame, then released by the owner.
 */
#include "scene/game/enemies/monsmesh.h"

#include "scene/game/map/camera.h"
#include "system/gos.h"
#include "system/process.h"
#include "system/sprite/sprite.h"

namespace {

CSpriteMgr& Sprites()
{
	return GOS.GetContext()->cSpriteMgr;
}

}  // namespace

CMeshSprite* CreateMonsMesh(const MonsModel& model)
{
	CMeshSprite* pMesh = Sprites().Create<CMeshSprite>();
	if (!pMesh) return nullptr;
	const uint8_t reference[] = {model.nMeshBank, model.nMesh, model.nTexBank};
	pMesh->cPrm.SetModel(reference);
	// Registered only after the model is set, so the layer gets no mesh without one.
	Sprites().Register(pMesh, MONS_MESH_LAYER);
	return pMesh;
}

void ReleaseMonsMesh(CMeshSprite* pMesh)
{
	if (!pMesh) return;
	// Leaves the layer before it is released, so the layer keeps no released sprite.
	Sprites().Unregister(pMesh);
	Sprites().Release(pMesh);
}

void PlaceMonsMesh(CMeshSprite* pMesh, float x, float y, float fScale, const Mat44& turn)
{
	Mat44 place, scale;
	MatTranslate(&place, PixelToWorldX(x), 0, PixelToWorldZ(y));
	MatScale(&scale, fScale, fScale, fScale);
	pMesh->cPrm.world = MatProduct(MatProduct(place, scale), turn);
}
