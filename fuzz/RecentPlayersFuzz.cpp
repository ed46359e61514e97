// Feeds previous-games lists as the parser can leave them (RecentPlayersInput.h: any count
// against the 30 entries, names of any bytes, empty, short and unterminated GUIDs, end times
// over the whole 64-bit range, any avatar ids) to the recent players screen and its cells over
// the real online service manager and friends service on the scripted connection: the list
// filled, a cell chosen, befriended, blocked or invited; and arbitrary sender, name and message
// texts to the message viewer on that screen, shown and closed. Whatever arrives: nothing
// crashes or reads outside a field (the sanitizers), no more cells than entries are made, and
// the match settings screen is only ever pushed with an opponent id of 36 hex digits and '-'.
#include <cstdint>
#include <cstdio>
#include <string>

#include "FrontEndFuzzSetup.h"
#include "OnlineScreenFuzzSetup.h"
#include "OnlineFuzzSetup.h"
#include "RecentPlayersInput.h"
#include "Support/MadeServerMan.h"
#include "Support/ScriptedOnline.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Framework/FrameworkClasses.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/GamesRequests.h"
#include "VunksVUD/Online/Q7_FriendsMan.h"
#include "VunksVUD/Screens/Messages/ViewMessagePanel.h"
#include "VunksVUD/Screens/Online/Q7_AsyncMatchSettingsScreen.h"
#include "VunksVUD/Screens/Online/Q7_RecentPlayerGridItem.h"
#include "VunksVUD/Screens/Online/Q7_RecentPlayersScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "XApp/Message.h"
#include "XApp/XAppUnit.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XBase/XUnit.h"
#include "XCtr/XCtrUnit.h"
#include "XInput/DisplayMetrics.h"
#include "XInput/XInputUnit.h"
#include "XMath/XMathUnit.h"
#include "XS/XSUnit.h"
#include "XSAnim/XSAnimUnit.h"
#include "XSound/XSoundUnit.h"
#include "Xrm/XrmUnit.h"

namespace {

using Recent = Q7_RecentPlayersScreen;
using Settings = Q7_AsyncMatchSettingsScreen;
using OnlineFuzz::Check;
using namespace RecentPlayersInput;

OnlineScreenFuzz::World g;

void Frames(int n) {
  while (n-- > 0) {
    g.time += 20;
    g.server->LogicUpdate(g.time);
    g.match->Update();
    g.tasks->LogicUpdate(g.time);
    ScreenEdgeManager::GetInstance()->GraphicUpdate(g.time);
    g.tasks->GraphicUpdate(g.time);
  }
}

bool Answer(const std::string& payload) {
  for (int i = 0; i < 5 && g.online->connector.Pending() == 0; ++i) Frames(1);
  if (!g.online->connector.AnswerOldest(ScriptedReply::Text(ScriptedOnline::Enciphered(payload)))) return false;
  Frames(3);
  return true;
}
bool Fail() {
  for (int i = 0; i < 5 && g.online->connector.Pending() == 0; ++i) Frames(1);
  if (!g.online->connector.AnswerOldest(ScriptedReply::Failure())) return false;
  Frames(3);
  return true;
}

Recent* Current() { return dynamic_cast<Recent*>(g.frontEnd->GetCurrentScreen()); }

// Every match settings screen on the stack, and the one shown, names a GUID.
void CheckPushedOpponents() {
  for (uint32_t i = 0; i < g.frontEnd->GetScreenStackDepth(); ++i)
    if (const auto* entry = dynamic_cast<const Settings::Entry*>(g.frontEnd->GetScreenStackEntry(i)))
      Check(Settings::IsOpponentGuid(entry->GetOpponentId().c_str()));
  if (const auto* shown = dynamic_cast<const Settings*>(g.frontEnd->GetCurrentScreen()))
    Check(Settings::IsOpponentGuid(shown->GetOpponentId().c_str()));
}

// The list the online services hold: asked for and answered empty, then written over with the
// input's count and entries.
void HoldList(const Input& in) {
  Check(g.server->RequestPreviousGames({}));
  Frames(2);
  Answer("");
  PreviousGamesList& list = GamesReplies::EditPreviousGames();
  list.count = in.count;
  for (int32_t i = 0; i < kMaxListedGames; ++i) {
    PreviousGameEntry& e = list.entries[i];
    const Entry& from = in.entries[i];
    e.number64 = from.endTime;
    std::memcpy(e.player1Guid, from.winner, sizeof e.player1Guid);
    std::memcpy(e.player2Guid, from.opponent, sizeof e.player2Guid);
    std::memcpy(e.userName, from.name, sizeof e.userName);
    std::memcpy(e.avatar, from.avatar, sizeof e.avatar);
  }
}

void Play(const Input& in) {
  Recent::ScreenStackPush();
  Frames(3);
  // The friends refresh the screen starts.
  if (in.flags & kFriendsFail) {
    Fail();
  } else {
    Answer("0^");
    Answer("0^");
  }
  Recent* screen = Current();
  if (!screen) return;
  const GridList* grid = screen->GetGrid();
  const uint32_t cells = grid ? grid->GetItemCount() : 0;
  Check(cells <= static_cast<uint32_t>(kMaxListedGames));
  if (cells > 0) {
    screen->SelectPlayer(static_cast<uint32_t>(grid->GetItem(in.cell % cells)->GetId()));
    Frames(2);
  }
  if ((screen = Current()) && (in.flags & kAddFriend)) {
    screen->OnAddFriend();
    Frames(2);
    Answer("0^");
    Answer("0^");
    Answer("0^");
  }
  if ((screen = Current()) && (in.flags & kBlock)) {
    screen->OnBlockUser();
    Frames(2);
    Answer("0^");
  }
  if ((screen = Current()) && (in.flags & kShowViewer)) {
    PanelStruct_ViewMessage record;
    record.name = "FuzzViewer";
    const int32_t index = screen->AddPanelToScreen<ViewMessagePanel>(record);
    if (auto* viewer = dynamic_cast<ViewMessagePanel*>(screen->GetPanel(index))) {
      viewer->SetMessageReceived(in.sender.c_str(), in.senderName.c_str(), in.message.c_str(),
                                 static_cast<int32_t>(in.cell) - 1);
      screen->ShowPanel(index);
      Frames(3);
      viewer->Close();
      Frames(2);
    }
  }
  if ((screen = Current()) && (in.flags & kInvite)) {
    screen->OnInvite();
    Frames(3);
  }
  CheckPushedOpponents();
}

void ClearScreens() {
  g.frontEnd->DestroyCurrentScreen();
  g.frontEnd->ClearScreenStack();
  g.frontEnd->ClearBackStack();
  Frames(1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ZelSetLogLevel(0);
  FrontEndFuzz::RegisterClasses({Recent::StaticClass(), Q7_RecentPlayerGridItem::StaticClass(), Settings::StaticClass(),
                                 ViewMessagePanel::StaticClass()});
  FrontEndFuzz::StartFrontEnd(g, "RecentPlayersFuzz");

  OnlineScreenFuzz::StartGameServices(g);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const Input in = Read(bytes, size);
  OnlineScreenFuzz::SignIn(g);
  g.friends->ResetCallbacks();

  HoldList(in);
  Play(in);
  ClearScreens();
  if (in.flags & kTwice) {
    // Opened again: the saved selection restored from the same list.
    g.friends->ResetCallbacks();
    Play(in);
    ClearScreens();
  }

  g.match->CancelMatchRequest();
  g.server->CancelAllRequests();
  Frames(1);
  g.friends->CleanUp();
  OnlineScreenFuzz::SignOut(g);
  return 0;
}
