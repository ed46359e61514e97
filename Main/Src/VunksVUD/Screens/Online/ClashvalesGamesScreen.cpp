#include "VunksVUD/Screens/Online/ClashvalesGamesScreen.h"

#include <cstring>
#include <string>

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/GamesRequests.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksVUD/Screens/Online/OnlineScreenParts.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/ScrolledMenu.h"
#include "VunksVUD/Ui/TextMenuItem.h"

ZEL_CLASS_RECORD(ClashvalesGamesScreen, "ClashvalesGamesScreen", CLSID_ClashvalesGamesScreen, &g_VunksVUDUnit, 0);
XEntityClass ClashvalesGamesScreen::s_Class(&s_ClashvalesGamesScreen_Record, BaseScreen::StaticClass(),
                                            &ZelFactory<ClashvalesGamesScreen>);

namespace {
using Self = ClashvalesGamesScreen;
constexpr float kItemHeight = 25;
constexpr const char* kNewGameKey = "FEText.NewRandomGame";
constexpr uint32_t kRequestSucceeded = 1;

// A text field of the web service's record, read up to its zero or its end.
std::string Field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }
}  // namespace

void ClashvalesGamesScreen::ScreenStackPush() {
  BaseScreen::ScreenStackPushT<ClashvalesGamesScreen>(CLSID_ClashvalesGamesScreen, kName, true);
}

void ClashvalesGamesScreen::CollectTextKeys(std::vector<std::string>& keys) { keys.emplace_back(kNewGameKey); }

XString ClashvalesGamesScreen::GameLabel(const CurrentGameEntry& entry) {
  std::string text = Field(entry.gameText, sizeof entry.gameText);
  if (text.size() > 3) text.resize(text.size() - 3);
  const std::string shown = TextMan::EscapeMarkup(TextMan::ReplaceInvalidUtf8(text.c_str()).c_str()).c_str();
  const bool ours = IsUserGuid(Field(entry.turnGuid, sizeof entry.turnGuid).c_str());
  std::string label = std::to_string(entry.gameId) + ": " + shown + " " + (ours ? "Your Turn" : "Their Turn");
  if (entry.numberB == 0) label += " (Winning turn)";
  return XString(label.c_str());
}

void ClashvalesGamesScreen::Initialize() {
  BaseScreen::Initialize();
  RequestGames();
}

void ClashvalesGamesScreen::RequestGames() {
  if (ServerMan* server = ServerMan::GetInstance())
    server->RequestCurrentGames(GenericCallback::ZeroParam<Self>::Make(&Self::OnGamesReceived, this));
}

uint32_t ClashvalesGamesScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  const ServerMan* server = ServerMan::GetInstance();
  if (server && server->WasNotificationReceived() && m_Games) RequestGames();
  return 20;
}

void ClashvalesGamesScreen::OnGamesReceived() {
  Rebuild();
  if (TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance()) helper->UpdateGames(false);
  if (ServerMan* server = ServerMan::GetInstance()) server->SetBadgeCount(0);
}

void ClashvalesGamesScreen::Rebuild() {
  ServerMan* server = ServerMan::GetInstance();
  if (server && server->GetLastRequestResult() == kRequestSucceeded) {
    const auto list = [this](ListBox*& box, const char* name, const XVector3& at, float width) -> ScrolledMenu* {
      if (box) {
        if (ScrolledMenu* menu = box->GetMenu()) menu->Clear();
      } else {
        box = OnlineScreenParts::AddMenuBox(*this, name, at, width, 200, OnlineScreenParts::kMenuBlue);
      }
      return box ? box->GetMenu() : nullptr;
    };
    ScrolledMenu* games = list(m_Games, kGamesBoxName, XVector3{-25, 32, 0}, 350);
    ScrolledMenu* retire = list(m_Delete, kDeleteBoxName, XVector3{110, 32, 0}, 50);
    const CurrentGamesList* record = nullptr;
    if (server->GetCurrentGames(&record) && record && record->count > 0) {
      const int32_t count = record->count < kMaxListedGames ? record->count : kMaxListedGames;
      for (int32_t n = 1; n <= count; ++n) {
        const CurrentGameEntry& entry = record->entries[n - 1];
        const std::string name = "Game" + std::to_string(n);
        if (games) {
          games->AddBlankItem("Pad", 7);
          if (TextMenuItem* item = games->AddTextItem(
                  name.c_str(), nullptr,
                  GenericCallback::OneParam<Self, int32_t>::Make(&Self::OnOpenGame, this, entry.gameId), kItemHeight))
            item->SetLabel(GameLabel(entry).c_str());
        }
        if (retire) {
          retire->AddBlankItem("Pad", 7);
          if (TextMenuItem* item = retire->AddTextItem(
                  name.c_str(), nullptr,
                  GenericCallback::OneParam<Self, int32_t>::Make(&Self::OnRetireFromGame, this, entry.gameId),
                  kItemHeight))
            item->SetLabel("X");
        }
      }
    }
    if (games) {
      games->AddBlankItem("Pad", 14);
      games->AddTextItem("NewRandomGame", kNewGameKey, GenericCallback::ZeroParam<Self>::Make(&Self::OnNewRandomGame, this),
                         kItemHeight);
    }
    if (retire) {
      retire->AddBlankItem("Pad", 14);
      retire->AddBlankItem("Pad", 25);
    }
  }
  SetBackCallback(GenericCallback::ZeroParam<BaseScreen>::Make(&BaseScreen::ReturnToPreviousScreen, this));
}

void ClashvalesGamesScreen::OnOpenGame(int32_t gameId) {
  if (OnlineScreenParts::IsMatchRequestBlocked()) return;
  if (TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance()) helper->OpenMatch(gameId);
}

void ClashvalesGamesScreen::OnRetireFromGame(int32_t gameId) {
  ServerMan* server = ServerMan::GetInstance();
  if (!server) return;
  server->RetireFromGame(gameId);
  RequestGames();
}

void ClashvalesGamesScreen::OnNewRandomGame() {
  if (OnlineScreenParts::IsMatchRequestBlocked()) return;
  if (TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance()) helper->RequestRankedMatch();
}

void ClashvalesGamesScreen::CleanUp() {
  if (ServerMan* server = ServerMan::GetInstance()) server->RemoveCallbacksFor(this);
  m_Games = nullptr;
  m_Delete = nullptr;
  BaseScreen::CleanUp();
}
