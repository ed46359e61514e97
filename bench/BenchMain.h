// The main of the benchmarks that start the engine: runs the class registrations given, starts
// the engine and its classes, then runs the benchmarks.
#pragma once
#include <benchmark/benchmark.h>

#include <vector>

#include "XBase/XUnit.h"
#include "XBase/ZelClass.h"

namespace BenchMain {

inline int Run(int argc, char** argv, const std::vector<void (*)()>& registrations) {
  for (auto* fn : registrations) fn();
  ZelInitialize(0);
  ZelInitializeAllClasses();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace BenchMain
