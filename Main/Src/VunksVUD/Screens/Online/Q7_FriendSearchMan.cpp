/*
 * Lets the player search for another player and acts on the service's answer. A search starts from
 * the typed text (OnAccept) or from a picked address book contact (PollContactPicker, run by
 * LogicUpdate); both go through Search, and the reply arrives in OnSearchReply. The outcome is the
 * found player's page, a notice, a second search by the contact's phone numbers, or the offer of a
 * mail invitation. m_SearchRequest holds the running request, or -1, and together with
 * m_PhoneSearchDue it tells UpdateButtons whether the controls are usable.
 */
#include "VunksVUD/Screens/Online/Q7_FriendSearchMan.h"

#include <cstdio>
#include <cstring>

#include "VunksVUD/Async/EmailComposer.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Screens/Online/Q7_AsyncMatchSettingsScreen.h"
#include "VunksVUD/Screens/Online/Q7_AsyncViewUserScreen.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/ControlParts.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_GenericScreen.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/Q7_TextEntry.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksiPhoneZIZ/Classes/AddressBookContacts.h"

ZEL_CLASS_RECORD(Q7_FriendSearchMan, "Q7_FriendSearchMan", CLSID_Q7_FriendSearchMan, &g_VunksVUDUnit, 0);
XEntityClass Q7_FriendSearchMan::s_Class(&s_Q7_FriendSearchMan_Record, BasePanel::StaticClass(),
                                         &ZelFactory<Q7_FriendSearchMan>);

namespace {

using Self = Q7_FriendSearchMan;

ZelPtr<FrontEndCallback> On(void (Self::*fn)(), Self* panel) { return GenericCallback::ZeroParam<Self>::Make(fn, panel); }

// The list's entries joined with ",".
XString Joined(uint32_t count, XString (AddressBookContacts::*get)(uint32_t) const, const AddressBookContacts& book) {
  // Two entries give "first,second" and a count of 0 gives an empty string, which OnSearchReply
  // takes to mean that there are no phone numbers left to try.
  XString list;
  for (uint32_t i = 0; i < count; ++i) {
    if (i > 0) list.Append(",");
    list.Append((book.*get)(i).c_str());
  }
  return list;
}

// A static text of the panel, its text shown as given (keys were looked up already).
ScreenControlStruct_StaticText PanelText(const char* name, int32_t screenIndex, const XString& text, const char* top,
                                         const char* bottom, const char* left, const char* right, uint32_t boxStyle) {
  ScreenControlStruct_StaticText t;
  t.name = name;
  t.screenIndex = screenIndex;
  t.text = text.c_str();
  t.lookUp = 0;
  t.textSizeEdge = "SmallFont";
  t.boxStyle = boxStyle;
  t.SetEdges(top, bottom, left, right);
  return t;
}

}  // namespace

Q7_FriendSearchMan::Q7_FriendSearchMan() = default;

Q7_FriendSearchMan::~Q7_FriendSearchMan() {
  // The edges built from the panel's four sides are let go before the sides themselves.
  m_Edges.clear();
  m_TopEdge.Release();
  m_BottomEdge.Release();
  m_LeftEdge.Release();
  m_RightEdge.Release();
  m_CancelButton.Reset();
  m_TextEntry.Reset();
  m_AcceptButton.Reset();
}

ZelPtr<Q7_FriendSearchMan> Q7_FriendSearchMan::Create(BasePanelStruct* record) {
  // A missing record or one of another panel type gives a null pointer, and no panel is made.
  if (!record || !record->IsOfType(kPanel_Base)) return {};
  return BasePanel::Create<Self>(CLSID_Q7_FriendSearchMan, kPanel_Base, *record);
}

int32_t Q7_FriendSearchMan::AddToScreen(Q7_GenericScreen& screen) {
  BasePanelStruct record;
  record.name = kPanelName;
  screen.GetSlotPanelEdges(0, &record);
  // Read after GetSlotPanelEdges has had the record to fill in, so the panel slides from the same
  // left edge it is laid out on.
  record.slideEdge = record.leftEdge;
  record.boxStyle = kOpenerBoxStyle;
  record.transitionMs = 0;
  const uint8_t fade[4] = {0, 0, 0, 230};
  std::memcpy(record.fadeColour, fade, sizeof fade);
  return screen.AddPanelToScreen<Self>(record);
}

ZelResult Q7_FriendSearchMan::Setup(const BasePanelStruct& record) {
  if (!record.IsOfType(kPanel_Base)) return ZEL_E_FAIL;
  // The sides are looked up by name here because CreateControls builds its edges from them. A side
  // without a name becomes -1. The old sides are replaced before the base set-up runs, so they
  // stay replaced even when that fails.
  EdgeId* held[] = {&m_TopEdge, &m_BottomEdge, &m_LeftEdge, &m_RightEdge};
  const char* names[] = {record.topEdge, record.bottomEdge, record.leftEdge, record.rightEdge};
  for (uint32_t i = 0; i < 4; ++i) {
    held[i]->Release();
    *held[i] = EdgeId(names[i] ? ScreenEdgeManager::FindEdge(names[i]) : -1);
  }
  return BasePanel::Setup(record) == ZEL_OK ? ZEL_OK : ZEL_E_FAIL;
}

void Q7_FriendSearchMan::CollectTextKeys(std::vector<std::string>& keys) {
  // The mail composer's two keys are listed as well, since the invitation offered after a failed
  // search is written by the composer.
  for (const char* key : {kTitleKey, kPromptKey, kCancelKey, kAcceptKey, kConnectionLostKey, kBlockedKey, kYourselfKey,
                          kInviteKey, kNoMailKey, kOkKey, kYesKey, kNoKey, EmailComposer::kInviteMessageKey,
                          EmailComposer::kInviteSubjectKey})
    keys.emplace_back(key);
}

// Tells one address from a list or a plain user name by its shape alone: exactly one "@" with text
// on both sides, and no spaces or control characters. "a@b" passes, while "@b", "a@" and "a@b,c@d"
// do not. The cast to unsigned char keeps bytes from 0x80 up from counting as negative, which
// would reject names with accented letters.
bool Q7_FriendSearchMan::IsSingleEmailAddress(const char* text) {
  if (!text) return false;
  const char* at = std::strchr(text, '@');
  if (!at || at == text || at[1] == '\0' || std::strchr(at + 1, '@')) return false;
  for (const char* c = text; *c; ++c)
    if (static_cast<unsigned char>(*c) <= ' ' || *c == 0x7F) return false;  // spaces and controls
  return true;
}

const char* Q7_FriendSearchMan::EdgeName(const EdgeId& edge) const { return ScreenEdgeManager::GetEdgeName(edge.Get()); }

// ---- Layout ------------------------------------------------------------------------------------

void Q7_FriendSearchMan::CreateControls() {
  BasePanel::CreateControls();
  BaseScreen* screen = GetParentScreen();
  if (!screen) return;
  const char *T = EdgeName(m_TopEdge), *B = EdgeName(m_BottomEdge), *L = EdgeName(m_LeftEdge),
             *R = EdgeName(m_RightEdge);
  constexpr uint32_t V = kEdgeAxis_Vertical, H = kEdgeAxis_Horizontal;
  // An edge can be based on one made before it, so the order of the calls below matters:
  // panelTextEntryBottom needs panelTextEntryTop, and the accept button's edges follow from the
  // cancel button's. m_Edges holds on to the results for as long as the panel needs them.
  const auto edge = [this](const char* name, const char* base, const char* from, const char* to, float fraction,
                           uint32_t axis) {
    m_Edges.push_back(EdgeRelativeOffset::FindOrCreateBetweenNamed(name, base, from, to, fraction, axis));
  };
  // Fractions of the screen's height (TOP to BOTTOM), the panel's height (T to B) or its width
  // (L to R); upwards and to the right are positive.
  edge("panelTitleBottom", T, "TOP", "BOTTOM", -0.1f, V);
  // The side insets are horizontal but measured against the screen's height, so they keep the same
  // size whatever the panel's width.
  edge("panelLeftTextBox", L, "TOP", "BOTTOM", 0.064f, H);
  edge("panelRightTextBox", R, "TOP", "BOTTOM", -0.064f, H);
  // The entry starts 40% down the panel and is 20% of its height, so it ends at 60%.
  edge("panelTextEntryTop", T, T, B, -0.4f, V);
  edge("panelTextEntryBottom", "panelTextEntryTop", T, B, -0.2f, V);
  // Across the panel's width, cancel runs from about 0.104 to 0.458 and accept from 0.5 to 0.854,
  // each starting from the edge before it.
  edge("panelCancelLeft", L, L, R, 0.1041667f, H);
  edge("panelCanceRight", "panelCancelLeft", L, R, 0.3541667f, H);
  // The buttons reach from 10% of the panel's height above its bottom edge to 10% below it, so
  // they straddle that edge.
  edge("panelCancelTop", B, T, B, 0.1f, V);
  edge("panelCancelBottom", B, T, B, -0.1f, V);
  edge("panelAcceptLeft", "panelCanceRight", L, R, 0.04166667f, H);
  edge("panelAcceptRight", "panelAcceptLeft", L, R, 0.3541667f, H);

  const int32_t index = GetScreenIndex();
  // The texts live until the controls are made: the records only point at them.
  const XString titleText = ControlParts::ResolveText(kTitleKey, true);
  const XString cancelText = ControlParts::ResolveText(kCancelKey, true);
  const XString acceptText = ControlParts::ResolveText(kAcceptKey, true);
  ScreenControlStruct_StaticText title = PanelText(kTitleName, index, titleText, T,
                                                   "panelTitleBottom", "panelLeftTextBox", "panelRightTextBox",
                                                   kTitleBoxStyle);
  screen->AddControl(&title);

  ScreenControlStruct_TextEntry entry;
  entry.name = kEntryName;
  entry.screenIndex = index;
  entry.SetEdges("panelTextEntryTop", "panelTextEntryBottom", "panelLeftTextBox", "panelRightTextBox");
  entry.textSizeEdge = "MediumFont";
  entry.subTextSizeEdge = "XMinuteFont";
  entry.placeholder = kPromptKey;
  entry.placeholderIsKey = 1;
  // The reset's forbidden "^" and "|" and its option 32 (no "%" or "\") stay.
  entry.minLength = kMinLength;
  entry.maxLength = kMaxLength;
  entry.countWide = 1;
  // The typed text reaches m_EnteredText through this callback, and accept works from that copy,
  // not from what the entry holds at the moment.
  entry.doneCallback = On(&Self::OnEntryDone, this);
  m_TextEntry = ZelPtr<Q7_TextEntry>(Q7_TextEntry::Cast(screen->AddControl(&entry).Get()));

  ScreenControlStruct_StaticText cancel =
      PanelText(kCancelName, index, cancelText, "panelCancelTop", "panelCancelBottom",
                "panelCancelLeft", "panelCanceRight", kCancelBoxStyle);
  cancel.callback = On(&Self::OnCancel, this);
  m_CancelButton = ZelPtr<Q7_StaticText>(Q7_StaticText::Cast(screen->AddControl(&cancel).Get()));

  ScreenControlStruct_StaticText accept =
      PanelText(kAcceptName, index, acceptText, "panelCancelTop", "panelCancelBottom",
                "panelAcceptLeft", "panelAcceptRight", kAcceptBoxStyle);
  accept.callback = On(&Self::OnAccept, this);
  m_AcceptButton = ZelPtr<Q7_StaticText>(Q7_StaticText::Cast(screen->AddControl(&accept).Get()));
  // There is no text to search for yet; UpdateButtons enables accept once OnEntryDone has stored
  // some.
  if (m_AcceptButton) m_AcceptButton->SetFlag(BaseWindow::kFlagDisabled, true);

  // Without its links the panel could not be reached by pad or keyboard.
  SetupNavigation();
}

void Q7_FriendSearchMan::SetupNavigation() {
  // Each of the three controls links to the other two, so none of them is a dead end, and the
  // selection starts on the text entry.
  ControlNavigationMap& nav = GetNavigation();
  nav.AddEntry(kCancelName);
  nav.AddEntry(kAcceptName);
  nav.AddEntry(kEntryName);
  nav.SetLinks(kEntryName, "DD", kAcceptName, kCancelName);
  nav.SetLinks(kCancelName, "RU", kAcceptName, kEntryName);
  nav.SetLinks(kAcceptName, "LU", kCancelName, kEntryName);
  nav.SetSelected(kEntryName);
  nav.SetShortcutButton(kCancelName, 2);
}

// ---- Task operations ---------------------------------------------------------------------------

uint32_t Q7_FriendSearchMan::LogicUpdate(uint32_t timeMs) {
  // The poll comes after the base's update and does not change the returned interval, so a
  // finished contact pick or a due phone search is noticed at the pace the base asks for.
  const uint32_t next = BasePanel::LogicUpdate(timeMs);
  PollContactPicker();
  return next;
}

void Q7_FriendSearchMan::CleanUp() {
  // Dropping the callbacks first means a reply that arrives later cannot call into a panel that
  // has been cleaned up. The two search fields then go back to their idle values to match.
  if (ServerMan* server = ServerMan::GetInstance()) server->RemoveCallbacksFor(this);
  m_SearchRequest = -1;
  m_PhoneSearchDue = false;
  BasePanel::CleanUp();
}

// ---- Buttons -----------------------------------------------------------------------------------

void Q7_FriendSearchMan::UpdateButtons() {
  // With a search running or due, all three controls are disabled, cancel included, so the code
  // that ends or starts a search has to call this afterwards or the panel would stay locked. When
  // idle, accept depends on there being text. If any of the controls is missing, nothing is
  // changed.
  if (!m_AcceptButton || !m_TextEntry || !m_CancelButton) return;
  if (m_SearchRequest != -1 || m_PhoneSearchDue) {
    m_AcceptButton->SetFlag(BaseWindow::kFlagDisabled, true);
    m_TextEntry->SetFlag(BaseWindow::kFlagDisabled, true);
    m_CancelButton->SetFlag(BaseWindow::kFlagDisabled, true);
    return;
  }
  m_CancelButton->SetFlag(BaseWindow::kFlagDisabled, false);
  m_TextEntry->SetFlag(BaseWindow::kFlagDisabled, false);
  m_AcceptButton->SetFlag(BaseWindow::kFlagDisabled, m_EnteredText.IsEmpty());
}

void Q7_FriendSearchMan::OnCancel() {
  // A panel without a screen index has nothing to hide.
  const int32_t index = GetScreenIndex();
  if (index == kScreenIndex_None) return;
  if (BaseScreen* screen = GetParentScreen()) screen->HidePanel(index);
}

void Q7_FriendSearchMan::OnEntryDone() {
  if (m_TextEntry) m_EnteredText = m_TextEntry->GetText();
  UpdateButtons();
}

// ---- Searches ----------------------------------------------------------------------------------

void Q7_FriendSearchMan::Search(const char* value, int32_t kind) {
  // A negative kind searches without naming one, and other kinds are passed on to the service.
  // Without a server the request stays -1, the same as idle, so no reply will come and the
  // caller's UpdateButtons makes the controls usable again.
  ServerMan* server = ServerMan::GetInstance();
  const ZelPtr<FrontEndCallback> done = On(&Self::OnSearchReply, this);
  // The value goes as one form value of the request, encoded by the request's framing.
  m_SearchRequest = !server ? -1 : kind < 0 ? server->FindUserGuidAny(value, done) : server->FindUserGuid(value, kind, done);
}

void Q7_FriendSearchMan::SetInviteRecipient(const char* address) {
  // The flag keeps "no address" apart from an empty text, and OnEmailInviteYes passes null on in
  // that case.
  m_HasInviteRecipient = address != nullptr;
  m_InviteRecipient.AssignText(address ? address : "");
}

void Q7_FriendSearchMan::OnAccept() {
  // One search at a time, and none for an empty entry (accept is disabled then).
  if (!m_TextEntry || m_SearchRequest != -1 || m_PhoneSearchDue || m_EnteredText.IsEmpty()) return;
  // Kept apart from the entry's text because the reply needs it later, as the name shown on the
  // found player's page.
  m_SearchText = m_EnteredText;
  // Numbers left from an earlier contact must not be tried when this typed text finds nobody.
  m_PendingPhones.AssignText("");
  // An invitation after this search goes to the typed text only when it is one address.
  SetInviteRecipient(IsSingleEmailAddress(m_SearchText.c_str()) ? m_SearchText.c_str() : nullptr);
  Search(m_SearchText.c_str(), -1);
  UpdateButtons();
}

void Q7_FriendSearchMan::PollContactPicker() {
  // The held numbers are copied and emptied before the search starts. If that search finds nobody
  // either, OnSearchReply sees none left and moves on to the invitation instead of searching for
  // the same numbers again.
  if (m_PhoneSearchDue) {
    m_PhoneSearchDue = false;
    const XString phones = m_PendingPhones;
    m_PendingPhones.AssignText("");
    Search(phones.c_str(), kSearchPhone);
    UpdateButtons();
  }
  if (!m_ContactPickPending) return;
  const AddressBookContacts& book = *AddressBookContacts::GetInstance();
  bool cancelled = false;
  // A true state means the pick is not finished, so m_ContactPickPending stays set and the next
  // update asks again.
  if (book.GetState(&cancelled)) {
    UpdateButtons();
    return;
  }
  m_ContactPickPending = false;
  if (cancelled) {
    std::printf("\nContact list cancelled");
    std::fflush(stdout);
    UpdateButtons();
    return;
  }
  // Only the counts are written out: the addresses and numbers are the contact's, and go to
  // nothing but the look-up the player asked for.
  const uint32_t emails = book.GetEmailCount(), phones = book.GetPhoneCount();
  std::printf("\n%u email addresses found for selected contact\n", emails);
  if (emails > 0) {
    // All of the contact's addresses go out as one search value, but an invitation would go to the
    // first address alone.
    m_SearchText = Joined(emails, &AddressBookContacts::GetEmail, book);
    SetInviteRecipient(book.GetEmail(0).c_str());
    Search(m_SearchText.c_str(), kSearchEmail);
  }
  // Stored even when an address search has just started, so that OnSearchReply can fall back on
  // the numbers if the addresses find nobody. A contact with neither leaves this empty and starts
  // no search.
  m_PendingPhones = Joined(phones, &AddressBookContacts::GetPhone, book);
  std::printf("\n%u phone numbers found for selected contact\n", phones);
  std::fflush(stdout);
  if (emails == 0 && phones > 0) {
    // The search text stays what it was: the view-user screen is not shown a list of numbers.
    SetInviteRecipient(nullptr);
    // The search reads the member's own characters, so the member is emptied after the call and
    // not before it.
    Search(m_PendingPhones.c_str(), kSearchPhone);
    m_PendingPhones.AssignText("");
  }
  UpdateButtons();
}

void Q7_FriendSearchMan::PopUp(const char* key) {
  // Both callbacks are left empty, so this notice runs no code of the panel when it is answered.
  ZelPtr<FrontEndCallback> none;
  ZelPtr<FrontEndCallback> none2;
  FrontendMan::PopUpNotification(GetParentScreen(), nullptr, key, kOkKey, none, nullptr, none2, nullptr, nullptr,
                                 nullptr, true);
}

void Q7_FriendSearchMan::OnSearchReply() {
  // The slot is copied and the member set back to -1 at once: the copy is still needed to read the
  // result, while UpdateButtons must already see the search as over.
  const int32_t slot = m_SearchRequest;
  m_SearchRequest = -1;
  const ServerMan* server = ServerMan::GetInstance();
  if (!server || server->GetRequestResult(slot) != ServerMan::kPooledSucceeded) {
    PopUp(kConnectionLostKey);
    UpdateButtons();
    return;
  }
  uint8_t code = static_cast<uint8_t>(server->GetRequestReplyCode(slot));
  // The GUID is the service's data: anything but a GUID as it makes them is a reply without
  // content.
  const char* reply = server->GetRequestReplyText(slot);
  const XString guid(reply ? reply : "");
  // A "found" reply with a malformed GUID is turned into an empty one, so it ends in the
  // connection notice and never reaches the player's page.
  if (code == kReplyFound && !Q7_AsyncMatchSettingsScreen::IsOpponentGuid(guid.c_str())) code = kReplyEmpty;

  // Blocked and empty replies are picked out first, because any remaining code other than found,
  // even an unknown one, is treated as nobody found.
  if (code == kReplyBlocked) {
    PopUp(kBlockedKey);
  } else if (code == kReplyEmpty) {
    PopUp(kConnectionLostKey);
  } else if (code != kReplyFound) {
    // Nobody found: the contact's numbers next, then the invitation.
    if (!m_PendingPhones.IsEmpty()) {
      // Asked at the next update: the slot of the search that just ended is freed only once
      // this callback has returned, and a search started now could be given that slot.
      m_PhoneSearchDue = true;
    } else if (EmailComposer::GetInstance()->CanSendEmail()) {
      // The offer is made only when the device can send mail. Yes leads to OnEmailInviteYes, while
      // no has an empty callback and leaves the panel as it was.
      ZelPtr<FrontEndCallback> yes = On(&Self::OnEmailInviteYes, this);
      ZelPtr<FrontEndCallback> no;
      FrontendMan::PopUpNotification(GetParentScreen(), nullptr, kInviteKey, kYesKey, yes, kNoKey, no, nullptr,
                                     nullptr, nullptr, true);
    } else {
      PopUp(kNoMailKey);
    }
  } else if (server->IsLocalGuid(guid.c_str())) {
    // The search can return the player's own account, which gets a notice in place of a page with
    // friend and block actions.
    PopUp(kYourselfKey);
  } else {
    // The view-user screen replaces the current one, and this panel with it.
    Q7_AsyncViewUserScreen::ScreenStackPush(m_SearchText, guid);
    // Returns without UpdateButtons, since the panel may already be gone with its screen and its
    // members must not be touched after the push.
    return;
  }
  UpdateButtons();
}

void Q7_FriendSearchMan::OnEmailInviteYes() {
  // The recipient was fixed when the search began: the typed text if it was a single address, the
  // picked contact's first address, or null when only phone numbers were known.
  EmailComposer::GetInstance()->SendInvite(m_HasInviteRecipient ? m_InviteRecipient.c_str() : nullptr);
}
