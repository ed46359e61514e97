// The game application of the headless match benchmarks, started as the program starts it:
// every unit and class with the null audio manager of tests/Support (or the program's own),
// saves in a folder of the run's own, the runtime tree the build makes and a 1024 x 768
// display. Made once a process.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "Support/NullAudioMan.h"
#include "VunksVUD/App/GameClasses.h"
#include "VunksVUD/App/MatchRunner.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "VunksVUD/Ui/FontManager.h"
#include "VunksiPhoneZIZ/Classes/AppBundlePath.h"
#include "VunksiPhoneZIZ/Classes/EngineStart.h"
#include "VunksiPhoneZIZ/Classes/PlatformClasses.h"
#include "XBase/XUnit.h"
#include "XInput/DisplayMetrics.h"

namespace BenchGame {

// The save folder the application was started on.
inline const std::string& SaveFolder() {
  static const std::string folder = MatchRunner::DefaultSaveFolder();
  return folder;
}

// Which audio manager stands under the audio manager's class id.
enum class Audio {
  kNull,     // the null one: every sound lasts 0 ms
  kProgram,  // the program's: a sound lasts as long as its file in the runtime tree
};

// The application, or null when the engine or the game did not start. The first call makes
// it, with that call's audio manager.
inline VunksVUDApp* App(Audio audio = Audio::kNull) {
  static VunksVUDApp* app = [audio]() -> VunksVUDApp* {
    ZelSetSettingsTable(VunksGetSettingsTable());
    RegisterAllUnits();
    RegisterAllClasses();
    if (audio == Audio::kProgram)
      RegisterPlatformClasses();
    else
      RegisterNullAudioClasses();
    if (ZelInitialize(0) < 0) return nullptr;
    setenv("XDG_DATA_HOME", SaveFolder().c_str(), 1);
    MatchRunner::UseSaveFolder(SaveFolder());
    SetAppBundlePath(VUNKS_RUNTIME_TREE);
    SetDisplayHeight(768);
    SetDisplayWidth(1024);
    SetTouchHeight(GetDisplayHeight());
    SetTouchWidth(GetDisplayWidth());
    SetDisplayFullscreen(false);
    if (CreateGameApplication() < 0) return nullptr;
    BindFontManager();  // as the launch binds it, before the first logic update
    return VunksVUDApp::GetInstance();
  }();
  return app;
}

// The main of a benchmark on the application: runs the benchmarks, then ends the application
// and the match runner they played on it (null when none was made).
inline int RunThenEnd(int argc, char** argv, MatchRunner*& runner) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  DestroyGameApplication();
  delete runner;
  runner = nullptr;
  return 0;
}

}  // namespace BenchGame
