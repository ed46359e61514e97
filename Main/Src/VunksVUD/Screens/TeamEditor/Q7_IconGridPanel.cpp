/*
 * Turns an icon grid record into live controls, then handles selection and closing. Setup takes a
 * copy of the record, and CreateControls reads that copy to build the back button, title, grid
 * with slider and cells in that order before dropping it, so the building methods may run only
 * while the copy exists. The pieces refer to one another through edge and control names derived
 * from the panel's own name. Afterwards the panel works from its control pointers, the saved
 * selection callback and selectedId, which SelectButton and SetButtonEnabled update and Close does
 * not touch.
 */
#include "VunksVUD/Screens/TeamEditor/Q7_IconGridPanel.h"

#include <string>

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
#include "VunksVUD/Vunks/Q7_VunkGridItem.h"

ZEL_CLASS_RECORD(Q7_IconGridPanel, "Q7_IconGridPanel", CLSID_Q7_IconGridPanel, &g_VunksVUDUnit, 0);
XEntityClass Q7_IconGridPanel::s_Class(&s_Q7_IconGridPanel_Record, BasePanel::StaticClass(),
                                       &ZelFactory<Q7_IconGridPanel>);

namespace {

using namespace TeamEditor;
using Self = Q7_IconGridPanel;
using Info = PanelStruct_IconGrid::ButtonInfo;

constexpr uint32_t kTitleColourSet = 18, kIconColourSet = 9, kCellColourSet = 2;
constexpr uint8_t kTitleLayer = 28;

// Reads an edge's position at the moment of the call, so the result is a plain number that does
// not follow the edge if it moves later.
float PositionOf(const char* edge) { return ScreenEdgeManager::GetEdgePosition(ScreenEdgeManager::FindEdge(edge)); }

}  // namespace

// The base is reset first so that the grid's own transition time and type code, set afterwards,
// are the ones that stay.
void PanelStruct_IconGrid::Reset() {
  BasePanelStruct::Reset();
  transitionMs = 150;
  title = nullptr;
  cellsAcross = 1.0f;
  cellAspect = 1.0f;
  buttonCount = 0;
  buttons = nullptr;
  horizontal = false;
  selectionCallback.Reset();
  margin = 0;
  titleGap = 0;
  spacing = 0.05f;
  titleHeight = 0;
  initialSelection = 0;
  typeCode = kPanel_IconGrid;
}

// The type code comes across with the base part. A field added to the record needs a line here and
// one in Reset; without the line here the panel's copy would keep the default from Reset, whatever
// the owner had filled in.
void PanelStruct_IconGrid::CopyGridFields(const PanelStruct_IconGrid& other) {
  BasePanelStruct::operator=(other);
  title = other.title;
  cellsAcross = other.cellsAcross;
  cellAspect = other.cellAspect;
  buttonCount = other.buttonCount;
  buttons = other.buttons;
  horizontal = other.horizontal;
  selectionCallback = other.selectionCallback;
  margin = other.margin;
  titleGap = other.titleGap;
  spacing = other.spacing;
  titleHeight = other.titleHeight;
  initialSelection = other.initialSelection;
}

Q7_IconGridPanel::Q7_IconGridPanel() = default;
Q7_IconGridPanel::~Q7_IconGridPanel() = default;

// A record of another kind is turned away before any panel object is made.
ZelPtr<Q7_IconGridPanel> Q7_IconGridPanel::Create(BasePanelStruct& record) {
  if (!record.IsOfType(kPanel_IconGrid)) return {};
  return BasePanel::Create<Self>(CLSID_Q7_IconGridPanel, kPanel_IconGrid, record);
}

ZelResult Q7_IconGridPanel::Setup(const BasePanelStruct& record) {
  // The cast proves the C++ type, so the grid fields can be read, while IsOfType asks the record
  // for its own answer. Both must agree.
  const auto* own = dynamic_cast<const PanelStruct_IconGrid*>(&record);
  if (!own || !record.IsOfType(kPanel_IconGrid)) return ZEL_E_FAIL;
  description = std::make_unique<PanelStruct_IconGrid>();
  // The copy is shallow for the title, the button array and the info records: only pointers are
  // taken. The owner must keep them alive until CreateControls has run.
  description->CopyGridFields(*own);
  // Kept apart from the copy because Close needs the callback long after CreateControls has
  // dropped the description.
  selectionCallback = own->selectionCallback;
  const ZelResult result = BasePanel::Setup(record);
  // A refused record leaves no copy behind: the panel is released without a clean-up.
  if (result != ZEL_OK) description.reset();
  return result;
}

void Q7_IconGridPanel::CreateControls() {
  BasePanel::CreateControls();
  // The order matters: CreateTitle makes the TitleHeight edge from which CreateGrid hangs the
  // grid, CreateButtons needs the grid, and SelectButton needs the cells. Without a screen or a
  // description nothing is built, but the navigation is still set up.
  if (GetParentScreen() && description) {
    CreateCloseButton();
    CreateTitle();
    CreateGrid();
    CreateButtons();
    SelectButton(description->initialSelection);
  }
  description.reset();
  // Comes last because the links depend on whether a close button was made and on the real names
  // of the grid and slider.
  SetupNavigation();
}

void Q7_IconGridPanel::CleanUp() {
  // Still needed here for a panel that is cleaned up before its controls were created.
  description.reset();
  m_Back.Remove();
  BasePanel::CleanUp();
}

// The back entry is made at each showing because Close removes it when the panel is hidden.
void Q7_IconGridPanel::OnShowing() { m_Back.Replace(GenericCallback::ZeroParam<Self>::Make(&Self::OnClosePressed, this)); }

void Q7_IconGridPanel::CreateCloseButton() {
  // No callback means no close button, and SetupNavigation then picks its shorter set of links.
  if (!description->selectionCallback) return;
  static const int32_t kFrames[] = {kBackGraphic};
  const XString name = Named("%sClose", GetName().c_str());
  m_CloseButton = AddGraphicButton(*GetParentScreen(), name.c_str(), GetScreenIndex(), kFrames, 27,
                                   GenericCallback::ZeroParam<Self>::Make(&Self::OnClosePressed, this));
}

void Q7_IconGridPanel::CreateTitle() {
  const PanelStruct_IconGrid& d = *description;
  const char* p = GetName().c_str();
  const XString heightName = Named("%sTitleHeight", p);
  const bool titled = d.title != nullptr;
  // The grid's top later lies titleGap below this edge. With margin 0.05, titleGap 0.02 and
  // titleHeight 0.1, a titled panel has the edge at -0.15 and the grid at -0.17. Untitled, the
  // edge is at -0.03 and the grid at -0.05, so the gap cancels out and just the margin is left.
  const float down = titled ? -d.margin - d.titleHeight : d.titleGap - d.margin;
  m_Edges.push_back(Relative(heightName.c_str(), d.topEdge, d.topEdge, d.bottomEdge, down, kVertical));
  // The TitleHeight edge above is made even without a title, since CreateGrid refers to it in both
  // cases.
  if (!titled) return;
  const XString top = Named("%sTitleTop", p), left = Named("%sTitleLeft", p), right = Named("%sTitleRight", p);
  m_Edges.push_back(Relative(top.c_str(), d.topEdge, d.topEdge, d.bottomEdge, -d.margin, kVertical));
  m_Edges.push_back(Relative(left.c_str(), d.leftEdge, d.topEdge, d.bottomEdge, d.margin, kHorizontal));
  m_Edges.push_back(Relative(right.c_str(), d.rightEdge, d.topEdge, d.bottomEdge, -d.margin, kHorizontal));
  const XString name = Named("%sTitle", p);
  ScreenControlStruct_StaticText text;
  text.name = name.c_str();
  text.screenIndex = GetScreenIndex();
  text.topEdge = top.c_str();
  text.bottomEdge = heightName.c_str();
  text.leftEdge = left.c_str();
  text.rightEdge = right.c_str();
  text.textSizeEdge = "MediumFont";
  text.text = d.title;
  text.lookUp = 1;
  text.colourSet = kTitleColourSet;
  text.sceneBin = kTitleLayer;
  m_TitleText = GetParentScreen()->AddControl(&text);
}

void Q7_IconGridPanel::CreateGrid() {
  const PanelStruct_IconGrid& d = *description;
  const char* p = GetName().c_str();
  const XString heightName = Named("%sTitleHeight", p);
  const XString left = Named("%sGridLeft", p), right = Named("%sGridRight", p), top = Named("%sGridTop", p),
                bottom = Named("%sGridBottom", p), middle = Named("%sGridMiddle", p);
  // The insets across are measured on the panel's height, like the title's.
  m_Edges.push_back(Relative(left.c_str(), d.leftEdge, d.topEdge, d.bottomEdge, d.margin, kHorizontal));
  m_Edges.push_back(Relative(right.c_str(), d.rightEdge, d.topEdge, d.bottomEdge, -d.margin, kHorizontal));
  m_Edges.push_back(Relative(top.c_str(), heightName.c_str(), d.topEdge, d.bottomEdge, -d.titleGap, kVertical));
  m_Edges.push_back(Relative(bottom.c_str(), d.bottomEdge, d.topEdge, d.bottomEdge, d.margin, kVertical));
  // The middle edge separates the cells from the slider. Sideways it lies 0.065 of the panel's
  // height above the bottom inset; upright it lies 0.065 of the panel's width left of the right
  // inset.
  if (d.horizontal)
    m_Edges.push_back(Relative(middle.c_str(), bottom.c_str(), d.topEdge, d.bottomEdge, kSliderShare, kVertical));
  else
    m_Edges.push_back(Relative(middle.c_str(), right.c_str(), d.leftEdge, d.rightEdge, -kSliderShare, kHorizontal));
  // Spacing is a share of the whole panel, not of a cell or of the grid's box. A panel from 0.2 to
  // 0.8 across with the default 0.05 gets gaps of 0.05 * 0.6 = 0.03.
  const float gapAcross = d.spacing * (PositionOf(d.rightEdge) - PositionOf(d.leftEdge));
  const float gapUp = d.spacing * (PositionOf(d.topEdge) - PositionOf(d.bottomEdge));

  const XString gridName = Named("%sGrid", p);
  ScreenControlStruct_GridBox grid;
  grid.name = gridName.c_str();
  grid.screenIndex = GetScreenIndex();
  grid.topEdge = top.c_str();
  grid.leftEdge = left.c_str();
  if (d.horizontal) {
    // cellsAcross rows; the columns follow from the cells' length along the scroll.
    grid.rightEdge = right.c_str();
    grid.bottomEdge = middle.c_str();
    grid.sizingMode = 1;
    // The two fields trade meaning with the scroll direction: here rowsOrAspect holds the number
    // of cells across and columns holds the aspect, while the upright branch fills them the other
    // way round. sizingMode has to change along with them.
    grid.rowsOrAspect = d.cellsAcross;
    grid.columns = d.cellAspect;
    grid.scrollDirection = 0;
  } else {
    grid.rightEdge = middle.c_str();
    grid.bottomEdge = bottom.c_str();
    grid.sizingMode = 2;
    grid.columns = d.cellsAcross;
    grid.rowsOrAspect = d.cellAspect;
    grid.scrollDirection = 1;
  }
  grid.horizontalSpacing = gapAcross;
  grid.verticalSpacing = gapUp;
  m_Grid = ZelPtr<GridList>(GridList::Cast(GetParentScreen()->AddControl(&grid).Get()));

  const XString sliderName = Named("%sSlider", p);
  ScreenControlStruct_SliderControl slider;
  slider.name = sliderName.c_str();
  slider.screenIndex = GetScreenIndex();
  slider.referenceEdge = middle.c_str();
  slider.boxStyle = 4;
  slider.sizeValue = 20.0f;
  slider.rightEdge = right.c_str();
  slider.bottomEdge = bottom.c_str();
  // The slider fills the strip the grid leaves free: below the middle edge when sideways, to the
  // right of it when upright.
  slider.topEdge = d.horizontal ? middle.c_str() : top.c_str();
  slider.leftEdge = d.horizontal ? left.c_str() : middle.c_str();
  m_Slider = GetParentScreen()->AddControl(&slider);
  // Both controls must exist and the slider must really be a BaseSliderControl; otherwise the grid
  // is left without a connected bar.
  if (auto* bar = dynamic_cast<BaseSliderControl*>(m_Slider.Get()); bar && m_Grid) m_Grid->Connect(bar, true);
}

// The member buttonCount counts the cells really made, while the record's buttonCount is the
// length of its array. Five entries of which one is null and one has an unknown kind give 3.
void Q7_IconGridPanel::CreateButtons() {
  const PanelStruct_IconGrid& d = *description;
  if (!m_Grid || !d.buttons) return;
  buttonCount = 0;
  for (uint32_t i = 0; i < d.buttonCount; ++i) {
    const Info* info = d.buttons[i];
    if (!info) continue;
    // Named after the position in the array, not after the cells made: if entry 1 is null, the
    // others are still Button0 and Button2.
    const XString name(("Button" + std::to_string(i)).c_str());
    // All five are declared outside the switch because cell points at one of them and is used
    // after the switch ends. New ones in each round keep values of one button from reaching the
    // next.
    GridItemStruct_Icon icon;
    GridItemStruct_Text text;
    GridItemStruct_Mesh mesh;
    GridItemStruct_Vunk vunk;
    GridItemStruct_IconText iconText;
    BaseGridStruct* cell = nullptr;
    switch (info->infoType) {
      case Info::kIcon:
        // infoType is a public field that can be set to a value not matching the object's class.
        // The cast then gives null, cell stays null and the entry is skipped. The other kinds are
        // guarded in the same way.
        if (const auto* in = dynamic_cast<const PanelStruct_IconGrid::IconInfo*>(info)) {
          icon.graphicId = in->graphicId;
          icon.imagePath = XString(in->picturePath ? in->picturePath : "");
          icon.offsetX = in->offsetX;
          icon.offsetY = in->offsetY;
          icon.badgeGraphicId = in->sponsorIconId;
          icon.colourSet = kIconColourSet;
          icon.sizingMode = 3;
          cell = &icon;
        }
        break;
      case Info::kText:
        if (const auto* in = dynamic_cast<const PanelStruct_IconGrid::TextInfo*>(info)) {
          text.text = in->textKey;
          text.lookUp = 1;
          text.colourSet = static_cast<uint32_t>(in->colourSet);
          text.textSizeEdge = "MediumFont";
          text.textTiltMin = text.textTiltMax = 0;
          cell = &text;
        }
        break;
      case Info::kMesh:
        if (const auto* in = dynamic_cast<const PanelStruct_IconGrid::MeshInfo*>(info)) {
          // A null name becomes an empty string, so that a record may leave out any clip or the
          // mesh name.
          mesh.resourceName = XString(in->meshName ? in->meshName : "");
          mesh.pictureName = in->texturePath;
          mesh.introClip = XString(in->introAnim ? in->introAnim : "");
          mesh.idleClips = XString(in->loopAnims ? in->loopAnims : "");
          mesh.extraText1 = XString(in->extraAnim1 ? in->extraAnim1 : "");
          mesh.extraText2 = XString(in->extraAnim2 ? in->extraAnim2 : "");
          mesh.animationSpeed = in->animSpeed;
          mesh.offsetX = in->offsetX;
          mesh.offsetY = in->offsetY;
          mesh.scale = in->scale;
          mesh.badgeGraphicId = in->sponsorIconId;
          mesh.colourSet = kCellColourSet;
          cell = &mesh;
        }
        break;
      case Info::kVunk:
        if (const auto* in = dynamic_cast<const PanelStruct_IconGrid::VunkInfo*>(info)) {
          vunk.vunkClass = in->vunkClass;
          // The bound must match the four entries of accessoryNames in VunkInfo.
          for (uint32_t slot = 0; slot < 4; ++slot) vunk.accessories[slot] = in->accessoryNames[slot];
          vunk.animation = in->animName;
          vunk.repeatLimit = in->animRepeats;
          vunk.idleGroup = in->eMood;
          vunk.facing = in->facing;
          vunk.positionX = in->offsetX;
          vunk.positionY = 0;
          vunk.colourSet = kCellColourSet;
          cell = &vunk;
        }
        break;
      case Info::kTextIcon:
        if (const auto* in = dynamic_cast<const PanelStruct_IconGrid::TextIconInfo*>(info)) {
          iconText.iconGraphicId = in->iconGraphicId;
          iconText.text = in->textKey;
          iconText.lookUp = 1;
          iconText.colourSet = static_cast<uint32_t>(in->colourSet);
          iconText.sponsorGraphicId = in->sponsorIconId;
          iconText.textSizeEdge = "MediumFont";
          iconText.rotationMin = iconText.rotationMax = 0;
          cell = &iconText;
        }
        break;
      default: break;
    }
    if (!cell) continue;
    // The fields common to all kinds are set once here through the base pointer.
    cell->name = name.c_str();
    cell->itemId = info->itemId;
    cell->tapCallback = info->callback;
    cell->boxStyle = info->boxStyle;
    const ZelPtr<BaseGridItem> made = m_Grid->CreateItem(cell);
    if (!made) continue;
    // The item must exist before it can carry the flag. A disabled cell still counts in
    // buttonCount, but SelectButton will refuse it.
    if (!info->enabled) made->SetFlag(BaseWindow::kFlagDisabled, true);
    ++buttonCount;
  }
}

void Q7_IconGridPanel::SelectButton(uint32_t itemId) {
  if (!m_Grid || m_Grid->GetItemCount() == 0) return;
  // -1 means that nothing is selected. It has to be ruled out before the cast, which would turn it
  // into the id 4294967295.
  if (selectedId >= 0)
    if (BaseGridItem* previous = m_Grid->FindItemById(static_cast<uint32_t>(selectedId))) previous->SetSelected(false);
  BaseGridItem* cell = m_Grid->FindItemById(itemId);
  if (!cell || cell->HasFlag(BaseWindow::kFlagDisabled, false)) return;
  cell->SetSelected(true);
  m_Grid->SelectItemById(itemId);
  // Ids share a signed field with the -1 marker, so item ids must stay at or below 2147483647.
  selectedId = static_cast<int32_t>(itemId);
}

void Q7_IconGridPanel::SetButtonEnabled(uint32_t itemId, bool enable) {
  if (!m_Grid || m_Grid->GetItemCount() == 0) return;
  BaseGridItem* cell = m_Grid->FindItemById(itemId);
  if (!cell) return;
  // Enabling a cell does not select it again, even if it was the selected one when it was
  // disabled.
  if (enable) {
    cell->Enable();
    return;
  }
  // A disabled cell must not stay selected. With selectedId back at -1, the next SelectButton has
  // no previous cell to clear.
  if (selectedId >= 0 && static_cast<uint32_t>(selectedId) == itemId) {
    m_Grid->SelectItemById(0);
    selectedId = -1;
    cell->SetSelected(false);
  }
  cell->Disable();
}

bool Q7_IconGridPanel::Close(bool playSound, bool chosen) {
  // The callback is queued whether or not something was chosen, with the panel as its sender;
  // chosen itself only decides which sound is played.
  QueueFrom(selectionCallback, this);
  if (BaseScreen* screen = GetParentScreen()) screen->HidePanel(GetScreenIndex());
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man) return true;
  m_Back.Remove();
  if (playSound) chosen ? man->PlayCursorSelectSound() : man->PlayNegativeSound();
  return true;
}

void Q7_IconGridPanel::SetupNavigation() {
  ControlNavigationMap& nav = GetNavigation();
  // The fallback names are built with the same patterns as in CreateGrid, so the entries have the
  // same names even when a control is absent.
  const XString gridName = m_Grid ? m_Grid->GetName() : Named("%sGrid", GetName().c_str());
  const XString sliderName = m_Slider ? m_Slider->GetName() : Named("%sSlider", GetName().c_str());
  const char* grid = gridName.c_str();
  const char* slider = sliderName.c_str();
  nav.AddEntry(grid);
  if (!m_CloseButton) {
    // No back button (a record without a selection callback): only the grid and the slider.
    nav.AddEntry(slider);
    nav.SetLinks(grid, "R", slider);
    nav.SetLinks(slider, "L", grid);
    nav.SetSelected(grid);
    return;
  }
  const XString closeName = m_CloseButton->GetName();
  const char* close = closeName.c_str();
  nav.AddEntry(close);
  nav.AddEntry(slider);
  // Each letter takes the target at the same place in the list: left and down lead to the close
  // button, right to the slider.
  nav.SetLinks(grid, "LDR", close, close, slider);
  nav.SetLinks(close, "UR", grid, grid);
  nav.SetLinks(slider, "LD", grid, close);
  // Both names go into one comma-separated string, the grid before the close button.
  const XString first = XString((std::string(grid) + "," + close).c_str());
  nav.SetSelected(first.c_str());
  nav.SetShortcutButton(close, 2);
}
