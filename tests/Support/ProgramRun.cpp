/*
 * Forks a child whose stdout and stderr share one pipe and gathers what it prints in m_Output.
 * That buffer is searched from its beginning and never trimmed, so text found by one call is found
 * again by the next. m_Fd turns -1 once the output has ended, and m_Pid is -1 when there is no
 * child or it has been reaped. Finish drains the pipe before it waits, and the destructor kills a
 * child still unreaped. The free functions above the class write the JSON configurations handed to
 * the game.
 */
#include "ProgramRun.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

namespace ShellTest {

#ifdef VUNKS_RUNTIME_TREE
std::string RuntimeTree() { return VUNKS_RUNTIME_TREE; }

bool WriteOnlineConfigWithRelayHost(const std::string& path, const std::string& host) {
  std::ifstream in(RuntimeTree() + "/Contents/Resources/OnlineService.json");
  // With exceptions off, a missing or malformed file gives a discarded value, which the object
  // check turns into false.
  nlohmann::json config = nlohmann::json::parse(in, nullptr, false);
  if (!config.is_object()) return false;
  config["matchmakingHost"] = host;
  std::ofstream out(path);
  out << config.dump(2) << "\n";
  // Flushing here brings a failed write into the result; the destructor would lose it.
  return static_cast<bool>(out.flush());
}
#endif

std::string OfflineConfigSwitch(const std::string& folder) {
  const std::string path = folder + "/Offline.json";
  // The shipped configuration with the web service and the advert server taken out, so everything else (the relay
  // host above all, which the screens' online buttons and network icon follow) is as a player
  // has it; without the runtime tree, a configuration of that one entry.
  nlohmann::json config = nlohmann::json::object();
#ifdef VUNKS_RUNTIME_TREE
  std::ifstream in(RuntimeTree() + "/Contents/Resources/OnlineService.json");
  config = nlohmann::json::parse(in, nullptr, false);
  // Indexing a discarded value by key would throw, so an unreadable file falls back to an empty
  // object.
  if (!config.is_object()) config = nlohmann::json::object();
#endif
  config["webServiceHost"] = "";
  // No advert server either: the program never reaches one that scripts/servers may have
  // started on the shipped ports (adverts, images and the power-up's cooldown then fail at once).
  config["advertHost"] = "";
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // path is handed out.
  std::ofstream(path) << config.dump(2) << "\n";
  return "/ONLINECONFIG:" + path;
}

#ifdef VUNKS_PROGRAM
ProgramRun::ProgramRun(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                       Terminal terminal) {
  // By convention argv[0] is the program itself; the arguments follow it.
  std::vector<std::string> argv{VUNKS_PROGRAM};
  if (terminal == kWholeLog) argv.push_back("/VERBOSE");
  argv.insert(argv.end(), args.begin(), args.end());
  Start(VUNKS_PROGRAM, argv, env);
}
#endif

ProgramRun::ProgramRun(const std::string& program, const std::vector<std::string>& args,
                       const std::map<std::string, std::string>& env) {
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), args.begin(), args.end());
  Start(program, argv, env);
}

// When the pipe or the fork fails, m_Pid stays -1: IsStarted() is false and reads return false at
// once.
void ProgramRun::Start(const std::string& program, const std::vector<std::string>& args,
                       const std::map<std::string, std::string>& env) {
  // Everything the child needs is made before the fork: after it, only async-signal-safe calls.
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int fds[2];
  if (pipe(fds) != 0) return;
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return;
  }
  if (pid == 0) {
    close(fds[0]);
    dup2(fds[1], 1);
    dup2(fds[1], 2);
    close(fds[1]);
#ifdef VUNKS_SOURCE_DIR
    // The sanitizer builds' program leaves out what the system libraries keep and the races of
    // their own threads.
    setenv("LSAN_OPTIONS", "suppressions=" VUNKS_SOURCE_DIR "/tests/lsan.supp", 0);
    // The final 0 keeps a value the environment already has; the test's own env is applied
    // afterwards and overrides both.
    setenv("TSAN_OPTIONS", "suppressions=" VUNKS_SOURCE_DIR "/tests/tsan.supp", 0);
#endif
    for (const auto& [name, value] : env) {
      if (value.empty())
        unsetenv(name.c_str());
      else
        setenv(name.c_str(), value.c_str(), 1);
    }
    if (program.find('/') == std::string::npos)
      execvp(program.c_str(), argv.data());
    else
      execv(program.c_str(), argv.data());
    // Reached when exec fails. The parent still counts the child as started and sees exit code
    // 127.
    _exit(127);
  }
  // While the parent held this write end, read would never report the end of the output.
  close(fds[1]);
  m_Pid = pid;
  m_Fd = fds[0];
}

ProgramRun::~ProgramRun() {
  if (m_Pid > 0) {
    kill(m_Pid, SIGKILL);
    Finish();
  }
  if (m_Fd >= 0) close(m_Fd);
}

// Searching the whole buffer finds text split over two reads, such as "rea" then "dy", and text
// that came earlier needs no read.
bool ProgramRun::ReadUntil(const std::string& text) {
  char buffer[4096];
  while (m_Output.find(text) == std::string::npos) {
    if (m_Fd < 0) return false;
    const ssize_t n = read(m_Fd, buffer, sizeof buffer);
    if (n <= 0) {
      close(m_Fd);
      m_Fd = -1;
      return m_Output.find(text) != std::string::npos;
    }
    m_Output.append(buffer, static_cast<size_t>(n));
  }
  return true;
}

// The deadline is fixed once, so a child that keeps talking cannot extend it. done() is tested
// before the time, so output already gathered succeeds even with a guard of 0.
template <class Done>
bool ProgramRun::ReadWithin(Done done, int guardMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(guardMs);
  char buffer[4096];
  while (!done()) {
    if (m_Fd < 0) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{m_Fd, POLLIN, 0};
    // A timeout or an interrupting signal goes round again, where the remaining time is worked out
    // anew.
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    const ssize_t n = read(m_Fd, buffer, sizeof buffer);
    if (n <= 0) {
      close(m_Fd);
      m_Fd = -1;
      return done();
    }
    m_Output.append(buffer, static_cast<size_t>(n));
  }
  return true;
}

bool ProgramRun::ReadUntil(const std::string& text, int guardMs) {
  return ReadWithin([&] { return m_Output.find(text) != std::string::npos; }, guardMs);
}

bool ProgramRun::ReadLine(const std::string& prefix, int guardMs, std::string& rest) {
  // An unfinished last line is left for a later read: with prefix "port ", "port 54" keeps
  // waiting, and "port 5432" with its line feed gives "5432". The first matching line wins, also
  // on a repeated call.
  const auto whole = [&] {
    for (size_t start = 0; start < m_Output.size();) {
      const size_t end = m_Output.find('\n', start);
      if (end == std::string::npos) return false;
      if (m_Output.compare(start, prefix.size(), prefix) == 0 && end - start >= prefix.size()) {
        rest = m_Output.substr(start + prefix.size(), end - start - prefix.size());
        return true;
      }
      start = end + 1;
    }
    return false;
  };
  return ReadWithin(whole, guardMs);
}

bool ProgramRun::ReadAvailable() {
  char buffer[4096];
  while (m_Fd >= 0) {
    pollfd p{m_Fd, POLLIN, 0};
    // POLLHUP counts as readable: once the writers are gone, read returns 0 and the end is
    // noticed.
    if (poll(&p, 1, 0) <= 0 || !(p.revents & (POLLIN | POLLHUP))) return true;
    const ssize_t n = read(m_Fd, buffer, sizeof buffer);
    if (n <= 0) {
      close(m_Fd);
      m_Fd = -1;
      return false;
    }
    m_Output.append(buffer, static_cast<size_t>(n));
  }
  return false;
}

void ProgramRun::Signal(int signal) {
  // The check matters because kill with -1 would signal every process the user may reach.
  if (m_Pid > 0) kill(m_Pid, signal);
}

// Draining comes first because a child blocked on a full pipe would never exit. A second call
// returns -1.
int ProgramRun::Finish() {
  // The length-1 constructor is needed: an empty string would be found at once and nothing would
  // be drained.
  ReadUntil(std::string(1, '\0'));  // everything up to the end of the output
  if (m_Pid <= 0) return -1;
  int status = 0;
  waitpid(m_Pid, &status, 0);
  m_Pid = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int ProgramRun::FinishWithin(int guardMs) {
  // A false result with m_Fd still open means the guard passed; with m_Fd closed the output simply
  // ended and no kill is needed.
  if (!ReadUntil(std::string(1, '\0'), guardMs) && m_Fd >= 0) Signal(SIGKILL);
  return Finish();
}

}  // namespace ShellTest
