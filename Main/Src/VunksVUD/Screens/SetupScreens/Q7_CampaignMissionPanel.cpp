// The campaign screen's mission panel: a box in the bottom-left panel slot with the selected
// entry's name, best score and time, the big stars the time earns, the three star time limits,
// a clock and the coin crate; for a tutorial the name and a description.
#include <cmath>
#include <cstdio>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Screens/SetupScreens/Q7_CampaignScreen.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

namespace {

using Self = Q7_CampaignScreen;

// The four edges of the box (layout slot 2) in the edge table below.
constexpr const char* kBoxTop = Self::kSlotTop;
constexpr const char* kBoxBottom = Self::kSlotBottom;
constexpr const char* kBoxLeft = Self::kSlotLeft;
constexpr const char* kBoxRight = Self::kSlotRight;

using PanelEdge = Q7_GenericGameScreen::NamedEdge;
constexpr uint32_t H = kEdgeAxis_Horizontal, V = kEdgeAxis_Vertical;
// Each row gives an edge's name and axis, the edge it starts from, the two edges whose distance is
// measured, and the share of that distance to move. Vertical shares below zero go down: the name
// runs from 0.032 to 0.232 of the box height and the middle area ends at 0.632. A row refers only
// to the box edges or to rows above it, so a new row belongs after the ones it uses. Some
// horizontal rows measure a vertical distance, as CScreen_SmallStar00_Right does with 1.0, which
// makes that star as wide as its row is high.
constexpr PanelEdge kEdges[] = {
    {"CScreen_PanelCentreX", H, kBoxRight, kBoxLeft, kBoxRight, -0.5f},
    {"CScreen_CampaignNameTop", V, kBoxTop, kBoxTop, kBoxBottom, -0.032f},
    {"CScreen_CampaignNameBottom", V, "CScreen_CampaignNameTop", kBoxTop, kBoxBottom, -0.2f},
    {"CScreen_CampaignNameLeft", H, kBoxLeft, kBoxLeft, kBoxRight, 0.047f},
    {"CScreen_CampaignNameRight", H, kBoxRight, kBoxLeft, kBoxRight, -0.047f},
    {"CScreen_TimesArea_Left", H, "CScreen_PanelCentreX", kBoxLeft, kBoxRight, 0.1f},
    {"CScreen_AreaMiddleBottom", V, "CScreen_CampaignNameBottom", kBoxTop, kBoxBottom, -0.4f},
    {"CScreen_AreaMiddleRight", H, "CScreen_TimesArea_Left", kBoxTop, kBoxBottom, 0.0f},
    {"CScreen_BigStarsBottom", V, "CScreen_AreaMiddleBottom", "CScreen_AreaMiddleBottom", kBoxBottom, -0.66f},
    {"CScreen_BigStar1Left", H, kBoxLeft, kBoxLeft, kBoxRight, 0.032f},
    {"CScreen_BigStar1Right", H, "CScreen_BigStar1Left", "CScreen_BigStar1Left", "CScreen_PanelCentreX", 0.33f},
    {"CScreen_TimesArea_Right", H, kBoxRight, kBoxLeft, kBoxRight, -0.0406f},
    {"CScreen_SmallStars_Top", V, kBoxTop, kBoxTop, kBoxBottom, -0.5f},
    {"CScreen_TimesArea_Bottom", V, "CScreen_BigStarsBottom", kBoxTop, kBoxBottom, 0.0f},
    {"CScreen_HighScoreBottom", V, "CScreen_CampaignNameBottom", "CScreen_CampaignNameBottom",
     "CScreen_AreaMiddleBottom", -0.5f},
    {"CScreen_TimeBottom", V, "CScreen_HighScoreBottom", "CScreen_CampaignNameBottom", "CScreen_AreaMiddleBottom",
     -0.5f},
    {"CScreen_BigStar2Right", H, "CScreen_BigStar1Right", "CScreen_BigStar1Left", "CScreen_PanelCentreX", 0.33f},
    {"CScreen_BigStar3Right", H, "CScreen_BigStar2Right", "CScreen_BigStar1Left", "CScreen_PanelCentreX", 0.33f},
    {"CScreen_SmallStar00_Bottom", V, "CScreen_SmallStars_Top", "CScreen_SmallStars_Top", "CScreen_TimesArea_Bottom",
     -0.33f},
    {"CScreen_SmallStar00_Right", H, "CScreen_TimesArea_Left", "CScreen_SmallStars_Top", "CScreen_SmallStar00_Bottom",
     1.0f},
    {"CScreen_SmallStar10_Bottom", V, "CScreen_SmallStar00_Bottom", "CScreen_SmallStars_Top",
     "CScreen_TimesArea_Bottom", -0.33f},
    {"CScreen_SmallStar11_Right", H, "CScreen_SmallStar00_Right", "CScreen_SmallStar00_Bottom",
     "CScreen_SmallStar10_Bottom", 1.0f},
    {"CScreen_SmallStar20_Bottom", V, "CScreen_SmallStar10_Bottom", "CScreen_SmallStars_Top",
     "CScreen_TimesArea_Bottom", -0.33f},
    {"CScreen_SmallStar22_Right", H, "CScreen_SmallStar11_Right", "CScreen_SmallStar00_Bottom",
     "CScreen_SmallStar10_Bottom", 1.0f},
    {"CScreen_ClockLeft", H, "CScreen_SmallStar22_Right", "CScreen_SmallStar22_Right", "CScreen_TimesArea_Right", 0.2f},
    {"CScreen_ClockRight", H, "CScreen_TimesArea_Right", "CScreen_SmallStar22_Right", "CScreen_TimesArea_Right", -0.2f},
    {"CScreen_ClockTop", V, "CScreen_SmallStars_Top", "CScreen_ClockLeft", "CScreen_ClockRight", 1.0f},
    {"CScreen_CrateTop", V, "CScreen_ClockTop", "CScreen_ClockLeft", "CScreen_ClockRight", -0.1f},
    {"CScreen_CrateBottom", V, "CScreen_SmallStars_Top", "CScreen_ClockLeft", "CScreen_ClockRight", 0.1f},
    {"CScreen_CrateRight", H, "CScreen_ClockLeft", "CScreen_ClockLeft", "CScreen_ClockRight", -0.3f},
    {"CScreen_CrateLeft", H, "CScreen_CrateRight", "CScreen_CrateTop", "CScreen_CrateBottom", -1.0f},
    {"descriptionRight", H, kBoxRight, kBoxLeft, kBoxRight, -0.047f},
};

enum Kind { kText, kGraphic };
// One table row for a text or a graphic. The kind decides which fields BuildMissionPanel reads:
// font, text and justification for kText, graphic and rotation for kGraphic. The edge fields are
// names from kEdges or the box's own edges.
struct PanelItem {
  const char* name;
  Kind kind;
  const char *top, *bottom, *left, *right;
  const char* font;
  const char* text;
  // This is only the first picture. The big stars start with the timer icon and get their star
  // pictures from ShowTimeStars, while the small stars keep theirs.
  int32_t graphic;
  uint32_t justification;
  float rotation;
};
// Everything after the box, in the order it is made.
constexpr PanelItem kItems[] = {
    {"CampaignName", kText, "CScreen_CampaignNameTop", "CScreen_CampaignNameBottom", "CScreen_CampaignNameLeft",
     "CScreen_CampaignNameRight", "SmallFont", "Theme Name", 0, 4, 0},
    {"HighScore", kText, "CScreen_CampaignNameBottom", "CScreen_HighScoreBottom", "CScreen_CampaignNameLeft",
     "CScreen_AreaMiddleRight", "SSmallFont", "High Score: ", 0, 4, 0},
    {"Time", kText, "CScreen_HighScoreBottom", "CScreen_TimeBottom", "CScreen_CampaignNameLeft",
     "CScreen_AreaMiddleRight", "SSmallFont", "Time: ", 0, 4, 0},
    {"BigStar1", kGraphic, "CScreen_AreaMiddleBottom", "CScreen_BigStarsBottom", "CScreen_BigStar1Left",
     "CScreen_BigStar1Right", nullptr, nullptr, Self::kTimerIcon, 0, 0},
    {"BigStar2", kGraphic, "CScreen_AreaMiddleBottom", "CScreen_BigStarsBottom", "CScreen_BigStar1Right",
     "CScreen_BigStar2Right", nullptr, nullptr, Self::kTimerIcon, 0, 0},
    {"BigStar3", kGraphic, "CScreen_AreaMiddleBottom", "CScreen_BigStarsBottom", "CScreen_BigStar2Right",
     "CScreen_BigStar3Right", nullptr, nullptr, Self::kTimerIcon, 0, 0},
    {"SmallStar00", kGraphic, "CScreen_SmallStars_Top", "CScreen_SmallStar00_Bottom", "CScreen_TimesArea_Left",
     "CScreen_SmallStar00_Right", nullptr, nullptr, Self::kStarOn, 0, 0},
    {"SmallStar10", kGraphic, "CScreen_SmallStar00_Bottom", "CScreen_SmallStar10_Bottom", "CScreen_TimesArea_Left",
     "CScreen_SmallStar00_Right", nullptr, nullptr, Self::kStarOn, 0, 0},
    {"SmallStar11", kGraphic, "CScreen_SmallStar00_Bottom", "CScreen_SmallStar10_Bottom", "CScreen_SmallStar00_Right",
     "CScreen_SmallStar11_Right", nullptr, nullptr, Self::kStarOn, 0, 0},
    {"SmallStar20", kGraphic, "CScreen_SmallStar10_Bottom", "CScreen_SmallStar20_Bottom", "CScreen_TimesArea_Left",
     "CScreen_SmallStar00_Right", nullptr, nullptr, Self::kStarOn, 0, 0},
    {"SmallStar21", kGraphic, "CScreen_SmallStar10_Bottom", "CScreen_SmallStar20_Bottom", "CScreen_SmallStar00_Right",
     "CScreen_SmallStar11_Right", nullptr, nullptr, Self::kStarOn, 0, 0},
    {"SmallStar22", kGraphic, "CScreen_SmallStar10_Bottom", "CScreen_SmallStar20_Bottom", "CScreen_SmallStar11_Right",
     "CScreen_SmallStar22_Right", nullptr, nullptr, Self::kStarOn, 0, 0},
    {"Time0", kText, "CScreen_SmallStars_Top", "CScreen_SmallStar00_Bottom", "CScreen_SmallStar22_Right",
     "CScreen_TimesArea_Right", "TinyFont", ": X:XX", 0, 0, 0},
    {"Time1", kText, "CScreen_SmallStar00_Bottom", "CScreen_SmallStar10_Bottom", "CScreen_SmallStar22_Right",
     "CScreen_TimesArea_Right", "TinyFont", ": X:XX", 0, 0, 0},
    {"Time2", kText, "CScreen_SmallStar10_Bottom", "CScreen_SmallStar20_Bottom", "CScreen_SmallStar22_Right",
     "CScreen_TimesArea_Right", "TinyFont", ": X:XX", 0, 0, 0},
    {"ClockIcon", kGraphic, "CScreen_ClockTop", "CScreen_SmallStars_Top", "CScreen_ClockLeft", "CScreen_ClockRight",
     nullptr, nullptr, Self::kTimerIcon, 0, 0},
    {"CrateIcon", kGraphic, "CScreen_CrateTop", "CScreen_CrateBottom", "CScreen_CrateLeft", "CScreen_CrateRight",
     nullptr, nullptr, Self::kCoinCrateOff, 0, -0.28f},
};

// A panel control's name, edges and layer.
void Place(BaseScreenControlStruct& desc, const PanelItem& item) {
  desc.name = item.name;
  desc.topEdge = item.top;
  desc.bottomEdge = item.bottom;
  desc.leftEdge = item.left;
  desc.rightEdge = item.right;
  desc.sceneBin = 28;
}

// A null window or one of another type fails the cast and is skipped, so callers can pass a panel
// slot without checking it.
void SetText(BaseWindow* window, const std::string& text) {
  if (auto* t = dynamic_cast<Q7_StaticText*>(window)) t->SetText(text.c_str(), false);
}

// Skips null windows and other control types in the same way as SetText, and shows the one given
// picture.
void SetGraphic(BaseWindow* window, int32_t graphic) {
  if (auto* g = dynamic_cast<Q7_StaticGraphic*>(window)) g->SetFrameIds(&graphic, 1);
}

}  // namespace

// The format must hold exactly two %llu conversions, minutes first. Minutes are not carried into
// hours: 3700 seconds gives 61 and 40. The casts make the arguments match %llu on platforms where
// uint64_t is a different type. Text beyond 63 characters is cut.
std::string Q7_CampaignScreen::FormatClock(const char* format, uint64_t seconds) {
  char text[64];
  std::snprintf(text, sizeof text, format, static_cast<unsigned long long>(seconds / 60),
                static_cast<unsigned long long>(seconds % 60));
  return text;
}

// Makes all controls once with placeholder texts and leaves them hidden. SelectEntry later fills
// them and shows the set that fits the entry, so this has to run before the first selection.
void Q7_CampaignScreen::BuildMissionPanel() {
  ScreenControlStruct_Box frame;
  // Fills in the box's four edges from layout slot 2, the same slot the edge table is resolved
  // against below.
  GetSlotEdges(2, &frame);
  frame.name = "CampaignBox";
  frame.sceneBin = 26;
  frame.boxStyle = 2;
  frame.skew = -0.15f;
  frame.borderScale = 0.32f;
  frame.rotationMin = frame.rotationMax = 0.0f;
  m_PanelControls[kCampaignBox] = AddControl(&frame);

  // The edges before the controls that stand on them; they live as long as the screen.
  m_PanelEdges.clear();
  // Edges are made in table order, so the edges a row names already exist when its turn comes.
  // Clearing first lets go of the handles from an earlier build.
  for (const PanelEdge& e : kEdges) m_PanelEdges.push_back(MakeSlotEdge(2, e));
  // The box already took slot 0, so the table fills the slots from kCampaignName on. The 17 rows
  // must match the enum from kCampaignName to kCrateIcon in number and order: an extra row would
  // write past the array, and a swapped one would send texts and pictures to the wrong control.
  uint32_t slot = kCampaignName;
  for (const PanelItem& item : kItems) {
    if (item.kind == kText) {
      ScreenControlStruct_StaticText desc;
      Place(desc, item);
      desc.textSizeEdge = item.font;
      desc.text = item.text;
      desc.lookUp = 0;
      desc.justification = item.justification;
      m_PanelControls[slot++] = AddControl(&desc);
    } else {
      ScreenControlStruct_RecyclableGraphic desc;
      Place(desc, item);
      // Points into the constexpr table, which exists for the whole program, so the address does
      // not depend on this loop.
      desc.graphicIds = &item.graphic;
      desc.graphicCount = 1;
      // Equal limits leave one possible angle: the crate is tilted by -0.28 and the other graphics
      // stand straight.
      desc.rotationMin = desc.rotationMax = item.rotation;
      m_PanelControls[slot++] = AddControl(&desc);
    }
  }
  // Hides the box and everything from the table until an entry is selected.
  SetMissionPanelVisible(false);

  ScreenControlStruct_StaticText description;
  description.name = "TutorialDesc";
  description.topEdge = "CScreen_CampaignNameBottom";
  // The description fills the space from below the name down to the last row of small stars, which
  // is free because those controls are hidden for a tutorial.
  description.bottomEdge = "CScreen_SmallStar20_Bottom";
  description.leftEdge = "CScreen_CampaignNameLeft";
  description.rightEdge = "descriptionRight";
  description.textSizeEdge = "SSmallFont";
  description.sceneBin = 28;
  description.text = "";
  description.lookUp = 0;
  description.justification = 1;
  // Kept outside m_PanelControls, so SetMissionPanelVisible does not reach it and it has to be
  // hidden or shown separately.
  m_TutorialDesc = AddControl(&description);
  SetTutorialPanelVisible(false);
}

// Covers the box and the name too, which the tutorial view also uses. Hiding the mission panel
// therefore has to come before showing the tutorial panel, or the tutorial would lose both.
void Q7_CampaignScreen::SetMissionPanelVisible(bool shown) {
  for (ZelPtr<BaseWindow>& control : m_PanelControls)
    if (control) control->SetShown(shown);
}

void Q7_CampaignScreen::SetTutorialPanelVisible(bool shown) {
  // The box and the name are shared with the mission panel; only the description belongs to
  // tutorials alone.
  for (BaseWindow* control : {m_PanelControls[kCampaignBox].Get(), m_PanelControls[kCampaignName].Get(),
                              m_TutorialDesc.Get()})
    if (control) control->SetShown(shown);
}

void Q7_CampaignScreen::SetNameLine(int32_t entry) {
  char key[64];
  // Both key families are numbered by entry + 1 and the count runs on across them: entry 2 reads
  // FEText.CampaignGT.3 and entry 3, the first mission, reads FEText.CampaignJW.4.
  std::snprintf(key, sizeof key, entry < kTutorialCount ? "FEText.CampaignGT.%d" : "FEText.CampaignJW.%d", entry + 1);
  SetText(m_PanelControls[kCampaignName].Get(), FormatLabel("  %d. %s", entry + 1, LookUp(key).c_str()));
}

// Fills the mission controls without changing what is shown; SelectEntry does that. Tutorials,
// entries outside the list and a missing CommonGameData leave the old contents in place.
void Q7_CampaignScreen::ShowMissionDetails(int32_t entry) {
  CommonGameData* data = CommonGameData::GetInstance();
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  if (entry < kTutorialCount || entry >= kEntryCount || !data) return;
  SetNameLine(entry);
  char key[64];
  uint32_t score = 0;
  // The saved keys use the zero-based entry, so the mission labelled 4 reads number 3. The key
  // text names saved data and must stay exactly as it is, or existing scores are no longer found.
  std::snprintf(key, sizeof key, "Challange%dBestScore", entry);
  if (store) {
    // The true argument marks a default: it gives a missing key the value 0 and leaves a stored
    // score alone, so the read that follows has a value either way.
    store->SetUInt(key, 0, true);
    score = store->GetUInt(key);
  }
  char line[256];
  std::snprintf(line, sizeof line, "%s: %u", LookUp("FEText.BestScore").c_str(), score);
  SetText(m_PanelControls[kHighScore].Get(), line);

  const std::string bestTime = LookUp("FEText.BestTime");
  if (!IsEntryCompleted(entry)) {
    std::snprintf(line, sizeof line, "%s --:--", bestTime.c_str());
    SetText(m_PanelControls[kTime].Get(), line);
    ShowTimeStars(entry, kNeverCompletedTime);
  } else {
    uint64_t seconds = 0;
    std::snprintf(key, sizeof key, "Challange%dBestTime", entry);
    if (store) {
      store->SetUInt(key, 0, true);
      seconds = store->GetUInt(key);
    }
    // Pads the minutes to two digits, so 95 seconds reads 01:35; the limits below use one digit
    // and read 1:35.
    std::snprintf(line, sizeof line, "%s %s", bestTime.c_str(), FormatClock("%02llu:%02llu", seconds).c_str());
    SetText(m_PanelControls[kTime].Get(), line);
    ShowTimeStars(entry, seconds);
  }
  // Limit n goes to the text beside the row with n small stars: n = 1 fills kTime0 next to the
  // single star, n = 3 fills kTime2 next to three. This relies on the three time slots following
  // one another in the enum.
  for (uint32_t n = 1; n <= 3; ++n) {
    const uint32_t limit = CommonGameData::GetCampaignStarTime(static_cast<uint32_t>(entry), n);
    SetText(m_PanelControls[kTime0 + n - 1].Get(), FormatClock(": %01llu:%02llu", limit));
  }
  SetGraphic(m_PanelControls[kCrateIcon].Get(),
             data->IsCoinCrateCollected(static_cast<uint32_t>(entry)) ? kCoinCrateOn : kCoinCrateOff);
}

// Tries the limits from three stars down and returns the first one met; a time equal to the limit
// counts. With limits of 120, 90 and 60 seconds for one, two and three stars, 75 seconds misses
// 60, meets 90 and gives 2.
uint32_t Q7_CampaignScreen::StarsForTime(int32_t entry, uint64_t seconds) const {
  const uint32_t e = static_cast<uint32_t>(entry);
  for (uint32_t stars = 3; stars >= 1; --stars)
    if (CommonGameData::GetCampaignStarTime(e, stars) >= seconds) return stars;
  // A completed entry slower than every limit still gets one star; one never completed gets none.
  return IsEntryCompleted(entry) ? 1 : 0;
}

void Q7_CampaignScreen::ShowTimeStars(int32_t entry, uint64_t seconds) {
  const uint32_t lit = StarsForTime(entry, seconds);
  // Sets all three pictures each time, so stars from the entry shown before do not remain: with
  // lit = 2 the first two are on and the third off. The kBigStar slots must stay next to each
  // other in the enum.
  for (uint32_t k = 0; k < 3; ++k) SetGraphic(m_PanelControls[kBigStar1 + k].Get(), k < lit ? kStarOn : kStarOff);
}

// Fills the name and the description for entries 0 to 2 and ignores others. Visibility is left to
// SelectEntry.
void Q7_CampaignScreen::ShowTutorialDetails(int32_t entry) {
  if (entry < 0 || entry >= kTutorialCount) return;
  SetNameLine(entry);
  char key[64];
  std::snprintf(key, sizeof key, "FEText.TutorialDescription.%d", entry + 1);
  SetText(m_TutorialDesc.Get(), LookUp(key));
}
