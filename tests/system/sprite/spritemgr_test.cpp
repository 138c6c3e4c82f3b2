/*
 * Checks a manager that builds drawables in a fixed pool and draws them layer by layer through a
 * visitor. Init takes the nodes and their work areas from an mcb, Create builds an object inside a
 * work area, and Register puts it into a layer. DrawLayer then has each drawable call the visitor
 * operation for its kind, and Release gives the node back. CLogVisitor records these calls, so a
 * test compares a whole layer at once. Failures are read from the captured assertions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "system/memory/mcb.h"
#include "system/sprite/spriteflags.h"
#include "system/sprite/spritemgr.h"
#include "tests/fixtures/assertcapture.h"

namespace {

// Logs each visitor operation with the record it was given.
class CLogVisitor : public CSpriteVisitor {
public:
	// The untyped pointer lets one log hold all kinds of records; what is compared is the record's
	// address. The flags are copied at the call, so a later change to the record does not alter
	// the log.
	struct Call {
		std::string op;
		const void* pPrm;
		uint32_t flags;
		bool operator==(const Call&) const = default;
	};
	void DrawMesh(CMeshPrm* p) override { calls.push_back({"Mesh", p, p->flags}); }
	void DrawMapQuad(CQuadPrm* p) override { calls.push_back({"MapQuad", p, p->flags}); }
	void DrawMapSprite(CMapSpritePrm* p) override { calls.push_back({"MapSprite", p, p->flags}); }
	void DrawQuad(CQuadPrm* p) override { calls.push_back({"Quad", p, p->flags}); }
	void DrawSprite(CSpritePrm* p) override { calls.push_back({"Sprite", p, p->flags}); }
	std::vector<Call> calls;
};

typedef std::vector<CLogVisitor::Call> Calls;

class SpriteMgrTest : public ::testing::Test {
protected:
	void SetUp() override { mcb.Init(area, area + sizeof(area), 1, 2, 3, 4); }

	struct EachKind {
		CScreenSprite* pScreen;
		CMapSprite* pMap;
		CScreenQuad* pQuad;
		CMapQuad* pMapQuad;
		CMeshSprite* pMesh;
	};
	// Needs five free nodes. A braced list is evaluated from left to right, so the order of
	// creation is fixed.
	EachKind CreateEachKind()
	{
		return {mgr.Create<CScreenSprite>(), mgr.Create<CMapSprite>(), mgr.Create<CScreenQuad>(),
		        mgr.Create<CMapQuad>(), mgr.Create<CMeshSprite>()};
	}

	// Each call uses a fresh visitor, so the result holds this one pass.
	Calls Draw(int nLayer)
	{
		CLogVisitor cVisitor;
		mgr.DrawLayer(&cVisitor, nLayer);
		return cVisitor.calls;
	}

	// Destruction runs in reverse order, so the manager goes before the pool and the buffer. The
	// size matters to the test whose work areas must not fit.
	alignas(32) unsigned char area[16384];
	CMcb mcb;
	CSpriteMgr mgr;
	CAssertCapture asserts;
};

TEST_F(SpriteMgrTest, InitTakesTheNodesAndOneWorkAreaPerNode)
{
	uint32_t nUsedBefore = 0, nUsedAfter = 0, nFree = 0;
	mcb.GetUsage(&nUsedBefore, &nFree);
	mgr.Init(3, 200, &mcb);
	mcb.GetUsage(&nUsedAfter, &nFree);
	// Sizes round up to units of 32 bytes, with one more unit per block. The nodes share one
	// block. A work area of 200 bytes takes 7 + 1 = 8 units, so three of them take 24.
	const uint32_t nNodeUnits = (3 * sizeof(ResourceSprite) + 31) / 32 + 1;
	const uint32_t nWorkUnits = (200 + 31) / 32 + 1;
	EXPECT_EQ(nUsedAfter - nUsedBefore, nNodeUnits + 3 * nWorkUnits);
	EXPECT_EQ(mgr.RESOURCESPRITE_WORKSIZE, 200);
	EXPECT_EQ(mgr.GetFreeCount(), 3);
}

TEST_F(SpriteMgrTest, EmptyPoolAndReuseAfterRelease)
{
	mgr.Init(2, 256, &mcb);
	CMapSprite* a = mgr.Create<CMapSprite>();
	CMapSprite* b = mgr.Create<CMapSprite>();
	ASSERT_NE(a, nullptr);
	ASSERT_NE(b, nullptr);
	EXPECT_NE(a, b);
	EXPECT_EQ(mgr.GetFreeCount(), 0);
	EXPECT_EQ(mgr.Create<CMapSprite>(), nullptr);
	EXPECT_TRUE(asserts.Has("!\"スプライトプールが空！\""));

	// Read before the release, which destroys the object that holds the pointer.
	ResourceSprite* pNode = a->pNode;
	mgr.Release(a);
	EXPECT_EQ(mgr.GetFreeCount(), 1);
	CScreenSprite* c = mgr.Create<CScreenSprite>();
	ASSERT_NE(c, nullptr);
	EXPECT_EQ(c->pNode, pNode);
	// The object starts at the first byte of its work area, so the two addresses agree.
	EXPECT_EQ(static_cast<void*>(c), pNode->pWork);
}

TEST_F(SpriteMgrTest, NewDrawablesHoldTheRecordDefaults)
{
	mgr.Init(5, 256, &mcb);
	const EachKind k = CreateEachKind();
	for (CSprite* p : {(CSprite*)k.pScreen, (CSprite*)k.pMap, (CSprite*)k.pQuad, (CSprite*)k.pMapQuad,
	                   (CSprite*)k.pMesh}) {
		ASSERT_NE(p, nullptr);
		EXPECT_EQ(p->next, nullptr);
		// A null prev marks a drawable that is in no layer; Register checks for it.
		EXPECT_EQ(p->prev, nullptr);
		EXPECT_NE(p->pNode, nullptr);
	}
	const CSpritePrm& cScreen = k.pScreen->cPrm;
	EXPECT_EQ(cScreen.bank, 0);
	EXPECT_EQ(cScreen.color, 0x00FFFFFFu);
	EXPECT_EQ(cScreen.alpha, 255);
	EXPECT_EQ(cScreen.flags, 0u);

	const CMapSpritePrm& cMap = k.pMap->cPrm;
	EXPECT_EQ(cMap.ox, 0);
	EXPECT_EQ(cMap.oy, 0);
	EXPECT_EQ(cMap.bank, 0);
	EXPECT_EQ(cMap.color, 0x00FFFFFFu);
	EXPECT_EQ(cMap.alpha, 255);
	EXPECT_EQ(cMap.flags, 0u);

	for (const CQuadPrm* pQuad : {&k.pQuad->cPrm, &k.pMapQuad->cPrm}) {
		EXPECT_EQ(pQuad->bank, 0);
		EXPECT_EQ(pQuad->alpha, 255);
		EXPECT_EQ(pQuad->flags, 0u);
	}

	const CMeshPrm& cMesh = k.pMesh->cPrm;
	EXPECT_EQ(cMesh.meshIndex, 0);
	EXPECT_EQ(cMesh.texBank, 0);
	EXPECT_EQ(cMesh.color, 0x00FFFFFFu);
	EXPECT_EQ(cMesh.alpha, 255);
	EXPECT_EQ(cMesh.flags, 0u);
}

TEST(MeshPrm, SetModelCopiesBankIndexAndTexture)
{
	CMeshPrm cPrm;
	// Three different values, so that a mixed-up order would show.
	const uint8_t model[3] = {7, 2, 4};
	cPrm.SetModel(model);
	EXPECT_EQ(cPrm.meshBank, 7);
	EXPECT_EQ(cPrm.meshIndex, 2);
	EXPECT_EQ(cPrm.texBank, 4);
}

TEST_F(SpriteMgrTest, EachDrawableAsksForItsOwnOperationInRegistrationOrder)
{
	mgr.Init(5, 256, &mcb);
	const EachKind k = CreateEachKind();
	// Registered in another order than created, so the log shows that drawing follows
	// registration.
	mgr.Register(k.pMesh, 8);
	mgr.Register(k.pScreen, 8);
	mgr.Register(k.pMapQuad, 8);
	mgr.Register(k.pMap, 8);
	mgr.Register(k.pQuad, 8);
	EXPECT_EQ(Draw(8), (Calls{{"Mesh", &k.pMesh->cPrm, 0},
	                          {"Sprite", &k.pScreen->cPrm, 0},
	                          {"MapQuad", &k.pMapQuad->cPrm, 0},
	                          {"MapSprite", &k.pMap->cPrm, 0},
	                          {"Quad", &k.pQuad->cPrm, 0}}));
	EXPECT_EQ(Draw(7), Calls{});
	EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(SpriteMgrTest, LayerOutsideRangeIsNeverDrawn)
{
	mgr.Init(2, 256, &mcb);
	CScreenSprite* p = mgr.Create<CScreenSprite>();
	for (int nLayer : {17, -1}) {
		// A layer out of range is ignored without an assertion. The drawable stays unregistered
		// and can be offered again.
		mgr.Register(p, nLayer);
		EXPECT_EQ(p->prev, nullptr) << nLayer;
		EXPECT_EQ(Draw(nLayer), Calls{}) << nLayer;
	}
	// Looks through the valid layers too, in case the refused number had landed in one of them.
	for (int nLayer = 0; nLayer < SPRITE_LAYER_MAX; nLayer++) EXPECT_EQ(Draw(nLayer), Calls{}) << nLayer;
	// 16 is the highest layer, as 17 was refused above.
	mgr.Register(p, 16);
	EXPECT_EQ(Draw(16), (Calls{{"Sprite", &p->cPrm, 0}}));
	EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(SpriteMgrTest, HiddenDrawableStaysRegistered)
{
	mgr.Init(2, 256, &mcb);
	CMapSprite* p = mgr.Create<CMapSprite>();
	mgr.Register(p, 5);
	p->cPrm.flags |= SPR_HIDE;
	// The visitor sees the flag and skips it; the layer keeps it.
	EXPECT_EQ(Draw(5), (Calls{{"MapSprite", &p->cPrm, SPR_HIDE}}));
	p->cPrm.flags &= ~SPR_HIDE;
	EXPECT_EQ(Draw(5), (Calls{{"MapSprite", &p->cPrm, 0}}));
}

TEST_F(SpriteMgrTest, UnregisterAndMoveToAnotherLayer)
{
	mgr.Init(2, 256, &mcb);
	CScreenSprite* a = mgr.Create<CScreenSprite>();
	CScreenSprite* b = mgr.Create<CScreenSprite>();
	// Not registered yet: the call leaves the drawable as it is.
	mgr.Unregister(a);
	EXPECT_EQ(a->prev, nullptr);
	mgr.Register(a, 0);
	mgr.Register(b, 0);
	mgr.Unregister(a);
	mgr.Register(a, 15);
	EXPECT_EQ(Draw(0), (Calls{{"Sprite", &b->cPrm, 0}}));
	EXPECT_EQ(Draw(15), (Calls{{"Sprite", &a->cPrm, 0}}));

	// A drawable is in one layer at a time.
	mgr.Register(a, 0);
	EXPECT_TRUE(asserts.Has("NULL==pEntry->prev"));
	EXPECT_EQ(Draw(0), (Calls{{"Sprite", &b->cPrm, 0}}));
}

// Counted outside the object, which cannot be asked once it has been released.
int gnDestroyed = 0;

class CCountedSprite : public CScreenSprite {
public:
	~CCountedSprite() override { gnDestroyed++; }
};

TEST_F(SpriteMgrTest, ReleaseUnregistersDestroysOnceAndIgnoresASecondCall)
{
	mgr.Init(2, 256, &mcb);
	gnDestroyed = 0;
	CCountedSprite* a = mgr.Create<CCountedSprite>();
	CScreenSprite* b = mgr.Create<CScreenSprite>();
	mgr.Register(a, 8);
	mgr.Register(b, 8);
	mgr.Release(a);
	EXPECT_EQ(gnDestroyed, 1);
	EXPECT_EQ(mgr.GetFreeCount(), 1);
	EXPECT_EQ(Draw(8), (Calls{{"Sprite", &b->cPrm, 0}}));

	// The pointer is stale by now. Destroying again would raise the count, and freeing again would
	// put the node into the free list twice.
	mgr.Release(a);
	EXPECT_EQ(gnDestroyed, 1);
	EXPECT_EQ(mgr.GetFreeCount(), 1);
	CScreenSprite* c = mgr.Create<CScreenSprite>();
	EXPECT_NE(c, nullptr);
	// b and c hold the two nodes. A node listed twice would have let this call succeed.
	EXPECT_EQ(mgr.Create<CScreenSprite>(), nullptr);

	mgr.Release<CScreenSprite>(nullptr);
	EXPECT_EQ(mgr.GetFreeCount(), 0);
}

TEST_F(SpriteMgrTest, DrawableLargerThanTheWorkAreaIsNotBuilt)
{
	// The test means something only while the mesh drawable is the larger one, so the build stops
	// if that changes.
	static_assert(sizeof(CMeshSprite) > sizeof(CScreenSprite));
	mgr.Init(1, sizeof(CScreenSprite), &mcb);
	EXPECT_EQ(mgr.Create<CMeshSprite>(), nullptr);
	EXPECT_TRUE(asserts.Has("szT<= RESOURCESPRITE_WORKSIZE"));
	// The size is refused without using up a node, and a drawable that fits can still be built.
	EXPECT_EQ(mgr.GetFreeCount(), 1);
	asserts.Clear();
	EXPECT_NE(mgr.Create<CScreenSprite>(), nullptr);
	EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(SpriteMgrTest, WorkAreasThatDoNotFitLeaveAnEmptyPool)
{
	// Four areas of 8000 bytes need 32000, and the buffer has 16384. The pool ends up empty, not
	// partly filled.
	mgr.Init(4, 8000, &mcb);
	EXPECT_TRUE(asserts.Has("!\"空きメモリー領域がなかった \""));
	EXPECT_EQ(mgr.GetFreeCount(), 0);
	EXPECT_EQ(mgr.Create<CScreenSprite>(), nullptr);
	EXPECT_TRUE(asserts.Has("!\"スプライトプールが空！\""));
}

// Inherits the base class's accept(), which reports that the drawable has none of its own.
class CBareSprite : public CSprite {};

TEST_F(SpriteMgrTest, DrawableWithoutAcceptIsReportedAndNotDrawn)
{
	mgr.Init(1, 256, &mcb);
	CBareSprite* p = mgr.Create<CBareSprite>();
	mgr.Register(p, 3);
	EXPECT_EQ(Draw(3), Calls{});
	EXPECT_TRUE(asserts.Has("!\" accept()を定義していないスプライトが存在します\""));
}

// A visitor that changes the layers while they are drawn.
class CMeddlingVisitor : public CLogVisitor {
public:
	CMeddlingVisitor(CSpriteMgr* pMgr, CScreenSprite* pSpr) : pMgr_(pMgr), pSpr_(pSpr) {}
	void DrawSprite(CSpritePrm* p) override
	{
		// Logs first, then tries all three kinds of change from inside the walk. Each must be
		// refused, since the walk still stands on this drawable.
		CLogVisitor::DrawSprite(p);
		pMgr_->Unregister(pSpr_);
		pMgr_->Release(pSpr_);
		pMgr_->Register(pSpr_, 2);
	}

private:
	CSpriteMgr* pMgr_;
	CScreenSprite* pSpr_;
};

TEST_F(SpriteMgrTest, LayersRefuseChangesWhileDrawn)
{
	mgr.Init(2, 256, &mcb);
	CScreenSprite* p = mgr.Create<CScreenSprite>();
	mgr.Register(p, 1);
	CMeddlingVisitor cVisitor(&mgr, p);
	mgr.DrawLayer(&cVisitor, 1);
	EXPECT_TRUE(asserts.Has("0==m_atomicCount"));
	// One node of two is free, so the Release inside the walk did not take effect.
	EXPECT_EQ(mgr.GetFreeCount(), 1);
	EXPECT_EQ(p->pNode->pWork, static_cast<void*>(p));
	EXPECT_EQ(Draw(1), (Calls{{"Sprite", &p->cPrm, 0}}));
	EXPECT_EQ(Draw(2), Calls{});

	asserts.Clear();
	// The same call works once the walk is over, so the lock is lifted at the end of DrawLayer.
	mgr.Release(p);
	EXPECT_EQ(mgr.GetFreeCount(), 2);
	EXPECT_EQ(Draw(1), Calls{});
	EXPECT_EQ(asserts.Count(), 0u);
}

}  // namespace
