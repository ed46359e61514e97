/*
 * Fills a panel with a one-column list of buttons that hide the panel itself or hide and show a
 * sibling panel. Setup refuses records of another type, CreateControls builds the list on the
 * panel's own edges and binds each cell to a member function, and those functions act through the
 * parent screen.
 */
#include "VunksVUD/Ui/OptionsPanel.h"

#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

ZEL_CLASS_RECORD(OptionsPanel, "OptionsPanel", CLSID_OptionsPanel, &g_VunksVUDUnit, 0);
XEntityClass OptionsPanel::s_Class(&s_OptionsPanel_Record, BasePanel::StaticClass(), &ZelFactory<OptionsPanel>);

OptionsPanel::OptionsPanel() = default;

OptionsPanel::~OptionsPanel() = default;

ZelResult OptionsPanel::Setup(const BasePanelStruct& record) {
  // The check comes before the base set-up, so a record of the wrong type changes nothing in the
  // panel.
  if (!record.IsOfType(kPanel_Options)) return ZEL_E_FAIL;
  return BasePanel::Setup(record);
}

namespace {

using Action = GenericCallback::ZeroParam<OptionsPanel>;

struct Button {
  const char* name;
  const char* text;
  void (OptionsPanel::*action)();
};

// CreateControls makes one cell per entry, in this order, so a new button needs only an entry and
// its action.
constexpr Button kButtons[] = {
    {"CloseOptions", "Close", &OptionsPanel::CloseOptions},
    {"CloseImp", "CloseImp", &OptionsPanel::CloseImp},
    {"OpenImp", "OpenImp", &OptionsPanel::OpenImp},
};

}  // namespace

void OptionsPanel::CreateControls() {
  BasePanel::CreateControls();
  BaseScreen* screen = GetParentScreen();
  // Without a parent screen the base's controls exist but m_List stays empty.
  if (!screen) return;
  ScreenControlStruct_GridBox desc;
  desc.name = kListName;
  desc.screenIndex = GetScreenIndex();
  desc.topEdge = ScreenEdgeManager::GetEdgeName(m_Anchor.GetTopEdge());
  desc.bottomEdge = ScreenEdgeManager::GetEdgeName(m_Anchor.GetBottomEdge());
  desc.leftEdge = ScreenEdgeManager::GetEdgeName(m_Anchor.GetLeftEdge());
  desc.rightEdge = ScreenEdgeManager::GetEdgeName(m_Anchor.GetRightEdge());
  desc.textSizeEdge = "MediumFont";
  desc.sizingMode = 0;
  desc.rowsOrAspect = 5;
  desc.columns = 1;
  desc.horizontalSpacing = desc.verticalSpacing = 10;
  desc.scrollDirection = 1;
  desc.boxStyle = 0;
  desc.noClip = 1;
  m_List = screen->AddControl(&desc);
  GridList* list = GetList();
  if (!list) return;
  for (const Button& button : kButtons) {
    GridItemStruct_Text cell;
    cell.name = button.name;
    cell.text = button.text;
    cell.lookUp = 0;
    cell.colourSet = 2;
    // The action is a pointer to member bound to this panel, so one loop serves all the buttons.
    cell.tapCallback = Action::Make(button.action, this);
    list->CreateItem(&cell);
  }
}

GridList* OptionsPanel::GetList() const { return GridList::Cast(m_List.Get()); }

void OptionsPanel::CloseOptions() {
  if (BaseScreen* screen = GetParentScreen()) screen->HidePanel(GetScreenIndex());
}

void OptionsPanel::CloseImp() {
  BaseScreen* screen = GetParentScreen();
  // The sibling is looked up by name at each tap, so it may be added after this panel; if it is
  // absent, the tap does nothing.
  if (BasePanel* middle = screen ? screen->FindPanelByName(kMiddlePanel) : nullptr)
    screen->HidePanel(middle->GetScreenIndex());
}

void OptionsPanel::OpenImp() {
  BaseScreen* screen = GetParentScreen();
  if (BasePanel* middle = screen ? screen->FindPanelByName(kMiddlePanel) : nullptr)
    screen->ShowPanel(middle->GetScreenIndex(), false);
}
