/*
 * Drives a live front end from a test, with a scripted clock and pad in place of real ones. While
 * a UiWorld lives its hook answers the screens' pad requests, and each Frame moves the clock and
 * runs the updates in a fixed order. A click is made of such frames, with the pointer set on the
 * middle of a window's resolved box. The hook is a static function that finds its world through
 * one global, so only one UiWorld may live at a time.
 */
#include "Support/FrontEndHarness.h"

#include <cmath>

#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/BaseWindow.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"
#include "XInput/DisplayMetrics.h"

namespace FrontEndHarness {

namespace {
UiWorld* g_World = nullptr;

// A display coordinate about the centre as the signed byte of 256ths of the display.
uint8_t PointerByte(float v, float size) {
  // On a display 480 wide, 120 gives 64 and the left edge, -240, gives -128. The right edge, 240,
  // would give 128 and is held at 127. A size of zero gives the centre instead of a division by
  // zero.
  const long b = size > 0 ? std::lround(v * 256.0f / size) : 0;
  return static_cast<uint8_t>(static_cast<int8_t>(b < -128 ? -128 : b > 127 ? 127 : b));
}
}  // namespace

void ScriptedPad::PointAt(float x, float y) {
  m_X = PointerByte(x, GetDisplayWidth());
  m_Y = PointerByte(y, GetDisplayHeight());
}

void ScriptedPad::RaiseKey(uint32_t index) { OSXKeyboard::SetFrontEndKey(index); }

PadSource ScriptedPad::Source() const {
  PadSource source;
  source.inputKind = PadSource::kInputLocal;
  source.input.buttons = m_Held;
  source.input.analogue[4] = m_X;
  source.input.analogue[5] = m_Y;
  return source;
}

UiWorld::UiWorld(FrontEndTest::World& world, float width, float height)
    : m_World(world), m_Edges(width, height), m_PreviousHooks(GetUiHooks()) {
  // Starts from the hooks already installed, so only the pad's is replaced.
  UiHooks hooks = m_PreviousHooks;
  hooks.getPadStateForPad = &UiWorld::PadHook;
  SetUiHooks(hooks);
  OSXKeyboard::ClearFrontEndKeys();
  g_World = this;
}

UiWorld::~UiWorld() {
  g_World = nullptr;
  OSXKeyboard::ClearFrontEndKeys();
  SetUiHooks(m_PreviousHooks);
}

uint32_t UiWorld::PadHook(PadState& record, uint32_t flags, uint32_t) {
  if (!g_World) {
    PadState::Clear(record);
    return 0;
  }
  const PadSource source = g_World->m_Pad.Source();
  record.UpdateFrom(&source, flags, g_World->m_FrameCounter);
  return g_World->m_FrameCounter;
}

ZelPtr<BaseScreen> UiWorld::OpenScreen(ZelClass* cls) {
  // The kind check makes the downcast below valid. A null class, another kind of class or a failed
  // creation gives an empty pointer.
  ZelIUnknown* made = cls && cls->IsKindOf(BaseScreen::StaticClass()) ? cls->CreateInstance() : nullptr;
  if (!made) return {};
  ZelPtr<BaseScreen> screen(static_cast<BaseScreen*>(static_cast<IXSerializable*>(made)));
  m_World.tasks->AddChild(m_World.frontEnd, screen.Get());
  screen->Initialize();
  screen->PostInitialize();
  return screen;
}

void UiWorld::Frame(uint32_t dt) {
  m_Time += dt;
  ++m_FrameCounter;
  if (m_Service) m_Service->LogicUpdate(m_Time);
  if (m_Tick) m_Tick();
  m_World.tasks->LogicUpdate(m_Time);
  m_World.frontEnd->InputUpdate(m_Time, 0, 0);
  EdgeTest::EdgeTable::Frame(m_Time);
  m_World.tasks->GraphicUpdate(m_Time);
  // Cleared last, so every step of the frame after a size change can still see it.
  ClearDisplaySizeChanged();
}

void UiWorld::Frames(int n) {
  for (int i = 0; i < n; ++i) Frame();
}

void UiWorld::SetDisplay(float width, float height) { EdgeTest::DisplayScope::Set(width, height); }

void UiWorld::Click(const WindowInfo& at) {
  m_Pad.PointAt((at.left + at.right) / 2, (at.top + at.bottom) / 2);
  Frame();
  m_Pad.Press();
  Frame();
  m_Pad.Release();
  Frames(3);
}

WindowInfo UiWorld::Find(BaseWindow* root, const char* name) {
  // The root itself is tried before its descendants.
  return Info(root ? (root->GetName() == name ? root : root->FindChild(name)) : nullptr);
}

WindowInfo UiWorld::Info(BaseWindow* w) {
  WindowInfo info;
  if (!w) return info;
  info.window = w;
  const XVector3 at = w->GetAbsolutePosition();
  const XVector2f size = w->GetSize();
  // The position is the window's centre: at (10, 20) with size 40 x 20 the box runs from -10 to 30
  // across and from 10 to 30 up.
  info.left = at.x - size.x / 2;
  info.right = at.x + size.x / 2;
  info.bottom = at.y - size.y / 2;
  info.top = at.y + size.y / 2;
  info.visible = w->IsVisible();
  info.disabled = w->HasFlag(BaseWindow::kFlagDisabled, true);
  info.focused = w->IsFocused();
  return info;
}

bool UiWorld::Click(BaseWindow* root, const char* name) {
  const WindowInfo at = Find(root, name);
  if (!at.window) return false;
  Click(at);
  return true;
}

}  // namespace FrontEndHarness
