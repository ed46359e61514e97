/*
 * Builds a small front end for each case and drives it by hand, one frame at a time. SetUp loads
 * the resources and hooks first, then hangs a screen under the front-end manager, which it makes
 * the root task; TearDown kills that tree before it takes the rest away. PointAt and
 * SetPointerDown only store values, which Frame copies into a pad record at file scope for the
 * screen's input pass to read through a hook. Callbacks queued by that pass wait for the logic
 * update of the next frame.
 */
#include "LegacyMenuFixture.h"

#include <cmath>

#include "Support/NullAudioMan.h"
#include "VunksVUD/Framework/FrameworkHooks.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "Xrm/XDataResourceManager.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "XInput/DisplayMetrics.h"
#include "XrmBundleWriter.h"
#include "XrmTemplates.h"
#include "Xrm/XFontManager.h"
#include "ZelHelp/ZelTaskAppBase.h"

namespace LegacyTest {

// The application that holds the null audio manager whose sounds the tests read.
struct LegacyMenu::Application : ZelHelp::ZelTaskAppBase {
  Application() { m_AudioManager = static_cast<IXAudioMan*>(NullAudioMan::StaticClass()->CreateInstance()); }
  // The cast holds because the constructor put a NullAudioMan there.
  NullAudioMan& Audio() const { return static_cast<NullAudioMan&>(*GetAudioManager()); }
};

namespace {
// The section of the cases' texts, emptied after each.
constexpr uint8_t kTextSection = 78;
// The hook is a plain function with no way to pass the fixture in, so the pad it copies from lives
// at file scope.
PadState g_Pad;
uint32_t FillPad(PadState& record, uint32_t, uint32_t) {
  record = g_Pad;
  return 0;
}
bool GameRunning() { return false; }
uint32_t InputMethod(uint32_t) { return 0; }

ZelPtr<XBaseResourceDescriptor> SpriteSet(const char* name, uint16_t w, uint16_t h) {
  return ZelPtr<XBaseResourceDescriptor>(XrmTest::MakeSpriteSet(name, w, h).Get());
}

// A display coordinate about the centre as the signed byte of 256ths of the display.
uint8_t PointerByte(float v, float size) {
  // On a display 480 wide, 120 gives 64 and -240 gives -128. The right edge, 240, would give 128,
  // which a signed byte can't hold, so it stops at 127. A display of no size gives the centre.
  const long b = size > 0 ? std::lround(v * 256.0f / size) : 0;
  return static_cast<uint8_t>(static_cast<int8_t>(b < -128 ? -128 : b > 127 ? 127 : b));
}
}  // namespace

LegacyMenu::LegacyMenu() = default;
LegacyMenu::~LegacyMenu() = default;

void LegacyMenu::SetUp() {
  std::vector<ControlsTest::FixtureMesh> meshes = ControlsTest::BoxMeshes();
  meshes.push_back({"MenuWipes", {}, false, {{XString("MenuLocator"), {0, 0, 0}}}});
  ControlsTest::LoadResources(meshes, true,
                              {SpriteSet("Flags", 64, 256), SpriteSet("MenuOptionArrows", 128, 128),
                               SpriteSet("MenuIcons", 128, 128), SpriteSet("MenuVolumeBar", 64, 512)});
  XFontManager::GetInstance()->SetImplementation(&m_Font);
  // The record outlives each case, so a button left down by the last one is cleared here.
  g_Pad = PadState();
  UiHooks hooks{};
  hooks.getPadStateForPad = &FillPad;
  SetUiHooks(hooks);
  FrameworkHooks framework{};
  framework.isGameRunning = &GameRunning;
  framework.getInputMethod = &InputMethod;
  SetFrameworkHooks(framework);
  m_App = std::make_unique<Application>();
  m_Texts = CreateByClassId<TextMan>(CLSID_TextMan);
  m_FrontEnd = CreateByClassId<FrontendMan>(CLSID_FrontendMan);
  // A failure here skips the case but not TearDown, which is why the manager is checked for null
  // there.
  ASSERT_TRUE(m_FrontEnd);
  ControlsTest::Tasks()->SetRootTask(m_FrontEnd.Get());
  m_Screen = ZelPtr<BaseScreen>(static_cast<BaseScreen*>(BaseScreen::StaticClass()->CreateInstance()));
  ControlsTest::Tasks()->AddChild(m_FrontEnd.Get(), m_Screen.Get());
  m_Screen->Initialize();
  m_Screen->PostInitialize();
}

void LegacyMenu::TearDown() {
  // The tasks go first, while the resources, font and hooks that their windows may use are still
  // in place.
  ControlsTest::Tasks()->KillTree();
  if (m_FrontEnd) m_FrontEnd->CleanUp();
  m_Screen.Reset();
  m_FrontEnd.Reset();
  m_App.reset();
  if (XDataResourceManager* store = GetDataResourceManager()) store->ClearSection(kTextSection);
  m_Texts.Reset();
  SetUiHooks({});
  SetFrameworkHooks({});
  XFontManager::GetInstance()->SetImplementation(nullptr);
  ControlsTest::UnloadResources();
}

void LegacyMenu::AddText(const char* key, const char* text) {
  XDataResourceManager* store = GetDataResourceManager();
  ASSERT_NE(store, nullptr);
  ASSERT_GE(store->AddResource(key, text, kTextSection, XDataResourceManager::kFlagAllowChange), 0);
}

ZelPtr<FrontEndCallback> LegacyMenu::Callback(const char* name) {
  // The callback points at the fixture's own recorder, which lasts until after TearDown.
  return GenericCallback::OneParam<Recorder, XString>::Make(&Recorder::Run, &m_Recorder, XString(name));
}

BaseWindow* LegacyMenu::Root() const { return m_Screen->GetRootWindow(); }

void LegacyMenu::PointAt(float x, float y) {
  m_X = PointerByte(x, GetDisplayWidth());
  m_Y = PointerByte(y, GetDisplayHeight());
}

void LegacyMenu::Frame(uint32_t dt) {
  m_Time += dt;
  TaskMan* tasks = ControlsTest::Tasks();
  tasks->LogicUpdate(m_Time);
  g_Pad.down = m_PointerDown ? 0x10000 : 0;
  // Set for a single frame, the one where the pointer goes from down to up. For down, down, up, up
  // the values are 0, 0, 0x10000, 0. It needs last frame's state, so m_WasDown is updated only
  // afterwards.
  g_Pad.released = m_WasDown && !m_PointerDown ? 0x10000 : 0;
  g_Pad.analogue[4] = m_X;
  g_Pad.analogue[5] = m_Y;
  m_WasDown = m_PointerDown;
  m_Screen->InputUpdate(m_Time, 0, 0);
  tasks->GraphicUpdate(m_Time);
}

void LegacyMenu::Click(float x, float y) {
  PointAt(x, y);
  SetPointerDown(true);
  Frame();
  SetPointerDown(false);
  // What the release queues has not run when this returns; it takes one more Frame.
  Frame();
}

std::vector<std::string> LegacyMenu::Sounds() const { return m_App->Audio().GetCreatedSounds(); }

}  // namespace LegacyTest
