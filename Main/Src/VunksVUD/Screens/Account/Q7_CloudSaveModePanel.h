// A slide-in panel that tells the player which cloud-save mode is in effect (manual, off or
// automatic), offers the mode as a button and closes with an accept button. The mode is the
// cloud file manager's: read when the controls are built and asked to change on a press; the
// panel stores nothing itself. No screen creates it yet (the settings screen shows the mode
// with a control of its own); it is made from a record of panel type 23.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "XBase/ZelPtr.h"

// Panel type 23: the callback run when the panel closes and the introduction wording.
class PanelStruct_CloudSaveMode : public BasePanelStruct {
 public:
  PanelStruct_CloudSaveMode() { PanelStruct_CloudSaveMode::Reset(); }
  bool IsOfType(uint32_t code) const override { return code == kPanel_Base || code == kPanel_CloudSaveMode; }
  void Reset() override {
    BasePanelStruct::Reset();
    typeCode = kPanel_CloudSaveMode;
    closedCallback.Reset();
    intro = false;
  }

  ZelPtr<FrontEndCallback> closedCallback;
  bool intro;
};

class Q7_CloudSaveModePanel : public BasePanel {
  ZEL_DECLARE_CLASS(Q7_CloudSaveModePanel, XEntityClass)

 public:
  static constexpr const char* kTitleName = "titleText";
  static constexpr const char* kText1Name = "Text1";
  static constexpr const char* kModeName = "CloudSaveMode";
  static constexpr const char* kText2Name = "Text2";
  static constexpr const char* kCloseName = "closeButton";
  static constexpr const char* kTitleKey = "FEText.Cloud.ModePopupTitle";
  static constexpr const char* kIntroKey = "FEText.Cloud.intro";
  static constexpr const char* kCurrentModeKey = "FEText.Cloud.CurrentMode_2";
  static constexpr const char* kAcceptKey = "FEText.Accept";
  static constexpr uint8_t kLayer = 30;
  static constexpr uint32_t kTitleColours = 18;  // kColourSet_PanelTitle
  static constexpr uint32_t kCloseBoxStyle = 6;

  // What a mode shows: its name and information keys and the mode button's box style when
  // built and after a press. 1 manual, 2 off, any other automatic.
  struct ModeLook {
    const char* nameKey;
    const char* infoKey;
    uint32_t builtStyle, pressedStyle;
  };
  static const ModeLook& LookOf(uint32_t mode);

  // Where the mode is read and changed; the cloud file manager's unless set (tests script it).
  struct ModeSource {
    uint32_t (*get)();
    uint32_t (*change)();
  };
  static void SetModeSource(const ModeSource& source) { s_Source = source; }

  Q7_CloudSaveModePanel();
  ~Q7_CloudSaveModePanel() override;

  // The panel of a type-23 record, set up and placed under the record's parent; null for a
  // record of another type or one the set-up refuses.
  static ZelPtr<BasePanel> CreatePanel(BasePanelStruct& record);
  static ZelPtr<BasePanel> Create(BasePanelStruct& record) { return CreatePanel(record); }
  using BasePanel::Setup;
  // 0x80000008 for a record that is not of type 23 or that the base refuses; keeps the closed
  // callback and the intro flag.
  ZelResult Setup(const BasePanelStruct& record) override;
  void CreateControls() override;
  void CleanUp() override;
  uint32_t LogicUpdate(uint32_t timeMs) override { return BasePanel::LogicUpdate(timeMs); }
  uint32_t GraphicUpdate(uint32_t timeMs) override { return BasePanel::GraphicUpdate(timeMs); }
  // The back handler pushed (closing the panel), "closeButton" selected.
  void OnShowing() override;
  void OnHidden() override {}
  void OnShown() override {}
  void OnHiding() override {}
  void OnSuspended() override {}
  void OnUnSuspended() override {}
  void OnPendingKill() override {}
  void OnBeingKilled() override {}

  void OnModePressed();
  // The back handler removed with the cursor-select sound, the panel hidden, the closed
  // callback run.
  void OnClose();

  bool IsIntro() const { return m_Intro; }
  int32_t GetBackHandlerId() const { return m_BackHandler; }
  BaseWindow* GetModeButton() const { return m_ModeButton.Get(); }
  BaseWindow* GetInfoText() const { return m_InfoText.Get(); }
  static void CollectTextKeys(std::vector<std::string>& keys);

 private:
  static uint32_t ReadMode();
  static uint32_t ChangeMode();
  // The button's and the information's texts for the mode, with the box style given.
  void ShowMode(uint32_t mode, uint32_t boxStyle);

  static inline ModeSource s_Source{nullptr, nullptr};
  int32_t m_BackHandler = -1;
  bool m_Intro = false;
  ZelPtr<FrontEndCallback> m_ClosedCallback;
  ZelPtr<BaseWindow> m_Title, m_CloseButton, m_ModeButton, m_InfoText;
  std::vector<EdgeId> m_Edges;
};
