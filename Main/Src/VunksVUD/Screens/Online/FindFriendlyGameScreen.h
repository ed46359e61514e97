// Starts a friendly asynchronous match with a chosen person, or invites them: a person picked
// in the address book is looked up on the web service by e-mail address, then by phone number;
// a friend picked on the social network by their network id. A found account starts a friendly
// match with that user; none found offers an invitation (by mail, or on the social network).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Ui/BaseScreen.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class ListBox;
class PopupConfirmWindow;

class FindFriendlyGameScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(FindFriendlyGameScreen, XEntityClass)

 public:
  static constexpr const char* kName = "FindFriendlyGameScreen";
  static constexpr const char* kBoxName = "FindFriendlyGameListBox";
  // The user look-up's kinds.
  static constexpr int32_t kSearchEmail = 0, kSearchPhone = 2, kSearchExternalId = 3;

  static void ScreenStackPush();
  static void CollectTextKeys(std::vector<std::string>& keys);

  void Initialize() override;
  // The two polls; 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void CleanUp() override;

  // The back handler while the picker is open.
  void DoNothing() {}
  // The entries.
  void OnChooseFromFriends();
  void OnInviteFromContactList();
  void OnInviteFromFacebook();
  // The searches' ends, and the mail invitation's confirming button.
  void OnContactSearchDone();
  void OnSocialSearchDone();
  void OnSendEmailInvite();

  bool IsContactPending() const { return m_ContactPending; }
  bool IsSocialPending() const { return m_SocialPending; }
  int32_t GetRequestId() const { return m_RequestId; }
  const XString& GetPhoneList() const { return m_PhoneList; }
  int32_t GetPickerBackHandler() const { return m_PickerBackHandler; }
  ListBox* GetBox() const { return m_Box; }
  PopupConfirmWindow* GetSocialInvitePopup() const { return m_SocialInvite.Get(); }

 private:
  void PollContact();
  void PollSocial();
  // A reply that names a user: its GUID when the request succeeded with more than 2 characters.
  bool TakeFoundUser(XString& guid) const;
  void Search(const char* credential, int32_t kind, void (FindFriendlyGameScreen::*done)());

  ListBox* m_Box = nullptr;  // a child window: the window tree holds it
  bool m_ContactPending = false;
  bool m_SocialPending = false;
  int32_t m_RequestId = -1;
  XString m_PhoneList;
  bool m_PhoneSearchDue = false;
  int32_t m_PickerBackHandler = -1;
  ZelPtr<PopupConfirmWindow> m_SocialInvite;
};
