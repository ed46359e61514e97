/*
 * Shows one team's record in a sliding panel: won, drawn, lost, killed and lost-Vunks figures for
 * single player, ranked and friendly play, or a personality text when a computer controls the
 * team. Create places the panel's edges and fills in the record, Setup keeps a copy of that
 * record, and CreateControls uses the copy to build the controls and pick the team before dropping
 * it. The rows are built first with placeholder values, and FillStats then finds the value rows by
 * their number and writes the figures. Closing runs through OnClose, which queues the opener's
 * callback.
 */
#include "VunksVUD/Screens/TeamEditor/Q7_TeamStatsPanel.h"

#include <cstdio>

#include "VunksVUD/Data/RankData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/BaseSliderControl.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_List.h"
#include "VunksVUD/Ui/Q7_MultiLineText.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

ZEL_CLASS_RECORD(Q7_TeamStatsPanel, "Q7_TeamStatsPanel", CLSID_Q7_TeamStatsPanel, &g_VunksVUDUnit, 0);
XEntityClass Q7_TeamStatsPanel::s_Class(&s_Q7_TeamStatsPanel_Record, BasePanel::StaticClass(),
                                        &ZelFactory<Q7_TeamStatsPanel>);

namespace {

using namespace TeamEditor;
using Self = Q7_TeamStatsPanel;

constexpr const char* kPanelTop = "TSTeamStatsPanelTop";
constexpr const char* kPanelBottom = "TSTeamStatsPanelBottom";
constexpr const char* kPanelLeft = "TSTeamStatsPanelLeft";
constexpr const char* kPanelRight = "TSTeamStatsPanelRight";

// The order matters: the first four kinds index the two fraction tables in CreateStatsList. kValue
// stays last because it has no entry there and shares the rectangle of the label before it.
enum RowKind { kFirstSection, kSection, kSubHeading, kLabel, kValue };
// For every kind but kValue the text is a key to look up; a value row carries literal text.
struct Row {
  RowKind kind;
  const char* text;
};
// The order must match the values array that RankValues fills, since the two are paired by
// position.
constexpr const char* kLabels[5] = {"Text.GamesWon", "Text.GamesDrawn", "Text.GamesLost", "Text.VunksKilled",
                                    "Text.VunksLost"};
// Indexed by the team's control number minus one, so control 1 takes the first key and control 5
// the last.
constexpr const char* kPersonalityKeys[5] = {"FEText.CPUPersonality1Desc", "FEText.CPUPersonality2Desc",
                                             "FEText.CPUPersonality3Desc", "FEText.CPUPersonality4Desc",
                                             "FEText.CPUPersonality5Desc"};

// The 34 rows in id order.
std::vector<Row> Rows() {
  std::vector<Row> rows;
  auto stats = [&rows] {
    for (const char* label : kLabels) {
      rows.push_back({kLabel, label});
      rows.push_back({kValue, "-1"});
    }
  };
  rows.push_back({kFirstSection, "FEXText.SinglePlayer"});
  stats();
  rows.push_back({kSection, "FEXText.MultiPlayer"});
  rows.push_back({kSubHeading, "FEText.Ranked"});
  stats();
  rows.push_back({kSubHeading, "FEText.Friendly"});
  stats();
  return rows;
}

}  // namespace

// The type code is written after the base's Reset so that it holds this panel's type at the end;
// Create and Setup both refuse a record with any other code.
void PanelStruct_TeamStats::Reset() {
  BasePanelStruct::Reset();
  closeCallback.Reset();
  teamIndex = 0;
  typeCode = kPanel_TeamStats;
}

Q7_TeamStatsPanel::Q7_TeamStatsPanel() = default;
Q7_TeamStatsPanel::~Q7_TeamStatsPanel() = default;

// Returns an empty pointer when the record is of another type or has no parent. The caller's
// record is modified: its edge names, slide edge and box style are overwritten here.
ZelPtr<Q7_TeamStatsPanel> Q7_TeamStatsPanel::Create(BasePanelStruct& record) {
  if (!record.IsOfType(kPanel_TeamStats) || record.typeCode != kPanel_TeamStats || !record.parent) return {};
  std::vector<EdgeId> edges;
  // The right edge sits at 0.825 of the screen's width and the left edge 0.65 further left, at
  // 0.175, which leaves equal space on both sides.
  edges.push_back(Relative(kPanelRight, "LEFT", "LEFT", "RIGHT", 0.825f, kHorizontal, 0.0f));
  edges.push_back(Relative(kPanelLeft, kPanelRight, "LEFT", "RIGHT", -0.65f, kHorizontal));
  edges.push_back(Relative(kPanelTop, "TopButtonGuideBottom", "MarginHeight", nullptr, -1.0f, kVertical));
  edges.push_back(Relative(kPanelBottom, "BottomButtonGuideTop", "MarginHeight", nullptr, 1.0f, kVertical));
  record.topEdge = kPanelTop;
  record.bottomEdge = kPanelBottom;
  record.leftEdge = kPanelLeft;
  record.rightEdge = kPanelRight;
  record.slideEdge = kPanelRight;
  record.boxStyle = 2;
  ZelPtr<Self> panel = BasePanel::Create<Self>(CLSID_Q7_TeamStatsPanel, kPanel_TeamStats, record);
  // The assignment replaces whatever m_Edges held, so the edges that the title and list append
  // have to be added after this point.
  if (panel) panel->m_Edges = std::move(edges);
  return panel;
}

// The type test comes first because the static_cast below relies on it. The copy in description
// lets CreateControls read the team index later without needing the caller's record.
ZelResult Q7_TeamStatsPanel::Setup(const BasePanelStruct& record) {
  if (!record.IsOfType(kPanel_TeamStats) || record.typeCode != kPanel_TeamStats) return ZEL_E_FAIL;
  const auto& r = static_cast<const PanelStruct_TeamStats&>(record);
  description = std::make_unique<PanelStruct_TeamStats>(r);
  closeCallback = r.closeCallback;
  return BasePanel::Setup(record);
}

// The title must be created before the list, whose top edge is measured from the title's bottom
// edge. The description is dropped at the end even when there was no parent screen and nothing was
// built.
void Q7_TeamStatsPanel::CreateControls() {
  BasePanel::CreateControls();
  if (GetParentScreen()) {
    CreateCloseButton();
    CreateTitleText();
    CreateStatsList();
    if (statsList && description) {
      teamIndex = static_cast<int32_t>(description->teamIndex);
      FillStats();
    }
  }
  description.reset();
}

void Q7_TeamStatsPanel::CleanUp() {
  description.reset();
  // The callback in m_Back is bound to this object, so it is removed here as well, for a panel
  // that is cleaned up without going through OnClose.
  m_Back.Remove();
  BasePanel::CleanUp();
}

void Q7_TeamStatsPanel::OnShowing() { m_Back.Replace(GenericCallback::ZeroParam<Self>::Make(&Self::OnClose, this)); }

// Both the close button and the callback held in m_Back end here, so either way out notifies the
// opener through closeCallback.
void Q7_TeamStatsPanel::OnClose() {
  QueueFrom(closeCallback, this);
  Conclude(*this, m_Back, false);
}

void Q7_TeamStatsPanel::CreateCloseButton() {
  // Static storage keeps the array valid after this method returns, since the control is given
  // only a pointer to it.
  static const int32_t kFrames[] = {15};  // kGraphicID_Back
  ScreenControlStruct_StaticGraphic close;
  close.name = kCloseName;
  close.screenIndex = GetScreenIndex();
  close.graphicIds = kFrames;
  close.graphicCount = 1;
  close.topEdge = "BottomButtonGuideTop";
  close.bottomEdge = "BottomButtonGuideBottom";
  close.leftEdge = "LeftButtonGuideLeft";
  close.rightEdge = "LeftButtonGuideRight";
  close.alignment = 4;
  close.colourSet = 9;
  close.alignWithoutEdges = 1;
  close.callback = GenericCallback::ZeroParam<Self>::Make(&Self::OnClose, this);
  closeButton = ZelPtr<Q7_StaticGraphic>(Q7_StaticGraphic::Cast(GetParentScreen()->AddControl(&close).Get()));
  if (closeButton) closeButton->SetClickSound(2);
  ControlNavigationMap& nav = GetNavigation();
  nav.AddEntry(kCloseName);
  // The slider's entry is added later, in CreateStatsList, which also sets the opposite link from
  // the slider back to this button.
  nav.SetLinks(kCloseName, "RU", kSliderName, kSliderName);
  nav.SetSelected("TeamStatsSlider,TeamStatsCloseButton");
  nav.SetShortcutButton(kCloseName, 2);
}

void Q7_TeamStatsPanel::CreateTitleText() {
  const std::string name = GetName().c_str();
  // The formatted names stay in locals because the edges and the control struct take raw pointers
  // into them; they must outlive the AddControl call.
  const XString top = Named("%sTitleTop", name.c_str()), bottom = Named("%sTitleBottom", name.c_str());
  const XString left = Named("%sTitleLeft", name.c_str()), right = Named("%sTitleRight", name.c_str());
  m_Edges.push_back(Relative(top.c_str(), kPanelTop, kPanelTop, kPanelBottom, -0.04f, kVertical));
  m_Edges.push_back(Relative(bottom.c_str(), top.c_str(), kPanelTop, kPanelBottom, -0.18f, kVertical));
  m_Edges.push_back(Relative(left.c_str(), kPanelLeft, kPanelTop, kPanelBottom, 0.04f, kHorizontal));
  m_Edges.push_back(Relative(right.c_str(), kPanelRight, kPanelLeft, kPanelRight, -0.04f, kHorizontal));
  const XString titleName = Named("%sTitle", name.c_str());
  ScreenControlStruct_StaticText title;
  title.name = titleName.c_str();
  title.screenIndex = GetScreenIndex();
  title.topEdge = top.c_str();
  title.bottomEdge = bottom.c_str();
  title.leftEdge = left.c_str();
  title.rightEdge = right.c_str();
  title.textSizeEdge = "MediumFont";
  title.text = "FEText.TSettingsTeamStats";
  title.lookUp = 1;
  title.justification = 0;
  title.colourSet = 18;
  title.boxStyle = 6;
  title.sceneBin = 28;
  titleText = ZelPtr<Q7_StaticText>(Q7_StaticText::Cast(GetParentScreen()->AddControl(&title).Get()));
}

// Builds the scrolling list, its slider, the hidden personality text over the same area, and then
// the rows. In panel heights the title ends at 0.04 + 0.18 = 0.22, so the list starts at 0.245 and
// ends 0.04 above the bottom, at 0.96.
void Q7_TeamStatsPanel::CreateStatsList() {
  BaseScreen* screen = GetParentScreen();
  const char* panel = GetName().c_str();
  const XString top = Named("%sTeamStatsTop", panel), bottom = Named("%sTeamStatsBottom", panel);
  const XString left = Named("%sTeamStatsLeft", panel), middle = Named("%sTeamStatsMiddle", panel);
  const XString right = Named("%sTeamStatsRight", panel), titleBottom = Named("%sTitleBottom", panel);
  m_Edges.push_back(Relative(top.c_str(), titleBottom.c_str(), kPanelTop, kPanelBottom, -0.025f, kVertical));
  m_Edges.push_back(Relative(bottom.c_str(), kPanelBottom, kPanelTop, kPanelBottom, 0.04f, kVertical));
  m_Edges.push_back(Relative(left.c_str(), kPanelLeft, kPanelTop, kPanelBottom, 0.04f, kHorizontal));
  m_Edges.push_back(Relative(middle.c_str(), kPanelRight, kPanelLeft, kPanelRight, -0.085f, kHorizontal));
  m_Edges.push_back(Relative(right.c_str(), kPanelRight, kPanelTop, kPanelBottom, -0.04f, kHorizontal));

  const XString listName = Named("%sTStats", panel);
  ScreenControlStruct_List list;
  list.name = listName.c_str();
  list.screenIndex = GetScreenIndex();
  list.topEdge = top.c_str();
  list.bottomEdge = bottom.c_str();
  list.leftEdge = left.c_str();
  list.rightEdge = middle.c_str();
  statsList = ZelPtr<Q7_List>(Q7_List::Cast(screen->AddControl(&list).Get()));
  ControlNavigationMap& nav = GetNavigation();
  nav.AddEntry(listName.c_str());
  nav.SetEntryOption(listName.c_str(), 1);

  ScreenControlStruct_SliderControl bar;
  bar.name = kSliderName;
  bar.screenIndex = GetScreenIndex();
  bar.topEdge = top.c_str();
  bar.bottomEdge = bottom.c_str();
  bar.leftEdge = middle.c_str();
  bar.rightEdge = right.c_str();
  bar.referenceEdge = middle.c_str();
  slider = screen->AddControl(&bar);
  // The two are connected only when both were created and the control really is a slider.
  if (auto* connection = dynamic_cast<BaseSliderControl*>(slider.Get()); connection && statsList)
    statsList->Connect(connection, true);
  nav.AddEntry(kSliderName);
  nav.SetLinks(kSliderName, "LD", kCloseName, kCloseName);

  const XString aiName = Named("%sAIText", panel);
  ScreenControlStruct_MultiLineText ai;
  ai.name = aiName.c_str();
  ai.screenIndex = GetScreenIndex();
  ai.topEdge = top.c_str();
  ai.bottomEdge = bottom.c_str();
  ai.leftEdge = left.c_str();
  ai.rightEdge = right.c_str();
  ai.textSizeEdge = "SmallFont";
  ai.text = " ";
  ai.lookUp = 0;
  personalityText = ZelPtr<Q7_MultiLineText>(dynamic_cast<Q7_MultiLineText*>(screen->AddControl(&ai).Get()));
  // It covers the list's area, so it starts hidden; FillStats shows either this text or the list.
  if (personalityText) personalityText->SetShown(false);

  if (!statsList) return;
  const XString entryLeft = Named("%sEntryLeft", panel), entryRight = Named("%sEntryRight", panel);
  const XString entryMiddle = Named("%sEntryMiddle", panel);
  m_Edges.push_back(Relative(entryLeft.c_str(), left.c_str(), "MarginHeight", nullptr, 1.0f, kHorizontal));
  m_Edges.push_back(Relative(entryRight.c_str(), middle.c_str(), "MarginHeight", nullptr, -1.0f, kHorizontal));
  m_Edges.push_back(Relative(entryMiddle.c_str(), entryRight.c_str(), left.c_str(), right.c_str(), -0.25f, kHorizontal));

  // The first row hangs from the list's floating edge and each later one from the row above, so
  // the whole column follows that edge.
  XString previousBottom(ScreenEdgeManager::GetEdgeName(statsList->GetFloatingEdge()));
  XString rowTop, rowBottom;
  const std::vector<Row> rows = Rows();
  for (uint32_t id = 0; id < rows.size(); ++id) {
    const Row& row = rows[id];
    // A value row makes no edges and keeps rowTop and rowBottom from its label, which puts both on
    // one line. The fractions are of the list's visible height: a label takes 0.03 + 0.1, so five
    // take 0.65, and all the rows together take 2.86 heights, which is why the list needs a
    // slider.
    if (row.kind != kValue) {
      static constexpr float kTopFraction[] = {0.0f, -0.09f, -0.06f, -0.03f};
      static constexpr float kBottomFraction[] = {-0.2f, -0.2f, -0.15f, -0.1f};
      rowTop = Named("%s%uTop", panel, id);
      rowBottom = Named("%s%uBottom", panel, id);
      m_Edges.push_back(Relative(rowTop.c_str(), previousBottom.c_str(), top.c_str(), bottom.c_str(),
                                 kTopFraction[row.kind], kVertical));
      m_Edges.push_back(Relative(rowBottom.c_str(), rowTop.c_str(), top.c_str(), bottom.c_str(),
                                 kBottomFraction[row.kind], kVertical));
      previousBottom = rowBottom;
    }
    const bool heading = row.kind == kFirstSection || row.kind == kSection || row.kind == kSubHeading;
    const std::string rowName = std::to_string(id);
    ScreenControlStruct_StaticText text;
    // The bare id is the control's name, and FillStats and GetRowText find the row by it.
    text.name = rowName.c_str();
    text.topEdge = rowTop.c_str();
    text.bottomEdge = rowBottom.c_str();
    text.leftEdge = row.kind == kValue ? entryMiddle.c_str() : entryLeft.c_str();
    text.rightEdge = row.kind == kLabel ? entryMiddle.c_str() : entryRight.c_str();
    text.textSizeEdge = heading ? "SmallFont" : "TinyFont";
    text.justification = row.kind == kValue ? 8 : 4;
    text.colourSet = heading ? 8 : 2;
    text.text = row.text;
    text.lookUp = row.kind == kValue ? 0 : 1;
    text.boxStyle = 0;
    text.sceneBin = 28;
    statsList->AddControl(text, screen);
  }
}

// Losses are derived as played minus won and drawn: 10 played, 4 won and 1 drawn give 5. The sum
// is 64-bit so that it cannot wrap, and counts that exceed the games played give 0 instead of a
// huge unsigned number.
void Q7_TeamStatsPanel::RankValues(const RankData& rank, uint32_t (&values)[5]) {
  const uint64_t settled = static_cast<uint64_t>(rank.GetGamesWon()) + rank.GetGamesDrawn();
  values[0] = rank.GetGamesWon();
  values[1] = rank.GetGamesDrawn();
  values[2] = settled < rank.GetGamesPlayed() ? rank.GetGamesPlayed() - static_cast<uint32_t>(settled) : 0;
  values[3] = rank.GetVunksKilled();
  values[4] = rank.GetVunksLost();
}

// Needs statsList to exist, which CreateControls checks before calling. With no such team, or with
// any of the three ranks absent, it returns early and the value rows keep their "-1".
void Q7_TeamStatsPanel::FillStats() {
  const TeamData* team = teamIndex >= 0 ? TeamAt(static_cast<uint32_t>(teamIndex)) : nullptr;
  if (!team) return;
  if (const uint32_t control = team->GetControl(); control != 0) {
    // A computer team shows its personality; a level the table does not know shows nothing.
    if (statsList) statsList->SetShown(false);
    if (personalityText) {
      personalityText->SetShown(true);
      personalityText->SetText(control <= 5 ? kPersonalityKeys[control - 1] : " ", false);
    }
    return;
  }
  const RankData* ranks[3] = {team->GetDeathMatchRank(), team->GetNetworkRank(), team->GetNetworkFriendlyRank()};
  if (!ranks[0] || !ranks[1] || !ranks[2]) return;
  // Ids of the first value row in each block of Rows. Values sit on every second row, so the
  // ranked block's vunks killed, k = 3, goes to row 14 + 6 = 20.
  static constexpr uint32_t kFirstValue[3] = {2, 14, 25};
  for (uint32_t r = 0; r < 3; ++r) {
    uint32_t values[5];
    RankValues(*ranks[r], values);
    for (uint32_t k = 0; k < 5; ++k) {
      char text[16];
      std::snprintf(text, sizeof text, "%u", values[k]);
      const std::string id = std::to_string(kFirstValue[r] + 2 * k);
      if (auto* row = Q7_StaticText::Cast(statsList->FindChild(id.c_str()))) row->SetText(text, false);
    }
  }
  statsList->SetShown(true);
  if (personalityText) personalityText->SetShown(false);
}

// Takes an id in the order of Rows, so 2 gives the single player games won. The result is empty
// when there is no list or no row of that id.
XString Q7_TeamStatsPanel::GetRowText(uint32_t row) const {
  const std::string id = std::to_string(row);
  const auto* text = statsList ? Q7_StaticText::Cast(statsList->FindChild(id.c_str())) : nullptr;
  return text ? text->GetText() : XString();
}

// Appends to the list without clearing it. The headings and the title are repeated here by hand,
// so a heading key changed in Rows must be changed here too; labels and personalities come from
// their shared arrays.
void Q7_TeamStatsPanel::CollectTextKeys(std::vector<std::string>& keys) {
  keys.insert(keys.end(), {"FEXText.SinglePlayer", "FEXText.MultiPlayer", "FEText.Ranked", "FEText.Friendly",
                           "FEText.TSettingsTeamStats"});
  keys.insert(keys.end(), std::begin(kLabels), std::end(kLabels));
  keys.insert(keys.end(), std::begin(kPersonalityKeys), std::end(kPersonalityKeys));
}
