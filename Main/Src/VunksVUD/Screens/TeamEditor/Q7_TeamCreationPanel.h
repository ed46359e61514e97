// The slide-in panel in which the player names a new team or gives the current one a new name:
// a title, one name entry under the name rules, and Accept and Cancel buttons. Accept is
// enabled only after an edit ends with a valid name no other saved team has. Accepting makes
// the team (at the front of the saved list, with a fresh identifier) or renames it, makes it
// the current team, asks for an auto-save and queues the finished callback; Cancel changes
// nothing and queues the closed callback.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Screens/TeamEditor/TeamEditorSupport.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class Q7_StaticText;
class Q7_TextEntry;

// Panel type 11.
class PanelStruct_TeamCreation : public BasePanelStruct {
 public:
  PanelStruct_TeamCreation() { PanelStruct_TeamCreation::Reset(); }
  bool IsOfType(uint32_t code) const override { return code == kPanel_Base || code == kPanel_TeamCreation; }
  void Reset() override;

  ZelPtr<FrontEndCallback> finishedCallback;
  ZelPtr<FrontEndCallback> closedCallback;
  const char* teamName;  // rename: the TeamName of the team to rename
  uint8_t rename;
};

class Q7_TeamCreationPanel : public BasePanel {
  ZEL_DECLARE_CLASS(Q7_TeamCreationPanel, XEntityClass)

 public:
  static constexpr const char* kEntryName = "TSAddTeamNameInput";
  static constexpr const char* kAcceptName = "TSAddTeamAcceptButton";
  static constexpr const char* kCancelName = "TSAddTeamCancelButton";
  static constexpr const char* kIdTag = "Q7_TeamCreationPanel::HandleAccept -- m_RenamedTeamName";

  Q7_TeamCreationPanel();
  ~Q7_TeamCreationPanel() override;

  static ZelPtr<BasePanel> CreatePanel(BasePanelStruct& record) { return ZelPtr<BasePanel>(Create(record).Get()); }
  // The panel's four edges written into the record (and its box style 1), then the panel made
  // and set up; null for a record of another type, without a parent, or one the set-up refuses.
  static ZelPtr<Q7_TeamCreationPanel> Create(BasePanelStruct& record);
  using BasePanel::Setup;
  ZelResult Setup(const BasePanelStruct& record) override;
  void CreateControls() override;
  void CleanUp() override;
  void OnShowing() override;

  void HandleAccept();
  void OnCancel();
  void OnNameChanged();
  void OnNameEditFinished();

  // A new team's identifier: the name and a number 0-999 right-aligned in three characters,
  // drawn from the game's generator until no saved team has it.
  static XString MakeTeamIdentifier(const char* name);
  static void CollectTextKeys(std::vector<std::string>& keys);

  Q7_TextEntry* GetNameEntry() const;
  Q7_StaticText* GetAcceptButton() const;
  const XString& GetEnteredName() const { return m_EnteredName; }
  const XString& GetTeamName() const { return m_TeamName; }
  bool IsRename() const { return m_Rename; }
  int32_t GetBackHandlerId() const { return m_Back.Id(); }

 private:
  void BuildLayout();

  ZelPtr<BaseWindow> m_NameEntry, m_AcceptButton;
  ZelPtr<FrontEndCallback> m_FinishedCallback, m_ClosedCallback;
  XString m_EnteredName;
  XString m_TeamName;
  bool m_Rename = false;
  TeamEditor::BackEntry m_Back;
  std::vector<EdgeId> m_Edges;
};
