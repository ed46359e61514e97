/*
 * Runs one grid cell through scripted frames on a started front end. SetUp must have run first,
 * since the helpers work on its screen and text manager. Each helper advances m_Time in 20 ms
 * steps and hands it to the input pass, the graphic updates and the logic tick.
 */
#include "GridCellFixture.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/PadState.h"
#include "VunksVUD/Framework/TaskObject.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "XBase/ZelTime.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XDataResourceManager.h"
#include "Xrm/XFontManager.h"

namespace GridCellTest {

namespace {
constexpr uint8_t kTextSection = 79;  // the tests' own, emptied after each
uint64_t g_Now = 1000;
// Nothing here advances this clock: it stays at 1000 while m_Time moves on.
uint64_t TestClock() { return g_Now; }
}  // namespace

// Defaulted here because the header only forward-declares the classes that m_World's pointers
// hold.
CellFixture::CellFixture() = default;
CellFixture::~CellFixture() = default;

void CellFixture::SetUp() {
  Controls::SetUp();
  g_Now = 1000;
  ZelSetClockOverride(&TestClock);
  XFontManager::GetInstance()->SetImplementation(&m_Font);
  m_Texts = CreateByClassId<TextMan>(CLSID_TextMan);
  ASSERT_TRUE(m_Texts);
  m_World.Start();
  m_Screen = m_World.screen.Get();
}

// Undoes SetUp in reverse, so the world stops while its texts and font are still in place.
void CellFixture::TearDown() {
  m_World.Stop();
  m_Texts.Reset();
  GetDataResourceManager()->ClearSection(kTextSection);
  XFontManager::GetInstance()->SetImplementation(nullptr);
  ZelSetClockOverride(nullptr);
  Controls::TearDown();
}

BaseWindow* CellFixture::Root() const { return m_Screen->GetRootWindow(); }

void CellFixture::Adopt(BaseGridStruct& desc) const { desc.owner = Root(); }

void CellFixture::AddText(const char* key, const char* text) {
  ASSERT_GE(GetDataResourceManager()->AddResource(key, text, kTextSection, XDataResourceManager::kFlagAllowChange),
            0);
}

void CellFixture::Place(BaseGridItem& cell, float width, float height) {
  cell.SetSize(width, height);
  cell.SetPosition(0, 0, 0);
  cell.SetVisible(true);
  Frame(cell);
  m_World.Input(m_Time += 20, false);
}

// Parents update before their children, depth first, all at the same m_Time.
void CellFixture::Frame(TaskObject& task) {
  task.GraphicUpdate(m_Time);
  for (TaskObject* child = task.GetFirstChild(); child; child = child->GetNextSibling()) Frame(*child);
}

void CellFixture::Next(TaskObject& task) {
  m_Time += 20;
  Frame(task);
}

void CellFixture::Pass(TaskObject& control, bool down) {
  m_World.Input(m_Time += 20, down);
  Frame(control);
}

// The offset is signed and truncated to whole steps: x = 100 on a width of 1024 gives 25. Offsets
// must stay within -128 to 127 steps, under half the display.
void CellFixture::Tick(BaseGridItem& cell, bool down, bool swiping, float x, float y) {
  m_Time += 20;
  // The pointer pass reads the pointer from two analogue bytes, in 256ths of the display.
  ControlsTest::Pad().analogue[4] = static_cast<uint8_t>(static_cast<int8_t>(x * 256 / GetDisplayWidth()));
  ControlsTest::Pad().analogue[5] = static_cast<uint8_t>(static_cast<int8_t>(y * 256 / GetDisplayHeight()));
  m_World.Input(m_Time, down);
  // Set after the input pass, so the frame and logic tick below run during the drag.
  if (swiping) m_Screen->SetPageDrag(true, true, 40);
  Frame(cell);
  cell.LogicUpdate(m_Time);
}

// Takes 40 ms; the last frame repeats the release's time.
void CellFixture::Click(BaseGridItem& cell, float x, float y) {
  Tick(cell, true, false, x, y);
  Tick(cell, false, false, x, y);
  Frame(cell);
}

void CellFixture::RunQueue() { m_World.frontEnd->LogicUpdate(m_Time); }

}  // namespace GridCellTest
