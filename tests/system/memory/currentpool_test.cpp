/*
 * Checks that the current pool is the global process's by default, that of a child while a context
 * scope names it, and the global one again when the scope ends.
 */
#include <gtest/gtest.h>

#include "system/gos.h"
#include "system/memory/currentpool.h"
#include "system/process.h"
#include "tests/fixtures/kerneltest.h"

namespace {

using CurrentPoolTest = KernelTest;

TEST_F(CurrentPoolTest, FollowsTheCurrentProcess)
{
	Start("CHILD", &Idle);
	GosUpdate();
	CProcess* pChild = Find("CHILD");
	ASSERT_NE(pChild, nullptr);
	EXPECT_EQ(CurrentPool(), &GosGetGlobal()->cMcb);
	{
		CContextScope scope(pChild);
		EXPECT_EQ(CurrentPool(), &pChild->cMcb);
	}
	EXPECT_EQ(CurrentPool(), &GosGetGlobal()->cMcb);
}

}  // namespace
