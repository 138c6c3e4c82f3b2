/*
 * Tests a table of three buckets, in which entries are chained through their own next and prev
 * members, and the iterator that walks one bucket. A walk runs Begin, Next until null, then End,
 * and while it is open the table holds a count that makes it refuse changes. The tests first fix
 * the order and linking of entries, then what is refused, and last how the count behaves with
 * empty, nested and unbalanced walks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "system/memory/structentrytable.h"
#include "tests/fixtures/assertcapture.h"

namespace {

// The links sit after other members: the table reaches them by name.
struct Entry {
	int id = 0;
	Entry* next = nullptr;
	Entry* prev = nullptr;
};

typedef CStructEntryTable<Entry, 3> Table;

class StructEntryTableTest : public ::testing::Test {
protected:
	// Ids equal array indexes, so the list returned by Walk names the entries directly.
	StructEntryTableTest()
	{
		for (int i = 0; i < 4; i++) e[i].id = i;
	}

	// End is called even when Begin found nothing, because an empty walk raises the table's count
	// too; without it later inserts and removals would be refused.
	std::vector<int> Walk(int n)
	{
		std::vector<int> ids;
		Table::Iterator it;
		for (Entry* p = it.Begin(&table, n); p; p = it.Next()) ids.push_back(p->id);
		it.End();
		return ids;
	}

	Table table;
	Entry e[4];
	CAssertCapture asserts;
};

typedef std::vector<int> Ids;

TEST_F(StructEntryTableTest, BucketsKeepInsertionOrder)
{
	EXPECT_EQ(table.Insert(&e[0], 0), 1);
	EXPECT_EQ(table.Insert(&e[1], 2), 1);
	EXPECT_EQ(table.Insert(&e[2], 0), 1);
	EXPECT_EQ(table.Insert(&e[3], 0), 1);
	EXPECT_EQ(Walk(0), (Ids{0, 2, 3}));
	EXPECT_EQ(Walk(1), Ids{});
	EXPECT_EQ(Walk(2), Ids{1});
	// The ring runs backwards through prev as well.
	EXPECT_EQ(e[3].prev, &e[2]);
	EXPECT_EQ(e[2].prev, &e[0]);
	// The step back from the first entry lands on the bucket's own link, not on the last entry, so
	// it takes two steps to reach e[3].
	EXPECT_EQ(e[0].prev->prev, &e[3]);
	EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(StructEntryTableTest, RemoveUnlinksOnceAndKeepsTheRing)
{
	for (int i = 0; i < 3; i++) table.Insert(&e[i], 1);
	EXPECT_EQ(table.Remove(&e[1]), &e[1]);
	EXPECT_EQ(e[1].next, nullptr);
	EXPECT_EQ(e[1].prev, nullptr);
	EXPECT_EQ(Walk(1), (Ids{0, 2}));
	// Removing an entry that is already out still returns it and leaves its former neighbours as
	// they are.
	EXPECT_EQ(table.Remove(&e[1]), &e[1]);
	EXPECT_EQ(Walk(1), (Ids{0, 2}));
	table.Remove(&e[2]);
	table.Remove(&e[0]);
	EXPECT_EQ(Walk(1), Ids{});
	EXPECT_EQ(table.Insert(&e[1], 1), 1);
	EXPECT_EQ(Walk(1), Ids{1});
	EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(StructEntryTableTest, BucketOutsideRangeIsIgnored)
{
	// Valid buckets are 0 to 2, so 3 is the first one past the end.
	for (int n : {3, -1, 1000}) {
		EXPECT_EQ(table.Insert(&e[0], n), 0) << n;
		EXPECT_EQ(table.PopFront(n), nullptr) << n;
	}
	EXPECT_EQ(e[0].next, nullptr);
	EXPECT_EQ(e[0].prev, nullptr);
	table.Remove(&e[0]);
	EXPECT_EQ(e[0].next, nullptr);
	EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(StructEntryTableTest, InsertOfLinkedEntryIsRefused)
{
	table.Insert(&e[0], 0);
	table.Insert(&e[1], 0);
	// The check looks at the entry's own prev, not at the bucket asked for, so another bucket and
	// the same bucket are both refused.
	EXPECT_EQ(table.Insert(&e[0], 1), 0);
	EXPECT_TRUE(asserts.Has("NULL==pEntry->prev"));
	EXPECT_EQ(table.Insert(&e[0], 0), 0);
	EXPECT_EQ(Walk(0), (Ids{0, 1}));
	EXPECT_EQ(Walk(1), Ids{});
}

TEST_F(StructEntryTableTest, PopFrontTakesTheFirstEntry)
{
	table.Insert(&e[0], 2);
	table.Insert(&e[1], 2);
	EXPECT_EQ(table.PopFront(2), &e[0]);
	EXPECT_EQ(e[0].prev, nullptr);
	EXPECT_EQ(e[0].next, nullptr);
	EXPECT_EQ(table.PopFront(2), &e[1]);
	EXPECT_EQ(table.PopFront(2), nullptr);
	EXPECT_EQ(table.PopFront(0), nullptr);
}

TEST_F(StructEntryTableTest, InitForgetsEntriesWithoutTouchingThem)
{
	table.Insert(&e[0], 0);
	table.Insert(&e[1], 2);
	table.Init();
	for (int n = 0; n < 3; n++) EXPECT_EQ(Walk(n), Ids{}) << n;
	// Init resets the buckets alone, so old entries keep stale links. Insert refuses an entry
	// whose prev is set, which is why the unused e[2] goes in next.
	EXPECT_NE(e[0].next, nullptr);
	EXPECT_NE(e[1].prev, nullptr);
	EXPECT_EQ(table.Insert(&e[2], 0), 1);
	EXPECT_EQ(Walk(0), Ids{2});
}

TEST_F(StructEntryTableTest, EmptyWalkStillRaisesTheGuard)
{
	table.Insert(&e[0], 0);
	for (int n : {1, 3, -1}) {
		Table::Iterator it;
		EXPECT_EQ(it.Begin(&table, n), nullptr) << n;
		// Begin counts the walk for an empty bucket and for one out of range alike, so End is owed
		// in both cases.
		EXPECT_EQ(table.GetAtomicCount(), 1) << n;
		EXPECT_EQ(it.Next(), nullptr) << n;
		it.End();
		EXPECT_EQ(table.GetAtomicCount(), 0) << n;
	}
	EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(StructEntryTableTest, WalkEndsWithNull)
{
	table.Insert(&e[0], 0);
	Table::Iterator it;
	EXPECT_EQ(it.Next(), nullptr);
	EXPECT_EQ(it.Begin(&table, 0), &e[0]);
	EXPECT_EQ(it.Next(), nullptr);
	// Another Next after the end stays null and does not start the ring again.
	EXPECT_EQ(it.Next(), nullptr);
	it.End();
}

// One way to change the table: name labels a failure, and apply gets the table and the fixture's
// entry array, from which it picks its entry.
struct Change {
	const char* name;
	std::function<void(Table&, Entry*)> apply;
};

// Every change during a walk is refused and leaves bucket 0 as {e0, e1}.
TEST_F(StructEntryTableTest, ChangesDuringAWalkAreRefused)
{
	const Change changes[] = {
		{"Init", [](Table& t, Entry*) { t.Init(); }},
		{"Insert", [](Table& t, Entry* pE) { EXPECT_EQ(t.Insert(&pE[2], 1), 0); }},
		{"Remove", [](Table& t, Entry* pE) { EXPECT_EQ(t.Remove(&pE[1]), &pE[1]); }},
		{"PopFront", [](Table& t, Entry*) { EXPECT_EQ(t.PopFront(0), nullptr); }},
	};
	table.Insert(&e[0], 0);
	table.Insert(&e[1], 0);
	for (const Change& c : changes) {
		asserts.Clear();
		Table::Iterator it;
		// The walk is on bucket 2, which is empty, while the changes aim at buckets 0 and 1: the
		// count guards the whole table, not just the bucket being walked.
		it.Begin(&table, 2);
		c.apply(table, e);
		it.End();
		EXPECT_TRUE(asserts.Has("0==m_atomicCount")) << c.name;
		EXPECT_EQ(Walk(0), (Ids{0, 1})) << c.name;
		EXPECT_EQ(Walk(1), Ids{}) << c.name;
		// The refused Insert must leave e[2] unlinked, or the Insert after the loop would be
		// refused as well.
		EXPECT_EQ(e[2].prev, nullptr) << c.name;
	}
	asserts.Clear();
	EXPECT_EQ(table.Insert(&e[2], 1), 1);
	EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(StructEntryTableTest, NestedWalksCountOnce)
{
	for (int i = 0; i < 3; i++) table.Insert(&e[i], 0);
	std::vector<std::pair<int, int>> pairs;
	Table::Iterator outer;
	// Each iterator keeps its own position, so the inner walk does not disturb the outer one:
	// three entries give 3 * 3 = 9 pairs.
	for (Entry* a = outer.Begin(&table, 0); a; a = outer.Next()) {
		Table::Iterator inner;
		for (Entry* b = inner.Begin(&table, 0); b; b = inner.Next()) {
			EXPECT_EQ(table.GetAtomicCount(), 2);
			pairs.push_back({a->id, b->id});
		}
		inner.End();
		EXPECT_EQ(table.GetAtomicCount(), 1);
	}
	outer.End();
	EXPECT_EQ(table.GetAtomicCount(), 0);
	EXPECT_EQ(pairs.size(), 9u);
	EXPECT_EQ(pairs.front(), std::make_pair(0, 0));
	EXPECT_EQ(pairs.back(), std::make_pair(2, 2));
	EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(StructEntryTableTest, UnbalancedWalksAreReportedAndClosed)
{
	{
		// The iterator goes out of scope without End; its destructor reports that and takes the
		// count back to 0.
		Table::Iterator it;
		it.Begin(&table, 0);
	}
	EXPECT_TRUE(asserts.Has("NULL==m_pO"));
	EXPECT_EQ(table.GetAtomicCount(), 0);

	asserts.Clear();
	Table::Iterator it;
	// End without Begin is reported and must not take the count below 0.
	it.End();
	EXPECT_TRUE(asserts.Has("m_pO"));
	EXPECT_EQ(table.GetAtomicCount(), 0);

	// A second Begin closes the walk left open.
	asserts.Clear();
	it.Begin(&table, 0);
	it.Begin(&table, 1);
	EXPECT_TRUE(asserts.Has("NULL==m_pO"));
	// The count is 1 and not 2, since the first walk was closed before the second was counted.
	EXPECT_EQ(table.GetAtomicCount(), 1);
	it.End();
	EXPECT_EQ(table.GetAtomicCount(), 0);
}

}  // namespace
