/*
 * Keeps the area as a chain of blocks linked by unit offsets and closed by a sentinel. Alloc
 * splits the first free block that fits, and Free merges a block with its free neighbours.
 * Handed-out headers carry the pool's four magic words, which Free compares before it changes the
 * chain.
 */
#include "system/memory/mcb.h"

#include <cstring>

#include "platform/debugout.h"
#include "system/gosassert.h"
#include "system/gosexit.h"

CMcb::CMcb() : pFirst_(nullptr), pEnd_(nullptr), pLow_(nullptr), nMagic_{0, 0, 0, 0} {}

void CMcb::Init(void* pStart, void* pEnd, uint32_t m1, uint32_t m2, uint32_t m3, uint32_t m4)
{
	const uint32_t nMemHeadSz = MEM_UNIT_SZ;
	char* pBegin = static_cast<char*>(pStart);
	ptrdiff_t lAreaSz = static_cast<char*>(pEnd) - pBegin;
	// Room for one header and the end sentinel, whole units only.
	long lByteSz = lAreaSz < 0 ? -1 : (long)((lAreaSz / MEM_UNIT_SZ) * MEM_UNIT_SZ) - (long)nMemHeadSz;
	if (!GOS_VERIFY(lByteSz>=nMemHeadSz)) {
		pFirst_ = pEnd_ = pLow_ = nullptr;
		return;
	}
	nMagic_[0] = m1;
	nMagic_[1] = m2;
	nMagic_[2] = m3;
	nMagic_[3] = m4;
	pFirst_ = reinterpret_cast<MemHead*>(pBegin);
	// A 1000-byte area holds 31 whole units: the sentinel takes unit 30 and the first free block
	// spans units 0 to 29.
	pEnd_ = reinterpret_cast<MemHead*>(pBegin + lByteSz);
	pLow_ = pFirst_;

	MemHead* pHead = pFirst_;
	pHead->prev = 0;
	pHead->next = UnitOf(pEnd_);
	pHead->size = UnitOf(pEnd_);
	pHead->flag = 0;
	std::memcpy(pHead->magic, nMagic_, sizeof(nMagic_));

	pEnd_->prev = 0;
	pEnd_->next = MEM_NO_NEXT;
	pEnd_->size = 0;
	pEnd_->flag = 0;
	std::memcpy(pEnd_->magic, nMagic_, sizeof(nMagic_));
}

bool CMcb::HasMagic(const MemHead* p) const
{
	return std::memcmp(p->magic, nMagic_, sizeof(nMagic_)) == 0;
}

bool CMcb::Contains(const void* p) const
{
	if (!IsInit() || !p) return false;
	const char* pc = static_cast<const char*>(p) - MEM_UNIT_SZ;
	const char* pBegin = reinterpret_cast<const char*>(pFirst_);
	const char* pStop = reinterpret_cast<const char*>(pEnd_);
	// Checks position and alignment only; a unit in the middle of a block passes too, so Free also
	// compares the magic words.
	return pc >= pBegin && pc < pStop && (pc - pBegin) % MEM_UNIT_SZ == 0;
}

void CMcb::Absorb(MemHead* p)
{
	MemHead* pNext = At(p->next);
	p->next = pNext->next;
	p->size += pNext->size;
	// The block after the swallowed one must point back to p, or a later Free would merge through
	// a header that no longer exists.
	At(p->next)->prev = UnitOf(p);
}

void* CMcb::Alloc(size_t nBytes)
{
	if (!IsInit()) {
		PlatformDebugOutput("CMcb::Alloc: the memory pool was never initialised\n");
		GosExitFailure();
	}
	// Rounds up to units and adds one for the header: 33 bytes take 2 + 1 = 3 units. The 64-bit
	// sum keeps a huge request from wrapping to a small one.
	const uint64_t nUnits = (uint64_t)nBytes / MEM_UNIT_SZ + ((uint64_t)nBytes % MEM_UNIT_SZ != 0) + 1;
	MemHead* pHit = nullptr;
	MemHead* pFirstFree = nullptr;
	for (MemHead* p = pLow_; !IsSentinel(p); p = At(p->next)) {
		if (p->flag & MEM_USE) continue;
		if (!pFirstFree) pFirstFree = p;
		if (p->size >= nUnits) {
			pHit = p;
			break;
		}
	}
	// Even a free block too small for this request must hold pLow_ back, since a smaller request
	// may fit it.
	pLow_ = pFirstFree ? pFirstFree : pEnd_;
	if (!pHit) {
		uint32_t nUsed = 0, nFree = 0;
		GetUsage(&nUsed, &nFree);
		GOS_ASSERT(!"空きメモリー領域がなかった ");
		return nullptr;
	}
	const uint32_t nOldNext = pHit->next;
	const uint32_t nNewNext = UnitOf(pHit) + (uint32_t)nUnits;
	pHit->size = (uint32_t)nUnits;
	pHit->next = nNewNext;
	pHit->flag = MEM_USE;
	std::memcpy(pHit->magic, nMagic_, sizeof(nMagic_));
	// An exact fit leaves the chain as it was. Otherwise the tail becomes a free block: 3 units
	// taken from 10 at unit 0 leave 7 at unit 3.
	if (nNewNext != nOldNext) {
		MemHead* pRest = At(nNewNext);
		pRest->prev = UnitOf(pHit);
		pRest->next = nOldNext;
		pRest->size = nOldNext - nNewNext;
		pRest->flag = 0;
		At(nOldNext)->prev = nNewNext;
		if (!IsSentinel(At(nOldNext)) && !(At(nOldNext)->flag & MEM_USE)) Absorb(pRest);
	}
	// The block just taken was the first free one, so the next search can start after it.
	if (pLow_ == pHit) pLow_ = At(pHit->next);
	return reinterpret_cast<char*>(pHit) + MEM_UNIT_SZ;
}

int CMcb::Free(void* p)
{
	if (!IsInit() || !p) {
		GOS_ASSERT(!"初期化されていません または、ポインタNULL");
		return 0;
	}
	// A pointer outside the area cannot carry this pool's words.
	if (!Contains(p) || !HasMagic(reinterpret_cast<MemHead*>(static_cast<char*>(p) - MEM_UNIT_SZ))) {
		GOS_ASSERT(!"マジックナンバーチェックエラー");
		return 0;
	}
	MemHead* now = reinterpret_cast<MemHead*>(static_cast<char*>(p) - MEM_UNIT_SZ);
	if (!GOS_VERIFY(now->flag & MEM_USE)) return 0;
	now->flag &= ~MEM_USE;
	MemHead* pNext = At(now->next);
	if (!IsSentinel(pNext) && !(pNext->flag & MEM_USE)) Absorb(now);
	// The first block's prev is 0, which is its own offset, so without this test it could be
	// merged with itself.
	if (now != pFirst_) {
		MemHead* pPrev = At(now->prev);
		if (!(pPrev->flag & MEM_USE)) {
			Absorb(pPrev);
			now = pPrev;
		}
	}
	// Uses the start of the merged block, which also moves pLow_ off a header that was just
	// absorbed.
	if (now < pLow_) pLow_ = now;
	return 1;
}

void CMcb::GetUsage(uint32_t* pUsed, uint32_t* pFree) const
{
	if (!IsInit() || !pUsed || !pFree) {
		GOS_ASSERT(!"MCBが、初期化されていません または、ポインタNULL");
		return;
	}
	*pUsed = 0;
	*pFree = 0;
	for (const MemHead* p = pFirst_; p < pEnd_; p = At(p->next)) {
		if (p->flag & MEM_USE) *pUsed += p->size;
		else *pFree += p->size;
	}
}

void* GosPoolAlloc(size_t nBytes, CMcb* pMcb)
{
	return pMcb->Alloc(nBytes);
}

int GosPoolFree(void* p, CMcb* pMcb)
{
	return pMcb->Free(p);
}
