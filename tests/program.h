#pragma once

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

// A program of its own, started in a folder with changes to the environment
// ("NAME=VALUE" sets, "-NAME" unsets), its output and error output in files.
// It is killed when the object goes, unless it has ended.
class CProgram {
public:
	CProgram(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& dir,
		const std::string& out, const std::string& err)
	{
		nPid_ = fork();
		if (nPid_ != 0) return;
		for (const std::string& change : env) {
			if (change[0] == '-') unsetenv(change.c_str() + 1);
			else putenv(strdup(change.c_str()));
		}
		const int nOut = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
		const int nErr = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
		if (nOut < 0 || nErr < 0 || chdir(dir.c_str()) != 0) _exit(126);
		dup2(nOut, 1);
		dup2(nErr, 2);
		std::vector<char*> argv;
		for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
		argv.push_back(nullptr);
		execvp(argv[0], argv.data());
		_exit(127);
	}
	~CProgram()
	{
		if (IsRunning()) {
			kill(nPid_, SIGKILL);
			waitpid(nPid_, nullptr, 0);
		}
	}
	CProgram(const CProgram&) = delete;
	CProgram& operator=(const CProgram&) = delete;

	pid_t Pid() const { return nPid_; }
	bool IsRunning() const { return nPid_ > 0 && nStatus_ < 0; }
	// Its exit code (128 and the signal for one that a signal ended) once it
	// ends within the seconds; -1 while it runs.
	int WaitFor(double fSeconds)
	{
		for (double fWaited = 0; IsRunning(); fWaited += POLL_SECONDS) {
			int nStatus = 0;
			if (waitpid(nPid_, &nStatus, WNOHANG) == nPid_)
				nStatus_ = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : 128 + WTERMSIG(nStatus);
			else if (fWaited >= fSeconds)
				break;
			else
				usleep((useconds_t)(POLL_SECONDS * 1e6));
		}
		return nStatus_;
	}

private:
	static constexpr double POLL_SECONDS = 0.02;
	pid_t nPid_ = -1;
	int nStatus_ = -1;
};
