/*
 * Shows a one-line sign-in page and decides how far back leaving it leads. ScreenStackPushFor
 * stacks the wanted screen's entry under a SignInEntry, whose Prepare switches on the flag that
 * OnBack later reads. OnBack then takes either one entry or two off the stack.
 */
#include "VunksVUD/Screens/Q7_AccountLoginScreen2.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"

ZEL_CLASS_RECORD(Q7_AccountLoginScreen2, "Q7_AccountLoginScreen2", CLSID_Q7_AccountLoginScreen2, &g_VunksVUDUnit, 0);
XEntityClass Q7_AccountLoginScreen2::s_Class(&s_Q7_AccountLoginScreen2_Record, Q7_GenericScreen::StaticClass(),
                                             &ZelFactory<Q7_AccountLoginScreen2>);

namespace {

// The sign-in entry: shows the screen with return-past-target on.
class SignInEntry : public FrontendMan::ScreenStack {
 public:
  SignInEntry() : ScreenStack("Q7_AccountLoginScreen2", CLSID_Q7_AccountLoginScreen2) {}

 protected:
  // The flag has to be set here because the screen object does not exist yet when the entry is
  // pushed.
  void Prepare(BaseScreen* screen) override {
    if (auto* login = dynamic_cast<Q7_AccountLoginScreen2*>(screen)) login->SetReturnPastTarget(true);
  }
};

// The centre panel slot the message line takes.
constexpr uint32_t kMessageSlot = 0;

}  // namespace

void Q7_AccountLoginScreen2::ScreenStackPushFor(const _ZELGUID& targetClassId, const char* targetName) {
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man) return;
  // The target goes on first so that it lies directly under the sign-in entry; a return after a
  // successful sign-in then lands on it.
  man->PushScreenStack(new FrontendMan::ScreenStack(targetName, targetClassId));
  man->PushScreenStack(new SignInEntry);
  man->ShowTopScreen();
}

void Q7_AccountLoginScreen2::ScreenStackPush() {
  BaseScreen::ScreenStackPushT<Q7_AccountLoginScreen2>(CLSID_Q7_AccountLoginScreen2, "Q7_AccountLoginScreen2", true);
}

void Q7_AccountLoginScreen2::Initialize() {
  Q7_GenericScreen::Initialize();
  CreateTitle(false, 1);
  SetTitleText(kTitleKey, true);
  ScreenControlStruct_StaticText line;
  line.name = "SignInMessage";
  GetSlotEdges(kMessageSlot, &line);
  line.textSizeEdge = "SmallFont";
  line.text = kNotAvailableKey;
  line.lookUp = 1;
  line.fitMode = 2;
  line.sceneBin = 28;
  m_Message = AddControl(&line);
  SetBackCallback(GenericCallback::ZeroParam<Q7_AccountLoginScreen2>::Make(&Q7_AccountLoginScreen2::OnBack, this));
  SetupNavigation();
}

void Q7_AccountLoginScreen2::CleanUp() {
  m_Message.Reset();
  Q7_GenericScreen::CleanUp();
}

void Q7_AccountLoginScreen2::OnBack() {
  const ServerMan* server = ServerMan::GetInstance();
  const bool signedIn = server && server->IsLoggedIn();
  FrontendMan* man = FrontendMan::GetInstance();
  // Two entries may go only if a third remains to be shown: at depth 3 the pops leave 1, at depth
  // 2 they would leave none. A missing server counts as not signed in.
  if (!m_ReturnPastTarget || signedIn || !man || man->GetScreenStackDepth() < 3) {
    ReturnToPreviousScreen();
    return;
  }
  // Off the stack with this screen's entry goes the target's, which needs an account.
  if (GetBackHandlerId() != -1) man->RemoveBackHandler(static_cast<uint32_t>(GetBackHandlerId()));
  // Both entries go before anything is shown, so the target never appears in between.
  man->PopScreenStack();
  man->PopScreenStack();
  man->ShowTopScreen();
}
