#pragma once

#include <cstdint>

#include "system/processref.h"

#include "system/memory/mcb.h"
#include "system/memory/nodepool.h"
#include "system/spellcasting/spellfield.h"

class CProcess;

// Delivers numbered spells over a tree of named fields. Both pools are one
// block each of the memory pool given to Init and live as long as it does.
// When that pool is a process's, the system remembers the process and the
// magic words of its pool: once the process is gone (or another took its
// place) every call first forgets the fields and receivers, so nothing
// reaches freed memory. A pool of no process is the caller's to keep alive.
class CSpellCastingSystem {
public:
	CSpellCastingSystem();
	CSpellCastingSystem(const CSpellCastingSystem&) = delete;
	CSpellCastingSystem& operator=(const CSpellCastingSystem&) = delete;

	// Builds the pools in pMcb and creates the field "ROOT".
	void Init(uint16_t nFieldNum, uint16_t nRecvNum, CMcb* pMcb);

	CSpellField* CreateField(const char* pName);
	// "ROOT", or a direct child of it with that name.
	CSpellField* FindField(const char* pName);
	void RegisterReceiver(CSpellField* pField, uint32_t spell, SpellFunc pFunc);
	void UnregisterReceiver(CSpellField* pField, uint32_t spell, SpellFunc pFunc);
	// A NULL field means "ROOT".
	void Cast(CSpellField* pField, uint32_t spell, void* pParam);

	// pLinkfield goes under pField (NULL means "ROOT").
	void Link(CSpellField* pField, CSpellField* pLinkfield);
	void Unlink(CSpellField* pUnlinkfield);
	// Unlinks the field from its parent and its children, then frees it.
	void DestroyField(CSpellField* pField);

private:
	bool IsInit() const { return pMcb_ != nullptr; }
	void ForgetDeadPool();
	bool IsOwnerAlive() const;

	CNodePool<CSpellField> cFieldPool_;
	CSpellField* pRootField_;
	CNodePool<CSpellReceiver> cRecvPool_;
	CMcb* pMcb_;
	ProcessRef cOwner_;  // the process whose pool holds the fields
};
