#pragma once

#include <cstddef>

// The event label an enemy raises at death, kept in 17 bytes.
constexpr size_t MONS_LABEL_SZ = 17;

// The word may be a label: empty (none), or "*" and 1 to 11 characters, as
// long as a label line the script reader takes (a longer one is never found).
bool IsMonsLabel(const char* pWord);
// The label into the record's field, cut and terminated; null or empty gives none.
void CopyMonsLabel(char (&szLabel)[MONS_LABEL_SZ], const char* pWord);
