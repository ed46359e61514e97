#include "VunksVUD/Screens/Online/FindFriendlyGameScreen.h"

#include <cstdio>
#include <string>

#include "VunksVUD/Async/EmailComposer.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/VunksOSXFacebookWrapper.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Screens/Online/OnlineScreenParts.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/PopupConfirmWindow.h"
#include "VunksVUD/Ui/ScrolledMenu.h"
#include "VunksVUD/Ui/TextMenuItem.h"
#include "VunksiPhoneZIZ/Classes/AddressBookContacts.h"

ZEL_CLASS_RECORD(FindFriendlyGameScreen, "FindFriendlyGameScreen", CLSID_FindFriendlyGameScreen, &g_VunksVUDUnit, 0);
XEntityClass FindFriendlyGameScreen::s_Class(&s_FindFriendlyGameScreen_Record, BaseScreen::StaticClass(),
                                             &ZelFactory<FindFriendlyGameScreen>);

namespace {
using Self = FindFriendlyGameScreen;
constexpr float kItemHeight = 20;
constexpr uint32_t kRequestSucceeded = 1;
constexpr const char* kChooseKey = "FEText.ChooseFromFriends";
constexpr const char* kSearchKey = "FEText.SearchForFriend";
constexpr const char* kContactsKey = "FEText.InviteFromContactList";
constexpr const char* kSocialKey = "FEText.InviteFromFacebook";
constexpr const char* kEmailPopupKey = "FEText.EmailInvitePopup";
constexpr const char* kSocialPopupKey = "FEText.FBInvitePopup";

ZelPtr<FrontEndCallback> On(void (Self::*fn)(), Self* screen) { return GenericCallback::ZeroParam<Self>::Make(fn, screen); }

// The picked values joined with ",", in the picker's order.
XString Joined(uint32_t count, XString (AddressBookContacts::*get)(uint32_t) const, const AddressBookContacts& book) {
  std::string text;
  for (uint32_t i = 0; i < count; ++i) {
    if (i > 0) text += ",";
    text += (book.*get)(i).c_str();
  }
  return XString(text.c_str());
}
}  // namespace

void FindFriendlyGameScreen::ScreenStackPush() {
  BaseScreen::ScreenStackPushT<FindFriendlyGameScreen>(CLSID_FindFriendlyGameScreen, kName, true);
}

void FindFriendlyGameScreen::CollectTextKeys(std::vector<std::string>& keys) {
  for (const char* key : {kChooseKey, kSearchKey, kContactsKey, kSocialKey, kEmailPopupKey, kSocialPopupKey,
                          EmailComposer::kInviteMessageKey, EmailComposer::kInviteSubjectKey})
    keys.emplace_back(key);
}

void FindFriendlyGameScreen::Initialize() {
  BaseScreen::Initialize();
  m_Box = OnlineScreenParts::AddMenuBox(*this, kBoxName, XVector3{0, 32, 0}, 500, 200, OnlineScreenParts::kMenuBlue);
  if (ScrolledMenu* menu = m_Box ? m_Box->GetMenu() : nullptr) {
    const ZelPtr<FrontEndCallback> none;
    menu->AddBlankItem("Pad", 7);
    menu->AddTextItem("ChooseFromFriends", kChooseKey, On(&Self::OnChooseFromFriends, this), kItemHeight);
    menu->AddBlankItem("Pad", 7);
    menu->AddTextItem("SearchForFriend", kSearchKey, none, kItemHeight);
    menu->AddBlankItem("Pad", 7);
    menu->AddTextItem("InviteFromContactList", kContactsKey, On(&Self::OnInviteFromContactList, this), kItemHeight);
    menu->AddBlankItem("Pad", 7);
    menu->AddTextItem("InviteFromFacebook", kSocialKey, On(&Self::OnInviteFromFacebook, this), kItemHeight);
  }
  SetBackCallback(GenericCallback::ZeroParam<BaseScreen>::Make(&BaseScreen::ReturnToPreviousScreen, this));
}

void FindFriendlyGameScreen::OnChooseFromFriends() {
  if (OnlineScreenParts::IsMatchRequestBlocked()) return;
  std::printf("ChooseFromFriendsButton");
  std::fflush(stdout);
}

void FindFriendlyGameScreen::OnInviteFromContactList() {
  if (OnlineScreenParts::IsMatchRequestBlocked() || m_ContactPending) return;
  AddressBookContacts::GetInstance()->Open();
  // The back key does nothing while the picker is open.
  if (FrontendMan* man = FrontendMan::GetInstance()) m_PickerBackHandler = man->PushBackHandler(On(&Self::DoNothing, this));
  m_ContactPending = true;
}

void FindFriendlyGameScreen::OnInviteFromFacebook() {
  if (OnlineScreenParts::IsMatchRequestBlocked() || m_SocialPending) return;
  VunksOSXFacebookWrapper::GetInstance()->SelectFriends();
  m_SocialPending = true;
}

uint32_t FindFriendlyGameScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  if (m_PhoneSearchDue) {
    m_PhoneSearchDue = false;
    const XString phones = m_PhoneList;
    m_PhoneList.AssignText("");
    Search(phones.c_str(), kSearchPhone, &Self::OnContactSearchDone);
  }
  PollContact();
  PollSocial();
  return 20;
}

void FindFriendlyGameScreen::Search(const char* credential, int32_t kind, void (Self::*done)()) {
  ServerMan* server = ServerMan::GetInstance();
  m_RequestId = server ? server->FindUserGuid(credential, kind, On(done, this)) : -1;
}

void FindFriendlyGameScreen::PollContact() {
  if (!m_ContactPending) return;
  AddressBookContacts& book = *AddressBookContacts::GetInstance();
  bool cancelled = false;
  if (book.GetState(&cancelled)) return;  // still open
  if (FrontendMan* man = FrontendMan::GetInstance(); man && m_PickerBackHandler >= 0)
    man->RemoveBackHandler(static_cast<uint32_t>(m_PickerBackHandler));
  m_PickerBackHandler = -1;
  m_ContactPending = false;
  if (cancelled) {
    std::printf("\nContact list cancelled");
    std::fflush(stdout);
    return;
  }
  // Only the counts are written out: the addresses and numbers are the contact's, and go to
  // nothing but the look-up the player asked for.
  const uint32_t emails = book.GetEmailCount(), phones = book.GetPhoneCount();
  std::printf("\n%u email addresses found for selected contact\n", emails);
  std::printf("\n%u phone numbers found for selected contact\n", phones);
  std::fflush(stdout);
  const XString emailList = Joined(emails, &AddressBookContacts::GetEmail, book);
  if (emails > 0) Search(emailList.c_str(), kSearchEmail, &Self::OnContactSearchDone);
  m_PhoneList = Joined(phones, &AddressBookContacts::GetPhone, book);
  if (emails == 0 && phones > 0) {
    Search(m_PhoneList.c_str(), kSearchPhone, &Self::OnContactSearchDone);
    m_PhoneList.AssignText("");
  }
}

void FindFriendlyGameScreen::PollSocial() {
  if (!m_SocialPending) return;
  VunksOSXFacebookWrapper* social = VunksOSXFacebookWrapper::GetInstance();
  if (social->IsSelecting()) return;
  const XString id = social->GetUserID(1);
  if (!id.IsEmpty()) Search(id.c_str(), kSearchExternalId, &Self::OnSocialSearchDone);
  m_SocialPending = false;
}

bool FindFriendlyGameScreen::TakeFoundUser(XString& guid) const {
  const ServerMan* server = ServerMan::GetInstance();
  if (!server || m_RequestId < 0 || server->GetRequestResult(m_RequestId) != static_cast<int32_t>(kRequestSucceeded))
    return false;
  const char* reply = server->GetRequestReplyText(m_RequestId);
  if (!reply || std::string(reply).size() <= 2) return false;
  guid.AssignText(reply);
  return true;
}

void FindFriendlyGameScreen::OnContactSearchDone() {
  XString guid;
  if (TakeFoundUser(guid)) {
    if (TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance()) helper->RequestFriendlyMatch(guid.c_str());
    return;
  }
  if (!m_PhoneList.IsEmpty()) {
    // Asked at the next update: the slot of the search that just ended is still being released.
    m_PhoneSearchDue = true;
    return;
  }
  if (!EmailComposer::GetInstance()->CanSendEmail()) return;
  ZelPtr<FrontEndCallback> yes = On(&Self::OnSendEmailInvite, this);
  ZelPtr<FrontEndCallback> no;
  FrontendMan::PopUpNotification(this, nullptr, kEmailPopupKey, "FEText.Yes", yes, "FEText.No", no, nullptr, nullptr,
                                 nullptr, true);
}

void FindFriendlyGameScreen::OnSendEmailInvite() {
  const AddressBookContacts& book = *AddressBookContacts::GetInstance();
  const XString first = book.GetEmail(0);
  EmailComposer::GetInstance()->SendInvite(book.GetEmailCount() > 0 ? first.c_str() : nullptr);
}

void FindFriendlyGameScreen::OnSocialSearchDone() {
  XString guid;
  if (TakeFoundUser(guid)) {
    if (TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance()) helper->RequestFriendlyMatch(guid.c_str());
    return;
  }
  VunksOSXFacebookWrapper* social = VunksOSXFacebookWrapper::GetInstance();
  m_SocialInvite = PopupConfirmWindow::CreatePrompt(
      "FBInvite", kSocialPopupKey, PopupConfirmWindow::kYesNo, this,
      GenericCallback::ZeroParam<VunksOSXFacebookWrapper>::Make(&VunksOSXFacebookWrapper::SendInvite, social), {},
      true);
}

void FindFriendlyGameScreen::CleanUp() {
  if (ServerMan* server = ServerMan::GetInstance()) server->RemoveCallbacksFor(this);
  if (FrontendMan* man = FrontendMan::GetInstance(); man && m_PickerBackHandler >= 0)
    man->RemoveBackHandler(static_cast<uint32_t>(m_PickerBackHandler));
  m_PickerBackHandler = -1;
  m_SocialInvite.Reset();
  m_Box = nullptr;
  BaseScreen::CleanUp();
}
