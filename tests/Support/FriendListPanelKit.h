// The friends list panel added to a screen as a screen of the game would add it: a custom panel
// record on four edges of the kit's own, 0.8 screen heights tall and 0.7 screen widths wide in
// the screen's middle (wide enough for a contact cell's name beside its avatar), sliding down
// from above the screen on its bottom edge. The edges live while the kit
// does; the panel starts hidden.
#pragma once
#include <vector>

#include "VunksVUD/Screens/Online/Q7_Duzuz3FriendListPanel.h"
#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/OptionsPanel.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

namespace VunksTest {

class FriendListPanelKit {
 public:
  static constexpr const char* kPanelName = "friendListPanel";
  static constexpr const char* kTop = "friendListTop";
  static constexpr const char* kBottom = "friendListBottom";
  static constexpr const char* kLeft = "friendListLeft";
  static constexpr const char* kRight = "friendListRight";

  FriendListPanelKit() {
    constexpr uint32_t V = kEdgeAxis_Vertical, H = kEdgeAxis_Horizontal;
    using Offset = EdgeRelativeOffset;
    // Hidden on "TOP_OFF" (multiplier 0), shown 0.9 screen heights below it.
    m_Edges.push_back(Offset::FindOrCreateBetweenNamed(kBottom, "TOP_OFF", "TOP", "BOTTOM", -0.9f, 0.0f, V));
    m_Edges.push_back(Offset::FindOrCreateBetweenNamed(kTop, kBottom, "TOP", "BOTTOM", 0.8f, V));
    m_Edges.push_back(Offset::FindOrCreateBetweenNamed(kLeft, "LEFT", "LEFT", "RIGHT", 0.15f, H));
    m_Edges.push_back(Offset::FindOrCreateBetweenNamed(kRight, "RIGHT", "LEFT", "RIGHT", -0.15f, H));
  }

  // The panel added to the screen (removed once hidden when asked); its screen index, or 99999.
  int32_t Add(BaseScreen& screen, bool removeWhenHidden = false) {
    PanelStruct_Custom record;
    record.name = kPanelName;
    record.SetSides(kTop, kBottom, kLeft, kRight, kBottom);
    record.removeWhenHidden = removeWhenHidden ? 1 : 0;
    record.boxStyle = 1;  // the panels' background, as the online screens' openers give it
    return screen.AddPanelToScreen<Q7_Duzuz3FriendListPanel>(record);
  }

  static Q7_Duzuz3FriendListPanel* Find(BaseScreen* screen) {
    return screen ? dynamic_cast<Q7_Duzuz3FriendListPanel*>(screen->FindPanelByName(kPanelName)) : nullptr;
  }

 private:
  std::vector<EdgeId> m_Edges;
};

}  // namespace VunksTest
