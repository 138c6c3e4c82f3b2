#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "libimgp/mat44.h"
#include "system/gosassert.h"

// Little-endian fields of a model file held in memory. A read past the end
// fails, and every read after a failure fails too and yields zeros.
class CModelIn {
public:
	CModelIn(const uint8_t* pData, size_t nSize) : p_(pData), nLeft_(nSize), bOk_(true) {}

	bool Int(int32_t* p);
	bool Uint(uint32_t* p);
	bool Float(float* p);
	bool Word(uint16_t* p);
	bool Byte(uint8_t* p);
	bool Bytes(void* p, size_t n);
	bool Vector(Vec3* p);
	bool Skip(size_t n) { return Take(n) != nullptr; }
	// A count, not negative, whose records, each at least nRecordBytes long,
	// fit into what is left of the file.
	bool Count(int32_t* pN, size_t nRecordBytes);
	// True when every read succeeded and the file has nothing left over.
	bool Finished() const { return bOk_ && nLeft_ == 0; }
	bool Ok() const { return bOk_; }

private:
	const uint8_t* Take(size_t n);

	const uint8_t* p_;
	size_t nLeft_;
	bool bOk_;
};

// The whole file; false when it cannot be opened or read, or is larger than
// any pool could hold.
bool ReadModelFile(const char* pPath, std::vector<uint8_t>* pData);

// Little-endian fields of a model file being written.
class CModelOut {
public:
	void Int(int32_t n) { Uint((uint32_t)n); }
	void Uint(uint32_t n);
	void Float(float f);
	void Word(uint16_t n);
	void Byte(uint8_t n) { data_.push_back(n); }
	void Bytes(const void* p, size_t n);
	void Vector(const Vec3& v);
	// Replaces the file with what was written; false when that failed.
	bool Save(const char* pPath) const;

private:
	std::vector<uint8_t> data_;
};

// Reads a whole model file with pRead into fresh records. When all of the file
// was read and nothing is left over, the target takes the records over (its
// old blocks stay in their pool) and the result is 1. Otherwise the fresh
// blocks go back to the pool, the target stays as it was and the result is 0;
// pOpenCheck is reported for a file that cannot be read.
template <class T>
int LoadModel(T* pTarget, const char* pPath, const char* pOpenCheck,
	std::type_identity_t<bool (*)(CModelIn*, T*)> pRead, std::type_identity_t<void (*)(T*)> pRelease)
{
	std::vector<uint8_t> data;
	if (!ReadModelFile(pPath, &data)) {
		GosAssertFailed(pOpenCheck, __FILE__, __LINE__);
		return 0;
	}
	T cLoaded;
	CModelIn cIn(data.data(), data.size());
	if (!pRead(&cIn, &cLoaded) || !cIn.Finished()) {
		GosAssertFailed("model file damaged", __FILE__, __LINE__);
		pRelease(&cLoaded);
		return 0;
	}
	pTarget->Swap(cLoaded);
	return 1;
}

// Writes what pWrite puts out; 1 when the whole file was replaced, else
// pOpenCheck is reported and the result is 0.
template <class T>
int SaveModel(const T& cSource, const char* pPath, const char* pOpenCheck,
	std::type_identity_t<void (*)(CModelOut*, const T&)> pWrite)
{
	CModelOut cOut;
	pWrite(&cOut, cSource);
	if (cOut.Save(pPath)) return 1;
	GosAssertFailed(pOpenCheck, __FILE__, __LINE__);
	return 0;
}
