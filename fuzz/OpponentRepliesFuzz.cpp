// Walks the way to an opponent of a friendly match with what the web service and the social
// network answer taken from arbitrary bytes (OpponentRepliesInput.h), over the real online
// service manager, friends service, match object and screens on the scripted connection: the
// find-opponent screen's friends refresh, a social friend picked and looked up by its id, the
// look-up's reply and the avatar value (any 32-bit float pattern, NaN and infinities included,
// written into the request slot once the reply is parsed); the found player's page with its
// avatar value and its invitation; and the friends list filled from the lists the service
// answers (names of any bytes and length, empty and repeated GUIDs), a contact chosen and sent
// on. Whatever arrives: nothing crashes or reads outside a field (the sanitizers), and the match
// settings screen is only ever pushed with an opponent id of 36 hex digits and '-'.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FrontEndFuzzSetup.h"
#include "OnlineScreenFuzzSetup.h"
#include "OnlineFuzzSetup.h"
#include "OpponentRepliesInput.h"
#include "Support/MadeServerMan.h"
#include "Support/ScriptedOnline.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/VunksOSXFacebookWrapper.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Framework/FrameworkClasses.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/OnlineRequestHandler.h"
#include "VunksVUD/Online/Q7_FriendsMan.h"
#include "VunksVUD/Screens/Online/Q7_AsyncFindOpponentScreen.h"
#include "VunksVUD/Screens/Online/Q7_AsyncMatchSettingsScreen.h"
#include "VunksVUD/Screens/Online/Q7_AsyncViewUserScreen.h"
#include "VunksVUD/Screens/Online/Q7_Contact_GridItem.h"
#include "VunksVUD/Screens/Online/Q7_FriendSearchMan.h"
#include "VunksVUD/Screens/Online/Q7_FriendsList.h"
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

using Find = Q7_AsyncFindOpponentScreen;
using Settings = Q7_AsyncMatchSettingsScreen;
using OnlineFuzz::Check;
using namespace OpponentRepliesInput;

OnlineScreenFuzz::World g;

// A frame as the game runs it, in two halves: the online service manager (which parses the
// replies that arrived), then — between the two, where a reply's slot can be written over —
// the match object's tick, the task tree's logic (which runs the posted callbacks), the edges
// and the task tree's graphics.
void FirstHalf() {
  g.time += 20;
  g.server->LogicUpdate(g.time);
}
void SecondHalf() {
  g.match->Update();
  g.tasks->LogicUpdate(g.time);
  ScreenEdgeManager::GetInstance()->GraphicUpdate(g.time);
  g.tasks->GraphicUpdate(g.time);
}
void Frames(int n) {
  while (n-- > 0) {
    FirstHalf();
    SecondHalf();
  }
}

bool Waiting() { return g.online->connector.Pending() > 0; }

// With OPPONENT_REPLIES_TRACE set, each step says how far an input got (for checking what the
// seeds reach).
void Trace(const char* step, long value = 0) {
  static const bool on = std::getenv("OPPONENT_REPLIES_TRACE") != nullptr;
  if (on) std::fprintf(stderr, "OpponentReplies: %s %ld\n", step, value);
}

// Answers the oldest request still waiting (after a few frames for one to start); then, within
// the frame that parses it, the slot's text or value written over when asked; false when none
// waited.
bool Answer(const std::string& text, bool enciphered, int32_t (*slot)(), const std::string* rawText,
            const float* rawValue) {
  for (int i = 0; i < 5 && !Waiting(); ++i) Frames(1);
  if (!g.online->connector.AnswerOldest(ScriptedReply::Text(enciphered ? ScriptedOnline::Enciphered(text) : text)))
    return false;
  // The reply arrives over one or two updates of the service manager.
  for (int i = 0; i < 3; ++i) {
    FirstHalf();
    const int32_t at = slot ? slot() : -1;
    if (at >= 0 && rawText) g_pOnlineRequestHandler->SetText(at, rawText->data(), static_cast<int32_t>(rawText->size()));
    if (at >= 0 && rawValue) g_pOnlineRequestHandler->SetValue(at, *rawValue);
    SecondHalf();
  }
  Frames(2);
  return true;
}

// Both friends lists answered with the input's replies, enciphered as the service sends them.
void AnswerLists(const Input& in) {
  Answer(in.friendsReply, true, nullptr, nullptr, nullptr);
  Answer(in.blockedReply, true, nullptr, nullptr, nullptr);
}

template <class T>
T* Current() {
  return dynamic_cast<T*>(g.frontEnd->GetCurrentScreen());
}

int32_t FindSlot() {
  const Find* screen = Current<Find>();
  return screen ? screen->GetRequestSlot() : -1;
}
int32_t ViewSlot() {
  const Q7_AsyncViewUserScreen* screen = Current<Q7_AsyncViewUserScreen>();
  return screen ? screen->GetAvatarRequest() : -1;
}

// Every match settings screen on the stack, and the one shown, names a GUID.
void CheckPushedOpponents() {
  for (uint32_t i = 0; i < g.frontEnd->GetScreenStackDepth(); ++i)
    if (const auto* entry = dynamic_cast<const Settings::Entry*>(g.frontEnd->GetScreenStackEntry(i)))
      Check(Settings::IsOpponentGuid(entry->GetOpponentId().c_str()));
  if (const Settings* shown = Current<Settings>()) Check(Settings::IsOpponentGuid(shown->GetOpponentId().c_str()));
}

// Back to nothing: the screens gone, nothing in flight.
void ClearScreens() {
  g.frontEnd->DestroyCurrentScreen();
  g.frontEnd->ClearScreenStack();
  g.frontEnd->ClearBackStack();
  Frames(1);
}

void FindOpponent(const Input& in) {
  Find::ScreenStackPush();
  Frames(3);
  AnswerLists(in);
  Find* screen = Current<Find>();
  Trace("find: the screen after its refresh", screen != nullptr);
  if (!screen) return;  // the refresh failed: back to nothing
  screen->OnFacebookContacts();
  VunksOSXFacebookWrapper::GetInstance()->SetInvitee(XString(in.socialName.c_str()), XString(in.socialId.c_str()));
  Frames(2);
  if (!Waiting()) return;
  const bool raw = (in.flags & kRawText) != 0;
  Answer(in.guidReply, (in.flags & kEnciphered) != 0, &FindSlot, raw ? &in.guidReply : nullptr, nullptr);
  CheckPushedOpponents();
  Trace("find: look-up answered, an avatar asked for", Current<Find>() && Waiting());
  if (!Current<Find>() || !Waiting()) return;
  const float value = FloatOf(in.findValueBits);
  Answer(in.avatarReply, true, &FindSlot, nullptr, (in.flags & kRawValues) ? &value : nullptr);
  CheckPushedOpponents();
  Trace("find: the match settings screen pushed", Current<Settings>() != nullptr);
}

void ViewUser(const Input& in) {
  // The page is opened by the search panel, which hands over only a GUID.
  const std::string guid =
      Settings::IsOpponentGuid(in.viewGuid.c_str()) ? in.viewGuid : "b0b0b0b0-1111-4222-8333-444455556666";
  Q7_AsyncViewUserScreen::ScreenStackPush(XString(in.viewText.c_str()), XString(guid.c_str()));
  Frames(3);
  Q7_AsyncViewUserScreen* page = Current<Q7_AsyncViewUserScreen>();
  if (!page) return;
  if (in.flags & kInviteEarly) {
    page->OnInvite();
    Frames(3);
    CheckPushedOpponents();
    return;
  }
  const float value = FloatOf(in.viewValueBits);
  Answer(in.avatarReply, true, &ViewSlot, nullptr, (in.flags & kRawValues) ? &value : nullptr);
  if (Q7_AsyncViewUserScreen* shown = Current<Q7_AsyncViewUserScreen>()) {
    for (uint32_t i = 0; i < 3; ++i) Trace("view: avatar id", static_cast<long>(shown->GetAvatarId(i)));
    shown->OnInvite();
    Frames(3);
  }
  CheckPushedOpponents();
  Trace("view: the match settings screen pushed", Current<Settings>() != nullptr);
}

void FriendsList(const Input& in) {
  Q7_FriendsList::ScreenStackPush(true);
  Frames(3);
  AnswerLists(in);
  Q7_FriendsList* list = Current<Q7_FriendsList>();
  if (!list) return;
  const GridList* grid = list->GetGrid();
  const uint32_t cells = grid ? grid->GetItemCount() : 0;
  Trace("friends: cells", static_cast<long>(cells));
  if (cells > 0) {
    list->SelectContact(static_cast<uint32_t>(grid->GetItem(in.contact % cells)->GetId()));
    Frames(2);
  }
  if ((list = Current<Q7_FriendsList>()) != nullptr) {
    list->OnNextScreen();
    Frames(3);
  }
  CheckPushedOpponents();
  Trace("friends: the match settings screen pushed", Current<Settings>() != nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ZelSetLogLevel(0);
  FrontEndFuzz::RegisterClasses({Find::StaticClass(), Settings::StaticClass(), Q7_AsyncViewUserScreen::StaticClass(),
                                 Q7_FriendsList::StaticClass(), Q7_FriendSearchMan::StaticClass(),
                                 Q7_Contact_GridItem::StaticClass()});
  FrontEndFuzz::StartFrontEnd(g, "OpponentRepliesFuzz");

  OnlineScreenFuzz::StartGameServices(g);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const Input in = Read(bytes, size);
  OnlineScreenFuzz::SignIn(g);
  VunksOSXFacebookWrapper::GetInstance()->ResetForTests();
  g.friends->ResetCallbacks();

  FindOpponent(in);
  ClearScreens();
  if (in.flags & kViewUser) {
    g.friends->ResetCallbacks();
    ViewUser(in);
    ClearScreens();
  }
  if (in.flags & kFriendsList) {
    g.friends->ResetCallbacks();
    FriendsList(in);
    ClearScreens();
  }

  g.match->CancelMatchRequest();
  g.server->CancelAllRequests();
  Frames(1);
  g.friends->CleanUp();
  OnlineScreenFuzz::SignOut(g);
  return 0;
}
