// The /ONLINE steps that sign in as the player does and follow what comes after: the sign-in
// chain, the server messages it puts on the screen and their buttons, the login state, the
// friends service and the send-message panel's send.
#include <cstdio>
#include <cstring>
#include <string>

#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Online/AccountRequests.h"
#include "VunksVUD/Online/OnlineRequestHandler.h"
#include "VunksVUD/Online/Q7_FriendsMan.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Screens/Messages/SendMessagePanel.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksiPhoneZIZ/Classes/OnlineScript.h"

namespace {

using Callback = GenericCallback::ZeroParam<OnlineScriptRunner>;

constexpr const char* kDailyBonusPanel = "DailyBonusPanel";

// The server message the front end put on the screen last, and the name of its pop-up panel
// (the front end's pop-ups are named by their count).
struct ShownMessage {
  bool (*show)(const ServerMan::ServerMessage& message) = nullptr;  // the screens' own
  ServerMan::ServerMessage message;
  std::string panel;
  uint32_t shows = 0;     // how many messages were shown
  uint32_t reported = 0;  // the show popup reported last
};
ShownMessage& Shown() {
  static ShownMessage shown;
  return shown;
}

bool ShowAndNote(const ServerMan::ServerMessage& message) {
  ShownMessage& shown = Shown();
  if (!shown.show || !shown.show(message)) return false;
  FrontendMan* man = FrontendMan::GetInstance();
  shown.message = message;
  ++shown.shows;
  // The daily bonus has a panel of its own; the others are the front end's numbered pop-ups.
  if (message.type == ServerMan::kMessageDailyBonus)
    shown.panel = kDailyBonusPanel;
  else
    shown.panel = man && man->GetPopUpCounter() > 0 ? "PopUp" + std::to_string(man->GetPopUpCounter() - 1) : "";
  return true;
}

// The screens' showing of a message, watched so that the steps know what is on screen.
void WatchMessages() {
  ServerMan::SignInFrontEnd frontEnd = ServerMan::GetSignInFrontEnd();
  if (frontEnd.showMessage == &ShowAndNote || !frontEnd.showMessage) return;
  Shown().show = frontEnd.showMessage;
  frontEnd.showMessage = &ShowAndNote;
  ServerMan::SetSignInFrontEnd(frontEnd);
}

// The panel of the message shown last while it is still up on the current screen, else null.
BasePanel* MessageOnScreen() {
  const ShownMessage& shown = Shown();
  FrontendMan* man = FrontendMan::GetInstance();
  BaseScreen* screen = man ? man->GetCurrentScreen() : nullptr;
  if (!screen || shown.panel.empty()) return nullptr;
  BasePanel* panel = screen->FindPanelByName(shown.panel.c_str());
  if (!dynamic_cast<Q7_PopUpPanel*>(panel) && shown.panel != kDailyBonusPanel) panel = nullptr;
  if (!panel || !screen->IsPanelShown(panel->GetScreenIndex())) return nullptr;
  const uint32_t flags = panel->GetPanelFlags();
  return (flags & (BasePanel::kHiding | BasePanel::kHideRequested)) ? nullptr : panel;
}

// Button n of a message's panel: a pop-up's, or the daily bonus's one, Accept.
Q7_StaticText* ButtonOf(BasePanel* panel, uint32_t n) {
  if (auto* popUp = dynamic_cast<Q7_PopUpPanel*>(panel)) return popUp->GetButton(n);
  return panel && n == 0 ? Q7_StaticText::Cast(panel->FindChild("closeButton")) : nullptr;
}

std::string TextOf(const Q7_StaticText* text) {
  const char* bytes = text ? text->GetText().c_str() : "";
  return OnlinePrintable(bytes, std::strlen(bytes));
}

std::string FriendsText(const Q7_FriendsMan& friends) {
  return " friends " + std::to_string(friends.GetFriendCount()) + " blocked " +
         std::to_string(friends.GetBlockedCount());
}

}  // namespace

bool OnlineScriptRunner::IsChainStep(OnlineStep::Kind kind) {
  switch (kind) {
    case OnlineStep::kSignIn:
    case OnlineStep::kSignInSaved:
    case OnlineStep::kPopup:
    case OnlineStep::kPress:
    case OnlineStep::kState:
    case OnlineStep::kFriendsRefresh:
    case OnlineStep::kFriendAdd:
    case OnlineStep::kFriendBlock:
    case OnlineStep::kPanelSend:
      return true;
    default:
      return false;
  }
}

void OnlineScriptRunner::StartChainStep(const OnlineStep& step) {
  WatchMessages();
  ServerMan& server = *ServerMan::GetInstance();
  const std::vector<std::string>& w = step.words;
  m_ChainWait = 0;
  m_FriendsDone = false;
  m_MessageSent = false;
  m_FriendRequested = false;
  Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance();
  switch (step.kind) {
    case OnlineStep::kSignIn:
    case OnlineStep::kSignInSaved: {
      ServerAccountRecord record;
      std::memset(&record, 0, sizeof record);
      if (step.kind == OnlineStep::kSignInSaved) {
        ::GetAccountRecord(record);
        record.Valid = 0;
      } else {
        const bool byEmail = w[0].find('@') != std::string::npos;
        std::snprintf(byEmail ? record.Email : record.UserName, byEmail ? sizeof record.Email : sizeof record.UserName,
                      "%s", w[0].c_str());
        std::memcpy(record.Password, w[1].data(), w[1].size());
      }
      record.ResultCode = kNoAccountResult;
      server.SetAccountRecord(record);
      ServerMan::Wipe(record.Password, sizeof record.Password);
      if (!server.SignIn()) Finish(OnlineRequestHandler::kResultFailed, kNoAccountResult, " (the sign-in could not start)");
      return;
    }
    case OnlineStep::kState: {
      const auto state = static_cast<int32_t>(server.GetLoginState());
      Finish(OnlineRequestHandler::kResultSucceeded, state, " state " + std::to_string(state));
      return;
    }
    case OnlineStep::kPopup:
    case OnlineStep::kPress:
      UpdateChainStep(step);
      return;
    case OnlineStep::kPanelSend: {
      // As the hub does before it opens the panel: the friends service takes callbacks again.
      if (friends) friends->ResetCallbacks();
      m_Slot = SendMessagePanel::SendTo(w[0].c_str(), w[1].c_str(), Callback::Make(&OnlineScriptRunner::OnMessageSent, this),
                                        Callback::Make(&OnlineScriptRunner::OnFriendsDone, this), &m_FriendRequested);
      if (m_Slot < 0) Finish(OnlineRequestHandler::kResultFailed, kNoAccountResult, " (nothing was sent)");
      return;
    }
    default: {
      if (!friends) {
        Finish(OnlineRequestHandler::kResultOffline, kNoAccountResult, " (no friends service)");
        return;
      }
      friends->ResetCallbacks();
      const ZelPtr<FrontEndCallback> done = Callback::Make(&OnlineScriptRunner::OnFriendsDone, this);
      if (step.kind == OnlineStep::kFriendsRefresh)
        friends->Refresh(done);
      else if (step.kind == OnlineStep::kFriendAdd)
        friends->AddFriend(w[0].c_str(), done);
      else
        friends->BlockPlayer(w[0].c_str(), done);
      UpdateChainStep(step);
      return;
    }
  }
}

void OnlineScriptRunner::UpdateChainStep(const OnlineStep& step) {
  if (!m_Running) return;
  WatchMessages();
  ServerMan* server = ServerMan::GetInstance();
  if (!server) {
    Finish(OnlineRequestHandler::kResultOffline, kNoAccountResult, " (no online service manager)");
    return;
  }
  switch (step.kind) {
    case OnlineStep::kSignIn:
    case OnlineStep::kSignInSaved: {
      const auto state = static_cast<int32_t>(server->GetLoginState());
      const size_t waiting = server->GetQueuedMessages().size() + (server->IsPopupShowing() || MessageOnScreen() ? 1 : 0);
      const bool running = state >= ServerMan::kLoginStateRequestSent && state < ServerMan::kLoginStateSignedIn;
      if (running && waiting == 0) return;
      ServerAccountRecord record;
      const bool valid = server->GetAccountRecord(record);
      std::string extra = " state " + std::to_string(state) + " messages " + std::to_string(waiting);
      if (valid) extra += std::string(" guid ") + record.Guid;
      Finish(valid ? OnlineRequestHandler::kResultSucceeded : OnlineRequestHandler::kResultFailed, record.ResultCode,
             extra);
      return;
    }
    case OnlineStep::kPopup:
    case OnlineStep::kPress: {
      // While the chain runs, the sign-in screens show what it queued over themselves, every
      // update; the steps stand for them. Without this, a run whose front end stays on a screen
      // that hosts no server message (the title, where a headless run stays) never sees one, and
      // the chain waits for its dismissal for ever.
      if (server->GetLoginState() != ServerMan::kLoginStateSignedIn) server->ShowQueuedPopup();
      BasePanel* panel = MessageOnScreen();
      // popup reports each message once: the next waits for the one after it.
      if (step.kind == OnlineStep::kPopup && Shown().reported == Shown().shows) panel = nullptr;
      if (!panel) {
        if (++m_ChainWait > kMaxPopupWaitUpdates)
          Finish(OnlineRequestHandler::kResultFailed, kNoAccountResult, " (no message on screen)");
        return;
      }
      const ServerMan::ServerMessage& m = Shown().message;
      if (step.kind == OnlineStep::kPress) {
        Q7_StaticText* button = ButtonOf(panel, static_cast<uint32_t>(step.number));
        if (!button) {
          Finish(OnlineRequestHandler::kResultFailed, m.type, " (the message has no such button)");
          return;
        }
        Shown().panel.clear();
        button->Activate();
        Finish(OnlineRequestHandler::kResultSucceeded, m.type, " type " + std::to_string(m.type));
        return;
      }
      // The text of a taken e-mail address's question names the address offered instead.
      const std::string text = m.type == ServerMan::kMessageEmailTaken ? OnlineTextHash(m.text.data(), m.text.size())
                                                                       : OnlinePrintable(m.text.data(), m.text.size());
      Shown().reported = Shown().shows;
      std::string buttons = TextOf(ButtonOf(panel, 0));
      if (ButtonOf(panel, 1)) buttons.append(",").append(TextOf(ButtonOf(panel, 1)));
      // A daily bonus names its day as the web service sent it.
      const std::string day = m.type == ServerMan::kMessageDailyBonus ? " day " + std::to_string(m.value) : "";
      Finish(OnlineRequestHandler::kResultSucceeded, m.type,
             " type " + std::to_string(m.type) + day + " text " + text + " buttons " + buttons);
      return;
    }
    case OnlineStep::kPanelSend: {
      Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance();
      const bool friendsOver = !m_FriendRequested || m_FriendsDone || !friends || friends->IsCancelled();
      if (!m_MessageSent || !friendsOver) return;
      const int32_t result = server->GetRequestResult(m_Slot);
      Finish(m_FriendRequested && !m_FriendsDone ? OnlineRequestHandler::kResultFailed : result,
             friends ? friends->GetErrorState() : kNoAccountResult,
             std::string(" friend-request ") + (m_FriendRequested ? "1" : "0"));
      return;
    }
    default: {
      Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance();
      if (!friends) {
        Finish(OnlineRequestHandler::kResultOffline, kNoAccountResult, " (no friends service)");
        return;
      }
      if (!m_FriendsDone && !friends->IsCancelled()) return;
      std::string extra = FriendsText(*friends);
      if (step.kind != OnlineStep::kFriendsRefresh)
        extra += std::string(" friend ") + (friends->IsFriend(step.words[0].c_str()) ? "1" : "0") + " blocked " +
                 (friends->IsBlocked(step.words[0].c_str()) ? "1" : "0");
      Finish(m_FriendsDone ? OnlineRequestHandler::kResultSucceeded : OnlineRequestHandler::kResultFailed,
             friends->GetErrorState(), extra);
      return;
    }
  }
}

void OnlineScriptRunner::OnFriendsDone() {
  if (m_Running && !m_Detached) m_FriendsDone = true;
}

void OnlineScriptRunner::OnMessageSent() {
  if (m_Running && !m_Detached) m_MessageSent = true;
}
