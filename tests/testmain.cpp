#include <gtest/gtest.h>

// A death test starts the test program afresh instead of forking it: a fork
// takes the audio device's thread's locks without the thread, and the
// child's exit would wait on one for ever.
int main(int argc, char** argv)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	testing::InitGoogleTest(&argc, argv);
	return RUN_ALL_TESTS();
}
