// The online screens: building the friends list with 50, 500 and 2,000 friends (the screen's
// layout and one contact cell per friend, the first one selected) beside building as many plain
// text cells in a grid list (TextCells.h); and one logic update of the game-type screen and of
// the find-opponent screen (after its friends refresh) beside one of an empty screen; each set in
// the same run. The friends come from the web service's reply on the scripted connection, read by
// the real parser and the friends service's refresh; the selection the screen saves goes to the
// benchmark's scratch home.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "FrontEndBenchMain.h"
#include "FrontEndRoot.h"
#include "TextCells.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Online/Q7_FriendsMan.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Screens/Online/Q7_AsyncFindOpponentScreen.h"
#include "VunksVUD/Screens/Online/Q7_AsyncGameTypeScreen.h"
#include "VunksVUD/Screens/Online/Q7_Contact_GridItem.h"
#include "VunksVUD/Screens/Online/Q7_FriendsList.h"
#include "VunksVUD/Screens/ScreenClasses.h"
#include "VunksVUD/Ui/GridList.h"
#include "XBase/ZelAlloc.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XNullDescriptor.h"
#include "XrmBundleWriter.h"
#include "XrmTemplates.h"
#include "../tests/Support/MadeServerMan.h"
#include "../tests/Support/ScriptedOnline.h"

namespace {

constexpr uint32_t kMostFriends = 2000;

// "NULL" and the font the screens' texts are drawn in.
void LoadResources() {
  ZelPtr<XBaseResourceDescriptor> null(XrmTest::MakeDescriptor<XNullDescriptor>("NULL").Get());
  ZelPtr<XBaseResourceDescriptor> font(XrmTest::MakeText("Font").Get());
  XBaseResourceDescriptor* all[] = {null.Get(), font.Get()};
  if (GetGraphicalResourceManager()->LoadBundleDescriptors("OnlineScreensBench", all, 2) != ZEL_OK) std::abort();
}

// A GUID of the web service's form, all its digits drawn from i.
std::string Guid(uint32_t i) {
  uint64_t x = 0x9E3779B97F4A7C15ull * (i + 1);
  auto next = [&x] {
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 29;
    return x;
  };
  const uint64_t a = next(), b = next();
  char text[40];
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<uint32_t>(a >> 32),
                static_cast<uint32_t>(a >> 16) & 0xFFFF, static_cast<uint32_t>(a) & 0xFFFF,
                static_cast<uint32_t>(b >> 48), static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFull));
  return text;
}

// The friends list reply with count players ("0^", then GUID, name and its zero, three avatar ids).
std::string FriendsPayload(uint32_t count) {
  std::string out = "0^";
  char name[24];
  for (uint32_t i = 0; i < count; ++i) {
    std::snprintf(name, sizeof name, "player%04u", i);
    out += Guid(i) + "^" + name + std::string(1, '\0') + std::to_string(1 + i % 5) + "^0^0^";
  }
  return out;
}

// The front end with the screen's classes, a save, the online services on the scripted
// connection (answered at once) and the friends service.
struct FrontEnd : FrontEndBench::FrontEndRoot {
  FrontEnd() : FrontEndRoot(Q7_FriendsList::StaticClass(), 1200) {
    ZelRegisterClass(Q7_Contact_GridItem::StaticClass());
    RegisterScreenClasses();
    RegisterDataClasses();
    (void)ZelRegisterPendingClasses();
    (void)ZelInitializeAllClasses();
    data.ResetSaveData();
    server->SetLoginState(ServerMan::kLoginStateSignedIn);
    GetChannelAccount().Valid = 1;
    std::snprintf(GetChannelAccount().Guid, sizeof GetChannelAccount().Guid, "%s", ScriptedOnline::kTestGuid);
  }
  struct Done {
    bool ran = false;
    void Run() { ran = true; }
  };
  // The two lists' replies queued: count friends and nobody blocked.
  void QueueLists(uint32_t count) {
    online.connector.Queue(ScriptedReply::Text(ScriptedOnline::Enciphered(FriendsPayload(count))));
    online.connector.Queue(ScriptedReply::Text(ScriptedOnline::Enciphered("0^")));
  }
  // Frames of the web service's client and the task tree until done holds, at most 200.
  template <class Done>
  bool Pump(Done&& done) {
    for (int i = 0; i < 200 && !done(); ++i) {
      now += 20;
      server->LogicUpdate(now);
      TaskMan::GetInstance()->LogicUpdate(now);
    }
    return done();
  }
  // The friends service refreshed with count friends and nobody blocked.
  void GiveFriends(uint32_t count) {
    QueueLists(count);
    Done done;
    friends.ResetCallbacks();
    friends.Refresh(GenericCallback::ZeroParam<Done>::Make(&Done::Run, &done));
    if (!Pump([&] { return done.ran; }) || friends.GetFriendCount() != static_cast<int32_t>(count)) std::abort();
  }
  CommonGameData data;
  ScriptedOnline::World online{true};
  ZelPtr<ServerMan> server{VunksTest::NewServerMan()};
  Q7_FriendsMan friends;
  uint32_t now = 1000;
};

FrontEnd& TheFrontEnd() {
  static FrontEnd* fe = new FrontEnd;  // lives to the end of the program
  return *fe;
}

void BM_BuildFriendsList(benchmark::State& state) {
  FrontEnd& fe = TheFrontEnd();
  const auto count = static_cast<uint32_t>(state.range(0));
  fe.GiveFriends(count);
  uint32_t cells = 0;
  for (auto _ : state) {
    auto* screen = fe.OpenScreen<Q7_FriendsList>();
    cells = screen && screen->GetGrid() ? screen->GetGrid()->GetItemCount() : 0;
    benchmark::DoNotOptimize(cells);
    state.PauseTiming();
    fe.CloseScreen();
    state.ResumeTiming();
  }
  if (cells != count) state.SkipWithError("the list did not show every friend");
  state.counters["cells"] = count;
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_BuildFriendsList)->Arg(50)->Arg(500)->Arg(kMostFriends)->Unit(benchmark::kMillisecond);

// The reference: as many plain text cells made in a grid list.
void BM_BuildPlainTextCells(benchmark::State& state) {
  (void)TheFrontEnd();
  FrontEndBench::MakeTextCells(state, static_cast<uint32_t>(state.range(0)));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildPlainTextCells)->Arg(50)->Arg(500)->Arg(kMostFriends)->Unit(benchmark::kMillisecond);

// One logic update of the screen, after a first one.
void UpdateScreen(benchmark::State& state, BaseScreen& screen, uint32_t& now) {
  screen.LogicUpdate(now += 20);
  for (auto _ : state) benchmark::DoNotOptimize(screen.LogicUpdate(now += 20));
  state.SetItemsProcessed(state.iterations());
}

void BM_GameTypeScreenUpdate(benchmark::State& state) {
  FrontEnd& fe = TheFrontEnd();
  auto* screen = fe.OpenScreen<Q7_AsyncGameTypeScreen>();
  if (!screen) std::abort();
  UpdateScreen(state, *screen, fe.now);
  fe.CloseScreen();
}
BENCHMARK(BM_GameTypeScreenUpdate);

void BM_FindOpponentScreenUpdate(benchmark::State& state) {
  FrontEnd& fe = TheFrontEnd();
  fe.QueueLists(3);
  auto* screen = fe.OpenScreen<Q7_AsyncFindOpponentScreen>();
  if (!screen) std::abort();
  // Its list is enabled once its refresh of the friends has come back.
  GridList* list = screen->GetChoiceList();
  if (!list || !fe.Pump([&] { return !list->HasFlag(BaseWindow::kFlagDisabled, false); }))
    state.SkipWithError("the friends refresh did not come back");
  UpdateScreen(state, *screen, fe.now);
  fe.CloseScreen();
}
BENCHMARK(BM_FindOpponentScreenUpdate);

// The reference: one update of an empty screen.
void BM_EmptyScreenUpdate(benchmark::State& state) {
  FrontEnd& fe = TheFrontEnd();
  BaseScreen* screen = fe.OpenScreen(BaseScreen::StaticClass(), [](BaseScreen&) {});
  UpdateScreen(state, *screen, fe.now);
  fe.CloseScreen();
}
BENCHMARK(BM_EmptyScreenUpdate);

}  // namespace

int main(int argc, char** argv) {
  // Each contact cell holds a text, an avatar of three pictures and two boxes.
  return FrontEndBench::Run(argc, argv, {6000, 12000, 12000}, &LoadResources);
}
