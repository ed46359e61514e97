// The leaderboards and achievements screens: rebuilding the rows of a board that keeps 99
// entries (their cells and the four paging cells) beside making as many plain text cells in a
// grid list (TextCells.h); and one frame of the achievements list scrolling its 22 cells beside
// one frame of an empty generic screen; each pair in the same run. The achievements' flags come
// from the web service's reply on the scripted connection, read by the real parser.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "FrontEndBenchMain.h"
#include "FrontEndRoot.h"
#include "TextCells.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksVUD/Screens/Online/Q7_AchievementGridItem.h"
#include "VunksVUD/Screens/Online/Q7_AchievementScreen.h"
#include "VunksVUD/Screens/Online/Q7_LeaderboardGridItem.h"
#include "VunksVUD/Screens/Online/Q7_LeaderboardsScreen.h"
#include "VunksVUD/Screens/ScreenClasses.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_GenericScreen.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XNullDescriptor.h"
#include "XrmBundleWriter.h"
#include "XrmTemplates.h"
#include "../tests/Support/MadeServerMan.h"
#include "../tests/Support/ScriptedOnline.h"

namespace {

constexpr uint32_t kKept = 99;
// The rows of 99 kept entries and the two paging pairs.
constexpr uint32_t kRows = kKept + 4;

// "NULL" and the font the screens' texts are drawn in.
void LoadResources() {
  ZelPtr<XBaseResourceDescriptor> null(XrmTest::MakeDescriptor<XNullDescriptor>("NULL").Get());
  ZelPtr<XBaseResourceDescriptor> font(XrmTest::MakeText("Font").Get());
  XBaseResourceDescriptor* all[] = {null.Get(), font.Get()};
  if (GetGraphicalResourceManager()->LoadBundleDescriptors("LeaderboardRowsBench", all, 2) != ZEL_OK) std::abort();
}

// The front end with the screens' classes, a save and the online services on the scripted
// connection (answered at once), signed in.
struct FrontEnd : FrontEndBench::FrontEndRoot {
  FrontEnd() : FrontEndRoot(Q7_LeaderboardsScreen::StaticClass(), 1200) {
    ZelRegisterClass(Q7_LeaderboardGridItem::StaticClass());
    ZelRegisterClass(Q7_AchievementGridItem::StaticClass());
    RegisterScreenClasses();
    RegisterDataClasses();
    (void)ZelRegisterPendingClasses();
    (void)ZelInitializeAllClasses();
    data.ResetSaveData();
    ServerAccountRecord account{};
    std::snprintf(account.UserName, sizeof account.UserName, "%s", "player0050");
    ScriptedOnline::SignIn(*server, account);
  }
  template <class Done>
  bool Pump(Done&& done) {
    for (int i = 0; i < 200 && !done(); ++i) {
      now += 20;
      server->LogicUpdate(now);
      TaskMan::GetInstance()->LogicUpdate(now);
    }
    return done();
  }
  CommonGameData data;
  ScriptedOnline::World online{true};
  ZelPtr<ServerMan> server{VunksTest::NewServerMan()};
  uint32_t now = 1000;
};

FrontEnd& TheFrontEnd() {
  static FrontEnd* fe = new FrontEnd;  // lives to the end of the program
  return *fe;
}

// A page of count rows from position first on, named "player<position>".
LeaderboardReply Page(int32_t first, int32_t count) {
  LeaderboardReply reply;
  reply.entryCount = count;
  for (int32_t i = 0; i < count; ++i) {
    reply.entries[i].position = first + i;
    std::snprintf(reply.entries[i].name, sizeof reply.entries[i].name, "player%04d", first + i);
    reply.entries[i].score = 100000 - first - i;
  }
  return reply;
}

void BM_BuildLeaderboardRows(benchmark::State& state) {
  FrontEnd& fe = TheFrontEnd();
  auto* screen = fe.OpenScreen<Q7_LeaderboardsScreen>();
  if (!screen) std::abort();
  screen->MergeReply(Page(1, 28), true);
  screen->MergeReply(Page(29, 28), true);
  screen->MergeReply(Page(57, 28), true);
  screen->MergeReply(Page(85, 15), true);
  if (screen->GetEntries().size() != kKept) state.SkipWithError("the screen did not keep 99 entries");
  uint32_t rows = 0;
  for (auto _ : state) {
    screen->BuildRows();
    rows = screen->GetRowList() ? screen->GetRowList()->GetItemCount() : 0;
    benchmark::DoNotOptimize(rows);
  }
  if (rows != kRows) state.SkipWithError("the rows are not the entries and the paging cells");
  state.counters["cells"] = kRows;
  state.SetItemsProcessed(state.iterations() * kRows);
  fe.CloseScreen();
}
BENCHMARK(BM_BuildLeaderboardRows)->Unit(benchmark::kMillisecond);

// The reference: as many plain text cells made in a grid list.
void BM_BuildPlainTextCells(benchmark::State& state) {
  (void)TheFrontEnd();
  FrontEndBench::MakeTextCells(state, kRows);
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BuildPlainTextCells)->Unit(benchmark::kMillisecond);

// One frame of the task tree with the achievements list scrolling from end to end.
void BM_AchievementsListScrollFrame(benchmark::State& state) {
  FrontEnd& fe = TheFrontEnd();
  std::string flags;
  for (int i = 0; i < 23; ++i) flags += (i % 3 == 0 ? "1|" : "0|");
  // The leaderboards benchmark's first page is still waiting on the channel: answered first.
  while (fe.online.connector.Pending() > 0 || fe.server->IsBusy()) {
    fe.online.connector.AnswerOldest(ScriptedReply::Text(ScriptedOnline::Enciphered("0|0|^")));
    if (!fe.Pump([&] { return !fe.server->IsBusy(); })) break;
  }
  fe.online.connector.Queue(ScriptedReply::Text(ScriptedOnline::Enciphered(flags)));
  auto* screen = fe.OpenScreen<Q7_AchievementScreen>();
  if (!screen) std::abort();
  GridList* list = screen->GetList();
  if (!list || !fe.Pump([&] { return list->GetItemCount() == 22; })) {
    state.SkipWithError("the achievements did not come");
    fe.CloseScreen();
    return;
  }
  uint32_t frame = 0;
  for (auto _ : state) {
    // Every 25 frames the list turns round, so each frame moves it.
    if (frame++ % 25 == 0) list->SetSelectedIndex((frame / 25) % 2 ? 21u : 0u);
    benchmark::DoNotOptimize(TaskMan::GetInstance()->LogicUpdate(fe.now += 20));
  }
  state.SetItemsProcessed(state.iterations());
  fe.CloseScreen();
}
BENCHMARK(BM_AchievementsListScrollFrame);

// The reference: one frame of the task tree with an empty generic screen.
void BM_EmptyGenericScreenFrame(benchmark::State& state) {
  FrontEnd& fe = TheFrontEnd();
  (void)fe.OpenScreen(Q7_GenericScreen::StaticClass(), [](BaseScreen&) {});
  for (auto _ : state) benchmark::DoNotOptimize(TaskMan::GetInstance()->LogicUpdate(fe.now += 20));
  state.SetItemsProcessed(state.iterations());
  fe.CloseScreen();
}
BENCHMARK(BM_EmptyGenericScreenFrame);

}  // namespace

int main(int argc, char** argv) {
  // Each row cell holds three texts and three lines; each achievement cell a picture, three texts
  // and a box.
  return FrontEndBench::Run(argc, argv, {6000, 12000, 12000}, &LoadResources);
}
