/*
 * Builds the control words that a replay device plays, one per frame. LoadFile reads a whole file
 * and passes it to LoadText, which splits it into lines, has ParseRun check each run and gathers
 * the runs through AddRun in a separate tape. That tape replaces the current words only after the
 * last line has passed.
 */
#include "system/control/replaytape.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "system/control/controlid.h"
#include "system/control/ctldevreplay.h"

namespace {

constexpr size_t LINE_EXCERPT_MAX = 40;
constexpr size_t READ_CHUNK_SZ = 4096;

bool IsBlank(char c)
{
	return c == ' ' || c == '\t';
}

int HexDigit(char c)
{
	if (c >= '0' && c <= '9') return c - '0';
	if (c >= 'a' && c <= 'f') return c - 'a' + 10;
	if (c >= 'A' && c <= 'F') return c - 'A' + 10;
	return -1;
}

std::string Excerpt(const char* pLine, size_t nLen)
{
	std::string text;
	for (size_t i = 0; i < nLen && i < LINE_EXCERPT_MAX; ++i) {
		const unsigned char c = (unsigned char)pLine[i];
		text += c >= 0x20 && c < 0x7F ? (char)c : '?';
	}
	if (nLen > LINE_EXCERPT_MAX) text += "...";
	return text;
}

// One "COUNT WORD" line: null on success, else what is wrong with it.
const char* ParseRun(const char* p, const char* pEnd, uint32_t& nCount, uint32_t& nWord)
{
	while (p < pEnd && IsBlank(*p)) ++p;
	uint64_t nValue = 0;
	const char* pDigits = p;
	for (; p < pEnd && *p >= '0' && *p <= '9'; ++p) {
		nValue = nValue * 10 + (uint64_t)(*p - '0');
		// Tested after each digit, so nValue cannot overflow however long the number is: "1048577"
		// fails at its last digit.
		if (nValue > REPLAY_FRAME_MAX) return "the count is too large";
	}
	if (p == pDigits) return "the count is not a decimal number";
	if (p == pEnd || !IsBlank(*p)) return "expected a blank after the count";
	nCount = (uint32_t)nValue;
	while (p < pEnd && IsBlank(*p)) ++p;
	// A bare "0x" loses its prefix here and then fails for want of digits.
	if (pEnd - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) p += 2;
	nValue = 0;
	pDigits = p;
	for (; p < pEnd && HexDigit(*p) >= 0; ++p) {
		nValue = nValue * 16 + (uint64_t)HexDigit(*p);
		// The value is limited, not the number of digits, so leading zeros pass.
		if (nValue > CTLBIT_ALL) return "the word has bits beyond the controls (0x7FFF)";
	}
	if (p == pDigits) return "the word is not a hexadecimal number";
	nWord = (uint32_t)nValue;
	while (p < pEnd && IsBlank(*p)) ++p;
	return p == pEnd ? nullptr : "unexpected text after the word";
}

}  // namespace

bool CReplayTape::AddRun(uint32_t nCount, uint32_t nWord)
{
	// The tape never holds more than the limit, so the subtraction cannot wrap. A count of 0 adds
	// nothing and succeeds.
	if ((nWord & ~CTLBIT_ALL) || nCount > REPLAY_FRAME_MAX - words_.size()) return false;
	words_.insert(words_.end(), nCount, nWord);
	return true;
}

bool CReplayTape::AddWords(const uint32_t* pWords, size_t nWords)
{
	if (nWords > REPLAY_FRAME_MAX - words_.size()) return false;
	// All words are checked before the insert, so a bad one leaves nothing half added.
	for (size_t i = 0; i < nWords; ++i)
		if (pWords[i] & ~CTLBIT_ALL) return false;
	words_.insert(words_.end(), pWords, pWords + nWords);
	return true;
}

bool CReplayTape::LoadText(const char* pText, size_t nBytes, std::string& error)
{
	CReplayTape loaded;
	const char* const pEnd = pText + nBytes;
	unsigned nLine = 0;
	for (const char* pLine = pText; pLine < pEnd;) {
		const char* pLineEnd = static_cast<const char*>(std::memchr(pLine, '\n', (size_t)(pEnd - pLine)));
		if (!pLineEnd) pLineEnd = pEnd;
		// Taken before the '\r' bytes are trimmed, or the next line would start inside this line's
		// ending.
		const char* const pNextLine = pLineEnd + (pLineEnd < pEnd ? 1 : 0);
		while (pLineEnd > pLine && pLineEnd[-1] == '\r') --pLineEnd;
		++nLine;
		const char* p = pLine;
		while (p < pLineEnd && IsBlank(*p)) ++p;
		if (p < pLineEnd && *p != '#') {
			uint32_t nCount = 0;
			uint32_t nWord = 0;
			const char* pReason = ParseRun(pLine, pLineEnd, nCount, nWord);
			// Only the limit can make AddRun fail here, as ParseRun has already checked the word's
			// bits.
			if (!pReason && !loaded.AddRun(nCount, nWord)) pReason = "the replay passes the frame limit";
			if (pReason) {
				error = "line " + std::to_string(nLine) + ": " + pReason + ": \"" +
					Excerpt(pLine, (size_t)(pLineEnd - pLine)) + "\"";
				return false;
			}
		}
		pLine = pNextLine;
	}
	words_.swap(loaded.words_);
	return true;
}

bool CReplayTape::LoadFile(const char* pPath, std::string& error)
{
	std::FILE* pFile = std::fopen(pPath, "rb");
	if (!pFile) {
		error = std::string(pPath) + ": " + std::strerror(errno);
		return false;
	}
	std::string text;
	char chunk[READ_CHUNK_SZ];
	size_t nRead;
	while ((nRead = std::fread(chunk, 1, sizeof(chunk), pFile)) > 0) text.append(chunk, nRead);
	// The error flag has to be read before fclose ends the stream's life.
	const bool bFailed = std::ferror(pFile) != 0;
	std::fclose(pFile);
	if (bFailed) {
		error = std::string(pPath) + ": read error";
		return false;
	}
	if (!LoadText(text.data(), text.size(), error)) {
		error = std::string(pPath) + ": " + error;
		return false;
	}
	return true;
}

void CReplayTape::Attach(CCtlDevReplay& device)
{
	device.SetReplay(words_.data(), GetCount());
}
