/*
 * Shows one chapter introduction as a pop-up and dims the match behind it. The screen is made
 * either from a stack entry, whose Prepare hands over the message, or directly by Show, which
 * leaves the stack alone. Both ways need the message set before Initialize reads it, and both end
 * in Close, which tells them apart by m_WithoutEntry.
 */
#include "VunksVUD/Screens/CampaignIntroScreen.h"

#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Hud/ScreenGloomMan.h"
#include "XBase/XLog.h"
#include "XBase/Zelmo.h"

namespace {

// Indexed by eCampaignMessage, so the order here must match the enum's.
constexpr const char* kMessageKeys[CampaignIntroScreen::kMessageCount] = {
    "FEText.Beach.Intro2", "FEText.Sewers.Intro3", "FEText.Farm.Intro4", "FEText.Spooky.Intro5"};

void RequestGloom(int32_t request) {
  if (ScreenGloomMan* gloom = ScreenGloomMan::GetInstance()) gloom->RequestFade(request);
}

}  // namespace

void CampaignIntroScreen::SS::Prepare(BaseScreen* screen) {
  static_cast<CampaignIntroScreen*>(screen)->SetMessage(m_Message);
}

CampaignIntroScreen::~CampaignIntroScreen() {
  if (s_Current == this) s_Current = nullptr;
}

// Challenge 9, for example, gives kSewers, which is 1, and GetMessageKey(1) then gives
// "FEText.Sewers.Intro3".
int32_t CampaignIntroScreen::GetMessageForChallenge(uint32_t challenge) {
  switch (challenge) {
    case 3: return kBeach;
    case 9: return kSewers;
    case 15: return kFarm;
    case 21: return kSpooky;
    default: return kNoMessage;
  }
}

const char* CampaignIntroScreen::GetMessageKey(int32_t message) {
  return message >= 0 && message < kMessageCount ? kMessageKeys[message] : nullptr;
}

void CampaignIntroScreen::CollectTextKeys(std::vector<std::string>& keys) {
  for (const char* key : kMessageKeys) keys.push_back(key);
  keys.push_back(kOkKey);
}

void CampaignIntroScreen::ScreenStackPush(int32_t message) {
  FrontendMan* fe = FrontendMan::GetInstance();
  if (!fe) return;
  fe->PushScreenStack(new SS(message));
  fe->ShowTopScreen();
}

// Does by hand what a stack entry would otherwise bring about: create, set the message,
// initialise, then attach to the front end. Returns null, with nothing changed, when the front
// end, the task manager or the class is missing.
CampaignIntroScreen* CampaignIntroScreen::Show(int32_t message) {
  FrontendMan* fe = FrontendMan::GetInstance();
  TaskMan* tasks = TaskMan::GetInstance();
  auto* zelmo = Zelmo::GetInstance();
  ZelClass* cls = zelmo ? zelmo->FindClass(CLSID_CampaignIntroScreen) : nullptr;
  ZelIUnknown* made = fe && tasks && cls ? cls->CreateInstance() : nullptr;
  if (!made) return nullptr;
  auto* screen = static_cast<CampaignIntroScreen*>(static_cast<IXSerializable*>(made));
  ZelPtr<CampaignIntroScreen> held(screen);  // the child list takes its own reference
  screen->m_WithoutEntry = true;
  // Read before this screen is attached, so that Close can make the covered screen current again.
  screen->m_Below = fe->GetCurrentScreen();
  screen->SetMessage(message);
  screen->Initialize();
  screen->PostInitialize();
  tasks->AddChild(fe, screen);
  return screen;
}

void CampaignIntroScreen::Initialize() {
  s_Current = this;
  BaseScreen::Initialize();
  RequestGloom(ScreenGloomMan::kRequestFadeIn);
  const char* key = GetMessageKey(m_Message);
  if (!key) {
    // Nothing to say: the screen goes at its first update.
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "CampaignIntroScreen: no message %d: the screen closes\n",
                static_cast<int>(m_Message));
    // Closing is put off to LogicUpdate because Show still calls PostInitialize on the screen and
    // adds it to the front end after Initialize returns.
    m_CloseWhenPossible = true;
    return;
  }
  using Ok = GenericCallback::ZeroParam<CampaignIntroScreen>;
  ZelPtr<FrontEndCallback> ok = Ok::Make(&CampaignIntroScreen::OnOk, this);
  ZelPtr<FrontEndCallback> none;
  FrontendMan::PopUpNotification(this, nullptr, key, kOkKey, ok, nullptr, none, nullptr, kMessageFont, nullptr, true);
}

void CampaignIntroScreen::CleanUp() {
  // Checked so that a screen cleaned up late does not clear the pointer of one that has replaced
  // it.
  if (s_Current == this) s_Current = nullptr;
  RequestGloom(ScreenGloomMan::kRequestFadeOut);
  BaseScreen::CleanUp();
}

uint32_t CampaignIntroScreen::LogicUpdate(uint32_t timeMs) {
  const uint32_t next = BaseScreen::LogicUpdate(timeMs);
  if (m_CloseWhenPossible) {
    // Cleared first, as the member can no longer be written once Close has run; next is a local
    // for the same reason.
    m_CloseWhenPossible = false;
    Close();  // nothing of this screen may be touched after it
  }
  return next;
}

void CampaignIntroScreen::OnOk() { Close(); }

void CampaignIntroScreen::Close() {
  if (!m_WithoutEntry) {
    CloseAndShowPreviousScreen();
    return;
  }
  // Made over another screen: only this one goes, the stack stays as it is, and the screen
  // below, when it still lives, is the current one again.
  FrontendMan* fe = FrontendMan::GetInstance();
  TaskMan* tasks = TaskMan::GetInstance();
  if (!fe || !tasks) return;
  // Copied to a local because RemoveChild may destroy this screen and its members.
  BaseScreen* below = m_Below;
  tasks->RemoveChild(fe, this);  // nothing of this screen may be touched after it
  // m_Below holds no reference, so it may point to a screen that is gone. It is only compared with
  // the front end's living children and becomes current only when found among them.
  for (TaskObject* child = fe->GetFirstChild(); child; child = child->GetNextSibling())
    if (child == below) fe->SetCurrentScreen(below);
}
