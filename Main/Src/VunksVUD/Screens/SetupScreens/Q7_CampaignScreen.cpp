/*
 * Ties the campaign list, the saved choice and the start of a game together through one zero-based
 * entry number, where 0 to 2 are tutorials and 3 to 35 are missions. A cell press and the restored
 * choice both go through SelectEntry, which saves the entry, fills the panel and sets the state of
 * the Go button. StartGame then reads m_SelectedEntry and checks the lock again. Completion and
 * skip data use the entry number as it is, while the mission table and the mission set-up count
 * from the first mission, so kTutorialCount is subtracted there.
 */
#include "VunksVUD/Screens/SetupScreens/Q7_CampaignScreen.h"

#include <cstdio>
#include <cstring>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataEnums.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/JovAdServerClient.h"
#include "VunksVUD/Screens/Q7_TeamButton.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/Q7_IconToggleButton.h"
#include "VunksVUD/Ui/Q7_MultiIconTextGridItem.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"
#include "XBase/XLog.h"

ZEL_CLASS_RECORD(Q7_CampaignScreen, "Q7_CampaignScreen", CLSID_Q7_CampaignScreen, &g_VunksVUDUnit, 0);
XEntityClass Q7_CampaignScreen::s_Class(&s_Q7_CampaignScreen_Record, Q7_GenericGameScreen::StaticClass(),
                                        &ZelFactory<Q7_CampaignScreen>);

namespace {

using Self = Q7_CampaignScreen;
constexpr const char* kTitleKey = "FEText.Campaign";
constexpr const char* kIntroKey = "FEText.Campaign.Intro1";
constexpr const char* kOkKey = "FEText.Ok";
constexpr const char* kTutorialNameFormat = "FEText.CampaignGT.%d";
constexpr const char* kMissionNameFormat = "FEText.CampaignJW.%d";
constexpr const char* kStarImage = "bundles:/Frontend/Streamed Resources/Star";
constexpr uint32_t kGameFlowStartGame = 2;
constexpr int32_t kAdvertLocation = 4;
// Horizontal places of a mission's three stars; a tutorial's single star uses the last one.
constexpr float kStarX[3] = {0.68f, 0.78f, 0.88f};

CommonGameData* Data() { return CommonGameData::GetInstance(); }

// Builds the name key for the list, and CollectTextKeys uses it too, so the collected keys match
// those looked up. Entry 0 gives FEText.CampaignGT.1 and entry 35 gives FEText.CampaignJW.36.
std::string EntryNameKey(int32_t entry) {
  char key[64];
  std::snprintf(key, sizeof key, entry < Q7_CampaignScreen::kTutorialCount ? kTutorialNameFormat : kMissionNameFormat,
                entry + 1);
  return key;
}

// The length of the longest start of text, at most limit bytes, that ends on a character boundary.
size_t Utf8Fit(const char* text, size_t length, size_t limit) {
  if (length <= limit) return length;
  // Here length is greater than limit, so text[limit] is still inside the text. If a two-byte
  // character occupies bytes 4 and 5 and limit is 5, byte 5 is a continuation byte, n steps back
  // to 4 and the whole character is dropped.
  size_t n = limit;
  // Back over continuation bytes to the first byte of the character that did not fit.
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return n;
}

}  // namespace

Q7_CampaignScreen::Q7_CampaignScreen() = default;
Q7_CampaignScreen::~Q7_CampaignScreen() = default;

void Q7_CampaignScreen::ScreenStackPush() {
  BaseScreen::ScreenStackPushT<Q7_CampaignScreen>(CLSID_Q7_CampaignScreen, "Q7_CampaignScreen", true);
}

void Q7_CampaignScreen::CollectTextKeys(std::vector<std::string>& keys) {
  for (const char* key : {kTitleKey, kIntroKey, kOkKey, "FEText.BestScore", "FEText.BestTime"}) keys.emplace_back(key);
  for (int32_t i = 0; i < kEntryCount; ++i) keys.push_back(EntryNameKey(i));
  for (int32_t i = 1; i <= kTutorialCount; ++i) keys.push_back("FEText.TutorialDescription." + std::to_string(i));
}

int32_t Q7_CampaignScreen::ThemeGraphic(const char* theme) {
  struct Row {
    const char* name;
    int32_t graphic;
  };
  static constexpr Row kThemes[] = {{"Beach", kBeachPolaroid},   {"Sewer", kSewerPolaroid},
                                    {"Farm", kFarmPolaroid},     {"Spooky", kSpookyPolaroid},
                                    {"Junkyard", kJunkyardPolaroid}};
  // A null theme gives 0 like an unknown one. The comparison below is exact, including upper and
  // lower case.
  if (!theme) return 0;
  for (const Row& row : kThemes)
    if (std::strcmp(row.name, theme) == 0) return row.graphic;
  return 0;
}

std::string Q7_CampaignScreen::FormatLabel(const char* format, int32_t number, const char* name) {
  char head[32];
  // Formats the number with an empty name first, so that the name can be cut by character
  // afterwards. The format must therefore end in %s, and the part before it must fit in 31 bytes
  // because n is used as its length.
  const int n = std::snprintf(head, sizeof head, format, number, "");
  std::string label(head, n > 0 ? static_cast<size_t>(n) : 0);
  const char* text = name ? name : "";
  // Leaves one byte for the end: "12. " takes 4, so the name may use 251. The comparison keeps the
  // unsigned subtraction from wrapping.
  const size_t room = label.size() < kLabelBytes - 1 ? kLabelBytes - 1 - label.size() : 0;
  label.append(text, Utf8Fit(text, std::strlen(text), room));
  return label;
}

void Q7_CampaignScreen::Initialize() {
  Q7_GenericGameScreen::Initialize();
  SetTitleText(kTitleKey, true);
  ReloadCurrentTeam();
  // The panel has to exist before the stored entry is selected. The other way round, the texts
  // would find no controls and the build would then leave the whole panel hidden.
  BuildMissionPanel();
  SelectStoredEntry();
  if (Q7_TeamButton* team = GetTeamButton())
    team->SetColourSet(static_cast<int32_t>(CommonGameData::GetAllianceColourSet(0)));
  ShowFirstVisitIntro();
}

uint32_t Q7_CampaignScreen::LogicUpdate(uint32_t timeMs) {
  Q7_GenericGameScreen::LogicUpdate(timeMs);
  return 20;
}

void Q7_CampaignScreen::CleanUp() { Q7_GenericGameScreen::CleanUp(); }

bool Q7_CampaignScreen::IsEntryCompleted(int32_t entry) const {
  const CommonGameData* data = Data();
  // A star count of -1 means not completed, so a completed entry with 0 stars still counts.
  // Without game data nothing is completed.
  return data && entry >= 0 && data->GetCampaignCompletedStars(static_cast<uint32_t>(entry)) != -1;
}

bool Q7_CampaignScreen::IsEntryUnlocked(int32_t entry) const {
  if (entry < 0 || entry >= kEntryCount) return false;
  // Entries 0 to 3 and 27 to 35 are open without looking at progress. Entries 4 to 26 depend only
  // on the one before: entry 10 opens once entry 9 is completed or skipped.
  if (entry < 4 || entry > 26) return true;
  const CommonGameData* data = Data();
  return IsEntryCompleted(entry - 1) || (data && data->IsCampaignSkipped(static_cast<uint32_t>(entry - 1)));
}

void Q7_CampaignScreen::BuildContentList() {
  GridList* list = GetRightPanel();
  const CommonGameData* data = Data();
  if (!list || !data) return;
  const char* size = CommonGameData::UseLargeScreenBundles() ? "Ipad" : "Iphone";
  char on[160], off[160];
  std::snprintf(on, sizeof on, "%sOn%s%s", kStarImage, size, "_DONOTCOMPRESS.tga");
  std::snprintf(off, sizeof off, "%sOff%s%s", kStarImage, size, "_DONOTCOMPRESS.tga");

  for (int32_t i = 0; i < kEntryCount; ++i) {
    // Held in a named string because desc.text only points to its characters, which must last
    // until the item is created.
    const std::string label = FormatLabel("%d. %s", i + 1, LookUp(EntryNameKey(i).c_str()).c_str());
    GridItemStruct_MultiIconText desc;
    desc.text = label.c_str();
    desc.textIsKey = 0;
    desc.textSizeEdge = "SSmallFont";
    desc.marginLeft = 0.13f;
    desc.marginRight = 0.05f;
    desc.marginTop = desc.marginBottom = 0.07f;
    // Each cell's callback carries its own entry number, so the list order and the entry numbers
    // stay the same.
    desc.tapCallback = GenericCallback::OneParam<Self, int>::Make(&Self::SelectEntry, this, static_cast<int>(i));
    auto* cell = dynamic_cast<Q7_MultiIconTextGridItem*>(list->CreateItem(&desc).Get());
    if (!cell) continue;

    // The pictures keep their own shown flags: the cells are made before the list is in view.
    const uint32_t index = static_cast<uint32_t>(i);
    // Kept signed for the comparison with k below: -1 leaves all three stars off, and 2 gives on,
    // on, off.
    const int32_t stars = data->GetCampaignCompletedStars(index);
    const bool unlocked = IsEntryUnlocked(i);
    // Locked missions get no stars at all. A tutorial has a single star, lit from a count of 1.
    if (i >= kTutorialCount) {
      if (unlocked)
        for (int32_t k = 0; k < 3; ++k)
          cell->AddImage(k < stars ? on : off, "star", true, true, 1, kStarX[k], -0.05f, 0.1f, 0.3f, 0.0f);
    } else {
      cell->AddImage(stars > 0 ? on : off, "start", true, true, 1, kStarX[2], -0.05f, 0.1f, 0.3f, 0.0f);
    }
    int32_t theme = kBeachPolaroid;
    // The mission table starts at the first mission, so entry 3 reads element 0. Tutorials keep
    // the beach picture.
    if (i >= kTutorialCount) theme = ThemeGraphic(data->GetChallengeInfo().entries[i - kTutorialCount].Theme.c_str());
    cell->AddGraphic(theme, "themeIcon", true, true, 1, -0.1f, 0.0f, 0.25f, 1.0f, -0.2f);
    if (data->IsCampaignSkipped(index))
      cell->AddGraphic(kGoldenDonkey, "goldendonkey", true, true, 2, -0.05f, 0.0f, 0.125f, 1.0f, -0.5f);
    if (!unlocked) cell->Disable();
  }
}

void Q7_CampaignScreen::SelectStoredEntry() {
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  int32_t entry = 0;
  if (store) {
    // Writes 0 only as a default for a missing key, so a choice saved earlier is what the next
    // line reads.
    store->SetInt(kLastMissionKey, 0, true);
    entry = store->GetInt(kLastMissionKey);
  }
  // An edited or synced setting may name no entry at all.
  if (entry < 0 || entry >= kEntryCount) entry = 0;
  // Also writes the entry back to the save, so a stored number outside the list is replaced there
  // by 0.
  SelectEntry(entry);
  if (GridList* list = GetRightPanel()) list->SetSelectedIndex(static_cast<uint32_t>(entry), false);
}

void Q7_CampaignScreen::SelectEntry(int entry) {
  if (entry < 0 || entry >= kEntryCount) return;
  if (SaveDictionaryStore* store = SaveDictionaryStore::GetInstance()) {
    // The false argument makes this a real write rather than a default, and saving at once keeps
    // the choice even if no game is started.
    store->SetInt(kLastMissionKey, entry, false);
    store->Save();
  }
  if (GridList* list = GetRightPanel()) {
    // The old cell is cleared before the new one is set. When the same entry is chosen again both
    // are one cell, and the reverse order would leave it unselected. m_SelectedEntry must still
    // hold the old entry here.
    if (BaseGridItem* before = list->GetItem(static_cast<uint32_t>(m_SelectedEntry))) before->SetSelected(false);
    if (BaseGridItem* cell = list->GetItem(static_cast<uint32_t>(entry))) cell->SetSelected(true);
  }
  m_SelectedEntry = entry;
  if (entry >= kTutorialCount) {
    ShowMissionDetails(entry);
    if (m_TutorialDesc) m_TutorialDesc->SetShown(false);
    SetMissionPanelVisible(true);
  } else {
    ShowTutorialDetails(entry);
    // Hides the mission controls first, because this also hides the box and name that the next
    // call shows again.
    SetMissionPanelVisible(false);
    SetTutorialPanelVisible(true);
  }
  if (Q7_IconToggleButton* toggle = GetPlayCardsToggle()) {
    toggle->SetFlag(BaseWindow::kFlagDisabled, false);
    // Only missions take play cards; the tutorial set-up in StartGame is not given them.
    toggle->SetShown(entry >= kTutorialCount);
  }
  // A locked entry (restored from the setting) is shown but cannot be started.
  SetGoEnabled(IsEntryUnlocked(entry));
  Q7_IconTextButton* go = GetGoButton();
  // Read after SetGoEnabled, so the selection moves to Go only when the entry can be started.
  if (go && !go->HasFlag(BaseWindow::kFlagDisabled, true)) GetNavigation().SetSelected(go->GetName().c_str());
}

void Q7_CampaignScreen::ShowFirstVisitIntro() {
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  // Without a store the introduction is left out, since there would be nowhere to record that it
  // was shown.
  if (!store) return;
  store->SetBool(kFirstTimeKey, false, true);
  if (store->GetBool(kFirstTimeKey)) return;
  ZelPtr<FrontEndCallback> none, second;
  FrontendMan::PopUpNotification(this, nullptr, kIntroKey, kOkKey, none, nullptr, second, nullptr, "TinyFont", nullptr,
                                 true);
  store->SetBool(kFirstTimeKey, true, false);
  store->Save();
}

void Q7_CampaignScreen::StartGame() {
  CommonGameData* data = Data();
  TeamData* team = GetCurrentTeam();
  const int32_t entry = m_SelectedEntry;
  // Nothing starts without a team or from a locked entry.
  if (!data || !team || !IsEntryUnlocked(entry)) return;
  ZelLogDebugLine("Campaign selected = %d\n", entry);
  const int32_t stars = data->GetCampaignCompletedStars(static_cast<uint32_t>(entry));
  char label[32];
  std::snprintf(label, sizeof label, "Challenge = %d", entry + 1);
  // Uses the star count from before this game, so "Completed" means the entry had been finished
  // earlier.
  LogStatistic("Single Player", label, stars == -1 ? "Played" : "Completed");
  // Holds the team through a ZelPtr while the game is being set up from it.
  const ZelPtr<TeamData> held(team);
  if (entry >= kTutorialCount) {
    data->SetupCampaignGame(held.Get(), static_cast<uint32_t>(entry - kTutorialCount), GetPlayCards());
  } else {
    if (Analytics* analytics = Analytics::GetInstance())
      analytics->LogEventDetails("Single Player", "Tutorials", label, true);
    data->SetupTutorialGame(held.Get(), static_cast<uint32_t>(entry));
  }
  // The set-up starts from a new game set-up and writes its own return screen: ours goes after it.
  data->SetUIReturnScreen(kChallenge);
  // Requested only after the set-up and the return screen are in place, as the game flow starts
  // from them.
  GetUiHooks().requestGameFlowTransition(kGameFlowStartGame);
  if (JovAdServerClient* adverts = JovAdServerClient::GetInstance()) adverts->SetRequestLocation(kAdvertLocation);
}
