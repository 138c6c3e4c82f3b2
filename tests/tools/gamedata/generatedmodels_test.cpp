#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "libimgp/xfu/skinmodel.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/gamedir.h"
#include "tests/fixtures/kerneltest.h"

// The models the build made with makemodel, held to every rule the model
// files and the skinning give, as the game's loaders read them.
namespace {

class GeneratedModelsTest : public KernelTest {
protected:
	static std::string Giant(const char* pExt) { return InGame(std::string("data/giant/giant00.") + pExt); }
	int LoadGiant(CSkinModel* pModel)
	{
		return pModel->Load(Giant("mfu").c_str(), Giant("bfu").c_str(), Giant("tfu").c_str(), Giant("avbfu").c_str(),
			Giant("kfu").c_str());
	}
	// Every face of the mesh runs so that its corners' cross product points
	// the way its vertices' normals do: out of the solid, toward a camera
	// that sees it, as the renderer draws only such faces.
	static void ExpectFacesOutward(const Mesh& m)
	{
		for (int32_t f = 0; f < m.nFacesNum; ++f) {
			const uint16_t* pIndex = m.pIndices + 3 * f;
			ASSERT_LT(pIndex[0], m.nVerticesNum);
			ASSERT_LT(pIndex[1], m.nVerticesNum);
			ASSERT_LT(pIndex[2], m.nVerticesNum);
			const Vertex& a = m.pVertices[pIndex[0]];
			const Vertex& b = m.pVertices[pIndex[1]];
			const Vertex& c = m.pVertices[pIndex[2]];
			const Vec3 e1(b.x - a.x, b.y - a.y, b.z - a.z), e2(c.x - a.x, c.y - a.y, c.z - a.z);
			const Vec3 n(e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x);
			EXPECT_GT(n.x * a.nx + n.y * a.ny + n.z * a.nz, 0) << "face " << f;
		}
	}
	static void ExpectTexelsInTheBank(const Mesh& m)
	{
		for (int32_t i = 0; i < m.nVerticesNum; ++i) {
			EXPECT_GE(m.pVertices[i].u, 0) << i;
			EXPECT_LT(m.pVertices[i].u, 1) << i;
			EXPECT_GE(m.pVertices[i].v, 0) << i;
			EXPECT_LT(m.pVertices[i].v, 1) << i;
		}
	}
};

TEST_F(GeneratedModelsTest, TheGiantsFilesFitTogetherAsTheSkinningNeedsThem)
{
	CSkinModel cModel;
	CAssertCapture asserts;
	ASSERT_EQ(LoadGiant(&cModel), 1);
	ASSERT_EQ(cModel.cMeshSet.GetNum(), 1);
	const Mesh& cMesh = *cModel.cMeshSet.Get(0);
	const int32_t nBones = cModel.cBoneDataSet.GetNum();
	ASSERT_GT(nBones, 1);
	// One tree item and one track a bone, in bone order; names that fit.
	EXPECT_EQ(cModel.cMotionTree.GetNum(), nBones);
	EXPECT_GE(cModel.cKeyFile.nItemNum, nBones);
	for (int32_t i = 0; i < nBones; ++i) EXPECT_LT(std::strlen(cModel.cBoneDataSet.Get(i)->name), 26u) << i;
	// The root and every child within the bones, each bone under one parent
	// and reached from the root.
	const int32_t nRoot = cModel.cMotionTree.nTopItem;
	ASSERT_GE(nRoot, 0);
	ASSERT_LT(nRoot, nBones);
	std::vector<int> parents(nBones, 0);
	for (int32_t i = 0; i < nBones; ++i) {
		const MotionItem& item = *cModel.cMotionTree.Get(i);
		for (int32_t k = 0; k < item.nCount; ++k) {
			ASSERT_GE(item.pChildren[k], 0);
			ASSERT_LT(item.pChildren[k], nBones);
			++parents[item.pChildren[k]];
		}
	}
	for (int32_t i = 0; i < nBones; ++i) EXPECT_EQ(parents[i], i == nRoot ? 0 : 1) << "bone " << i;
	// One attachment a vertex of mesh 0, its bones within the bones, its weights whole.
	ASSERT_EQ(cModel.cAttachVtoB.GetNum(), cMesh.nVerticesNum);
	for (int32_t i = 0; i < cMesh.nVerticesNum; ++i) {
		const VertexAttach& a = *cModel.cAttachVtoB.Get(i);
		for (uint8_t nBone : a.bone) EXPECT_LT(nBone, nBones) << "vertex " << i;
		ASSERT_FALSE(std::isnan(a.weight[0])) << "vertex " << i;
		EXPECT_FLOAT_EQ(a.weight[0] + a.weight[1] + a.weight[2], 1) << "vertex " << i;
	}
	// Keys in strictly ascending time, a track of several keys from time 0
	// on, so that a pair brackets every time of the motion.
	ASSERT_GT(cModel.cKeyFile.nLength, 0);
	for (int32_t i = 0; i < nBones; ++i) {
		const KeyTrack& t = *cModel.cKeyFile.GetTrack(i);
		ASSERT_GT(t.GetNum(), 0) << "bone " << i;
		if (t.GetNum() > 1) { EXPECT_LE(t.Get(0)->time, 0) << "bone " << i; }
		for (int32_t k = 1; k < t.GetNum(); ++k) EXPECT_GT(t.Get(k)->time, t.Get(k - 1)->time) << "bone " << i;
	}
	ExpectFacesOutward(cMesh);
	ExpectTexelsInTheBank(cMesh);
	// Posed over its whole walk without a report.
	Mesh cTarget;
	ASSERT_EQ(cModel.CopyMesh(&cTarget), 1);
	for (int i = 0; i <= 50; ++i) cModel.Update(&cTarget, i / 50.0f);
	EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(GeneratedModelsTest, TheCubeIsOneClosedBoxThatFacesOut)
{
	MeshSet cSet;
	ASSERT_EQ(LoadMeshFile(&cSet, InGame("data/model/cube.mfu").c_str()), 1);
	ASSERT_EQ(cSet.GetNum(), 1);
	const Mesh& cMesh = *cSet.Get(0);
	EXPECT_EQ(cMesh.nFacesNum, 12);
	ExpectFacesOutward(cMesh);
	ExpectTexelsInTheBank(cMesh);
}

}  // namespace
