/*
 * Holds the hand a derived screen builds and supplies the parts such screens share. The slots
 * start at -1 with the ready flag clear; derived code fills them and sets the flag, after which
 * the hand can be read through GetHand and the screen ended with Close. The panel and row helpers
 * only build controls and never touch the slots.
 */
#include "VunksVUD/Screens/Cards/BaseHandScreen.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Screens/Cards/CardScreenParts.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_CardGridItem.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"

ZEL_CLASS_RECORD(BaseHandScreen, "BaseHandScreen", CLSID_BaseHandScreen, &g_VunksVUDUnit, 0);
XEntityClass BaseHandScreen::s_Class(&s_BaseHandScreen_Record, BaseScreen::StaticClass(),
                                     &ZelFactory<BaseHandScreen>);

BaseHandScreen::BaseHandScreen() {
  for (int32_t& slot : m_Hand) slot = -1;
}

BaseHandScreen::~BaseHandScreen() = default;

void BaseHandScreen::Initialize() {
  BaseScreen::Initialize();
  for (int32_t& slot : m_Hand) slot = -1;
  m_Ready = false;
}

uint32_t BaseHandScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  return 20;
}

void BaseHandScreen::CleanUp() { BaseScreen::CleanUp(); }

// The caller's array must have room for kHandSize entries; empty slots are copied too, as -1.
void BaseHandScreen::GetHand(int32_t hand[kHandSize]) const {
  for (uint32_t i = 0; i < kHandSize; ++i) hand[i] = m_Hand[i];
}

// Works on the front end's current screen and top entry, not on this object, so it must be called
// while this screen is the current one. No member may be used afterwards.
void BaseHandScreen::Close() {
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man) return;
  man->DestroyCurrentScreen();
  man->PopScreenStack();
}

int32_t BaseHandScreen::AddSlidingPanel(const char* name, const char* top, const char* bottom, const char* left,
                                        const char* right, const char* slide) {
  return AddSlidingCardPanel(*this, name, top, bottom, left, right, slide);
}

// press is a factory, not the callback itself: it is called once for each slot while the row is
// built, so every cell gets a callback bound to its own slot number.
ZelPtr<GridList> BaseHandScreen::AddHandRow(int32_t panel,
                                            ZelPtr<FrontEndCallback> (*press)(BaseHandScreen*, uint32_t)) {
  ScreenControlStruct_GridBox grid;
  grid.name = "HandGridBox";
  grid.screenIndex = panel;
  grid.topEdge = "HandPanelEdge_Top";
  grid.bottomEdge = "HandPanelEdge_Bottom";
  grid.leftEdge = "HandPanelEdge_Left";
  grid.rightEdge = "HandPanelEdge_Right";
  grid.textSizeEdge = "MediumFont";
  grid.sizingMode = 1;  // columns from the cell aspect
  // A cell 256 units high is thus 203 wide.
  grid.rowsOrAspect = 0.79296875f;  // the card's width over its height
  grid.columns = 1.0f;
  grid.horizontalSpacing = grid.verticalSpacing = 8.0f;
  grid.scrollDirection = 0;
  ZelPtr<GridList> row(GridList::Cast(AddControl(&grid).Get()));
  // When the control is not a GridList the cast gives null, no cell is made and the caller
  // receives null.
  for (uint32_t slot = 0; row && slot < kHandSize; ++slot) {
    GridItemStruct_Card cell;
    cell.name = "PlayingCard";
    // The item id equals the index into m_Hand, which lets a cell be matched to its slot.
    cell.itemId = slot;
    cell.card = 0;
    cell.view = 1;
    cell.boxStyle = 0;  // the face is the cell's whole look
    if (press) cell.tapCallback = press(this, slot);
    row->CreateItem(&cell);
  }
  return row;
}
