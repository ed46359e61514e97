// The slide-in panel in which the player looks another player up on the web service, by the
// name, e-mail address or phone number typed into its entry, or by a contact picked from the
// address book (all the contact's e-mail addresses in one search, then, when that finds nobody,
// all the phone numbers in another). A user found other than the player opens the view-user
// screen for them; every other outcome is a pop-up: the connection lost, the user blocked, the
// player's own account, or nobody found, with an offer to invite them by e-mail.
//
// In spite of its name it is a panel, not a manager. While a search is in flight the entry and
// both buttons are disabled; the accept button is enabled only once the entry holds a text when
// its editing ended. The panel's clean-up drops its pending web callbacks, so a reply that comes
// after it has gone reaches nothing.
//
// What a search starts from stays with the panel: an invitation after a typed search goes to
// the typed text when it is one e-mail address (else to nobody), after a contact's search to
// the contact's first e-mail address. The contact's addresses and numbers are logged only as
// counts, and a reply is taken as a user only when it is a GUID as the service makes them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class Q7_GenericScreen;
class Q7_StaticText;
class Q7_TextEntry;

class Q7_FriendSearchMan : public BasePanel {
  ZEL_DECLARE_CLASS(Q7_FriendSearchMan, XEntityClass)

 public:
  static constexpr const char* kPanelName = "FriendSearchPanel";
  static constexpr const char* kTitleName = "SearchPanelTitle";
  static constexpr const char* kEntryName = "SearchPanelInput";
  static constexpr const char* kCancelName = "NewStylePanelCancel";
  static constexpr const char* kAcceptName = "RulesPanelAccept";
  // Texts of the controls.
  static constexpr const char* kTitleKey = "FEText.FindPlayer";
  static constexpr const char* kPromptKey = "FEText.Login.NameEntry";
  static constexpr const char* kCancelKey = "Menu.Option.Cancel";
  static constexpr const char* kAcceptKey = "FEText.Accept";
  // Texts of the pop-ups.
  static constexpr const char* kConnectionLostKey = "FEText.ConnectionLost.Message";
  static constexpr const char* kBlockedKey = "FEText.CannotFindBlocked";
  static constexpr const char* kYourselfKey = "FEText.CannotFindYourself";
  static constexpr const char* kInviteKey = "FEText.EmailInvitePopup";
  static constexpr const char* kNoMailKey = "FEText.FillBox.Help";
  static constexpr const char* kOkKey = "FEText.Ok";
  static constexpr const char* kYesKey = "FEText.Yes";
  static constexpr const char* kNoKey = "FEText.No";
  // The look-up's credential kinds and the reply codes it tells apart (as bytes).
  static constexpr int32_t kSearchEmail = 0, kSearchPhone = 2;
  static constexpr uint8_t kReplyFound = 0, kReplyBlocked = 254, kReplyEmpty = 157;
  // The entry: at least one character, at most 256, a character outside ASCII counting 2.
  static constexpr int32_t kMinLength = 1, kMaxLength = 256;
  static constexpr uint32_t kTitleBoxStyle = 6, kCancelBoxStyle = 14, kAcceptBoxStyle = 11;
  // What the openers give the panel.
  static constexpr uint32_t kOpenerBoxStyle = 1;

  Q7_FriendSearchMan();
  ~Q7_FriendSearchMan() override;

  // What AddPanelToScreen<Q7_FriendSearchMan> makes.
  static ZelPtr<BasePanel> CreatePanel(BasePanelStruct& record) { return ZelPtr<BasePanel>(Create(&record).Get()); }
  // For any panel record: the panel made, set up and placed under the record's parent; null
  // without a record or when the set-up fails.
  static ZelPtr<Q7_FriendSearchMan> Create(BasePanelStruct* record);
  // The panel added hidden to a generic screen as its openers add it: on layout slot 0, sliding
  // by its left edge, at once (transition time 0), over box style 1. The panel's screen index,
  // or 99999 when none was made.
  static int32_t AddToScreen(Q7_GenericScreen& screen);

  // The base's, then the address-book pick polled.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // The panel's web callbacks dropped, then the base's.
  void CleanUp() override;
  // The base's, then the panel's edges, its four controls and its navigation.
  void CreateControls() override;
  using BasePanel::Setup;
  // 0x80000008 without a record; the record's four edges held by name, then the base set-up.
  ZelResult Setup(const BasePanelStruct& record) override;

  // The address-book picker has been asked for: its pick is searched once it closes.
  void StartContactSearch() { m_ContactPickPending = true; }
  // The links between the entry and the two buttons.
  void SetupNavigation();
  // The entry and both buttons disabled while a search is in flight; else the entry and cancel
  // enabled, and accept while the entered text is not empty.
  void UpdateButtons();

  // ---- Handlers ------------------------------------------------------------------------------
  void OnEntryDone();
  void OnAccept();
  void OnCancel();
  void OnSearchReply();
  void OnEmailInviteYes();
  // A phone search that is due started; once the picker has closed, its contact searched by
  // e-mail, or by phone without e-mail.
  void PollContactPicker();
  bool IsPhoneSearchDue() const { return m_PhoneSearchDue; }

  static void CollectTextKeys(std::vector<std::string>& keys);
  // One e-mail address: one "@" with text on both sides and no space.
  static bool IsSingleEmailAddress(const char* text);

  // ---- Read-outs -----------------------------------------------------------------------------
  int32_t GetSearchRequest() const { return m_SearchRequest; }
  const XString& GetSearchText() const { return m_SearchText; }
  const XString& GetEnteredText() const { return m_EnteredText; }
  const XString& GetPendingPhones() const { return m_PendingPhones; }
  bool IsContactPickPending() const { return m_ContactPickPending; }
  Q7_StaticText* GetAcceptButton() const { return m_AcceptButton.Get(); }
  Q7_TextEntry* GetTextEntry() const { return m_TextEntry.Get(); }
  Q7_StaticText* GetCancelButton() const { return m_CancelButton.Get(); }
  // Where an invitation now goes (empty with HasInviteRecipient false: to nobody).
  bool HasInviteRecipient() const { return m_HasInviteRecipient; }
  const XString& GetInviteRecipient() const { return m_InviteRecipient; }

 private:
  // One look-up of that kind with the reply to OnSearchReply; the slot kept (-1: none started).
  void Search(const char* value, int32_t kind);
  // A pop-up on the parent screen: one OK button, or yes with a callback and no.
  void PopUp(const char* key);
  void SetInviteRecipient(const char* address);
  const char* EdgeName(const EdgeId& edge) const;

  int32_t m_SearchRequest = -1;
  XString m_SearchText;
  XString m_EnteredText;
  XString m_PendingPhones;
  ZelPtr<Q7_StaticText> m_AcceptButton;
  ZelPtr<Q7_TextEntry> m_TextEntry;
  ZelPtr<Q7_StaticText> m_CancelButton;
  EdgeId m_TopEdge, m_BottomEdge, m_LeftEdge, m_RightEdge;
  bool m_ContactPickPending = false;
  // Beside the fields above: the phone search due at the next update (an e-mail search found
  // nobody), the invitation's recipient chosen when the search started, and the layout edges
  // the panel made.
  bool m_PhoneSearchDue = false;
  bool m_HasInviteRecipient = false;
  XString m_InviteRecipient;
  std::vector<EdgeId> m_Edges;
};
