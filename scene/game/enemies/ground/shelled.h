#pragma once

#include "scene/game/enemies/mons.h"

// The shelled enemies: kinds that pull into a shell for a while when struck
// and yield only to explosions. What they share is written once; each kind's
// row carries its numbers and its look in the shell.

struct ShelledKind {
	MonsKind cMons;
	TaskFunc pWithdraw = nullptr;  // the state in the shell
	int16_t nShellFrames = 0;      // it comes out when the counter passes this
	// The look in the shell (bIn) and out of it again.
	void (*pShowShell)(CMons& m, bool bIn) = nullptr;
};

// A player attack in the hit word whose kinds hold an explosion.
bool IsExplosionHit(const CMons& m, uint32_t nHitWord);

// Into the shell: the row's look, SE_CLINK, counter 0, the hit area among
// the neutral ones, the row's shell state.
void WithdrawIntoShell(TCB* pTcb, CMons& m, const ShelledKind& k);
// A frame in the shell: counter + 1, and past the row's frames the look out
// of it, the hit area among the enemies again and the row's walk (true),
// counting on or afresh by the row.
bool CountInShell(TCB* pTcb, CMons& m, const ShelledKind& k);
