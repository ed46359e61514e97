#include "VunksVUD/Screens/Older/InGameOptionsScreen.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/PauseScreen.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

ZEL_CLASS_RECORD(InGameOptionsScreen, "InGameOptionsScreen", CLSID_InGameOptionsScreen, &g_VunksVUDUnit, 0);
XEntityClass InGameOptionsScreen::s_Class(&s_InGameOptionsScreen_Record, BaseScreen::StaticClass(),
                                          &ZelFactory<InGameOptionsScreen>);

const InGameOptionsScreen::Cell InGameOptionsScreen::kCells[6] = {
    {"Title", "OPTIONS", "MediumFont", 0},    {"Music", "Music", "XSmallFont", 6},
    {"SFX", "SFX", "XSmallFont", 6},          {"Controls", "Controls", "XSmallFont", 6},
    {"How", "How To Play", "XSmallFont", 6}, {"Accept", "Accept", "XSmallFont", 6},
};

namespace {
constexpr const char* kTop = "InGameOptionsTop";
constexpr const char* kBottom = "InGameOptionsBottom";
constexpr const char* kSlideLeft = "InGameOptionsRightLeft";
constexpr const char* kSlideRight = "InGameOptionsRightRight";

EdgeId Named(const char* name) { return EdgeId(ScreenEdgeManager::FindEdge(name)); }
}  // namespace

InGameOptionsScreen::InGameOptionsScreen() { SetLayoutId(-1); }

InGameOptionsScreen::~InGameOptionsScreen() = default;

void InGameOptionsScreen::ScreenStackPush() {
  BaseScreen::ScreenStackPushT<InGameOptionsScreen>(CLSID_InGameOptionsScreen, "InGameOptionsScreen", true);
}

void InGameOptionsScreen::Initialize() {
  BaseScreen::Initialize();
  {
    // The two edges just outside the display, unless another screen has made them already;
    // the handles go at the end of this block and the edges live on in those that use them.
    EdgeFixedOffset tempRight, tempLeft;
    if (ScreenEdgeManager::FindEdge("temp_RIGHT") < 0) {
      tempRight.Create("temp_RIGHT", Named("RIGHT"), kEdgeAxis_Horizontal, false, 10.0f, 1.0f);
      tempLeft.Create("temp_LEFT", Named("LEFT"), kEdgeAxis_Horizontal, false, -10.0f, 1.0f);
    }
    const EdgeId top = Named("TOP"), bottom = Named("BOTTOM"), left = Named("LEFT"), right = Named("RIGHT");
    m_Top.CreateBetween(kTop, top, top, bottom, -0.05f, 1.0f, kEdgeAxis_Vertical, false);
    m_Bottom.CreateBetween(kBottom, bottom, top, bottom, 0.05f, 1.0f, kEdgeAxis_Vertical, false);
    // The slide edge: 0.53 of the width in from temp_RIGHT when shown, on temp_RIGHT hidden.
    m_SlideLeft.CreateBetween(kSlideLeft, Named("temp_RIGHT"), left, right, -0.53f, 0.0f, kEdgeAxis_Horizontal,
                              false);
    m_SlideRight.CreateBetween(kSlideRight, Named(kSlideLeft), left, right, -0.47f, 1.0f, kEdgeAxis_Horizontal,
                               false);
  }

  BasePanelStruct panel;
  panel.name = kPanelName;
  // The slide edge lies right of the panel's other side ("RightLeft" is the panel's right-hand
  // side): the layout puts a window from its left edge towards its right one, so the panel and
  // its grid name the two in the order they stand on the display.
  panel.SetSides(kTop, kBottom, kSlideRight, kSlideLeft, kSlideLeft);
  panel.transitionMs = kSlideMs;
  panel.fadeColour[0] = panel.fadeColour[1] = panel.fadeColour[2] = 0;
  panel.fadeColour[3] = 230;
  panel.boxStyle = 1;
  panel.modal = 0;
  panel.removeWhenHidden = 0;
  m_OptionsPanel = AddPanelToScreen<BasePanel>(panel);

  ScreenControlStruct_GridBox grid;
  grid.name = kGridName;
  grid.screenIndex = m_OptionsPanel;
  grid.topEdge = kTop;
  grid.bottomEdge = kBottom;
  grid.leftEdge = kSlideRight;
  grid.rightEdge = kSlideLeft;
  grid.sceneBin = 27;
  grid.colourSet = 0;
  grid.textSizeEdge = nullptr;
  grid.sizingMode = 0;
  grid.rowsOrAspect = 6;
  grid.columns = 1;
  grid.horizontalSpacing = -15;
  grid.verticalSpacing = 30;
  grid.scrollDirection = 1;
  grid.boxStyle = 0;
  grid.noClip = 0;
  ZelPtr<BaseWindow> made = AddControl(&grid);

  ZelPtr<FrontEndCallback> accept =
      GenericCallback::ZeroParam<InGameOptionsScreen>::Make(&InGameOptionsScreen::OnAccept, this);
  if (GridList* list = GridList::Cast(made.Get())) {
    for (const Cell& c : kCells) {
      GridItemStruct_Text cell;
      cell.name = c.name;
      cell.text = c.text;
      cell.lookUp = 0;  // shown exactly as written
      cell.textSizeEdge = c.fontEdge;
      cell.boxStyle = c.boxStyle;
      if (c.name == kCells[5].name) cell.tapCallback = accept;
      list->CreateItem(&cell);
    }
  }
  ShowPanel(m_OptionsPanel, false);
}

uint32_t InGameOptionsScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  return 20;
}

uint32_t InGameOptionsScreen::GraphicUpdate(uint32_t timeMs) {
  BaseScreen::GraphicUpdate(timeMs);
  return 0;
}

void InGameOptionsScreen::CleanUp() {
  // No pause was taken, so none is released: releasing one here would resume a match that the
  // overlay below holds, or take the pause the pause menu is about to hold.
  BaseScreen::CleanUp();
}

void InGameOptionsScreen::OnAccept() {
  HidePanel(m_OptionsPanel);
  // The pause menu above this screen's entry, which stays on the stack below it.
  BaseScreen::ScreenStackPushT<PauseScreen>(CLSID_PauseScreen, PauseScreen::kName, true);
}
