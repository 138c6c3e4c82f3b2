#include "platform/messagebox.h"

#include <string>

#include "platform/debugout.h"

void PlatformMessageBox(const char* pCaption, const char* pText)
{
	std::string line = "[";
	line += pCaption;
	line += "] ";
	line += pText;
	line += "\n";
	PlatformDebugOutput(line.c_str());
}
