// Every control class of this set is made by its class id with no reference, under its parent
// class, counted while it lives, and updated as a task of both passes.
#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "VunksVUD/Framework/BaseEntity.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Ui/BaseWindow.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseWindowSource.h"
#include "VunksVUD/Ui/EditMenuItem.h"
#include "VunksVUD/Ui/GroupWindow.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/MultiTextMenuItem.h"
#include "VunksVUD/Ui/ScrolledMenu.h"
#include "VunksVUD/Ui/TextMenuItem.h"
#include "VunksVUD/Ui/LimitedSizeText.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/Q7_AvatarIcon.h"
#include "VunksVUD/Ui/Q7_AvatarIconGridItem.h"
#include "VunksVUD/Ui/Q7_MultiTextButton.h"
#include "VunksVUD/Ui/Q7_MultiTextGridItem.h"
#include "VunksVUD/Ui/Q7_PlayerScoreGridItem.h"
#include "VunksVUD/Ui/ScrollingText.h"
#include "VunksVUD/Ui/StaticText.h"
#include "XBase/Zelmo.h"
#include "VunksVUD/Framework/TaskObject.h"

namespace {

// Walks a table of control classes and takes each through a whole life: creation by class id, a
// check of its registration and update settings, one logic update, and destruction by its last
// release. Each row is independent, because it compares instance counts with the value read just
// before creation. A class is covered only if it has a row here.
TEST(ControlSkeleton, EachClassIsMadeByIdCountedAndUpdatedInBothPasses) {
  struct Case {
    const _ZELGUID* id;
    ZelClass* own;
    ZelClass* parent;
    // These are the expected GetUpdateType result and the value LogicUpdate returns. Neither can
    // be assumed from the parent: TextMenuItem has type 2, but EditMenuItem, registered under it,
    // has 6.
    uint32_t updateType, logicDelay;
  };
  const Case cases[] = {
      {&CLSID_BaseWindowSource, BaseWindowSource::StaticClass(), BaseWindow::StaticClass(), 6, 20},
      {&CLSID_MenuBox, MenuBox::StaticClass(), BaseEntity::StaticClass(), 6, 20},
      {&CLSID_StaticText, StaticText::StaticClass(), BaseWindow::StaticClass(), 6, 20},
      // The ticker is registered under the plain entity and keeps the entity's logic update.
      {&CLSID_ScrollingText, ScrollingText::StaticClass(), BaseEntity::StaticClass(), 6, 1},
      {&CLSID_LimitedSizeText, LimitedSizeText::StaticClass(), BaseEntity::StaticClass(), 6, 20},
      // The legacy menu toolkit; the plain, text and multi-text rows keep the window's type.
      {&CLSID_GroupWindow, GroupWindow::StaticClass(), BaseWindow::StaticClass(), 6, 20},
      {&CLSID_WindowBox, WindowBox::StaticClass(), GroupWindow::StaticClass(), 6, 20},
      {&CLSID_FlagsBox, FlagsBox::StaticClass(), WindowBox::StaticClass(), 6, 20},
      {&CLSID_ScrolledMenu, ScrolledMenu::StaticClass(), GroupWindow::StaticClass(), 6, 20},
      {&CLSID_ListBox, ListBox::StaticClass(), WindowBox::StaticClass(), 6, 20},
      {&CLSID_BaseMenuItem, BaseMenuItem::StaticClass(), BaseWindow::StaticClass(), 2, 20},
      {&CLSID_TextMenuItem, TextMenuItem::StaticClass(), BaseMenuItem::StaticClass(), 2, 20},
      {&CLSID_EditMenuItem, EditMenuItem::StaticClass(), TextMenuItem::StaticClass(), 6, 20},
      {&CLSID_OptionMenuItem, OptionMenuItem::StaticClass(), EditMenuItem::StaticClass(), 6, 20},
      {&CLSID_RemoveTeamMenuItem, RemoveTeamMenuItem::StaticClass(), EditMenuItem::StaticClass(), 6, 20},
      {&CLSID_MultiTextMenuItem, MultiTextMenuItem::StaticClass(), BaseMenuItem::StaticClass(), 2, 20},
      {&CLSID_VolumeItem, VolumeItem::StaticClass(), BaseMenuItem::StaticClass(), 6, 20},
      // The multi-text button, the avatar icon and their cells.
      {&CLSID_Q7_MultiTextButton, Q7_MultiTextButton::StaticClass(), BaseWindowSource::StaticClass(), 6, 20},
      {&CLSID_Q7_AvatarIcon, Q7_AvatarIcon::StaticClass(), BaseWindowSource::StaticClass(), 6, 20},
      {&CLSID_Q7_MultiTextGridItem, Q7_MultiTextGridItem::StaticClass(), BaseGridItem::StaticClass(), 2, 20},
      {&CLSID_Q7_AvatarIconGridItem, Q7_AvatarIconGridItem::StaticClass(), BaseGridItem::StaticClass(), 2, 20},
      {&CLSID_Q7_PlayerScoreGridItem, Q7_PlayerScoreGridItem::StaticClass(), BaseGridItem::StaticClass(), 2, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.own->GetName());
    // Checks the parent recorded in the class registration, which is what a lookup through
    // ZelClass sees.
    EXPECT_EQ(c.own->GetBaseClass(), c.parent);
    // Taken as a baseline rather than assumed to be zero, so instances already alive do not
    // disturb the check.
    const uint32_t live = c.own->GetInstanceCount();
    ZelIUnknown* made = ZelCreateInstance(*c.id);
    // Ends the whole test, so rows after a class that cannot be created are not checked; the
    // EXPECT lines let the loop go on.
    ASSERT_NE(made, nullptr);
    // Both casts are unchecked, so every class in the table must derive from TaskObject through
    // IXSerializable. A row for another kind of class would give undefined behaviour instead of a
    // failed check.
    auto* task = static_cast<TaskObject*>(static_cast<IXSerializable*>(made));
    EXPECT_EQ(task->ZelGetObjectClass(), c.own);
    // Creation hands out an object nobody owns yet; the caller has to take the first reference.
    EXPECT_EQ(task->GetRefCount(), 0u);
    EXPECT_EQ(c.own->GetInstanceCount(), live + 1);
    EXPECT_EQ(task->GetUpdateType(), c.updateType);
    // Runs on an object that has had no set-up, parent or screen from this test, so each class's
    // logic update must cope with that bare state.
    EXPECT_EQ(task->LogicUpdate(0), c.logicDelay);
    // The count goes from 0 to 1 and back to 0, and that last release destroys the object.
    // Releasing without the AddRef would start from 0, and the task pointer must not be used after
    // this pair.
    task->AddRef();
    task->Release();
    // Back at the baseline, which shows that the object was really destroyed and not just
    // released.
    EXPECT_EQ(c.own->GetInstanceCount(), live);
  }
}

}  // namespace
