/*
 * Lets the player pick a game style and the cards option, then starts a friendly match with the
 * given opponent or opens a listed game. The stack entry carries the opponent and game id to
 * SetArguments; Initialize judges from them whether there is a valid target, builds the list and
 * restores the last style. Go asks for the program version first, and StartMatch does the real
 * work when the answer comes. From then on m_Waiting holds the screen locked until LogicUpdate
 * sees that the match object has no request pending.
 */
#include "VunksVUD/Screens/Online/Q7_AsyncMatchSettingsScreen.h"

#include <cstring>

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/StringName.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/RequestAppVersion.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Screens/Online/OnlineScreenParts.h"
#include "VunksVUD/Screens/PlayCardsToggle.h"
#include "VunksVUD/Screens/Q7_CreditsScreen.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/Q7_IconToggleButton.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"
#include "XBase/XLog.h"

ZEL_CLASS_RECORD(Q7_AsyncMatchSettingsScreen, "Q7_AsyncMatchSettingsScreen", CLSID_Q7_AsyncMatchSettingsScreen,
                 &g_VunksVUDUnit, 0);
XEntityClass Q7_AsyncMatchSettingsScreen::s_Class(&s_Q7_AsyncMatchSettingsScreen_Record,
                                                  Q7_GenericScreen::StaticClass(),
                                                  &ZelFactory<Q7_AsyncMatchSettingsScreen>);

namespace {

using Self = Q7_AsyncMatchSettingsScreen;
// Window names used as navigation entries; they have to match the names the controls carry.
constexpr const char* kRightPanel = "GnrcScrnRightPanel";
constexpr const char* kSlider = "GnrcScrnPanelSlider";
constexpr const char* kBack = "BackButton";
// The usual text form of a GUID: 32 hexadecimal digits and 4 dashes.
constexpr uint32_t kGuidLength = 36;

ZelPtr<FrontEndCallback> On(void (Self::*fn)(), Self* screen) { return GenericCallback::ZeroParam<Self>::Make(fn, screen); }

// Null when there is no game data, so callers test the result.
SaveGameData* Save() {
  CommonGameData* data = CommonGameData::GetInstance();
  return data ? data->ReadSaveGameData() : nullptr;
}

const SchemeData* SchemeAt(const SaveGameData& save, uint32_t i) { return DataElement<SchemeData>(save.m_Scheme, i); }

// A missing scheme or name gives an empty text instead of null, so the callers can build or
// compare an XString without a test.
const char* SchemeNameOf(const SchemeData* scheme) {
  const StringName* name = scheme ? scheme->GetSchemeName() : nullptr;
  return name ? name->GetName().c_str() : "";
}

}  // namespace

// ---- The screen-stack entry --------------------------------------------------------------------

Q7_AsyncMatchSettingsScreen::Entry::Entry(const XString& opponentName, const XString& opponentId, uint8_t avatarId,
                                          int64_t gameId)
    : ScreenStack(kName, CLSID_Q7_AsyncMatchSettingsScreen),
      m_OpponentName(opponentName),
      m_OpponentId(opponentId),
      m_AvatarId(avatarId),
      m_GameId(gameId) {}

// Initialize derives m_ValidTarget from these arguments, so they have to be in place before it
// runs.
void Q7_AsyncMatchSettingsScreen::Entry::Prepare(BaseScreen* screen) {
  if (auto* settings = dynamic_cast<Self*>(screen))
    settings->SetArguments(m_OpponentName, m_OpponentId, m_AvatarId, m_GameId);
}

// ---- Class -------------------------------------------------------------------------------------

Q7_AsyncMatchSettingsScreen::Q7_AsyncMatchSettingsScreen() = default;

Q7_AsyncMatchSettingsScreen::~Q7_AsyncMatchSettingsScreen() {
  // The query holds callbacks bound to this screen, so it goes before the rest.
  m_VersionQuery.reset();
  m_OpponentButton.Reset();
  m_LocalButton.Reset();
  m_GoButton.Reset();
  m_PlayCardsToggle.Reset();
}

void Q7_AsyncMatchSettingsScreen::ScreenStackPush(const XString& opponentName, const XString& opponentId,
                                                  uint8_t avatarId, uint8_t unused1, uint8_t unused2, int64_t gameId) {
  (void)unused1;
  (void)unused2;
  // Tested before the entry is allocated, so nothing is left over when there is no front end.
  // After the push the entry belongs to the stack and is not touched here again.
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man) return;
  man->PushScreenStack(new Entry(opponentName, opponentId, avatarId, gameId));
  man->ShowTopScreen();
}

void Q7_AsyncMatchSettingsScreen::CollectTextKeys(std::vector<std::string>& keys) {
  for (const char* key : {kTitleKey, kGoKey}) keys.emplace_back(key);
  PlayCardsToggle::CollectTextKeys(keys);
}

// Checks the length and the kind of characters, not where the dashes stand. A text such as "1234"
// fails at index 4, where the terminator is neither a digit nor a dash, so nothing past the end is
// read.
bool Q7_AsyncMatchSettingsScreen::IsOpponentGuid(const char* text) {
  if (!text) return false;
  for (uint32_t i = 0; i < kGuidLength; ++i) {
    const char c = text[i];
    const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!hex && c != '-') return false;  // the terminator too: a shorter text
  }
  // All 36 characters before it were accepted, so this position can be read; a longer text is
  // turned down here.
  return text[kGuidLength] == '\0';
}

// The order matters. Broken UTF-8 is replaced first so that characters can be counted, and the
// mark-up is escaped last so that the cut neither counts the added characters nor splits an
// escape.
XString Q7_AsyncMatchSettingsScreen::ShownName(const char* name) {
  XString valid = TextMan::ReplaceInvalidUtf8(name);
  valid.TruncateChars(kMaxNameChars);
  return TextMan::EscapeMarkup(valid.c_str());
}

void Q7_AsyncMatchSettingsScreen::SetArguments(const XString& opponentName, const XString& opponentId,
                                               uint8_t avatarId, int64_t gameId) {
  m_OpponentName = opponentName;
  m_OpponentId = opponentId;
  m_OpponentAvatarId = avatarId;
  // A game id is used only as a positive 32-bit number; one beyond that names no game this
  // screen can open, and must not turn into a new match either.
  m_GameIdFits = gameId <= INT32_MAX;
  // 42 stays 42, while 0 and negative ids become -1 and mean a new match. 5000000000 also becomes
  // -1, but with m_GameIdFits false, which Initialize tells apart.
  m_GameId = gameId > 0 && m_GameIdFits ? static_cast<int32_t>(gameId) : -1;
}

bool Q7_AsyncMatchSettingsScreen::IsVersionQueryPending() const {
  // False before Initialize and after CleanUp, when there is no query object.
  return m_VersionQuery && m_VersionQuery->IsPending();
}

// ---- Initialize --------------------------------------------------------------------------------

void Q7_AsyncMatchSettingsScreen::Initialize() {
  Q7_GenericScreen::Initialize();
  m_TextMan = TextMan::GetInstance();
  m_Store = SaveDictionaryStore::GetInstance();

  // What Go would start: a game of the list, or a new friendly match with a known user.
  if (!m_GameIdFits) {
    // This case is tested first because m_GameId is -1 here too: with a well-formed opponent id it
    // would otherwise pass as a new match.
    ZelLogPrint(kZelLogUnit, kZelLogWarning,
                "Q7_AsyncMatchSettingsScreen: the game id does not fit 32 bits: Go stays disabled\n");
    m_ValidTarget = false;
  } else if (m_GameId <= 0 && !IsOpponentGuid(m_OpponentId.c_str())) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning,
                "Q7_AsyncMatchSettingsScreen: the opponent id (%u bytes) is not a GUID: Go stays disabled\n",
                m_OpponentId.GetLength());
    m_ValidTarget = false;
  } else {
    // Reached with a positive game id, whatever the opponent id looks like, or without one when
    // the opponent id has the form of a GUID.
    m_ValidTarget = true;
  }

  CreateTitle(false);
  SetTitleText(kTitleKey, true);
  CreateRightPanel(false, 2, true, 0.135f, 0.5f);

  // Made before the style list, because BuildStyleList and RestoreSavedStyle both set its disabled
  // flag.
  CreateGoButton();
  ServerMan::AccountRecord account{};
  const ServerMan* server = ServerMan::GetInstance();
  // Without a valid account the local player's button is left out and the rest of the screen is
  // built as usual.
  if (server && server->GetAccountRecord(account) && account.Valid != 0) {
    const XString name(account.UserName, static_cast<uint32_t>(strnlen(account.UserName, sizeof account.UserName)));
    m_LocalButton = CreatePlayer(kLocalSlot, name.c_str(), account.Avatar[0], kLocalAvatarName, "LocalAvatarRight");
  }
  m_OpponentButton =
      CreatePlayer(kOpponentSlot, m_OpponentName.c_str(), m_OpponentAvatarId, kOpponentAvatarName, "HostileAvatarRight");
  // A toggle that already exists is kept, and a new one starts from the current choice.
  if (!m_PlayCardsToggle) m_PlayCardsToggle = PlayCardsToggle::Create(*this, On(&Self::OnPlayCards, this), m_CardsChoice);

  // The list has to be filled before the saved style can be found in it. Building also ends by
  // disabling Go, so the other order would undo what the restored style enables.
  BuildStyleList();
  RestoreSavedStyle();

  SetBackCallback(GenericCallback::ZeroParam<BaseScreen>::Make(&BaseScreen::ReturnToPreviousScreen, this));
  // The player hub is not offered from here.
  ShowNotificationButton(false);
  // Comes after Go and the toggle are made, since it gives both of them their navigation names.
  SetupNavigation();
  m_VersionQuery = std::make_unique<RequestAppVersionHelper>();
}

void Q7_AsyncMatchSettingsScreen::CreateGoButton() {
  m_GoButton = ZelPtr<Q7_IconTextButton>(
      Q7_IconTextButton::Cast(AddIconTextButton(kGoKey, kGoGraphic, kGoSlot, 3, On(&Self::OnGo, this), true).Get()));
  if (!m_GoButton) return;
  m_GoButton->SetIconPlacement(3);
  m_GoButton->SetStyleFlag(true);
  m_GoButton->SetIconAlignment(8);
  // Stays so until SelectStyle finds a style in the list and the target is valid.
  m_GoButton->SetFlag(BaseWindow::kFlagDisabled, true);
}

ZelPtr<BaseWindow> Q7_AsyncMatchSettingsScreen::CreatePlayer(uint32_t slot, const char* name, uint8_t avatarId,
                                                             const char* avatarName, const char* rightEdgeName) {
  // A player's name is their own text: shown as it stands, never as a text key or mark-up.
  const XString shown = ShownName(name);
  // The last argument is false because the text is the name itself; Go passes true with a text
  // key.
  ZelPtr<BaseWindow> button =
      AddIconTextButton(shown.c_str(), kBlankGraphic, slot, 1, On(&Self::OnPlayerButton, this), false);
  // The same tilt as the avatar below, so that the two lie in line.
  if (Q7_IconTextButton* icon = Q7_IconTextButton::Cast(button.Get())) icon->SetIconRotation(kPlayerTilt);
  if (button) button->SetFlag(BaseWindow::kFlagDisabled, true);

  // The avatar: a square as high as the button, at its left end.
  const Slot& box = GetSlot(slot);
  const char* left = ScreenEdgeManager::GetEdgeName(box.left);
  const char* top = ScreenEdgeManager::GetEdgeName(box.top);
  const char* bottom = ScreenEdgeManager::GetEdgeName(box.bottom);
  // Held while the avatar is made: its binding keeps it.
  const EdgeId right =
      EdgeRelativeOffset::FindOrCreateBetweenNamed(rightEdgeName, left, top, bottom, 1.0f, kEdgeAxis_Horizontal);

  // An id the table lacks gives index -1: the table's no-avatar pictures.
  const uint32_t row = static_cast<uint32_t>(FindAvatarIndex(avatarId));
  ScreenControlStruct_Avatar avatar;
  avatar.name = avatarName;
  avatar.SetEdges(top, bottom, left, rightEdgeName);
  SetAvatarLayers(avatar, row);
  avatar.colourSet = kAvatarColourSet;
  avatar.rotation = kPlayerTilt;
  avatar.rotationMin = avatar.rotationMax = 0.0f;
  avatar.boxStyle = 0;
  avatar.sceneBin = 29;  // over the button
  (void)AddControl(&avatar);
  // Only the button is handed back; no member of this class keeps the avatar.
  return button;
}

// ---- Task operations ---------------------------------------------------------------------------

uint32_t Q7_AsyncMatchSettingsScreen::LogicUpdate(uint32_t timeMs) {
  Q7_GenericScreen::LogicUpdate(timeMs);
  // StartMatch locks the screen and this undoes it, once for each request, because m_Waiting is
  // cleared along with it.
  if (m_Waiting) {
    // Without a match object nothing is under way either: the screen is usable again.
    const TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
    if (!helper || !helper->IsRequestPending()) {
      // Goes through SetGoEnabled, so the validity of the target still counts.
      SetGoEnabled(true);
      m_Waiting = false;
      EnableBackButton();
    }
  }
  return 20;
}

void Q7_AsyncMatchSettingsScreen::CleanUp() {
  Q7_GenericScreen::CleanUp();
  // The web callbacks and the version query both point back at this screen, so neither may outlive
  // the clean-up.
  if (ServerMan* server = ServerMan::GetInstance()) server->RemoveCallbacksFor(this);
  m_VersionQuery.reset();
}

void Q7_AsyncMatchSettingsScreen::SetupNavigation() {
  BaseScreen::SetupNavigation();
  // The entries and links below find their windows by name, so the names are set first.
  if (m_GoButton) m_GoButton->SetName(kGoName);
  if (m_PlayCardsToggle) m_PlayCardsToggle->SetName(kCardsName);
  ControlNavigationMap& nav = GetNavigation();
  for (const char* name : {kRightPanel, kSlider, kGoName, kCardsName}) nav.AddEntry(name);
  // Each letter belongs to one of the names after it, in order: here D goes with Go, the first L
  // with the cards toggle, the second L with back and R with the slider. The number of letters
  // must therefore equal the number of names.
  nav.SetLinks(kRightPanel, "DLLR", kGoName, kCardsName, kBack, kSlider);
  nav.SetLinks(kSlider, "L", kRightPanel);
  nav.SetLinks(kGoName, "ULL", kRightPanel, kCardsName, kBack);
  nav.SetLinks(kCardsName, "ULR", kRightPanel, kBack, kGoName);
  nav.SetLinks(kBack, "URR", kRightPanel, kCardsName, kGoName);
  nav.SetSelected(kRightPanel);
}

// ---- Styles ------------------------------------------------------------------------------------

void Q7_AsyncMatchSettingsScreen::BuildStyleList() {
  // Without a panel, save data or game data the list stays empty and Go ends up disabled all the
  // same.
  GridList* grid = GetRightPanel();
  const SaveGameData* save = Save();
  const CommonGameData* data = CommonGameData::GetInstance();
  if (grid && save && data) {
    for (uint32_t i = 0; i < save->m_Scheme.GetCount(); ++i) {
      const SchemeData* scheme = SchemeAt(*save, i);
      // Built-in styles the player has unlocked, without the war zone's.
      if (!scheme || !scheme->GetReadOnly() || !data->IsLockFlagSet(scheme->GetLockedLevel())) continue;
      const XString name(SchemeNameOf(scheme));
      if (name == kWarzoneStyle) continue;
      // Grows together with the grid, so a row number is valid in both. If schemes 0, 3 and 7 pass
      // the filter, their names stand at rows 0, 1 and 2 while the cells' ids are 0, 3 and 7.
      m_StyleNames.push_back(name);
      GridItemStruct_IconText cell;
      cell.name = name.c_str();
      // The scheme's index in the save data, which differs from the row as soon as a scheme has
      // been skipped.
      cell.itemId = i;
      cell.text = name.c_str();
      cell.lookUp = 1;
      cell.iconGraphicId = scheme->GetGameType() != 0 ? kFortIcon : kGravestoneIcon;
      cell.boxStyle = static_cast<uint32_t>(BoxStyleOf(1));
      cell.textSizeEdge = "SmallFont";
      cell.markerCorner = 2;
      cell.markerScale = 0.75f;
      // Binds the name, not the row; SelectStyle looks the row up again.
      cell.tapCallback = FE::Bind1P(&Self::SelectStyle, this, name);
      grid->CreateItem(&cell, GridList::kAppend);
    }
  }
  if (m_GoButton) m_GoButton->SetFlag(BaseWindow::kFlagDisabled, true);
}

// Gives the row of the first equal name, or -1. The search stops at the shorter of the name table
// and the grid, so a row it returns exists in both.
int32_t Q7_AsyncMatchSettingsScreen::FindStyleIndex(const XString& styleName) const {
  const GridList* grid = GetRightPanel();
  const uint32_t cells = grid ? grid->GetItemCount() : 0;
  for (uint32_t i = 0; i < m_StyleNames.size() && i < cells; ++i)
    if (m_StyleNames[i] == styleName) return static_cast<int32_t>(i);
  return -1;
}

void Q7_AsyncMatchSettingsScreen::SelectStyle(XString styleName) {
  const int32_t index = FindStyleIndex(styleName);
  GridList* grid = GetRightPanel();
  BaseGridItem* cell = index >= 0 && grid ? grid->GetItem(static_cast<uint32_t>(index)) : nullptr;
  // An unknown name changes nothing: the earlier choice, the Go button and the stored text stay as
  // they were.
  if (!cell) return;
  m_ChosenStyle = styleName;
  SetGoEnabled(true);
  // The choice is written at once, not when the match starts, so it is kept even if the player
  // goes back.
  if (m_Store) {
    m_Store->SetString(kSavedSelectionKey, styleName.c_str(), false);
    m_Store->Save();
  }
  // Marking goes by id, so the cell's own id is used and not the row found above.
  grid->MarkSelectedById(static_cast<uint32_t>(cell->GetId()));
}

void Q7_AsyncMatchSettingsScreen::RestoreSavedStyle() {
  if (!m_Store) return;
  m_Store->SetString(kSavedSelectionKey, kNoSelectionMarker, true);
  // The stored text ends at its first zero byte and at the store's longest value.
  const XString saved = m_Store->GetDataBuffer(kSavedSelectionKey);
  // Both cases mean that no style was stored. Go then stays disabled until the player picks one.
  if (saved.IsEmpty() || saved == kNoSelectionMarker) return;
  const int32_t index = FindStyleIndex(saved);
  GridList* grid = GetRightPanel();
  BaseGridItem* cell = index >= 0 && grid ? grid->GetItem(static_cast<uint32_t>(index)) : nullptr;
  // A stored style can be absent from the list, for instance when its scheme does not pass the
  // unlock filter; it is then ignored.
  if (!cell) return;
  // The two calls take different numbers: with schemes 0, 3 and 7 listed, the third style is
  // marked by id 7 and selected by row 2.
  grid->MarkSelectedById(static_cast<uint32_t>(cell->GetId()));
  grid->SetSelectedIndex(static_cast<uint32_t>(index));
  // Runs the same path as a tap, which sets m_ChosenStyle and enables Go.
  SelectStyle(saved);
}

void Q7_AsyncMatchSettingsScreen::SetGoEnabled(bool enabled) {
  // Go is usable only when the caller asks for it and the target is valid. With an invalid target
  // even SetGoEnabled(true) leaves it disabled.
  if (m_GoButton) m_GoButton->SetFlag(BaseWindow::kFlagDisabled, !(enabled && m_ValidTarget));
}

// ---- Cards and Go ------------------------------------------------------------------------------

void Q7_AsyncMatchSettingsScreen::OnPlayCards() {
  // Kept in the member and passed on only in StartMatch, so switching it back and forth before Go
  // has no further effect.
  m_CardsChoice = !m_CardsChoice;
  if (m_PlayCardsToggle) m_PlayCardsToggle->SetState(m_CardsChoice ? 1 : 0);
}

void Q7_AsyncMatchSettingsScreen::OnGo() {
  // The style and target are tested here and again in StartMatch, because the version answer
  // arrives later.
  if (!m_ValidTarget || m_Waiting || m_ChosenStyle.IsEmpty() || !m_VersionQuery) return;
  if (OnlineScreenParts::IsMatchRequestBlocked()) return;
  FrontendMan* man = FrontendMan::GetInstance();
  // Without a front end there is nobody to show the prompt, and an empty callback is passed.
  const ZelPtr<FrontEndCallback> newer =
      man ? GenericCallback::ZeroParam<FrontendMan>::Make(&FrontendMan::ShowNewVersionPrompt, man)
          : ZelPtr<FrontEndCallback>();
  // StartMatch is given twice: an up-to-date answer and a failed query both start the match, and
  // only a newer version leads to the prompt instead.
  m_VersionQuery->Request(On(&Self::StartMatch, this), newer, On(&Self::StartMatch, this));
}

void Q7_AsyncMatchSettingsScreen::StartMatch() {
  // The version query's answer can come after the player chose otherwise; only a screen that
  // may still start something does.
  if (!m_ValidTarget || m_Waiting || m_ChosenStyle.IsEmpty()) return;
  // The style and the cards option are globals, set before the match object is called so that the
  // request finds this screen's choices.
  asyncStyleName = m_ChosenStyle;
  asyncCardsOn = m_CardsChoice ? 1 : 0;
  // An id of -1 asks for a new friendly match with the opponent; an id such as 42 opens that game.
  if (TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance()) {
    if (m_GameId <= 0)
      helper->RequestFriendlyMatch(m_OpponentId.c_str());
    else
      helper->OpenMatch(m_GameId);
  }
  if (m_GoButton) m_GoButton->SetFlag(BaseWindow::kFlagDisabled, true);
  if (GridList* grid = GetRightPanel()) grid->SetEnabled(false);
  DisableBackButton();
  // Set even when there is no match object. The next LogicUpdate then finds nothing pending and
  // enables Go and back again.
  m_Waiting = true;

  // The usage event names the style when the first scheme of that name is built in.
  if (const SaveGameData* save = Save()) {
    // Looks for the first scheme with the chosen name. If a built-in scheme at index 2 and a
    // player's own at index 5 share it, the event carries the style's name.
    for (uint32_t i = 0; i < save->m_Scheme.GetCount(); ++i) {
      const SchemeData* scheme = SchemeAt(*save, i);
      if (!scheme || !(XString(SchemeNameOf(scheme)) == asyncStyleName)) continue;
      // A style that is not built in is logged under a fixed label, so the player's own wording
      // does not go into the event.
      Analytics::GetInstance()->LogEventDetails(kEventCategory, kEventAction,
                                                scheme->GetReadOnly() ? asyncStyleName.c_str() : kUserStyleLabel,
                                                false);
      // Ends at the first match, so two schemes with the same name still give one event.
      break;
    }
  }
}
