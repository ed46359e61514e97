// Runs the program as a child process with the environment and switches a test gives, its
// output (stdout and stderr together) read through a pipe. Reading blocks on the pipe only. The
// tests read the log's lines from that output, so the program gets /VERBOSE (the whole log on
// standard output) unless the test asks for the terminal a player sees.
#pragma once
#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace ShellTest {

class ProgramRun {
 public:
  enum Terminal { kWholeLog, kAsAPlayerSeesIt };
  // env: variables to set ("" as a value unsets one); the rest is inherited.
  ProgramRun(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
             Terminal terminal = kWholeLog);
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  bool IsStarted() const { return m_Pid > 0; }
  // Reads until text has appeared (true) or the output ends (false).
  bool ReadUntil(const std::string& text);
  // Takes what output is there without waiting for more; false once the output has ended.
  bool ReadAvailable();
  void Signal(int signal);
  // Reads the rest of the output and waits for the exit; the exit code (-1: killed by a signal).
  int Finish();
  const std::string& GetOutput() const { return m_Output; }

 private:
  pid_t m_Pid = -1;
  int m_Fd = -1;
  std::string m_Output;
};

// The program's data tree as the build makes it.
std::string RuntimeTree();

}  // namespace ShellTest
