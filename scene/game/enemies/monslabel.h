#pragma once

#include <cstddef>

// The event label an enemy raises at death: "*" and at most 15 more characters.
constexpr size_t MONS_LABEL_SZ = 17;

// The word may be a label: empty (none), or "*" and 1 to 15 characters.
bool IsMonsLabel(const char* pWord);
// The label into the record's field, cut and terminated; null or empty gives none.
void CopyMonsLabel(char (&szLabel)[MONS_LABEL_SZ], const char* pWord);
