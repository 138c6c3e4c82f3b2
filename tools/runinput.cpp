#include "tools/runinput.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/keystate.h"
#include "platform/mouse.h"
#include "system/control/controlid.h"
#include "system/control/replaytape.h"

namespace {

constexpr int32_t SCREEN_W = 160;
constexpr int32_t SCREEN_H = 120;

// A key named as the scripts name it, or an upper-case letter or a digit; 0 for none.
uint8_t KeyOf(const std::string& name)
{
	if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9')))
		return (uint8_t)name[0];
	const uint8_t nKey = GetKeyCode(name.c_str());
	const char* pName = GetKeyName(nKey);
	return pName && name == pName ? nKey : 0;
}

bool ParseCoordinate(const std::string& word, int32_t* pValue)
{
	char* pEnd = nullptr;
	errno = 0;
	const long n = std::strtol(word.c_str(), &pEnd, 10);
	if (word.empty() || *pEnd || errno || n < INT16_MIN || n > INT16_MAX) return false;
	*pValue = (int32_t)n;
	return true;
}

// The words after COUNT WORD: null, or what is wrong with them.
const char* ParseFields(std::istringstream& split, int32_t* pX, int32_t* pY, bool* pLeft, bool* pRight,
	std::bitset<256>* pKeys)
{
	std::string field;
	if (!(split >> field)) return nullptr;
	if (field == "mouse") {
		std::string x, y;
		if (!(split >> x >> y) || !ParseCoordinate(x, pX) || !ParseCoordinate(y, pY)) return "mouse needs X and Y";
		while (split >> field && (field == "left" || field == "right")) *(field == "left" ? pLeft : pRight) = true;
		if (!split) return nullptr;
	}
	if (field != "keys") return "expected mouse or keys";
	while (split >> field) {
		const uint8_t nKey = KeyOf(field);
		if (!nKey) return "unknown key";
		pKeys->set(nKey);
	}
	return nullptr;
}

}  // namespace

bool CRunInput::LoadFile(const char* pPath, CReplayTape& tape, std::string& error)
{
	std::ifstream in(pPath, std::ios::binary);
	if (!in) return tape.LoadFile(pPath, error);  // which names what is wrong
	std::string words;  // the tape's lines, as many as the file's
	std::vector<Run> runs;
	Run run = {};
	std::string line;
	for (int nLine = 1; std::getline(in, line); ++nLine) {
		std::istringstream split(line);
		std::string count, word;
		split >> count;
		if (count.empty() || count[0] == '#') {
			words += line + "\n";
			continue;
		}
		split >> word;
		// A line of a count and a word alone goes to the tape as it stands, so
		// the tape judges its blanks as it would without this loader.
		const bool bFields = !(split >> std::ws).eof();
		words += (bFields ? count + " " + word : line) + "\n";
		run.bLeft = run.bRight = false;
		run.keys.reset();
		if (const char* pWhy = ParseFields(split, &run.nX, &run.nY, &run.bLeft, &run.bRight, &run.keys)) {
			error = std::string(pPath) + ": line " + std::to_string(nLine) + ": " + pWhy + ": \"" + line + "\"";
			return false;
		}
		run.nEnd += (uint32_t)std::strtoul(count.c_str(), nullptr, 10);
		runs.push_back(run);
	}
	if (!tape.LoadText(words.data(), words.size(), error)) {
		error = std::string(pPath) + ": " + error;
		return false;
	}
	runs_.swap(runs);
	pCurrent_ = FindRun();
	return true;
}

void CRunInput::SetFrame(uint32_t nFrame)
{
	nFrame_ = nFrame;
	pCurrent_ = FindRun();
}

// Past the last run the pointer stays where it left it, with nothing held.
const CRunInput::Run* CRunInput::FindRun() const
{
	if (nFrame_ == 0 || runs_.empty()) return nullptr;
	const auto it =
		std::upper_bound(runs_.begin(), runs_.end(), nFrame_ - 1, [](uint32_t n, const Run& r) { return n < r.nEnd; });
	return it == runs_.end() ? nullptr : &*it;
}

bool CRunInput::ReadKey(int nKey, void* pUser)
{
	const Run* pRun = static_cast<const CRunInput*>(pUser)->pCurrent_;
	if (!pRun) return false;
	if (nKey == VKEY_LBUTTON) return pRun->bLeft;
	if (nKey == VKEY_RBUTTON) return pRun->bRight;
	return pRun->keys.test((size_t)nKey);
}

void CRunInput::ReadCursor(void*, PlatformCursor* pCursor, void* pUser)
{
	const CRunInput* pInput = static_cast<const CRunInput*>(pUser);
	const Run* pRun = pInput->pCurrent_;
	if (!pRun && pInput->nFrame_ > 0 && !pInput->runs_.empty()) pRun = &pInput->runs_.back();
	*pCursor = {pRun ? pRun->nX : 0, pRun ? pRun->nY : 0, SCREEN_W, SCREEN_H};
}

void CRunInput::Install()
{
	PlatformSetKeyStateReader(&CRunInput::ReadKey, this);
	PlatformSetCursorReader(&CRunInput::ReadCursor, this);
}

void CRunInput::Uninstall()
{
	PlatformSetKeyStateReader(nullptr, nullptr);
	PlatformSetCursorReader(nullptr, nullptr);
}
