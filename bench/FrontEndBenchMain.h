// The main of the front-end benchmarks: registers the engine's, the framework's and the front
// end's classes, starts the engine, gives the text, mesh, null (and sprite-set) pools the sizes
// given, initialises the graphical resource manager over a cull/sort action, binds the test
// glyph rasteriser, sets a 1024 x 768 display, files the caller's resources, makes a task
// manager and runs the benchmarks.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>

#include "BenchMain.h"
#include "Support/TestFontImp.h"
#include "VunksVUD/Framework/FrameworkClasses.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "XApp/XAppUnit.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XCtr/XCtrUnit.h"
#include "XInput/DisplayMetrics.h"
#include "XInput/XInputUnit.h"
#include "XMath/XMathUnit.h"
#include "XS/XCullSortAction.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"
#include "XSAnim/XSAnimUnit.h"
#include "XSound/XSoundUnit.h"
#include "Xrm/XFontManager.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XrmUnit.h"

namespace FrontEndBench {

struct Pools {
  uint16_t texts, meshes, nulls;
  uint16_t spriteSets = 0;  // 0 keeps the pool's default size
};

// A root window for the benchmarks' controls, made at the first call; it lives to the end of the
// program (never torn down after the engine).
inline RootWindow* Root() {
  static auto* root = new ZelPtr<RootWindow>([] {
    ZelPtr<RootWindow> r = CreateByClassId<RootWindow>(CLSID_RootWindow);
    if (!r) std::abort();
    r->Initialize();
    return r;
  }());
  return root->Get();
}

inline int Run(int argc, char** argv, const Pools& pools, void (*loadResources)()) {
  BenchMain::ScratchHome home;
  ZelSetLogLevel(0);
  for (void (*step)() : {&RegisterXBaseUnit, &RegisterXAppUnit, &RegisterXInputUnit, &RegisterXCtrUnit,
                         &RegisterXMathUnit, &RegisterXrmUnit, &RegisterXSUnit, &RegisterXSAnimUnit,
                         &RegisterXSoundUnit, &RegisterVunksVUDUnit, &RegisterXBaseClasses, &RegisterXAppClasses,
                         &RegisterXInputClasses, &RegisterXCtrClasses, &RegisterXMathClasses, &RegisterXrmClasses,
                         &RegisterXSClasses, &RegisterXSAnimClasses, &RegisterXSoundClasses,
                         &RegisterFrameworkClasses, &RegisterFrontEndClasses})
    step();
  ZelInitialize(0);
  ZelInitializeAllClasses();
  XGraphicalResourceManager* grm = GetGraphicalResourceManager();
  grm->SetMaxInstances(kResourceTypeText, pools.texts);
  grm->SetMaxInstances(kResourceTypeMesh, pools.meshes);
  grm->SetMaxInstances(kResourceTypeNull, pools.nulls);
  if (pools.spriteSets) grm->SetMaxInstances(kResourceTypeSpriteSet, pools.spriteSets);
  ZelPtr<XCullSortAction> cullSort(
      static_cast<XCullSortAction*>(static_cast<IXCullSortAction*>(ZelCreateInstance(CLSID_XCullSortAction))));
  grm->Initialize(cullSort.Get());
  static VunksTest::TestFontImp fonts;
  XFontManager::GetInstance()->SetImplementation(&fonts);
  SetDisplayWidth(1024);
  SetDisplayHeight(768);
  loadResources();
  ZelPtr<TaskMan> tasks = CreateByClassId<TaskMan>(CLSID_TaskMan);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace FrontEndBench
