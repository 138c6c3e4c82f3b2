/*
 * Joins the arguments with spaces and returns AppMain's result.
 */
#include <string>

#include "app/mainwnd.h"

int main(int argc, char** argv)
{
	std::string cmdLine;
	for (int i = 1; i < argc; ++i) {
		if (i > 1) cmdLine += ' ';
		cmdLine += argv[i];
	}
	return AppMain(cmdLine.c_str());
}
