#pragma once

#include <cstddef>
#include <cstdint>

// Block header: one 32-byte unit at the start of every block. prev and next
// are unit offsets from the start of the pool's area.
struct MemHead {
	uint32_t prev;
	uint32_t next;
	uint32_t size;       // units, header included; 0 in the end sentinel
	uint32_t flag;       // MEM_USE while handed out
	uint32_t magic[4];
};
static_assert(sizeof(MemHead) == 32, "a block header is one unit");

constexpr uint32_t MEM_USE = 1;
constexpr uint32_t MEM_UNIT_SZ = 32;
constexpr uint32_t MEM_NO_NEXT = 0xFFFFFFFFu;  // next of the end sentinel

// A fixed memory pool over an area it does not own: first fit in 32-byte units.
class CMcb {
public:
	CMcb();

	void Init(void* pStart, void* pEnd, uint32_t m1, uint32_t m2, uint32_t m3, uint32_t m4);
	void* Alloc(size_t nBytes);
	int Free(void* p);
	void GetUsage(uint32_t* pUsed, uint32_t* pFree) const;

	bool IsInit() const { return pEnd_ != nullptr; }
	// True when p is the data address of a block inside this pool's area.
	bool Contains(const void* p) const;

private:
	MemHead* At(uint32_t nUnit) const { return pFirst_ + nUnit; }
	uint32_t UnitOf(const MemHead* p) const { return (uint32_t)(p - pFirst_); }
	bool IsSentinel(const MemHead* p) const { return p == pEnd_; }
	bool HasMagic(const MemHead* p) const;
	void Absorb(MemHead* p);  // merges the free block after p into p

	MemHead* pFirst_;
	MemHead* pEnd_;
	MemHead* pLow_;  // a block with no free block before it: first fit starts there
	uint32_t nMagic_[4];
};

void* GosPoolAlloc(size_t nBytes, CMcb* pMcb);
int GosPoolFree(void* p, CMcb* pMcb);
