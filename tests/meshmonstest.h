#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "libimgp/mat44.h"
#include "scene/game/enemies/bosses/giantmodel.h"
#include "scene/game/enemies/monsmesh.h"
#include "scene/game/map/camera.h"
#include "tests/gamedir.h"
#include "tests/monstest.h"

// The game's giant model and skin, into the working folder.
inline void CopyGiantFiles()
{
	std::filesystem::create_directories("data/giant");
	for (const char* pFile :
		{GIANT_MESH_FILE, GIANT_BONE_FILE, GIANT_TREE_FILE, GIANT_ATTACH_FILE, GIANT_KEY_FILE, GIANT_SKIN_FILE})
		std::filesystem::copy_file(InGame(pFile), pFile);
}

// Enemies drawn as meshes, in a real area: the game's giant model and skin
// in the working folder, the mesh sprites of P_MONS, and attacks over any
// rectangle of the map.
class MeshMonsTest : public MonsTest {
protected:
	void SetUp() override
	{
		MonsTest::SetUp();
		CopyGiantFiles();
	}

	static std::vector<CMeshPrm> Meshes() { return LayerOf(Mons(), MONS_MESH_LAYER).meshes; }
	// The first mesh sprite; fails the test when there is none.
	static CMeshPrm FirstMesh()
	{
		const std::vector<CMeshPrm> meshes = Meshes();
		EXPECT_FALSE(meshes.empty());
		return meshes.empty() ? CMeshPrm() : meshes[0];
	}
	// The world matrix that stands a mesh of scale s on the map point turned by the rotation.
	static Mat44 WorldAt(float x, float y, float s, const Mat44& turn)
	{
		Mat44 place, scale;
		MatTranslate(&place, PixelToWorldX(x), 0, PixelToWorldZ(y));
		MatScale(&scale, s, s, s);
		return MatProduct(MatProduct(place, scale), turn);
	}
	static void ExpectWorld(const Mat44& expected, const Mat44& world)
	{
		for (int r = 0; r < 4; ++r)
			for (int c = 0; c < 4; ++c) EXPECT_FLOAT_EQ(world.m[r][c], expected.m[r][c]) << r << ", " << c;
	}
	// An attack over the rectangle for one frame; the enemy answers in the next, which is stepped too.
	void HitAt(uint32_t nKind, float x, float y, float w, float h)
	{
		{
			TestArea cAttack(x, y, w, h, HITGROUP_ATTACK, nKind);
			Step();
		}
		Step();
	}
};
