/*
 * Keeps named prompts in three parallel arrays, index 0 the oldest, and puts one of them in a
 * pop-up box. AddPrompt only fills a slot; the box is made by the next LogicUpdate that finds none
 * up. InputUpdate turns a confirm press into m_Answer, which GetPromptResult hands out once, to a
 * caller that asks with the newest prompt's name. A slot filled or emptied goes with one step of
 * the shared open-prompt count, so m_PromptCount and that count must change together.
 */
#include "VunksVUD/Ui/GenericScreen.h"

#include "VunksVUD/Framework/FrameworkHooks.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/ControlNavigationMap.h"
#include "VunksVUD/Ui/PopUp.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"
#include "XBase/XLog.h"
#include "XInput/DisplayMetrics.h"

ZEL_CLASS_RECORD(GenericScreen, "GenericScreen", CLSID_GenericScreen, &g_VunksVUDUnit, 0);
XEntityClass GenericScreen::s_Class(&s_GenericScreen_Record, BaseScreen::StaticClass(), &ZelFactory<GenericScreen>);

namespace {
// The pointer button of the front end's pad record.
constexpr uint32_t kPointerButton = 0x10000;
// A panel that is asked to show, waits to, slides in or stands, and is not asked to hide.
constexpr uint32_t kPanelShowing =
    BasePanel::kShowRequested | BasePanel::kWaitingToShow | BasePanel::kShowing | BasePanel::kShown;
// IsBusy lets these bits override the showing ones. InputUpdate does not look at them, so a panel
// on its way out that still has a showing bit keeps the prompt from being answered.
constexpr uint32_t kPanelLeaving = BasePanel::kHideRequested | BasePanel::kHiding;

// A function-local static, so the references that GetPromptName and GetPromptText return outlive
// the call.
const XString& EmptyText() {
  static const XString empty;
  return empty;
}

void RaiseOpenPromptCount() {
  const UiHooks& hooks = GetUiHooks();
  hooks.setOpenPromptCount(hooks.getOpenPromptCount() + 1);
}
}  // namespace

GenericScreen::GenericScreen() { s_Instance = this; }

GenericScreen::~GenericScreen() {
  // Normally the clean-up has emptied the queue already.
  while (m_PromptCount > 0) {
    LowerOpenPromptCount();
    --m_PromptCount;
  }
  m_PromptPopUp.Reset();
  // A screen constructed later has taken s_Instance over, and its entry must stay.
  if (s_Instance == this) s_Instance = nullptr;
}

GenericScreen* GenericScreen::Open() {
  if (s_Instance) return s_Instance;
  TaskMan* tasks = TaskMan::GetInstance();
  TaskObject* root = tasks ? tasks->GetRoot() : nullptr;
  if (!root) {
    ZelLogText(kZelLogUnit, kZelLogWarning, "GenericScreen: no task tree: no prompt screen\n");
    return nullptr;
  }
  ZelPtr<GenericScreen> screen = CreateByClassId<GenericScreen>(CLSID_GenericScreen);
  if (!screen) return nullptr;
  screen->Initialize();
  tasks->AddChild(root, screen.Get());
  tasks->SetTreeChanged();
  return s_Instance;
}

void GenericScreen::Initialize() {
  SetLayoutId(-1);
  BaseScreen::Initialize();
  m_PromptCount = 0;
  m_Answer = 0;
  m_ShownIndex = -1;
  if (RootWindow* root = GetRootWindow()) root->SetFocusable(false);
}

void GenericScreen::PostInitialize() { BaseEntity::PostInitialize(); }

void GenericScreen::CleanUp() {
  // m_PromptCount ends at 0, so the destructor finds nothing to lower a second time.
  while (m_PromptCount > 0) {
    LowerOpenPromptCount();
    --m_PromptCount;
    m_Names[m_PromptCount] = EmptyText();
    m_Texts[m_PromptCount] = EmptyText();
    m_BusyIndicators[m_PromptCount] = false;
  }
  m_Answer = 0;
  DropPopUp();
  BaseScreen::CleanUp();
}

uint32_t GenericScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  if (m_PromptPopUp) {
    m_PromptPopUp->GetTextBlock().HandleTouch(IsTouchDown(), GetTouchX(), GetTouchY());
    return 20;
  }
  // ShowNewest leaves m_PromptPopUp null when no box could be made, so the next tick tries again.
  // A box that is up stays, even when a newer prompt has been queued since.
  if (m_PromptCount > 0) ShowNewest();
  return 20;
}

void GenericScreen::InputUpdate(uint32_t timeMs, uint32_t flags, uint32_t player) {
  // A pop-up panel standing on the screen answers its own presses.
  bool panelUp = false;
  for (uint32_t i = 0; i < kMaxPanels && !panelUp; ++i)
    if (const BasePanel* panel = GetPanel(kFirstPanelIndex + static_cast<int32_t>(i)))
      panelUp = panel->HasPanelFlag(kPanelShowing);
  if (m_PromptPopUp && !panelUp) {
    GetUiHooks().getPadStateForPad(m_Pad, 0, GetFrameworkHooks().getActivePad());
    const bool clicked = (m_Pad.released & kPointerButton) != 0;
    // The key test stands first so that it runs on a click too. With the operands swapped, a click
    // would skip it and the key would not be taken in that pass.
    if (OSXKeyboard::TakeFrontEndKey(ControlNavigationMap::kKeySelect, true) || clicked) m_Answer = 1;
  }
  BaseScreen::InputUpdate(timeMs, flags, player);
}

bool GenericScreen::AddPrompt(const XString& name, const XString& text, const XVector3& offset, bool busyIndicator) {
  if (m_PromptCount >= kMaxPrompts) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "GenericScreen: prompt \"%s\" refused: %u prompts are queued\n",
                name.c_str(), m_PromptCount);
    return false;
  }
  m_PopUpPosition = {GetHalfDisplayWidth() + offset.x, GetHalfDisplayHeight() + offset.y, offset.z};
  m_Names[m_PromptCount] = name;
  m_Texts[m_PromptCount] = text;
  m_BusyIndicators[m_PromptCount] = busyIndicator;
  // m_Answer belongs to the newest prompt. An answer to the previous one that nobody has collected
  // must not pass to this one.
  m_Answer = 0;
  ++m_PromptCount;
  RaiseOpenPromptCount();
  return true;
}

void GenericScreen::RemovePrompt(const XString& name) {
  uint32_t at = 0;
  while (at < m_PromptCount && !(m_Names[at] == name)) ++at;
  if (at == m_PromptCount) return;
  LowerOpenPromptCount();
  --m_PromptCount;
  // The count is already lowered, so of three prompts the newest is index 2 and m_PromptCount is
  // now 2.
  const bool newest = at == m_PromptCount;
  const bool shown = static_cast<int32_t>(at) == m_ShownIndex;
  for (uint32_t i = at; i < m_PromptCount; ++i) {
    m_Names[i] = m_Names[i + 1];
    m_Texts[i] = m_Texts[i + 1];
    m_BusyIndicators[i] = m_BusyIndicators[i + 1];
  }
  m_Names[m_PromptCount] = EmptyText();
  m_Texts[m_PromptCount] = EmptyText();
  m_BusyIndicators[m_PromptCount] = false;
  // The box keeps its prompt while the slots move down: with the box on index 1, removing index 0
  // makes its prompt index 0.
  if (m_ShownIndex > static_cast<int32_t>(at)) --m_ShownIndex;
  if (newest) {
    // The next tick shows the newest remaining prompt, at the current position.
    DropPopUp();
    m_Answer = 0;
  } else if (shown) {
    // The box showed an older prompt that is gone: the newest takes its place now.
    DropPopUp();
    ShowNewest();
  }
}

int32_t GenericScreen::GetPromptResult(const XString& name) {
  if (m_PromptCount == 0 || !(m_Names[m_PromptCount - 1] == name)) return 0;
  const int32_t answer = m_Answer;
  m_Answer = 0;
  return answer;
}

bool GenericScreen::IsBusy() const {
  if (m_PromptCount > 0) return true;
  for (uint32_t i = 0; i < kMaxPanels; ++i)
    if (const BasePanel* panel = GetPanel(kFirstPanelIndex + static_cast<int32_t>(i)))
      if (panel->HasPanelFlag(kPanelShowing) && !panel->HasPanelFlag(kPanelLeaving)) return true;
  return false;
}

const XString& GenericScreen::GetPromptName(uint32_t index) const {
  return index < m_PromptCount ? m_Names[index] : EmptyText();
}

const XString& GenericScreen::GetPromptText(uint32_t index) const {
  return index < m_PromptCount ? m_Texts[index] : EmptyText();
}

void GenericScreen::ShowNewest() {
  if (m_PromptCount == 0) return;
  const uint32_t newest = m_PromptCount - 1;
  m_PromptPopUp = PopUp::Create(m_PopUpPosition, m_Texts[newest].c_str(), this, 0, m_BusyIndicators[newest],
                                kLineHeight, 0, 0, kBoxArea);
  if (!m_PromptPopUp) return;
  // The box is its text's width plus a border each side and a line height: a text narrower
  // than the box's width is widened to it.
  m_PromptPopUp->SetMinWidth(kBoxWidth - 2 * PopUp::kBorder - kLineHeight);
  m_ShownIndex = static_cast<int32_t>(newest);
  m_PromptPopUp->SetVisible(true);
  // An answer given before the box stood does not count for it.
  m_Answer = 0;
}

void GenericScreen::DropPopUp() {
  m_ShownIndex = -1;
  // The local pointer holds the box until the function ends, while the member is already empty for
  // code that runs during the removal.
  ZelPtr<PopUp> box = std::move(m_PromptPopUp);
  if (!box) return;
  TaskMan* tasks = TaskMan::GetInstance();
  if (tasks && box->IsInTree())
    tasks->RemoveChild(this, box.Get());
  else
    box->CleanUp();
}

void GenericScreen::LowerOpenPromptCount() {
  const UiHooks& hooks = GetUiHooks();
  // The count is unsigned: lowering it from 0 would wrap to the largest value.
  if (const uint32_t count = hooks.getOpenPromptCount(); count > 0) hooks.setOpenPromptCount(count - 1);
}
