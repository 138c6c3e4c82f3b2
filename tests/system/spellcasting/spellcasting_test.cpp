/*
 * Checks a tree of fields that pass numbered spells to registered receivers: who is called, in
 * which order, and what is refused. Receivers are instances of Receive, which append a Call to
 * gCalls; the tests compare that log or its Tags(). SpellTest puts the system on a pool in its own
 * buffer, and a test there must call Init before it uses pRoot. SpellOwnerTest takes the pool from
 * a process, so that the process can die while the system is still in use. Refused operations show
 * up as expressions gathered by CAssertCapture, and the test runs on after them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "system/process.h"
#include "system/spellcasting/spellcastingsystem.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/kerneltest.h"

namespace {

// Copies the message by value, so it can be compared after the cast has returned. The defaulted
// comparison covers every member, and pointers match by address.
struct Call {
	char tag;
	int32_t nSpell;
	void* pParam;
	CSpellField* pField;
	CSpellField* pOrigin;
	bool operator==(const Call&) const = default;
};

// Receivers are plain functions without an object, so their log has to be global. It outlives a
// test and must be cleared before each use.
std::vector<Call> gCalls;
// Set by SpellTest::SetUp, so RegisterDuringCast can be used in tests of that fixture alone.
CSpellCastingSystem* gpSystem = nullptr;

// Each TAG gives a separate function with its own address. That tells receivers apart in the log
// and lets UnregisterReceiver pick one of them.
template <char TAG>
void Receive(const SpellMsg* pMsg)
{
	gCalls.push_back(Call{TAG, pMsg->nSpell, pMsg->pParam, pMsg->pField, pMsg->pOrigin});
}

// Tries to change the list that is being walked.
void RegisterDuringCast(const SpellMsg* pMsg)
{
	// Logged before the attempt, so an R shows that the receiver ran even though the registration
	// is refused. An X in the log would mean that the new receiver got in.
	Receive<'R'>(pMsg);
	gpSystem->RegisterReceiver(pMsg->pField, (uint32_t)pMsg->nSpell, &Receive<'X'>);
}

std::string Tags()
{
	std::string s;
	for (const Call& c : gCalls) s += c.tag;
	return s;
}

// A system in a pool that belongs to no process.
class SpellTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		mcb.Init(area, area + sizeof(area), 1, 2, 3, 4);
		gCalls.clear();
		gpSystem = &spells;
	}
	// ROOT takes one of the nFields: after Init(2, 8) a single further field can be created.
	void Init(uint16_t nFields, uint16_t nRecvs)
	{
		spells.Init(nFields, nRecvs, &mcb);
		pRoot = spells.FindField("ROOT");
		ASSERT_NE(pRoot, nullptr);
	}
	// A null parent links the field under ROOT. CreateField alone leaves it outside the tree,
	// where a cast from ROOT does not reach it.
	CSpellField* Child(CSpellField* pParent, const char* pName)
	{
		CSpellField* pField = spells.CreateField(pName);
		spells.Link(pParent, pField);
		return pField;
	}

	// Members are destroyed in reverse order, so the system goes before the pool, and the pool
	// before the buffer it lies in.
	alignas(32) unsigned char area[128 * 1024];
	CMcb mcb;
	CSpellCastingSystem spells;
	CSpellField* pRoot = nullptr;
	CAssertCapture asserts;
};

TEST_F(SpellTest, CastCallsCatchAllThenTheSpellThenTheChildren)
{
	Init(4, 16);
	CSpellField* pA = Child(nullptr, "A");
	CSpellField* pB = Child(pRoot, "B");
	spells.RegisterReceiver(pRoot, 69, &Receive<'2'>);
	spells.RegisterReceiver(pRoot, SPELL_ALL_CATCH, &Receive<'1'>);
	spells.RegisterReceiver(pRoot, 69, &Receive<'3'>);
	spells.RegisterReceiver(pRoot, 70, &Receive<'-'>);
	spells.RegisterReceiver(pB, 69, &Receive<'5'>);
	// Registered after B's receiver but called before it: children are walked in the order they
	// were linked, A first.
	spells.RegisterReceiver(pA, 69, &Receive<'4'>);
	spells.RegisterReceiver(pA, 69, &Receive<'4'>);  // twice: called twice

	int nParam = 0;
	spells.Cast(nullptr, 69, &nParam);
	// The catch-all comes first although it was registered second. Then follow the receivers of 69
	// in registration order, then the children's.
	EXPECT_EQ(Tags(), "12344" "5");
	EXPECT_EQ(gCalls[0], (Call{'1', 69, &nParam, pRoot, pRoot}));
	// pField is the field whose receiver runs and pOrigin the one where the cast began; a null
	// start is reported as ROOT.
	EXPECT_EQ(gCalls[3], (Call{'4', 69, &nParam, pA, pRoot}));
	EXPECT_EQ(gCalls[5], (Call{'5', 69, &nParam, pB, pRoot}));

	gCalls.clear();
	spells.Cast(nullptr, 12, nullptr);  // nobody listens to 12
	// A catch-all receives the number that was cast, 12 here, and not SPELL_ALL_CATCH.
	EXPECT_EQ(gCalls, (std::vector<Call>{{'1', 12, nullptr, pRoot, pRoot}}));
	EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(SpellTest, CastAtAChildStaysInItsSubtree)
{
	Init(4, 16);
	CSpellField* pA = Child(nullptr, "A");
	CSpellField* pA1 = Child(pA, "A1");
	CSpellField* pB = Child(nullptr, "B");
	// An x in the log would mean that the cast at A had leaked to its parent or its sibling.
	for (CSpellField* p : {pRoot, pB}) spells.RegisterReceiver(p, SPELL_ALL_CATCH, &Receive<'x'>);
	spells.RegisterReceiver(pA, 5, &Receive<'a'>);
	spells.RegisterReceiver(pA1, SPELL_ALL_CATCH, &Receive<'b'>);

	spells.Cast(pA, 5, nullptr);
	EXPECT_EQ(gCalls, (std::vector<Call>{{'a', 5, nullptr, pA, pA}, {'b', 5, nullptr, pA1, pA}}));
}

TEST_F(SpellTest, FindFieldSearchesOnlyBelowRoot)
{
	Init(4, 4);
	const char* const pLong = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
	CSpellField* pLongField = Child(nullptr, pLong);
	CSpellField* pDeep = Child(pLongField, "DEEP");
	EXPECT_EQ(spells.FindField(pLong), pLongField);
	// Y is the 25th letter, so the names differ from the 26th byte on and still match.
	EXPECT_EQ(spells.FindField("ABCDEFGHIJKLMNOPQRSTUVWXY-other"), pLongField);  // the first 25 bytes count
	EXPECT_EQ(asserts.Count(), 0u);

	EXPECT_NE(pDeep, nullptr);
	// DEEP exists, but two levels below ROOT, where the search does not go.
	EXPECT_EQ(spells.FindField("DEEP"), nullptr);
	// This name ends after 24 letters where the stored one has Y, so a shorter prefix does not
	// match.
	EXPECT_EQ(spells.FindField("ABCDEFGHIJKLMNOPQRSTUVWX"), nullptr);
	EXPECT_EQ(asserts.Exprs(), (std::vector<std::string>{"pRet", "pRet"}));
}

TEST_F(SpellTest, PoolsAreFixed)
{
	Init(2, 8);
	// Eight registrations use up the pool; the ninth reports pRecv and adds nothing, as the eight
	// calls at the end show.
	for (int i = 0; i < 8; i++) spells.RegisterReceiver(pRoot, 66, &Receive<'r'>);
	EXPECT_EQ(asserts.Count(), 0u);
	spells.RegisterReceiver(pRoot, 66, &Receive<'r'>);
	EXPECT_EQ(asserts.Exprs(), std::vector<std::string>{"pRecv"});

	asserts.Clear();
	EXPECT_NE(spells.CreateField("ONE"), nullptr);
	EXPECT_EQ(spells.CreateField("TWO"), nullptr);
	EXPECT_EQ(asserts.Exprs(), std::vector<std::string>{"pField"});

	spells.Cast(nullptr, 66, nullptr);
	EXPECT_EQ(Tags(), "rrrrrrrr");
}

TEST_F(SpellTest, SpellNumbersOutOfRangeAreRefused)
{
	Init(2, 8);
	spells.RegisterReceiver(pRoot, SPELL_ALL_CATCH, &Receive<'a'>);
	struct Case {
		int nSpell;
		const char* pExpr;
	};
	const Case cases[] = {
		{0, "spell!=SPELL_ALL_CATCH"},
		{256, "spell< RECEIVER_MAX"},
		{-1, "spell< RECEIVER_MAX"},
	};
	for (const Case& c : cases) {
		asserts.Clear();
		// The number is unsigned in the call: -1 arrives as 4294967295 and fails the upper bound,
		// just like 256.
		spells.Cast(nullptr, (uint32_t)c.nSpell, nullptr);
		EXPECT_EQ(asserts.Exprs(), std::vector<std::string>{c.pExpr}) << c.nSpell;
	}
	asserts.Clear();
	spells.RegisterReceiver(pRoot, 256, &Receive<'b'>);
	spells.RegisterReceiver(nullptr, 10, &Receive<'b'>);
	EXPECT_EQ(asserts.Exprs(), (std::vector<std::string>{"spell< RECEIVER_MAX", "pField"}));
	// The catch-all stays silent too, so a refused cast reaches nobody.
	EXPECT_EQ(gCalls.size(), 0u);
	// Neither refused registration took a receiver.
	for (int i = 0; i < 7; i++) spells.RegisterReceiver(pRoot, 255, &Receive<'c'>);
	// One catch-all and seven receivers of 255 fill the pool of eight exactly. Had a refused call
	// kept a receiver, the log would be shorter. 255 is also the highest number accepted.
	spells.Cast(nullptr, 255, nullptr);
	EXPECT_EQ(Tags(), "acccccc" "c");
}

TEST_F(SpellTest, LinkRefusesRootSelfTwiceAndLoops)
{
	Init(4, 4);
	CSpellField* pX = spells.CreateField("X");
	CSpellField* pY = spells.CreateField("Y");
	spells.Link(nullptr, pRoot);
	spells.Link(pX, pX);
	// The one link of the five that succeeds: a field can get children while it is itself outside
	// the tree.
	spells.Link(pX, pY);
	spells.Link(pRoot, pY);
	// X has no parent yet, so it passes the check that stopped the link before; the loop check is
	// what refuses it.
	spells.Link(pY, pX);  // X would hang under its own child
	EXPECT_EQ(asserts.Exprs(), (std::vector<std::string>{"pRootField_!=pLinkfield", "pField != pLinkfield",
		"NULL==pLinkfield->pConnect_", "!bLoop"}));
	EXPECT_EQ(pY->pConnect_, pX);
	EXPECT_EQ(pX->pConnect_, nullptr);

	spells.RegisterReceiver(pY, 3, &Receive<'y'>);
	spells.Cast(pX, 3, nullptr);
	EXPECT_EQ(Tags(), "y");
}

TEST_F(SpellTest, UnlinkCutsTheSubtreeOff)
{
	Init(4, 4);
	CSpellField* pA = Child(nullptr, "A");
	CSpellField* pA1 = Child(pA, "A1");
	spells.RegisterReceiver(pA1, 9, &Receive<'a'>);
	spells.Unlink(pA);
	spells.Cast(nullptr, 9, nullptr);
	EXPECT_EQ(Tags(), "");
	EXPECT_EQ(pA->pConnect_, nullptr);
	spells.Cast(pA, 9, nullptr);  // its children stay under it
	EXPECT_EQ(Tags(), "a");

	spells.Unlink(pA);
	EXPECT_EQ(asserts.Exprs(), std::vector<std::string>{"pUnlinkfield->pConnect_"});
	spells.Link(nullptr, pA);
	EXPECT_EQ(spells.FindField("A"), pA);
}

TEST_F(SpellTest, UnregisterTakesTheFirstMatchingReceiver)
{
	Init(2, 2);
	spells.RegisterReceiver(pRoot, 8, &Receive<'a'>);
	spells.RegisterReceiver(pRoot, 8, &Receive<'b'>);
	spells.UnregisterReceiver(pRoot, 8, &Receive<'a'>);
	// Both receivers of the pool were in use, so this works because the freed one came back. It
	// joins the end of the list, hence "ba".
	spells.RegisterReceiver(pRoot, 8, &Receive<'a'>);  // the freed receiver is reused
	spells.Cast(nullptr, 8, nullptr);
	EXPECT_EQ(Tags(), "ba");
	EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(SpellTest, UnregisteringAnUnknownReceiverEndsTheProgram)
{
	Init(2, 2);
	spells.RegisterReceiver(pRoot, 8, &Receive<'a'>);
	// Field and function match but the number does not, and that is enough to miss. The call runs
	// in a child process, since it ends the program.
	EXPECT_EXIT(spells.UnregisterReceiver(pRoot, 9, &Receive<'a'>), ::testing::ExitedWithCode(EXIT_FAILURE),
		"not registered");
}

TEST_F(SpellTest, DestroyFieldGivesEverythingBack)
{
	Init(3, 3);
	CSpellField* pA = Child(nullptr, "A");
	CSpellField* pA1 = Child(pA, "A1");
	spells.RegisterReceiver(pA, 4, &Receive<'a'>);
	spells.RegisterReceiver(pA, SPELL_ALL_CATCH, &Receive<'a'>);
	spells.RegisterReceiver(pA1, 4, &Receive<'b'>);

	spells.DestroyField(pA);
	// Destroying a field detaches its children but does not destroy them: A1 keeps its receiver
	// and answers a cast made at it.
	EXPECT_EQ(pA1->pConnect_, nullptr);
	spells.Cast(nullptr, 4, nullptr);
	EXPECT_EQ(Tags(), "");
	spells.Cast(pA1, 4, nullptr);
	EXPECT_EQ(Tags(), "b");
	spells.DestroyField(pA);
	EXPECT_EQ(asserts.Exprs(), std::vector<std::string>{"pField->bUse"});

	// The field and both receivers can be had again.
	asserts.Clear();
	CSpellField* pC = Child(nullptr, "C");
	EXPECT_EQ(pC, pA);
	// A1 still holds one of the three receivers, so these two calls need both of A's back, the one
	// from its catch-all list included.
	spells.RegisterReceiver(pC, 4, &Receive<'c'>);
	spells.RegisterReceiver(pC, 4, &Receive<'c'>);
	gCalls.clear();
	spells.Cast(nullptr, 4, nullptr);
	EXPECT_EQ(Tags(), "cc");
	EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(SpellTest, ListsCannotChangeWhileACastWalksThem)
{
	Init(2, 2);
	spells.RegisterReceiver(pRoot, 7, &RegisterDuringCast);
	spells.Cast(nullptr, 7, nullptr);
	EXPECT_EQ(Tags(), "R");
	EXPECT_TRUE(asserts.Has("0==m_atomicCount"));
	gCalls.clear();
	// A second cast shows that X was not added late, after the first walk had ended.
	spells.Cast(nullptr, 7, nullptr);
	EXPECT_EQ(Tags(), "R");
	// The refused receiver went back: one is still free.
	asserts.Clear();
	spells.RegisterReceiver(pRoot, 1, &Receive<'z'>);
	EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(SpellTest, NothingHappensBeforeInit)
{
	// Cast returns silently without a pool, while FindField reports its missing result.
	spells.Cast(nullptr, 5, nullptr);
	EXPECT_EQ(spells.FindField("ROOT"), nullptr);
	EXPECT_EQ(asserts.Exprs(), std::vector<std::string>{"pRet"});
}

// A system whose pool belongs to a process.
class SpellOwnerTest : public KernelTest {
protected:
	static void Idle(TCB*) {}

	CProcess* StartArea()
	{
		Start("P_AREA", &Idle);
		GosUpdate();
		return Find("P_AREA");
	}

	CSpellCastingSystem spells;
	CAssertCapture asserts;
};

TEST_F(SpellOwnerTest, TheSystemForgetsItsFieldsWhenTheProcessDies)
{
	gCalls.clear();
	CProcess* pArea = StartArea();
	ASSERT_NE(pArea, nullptr);
	spells.Init(2, 8, &pArea->cMcb);
	CSpellField* pRoot = spells.FindField("ROOT");
	spells.RegisterReceiver(pRoot, 69, &Receive<'a'>);
	spells.Cast(nullptr, 69, nullptr);
	EXPECT_EQ(Tags(), "a");

	// The process is gone after the next update, and its pool with it.
	KillProcess("P_AREA", 0);
	GosUpdate();
	ASSERT_EQ(Find("P_AREA"), nullptr);
	CProcess* pNext = StartArea();
	ASSERT_NE(pNext, nullptr);
	// The new pool therefore has the old one's address, and comparing pool addresses would not
	// reveal that the fields are gone.
	EXPECT_EQ(pNext, pArea);  // the new process took the old one's place
	// Garbage over all the new pool's free memory, where the old fields were.
	uint32_t nUsed = 0, nFree = 0;
	pNext->cMcb.GetUsage(&nUsed, &nFree);
	// One unit is left for what the pool adds to each block.
	const size_t nBytes = (nFree - 1) * MEM_UNIT_SZ;
	void* pJunk = pNext->cMcb.Alloc(nBytes);
	ASSERT_NE(pJunk, nullptr);
	std::memset(pJunk, 0xA5, nBytes);
	const uintptr_t nRoot = reinterpret_cast<uintptr_t>(pRoot);
	// Makes sure that the old root lies inside the garbage; otherwise the calls below would prove
	// nothing.
	EXPECT_TRUE(nRoot >= reinterpret_cast<uintptr_t>(pJunk) && nRoot < reinterpret_cast<uintptr_t>(pJunk) + nBytes);

	gCalls.clear();
	spells.Cast(nullptr, 69, nullptr);
	spells.Cast(pRoot, 69, nullptr);
	spells.Link(nullptr, pRoot);
	spells.Unlink(pRoot);
	spells.DestroyField(pRoot);
	// With a live pool an unknown receiver ends the program; once the pool has died the call
	// returns quietly.
	spells.UnregisterReceiver(pRoot, 69, &Receive<'a'>);
	EXPECT_EQ(asserts.Count(), 0u);
	spells.RegisterReceiver(pRoot, 69, &Receive<'a'>);
	EXPECT_EQ(spells.FindField("ROOT"), nullptr);
	EXPECT_EQ(gCalls.size(), 0u);
	EXPECT_EQ(asserts.Exprs(), (std::vector<std::string>{"pRecv", "pRet"}));

	// The junk took the pool's free memory, which the second Init needs.
	pNext->cMcb.Free(pJunk);
	spells.Init(2, 8, &pNext->cMcb);
	spells.RegisterReceiver(spells.FindField("ROOT"), 69, &Receive<'b'>);
	spells.Cast(nullptr, 69, nullptr);
	EXPECT_EQ(Tags(), "b");
}

}  // namespace
