// The main of the benchmarks that start the engine: runs the class registrations given, starts
// the engine and its classes, then runs the benchmarks.
#pragma once
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "XBase/XUnit.h"
#include "XBase/ZelClass.h"

namespace BenchMain {

// The benchmark's own home: a fresh folder under the temporary directory that HOME,
// XDG_DATA_HOME and XDG_STATE_HOME name while the benchmarks run, so that the saves, settings
// and log the game's managers read and write at start-up are never the player's. The folder is removed at the end.
class ScratchHome {
 public:
  ScratchHome() {
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "vunks-bench-XXXXXX").string();
    if (error || !mkdtemp(pattern.data())) return;
    m_Path = pattern;
    setenv("HOME", m_Path.c_str(), 1);
    setenv("XDG_DATA_HOME", (m_Path + "/.local/share").c_str(), 1);
    setenv("XDG_STATE_HOME", (m_Path + "/.local/state").c_str(), 1);
  }
  ~ScratchHome() {
    if (m_Path.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
  }
  ScratchHome(const ScratchHome&) = delete;
  ScratchHome& operator=(const ScratchHome&) = delete;

 private:
  std::string m_Path;
};

inline int Run(int argc, char** argv, const std::vector<void (*)()>& registrations) {
  ScratchHome home;
  for (auto* fn : registrations) fn();
  ZelInitialize(0);
  ZelInitializeAllClasses();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace BenchMain
