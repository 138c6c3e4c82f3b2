/*
 * Loads small models made from text descriptions and checks how key tracks are sampled, how bones
 * carry vertices and which misfits are refused. A test of skinning usually goes Load, CopyMesh,
 * Update: CopyMesh sizes the target from the model's own mesh, and Update poses the skeleton at a
 * phase of the motion and writes the moved vertices into that target. Sampling and skeleton
 * building are also called directly, on tracks and trees put together by hand. Where a test reads
 * reports, its CAssertCapture is declared before the calls that raise them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "libimgp/xfu/skinmodel.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/kerneltest.h"
#include "tests/fixtures/modelfiles.h"
#include "tests/fixtures/scratchdir.h"
#include "tests/fixtures/vec3near.h"

namespace {

class SkinModel : public KernelTest {
protected:
	void SetUp() override
	{
		KernelTest::SetUp();
		// A fatal failure in SetUp keeps the test body from running, so each test can count on the
		// tiny files.
		ASSERT_TRUE(MakeModelFrom(ModelSource("tiny.txt"), "tiny"));
	}
	// One base name stands for a matching set in the order mesh, bones, tree, attachments, keys.
	// Tests that mix sets call the model's own Load.
	int Load(CSkinModel* pModel, const std::string& base)
	{
		return pModel->Load((base + ".mfu").c_str(), (base + ".bfu").c_str(), (base + ".tfu").c_str(),
			(base + ".avbfu").c_str(), (base + ".kfu").c_str());
	}
	static Vec3 At(const Mesh& m, int i) { return Vec3(m.pVertices[i].x, m.pVertices[i].y, m.pVertices[i].z); }

	CScratchDir dir_{"skinmodel"};
};

// Translation y is twice rotation x, so a mix-up of the two channels shows. The track is reached
// through the key file, so use it only while pKeys lives and is not built again.
KeyTrack* Track(KeyFile* pKeys, std::vector<std::pair<float, float>> timeAndRotationX)
{
	pKeys->Create(1);
	KeyTrack* pTrack = pKeys->GetTrack(0);
	pTrack->Create((int32_t)timeAndRotationX.size());
	for (int32_t i = 0; i < pTrack->GetNum(); ++i) {
		pTrack->Get(i)->time = timeAndRotationX[i].first;
		pTrack->Get(i)->rotation.x = timeAndRotationX[i].second;
		pTrack->Get(i)->scale = Vec3(1, 1, 1);
		pTrack->Get(i)->translation.y = timeAndRotationX[i].second * 2;
	}
	return pTrack;
}

TEST_F(SkinModel, TracksAreSampledLinearlyAndClamped)
{
	// Between keys the value is blended by time: 7.5 lies halfway from key 5 to key 10, so 1 and 3
	// give 2. Times past the last key hold its value, and a single key holds at any time tried.
	// Where two keys share time 5, the earlier one in the list wins, giving 1 and not 2.
	const struct {
		std::vector<std::pair<float, float>> keys;
		float t;
		float fRotationX;
	} cases[] = {
		{{{0, 0}, {10, 1}}, 2.5f, 0.25f},
		{{{0, 0}, {10, 1}}, 10, 1},
		{{{0, 0}, {10, 1}}, 25, 1},
		{{{0, 0}, {10, 1}}, -3, 0},
		{{{0, 0}, {5, 1}, {10, 3}}, 5, 1},
		{{{0, 0}, {5, 1}, {10, 3}}, 7.5f, 2},
		{{{4, 0.7f}}, 100, 0.7f},
		{{{4, 0.7f}}, 0, 0.7f},
		{{{0, 0}, {5, 1}, {5, 2}, {10, 3}}, 5, 1},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.t);
		KeyFile cKeys;
		const KeyTrack& cTrack = *Track(&cKeys, c.keys);
		Vec3 r, s, t;
		CAssertCapture asserts;
		ASSERT_EQ(SampleTrack(cTrack, c.t, &r, &s, &t), 1);
		EXPECT_FLOAT_EQ(r.x, c.fRotationX);
		EXPECT_FLOAT_EQ(t.y, c.fRotationX * 2);
		EXPECT_FLOAT_EQ(s.z, 1);
		EXPECT_EQ(asserts.Count(), 0u);
	}
}

// An empty track returns 0 and leaves r at its 9. With keys at 2 and 4, time 1 still returns 1 and
// takes the first key's 0.5, but is reported, unlike a time before a single key.
TEST_F(SkinModel, TracksThatDoNotBracketTheTimeAreReported)
{
	KeyFile cKeys;
	Vec3 r(9, 9, 9), s, t;
	CAssertCapture asserts;
	EXPECT_EQ(SampleTrack(*Track(&cKeys, {}), 1, &r, &s, &t), 0);
	EXPECT_EQ(r.x, 9);
	EXPECT_EQ(SampleTrack(*Track(&cKeys, {{2, 0.5f}, {4, 1}}), 1, &r, &s, &t), 1);
	EXPECT_EQ(r.x, 0.5f);
	EXPECT_EQ(asserts.Exprs(), (std::vector<std::string>{"0", "0"}));
}

// The tiny model's arm turns about z from 0 at time 0 to 1.5 at time 10; its
// rest pose is at (0, 1, 0) under the base bone at the origin.
TEST_F(SkinModel, ASkinnedVertexFollowsItsBonesByTheKey)
{
	CSkinModel cModel;
	ASSERT_EQ(Load(&cModel, "tiny"), 1);
	Mesh cTarget;
	ASSERT_EQ(cModel.CopyMesh(&cTarget), 1);
	cModel.Update(&cTarget, 0.5f);
	// Arm at t = 5: local = Rz(0.75) with row 3 (0, 1, 0); inverse bind moves
	// by (0, -1, 0); a row vector (x, y) times Rz is (x c - y s, x s + y c).
	const float a = 0.75f, c = std::cos(a), s = std::sin(a);
	// The three steps in one: y - 1 undoes the rest pose, the turn follows, and + 1 puts the arm
	// back. For (0, 2) this gives (-s, c + 1), about (-0.68, 1.73).
	const auto arm = [&](float x, float y) { return Vec3((x * c - (y - 1) * s), x * s + (y - 1) * c + 1, 0); };
	ExpectNear(At(cTarget, 0), Vec3(0, 0, 0));
	ExpectNear(At(cTarget, 1), Vec3(1, 0, 0));
	const Vec3 half = arm(0, 2);
	// Vertex 2 rests at (0, 2) and is shared equally by both bones. The base bone does not move,
	// so its half adds 0.5 * 2 to y, and the result is about (-0.34, 1.87).
	ExpectNear(At(cTarget, 2), Vec3(0.5f * half.x, 0.5f * half.y + 0.5f * 2, 0));
	ExpectNear(At(cTarget, 3), arm(1, 2));
	// Only positions move.
	EXPECT_EQ(cTarget.pVertices[3].colour, 0xFF00FFFFu);
	EXPECT_EQ(cTarget.pVertices[3].u, 0.99f);
	EXPECT_EQ(cTarget.pVertices[3].nz, -1);
}

TEST_F(SkinModel, PhasesBeyondTheMotionAreClamped)
{
	CSkinModel cModel;
	ASSERT_EQ(Load(&cModel, "tiny"), 1);
	const Mesh& cSrc = *cModel.cMeshSet.Get(0);
	Mesh cAtEnd, cBeyond, cBefore;
	for (Mesh* p : {&cAtEnd, &cBeyond, &cBefore}) ASSERT_EQ(cModel.CopyMesh(p), 1);
	cModel.Update(&cAtEnd, 1);
	cModel.Update(&cBeyond, 3);
	cModel.Update(&cBefore, -2);
	for (int i = 0; i < 4; ++i) {
		SCOPED_TRACE(i);
		ExpectNear(At(cBeyond, i), At(cAtEnd, i));
		// At time 0 every bone is at rest, so even the vertex split between
		// two bones stays where it was.
		ExpectNear(At(cBefore, i), At(cSrc, i));
	}
	// Guards against a motion that does nothing, which would pass the comparisons above. Turned by
	// 1.5, vertex 3 goes from x = 1 to cos 1.5 - sin 1.5, about -0.93.
	EXPECT_GT(std::fabs(At(cAtEnd, 3).x - 1), 0.5f);
}

TEST_F(SkinModel, AVertexWithoutBonesKeepsItsPlaceAndTurnsWhite)
{
	// Both vertices start at the same place, so the second is the control: its bone's key moves it
	// by 5, from x = 1 to 6, and its colour stays. The first names no bone.
	ASSERT_TRUE(MakeModel("length 10\n"
	                      "bone base - 0 0 0  0 0 0\n"
	                      "vertex 1 2 3  0 0 -1  0xFF0000FF  0 0\n"
	                      "vertex 1 2 3  0 0 -1  0xFF0000FF  0 0  base 1\n"
	                      "key base 0   5 0 0  0 0 0  1 1 1\n",
		"free"));
	CSkinModel cModel;
	ASSERT_EQ(Load(&cModel, "free"), 1);
	Mesh cTarget;
	ASSERT_EQ(cModel.CopyMesh(&cTarget), 1);
	cModel.Update(&cTarget, 0.5f);
	ExpectNear(At(cTarget, 0), Vec3(1, 2, 3));
	EXPECT_EQ(cTarget.pVertices[0].colour, 0x00FFFFFFu);
	ExpectNear(At(cTarget, 1), Vec3(6, 2, 3));
	EXPECT_EQ(cTarget.pVertices[1].colour, 0xFF0000FFu);
}

// FNV-1a over every byte of every vertex.
uint64_t MeshChecksum(const Mesh& m, uint64_t nHash)
{
	const auto* p = reinterpret_cast<const uint8_t*>(m.pVertices);
	// Starting from the hash passed in chains the poses into one value. Raw bytes are compared, so
	// even 0 and -0 count as different.
	for (size_t i = 0; i < sizeof(Vertex) * (size_t)m.nVerticesNum; ++i) nHash = (nHash ^ p[i]) * 0x100000001B3ull;
	return nHash;
}

// The figure walked through 97 poses, its vertices kept to the bit: with its
// own attachments (one bone each), and with attachments that mix three
// bones by uneven, zero and negative weights, and some that follow none.
TEST_F(SkinModel, SkinnedVerticesKeepTheirBitsOverAWalk)
{
	ASSERT_TRUE(MakeModelFrom(ModelSource("figure.txt"), "figure"));
	CSkinModel cModel;
	ASSERT_EQ(Load(&cModel, "figure"), 1);
	AttachVtoB cMixed;
	const int32_t nVertices = cModel.cAttachVtoB.GetNum();
	const int32_t nBones = cModel.cSkeleton.cBones.GetNum();
	ASSERT_EQ(cMixed.Create(nVertices), 1);
	// The last row adds up to 0.6 and the others to 1, so weights that are not normalised are
	// covered too.
	const float weights[][3] = {{0.5f, 0.25f, 0.25f}, {0.7f, 0.3f, 0}, {1.25f, -0.25f, 0}, {0, 0, 1}, {0.1f, 0.2f, 0.3f}};
	for (int32_t i = 0; i < nVertices; ++i) {
		VertexAttach& a = *cMixed.Get(i);
		a.bone[0] = (uint8_t)(i % nBones);
		a.bone[1] = (uint8_t)(i * 7 % nBones);
		a.bone[2] = (uint8_t)(i * 3 % nBones);
		std::memcpy(a.weight, weights[i % 5], sizeof(a.weight));
		// A NaN first weight marks a vertex that follows no bone, whatever its other weights are.
		// It must come after the memcpy, which would overwrite it.
		if (i % 13 == 0) a.weight[0] = std::nanf("");
	}
	Mesh cOwn, cMix;
	ASSERT_EQ(cModel.CopyMesh(&cOwn), 1);
	ASSERT_EQ(cModel.CopyMesh(&cMix), 1);
	const Mesh& cSrc = *cModel.cMeshSet.Get(0);
	uint64_t nOwn = 0xCBF29CE484222325ull, nMix = nOwn;
	for (int i = 0; i <= 96; ++i) {
		// The phase runs from -0.1 to 1.1, so the walk also covers poses clamped at both ends.
		cModel.Update(&cOwn, (float)i / 80 - 0.1f);
		// Must follow Update, which has just posed the skeleton used here.
		SkinMesh(&cMix, cSrc, cMixed, cModel.cSkeleton);
		nOwn = MeshChecksum(cOwn, nOwn);
		nMix = MeshChecksum(cMix, nMix);
	}
	// These values pin exact bits: reordering the float arithmetic, changing the layout of Vertex
	// or editing the figure's description can change them.
	EXPECT_EQ(nOwn, 8999214497589352148ull);
	EXPECT_EQ(nMix, 10244331538594189833ull);
}

TEST_F(SkinModel, ChildrenAreLinkedInFileOrderAndOnce)
{
	BoneDataSet cBones;
	ASSERT_EQ(cBones.Create(4), 1);
	MotionTree cTree;
	ASSERT_EQ(cTree.Create(4), 1);
	cTree.nTopItem = 0;
	MotionItem& cRoot = *cTree.Get(0);
	ASSERT_EQ(cRoot.Create(3), 1);
	// Bone 2 is listed twice but must be linked once, giving the chain 2, 1, end. Appending it
	// again after bone 1 would close the sibling chain into a loop.
	cRoot.pChildren[0] = 2;
	cRoot.pChildren[1] = 1;
	cRoot.pChildren[2] = 2;
	CSkeleton cSkeleton;
	ASSERT_EQ(BuildSkeleton(&cSkeleton, cTree, cBones), 1);
	CBone* b = cSkeleton.cBones.Get(0);
	EXPECT_EQ(b[0].pFirstChild, &b[2]);
	EXPECT_EQ(b[2].pNextSibling, &b[1]);
	EXPECT_EQ(b[1].pNextSibling, nullptr);
	// Bone 3 is not reached: it keeps identity matrices.
	Mat44 cIdentity;
	MatIdentity(&cIdentity);
	EXPECT_EQ(std::memcmp(&b[3].skin, &cIdentity, sizeof(Mat44)), 0);
	EXPECT_EQ(std::memcmp(&b[3].inverseBind, &cIdentity, sizeof(Mat44)), 0);
}

TEST_F(SkinModel, ModelsWhoseFilesDoNotFitFailAndLeaveTheModelAsItWas)
{
	ASSERT_TRUE(MakeModelFrom(ModelSource("figure.txt"), "figure"));
	ASSERT_TRUE(MakeModel("length 1\n"
	                      "bone a - 0 0 0  0 0 0\n"
	                      "bone b a 0 1 0  0 0 0\n"
	                      "vertex 0 0 0  0 0 -1  0xFFFFFFFF 0 0  b 1\n"
	                      "key a 0  0 0 0  0 0 0  1 1 1\n"
	                      "key b 0  0 1 0  0 0 0  1 1 1\n",
		"pair"));
	const std::string oneTrack = Le32(1) + Le32(10) + Le32(1) + std::string(40, '\0');
	const std::string badRoot = Le32(2) + Le32(7) + Le32(0) + Le32(0);
	// Holds bone a alone, while the vertex of the pair model is attached to b.
	const std::string oneBone = Le32(1) + "a" + std::string(53, '\0');
	const struct {
		const char* pName;
		std::string mfu, bfu, tfu, avbfu, kfu;
	} cases[] = {
		{"attachments of another mesh", "tiny.mfu", "tiny.bfu", "tiny.tfu", "figure.avbfu", "tiny.kfu"},
		{"fewer tracks than bones", "tiny.mfu", "tiny.bfu", "tiny.tfu", "tiny.avbfu", dir_.Write("one.kfu", oneTrack)},
		{"root beyond the bones", "tiny.mfu", "tiny.bfu", dir_.Write("root.tfu", badRoot), "tiny.avbfu", "tiny.kfu"},
		{"attachment bone beyond the bones", "pair.mfu", dir_.Write("one.bfu", oneBone), "pair.tfu", "pair.avbfu",
			"pair.kfu"},
		{"tree items beyond the bones", "tiny.mfu", "tiny.bfu", "figure.tfu", "tiny.avbfu", "figure.kfu"},
		{"a missing file", "tiny.mfu", "missing.bfu", "tiny.tfu", "tiny.avbfu", "tiny.kfu"},
	};
	CSkinModel cModel;
	ASSERT_EQ(Load(&cModel, "tiny"), 1);
	// A failed Load must keep this very mesh, so the pointer is compared and not just the
	// contents.
	const Mesh* pMesh = cModel.cMeshSet.Get(0);
	for (const auto& c : cases) {
		SCOPED_TRACE(c.pName);
		// Taken anew for each case: a Load that fails halfway must give back whatever it took from
		// the pool.
		const uint32_t nUsed = PoolUsed();
		CAssertCapture asserts;
		EXPECT_EQ(cModel.Load(c.mfu.c_str(), c.bfu.c_str(), c.tfu.c_str(), c.avbfu.c_str(), c.kfu.c_str()), 0);
		EXPECT_GT(asserts.Count(), 0u);
		EXPECT_EQ(PoolUsed(), nUsed);
		EXPECT_EQ(cModel.cMeshSet.Get(0), pMesh);
		EXPECT_EQ(cModel.cSkeleton.cBones.GetNum(), 2);
	}
}

TEST_F(SkinModel, SkinningIntoAMeshOfAnotherSizeIsRefused)
{
	CSkinModel cModel;
	ASSERT_EQ(Load(&cModel, "tiny"), 1);
	Mesh cTarget;
	ASSERT_EQ(cTarget.Create(3, 0), 1);
	// A marker that must survive, since the size check has to come before any vertex is written.
	cTarget.pVertices[0].x = 42;
	CAssertCapture asserts;
	cModel.Update(&cTarget, 0.5f);
	EXPECT_TRUE(asserts.Has("pDst->nVerticesNum==cSrc.nVerticesNum"));
	EXPECT_EQ(cTarget.pVertices[0].x, 42);
}

TEST_F(SkinModel, AModelNotLoadedPosesNothing)
{
	CSkinModel cModel;
	Mesh cTarget;
	CAssertCapture asserts;
	EXPECT_EQ(cModel.CopyMesh(&cTarget), 0);
	cModel.Update(&cTarget, 0.5f);
	EXPECT_EQ(cTarget.nVerticesNum, 0);
	// The text is matched as the assertion spells it, spacing included, so a change to that
	// condition must be repeated here.
	EXPECT_TRUE(asserts.Has("no< nNum_"));
}

}  // namespace

namespace {

// For a model whose pool went with its process: nothing of the pool is touched.
TEST_F(SkinModel, ADroppedModelIsEmptyAndGivesNothingBack)
{
	CSkinModel cModel;
	ASSERT_EQ(Load(&cModel, "tiny"), 1);
	const uint32_t nUsed = PoolUsed();
	cModel.Drop();
	// The units taken by Load still count as used: Drop empties the sets without freeing their
	// memory.
	EXPECT_EQ(PoolUsed(), nUsed);
	EXPECT_EQ(cModel.cMeshSet.GetNum(), 0);
	EXPECT_EQ(cModel.cSkeleton.cBones.GetNum(), 0);
	EXPECT_EQ(cModel.cKeyFile.nItemNum, 0);
	Mesh cTarget;
	CAssertCapture asserts;
	cModel.Update(&cTarget, 0.5f);
	EXPECT_EQ(cTarget.nVerticesNum, 0);
}

}  // namespace
