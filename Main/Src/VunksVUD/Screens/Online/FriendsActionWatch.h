// The wait of a screen or panel for a friends change or refresh it started. The friends service
// calls its owner back only after a success; a failure sets the service's error state, cancels
// it and calls nobody. The watch turns that into an ending: read in the owner's logic update, a
// failure shows the connection-lost pop-up, enables the controls the wait disabled again, and
// clears the service (its callbacks reset, then both lists fetched again) so that what the game
// shows and what the server holds agree again. The owner's clean-up ends the watch, and with it
// every callback the service still holds for the owner.
#pragma once
#include <initializer_list>
#include <vector>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "XBase/ZelPtr.h"

class BaseScreen;
class BaseWindow;

class FriendsActionWatch {
 public:
  static constexpr const char* kFailedMessageKey = "FEText.ConnectionLost.Message";
  static constexpr const char* kFailedButtonKey = "FEText.Ok";

  // owner: the receiver of the callbacks the owner hands the friends service.
  explicit FriendsActionWatch(const void* owner) : m_Owner(owner) {}
  ~FriendsActionWatch() { End(); }
  FriendsActionWatch(const FriendsActionWatch&) = delete;
  FriendsActionWatch& operator=(const FriendsActionWatch&) = delete;

  // Right before the owner starts its friends call: a cancelled service is reset first (a
  // cancelled service would take the change but never call back), and the controls are disabled
  // for the wait. afterFailure, when given, is the callback of the refresh that follows a
  // failure (a list screen shows its lists again with it).
  void Begin(std::initializer_list<BaseWindow*> controls, const ZelPtr<FrontEndCallback>& afterFailure = {});
  // The owner's completion arrived: the wait is over; the controls stay as they are.
  void Finish();
  // The owner goes: the wait is over and the friends service lets go of every callback whose
  // receiver is the owner, so a late completion calls nothing; the request itself goes on.
  void End();
  // In the owner's logic update: when the wait has failed, the pop-up on screen, the controls
  // enabled, the service reset and refreshed; true then. afterPopUp, when given, runs once the
  // pop-up's button (or the back key) has closed it: a screen that cannot go on without the
  // lists leaves with it.
  bool Update(BaseScreen* screen, const ZelPtr<FrontEndCallback>& afterPopUp = {});

  bool IsWaiting() const { return m_Waiting; }

 private:
  // Whether the service has given up on the change: an error recorded and the service cancelled
  // (an error state alone may be left over from an earlier call).
  static bool HasFailed();
  void EnableControls();

  const void* m_Owner;
  bool m_Waiting = false;
  std::vector<ZelPtr<BaseWindow>> m_Controls;
  ZelPtr<FrontEndCallback> m_AfterFailure;
};
