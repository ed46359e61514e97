// The panel in which the player picks the social-network friend to invite. The shell opens it on
// the current screen once the friend list has arrived (OpenOnCurrentScreen); it slides in from
// the left and shows a title, a back button, a column with one letter for each distinct first
// letter of the friends' names and a column with the names under the pressed letter, each column
// with its slider. Pressing a name hands that friend's name and id to the account facade and
// closes the panel; the back button or the back key clears the facade's invitee and closes it.
// The screen that asked for the pick waits on the facade; the panel tells it nothing directly.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "VunksVUD/Data/VunksOSXFacebookWrapper.h"
#include "VunksVUD/Screens/TeamEditor/TeamEditorSupport.h"
#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class GridList;

// Panel type 24 (its type test also takes the plain panel's 0).
class PanelStruct_FacebookFriendSelection : public BasePanelStruct {
 public:
  PanelStruct_FacebookFriendSelection() { PanelStruct_FacebookFriendSelection::Reset(); }
  void Reset() override {
    BasePanelStruct::Reset();
    typeCode = kPanel_FacebookFriendSelection;
  }
};

class Q7_FacebookFriendSelectionPanel : public BasePanel {
  ZEL_DECLARE_CLASS(Q7_FacebookFriendSelectionPanel, XEntityClass)

 public:
  // The panel's own copy of one friend.
  struct FriendInfo {
    XString friendName;
    XString friendId;
  };
  // The friends under each first letter (one UTF-16 code unit, not folded), ascending by code,
  // each list in the facade's order.
  using LetterMap = std::map<uint32_t, std::vector<FriendInfo>>;

  static constexpr const char* kPanelName = "FBFrndPckr";
  // The panel's frame; the right edge slides (hidden at multiplier 0, on "LEFT").
  static constexpr const char* kTopEdge = "SelFcbkFrndPanelTop";
  static constexpr const char* kBottomEdge = "SelFcbkFrndPanelBottom";
  static constexpr const char* kLeftEdge = "SelFcbkFrndPanelLeft";
  static constexpr const char* kRightEdge = "SelFcbkFrndPanelRight";
  static constexpr const char* kNameSlider = "SelFcbkFrndNameSlider";
  static constexpr const char* kLetterSlider = "SelFcbkFrndLettSlider";
  static constexpr const char* kTitleKey = "FeText.Facebook.ChooseFriend";
  static constexpr int32_t kBackGraphic = 15;  // kGraphicID_Back
  static constexpr uint32_t kTitleColourSet = 18;  // kColourSet_PanelTitle
  // A cell's height in cell widths.
  static constexpr float kNameCellHeight = 0.1115f, kLetterCellHeight = 0.6f;

  Q7_FacebookFriendSelectionPanel();
  ~Q7_FacebookFriendSelectionPanel() override;

  // What AddPanelToScreen<Q7_FacebookFriendSelectionPanel> makes.
  static ZelPtr<BasePanel> CreatePanel(BasePanelStruct& record) { return ZelPtr<BasePanel>(Create(&record).Get()); }
  // For a record of panel type 24 with a parent window: the frame's four edges made and written
  // into the record with box style 1, then the panel made, set up and placed under the parent;
  // null otherwise or when the set-up fails.
  static ZelPtr<Q7_FacebookFriendSelectionPanel> Create(BasePanelStruct* record);
  // The facade's opener: the panel on the current screen, modal and removed once hidden, shown
  // unless the screen had no free slot.
  static void OpenOnCurrentScreen();

  using BasePanel::Setup;
  // 0x80000008 unless the record is a friend-selection record of type 24; then the base's.
  ZelResult Setup(const BasePanelStruct& record) override;
  // The base's; then, on a screen, the controls, the letter index and the navigation.
  void CreateControls() override;
  // The back handler and the grids let go, the base's, then the letter index emptied.
  void CleanUp() override;
  // The back handler registered afresh (the one held before removed).
  void OnShowing() override;

  // The cells' and the back button's presses.
  // The name grid rebuilt with the friends under that letter ("Name0" on); an unknown letter
  // changes nothing.
  void ShowNamesForLetter(uint32_t letter);
  // The friend at index under the letter becomes the facade's invitee; the panel closes with
  // the cursor-select sound.
  void OnFriendPicked(uint32_t letter, uint32_t index);
  // The facade's invitee cleared; the panel closes with the negative sound.
  void OnBack();

  // The links between the two grids and the back button; the letter grid focused first.
  void SetupNavigation();

  // The text a letter cell shows: the code unit as UTF-8, a lone surrogate as U+FFFD.
  static XString LetterText(uint32_t letter);
  static void CollectTextKeys(std::vector<std::string>& keys) { keys.emplace_back(kTitleKey); }
  // The facade the panel reads and tells; tests can have the panel find none.
  static VunksOSXFacebookWrapper* Facade();
  static void SetFacadeAbsentForTests(bool absent);

  const LetterMap& GetFriendsByLetter() const { return m_FriendsByLetter; }
  GridList* GetNameGrid() const { return m_NameGrid.Get(); }
  GridList* GetLetterGrid() const { return m_LetterGrid.Get(); }
  const XString& GetBackName() const { return m_BackName; }
  int32_t GetBackHandlerId() const { return m_Back.Id(); }

 private:
  void BuildControls(BaseScreen& screen);
  void BuildLetterIndex();
  void Conclude(bool picked);

  LetterMap m_FriendsByLetter;
  XString m_BackName;
  ZelPtr<GridList> m_NameGrid;
  ZelPtr<GridList> m_LetterGrid;
  TeamEditor::BackEntry m_Back;
  std::vector<EdgeId> m_Edges;
};
