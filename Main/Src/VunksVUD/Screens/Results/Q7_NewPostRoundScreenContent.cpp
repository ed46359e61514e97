// What the tabbed results screen shows: the left area with its title, top panel, item columns
// and the two grids; the rows of each kind of match; the coin counters; the statistics cells;
// the first-play keys that decide the share buttons; the friends' leaderboard; the navigation.
// Every record a builder handles leaves the screen's list, so the order of the builders
// decides which of them sees which record.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

#include "VunksVUD/Data/CoinRewards.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Screens/Results/Q7_NewPostRoundScreen.h"
#include "VunksVUD/Screens/Results/Q7_PostRoundScreen.h"
#include "VunksVUD/Shop/Q7_CoinControl.h"
#include "VunksVUD/Shop/Q7_ShareButton.h"
#include "VunksVUD/TurnLogic/BaseTutorial.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"

namespace {

// Turns the records in m_Stats into edges, controls, grid cells and button states. BuildLeftArea
// comes first, since the title, the item columns and the grids that the later steps write into are
// made there. ApplyFirstPlayKeys and RequestSocialScores only read the list to find the kind of
// match, so they need it before BuildStatContent erases the records naming that kind. The coin
// counters and mode rows hang on named edges from the left area. The leaderboard takes a separate
// path: a request goes to the server, and its callback fills the social grid later.
constexpr uint32_t kV = kEdgeAxis_Vertical;
constexpr uint32_t kH = kEdgeAxis_Horizontal;
constexpr uint32_t kColourDefault = 0, kColourTextButton = 2, kColourAlertTitle = 17;
constexpr float kThird = 0.33333334f;

using Call = GenericCallback::ZeroParam<Q7_NewPostRoundScreen>;

// Byte n of a packed record value, counted from the lowest; n must stay within 0 to 3, as a shift
// by 32 or more is undefined. For 0x01051E0A, byte 0 is 10, byte 1 is 30, byte 2 is 5 and byte 3
// is 1.
uint8_t ValueByte(uint32_t value, uint32_t n) { return static_cast<uint8_t>(value >> (8 * n)); }

// Without a text manager the key itself comes back, so a control still has something to show.
XString LookUp(const char* key) { return TextMan::GetInstance() ? TextMan::GetInstance()->GetText(key) : XString(key); }

// The four kinds share one layout and one rule for the social tab. Only ApplyFirstPlayKeys tells
// kStatFourTeamsNoPreview apart, by hiding the Vunk.
bool IsFourTeams(uint32_t kind) {
  return kind == Q7_NewPostRoundScreen::kStatFourTeams || kind == Q7_NewPostRoundScreen::kStatFourTeams2 ||
         kind == Q7_NewPostRoundScreen::kStatFourTeams3 || kind == Q7_NewPostRoundScreen::kStatFourTeamsNoPreview;
}

void Place(BaseScreenControlStruct& desc, const char* top, const char* bottom, const char* left, const char* right) {
  desc.topEdge = top;
  desc.bottomEdge = bottom;
  desc.leftEdge = left;
  desc.rightEdge = right;
}

}  // namespace

// Positions count from 0, so position 0 shows as rank 1. The largest value is returned unchanged,
// because adding one to it would overflow a signed integer, which is undefined.
int32_t Q7_NewPostRoundScreen::RankOfPosition(int32_t position) {
  return position == std::numeric_limits<int32_t>::max() ? position : position + 1;
}

// Makes the upright text line used by the team and score rows. The result can be empty, so callers
// test it before they list the window with the results tab.
ZelPtr<BaseWindow> Q7_NewPostRoundScreen::AddText(const char* name, const char* text, const char* top,
                                                  const char* bottom, const char* left, const char* right,
                                                  uint8_t layer) {
  ScreenControlStruct_StaticText desc;
  desc.name = name;
  desc.screenIndex = kRootIndex;
  desc.text = text;
  // Callers pass finished text, such as a score or a coloured team line, not a text key.
  desc.lookUp = 0;
  Place(desc, top, bottom, left, right);
  desc.sceneBin = layer;
  desc.colourSet = kColourTextButton;
  desc.textSizeEdge = "MediumFont";
  desc.rotationMin = desc.rotationMax = 0;
  desc.textTiltMin = desc.textTiltMax = 0;
  return AddControl(&desc);
}

// ---- 1. The left area ----------------------------------------------------------------------------

void Q7_NewPostRoundScreen::BuildLeftArea() {
  const char *mt = "MainArea_top", *mb = "MainArea_bot", *ml = "MainArea_left";
  const char *lt = "LeftArea_top", *lb = "LeftArea_bot", *lr = "LeftArea_right";
  Edge("vicTop", kV, lt, mt, mb, 0.0f);
  // The title strip is one row of the main area high. m_RowFraction must already be set: at its
  // initial 0 the strip would have no height.
  Edge("vicBot", kV, "vicTop", mt, mb, -m_RowFraction);

  // "Error" stays as the title only when the list has no title record and BuildStatContent sets
  // none for the kind of match. A campaign sets none, so it depends on the record.
  XString title("Error");
  for (auto it = m_Stats.begin(); it != m_Stats.end(); ++it)
    if (it->kind == kStatTitle) {
      title = it->text;
      // Erasing invalidates the iterator, so the loop has to leave at once. A second title record
      // would stay in the list.
      m_Stats.erase(it);
      break;
    }
  ScreenControlStruct_StaticText desc;
  desc.name = "LeftAreaTitle";
  desc.screenIndex = kRootIndex;
  desc.text = title.c_str();
  desc.lookUp = 0;
  Place(desc, "vicTop", "vicBot", ml, lr);
  desc.sceneBin = 30;
  desc.colourSet = kColourAlertTitle;
  desc.textSizeEdge = "MediumFont";
  desc.rotationMin = desc.rotationMax = 0;
  desc.textTiltMin = desc.textTiltMax = 0;
  m_TitleText = AddControl(&desc);
  if (m_TitleText) {
    m_ResultsTabWindows.push_back(m_TitleText.Get());
    Show(m_TitleText.Get(), false);
  }

  Edge("LeftTopArea_top", kV, "vicBot", mt, mb, 0.0f);
  // The panel is half the left area's height, measured from under the title strip.
  Edge("LeftTopArea_bot", kV, "LeftTopArea_top", lt, lb, -0.5f);
  // The side insets are fractions of the panel's height, not its width, so a change of height
  // moves the sides as well.
  Edge("LeftTopArea_left", kH, ml, "LeftTopArea_top", "LeftTopArea_bot", 0.05f);
  Edge("LeftTopArea_right", kH, lr, "LeftTopArea_top", "LeftTopArea_bot", -0.05f);

  auto box = [&](const char* name, const char* top, const char* bottom, const char* left, const char* right,
                 uint8_t layer, uint32_t style) {
    ScreenControlStruct_Box b;
    b.name = name;
    b.screenIndex = kRootIndex;
    Place(b, top, bottom, left, right);
    b.sceneBin = layer;
    b.colourSet = kColourDefault;
    b.boxStyle = style;
    b.rotationMin = -0.02f;
    b.rotationMax = 0.02f;
    return AddControl(&b);
  };
  m_LeftTopPanel =
      box("LeftTopPanel", "LeftTopArea_top", "LeftTopArea_bot", "LeftTopArea_left", "LeftTopArea_right", 27, 3);

  // Column d runs from d thirds to d + 1 thirds of the width: column 1 covers 1/3 to 2/3.
  // AddCoinCounter builds the same edge names from its box number, so both formats must stay
  // alike.
  for (uint32_t d = 0; d < 3; ++d) {
    char top[16], bot[16], right[16], left[16];
    std::snprintf(top, sizeof top, "Item%u_%s", d, "top");
    std::snprintf(bot, sizeof bot, "Item%u_%s", d, "bot");
    std::snprintf(right, sizeof right, "Item%u_%s", d, "right");
    std::snprintf(left, sizeof left, "Item%u_%s", d, "left");
    Edge(top, kV, "LeftTopArea_bot", mt, mb, 0.0f);
    Edge(bot, kV, lb, mt, mb, 0.0f);
    Edge(right, kH, ml, ml, lr, static_cast<float>(d) * kThird);
    Edge(left, kH, right, ml, lr, kThird);
    // The column's "right" edge is its left side and its "left" edge its right side.
    m_ItemBoxes[d] = box("BackPanel", top, bot, right, left, 26, 17);
  }

  // All four margins are 5% of the left area's height, which keeps them equal whatever the width.
  // Both grids use these edges and so lie on top of each other; they start hidden, and only one
  // should be shown at a time.
  Edge("stats_top", kV, lt, lt, lb, -0.05f);
  Edge("stats_bot", kV, lb, lt, lb, 0.05f);
  Edge("stats_left", kH, ml, lt, lb, 0.05f);
  Edge("stats_right", kH, lr, lt, lb, -0.05f);
  auto grid = [&](const char* name, float rows, float spacing) {
    ScreenControlStruct_GridBox g;
    g.name = name;
    g.screenIndex = kRootIndex;
    Place(g, "stats_top", "stats_bot", "stats_left", "stats_right");
    g.sceneBin = 27;
    g.colourSet = kColourDefault;
    g.textSizeEdge = "MediumFont";
    g.sizingMode = 0;
    g.rowsOrAspect = rows;
    g.columns = 1.0f;
    g.horizontalSpacing = g.verticalSpacing = spacing;
    g.scrollDirection = 1;
    ZelPtr<GridList> list(GridList::Cast(AddControl(&g).Get()));
    Show(list.Get(), false);
    return list;
  };
  m_StatsGrid = grid("MatchStats", 7.5f, 1.0f);
  m_SocialGrid = grid("SocialGrid", 3.5f, 2.0f);
}

// ---- 2. The statistics dispatch ------------------------------------------------------------------

void Q7_NewPostRoundScreen::AddTextCell(const XString& text) {
  if (!m_StatsGrid) return;
  GridItemStruct_Text cell;
  cell.text = text.c_str();
  cell.lookUp = 0;
  cell.colourSet = kColourTextButton;
  cell.textSizeEdge = "MediumFont";
  (void)m_StatsGrid->CreateItem(&cell, GridList::kAppend);
}

// Replaces the title that BuildLeftArea made and does nothing if that control is missing. The key
// is looked up here, so the control receives finished text.
void Q7_NewPostRoundScreen::SetTitle(const char* key) {
  if (auto* title = Q7_StaticText::Cast(m_TitleText.Get())) title->SetText(LookUp(key).c_str(), false);
}

// Takes the first four result lines in list order and colours each by its value. With fewer, the
// remaining entries stay as the caller passed them; further lines are ignored. The records stay in
// the list.
void Q7_NewPostRoundScreen::CollectTeamLines(XString (&lines)[4]) const {
  uint32_t n = 0;
  for (const FrontendMan::Stat& s : m_Stats)
    if (s.kind == kStatResultLine && n < 4) lines[n++] = Q7_PostRoundScreen::ColouredRowText(s.text, s.value);
}

// Walks the list once and erases each record it handles; the others, among them result lines and
// grades, stay. The mode branches can therefore find those whether they stand before or after the
// mode record.
void Q7_NewPostRoundScreen::BuildStatContent() {
  for (size_t i = 0; i < m_Stats.size();) {
    // A copy, so the fields stay valid whatever happens to the list while the record is handled.
    const FrontendMan::Stat record = m_Stats[i];
    const uint32_t kind = record.kind;
    if (kind == kStatPlainRow) {
      AddTextCell(record.text);
    } else if (kind == kStatColouredRow) {
      AddTextCell(Q7_PostRoundScreen::ColouredRowText(record.text, record.value));
    } else if (kind == kStatCoins) {
      BuildCoinCounters(record.value);
    } else if (kind == kStatCampaign) {
      // A mission without a grade record shows grade 0 without the crate's highlight.
      XString time;
      int32_t grade = 0, gradeFlag = 0;
      // Scans the whole list, not just what follows the campaign record. "TIME_01:25" splits into
      // "TIME" and "01:25", and the second piece is the time shown. Other result lines are
      // skipped, and the last match wins.
      for (const FrontendMan::Stat& s : m_Stats) {
        if (s.kind == kStatResultLine) {
          std::vector<XString> pieces;
          s.text.Split('_', pieces);
          if (pieces.size() >= 2 && pieces[0] == "TIME") time = pieces[1];
        } else if (s.kind == kStatGrade) {
          // Byte 0 of the grade record is the grade and byte 1 the highlight flag: 0x0103 gives
          // grade 3 with flag 1.
          grade = ValueByte(s.value, 0);
          gradeFlag = ValueByte(s.value, 1);
        }
      }
      BuildTimerRow(time, grade, gradeFlag);
    } else if (IsFourTeams(kind)) {
      SetTitle("FEText.GameOver");
      XString lines[4];
      CollectTeamLines(lines);
      BuildFourTeamRows(lines);
    } else if (kind == kStatBodyCount) {
      SetTitle("FEText.GameOver");
      // A result line counts as the score only when byte 0 of its value is 1; without one the row
      // shows 0.
      XString score("0");
      for (const FrontendMan::Stat& s : m_Stats)
        if (s.kind == kStatResultLine && ValueByte(s.value, 0) == 1) score = s.text;
      BuildScoreRow(score);
    } else if (kind == kStatTutorial) {
      SetTitle("FEText.TutorialComplete");
      // Byte 0 is the tutorial's index: the reward shown is that tutorial's award (none when
      // it was given before). The results screen pays it; this one pays nothing.
      const BaseTutorial* tutorial = BaseTutorial::GetInstance();
      const uint32_t award =
          tutorial && tutorial->GetCoinsAlreadyGiven() ? 0u : CoinRewards::GetTutorialCoins(ValueByte(record.value, 0));
      // Byte 2 is the coin total given to the star row, so it can't exceed 255: in 0x00320002 the
      // tutorial index is 2 and the total 50.
      BuildStarRow(static_cast<int32_t>(award), ValueByte(record.value, 2));
      SetDisabled(m_NextMissionButton.Get(), true);
      SetDisabled(m_StatsTabButton.Get(), true);
      SetDisabled(m_SocialTabButton.Get(), true);
    } else if (kind == kStatTwoTeams) {
      SetTitle("FEText.GameOver");
      XString lines[4];
      CollectTeamLines(lines);
      BuildTwoTeamRows(lines);
    } else {
      ++i;
      continue;
    }
    // The next record slides into place i, so i must not advance here. With coins, a result line
    // and a two-team record, the coins go at 0, the result line moves i to 1, and the two-team
    // record is then handled and erased at 1.
    m_Stats.erase(m_Stats.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// Takes the same two kinds of row as BuildStatContent. Whichever runs first adds them, and the
// erasure keeps the other from adding them twice.
void Q7_NewPostRoundScreen::AddTextStatCells() {
  for (size_t i = 0; i < m_Stats.size();) {
    const FrontendMan::Stat& s = m_Stats[i];
    if (s.kind != kStatPlainRow && s.kind != kStatColouredRow) {
      ++i;
      continue;
    }
    // s refers into the list, so the cell has to be made before the erase below.
    AddTextCell(s.kind == kStatColouredRow ? Q7_PostRoundScreen::ColouredRowText(s.text, s.value) : s.text);
    m_Stats.erase(m_Stats.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// BuildStatContent leaves card rows alone, so they reach the grid only through here, and the
// moment of the call decides where they stand among the other lines.
void Q7_NewPostRoundScreen::AddCardStatCells() {
  for (size_t i = 0; i < m_Stats.size();) {
    if (m_Stats[i].kind != kStatCardRow) {
      ++i;
      continue;
    }
    AddTextCell(m_Stats[i].text);
    m_Stats.erase(m_Stats.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// ---- 2.4. The coin counters ----------------------------------------------------------------------

ZelPtr<Q7_CoinControl> Q7_NewPostRoundScreen::AddCoinCounter(const char* name, uint32_t box, int32_t amount,
                                                            int32_t mode) {
  char top[16], bot[16], right[16], left[16];
  std::snprintf(top, sizeof top, "Item%u_top", box);
  std::snprintf(bot, sizeof bot, "Item%u_bot", box);
  std::snprintf(right, sizeof right, "Item%u_right", box);
  std::snprintf(left, sizeof left, "Item%u_left", box);
  ScreenControlStruct_CoinControl desc;
  desc.name = name;
  desc.screenIndex = kRootIndex;
  // The right edge goes in as the left one on purpose: in the item columns the edge named "right"
  // is the left side.
  Place(desc, top, bot, right, left);
  desc.textSizeEdge = "MediumFont";
  desc.sceneBin = 28;
  desc.colourSet = kColourTextButton;
  desc.stepInterval = 30;
  desc.iconScale = 1.0f;
  desc.shown = 1;
  desc.startValue = amount;
  desc.counterType = static_cast<uint32_t>(mode);
  ZelPtr<Q7_CoinControl> counter(Q7_CoinControl::Cast(AddControl(&desc).Get()));
  if (counter) m_ResultsTabWindows.push_back(counter.Get());
  return counter;
}

// Unpacks four bytes: the reward, the crate's amount, the total's start value and a flag for
// showing the crate. 0x01051E0A gives a reward of 10, a crate of 30 and a total starting at 5.
void Q7_NewPostRoundScreen::BuildCoinCounters(uint32_t value) {
  const ZelPtr<Q7_CoinControl> reward = AddCoinCounter("CoinReward", 0, ValueByte(value, 0), Q7_CoinControl::kModeGive);
  ZelPtr<Q7_CoinControl> crate;
  if (ValueByte(value, 3) != 0) {
    const int32_t amount = ValueByte(value, 1);
    const CommonGameData* common = CommonGameData::GetInstance();
    const GameData* game = common ? common->GetGameData() : nullptr;
    const bool collected = common && game && common->IsCoinCrateCollected(game->GetCurrentChallenge());
    // The crate's mode depends on two things: whether it holds an amount, and whether the current
    // challenge's crate is already collected. If the game data is missing, it counts as not
    // collected.
    const int32_t mode = amount != 0 ? (collected ? Q7_CoinControl::kModeGiveCrate : Q7_CoinControl::kModeGive)
                                     : (collected ? Q7_CoinControl::kModeShow : Q7_CoinControl::kModeShowAlt);
    crate = AddCoinCounter("Coincrate", 1, amount, mode);
  }
  m_TotalCoins = AddCoinCounter("Coincrate", 2, ValueByte(value, 2), Q7_CoinControl::kModeTotal);
  // Must come last, since it hands over the total and the crate. With no crate flag the crate
  // pointer is null, and without a reward counter no counting is started.
  if (reward) reward->StartCounting(m_TotalCoins.Get(), crate.Get());
}

// ---- 3. The mode rows ----------------------------------------------------------------------------

void Q7_NewPostRoundScreen::BuildFourTeamRows(const XString (&lines)[4]) {
  const char *pt = "LeftTopArea_top", *pb = "LeftTopArea_bot", *pl = "LeftTopArea_left", *pr = "LeftTopArea_right";
  const char* tops[4] = {"team1_top", "team2_top", "team3_top", "team4_top"};
  const char* bots[4] = {"team1_bot", "team2_bot", "team3_bot", "team4_bot"};
  const char* names[4] = {"team1", "team2", "team3", "team4"};
  for (uint32_t i = 0; i < 4; ++i) {
    // Each row hangs on the bottom of the one before, so the edges have to be made in ascending
    // order.
    Edge(tops[i], kV, i == 0 ? pt : bots[i - 1], pt, pb, -0.1f);
    if (i == 0)
      Edge(bots[0], kV, tops[0], pt, pb, -0.15f);
    else
      Edge(bots[i], kV, tops[i], "team1_top", "team1_bot", -1.0f);
    if (ZelPtr<BaseWindow> row = AddText(names[i], lines[i].c_str(), tops[i], bots[i], pl, pr, 28))
      m_ResultsTabWindows.push_back(row.Get());
  }
  Edge("PlayerXp_top", kV, pb, pt, pb, -0.1f);
  Edge("PlayerXp_bot", kV, "LeftArea_bot", pt, pb, 0.1f);
  Edge("PlayerXp_left", kH, "MainArea_left", pt, pb, 0.1f);
  Edge("PlayerXp_right", kH, "LeftArea_right", pt, pb, -0.1f);
  AddXpBar("PlayerXp_top", "PlayerXp_bot", "PlayerXp_left", "PlayerXp_right");
}

// The score takes the upper half of the panel and the experience bar the lower half.
void Q7_NewPostRoundScreen::BuildScoreRow(const XString& score) {
  const char *pt = "LeftTopArea_top", *pb = "LeftTopArea_bot", *pl = "LeftTopArea_left", *pr = "LeftTopArea_right";
  Edge("score_bot", kV, pt, pt, pb, -0.5f);
  if (ZelPtr<BaseWindow> row = AddText("score", score.c_str(), pt, "score_bot", pl, pr, 28))
    m_ResultsTabWindows.push_back(row.Get());
  AddXpBar("score_bot", pb, pl, pr);
}

// Two rows of a quarter each leave the lower half of the panel to the experience bar. Only the
// first two lines are used.
void Q7_NewPostRoundScreen::BuildTwoTeamRows(const XString (&lines)[4]) {
  const char *pt = "LeftTopArea_top", *pb = "LeftTopArea_bot", *pl = "LeftTopArea_left", *pr = "LeftTopArea_right";
  Edge("team1_bot", kV, pt, pt, pb, -0.25f);
  if (ZelPtr<BaseWindow> row = AddText("team1", lines[0].c_str(), pt, "team1_bot", pl, pr, 28))
    m_ResultsTabWindows.push_back(row.Get());
  Edge("team2_bot", kV, "team1_bot", pt, pb, -0.25f);
  if (ZelPtr<BaseWindow> row = AddText("team2", lines[1].c_str(), "team1_bot", "team2_bot", pl, pr, 28))
    m_ResultsTabWindows.push_back(row.Get());
  AddXpBar("team2_bot", pb, pl, pr);
}

// ---- 4. The first-play keys ----------------------------------------------------------------------

void Q7_NewPostRoundScreen::ApplyFirstPlayKeys() {
  const CommonGameData* common = CommonGameData::GetInstance();
  const GameData* game = common ? common->GetGameData() : nullptr;
  for (const FrontendMan::Stat& s : m_Stats) {
    // Stays empty for kinds without a saved key, which then skip the store below. The longest
    // form, "BodyCountFirstPlay_" with an 11-character number, needs 31 of the 48 bytes.
    char key[48] = {};
    switch (s.kind) {
      case kStatCampaign:
        std::snprintf(key, sizeof key, "CampaignFirstPlay_%d", game ? static_cast<int32_t>(game->GetCurrentChallenge()) : 0);
        break;
      case kStatBodyCount:
        std::snprintf(key, sizeof key, "BodyCountFirstPlay_%d",
                      common ? static_cast<int32_t>(common->GetSurvivalLevelIndex()) : 0);
        break;
      case kStatTutorial: std::snprintf(key, sizeof key, "%s", "TutorialFirstPlay"); break;
      case kStatNoRetry: SetDisabled(m_RetryButton.Get(), true); break;
      case kStatTwoTeams:
        m_HideVunkPreview = false;
        // For two teams the share buttons depend on byte 0 of the value being 1, not on a saved
        // key.
        SetShareButtonsShown(ValueByte(s.value, 0) == 1);
        break;
      case kStatFourTeamsNoPreview:
        m_HideVunkPreview = true;
        SetShareButtonsShown(false);
        break;
      case kStatFourTeams:
      case kStatFourTeams2:
      case kStatFourTeams3: SetShareButtonsShown(false); break;
      default: break;
    }
    if (!key[0]) continue;
    // The share buttons only on the first finish; the key remembers it at once.
    SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
    if (!store) continue;
    constexpr uint32_t settings = SaveDictionaryStore::kSettingsDictionary;
    store->SetUInt(settings, key, 0, true);
    // The read must stay ahead of the write of 1 below; after it the comparison with 0 would fail
    // on the first finish too.
    SetShareButtonsShown(store->GetUInt(settings, key) == 0);
    store->SetUInt(settings, key, 1, false);
    (void)store->Save();
  }
  if (m_HideVunkPreview) Show(m_VunkPreview.Get(), false);
}

// ---- 5. The friends' leaderboard -----------------------------------------------------------------

void Q7_NewPostRoundScreen::RequestSocialScores() {
  ServerMan* server = ServerMan::GetInstance();
  // The friends' board is the signed-in player's: without an account there is none to ask for.
  if (!server || !server->IsLoggedIn()) {
    SetDisabled(m_SocialTabButton.Get(), true);
    return;
  }
  for (const FrontendMan::Stat& s : m_Stats) {
    if (IsFourTeams(s.kind) || s.kind == kStatTutorial) {
      SetDisabled(m_SocialTabButton.Get(), true);
      return;
    }
    if (s.kind == kStatCampaign || s.kind == kStatBodyCount || s.kind == kStatTwoTeams) {
      server->RequestLeaderboard(kLeaderboard, kLeaderboardFilter, Call::Make(&Q7_NewPostRoundScreen::OnLeaderboardReply, this));
      return;
    }
  }
}

// With no server or no reply the grid is left as it is.
void Q7_NewPostRoundScreen::OnLeaderboardReply() {
  const ServerMan* server = ServerMan::GetInstance();
  const LeaderboardReply* reply = nullptr;
  if (server && server->GetLeaderboardReply(&reply) && reply) AddLeaderboardRows(*reply);
}

// Appends without clearing the grid, so a second reply's rows would follow the first's. A negative
// entry count is held to 0 and adds nothing.
void Q7_NewPostRoundScreen::AddLeaderboardRows(const LeaderboardReply& reply) {
  if (!m_SocialGrid) return;
  // Only the entries the reply holds: never past the record's 28.
  const int32_t count = std::clamp(reply.entryCount, 0, LeaderboardReply::kMaxEntries);
  for (int32_t i = 0; i < count; ++i) {
    const LeaderboardEntry& entry = reply.entries[i];
    // The service's name: at most its field, shown as it stands (no markup or picture of its own).
    const std::string raw(entry.name, strnlen(entry.name, sizeof entry.name));
    const XString name = TextMan::EscapeOutsideText(raw.c_str());
    GridItemStruct_PlayerScore cell;
    cell.name = "User";
    cell.textSizeEdge = "XSmallFont";
    cell.playerName = name.c_str();
    cell.rank = RankOfPosition(entry.position);
    cell.score = entry.score;
    (void)m_SocialGrid->CreateItem(&cell, GridList::kAppend);
  }
}

// ---- 6. The navigation ---------------------------------------------------------------------------

void Q7_NewPostRoundScreen::SetupNavigation() {
  ControlNavigationMap& nav = GetNavigation();
  for (const char* name : {"quitButton", "retryButton", "NextMissionButton"}) nav.AddEntry(name);
  nav.SetLinks("retryButton", "R", "quitButton");
  nav.SetLinks("quitButton", "LR", "retryButton", "NextMissionButton");
  nav.SetLinks("NextMissionButton", "L", "quitButton");
  nav.SetSelected("quitButton");
}
