// Game processes playing asynchronous matches against one loopback web service through /ONLINE
// scripts: the service on 127.0.0.1 on a free port with a fresh database file and the test's
// certificate authority; each player's process headless with a home, data and state folder of
// its own in the test's scratch folder (never the player's), pointed at the service with
// /ONLINECONFIG. A process is awaited through its output and its exit, within a guard.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "Support/LoopbackWebService.h"
#include "Support/OutputLines.h"
#include "Support/ProgramRun.h"
#include "Support/TempFolder.h"

namespace AsyncMatch {

constexpr const char* kRequestKey = "5e4d3c2b1a0f9e8d5e4d3c2b1a0f9e8d5e4d3c2b1a0f9e8d5e4d3c2b1a0f9e8d";

// The pad scripts of the tests' turns (beside this file).
inline std::string Pads(const char* name) { return std::string(VUNKS_ASYNC_MATCH_PADS) + "/" + name; }

inline std::string Write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// The service of a test, started on a free port (and again on the same port and database).
class Service {
 public:
  explicit Service(const std::string& name, int workers = 0) : m_Service(name) {
    m_Options.requestKey = kRequestKey;
    m_Options.configMore = VunksTest::LoopbackWebService::GameConfigMore();
    m_Options.passwordIterations = 1000;
    m_Options.control = true;
    m_Options.moreArgs = {"--db", Folder().File("service.db")};
    if (workers > 0) m_Options.moreArgs.insert(m_Options.moreArgs.end(), {"--workers", std::to_string(workers)});
  }
  bool Start() {
    if (!m_Service.Start(m_Options)) return false;
    // Started again, it listens where the players' configuration says.
    m_Options.port = m_Service.Port();
    m_Config = m_Service.WriteClientConfig(Folder().File("client.json"));
    return true;
  }
  int Stop() { return m_Service.Server().Stop(); }
  const VunksTest::TempFolder& Folder() const { return m_Service.Folder(); }
  VunksTest::ServerProcess& Server() const { return m_Service.Server(); }
  const std::string& Config() const { return m_Config; }
  std::string DatabaseFile() const { return Folder().File("service.db"); }

 private:
  VunksTest::LoopbackWebService m_Service;
  VunksTest::LoopbackWebService::Options m_Options;
  std::string m_Config;
};

// One run of a player's process with a script, started at once and awaited with Finish. It runs
// on the clock of its frames (/UNPACED), so that what reads the clock reads the same at the same
// update, however loaded the machine is.
class Player {
 public:
  // program: the game of another build ("" this build's).
  Player(const Service& service, const std::string& player, const std::string& script, int run,
         const std::string& program = std::string()) {
    const std::string home = service.Folder().File(player);
    const std::map<std::string, std::string> env{{"HOME", home},
                                                 {"XDG_DATA_HOME", home + "/share"},
                                                 {"XDG_STATE_HOME", home + "/state"},
                                                 {"WAYLAND_DISPLAY", ""},
                                                 {"DISPLAY", ""}};
    const std::string file = service.Folder().File(player + "-" + std::to_string(run) + ".online");
    const std::vector<std::string> args{"/ONLINE:" + Write(file, script), "/ONLINECONFIG:" + service.Config(),
                                        "/UNPACED"};
    m_Run = program.empty()
                ? std::make_unique<ShellTest::ProgramRun>(args, env, ShellTest::ProgramRun::kAsAPlayerSeesIt)
                : std::make_unique<ShellTest::ProgramRun>(program, args, env);
  }
  // The exit code (-1 when it was killed after the guard); the output in out.
  int Finish(int guardMs, std::string& out) {
    const int code = m_Run->FinishWithin(guardMs);
    out = m_Run->GetOutput();
    return code;
  }

 private:
  std::unique_ptr<ShellTest::ProgramRun> m_Run;
};

using VunksTest::Lines;

// The values of the match's check a run printed: "start" and "end" by turn.
struct Checks {
  std::map<int, std::string> start, end;
};
inline void AddChecks(const std::string& out, Checks& checks) {
  for (const auto& f : Lines(out, "online [0-9]+ turn ([0-9]+) (start|end) (state [0-9a-f]{8} land [0-9a-f]{8})\n"))
    (f[1] == "start" ? checks.start : checks.end)[std::stoi(f[0])] = f[2];
}

// Every value two players printed for the same turn is equal; how many values both printed.
inline int CompareChecks(const Checks& a, const Checks& b) {
  int both = 0;
  const auto compare = [&both](const std::map<int, std::string>& mine, const std::map<int, std::string>& theirs,
                               const char* what) {
    for (const auto& [turn, value] : mine) {
      const auto other = theirs.find(turn);
      if (other == theirs.end()) continue;
      ++both;
      EXPECT_EQ(value, other->second) << "turn " << turn << " " << what;
    }
  };
  compare(a.start, b.start, "start");
  compare(a.end, b.end, "end");
  return both;
}

}  // namespace AsyncMatch
