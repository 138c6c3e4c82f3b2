#include "tools/gamedata/scriptsource.h"

#include "platform/textcode.h"
#include "system/script/scriptcore/scriptcore.h"
#include "system/script/scriptcore/scrtext.h"
#include "tools/gamedata/sourcetext.h"

namespace {
constexpr size_t SCRIPT_LINE_MAX = LINEBUFF_SIZE - 2;  // without the LF and the NUL
constexpr size_t SCRIPT_TEXT_MAX = TEXTBUFF_SIZE - 1;  // the buffer ends with a NUL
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
		out += sjis + "\r\n";
		if (out.size() > SCRIPT_TEXT_MAX)
			source.Fail(nLine, "the script grows longer than " + std::to_string(SCRIPT_TEXT_MAX) + " bytes");
	}
	return out;
}
