/*
 * Connects the front end's back action to the contact picker or the social view. A single handler
 * id is kept, with -1 for none, so pushing either handler first removes the one before it. Without
 * a front end the calls that push or remove do nothing.
 */
#include "VunksiPhoneZIZ/Classes/VunksViewControllerBackButtonWrap.h"

#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksiPhoneZIZ/Classes/MainThreadQueue.h"
#include "VunksiPhoneZIZ/Classes/SocialNetworkViewManager.h"
#include "VunksiPhoneZIZ/Classes/VunksViewController.h"

VunksViewControllerBackButtonWrap* VunksViewControllerBackButtonWrap::GetInstance() {
  static VunksViewControllerBackButtonWrap instance;
  return &instance;
}

void VunksViewControllerBackButtonWrap::PushAddressBookBackHandler() {
  FrontendMan* frontEnd = FrontendMan::GetInstance();
  if (!frontEnd) return;
  // Otherwise the new id would overwrite the old one, and the earlier handler could no longer be
  // removed.
  RemoveBackHandler();
  m_BackHandlerId = frontEnd->PushBackHandler(GenericCallback::ZeroParam<VunksViewControllerBackButtonWrap>::Make(
      &VunksViewControllerBackButtonWrap::OnAddressBookBack, this));
}

void VunksViewControllerBackButtonWrap::PushSocialViewBackHandler(uint32_t value) {
  FrontendMan* frontEnd = FrontendMan::GetInstance();
  if (!frontEnd) return;
  RemoveBackHandler();
  m_BackHandlerId = frontEnd->PushBackHandler(GenericCallback::OneParam<VunksViewControllerBackButtonWrap, uint32_t>::Make(
      &VunksViewControllerBackButtonWrap::OnSocialViewBack, this, value));
}

void VunksViewControllerBackButtonWrap::RemoveBackHandler() {
  FrontendMan* frontEnd = FrontendMan::GetInstance();
  if (!frontEnd) return;
  // An id of 0 is valid, so the test is for negative values. A second removal finds -1 and leaves
  // the front end alone.
  if (m_BackHandlerId >= 0) frontEnd->RemoveBackHandler(static_cast<uint32_t>(m_BackHandlerId));
  m_BackHandlerId = -1;
}

// The picker is the main thread's: the cancel is queued there.
void VunksViewControllerBackButtonWrap::OnAddressBookBack() {
  MainThreadQueue::Get().Post([] {
    if (VunksViewController* controller = VunksViewController::GetInstance())
      controller->PeoplePickerDidCancel();
  });
}

// The value is the one fixed when the handler was pushed.
void VunksViewControllerBackButtonWrap::OnSocialViewBack(uint32_t value) { SocialNetworkCancel(value); }
