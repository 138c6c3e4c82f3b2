#pragma once

#include <cstddef>

// Clears nBytes at p. The whole pages among them go back to the kernel,
// which gives them zero when they are next touched, so clearing a block that
// was never touched touches nothing. p lies in private memory (a pool's
// arena, the heap, a stack), never in a mapped file. For blocks made once:
// a page given back costs a page fault when used again.
void ZeroBlock(void* p, size_t nBytes);
