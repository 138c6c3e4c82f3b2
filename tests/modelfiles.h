#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "system/gos.h"
#include "system/process.h"
#include "tests/lebytes.h"

// Runs makemodel over a description file; true when it wrote base's files.
inline bool MakeModelFrom(const std::string& descPath, const std::string& base)
{
	const std::string command = std::string(MAKEMODEL_PATH) + " " + descPath + " " + base + " 2>/dev/null";
	return std::system(command.c_str()) == 0;
}

// The same over a description text, kept beside the files as base.txt.
inline bool MakeModel(const std::string& description, const std::string& base)
{
	std::ofstream(base + ".txt") << description;
	return MakeModelFrom(base + ".txt", base);
}

inline std::string ModelSource(const char* pName)
{
	return std::string(GAMEDATA_SOURCE_DIR) + "/models/" + pName;
}

inline std::string ReadBytes(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Units in use in the current process's pool.
inline uint32_t PoolUsed()
{
	uint32_t nUsed = 0, nFree = 0;
	GOS.GetContext()->cMcb.GetUsage(&nUsed, &nFree);
	return nUsed;
}

inline std::string LeFloat(float f)
{
	uint32_t n;
	static_assert(sizeof(n) == sizeof(f));
	__builtin_memcpy(&n, &f, sizeof(n));
	return Le32(n);
}
