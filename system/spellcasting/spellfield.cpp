/*
 * Holds one field's name, receivers and children, and carries a cast through them depth first.
 * Each field builds its own message, while the origin is handed down unchanged.
 */
#include "system/spellcasting/spellfield.h"

#include <cstring>

#include "system/gosassert.h"

CSpellField::CSpellField() : next(nullptr), prev(nullptr), bUse(0), pConnect_(nullptr), name{}
{
	// Leads from a parent's child list back to the field. Clear leaves it alone, so it holds
	// across reuse.
	cLink.pField = this;
}

void CSpellField::Clear()
{
	cLink.next = cLink.prev = nullptr;
	bUse = 0;
	pConnect_ = nullptr;
	cChildren.Init();
	cReceivers.Init();
}

void CSpellField::SetName(const char* pName)
{
	std::memset(name, 0, sizeof(name));
	std::memcpy(name, pName, strnlen(pName, sizeof(name)));
}

bool CSpellField::IsNamed(const char* pName) const
{
	// The bound is needed because a full name has no NUL; names that share their first 25 bytes
	// count as equal.
	return std::strncmp(name, pName, SPELLFIELD_NAME_SZ) == 0;
}

void CSpellField::CallReceivers(uint32_t nList, const SpellMsg& msg)
{
	CStructEntryTable<CSpellReceiver, RECEIVER_MAX>::Iterator cIt;
	for (CSpellReceiver* pRecv = cIt.Begin(&cReceivers, (int)nList); pRecv; pRecv = cIt.Next())
		pRecv->pFunc(&msg);
	cIt.End();
}

void CSpellField::CastDown(CSpellField* pOrigin, uint32_t spell, void* pParam)
{
	if (!GOS_VERIFY(spell!=SPELL_ALL_CATCH)) return;
	if (!GOS_VERIFY(spell<RECEIVER_MAX)) return;
	const SpellMsg msg{(int32_t)spell, pParam, this, pOrigin};
	CallReceivers(SPELL_ALL_CATCH, msg);
	CallReceivers(spell, msg);
	CStructEntryTable<CSpellFieldLink, 1>::Iterator cIt;
	for (CSpellFieldLink* pChild = cIt.Begin(&cChildren, 0); pChild; pChild = cIt.Next())
		pChild->pField->CastDown(pOrigin, spell, pParam);
	cIt.End();
}
