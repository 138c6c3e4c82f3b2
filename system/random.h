#pragma once

#include <cstdint>

// The game's random numbers: a fixed table read from a position that advances
// once per update, so a frame's values depend on the frame and the call order.
constexpr int RANDOM_TABLE_MAX = 5;
constexpr int RANDOM_TABLE_SZ = 300;

int GetRandom();
uint8_t GetRandomN(uint8_t n);
float GetRandomF();
void StepRandom();
void SeedRandom(uint32_t nSeed);
void ResetRandom();
int SysRand();
