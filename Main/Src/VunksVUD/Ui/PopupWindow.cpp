/*
 * Shows a boxed message and turns the first press on it into a single run of the caller's answer.
 * Create hangs the window under the root window, registers it with the screen and, given an
 * answer, lays a touch zone over the display. A press reaches PopupAnswerCallback::Queue, which
 * claims the answer through TakeAnswer and queues itself; its execute then leads to RunCallback,
 * which runs the main callback and closes or hides the window. m_Answered, m_Closed and m_Shown
 * together decide whether a press counts. Closing is final, whereas Show opens an answered pop-up
 * to a new answer.
 */
#include "VunksVUD/Ui/PopupWindow.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/PopUp.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "XBase/XLog.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XResourceInstance.h"

ZEL_CLASS_RECORD(PopupWindow, "PopupWindow", CLSID_PopupWindow, &g_VunksVUDUnit, 0);
XEntityClass PopupWindow::s_Class(&s_PopupWindow_Record, BaseWindow::StaticClass(), &ZelFactory<PopupWindow>);

// ---- The answer of a press ---------------------------------------------------------------------

namespace {
// The sender reaches every callback a twin runs, however deep.
void SetSenderThrough(FrontEndCallback* callback, const char* sender, int32_t id) {
  // Ends the recursion, since a half of a twin may be null.
  if (!callback) return;
  callback->SetSender(sender, id);
  if (auto* twin = dynamic_cast<GenericCallback::TwinCallback*>(callback)) {
    SetSenderThrough(twin->GetFirst(), sender, id);
    SetSenderThrough(twin->GetSecond(), sender, id);
  }
}
}  // namespace

PopupAnswerCallback::~PopupAnswerCallback() = default;

// An empty answer gives an empty callback, so the caller must test the result before using it.
ZelPtr<FrontEndCallback> PopupAnswerCallback::Make(PopupWindow* window, const ZelPtr<FrontEndCallback>& answer) {
  if (!answer) return {};
  auto* made = new PopupAnswerCallback(window, answer.Get());
  static_assert(sizeof(PopupAnswerCallback) <= CallbackPool::kBlockSize, "a callback kind must fit one pool block");
  if (!made) {
    ZelLogText(kZelLogUnit, kZelLogError, "FrontEndCallback: no pool block: the callback is not made\n");
    return {};
  }
  return ZelPtr<FrontEndCallback>(made);
}

void PopupAnswerCallback::Queue(const char* sender, int32_t id) {
  // The answer is claimed at the press, not when the callback runs, so a second press arriving
  // while the first is still queued ends here.
  if (!m_Window || !m_Window->TakeAnswer()) return;
  SetSenderThrough(m_Answer.Get(), sender, id);
  // Without a front-end manager nothing would run it, and nothing is held.
  if (!FrontEndCallback::GetQueueHandler()) return SetSender(sender, id);
  // The window keeps this callback in m_Answers, so from here the two hold each other until
  // execute lets go.
  m_Held = m_Window;
  FrontEndCallback::Queue(sender, id);
}

void PopupAnswerCallback::execute() {
  // Moving the hold into a local breaks that cycle and still keeps the window alive while the
  // answer runs, even if the answer closes it. m_Window is not needed here, so a Detach after
  // queuing does not stop the answer.
  ZelPtr<PopupWindow> held = std::move(m_Held);
  if (m_Answer) m_Answer->execute();
}

bool PopupAnswerCallback::IsReceiver(const void* object) const {
  return object == m_Window || (m_Answer && m_Answer->IsReceiver(object));
}

// ---- The window --------------------------------------------------------------------------------

PopupWindow::PopupWindow() = default;

PopupWindow::~PopupWindow() {
  // A callback may outlive the window through other references, and its m_Window is a bare
  // pointer, so it is cleared here.
  for (ZelPtr<PopupAnswerCallback>& answer : m_Answers) answer->Detach();
}

ZelPtr<PopUp> PopupWindow::MakeMessage(const char* text, uint8_t flag, float textSize, float bottomReserve,
                                       float topReserve) {
  ZelPtr<PopUp> message = PopUp::Create(GetPosition(), text, this, flag, false, textSize, bottomReserve, topReserve,
                                        kAreaHeight);
  if (!message) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "PopupWindow: %s: no message entity\n", m_Name.c_str());
    return {};
  }
  // The box goes under the parent's node because this window's own pResource() is the message box
  // itself.
  if (m_Parent)
    if (IXResourceInstance* parentNode = m_Parent->pResource())
      if (IXResourceInstance* box = message->GetBoxNode()) parentNode->AttachChild(box);
  return message;
}

// Text, sizes, reserves and entity flag must be set before this runs, as the message is built from
// them here. The return window and m_CloseOnAnswer are reset, so values given earlier are lost. A
// top reserve of 30 reaches the message as 39.
void PopupWindow::Initialize() {
  BaseWindow::Initialize();
  m_ReturnWindow = nullptr;
  m_CloseOnAnswer = true;
  m_Message = MakeMessage(m_Text.c_str(), m_EntityFlag, m_TextSize, m_BottomReserve, kTopReserveScale * m_TopReserve);
}

void PopupWindow::ForgetScreenReference() {
  // Compared first, so that a pop-up registered on the screen since then keeps its place.
  if (m_OwnerScreen && m_OwnerScreen->GetPopUpWindow() == this) m_OwnerScreen->SetPopUpWindow(nullptr);
}

void PopupWindow::RegisterWith(BaseScreen* screen) {
  m_OwnerScreen = screen;
  if (screen) screen->SetPopUpWindow(this);
}

void PopupWindow::CleanUp() {
  // A pop-up that leaves the tree by any path leaves its screen no reference to it.
  ForgetScreenReference();
  // Detached before the list is emptied, because clearing it drops just the window's own
  // references.
  for (ZelPtr<PopupAnswerCallback>& answer : m_Answers) answer->Detach();
  m_Answers.clear();
  m_Message.Reset();
  BaseWindow::CleanUp();
}

ZelPtr<FrontEndCallback> PopupWindow::MakeAnswer(const ZelPtr<FrontEndCallback>& answer) {
  ZelPtr<FrontEndCallback> made = PopupAnswerCallback::Make(this, answer);
  // The cast holds because Make builds no other type.
  if (made) m_Answers.push_back(ZelPtr<PopupAnswerCallback>(static_cast<PopupAnswerCallback*>(made.Get())));
  return made;
}

ZelPtr<PopupWindow> PopupWindow::Create(const char* name, const char* text, BaseScreen* screen,
                                        const ZelPtr<FrontEndCallback>& answer, bool closeOnAnswer) {
  RootWindow* root = screen ? screen->GetRootWindow() : nullptr;
  if (!root) return {};
  // Looked up before the pop-up joins the tree, so that the window recorded was there before it.
  BaseWindow* active = root->FindActiveWindow();
  ZelPtr<PopupWindow> window = CreateByClassId<PopupWindow>(CLSID_PopupWindow);
  if (!window) return {};
  window->SetPosition(0, 0, 0);
  window->m_Text = text ? text : "";
  window->SetName(name);
  window->SetFocusable(false);
  window->SetParentScreen(screen);
  root->AddChild(window.Get());
  window->RegisterWith(screen);
  window->SetCallback(answer);
  window->m_HasAnswerCallback = static_cast<bool>(answer);
  // Set after AddChild, together with m_CloseOnAnswer below, because Initialize resets both.
  window->m_ReturnWindow = active;
  window->Show();
  window->m_CloseOnAnswer = closeOnAnswer;
  if (answer) {
    // The zone does not carry the caller's answer directly: it fires RunCallback, which also does
    // the closing or hiding.
    ZelPtr<FrontEndCallback> fire =
        GenericCallback::ZeroParam<PopupWindow>::Make(&PopupWindow::RunCallback, window.Get());
    window->AddFingerPoints(kZoneMain, true, window->MakeAnswer(fire), 0, 0, 2 * GetDisplayWidth(),
                            2 * GetDisplayHeight());
    // The zone stands for the touch; the main callback is queued by the answer itself.
    window->UpdateAnswerZone();
  }
  return window;
}

// Neither registers nor shows the window, so closing it leaves a screen's pop-up reference alone.
ZelPtr<PopupWindow> PopupWindow::CreateAt(const char* name, const XVector3& position, const char* text,
                                          BaseWindow* parent) {
  ZelPtr<PopupWindow> window = CreateByClassId<PopupWindow>(CLSID_PopupWindow);
  if (!window) return {};
  window->SetPosition(position.x, position.y, position.z);
  window->m_Text = text ? text : "";
  window->SetName(name);
  window->SetFocusable(false);
  if (parent) parent->AddChild(window.Get());
  return window;
}

void PopupWindow::CloseByName(const char* name, BaseScreen* screen) {
  RootWindow* root = screen && name ? screen->GetRootWindow() : nullptr;
  BaseWindow* found = root ? root->FindChild(name) : nullptr;
  if (!found) return;
  // Keeps the window alive through Close, since its address is compared afterwards.
  ZelPtr<BaseWindow> held(found);
  // The name may belong to a window of another kind, whose Close need not clear the screen's
  // reference. Testing both before and after leaves alone a pop-up that took the place during
  // Close.
  const bool current = screen->GetPopUpWindow() == found;
  found->Close();
  if (current && screen->GetPopUpWindow() == found) screen->SetPopUpWindow(nullptr);
}

uint32_t PopupWindow::LogicUpdate(uint32_t timeMs) {
  BaseWindow::LogicUpdate(timeMs);
  return 20;
}

uint32_t PopupWindow::GraphicUpdate(uint32_t timeMs) {
  BaseWindow::GraphicUpdate(timeMs);
  UpdateAnswerZone();
  if (m_Message) m_Message->SetVisible(IsVisible());
  return 0;
}

void PopupWindow::UpdateAnswerZone() {
  // Pop-ups made without an answer have no such zone.
  if (FindFingerPointsIndex(kZoneMain) < 0) return;
  EnableFingerPoints(kZoneMain, m_HasAnswerCallback && m_Shown && !m_Answered && !m_Closed);
}

void PopupWindow::Show() {
  if (m_Closed) return;
  BaseWindow::Show();
  m_Answered = false;
  SetFlag(kFlagDisabled, false);
  UpdateAnswerZone();
  if (m_Message) m_Message->OnShow();
}

bool PopupWindow::TakeAnswer() {
  // m_Shown stays true after a claim, which RunCallback relies on when the queued answer gets
  // there.
  if (m_Answered || m_Closed || !m_Shown) return false;
  m_Answered = true;
  // Disabled, the buttons drop their zones and the pointer pass passes them by.
  SetFlag(kFlagDisabled, true);
  UpdateAnswerZone();
  return true;
}

IXResourceInstance* PopupWindow::pResource() { return m_Message ? m_Message->GetBoxNode() : nullptr; }

void PopupWindow::RunCallback() {
  if (!m_HasAnswerCallback || m_Closed || !m_Shown) return;
  BaseWindow::RunCallback();
  if (!m_CloseOnAnswer) return;
  // Just the presence of a return window matters here: with one the pop-up leaves the tree,
  // without one it stays and Show can bring it back.
  if (m_ReturnWindow) {
    Close();
    return;
  }
  // Hidden in place: it cannot be answered while hidden.
  m_Shown = false;
  m_Answered = true;
  UpdateAnswerZone();
}

void PopupWindow::Close() {
  if (m_Closed) return;
  ZelPtr<PopupWindow> self(this);  // alive until the window has left the tree
  // Set before anything is torn down, so that a nested Close returns at once and no press is taken
  // meanwhile.
  m_Closed = true;
  m_Shown = false;
  UpdateAnswerZone();
  // Must come before the message is moved out, because pResource() gives null from then on.
  if (IXResourceInstance* node = pResource()) node->SetVisibility(false);
  if (m_Message) {
    ZelPtr<PopUp> message = std::move(m_Message);
    if (TaskMan* tasks = TaskMan::GetInstance()) tasks->RemoveChild(this, message.Get());
  }
  ForgetScreenReference();
  BaseWindow::Close();
}

void PopupWindow::ReplaceText(const char* text) {
  // Only the message entity is replaced: the windows under the pop-up (its buttons) stay in
  // its window list, which a kill of every child task would leave pointing at freed windows.
  if (m_Message) {
    ZelPtr<PopUp> old = std::move(m_Message);
    if (TaskMan* tasks = TaskMan::GetInstance()) tasks->RemoveChild(this, old.Get());
  }
  // The old message is already gone, so if this one fails the window stays open without a box, and
  // the line queries below return zeros.
  m_Message = MakeMessage(text, 0, kDefaultTextSize, 0, 0);
  if (m_Message) m_Message->SetVisible(IsVisible());
}

XVector3 PopupWindow::GetLinePosition(uint32_t index) const {
  return m_Message ? m_Message->GetLinePosition(index) : XVector3{0, 0, 0};
}

uint32_t PopupWindow::GetLineCount() const { return m_Message ? m_Message->GetLineCount() : 0; }
