/*
 * Runs the front end's screens: a stack of owned entries says which screen to build, and the built
 * screen lives as a child task of the manager. Work from buttons and screens arrives as callbacks
 * in a ring queue, which the logic tick runs before it handles a back request and a waiting
 * invitation. Pop-ups share one placing routine that makes the edges, the panel record and the
 * dismissal callbacks, then puts a handler on the back stack. Showing a screen first runs a whole
 * logic tick, so methods here can be re-entered and set their counts and indices right before they
 * call out. The online services reach the manager through a table of plain functions.
 */
#include "VunksVUD/Ui/FrontendMan.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/FrameworkHooks.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/MiscSoundTable.h"
#include "VunksVUD/Framework/SoundBankMan.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/OnlineFrontEnd.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/GenericScreen.h"
#include "VunksVUD/Ui/PanelStruct_DailyBonus.h"
#include "VunksVUD/Ui/PanelStruct_PopUp.h"
#include "VunksVUD/Ui/Q7_BroadcastPopup.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksiPhoneZIZ/Classes/ApplicationRequests.h"
#include "VunksiPhoneZIZ/Classes/ExternalLinks.h"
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
constexpr const char* kOneInviteKey = "FEText.OneInvite";
constexpr const char* kNumerousInvitesKey = "FEText.NumerousInvites";
constexpr const char* kGoToAsyncScreenKey = "FEText.GoToAsyncScreen";
constexpr const char* kIgnoreInviteKey = "FEText.IgnoreInvite";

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

// The capacity is added before the subtraction because the indices are unsigned and the write
// index may have wrapped. With capacity 8, read 6 and write 1 this gives (1 + 8 - 6) % 8 = 3.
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

// Doubles the ring and lays the pending calls out from slot 0, oldest first. With capacity 4, read
// 3 and write 2, slots 3, 0 and 1 move to 0, 1 and 2; read becomes 0 and write 3.
void CallbackQueue::Grow() {
  // The warning is logged once for each queue, at its first growth; later growth is silent.
  if (!m_Grown) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "CallbackQueue: more than %u callbacks pending: the queue grows\n",
                GetCapacity() - 1);
    m_Grown = true;
  }
  std::vector<ZelPtr<FrontEndCallback>> slots(m_Slots.size() * 2);
  uint32_t n = 0;
  // The walk needs the old slots and the old capacity, so the new ring replaces the old one only
  // after it.
  for (uint32_t i = m_Read; i != m_Write; i = (i + 1) % GetCapacity()) slots[n++] = std::move(m_Slots[i]);
  m_Slots = std::move(slots);
  m_Read = 0;
  m_Write = n;
}

// Both indices are read again on each turn, so a call queued by a running callback is run in the
// same pass, and a callback that empties the queue ends the loop.
void CallbackQueue::Run() {
  while (m_Read != m_Write) {
    // The call is taken out and the read index moved on before it executes. A callback may show a
    // screen, which re-enters Run through LogicUpdate, and would otherwise find itself at the head
    // again. The local reference keeps it alive even if the queue is emptied meanwhile.
    ZelPtr<FrontEndCallback> held = std::move(m_Slots[m_Read]);
    m_Read = (m_Read + 1) % GetCapacity();
    if (held) held->execute();
  }
}

void CallbackQueue::Empty() {
  // Taken out first: a callback's destruction may queue or empty again.
  std::vector<ZelPtr<FrontEndCallback>> pending;
  for (uint32_t i = m_Read; i != m_Write; i = (i + 1) % GetCapacity()) pending.push_back(std::move(m_Slots[i]));
  // The indices are reset while the callbacks are still held in the local list, which releases
  // them on return, so anything they queue then lands in an empty ring.
  m_Read = 0;
  m_Write = 0;
}

void CallbackQueue::RemoveCallbacksFor(const void* receiver) {
  if (!receiver) return;
  // Taken out first, released after: a callback's destruction may queue or remove again.
  // The rest close up in order from the read slot, so the count and a running Run (which
  // rereads both ends each turn) see only the calls that stay.
  std::vector<ZelPtr<FrontEndCallback>> dropped;
  // The kept index never passes the scan index, so no slot is overwritten before it is looked at.
  // With read 2, write 5 and a match in slot 3, slot 2 stays, slot 4 moves to 3 and write becomes
  // 4.
  uint32_t kept = m_Read;
  for (uint32_t i = m_Read; i != m_Write; i = (i + 1) % GetCapacity()) {
    if (m_Slots[i] && m_Slots[i]->IsReceiver(receiver)) {
      dropped.push_back(std::move(m_Slots[i]));
      continue;
    }
    // A call that is already in its place is left alone rather than moved onto itself.
    if (kept != i) m_Slots[kept] = std::move(m_Slots[i]);
    kept = (kept + 1) % GetCapacity();
  }
  m_Write = kept;
}

// Matches on the sender's name, not on the callback object. A callback that is executing has
// already left its slot, so it does not count as queued.
bool CallbackQueue::IsQueued(const char* text) const {
  if (!text) return false;
  for (uint32_t i = m_Read; i != m_Write; i = (i + 1) % GetCapacity())
    if (m_Slots[i] && std::strcmp(m_Slots[i]->GetSenderName().c_str(), text) == 0) return true;
  return false;
}

// ---- The online services' link ----------------------------------------------------------------

namespace {

// What the online services ask of the front end; they stand below it and reach it only here.
bool OnlineIsCallbackQueued(const char* sender) {
  FrontendMan* man = FrontendMan::GetInstance();
  return man && man->IsCallbackQueued(sender);
}

bool OnlinePopUp(const char* titleKey, const char* message, const char* firstText,
                 ZelPtr<FrontEndCallback>& firstCallback, const char* secondText,
                 ZelPtr<FrontEndCallback>& secondCallback) {
  FrontendMan* man = FrontendMan::GetInstance();
  BaseScreen* screen = man ? man->GetCurrentScreen() : nullptr;
  // GetCurrentScreen also gives null while the screen is paused, so the caller gets false then and
  // knows that nothing was put up.
  if (!screen) return false;
  FrontendMan::PopUpNotification(screen, titleKey, message, firstText, firstCallback, secondText, secondCallback,
                                 nullptr, nullptr, nullptr, true);
  return true;
}

// With showNow false the entry only waits on the stack, and the screen on display stays until
// something shows the top. The entry belongs to the manager from the push on.
bool OnlinePushScreen(const char* name, const _ZELGUID& clsid, bool showNow) {
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man) return false;
  man->PushScreenStack(new FrontendMan::ScreenStack(name, clsid));
  if (showNow) man->ShowTopScreen();
  return true;
}

const void* OnlineCurrentScreen() {
  FrontendMan* man = FrontendMan::GetInstance();
  return man ? man->GetCurrentScreen() : nullptr;
}

bool OnlineBroadcast(const char* text, float seconds) {
  Q7_BroadcastPopup* popup = Q7_BroadcastPopup::GetInstance();
  if (!popup) return false;
  popup->AddMessage(XString(text), seconds);
  return true;
}

// The table holds plain function pointers and no pointer to the manager, so the functions look it
// up when called and answer false or null when it is gone.
OnlineFrontEnd::Link MakeOnlineLink() {
  OnlineFrontEnd::Link link;
  link.isRunning = &FrontendMan::IsFrontEndActive;
  link.isCallbackQueued = &OnlineIsCallbackQueued;
  link.popUp = &OnlinePopUp;
  link.pushScreen = &OnlinePushScreen;
  link.currentScreen = &OnlineCurrentScreen;
  link.broadcast = &OnlineBroadcast;
  return link;
}

}  // namespace

// ---- Construction ------------------------------------------------------------------------------

FrontendMan::FrontendMan() {
  s_Instance = this;
  // The front end is not game state: never in snapshots.
  SetSnapshotMask(0);
  FrontEndCallback::SetQueueHandler(&FrontendMan::QueueHandler);
  // The online services post only while the front end runs (Initialize to CleanUp).
  OnlineFrontEnd::SetLink(MakeOnlineLink());
}

FrontendMan::~FrontendMan() {
  // Emptied while the instance pointer is still set, because a callback's destruction may queue
  // again through QueueHandler.
  m_Queue.Empty();
  // Walks the whole array and not just the used depth. That relies on unused slots being null,
  // which the methods that remove entries take care of.
  for (ScreenStack*& entry : m_ScreenStack) {
    delete entry;
    entry = nullptr;
  }
  ReleaseClipRegions();
  // A manager constructed later has already taken over the instance pointer, the queue handler and
  // the link. The older one must then leave all three alone.
  if (s_Instance == this) {
    s_Instance = nullptr;
    FrontEndCallback::SetQueueHandler(nullptr);
    OnlineFrontEnd::RemoveLink();
  }
}

// Static, so that it can serve as a plain function pointer. Without a manager the callback is not
// queued anywhere.
void FrontendMan::QueueHandler(FrontEndCallback* callback) {
  if (s_Instance) s_Instance->QueueCallback(callback);
}

// ---- Task operations ---------------------------------------------------------------------------

uint32_t FrontendMan::LogicUpdate(uint32_t timeMs) {
  (void)BaseManager::LogicUpdate(timeMs);
  // ShowTopScreen comes back into LogicUpdate before it builds the screen, and this hook is asked
  // again there. Reading the request must therefore also use it up.
  if (GetUiHooks().takePendingSignIn()) {
    PushScreenStack(new ScreenStack(kAccountLoginScreen, CLSID_Q7_AccountLoginScreen2));
    ShowTopScreen();
  }
  // Runs before the back request, so that a queued dismissal can take its back handler away first
  // and the back key then meets the stack as it stands after the queue.
  m_Queue.Run();
  if (m_BackRequested) {
    // Cleared before the request is run: a handler that shows a screen re-enters LogicUpdate,
    // which would otherwise run the same request a second time.
    m_BackRequested = false;
    RunBackRequest();
  }
  UpdateInviteNotification();
  return kUpdateMs;
}

void FrontendMan::RunBackRequest() {
  // Only the newest handler gets the request. With no handler left, going back means leaving the
  // game, and the player is asked first.
  if (m_BackStackDepth > 0) {
    // The handler stays: it removes itself, directly or through what it queues.
    ZelPtr<FrontEndCallback> held = m_BackStack[m_BackStackDepth - 1].callback;
    // The handler may remove its own entry while it runs, as a pop-up's does through
    // OnPopUpButton, so the local reference has to outlast the call.
    if (held) held->execute();
    return;
  }
  // ShowNewVersionPrompt does nothing while this is set; OnPopUpButton clears it.
  m_PromptOpen = true;
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "FrontendMan: nothing to go back to: the exit prompt is up\n");
  ZelPtr<FrontEndCallback> yes = GenericCallback::ZeroParam<FrontendMan>::Make(&FrontendMan::ExitApplication, this);
  // An empty callback: the No button then does nothing beyond closing the pop-up. It is also what
  // the next back press triggers, because the pop-up has two buttons and its back key presses the
  // second.
  ZelPtr<FrontEndCallback> no;
  PopUpNotification(GetCurrentScreen(), nullptr, kConfirmExitKey, kYesKey, yes, kNoKey, no, nullptr, nullptr, nullptr,
                    true);
}

uint32_t FrontendMan::GraphicUpdate(uint32_t) { return 0; }

void FrontendMan::InputUpdate(uint32_t timeMs, uint32_t flags, uint32_t) {
  const UiHooks& hooks = GetUiHooks();
  // While this flag is up nothing below runs: neither prompt nor screen gets input, and the pause
  // button is not updated.
  if (hooks.testSavePromptFlag(7)) return;
  const uint32_t player = hooks.getCurrentPlayer();
  // Input goes to one receiver only. A busy prompt screen takes it before the front-end screen,
  // which then sees none of it.
  GenericScreen* prompt = GenericScreen::GetInstance();
  if (prompt && prompt->IsBusy())
    prompt->InputUpdate(timeMs, flags, player);
  else if (TaskObject* screen = GetFirstChild())
    screen->InputUpdate(timeMs, flags, player);
  (void)hooks.getPadStateForPad(m_PausePad, 0, GetFrameworkHooks().getActivePad());
  UpdatePauseButton();
}

uint32_t FrontendMan::GetUpdateType() { return 6; }

void FrontendMan::Initialize() {
  m_OverlayOpen = false;
  m_PromptOpen = false;
  s_FrontEndActive = true;
  SetUpClipRegions();
}

void FrontendMan::CleanUp() {
  // Turned off before the queue and the entries are released, so that code reached from their
  // destruction already finds the front end closed.
  s_FrontEndActive = false;
  m_Queue.Empty();
  // Entries go newest first, and each slot is nulled so that the destructor, which walks the whole
  // array, does not delete it again.
  for (uint32_t i = m_ScreenStackDepth; i-- > 0;) {
    delete m_ScreenStack[i];
    m_ScreenStack[i] = nullptr;
  }
  m_ScreenStackDepth = 0;
  RemoveClipRegionFunctions();
}

// ---- Screen stack ------------------------------------------------------------------------------

void FrontendMan::ScreenStack::Create() {
  if (FrontendMan* man = FrontendMan::GetInstance()) (void)man->CreateEntryScreen(*this);
}

// Takes ownership of the entry in every case: when the stack is full the entry is logged and
// deleted, so the caller must not touch the pointer afterwards. Pushing does not show the screen;
// ShowTopScreen does.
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

namespace {
FrontendMan::ScreenBuildObserver s_ScreenBuildObserver = nullptr;
}  // namespace

void FrontendMan::SetScreenBuildObserver(ScreenBuildObserver observer) { s_ScreenBuildObserver = observer; }

namespace {
bool s_Trace = false;
FrontendMan::TraceObserver s_TraceObserver = nullptr;

// One line of the front end's trace on standard output, written at once so that a program
// reading it sees the lines in order with the program's others. A pop-up made from a text
// rather than a key shows the text: its blanks, "%" and control bytes are written as %XX, so
// that the line stays one line of one word.
void TraceLine(const char* what, const char* name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::vector<char> shown;
  for (const char* p = name; p && *p; ++p) {
    // The byte has to be unsigned for the test below. As a negative char, bytes of 0x80 and above
    // would count as control bytes, and the letters of a UTF-8 text would be escaped.
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c <= ' ' || c == '%' || c == 0x7f) {
      shown.push_back('%');
      // Two hex digits, high half first: a blank (0x20) becomes %20, a line feed %0A and a percent
      // sign %25, so a reader can undo the escapes without ambiguity.
      shown.push_back(kHex[c >> 4]);
      shown.push_back(kHex[c & 0x0f]);
    } else {
      shown.push_back(static_cast<char>(c));
    }
  }
  // A null or empty name is written as a dash, which keeps the line at three words.
  if (shown.empty()) shown.push_back('-');
  shown.push_back('\0');
  std::printf("frontend %s %s\n", what, shown.data());
  std::fflush(stdout);
  // The observer gets the escaped form, the same text as the printed line.
  if (s_TraceObserver) s_TraceObserver(what, shown.data());
}
}  // namespace

void FrontendMan::SetTrace(bool on) { s_Trace = on; }
bool FrontendMan::IsTracing() { return s_Trace; }
void FrontendMan::SetTraceObserver(TraceObserver observer) { s_TraceObserver = observer; }

// Null is allowed and means no screen. A trace line is written only when a different, non-null
// screen takes over, so setting the same screen twice running traces once.
void FrontendMan::SetCurrentScreen(BaseScreen* screen) {
  const bool becomes = screen && screen != m_CurrentScreen;
  m_CurrentScreen = screen;
  if (becomes && s_Trace) TraceLine("screen", screen->GetClass()->GetName());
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
  // Handlers pushed under a named screen go before that screen is replaced, or the back key would
  // still call into it.
  PruneBackStack();
  // The count rises only when a screen object was really made. A failed attempt inside the tick
  // leaves it unchanged, and the top is still built here. The depth is tested again because a
  // callback may have popped or cleared the stack.
  if (m_ScreensCreated != created || m_ScreenStackDepth == 0) return;
  m_ScreenStack[m_ScreenStackDepth - 1]->Create();
}

void FrontendMan::ShowTopScreenIfAny() {
  if (m_ScreenStackDepth != 0) ShowTopScreen();
}

// Changes the stack only: the screen on display stays until ShowTopScreen is called. The entry is
// deleted here, and handlers tied to a named screen are dropped with it.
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

// Like PopScreenStack for the whole stack, newest entry first; the screen on display is not
// destroyed here.
void FrontendMan::ClearScreenStack() {
  for (uint32_t i = m_ScreenStackDepth; i-- > 0;) {
    delete m_ScreenStack[i];
    m_ScreenStack[i] = nullptr;
  }
  m_ScreenStackDepth = 0;
  PruneBackStack();
}

// Null for an empty stack as well as for a nameless entry. The text belongs to the entry, so it
// must not be kept past a pop, a removal or a clear.
const char* FrontendMan::GetTopScreenName() const {
  if (m_ScreenStackDepth == 0) return nullptr;
  const ScreenStack* top = m_ScreenStack[m_ScreenStackDepth - 1];
  if (!top || top->GetName().IsEmpty()) return nullptr;
  return top->GetName().c_str();
}

void FrontendMan::DestroyCurrentScreen() {
  // Queued calls may be aimed at the screen that is about to go, so they are dropped unrun before
  // its task is killed.
  m_Queue.Empty();
  // A pop-up goes with its screen.
  m_PopUpShowing = false;
  if (TaskMan* man = TaskMan::GetInstance()) man->KillChildren(this);
}

// A paused screen counts as none. Pop-ups and invitations that ask for the current screen are
// therefore held off while it is paused.
BaseScreen* FrontendMan::GetCurrentScreen() const {
  return m_CurrentScreen && !m_CurrentScreen->IsPaused() ? m_CurrentScreen : nullptr;
}

BaseScreen* FrontendMan::CreateEntryScreen(ScreenStack& entry) {
  const XString name = entry.GetName();  // the entry may go while the old screen cleans up
  // Calls still waiting here are dropped, not run. ShowTopScreen has given them their turn in its
  // tick; what is left could point into the old screen.
  m_Queue.Empty();
  TaskMan* man = TaskMan::GetInstance();
  if (!man) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "FrontendMan: no task manager: %s is not shown\n", name.c_str());
    return nullptr;
  }
  // The old screen goes before the new class is even looked up, so if the creation below fails, no
  // screen is shown and null is returned.
  man->KillChildren(this);
  m_PopUpShowing = false;  // a pop-up went with the old screen
  auto* zelmo = Zelmo::GetInstance();
  ZelClass* cls = zelmo ? zelmo->FindClass(entry.GetClassId()) : nullptr;
  // Only a class derived from BaseScreen is instantiated. The static casts below check nothing at
  // run time and depend on this test.
  ZelIUnknown* made = cls && cls->IsKindOf(BaseScreen::StaticClass()) ? cls->CreateInstance() : nullptr;
  if (!made) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "FrontendMan: screen %s cannot be created: no screen is shown\n",
                name.c_str());
    return nullptr;
  }
  BaseScreen* screen = static_cast<BaseScreen*>(static_cast<IXSerializable*>(made));
  ZelPtr<BaseScreen> held(screen);  // the child list takes its own reference
  // Counted as soon as the object exists and before it initialises. ShowTopScreen compares this
  // number to learn whether its tick has already built a screen.
  ++m_ScreensCreated;
  if (s_ScreenBuildObserver) s_ScreenBuildObserver(name.c_str());
  // The entry sets the screen up before Initialize, so the screen can use what it was given. It
  // joins the task tree last, after both initialisation steps, and during these it is not yet a
  // child of the manager.
  entry.Prepare(screen);
  screen->Initialize();
  screen->PostInitialize();
  man->AddChild(this, screen);
  return screen;
}

// True means that an entry was really added: a null name, a name already on the stack and a full
// stack all give false.
bool FrontendMan::PushScreenOnce(const char* name) {
  if (!name || IsScreenOnStack(name)) return false;
  auto* zelmo = Zelmo::GetInstance();
  const ZelClass* cls = zelmo ? zelmo->FindClassByName(name) : nullptr;
  const _ZELGUID* clsid = cls ? cls->GetClassId() : nullptr;
  const uint32_t depth = m_ScreenStackDepth;
  // A name without a known class is pushed all the same, with the empty class id, so
  // IsScreenOnStack and RemoveScreen still find it by name.
  PushScreenStack(new ScreenStack(name, clsid ? *clsid : kNoClass));
  // PushScreenStack reports nothing, so a refusal by a full stack shows only in the unchanged
  // depth.
  return m_ScreenStackDepth != depth;
}

bool FrontendMan::IsScreenOnStack(const char* name) const {
  if (!name) return false;
  for (uint32_t i = 0; i < m_ScreenStackDepth; ++i)
    if (m_ScreenStack[i] && m_ScreenStack[i]->GetName() == name) return true;
  return false;
}

// Removes the entry nearest the top that has this name, and just that one; a second entry of the
// same name further down stays. The screen on display and the back stack are left as they are.
bool FrontendMan::RemoveScreen(const char* name) {
  if (!name) return false;
  for (uint32_t i = m_ScreenStackDepth; i-- > 0;) {
    if (!m_ScreenStack[i] || !(m_ScreenStack[i]->GetName() == name)) continue;
    delete m_ScreenStack[i];
    // The entries above close the gap: A, B, C without B becomes A, C with depth 2.
    for (uint32_t k = i; k + 1 < m_ScreenStackDepth; ++k) m_ScreenStack[k] = m_ScreenStack[k + 1];
    // After the shift the last pointer stands in two slots. The upper one is nulled so that its
    // entry is not deleted twice.
    m_ScreenStack[--m_ScreenStackDepth] = nullptr;
    return true;
  }
  return false;
}

// ---- Back stack --------------------------------------------------------------------------------

int32_t FrontendMan::PushBackHandler(const ZelPtr<FrontEndCallback>& callback) {
  // Null callbacks and a full stack are refused with -1, which is no valid id.
  if (!callback || m_BackStackDepth == kBackStackSize) return -1;
  const auto taken = [this](int32_t id) {
    for (uint32_t i = 0; i < m_BackStackDepth; ++i)
      if (m_BackStack[i].id == id) return true;
    return false;
  };
  // The lowest id not in use is taken, so ids are reused: with 0 and 2 taken the next is 1. With n
  // entries the result is at most n, which keeps it below kBackStackSize as RemoveBackHandler
  // expects.
  int32_t id = 0;
  while (taken(id)) ++id;
  BackStack& entry = m_BackStack[m_BackStackDepth++];
  entry.callback = callback;
  // The name decides how long the handler lives: PruneBackStack drops entries that carry one and
  // keeps those whose name is empty.
  entry.screenName = GetTopScreenName();
  entry.id = id;
  return id;
}

void FrontendMan::RemoveBackHandler(uint32_t id) {
  // A refused push gave -1, which as an unsigned number is huge and is turned away here. Because
  // ids are reused, a handler should be removed once only; a second call could hit a newer one
  // with the same id.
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
  // The order of the remaining handlers is kept, since the last one is the one that gets the back
  // key.
  for (uint32_t i = slot; i + 1 < m_BackStackDepth; ++i) m_BackStack[i] = std::move(m_BackStack[i + 1]);
  BackStack& last = m_BackStack[--m_BackStackDepth];
  last.callback.Reset();
  last.screenName = "";
  last.id = -1;
}

// Goes from the top down, so that closing a gap moves only entries already looked at. The depth is
// compared on each turn because releasing a callback may itself remove further entries.
void FrontendMan::PruneBackStack() {
  for (uint32_t slot = kBackStackSize; slot-- > 0;)
    if (slot < m_BackStackDepth && !m_BackStack[slot].screenName.IsEmpty()) RemoveBackEntry(slot);
}

void FrontendMan::ClearBackStack() {
  // Holds the callbacks until the function returns, when the stack already reads as empty, so code
  // reached from their release meets a consistent state.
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
  // A pop-up on the busy prompt screen is hidden there even when no front-end screen is current
  // (as while a match starts), or it would never close.
  GenericScreen* prompt = GenericScreen::GetInstance();
  BaseScreen* target = prompt && prompt->IsBusy() ? prompt : GetCurrentScreen();
  // The pop-up's panel was recorded with removeWhenHidden set, so hiding it is all that is needed
  // to close it.
  if (panel != kScreenIndexNone && target) target->HidePanel(panel);
  // From now on UpdateInviteNotification may put up an invitation again.
  if (panel != kScreenIndexNone) m_PopUpShowing = false;
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "FrontendMan: the pop-up in panel %u is closed by its %s button\n",
              static_cast<uint32_t>(panel), positive ? "positive" : "negative");
  // Takes away the back handler that PlacePopUp pushed for this pop-up; otherwise the back key
  // would go on pressing a button that is gone.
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

// Appends to the list and leaves its contents alone. The keys are listed by hand, so a new
// prompt's keys have to be added here too.
void FrontendMan::CollectTextKeys(std::vector<std::string>& keys) {
  keys.insert(keys.end(), {kConfirmExitKey, kYesKey, kNoKey});
  keys.insert(keys.end(), {kNewVersionTitleKey, kNewVersionBodyKey, kNewVersionGetKey, kNewVersionLaterKey});
  keys.insert(keys.end(), {kOneInviteKey, kNumerousInvitesKey, kGoToAsyncScreenKey, kIgnoreInviteKey,
                           "FEText.CreateUserTeamNow", "FEText.CampaignComplete"});
}

// ---- Front-end sounds --------------------------------------------------------------------------

void FrontendMan::PlayMiscSound(uint32_t index) {
  IXAudioMan* audio = SoundBankMan::GetAudioManager();
  // Without an audio manager, or when the sound cannot be created, the call ends silently, so
  // callers need not check.
  if (!audio) return;
  SoundInstance* sound = nullptr;
  if (audio->CreateSound(audio->FindBank("Misc"), GetMiscSoundName(index), &sound) < 0 || !sound) return;
  // One member holds the newest sound, and the next one takes its place.
  m_Sound.Attach(sound);
  sound->Play();
}

void FrontendMan::PlayCursorSelectSound() { PlayMiscSound(kSoundCursorSelect); }
void FrontendMan::PlaySelectSound() { PlayMiscSound(kSoundCursorSelect); }
void FrontendMan::PlayHighlightSound() { PlayMiscSound(kSoundHighlight); }
void FrontendMan::PlayToggleSound() { PlayMiscSound(kSoundToggle); }
void FrontendMan::PlayNegativeSound() { PlayMiscSound(kSoundNegative); }
void FrontendMan::PlayRejectSound() { PlayMiscSound(kSoundReject); }
// Also serves as the back handler of pop-ups whose back key must not press a button.
void FrontendMan::PlayPopUpRejectSound() { PlayMiscSound(kSoundReject); }
void FrontendMan::PlayNotificationSound() { PlayMiscSound(kSoundNotification); }

// ---- Pop-ups -------------------------------------------------------------------------------------

namespace {

constexpr float kPopUpMargin = 0.04f;
constexpr float kButtonHeight = 0.25f;
constexpr const char* kDefaultPopUpFont = "SmallFont";

const char* FontOr(const char* font) { return font ? font : kDefaultPopUpFont; }

// The dismissal first, then the caller's callback; the dismissal alone without one.
ZelPtr<FrontEndCallback> DismissThen(const ZelPtr<FrontEndCallback>& dismiss, const ZelPtr<FrontEndCallback>& own) {
  return own ? GenericCallback::TwinCallback::Make(dismiss, own) : dismiss;
}

}  // namespace

// Looks the next id up without reserving it, by the same lowest-free rule as PushBackHandler. The
// two agree only if no handler is pushed or removed in between.
uint32_t FrontendMan::GetNextBackId() const {
  for (uint32_t id = 0;; ++id) {
    bool used = false;
    for (uint32_t i = 0; i < m_BackStackDepth && !used; ++i) used = m_BackStack[i].id == static_cast<int32_t>(id);
    if (!used) return id;
  }
}

// Puts up a pop-up of any kind. The caller's fill function gets the record with its defaults, the
// height-to-width ratio and the two dismissal callbacks, sets the buttons and returns what the
// back key shall do. The screen must not be null; callers check it.
void FrontendMan::PlacePopUp(BaseScreen* screen, const char* titleKey, const char* message, float topFraction,
                             float bottomFraction, const FillPopUp& fill, const char* traceKey) {
  FrontendMan* man = GetInstance();
  if (!man) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "FrontendMan: a pop-up without a front end: not shown\n");
    return;
  }
  using Edges = ScreenEdgeManager;
  const EdgeId left(Edges::FindEdge("LEFT")), right(Edges::FindEdge("RIGHT"));
  const EdgeId top(Edges::FindEdge("TOP")), bottom(Edges::FindEdge("BOTTOM"));
  // The panel index and the back id are read ahead, because the button callbacks need them before
  // the panel and the handler exist. No other panel may be added to this screen, and no back
  // handler pushed, until both are in place below.
  const int32_t panelIndex = screen->GetFirstFreePanelIndex();
  const uint32_t backId = man->GetNextBackId();
  const ZelPtr<FrontEndCallback> positive = PopUpButtonCallback::Make(
      &FrontendMan::OnPopUpButton, man, static_cast<enumScreenIndex>(panelIndex), backId, true);
  const ZelPtr<FrontEndCallback> negative = PopUpButtonCallback::Make(
      &FrontendMan::OnPopUpButton, man, static_cast<enumScreenIndex>(panelIndex), backId, false);

  // A fresh number for each pop-up keeps its edge names apart from those of one that is still
  // closing.
  const uint32_t n = man->m_PopUpCounter++;
  // Forty bytes are enough: the longest name has 23 letters, a 32-bit number at most 10 digits,
  // and one byte ends the string.
  char names[5][40];
  std::snprintf(names[0], sizeof names[0], "PopUpNotificationLeft%u", n);
  std::snprintf(names[1], sizeof names[1], "PopUpNotificationRight%u", n);
  std::snprintf(names[2], sizeof names[2], "PopUpNotificationTop%u", n);
  std::snprintf(names[3], sizeof names[3], "PopUpNotificationBottom%u", n);
  std::snprintf(names[4], sizeof names[4], "PopUp%u", n);
  // An edge of the name already alive is used as it stands; the slide edge starts hidden.
  const auto make = &EdgeRelativeOffset::FindOrCreateBetween;
  // The right edge moves from the display's left side at multiplier 0 to 90 % of the width at
  // multiplier 1. The left edge hangs 80 % of the width to its left, so the box starts wholly
  // outside the display and comes to rest between 10 % and 90 %.
  const EdgeId rightEdge = make(names[1], left, left, right, 0.9f, 0.0f, kEdgeAxis_Horizontal);
  Edges::SetEdgeMultiplier(rightEdge.Get(), 0.0f);
  const EdgeId leftEdge = make(names[0], rightEdge, left, right, -0.8f, 1.0f, kEdgeAxis_Horizontal);
  // The top stands topFraction of the height above the display's bottom, and the lower edge is
  // measured from it. With 0.8 and -0.6 the box reaches from 20 % to 80 % of the height.
  const EdgeId topEdge = make(names[2], bottom, top, bottom, topFraction, 1.0f, kEdgeAxis_Vertical);
  const EdgeId bottomEdge = make(names[3], topEdge, top, bottom, bottomFraction, 1.0f, kEdgeAxis_Vertical);
  // The size can be measured while the box is still hidden: the left edge follows the right one,
  // so their distance is the same at every point of the slide.
  const float width = std::fabs(Edges::GetEdgePosition(rightEdge.Get()) - Edges::GetEdgePosition(leftEdge.Get()));
  const float height = std::fabs(Edges::GetEdgePosition(topEdge.Get()) - Edges::GetEdgePosition(bottomEdge.Get()));
  // A width of zero gives ratio 0 instead of a division by zero; the horizontal margins then
  // vanish.
  const float ratio = width > 0 ? height / width : 0.0f;

  PanelStruct_PopUp record;
  record.name = names[4];
  record.leftEdge = names[0];
  record.rightEdge = names[1];
  record.topEdge = names[2];
  record.bottomEdge = names[3];
  // The right edge alone is moved; the left one is based on it and comes along.
  record.slideEdge = names[1];
  record.modal = 1;
  record.boxStyle = 1;
  record.removeWhenHidden = 1;
  record.Title = titleKey;
  record.MessageText = message;
  record.TitleBandHeight = 0.15f;
  record.Margin = kPopUpMargin;
  record.Gap = 0.025f;
  // The margin is a share of the height, and times the ratio it becomes the same distance as a
  // share of the width: a box 400 wide and 200 high has ratio 0.5 and a spacing of 0.02.
  record.ButtonSpacing = kPopUpMargin * ratio;
  record.IconWidth = record.IconHeight = record.IconOffsetX = record.IconOffsetY = 0;
  record.IconGraphic = record.LeftButtonIconGraphic = record.RightButtonIconGraphic = -1;
  record.PerButtonSize = 1;
  // Called after the defaults are set, so the fill function can override them, as the version
  // prompt does with the title band and the gap.
  const ZelPtr<FrontEndCallback> back = fill(record, ratio, positive, negative);

  const int32_t index = screen->AddPanelToScreen<Q7_PopUpPanel>(record);
  if (index == kScreenIndex_None) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "FrontendMan: pop-up %u refused (no free panel slot): not shown\n", n);
    // Leaves before the showing flag is set and the back handler is pushed, so a refused pop-up
    // does not hold off invitations or catch the back key.
    return;
  }
  GenericScreen* prompt = GenericScreen::GetInstance();
  // Only a note in the log: the pop-up is shown on the given screen all the same. The prompt
  // screen is a normal target and is not reported.
  if (screen != man->GetCurrentScreen() && !(prompt && screen == prompt))
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "FrontendMan: pop-up %u shown on a screen that is not the current one\n",
                n);
  // The back key is this manager's: the handler below, on the id the buttons remove.
  if (auto* panel = dynamic_cast<Q7_PopUpPanel*>(screen->GetPanel(index))) panel->SetTakesBackKey(false);
  screen->ShowPanel(index, false);
  man->m_PopUpShowing = true;
  // This must receive the id that the button callbacks were given above, since OnPopUpButton
  // removes the handler by that id.
  man->PushBackHandler(back);
  const auto shown = [](const char* text) { return text ? text : "-"; };
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "FrontendMan: pop-up %s shown: \"%s\" [%s] [%s] [%s]\n", names[4],
              shown(message), shown(record.ButtonText[0]), shown(record.ButtonText[1]), shown(record.ButtonText[2]));
  // A message that is finished text rather than a key can be traced under the key it was made
  // from.
  if (s_Trace) TraceLine("popup", traceKey ? traceKey : message);
}

// A pop-up with up to two buttons, where a null text means no button. The caller's callbacks are
// copied into locals, so the rearranging below does not change the caller's pointers.
void FrontendMan::PopUpNotification(BaseScreen* screen, const char* titleKey, const char* messageKey,
                                    const char* firstText, ZelPtr<FrontEndCallback>& firstCallback,
                                    const char* secondText, ZelPtr<FrontEndCallback>& secondCallback,
                                    const char* titleFont, const char* messageFont, const char* buttonFont,
                                    bool backPressesButton, const char* traceKey) {
  if (!screen) {
    ZelLogText(kZelLogUnit, kZelLogWarning, "FrontendMan::PopUpNotification: no screen: the pop-up is not shown\n");
    return;
  }
  // A lone second button is the first; its callback moves with it only into an empty place.
  ZelPtr<FrontEndCallback> first = firstCallback, second = secondCallback;
  if (secondText && !firstText) {
    firstText = secondText;
    secondText = nullptr;
    // With only a second text and only a second callback, that callback ends up on button 0. If a
    // first callback was given it stays, and the second is dropped by the reset.
    if (!first) first = std::move(second);
    second.Reset();
  }
  const uint32_t count = (firstText ? 1u : 0u) + (secondText ? 1u : 0u);
  PlacePopUp(screen, titleKey, messageKey, 0.8f, -0.6f,
             [&](PanelStruct_PopUp& r, float ratio, const ZelPtr<FrontEndCallback>& positive,
                 const ZelPtr<FrontEndCallback>& negative) {
               r.TitleFont = FontOr(titleFont);
               r.MessageFont = FontOr(messageFont);
               r.ButtonFont = FontOr(buttonFont);
               // Widths are shares of the box. At ratio 0.5 a margin is 0.02: one button gets 1 -
               // 0.04 = 0.96, and each of two gets (0.98 - 0.04) / 2 = 0.47, so that two buttons
               // and three margins fill the width exactly.
               const float oneWidth = 1.0f - 2.0f * kPopUpMargin * ratio;
               const float twoWidth = ((1.0f - kPopUpMargin * ratio) - 2.0f * kPopUpMargin * ratio) * 0.5f;
               // Set even when there is no button to see, because the back key may still use it to
               // close the pop-up.
               r.ButtonCallback[0] = DismissThen(positive, first);
               if (count == 0) {
                 r.ButtonText[0] = "";
                 r.ButtonBoxStyle[0] = 0;
                 r.ButtonSize[0] = {0, 0};
                 r.ButtonOffset[0] = {0, 0};
               } else {
                 r.ButtonText[0] = firstText;
                 r.ButtonBoxStyle[0] = count == 1 ? 6 : 11;
                 r.ButtonSize[0] = {count == 1 ? oneWidth : twoWidth, kButtonHeight};
                 r.ButtonOffset[0] = {-0.01f, -0.165f};
               }
               if (count == 2) {
                 r.ButtonText[1] = secondText;
                 r.ButtonBoxStyle[1] = 14;
                 r.ButtonSize[1] = {twoWidth, kButtonHeight};
                 r.ButtonCallback[1] = DismissThen(negative, second);
               }
               // The back key then only plays the reject sound. The handler does not remove
               // itself, so the pop-up stays up and each further press sounds again until a button
               // is used.
               if (!backPressesButton)
                 return ZelPtr<FrontEndCallback>(GenericCallback::ZeroParam<FrontendMan>::Make(
                     &FrontendMan::PlayPopUpRejectSound, GetInstance()));
               // Back counts as the second button when there are two, otherwise as the first, or
               // as the plain dismissal when no button is shown.
               return count == 2 ? r.ButtonCallback[1] : r.ButtonCallback[0];
             },
             traceKey);
}

// The form with three buttons. The first closes with the positive sound, the other two with the
// negative one, and the texts are used as given without moving up into empty places.
void FrontendMan::PopUpNotification(BaseScreen* screen, const char* titleKey, const char* messageKey,
                                    const char* firstText, ZelPtr<FrontEndCallback>& firstCallback,
                                    const char* secondText, ZelPtr<FrontEndCallback>& secondCallback,
                                    const char* thirdText, ZelPtr<FrontEndCallback>& thirdCallback,
                                    const char* titleFont, const char* messageFont, const char* buttonFont,
                                    bool backPressesButton) {
  (void)backPressesButton;  // three choices: the back key always takes the last
  if (!screen) {
    ZelLogText(kZelLogUnit, kZelLogWarning, "FrontendMan::PopUpNotification: no screen: the pop-up is not shown\n");
    return;
  }
  const char* texts[3] = {firstText, secondText, thirdText};
  // Pointers to the caller's callbacks suffice, because the fill function runs before PlacePopUp
  // returns. std::addressof yields the real address even for a class that overloads the &
  // operator.
  const ZelPtr<FrontEndCallback>* own[3] = {std::addressof(firstCallback), std::addressof(secondCallback),
                                            std::addressof(thirdCallback)};
  static constexpr uint32_t kStyles[3] = {11, 6, 14};
  PlacePopUp(screen, titleKey, messageKey, 0.8f, -0.6f,
             [&](PanelStruct_PopUp& r, float ratio, const ZelPtr<FrontEndCallback>& positive,
                 const ZelPtr<FrontEndCallback>& negative) {
               r.TitleFont = FontOr(titleFont);
               r.MessageFont = FontOr(messageFont);
               r.ButtonFont = FontOr(buttonFont);
               // A little under a third of what three margins leave: at ratio 0.5 that is (0.98 -
               // 0.04) * 0.333, or about 0.313 of the box width for each button.
               const float threeWidth = ((1.0f - kPopUpMargin * ratio) - 2.0f * kPopUpMargin * ratio) * 0.333f;
               for (uint32_t j = 0; j < 3; ++j) {
                 r.ButtonText[j] = texts[j];
                 r.ButtonBoxStyle[j] = kStyles[j];
                 r.ButtonSize[j] = {threeWidth, kButtonHeight};
                 r.ButtonCallback[j] = DismissThen(j == 0 ? positive : negative, *own[j]);
               }
               // Comes to -0.165, the same height as in the two-button form.
               r.ButtonOffset[0] = {-0.01f, -(kPopUpMargin + 0.125f)};
               return r.ButtonCallback[2];
             });
}

// Here the negative button comes first and the positive one second, the reverse of the other
// pop-ups, and the back key presses the negative one. The message is finished text; messageKey
// only names the pop-up in the trace.
void FrontendMan::PopUpVersionNotification(BaseScreen* screen, const char* titleKey, const char* message,
                                           const char* positiveText,
                                           const ZelPtr<FrontEndCallback>& positiveCallback,
                                           const char* negativeText,
                                           const ZelPtr<FrontEndCallback>& negativeCallback,
                                           const char* messageKey) {
  if (!screen) return;
  // A larger box than the others: its top is at 90 % of the display's height and its lower edge at
  // 10 %.
  PlacePopUp(screen, titleKey, message, 0.9f, -0.8f,
             [&](PanelStruct_PopUp& r, float ratio, const ZelPtr<FrontEndCallback>& positive,
                 const ZelPtr<FrontEndCallback>& negative) {
               r.TitleBandHeight = 0.2f;
               r.TitleColourSet = 31;
               r.Gap = 0.15f;
               r.TitleFont = "LargeFont";
               r.MessageFont = r.ButtonFont = kDefaultPopUpFont;
               r.LeftButtonIconGraphic = 148;   // kGraphicID_VunkIcon
               r.RightButtonIconGraphic = 65;   // kGraphicID_BoggyBIcon
               r.ButtonIcons = 1;
               const float twoWidth = ((1.0f - kPopUpMargin * ratio) - 2.0f * kPopUpMargin * ratio) * 0.5f;
               r.ButtonText[0] = negativeText;
               r.ButtonBoxStyle[0] = 14;
               r.ButtonSize[0] = {twoWidth, 0.2f};
               r.ButtonOffset[0] = {-0.01f, -0.14f};
               r.ButtonCallback[0] = DismissThen(negative, negativeCallback);
               r.ButtonText[1] = positiveText;
               r.ButtonBoxStyle[1] = 11;
               r.ButtonSize[1] = {twoWidth, 0.2f};
               r.ButtonCallback[1] = DismissThen(positive, positiveCallback);
               return r.ButtonCallback[0];
             }, messageKey);
}

void FrontendMan::ShowNewVersionPrompt() {
  if (m_PromptOpen) return;
  const CommonGameData* data = CommonGameData::GetInstance();
  const float version = data ? data->GetLatestAppVersion() : 0.0f;
  // A NaN or an infinity would otherwise be printed into the message as a word. Missing game data
  // gives version 0, which passes.
  if (!std::isfinite(version)) {
    ZelLogText(kZelLogUnit, kZelLogWarning, "FrontendMan: the latest version is no number: no version prompt\n");
    return;
  }
  TextMan* text = TextMan::GetInstance();
  // Without a text manager the key itself stands in for the text.
  const XString body = text ? text->GetText(kNewVersionBodyKey) : XString(kNewVersionBodyKey);
  const XString message = FormatNewVersionMessage(body.c_str(), version);
  PopUpVersionNotification(GetCurrentScreen(), kNewVersionTitleKey, message.c_str(), kNewVersionGetKey,
                           GenericCallback::ZeroParam<FrontendMan>::Make(&FrontendMan::OpenStorePage, this),
                           kNewVersionLaterKey, ZelPtr<FrontEndCallback>(), kNewVersionBodyKey);
}

// Puts the version, wrapped in colour marks, in place of the VersionNum token. In the format each
// doubled percent sign prints one, so 1.5 gives %COL(180,255,180)%1.5%COL(DEF,DEF,DEF)%. The %g
// form drops trailing zeros, and 2.0 shows as 2.
XString FrontendMan::FormatNewVersionMessage(const char* body, float version) {
  char shown[96];
  std::snprintf(shown, sizeof shown, "%%COL(180,255,180)%%%g%%COL(DEF,DEF,DEF)%%", static_cast<double>(version));
  return TextMan::ReplaceToken(body, "VersionNum", shown);
}

namespace {

// At most max bytes of text, never cutting a character of several bytes in two.
std::string CutToBytes(const std::string& text, size_t max) {
  if (text.size() <= max) return text;
  // The byte at n is the first one cut off. While it is a UTF-8 continuation byte the cut moves
  // back: with max 4 and a two-byte letter in bytes 3 and 4, n goes to 3 and the whole letter is
  // left out.
  size_t n = max;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return text.substr(0, n);
}

}  // namespace

void FrontendMan::UpdateInviteNotification() {
  ServerMan* server = ServerMan::GetInstance();
  BaseScreen* screen = GetCurrentScreen();
  // Tested before the server is asked, so an invitation is not looked at until there is a screen
  // to show it on and no other pop-up is in the way.
  if (!screen || !server || m_PopUpShowing) return;
  const bool busy = IsGameBeingEnteredOrLeft();
  const bool fresh =
      server->WasNotificationReceived() && server->GetNotificationType() == ServerMan::kNotificationInvite;
  // Goes on for a new invitation, or for held ones once no match is being entered or left.
  if (!fresh && !(s_PendingInviteCount >= 1 && !busy)) return;
  const std::string text = CutToBytes(server->GetNotificationText().c_str(), kMaxInviteTextBytes);
  if (busy) {
    // Announced once the match is over.
    if (s_PendingInviteText.empty()) {
      // The text of the first held invitation is kept; later ones only raise the count, because
      // from two on the message gives just a number.
      s_PendingInviteText = text;
      s_PendingInviteCount = 1;
    } else {
      ++s_PendingInviteCount;
    }
    return;
  }
  // Returns before the pending ones are cleared, so held invitations stay held while they are
  // suppressed.
  if (m_SuppressInvites) return;
  TextMan* texts = TextMan::GetInstance();
  const auto lookUp = [texts](const char* key) { return texts ? texts->GetText(key) : XString(key); };
  // The held count picks the wording: 0 shows the new notification's own text, 1 the held text set
  // into the one-invite line, and 3 the numerous-invites line with the number 3.
  const XString message = FormatInviteMessage(lookUp(kOneInviteKey).c_str(), lookUp(kNumerousInvitesKey).c_str(),
                                              s_PendingInviteCount, s_PendingInviteText, text);
  ZelPtr<FrontEndCallback> go = GenericCallback::ZeroParam<FrontendMan>::Make(&FrontendMan::GoToAsyncScreen, this);
  // Left empty, so ignoring an invitation, by button or by back key, just closes the pop-up.
  ZelPtr<FrontEndCallback> ignore;
  PopUpNotification(screen, nullptr, message.c_str(), kGoToAsyncScreenKey, go, kIgnoreInviteKey, ignore, nullptr,
                    nullptr, nullptr, true);
  ClearPendingInvites();
}

// The notification text is escaped in both places where it is used, so that percent signs or
// commands in it are shown as text and not read as markup. The player argument is the held text,
// not a bare name.
XString FrontendMan::FormatInviteMessage(const char* oneInvite, const char* numerousInvites, uint32_t count,
                                         const std::string& player, const std::string& fresh) {
  if (count == 1) return TextMan::ReplaceToken(oneInvite, "player", TextMan::EscapeMarkup(player.c_str()).c_str());
  if (count == 0) return TextMan::EscapeMarkup(fresh.c_str());
  char number[16];
  std::snprintf(number, sizeof number, "%u", count);
  return TextMan::ReplaceToken(numerousInvites, "number", number);
}

void FrontendMan::GoToAsyncScreen() { ShowAsyncScreen(); }

// The call at the end needs its leading colons: without them the name would mean this method,
// which would call itself without end.
void FrontendMan::OpenStorePage() {
  if (GetLinkConfiguration().storePage.empty()) {
    ZelLogText(kZelLogUnit, kZelLogWarning, "FrontendMan: no store page is configured: nothing opened\n");
    return;
  }
  (void)::OpenStorePage();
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
  // The top is based on the bottom edge, which is looked up by name and so has to be created
  // first. It then rides along when the bottom slides.
  topEdge.CreateBetween(kTop, EdgeId(Edges::FindEdge(kBottom)), top, bottom, 0.7f, 1.0f, kEdgeAxis_Vertical, false);
  // The sides are fixed, each 7.5 % of the width in from the display's edge, which leaves a panel
  // 85 % wide.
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
  // The callback goes to the panel as it is: no dismissal is put in front of it, and this method
  // pushes no back handler.
  record.callback = callback;
  const int32_t index =
      screen->AddPanelToScreen<PanelByClassId<CLSID_Q7_DailyBonusPanel, kPanel_DailyBonus>>(record);
  screen->ShowPanel(index, false);
  // The record and the handles go here; the panel's bindings keep the edges it uses.
}


