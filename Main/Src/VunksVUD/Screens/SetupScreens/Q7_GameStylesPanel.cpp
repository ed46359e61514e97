/*
 * Shows a panel with the game styles the player has unlocked and reports the pressed one through a
 * callback. Setup takes the callbacks, the style to mark and the side edges from the record, and
 * CreateControls uses them to lay out the list, its slider and one row per style. Two numberings
 * meet here: a row's item id is the style's index in the save, while a press carries a position in
 * m_StyleList, which links the two. OnStylePressed records the choice before it queues the
 * callback. The back entry is taken in OnShowing and given up in Back, OnHidden or CleanUp.
 */
#include "VunksVUD/Screens/SetupScreens/Q7_GameStylesPanel.h"

#include <cmath>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/StringName.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/BaseSliderControl.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "XInput/DisplayMetrics.h"

ZEL_CLASS_RECORD(Q7_GameStylesPanel, "Q7_GameStylesPanel", CLSID_Q7_GameStylesPanel, &g_VunksVUDUnit, 0);
XEntityClass Q7_GameStylesPanel::s_Class(&s_Q7_GameStylesPanel_Record, BasePanel::StaticClass(),
                                         &ZelFactory<Q7_GameStylesPanel>);

namespace {

using namespace TeamEditor;
using Self = Q7_GameStylesPanel;

// These names identify the controls and also serve as keys in the navigation map, so both uses
// have to go through the same constants.
constexpr const char* kListName = "GameStyles";
constexpr const char* kSliderName = "GameStylesSlider";
constexpr const char* kBackName = "BackButton";
constexpr const char* kEdgeRight = "edge_Panel_RIGHT";
constexpr const char* kEdgeLeft = "edge_Panel_LEFT";
constexpr const char* kEdgeMiddle = "edge_Panel_MIDDLE";
constexpr const char* kEdgeTop = "edge_Panel_TOP";
constexpr const char* kEdgeBottom = "edge_Panel_BOTTOM";
constexpr int32_t kBackGraphic = 15;        // kGraphicID_Back
constexpr int32_t kFortIcon = 235;          // kGraphicID_FortIcon
constexpr int32_t kGravestoneIcon = 211;    // kGraphicID_GravestoneIcon
constexpr uint32_t kUserColourSet = 4, kSystemColourSet = 3, kStandardIcon = 9;

// Guards the static_cast in Setup. The record must be of the style-selection type and also carry
// exactly that type code, so a record derived further with its own code is refused.
bool IsStyleRecord(const BasePanelStruct* record) {
  return record && record->IsOfType(kPanel_StyleSelection) && record->typeCode == kPanel_StyleSelection;
}

const SchemeData* StyleAt(uint32_t i) {
  const SaveGameData* save = Save();
  return save ? DataElement<SchemeData>(save->m_Scheme, i) : nullptr;
}

// Gives an empty text instead of a null pointer when the style or its name record is missing, so
// callers can use the result as a string directly.
const char* StoredName(const SchemeData* style) {
  const StringName* name = style ? style->GetSchemeName() : nullptr;
  return name ? name->GetName().c_str() : "";
}

}  // namespace

void PanelStruct_StyleSelection::Reset() {
  // The base reset comes first, because the lines below replace some of the base record's own
  // fields. Without the type code set here, Create and Setup would refuse the record.
  BasePanelStruct::Reset();
  slideMode = 0;
  boxStyle = 1;
  typeCode = kPanel_StyleSelection;
  extra = nullptr;
  noTextCallback.Reset();
  choiceCallback.Reset();
  // -1 stands for no style; CreateControls then marks no row.
  initialSelection = -1;
}

Q7_GameStylesPanel::Q7_GameStylesPanel() = default;
Q7_GameStylesPanel::~Q7_GameStylesPanel() = default;

ZelPtr<Q7_GameStylesPanel> Q7_GameStylesPanel::Create(BasePanelStruct* record) {
  if (!IsStyleRecord(record)) return {};
  return BasePanel::Create<Self>(CLSID_Q7_GameStylesPanel, kPanel_StyleSelection, *record);
}

// Runs before CreateControls, which depends on the sides kept here. A record of the wrong type is
// turned away before the base class sees it.
ZelResult Q7_GameStylesPanel::Setup(const BasePanelStruct& record) {
  if (!IsStyleRecord(&record)) return ZEL_E_FAIL;
  if (BasePanel::Setup(record) != ZEL_OK) return ZEL_E_FAIL;
  const auto& r = static_cast<const PanelStruct_StyleSelection&>(record);
  m_ChoiceCallback = r.choiceCallback;
  m_NoTextCallback = r.noTextCallback;
  m_CurrentId = r.initialSelection;
  // The order top, bottom, left, right is what CreateControls counts on: m_Sides[3] is the right
  // side. A side left null becomes an empty name.
  const char* sides[4] = {r.topEdge, r.bottomEdge, r.leftEdge, r.rightEdge};
  for (uint32_t i = 0; i < 4; ++i) m_Sides[i] = XString(sides[i] ? sides[i] : "");
  return ZEL_OK;
}

void Q7_GameStylesPanel::BuildStyleList() {
  // The selected name is text taken from the list, so it is cleared before the old list is
  // replaced.
  m_SelectedName = nullptr;
  m_StyleList = std::make_unique<TextIdList>();
  ListUnlockedStyles(*m_StyleList);
}

// Stores each style's index in the save as its id, so locked styles leave gaps: if index 1 of four
// is locked, positions 0, 1 and 2 hold the ids 0, 2 and 3. Without a save or common data nothing
// is added.
void Q7_GameStylesPanel::ListUnlockedStyles(TextIdList& list) {
  const SaveGameData* save = Save();
  const CommonGameData* data = CommonGameData::GetInstance();
  if (!save || !data) return;
  for (uint32_t i = 0; i < save->m_Scheme.GetCount(); ++i)
    if (const SchemeData* style = StyleAt(i); style && data->IsLockFlagSet(style->GetLockedLevel()))
      list.Add(StoredName(style), static_cast<int32_t>(i));
}

void Q7_GameStylesPanel::CreateControls() {
  BasePanel::CreateControls();
  BaseScreen* screen = GetParentScreen();
  if (!screen) return;

  // Static because the record holds only a pointer to the array.
  static const int32_t kFrames[] = {kBackGraphic};
  ScreenControlStruct_StaticGraphic back;
  back.name = kBackName;
  back.screenIndex = GetScreenIndex();
  back.topEdge = "BottomButtonGuideTop";
  back.bottomEdge = "BottomButtonGuideBottom";
  back.leftEdge = "LeftButtonGuideLeft";
  back.rightEdge = "LeftButtonGuideRight";
  back.graphicIds = kFrames;
  back.graphicCount = 1;
  back.sceneBin = 31;
  back.colourSet = kStandardIcon;
  back.alignment = 4;
  back.introType = 0;
  back.introMinMs = back.introMaxMs = 0;
  back.dropShadow = 1;
  back.callback = GenericCallback::ZeroParam<Self>::Make(&Self::Back, this);
  screen->AddControl(&back);

  // The styles have to be listed before the rows are made, as the loops below walk m_StyleList.
  BuildStyleList();

  // The list fills the panel inside a margin; the slider takes 9 % of its width on the right.
  m_Edges.clear();
  m_Edges.push_back(Relative(kEdgeRight, m_Sides[3].c_str(), "MarginHeight", nullptr, -1.0f, kHorizontal));
  m_Edges.push_back(Relative(kEdgeLeft, m_Sides[2].c_str(), "MarginHeight", nullptr, 1.0f, kHorizontal));
  m_Edges.push_back(Relative(kEdgeMiddle, kEdgeRight, m_Sides[3].c_str(), m_Sides[2].c_str(), -0.09f, kHorizontal));
  m_Edges.push_back(Relative(kEdgeTop, m_Sides[0].c_str(), "MarginHeight", nullptr, -1.0f, kVertical));
  m_Edges.push_back(Relative(kEdgeBottom, m_Sides[1].c_str(), "MarginHeight", nullptr, 1.0f, kVertical));

  // Only the size of the margin matters for the spacing, so its sign is dropped.
  const float margin = std::fabs(ScreenEdgeManager::FindEdgePosition("MarginHeight"));
  const float wide = Distance("RIGHT", "LEFT"), high = Distance("TOP", "BOTTOM");
  ScreenControlStruct_GridBox list;
  list.name = kListName;
  list.screenIndex = GetScreenIndex();
  list.topEdge = kEdgeTop;
  list.bottomEdge = kEdgeBottom;
  list.leftEdge = kEdgeLeft;
  list.rightEdge = kEdgeMiddle;
  list.textSize = list.subTextSize = 10.0f;
  list.textSizeEdge = "MediumFont";
  list.sceneBin = 27;
  list.colourSet = 0;
  list.sizingMode = 2;
  list.columns = 1.0f;
  list.rowsOrAspect = 0.135f;
  // Turns the margin from edge units into display units: its share of the whole width, times 1.5,
  // times the display's width. With a margin of 0.05, a width of 2 and a display of 1000 that
  // gives 37.5. A width of zero gives no spacing instead of a division by zero.
  list.horizontalSpacing = wide > 0 ? margin / wide * 1.5f * GetDisplayWidth() : 0.0f;
  list.verticalSpacing = high > 0 ? margin / high * 0.7f * GetDisplayHeight() : 0.0f;
  list.scrollDirection = 1;
  list.boxStyle = 0;
  m_List = screen->AddControl(&list);

  ScreenControlStruct_SliderControl slider;
  slider.name = kSliderName;
  slider.screenIndex = GetScreenIndex();
  slider.topEdge = kEdgeTop;
  slider.bottomEdge = kEdgeBottom;
  slider.leftEdge = kEdgeMiddle;
  slider.rightEdge = kEdgeRight;
  slider.referenceEdge = kEdgeMiddle;
  slider.sceneBin = 27;
  const ZelPtr<BaseWindow> bar = screen->AddControl(&slider);
  GridList* grid = GetList();
  // The slider is connected only if the control made really is a slider and the list exists.
  if (auto* connection = dynamic_cast<BaseSliderControl*>(bar.Get()); connection && grid)
    grid->Connect(connection, true);

  if (grid) {
    // The player's styles first, then the built-in ones, each in the save's order.
    for (uint32_t pass = 0; pass < 2; ++pass) {
      const bool builtIn = pass == 1;
      for (uint32_t k = 0; k < m_StyleList->GetCount(); ++k) {
        const int32_t index = m_StyleList->GetId(k);
        const SchemeData* style = StyleAt(static_cast<uint32_t>(index));
        if (!style || style->GetReadOnly() != builtIn) continue;
        GridItemStruct_IconText row;
        row.name = m_StyleList->GetText(k);
        row.text = m_StyleList->GetText(k);
        // A built-in style's name is a text key and is looked up; a player's name is shown as
        // typed.
        row.lookUp = builtIn ? 1 : 0;
        row.itemId = static_cast<uint32_t>(index);
        // Binds the position in m_StyleList, not the row's place on screen, because the two passes
        // make those differ. The item id above is the save index instead.
        row.tapCallback = FE::Bind(&Self::OnStylePressed, this, static_cast<int>(k), ZelPtr<GridList>(grid));
        row.holdMs = 2000;
        row.boxStyle = 6;
        row.rotationMin = -0.02f;
        row.rotationMax = 0.02f;
        row.colourSet = builtIn ? kSystemColourSet : kUserColourSet;
        row.textSize = row.subTextSize = 10.0f;
        row.iconGraphicId = style->GetGameType() != 0 ? kFortIcon : kGravestoneIcon;
        row.placement = 1;
        row.iconScale = 1.0f;
        row.iconRotation = 0.0f;
        row.justification = 4;
        row.sponsorGraphicId = -1;
        row.markerCorner = 2;
        row.markerScale = 0.75f;
        grid->CreateItem(&row, 255);
      }
    }
    // The style to mark may be missing from the list, for instance because it is locked; then no
    // row is found and none is selected.
    if (m_CurrentId != -1)
      if (BaseGridItem* row = grid->FindItemById(static_cast<uint32_t>(m_CurrentId))) {
        row->SetSelected(true);
        grid->SelectItemById(static_cast<uint32_t>(m_CurrentId));
      }
  }

  ControlNavigationMap& nav = GetNavigation();
  nav.AddEntry(kListName);
  nav.AddEntry(kBackName);
  nav.SetLinks(kListName, "L", kBackName);
  nav.SetLinks(kBackName, "R", kListName);
  nav.SetSelected(kListName);
  nav.SetShortcutButton(kBackName, 2);
}

// Gives up the back entry first, so that the back key no longer leads to a panel being taken
// apart, then lets go of what this class holds before the base class cleans up.
void Q7_GameStylesPanel::CleanUp() {
  m_Back.Remove();
  m_ChoiceCallback.Reset();
  m_NoTextCallback.Reset();
  m_List.Reset();
  m_Edges.clear();
  BasePanel::CleanUp();
}

void Q7_GameStylesPanel::OnShowing() {
  if (!FrontendMan::GetInstance()) {
    m_Back = BackEntry();
    return;
  }
  m_Back.Replace(GenericCallback::ZeroParam<Self>::Make(&Self::Back, this));
}

// Covers a panel hidden by other means than Back, which would otherwise leave its back entry in
// place.
void Q7_GameStylesPanel::OnHidden() { m_Back.Remove(); }

void Q7_GameStylesPanel::OnStylePressed(int index, ZelPtr<GridList> list) {
  if (!m_StyleList || index < 0) return;
  const uint32_t k = static_cast<uint32_t>(index);
  m_SelectedName = m_StyleList->GetText(k);
  m_SelectedId = m_StyleList->GetId(k);
  // A position that yields no text goes to m_NoTextCallback. The name and id are stored before
  // queueing so that they are in place when the callback runs.
  const ZelPtr<FrontEndCallback>& callback = m_SelectedName ? m_ChoiceCallback : m_NoTextCallback;
  QueueFrom(callback, this);
  if (GridList* grid = list.Get()) {
    if (BaseGridItem* row = grid->FindItemById(static_cast<uint32_t>(m_SelectedId))) row->SetSelected(true);
    if (m_CurrentId != -1)
      if (BaseGridItem* row = grid->FindItemById(static_cast<uint32_t>(m_CurrentId))) row->SetSelected(false);
  }
}

// Serves both the back button and the back entry. It only hides the panel and plays the sound; no
// choice is reported.
void Q7_GameStylesPanel::Back() {
  if (BaseScreen* screen = GetParentScreen()) screen->HidePanel(GetScreenIndex());
  if (FrontendMan* man = FrontendMan::GetInstance()) {
    m_Back.Remove();
    man->PlayNegativeSound();
  }
}

GridList* Q7_GameStylesPanel::GetList() const { return GridList::Cast(m_List.Get()); }
