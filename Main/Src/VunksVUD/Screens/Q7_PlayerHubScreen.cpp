/*
 * Shows the player's hub: buttons to other screens, a coin count, a cloud sync button and a box of
 * notifications from ServerMan. Initialize builds the controls and then asks for the list; the
 * reply runs OnNotificationsReceived, which rebuilds the grid, and LogicUpdate asks again when
 * something new arrives. Cells carry a kind and an id, so a tap looks its entry up again in the
 * current list. A reply to a message goes from the view panel through a friends refresh to the
 * send panel. Cloud results are matched to the live hub by generation number, while CleanUp
 * withdraws the server and friends callbacks.
 */
#include "VunksVUD/Screens/Q7_PlayerHubScreen.h"

#include <algorithm>
#include <cinttypes>
#include <cstring>
#include <limits>
#include <set>

#include "VunksVUD/Data/CloudFileMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/Q7_FriendsMan.h"
#include "VunksVUD/Screens/Messages/SendMessagePanel.h"
#include "VunksVUD/Screens/Messages/ViewMessagePanel.h"
#include "VunksVUD/Screens/Online/Q7_AsyncScreen.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/BaseSliderControl.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksVUD/World/BaseSound.h"
#include "XSound/SoundInstance.h"
#include "VunksiPhoneZIZ/Classes/DateStrings.h"
#include "VunksiPhoneZIZ/Classes/LocalNotifications.h"
#include "XBase/XLog.h"
#include "XBase/Zelmo.h"

ZEL_CLASS_RECORD(Q7_PlayerHubScreen, "Q7_PlayerHubScreen", CLSID_Q7_PlayerHubScreen, &g_VunksVUDUnit, 0);
XEntityClass Q7_PlayerHubScreen::s_Class(&s_Q7_PlayerHubScreen_Record, Q7_GenericScreen::StaticClass(),
                                         &ZelFactory<Q7_PlayerHubScreen>);

namespace {

using Self = Q7_PlayerHubScreen;
using Entry = NotificationEntry;

// The web service's list of the last fetch, or null while there is none.
const NotificationList* ListOf(const ServerMan* server) {
  // A null server and a server without a reply both come out as null, so callers test one pointer.
  const NotificationList* list = nullptr;
  return server && server->GetNotificationsReply(&list) ? list : nullptr;
}

constexpr const char* kTitleKey = "Menu.Title.Hub";
constexpr const char* kCardsKey = "Menu.Hub.MyCards";
constexpr const char* kLeaderboardsKey = "Menu.Hub.Leaderboards";
constexpr const char* kAchievementsKey = "Menu.Hub.Achievements";
constexpr const char* kSocialKey = "FEText.Social";
constexpr const char* kCoinsKey = "FEText.NumCoins";
constexpr const char* kSyncKey = "FEText.Cloud.Sync";
constexpr const char* kFirstTimeKey = "FEText.NotifyButton.FirstTime";
constexpr const char* kNotificationsKey = "Menu.Hub.Notifications";
constexpr const char* kMessageKey = "FEText.MessageNotification";
constexpr const char* kNotFriendKey = "FEText.Replay.NotFriend";
constexpr const char* kContactingKey = "FEText.ContactingServer";
constexpr const char* kFailedSyncKey = "FEText.Cloud.failedSync";
constexpr const char* kAcceptKey = "FEText.Accept";
constexpr const char* kOkKey = "FEText.Ok";
constexpr const char* kYesKey = "FEText.Yes";
constexpr const char* kNoKey = "FEText.No";

constexpr const char* kAsyncScreenName = "Q7_AsyncScreen";
constexpr const char* kDateColour = "%COL(255,200,0)%";
constexpr const char* kDefaultColour = "%COL(DEF,DEF,DEF)%";

// Front-end graphics.
constexpr int32_t kGraphicBlank = 14, kGraphicProd = 98, kGraphicTrophy = 150, kGraphicCards = 151,
                  kGraphicCoin = 153, kGraphicPodium = 200, kGraphicTimer = 204, kGraphicVictoryDance = 213,
                  kGraphicScoutAvatar = 251, kGraphicBodycount = 267, kGraphicEnvelope = 273, kGraphicGo = 284,
                  kGraphicSocial = 302, kGraphicNewMessage = 328, kGraphicCloud = 363;
// Colour sets.
constexpr uint32_t kColourDefault = 0, kColourTextButton = 2, kColourStandardIcon = 9, kColourMenuTitle = 16,
                   kColourAlertTitle = 17, kColourNotifyGeneric = 37, kColourNotifyYourTurn = 38,
                   kColourNotifyInactive = 39, kColourNotifyWin = 40, kColourNotifyLose = 41,
                   kColourNotifyInvited = 42, kColourNotifyNudge = 43;
// The template's slots.
constexpr uint32_t kTitleSlot = 12, kCoinIconSlot = 18, kCoinTextSlot = 19;
constexpr uint32_t kCardsSlot = 26, kLeaderboardsSlot = 30, kAchievementsSlot = 34, kSocialSlot = 38;
constexpr uint32_t kButtonStyleIndex = 1;
// The cloud file manager's results that count as success.
constexpr uint32_t kSyncSucceeded[] = {1, 6, 7};
constexpr float kIconScale = 0.6f;

constexpr uint32_t kV = kEdgeAxis_Vertical, kH = kEdgeAxis_Horizontal;

// The live hub, found by its generation number (see m_Generation).
Self* g_LiveHub = nullptr;
uint32_t g_LiveGeneration = 0;
// Holds the last number handed out. It is raised before use, so the first hub gets 1.
uint32_t g_NextGeneration = 0;

// A text field of the server's record, up to its end.
std::string FieldText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

EdgeId Between(const char* name, const char* base, const char* from, const char* to, float fraction, uint32_t axis) {
  return EdgeRelativeOffset::FindOrCreateBetweenNamed(name, base, from, to, fraction, axis);
}

void SetTextOf(BaseWindow* window, const char* text, bool lookUp) {
  if (Q7_StaticText* t = Q7_StaticText::Cast(window)) t->SetText(text, lookUp);
}

}  // namespace

Q7_PlayerHubScreen::Q7_PlayerHubScreen() = default;

// Clears the pointer only if it is still this hub's; another hub may have registered itself in the
// meantime.
Q7_PlayerHubScreen::~Q7_PlayerHubScreen() {
  if (g_LiveHub == this) g_LiveHub = nullptr;
}

void Q7_PlayerHubScreen::ScreenStackPush(const char* cameFrom) { PushPlayerHubScreen(cameFrom); }

// The keys are listed by hand: a key newly used by the hub has to be added here too. The two
// message panels report their own.
void Q7_PlayerHubScreen::CollectTextKeys(std::vector<std::string>& keys) {
  keys.insert(keys.end(),
              {kTitleKey, kCardsKey, kLeaderboardsKey, kAchievementsKey, kSocialKey, kCoinsKey, kSyncKey,
               kFirstTimeKey, kNotificationsKey, kMessageKey, kNotFriendKey, kContactingKey, kFailedSyncKey,
               kAcceptKey, kOkKey, kYesKey, kNoKey});
  ViewMessagePanel::CollectTextKeys(keys);
  SendMessagePanel::CollectTextKeys(keys);
}

// ---- Creation --------------------------------------------------------------------------------

void Q7_PlayerHubScreen::Initialize() {
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  // Each Initialize takes a fresh number, so a sync started by an earlier hub can be told from one
  // started by this hub, even if both were at the same address.
  m_Generation = ++g_NextGeneration;
  g_LiveHub = this;
  g_LiveGeneration = m_Generation;
  Q7_GenericScreen::Initialize();
  // The hub is where that button leads.
  ShowNotificationButton(false);
  LocalNotifications::SetHubNotice(false);
  // Made before the title below, which names it as its right edge.
  m_Edges.push_back(Between("RightMargin", "RIGHT", "LEFT", "RIGHT", -0.08f, kH));
  CreateRightPanel(false, 0, true, 0.135f, 0.5f);

  ScreenControlStruct_StaticText title;
  title.name = "PlayerHubScreenTitle";
  GetSlotEdges(kTitleSlot, &title);
  title.rightEdge = "RightMargin";
  title.text = kTitleKey;
  title.lookUp = 1;
  title.textSizeEdge = "LargeFont";
  title.colourSet = kColourMenuTitle;
  title.justification = 8;
  title.sceneBin = 27;
  m_Title = AddControl(&title);

  // Comes before CreateSyncButton, whose edges hang on NotificationBox_Right, and after
  // CreateRightPanel, as the box ends at the right panel's left edge.
  CreateNotificationBox();
  CreateButtons();
  CreateCoinDisplay();
  CreateViewMessagePanel();
  CreateSendMessagePanel();
  // Needs the text control made by CreateCoinDisplay; without it the call returns at once.
  FillCoinText();
  CreateSyncButton();
  // The screen's back entry goes first: the hint's, added after it, answers the back key.
  SetBackCallback(GenericCallback::ZeroParam<BaseScreen>::Make(&BaseScreen::ReturnToPreviousScreen, this));
  // The key is set by CleanUp, so the hint belongs to the first visit and is not repeated once
  // that visit has ended.
  if (store && !store->GetBool(kShownKey)) ShowFirstTimeHint();

  // Signed out, no request is made and so no reply would change the title from its contacting
  // text; it is switched to the heading here instead.
  ServerMan* server = ServerMan::GetInstance();
  if (server && server->IsLoggedIn())
    FetchNotifications();
  else
    SetNotificationTitleAlert();
  SetupNavigation();
}

// One table drives the four buttons: each row names the text, icon, slot, press method and the
// member that keeps the control.
void Q7_PlayerHubScreen::CreateButtons() {
  struct Button {
    const char* name;
    const char* key;
    int32_t icon;
    uint32_t slot;
    void (Self::*press)();
    ZelPtr<BaseWindow> Self::*field;
  };
  static constexpr Button kButtons[] = {
      {"CardsButton", kCardsKey, kGraphicCards, kCardsSlot, &Self::OnMyCardsPressed, &Self::m_CardsButton},
      {"LeaderboardsButton", kLeaderboardsKey, kGraphicPodium, kLeaderboardsSlot, &Self::OnLeaderboardsPressed,
       &Self::m_LeaderboardsButton},
      {"AchievementsButton", kAchievementsKey, kGraphicTrophy, kAchievementsSlot, &Self::OnAchievementsPressed,
       &Self::m_AchievementsButton},
      {"SocialButton", kSocialKey, kGraphicSocial, kSocialSlot, &Self::OnSocialPressed, &Self::m_SocialButton},
  };
  for (const Button& b : kButtons) {
    ZelPtr<BaseWindow> made = AddIconTextButton(b.key, b.icon, b.slot, kButtonStyleIndex,
                                                GenericCallback::ZeroParam<Self>::Make(b.press, this), true);
    // SetupNavigation refers to the buttons by these names, so the two must agree.
    if (made) made->SetName(b.name);
    this->*b.field = made;
  }
  // The flag and m_SocialEnabled must start out in agreement, because UpdateSocialButton touches
  // the flag only when the member has to change. The call after them enables the button at once if
  // the service can be used.
  if (m_SocialButton) m_SocialButton->SetFlag(BaseWindow::kFlagDisabled, true);
  m_SocialEnabled = false;
  UpdateSocialButton();
}

void Q7_PlayerHubScreen::CreateCoinDisplay() {
  static constexpr int32_t kCoinFrames[] = {kGraphicCoin};
  ScreenControlStruct_StaticGraphic icon;
  icon.name = "CoinIcon";
  GetSlotEdges(kCoinIconSlot, &icon);
  icon.graphicIds = kCoinFrames;
  icon.graphicCount = 1;
  icon.alignment = 4;
  icon.dropShadow = 1;
  icon.colourSet = kColourStandardIcon;
  icon.sceneBin = 27;
  AddControl(&icon);

  ScreenControlStruct_StaticText coins;
  coins.name = "CoinText";
  GetSlotEdges(kCoinTextSlot, &coins);
  // A placeholder until FillCoinText puts the count in.
  coins.text = " ";
  coins.lookUp = 0;
  coins.textSizeEdge = "LargeFont";
  coins.justification = 4;
  coins.sceneBin = 28;
  coins.colourSet = kColourTextButton;
  m_CoinText = AddControl(&coins);
}

// Puts the count into the localised sentence: with 250 coins the NumCoins token becomes 250. If
// the control or the save data is missing, the text stays as it was.
void Q7_PlayerHubScreen::FillCoinText() {
  const CommonGameData* game = CommonGameData::GetInstance();
  const SaveGameData* save = game ? game->ReadSaveGameData() : nullptr;
  if (!m_CoinText || !save) return;
  // Enough for the ten digits of the largest 32-bit count and the terminator.
  char count[16];
  std::snprintf(count, sizeof count, "%u", save->GetCoins());
  const XString text = TextMan::ReplaceToken(TextMan::Localise(kCoinsKey).c_str(), "NumCoins", count);
  // The text is already localised, so it must not be looked up as a key.
  SetTextOf(m_CoinText.Get(), text.c_str(), false);
}

// The top edge hangs on the screen's top, the bottom edge on that top edge, and the left edge on
// the right side of the notification box, so the button moves with the box.
void Q7_PlayerHubScreen::CreateSyncButton() {
  m_Edges.push_back(Between("SyncButton_Top", "TOP", "TOP", "BOTTOM", -0.05f, kV));
  m_Edges.push_back(Between("SyncButton_Bottom", "SyncButton_Top", "TOP", "BOTTOM", -0.12f, kV));
  m_Edges.push_back(Between("SyncButton_Left", "NotificationBox_Right", "LEFT", "RIGHT", -0.25f, kH));
  ScreenControlStruct_IconTextButton sync;
  sync.name = "SyncButton";
  sync.topEdge = "SyncButton_Top";
  sync.bottomEdge = "SyncButton_Bottom";
  sync.leftEdge = "SyncButton_Left";
  sync.rightEdge = "NotificationBox_Right";
  sync.text = kSyncKey;
  sync.lookUp = 1;
  sync.textSizeEdge = "SmallFont";
  sync.iconGraphicId = kGraphicCloud;
  sync.iconPlacement = 1;
  sync.boxStyle = 6;
  sync.sceneBin = 26;
  sync.colourSet = kColourTextButton;
  sync.shown = 1;
  sync.callback = GenericCallback::ZeroParam<Self>::Make(&Self::OnSyncPressed, this);
  m_SyncButton = AddControl(&sync);
  ServerMan* server = ServerMan::GetInstance();
  // Decided when the button is made: a player who is not signed in gets it disabled.
  if (m_SyncButton && !(server && server->IsLoggedIn())) m_SyncButton->SetFlag(BaseWindow::kFlagDisabled, true);
}

void Q7_PlayerHubScreen::ShowFirstTimeHint() {
  // Both callbacks stay empty, so no hub method runs on the answer.
  ZelPtr<FrontEndCallback> none, second;
  FrontendMan::PopUpNotification(this, nullptr, kFirstTimeKey, kAcceptKey, none, nullptr, second, nullptr,
                                 "SSmallFont", nullptr, true);
  // A catalogue without the voice gives -1, for which no speech starts.
  (void)BaseSound::StartSound(FindSpeechBankIndex(XString("Classic")), kSpeechHello);
}

// ---- Logic and clean-up ----------------------------------------------------------------------

uint32_t Q7_PlayerHubScreen::LogicUpdate(uint32_t timeMs) {
  Q7_GenericScreen::LogicUpdate(timeMs);
  // Sign-in and reach can change while the hub is open, so the button is checked at each update.
  UpdateSocialButton();
  ServerMan* server = ServerMan::GetInstance();
  if (server && server->WasNotificationReceived()) {
    FetchNotifications();
    // The hub is already showing the news, so the notice that points to it is taken down again.
    LocalNotifications::SetHubNotice(false);
    if (FrontendMan* man = FrontendMan::GetInstance()) man->PlayNotificationSound();
  }
  return 20;
}

void Q7_PlayerHubScreen::CleanUp() {
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  m_Title.Reset();
  m_CoinText.Reset();
  m_CardsButton.Reset();
  m_LeaderboardsButton.Reset();
  m_AchievementsButton.Reset();
  m_NotificationBackground.Reset();
  m_NotificationTitle.Reset();
  m_NotificationGrid.Reset();
  // The notification requests hold callbacks bound to this object; they are withdrawn so that a
  // late reply does not call a hub that is gone.
  if (ServerMan* server = ServerMan::GetInstance()) server->RemoveCallbacksFor(this);
  // A friends refresh the reply started may end after the hub: it must call nothing.
  if (Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance()) {
    // Callbacks go first, so that none is left by the time the refresh is cancelled.
    friends->ResetCallbacks();
    friends->Cancel();
  }
  if (g_LiveHub == this) g_LiveHub = nullptr;
  if (store) {
    // Marks the hub as seen and saves at once. Initialize reads this key to decide on the
    // first-time hint.
    store->SetBool(kShownKey, true, false);
    store->Save();
  }
  // The base class comes last, after the hub has let go of its own controls and callbacks.
  Q7_GenericScreen::CleanUp();
}

void Q7_PlayerHubScreen::SetupNavigation() {
  ControlNavigationMap& nav = GetNavigation();
  for (const char* name : {"CardsButton", "LeaderboardsButton", "AchievementsButton", "SocialButton",
                           "NotificationPanelGrid", "NotificationPanelSlider", "BackButton", "SyncButton"})
    nav.AddEntry(name);
  // Letters and targets pair up in order, and a letter may recur to give one direction several
  // targets: here D leads to BackButton, L to the grid and then to BackButton, R to CardsButton.
  // The number of letters must equal the number of targets, as in the next call, with eight of
  // each.
  nav.SetLinks("NotificationPanelSlider", "DLLR", "BackButton", "NotificationPanelGrid", "BackButton", "CardsButton");
  nav.SetLinks("CardsButton", "DDDDLLLL", "LeaderboardsButton", "AchievementsButton", "SocialButton", "BackButton",
               "NotificationPanelSlider", "NotificationPanelGrid", "SyncButton", "BackButton");
  nav.SetLinks("SyncButton", "DDR", "NotificationPanelGrid", "BackButton", "CardsButton");
  nav.SetLinks("LeaderboardsButton", "UDDDLLLL", "CardsButton", "AchievementsButton", "SocialButton", "BackButton",
               "NotificationPanelSlider", "NotificationPanelGrid", "SyncButton", "BackButton");
  nav.SetLinks("AchievementsButton", "UDLLLL", "LeaderboardsButton", "SocialButton", "NotificationPanelSlider",
               "NotificationPanelGrid", "SyncButton", "BackButton");
  nav.SetLinks("SocialButton", "UUUDLLLL", "AchievementsButton", "LeaderboardsButton", "CardsButton", "BackButton",
               "NotificationPanelSlider", "NotificationPanelGrid", "SyncButton", "BackButton");
  nav.SetLinks("NotificationPanelGrid", "UDRRRRR", "SyncButton", "BackButton", "NotificationPanelSlider", "CardsButton",
               "LeaderboardsButton", "AchievementsButton", "SocialButton");
  nav.SetLinks("BackButton", "UUUUUURRRR", "NotificationPanelGrid", "SyncButton", "SocialButton", "AchievementsButton",
               "LeaderboardsButton", "CardsButton", "SocialButton", "AchievementsButton", "LeaderboardsButton",
               "CardsButton");
  nav.SetSelected("CardsButton,BackButton");
  nav.SetShortcutButton("BackButton", 2);
}

// ---- Buttons -------------------------------------------------------------------------------

bool Q7_PlayerHubScreen::PushIfAvailable(const char* name, const _ZELGUID& clsid) {
  // Checks that the class is registered and is a kind of BaseScreen before anything is pushed. On
  // failure it logs a warning and returns false, and the hub stays as it was.
  FrontendMan* man = FrontendMan::GetInstance();
  auto* zelmo = Zelmo::GetInstance();
  ZelClass* cls = zelmo ? zelmo->FindClass(clsid) : nullptr;
  // Showing an entry destroys this screen first: a screen that cannot be made would leave none.
  if (!man || !cls || !cls->IsKindOf(BaseScreen::StaticClass())) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "Q7_PlayerHubScreen: %s is not available\n", name);
    return false;
  }
  // This object may be gone once the new screen is shown, so nothing after this call, here or in
  // the callers, may touch a member.
  man->PushAndShowScreen(name, clsid);
  return true;
}

void Q7_PlayerHubScreen::OnMyCardsPressed() { (void)PushIfAvailable("Q7_MyCardsScreen", CLSID_Q7_MyCardsScreen); }

// The web service's boards and the achievements list are this game's own screens: the
// platform's game service is not there to show its views, so the buttons open these instead.
void Q7_PlayerHubScreen::OnLeaderboardsPressed() {
  (void)PushIfAvailable("Q7_LeaderboardsScreen", CLSID_Q7_LeaderboardsScreen);
}

void Q7_PlayerHubScreen::OnAchievementsPressed() {
  (void)PushIfAvailable("Q7_AchievementScreen", CLSID_Q7_AchievementScreen);
}

void Q7_PlayerHubScreen::OnSocialPressed() {
  // Checked here as well as through the disabled flag, so a press that still arrives while the
  // service is out of reach opens nothing.
  if (m_SocialEnabled) (void)PushIfAvailable("Q7_SocialScreen", CLSID_Q7_SocialScreen);
}

void Q7_PlayerHubScreen::OnSyncPressed() {
  CloudFileMan* cloud = CloudFileMan::GetInstance();
  // Without a manager the press goes straight to OnSyncFinished, which then uses kResultNotStarted
  // as the result.
  if (!cloud) {
    OnSyncFinished();
    return;
  }
  // The callback takes the number and not this pointer, since the sync may outlast the hub. If hub
  // 3 starts a sync and hub 4 is live when it ends, 3 and 4 differ and the result is dropped.
  const uint32_t generation = m_Generation;
  cloud->Sync(
      [generation](const char*, int32_t) {
        if (g_LiveHub && g_LiveGeneration == generation) g_LiveHub->OnSyncFinished();
      },
      true);
}

// Success is silent: a result found in kSyncSucceeded returns early, and any other brings up the
// failure message.
void Q7_PlayerHubScreen::OnSyncFinished() {
  const CloudFileMan* cloud = CloudFileMan::GetInstance();
  const uint32_t result = cloud ? static_cast<uint32_t>(cloud->GetResult()) : CloudFileMan::kResultNotStarted;
  for (uint32_t ok : kSyncSucceeded)
    if (result == ok) return;
  ZelPtr<FrontEndCallback> none, second;
  FrontendMan::PopUpNotification(this, nullptr, kFailedSyncKey, kOkKey, none, nullptr, second, nullptr, "SSmallFont",
                                 nullptr, true);
}

// Changes the button only when usability flips, and keeps the flag and m_SocialEnabled in step.
void Q7_PlayerHubScreen::UpdateSocialButton() {
  ServerMan* server = ServerMan::GetInstance();
  const TransportReach reach = GetTransportReach();
  // Without a server object or a transport there is nothing to judge by, so the button keeps its
  // state, which is disabled after CreateButtons.
  if (!server || reach == TransportReach::kNoTransport) return;
  const bool usable = server->IsLoggedIn() && !server->IsNotLoggedIn() && reach == TransportReach::kReachable;
  if (usable && !m_SocialEnabled) {
    if (m_SocialButton) m_SocialButton->SetFlag(BaseWindow::kFlagDisabled, false);
    m_SocialEnabled = true;
  } else if (!usable && m_SocialEnabled) {
    if (m_SocialButton) m_SocialButton->SetFlag(BaseWindow::kFlagDisabled, true);
    m_SocialEnabled = false;
  }
}

// ---- The notification box --------------------------------------------------------------------

GridList* Q7_PlayerHubScreen::GetNotificationGrid() const { return dynamic_cast<GridList*>(m_NotificationGrid.Get()); }

// Lays the title, grid and slider over one background. The edges build on each other: the title
// hangs on the box, and the grid and slider start at the title's bottom edge.
void Q7_PlayerHubScreen::CreateNotificationBox() {
  m_Edges.push_back(Between("NotificationBox_Left", "GnrcScrnFullLeftPanelLeft", "LEFT", "RIGHT", 0.04f, kH));
  m_Edges.push_back(Between("NotificationBox_Right", "GnrcScrnRightPanelLeft", "LEFT", "RIGHT", -0.08f, kH));
  const char *top = "GnrcScrnFullLeftPanelTop", *bottom = "GnrcScrnFullLeftPanelBottom";
  const char *left = "NotificationBox_Left", *right = "NotificationBox_Right";

  ScreenControlStruct_Box background;
  background.name = "NotificationBackground";
  background.topEdge = top;
  background.bottomEdge = bottom;
  background.leftEdge = left;
  background.rightEdge = right;
  background.boxStyle = 2;
  background.sceneBin = 26;
  background.colourSet = kColourDefault;
  background.rotationMin = background.rotationMax = 0.0f;
  background.borderScale = 0.2f;
  m_NotificationBackground = AddControl(&background);

  m_Edges.push_back(Between("NotificationTitle_Top", top, top, bottom, -0.02f, kV));
  m_Edges.push_back(Between("NotificationTitle_Bottom", "NotificationTitle_Top", top, bottom, -0.15f, kV));
  m_Edges.push_back(Between("NotificationTitle_Left", left, left, right, 0.1f, kH));
  m_Edges.push_back(Between("NotificationTitle_Right", right, left, right, -0.1f, kH));
  // Divides the box between grid and slider, 0.09 of its width in from the right. Both controls
  // use it, so moving it resizes both.
  m_Edges.push_back(Between("GridMiddle", right, left, right, -0.09f, kH));

  ScreenControlStruct_StaticText title;
  title.name = "NotificationTitle";
  title.topEdge = "NotificationTitle_Top";
  title.bottomEdge = "NotificationTitle_Bottom";
  title.leftEdge = "NotificationTitle_Left";
  title.rightEdge = "NotificationTitle_Right";
  // Stands until SetNotificationTitleAlert replaces it, either after a reply or at once when the
  // player is signed out.
  title.text = kContactingKey;
  title.lookUp = 1;
  title.textSizeEdge = "SmallFont";
  title.sceneBin = 29;
  title.colourSet = kColourTextButton;
  title.justification = 0;
  m_NotificationTitle = AddControl(&title);

  ScreenControlStruct_GridBox grid;
  grid.name = "NotificationPanelGrid";
  grid.topEdge = "NotificationTitle_Bottom";
  grid.bottomEdge = bottom;
  grid.leftEdge = left;
  grid.rightEdge = "GridMiddle";
  grid.textSizeEdge = "SmallFont";
  grid.sizingMode = 2;
  grid.rowsOrAspect = 0.209f;
  grid.columns = 1.0f;
  grid.horizontalSpacing = 13.0f;
  grid.verticalSpacing = 15.0f;
  grid.scrollDirection = 1;
  grid.boxStyle = 0;
  grid.sceneBin = 27;
  grid.colourSet = kColourDefault;
  grid.rotationMin = grid.rotationMax = 0.0f;
  m_NotificationGrid = AddControl(&grid);

  ScreenControlStruct_SliderControl slider;
  slider.name = "NotificationPanelSlider";
  slider.topEdge = "NotificationTitle_Bottom";
  slider.bottomEdge = bottom;
  slider.leftEdge = "GridMiddle";
  slider.rightEdge = right;
  slider.referenceEdge = "GridMiddle";
  slider.sceneBin = 27;
  const ZelPtr<BaseWindow> bar = AddControl(&slider);
  GridList* list = GetNotificationGrid();
  // The slider is tied to the grid only if both controls were made and have the expected types.
  if (auto* s = dynamic_cast<BaseSliderControl*>(bar.Get()); list && s) list->Connect(s, true);
}

// The panel is made once with the screen and shown later by its index. Its delete and reply
// buttons come back to the hub, which reads the message's details from the panel.
void Q7_PlayerHubScreen::CreateViewMessagePanel() {
  PanelStruct_ViewMessage record;
  record.name = "ViewMessagePanel";
  record.boxStyle = 1;
  record.fadeColour[0] = record.fadeColour[1] = record.fadeColour[2] = 0;
  record.fadeColour[3] = 255;
  record.deleteCallback = GenericCallback::ZeroParam<Self>::Make(&Self::OnDeleteMessage, this);
  record.replyCallback = GenericCallback::ZeroParam<Self>::Make(&Self::OnReplyToMessage, this);
  m_ViewPanelIndex = AddPanelToScreen<ViewMessagePanel>(record);
}

// Takes no callbacks from the hub; OpenReplyPanel gives it the recipient before showing it.
void Q7_PlayerHubScreen::CreateSendMessagePanel() {
  PanelStruct_SendMessage record;
  record.name = "SendMessagePanel";
  record.boxStyle = 1;
  record.fadeColour[0] = record.fadeColour[1] = record.fadeColour[2] = 0;
  record.fadeColour[3] = 255;
  m_SendPanelIndex = AddPanelToScreen<SendMessagePanel>(record);
}

// The same reply method serves the first fetch and the later ones. Its callback is bound to this
// object and is removed by CleanUp.
void Q7_PlayerHubScreen::FetchNotifications() {
  if (ServerMan* server = ServerMan::GetInstance())
    server->RequestNotifications(GenericCallback::ZeroParam<Self>::Make(&Self::OnNotificationsReceived, this));
}

// Runs after a reply even when there is no list, so the title does not go on saying that the
// server is being contacted.
void Q7_PlayerHubScreen::SetNotificationTitleAlert() {
  if (!m_NotificationTitle) return;
  SetTextOf(m_NotificationTitle.Get(), kNotificationsKey, true);
  m_NotificationTitle->SetColourSet(kColourAlertTitle);
}

// The count comes from the server's record, so it is held to the size of the entries array: -1
// gives 0, and anything above kMaxEntries gives kMaxEntries. Loops over the entries must use this
// and not list.count.
uint32_t Q7_PlayerHubScreen::EntryCount(const NotificationList& list) {
  if (list.count <= 0) return 0;
  return static_cast<uint32_t>(std::min(list.count, NotificationList::kMaxEntries));
}

// Kinds are grouped by what they mean to the player: an opponent who retired counts as a win, and
// an empty timeout is coloured like a loss. Messages have no case here and take the generic set.
uint32_t Q7_PlayerHubScreen::KindColourSet(int32_t kind) {
  switch (kind) {
    case kNotifyNewTurn: return kColourNotifyYourTurn;
    case kNotifyInactivePlayer: return kColourNotifyInactive;
    case kNotifyTimeoutWin:
    case kNotifyPlayerRetired: return kColourNotifyWin;
    case kNotifyTimeoutLose:
    case kNotifyTimeoutEmpty: return kColourNotifyLose;
    case kNotifyNewFriendlyGame: return kColourNotifyInvited;
    case kNotifyNudge: return kColourNotifyNudge;
    default: return kColourNotifyGeneric;
  }
}

// The isNew argument matters for messages alone, where it picks between the new-message icon and
// the plain envelope. The grouping follows KindColourSet.
int32_t Q7_PlayerHubScreen::KindIcon(int32_t kind, bool isNew) {
  switch (kind) {
    case kNotifyNewTurn: return kGraphicGo;
    case kNotifyInactivePlayer: return kGraphicTimer;
    case kNotifyTimeoutWin:
    case kNotifyPlayerRetired: return kGraphicVictoryDance;
    case kNotifyTimeoutLose:
    case kNotifyTimeoutEmpty: return kGraphicBodycount;
    case kNotifyNewFriendlyGame: return kGraphicScoutAvatar;
    case kNotifyNudge: return kGraphicProd;
    case kNotifyMessage: return isNew ? kGraphicNewMessage : kGraphicEnvelope;
    default: return kGraphicBlank;
  }
}

// Relies on the kinds from kNotifyNewTurn to kNotifyMessage being consecutive values. A kind
// outside that range gets scale 0 along with the blank icon of KindIcon.
float Q7_PlayerHubScreen::KindIconScale(int32_t kind) {
  return kind >= kNotifyNewTurn && kind <= kNotifyMessage ? kIconScale : 0.0f;
}

// Builds two lines: the date in its own colour, then the notification in the default colour.
XString Q7_PlayerHubScreen::MakeCellText(const Entry& entry) {
  char date[64];
  // If the date cannot be formatted, the buffer is emptied and the first line is left blank.
  if (!FormatDateTime(static_cast<double>(entry.numberB), date, sizeof date)) date[0] = '\0';
  // Names and texts come from other players and the web service: escaped, they show every
  // character they hold and colour nothing.
  XString line;
  // For a message the cell says who sent it, taken from the rest field; the message text itself is
  // shown only in the view panel.
  if (entry.kind == kNotifyMessage) {
    const std::string sender = FieldText(entry.rest, sizeof entry.rest);
    line = TextMan::ReplaceToken(TextMan::Localise(kMessageKey).c_str(), "user",
                                 TextMan::EscapeMarkup(sender.c_str()).c_str());
  } else {
    line = TextMan::EscapeMarkup(FieldText(entry.text, sizeof entry.text).c_str());
  }
  XString text(kDateColour);
  text.Append(date);
  text.Append(kDefaultColour);
  text.Append("\n");
  text.Append(line.c_str());
  return text;
}

// Rebuilds the box from the server's current list. It is the reply to a fetch and also to a
// confirmed deletion.
void Q7_PlayerHubScreen::OnNotificationsReceived() {
  ServerMan* server = ServerMan::GetInstance();
  const NotificationList* list = ListOf(server);
  GridList* grid = GetNotificationGrid();
  // Done before the list is tested, so old cells go even when there is no list to replace them.
  if (grid) grid->RemoveAllItems();
  if (list && grid) {
    const float font = ScreenEdgeManager::GetEdgePosition(ScreenEdgeManager::FindEdge("LargeFont"));
    // Sums already given a cell in this rebuild.
    std::set<int64_t> collapsed;
    const uint32_t n = EntryCount(*list);
    for (uint32_t i = 0; i < n; ++i) {
      const Entry& e = list->entries[i];
      // In 64 bits: a game id near the top of the range must not wrap onto another game's.
      const int64_t cellId = static_cast<int64_t>(e.numberA) + e.nudgeWord;
      const bool fits = cellId >= std::numeric_limits<int32_t>::min() && cellId <= std::numeric_limits<int32_t>::max();
      // Of several recognised entries with the same sum only the first gets a cell: two with game
      // id 500 and nudge word 0 show once. Unrecognised entries and sums out of range are not
      // collapsed. The order of the tests matters, as insert also records the sum.
      if (e.recognised != 0 && fits && !collapsed.insert(cellId).second) continue;
      const XString text = MakeCellText(e);
      char name[32];
      std::snprintf(name, sizeof name, "Notification%u", i);
      GridItemStruct_IconText cell;
      cell.name = name;
      cell.text = text.c_str();
      cell.lookUp = 0;
      cell.textSizeEdge = "LargeFont";
      cell.textSize = font;
      cell.justification = 4;
      cell.iconGraphicId = KindIcon(e.kind, e.flag != 0);
      cell.iconScale = KindIconScale(e.kind);
      cell.placement = 3;
      cell.colourSet = KindColourSet(e.kind);
      cell.boxStyle = 8;
      cell.rotationMin = cell.rotationMax = 0.0f;
      // Sums that do not fit share the id 9999. The tap does not depend on this id, as the
      // callback carries its own.
      cell.itemId = fits ? static_cast<uint32_t>(static_cast<int32_t>(cellId)) : 9999u;
      // The cell finds its entry again by its id: the list may change before the box is rebuilt.
      const bool message = e.kind == kNotifyMessage;
      // Messages are bound by their own id, the other kinds by game id; the press kind tells
      // OnNotificationPressed which of the two it was given.
      cell.tapCallback = GenericCallback::TwoParam<Self, uint32_t, int32_t>::Make(
          &Self::OnNotificationPressed, this, message ? kPressMessage : kPressGame, message ? e.id : e.numberA);
      grid->CreateItem(&cell);
    }
  }
  SetNotificationTitleAlert();
}

void Q7_PlayerHubScreen::OnNotificationPressed(uint32_t kind, int32_t id) {
  ServerMan* server = ServerMan::GetInstance();
  const NotificationList* list = ListOf(server);
  if (!list) return;
  const Entry* entry = nullptr;
  for (uint32_t i = 0, n = EntryCount(*list); i < n && !entry; ++i) {
    const Entry& e = list->entries[i];
    const bool message = e.kind == kNotifyMessage;
    // The kind chooses the field to compare, so a message whose id equals some game's id is not
    // mistaken for that game. The first match ends the loop; several entries of one game lead to
    // the same game anyway.
    if (kind == kPressMessage ? message && e.id == id : !message && e.numberA == id) entry = &e;
  }
  if (!entry) return;  // gone from the list since the box was built
  if (kind == kPressMessage) {
    const std::string sender = FieldText(entry->playerGuid, sizeof entry->playerGuid);
    const std::string name = FieldText(entry->rest, sizeof entry->rest);
    const std::string text = FieldText(entry->text, sizeof entry->text);
    auto* panel = dynamic_cast<ViewMessagePanel*>(GetPanel(m_ViewPanelIndex));
    // A message without a sender, a name or a text does not open the panel.
    if (sender.empty() || name.empty() || text.empty() || !panel) return;
    panel->SetMessageReceived(sender.c_str(), name.c_str(), text.c_str(), entry->id);
    ShowPanel(m_ViewPanelIndex, false);
    return;
  }
  // An entry with -1 has no game to open.
  if (entry->numberA == -1) return;
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man) return;
  // Copied out, like fromAsync below, before the hub closes, since members must not be read after
  // that.
  const uint32_t gameId = static_cast<uint32_t>(entry->numberA);
  // From the asynchronous-games screen its own entry goes too: going back from the game's
  // screen must not lead to a second copy of it.
  const bool fromAsync = std::strcmp(m_CameFrom.c_str(), kAsyncScreenName) == 0;
  CloseScreen();  // this screen is gone from here on
  // Coming from the games screen, the stack held that screen and then the hub. With both gone, the
  // push below leaves a single games screen, opened at this game.
  if (fromAsync) man->PopScreenStack();
  Q7_AsyncScreen::ScreenStackPush(gameId);
}

void Q7_PlayerHubScreen::OnDeleteMessage() {
  auto* panel = dynamic_cast<ViewMessagePanel*>(GetPanel(m_ViewPanelIndex));
  if (!panel) return;
  XString sender, name;
  // Stays -1 if the panel fills in no id, and the test below then stops the deletion.
  int32_t messageId = -1;
  // Read before the panel closes. Only the id is needed here; the sender and name are filled in by
  // the same call.
  panel->GetMessageSender(sender, name, messageId);
  panel->Close();
  ServerMan* server = ServerMan::GetInstance();
  if (!server || messageId < 0) return;
  // Only a message of this list: the service checks that it belongs to the signed-in player.
  const NotificationList* list = ListOf(server);
  bool listed = false;
  // Stops at the first message with this id. With no list the count is 0, and nothing is deleted.
  for (uint32_t i = 0, n = list ? EntryCount(*list) : 0; i < n && !listed; ++i)
    listed = list->entries[i].kind == kNotifyMessage && list->entries[i].id == messageId;
  if (!listed) return;
  // Once the service confirms, the entry goes from the list and the box is rebuilt.
  (void)server->DeleteNotification(messageId,
                                   GenericCallback::ZeroParam<Self>::Make(&Self::OnNotificationsReceived, this));
}

// The friends list is refreshed first, so the check for a friend uses current data. The view panel
// stays open meanwhile, because it still holds the sender.
void Q7_PlayerHubScreen::OnReplyToMessage() {
  Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance();
  if (!friends) return;
  // Drops the callback of an earlier press that is still waiting, so one refresh does not lead to
  // two replies.
  friends->ResetCallbacks();
  friends->Refresh(GenericCallback::ZeroParam<Self>::Make(&Self::OnFriendsRefreshedForReply, this));
}

// A friend is answered straight away. For anyone else the player is asked first, and Yes leads to
// the same OpenReplyPanel.
void Q7_PlayerHubScreen::OnFriendsRefreshedForReply() {
  auto* panel = dynamic_cast<ViewMessagePanel*>(GetPanel(m_ViewPanelIndex));
  if (!panel) return;
  XString sender, name;
  int32_t messageId = -1;
  panel->GetMessageSender(sender, name, messageId);
  const Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance();
  if (friends && friends->IsFriend(sender.c_str())) {
    OpenReplyPanel();
    return;
  }
  // The second pointer stays empty: answering No runs no hub method and leaves the message open.
  ZelPtr<FrontEndCallback> yes = GenericCallback::ZeroParam<Self>::Make(&Self::OpenReplyPanel, this), no;
  FrontendMan::PopUpNotification(this, nullptr, kNotFriendKey, kYesKey, yes, kNoKey, no, nullptr, "SSmallFont", nullptr,
                                 true);
}

// Reached directly or from the question's Yes, both times without arguments, so the sender is read
// from the view panel again.
void Q7_PlayerHubScreen::OpenReplyPanel() {
  auto* view = dynamic_cast<ViewMessagePanel*>(GetPanel(m_ViewPanelIndex));
  if (!view) return;
  XString sender, name;
  int32_t messageId = -1;
  // Has to come before Close, while the panel still shows the message.
  view->GetMessageSender(sender, name, messageId);
  view->Close();
  auto* send = dynamic_cast<SendMessagePanel*>(GetPanel(m_SendPanelIndex));
  // A reply needs both the sender's id and name; without them, or without a send panel, the view
  // panel closes and nothing else opens.
  if (sender.IsEmpty() || name.IsEmpty() || !send) return;
  send->SetRecipient(sender.c_str(), name.c_str());
  // Forced: the view panel may still be sliding out.
  ShowPanel(m_SendPanelIndex, true);
}
