// One of the project's server programs run for a test: started on 127.0.0.1 with port 0 (a
// free port, "--listen 127.0.0.1:0" added to the arguments) or the port asked for, its "listening on ADDRESS:PORT"
// line read within a bounded guard, and stopped at the end by its process id (SIGTERM, then
// SIGKILL if it does not end within the guard). With a control listener asked for
// ("--control 127.0.0.1:0" added), its "control on ADDRESS:PORT" line is read the same way.
#pragma once
#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ProgramRun.h"

namespace VunksTest {

class ServerProcess {
 public:
  struct Options {
    bool control = false;
    int port = 0;  // 0: a free port; else that one (a server started again where it listened)
    int guardMs = 60000;  // for the start and for the stop
    std::map<std::string, std::string> env;
  };
  ServerProcess(const std::string& program, const std::vector<std::string>& args, const Options& options);
  ServerProcess(const std::string& program, const std::vector<std::string>& args)
      : ServerProcess(program, args, Options()) {}
  ~ServerProcess() { Stop(); }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // Whether the server said where it listens (and, when asked, where its control listener is).
  bool IsListening() const { return m_Port > 0 && (!m_WantControl || m_ControlPort > 0); }
  const std::string& Host() const { return m_Host; }
  int Port() const { return m_Port; }
  int ControlPort() const { return m_ControlPort; }
  // "127.0.0.1:PORT".
  std::string Address() const { return m_Host + ":" + std::to_string(m_Port); }

  // What the server has written so far (standard output and error together). Once it listens,
  // a thread of the fixture keeps reading its output, so a server that logs much never blocks
  // on a full pipe while a test waits on something else.
  std::string Output();
  // Stops it by its process id and reads the rest of its output; the exit code (-1 when it was
  // killed or was not running).
  int Stop();
  // Kills it at once (SIGKILL), as a crash or a power cut would, and reads the rest of its
  // output; the exit code (-1).
  int Kill();

 private:
  static bool ReadAddress(const std::string& address, std::string& host, int& port);
  void StopDrain();
  // A fork (a test's scenario in a fresh process, another program started) first takes the lock
  // of every running drain, which its thread holds whenever it is awake: the child then never
  // inherits an allocator or a stream that the drain thread held at that moment.
  static void HoldDrainsForFork();
  static void ReleaseDrainsAfterFork();
  std::unique_ptr<ShellTest::ProgramRun> m_Run;
  std::mutex m_Lock;  // m_Run's output, between the drain thread and the test
  std::condition_variable m_Wake;
  bool m_StopDrain = false;
  bool m_DrainStarted = false;
  std::thread m_Drain;
  int m_GuardMs;
  bool m_WantControl;
  std::string m_Host;
  int m_Port = -1;
  int m_ControlPort = -1;
  int m_ExitCode = -1;
};

}  // namespace VunksTest
