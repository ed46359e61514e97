// The program: opens a window with an OpenGL context where a display can be opened (headless
// where none can), creates the view with its logic thread and the application delegate, runs
// the launch and then the main loop: SDL's events, the main thread's queued jobs and one frame
// per turn, each frame posting one logic update to the logic thread (headless, running it
// itself once drawn).
//
// Switches ("/KEY:value"): /TICKS:n runs exactly n logic updates (0: until the game quits;
// with /SCREEN, n more once the front end is up and the screen shown);
// /DATA:folder is the runtime tree (default: VunksData beside the executable); a folder that
// does not exist, holds no game data or whose path is longer than the game path holds ends the
// program at once with exit code 1. /HEADLESS opens no window even where a display exists;
// /UNPACED draws a window's frames back to back; /SHOWN:n prints "shown n frames" once the
// n-th frame has been swapped and runs on until it is told to quit. Without /TICKS or /SHOWN
// a paced window plays until the game quits, and a headless or unpaced run stops by itself 100
// logic updates after the front end is up. /SHOT:n,file (repeatable) saves
// the frame drawn after the n-th game tick of the match under way (/MATCH), or without /MATCH
// after the n-th logic update since the front end came up, as a BMP picture (the render
// manager's SaveScreenShot) and prints "saved the frame of game tick n" or "saved the frame of
// logic update n". /SCREEN:name shows the screen class of that name (a registered BaseScreen or
// one derived from it) once the front end is up, over what the front end opened; any other
// name exits 2. /INPUT:file plays the keyboard and mouse events of a script (InputScript.h)
// into SDL's queue, each before the logic update it belongs to (counted from the front end
// coming up, or from the start with /MATCH); a script that cannot be read, is larger than
// 1 MiB or holds a bad line exits 2 naming it before anything runs. /ONLINE:file runs a script
// of steps against the web service (OnlineScript.h) once the front end is up, one line printed
// per step, and then stops: exit code 0 when every step's expectation held, else 1; a script
// that cannot be read, is larger than 64 KiB or holds a bad line exits 1 naming it before
// anything runs (with /TICKS the run may end first, and then exits 1). /PRACTICE starts the firing
// range (PracticeStart.h) once the front end is up; not with /MATCH. In developer builds,
// /INVITE:id opens the match-settings panel of an invitation to that friend over the screen
// shown once the front end is up (its pictures are taken so); not with /MATCH. The whole log
// goes to $XDG_STATE_HOME/Vunks/vunks.log (LogFilePath); standard output shows its warnings
// and errors and the program's own lines, and /VERBOSE puts the whole log there too.
// /TRACE:frontend prints a line when a screen becomes current and one for each pop-up shown.
//
// A paced window draws a frame every 32 ms with the measured frame time; headless and unpaced
// runs hand every frame 20 ms and run as fast as the machine allows, so that a headless match
// ends the same on every machine. /MATCH and its switches (MatchSwitches.h) play their matches
// to their results instead, and the program ends with the last. /NET:host or /NET:join
// (NetworkGameStart.h) plays one network match through the relay of the online configuration
// instead: such a run is paced by the wall clock, a frame every 20 ms, headless as in a window,
// since the network's requests and resends are timed by it; /NETSHOT:file saves the frame
// drawn while the first network prompt that asks for a button is up, just before it is answered.
// /RECEIVESHOT:file, in a window with /ONLINE, saves the frame drawn while the first received
// turn's pop-up of an asynchronous step stands over its match, before the step answers it.
//
// Before anything else the C library's allocator is told to take blocks up to 32 MiB from its
// heap and to keep up to 256 MiB freed there: see KeepLargeBlocksInTheHeap.
#include <SDL2/SDL.h>
#include <malloc.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "VunksVUD/App/GameFlow.h"
#include "VunksVUD/App/MatchRunner.h"
#include "VunksVUD/App/MatchSwitches.h"
#include "VunksVUD/App/NetworkGameStart.h"
#include "VunksVUD/App/PracticeStart.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Online/JovAdServerClient.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksVUD/Screens/SetupScreens/Q7_MatchSettingsPanel.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksiPhoneZIZ/Classes/AppBundlePath.h"
#include "VunksiPhoneZIZ/Classes/EAGLView.h"
#include "VunksiPhoneZIZ/Classes/FrameClock.h"
#include "VunksiPhoneZIZ/Classes/GoldenDonkeyTimerImpl.h"
#include "VunksiPhoneZIZ/Classes/InputScript.h"
#include "VunksiPhoneZIZ/Classes/MainThreadQueue.h"
#include "VunksiPhoneZIZ/Classes/NotificationManager.h"
#include "VunksiPhoneZIZ/Classes/OnlineScript.h"
#include "VunksiPhoneZIZ/Classes/ViewKeyboard.h"
#include "VunksiPhoneZIZ/Classes/VunksiPhoneZIZAppDelegate.h"
#include "VunksiPhoneZIZ/Classes/VunksViewController.h"
#include "VunksiPhoneZIZ/Classes/WindowOpener.h"
#include "VunksiPhoneZIZ/Server/NetworkThread.h"
#include "VunksiPhoneZIZ/Server/OnlineService.h"
#include "VunksiPhoneZIZ/Server/Reachability.h"
#include "XBase/XIPhoneStorage.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"
#include "XBase/ZelPtr.h"
#include "XBase/Zelmo.h"
#include "XBase/ZelTime.h"
#include "XRender/IXRenderManager.h"
#include "XSPx/EmitterSimulation.h"
#include "XSOGL/XOglWindow.h"

namespace {
// Blocks up to 32 MiB come from the heap (the allocator's largest setting), and freed memory
// stays with it up to 256 MiB: a bundle's pictures and a match's buffers, freed at an unload or
// a match's end, are in pages already mapped for the next load or match, rather than mapped
// and faulted in afresh and handed back every time. A threshold the caller gave in
// GLIBC_TUNABLES stays.
void KeepLargeBlocksInTheHeap() {
  const char* given = std::getenv("GLIBC_TUNABLES");
  if (!given || !std::strstr(given, "glibc.malloc.mmap_threshold=")) mallopt(M_MMAP_THRESHOLD, 32 << 20);
  if (!given || !std::strstr(given, "glibc.malloc.trim_threshold=")) mallopt(M_TRIM_THRESHOLD, 256 << 20);
}

constexpr uint32_t kTicksPastFrontEnd = 100;
// A run without /TICKS gives up if the front end is not up by then.
constexpr uint32_t kFrontEndTickLimit = 3000;
// The game path holds this many bytes of path.
constexpr size_t kMaxGamePathBytes = 255;

// A /SHOT: the frame of that tick to that file.
struct Shot {
  uint32_t tick = 0;
  std::string file;
  bool taken = false;
};

struct Options {
  bool ticksGiven = false;
  uint32_t ticks = 0;
  std::string data;
  bool headless = false;
  bool unpaced = false;
  bool shownGiven = false;
  uint32_t shown = 0;
  // Each /SHOT: the game tick and the picture's file.
  std::vector<Shot> shots;
  // /SCREEN: the screen class shown once the front end is up (empty: none).
  std::string screen;
  // /INPUT: the script of input events (empty: none).
  std::string input;
  // /PRACTICE: the firing range started once the front end is up.
  bool practice = false;
  // /INVITE: the friend of the match-settings panel opened once the front end is up (developer
  // builds; empty: none).
  std::string invite;
  // /VERBOSE: the whole log on standard output, not only its warnings and errors.
  bool verbose = false;
  // /TRACE:frontend: the front end's trace lines on standard output.
  bool traceFrontEnd = false;
  // /ONLINECONFIG: the online configuration file (empty: the runtime tree's).
  std::string onlineConfig;
  // /ONLINE: the script of online steps (empty: none).
  std::string online;
  // /NETSHOT: the picture of the first network prompt that asks for a button (empty: none).
  std::string netShot;
  // /RECEIVESHOT: the picture of the first received turn's pop-up of /ONLINE (empty: none).
  std::string receiveShot;
  MatchSwitches match;
  bool ok = true;
};

// "/KEY:n" with a whole number that fits 32 bits; false (with a line) otherwise.
bool ReadCount(const char* arg, size_t prefix, uint32_t& out) {
  char* end = nullptr;
  const unsigned long n = std::strtoul(arg + prefix, &end, 10);
  if (end == arg + prefix || *end != '\0' || n > 0xFFFFFFFFul || arg[prefix] == '-') {
    std::fprintf(stderr, "vunks: %.*s needs a whole number, not \"%s\"\n", static_cast<int>(prefix - 1), arg,
                 arg + prefix);
    return false;
  }
  out = static_cast<uint32_t>(n);
  return true;
}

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
      o.ticksGiven = true;
      if (!ReadCount(a, 7, o.ticks)) o.ok = false;
    } else if (std::strncmp(a, "/SHOWN:", 7) == 0) {
      o.shownGiven = true;
      if (!ReadCount(a, 7, o.shown)) o.ok = false;
    } else if (std::strncmp(a, "/SHOT:", 6) == 0) {
      const char* comma = std::strchr(a + 6, ',');
      const std::string tick = comma ? std::string(a, comma) : std::string();
      Shot shot;
      if (!comma || comma[1] == '\0' || !ReadCount(tick.c_str(), 6, shot.tick)) {
        if (!comma || comma[1] == '\0') std::fprintf(stderr, "vunks: /SHOT needs a game tick and a file: /SHOT:n,file\n");
        o.ok = false;
      } else {
        shot.file = comma + 1;
        o.shots.push_back(shot);
      }
    } else if (std::strncmp(a, "/SCREEN:", 8) == 0) {
      if (a[8] == '\0') {
        std::fprintf(stderr, "vunks: /SCREEN needs the name of a screen class: /SCREEN:name\n");
        o.ok = false;
      }
      o.screen = a + 8;
    } else if (std::strncmp(a, "/INPUT:", 7) == 0) {
      if (a[7] == '\0') {
        std::fprintf(stderr, "vunks: /INPUT needs a script file: /INPUT:file\n");
        o.ok = false;
      }
      o.input = a + 7;
    } else if (std::strncmp(a, "/ONLINE:", 8) == 0) {
      if (a[8] == '\0') {
        std::fprintf(stderr, "vunks: /ONLINE needs a script file: /ONLINE:file\n");
        o.ok = false;
      }
      o.online = a + 8;
    } else if (std::strncmp(a, "/NETSHOT:", 9) == 0) {
      if (a[9] == '\0') {
        std::fprintf(stderr, "vunks: /NETSHOT needs a picture file: /NETSHOT:file\n");
        o.ok = false;
      }
      o.netShot = a + 9;
    } else if (std::strncmp(a, "/RECEIVESHOT:", 13) == 0) {
      if (a[13] == '\0') {
        std::fprintf(stderr, "vunks: /RECEIVESHOT needs a picture file: /RECEIVESHOT:file\n");
        o.ok = false;
      }
      o.receiveShot = a + 13;
    } else if (std::strncmp(a, "/ONLINECONFIG:", 14) == 0) {
      if (a[14] == '\0') {
        std::fprintf(stderr, "vunks: /ONLINECONFIG needs a configuration file: /ONLINECONFIG:file\n");
        o.ok = false;
      }
      o.onlineConfig = a + 14;
    } else if (std::strncmp(a, "/DATA:", 6) == 0 && a[6] != '\0') {
      o.data = a + 6;
    } else if (std::strcmp(a, "/HEADLESS") == 0) {
      o.headless = true;
    } else if (std::strcmp(a, "/UNPACED") == 0) {
      o.unpaced = true;
    } else if (std::strcmp(a, "/PRACTICE") == 0) {
      o.practice = true;
    } else if (std::strcmp(a, "/VERBOSE") == 0) {
      o.verbose = true;
    } else if (std::strncmp(a, "/TRACE:", 7) == 0) {
      if (std::strcmp(a + 7, "frontend") == 0) {
        o.traceFrontEnd = true;
      } else {
        std::fprintf(stderr, "vunks: /TRACE knows only frontend, not \"%s\": /TRACE:frontend\n", a + 7);
        o.ok = false;
      }
#if VUNKS_DEVELOPER
    } else if (std::strncmp(a, "/INVITE:", 8) == 0) {
      if (a[8] == '\0') {
        std::fprintf(stderr, "vunks: /INVITE needs a friend's user id: /INVITE:id\n");
        o.ok = false;
      }
      o.invite = a + 8;
#endif
    } else {
      std::fprintf(stderr,
                   "vunks: unknown switch \"%s\" (known: /TICKS:n, /DATA:folder, /HEADLESS, /UNPACED, /SHOWN:n, "
                   "/SHOT:n,file, /SCREEN:name, /INPUT:file, /ONLINE:file, /PRACTICE, /VERBOSE, /TRACE:frontend, "
                   "/ONLINECONFIG:file, /RECEIVESHOT:file, "
                   "/MATCH ..., /NET:host|join ...)\n",
                   a);
      o.ok = false;
    }
  }
  return o;
}

// The log file: $XDG_STATE_HOME/Vunks/vunks.log, by default ~/.local/state/Vunks/vunks.log (a
// relative XDG_STATE_HOME is ignored, as the base directory rules ask).
std::string LogFilePath() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state && state[0] == '/') return std::string(state) + "/Vunks/vunks.log";
  std::string home;
  if (const char* h = std::getenv("HOME"); h && h[0] == '/')
    home = h;
  else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
    home = pw->pw_dir;
  else
    home = ".";
  return home + "/.local/state/Vunks/vunks.log";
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
// files every start reads; and the sound and bundle paths are built on a game path of at most
// 255 bytes, so a longer one is refused rather than cut. One line names what is wrong; false.
bool CheckDataTree(const std::string& folder) {
  static constexpr const char* kPackedTexts = "/Contents/Resources/AllTxtFiles.bin";
  if (folder.size() > kMaxGamePathBytes) {
    std::fprintf(stderr, "vunks: the data folder path \"%s\" is longer than %zu bytes\n", folder.c_str(),
                 kMaxGamePathBytes);
    return false;
  }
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

// What the logic thread tells the main loop after each logic update.
std::atomic<bool> g_FrontEndUp{false};

// An unpaced window's clock: the game's time follows its frames, each adding the fixed frame
// time, so that what reads the clock (a quick game's seed, an animation's start) reads the same
// at the same frame on every run, however fast the frames are drawn. It starts a second in, as
// the real clock reads at most a second at its first call.
std::atomic<uint64_t> g_FramesClockMs{1000};
uint64_t FramesClock() { return g_FramesClockMs.load(); }
std::atomic<uint64_t> g_FrontEndTick{0};
std::atomic<bool> g_GameQuit{false};
std::atomic<uint64_t> g_Updates{0};
// The match of /MATCH (null without it): driven on the logic thread after every update, its
// end seen by the main loop.
MatchSeries* g_Match = nullptr;
std::atomic<bool> g_MatchOver{false};
// The network match of /NET (null without it), driven the same way.
NetworkGameStart* g_Net = nullptr;
// /NETSHOT: the prompt's picture, and whether it has been saved.
std::string g_NetShot;
bool g_NetShotTaken = false;
// /RECEIVESHOT: the received turn's pop-up's picture, and whether it has been saved.
std::string g_ReceiveShot;
bool g_ReceiveShotTaken = false;
// A /NET run draws a frame every this many ms of the wall clock.
constexpr int64_t kNetFrameIntervalMs = 20;
// /SCREEN: the class to show once the front end is up, and whether its name was refused.
std::string g_Screen;
std::atomic<bool> g_ScreenRefused{false};
// /PRACTICE: the firing range to start once the front end is up.
bool g_Practice = false;
// /INVITE: the friend of the match-settings panel to open once the front end is up.
std::string g_Invite;
// The seed of its set-up and land.
constexpr uint32_t kPracticeSeed = 1;

constexpr uint32_t kScreenSeed = 0x5C12EE75u;

// Whether a match has been under way in this run.
std::atomic<bool> g_MatchPlayed{false};

// The screens an unpaced run of the front end builds once a match has been under way draw their
// presentation (their controls' tilts, a winner's looks) from the fixed seed too: how many presentation draws a
// match makes depends on when its pictures and sounds finish loading, which no two runs share,
// while the screens shown before it draw the same on every run.
void SeedScreenAfterAMatch(const char*) {
  if (g_MatchPlayed.load()) ZelLocalRandSeed(kScreenSeed);
}

// The generic entry of the screen class of that name pushed and shown over the front end; a
// name that is no registered screen class is refused (the program then exits 2).
void ShowNamedScreen(const std::string& name) {
  auto* zelmo = Zelmo::GetInstance();
  ZelClass* cls = zelmo ? zelmo->FindClassByName(name.c_str()) : nullptr;
  FrontendMan* man = FrontendMan::GetInstance();
  if (!cls || !cls->IsKindOf(BaseScreen::StaticClass()) || !man) {
    std::fprintf(stderr, "vunks: /SCREEN: \"%s\" is not a screen class\n", name.c_str());
    g_ScreenRefused.store(true);
    return;
  }
  ZelLogPrint(kZelLogUnit, kZelLogOutput, "Launch: showing the screen %s\n", name.c_str());
  // The screen's presentation draws (its controls' tilts and wobbles) come from a fixed seed, so
  // that a screen shown by name looks the same in every run.
  ZelLocalRandSeed(kScreenSeed);
  man->PushScreenStack(new FrontendMan::ScreenStack(name.c_str(), *cls->GetClassId()));
  man->ShowTopScreen();
}

// The match-settings panel of an invitation to that friend over the current screen (the panel
// takes only a user id of the web service's form for its invitation).
void OpenInvitation(const std::string& friendId) {
  FrontendMan* man = FrontendMan::GetInstance();
  BaseScreen* screen = man ? man->GetCurrentScreen() : nullptr;
  const bool opened = Q7_MatchSettingsPanel::OpenInvitation(screen, friendId.c_str()) != kScreenIndex_None;
  ZelLogPrint(kZelLogUnit, kZelLogOutput, opened ? "Launch: opened the match-settings panel\n"
                                                 : "Launch: no match-settings panel could be opened\n");
}

// /ONLINE: the script's runner (null without it), run on the logic thread once the front end is
// up; its end seen by the main loop.
OnlineScriptRunner* g_Online = nullptr;
std::atomic<bool> g_OnlineDone{false};

// The application's logic tick, timed for the match lines when a match runs.
void (*g_AppLogicTick)(uint32_t ms) = nullptr;
void TimedLogicTick(uint32_t ms) {
  if (g_Match) g_Match->BeforeLogicUpdate();
  if (g_AppLogicTick) g_AppLogicTick(ms);
}

// After every logic update (on the logic thread; headless on the main thread), under logicLock.
void AfterLogicUpdate() {
  const uint64_t tick = g_Updates.fetch_add(1) + 1;
  if (g_Match) {
    g_Match->OnLogicUpdate();
    if (g_Match->IsOver()) g_MatchOver.store(true);
  }
  if (g_Net) {
    g_Net->OnLogicUpdate();
    if (g_Net->IsOver()) g_MatchOver.store(true);
  }
  VunksVUDApp* app = VunksVUDApp::GetInstance();
  if (app && !(app->GetRunFlags() & 0x01)) g_GameQuit.store(true);
  GameFlow* flow = GameFlow::GetInstance();
  if (flow && flow->GetState() == GameFlow::kStateInGame) g_MatchPlayed.store(true);
  if (!g_FrontEndUp.load() && flow && flow->GetState() == GameFlow::kStateFrontEnd) {
    g_FrontEndTick.store(tick);
    g_FrontEndUp.store(true);
    ZelLogPrint(kZelLogUnit, kZelLogOutput, "Launch: the front end is up after %u ticks\n", static_cast<unsigned>(tick));
    if (!g_Screen.empty()) ShowNamedScreen(g_Screen);
    if (g_Practice) StartPracticeGame(kPracticeSeed);
    if (!g_Invite.empty()) OpenInvitation(g_Invite);
  }
  if (g_Online && g_FrontEndUp.load() && !g_OnlineDone.load()) {
    g_Online->Update();
    if (g_Online->IsDone()) g_OnlineDone.store(true);
  }
}

// The logic updates run since the front end came up (with /MATCH: since the start).
uint64_t UpdatesSinceFrontEnd() {
  if (g_Match) return g_Updates.load();
  return g_FrontEndUp.load() ? g_Updates.load() - g_FrontEndTick.load() : 0;
}

// Each /SHOT: the frame drawn after its game tick of the match (without /MATCH: its logic
// update since the front end came up) goes to its file, once.
std::vector<Shot> g_Shots;

// The match runner whose game ticks count for /SHOT (null: none).
const MatchRunner* ShotRunner() {
  if (g_Match) return g_Match->GetRunner();
  return g_Net ? g_Net->GetRunner() : nullptr;
}

// The frame drawn now into file through the render manager; false when it could not be saved.
bool SaveFrame(const std::string& file) {
  IXRenderManager* rm = GetRenderManager();
  const size_t slash = file.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
  // A new storage holds no count: the pointer takes the one it keeps.
  ZelPtr<XIPhoneStorage> storage = XIPhoneStorage::CreateInstance();
  storage->SetFolder(XString(folder.c_str()));
  return (rm ? rm->SaveScreenShot(name.c_str(), storage.Get()) : ZEL_E_FAIL) >= 0;
}

// The frame drawn now, saved to the shot's file.
void SaveShot(Shot& shot) {
  shot.taken = true;
  const char* what = g_Match || g_Net ? "game tick" : "logic update";
  if (!SaveFrame(shot.file))
    std::printf("the frame of %s %u could not be saved to %s\n", what, shot.tick, shot.file.c_str());
  else
    std::printf("saved the frame of %s %u\n", what, shot.tick);
  std::fflush(stdout);
}

// The overlay pass, then (on the main thread, the logic idle and the context current) the
// picture of the frame when the match has just run the chosen game tick, or the front end the
// chosen logic update.
void OverlayPassThenShot(uint32_t ms) {
  VunksVUDApp* app = VunksVUDApp::GetInstance();
  if (app) app->AppRenderPass2(ms);
  if (g_Net && !g_NetShot.empty() && !g_NetShotTaken && g_Net->IsPromptShotDue()) {
    g_NetShotTaken = true;
    const bool saved = SaveFrame(g_NetShot);
    std::printf(saved ? "saved the frame of the network prompt\n" : "the frame of the network prompt could not be saved to %s\n",
                g_NetShot.c_str());
    std::fflush(stdout);
    g_Net->PromptShotTaken();
  }
  if (g_Online && !g_ReceiveShot.empty() && !g_ReceiveShotTaken && g_Online->IsReceiveShotDue()) {
    g_ReceiveShotTaken = true;
    const bool saved = SaveFrame(g_ReceiveShot);
    std::printf(saved ? "saved the frame of the received turn's pop-up\n"
                      : "the frame of the received turn's pop-up could not be saved to %s\n",
                g_ReceiveShot.c_str());
    std::fflush(stdout);
    g_Online->ReceiveShotTaken();
  }
  if (g_Shots.empty()) return;
  uint32_t now = 0;
  if (g_Match || g_Net) {
    const MatchRunner* runner = ShotRunner();
    if (!runner) return;
    now = runner->GetGameTicks();
  } else if (!g_FrontEndUp.load()) {
    return;
  } else {
    now = static_cast<uint32_t>(std::min<uint64_t>(UpdatesSinceFrontEnd(), 0xFFFFFFFFu));
  }
  for (Shot& shot : g_Shots)
    if (!shot.taken && shot.tick == now) SaveShot(shot);
}

enum class Stop { kNo, kDone, kFailed, kRefused, kOnlineDone };

// Whether the run is over before the next frame (the logic thread is idle). A player's run (a
// paced window without /TICKS or /SHOWN) plays until the game quits.
Stop CheckStop(const Options& o, uint64_t frames, bool playerRun) {
  if (g_ScreenRefused.load()) return Stop::kRefused;
  if (g_GameQuit.load() || g_MatchOver.load()) return Stop::kDone;
  if (g_OnlineDone.load()) return Stop::kOnlineDone;
  // An /ONLINE script runs until its last step has ended (or its /TICKS).
  if (g_Online && !o.ticksGiven) {
    if (g_FrontEndUp.load() || frames < kFrontEndTickLimit) return Stop::kNo;
    std::fprintf(stderr, "The front end did not come up within %u ticks.\n", kFrontEndTickLimit);
    return Stop::kFailed;
  }
  // With /SCREEN the updates are counted from the screen's showing, once the front end is up.
  if (o.ticksGiven && !o.screen.empty() && o.ticks != 0) {
    if (g_FrontEndUp.load()) return frames >= g_FrontEndTick.load() + o.ticks ? Stop::kDone : Stop::kNo;
    if (frames >= kFrontEndTickLimit) {
      std::fprintf(stderr, "The front end did not come up within %u ticks.\n", kFrontEndTickLimit);
      return Stop::kFailed;
    }
    return Stop::kNo;
  }
  if (o.ticksGiven) return o.ticks != 0 && frames >= o.ticks ? Stop::kDone : Stop::kNo;
  // A match runs until its result (or its /TICKS).
  if (o.shownGiven || g_Match || g_Net) return Stop::kNo;
  if (g_FrontEndUp.load()) {
    if (playerRun) return Stop::kNo;
    return frames >= g_FrontEndTick.load() + kTicksPastFrontEnd ? Stop::kDone : Stop::kNo;
  }
  if (frames >= kFrontEndTickLimit) {
    std::fprintf(stderr, "The front end did not come up within %u ticks.\n", kFrontEndTickLimit);
    return Stop::kFailed;
  }
  return Stop::kNo;
}
}  // namespace

int main(int argc, char** argv) {
  KeepLargeBlocksInTheHeap();
  // Dates and times (the recent opponents' list) are written as the player's environment says;
  // everything else, numbers above all, keeps the C locale.
  std::setlocale(LC_TIME, "");
  Options options = ParseOptions(argc, argv);
  if (!options.ok) return 2;
  // The whole log goes to its file; the terminal shows its warnings and errors and the
  // program's own output lines, or with /VERBOSE everything.
  ZelSetLogLevel(options.verbose ? kZelLogEverything : kZelLogProblemsOnly);
  FrontendMan::SetTrace(options.traceFrontEnd);
  ZelOpenLogFile(LogFilePath().c_str());
  // Open from the start, so that what the platform layer says before the engine starts is kept.
  ZelLogInitialize();
  if (!options.invite.empty() && options.match.match) {
    std::fprintf(stderr, "vunks: /INVITE opens no panel in a /MATCH: give one of them\n");
    return 2;
  }
  const bool network = options.match.net.role != NetSwitches::kNone;
  if (network && (!options.online.empty() || options.practice || !options.invite.empty() || !options.screen.empty())) {
    std::fprintf(stderr, "vunks: /NET plays a network match: not with /ONLINE, /PRACTICE, /INVITE or /SCREEN\n");
    return 2;
  }
  if (!options.netShot.empty() && !network) {
    std::fprintf(stderr, "vunks: /NETSHOT needs /NET\n");
    return 2;
  }
  if (!options.receiveShot.empty() && (options.online.empty() || options.headless)) {
    std::fprintf(stderr, "vunks: /RECEIVESHOT needs /ONLINE in a window\n");
    return 2;
  }
  if (!options.online.empty() && options.match.match) {
    std::fprintf(stderr, "vunks: /ONLINE runs no /MATCH: give one of them\n");
    return 2;
  }
  if (options.practice && options.match.match) {
    std::fprintf(stderr, "vunks: /PRACTICE plays no /MATCH: give one of them\n");
    return 2;
  }
  const std::string dataFolder = options.data.empty() ? DefaultDataFolder() : options.data;
  if (!CheckDataTree(dataFolder)) return 1;
  std::string matchError;
  if (!FinishMatchSwitches(options.match, dataFolder, matchError)) {
    std::fprintf(stderr, "%s\n", matchError.c_str());
    return 2;
  }
  std::unique_ptr<MatchSeries> match = MakeProgramMatch(options.match, matchError);
  if (!matchError.empty()) {
    std::fprintf(stderr, "%s\n", matchError.c_str());
    return 1;
  }
  std::unique_ptr<NetworkGameStart> net;
  if (network)
    net = std::make_unique<NetworkGameStart>(options.match, [](const std::string& line) {
      std::printf("%s\n", line.c_str());
      std::fflush(stdout);
    });
  // Every line of the script checked before anything runs.
  std::unique_ptr<InputScriptPlayer> input;
  if (!options.input.empty()) {
    std::vector<InputScriptEvent> events;
    std::string error;
    if (!ReadInputScript(options.input, events, error)) {
      std::fprintf(stderr, "vunks: /INPUT: %s\n", error.c_str());
      return 2;
    }
    input = std::make_unique<InputScriptPlayer>(std::move(events));
    // Read between logic updates (the script plays while the logic thread is idle).
    input->SetAdvertDue([] { return JovAdServerClient::GetInstance()->IsAdvertDue(); });
    input->SetTopScreen([] {
      const FrontendMan* man = FrontendMan::GetInstance();
      const char* top = man ? man->GetTopScreenName() : nullptr;
      return std::string(top ? top : "");
    });
  }
  std::unique_ptr<OnlineScriptRunner> online;
  if (!options.online.empty()) {
    std::vector<OnlineStep> steps;
    std::string error;
    if (!ReadOnlineScript(options.online, steps, error)) {
      std::fprintf(stderr, "vunks: /ONLINE: %s\n", error.c_str());
      return 1;
    }
    online = std::make_unique<OnlineScriptRunner>(std::move(steps));
  }
  g_Match = match.get();
  g_Net = net.get();
  g_NetShot = options.netShot;
  if (net && !g_NetShot.empty()) net->WantPromptShot();
  g_Online = online.get();
  g_ReceiveShot = options.receiveShot;
  g_Screen = options.screen;
  g_Practice = options.practice;
  g_Invite = options.invite;
  SetAppBundlePath(dataFolder.c_str());
  if (!options.onlineConfig.empty()) SetOnlineServiceConfigPath(options.onlineConfig);

  MainThreadQueue& mainQueue = MainThreadQueue::Get();
  mainQueue.SetMainThread(std::this_thread::get_id());
  // The render manager's window changes run on this thread, between frames.
  XOglWindow::SetMainThreadPoster([&mainQueue](std::function<void()> job) { mainQueue.Post(std::move(job)); });
  NotificationManager::SetMainThreadPoster([](std::function<void()> job) { MainThreadQueue::Get().Post(std::move(job)); });

  WindowOpener surface;
  surface.Open(options.headless);
  (void)MainThreadQueue::WakeEventType();
  InstallKeyboardPlatformCalls();
  const bool windowed = surface.GetContext() != nullptr;
  // Nothing is drawn without a window: the pop-up's answer would wait for its shot for good.
  if (!g_ReceiveShot.empty() && !windowed) {
    std::fprintf(stderr, "vunks: /RECEIVESHOT needs a window, and none could be opened\n");
    return 2;
  }
  if (online && !g_ReceiveShot.empty()) online->WantReceiveShot();
  // A network match keeps to the wall clock, headless too.
  const bool paced = network || (windowed && !options.unpaced);
  const int64_t frameIntervalMs = network ? kNetFrameIntervalMs : EAGLView::kFrameIntervalMs;
  const bool framesClock = options.unpaced && !network;
  if (framesClock) ZelSetClockOverride(&FramesClock);
  // (A /MATCH run seeds its presentation draws with its set-up's seed and keeps them.)
  if (options.unpaced && !match) FrontendMan::SetScreenBuildObserver(&SeedScreenAfterAMatch);

  EAGLView::Options viewOptions;
  viewOptions.window = surface.GetWindow();
  viewOptions.context = surface.GetContext();
  viewOptions.display = surface.GetDisplay();
  if (windowed) viewOptions.modes = EAGLView::ListDisplayModes(surface.GetDisplay());
  viewOptions.fixedFrameTime = !paced || network;
  viewOptions.calls.afterLogicUpdate = &AfterLogicUpdate;
  g_AppLogicTick = viewOptions.calls.logicTick;
  viewOptions.calls.logicTick = &TimedLogicTick;
  g_Shots = options.shots;
  if (!g_Shots.empty() || !g_NetShot.empty() || !g_ReceiveShot.empty())
    viewOptions.calls.renderPassOverlay = &OverlayPassThenShot;
  // Headless nothing is drawn: each frame ticks the logic itself, without a hand-over to the
  // logic thread and back on every tick.
  viewOptions.inlineLogic = !windowed;
  // Nor does a headless match prepare what a drawn frame would show (the game's tasks keep
  // nothing of the match in their graphic updates).
  // The results screen of /RESULTS and the card screens of /CARDMODE lay their windows out in
  // the graphics walk (their clicks land on them): those runs keep it.
  if (!windowed && (g_Match || g_Net) && !options.match.setUp.LeavesScreensToThePlayer()) {
    TaskMan::SetGraphicsWalk(false);
    SetParticleLookUpdates(false);  // nor the particles' sizes, alpha and colours
    SetParticleBirths(false);       // nor any particle at all
  }
  EAGLView view(viewOptions);
  VunksiPhoneZIZAppDelegate delegate(view);
  if (delegate.ApplicationDidFinishLaunching() < 0) {
    view.WaitForLogicIdle();
    return 1;
  }

  int status = 0;
  bool shownPrinted = false;
  bool quit = false;
  int64_t deadline = FrameClock::MonotonicNowMs() + frameIntervalMs;
  for (;;) {
    mainQueue.Drain();
    SDL_Event e;
    while (SDL_PollEvent(&e)) quit = delegate.HandleEvent(e) || quit;
    if (quit) break;
    if (paced) {
      const int64_t now = FrameClock::MonotonicNowMs();
      if (now < deadline) {
        // Until the deadline, or the next event (handled at the top of the loop); headless
        // there are no events to wait for.
        if (!windowed) {
          std::this_thread::sleep_for(std::chrono::milliseconds(deadline - now));
        } else if (SDL_WaitEventTimeout(&e, static_cast<int>(deadline - now))) {
          quit = delegate.HandleEvent(e);
        }
        if (quit) break;
        continue;
      }
      // A missed deadline is skipped, not made up for with a burst of frames.
      deadline += frameIntervalMs;
      if (deadline <= now) deadline = now + frameIntervalMs;
    }
    view.WaitForLogicIdle();
    // Every frame posted one logic update, expose frames included.
    const Stop stop = CheckStop(options, view.GetFrameCount(), paced);
    if (stop != Stop::kNo) {
      status = stop == Stop::kFailed ? 1 : stop == Stop::kRefused ? 2 : 0;
      if (stop == Stop::kOnlineDone) status = online->ExitCode();
      break;
    }
    // The script's events of the update this frame runs, through SDL's queue to the devices.
    if (input && !input->IsDone() && (g_Match || g_FrontEndUp.load())) {
      const uint64_t next = UpdatesSinceFrontEnd() + 1;
      input->Play(static_cast<uint32_t>(std::min<uint64_t>(next, 0xFFFFFFFFu)), &InputScriptPlayer::MousePointer,
                  [&](const SDL_Event& polled) { quit = delegate.HandleEvent(polled) || quit; });
      if (quit) break;
    }
    if (VunksViewController* controller = VunksViewController::GetInstance()) controller->Tick();
    if (framesClock) g_FramesClockMs.fetch_add(EAGLView::kFixedFrameMs);
    view.DrawView();
    if (options.shownGiven && !shownPrinted && view.GetFrameCount() >= options.shown) {
      shownPrinted = true;
      std::printf("shown %u frames\n", options.shown);
      std::fflush(stdout);
    }
  }
  view.WaitForLogicIdle();
  ZelLogPrint(kZelLogUnit, kZelLogOutput, "Launch: %s after %u ticks\n", g_GameQuit.load() ? "the game quit" : "stopping",
              static_cast<unsigned>(view.GetLogicUpdateCount()));
  if (match) {
    if (!match->IsOver()) match->GiveUp();
    status = match->GetExitCode();
  }
  if (net) {
    if (!net->IsOver()) net->GiveUp();
    status = net->GetExitCode();
  }
  if (online && !online->IsDone()) {
    std::printf("online: stopped before step %zu ended\n", online->CurrentStep());
    std::fflush(stdout);
    status = 1;
  }
  if (!delegate.HasTerminated()) delegate.ApplicationWillTerminate();
  view.LockLogic();
  view.LockContext();
  // The requests still running let go of the script's callbacks before the managers go.
  if (online) online->Detach();
  // So do every request's: their callbacks live in the callback pool, which goes with the game
  // (a list of games asked for as the front end came back may still be on its way).
  DropRequestCallbacks();
  DestroyGameApplication();
  // Requests still on their way are ended and the network thread (with libcurl's connections)
  // stopped while everything they use is still there, rather than by the exit's destructors;
  // so is the power-up cooldown's lookup.
  CancelAllRequests();
  StopReachabilityMonitor();
  StopNetworkThread();
  GoldenDonkeyTimerImpl::theInstance()->stopServerLookup();
  if (framesClock) ZelSetClockOverride(nullptr);
  FrontendMan::SetScreenBuildObserver(nullptr);
  view.UnlockContext();
  view.UnlockLogic();
  mainQueue.Drain();
  g_Match = nullptr;
  match.reset();  // its save folder goes with it
  g_Net = nullptr;
  net.reset();
  g_Online = nullptr;
  online.reset();
  XOglWindow::SetMainThreadPoster(nullptr);
  NotificationManager::SetMainThreadPoster(nullptr);
  MainThreadQueue::StopWaking();
  std::fflush(stdout);
  return status;
}
