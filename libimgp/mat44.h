#pragma once

// 4x4 float matrix, m[row][column], stored row by row. Points are column
// vectors: p' = M p, translation in column 3.
struct Mat44 {
	float m[4][4];
};

struct Vec3 {
	float x, y, z;
	Vec3() : x(0), y(0), z(0) {}
	Vec3(float fx, float fy, float fz) : x(fx), y(fy), z(fz) {}
};
