#include "tools/gamedata/scriptsource.h"

#include <algorithm>

#include "platform/textcode.h"
#include "system/script/scriptcore/cmddat.h"
#include "system/script/scriptcore/scriptcore.h"
#include "system/script/scriptcore/scrtext.h"
#include "tools/gamedata/sourcetext.h"

namespace {
constexpr size_t SCRIPT_LINE_MAX = LINEBUFF_SIZE - 2;  // without the LF and the NUL
constexpr size_t SCRIPT_TEXT_MAX = TEXTBUFF_SIZE - 1;  // the buffer ends with a NUL

// The reader takes the first words of every line but a "//" comment, each
// into a field of its width: a longer word fails the line, and a label
// search that passes it stops there.
void CheckWordWidths(const CSourceText& source, int nLine, const std::string& sjis)
{
	if (sjis.rfind("//", 0) == 0) return;
	size_t nAt = 0;
	for (int i = 0; i < CMDDAT_TOKEN_NUM; ++i) {
		nAt = sjis.find_first_not_of(" \t", nAt);
		if (nAt == std::string::npos) return;
		const size_t nEnd = std::min(sjis.find_first_of(" \t", nAt), sjis.size());
		const size_t nMax = CmdDat::TokenSize(i) - 1;
		if (nEnd - nAt > nMax)
			source.Fail(nLine, "word " + std::to_string(i + 1) + " is longer than " + std::to_string(nMax) + " bytes");
		nAt = nEnd;
	}
}
}  // namespace

std::string ConvertScript(CSourceText source)
{
	std::string out;
	std::string line;
	int nLine = 0;
	while (source.NextRawLine(&line, &nLine)) {
		std::string sjis;
		if (line.find('\0') != std::string::npos) source.Fail(nLine, "a NUL byte");
		if (line.find('\r') != std::string::npos) source.Fail(nLine, "a CR without an LF");
		if (!PlatformUtf8ToSjis(line.c_str(), &sjis)) source.Fail(nLine, "a character without a Shift-JIS form");
		if (sjis.size() > SCRIPT_LINE_MAX)
			source.Fail(nLine, "longer than " + std::to_string(SCRIPT_LINE_MAX) + " bytes");
		CheckWordWidths(source, nLine, sjis);
		out += sjis + "\r\n";
		if (out.size() > SCRIPT_TEXT_MAX)
			source.Fail(nLine, "the script grows longer than " + std::to_string(SCRIPT_TEXT_MAX) + " bytes");
	}
	return out;
}
