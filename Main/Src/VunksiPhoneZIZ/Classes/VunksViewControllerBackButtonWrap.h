// The one back handler registered with the front end while a system overlay (the contact
// picker, the social network's view) covers the game: the front end's back action closes the
// overlay. At most one is registered at a time; every push removes the previous one first.
// The handlers run in the front end's update on the logic thread; the window-system work they
// cause is queued on the main thread.
#pragma once
#include <cstdint>

class VunksViewControllerBackButtonWrap {
 public:
  static VunksViewControllerBackButtonWrap* GetInstance();

  // Each does nothing while no front-end manager exists.
  // The back action cancels the contact picker.
  void PushAddressBookBackHandler();
  // The back action cancels the social network's flow (SocialNetworkCancel with value).
  void PushSocialViewBackHandler(uint32_t value);
  // Removes the registered handler; the id becomes -1.
  void RemoveBackHandler();

  // The front end's id of the registered handler; -1 when none.
  int32_t GetBackHandlerId() const { return m_BackHandlerId; }

 private:
  VunksViewControllerBackButtonWrap() = default;
  void OnAddressBookBack();
  void OnSocialViewBack(uint32_t value);
  int32_t m_BackHandlerId = -1;
};
