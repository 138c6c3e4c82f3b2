/*
 * Checks the loaders and writers of six model file kinds by feeding them bytes built by hand or
 * files made by the model tool. Each kind is wrapped in a FileKind, so the round-trip,
 * missing-file and damage tests can run the same steps over all kinds that apply. Loaders return 1
 * or 0 and report failures through assertions, which CAssertCapture collects for comparison. Pool
 * use is measured before and after calls to see which blocks were given back. Later tests cover
 * the record containers themselves: their initial values, index checks and copying.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "libimgp/xfu/mesh.h"
#include "libimgp/xfu/motion.h"
#include "libimgp/xfu/xbone.h"
#include "libimgp/xfu/xmaterial.h"
#include "libimgp/xfu/xskin.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/kerneltest.h"
#include "tests/fixtures/modelfiles.h"
#include "tests/fixtures/scratchdir.h"

namespace {

// The loader and writer of one file kind; the records are given back after
// each call, so every case starts from the same pool.
struct FileKind {
	const char* pExt;
	std::function<int(const char*)> load;  // 1 when loaded
	std::function<int(const char*)> loadAndSave;  // writes path.saved
	// The text of the assertion reported when the file cannot be opened. It is compared character
	// by character, so it has to keep the loader's spelling.
	const char* pOpenCheck;
};

// Turns the typed functions of one record type into the untyped FileKind. The lambdas capture the
// function pointers by value, because they are called long after this function has returned.
template <class T>
FileKind Kind(const char* pExt, int (*pLoad)(T*, const char*), int (*pSave)(const T&, const char*),
	void (*pRelease)(T*), const char* pOpenCheck)
{
	return {pExt,
		[=](const char* pPath) {
			T cRecords;
			const int n = pLoad(&cRecords, pPath);
			pRelease(&cRecords);
			return n;
		},
		[=](const char* pPath) {
			T cRecords;
			// The && keeps a failed load from being saved; the records are released either way.
			const int n = pLoad(&cRecords, pPath) && pSave(cRecords, (std::string(pPath) + ".saved").c_str());
			pRelease(&cRecords);
			return n;
		},
		pOpenCheck};
}

// The record type is spelled out in each call because a lambda converts to a function pointer only
// when T need not be deduced from it.
std::vector<FileKind> Kinds()
{
	return {Kind<MeshSet>("mfu", LoadMeshFile, SaveMeshFile, ReleaseMeshSet, "fp && \"LoadMeshFile err\""),
		Kind<BoneDataSet>("bfu", LoadBoneDataSet, SaveBoneDataSet, [](BoneDataSet* p) { p->Release(); },
			"fp && \"Load BoneDataSet erro\""),
		Kind<MotionTree>("tfu", LoadMotionTree, SaveMotionTree, [](MotionTree* p) { p->Release(); },
			"fp && \"LoadMotionTree erro\""),
		Kind<AttachVtoB>("avbfu", LoadAttachVtoB, SaveAttachVtoB, [](AttachVtoB* p) { p->Release(); },
			"fp && \"Load erro\""),
		Kind<KeyFile>("kfu", LoadKeyFile, SaveKeyFile, [](KeyFile* p) { p->Release(); },
			"fp && \"LoadKeyFile error\""),
		Kind<MaterialSet>("mat", LoadMaterialSet, SaveMaterialSet, [](MaterialSet* p) { p->Release(); },
			"fp && \"Load MaterialSet erro\"")};
}

class ModelFile : public KernelTest {
protected:
	CScratchDir dir_{"modelfile"};
};

// One material record with every field set and no data in the gaps.
std::string MaterialRecord(uint8_t nFill)
{
	// A record is 248 bytes: 4 unused, 64 of colours, 20 of integers, a name of 25, a text of 128,
	// 3 unused and a last integer. The second gap therefore starts at 4 + 64 + 20 + 25 + 128 =
	// 241.
	std::string r(4, '\0');
	for (int i = 0; i < 16; ++i) r += LeFloat(i / 16.0f);
	// The 3 and 5 are the first vertex and the vertex count; the repeated digits make a swapped or
	// lost field show up in the byte comparison.
	for (uint32_t n : {0x11111111u, 3u, 5u, 0x22222222u, 0x33333333u}) r += Le32(n);
	std::string name(25, '\0'), text(128, '\0');
	name.replace(0, 4, "skin");
	text.replace(0, 8, "skin.bmp");
	name[20] = (char)nFill;  // bytes after the terminator are kept
	return r + name + text + std::string(3, '\0') + Le32(0x44444444u);
}

TEST_F(ModelFile, FilesOfOurToolRoundTripByteForByte)
{
	for (const char* pModel : {"tiny.txt", "figure.txt"}) {
		ASSERT_TRUE(MakeModelFrom(ModelSource(pModel), "model")) << pModel;
		for (const FileKind& k : Kinds()) {
			// Material files are checked on hand-made records in the next test.
			if (std::string(k.pExt) == "mat") continue;
			const std::string path = std::string("model.") + k.pExt;
			SCOPED_TRACE(path);
			EXPECT_EQ(k.loadAndSave(path.c_str()), 1);
			EXPECT_EQ(ReadBytes(path + ".saved"), ReadBytes(path));
		}
	}
}

TEST_F(ModelFile, MaterialsKeepTheirValuesAndWriteZerosWhereNoDataIs)
{
	const std::string file = Le32(2) + MaterialRecord(0x7E) + MaterialRecord(0);
	std::string damaged = file;
	// The file starts with a 4-byte count, so index 4 is byte 0 of the first record.
	damaged[4] = 'x';           // the reader skips bytes 0-3
	damaged[4 + 241] = 'y';     // and 241-243
	const std::string path = dir_.Write("m.mat", damaged);
	MaterialSet cSet;
	ASSERT_EQ(LoadMaterialSet(&cSet, path.c_str()), 1);
	const CMaterial& m = *cSet.Get(0);
	EXPECT_FLOAT_EQ(m.colour[0].g, 1 / 16.0f);
	EXPECT_EQ(m.nFirstVertex, 3);
	EXPECT_EQ(m.nVertexNum, 5);
	EXPECT_STREQ(m.name, "skin");
	EXPECT_STREQ(m.text, "skin.bmp");
	ASSERT_EQ(SaveMaterialSet(cSet, "saved.mat"), 1);
	// The writer puts zeros in both gaps, so the result equals the undamaged bytes, while the 0x7E
	// behind the name's terminator comes through.
	EXPECT_EQ(ReadBytes("saved.mat"), file);
}

TEST_F(ModelFile, BoneRecordsKeepRotationBeforePosition)
{
	// The name field takes 26 bytes, terminator included, and seven floats follow, making 54
	// bytes. The distinct values show that the first three are the rotation and the next three the
	// position.
	std::string record = "hip" + std::string(23, '\0');
	for (float f : {1.f, 2.f, 3.f, 4.f, 5.f, 6.f, 0.5f}) record += LeFloat(f);
	const std::string path = dir_.Write("b.bfu", Le32(1) + record);
	BoneDataSet cSet;
	ASSERT_EQ(LoadBoneDataSet(&cSet, path.c_str()), 1);
	const BoneData& b = *cSet.Get(0);
	EXPECT_STREQ(b.name, "hip");
	EXPECT_EQ((std::vector<float>{b.position.x, b.position.y, b.position.z}), (std::vector<float>{4, 5, 6}));
	EXPECT_EQ((std::vector<float>{b.rotation.x, b.rotation.y, b.rotation.z}), (std::vector<float>{1, 2, 3}));
	EXPECT_EQ(b.value, 0.5f);
	ASSERT_EQ(SaveBoneDataSet(cSet, "saved.bfu"), 1);
	EXPECT_EQ(ReadBytes("saved.bfu"), Le32(1) + record);
}

TEST_F(ModelFile, ABoneNameIsAlwaysEnded)
{
	// The name fills all 26 bytes without a terminator; the loader has to give up the last
	// character to end the string.
	const std::string path = dir_.Write("b.bfu", Le32(1) + std::string(26, 'n') + std::string(28, '\0'));
	BoneDataSet cSet;
	ASSERT_EQ(LoadBoneDataSet(&cSet, path.c_str()), 1);
	EXPECT_EQ(std::string(cSet.Get(0)->name), std::string(25, 'n'));
}

TEST_F(ModelFile, TheSpareByteOfAnAttachmentSurvives)
{
	// Three bone numbers, the spare byte and three weights make 16 bytes. A non-zero spare proves
	// that it is carried through rather than written as padding.
	const std::string record = std::string{1, 2, 3, (char)0xA5} + LeFloat(0.5f) + LeFloat(0.25f) + LeFloat(0.25f);
	const std::string path = dir_.Write("a.avbfu", Le32(1) + record);
	AttachVtoB cSet;
	ASSERT_EQ(LoadAttachVtoB(&cSet, path.c_str()), 1);
	EXPECT_EQ(cSet.Get(0)->spare, 0xA5);
	EXPECT_EQ(cSet.Get(0)->bone[2], 3);
	ASSERT_EQ(SaveAttachVtoB(cSet, "saved.avbfu"), 1);
	EXPECT_EQ(ReadBytes("saved.avbfu"), Le32(1) + record);
}

TEST_F(ModelFile, EmptyMeshSetsAndMeshesWithoutFacesLoad)
{
	MeshSet cSet;
	ASSERT_EQ(LoadMeshFile(&cSet, dir_.Write("empty.mfu", Le32(0)).c_str()), 1);
	EXPECT_EQ(cSet.GetNum(), 0);
	// A vertex is 36 bytes: position and normal in the first 24, then the colour, then two texture
	// coordinates.
	const std::string vertex = std::string(24, '\0') + Le32(0xFF123456) + std::string(8, '\0');
	// The counts are one mesh, one vertex and, after the vertex, zero faces.
	ASSERT_EQ(LoadMeshFile(&cSet, dir_.Write("nofaces.mfu", Le32(1) + Le32(1) + vertex + Le32(0)).c_str()), 1);
	ASSERT_EQ(cSet.GetNum(), 1);
	EXPECT_EQ(cSet.Get(0)->nVerticesNum, 1);
	EXPECT_EQ(cSet.Get(0)->pVertices[0].colour, 0xFF123456u);
	EXPECT_EQ(cSet.Get(0)->GetIndexNum(), 0);
}

TEST_F(ModelFile, FilesWithoutRecordsReportTheCountAndLoadNothing)
{
	for (const FileKind& k : Kinds()) {
		const std::string ext = k.pExt;
		if (ext == "mfu" || ext == "tfu" || ext == "kfu") continue;  // zero items are fine there
		SCOPED_TRACE(ext);
		CAssertCapture asserts;
		EXPECT_EQ(k.load(dir_.Write("zero." + ext, Le32(0)).c_str()), 0);
		EXPECT_TRUE(asserts.Has("nItemNum"));
	}
}

TEST_F(ModelFile, MissingFilesAndUnwritablePathsReportTheirCheck)
{
	for (const FileKind& k : Kinds()) {
		SCOPED_TRACE(k.pExt);
		CAssertCapture asserts;
		EXPECT_EQ(k.load("missing"), 0);
		// The whole list is compared, so a loader that went on after the failed open and reported
		// something else would fail too.
		EXPECT_EQ(asserts.Exprs(), std::vector<std::string>{k.pOpenCheck});
	}
	// Most of these record sets are empty, yet the failed open must be the only report: the
	// writers may not complain about missing records before it.
	const struct {
		std::function<int(const char*)> save;
		const char* pCheck;
	} saves[] = {
		{[](const char* p) { return SaveMeshFile(MeshSet(), p); }, "fp"},
		{[](const char* p) { return SaveBoneDataSet(BoneDataSet(), p); }, "fp && \"Save BoneDataSet erro\""},
		{[](const char* p) {
			 MotionTree cTree;
			 cTree.Create(1);
			 // A new tree has root -1. Pointing it at its one item gets past the root check, which
			 // SaveMotionTree makes as well, so that the open check is reached.
			 cTree.nTopItem = 0;
			 return SaveMotionTree(cTree, p);
		 },
			"fp && \"SaveMotionTree erro\""},
		{[](const char* p) { return SaveAttachVtoB(AttachVtoB(), p); }, "fp && \"Save  erro\""},
		{[](const char* p) { return SaveKeyFile(KeyFile(), p); }, "fp && \"SaveKeyFile error\""},
		{[](const char* p) { return SaveMaterialSet(MaterialSet(), p); }, "fp && \"MaterialSet Save erro\""},
	};
	for (const auto& s : saves) {
		CAssertCapture asserts;
		EXPECT_EQ(s.save("no/such/dir/file"), 0);
		EXPECT_EQ(asserts.Exprs(), std::vector<std::string>{s.pCheck});
	}
}

TEST_F(ModelFile, ARootBeyondTheItemsLoadsButIsNotWritten)
{
	// Three items, root 5, then no children for each of the three. The loader accepts a root
	// outside the items; only the writer refuses it.
	const std::string path = dir_.Write("t.tfu", Le32(3) + Le32(5) + Le32(0) + Le32(0) + Le32(0));
	MotionTree cTree;
	ASSERT_EQ(LoadMotionTree(&cTree, path.c_str()), 1);
	EXPECT_EQ(cTree.nTopItem, 5);
	CAssertCapture asserts;
	EXPECT_EQ(SaveMotionTree(cTree, "saved.tfu"), 0);
	EXPECT_TRUE(asserts.Has("nTopItem<nItemNum"));
	// The root is checked before anything is written, so no partial file is left behind.
	EXPECT_TRUE(ReadBytes("saved.tfu").empty());
}

// A damaged file of each kind fails, reports it, leaves the records it was
// loaded over as they were and gives every block it took back.
TEST_F(ModelFile, DamagedFilesFailCleanly)
{
	// These are one whole record of each kind: 36, 40, 54 and 16 bytes. The cases below repeat
	// them or cut them short.
	const std::string vertex(36, '\0');
	const std::string key(40, '\0');
	const std::string bone = "b" + std::string(53, '\0');
	const std::string attach(16, '\0');
	// Some huge counts would overflow a 32-bit size: 0x40000000 child numbers of 4 bytes make
	// exactly 2^32, which wraps to 0. The tree cases list the item count, the root and then each
	// item's child count and children; in the cycle 0 leads to 1, 1 to 2 and 2 back to 1, and with
	// two parents both 0 and 1 claim item 2.
	const struct {
		const char* pName;
		const char* pExt;
		std::string bytes;
	} cases[] = {
		{"empty file", "mfu", ""},
		{"short count", "mfu", "\1\0"},
		{"huge mesh count", "mfu", Le32(0x7FFFFFFF)},
		{"negative mesh count", "mfu", Le32(0xFFFFFFFF)},
		{"huge vertex count", "mfu", Le32(1) + Le32(0x10000000) + vertex},
		{"huge face count", "mfu", Le32(1) + Le32(1) + vertex + Le32(0x7FFFFFFF)},
		{"vertex cut short", "mfu", Le32(1) + Le32(2) + vertex},
		{"index past the vertices", "mfu", Le32(1) + Le32(2) + vertex + vertex + Le32(1) + std::string("\0\0\1\0\2\0", 6)},
		{"second mesh missing", "mfu", Le32(2) + Le32(0) + Le32(0)},
		{"bytes left over", "mfu", Le32(0) + "x"},
		{"huge bone count", "bfu", Le32(0x7FFFFFFF) + bone},
		{"bone cut short", "bfu", Le32(1) + bone.substr(0, 50)},
		{"huge item count", "tfu", Le32(0x40000000) + Le32(0)},
		{"huge child count", "tfu", Le32(1) + Le32(0) + Le32(0x40000000)},
		{"child out of range", "tfu", Le32(2) + Le32(0) + Le32(1) + Le32(2) + Le32(0)},
		{"negative child", "tfu", Le32(2) + Le32(0) + Le32(1) + Le32(0xFFFFFFFF) + Le32(0)},
		{"cycle", "tfu", Le32(3) + Le32(0) + Le32(1) + Le32(1) + Le32(1) + Le32(2) + Le32(1) + Le32(1)},
		{"own child", "tfu", Le32(1) + Le32(0) + Le32(1) + Le32(0)},
		{"two parents", "tfu", Le32(3) + Le32(0) + Le32(1) + Le32(2) + Le32(1) + Le32(2) + Le32(0)},
		{"huge track count", "kfu", Le32(0x40000000) + Le32(10)},
		{"huge key count", "kfu", Le32(1) + Le32(10) + Le32(0x01000000) + key},
		{"key cut short", "kfu", Le32(1) + Le32(10) + Le32(1) + key.substr(0, 39)},
		{"huge attachment count", "avbfu", Le32(0x7FFFFFFF) + attach},
		{"attachment cut short", "avbfu", Le32(2) + attach},
		{"huge material count", "mat", Le32(0x01000000) + std::string(248, '\0')},
		{"material cut short", "mat", Le32(1) + std::string(247, '\0')},
	};
	for (const FileKind& k : Kinds()) {
		for (const auto& c : cases) {
			// A case is run only through the loader of its own kind.
			if (std::string(c.pExt) != k.pExt) continue;
			SCOPED_TRACE(c.pName);
			const std::string path = dir_.Write(std::string("bad.") + c.pExt, c.bytes);
			const uint32_t nUsed = PoolUsed();
			CAssertCapture asserts;
			EXPECT_EQ(k.load(path.c_str()), 0);
			EXPECT_TRUE(asserts.Has("model file damaged"));
			EXPECT_EQ(PoolUsed(), nUsed);
		}
	}
}

TEST_F(ModelFile, AFailedLoadLeavesTheRecordsAsTheyWere)
{
	ASSERT_TRUE(MakeModelFrom(ModelSource("tiny.txt"), "tiny"));
	MeshSet cSet;
	ASSERT_EQ(LoadMeshFile(&cSet, "tiny.mfu"), 1);
	const Mesh* pMesh = cSet.Get(0);
	CAssertCapture asserts;
	// The file promises three meshes and ends there, so the load fails after the count has been
	// read.
	EXPECT_EQ(LoadMeshFile(&cSet, dir_.Write("bad.mfu", Le32(3)).c_str()), 0);
	EXPECT_EQ(cSet.GetNum(), 2);
	// The same address as before shows that the old mesh was kept in place, not rebuilt with equal
	// contents.
	EXPECT_EQ(cSet.Get(0), pMesh);
	EXPECT_EQ(pMesh->nVerticesNum, 4);
}

TEST_F(ModelFile, AReloadLeavesTheOldBlocksInThePool)
{
	ASSERT_TRUE(MakeModelFrom(ModelSource("tiny.txt"), "tiny"));
	MeshSet cSet;
	ASSERT_EQ(LoadMeshFile(&cSet, "tiny.mfu"), 1);
	const uint32_t nOnce = PoolUsed();
	ASSERT_EQ(LoadMeshFile(&cSet, "tiny.mfu"), 1);
	// Loading over a filled set takes new blocks without returning the first ones; a caller that
	// wants them back has to release the set before loading again.
	EXPECT_GT(PoolUsed(), nOnce);
}

TEST_F(ModelFile, RecordsStartInTheirInitialState)
{
	KeyTrack cTrack;
	ASSERT_EQ(cTrack.Create(1), 1);
	const MotionKey& k = *cTrack.Get(0);
	EXPECT_EQ((std::vector<float>{k.time, k.scale.x, k.scale.y, k.scale.z}), (std::vector<float>{0, 0, 0, 0}));
	MotionTree cTree;
	ASSERT_EQ(cTree.Create(2), 1);
	// -1 stands for no root, since 0 would already name the first item.
	EXPECT_EQ(cTree.nTopItem, -1);
	EXPECT_EQ(cTree.Get(1)->nCount, 0);
	AttachVtoB cAttach;
	ASSERT_EQ(cAttach.Create(1), 1);
	EXPECT_EQ(cAttach.Get(0)->weight[1], 0.0f);
	MeshSet cMeshes;
	ASSERT_EQ(cMeshes.Create(1), 1);
	// Creating a set makes the meshes but not their vertices; each mesh still needs its own
	// Create.
	EXPECT_EQ(cMeshes.Get(0)->pVertices, nullptr);
}

TEST_F(ModelFile, AChildListIsGivenBackWhenItIsMadeAgain)
{
	MotionItem cItem;
	ASSERT_EQ(cItem.Create(4), 1);
	const uint32_t nUsed = PoolUsed();
	ASSERT_EQ(cItem.Create(4), 1);
	// Making the list again at the same size leaves the pool's use unchanged, so the old list went
	// back. The mesh set below behaves differently and grows the pool.
	EXPECT_EQ(PoolUsed(), nUsed);
	MeshSet cSet;
	ASSERT_EQ(cSet.Create(4), 1);
	const uint32_t nSetUsed = PoolUsed();
	ASSERT_EQ(cSet.Create(4), 1);
	EXPECT_GT(PoolUsed(), nSetUsed);
}

TEST_F(ModelFile, IndicesOutsideASetAreReported)
{
	MeshSet cMeshes;
	MotionTree cTree;
	KeyFile cKeys;
	cMeshes.Create(2);
	cTree.Create(2);
	cKeys.Create(2);
	// The getters run later through lambdas that refer to the sets above, so the sets must outlive
	// this table. The spacing in the check texts differs between classes and has to match exactly.
	const struct {
		std::function<const void*()> get;
		const char* pCheck;
	} cases[] = {
		{[&] { return cMeshes.Get(2); }, "no< nNum_"},
		{[&] { return cMeshes.Get(-1); }, "no >= 0"},
		{[&] { return cTree.Get(2); }, "no<nNum_"},
		{[&] { return cKeys.GetTrack(5); }, "no < nItemNum"},
	};
	for (const auto& c : cases) {
		CAssertCapture asserts;
		EXPECT_EQ(c.get(), nullptr);
		// One bad index gives exactly one report and a null result.
		EXPECT_EQ(asserts.Exprs(), std::vector<std::string>{c.pCheck});
	}
}

TEST_F(ModelFile, MeshSetsAreCopiedWhole)
{
	ASSERT_TRUE(MakeModelFrom(ModelSource("tiny.txt"), "tiny"));
	MeshSet cSrc, cDst;
	ASSERT_EQ(LoadMeshFile(&cSrc, "tiny.mfu"), 1);
	// The result is the number of meshes copied, which is two for this model.
	EXPECT_EQ(CopyMeshSet(&cDst, cSrc), 2);
	for (int32_t i = 0; i < 2; ++i) {
		const Mesh &a = *cSrc.Get(i), &b = *cDst.Get(i);
		ASSERT_EQ(b.nVerticesNum, a.nVerticesNum);
		ASSERT_EQ(b.GetIndexNum(), a.GetIndexNum());
		// The copy has vertex blocks of its own, so changing or releasing one set leaves the
		// other's data alone.
		EXPECT_NE(b.pVertices, a.pVertices);
		EXPECT_EQ(std::memcmp(b.pVertices, a.pVertices, a.nVerticesNum * sizeof(Vertex)), 0);
		// Indices are 16-bit, hence two bytes for each.
		EXPECT_EQ(std::memcmp(b.pIndices, a.pIndices, a.GetIndexNum() * 2), 0);
	}
	CAssertCapture asserts;
	MeshSet cEmpty;
	EXPECT_EQ(CopyMeshSet(&cDst, cEmpty), 0);
	EXPECT_TRUE(asserts.Has("cSrc.GetNum()"));
	// An empty source is refused before the destination is touched, so the two meshes copied
	// earlier remain.
	EXPECT_EQ(cDst.GetNum(), 2);
}

}  // namespace
