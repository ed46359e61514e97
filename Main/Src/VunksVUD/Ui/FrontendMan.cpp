#include "VunksVUD/Ui/FrontendMan.h"

#include <memory>
#include <utility>

#include "VunksVUD/Framework/FrameworkHooks.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/MiscSoundTable.h"
#include "VunksVUD/Framework/SoundBankMan.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/GenericScreen.h"
#include "VunksVUD/Ui/PanelStruct_DailyBonus.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksiPhoneZIZ/Classes/ApplicationRequests.h"
#include "XBase/XLog.h"
#include "XBase/Zelmo.h"
#include "XSound/IXAudioMan.h"
#include "XSound/SoundInstance.h"

ZEL_CLASS_RECORD(FrontendMan, "FrontendMan", CLSID_FrontendMan, &g_VunksVUDUnit, 0);
XEntityClass FrontendMan::s_Class(&s_FrontendMan_Record, BaseManager::StaticClass(), &ZelFactory<FrontendMan>);

namespace {

constexpr const char* kConfirmExitKey = "FEText.ConfirmExit";
constexpr const char* kYesKey = "FEText.Yes";
constexpr const char* kNoKey = "FEText.No";
constexpr const char* kAccountLoginScreen = "Q7_AccountLoginScreen2";
// What a pop-up button removes when the pop-up registered no back handler: no id (above 9).
constexpr uint32_t kNoBackId = 0xFFFFFFFF;

// The "Misc" sounds of the front end.
constexpr uint32_t kSoundCursorSelect = 14;
constexpr uint32_t kSoundHighlight = 88;
constexpr uint32_t kSoundToggle = 89;
constexpr uint32_t kSoundNegative = 90;
constexpr uint32_t kSoundNotification = 150;
constexpr uint32_t kSoundReject = 177;

// The class id of an entry whose class is not known by name.
constexpr _ZELGUID kNoClass = {};

using PopUpButtonCallback = GenericCallback::ThreeParam<FrontendMan, enumScreenIndex, uint32_t, bool>;

}  // namespace

// ---- The callback queue ----------------------------------------------------------------------

CallbackQueue::CallbackQueue() : m_Slots(kInitialCapacity) {}

uint32_t CallbackQueue::GetPendingCount() const {
  const uint32_t capacity = GetCapacity();
  return (m_Write + capacity - m_Read) % capacity;
}

void CallbackQueue::Push(FrontEndCallback* callback) {
  if (!callback) return;
  // Equal indices mean empty, so the ring is full one slot early: grow before that.
  if ((m_Write + 1) % GetCapacity() == m_Read) Grow();
  m_Slots[m_Write] = callback;
  m_Write = (m_Write + 1) % GetCapacity();
}

void CallbackQueue::Grow() {
  if (!m_Grown) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "CallbackQueue: more than %u callbacks pending: the queue grows\n",
                GetCapacity() - 1);
    m_Grown = true;
  }
  std::vector<ZelPtr<FrontEndCallback>> slots(m_Slots.size() * 2);
  uint32_t n = 0;
  for (uint32_t i = m_Read; i != m_Write; i = (i + 1) % GetCapacity()) slots[n++] = std::move(m_Slots[i]);
  m_Slots = std::move(slots);
  m_Read = 0;
  m_Write = n;
}

void CallbackQueue::Run() {
  while (m_Read != m_Write) {
    ZelPtr<FrontEndCallback> held = std::move(m_Slots[m_Read]);
    m_Read = (m_Read + 1) % GetCapacity();
    if (held) held->execute();
  }
}

void CallbackQueue::Empty() {
  // Taken out first: a callback's destruction may queue or empty again.
  std::vector<ZelPtr<FrontEndCallback>> pending;
  for (uint32_t i = m_Read; i != m_Write; i = (i + 1) % GetCapacity()) pending.push_back(std::move(m_Slots[i]));
  m_Read = 0;
  m_Write = 0;
}

bool CallbackQueue::IsQueued(const char* text) const {
  if (!text) return false;
  for (uint32_t i = m_Read; i != m_Write; i = (i + 1) % GetCapacity())
    if (m_Slots[i] && std::strcmp(m_Slots[i]->GetSenderName().c_str(), text) == 0) return true;
  return false;
}

// ---- Construction ------------------------------------------------------------------------------

FrontendMan::FrontendMan() {
  s_Instance = this;
  // The front end is not game state: never in snapshots.
  SetSnapshotMask(0);
  FrontEndCallback::SetQueueHandler(&FrontendMan::QueueHandler);
}

FrontendMan::~FrontendMan() {
  m_Queue.Empty();
  for (ScreenStack*& entry : m_ScreenStack) {
    delete entry;
    entry = nullptr;
  }
  ReleaseClipRegions();
  if (s_Instance == this) {
    ForgetPopUps();
    s_Instance = nullptr;
    FrontEndCallback::SetQueueHandler(nullptr);
  }
}

void FrontendMan::QueueHandler(FrontEndCallback* callback) {
  if (s_Instance) s_Instance->QueueCallback(callback);
}

// ---- Task operations ---------------------------------------------------------------------------

uint32_t FrontendMan::LogicUpdate(uint32_t timeMs) {
  (void)BaseManager::LogicUpdate(timeMs);
  if (GetUiHooks().takePendingSignIn()) {
    PushScreenStack(new ScreenStack(kAccountLoginScreen, CLSID_Q7_AccountLoginScreen2));
    ShowTopScreen();
  }
  m_Queue.Run();
  if (m_BackRequested) {
    m_BackRequested = false;
    RunBackRequest();
  }
  return kUpdateMs;
}

void FrontendMan::RunBackRequest() {
  if (m_BackStackDepth > 0) {
    // The handler stays: it removes itself, directly or through what it queues.
    ZelPtr<FrontEndCallback> held = m_BackStack[m_BackStackDepth - 1].callback;
    if (held) held->execute();
    return;
  }
  m_PromptOpen = true;
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "FrontendMan: nothing to go back to: the exit prompt is up\n");
  ZelPtr<FrontEndCallback> yes = GenericCallback::ZeroParam<FrontendMan>::Make(&FrontendMan::ExitApplication, this);
  ZelPtr<FrontEndCallback> no;
  PopUpNotification(GetCurrentScreen(), nullptr, kConfirmExitKey, kYesKey, yes, kNoKey, no, nullptr, nullptr, nullptr,
                    true);
}

uint32_t FrontendMan::GraphicUpdate(uint32_t) { return 0; }

void FrontendMan::InputUpdate(uint32_t timeMs, uint32_t flags, uint32_t) {
  const UiHooks& hooks = GetUiHooks();
  if (hooks.testSavePromptFlag(7)) return;
  const uint32_t player = hooks.getCurrentPlayer();
  GenericScreen* prompt = GenericScreen::GetInstance();
  if (prompt && prompt->IsBusy())
    prompt->InputUpdate(timeMs, flags, player);
  else if (TaskObject* screen = GetFirstChild())
    screen->InputUpdate(timeMs, flags, player);
  (void)hooks.getPadStateForPad(m_PausePad, 0, GetFrameworkHooks().getActivePad());
}

uint32_t FrontendMan::GetUpdateType() { return 6; }

void FrontendMan::Initialize() {
  m_OverlayOpen = false;
  m_PromptOpen = false;
  s_FrontEndActive = true;
  SetUpClipRegions();
}

void FrontendMan::CleanUp() {
  s_FrontEndActive = false;
  m_Queue.Empty();
  for (uint32_t i = m_ScreenStackDepth; i-- > 0;) {
    delete m_ScreenStack[i];
    m_ScreenStack[i] = nullptr;
  }
  m_ScreenStackDepth = 0;
  RemoveClipRegionFunctions();
  // The pop-up records hold references to callbacks, which live no longer than the front end.
  ForgetPopUps();
}

// ---- Screen stack ------------------------------------------------------------------------------

void FrontendMan::ScreenStack::Create() {
  if (FrontendMan* man = FrontendMan::GetInstance()) (void)man->CreateEntryScreen(*this);
}

void FrontendMan::PushScreenStack(ScreenStack* entry) {
  if (!entry) return;
  if (m_ScreenStackDepth == kScreenStackSize) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "FrontendMan: the screen stack is full: %s is not pushed\n",
                entry->GetName().c_str());
    delete entry;
    return;
  }
  m_ScreenStack[m_ScreenStackDepth++] = entry;
}

void FrontendMan::ShowTopScreen() {
  if (m_ScreenStackDepth == 0) {
    ZelLogText(kZelLogUnit, kZelLogWarning, "FrontendMan: no screen on the stack to show\n");
    return;
  }
  // The rest of the queue and a pending back request run before the old screen goes. When
  // they show a screen themselves, that one stands: it is not built a second time.
  const uint32_t created = m_ScreensCreated;
  (void)LogicUpdate(TaskMan::CurrentGameTime());
  PruneBackStack();
  if (m_ScreensCreated != created || m_ScreenStackDepth == 0) return;
  m_ScreenStack[m_ScreenStackDepth - 1]->Create();
}

void FrontendMan::ShowTopScreenIfAny() {
  if (m_ScreenStackDepth != 0) ShowTopScreen();
}

void FrontendMan::PopScreenStack() {
  if (m_ScreenStackDepth == 0) {
    ZelLogText(kZelLogUnit, kZelLogWarning, "FrontendMan: no screen on the stack to pop\n");
    return;
  }
  --m_ScreenStackDepth;
  delete m_ScreenStack[m_ScreenStackDepth];
  m_ScreenStack[m_ScreenStackDepth] = nullptr;
  PruneBackStack();
}

void FrontendMan::ClearScreenStack() {
  for (uint32_t i = m_ScreenStackDepth; i-- > 0;) {
    delete m_ScreenStack[i];
    m_ScreenStack[i] = nullptr;
  }
  m_ScreenStackDepth = 0;
  PruneBackStack();
}

const char* FrontendMan::GetTopScreenName() const {
  if (m_ScreenStackDepth == 0) return nullptr;
  const ScreenStack* top = m_ScreenStack[m_ScreenStackDepth - 1];
  if (!top || top->GetName().IsEmpty()) return nullptr;
  return top->GetName().c_str();
}

void FrontendMan::DestroyCurrentScreen() {
  m_Queue.Empty();
  if (TaskMan* man = TaskMan::GetInstance()) man->KillChildren(this);
}

BaseScreen* FrontendMan::GetCurrentScreen() const {
  return m_CurrentScreen && !m_CurrentScreen->IsPaused() ? m_CurrentScreen : nullptr;
}

BaseScreen* FrontendMan::CreateEntryScreen(ScreenStack& entry) {
  const XString name = entry.GetName();  // the entry may go while the old screen cleans up
  m_Queue.Empty();
  TaskMan* man = TaskMan::GetInstance();
  if (!man) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "FrontendMan: no task manager: %s is not shown\n", name.c_str());
    return nullptr;
  }
  man->KillChildren(this);
  auto* zelmo = Zelmo::GetInstance();
  ZelClass* cls = zelmo ? zelmo->FindClass(entry.GetClassId()) : nullptr;
  ZelIUnknown* made = cls && cls->IsKindOf(BaseScreen::StaticClass()) ? cls->CreateInstance() : nullptr;
  if (!made) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "FrontendMan: screen %s cannot be created: no screen is shown\n",
                name.c_str());
    return nullptr;
  }
  BaseScreen* screen = static_cast<BaseScreen*>(static_cast<IXSerializable*>(made));
  ZelPtr<BaseScreen> held(screen);  // the child list takes its own reference
  ++m_ScreensCreated;
  entry.Prepare(screen);
  screen->Initialize();
  screen->PostInitialize();
  man->AddChild(this, screen);
  return screen;
}

bool FrontendMan::PushScreenOnce(const char* name) {
  if (!name || IsScreenOnStack(name)) return false;
  auto* zelmo = Zelmo::GetInstance();
  const ZelClass* cls = zelmo ? zelmo->FindClassByName(name) : nullptr;
  const _ZELGUID* clsid = cls ? cls->GetClassId() : nullptr;
  const uint32_t depth = m_ScreenStackDepth;
  PushScreenStack(new ScreenStack(name, clsid ? *clsid : kNoClass));
  return m_ScreenStackDepth != depth;
}

bool FrontendMan::IsScreenOnStack(const char* name) const {
  if (!name) return false;
  for (uint32_t i = 0; i < m_ScreenStackDepth; ++i)
    if (m_ScreenStack[i] && m_ScreenStack[i]->GetName() == name) return true;
  return false;
}

bool FrontendMan::RemoveScreen(const char* name) {
  if (!name) return false;
  for (uint32_t i = m_ScreenStackDepth; i-- > 0;) {
    if (!m_ScreenStack[i] || !(m_ScreenStack[i]->GetName() == name)) continue;
    delete m_ScreenStack[i];
    for (uint32_t k = i; k + 1 < m_ScreenStackDepth; ++k) m_ScreenStack[k] = m_ScreenStack[k + 1];
    m_ScreenStack[--m_ScreenStackDepth] = nullptr;
    return true;
  }
  return false;
}

// ---- Back stack --------------------------------------------------------------------------------

int32_t FrontendMan::PushBackHandler(const ZelPtr<FrontEndCallback>& callback) {
  if (!callback || m_BackStackDepth == kBackStackSize) return -1;
  const auto taken = [this](int32_t id) {
    for (uint32_t i = 0; i < m_BackStackDepth; ++i)
      if (m_BackStack[i].id == id) return true;
    return false;
  };
  int32_t id = 0;
  while (taken(id)) ++id;
  BackStack& entry = m_BackStack[m_BackStackDepth++];
  entry.callback = callback;
  entry.screenName = GetTopScreenName();
  entry.id = id;
  return id;
}

void FrontendMan::RemoveBackHandler(uint32_t id) {
  if (m_BackStackDepth == 0 || id >= kBackStackSize) return;
  for (uint32_t i = 0; i < m_BackStackDepth; ++i)
    if (m_BackStack[i].id == static_cast<int32_t>(id)) {
      RemoveBackEntry(i);
      return;
    }
}

void FrontendMan::RemoveBackEntry(uint32_t slot) {
  // Kept until the stack is consistent again: releasing it may reach back into the manager.
  ZelPtr<FrontEndCallback> removed = std::move(m_BackStack[slot].callback);
  for (uint32_t i = slot; i + 1 < m_BackStackDepth; ++i) m_BackStack[i] = std::move(m_BackStack[i + 1]);
  BackStack& last = m_BackStack[--m_BackStackDepth];
  last.callback.Reset();
  last.screenName = "";
  last.id = -1;
}

void FrontendMan::PruneBackStack() {
  for (uint32_t slot = kBackStackSize; slot-- > 0;)
    if (slot < m_BackStackDepth && !m_BackStack[slot].screenName.IsEmpty()) RemoveBackEntry(slot);
}

void FrontendMan::ClearBackStack() {
  std::vector<ZelPtr<FrontEndCallback>> released;
  for (uint32_t i = 0; i < m_BackStackDepth; ++i) {
    released.push_back(std::move(m_BackStack[i].callback));
    m_BackStack[i].screenName = "";
    m_BackStack[i].id = -1;
  }
  m_BackStackDepth = 0;
}

// ---- Prompts -----------------------------------------------------------------------------------

void FrontendMan::OnPopUpButton(enumScreenIndex panel, uint32_t backId, bool positive) {
  if (panel != kScreenIndexNone && GetCurrentScreen()) {
    GenericScreen* prompt = GenericScreen::GetInstance();
    BaseScreen* target = prompt && prompt->IsBusy() ? prompt : GetCurrentScreen();
    target->HidePanel(panel);
    m_PopUpShowing = false;
  }
  RemoveBackHandler(backId);
  if (positive)
    PlayCursorSelectSound();
  else
    PlayNegativeSound();
  m_PromptOpen = false;
}

void FrontendMan::ExitApplication() {
  ZelLogText(kZelLogUnit, kZelLogInfo, "FrontendMan: the player leaves the game\n");
  QuitApplication();
}

void FrontendMan::CollectTextKeys(std::vector<std::string>& keys) {
  keys.insert(keys.end(), {kConfirmExitKey, kYesKey, kNoKey});
}

// ---- Front-end sounds --------------------------------------------------------------------------

void FrontendMan::PlayMiscSound(uint32_t index) {
  IXAudioMan* audio = SoundBankMan::GetAudioManager();
  if (!audio) return;
  SoundInstance* sound = nullptr;
  if (audio->CreateSound(audio->FindBank("Misc"), GetMiscSoundName(index), &sound) < 0 || !sound) return;
  m_Sound.Attach(sound);
  sound->Play();
}

void FrontendMan::PlayCursorSelectSound() { PlayMiscSound(kSoundCursorSelect); }
void FrontendMan::PlaySelectSound() { PlayMiscSound(kSoundCursorSelect); }
void FrontendMan::PlayHighlightSound() { PlayMiscSound(kSoundHighlight); }
void FrontendMan::PlayToggleSound() { PlayMiscSound(kSoundToggle); }
void FrontendMan::PlayNegativeSound() { PlayMiscSound(kSoundNegative); }
void FrontendMan::PlayRejectSound() { PlayMiscSound(kSoundReject); }
void FrontendMan::PlayPopUpRejectSound() { PlayMiscSound(kSoundReject); }
void FrontendMan::PlayNotificationSound() { PlayMiscSound(kSoundNotification); }

// ---- Pop-ups (recorded) ------------------------------------------------------------------------

void FrontendMan::PopUpNotification(BaseScreen* screen, const char* titleKey, const char* messageKey,
                                    const char* button1Key, ZelIUnknown** callback1, const char* button2Key,
                                    ZelIUnknown** callback2, const char* fontName, const char* tag) {
  (void)button1Key;
  (void)button2Key;
  if (callback1) *callback1 = nullptr;
  if (callback2) *callback2 = nullptr;
  ++s_PopUpCount;
  PopUp& last = LastPopUp();
  last = PopUp();
  last.screen = screen;
  last.titleKey = titleKey ? titleKey : "";
  last.messageKey = messageKey ? messageKey : "";
  last.fontName = fontName ? fontName : "";
  if (screen) screen->OnPopUp(tag);
}

void FrontendMan::PopUpNotification(BaseScreen* screen, const char* titleKey, const char* messageKey,
                                    const char* button1Key, std::function<void()> callback1, const char* button2Key,
                                    std::function<void()> callback2, const char* fontName, const char* tag) {
  PopUpNotification(screen, titleKey, messageKey, button1Key, static_cast<ZelIUnknown**>(nullptr), button2Key,
                    static_cast<ZelIUnknown**>(nullptr), fontName, tag);
  PopUp& last = LastPopUp();
  last.buttonKeys[0] = button1Key ? button1Key : "";
  last.buttonKeys[1] = button2Key ? button2Key : "";
  last.buttons[0] = std::move(callback1);
  last.buttons[1] = std::move(callback2);
  if (button1Key || button2Key) OpenPopUps().push_back(last);
}

void FrontendMan::PopUpNotification(BaseScreen* screen, const char* titleKey, const char* messageKey,
                                    const char* firstText, ZelPtr<FrontEndCallback>& firstCallback,
                                    const char* secondText, ZelPtr<FrontEndCallback>& secondCallback,
                                    const char* titleFont, const char* messageFont, const char* buttonFont,
                                    bool backPressesButton) {
  (void)titleFont;
  (void)buttonFont;
  // Each button first closes the pop-up (its sound: positive for the first), then queues the
  // caller's callback: one twin queued under the button's text.
  std::function<void()> presses[2];
  const char* texts[2] = {firstText, secondText};
  ZelPtr<FrontEndCallback>* callbacks[2] = {std::addressof(firstCallback), std::addressof(secondCallback)};
  for (uint32_t i = 0; i < 2; ++i) {
    if (!texts[i]) continue;
    ZelPtr<FrontEndCallback> close;
    if (FrontendMan* man = GetInstance())
      close = PopUpButtonCallback::Make(&FrontendMan::OnPopUpButton, man, kScreenIndexNone, kNoBackId, i == 0);
    const ZelPtr<FrontEndCallback>& own = *callbacks[i];
    ZelPtr<FrontEndCallback> press = close && own ? GenericCallback::TwinCallback::Make(close, own) : (close ? close : own);
    const std::string sender = texts[i];
    presses[i] = [press, sender, i] {
      if (press) press->Queue(sender.c_str(), static_cast<int32_t>(i));
    };
  }
  PopUpNotification(screen, titleKey, messageKey, firstText, std::move(presses[0]), secondText,
                    std::move(presses[1]), messageFont, nullptr);
  LastPopUp().backPressesButton = backPressesButton;
  if (!OpenPopUps().empty() && (firstText || secondText)) OpenPopUps().back().backPressesButton = backPressesButton;
}

// ---- Daily bonus -------------------------------------------------------------------------------

void FrontendMan::PopUpDailyBonus(int32_t day, const XString& rewards, const ZelPtr<FrontEndCallback>& callback,
                                  BaseScreen* screen) {
  if (!screen) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "FrontendMan: daily bonus (day %d) without a screen: not shown\n", day);
    return;
  }
  // The list comes from the web service: one far longer than any real bonus is refused.
  if (rewards.GetLength() > kMaxDailyBonusRewards) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning,
                "FrontendMan: daily bonus (day %d) refused: its reward list of %u bytes is longer than %u\n", day,
                rewards.GetLength(), kMaxDailyBonusRewards);
    return;
  }
  using Edges = ScreenEdgeManager;
  static constexpr const char* kBottom = "DailyBonus_BottomEdge";
  static constexpr const char* kTop = "DailyBonus_TopEdge";
  static constexpr const char* kLeft = "DailyBonus_LeftEdge";
  static constexpr const char* kRight = "DailyBonus_RightEdge";
  const EdgeId top(Edges::FindEdge("TOP")), bottom(Edges::FindEdge("BOTTOM"));
  const EdgeId left(Edges::FindEdge("LEFT")), right(Edges::FindEdge("RIGHT"));
  // The bottom slides from "TOP_OFF" (multiplier 0, the panel wholly above the display) to 85 %
  // of the height below it; the top stands 70 % of the height above the bottom.
  EdgeRelativeOffset bottomEdge, topEdge, leftEdge, rightEdge;
  bottomEdge.CreateBetween(kBottom, EdgeId(Edges::FindEdge("TOP_OFF")), top, bottom, -0.85f, 0.0f,
                           kEdgeAxis_Vertical, false);
  topEdge.CreateBetween(kTop, EdgeId(Edges::FindEdge(kBottom)), top, bottom, 0.7f, 1.0f, kEdgeAxis_Vertical, false);
  leftEdge.CreateBetween(kLeft, left, left, right, 0.075f, 1.0f, kEdgeAxis_Horizontal, false);
  rightEdge.CreateBetween(kRight, right, left, right, -0.075f, 1.0f, kEdgeAxis_Horizontal, false);

  PanelStruct_DailyBonus record;
  record.name = "DailyBonusPanel";
  record.topEdge = kTop;
  record.bottomEdge = kBottom;
  record.leftEdge = kLeft;
  record.rightEdge = kRight;
  record.slideEdge = kBottom;
  record.modal = 1;
  record.boxStyle = 1;
  record.removeWhenHidden = 1;
  record.day = day;
  record.rewards = rewards;
  record.callback = callback;
  const int32_t index =
      screen->AddPanelToScreen<PanelByClassId<CLSID_Q7_DailyBonusPanel, kPanel_DailyBonus>>(record);
  screen->ShowPanel(index, false);
  // The record and the handles go here; the panel's bindings keep the edges it uses.
}

bool FrontendMan::PressPopUpButton(uint32_t button) {
  std::vector<PopUp>& open = OpenPopUps();
  if (open.empty() || button > 1 || open.back().buttonKeys[button].empty()) return false;
  std::function<void()> run = open.back().buttons[button];
  open.pop_back();
  if (run) run();
  return true;
}
