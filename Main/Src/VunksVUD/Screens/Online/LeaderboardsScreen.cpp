/*
 * Builds its text once, in Initialize, from the results the web layer already holds, so nothing on
 * screen changes afterwards. The leaderboard request made at the same time only has its reply
 * collected. CleanUp withdraws this screen's callbacks from the web layer before the base class
 * cleans up.
 */
#include "VunksVUD/Screens/Online/LeaderboardsScreen.h"

#include <cinttypes>
#include <cstdio>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/GamesRequests.h"
#include "VunksVUD/Online/LeaderboardsMan.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Ui/FrontendMan.h"

ZEL_CLASS_RECORD(LeaderboardsScreen, "LeaderboardsScreen", CLSID_LeaderboardsScreen, &g_VunksVUDUnit, 0);
XEntityClass LeaderboardsScreen::s_Class(&s_LeaderboardsScreen_Record, BaseScreen::StaticClass(),
                                         &ZelFactory<LeaderboardsScreen>);

namespace {
using Self = LeaderboardsScreen;
}  // namespace

void LeaderboardsScreen::ScreenStackPush() {
  BaseScreen::ScreenStackPushT<LeaderboardsScreen>(CLSID_LeaderboardsScreen, kName, true);
}

void LeaderboardsScreen::Initialize() {
  BaseScreen::Initialize();
  BuildGameList();
  const ZelPtr<FrontEndCallback> reply = GenericCallback::ZeroParam<Self>::Make(&Self::OnLeaderboardReply, this);
  // The leaderboard manager is preferred, and the web layer is asked directly only when there is
  // no manager. With neither, no request is made and the screen still works.
  if (LeaderboardsMan* boards = LeaderboardsMan::GetInstance())
    boards->RequestLeaderboard(kBoard, kFlags, reply);
  else if (ServerMan* server = ServerMan::GetInstance())
    server->RequestLeaderboard(kBoard, kFlags, reply);
}

uint32_t LeaderboardsScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  return 20;
}

void LeaderboardsScreen::CleanUp() {
  // The reply callback is bound to this screen, so it is withdrawn first and a late reply from the
  // web layer does not reach a screen that has been cleaned up.
  if (ServerMan* server = ServerMan::GetInstance()) server->RemoveCallbacksFor(this);
  BaseScreen::CleanUp();
}

void LeaderboardsScreen::AddLine(const char* name, const char* text, float y) {
  (void)AddLegacyStaticTextBox(kRootIndex, name, text, XVector3{0, y, 0}, kTextSize, 0, 0, 0, kTextLayer, true);
}

void LeaderboardsScreen::BuildGameList() {
  ServerMan* server = ServerMan::GetInstance();
  // Without a successful last request even the title is left out, but the back handler at the end
  // is still set, so the screen can be left.
  if (server && server->GetLastRequestResult() == 1) {
    AddLine("Title", "Ahoy hoy", kTitleY);
    const PreviousGamesList* list = nullptr;
    if (server->GetPreviousGames(&list) && list) {
      // A count past the list's capacity reads no further than its entries.
      const int32_t count = list->count < kMaxListedGames ? list->count : kMaxListedGames;
      if (count == 0) AddLine("Game0", "No previous game history", kFirstGameY);
      // Names count from 1 because Game0 is taken by the line for an empty list. A negative count
      // would draw neither that line nor a game.
      for (int32_t i = 1; i <= count; ++i) {
        const PreviousGameEntry& entry = list->entries[i - 1];
        char name[32], text[96];
        std::snprintf(name, sizeof name, "Game%d", i);
        std::snprintf(text, sizeof text, "Game %d: %d turns, %" PRId64, entry.gameId, entry.turns, entry.number64);
        // Lines run downwards as y falls: game 1 stands at 50, game 2 at 25, game 3 at 0 and game
        // 4 at -25.
        AddLine(name, text, kFirstGameY - kLineStep * static_cast<float>(i - 1));
      }
    }
  }
  SetBackCallback(GenericCallback::ZeroParam<BaseScreen>::Make(&BaseScreen::ReturnToPreviousScreen, this));
}

void LeaderboardsScreen::OnLeaderboardReply() {
  // The reply is not shown here: it is taken and dropped.
  const LeaderboardReply* reply = nullptr;
  if (ServerMan* server = ServerMan::GetInstance()) (void)server->GetLeaderboardReply(&reply);
}
