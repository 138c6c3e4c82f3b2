/*
 * Keeps a tree of named fields and passes a cast spell from one field down through the fields
 * linked below it. Init draws the field and receiver nodes from one memory pool; later calls move
 * nodes between the two node pools and the lists of the fields. That memory can vanish with its
 * process, so these calls start with ForgetDeadPool. A list that is being walked may refuse a
 * removal, so a node's prev is checked before the node is recycled.
 */
#include "system/spellcasting/spellcastingsystem.h"

#include <cstring>

#include "platform/debugout.h"
#include "system/gosassert.h"
#include "system/gosexit.h"
#include "system/process.h"

namespace {

const char* const ROOT_NAME = "ROOT";

// Climbs the pConnect_ chain, counting pField itself. The climb ends because Link refuses loops.
bool IsLinkedUnder(const CSpellField* pField, const CSpellField* pAncestor)
{
	for (const CSpellField* p = pField; p; p = p->pConnect_)
		if (p == pAncestor) return true;
	return false;
}

}  // namespace

CSpellCastingSystem::CSpellCastingSystem()
	: pRootField_(nullptr), pMcb_(nullptr), cOwner_{nullptr, 0}
{
}

// The owner must be recorded before CreateField, which runs ForgetDeadPool: an owner left from an
// earlier Init could be dead and wipe the new pools. ROOT uses one node, so nFieldNum 10 leaves 9
// fields for callers.
void CSpellCastingSystem::Init(uint16_t nFieldNum, uint16_t nRecvNum, CMcb* pMcb)
{
	pMcb_ = pMcb;
	cOwner_ = MakeProcessRef(FindPoolOwner(pMcb));
	cFieldPool_.Init(nFieldNum, pMcb);
	cRecvPool_.Init(nRecvNum, pMcb);
	pRootField_ = CreateField(ROOT_NAME);
}

bool CSpellCastingSystem::IsOwnerAlive() const
{
	CProcess* pOwner = ResolveProcessRef(cOwner_);
	return pOwner && &pOwner->cMcb == pMcb_;
}

void CSpellCastingSystem::ForgetDeadPool()
{
	// With no process recorded there is nothing to outlive. Clearing cOwner_ below makes later
	// calls stop here too.
	if (!cOwner_.pProcess || IsOwnerAlive()) return;
	cFieldPool_.Init(0, nullptr);
	cRecvPool_.Init(0, nullptr);
	pRootField_ = nullptr;
	pMcb_ = nullptr;
	cOwner_ = ProcessRef{nullptr, 0};
}

CSpellField* CSpellCastingSystem::CreateField(const char* pName)
{
	ForgetDeadPool();
	CSpellField* pField = cFieldPool_.PopNode();
	if (!GOS_VERIFY(pField)) return nullptr;
	// Clear resets bUse, so it has to come before the mark. The field starts unlinked, and a cast
	// at ROOT misses it until Link.
	pField->Clear();
	pField->bUse = 1;
	pField->SetName(pName);
	return pField;
}

CSpellField* CSpellCastingSystem::FindField(const char* pName)
{
	ForgetDeadPool();
	CSpellField* pRet = nullptr;
	if (pRootField_ && std::strcmp(pName, ROOT_NAME) == 0) {
		pRet = pRootField_;
	} else if (pRootField_) {
		CStructEntryTable<CSpellFieldLink, 1>::Iterator cIt;
		// Stops at the first match, so of two children with one name the earlier in the list wins.
		for (CSpellFieldLink* p = cIt.Begin(&pRootField_->cChildren, 0); p && !pRet; p = cIt.Next())
			if (p->pField->IsNamed(pName)) pRet = p->pField;
		cIt.End();
	}
	GOS_ASSERT(pRet);
	return pRet;
}

void CSpellCastingSystem::RegisterReceiver(CSpellField* pField, uint32_t spell, SpellFunc pFunc)
{
	ForgetDeadPool();
	if (!GOS_VERIFY(spell< RECEIVER_MAX)) return;
	if (!GOS_VERIFY(pField)) return;
	CSpellReceiver* pRecv = cRecvPool_.PopNode();
	if (!GOS_VERIFY(pRecv)) return;
	pRecv->pFunc = pFunc;
	// A refused node goes back to the pool, or it would be lost. A function registered twice takes
	// two nodes and is called twice.
	if (!pField->cReceivers.Insert(pRecv, (int)spell)) cRecvPool_.PushNode(pRecv);
}

void CSpellCastingSystem::UnregisterReceiver(CSpellField* pField, uint32_t spell, SpellFunc pFunc)
{
	ForgetDeadPool();
	if (!IsInit()) return;
	if (!GOS_VERIFY(spell< RECEIVER_MAX)) return;
	CSpellReceiver* pFound = nullptr;
	CStructEntryTable<CSpellReceiver, RECEIVER_MAX>::Iterator cIt;
	for (CSpellReceiver* p = cIt.Begin(&pField->cReceivers, (int)spell); p && !pFound; p = cIt.Next())
		if (p->pFunc == pFunc) pFound = p;
	cIt.End();
	// An unknown receiver is treated as fatal, not ignored.
	if (!pFound) {
		PlatformDebugOutput("CSpellCastingSystem::UnregisterReceiver: the receiver is not registered\n");
		GosExitFailure();
	}
	pField->cReceivers.Remove(pFound);
	// A prev still set means the node is still in the list; pushing it then would put a linked
	// node in the free list.
	if (!pFound->prev) cRecvPool_.PushNode(pFound);
}

void CSpellCastingSystem::Cast(CSpellField* pField, uint32_t spell, void* pParam)
{
	ForgetDeadPool();
	if (!IsInit()) return;
	if (!GOS_VERIFY(spell< RECEIVER_MAX)) return;
	CSpellField* pAt = pField ? pField : pRootField_;
	if (pAt) pAt->CastDown(pAt, spell, pParam);
}

void CSpellCastingSystem::Link(CSpellField* pField, CSpellField* pLinkfield)
{
	ForgetDeadPool();
	if (!IsInit()) return;
	if (!pField) pField = pRootField_;
	if (!GOS_VERIFY(pField)) return;
	if (!GOS_VERIFY(pRootField_!=pLinkfield)) return;
	if (!GOS_VERIFY(pField != pLinkfield)) return;
	// A field has one parent at a time, so moving it takes an Unlink first.
	if (!GOS_VERIFY(NULL==pLinkfield->pConnect_)) return;
	// Linking a field under its own subtree would make casts run for ever.
	const bool bLoop = IsLinkedUnder(pField, pLinkfield);
	// With B under A, linking A under B climbs from B to A and is refused.
	if (!GOS_VERIFY(!bLoop)) return;
	if (pField->cChildren.Insert(&pLinkfield->cLink, 0)) pLinkfield->pConnect_ = pField;
}

void CSpellCastingSystem::Unlink(CSpellField* pUnlinkfield)
{
	ForgetDeadPool();
	if (!IsInit()) return;
	if (!GOS_VERIFY(pUnlinkfield->pConnect_)) return;
	pUnlinkfield->pConnect_->cChildren.Remove(&pUnlinkfield->cLink);
	if (!pUnlinkfield->cLink.prev) pUnlinkfield->pConnect_ = nullptr;
}

void CSpellCastingSystem::DestroyField(CSpellField* pField)
{
	ForgetDeadPool();
	if (!IsInit()) return;
	// Clear has zeroed bUse on a destroyed field, so a second destroy stops here.
	if (!GOS_VERIFY(pField->bUse)) return;
	// A field whose lists, or whose parent's child list, are being walked stays.
	const bool bWalked = pField->cChildren.GetAtomicCount() || pField->cReceivers.GetAtomicCount() ||
		(pField->pConnect_ && pField->pConnect_->cChildren.GetAtomicCount());
	if (!GOS_VERIFY(!bWalked)) return;
	// Must come before Clear, which wipes the pConnect_ that Unlink needs.
	if (pField->pConnect_) Unlink(pField);
	while (CSpellFieldLink* pChild = pField->cChildren.PopFront(0)) pChild->pField->pConnect_ = nullptr;
	for (uint32_t n = 0; n < RECEIVER_MAX; n++)
		while (CSpellReceiver* pRecv = pField->cReceivers.PopFront((int)n)) cRecvPool_.PushNode(pRecv);
	pField->Clear();
	cFieldPool_.PushNode(pField);
	// Without a root, a cast to NULL does nothing and FindField finds nothing.
	if (pField == pRootField_) pRootField_ = nullptr;
}
