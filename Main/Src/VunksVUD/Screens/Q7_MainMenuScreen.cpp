/*
 * Builds the main menu and runs what hangs on it: the local, online and team buttons, a strip of
 * icon buttons, the logo and a flag that steps through the countries. Initialize lays everything
 * out with named edges, later groups being measured from earlier ones, and starts a version query.
 * LogicUpdate then does the repeated work, such as the first-run question, the server check, the
 * flag's picture and its sparkle. Online and shop presses pass through the shared m_VersionQuery,
 * whose answer leads on to the target screen or to the new-version prompt. A local press first
 * looks for a saved match.
 */
#include "VunksVUD/Screens/Q7_MainMenuScreen.h"

#include <cstdio>
#include <string>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Framework/ExternalPads.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Network/NetworkMan.h"
#include "VunksVUD/Online/JovAdServerClient.h"
#include "VunksVUD/Online/GamesRequests.h"
#include "VunksVUD/Online/RequestAppVersion.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Screens/Account/Q7_AccountLoginScreen2.h"
#include "VunksVUD/Screens/Online/Q7_AsyncScreen.h"
#include "VunksVUD/Screens/Q7_PlayScreen.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/Q7_Logo.h"
#include "VunksVUD/Ui/Q7_RecyclableStaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksVUD/Shop/Q7_DivoreBazaarScreen.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"
#include "VunksiPhoneZIZ/Classes/DeviceInfo.h"
#include "VunksiPhoneZIZ/Classes/ExternalLinks.h"
#include "VunksiPhoneZIZ/Classes/LocalNotifications.h"

ZEL_CLASS_RECORD(Q7_MainMenuScreen, "Q7_MainMenuScreen", CLSID_Q7_MainMenuScreen, &g_VunksVUDUnit, 0);
XEntityClass Q7_MainMenuScreen::s_Class(&s_Q7_MainMenuScreen_Record, Q7_GenericScreen::StaticClass(),
                                        &ZelFactory<Q7_MainMenuScreen>);

namespace {

constexpr uint32_t kV = kEdgeAxis_Vertical;
constexpr uint32_t kH = kEdgeAxis_Horizontal;
constexpr uint32_t kColourSet_ButtonIcon = 10;
constexpr uint32_t kGameFlowStartGame = 2;
constexpr uint32_t kFirstInputMethod = 2, kLastInputMethod = 6;
constexpr uint32_t kPads = 4;

// The front-end graphics of the buttons.
constexpr int32_t kCog = 16, kOnlineShop = 196, kUpdateOnlineShop = 373, kQuestionMark = 202;
constexpr int32_t kLocalIcon = 280, kOnlineIcon = 152, kUpdateOnlineIcon = 374, kKitIcon = 281;
constexpr int32_t kFlagToggle = 372, kCardStars = 367;
constexpr const char* kSparkleSprites = "Gold";

// Makes a callback without arguments from a method and its receiver; methods that take an argument
// are bound with OneParam directly.
template <class T>
ZelPtr<FrontEndCallback> On(void (T::*fn)(), T* receiver) {
  return GenericCallback::ZeroParam<T>::Make(fn, receiver);
}

// Gives null both when no control was made and when it is of another type. The members filled
// through it are therefore tested before use.
template <class T>
ZelPtr<T> As(const ZelPtr<BaseWindow>& made) {
  return ZelPtr<T>(dynamic_cast<T*>(made.Get()));
}

// Without game data the answer is 0, the same value UpdateSparkles treats as no country chosen.
uint32_t PlayerCountry() {
  const CommonGameData* data = CommonGameData::GetInstance();
  return data ? data->GetPlayerCountry(false) : 0;
}

SaveDictionaryStore* Settings() { return SaveDictionaryStore::GetInstance(); }
constexpr uint32_t kSettings = SaveDictionaryStore::kSettingsDictionary;

}  // namespace

Q7_MainMenuScreen::Q7_MainMenuScreen() = default;

Q7_MainMenuScreen::~Q7_MainMenuScreen() = default;

void Q7_MainMenuScreen::ScreenStackPush() {
  BaseScreen::ScreenStackPushT<Q7_MainMenuScreen>(CLSID_Q7_MainMenuScreen, "Q7_MainMenuScreen", true);
}

// The flag's name contains the bundle version, so a new version finds its own flag unset and
// deletes the saved match one time. For a version "1.2" the key is "alreadyDel1.2". The match is
// deleted before the flag is set and saved; if the game stops in between, the deletion is repeated
// at the next start instead of being missed. Without a store nothing is deleted.
void Q7_MainMenuScreen::DiscardSuspendedMatchOncePerVersion() {
  SaveDictionaryStore* store = Settings();
  if (!store) return;
  char key[80];
  std::snprintf(key, sizeof key, "alreadyDel%s", GetBundleVersion());
  store->SetBool(kSettings, key, false, true);
  if (store->GetBool(kSettings, key)) return;
  SaveData::DeleteSeedFile(nullptr, true);
  store->SetBool(kSettings, key, true, false);
  store->Save();
}

bool Q7_MainMenuScreen::IsVersionQueryPending() const { return m_VersionQuery && m_VersionQuery->IsPending(); }

// ---- Initialize and clean-up ------------------------------------------------------------------

void Q7_MainMenuScreen::Initialize() {
  Q7_GenericScreen::Initialize();
  CommonGameData* data = CommonGameData::GetInstance();
  if (data) data->SetDemoMode(true);

  // This has to come before the player can press the local button, because OnLocalPressed decides
  // by whether a saved match exists.
  DiscardSuspendedMatchOncePerVersion();
  if (NetworkMan* net = NetworkMan::GetInstance()) net->RequestCleanUp();
  if (data) data->ClearGameOptionFlag();
  // Makes the next LogicUpdate report the main menu as the advert location again on this visit.
  m_AdvertLocationSet = false;

  // The order of these calls matters, since edges refer to one another by name. The text buttons
  // start from MoreGamesButton_Right, and the flag is measured from the icon strip, from the
  // options button and from the gap between the online and team buttons.
  CreateLogo();
  CreateIconisedButtons();
  CreateTextButtons();
  CreateFlagButton();

  SaveDictionaryStore* store = Settings();
  // Asked from the first update that finds this menu the current screen: the title road shows
  // the sign-in screen over a menu built a moment before, which would ask into a screen about
  // to go and ask again when the menu comes back.
  m_FirstRunQuestionDue = store && !store->GetBool(kSettings, kFirstRunKey);
  if (store && !store->GetBool(kSettings, kHubShownKey)) LocalNotifications::SetHubNotice(true);
  if (store && store->GetBool(kSettings, kFirstRunKey)) MarkFirstRunDone();

  DetectControllers();
  SetupNavigation();

  m_VersionQuery = std::make_unique<RequestAppVersionHelper>();
  // Asks in the background whether a newer version exists. Just the second callback is given, so
  // an up-to-date answer changes nothing here. While this query is pending, presses of the online
  // and shop buttons are ignored.
  m_VersionQuery->Request({}, On(&Q7_MainMenuScreen::OnNewVersionAvailable, this), {});
}

// The flag is set before the checks, so a first call that finds no game data or no controller is
// not tried again. If one of the four pads already has a method above 1, the choice is left as it
// is. Otherwise the methods are tried in rising order and each available one overwrites all four
// pads: with 3 and 5 available, the pads are set to 3 and then to 5.
void Q7_MainMenuScreen::DetectControllers() {
  if (s_ControllersDetected) return;
  s_ControllersDetected = true;
  for (uint32_t pad = 0; pad < kPads; ++pad)
    if (CommonGameData::GetInputMethod(pad) > 1) return;
  CommonGameData* data = CommonGameData::GetInstance();
  ExternalPads* pads = ExternalPads::GetInstance();
  if (!data || !pads) return;
  // The highest connected controller wins.
  for (uint32_t method = kFirstInputMethod; method <= kLastInputMethod; ++method)
    if (pads->IsInputMethodAvailable(method))
      for (uint32_t pad = 0; pad < kPads; ++pad) data->SetInputMethod(pad, method);
}

// Ends the demo mode that Initialize switched on and lets go of controls before the base cleans
// up. Resetting the query destroys the helper that holds callbacks into this screen; afterwards an
// online or shop press finds no query and returns.
void Q7_MainMenuScreen::CleanUp() {
  if (CommonGameData* data = CommonGameData::GetInstance()) data->SetDemoMode(false);
  m_OptionsButton.Reset();
  m_ShopButton.Reset();
  m_MoreGamesButton.Reset();
  m_HowToPlayButton.Reset();
  m_Logo.Reset();
  m_LocalButton.Reset();
  m_OnlineButton.Reset();
  m_KitButton.Reset();
  m_VersionQuery.reset();
  Q7_GenericScreen::CleanUp();
}

// ---- Layout --------------------------------------------------------------------------------------

void Q7_MainMenuScreen::Edge(const char* name, uint32_t axis, const char* base, const char* from, const char* to,
                             float fraction) {
  // The new edge lies away from the base edge by the given fraction of the distance between the
  // other two. In the calls below a negative fraction leads down or left and a positive one up or
  // right. The distance may be taken along the other axis, which is how heights are tied to
  // widths.
  m_Edges.push_back(EdgeRelativeOffset::FindOrCreateBetweenNamed(name, base, from, to, fraction, axis));
}

// The logo starts 5% of the screen height below the top and is 28% high, so it ends at 33%. Its
// right edge lies as far from the right side as its left edge does from the left side: a left edge
// 20% in gives a right edge at 80%, which keeps the logo centred.
void Q7_MainMenuScreen::CreateLogo() {
  Edge("MainMenuLogo_Top", kV, "TOP", "TOP", "BOTTOM", -0.05f);
  Edge("MainMenuLogo_Bottom", kV, "MainMenuLogo_Top", "TOP", "BOTTOM", -0.28f);
  Edge("MainMenuLogo_Left", kH, "NetButtonGuideRight", "LEFT", "RIGHT", 0.015f);
  Edge("MainMenuLogo_Right", kH, "RIGHT", "LEFT", "MainMenuLogo_Left", -1.0f);
  ScreenControlStruct_Logo desc;
  desc.name = "Logo";
  desc.topEdge = "MainMenuLogo_Top";
  desc.bottomEdge = "MainMenuLogo_Bottom";
  desc.leftEdge = "MainMenuLogo_Left";
  desc.rightEdge = "MainMenuLogo_Right";
  desc.sceneBin = 28;
  desc.country = static_cast<int32_t>(PlayerCountry());
  desc.playIntro = 1;
  m_Logo = As<Q7_Logo>(AddControl(&desc));
}

// The strip's height is measured in screen widths: it starts 1.5% of the width above the bottom
// and is 8.5% high. Button widths are then taken from that height, 1.0 for the square ones and
// 1.25 for the last. In screen widths the options button runs from 0.015 to 0.1, the shop button
// from 0.115 to 0.2, and so on to the right.
void Q7_MainMenuScreen::CreateIconisedButtons() {
  Edge("IconisedButtons_Bottom", kV, "BOTTOM", "LEFT", "RIGHT", 0.015f);
  Edge("IconisedButtons_Top", kV, "IconisedButtons_Bottom", "LEFT", "RIGHT", 0.085f);
  const char* strip[2] = {"IconisedButtons_Top", "IconisedButtons_Bottom"};
  Edge("OptionButton_Left", kH, "LEFT", "LEFT", "RIGHT", 0.015f);
  Edge("OptionButton_Right", kH, "OptionButton_Left", strip[0], strip[1], 1.0f);
  Edge("ShopButton_Left", kH, "OptionButton_Right", "LEFT", "RIGHT", 0.015f);
  Edge("ShopButton_Right", kH, "ShopButton_Left", strip[0], strip[1], 1.0f);
  Edge("HowToPlayButton_Left", kH, "ShopButton_Right", "LEFT", "RIGHT", 0.015f);
  Edge("HowToPlayButton_Right", kH, "HowToPlayButton_Left", strip[0], strip[1], 1.0f);
  Edge("MoreGamesButton_Left", kH, "HowToPlayButton_Right", "LEFT", "RIGHT", 0.015f);
  Edge("MoreGamesButton_Right", kH, "MoreGamesButton_Left", strip[0], strip[1], 1.25f);

  static constexpr int32_t kOptionsFrames[] = {kCog};
  ScreenControlStruct_StaticGraphic options;
  options.name = "OptionsButton";
  options.topEdge = strip[0];
  options.bottomEdge = strip[1];
  options.leftEdge = "OptionButton_Left";
  options.rightEdge = "OptionButton_Right";
  options.graphicIds = kOptionsFrames;
  options.graphicCount = 1;
  options.dropShadow = 1;
  options.colourSet = kColourSet_ButtonIcon;
  options.callback = On(&Q7_MainMenuScreen::OnOptionsPressed, this);
  m_OptionsButton = As<Q7_StaticGraphic>(AddControl(&options));

  static constexpr int32_t kShopFrames[] = {kOnlineShop, kUpdateOnlineShop};
  // The copy keeps the strip edges, shadow and colours of the options button. Name, sides,
  // graphics and callback must be replaced, or the press would open the options.
  ScreenControlStruct_StaticGraphic shop = options;
  shop.name = "ShopButton";
  shop.leftEdge = "ShopButton_Left";
  shop.rightEdge = "ShopButton_Right";
  shop.graphicIds = kShopFrames;
  // The second frame is the update picture, which OnNewVersionAvailable switches to.
  shop.graphicCount = 2;
  shop.startFrame = 0;
  shop.callback = On(&Q7_MainMenuScreen::OnShopPressed, this);
  m_ShopButton = As<Q7_StaticGraphic>(AddControl(&shop));
  // The shop starts out disabled, as does the online button, until UpdateServerReachability finds
  // the server reachable.
  if (m_ShopButton) m_ShopButton->SetFlag(BaseWindow::kFlagDisabled, true);

  static constexpr int32_t kHelpFrames[] = {kQuestionMark};
  ScreenControlStruct_StaticGraphic help = options;
  help.name = "HowToPlayButton";
  help.leftEdge = "HowToPlayButton_Left";
  help.rightEdge = "HowToPlayButton_Right";
  help.graphicIds = kHelpFrames;
  help.callback = On(&Q7_MainMenuScreen::OnHowToPlayPressed, this);
  m_HowToPlayButton = As<Q7_StaticGraphic>(AddControl(&help));

  const TextMan* text = TextMan::GetInstance();
  const int32_t badge[] = {MoreGamesGraphicFor(text ? text->GetLanguage() : 0)};
  ScreenControlStruct_RecyclableGraphic more;
  more.name = "MoreGamesButton";
  more.topEdge = strip[0];
  more.bottomEdge = strip[1];
  more.leftEdge = "MoreGamesButton_Left";
  more.rightEdge = "MoreGamesButton_Right";
  more.imagePath = nullptr;
  more.graphicIds = badge;
  more.graphicCount = 1;
  more.dropShadow = 1;
  more.colourSet = kColourSet_ButtonIcon;
  more.callback = On(&Q7_MainMenuScreen::OnMoreGamesPressed, this);
  m_MoreGamesButton = As<Q7_RecyclableStaticGraphic>(AddControl(&more));
}

// These are the keys of the three text buttons and of the two questions asked by this screen. A
// key added to one of them has to be added here as well.
void Q7_MainMenuScreen::CollectTextKeys(std::vector<std::string>& keys) {
  keys.insert(keys.end(), {"Menu.Option.Local", "Menu.Option.Online", "Menu.Option.Kit", "FEText.DoYouWantToCreateTeam",
                           "Text.Continue", "Text.ConfirmContinue", "FEText.Yes", "FEText.No"});
}

// The badge has the language built into its picture, so it is chosen by language. Any language not
// listed, or a missing TextMan, gets graphic 20.
int32_t Q7_MainMenuScreen::MoreGamesGraphicFor(uint32_t language) {
  switch (language) {
    case 1: return 21;  // French
    case 2: return 24;  // Spanish
    case 3: return 23;  // German
    case 4: return 22;  // Italian
    default: return 20;
  }
}

// The buttons are stacked downwards, each edge measured from the one above it. Each is 11.5% of
// the screen height with 4.5% between them: the local button takes 50.5% to 62%, the online button
// 66.5% to 78% and the team button 82.5% to 94%. Changing one height or gap therefore moves
// everything below it, and the flag as well.
void Q7_MainMenuScreen::CreateTextButtons() {
  Edge("TextButton_Left", kH, "MoreGamesButton_Right", "LEFT", "RIGHT", 0.16f);
  Edge("TextButton_Right", kH, "RIGHT", "LEFT", "RIGHT", -0.02f);
  Edge("LocalButton_Top", kV, "TOP", "TOP", "BOTTOM", -0.505f);
  Edge("LocalButton_Bottom", kV, "LocalButton_Top", "TOP", "BOTTOM", -0.115f);
  Edge("OnlineButton_Top", kV, "LocalButton_Bottom", "TOP", "BOTTOM", -0.045f);
  Edge("OnlineButton_Bottom", kV, "OnlineButton_Top", "TOP", "BOTTOM", -0.115f);
  Edge("KitButton_Top", kV, "OnlineButton_Bottom", "TOP", "BOTTOM", -0.045f);
  Edge("KitButton_Bottom", kV, "KitButton_Top", "TOP", "BOTTOM", -0.115f);

  ScreenControlStruct_IconTextButton local;
  local.name = "LocalButton";
  local.topEdge = "LocalButton_Top";
  local.bottomEdge = "LocalButton_Bottom";
  local.leftEdge = "TextButton_Left";
  local.rightEdge = "TextButton_Right";
  local.textSizeEdge = "MediumFont";
  local.text = "Menu.Option.Local";
  local.lookUp = 1;
  local.iconGraphicId = kLocalIcon;
  local.iconPlacement = 1;
  local.sceneBin = 26;
  local.callback = On(&Q7_MainMenuScreen::OnLocalPressed, this);
  m_LocalButton = As<Q7_IconTextButton>(AddControl(&local));

  // Copies the local button's sides, font, text look-up, icon placement and scene bin; what
  // differs is set below.
  ScreenControlStruct_IconTextButton online = local;
  online.name = "OnlineButton";
  online.topEdge = "OnlineButton_Top";
  online.bottomEdge = "OnlineButton_Bottom";
  online.text = "Menu.Option.Online";
  online.iconGraphicId = kOnlineIcon;
  online.callback = On(&Q7_MainMenuScreen::OnOnlinePressed, this);
  m_OnlineButton = As<Q7_IconTextButton>(AddControl(&online));
  if (m_OnlineButton) m_OnlineButton->SetFlag(BaseWindow::kFlagDisabled, true);

  ScreenControlStruct_IconTextButton kit = local;
  kit.name = "KitButton";
  kit.topEdge = "KitButton_Top";
  kit.bottomEdge = "KitButton_Bottom";
  kit.text = "Menu.Option.Kit";
  kit.iconGraphicId = kKitIcon;
  // The copy also brought the local button's callback. Without this reset, a missing FrontendMan
  // would leave the team button starting a local game.
  kit.callback.Reset();
  // Chosen once a visit: the team editor for a player with a team of their own, else the
  // prompt to make one.
  if (FrontendMan* man = FrontendMan::GetInstance()) {
    const CommonGameData* data = CommonGameData::GetInstance();
    if (data && data->HasUserTeam())
      kit.callback = GenericCallback::ZeroParam<FrontendMan>::Make(&FrontendMan::ShowTeamSettings, man);
    else
      kit.callback =
          GenericCallback::OneParam<FrontendMan, BaseScreen*>::Make(&FrontendMan::ShowCreateTeamPrompt, man, this);
  }
  m_KitButton = As<Q7_IconTextButton>(AddControl(&kit));

  // This counts as one call towards the interval, so it usually just advances the counter and the
  // buttons stay disabled for now.
  UpdateServerReachability();
}

// Works upwards from the icon strip. The first two edges leave a row as high as the strip, with
// the gap of the text buttons below it; the flag button stands one more such gap above that row.
// It is as wide as the options button and twice as high as it is wide, so a width of 0.085 gives a
// height of 0.17.
void Q7_MainMenuScreen::CreateFlagButton() {
  Edge("ButtonBelow_Bottom", kV, "IconisedButtons_Top", "OnlineButton_Bottom", "KitButton_Top", 1.0f);
  Edge("ButtonBelow_Top", kV, "ButtonBelow_Bottom", "IconisedButtons_Top", "IconisedButtons_Bottom", 1.0f);
  Edge("FlagButton_Left", kH, "OptionButton_Left", "OptionButton_Left", "OptionButton_Right", 0.0f);
  Edge("FlagButton_Right", kH, "OptionButton_Left", "OptionButton_Left", "OptionButton_Right", 1.0f);
  Edge("FlagButton_Bottom", kV, "ButtonBelow_Top", "OnlineButton_Bottom", "KitButton_Top", 1.0f);
  Edge("FlagButton_Top", kV, "FlagButton_Bottom", "FlagButton_Left", "FlagButton_Right", 2.0f);

  static constexpr int32_t kFlagFrames[] = {kFlagToggle};
  ScreenControlStruct_StaticGraphic button;
  button.name = "FlagButton";
  button.topEdge = "FlagButton_Top";
  button.bottomEdge = "FlagButton_Bottom";
  button.leftEdge = "FlagButton_Left";
  button.rightEdge = "FlagButton_Right";
  button.graphicIds = kFlagFrames;
  button.graphicCount = 1;
  button.dropShadow = 0;
  button.sceneBin = 29;
  button.callback = On(&Q7_MainMenuScreen::OnFlagPressed, this);
  m_FlagButton = As<Q7_StaticGraphic>(AddControl(&button));

  if (m_FlagButton) {
    // The flag picture is a square with the button's width as its side. The sign is dropped so
    // that the order of the two edge positions does not matter.
    const float w = ScreenEdgeManager::FindEdgePosition("FlagButton_Right") -
                    ScreenEdgeManager::FindEdgePosition("FlagButton_Left");
    static constexpr int32_t kNoFrames[] = {0};
    ScreenControlStruct_RecyclableGraphic flag;
    flag.name = "Flag";
    flag.x = flag.y = flag.z = 0;
    flag.width = flag.height = w < 0 ? -w : w;
    flag.graphicIds = kNoFrames;
    flag.graphicCount = 1;
    flag.dropShadow = 1;
    flag.sceneBin = 28;
    flag.imagePath = nullptr;
    m_FlagImage = As<Q7_RecyclableStaticGraphic>(m_FlagButton->AddControl(flag, this));
    if (m_FlagImage) m_FlagImage->SetImagePath("");
  }
  // Just the path is kept here; LogicUpdate puts it on the picture.
  m_FlagTexturePath = CommonGameData::GetFlagTextureName(PlayerCountry()).c_str();

  static constexpr int32_t kSparkleFrames[] = {kCardStars};
  ScreenControlStruct_StaticGraphic sparkle;
  sparkle.name = "Effect";
  sparkle.topEdge = "FlagButton_Top";
  sparkle.bottomEdge = "FlagButton_Bottom";
  sparkle.leftEdge = "FlagButton_Left";
  sparkle.rightEdge = "FlagButton_Right";
  sparkle.graphicIds = kSparkleFrames;
  sparkle.graphicCount = 1;
  sparkle.dropShadow = 0;
  // The sparkle covers the flag button but stays hidden until UpdateSparkles shows it for the
  // first time.
  sparkle.shown = 0;
  sparkle.sceneBin = 30;
  m_FlagSparkle = As<Q7_StaticGraphic>(AddControl(&sparkle));
}

// Each letter of a direction string belongs to the name at the same place after it. A letter given
// twice offers two targets for that direction: up from the team button lists OnlineButton and then
// LocalButton, and the first of them can be disabled. The selection starts on LocalButton, which
// does not depend on the server.
void Q7_MainMenuScreen::SetupNavigation() {
  Q7_GenericScreen::SetupNavigation();
  ControlNavigationMap& nav = GetNavigation();
  for (const char* name : {"OptionsButton", "ShopButton", "HowToPlayButton", "MoreGamesButton", "LocalButton",
                           "OnlineButton", "KitButton", "NotificationButton", "FlagButton"})
    nav.AddEntry(name);
  nav.SetLinks("OptionsButton", "UR", "NotificationButton", "ShopButton");
  nav.SetLinks("ShopButton", "ULR", "NotificationButton", "OptionsButton", "HowToPlayButton");
  nav.SetLinks("HowToPlayButton", "ULR", "NotificationButton", "ShopButton", "MoreGamesButton");
  nav.SetLinks("MoreGamesButton", "ULR", "NotificationButton", "HowToPlayButton", "KitButton");
  nav.SetLinks("KitButton", "UUL", "OnlineButton", "LocalButton", "MoreGamesButton");
  nav.SetLinks("OnlineButton", "UDL", "LocalButton", "KitButton", "MoreGamesButton");
  nav.SetLinks("LocalButton", "DDLL", "OnlineButton", "KitButton", "FlagButton", "NotificationButton");
  nav.SetLinks("NotificationButton", "DDR", "FlagButton", "OptionsButton", "LocalButton");
  nav.SetLinks("FlagButton", "UDRR", "NotificationButton", "OptionsButton", "OnlineButton", "LocalButton");
  nav.SetSelected("LocalButton");
}

// ---- Logic ---------------------------------------------------------------------------------------

void Q7_MainMenuScreen::AskFirstRunQuestion() {
  FrontendMan* man = FrontendMan::GetInstance();
  if (!m_FirstRunQuestionDue || !man || man->GetCurrentScreen() != this) return;
  // The question counts as dealt with once this menu is the current screen, even if the checks
  // below then stop it. If a panel is open at that moment, the question waits for the next
  // Initialize and not for the next frame.
  m_FirstRunQuestionDue = false;
  SaveDictionaryStore* store = Settings();
  if (!store || store->GetBool(kSettings, kFirstRunKey) || IsAnyPanelActive()) return;
  // Both answers set the first-run key, so either one keeps the question from coming back.
  ZelPtr<FrontEndCallback> yes = On(&Q7_MainMenuScreen::OnCreateTeamYes, this);
  ZelPtr<FrontEndCallback> no = On(&Q7_MainMenuScreen::MarkFirstRunDone, this);
  FrontendMan::PopUpNotification(this, nullptr, "FEText.DoYouWantToCreateTeam", "FEText.Yes", yes, "FEText.No", no,
                                 nullptr, nullptr, nullptr, true);
}

uint32_t Q7_MainMenuScreen::LogicUpdate(uint32_t timeMs) {
  Q7_GenericScreen::LogicUpdate(timeMs);
  AskFirstRunQuestion();
  if (SaveManager* saves = SaveManager::GetInstance()) saves->CheckUserChange();
  // Done once per visit, since Initialize clears the flag.
  if (!m_AdvertLocationSet) {
    JovAdServerClient::GetInstance()->SetRequestLocation(JovAdServerClient::kLocationMainMenu);
    m_AdvertLocationSet = true;
  }
  UpdateServerReachability();
  if (ServerMan* server = ServerMan::GetInstance()) server->ShowQueuedPopup();
  // Initialize does not clear this flag, so the sound is played once for the life of this screen
  // object, not again at a return to it. The flag is set even when there is no FrontendMan to play
  // the sound.
  if (!m_LogoSoundPlayed) {
    m_LogoSoundPlayed = true;
    if (FrontendMan* man = FrontendMan::GetInstance()) man->PlayFrontEndSound(kLogoSound);
  }
  // The picture gets its path here, in the update after it was emptied, both for the first flag
  // and after each change of country.
  if (m_FlagImage && m_FlagImage->GetImagePath().IsEmpty()) m_FlagImage->SetImagePath(m_FlagTexturePath.c_str());
  UpdateSparkles();
  return 20;
}

// Does its work on the call that brings the counter to the interval and then starts counting
// again, also when there is no ServerMan. The disabled flags are written only when the result
// differs from m_ServerReachable, so that member has to match the state of the two buttons. The
// blinking for a new turn is refreshed at each check, changed or not.
void Q7_MainMenuScreen::UpdateServerReachability() {
  if (++m_ReachabilityCounter < kReachabilityInterval) return;
  if (ServerMan::GetInstance()) {
    const bool reachable = GetTransportReach() == TransportReach::kReachable;
    if (reachable != m_ServerReachable) {
      m_ServerReachable = reachable;
      if (m_OnlineButton) m_OnlineButton->SetFlag(BaseWindow::kFlagDisabled, !reachable);
      if (m_ShopButton) m_ShopButton->SetFlag(BaseWindow::kFlagDisabled, !reachable);
    }
    if (m_OnlineButton) m_OnlineButton->SetBlinking(HasNewTurnInGamesList());
  }
  m_ReachabilityCounter = 0;
}

void Q7_MainMenuScreen::UpdateSparkles() {
  if (!m_FlagSparkle) return;
  // Adds a fixed 20 per call, the same number LogicUpdate returns, and not the time passed in. A
  // period of 1000 would thus be reached on the 50th call.
  m_SparkleTimer += 20.0f;
  const uint32_t period = PlayerCountry() != 0 ? kSparklePeriodCountry : kSparklePeriodNoCountry;
  if (m_SparkleTimer < static_cast<float>(period)) return;
  m_FlagSparkle->SetShown(true);
  m_FlagSparkle->SetGraphicByName(kSparkleSprites, 0);
  m_SparkleTimer = 0;
}

// ---- The buttons ---------------------------------------------------------------------------------

void Q7_MainMenuScreen::OpenPlayMenu() {
  Q7_PlayScreen::ScreenStackPush();
  if (JovAdServerClient::GetInstance()->IsAdvertDue())
    if (FrontendMan* man = FrontendMan::GetInstance()) man->PushAndShowScreen("JovAdScreen", CLSID_JovAdScreen);
}

// A result other than 0 from ReadSeedFile is taken as a saved match, and the player is asked
// before anything is done with it.
void Q7_MainMenuScreen::OnLocalPressed() {
  if (SaveData::ReadSeedFile(nullptr) != 0)
    AskContinueSavedGame();
  else
    OpenPlayMenu();
}

// Both buttons lead to OnContinueAnswer, with the answer bound as its argument.
void Q7_MainMenuScreen::AskContinueSavedGame() {
  if (!FrontendMan::GetInstance()) return;
  ZelPtr<FrontEndCallback> yes =
      GenericCallback::OneParam<Q7_MainMenuScreen, bool>::Make(&Q7_MainMenuScreen::OnContinueAnswer, this, true);
  ZelPtr<FrontEndCallback> no =
      GenericCallback::OneParam<Q7_MainMenuScreen, bool>::Make(&Q7_MainMenuScreen::OnContinueAnswer, this, false);
  FrontendMan::PopUpNotification(this, "Text.Continue", "Text.ConfirmContinue", "FEText.Yes", yes, "FEText.No", no,
                                 "MediumFont", "XSmallFont", "SmallFont", true);
}

void Q7_MainMenuScreen::OnContinueAnswer(bool yes) {
  if (yes) {
    // The resume flag has to be set before the game flow is asked to start the game, so that the
    // start can find it.
    if (CommonGameData* data = CommonGameData::GetInstance()) data->SetResumeFlag(1);
    GetUiHooks().requestGameFlowTransition(kGameFlowStartGame);
    return;
  }
  // Answering no removes the saved match for good; the next local press then goes straight to the
  // play menu.
  SaveData::DeleteSeedFile(nullptr, true);
  OpenPlayMenu();
}

// A press during a pending query is dropped, not remembered. Otherwise the first callback goes
// online when the version is current, and the second shows the prompt when a newer one exists.
void Q7_MainMenuScreen::OnOnlinePressed() {
  if (!m_VersionQuery || m_VersionQuery->IsPending()) return;
  m_VersionQuery->Request(On(&Q7_MainMenuScreen::GoOnline, this), On(&Q7_MainMenuScreen::ShowNewVersionPrompt, this),
                          {});
}

void Q7_MainMenuScreen::ShowNewVersionPrompt() {
  if (FrontendMan* man = FrontendMan::GetInstance()) man->ShowNewVersionPrompt();
}

// Runs when the version answer arrives, which may be some time after the press, so it checks again
// that no prompt has opened meanwhile. A logged-in player goes to the list of games directly.
void Q7_MainMenuScreen::GoOnline() {
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man || man->IsPromptOpen()) return;
  ServerMan* server = ServerMan::GetInstance();
  if (server && server->IsLoggedIn()) {
    man->ShowAsyncScreen();
    return;
  }
  // A missing ServerMan counts as state 0. The login screen is opened in states 0 and 11 with the
  // games screen named as its follow-on; in other states the press has no effect.
  const uint32_t state = server ? server->GetLoginState() : 0;
  if (state == 0 || state == 11) Q7_AccountLoginScreen2::ScreenStackPush<ClsInfo<Q7_AsyncScreen>>(Q7_AsyncScreen::kName);
}

// Goes through the same version query as the online button, so one pending request blocks both.
// Unlike GoOnline, OpenShop does not ask for a login.
void Q7_MainMenuScreen::OnShopPressed() {
  if (!m_VersionQuery || m_VersionQuery->IsPending()) return;
  m_VersionQuery->Request(On(&Q7_MainMenuScreen::OpenShop, this), On(&Q7_MainMenuScreen::ShowNewVersionPrompt, this),
                          {});
}

void Q7_MainMenuScreen::OpenShop() {
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man || man->IsPromptOpen()) return;
  Q7_DivoreBazaarScreen::ScreenStackPush();
}

void Q7_MainMenuScreen::OnOptionsPressed() {
  if (FrontendMan* man = FrontendMan::GetInstance()) man->PushAndShowScreen("Q7_OptionsScreen", CLSID_Q7_OptionsScreen);
}

void Q7_MainMenuScreen::OnHowToPlayPressed() {
  Analytics* analytics = Analytics::GetInstance();
  if (analytics) analytics->LogEventDetails("Frontend", "Help", "HowToPlay", true);
  if (FrontendMan* man = FrontendMan::GetInstance())
    man->PushAndShowScreen("Q7_HowToPlayScreen", CLSID_Q7_HowToPlayScreen);
  if (analytics) analytics->LogEventDetails("Frontend", "Help", "HowToPlay", true);
}

void Q7_MainMenuScreen::OnMoreGamesPressed() {
  if (Analytics* analytics = Analytics::GetInstance()) analytics->LogEvent("More Games Button Pressed", false);
  OpenStorePage();
}

// Steps to the next country and wraps round: after the last one, kNumCountries - 1, comes 0. The
// logo, the stored country and the remembered path change at once, while the new picture is set by
// the next LogicUpdate.
void Q7_MainMenuScreen::OnFlagPressed() {
  CommonGameData* data = CommonGameData::GetInstance();
  if (!data) return;
  const uint32_t country = (data->GetPlayerCountry(false) + 1) % CommonGameData::kNumCountries;
  if (m_Logo) m_Logo->SetCountry(static_cast<int32_t>(country));
  data->SetPlayerCountry(country);
  m_FlagTexturePath = CommonGameData::GetFlagTextureName(country).c_str();
  if (m_FlagImage) m_FlagImage->SetImagePath("");
}

void Q7_MainMenuScreen::OnCreateTeamYes() {
  // The key is saved before the team prompt goes on, so the question does not return even if the
  // player makes no team.
  MarkFirstRunDone();
  if (FrontendMan* man = FrontendMan::GetInstance()) man->OnCreateTeamYes();
}

void Q7_MainMenuScreen::MarkFirstRunDone() {
  SaveDictionaryStore* store = Settings();
  if (!store) return;
  store->SetBool(kSettings, kFirstRunKey, true, false);
  store->Save();
}

// Changes just the pictures, as a hint. The buttons keep their callbacks, and a press makes its
// own version request, which leads to the prompt.
void Q7_MainMenuScreen::OnNewVersionAvailable() {
  if (m_ShopButton) m_ShopButton->SetFrame(1);
  if (m_OnlineButton) m_OnlineButton->SetIconGraphicId(kUpdateOnlineIcon);
}
