// The help of one weapon: its icon at both top corners, its name as title and, below, how it is
// aimed and fired with the player's controls; an exit button. Q7_WeaponHelpPanel shows it on a
// modal panel that slides down from above the display over the weapon grid, closes with its
// exit button or the back key and is removed once hidden. WeaponInfoScreen (beside it) shows
// the same content on a screen of its own.
#pragma once
#include <cstdint>
#include <string>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XBase/ZelResult.h"

class BaseScreen;
class BaseWindow;
class ControlNavigationMap;

// Panel type 18: the weapon whose help is shown.
class PanelStruct_WeaponHelp : public BasePanelStruct {
 public:
  PanelStruct_WeaponHelp() { PanelStruct_WeaponHelp::Reset(); }
  // Slide time 150 ms, not added, tint (0, 0, 0, 230), weapon 0, removed when hidden, modal, box
  // style 1, starting hidden, type 18, no callbacks.
  void Reset() override;
  int32_t weapon;
};

// What the help panel and the information screen both show, on the panel of the screen index
// between the panel's four edges (their names made from prefix): the content edges (named from
// prefix too), the two icons, the title, the exit button running exitCallback and the fitted
// description; the exit button goes into the navigation map, selected, on the back button.
struct WeaponHelpContent {
  ZelPtr<BaseWindow> leftIcon, rightIcon, title, exitButton, description;
  static XString TitleText(int32_t weapon);
  static XString DescriptionText(int32_t weapon);
  void Build(BaseScreen& screen, int32_t screenIndex, const std::string& prefix, int32_t weapon,
             const ZelPtr<FrontEndCallback>& exitCallback, ControlNavigationMap& navigation);
  void Release();
};

class Q7_WeaponHelpPanel : public BasePanel {
  ZEL_DECLARE_CLASS(Q7_WeaponHelpPanel, XEntityClass)

 public:
  static constexpr const char* kEdgePrefix = "WHP";
  static constexpr const char* kBottomEdge = "WHPInfoPanelEdge_Bottom";
  static constexpr const char* kTopEdge = "WHPInfoPanelEdge_Top";
  static constexpr const char* kLeftEdge = "WHPInfoPanelEdge_Left";
  static constexpr const char* kRightEdge = "WHPInfoPanelEdge_Right";

  Q7_WeaponHelpPanel();
  ~Q7_WeaponHelpPanel() override;

  // What AddPanelToScreen<Q7_WeaponHelpPanel> makes: null for a record that is not of type 18;
  // else the panel's four edges written into the record and the panel made, set up and placed
  // under the record's parent (null when the set-up fails).
  static ZelPtr<BasePanel> CreatePanel(BasePanelStruct& record);
  // The help of the weapon on the screen as the weapon grids ask for it: the record "WeaponHelp"
  // with its defaults, added and shown; the panel's screen index (99999 without a free slot).
  static int32_t ShowOn(BaseScreen& screen, int32_t weapon);
  // 0x80000008 for a missing or foreign record or a failed base set-up; else the weapon kept.
  using BasePanel::Setup;
  ZelResult Setup(const BasePanelStruct& record) override;
  // The panel's own, then (on a screen) the help content.
  void CreateControls() override;
  // The back handler goes with the panel.
  void CleanUp() override;
  // Puts the panel's back handler (its close) on the back stack, an earlier one removed.
  void OnShowing() override;
  // The close operation: hides the panel on its screen and removes its back handler.
  void ClosePanel();

  int32_t GetWeapon() const { return m_Weapon; }
  int32_t GetBackHandlerId() const { return m_BackHandlerId; }
  const WeaponHelpContent& GetContent() const { return m_Content; }

 private:
  void RemoveBackHandler();
  int32_t m_Weapon = 0;
  int32_t m_BackHandlerId = -1;
  WeaponHelpContent m_Content;
};
