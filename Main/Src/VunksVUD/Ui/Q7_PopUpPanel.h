// The front end's one generic pop-up: a slide-in panel that shows, inside its four sides, an
// optional title, message and icon (or two small icons over a pair of buttons) and up to three
// buttons, all described by one PanelStruct_PopUp. Every control stands on named edges made
// from the panel's sides (the panel's name followed by a fixed suffix), so the pop-up follows
// its panel wherever it slides. A button does exactly what its callback does: the pop-up never
// hides itself. Showing, hiding and the slide are the panel's.
//
// Keyboard and pad: the buttons are linked left and right in a row with the leftmost
// selected, a lone button selected; while the pop-up is shown the back key presses the
// leftmost button (a lone one, the left of two, button 2 of three) through the front end's
// back stack.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/PanelStruct_PopUp.h"
#include "XBase/ZelPtr.h"
#include "XBase/ZelResult.h"

class BaseWindow;
class Q7_StaticGraphic;
class Q7_StaticText;

class Q7_PopUpPanel : public BasePanel {
  ZEL_DECLARE_CLASS(Q7_PopUpPanel, XEntityClass)

 public:
  // The longest panel name whose every edge name fits the edge table's 32 characters (the
  // longest suffix is "RightButtonIconBottom").
  static constexpr uint32_t kMaxNameLength = 11;
  // The texts of the front end's standard pop-ups, which its screens put into the record.
  static constexpr const char* kYesKey = "FEText.Yes";
  static constexpr const char* kNoKey = "FEText.No";
  static constexpr const char* kOkKey = "FEText.Ok";
  static constexpr const char* kExitKey = "FEText.Exit";
  static constexpr const char* kContinueTitleKey = "Text.Continue";
  static constexpr const char* kContinueMessageKey = "Text.ConfirmContinue";
  static constexpr const char* kConnectionLostKey = "FEText.ConnectionLost.Message";

  Q7_PopUpPanel();
  // The two band edges, the buttons (2 down to 0), the message, icon and title, a record copy
  // still held, then the panel.
  ~Q7_PopUpPanel() override;

  // What AddPanelToScreen<Q7_PopUpPanel> makes.
  static ZelPtr<BasePanel> CreatePanel(BasePanelStruct& record) { return ZelPtr<BasePanel>(Create(&record).Get()); }
  // Null for a missing record, one of another panel type, one without a parent window, or one
  // the set-up refuses (the half-made panel released); else the panel, set up and made a
  // child of the record's parent window.
  static ZelPtr<Q7_PopUpPanel> Create(BasePanelStruct* record);
  // 0x80000008 for a record that is no pop-up record, or whose name is longer than
  // kMaxNameLength (logged); else a private copy of the record is kept until the controls are
  // built, and the answer is the panel's set-up.
  using BasePanel::Setup;
  ZelResult Setup(const BasePanelStruct& record) override;
  // The panel's background box; then, on a screen, the title, the buttons, the icon, the
  // button icons and the message, in that order (each step stands on edges of those before);
  // the record copy is dropped either way.
  void CreateControls() override;
  // Drops a record copy still held and the back-key entry, then the panel's clean-up.
  void CleanUp() override;

  // The back-key entry comes with the showing and goes with the hiding.
  void OnShowing() override { TakeBackKey(); }
  void OnShown() override { TakeBackKey(); }
  void OnHiding() override { DropBackKey(); }
  void OnHidden() override { DropBackKey(); }

  Q7_StaticText* GetTitle() const;
  Q7_StaticGraphic* GetIcon() const;
  Q7_StaticText* GetMessage() const;
  Q7_StaticText* GetButton(uint32_t index) const;
  int32_t GetTitleBandEdge() const { return m_TitleBand.Get(); }
  int32_t GetButtonBandEdge() const { return m_ButtonBand.Get(); }
  // Height over width of the panel when the layout ran (1 until then, 0 for a panel of no
  // width).
  float GetAspect() const { return m_Aspect; }
  // The button the back key presses (its window name), empty for none.
  const std::string& GetBackButtonName() const { return m_BackButton; }
  bool HasPendingRecord() const { return m_Record != nullptr; }
  // Off: the pop-up puts no entry of its own on the back stack (the one who placed it answers
  // the back key). Set before the pop-up is shown.
  void SetTakesBackKey(bool takes) { m_TakesBackKey = takes; }
  // Whether the pop-up's entry is on the front end's back stack.
  bool HoldsBackKey() const { return m_BackHandlerId >= 0; }

  static void CollectTextKeys(std::vector<std::string>& keys);

 private:
  // The five layout steps.
  void LayoutTitle();
  void LayoutButtons();
  void LayoutIcon();
  void LayoutButtonIcons();
  void LayoutMessage();
  // A picture of one graphic on the screen, between four named edges.
  ZelPtr<BaseWindow> AddPicture(int32_t graphic, const std::string& name, const std::string& top,
                                const std::string& bottom, const std::string& left, const std::string& right);
  // The back key's action: activates the back button.
  void PressBackButton();
  void TakeBackKey();
  void DropBackKey();

  ZelPtr<BaseWindow> m_Title;
  ZelPtr<BaseWindow> m_Icon;
  ZelPtr<BaseWindow> m_Message;
  ZelPtr<BaseWindow> m_Buttons[PanelStruct_PopUp::kButtons];
  std::unique_ptr<PanelStruct_PopUp> m_Record;
  EdgeId m_TitleBand;
  EdgeId m_ButtonBand;
  float m_Aspect = 1.0f;
  std::string m_BackButton;
  int32_t m_BackHandlerId = -1;
  bool m_TakesBackKey = true;
  // Whether step 4 made the button icons (the message then stands above them).
  bool m_ButtonIconsMade = false;
};
