/*
 * Builds a sliding list of saved teams and reports the player's pick to whoever opened it. Create
 * checks the record and makes the edges, Setup copies the caller's wishes into members, and
 * CreateControls lays out title, list, slider and backdrop before FillTeamList adds the cells.
 * Presses on a cell come back through callbacks bound to this panel. Cell ids, excluded entries
 * and the reported index are all positions in the saved list, so OnTeamDeleted has to renumber the
 * first two when a team goes. The caller hears of results through its index pointer and through
 * queued callbacks.
 */
#include "VunksVUD/Screens/TeamEditor/Q7_TeamSelectionPanel.h"

#include <cstdio>
#include <cstring>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Screens/Q7_TeamGridItem.h"
#include "VunksVUD/Screens/TeamEditor/Q7_DeleteTeamPanel.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/SliderControl.h"
#include "XInput/DisplayMetrics.h"
#include "XBase/XLog.h"

ZEL_CLASS_RECORD(Q7_TeamSelectionPanel, "Q7_TeamSelectionPanel", CLSID_Q7_TeamSelectionPanel, &g_VunksVUDUnit, 0);
XEntityClass Q7_TeamSelectionPanel::s_Class(&s_Q7_TeamSelectionPanel_Record, BasePanel::StaticClass(),
                                            &ZelFactory<Q7_TeamSelectionPanel>);

namespace {

using namespace TeamEditor;
using Self = Q7_TeamSelectionPanel;
using Record = PanelStruct_TeamSelection;

constexpr const char* kPanelTop = "TS_PanelTop";
constexpr const char* kPanelBottom = "TS_PanelBottom";
constexpr const char* kMarker = "TS_LeftEdgeMarker";
constexpr const char* kPanelLeft = "TS_PanelLeft";
constexpr const char* kPanelRight = "TS_PanelRight";
constexpr const char* kListName = "TeamList";
constexpr const char* kExitName = "ExitButton";
constexpr int32_t kBackGraphic = 15;  // kGraphicID_Back
constexpr uint32_t kUserColourSet = 4, kSystemColourSet = 3, kTitleColourSet = 18;

}  // namespace

void PanelStruct_TeamSelection::Reset() {
  BasePanelStruct::Reset();
  typeCode = kPanel_TeamSelection;
  screenIndex = kScreenIndex_None;
  transitionMs = 150;
  boxStyle = 0;
  modal = 0;
  removeWhenHidden = 1;
  closeButton = 0;
  secondFlag = 1;
  closeCallback.Reset();
  chosenCallback.Reset();
  spareCallback.Reset();
  deletedCallback.Reset();
  // With both bits set a team is listed whether or not it plays in the current match; a record
  // with neither bit would list nothing.
  optionBits = kInMatch | kNotInMatch;
  chosenIndex = nullptr;
  // -1 marks a free entry, which FillTeamList and OnTeamDeleted pass over.
  for (int32_t& e : excluded) e = -1;
  // Create measures both fractions against the screen's height, not its width. The panel comes to
  // rest with its left edge 0.4 of the height left of centre and is 0.8 wide, so it ends 0.4 right
  // of centre. Changing one of the two without the other moves the panel off centre.
  leftMarkerFraction = -0.4f;
  widthFraction = 0.8f;
  slideFraction = -1.0f;
  title = nullptr;
  titleIsKey = 1;
}

Q7_TeamSelectionPanel::Q7_TeamSelectionPanel() = default;
Q7_TeamSelectionPanel::~Q7_TeamSelectionPanel() = default;

ZelPtr<Q7_TeamSelectionPanel> Q7_TeamSelectionPanel::Create(BasePanelStruct& record) {
  // IsOfType answers for the record's class while typeCode is a plain field that can be changed
  // after construction, so both must name this panel before the record is cast.
  if (!record.IsOfType(kPanel_TeamSelection) || record.typeCode != kPanel_TeamSelection) return {};
  const auto& own = static_cast<const Record&>(record);
  // The edges are made before the panel, because the record has to name them by the time the base
  // sets the panel up.
  std::vector<EdgeId> edges;
  edges.push_back(Relative(kPanelTop, "TOP", "TOP", "BOTTOM", -0.05f, kVertical));
  edges.push_back(Relative(kPanelBottom, "BOTTOM", "TOP", "BOTTOM", 0.1f, kVertical));
  edges.push_back(Relative(kMarker, "CENTER_X", "TOP", "BOTTOM", own.leftMarkerFraction, kHorizontal));
  // With a multiplier of 0 this edge lies at RIGHT_OFF; at 1 the fraction of -1 brings it all the
  // way back to the marker. With RIGHT_OFF at 1100 and the marker at 200 it travels from 1100 to
  // 200. The right edge is measured from this one, so the panel keeps its width while it slides.
  edges.push_back(Relative(kPanelLeft, "RIGHT_OFF", kMarker, "RIGHT_OFF", own.slideFraction, kHorizontal, 0.0f));
  edges.push_back(Relative(kPanelRight, kPanelLeft, "TOP", "BOTTOM", own.widthFraction, kHorizontal));
  record.topEdge = kPanelTop;
  record.bottomEdge = kPanelBottom;
  record.leftEdge = kPanelLeft;
  record.rightEdge = kPanelRight;
  record.slideEdge = kPanelLeft;
  ZelPtr<Self> panel = BasePanel::Create<Self>(CLSID_Q7_TeamSelectionPanel, kPanel_TeamSelection, record);
  if (panel) panel->m_Edges = std::move(edges);
  return panel;
}

ZelResult Q7_TeamSelectionPanel::Setup(const BasePanelStruct& record) {
  if (!record.IsOfType(kPanel_TeamSelection) || record.typeCode != kPanel_TeamSelection) return ZEL_E_FAIL;
  if (BasePanel::Setup(record) != ZEL_OK) return ZEL_E_FAIL;
  const auto& r = static_cast<const Record&>(record);
  m_HasCloseButton = r.closeButton != 0;
  m_SecondFlag = r.secondFlag != 0;
  // Without the back arrow the caller's close callback is not taken over, so m_CloseCallback stays
  // empty even though the pad's back button can still run OnClose.
  if (m_HasCloseButton) m_CloseCallback = r.closeCallback;
  m_DeletedCallback = r.deletedCallback;
  m_ChosenCallback = r.chosenCallback;
  m_OptionBits = r.optionBits;
  for (uint32_t i = 0; i < Record::kExcluded; ++i) m_Excluded[i] = r.excluded[i];
  m_Title = XString();
  if (r.title && *r.title) {
    // The key is resolved once, here. If the lookup yields nothing, or there is no TextMan, the
    // raw string becomes the title. An empty m_Title afterwards therefore means that the record
    // gave no title, which is what CreateControls tests.
    if (r.titleIsKey)
      if (TextMan* text = TextMan::GetInstance()) m_Title = text->GetTextOrEmpty(r.title);
    if (m_Title.IsEmpty()) m_Title = XString(r.title);
  }
  m_ChosenIndex = r.chosenIndex;
  return ZEL_OK;
}

void Q7_TeamSelectionPanel::CreateControls() {
  BasePanel::CreateControls();
  BaseScreen* screen = GetParentScreen();
  if (screen) {
    const float d = GetDisplayHeight() / 80.0f;
    auto keep = [this](EdgeId id) { m_Edges.push_back(id); };
    const bool titled = !m_Title.IsEmpty();
    keep(Relative("TS_SafeBottom", kPanelBottom, kPanelTop, kPanelBottom, 0.0f, kVertical));
    keep(Relative("TS_TitleLeft", kPanelLeft, kPanelTop, kPanelBottom, 0.05f, kHorizontal));
    keep(Relative("TS_TitleRight", kPanelRight, kPanelTop, kPanelBottom, -0.05f, kHorizontal));
    // Either branch must make TS_TitleBottom, because the list and its backdrop are placed from
    // it. It lies 0.14 of the panel's height below the top with a title and 0.05 without one, and
    // the list gains the difference.
    if (titled) {
      keep(Relative("TS_TitleTop", kPanelTop, kPanelTop, kPanelBottom, 0.0f, kVertical));
      keep(Relative("TS_TitleBottom", "TS_TitleTop", kPanelTop, kPanelBottom, -0.14f, kVertical));
    } else {
      keep(Relative("TS_TitleBottom", kPanelTop, kPanelTop, kPanelBottom, -0.05f, kVertical));
    }
    keep(Relative("TS_TeamsLeft", kPanelLeft, kPanelTop, kPanelBottom, 0.1f, kHorizontal));
    keep(Relative("TS_TeamsRight", kPanelRight, kPanelTop, kPanelBottom, -0.1f, kHorizontal));
    // Divides the row between list and slider: of a width of 500 the slider gets the right-hand 60
    // and the list the remaining 440.
    keep(Relative("TS_TeamsMiddle", "TS_TeamsRight", "TS_TeamsLeft", "TS_TeamsRight", -0.12f, kHorizontal));
    // On a display 640 high d is 8, so the cells start 8 from the title's bottom edge and the
    // backdrop only 4, which leaves a rim of the box showing above the first cell.
    keep(FixedOffset("TS_TeamsTop", "TS_TitleBottom", kVertical, -d));
    keep(FixedOffset("TS_TeamsBottom", "TS_SafeBottom", kVertical, -d));
    keep(Relative("TS_BackLeft", kPanelLeft, kPanelTop, kPanelBottom, 0.1f, kHorizontal));
    keep(Relative("TS_BackRight", kPanelRight, kPanelTop, kPanelBottom, -0.1f, kHorizontal));
    keep(FixedOffset("TS_BackTop", "TS_TitleBottom", kVertical, -d / 2.0f));
    keep(FixedOffset("TS_BackBottom", "TS_SafeBottom", kVertical, -d));

    if (m_HasCloseButton) {
      static const int32_t kFrames[] = {kBackGraphic};
      ScreenControlStruct_StaticGraphic exit;
      exit.name = kExitName;
      exit.screenIndex = GetScreenIndex();
      exit.topEdge = "BottomButtonGuideTop";
      exit.bottomEdge = "BottomButtonGuideBottom";
      exit.leftEdge = "LeftButtonGuideLeft";
      exit.rightEdge = "LeftButtonGuideRight";
      exit.sceneBin = 28;
      exit.graphicIds = kFrames;
      exit.graphicCount = 1;
      exit.alignment = 4;
      exit.callback = GenericCallback::ZeroParam<Self>::Make(&Self::OnClose, this);
      screen->AddControl(&exit);
    }
    if (titled) {
      ScreenControlStruct_StaticText title;
      title.name = "TitleBox";
      title.screenIndex = GetScreenIndex();
      title.topEdge = "TS_TitleTop";
      title.bottomEdge = "TS_TitleBottom";
      title.leftEdge = "TS_TitleLeft";
      title.rightEdge = "TS_TitleRight";
      title.text = m_Title.c_str();
      // m_Title already holds the finished text, so it must not be looked up as a key a second
      // time.
      title.lookUp = 0;
      title.textSizeEdge = "MediumFont";
      title.colourSet = kTitleColourSet;
      title.sceneBin = 27;
      screen->AddControl(&title);
    }
    ScreenControlStruct_GridBox list;
    list.name = kListName;
    list.screenIndex = GetScreenIndex();
    list.topEdge = "TS_TeamsTop";
    list.bottomEdge = "TS_TeamsBottom";
    list.leftEdge = "TS_TeamsLeft";
    list.rightEdge = "TS_TeamsMiddle";
    list.textSizeEdge = "MediumFont";
    list.sceneBin = 27;
    list.columns = 1.0f;
    list.rowsOrAspect = 0.3f;
    list.sizingMode = 2;
    list.horizontalSpacing = GetDisplayWidth() / 80.0f;
    list.verticalSpacing = GetDisplayHeight() / 60.0f;
    list.scrollDirection = 1;
    list.boxStyle = 0;
    m_TeamList = screen->AddControl(&list);

    ScreenControlStruct_SliderControl slider;
    slider.name = "TS_Slider";
    slider.screenIndex = GetScreenIndex();
    slider.topEdge = "TS_TeamsTop";
    slider.bottomEdge = "TS_TeamsBottom";
    slider.leftEdge = "TS_TeamsMiddle";
    slider.rightEdge = "TS_TeamsRight";
    slider.referenceEdge = "TS_TeamsMiddle";
    slider.sceneBin = 27;
    const ZelPtr<BaseWindow> bar = screen->AddControl(&slider);
    // Connecting needs both controls, so it waits until the slider exists too. If either was not
    // made, or the bar is not a slider, the step is left out.
    if (auto* connection = dynamic_cast<BaseSliderControl*>(bar.Get()); connection && GetTeamList())
      GetTeamList()->Connect(connection, true);

    ScreenControlStruct_Box background;
    background.name = "TS_Background";
    background.screenIndex = GetScreenIndex();
    background.topEdge = "TS_BackTop";
    background.bottomEdge = "TS_BackBottom";
    background.leftEdge = "TS_BackLeft";
    background.rightEdge = "TS_BackRight";
    background.boxStyle = 2;
    background.sceneBin = 26;
    screen->AddControl(&background);

    // The cells go into m_TeamList, so this has to follow the grid box, and the rule after it has
    // to follow the cells whose delete button it may take away.
    FillTeamList(true);
    ApplyOnlyTeamRule();
  }
  ControlNavigationMap& nav = GetNavigation();
  nav.AddEntry(kListName);
  nav.AddEntry(kExitName);
  // Each letter gives the direction for the target at the same place in the arguments: here left
  // and down both lead from the list to the back arrow, and up and right lead back.
  nav.SetLinks(kListName, "LD", kExitName, kExitName);
  nav.SetLinks(kExitName, "UR", kListName, kListName);
  nav.SetSelected(kListName);
  nav.SetShortcutButton(kExitName, 2);
}

void Q7_TeamSelectionPanel::CleanUp() {
  // The back entry calls into this panel, so it has to go before the base takes the panel down.
  m_Back.Remove();
  BasePanel::CleanUp();
}

void Q7_TeamSelectionPanel::OnShowing() {
  // The pad's back button ends in the same OnClose as the arrow on the screen, so both ways out
  // behave alike.
  m_Back.Replace(GenericCallback::ZeroParam<Self>::Make(&Self::OnClose, this));
}

// Teams are matched by name, with case counting, and not by index or pointer. A team without a
// name never counts as being in the match, and without game data no team does.
bool Q7_TeamSelectionPanel::IsInMatch(const TeamData& team) const {
  const char* name = team.GetTeamName().c_str();
  if (!*name) return false;
  const CommonGameData* data = CommonGameData::GetInstance();
  const GameData* game = data ? data->GetGameData() : nullptr;
  for (uint32_t i = 0; game && i < game->m_Team.GetCount(); ++i)
    if (const TeamData* other = DataElement<TeamData>(game->m_Team, i);
        other && !other->GetTeamName().IsEmpty() && std::strcmp(other->GetTeamName().c_str(), name) == 0)
      return true;
  return false;
}

// Walks the saved list twice, so that the player's own teams come first and the default ones after
// them, each group in saved order. A team is counted before build is looked at, so a call with
// false gives the same number without adding cells; without a list the answer is 0 in either case.
uint32_t Q7_TeamSelectionPanel::FillTeamList(bool build) {
  GridList* list = GetTeamList();
  if (!list) return 0;
  uint32_t passed = 0;
  for (uint32_t pass = 0; pass < 2; ++pass) {
    const bool defaults = pass == 1;
    if (defaults && (m_OptionBits & Record::kNoDefaultTeams)) break;
    for (uint32_t i = 0; i < TeamSlots(); ++i) {
      TeamData* team = TeamAt(i);
      if (!team || team->GetDefaultTeam() != defaults) continue;
      // The team's own situation picks the bit that must be set: a team in the match needs
      // kInMatch, any other kNotInMatch.
      if (!(m_OptionBits & (IsInMatch(*team) ? Record::kInMatch : Record::kNotInMatch))) continue;
      bool excluded = false;
      // The sign is tested before the cast, since a free entry of -1 would otherwise turn into a
      // huge index.
      for (int32_t e : m_Excluded) excluded = excluded || (e >= 0 && static_cast<uint32_t>(e) == i);
      if (excluded) continue;
      ++passed;
      if (!build) continue;
      GridItemStruct_Team cell;
      cell.name = team->GetTeamName().c_str();
      // The id is the position in the saved list, not the row on screen, and the two differ as
      // soon as a team is filtered out. OnTeamDeleted finds the cell by this id.
      cell.itemId = i;
      cell.team = ZelPtr<TeamData>(team);
      cell.tapCallback = GenericCallback::OneParam<Self, TeamData*>::Make(&Self::OnTeamChosen, this, team);
      cell.colourSet = defaults ? kSystemColourSet : kUserColourSet;
      cell.rotationMin = -0.01f;
      cell.rotationMax = 0.01f;
      cell.showFort = (m_OptionBits & Record::kFortButton) ? 1 : 0;
      cell.showGravestone = (m_OptionBits & Record::kGravestone) ? 1 : 0;
      if (m_OptionBits & Record::kDeleteButton)
        cell.deleteCallback = GenericCallback::OneParam<Self, TeamData*>::Make(&Self::OnDeletePressed, this, team);
      if (m_OptionBits & Record::kInfoButton)
        cell.infoCallback = GenericCallback::OneParam<Self, TeamData*>::Make(&Self::OnInfoPressed, this, team);
      list->CreateItem(&cell);
    }
  }
  return passed;
}

// With a single saved team its cell, if listed at all, is at position 0, and an empty callback
// replaces its delete action. It has to run after filling and again after each deletion, because
// either can leave just one team.
void Q7_TeamSelectionPanel::ApplyOnlyTeamRule() {
  GridList* list = GetTeamList();
  if (!list || TeamCount() != 1) return;
  if (Q7_TeamGridItem* cell = Q7_TeamGridItem::Cast(list->GetItem(0))) cell->SetDeleteCallback({});
}

void Q7_TeamSelectionPanel::OnClose() {
  Conclude(*this, m_Back, false);
  QueueFrom(m_CloseCallback, this);
}

void Q7_TeamSelectionPanel::OnTeamChosen(TeamData* team) {
  if (BaseScreen* screen = GetParentScreen()) {
    if (m_ChosenIndex) {
      // The index is looked up by name at the moment of the press, so an earlier deletion that
      // moved the team up the list cannot leave it stale. It must be stored before the chosen
      // callback is queued, because that callback reads it; a null team gives kNoTeam.
      const uint32_t index = team ? FindTeamByName(team->GetTeamName().c_str()) : kNoTeam;
      *m_ChosenIndex = index;
    }
    QueueFrom(m_ChosenCallback, this);
    screen->HidePanel(GetScreenIndex());
  }
  if (FrontendMan* man = FrontendMan::GetInstance()) {
    m_Back.Remove();
    man->PlayCursorSelectSound();
  }
}

void Q7_TeamSelectionPanel::OnDeletePressed(TeamData* team) {
  BaseScreen* screen = GetParentScreen();
  if (!screen || !team) return;
  const uint32_t index = FindTeamByName(team->GetTeamName().c_str());
  if (index == kNoTeam) return;  // the team is gone already: nothing to delete
  PanelStruct_DeleteTeam record;
  record.name = "Delete Team";
  record.teamIndex = static_cast<int32_t>(index);
  // The index is bound now, while the team is still in the list, so OnTeamDeleted receives the
  // position the team had before it was removed.
  record.finishedCallback = GenericCallback::OneParam<Self, uint32_t>::Make(&Self::OnTeamDeleted, this, index);
  screen->AddPanelToScreen<Q7_DeleteTeamPanel>(record);
}

void Q7_TeamSelectionPanel::OnInfoPressed(TeamData* team) {
  // Names come from saves and other players: an argument, never a format.
  if (team)
    ZelLogDebugLine("Info button for Team pressed for team %s\n", team->GetTeamName().c_str());
  else
    ZelLogDebugLine("Info button for Team pressed but no team found\n");
}

void Q7_TeamSelectionPanel::OnTeamDeleted(uint32_t index) {
  if (GridList* list = GetTeamList()) {
    list->RemoveItemById(index);
    // The saved list closes up behind a deleted team, so higher ids drop by one: after deleting 2,
    // cells 3 and 4 become 2 and 3. The deleted cell has to leave first, or two cells would end up
    // with the id 2.
    for (uint32_t i = 0; i < list->GetItemCount(); ++i)
      if (BaseGridItem* cell = list->GetItem(i); cell && cell->GetId() >= static_cast<int32_t>(index))
        cell->SetId(cell->GetId() - 1);
  }
  // The excluded entries follow the same shift. With {1, 2, 5, -1} and team 2 deleted they become
  // {1, -1, 4, -1}, so each remaining entry still means the same team.
  for (int32_t& e : m_Excluded) {
    if (e < 0) continue;
    if (static_cast<uint32_t>(e) == index)
      e = -1;
    else if (static_cast<uint32_t>(e) > index)
      --e;
  }
  ApplyOnlyTeamRule();
  QueueFrom(m_DeletedCallback, this);
}

GridList* Q7_TeamSelectionPanel::GetTeamList() const { return GridList::Cast(m_TeamList.Get()); }
