/*
 * Builds and dismantles the world a text-entry test runs in, and drives it with simulated time and
 * a simulated pointer. SetUp puts the test's own font, audio manager and input state into
 * process-wide singletons before it starts the task tree, and TearDown undoes this in roughly the
 * reverse order. Everything a test then does passes through Frame, which writes the pad record and
 * runs input, logic and graphics once; Click and BeginAndSettle are sequences of such frames.
 */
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
// Both keyboards are singletons that outlive a test, so this runs at each end of a case to keep
// text, mode and keys from reaching the next.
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

// The callback holds a plain pointer to this counter, so the counter has to outlive it.
ZelPtr<FrontEndCallback> Counter::Make() { return GenericCallback::ZeroParam<Counter>::Make(&Counter::Run, this); }

void Screen::SetUp() {
  Controls::SetUp();
  XFontManager::GetInstance()->SetImplementation(&m_Font);
  // Read before Activate, so that TearDown switches the input off only if it was off before the
  // case.
  m_InputWasActive = OSXInput::GetInstance()->IsActive();
  OSXInput::GetInstance()->Activate();
  ResetKeyboards();
  m_App = new AudioApp(static_cast<IXAudioMan*>(NullAudioMan::StaticClass()->CreateInstance()));
  m_Audio = static_cast<NullAudioMan*>(m_App->GetAudioManager());
  m_World.Start();
  m_FrontEnd = m_World.frontEnd;
  m_Screen = m_World.screen;
  ASSERT_TRUE(m_FrontEnd);
  Frame();  // the pointer is up once after the screen came up
}

void Screen::TearDown() {
  // The handles let go of the screen and the manager before the world that made them stops; the
  // audio app goes only after that.
  m_Screen.Reset();
  m_FrontEnd.Reset();
  m_World.Stop();
  delete m_App;
  m_App = nullptr;
  ResetKeyboards();
  if (!m_InputWasActive) OSXInput::GetInstance()->Deactivate();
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
  PadState& pad = ControlsTest::Pad();
  const uint32_t before = pad.down;
  pad.down = down ? 0x10000 : 0;
  // Set only in the frame where the bit goes from down to up: a Click gives released 0, then
  // 0x10000, then 0.
  pad.released = (before & 0x10000) && !down ? 0x10000 : 0;
  // The pointer's place in the pad record: a signed byte of 1/256 of the display each.
  pad.analogue[4] = static_cast<uint8_t>(static_cast<int8_t>(std::lround(x * 256 / 1024)));
  // A y of 100 becomes 33, so a step is 3 units here and 4 in x. From 382.5 in y or 510 in x the
  // rounded value reaches 128 and no longer fits the signed byte.
  pad.analogue[5] = static_cast<uint8_t>(static_cast<int8_t>(std::lround(y * 256 / 768)));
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
  // A failed ASSERT leaves only this helper; the calling test goes on.
  ASSERT_TRUE(entry.IsEditing()) << "at " << at.x << "," << at.y << " zone " << entry.IsFingerPointsEnabled(0)
                                 << " queued " << m_FrontEnd->GetCallbackQueue().GetPendingCount() << " active "
                                 << m_Screen->GetActiveTextEntry() << " open "
                                 << TextEntryKeyboard::GetInstance()->IsOpen() << " state " << std::hex
                                 << entry.GetState();
  Frames(14);  // past the 250 ms settle move
  ASSERT_FALSE(entry.IsScreenMoving());
}

// Counts everything in the manager's list, so tests take the number beforehand and compare.
int Screen::RejectSounds() const {
  const auto& sounds = m_Audio->GetCreatedSounds();
  return static_cast<int>(std::count(sounds.begin(), sounds.end(), std::string("Misc/fereject")));
}

}  // namespace TextEntryTest
