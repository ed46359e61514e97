// The main of the resource benchmarks: starts the engine's core, scene, animation and resource
// classes, gives one resource type a pool of its own, initialises the graphical resource
// manager over a cull/sort action, runs the benchmarks, lets the caller release what they kept
// and shuts the manager down.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>

#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XBase/ZelPtr.h"
#include "XBase/Zelmo.h"
#include "XCtr/XCtrUnit.h"
#include "XS/XCullSortAction.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"
#include "XSAnim/XSAnimUnit.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XrmUnit.h"

inline int RunResourceBenchmarks(int argc, char** argv, uint32_t type, uint16_t capacity,
                                 void (*release)() = nullptr) {
  ZelSetLogLevel(0);
  RegisterXBaseUnit();
  RegisterXBaseClasses();
  RegisterXCtrUnit();
  RegisterXCtrClasses();
  RegisterXSUnit();
  RegisterXSClasses();
  RegisterXrmUnit();
  RegisterXSAnimUnit();
  RegisterXrmClasses();
  RegisterXSAnimClasses();
  ZelInitialize(0);
  ZelInitializeAllClasses();
  XGraphicalResourceManager* grm = GetGraphicalResourceManager();
  grm->SetMaxInstances(type, capacity);
  ZelPtr<XCullSortAction> cullSort(
      static_cast<XCullSortAction*>(static_cast<IXCullSortAction*>(ZelCreateInstance(CLSID_XCullSortAction))));
  grm->Initialize(cullSort.Get());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (release) release();
  grm->Shutdown();
  return 0;
}
