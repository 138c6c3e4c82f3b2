/*
 * Serves random numbers from tables built at compile time; table, position and count together pick
 * the next value, and StepRandom moves the position and restarts the count.
 */
#include "system/random.h"

#include <array>
#include <cstdlib>

namespace {

using RandomTable = std::array<uint16_t, RANDOM_TABLE_SZ>;

constexpr RandomTable MakeTable(uint32_t x)
{
	RandomTable table{};
	for (uint16_t& value : table) {
		// Unsigned wrap-around is part of the sequence. Seed 11 gives 4885154, whose upper half
		// makes the first value 74.
		x = x * 214013u + 2531011u;
		value = (uint16_t)((x >> 16) & 0x7FFF);
	}
	return table;
}

constexpr std::array<RandomTable, RANDOM_TABLE_MAX> RANDOM_TABLES = {
	MakeTable(11), MakeTable(12), MakeTable(13), MakeTable(14), MakeTable(15)};

int gnRandomTable = 0;
int gnRandomPos = 0;
int gnRandomCount = 0;

}  // namespace

int GetRandom()
{
	const int index = (gnRandomPos + gnRandomCount) % RANDOM_TABLE_SZ;
	++gnRandomCount;
	return RANDOM_TABLES[gnRandomTable][index];
}

RandomRun PeekRandom()
{
	return RandomRun{RANDOM_TABLES[gnRandomTable].data(), (gnRandomPos + gnRandomCount) % RANDOM_TABLE_SZ};
}

void SkipRandom(uint32_t n)
{
	// Reducing first avoids overflow: count 290 and n 620 give 290 + 20, hence 10.
	gnRandomCount = (int)(((uint32_t)gnRandomCount + n % RANDOM_TABLE_SZ) % RANDOM_TABLE_SZ);
}

uint8_t GetRandomN(uint8_t n)
{
	// Drawn even for n 0, so later values do not shift.
	const int value = GetRandom();
	return n == 0 ? 0 : (uint8_t)(value % n);
}

float GetRandomF()
{
	return GetRandom() / 32767.0f;
}

void StepRandom()
{
	if (++gnRandomPos >= RANDOM_TABLE_SZ) gnRandomPos = 0;
	gnRandomCount = 0;
}

void SeedRandom(uint32_t nSeed)
{
	gnRandomTable = (int)(nSeed % RANDOM_TABLE_MAX);
	gnRandomPos = (int)(nSeed % RANDOM_TABLE_SZ);
}

void ResetRandom()
{
	gnRandomTable = 0;
	gnRandomPos = 0;
	gnRandomCount = 0;
}

int SysRand()
{
	return std::rand();
}
