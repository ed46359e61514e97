/*
 * Registers the screen's class and fills a titled list box with edit rows taken from a constant
 * table, so a new row needs a table line and a member handler, and no new layout code. Initialize
 * does all of this once the base class has set itself up; the update and the clean-up hand on to
 * the base.
 */
#include "VunksVUD/Screens/Account/Q7_AccountMaintenanceScreen.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScrolledMenu.h"

ZEL_CLASS_RECORD(Q7_AccountMaintenanceScreen, "Q7_AccountMaintenanceScreen", CLSID_Q7_AccountMaintenanceScreen,
                 &g_VunksVUDUnit, 0);
XEntityClass Q7_AccountMaintenanceScreen::s_Class(&s_Q7_AccountMaintenanceScreen_Record, BaseScreen::StaticClass(),
                                                  &ZelFactory<Q7_AccountMaintenanceScreen>);

namespace {

using Self = Q7_AccountMaintenanceScreen;

// A colour as the list box takes it: red in the lowest byte.
constexpr uint32_t Rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return r | g << 8 | b << 16 | a << 24; }

struct Row {
  const char* name;
  const char* label;  // shown as it stands: no text key
  void (Self::*callback)();
};
constexpr Row kRows[] = {
    {"username", "Username", &Self::OnUsernameRow},
    {"email", "email", &Self::OnEmailRow},
    {"phone", "Phone No.", &Self::OnPhoneRow},
};

}  // namespace

void Q7_AccountMaintenanceScreen::ScreenStackPush() {
  BaseScreen::ScreenStackPushT<Q7_AccountMaintenanceScreen>(CLSID_Q7_AccountMaintenanceScreen, kName, true);
}

void Q7_AccountMaintenanceScreen::Initialize() {
  BaseScreen::Initialize();
  ZelPtr<BaseWindow> made = AddTitledListBox(kScreenIndex_Root, kListBoxName, {kBoxX, kBoxY, 0}, kBoxWidth, kBoxHeight,
                                             Rgba(50, 156, 253, 190), Rgba(255, 255, 255, 255), Rgba(0, 0, 0, 255),
                                             false, -1);
  // AddTitledListBox hands back a plain window. If it is null or no list box, the cast gives null
  // and the rows are left out, but the back key below is still set, so the player can leave.
  auto* box = dynamic_cast<ListBox*>(made.Get());
  if (ScrolledMenu* menu = box ? box->GetMenu() : nullptr) {
    // A pad goes in front of each row, the first included: three times 7 + 25 makes 96 units of
    // the box's height of 200.
    for (const Row& row : kRows) {
      menu->AddBlankItem("Pad", kPadHeight);
      (void)menu->AddEditItem(row.name, row.label, "", GenericCallback::ZeroParam<Self>::Make(row.callback, this),
                              kRowWidth, kRowHeight);
    }
  }
  SetBackCallback(GenericCallback::ZeroParam<BaseScreen>::Make(&BaseScreen::ReturnToPreviousScreen, this));
}

uint32_t Q7_AccountMaintenanceScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  return 20;
}

void Q7_AccountMaintenanceScreen::CleanUp() { BaseScreen::CleanUp(); }
