#pragma once

#include <cstdint>

class CImage16;
class CImage32;

// The temporaries of Scroll, kept in GLOBAL's pool from one call to the next
// and made again when the size asked changes; empty when that failed.
CImage32* ScrollTemporary32(int32_t nWidth, uint32_t nHeight);
CImage16* ScrollTemporary16(int32_t nWidth, uint32_t nHeight);
