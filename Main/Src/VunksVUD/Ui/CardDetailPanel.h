// The slide-in panel that shows one card large: the card face on the left, its name as the
// title, its description beside it, an optional action button below (with a text and a callback
// chosen by the screen) and an exit button at the top-left corner. It slides in from the left
// along "DetailPanelEdge_Right". It never changes game data: its action and exit only queue the
// screen's callbacks; the screen hides or removes it. An action may ask for a confirmation on a
// small yes/no panel that slides in from the right.
#pragma once
#include <cstdint>
#include <vector>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class GridList;
class Q7_CardWindow;

// Panel type 2.
class PanelStruct_CardDetail : public BasePanelStruct {
 public:
  PanelStruct_CardDetail() { PanelStruct_CardDetail::Reset(); }
  bool IsOfType(uint32_t code) const override { return code == kPanel_Base || code == kPanel_CardDetail; }
  void Reset() override {
    BasePanelStruct::Reset();
    transitionMs = 150;
    screenIndex = 99999;
    fadeColour[0] = fadeColour[1] = fadeColour[2] = 0;
    fadeColour[3] = 230;
    boxStyle = 0;
    typeCode = kPanel_CardDetail;
    cardCentreHeight = 0.43f;
    actionTextKey = nullptr;
    actionCallback.Reset();
    backCallback.Reset();
  }
  float cardCentreHeight;      // the card's centre line, as a fraction of the screen height from the bottom
  const char* actionTextKey;   // null: no action button
  ZelPtr<FrontEndCallback> actionCallback;
  ZelPtr<FrontEndCallback> backCallback;
};

class CardDetailPanel : public BasePanel {
  ZEL_DECLARE_CLASS(CardDetailPanel, XEntityClass)

 public:
  static constexpr const char* kConfirmPanel = "ConfirmPanel";
  static constexpr const char* kConfirmGrid = "ConfirmGridBox";
  static constexpr uint8_t kControlLayer = 28;
  static constexpr uint32_t kPadBackButton = 2;

  CardDetailPanel();
  ~CardDetailPanel() override;

  // What AddPanelToScreen<CardDetailPanel> makes: a record of panel type 2.
  static ZelPtr<BasePanel> CreatePanel(BasePanelStruct& record) {
    return Create<BasePanel>(CLSID_CardDetailPanel, kPanel_CardDetail, record);
  }
  static CardDetailPanel* Cast(BaseWindow* window) { return dynamic_cast<CardDetailPanel*>(window); }
  // Live panels, for the tests that count what screens leave behind.
  static uint32_t GetLiveCount() { return s_Live; }

  // The base's update; during a match, pad button 2 of the external pads exits.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // 0x80000008 for a record of another type; else the callbacks, the action text, the panel's
  // own edges and the base's set-up on them.
  using BasePanel::Setup;
  ZelResult Setup(const BasePanelStruct& record) override;
  // The base's parts, then, on a screen, the card, the buttons, the texts and the confirmation.
  void CreateControls() override;
  // A new back handler (the previous one removed).
  void OnShowing() override;
  // The back handler removed: a panel hidden by its action (not its exit) leaves none behind
  // to take the next back key.
  void OnHiding() override;
  // Hides the panel and its confirmation.
  virtual void HideWithConfirm();

  // A card outside 0-46 is no card: an empty face, title and description (logged).
  void SetCard(int32_t card, bool used);
  void SetAction(const char* textKey, const ZelPtr<FrontEndCallback>& callback);
  void DisableAction();
  void ShowConfirm();
  // "NoOption": the confirmation hidden, both buttons enabled again.
  void CloseConfirm();
  // The exit button, the back handler and the pad's back button: the back callback queued
  // once, the back handler removed.
  void Exit();

  Q7_CardWindow* GetCardWindow() const;
  BaseWindow* GetTitle() const { return m_Title.Get(); }
  BaseWindow* GetActionButton() const { return m_ActionButton.Get(); }
  BaseWindow* GetExitButton() const { return m_ExitButton.Get(); }
  BaseWindow* GetInfo() const { return m_Info.Get(); }
  const XString& GetActionText() const { return m_ActionText; }
  int32_t GetBackHandlerId() const { return m_BackHandler; }
  int32_t GetConfirmIndex() const { return m_ConfirmIndex; }
  GridList* GetConfirmGrid() const { return m_ConfirmGrid.Get(); }

 private:
  static inline uint32_t s_Live = 0;
  EdgeId Edge(const char* name, const char* base, const char* from, const char* to, float fraction, uint32_t axis);
  EdgeId Offset(const char* name, const char* base, float offset, uint32_t axis);
  void EnableButtons(bool enabled);
  void CreateConfirmation();
  // Removes the back handler, when there is one.
  void DropBackHandler();

  std::vector<EdgeId> m_Edges;
  float m_CardCentre = 0.43f;
  ZelPtr<BaseWindow> m_Card, m_Title, m_ActionButton, m_ExitButton, m_Info;
  XString m_ActionText;
  ZelPtr<FrontEndCallback> m_ActionCallback, m_BackCallback;
  int32_t m_ConfirmIndex = 99999;
  ZelPtr<GridList> m_ConfirmGrid;
  int32_t m_BackHandler = -1;
};

// The screen-stack entry of the full-screen card detail screen, with the card, the team (carried,
// not shown) and the used mark: shown, it makes the screen by class id and gives its panel
// "CardDetailPanel" the card. It lives beside the panel so that the match's turn logic, below
// the screens' library, pushes it too.
class CardDetailScreenEntry : public FrontendMan::ScreenStack {
 public:
  static constexpr const char* kScreenName = "CardDetailScreen";
  static constexpr const char* kPanelName = "CardDetailPanel";
  CardDetailScreenEntry(int32_t card, uint32_t team, bool used)
      : ScreenStack(kScreenName, CLSID_CardDetailScreen), m_Card(card), m_Team(team), m_Used(used) {}
  void Create() override;
  int32_t GetCard() const { return m_Card; }
  uint32_t GetTeam() const { return m_Team; }
  bool IsUsed() const { return m_Used; }
  // Appends an entry to the front end's screen stack and shows it at once; nothing without a
  // front end.
  static void Push(int32_t card, uint32_t team, bool used);

 private:
  int32_t m_Card;
  uint32_t m_Team;
  bool m_Used;
};
