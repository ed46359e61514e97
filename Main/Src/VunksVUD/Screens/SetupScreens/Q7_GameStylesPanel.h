// The slide-in list of the game-style editor from which the player picks a style: one scrolling
// column of rows (the player's own styles first, then the built-in ones, each offered only while
// its lock flag is set), a slider beside it and a back button; the current style's row carries
// the tick. A press on a row records the choice and queues the owner's callback, which reads
// it back through GetSelectedName and GetSelectedId; the back button and the back key close
// the panel without a choice.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Screens/TeamEditor/TeamEditorSupport.h"
#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "VunksVUD/Ui/TextIdList.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class GridList;

// Panel type 4.
class PanelStruct_StyleSelection : public BasePanelStruct {
 public:
  PanelStruct_StyleSelection() { PanelStruct_StyleSelection::Reset(); }
  bool IsOfType(uint32_t code) const override { return code == kPanel_Base || code == kPanel_StyleSelection; }
  // The base record's defaults, then slide direction 0, box style 1, type 4, no callbacks and
  // no initial selection.
  void Reset() override;

  void* extra;  // not read by the panel
  ZelPtr<FrontEndCallback> noTextCallback;  // queued instead of the choice for a row without text
  ZelPtr<FrontEndCallback> choiceCallback;
  int32_t initialSelection;  // the style index whose row is ticked; -1 none
};

class Q7_GameStylesPanel : public BasePanel {
  ZEL_DECLARE_CLASS(Q7_GameStylesPanel, XEntityClass)

 public:
  Q7_GameStylesPanel();
  ~Q7_GameStylesPanel() override;

  // What AddPanelToScreen<Q7_GameStylesPanel> makes; null for a record that is not of type 4.
  static ZelPtr<BasePanel> CreatePanel(BasePanelStruct& record) { return ZelPtr<BasePanel>(Create(&record).Get()); }
  static ZelPtr<Q7_GameStylesPanel> Create(BasePanelStruct* record);
  using BasePanel::Setup;
  // 0x80000008 for a missing record or one not of type 4, or a failed base set-up.
  ZelResult Setup(const BasePanelStruct& record) override;
  void CreateControls() override;
  void CleanUp() override;
  void OnShowing() override;
  void OnHidden() override;

  // The listed styles: those whose lock flag is set, in the save's order.
  void BuildStyleList();
  // Fills the list with the save's styles whose lock flag is set, in the save's order: each
  // style's stored name (a text key for a built-in one) with its index.
  static void ListUnlockedStyles(TextIdList& list);
  void OnStylePressed(int index, ZelPtr<GridList> list);
  void Back();

  // The name of the last pressed row (null before any press) and its style index (-1 then).
  const char* GetSelectedName() const { return m_SelectedName; }
  int32_t GetSelectedId() const { return m_SelectedName ? m_SelectedId : -1; }
  int32_t GetCurrentId() const { return m_CurrentId; }
  int32_t GetBackHandlerId() const { return m_Back.Id(); }
  const TextIdList* GetStyleList() const { return m_StyleList.get(); }
  GridList* GetList() const;

 private:
  std::unique_ptr<TextIdList> m_StyleList;
  const char* m_SelectedName = nullptr;
  int32_t m_SelectedId = -1;
  int32_t m_CurrentId = -1;
  TeamEditor::BackEntry m_Back;
  ZelPtr<FrontEndCallback> m_NoTextCallback, m_ChoiceCallback;
  ZelPtr<BaseWindow> m_List;
  std::vector<EdgeId> m_Edges;
  // The record's top, bottom, left and right edge names.
  XString m_Sides[4];
};
