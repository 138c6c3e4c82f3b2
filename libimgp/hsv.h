#pragma once

// The library's integer HSV: hue 0 .. 3071 around the colour circle (3072 is
// 0 again; hues outside wrap around), saturation and value 0 .. 510, two
// steps per 8-bit level. Both return 0.
int HsvToRgb(int nHue, int nSat, int nValue, int* pRed, int* pGreen, int* pBlue);
int RgbToHsv(int nRed, int nGreen, int nBlue, int* pHue, int* pSat, int* pValue);
