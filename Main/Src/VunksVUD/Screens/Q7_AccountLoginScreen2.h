// The account sign-in screen. Stand-in until the online services exist: a screen of the
// template with its title, one line saying that online play is not available yet, and the back
// button. Back returns to the screen below; with return-past-target set (the road into an
// online screen through sign-in), a return that finds no signed-in account goes back past that
// screen as well, since it cannot be used without one.
#pragma once
#include <string>
#include <vector>

#include "VunksVUD/Ui/Q7_GenericScreen.h"
#include "XBase/ZelPtr.h"

class Q7_StaticText;

class Q7_AccountLoginScreen2 : public Q7_GenericScreen {
  ZEL_DECLARE_CLASS(Q7_AccountLoginScreen2, XEntityClass)

 public:
  static constexpr const char* kTitleKey = "FEText.SignIn.Title";
  static constexpr const char* kNotAvailableKey = "FEText.SignIn.NotAvailable";

  // Pushes the entry of the screen that needs an account (not shown), then the sign-in
  // screen's entry, shown at once with return-past-target on.
  static void ScreenStackPushFor(const _ZELGUID& targetClassId, const char* targetName);
  // The sign-in screen alone over the current one.
  static void ScreenStackPush();

  static void CollectTextKeys(std::vector<std::string>& keys) { keys.insert(keys.end(), {kTitleKey, kNotAvailableKey}); }

  void Initialize() override;
  void CleanUp() override;
  void SetReturnPastTarget(bool on) { m_ReturnPastTarget = on; }
  bool GetReturnPastTarget() const { return m_ReturnPastTarget; }
  // The back callback: the screen below, or the one below that (see above).
  void OnBack();

 private:
  bool m_ReturnPastTarget = false;
  ZelPtr<BaseWindow> m_Message;
};
