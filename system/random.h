#pragma once

#include <cstdint>

// The game's random numbers: a fixed table read from a position that advances
// once per update, so a frame's values depend on the frame and the call order.
constexpr int RANDOM_TABLE_MAX = 5;
constexpr int RANDOM_TABLE_SZ = 300;

int GetRandom();
// What the next calls of GetRandom give, without taking them: the table in
// use from index nNext on, its end wrapping round to its start.
struct RandomRun {
	const uint16_t* pTable;
	int nNext;
};
RandomRun PeekRandom();
// Takes n values, as n calls of GetRandom would.
void SkipRandom(uint32_t n);
uint8_t GetRandomN(uint8_t n);
float GetRandomF();
void StepRandom();
void SeedRandom(uint32_t nSeed);
void ResetRandom();
int SysRand();
