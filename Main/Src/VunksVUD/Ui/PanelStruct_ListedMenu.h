// A listed menu: a small panel that slides in from the right edge of the screen with a one-column
// list of text cells, and, given a close callback, a square close button just outside its top
// right corner. The record belongs to the screen or panel that uses it, which sets the name, the
// owner screen, the item count, the colour and the close callback, builds it once and then adds
// one cell per row, top row first. The two auxiliary edges "temp_RIGHT" and "temp_LEFT" are shared
// by every listed menu: the first build creates them and its record holds them; later records
// find them by name.
#pragma once
#include <cstdint>
#include <string>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "XBase/ZelPtr.h"

class BaseGridStruct;
class GridList;

class PanelStruct_ListedMenu : public BasePanelStruct {
 public:
  static constexpr const char* kRightEdge = "temp_RIGHT";
  static constexpr const char* kLeftEdge = "temp_LEFT";
  static constexpr const char* kCloseButton = "CloseButton";
  static constexpr int32_t kCloseGraphic = 53;  // kGraphicID_CloseButton

  PanelStruct_ListedMenu();
  ~PanelStruct_ListedMenu() override;
  // The record owns edge handles: it is built in place and never copied.
  PanelStruct_ListedMenu(const PanelStruct_ListedMenu&) = delete;
  PanelStruct_ListedMenu& operator=(const PanelStruct_ListedMenu&) = delete;

  bool IsOfType(uint32_t code) const override {
    return code == kPanel_Base || code == kPanel_Options || code == kPanel_ListedMenu;
  }
  void Reset() override;

  // The half height of the panel as a share of the display's: 0.07 per row up to 7 rows,
  // 0.45 for more.
  static float HalfHeight(float itemCount);

  // The edges, the panel, the close button and the list (see above).
  void Build();
  // One cell appended to the list: its text a key, in "XSmallFont" over a background box,
  // else "MediumFont". Nothing without a list.
  void AddItem(BaseGridStruct& cell);

  // Set by the owner before Build.
  std::string menuName;
  BaseScreen* ownerScreen = nullptr;
  float itemCount = 0;
  uint8_t colour[4] = {0, 0, 0, 0};
  ZelPtr<FrontEndCallback> closeCallback;

  // What Build makes.
  bool built = false;
  int32_t panelIndex = -1;
  ZelPtr<GridList> grid;

 private:
  std::string EdgeName(const char* suffix) const { return menuName + suffix; }

  // The handles hold the shared edges this record made.
  EdgeFixedOffset m_RightAuxEdge, m_LeftAuxEdge;
  // The names the panel record points at, kept for as long as the record lives.
  std::string m_PanelName, m_Top, m_Bottom, m_Left, m_Right;
};
