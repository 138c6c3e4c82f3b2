/*
 * Turns short texts of bones, keys and boxes into model files through MakeModel and checks the
 * outcome: some texts must be refused, others must give files that load. A test that expects
 * success opens its files by the base name it gave MakeModel plus an extension, relative to the
 * current directory, so the names must agree. It asserts that making and loading worked before it
 * reads any vertex.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "libimgp/xfu/skinmodel.h"
#include "tests/fixtures/kerneltest.h"
#include "tests/fixtures/modelfiles.h"
#include "tests/fixtures/scratchdir.h"

namespace {

class MakeModelTest : public KernelTest {
protected:
	CScratchDir dir_{"makemodel"};
};

// Only bone a has a key here, so a test adds the keys of b itself. The closing newline lets
// appended text start on its own line.
constexpr const char* TWO_BONES = "length 10\n"
                                  "bone a - 0 0 0  0 0 0\n"
                                  "bone b a 0 1 0  0 0 0\n"
                                  "key a 0  0 0 0  0 0 0  1 1 1\n";

// Descriptions the tool refuses, writing nothing.
TEST_F(MakeModelTest, DescriptionsThatBreakARuleOfTheFilesAreRefused)
{
	const struct {
		const char* pWhy;
		std::string text;
	} cases[] = {
		{"a track that starts after time 0",
			std::string(TWO_BONES) + "box b 0 0 0 1 1 1 1 0xFFFFFFFF\n"
			                         "key b 2  0 1 0  0 0 0  1 1 1\nkey b 8  0 1 0  0 0 1  1 1 1\n"},
		{"keys out of order",
			std::string(TWO_BONES) + "box b 0 0 0 1 1 1 1 0xFFFFFFFF\n"
			                         "key b 0  0 1 0  0 0 0  1 1 1\nkey b 0  0 1 0  0 0 1  1 1 1\n"},
		{"a texel beyond the texture", "box - 0 0 0 1 1 1 1 0xFFFFFFFF 0 0 300 10\n"},
		{"a texel that is no number", "box - 0 0 0 1 1 1 1 0xFFFFFFFF 0 0 1x 10\n"},
		{"a texel rectangle cut short", "box - 0 0 0 1 1 1 1 0xFFFFFFFF 0 0 10\n"},
		{"a bone name of 26 characters", "bone abcdefghijklmnopqrstuvwxyz - 0 0 0 0 0 0\n"},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.pWhy);
		// EXPECT rather than ASSERT, so one accepted text does not hide the cases after it.
		EXPECT_FALSE(MakeModel(c.text, "bad"));
	}
}

// A box that follows no bone makes a mesh alone; its sides wear the texels given.
TEST_F(MakeModelTest, ABoxOfNoBoneWearsTheTexelsItGives)
{
	ASSERT_TRUE(MakeModel("box - -1 -1 -1 1 1 1 1 0xFFFFFFFF 64 128 128 192\n", "box"));
	EXPECT_FALSE(std::filesystem::exists("box.bfu"));
	MeshSet cSet;
	ASSERT_EQ(LoadMeshFile(&cSet, "box.mfu"), 1);
	const Mesh& cMesh = *cSet.Get(0);
	// Six sides of two triangles each.
	ASSERT_EQ(cMesh.nFacesNum, 12);
	// Each minimum starts at 1 and each maximum at 0, so coordinates between them replace the
	// start values.
	float fMinU = 1, fMaxU = 0, fMinV = 1, fMaxV = 0;
	for (int32_t i = 0; i < cMesh.nVerticesNum; ++i) {
		fMinU = std::fmin(fMinU, cMesh.pVertices[i].u);
		fMaxU = std::fmax(fMaxU, cMesh.pVertices[i].u);
		fMinV = std::fmin(fMinV, cMesh.pVertices[i].v);
		fMaxV = std::fmax(fMaxV, cMesh.pVertices[i].v);
	}
	// Texel t at t x 0.99 / 256, inside the bank.
	EXPECT_FLOAT_EQ(fMinU, 64 * 0.99f / 256);
	// 128 * 0.99 / 256 = 0.495.
	EXPECT_FLOAT_EQ(fMaxU, 128 * 0.99f / 256);
	EXPECT_FLOAT_EQ(fMinV, 128 * 0.99f / 256);
	EXPECT_FLOAT_EQ(fMaxV, 192 * 0.99f / 256);
}

// In a skinned model such a box stays where it is and turns white.
TEST_F(MakeModelTest, InASkinnedModelABoxOfNoBoneFollowsNone)
{
	ASSERT_TRUE(MakeModel(std::string(TWO_BONES) + "box - 0 0 0 1 1 1 1 0xFF000000\nkey b 0  0 1 0  0 0 0  1 1 1\n",
		"still"));
	CSkinModel cModel;
	ASSERT_EQ(cModel.Load("still.mfu", "still.bfu", "still.tfu", "still.avbfu", "still.kfu"), 1);
	// NaN equals nothing, itself included, so only isnan can check this mark.
	EXPECT_TRUE(std::isnan(cModel.cAttachVtoB.Get(0)->weight[0]));
	Mesh cTarget;
	ASSERT_EQ(cModel.CopyMesh(&cTarget), 1);
	cModel.Update(&cTarget, 0.5f);
	// The box was given 0xFF000000, so a colour left untouched fails here.
	EXPECT_EQ(cTarget.pVertices[0].colour, 0x00FFFFFFu);
	EXPECT_EQ(cTarget.pVertices[0].x, cModel.cMeshSet.Get(0)->pVertices[0].x);
}

}  // namespace
