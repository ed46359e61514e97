#include "VunksVUD/Screens/Online/ClashvalesHistoryScreen.h"

#include <cinttypes>
#include <cstdio>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/GamesRequests.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Ui/FrontendMan.h"

ZEL_CLASS_RECORD(ClashvalesHistoryScreen, "ClashvalesHistoryScreen", CLSID_ClashvalesHistoryScreen, &g_VunksVUDUnit,
                 0);
XEntityClass ClashvalesHistoryScreen::s_Class(&s_ClashvalesHistoryScreen_Record, BaseScreen::StaticClass(),
                                              &ZelFactory<ClashvalesHistoryScreen>);

namespace {
using Self = ClashvalesHistoryScreen;
}  // namespace

void ClashvalesHistoryScreen::ScreenStackPush() {
  BaseScreen::ScreenStackPushT<ClashvalesHistoryScreen>(CLSID_ClashvalesHistoryScreen, kName, true);
}

void ClashvalesHistoryScreen::Initialize() {
  BaseScreen::Initialize();
  // Back works from the start: a reply that never comes must not keep the player here.
  SetBackCallback(GenericCallback::ZeroParam<BaseScreen>::Make(&BaseScreen::ReturnToPreviousScreen, this));
  if (ServerMan* server = ServerMan::GetInstance())
    server->RequestPreviousGames(GenericCallback::ZeroParam<Self>::Make(&Self::OnPreviousGamesReceived, this));
}

uint32_t ClashvalesHistoryScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  return 20;
}

void ClashvalesHistoryScreen::CleanUp() {
  BaseScreen::CleanUp();
  if (ServerMan* server = ServerMan::GetInstance()) server->RemoveCallbacksFor(this);
}

void ClashvalesHistoryScreen::AddLine(const char* name, const char* text, float y) {
  // The window tree keeps the line; the reference handed back goes at once.
  (void)AddLegacyStaticTextBox(kRootIndex, name, text, XVector3{0, y, 0}, kTextSize, kLineWidth, 0, 0, kTextLayer,
                               true);
}

void ClashvalesHistoryScreen::OnPreviousGamesReceived() {
  ServerMan* server = ServerMan::GetInstance();
  if (server && server->GetLastRequestResult() == 1) {
    float y = kTitleY;
    AddLine(kTitleName, kTitleText, y);
    y = kFirstGameY;
    const PreviousGamesList* list = nullptr;
    if (server->GetPreviousGames(&list) && list) {
      // A count past the list's capacity reads no further than its entries.
      const int32_t count = list->count < kMaxListedGames ? list->count : kMaxListedGames;
      if (count == 0) AddLine(kEmptyName, kEmptyText, y);
      for (int32_t n = 1; n <= count; ++n) {
        const PreviousGameEntry& entry = list->entries[n - 1];
        char name[32], text[96];
        std::snprintf(name, sizeof name, "Game%d", n);
        std::snprintf(text, sizeof text, "Game %d: %d turns, %" PRId64, entry.gameId, entry.turns, entry.number64);
        AddLine(name, text, y);
        y -= kLineStep;
      }
    }
  }
  SetBackCallback(GenericCallback::ZeroParam<BaseScreen>::Make(&BaseScreen::ReturnToPreviousScreen, this));
}
