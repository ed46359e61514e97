/*
 * Shows the choice between a ranked and a friendly asynchronous match and starts the chosen path.
 * Initialize lays out named edges, hangs the two buttons on them and creates the version query
 * that a ranked press goes through before a match is requested; a friendly press opens the
 * opponent screen instead. Every logic update derives the state of the buttons from the server
 * manager and the match helper, so the handlers never disable anything themselves. CleanUp
 * withdraws whatever this screen may still be waiting for.
 */
#include "VunksVUD/Screens/Online/Q7_AsyncGameTypeScreen.h"

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/RequestAppVersion.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Screens/Online/OnlineScreenParts.h"
#include "VunksVUD/Screens/Online/Q7_AsyncFindOpponentScreen.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/Q7_MultiTextButton.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "XInput/DisplayMetrics.h"

ZEL_CLASS_RECORD(Q7_AsyncGameTypeScreen, "Q7_AsyncGameTypeScreen", CLSID_Q7_AsyncGameTypeScreen, &g_VunksVUDUnit,
                 0);
XEntityClass Q7_AsyncGameTypeScreen::s_Class(&s_Q7_AsyncGameTypeScreen_Record, Q7_GenericScreen::StaticClass(),
                                             &ZelFactory<Q7_AsyncGameTypeScreen>);

namespace {

using Self = Q7_AsyncGameTypeScreen;
constexpr const char* kBack = "BackButton";
constexpr const char* kNotification = "NotificationButton";

// Wraps one of this screen's parameterless handlers as a front-end callback, for the button
// presses and the version query's answers.
ZelPtr<FrontEndCallback> On(void (Self::*fn)(), Self* screen) { return GenericCallback::ZeroParam<Self>::Make(fn, screen); }

}  // namespace

Q7_AsyncGameTypeScreen::Q7_AsyncGameTypeScreen() = default;

Q7_AsyncGameTypeScreen::~Q7_AsyncGameTypeScreen() {
  // Covers a screen that is destroyed without CleanUp; after CleanUp there is nothing left to
  // release here.
  m_VersionQuery.reset();
  m_Ranked.Reset();
  m_Friendly.Reset();
}

void Q7_AsyncGameTypeScreen::ScreenStackPush() { ScreenStackPushT<Self>(CLSID_Q7_AsyncGameTypeScreen, kName, true); }

void Q7_AsyncGameTypeScreen::CollectTextKeys(std::vector<std::string>& keys) {
  for (const char* key : {kTitleKey, kRankedTitleKey, kRankedInfoKey, kFriendlyTitleKey, kFriendlyInfoKey})
    keys.emplace_back(key);
}

// ---- Initialize --------------------------------------------------------------------------------

void Q7_AsyncGameTypeScreen::Initialize() {
  Q7_GenericScreen::Initialize();
  m_TextMan = TextMan::GetInstance();
  CreateTitle(false);
  SetTitleText(kTitleKey, true);

  // Vertical positions grow upwards: Ranked 25 % to 47.5 % of the height down from the top,
  // Friendly the same up from the bottom, 5 % between them.
  m_Edges.push_back(
      EdgeRelativeOffset::FindOrCreateBetweenNamed("RankedTop", "TOP", "TOP", "BOTTOM", -0.25f, kEdgeAxis_Vertical));
  // Measured from RankedTop, so that edge has to be made first. The offsets are shares of the
  // distance from TOP to BOTTOM: on a height of 1000, RankedTop lies 250 below the top and this
  // edge another 225 down, at 475.
  m_Edges.push_back(EdgeRelativeOffset::FindOrCreateBetweenNamed("RankedBottom", "RankedTop", "TOP", "BOTTOM", -0.225f,
                                                                 kEdgeAxis_Vertical));
  m_Edges.push_back(EdgeRelativeOffset::FindOrCreateBetweenNamed("FriendlyBottom", "BOTTOM", "TOP", "BOTTOM", 0.25f,
                                                                 kEdgeAxis_Vertical));
  // Built from the bottom up in the same way: 250 + 225 = 475 above the bottom, which is 525 below
  // the top on a height of 1000 and leaves 50 under the ranked button.
  m_Edges.push_back(EdgeRelativeOffset::FindOrCreateBetweenNamed("FriendlyTop", "FriendlyBottom", "TOP", "BOTTOM",
                                                                 0.225f, kEdgeAxis_Vertical));
  // The button names its edges by string, so these names must match the ones created above
  // exactly.
  m_Ranked = CreateButton(kRankedName, "RankedTop", "RankedBottom", kRankedTitleKey, kRankedInfoKey, kRankedIcon,
                          &Self::OnRanked);
  m_Friendly = CreateButton(kFriendlyName, "FriendlyTop", "FriendlyBottom", kFriendlyTitleKey, kFriendlyInfoKey,
                            kFriendlyIcon, &Self::OnFriendly);

  SetBackCallback(GenericCallback::ZeroParam<BaseScreen>::Make(&BaseScreen::ReturnToPreviousScreen, this));
  SetupNavigation();
  // Exists from here until CleanUp; OnRanked ignores a press outside that time.
  m_VersionQuery = std::make_unique<RequestAppVersionHelper>();
}

ZelPtr<BaseWindow> Q7_AsyncGameTypeScreen::CreateButton(const char* name, const char* top, const char* bottom,
                                                        const char* titleKey, const char* infoKey, int32_t icon,
                                                        void (Self::*press)()) {
  // The texts as the text manager gives them, shown as they are.
  const auto text = [this](const char* key) { return m_TextMan ? m_TextMan->GetText(key) : XString(key); };
  // The control description only points at these strings, so they must stay alive until AddControl
  // has returned. Without a text manager the key is shown instead.
  const XString title = text(titleKey), info = text(infoKey);
  // Scales with the display, for example 19.2 on a height of 768, and serves as both padding and
  // gap.
  const float margin = GetDisplayHeight() / 40.0f;

  ScreenControlStruct_MultiTextButton button;
  GetSlotEdges(0, &button);  // the left and right of the full panel area
  button.name = name;
  button.topEdge = top;
  button.bottomEdge = bottom;
  button.textSizeEdge = "SmallFont";
  button.boxStyle = kBoxStyle;
  button.iconGraphicId = icon;
  button.iconScale = kIconScale;
  button.pad = margin;
  button.gap = margin;
  button.multiTextGap = 0;
  button.title = title.c_str();
  button.multiText = info.c_str();
  // The texts have been looked up already and must not be taken for keys a second time.
  button.titleIsKey = button.multiTextIsKey = 0;
  button.callback = On(press, this);
  return AddControl(&button);
}

// ---- Task operations ---------------------------------------------------------------------------

uint32_t Q7_AsyncGameTypeScreen::LogicUpdate(uint32_t timeMs) {
  // Done before the base's update, so that update already runs with this tick's button states.
  UpdateButtonStates();
  Q7_GenericScreen::LogicUpdate(timeMs);
  return 20;
}

void Q7_AsyncGameTypeScreen::CleanUp() {
  Q7_GenericScreen::CleanUp();
  // A reply that comes in after this point must not reach a screen that is being taken down.
  if (ServerMan* server = ServerMan::GetInstance()) server->RemoveCallbacksFor(this);
  // Leaving the screen also gives up a match request that is still on its way.
  if (TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance()) helper->CancelMatchRequest();
  m_VersionQuery.reset();
  m_Ranked.Reset();
  m_Friendly.Reset();
  // The edges go last, after the references to the buttons that were placed on them.
  m_Edges.clear();
}

void Q7_AsyncGameTypeScreen::SetupNavigation() {
  BaseScreen::SetupNavigation();
  ControlNavigationMap& nav = GetNavigation();
  for (const char* name : {kRankedName, kFriendlyName, kNotification}) nav.AddEntry(name);
  // Each direction string holds one letter for each target after it, U for up and D for down, with
  // the nearest target first. From top to bottom the order is notification, ranked, friendly,
  // back; a new control needs its place in all of these chains.
  nav.SetLinks(kNotification, "DDD", kRankedName, kFriendlyName, kBack);
  nav.SetLinks(kRankedName, "UDD", kNotification, kFriendlyName, kBack);
  nav.SetLinks(kFriendlyName, "UUD", kRankedName, kNotification, kBack);
  nav.SetLinks(kBack, "UUU", kFriendlyName, kRankedName, kNotification);
  nav.SetShortcutButton(kBack, kBackPadButton);
  nav.SetSelected(kRankedName);
}

// Derives everything afresh on each call, so no state can be left over from a finished request. A
// missing manager does not count as busy. While a request runs and the service can be reached,
// both choices and the way back are closed; if it cannot be reached, the choices stay closed but
// back opens; when idle, all are open.
void Q7_AsyncGameTypeScreen::UpdateButtonStates() {
  bool ready = true;
  if (const ServerMan* server = ServerMan::GetInstance()) ready = !server->IsBusy();
  if (const TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance(); helper && helper->IsRequestPending())
    ready = false;
  // Without a way to the matchmaking service nothing that runs can end well: leaving stays open.
  const bool backAllowed = ready || GetTransportReach() == TransportReach::kUnreachable;

  for (BaseWindow* button : {m_Ranked.Get(), m_Friendly.Get()})
    if (button) button->SetFlag(BaseWindow::kFlagDisabled, !ready);
  if (backAllowed)
    EnableBackButton();
  else
    DisableBackButton();
  // Follows the back button and not the two choices, so it too stays available when the service
  // cannot be reached.
  ShowNotificationButton(backAllowed);
}

// ---- Handlers ----------------------------------------------------------------------------------

void Q7_AsyncGameTypeScreen::OnRanked() {
  // The query takes three callbacks. The first and the third both go on to the match, and only the
  // second, for a newer version, shows the prompt instead. Without a front end that second
  // callback is null.
  if (!m_VersionQuery) return;
  FrontendMan* man = FrontendMan::GetInstance();
  const ZelPtr<FrontEndCallback> newer =
      man ? GenericCallback::ZeroParam<FrontendMan>::Make(&FrontendMan::ShowNewVersionPrompt, man)
          : ZelPtr<FrontEndCallback>();
  m_VersionQuery->Request(On(&Self::StartRankedMatch, this), newer, On(&Self::StartRankedMatch, this));
}

void Q7_AsyncGameTypeScreen::StartRankedMatch() {
  // Tested here and not at the press, because the version query lies between the two and the
  // situation may have changed by the time it answers.
  if (OnlineScreenParts::IsMatchRequestBlocked()) return;
  TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
  if (!helper) return;
  // A ranked match carries no game-style name, whatever an earlier friendly attempt left.
  asyncStyleName.AssignText("");
  helper->RequestRankedMatch();
}

// Needs no version query here: the opponent screen runs its own check for a random match.
void Q7_AsyncGameTypeScreen::OnFriendly() { Q7_AsyncFindOpponentScreen::ScreenStackPush(); }

// ---- Read-outs ---------------------------------------------------------------------------------

Q7_MultiTextButton* Q7_AsyncGameTypeScreen::GetRankedButton() const { return Q7_MultiTextButton::Cast(m_Ranked.Get()); }

Q7_MultiTextButton* Q7_AsyncGameTypeScreen::GetFriendlyButton() const {
  return Q7_MultiTextButton::Cast(m_Friendly.Get());
}

// Also false before Initialize and after CleanUp, when there is no query.
bool Q7_AsyncGameTypeScreen::IsVersionQueryPending() const { return m_VersionQuery && m_VersionQuery->IsPending(); }
