// A small panel of three test buttons in a grid: one hides the panel itself, the other two
// show and hide the screen's panel named "MiddlePanel". It shows that panels, grid lists and
// their cells work together on a screen. Made from a panel record of type 1.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "XBase/ZelPtr.h"
#include "XBase/ZelResult.h"

class BaseWindow;
class GridList;

// Panel type 1: the record of a panel that builds its own contents (the options panel).
class PanelStruct_Custom : public BasePanelStruct {
 public:
  PanelStruct_Custom() { PanelStruct_Custom::Reset(); }
  bool IsOfType(uint32_t code) const override { return code == kPanel_Base || code == kPanel_Options; }
  void Reset() override {
    BasePanelStruct::Reset();
    typeCode = kPanel_Options;
  }
};

class OptionsPanel : public BasePanel {
  ZEL_DECLARE_CLASS(OptionsPanel, XEntityClass)

 public:
  // The panel of the screen that the second and third buttons close and open.
  static constexpr const char* kMiddlePanel = "MiddlePanel";
  static constexpr const char* kListName = "TestOptions";

  OptionsPanel();
  ~OptionsPanel() override;

  // What AddPanelToScreen<OptionsPanel> makes: a record of panel type 1.
  static ZelPtr<BasePanel> CreatePanel(BasePanelStruct& record) {
    return Create<BasePanel>(CLSID_OptionsPanel, kPanel_Options, record);
  }
  // 0x80000008 for a record of another panel type; else the panel's set-up.
  using BasePanel::Setup;
  ZelResult Setup(const BasePanelStruct& record) override;
  // The panel's parts, then, on a screen, the grid list "TestOptions" on the panel's four
  // edges with its three cells.
  void CreateControls() override;

  // The three buttons' actions.
  void CloseOptions();
  void CloseImp();
  void OpenImp();

  GridList* GetList() const;

 private:
  ZelPtr<BaseWindow> m_List;
};
