// The e-mail addresses and phone numbers the player picked in the contact picker, for the
// friend-invitation screens. The picker itself is the window controller's: it attaches itself
// as the presenter, whose show and dismiss run on the main thread (queued there, never run on
// the caller's thread). Without a presenter nothing is shown.
//
// No lock: the main thread fills the lists while the open flag is set and clears the flag
// last; the screens (logic thread) poll GetState and read the lists only once it is clear.
#pragma once
#include <atomic>
#include <cstdint>
#include <vector>

#include "XBase/XString.h"

class AddressBookContacts {
 public:
  // What the window controller does for the list; each call queues its work on the main
  // thread without waiting.
  struct Presenter {
    // Releases the mouse to the system and shows the picker (the window controller's
    // showAddressBookWithDelegate:).
    void (*show)() = nullptr;
    // Hides the picker and captures the mouse again (dismissAddressBook).
    void (*dismiss)() = nullptr;
  };

  // The single list, empty and closed at start.
  static AddressBookContacts* GetInstance();

  // The presenter (null entries: nothing is shown or hidden).
  static void AttachPicker(const Presenter& presenter);

  // When not open: asks for the picker, marks the list open and empties both lists.
  void Open();
  // When open: asks for the picker to go, clears the open flag and stores cancelled.
  void Close(bool cancelled);
  // A pick (main thread): the people's e-mail addresses and phone numbers appended, then the
  // picker dismissed as by Close, neither open nor cancelled.
  void ContactSelected(const std::vector<XString>& emails, const std::vector<XString>& phones);

  // The open flag; the cancelled flag written to cancelled when given.
  bool GetState(bool* cancelled) const;
  uint32_t GetEmailCount() const { return static_cast<uint32_t>(m_Emails.size()); }
  XString GetEmail(uint32_t n) const { return n < m_Emails.size() ? m_Emails[n] : XString(); }
  uint32_t GetPhoneCount() const { return static_cast<uint32_t>(m_Phones.size()); }
  XString GetPhone(uint32_t n) const { return n < m_Phones.size() ? m_Phones[n] : XString(); }

  // Closed, not cancelled, both lists empty, no presenter: the state at start (for tests).
  void ResetForTests();

 private:
  AddressBookContacts() = default;
  void Dismiss();
  std::atomic<bool> m_Open{false};
  std::atomic<bool> m_Cancelled{false};
  std::vector<XString> m_Emails;
  std::vector<XString> m_Phones;
};
