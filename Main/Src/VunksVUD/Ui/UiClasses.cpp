/*
 * Hands the class descriptors of the front-end screens, windows, panels, menu rows and grid cells
 * to the class registry, so that objects can then be made from a class id alone. The path runs
 * from here through ZelCreateInstance to CreateByClassId and CreateControlOfClass in the header,
 * which answer null or false for a class the registry does not know. Registration therefore has to
 * come before the first control is made that way. The include list is long because calling
 * StaticClass needs the full definition of a class.
 */
#include "VunksVUD/Ui/UiClasses.h"

#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/BaseSliderControl.h"
#include "VunksVUD/Ui/BaseWindow.h"
#include "VunksVUD/Ui/BaseWindowSource.h"
#include "VunksVUD/Ui/EdgeCollectionEntity.h"
#include "VunksVUD/Ui/EditMenuItem.h"
#include "VunksVUD/Ui/FadeMan.h"
#include "VunksVUD/Ui/FrontendBackground.h"
#include "VunksVUD/Ui/FrontEndParserMan.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GenericScreen.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/GroupWindow.h"
#include "VunksVUD/Ui/LimitedSizeText.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/MultiTextMenuItem.h"
#include "VunksVUD/Ui/OptionsPanel.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Ui/PopUp.h"
#include "VunksVUD/Ui/PopupConfirmWindow.h"
#include "VunksVUD/Ui/PopupWindow.h"
#include "VunksVUD/Ui/KeyboardControlsPanel.h"
#include "VunksVUD/Ui/Q7_AvatarIcon.h"
#include "VunksVUD/Ui/Q7_AvatarIconGridItem.h"
#include "VunksVUD/Ui/CardDetailPanel.h"
#include "VunksVUD/Ui/Q7_CardGridItem.h"
#include "VunksVUD/Ui/Q7_CardWindow.h"
#include "VunksVUD/Ui/Q7_GradeGridItem.h"
#include "VunksVUD/Ui/Q7_MeshGridItem.h"
#include "VunksVUD/Ui/Q7_MultiIconTextGridItem.h"
#include "VunksVUD/Ui/Q7_StaticIconGridItem.h"
#include "VunksVUD/Ui/YesNoMenuItem.h"
#include "VunksVUD/Ui/JoinGameMenuItem.h"
#include "VunksVUD/Ui/Q7_Box.h"
#include "VunksVUD/Ui/Q7_BroadcastPopup.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/Q7_IconToggleButton.h"
#include "VunksVUD/Ui/Q7_IconTextGridItem.h"
#include "VunksVUD/Ui/Q7_LimitedAreaText.h"
#include "VunksVUD/Ui/Q7_List.h"
#include "VunksVUD/Ui/Q7_MultiLineText.h"
#include "VunksVUD/Ui/Q7_MultiTextButton.h"
#include "VunksVUD/Ui/Q7_MultiTextGridItem.h"
#include "VunksVUD/Ui/Q7_NetworkIcon.h"
#include "VunksVUD/Ui/Q7_GenericScreen.h"
#include "VunksVUD/Ui/Q7_NotificationButton.h"
#include "VunksVUD/Ui/Q7_PlayerScoreGridItem.h"
#include "VunksVUD/Ui/Q7_RecyclableStaticGraphic.h"
#include "VunksVUD/Ui/Q7_SelectorGridItem.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/Q7_XPbar.h"
#include "VunksVUD/Ui/Q7_TextEntry.h"
#include "VunksVUD/Ui/Q7_ToggleGridItem.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScrolledMenu.h"
#include "VunksVUD/Ui/ScrollingText.h"
#include "VunksVUD/Ui/SliderControl.h"
#include "VunksVUD/Ui/StaticSlider.h"
#include "VunksVUD/Ui/StaticText.h"
#include "VunksVUD/Ui/Q7_Logo.h"
#include "VunksVUD/Ui/TextButtonGridItem.h"
#include "VunksVUD/Ui/TextMenuItem.h"

// Run this at start-up, before anything is made by class id. It keeps no note of having run, so a
// second call passes the whole list again. It reports nothing either: an unregistered class shows
// up only later, when CreateByClassId returns null and CreateControlOfClass returns false, having
// already reset the caller's pointer.
void RegisterFrontEndClasses() {
  ZelRegisterClass(FrontendMan::StaticClass());
  ZelRegisterClass(FrontEndParserMan::StaticClass());
  ZelRegisterClass(BaseScreen::StaticClass());
  ZelRegisterClass(GenericScreen::StaticClass());
  ZelRegisterClass(Q7_GenericScreen::StaticClass());
  ZelRegisterClass(FadeMan::StaticClass());
  ZelRegisterClass(FrontendBackground::StaticClass());
  ZelRegisterClass(EdgeCollectionEntity::StaticClass());
  // BaseWindow stands above BaseMenuItem, and that above TextMenuItem, which follows their
  // inheritance. The list is queued in order, so a new class belongs below its base.
  ZelRegisterClass(BaseWindow::StaticClass());
  ZelRegisterClass(RootWindow::StaticClass());
  ZelRegisterClass(Q7_StaticGraphic::StaticClass());
  ZelRegisterClass(Q7_RecyclableStaticGraphic::StaticClass());
  ZelRegisterClass(BasePanel::StaticClass());
  ZelRegisterClass(OptionsPanel::StaticClass());
  ZelRegisterClass(Q7_PopUpPanel::StaticClass());
  ZelRegisterClass(BaseWindowSource::StaticClass());
  ZelRegisterClass(MenuBox::StaticClass());
  ZelRegisterClass(StaticText::StaticClass());
  ZelRegisterClass(ScrollingText::StaticClass());
  // TextMenuItem.h only forward-declares LimitedSizeText, which is not enough for this call; the
  // full definition has to come from the includes above.
  ZelRegisterClass(LimitedSizeText::StaticClass());
  // The legacy menu toolkit.
  ZelRegisterClass(GroupWindow::StaticClass());
  // WindowBox and FlagsBox have no header of their own name in the include list, nor do
  // OptionMenuItem, RemoveTeamMenuItem and VolumeItem. Their definitions arrive through other
  // headers, so an include whose name seems unused here may still be needed.
  ZelRegisterClass(WindowBox::StaticClass());
  ZelRegisterClass(FlagsBox::StaticClass());
  ZelRegisterClass(BaseMenuItem::StaticClass());
  // TextMenuItem::Create makes its row by class id and so relies on this line. StaticClass is
  // found by ordinary member lookup: a derived class that declared none of its own would still
  // compile here, but would pass its base's descriptor.
  ZelRegisterClass(TextMenuItem::StaticClass());
  ZelRegisterClass(EditMenuItem::StaticClass());
  ZelRegisterClass(OptionMenuItem::StaticClass());
  ZelRegisterClass(RemoveTeamMenuItem::StaticClass());
  ZelRegisterClass(MultiTextMenuItem::StaticClass());
  ZelRegisterClass(VolumeItem::StaticClass());
  ZelRegisterClass(ScrolledMenu::StaticClass());
  ZelRegisterClass(ListBox::StaticClass());
  // The legacy pop-ups.
  ZelRegisterClass(PopUp::StaticClass());
  ZelRegisterClass(PopupWindow::StaticClass());
  ZelRegisterClass(PopupConfirmWindow::StaticClass());
  ZelRegisterClass(Q7_LimitedAreaText::StaticClass());
  // A separate class from StaticText above, as Q7_GenericScreen is from GenericScreen.
  // CreateByClassId casts without a check, so the class id and the template type must name the
  // same one of the two.
  ZelRegisterClass(Q7_StaticText::StaticClass());
  ZelRegisterClass(Q7_Box::StaticClass());
  ZelRegisterClass(Q7_BroadcastPopup::StaticClass());
  ZelRegisterClass(Q7_MultiLineText::StaticClass());
  ZelRegisterClass(Q7_NotificationButton::StaticClass());
  ZelRegisterClass(Q7_IconTextButton::StaticClass());
  ZelRegisterClass(Q7_XPbar::StaticClass());
  ZelRegisterClass(Q7_NetworkIcon::StaticClass());
  ZelRegisterClass(Q7_IconToggleButton::StaticClass());
  ZelRegisterClass(Q7_TextEntry::StaticClass());
  // The sliders and the scroll button.
  ZelRegisterClass(BaseSliderControl::StaticClass());
  ZelRegisterClass(SliderControl::StaticClass());
  ZelRegisterClass(StaticSlider::StaticClass());
  // The scrolling list.
  ZelRegisterClass(Q7_List::StaticClass());
  ZelRegisterClass(BaseGridItem::StaticClass());
  ZelRegisterClass(GridList::StaticClass());
  ZelRegisterClass(TextButtonGridItem::StaticClass());
  ZelRegisterClass(Q7_IconTextGridItem::StaticClass());
  ZelRegisterClass(Q7_ToggleGridItem::StaticClass());
  ZelRegisterClass(Q7_SelectorGridItem::StaticClass());
  // The multi-text button and its cell.
  ZelRegisterClass(Q7_MultiTextButton::StaticClass());
  ZelRegisterClass(Q7_MultiTextGridItem::StaticClass());
  // The avatar icon, its cell and the score row.
  ZelRegisterClass(Q7_AvatarIcon::StaticClass());
  ZelRegisterClass(Q7_AvatarIconGridItem::StaticClass());
  ZelRegisterClass(Q7_PlayerScoreGridItem::StaticClass());
  // The game's logo.
  ZelRegisterClass(Q7_Logo::StaticClass());
  // The picture, mesh, multi-icon and grade cells.
  ZelRegisterClass(Q7_StaticIconGridItem::StaticClass());
  ZelRegisterClass(Q7_MeshGridItem::StaticClass());
  ZelRegisterClass(Q7_MultiIconTextGridItem::StaticClass());
  ZelRegisterClass(Q7_GradeGridItem::StaticClass());
  // The yes/no and join-game rows of the legacy menus.
  ZelRegisterClass(YesNoMenuItem::StaticClass());
  // These two rows sit apart from the menu rows registered earlier; look in both places before
  // adding a row class, so that it is not listed twice.
  ZelRegisterClass(JoinGameMenuItem::StaticClass());
  // The card cell and the card window.
  ZelRegisterClass(Q7_CardGridItem::StaticClass());
  ZelRegisterClass(Q7_CardWindow::StaticClass());
  // The card detail panel.
  ZelRegisterClass(CardDetailPanel::StaticClass());
  // The key-binding panel.
  ZelRegisterClass(KeyboardControlsPanel::StaticClass());
}
