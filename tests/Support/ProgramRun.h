// Runs a program as a child process with the environment and switches a test gives, its
// output (stdout and stderr together) read through a pipe. Reading blocks on the pipe only, or
// up to a bounded guard where a test must not hang on a child that stops talking. The game's
// tests read the log's lines from that output, so the game gets /VERBOSE (the whole log on
// standard output) unless the test asks for the terminal a player sees; any other program (a
// server, a tool) is run with exactly the arguments given.
#pragma once
#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace ShellTest {

class ProgramRun {
 public:
  enum Terminal { kWholeLog, kAsAPlayerSeesIt };
  // The game (VUNKS_PROGRAM of the test's build). env: variables to set ("" as a value unsets
  // one); the rest is inherited.
  ProgramRun(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
             Terminal terminal = kWholeLog);
  // Any program: a path, or a name looked up in PATH when it holds no "/".
  ProgramRun(const std::string& program, const std::vector<std::string>& args,
             const std::map<std::string, std::string>& env);
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  bool IsStarted() const { return m_Pid > 0; }
  pid_t Pid() const { return m_Pid; }
  // Reads until text has appeared (true) or the output ends (false).
  bool ReadUntil(const std::string& text);
  // The same, giving up (false) once guardMs have passed without text appearing.
  bool ReadUntil(const std::string& text, int guardMs);
  // Reads until a whole line (ended by a line feed) starting with prefix has come, within
  // guardMs; its rest (after prefix, without the line feed) goes to rest.
  bool ReadLine(const std::string& prefix, int guardMs, std::string& rest);
  // Takes what output is there without waiting for more; false once the output has ended.
  bool ReadAvailable();
  void Signal(int signal);
  // Reads the rest of the output and waits for the exit; the exit code (-1: killed by a signal).
  int Finish();
  // The same, but a child whose output has not ended within guardMs is killed first.
  int FinishWithin(int guardMs);
  const std::string& GetOutput() const { return m_Output; }

 private:
  // Reads until done() holds (true), the output ends or the guard passes (false unless done()).
  template <class Done>
  bool ReadWithin(Done done, int guardMs);
  void Start(const std::string& program, const std::vector<std::string>& argv,
             const std::map<std::string, std::string>& env);
  pid_t m_Pid = -1;
  int m_Fd = -1;
  std::string m_Output;
};

// The program's data tree as the build makes it (tests built with VUNKS_RUNTIME_TREE).
std::string RuntimeTree();
// Writes to path the runtime tree's online configuration with its matchmaking host replaced, for
// the game's /ONLINECONFIG: "" names no relay, which the screens read as unreachable from their
// first question on (as a player whose relay cannot be reached sees them). False when the
// shipped configuration cannot be read or path cannot be written.
bool WriteOnlineConfigWithRelayHost(const std::string& path, const std::string& host);

// The switch that runs the game without a web service or an advert server: "/ONLINECONFIG:" and the shipped
// configuration, written into folder, with no web service in it. No request of the game then leaves the machine (the
// runtime tree's configuration names a service on loopback, which a test must not reach), and
// each fails at once, as offline.
std::string OfflineConfigSwitch(const std::string& folder);

}  // namespace ShellTest
