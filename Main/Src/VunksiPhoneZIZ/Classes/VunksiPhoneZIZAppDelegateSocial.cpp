// The application delegate's side of the social-network account: the login, the logout, the
// invitation and the wall post started for the facade, and their results written back to it.
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Data/VunksOSXFacebookWrapper.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksiPhoneZIZ/Classes/AppBundlePath.h"
#include "VunksiPhoneZIZ/Classes/MainThreadQueue.h"
#include "VunksiPhoneZIZ/Classes/OSXInput.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"
#include "VunksiPhoneZIZ/Classes/SocialNetworkViewManager.h"
#include "VunksiPhoneZIZ/Classes/VunksViewController.h"
#include "VunksiPhoneZIZ/Classes/VunksViewControllerBackButtonWrap.h"
#include "VunksiPhoneZIZ/Classes/VunksiPhoneZIZAppDelegate.h"
#include "XBase/XLog.h"

namespace {

using Wrapper = VunksOSXFacebookWrapper;

void Say(const char* line) { ZelLogPrint(kZelLogUnit, kZelLogInfo, "%s\n", line); }

void SetControllerSpecialKeys(bool on) {
  // Does nothing while no controller exists, so callers need no check of their own.
  if (VunksViewController* controller = VunksViewController::GetInstance()) controller->SetHandleSpecialKeys(on);
}

// Every request of the facade runs on the main thread, queued without waiting.
void Queue(void (*fn)()) { MainThreadQueue::Get().Post(fn); }

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  return text.str();
}

}  // namespace

void VunksiPhoneZIZAppDelegate::connectFacebook() {
  Say("Facebook: Player tried to login with facebook");
  ServerMan* server = ServerMan::GetInstance();
  if (!server) return;
  // Read once at the start, because the flag is cleared below while the choice still decides
  // whether the view is shown and whether input changes hands.
  const bool automatic = server->IsSilentSocialLogin();
  if (!automatic) SocialNetworkShowView();
  SocialNetworkLogin(FacadeCallback(&Wrapper::OnLoginSucceeded), FacadeCallback(&Wrapper::OnLoginRefused));
  if (automatic) {
    // The flag covers one login: the next connect shows the view unless it has been set again. A
    // silent login leaves the back handler, mouse and special keys as they were.
    server->SetSilentSocialLogin(false);
    return;
  }
  // From here the login view has the player's input. ReturnToGameView undoes these steps, so each
  // way out of a visible login has to reach it.
  PushSocialBackHandler();
  OSXInput::GetInstance()->ReleaseMouse();
  OSXInput::GetInstance()->EnableSpecialKeys();
  SetControllerSpecialKeys(true);
}

void VunksiPhoneZIZAppDelegate::disconnectFacebook() { SocialNetworkLogout(FacadeCallback(&Wrapper::OnLogoutDone)); }

void VunksiPhoneZIZAppDelegate::SendFriendInvite() {
  Wrapper* wrapper = Wrapper::GetInstance();
  std::string id, message;
  // Both texts are copied into std::string under the logic lock, so the request below can use them
  // after the lock is released.
  WithViewLogicLock([&] {
    id = wrapper->GetUserID(1).c_str();
    message = TextMan::Localise("FEText.FBInviteMessage").c_str();
  });
  // With no user id the invitation ends before the view is shown or input is changed, so there is
  // nothing to undo.
  if (id.empty()) return;
  const nlohmann::json parameters = {{"message", message}, {"to", id}, {"link", GetSocialNetworkConfig().storeLink}};
  SocialNetworkShowView();
  // The same callback fills both result slots, so OnInviteDone runs whichever of them is called.
  const ZelPtr<FrontEndCallback> done = FacadeCallback(&Wrapper::OnInviteDone);
  SocialNetworkPerformOperation("dialog/apprequests", "GET", parameters, done, done);
  PushSocialBackHandler();
  OSXMouse::GetInstance()->ShowSystemCursor();
  OSXInput::GetInstance()->Deactivate();
  OSXInput::GetInstance()->EnableSpecialKeys();
  SetControllerSpecialKeys(true);
}

void VunksiPhoneZIZAppDelegate::toWall(const std::string& text) {
  // Without a controller the text is dropped and nothing is reported back.
  if (VunksViewController* controller = VunksViewController::GetInstance()) controller->PostToFB(text);
}

void VunksiPhoneZIZAppDelegate::fbDidLogin() {
  Say("Player logged in to facebook");
  std::string email, name, id;
  if (SocialNetworkViewManager* view = SocialNetworkViewManager::GetInstance()) {
    const SocialLoginValues& stored = view->GetStoredValues();
    // A value that is not a JSON string, such as null or a number, becomes an empty text;
    // get<std::string> would throw on it.
    const auto text = [&stored](const char* key) {
      const nlohmann::json& v = stored.Get(key);
      return v.is_string() ? v.get<std::string>() : std::string();
    };
    email = text("FacebookEmail");
    name = text("FacebookName");
    id = text("FacebookID");
  }
  // Without a view manager the three texts are empty, yet the login is still recorded and entry 0
  // is written with them. SendFriendInvite reads entry 1, so it does not pick up these details.
  WithViewLogicLock([&] {
    Wrapper* wrapper = Wrapper::GetInstance();
    wrapper->OnLoggedIn();
    wrapper->SetUserDetails(0, XString(email.c_str()), XString(name.c_str()), XString(id.c_str()));
  });
  // Called once the block above has released the logic lock, which ReturnToGameView takes again
  // for itself.
  ReturnToGameView(false);
}

void VunksiPhoneZIZAppDelegate::fbDidNotLogin() {
  Say("Player did not login facebook");
  // The empty callback means this logout does not report through OnLogoutDone, unlike the one in
  // disconnectFacebook.
  SocialNetworkLogout(ZelPtr<FrontEndCallback>());
  ReturnToGameView(false);
  // The facade hears of the failure last, when the view is already hidden and input is back with
  // the game.
  WithViewLogicLock([] { Wrapper::GetInstance()->OnLoginFailed(); });
}

void VunksiPhoneZIZAppDelegate::fbDidLogout() {
  Say("Player logout facebook");
  ReturnToGameView(false);
  WithViewLogicLock([] { Wrapper::GetInstance()->OnLoggedOut(); });
}

void VunksiPhoneZIZAppDelegate::ReturnToGameView(bool releaseResponse) {
  SocialNetworkHideView();
  // Login and logout results pass false and leave the last response in place; the facade's own
  // returnToGameView call passes true.
  if (releaseResponse) SocialNetworkReleaseLastResponse();
  // Back handlers run on the logic thread, so the handler is removed under the logic lock and not
  // in the middle of an update.
  WithViewLogicLock([] { VunksViewControllerBackButtonWrap::GetInstance()->RemoveBackHandler(); });
  OSXMouse::GetInstance()->HideSystemCursor();
  OSXInput::GetInstance()->Activate();
  OSXInput::GetInstance()->DisableSpecialKeys();
  SetControllerSpecialKeys(false);
}

void VunksiPhoneZIZAppDelegate::InstallSocialAccount() {
  // The settings are layered into this one object: its defaults, then the project's file, then the
  // application's lines in file order. Each of those lines that is not commented out is joined
  // again as key:value for the same reader.
  SocialNetworkConfig config;
  const std::string bundle = AppBundlePath();
  if (!bundle.empty()) ReadSocialNetworkConfig(ReadFile(bundle + "/" + kProjectConfigFile), config);
  // The application's configuration files may set the same keys over the project's.
  if (const VunksVUDApp* app = VunksVUDApp::GetInstance())
    for (const auto& file : app->GetConfigFiles())
      for (const auto& line : file.lines)
        if (!line.commentedOut)
          ReadSocialNetworkConfig(std::string(line.key.c_str()) + ":" + line.value.c_str(), config);
  SetSocialNetworkConfig(config);
  // An existing manager is kept, so calling this again renews the configuration and the call
  // tables but not the view.
  if (!SocialNetworkViewManager::GetInstance()) SocialNetworkViewManager::CreateForPlatform();
  Wrapper::PlatformCalls calls;
  calls.connect = [] { Queue(&VunksiPhoneZIZAppDelegate::connectFacebook); };
  calls.disconnect = [] { Queue(&VunksiPhoneZIZAppDelegate::disconnectFacebook); };
  calls.selectFriends = [] {
    Queue([] {
      if (VunksViewController* controller = VunksViewController::GetInstance()) controller->SelectFBFriends();
    });
  };
  calls.sendInvite = [] { Queue(&VunksiPhoneZIZAppDelegate::SendFriendInvite); };
  calls.postToWall = [](const std::string& text) {
    // The text is captured by value, because the caller's string may be gone by the time the queue
    // runs this.
    MainThreadQueue::Get().Post([text] { VunksiPhoneZIZAppDelegate::toWall(text); });
  };
  calls.didLogin = [] { Queue(&VunksiPhoneZIZAppDelegate::fbDidLogin); };
  calls.didNotLogin = [] { Queue(&VunksiPhoneZIZAppDelegate::fbDidNotLogin); };
  calls.didLogout = [] { Queue(&VunksiPhoneZIZAppDelegate::fbDidLogout); };
  // The inner lambda supplies the argument, since Queue takes only plain functions without
  // parameters.
  calls.returnToGameView = [] { Queue([] { VunksiPhoneZIZAppDelegate::ReturnToGameView(true); }); };
  // The one entry that is not queued: the caller needs the response as a result, so it runs
  // directly on the calling thread.
  calls.lastResponse = &SocialNetworkGetLastResponse;
  Wrapper::SetPlatformCalls(calls);
  // The keyboard sends Escape and the special keys to the social view while it is up.
  OSXKeyboard::PlatformCalls keyboard = OSXKeyboard::GetPlatformCalls();
  // Only this entry of the fetched table is changed before it is set back, so the keyboard's other
  // calls are kept.
  keyboard.isSocialLoginShown = [] { return SocialNetworkIsViewVisible() || SocialNetworkIsViewActive(); };
  OSXKeyboard::SetPlatformCalls(keyboard);
}
