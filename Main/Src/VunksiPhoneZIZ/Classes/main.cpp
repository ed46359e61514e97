// The program: the game's launch, headless until the platform layer has a window. It files
// the units, queues every class, starts the engine core, creates the game application (which
// adds StartUp) and then drives the application with a fixed 20 ms step, as fast as it can,
// until the game quits or the tick budget is spent.
//
// Switches ("/KEY:value"): /TICKS:n runs exactly n ticks (0: until the game quits);
// /DATA:folder is the runtime tree (default: VunksData beside the executable); a folder that
// does not exist or holds no game data ends the program at once with exit code 1. Without
// /TICKS the program stops by itself 100 ticks after the front end is up. /MATCH and its
// switches (MatchSwitches.h) play one headless match to its result instead.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "VunksVUD/App/GameClasses.h"
#include "VunksVUD/App/GameFlow.h"
#include "VunksVUD/App/MatchSwitches.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "VunksiPhoneZIZ/Classes/AppBundlePath.h"
#include "VunksiPhoneZIZ/Classes/EngineStart.h"
#include "VunksiPhoneZIZ/Classes/PlatformClasses.h"
#include "VunksiPhoneZIZ/Classes/PlatformDisplay.h"
#include "XBase/XLog.h"
#include "XBase/XUnit.h"

namespace {
constexpr uint32_t kTickMs = 20;
constexpr uint32_t kTicksPastFrontEnd = 100;
// A run without /TICKS gives up if the front end is not up by then.
constexpr uint32_t kFrontEndTickLimit = 3000;

struct Options {
  bool ticksGiven = false;
  uint32_t ticks = 0;
  std::string data;
  MatchSwitches match;
  bool ok = true;
};

Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    std::string error;
    const MatchSwitchResult m = ParseMatchSwitch(a, o.match, error);
    if (m != MatchSwitchResult::kNotMatchSwitch) {
      if (m == MatchSwitchResult::kBad) {
        std::fprintf(stderr, "%s\n", error.c_str());
        o.ok = false;
      }
    } else if (std::strncmp(a, "/TICKS:", 7) == 0) {
      char* end = nullptr;
      const unsigned long n = std::strtoul(a + 7, &end, 10);
      if (end == a + 7 || *end != '\0' || n > 0xFFFFFFFFul) {
        std::fprintf(stderr, "vunks: /TICKS needs a whole number of ticks, not \"%s\"\n", a + 7);
        o.ok = false;
      }
      o.ticksGiven = true;
      o.ticks = static_cast<uint32_t>(n);
    } else if (std::strncmp(a, "/DATA:", 6) == 0 && a[6] != '\0') {
      o.data = a + 6;
    } else {
      std::fprintf(stderr, "vunks: unknown switch \"%s\" (known: /TICKS:n, /DATA:folder, /MATCH ...)\n", a);
      o.ok = false;
    }
  }
  return o;
}

// VunksData beside the executable.
std::string DefaultDataFolder() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (n <= 0) return "VunksData";
  path[n] = '\0';
  std::string folder(path);
  const size_t slash = folder.rfind('/');
  folder = slash == std::string::npos ? std::string(".") : folder.substr(0, slash);
  return folder + "/VunksData";
}

// The game cannot start without its data tree: the folder, and in it the packed data text
// files every start reads. One line names what is missing; false then.
bool CheckDataTree(const std::string& folder) {
  static constexpr const char* kPackedTexts = "/Contents/Resources/AllTxtFiles.bin";
  struct stat st {};
  if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    std::fprintf(stderr, "vunks: the data folder \"%s\" does not exist\n", folder.c_str());
    return false;
  }
  const std::string packed = folder + kPackedTexts;
  if (stat(packed.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    std::fprintf(stderr, "vunks: the data folder \"%s\" holds no game data (no %s)\n", folder.c_str(),
                 kPackedTexts + 1);
    return false;
  }
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  Options options = ParseOptions(argc, argv);
  if (!options.ok) return 2;
  const std::string dataFolder = options.data.empty() ? DefaultDataFolder() : options.data;
  if (!CheckDataTree(dataFolder)) return 1;
  std::string matchError;
  if (!FinishMatchSwitches(options.match, dataFolder, matchError)) {
    std::fprintf(stderr, "%s\n", matchError.c_str());
    return 2;
  }
  std::unique_ptr<MatchRunner> match = MakeProgramMatch(options.match, matchError);
  if (!matchError.empty()) {
    std::fprintf(stderr, "%s\n", matchError.c_str());
    return 1;
  }

  ZelSetSettingsTable(VunksGetSettingsTable());
  RegisterAllUnits();
  RegisterAllClasses();
  RegisterPlatformClasses();
  if (ZelInitialize(0) < 0) {
    std::fprintf(stderr, "The engine core did not start.\n");
    return 1;
  }
  ZelLogText(kZelLogUnit, kZelLogInfo, "Launch: units and classes registered, engine core started\n");

  SetAppBundlePath(dataFolder.c_str());
  // Headless: the display the window would have.
  SetDisplaySize(1024, 768);
  SetDisplayFullscreen(false);
  const int32_t started = CreateGameApplication();
  VunksVUDApp* app = VunksVUDApp::GetInstance();
  if (started < 0 || !app) {
    std::fprintf(stderr, "The game application did not start (0x%08X).\n", static_cast<unsigned>(started));
    return 1;
  }
  ZelLogText(kZelLogUnit, kZelLogInfo, "Launch: VunksVUDApp created and started\n");

  uint32_t tick = 0;
  uint32_t frontEndTick = 0;
  bool frontEnd = false;
  bool quit = false;
  int status = 0;
  for (;;) {
    if (options.ticksGiven && options.ticks != 0 && tick >= options.ticks) break;
    app->AppLogicUpdate(kTickMs);
    if (match) match->OnLogicUpdate();
    app->AppRenderPass1(kTickMs);
    app->AppRenderPass2(kTickMs);
    ++tick;
    if (match && match->IsOver()) break;
    if (!(app->GetRunFlags() & 0x01)) {
      quit = true;
      break;
    }
    GameFlow* flow = GameFlow::GetInstance();
    if (!frontEnd && flow && flow->GetState() == GameFlow::kStateFrontEnd) {
      frontEnd = true;
      frontEndTick = tick;
      ZelLogPrint(kZelLogUnit, kZelLogInfo, "Launch: the front end is up after %u ticks\n", tick);
    }
    if (!options.ticksGiven && !match) {
      if (frontEnd && tick >= frontEndTick + kTicksPastFrontEnd) break;
      if (!frontEnd && tick >= kFrontEndTickLimit) {
        std::fprintf(stderr, "The front end did not come up within %u ticks.\n", kFrontEndTickLimit);
        status = 1;
        break;
      }
    }
  }
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "Launch: %s after %u ticks\n", quit ? "the game quit" : "stopping", tick);
  if (match) {
    if (!match->IsOver()) match->GiveUp();
    status = match->GetExitCode();
  }
  DestroyGameApplication();
  match.reset();  // its save folder goes with it
  return status;
}
