/*
 * Tests numbered banks of meshes whose memory comes from the pool of the process that is current
 * when a bank is created or loaded. Each test runs on the kernel set up by the fixture, with a
 * scratch folder for model files. The cases follow a bank's life: filled, replaced, emptied with
 * its owning process or by a new kernel, and asked for with bad numbers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "system/meshbank.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/gamedir.h"
#include "tests/fixtures/kerneltest.h"
#include "tests/fixtures/modelfiles.h"
#include "tests/fixtures/scratchdir.h"

namespace {

class MeshBank : public KernelTest {
protected:
	CScratchDir dir_{"meshbank"};
};

TEST_F(MeshBank, BanksAreCreatedAndLoadedInTheCurrentPool)
{
	ASSERT_EQ(CreateMeshBank(7, 3), 1);
	EXPECT_EQ(GetMeshBankCount(7), 3);
	EXPECT_EQ(GetMeshBankMesh(7, 2)->nVerticesNum, 0);
	ASSERT_TRUE(MakeModelFrom(ModelSource("figure.txt"), "figure"));
	const uint32_t nUsed = PoolUsed();
	ASSERT_EQ(LoadMeshBank(0, "figure.mfu"), 1);
	EXPECT_GT(PoolUsed(), nUsed);
	ASSERT_EQ(GetMeshBankCount(0), 1);
	EXPECT_EQ(GetMeshBankMesh(0, 0)->nFacesNum, 216);
	EXPECT_TRUE(GOS.GetContext()->cMcb.Contains(GetMeshBankMesh(0, 0)->pVertices));
}

TEST_F(MeshBank, AFreshKernelStartsWithEmptyBanks)
{
	ASSERT_EQ(CreateMeshBank(2, 4), 1);
	GosInit(160, 120);
	for (int nBank = 0; nBank < MESH_BANK_MAX; ++nBank) EXPECT_EQ(GetMeshBankCount(nBank), 0) << nBank;
}

TEST_F(MeshBank, ABankReadsEmptyOnceTheProcessHoldingItsMeshesHasEnded)
{
	Start("OWNER", [](TCB*) {});
	GosUpdate();
	ASSERT_EQ(CreateMeshBank(1, 2), 1);  // in GLOBAL
	{
		// Makes OWNER current, so bank 7 is held by its pool while bank 1 stays with GLOBAL and
		// must outlive the kill.
		CContextScope scope(Find("OWNER"));
		ASSERT_EQ(CreateMeshBank(7, 10), 1);
	}
	KillProcess("OWNER", 0);
	EXPECT_EQ(GetMeshBankCount(7), 10);  // until the kill is applied
	GosUpdate();
	// The new process has the old one's address, so the address alone cannot tell the bank that
	// its owner is gone.
	Start("OWNER", [](TCB*) {});  // a new process, in the same block
	GosUpdate();
	EXPECT_EQ(GetMeshBankCount(7), 0);
	EXPECT_EQ(GetMeshBankCount(1), 2);
	ASSERT_EQ(CreateMeshBank(7, 3), 1);
	EXPECT_EQ(GetMeshBankCount(7), 3);
}

// A stage script loads its meshes each time it runs: the bank keeps one copy.
TEST_F(MeshBank, LoadingABankAgainInItsOwnPoolGivesItsMeshesBackAndAFailedLoadKeepsThem)
{
	const std::string cube = InGame("data/model/cube.mfu");
	ASSERT_EQ(LoadMeshBank(0, cube.c_str()), 1);
	const uint32_t nUsed = PoolUsed();
	for (int i = 0; i < 3; ++i) ASSERT_EQ(LoadMeshBank(0, cube.c_str()), 1);
	EXPECT_EQ(PoolUsed(), nUsed);
	// Replaces the one loaded mesh by two blank ones; loading again has to free both for the usage
	// to return to nUsed.
	ASSERT_EQ(CreateMeshBank(0, 2), 1);
	ASSERT_EQ(LoadMeshBank(0, cube.c_str()), 1);
	EXPECT_EQ(PoolUsed(), nUsed);
	const Mesh* pMesh = GetMeshBankMesh(0, 0);
	{
		CAssertCapture asserts;
		EXPECT_EQ(LoadMeshBank(0, "missing.mfu"), 0);
	}
	EXPECT_EQ(GetMeshBankMesh(0, 0), pMesh);
	EXPECT_EQ(PoolUsed(), nUsed);
}

TEST_F(MeshBank, BanksAndMeshesOutOfRangeAreReported)
{
	CreateMeshBank(1, 2);
	// Each call is reduced to an int, so 0 stands for a failed call, a null mesh and an empty
	// count alike.
	const struct {
		std::function<int()> call;
		const char* pCheck;
	} cases[] = {
		{[] { return CreateMeshBank(8, 1); }, "nBank<MESH_BANK_MAX"},
		{[] { return LoadMeshBank(9, "x.mfu"); }, "nBank<MESH_BANK_MAX"},
		{[] { return GetMeshBankMesh(8, 0) != nullptr; }, "nBank<MESH_BANK_MAX"},
		{[] { return GetMeshBankCount(-1); }, "nBank >= 0"},
		{[] { return GetMeshBankMesh(1, 2) != nullptr; }, "no< nNum_"},
	};
	for (const auto& c : cases) {
		CAssertCapture asserts;
		EXPECT_EQ(c.call(), 0);
		// The whole list is compared, so a call that reports a second time fails too.
		EXPECT_EQ(asserts.Exprs(), std::vector<std::string>{c.pCheck});
	}
}

}  // namespace
