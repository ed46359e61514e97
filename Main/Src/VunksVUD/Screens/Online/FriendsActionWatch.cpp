/*
 * Tracks one wait at a time through m_Waiting: Begin arms it, and it ends when the owner reports
 * completion through Finish, when Update finds a failure, or when the owner goes through End. The
 * list of disabled controls and the callback for the refresh belong to that wait and are dropped
 * with it.
 */
#include "VunksVUD/Screens/Online/FriendsActionWatch.h"

#include "VunksVUD/Online/Q7_FriendsMan.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/BaseWindow.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "XBase/XLog.h"

void FriendsActionWatch::Begin(std::initializer_list<BaseWindow*> controls,
                               const ZelPtr<FrontEndCallback>& afterFailure) {
  if (Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance(); friends && friends->IsCancelled())
    friends->ResetCallbacks();
  m_Controls.clear();
  for (BaseWindow* control : controls) {
    if (!control) continue;
    control->SetFlag(BaseWindow::kFlagDisabled, true);
    m_Controls.emplace_back(control);
  }
  m_AfterFailure = afterFailure;
  m_Waiting = true;
}

void FriendsActionWatch::Finish() {
  m_Waiting = false;
  m_Controls.clear();
  m_AfterFailure.Reset();
}

void FriendsActionWatch::End() {
  Finish();
  if (Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance()) friends->RemoveCallbacksFor(m_Owner);
}

bool FriendsActionWatch::HasFailed() {
  const Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance();
  // Without the service nothing can call the owner back any more.
  return !friends || (friends->GetErrorState() != Q7_FriendsMan::kErrorNone && friends->IsCancelled());
}

void FriendsActionWatch::EnableControls() {
  for (ZelPtr<BaseWindow>& control : m_Controls)
    if (control) control->SetFlag(BaseWindow::kFlagDisabled, false);
}

bool FriendsActionWatch::Update(BaseScreen* screen, const ZelPtr<FrontEndCallback>& afterPopUp) {
  if (!m_Waiting || !HasFailed()) return false;
  // This is null when the service itself is gone, which HasFailed also counts as a failure; the
  // pop-up then still appears, but there is nothing to reset or refresh.
  Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance();
  ZelLogPrint(kZelLogUnit, kZelLogWarning, "FriendsActionWatch: the friends request failed (error %d)\n",
              friends ? friends->GetErrorState() : -1);
  // Finish clears m_AfterFailure, so the refresh at the end needs its own copy.
  const ZelPtr<FrontEndCallback> afterFailure = m_AfterFailure;
  // This has to come before Finish, which empties the list of controls.
  EnableControls();
  Finish();
  ZelPtr<FrontEndCallback> button = afterPopUp, noSecond;
  FrontendMan::PopUpNotification(screen, nullptr, kFailedMessageKey, kFailedButtonKey, button, nullptr, noSecond,
                                 nullptr, nullptr, nullptr, true);
  if (friends) {
    friends->ResetCallbacks();
    friends->Refresh(afterFailure);
  }
  return true;
}
