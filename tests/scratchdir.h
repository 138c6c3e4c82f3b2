#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// The bytes of a file; empty for one that is missing or is no regular file.
inline std::string ReadFileBytes(const std::string& path)
{
	if (!std::filesystem::is_regular_file(path)) return "";
	std::ifstream in(path, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(in), {});
}

// A fresh temporary folder that is the working directory while it lives.
class CScratchDir {
public:
	explicit CScratchDir(const char* pPrefix = "vernoa_test")
	{
		std::string pattern = (std::filesystem::temp_directory_path() / pPrefix).string() + "_XXXXXX";
		if (mkdtemp(pattern.data())) dir_ = pattern;
		saved_ = std::filesystem::current_path();
		if (!dir_.empty()) std::filesystem::current_path(dir_);
	}
	~CScratchDir()
	{
		std::filesystem::current_path(saved_);
		if (!dir_.empty()) std::filesystem::remove_all(dir_);
	}
	CScratchDir(const CScratchDir&) = delete;
	CScratchDir& operator=(const CScratchDir&) = delete;

	bool IsMade() const { return !dir_.empty(); }
	// Writes a file in the folder and returns its full path.
	std::string Write(const std::string& name, const std::string& bytes) const
	{
		const std::string full = (dir_ / name).string();
		std::ofstream(full, std::ios::binary) << bytes;
		return full;
	}

private:
	std::filesystem::path dir_;
	std::filesystem::path saved_;
};
