/*
 * Makes a uniquely named directory on construction and deletes it on destruction; it can't be
 * copied, since two owners would delete the same directory.
 */
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// A fresh directory for one test, removed with everything in it.
class CTempDir {
public:
	CTempDir()
	{
		char path[] = "/tmp/vernoa_test_XXXXXX";
		// If mkdtemp fails, the path is empty and the destructor deletes nothing.
		path_ = mkdtemp(path) ? path : "";
	}
	~CTempDir()
	{
		std::error_code ec;
		if (!path_.empty()) std::filesystem::remove_all(path_, ec);
	}
	CTempDir(const CTempDir&) = delete;
	CTempDir& operator=(const CTempDir&) = delete;

	const std::string& Path() const { return path_; }
	std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
	std::string path_;
};
