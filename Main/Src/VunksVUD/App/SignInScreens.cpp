#include "VunksVUD/App/SignInScreens.h"

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Screens/Account/Q7_AccountUsernameScreen.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_BroadcastPopup.h"
#include "XBase/XLog.h"

namespace {

// A button of a server message: handed to the manager that queued it. Its receiver is that
// manager, so that the manager's RemoveCallbacksFor drops it.
class MessageButtonCallback final : public FrontEndCallback {
 public:
  MessageButtonCallback(ServerMan* server, int32_t button, int32_t type)
      : m_Server(server), m_Button(button), m_Type(type) {}
  void execute() override {
    if (ServerMan::GetInstance() == m_Server) m_Server->OnMessageButton(m_Button, m_Type);
  }
  bool IsReceiver(const void* object) const override { return object == m_Server; }

 private:
  ServerMan* m_Server;
  int32_t m_Button;
  int32_t m_Type;
};

ZelPtr<FrontEndCallback> Button(ServerMan* server, int32_t button, int32_t type) {
  return ZelPtr<FrontEndCallback>(new MessageButtonCallback(server, button, type));
}

BaseScreen* CurrentScreen() {
  FrontendMan* frontEnd = FrontendMan::GetInstance();
  return frontEnd ? frontEnd->GetCurrentScreen() : nullptr;
}

bool HasCurrentScreen() { return CurrentScreen() != nullptr; }

// Shown when the panel slot it was given holds a panel afterwards: without a free slot, or with
// a panel that could not be made or refused its record, nothing is.
bool ShowMessage(const ServerMan::ServerMessage& message) {
  ServerMan* server = ServerMan::GetInstance();
  BaseScreen* screen = CurrentScreen();
  if (!server || !screen) return false;
  const int32_t slot = screen->GetFirstFreePanelIndex();
  if (slot < 0) return false;
  ZelPtr<FrontEndCallback> none;
  ZelPtr<FrontEndCallback> first = Button(server, 0, message.type);
  // The trace names a message by the key it was looked up from.
  const char* traceKey = message.textKey.empty() ? nullptr : message.textKey.c_str();
  switch (message.type) {
    case ServerMan::kMessageDailyBonus:
      FrontendMan::PopUpDailyBonus(message.value, XString(message.text.c_str()), first, screen);
      break;
    case ServerMan::kMessageCoins:
      FrontendMan::PopUpNotification(screen, "", message.text.c_str(), "FEText.Ok", first, nullptr, none, nullptr,
                                     nullptr, nullptr, true, traceKey);
      break;
    case ServerMan::kMessageCardBonusPack:
      FrontendMan::PopUpNotification(screen, "", "FEText.CardBonusPack", "FEText.Ok", first, nullptr, none, nullptr,
                                     nullptr, nullptr, true);
      break;
    case ServerMan::kMessageUserNameTaken: {
      ZelPtr<FrontEndCallback> no = Button(server, 1, message.type);
      FrontendMan::PopUpNotification(screen, "", message.text.c_str(), "FEText.Yes", first, "FEText.No", no, nullptr,
                                     nullptr, nullptr, true, traceKey);
      break;
    }
    default:
      FrontendMan::PopUpNotification(screen, "", message.text.c_str(), message.secondText.c_str(), first, nullptr,
                                     none, nullptr, nullptr, nullptr, true, traceKey);
      break;
  }
  return screen->GetPanel(slot) != nullptr;
}

void Broadcast(const char* text, uint32_t durationMs) {
  if (Q7_BroadcastPopup* banner = Q7_BroadcastPopup::GetInstance())
    banner->AddMessage(XString(text), static_cast<float>(durationMs) / 1000.0f);
}

void RefreshGames() {
  if (TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance()) helper->UpdateGames(true);
}

// A new external account chooses its user name on its own screen.
void OpenUserNameScreen() {
  if (!FrontendMan::GetInstance()) return;
  ZelLogText(kZelLogUnit, kZelLogInfo, "ServerMan: the new external account chooses a user name\n");
  Q7_AccountUsernameScreen::ScreenStackPush();
}

}  // namespace

void InstallSignInScreens() {
  ServerMan::SignInFrontEnd frontEnd;
  frontEnd.hasCurrentScreen = &HasCurrentScreen;
  frontEnd.showMessage = &ShowMessage;
  frontEnd.broadcast = &Broadcast;
  frontEnd.refreshGames = &RefreshGames;
  frontEnd.openUserNameScreen = &OpenUserNameScreen;
  ServerMan::SetSignInFrontEnd(frontEnd);
}
