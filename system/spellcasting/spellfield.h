#pragma once

#include <cstdint>

#include "system/memory/structentrytable.h"

class CSpellField;

constexpr uint32_t RECEIVER_MAX = 256;   // spell numbers 0..255
constexpr uint32_t SPELL_ALL_CATCH = 0;  // receivers of every spell; never cast itself
constexpr int SPELLFIELD_NAME_SZ = 25;

// What a receiver is called with.
struct SpellMsg {
	int32_t nSpell;
	void* pParam;          // passed through from the cast
	CSpellField* pField;   // the field whose receiver is called
	CSpellField* pOrigin;  // the field the cast started at
};

typedef void (*SpellFunc)(const SpellMsg* pMsg);

struct CSpellReceiver {
	CSpellReceiver* next = nullptr;
	CSpellReceiver* prev = nullptr;
	SpellFunc pFunc = nullptr;
};

// A field's place in the child list of the field it is linked under.
struct CSpellFieldLink {
	CSpellFieldLink* next = nullptr;
	CSpellFieldLink* prev = nullptr;
	CSpellField* pField = nullptr;
};

// A named node of the spell tree with its receivers, one list per spell.
class CSpellField {
public:
	CSpellField();
	CSpellField(const CSpellField&) = delete;
	CSpellField& operator=(const CSpellField&) = delete;

	// Not in use, linked nowhere, no children, no receivers.
	void Clear();
	// Keeps the first 25 bytes; a name of 25 or more has no NUL.
	void SetName(const char* pName);
	bool IsNamed(const char* pName) const;
	// Calls the catch-all receivers, then those of the spell, then every child.
	void CastDown(CSpellField* pOrigin, uint32_t spell, void* pParam);

	CSpellFieldLink cLink;
	CSpellField* next;  // free list of the field pool
	CSpellField* prev;
	int32_t bUse;
	CSpellField* pConnect_;
	char name[SPELLFIELD_NAME_SZ];
	CStructEntryTable<CSpellFieldLink, 1> cChildren;
	CStructEntryTable<CSpellReceiver, RECEIVER_MAX> cReceivers;

private:
	void CallReceivers(uint32_t nList, const SpellMsg& msg);
};
