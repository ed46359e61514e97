/*
 * Runs one picking session at a time: Open starts it, and Close or ContactSelected ends it. The
 * presenter is kept at file level, outside the single instance, and either of its entries may be
 * null.
 */
#include "VunksiPhoneZIZ/Classes/AddressBookContacts.h"

namespace {
AddressBookContacts::Presenter g_Presenter;
}  // namespace

AddressBookContacts* AddressBookContacts::GetInstance() {
  static AddressBookContacts instance;
  return &instance;
}

void AddressBookContacts::AttachPicker(const Presenter& presenter) { g_Presenter = presenter; }

void AddressBookContacts::Open() {
  // A second Open during a session must stop here, or it would empty lists that a pick may be
  // filling.
  if (m_Open.load()) return;
  m_Emails.clear();
  m_Phones.clear();
  m_Open.store(true);
  if (g_Presenter.show) g_Presenter.show();
}

void AddressBookContacts::Dismiss() {
  if (g_Presenter.dismiss) g_Presenter.dismiss();
}

void AddressBookContacts::Close(bool cancelled) {
  // A Close after a pick ends here, so it cannot turn that pick into a cancelled one.
  if (!m_Open.load()) return;
  Dismiss();
  m_Cancelled.store(cancelled);
  m_Open.store(false);
}

void AddressBookContacts::ContactSelected(const std::vector<XString>& emails, const std::vector<XString>& phones) {
  m_Emails.insert(m_Emails.end(), emails.begin(), emails.end());
  m_Phones.insert(m_Phones.end(), phones.begin(), phones.end());
  if (!m_Open.load()) return;
  Dismiss();
  m_Cancelled.store(false);
  m_Open.store(false);
}

bool AddressBookContacts::GetState(bool* cancelled) const {
  if (cancelled) *cancelled = m_Cancelled.load();
  return m_Open.load();
}

void AddressBookContacts::ResetForTests() {
  m_Open.store(false);
  m_Cancelled.store(false);
  m_Emails.clear();
  m_Phones.clear();
  g_Presenter = {};
}
