#include "TextEntryFixture.h"

#include <algorithm>
#include <cmath>

#include "Support/NullAudioMan.h"
#include "VunksVUD/Framework/FrameworkHooks.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksiPhoneZIZ/Classes/OSXInput.h"
#include "VunksiPhoneZIZ/Classes/OSXKeyboard.h"
#include "VunksiPhoneZIZ/Classes/TextEntryKeyboard.h"
#include "Xrm/XFontManager.h"

namespace TextEntryTest {

namespace {
PadState g_Pad;
uint32_t FillPad(PadState& record, uint32_t, uint32_t) {
  record = g_Pad;
  return 0;
}
bool GameRunning() { return false; }
uint32_t InputMethod(uint32_t) { return 0; }

void ResetKeyboards() {
  TextEntryKeyboard* entry = TextEntryKeyboard::GetInstance();
  entry->Close();
  entry->TakeDone();
  OSXKeyboard* keyboard = OSXKeyboard::GetInstance();
  keyboard->SetText("", false);
  keyboard->LeaveTextMode();
  keyboard->SetLastKey(OSXKeyboard::kNoKey);
  OSXKeyboard::ClearFrontEndKeys();
}
}  // namespace

ZelPtr<FrontEndCallback> Counter::Make() { return GenericCallback::ZeroParam<Counter>::Make(&Counter::Run, this); }

void Screen::SetUp() {
  Controls::SetUp();
  XFontManager::GetInstance()->SetImplementation(&m_Font);
  g_Pad = PadState();
  UiHooks hooks{};
  hooks.getPadStateForPad = &FillPad;
  SetUiHooks(hooks);
  FrameworkHooks framework{};
  framework.isGameRunning = &GameRunning;
  framework.getInputMethod = &InputMethod;
  SetFrameworkHooks(framework);
  m_InputWasActive = OSXInput::GetInstance()->IsActive();
  OSXInput::GetInstance()->Activate();
  ResetKeyboards();
  m_App = new AudioApp(static_cast<IXAudioMan*>(NullAudioMan::StaticClass()->CreateInstance()));
  m_Audio = static_cast<NullAudioMan*>(m_App->GetAudioManager());
  m_FrontEnd = CreateByClassId<FrontendMan>(CLSID_FrontendMan);
  ASSERT_TRUE(m_FrontEnd);
  ControlsTest::Tasks()->SetRootTask(m_FrontEnd.Get());
  m_Screen = ZelPtr<BaseScreen>(static_cast<BaseScreen*>(BaseScreen::StaticClass()->CreateInstance()));
  ControlsTest::Tasks()->AddChild(m_FrontEnd.Get(), m_Screen.Get());
  m_Screen->Initialize();
  m_Screen->PostInitialize();
  Frame();  // the pointer is up once after the screen came up
}

void Screen::TearDown() {
  ControlsTest::Tasks()->KillTree();
  if (m_FrontEnd) m_FrontEnd->CleanUp();
  m_Screen.Reset();
  m_FrontEnd.Reset();
  delete m_App;
  m_App = nullptr;
  ResetKeyboards();
  if (!m_InputWasActive) OSXInput::GetInstance()->Deactivate();
  SetUiHooks({});
  SetFrameworkHooks({});
  XFontManager::GetInstance()->SetImplementation(nullptr);
  Controls::TearDown();
}

ScreenControlStruct_TextEntry Screen::Record(const char* name, float x, float y) {
  ScreenControlStruct_TextEntry record;
  record.name = name;
  record.x = x;
  record.y = y;
  record.width = 200;
  record.height = 40;
  record.textSize = record.subTextSize = 20;
  record.textSizeEdge = nullptr;
  record.introType = 0;
  return record;
}

ZelPtr<Q7_TextEntry> Screen::Add(ScreenControlStruct_TextEntry& record) {
  ZelPtr<BaseWindow> made = m_Screen->AddControl(&record);
  ZelPtr<Q7_TextEntry> entry(Q7_TextEntry::Cast(made.Get()));
  Frame();  // its zone is live from its first graphic update
  return entry;
}

void Screen::Frame(bool down, float x, float y) {
  BeforeFrame();
  const uint32_t before = g_Pad.down;
  g_Pad.down = down ? 0x10000 : 0;
  g_Pad.released = (before & 0x10000) && !down ? 0x10000 : 0;
  // The pointer's place in the pad record: a signed byte of 1/256 of the display each.
  g_Pad.analogue[4] = static_cast<uint8_t>(static_cast<int8_t>(std::lround(x * 256 / 1024)));
  g_Pad.analogue[5] = static_cast<uint8_t>(static_cast<int8_t>(std::lround(y * 256 / 768)));
  m_Time += 20;
  m_Screen->InputUpdate(m_Time, 0, 0);
  ControlsTest::Tasks()->LogicUpdate(m_Time);
  ControlsTest::Tasks()->GraphicUpdate(m_Time);
}

void Screen::Click(float x, float y) {
  Frame(true, x, y);
  Frame(false, x, y);
  Frames(2);
}

void Screen::BeginAndSettle(Q7_TextEntry& entry) {
  const XVector3 at = entry.GetAbsolutePosition();
  Click(at.x, at.y);
  ASSERT_TRUE(entry.IsEditing()) << "at " << at.x << "," << at.y << " zone " << entry.IsFingerPointsEnabled(0)
                                 << " queued " << m_FrontEnd->GetCallbackQueue().GetPendingCount() << " active "
                                 << m_Screen->GetActiveTextEntry() << " open "
                                 << TextEntryKeyboard::GetInstance()->IsOpen() << " state " << std::hex
                                 << entry.GetState();
  Frames(14);  // past the 250 ms settle move
  ASSERT_FALSE(entry.IsScreenMoving());
}

int Screen::RejectSounds() const {
  const auto& sounds = m_Audio->GetCreatedSounds();
  return static_cast<int>(std::count(sounds.begin(), sounds.end(), std::string("Misc/fereject")));
}

}  // namespace TextEntryTest
