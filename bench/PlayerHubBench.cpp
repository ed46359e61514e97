// Opening the avatar picker (its 151 avatar cells) beside making 151 plain text cells in a grid
// list, with the callback pool's free blocks after the opening reported; and rebuilding the
// player hub's notification box from 32 entries beside making 32 plain text cells; in the same
// run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ControlResources.h"
#include "FrontEndBenchMain.h"
#include "FrontEndRoot.h"
#include "TextCells.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Screens/Messages/SendMessagePanel.h"
#include "VunksVUD/Screens/Messages/ViewMessagePanel.h"
#include "VunksVUD/Screens/Q7_AvatarSelectionPanel.h"
#include "VunksVUD/Screens/Q7_PlayerHubScreen.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "../tests/Support/MadeServerMan.h"
#include "../tests/Support/ScriptedOnline.h"

namespace {

void LoadResources() { FrontEndBench::LoadControlResources("PlayerHubBench"); }

// The front end with the hub's classes and a signed-in player whose list holds 32 games (the web
// service's reply scripted on the connection, read by the real parser).
struct FrontEnd : FrontEndBench::FrontEndRoot {
  FrontEnd() : FrontEndRoot(Q7_PlayerHubScreen::StaticClass(), 1200) {
    ZelRegisterClass(ViewMessagePanel::StaticClass());
    ZelRegisterClass(SendMessagePanel::StaticClass());
    ZelRegisterClass(Q7_AvatarSelectionPanel::StaticClass());
    ZelRegisterPendingClasses();
    // Signed in: the request channel's account valid and login state 11.
    GetChannelAccount().Valid = 1;
    server->SetLoginState(ServerMan::kLoginStateSignedIn);
    std::snprintf(GetChannelAccount().Guid, sizeof GetChannelAccount().Guid, "%s", ScriptedOnline::kTestGuid);
  }
  // The web service's answers to the hub's fetch of its list: 32 notices of the eight kinds,
  // then the acknowledgement's reply.
  void QueueList() {
    static const char* const keys[] = {"Notify.NewTurn",         "Notify.InactivePlayer", "Notify.GameTimeoutWin",
                                       "Notify.GameTimeoutLose", "Notify.GameTimeoutEmpty", "Notify.PlayerRetired",
                                       "Notify.NewFriendlyGame", "Notify.NudgePlayer"};
    std::string reply = "0^";
    for (int32_t i = 0; i < 32; ++i) {
      reply += "1^" + std::string(keys[i % 8]) + "^name,Player " + std::to_string(i);
      reply.push_back('\0');
      reply += std::to_string(1767225600 + i * 3600) + "^" + std::to_string(1000 + i) + "^0^" + std::to_string(i) + "^";
    }
    online.connector.Queue(ScriptedReply::Text(ScriptedOnline::Enciphered(reply)));
    online.connector.Queue(ScriptedReply::Text(ScriptedOnline::Enciphered("0^")));
  }
  // Updates the online services until the list has arrived (bounded).
  bool UntilList() {
    const NotificationList* list = nullptr;
    for (int i = 0; i < 50 && !server->GetNotificationsReply(&list); ++i) server->LogicUpdate(20);
    return server->GetNotificationsReply(&list) && list->count == 32;
  }
  ScriptedOnline::World online{true};
  ZelPtr<ServerMan> server{VunksTest::NewServerMan()};
};

FrontEnd& TheFrontEnd() {
  static FrontEnd* frontEnd = new FrontEnd;  // lives to the end of the program
  return *frontEnd;
}

using FrontEndBench::MakeTextCells;

void BM_OpenAvatarPicker(benchmark::State& state) {
  FrontEnd& fe = TheFrontEnd();
  uint32_t freeBlocks = 0;
  for (auto _ : state) {
    state.PauseTiming();
    BaseScreen* screen = fe.OpenScreen<Q7_GenericScreen>();
    PanelStruct_AvatarSelection record;
    record.name = "OptnsAvtrSel";
    state.ResumeTiming();
    const int32_t index = screen->AddPanelToScreen<Q7_AvatarSelectionPanel>(record);
    state.PauseTiming();
    if (index == kScreenIndex_None) std::abort();
    freeBlocks = CallbackPool::GetInstance()->GetFreeCount();
    state.ResumeTiming();
  }
  fe.CloseScreen();
  state.counters["cells"] = 151;
  state.counters["poolFree"] = freeBlocks;
}
BENCHMARK(BM_OpenAvatarPicker)->Unit(benchmark::kMicrosecond);

void BM_As151TextCells(benchmark::State& state) { MakeTextCells(state, 151); }
BENCHMARK(BM_As151TextCells)->Unit(benchmark::kMicrosecond);

void BM_HubBoxRebuild32(benchmark::State& state) {
  FrontEnd& fe = TheFrontEnd();
  fe.QueueList();
  Q7_PlayerHubScreen* hub = fe.OpenScreen<Q7_PlayerHubScreen>();
  if (!fe.UntilList()) std::abort();
  for (auto _ : state) hub->OnNotificationsReceived();
  if (!hub->GetNotificationGrid() || hub->GetNotificationGrid()->GetItemCount() != 32) std::abort();
  fe.CloseScreen();
  state.counters["cells"] = 32;
}
BENCHMARK(BM_HubBoxRebuild32)->Unit(benchmark::kMicrosecond);

void BM_As32TextCells(benchmark::State& state) { MakeTextCells(state, 32); }
BENCHMARK(BM_As32TextCells)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return FrontEndBench::Run(argc, argv, {4000, 1200, 1200}, &LoadResources); }
