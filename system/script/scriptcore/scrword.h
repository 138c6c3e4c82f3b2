#pragma once

#include <cstddef>
#include <cstdint>

// Signed decimal at the start of the text: optional sign, digits up to the
// first other character, 0 when there are none; held within 32 bits.
int32_t ScrReadInt(const char* p);
// The value of the digits among the first nMax characters, up to the first other one.
int32_t ScrReadDigits(const char* p, int nMax);
bool ScrHasPrefix(const char* p, const char* pPrefix);
bool ScrIsWord(const char* p, const char* pWord);

// The word of row n of a keyword table, none past its last.
template <class Row, size_t N>
const char* ScrRowWord(const Row (&rows)[N], size_t n)
{
	return n < N ? rows[n].pWord : nullptr;
}

// Words 1 and 2 of a command's form; none past the last form.
struct ScrFormWords {
	const char* pWord1;
	const char* pWord2;
};
template <class Row, size_t N>
ScrFormWords ScrRowForm(const Row (&rows)[N], size_t n)
{
	return n < N ? ScrFormWords{rows[n].pWord1, rows[n].pWord2} : ScrFormWords{nullptr, nullptr};
}
