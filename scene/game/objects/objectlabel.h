#pragma once

// Field objects run their labels as events: "*" with the object's name and a
// suffix ("" for the name alone, "_PUSH", "_ON" ...). An object placed
// without a name runs none.
void StartObjectLabel(const char* pName, const char* pSuffix);
