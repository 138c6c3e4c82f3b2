#pragma once

#include <cstdint>

// 8-way directions: 0 right, then clockwise on screen to 7 up-right
// ("IVAL_R" .. "IVAL_RU"); direction d points at d * 45 degrees.
constexpr int DIR8_R = 0;
constexpr int DIR8_RD = 1;
constexpr int DIR8_D = 2;
constexpr int DIR8_LD = 3;
constexpr int DIR8_L = 4;
constexpr int DIR8_LU = 5;
constexpr int DIR8_U = 6;
constexpr int DIR8_RU = 7;
constexpr int DIR8_MAX = 8;

// One step of a direction table: pixels per frame in 14-bit fixed point.
struct CDirStep {
	int32_t dx;
	int32_t dy;
};

// Angle of each 8-way direction, and the steps of 0.25, 0.4, 0.65, 0.9, 1.2
// and 1.7 pixels per frame; filled by InitDirTables at start-up.
extern float gDirAngle[DIR8_MAX];
extern CDirStep gDirStep025[DIR8_MAX];
extern CDirStep gDirStep040[DIR8_MAX];
extern CDirStep gDirStep065[DIR8_MAX];
extern CDirStep gDirStep090[DIR8_MAX];
extern CDirStep gDirStep120[DIR8_MAX];
extern CDirStep gDirStep170[DIR8_MAX];
void InitDirTables();
