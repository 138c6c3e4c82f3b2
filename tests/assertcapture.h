/*
 * Installs itself as the assert hook while it lives and keeps each fired check's expression text
 * in order, so a test can count or look them up.
 */
#pragma once

#include <string>
#include <vector>

#include "system/gosassert.h"

// Collects the expression texts of the checks that fire while it lives.
class CAssertCapture {
public:
	CAssertCapture() { GosSetAssertHook(&CAssertCapture::Hook, this); }
	// Clears the hook instead of restoring an earlier one, so captures must not be nested.
	~CAssertCapture() { GosSetAssertHook(nullptr, nullptr); }
	CAssertCapture(const CAssertCapture&) = delete;
	CAssertCapture& operator=(const CAssertCapture&) = delete;

	const std::vector<std::string>& Exprs() const { return exprs_; }
	size_t Count() const { return exprs_.size(); }
	bool Has(const std::string& expr) const
	{
		for (const std::string& e : exprs_)
			if (e == expr) return true;
		return false;
	}
	void Clear() { exprs_.clear(); }

private:
	static void Hook(const char* pExpr, const char*, int, void* pUser)
	{
		static_cast<CAssertCapture*>(pUser)->exprs_.push_back(pExpr);
	}
	std::vector<std::string> exprs_;
};
