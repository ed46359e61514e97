/*
 * Gives the control tests a small world to run in: a bundle of made-up resources, a task manager,
 * a front end with one screen, and a pad the test fills in. The main function starts the engine
 * and makes the task manager before any test runs. A test then loads its resources, and
 * ScreenWorld hangs a screen under the front end and redirects the input hooks to the shared pad
 * record. Frames and input are driven by hand, so time moves only when a test says so.
 */
#include "ControlsFixture.h"

#include "Support/EngineTest.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Framework/FrameworkHooks.h"
#include "VunksVUD/Framework/FrameworkClasses.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "VunksVUD/Framework/PadState.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "XApp/XAppUnit.h"
#include "XBase/XBaseUnit.h"
#include "XBase/ZelPtr.h"
#include "XCtr/XCtrUnit.h"
#include "XInput/DisplayMetrics.h"
#include "XInput/XInputUnit.h"
#include "XMath/XMathUnit.h"
#include "XS/XSUnit.h"
#include "XSAnim/XAnimInstance.h"
#include "XSAnim/XSAnimUnit.h"
#include "XSound/XSoundUnit.h"
#include "XrmBundleWriter.h"
#include "XrmTemplates.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshDescriptor.h"
#include "Xrm/XMeshInstance.h"
#include "Xrm/XNullDescriptor.h"
#include "Xrm/XTextDescriptor.h"
#include "Xrm/XrmUnit.h"

namespace ControlsTest {

// Kept outside the unnamed namespace so that a program with its own main can reach it. It must be
// set before RunFrames or ScreenWorld is used, as both follow it without a check.
ZelPtr<TaskMan> g_Tasks;
namespace {
bool g_Loaded = false;
}  // namespace

TaskMan* Tasks() { return g_Tasks.Get(); }

// No two lengths are the same, so a time equal to a length also tells which clip has reached its
// end.
std::vector<XMeshClip> BoxClips() {
  return {{XString("Width"), 1.0f}, {XString("Height"), 2.0f}, {XString("Skew"), 4.0f},
          {XString("BorderScale"), 8.0f}};
}

std::vector<XMeshClip> SliderClips() { return {{XString("SliderHeight"), 1.5f}, {XString("SliderMovement"), 3.0f}}; }

// The flag makes repeated calls harmless, so loading and teardown can both call this without
// knowing what came before.
void UnloadResources() {
  if (g_Loaded) GrmUnloadBundle(kBundle);
  g_Loaded = false;
}

void LoadResources(const std::vector<FixtureMesh>& meshes, bool withFont,
                   const std::vector<ZelPtr<XBaseResourceDescriptor>>& extra, XMultiTexFont* font) {
  UnloadResources();
  XrmTest::SizePools(VunksGetSettingsTable());
  std::vector<ZelPtr<XBaseResourceDescriptor>> held;
  // "NULL" is in every bundle loaded here, whatever the caller asks for. The vector owns the
  // descriptors until LoadDescriptors, which takes bare pointers, has returned.
  held.push_back(ZelPtr<XBaseResourceDescriptor>(XrmTest::MakeDescriptor<XNullDescriptor>("NULL").Get()));
  if (withFont) held.push_back(ZelPtr<XBaseResourceDescriptor>(XrmTest::MakeText("Font", font).Get()));
  for (const FixtureMesh& mesh : meshes) {
    ZelPtr<XMeshDescriptor> d = XrmTest::MakeDescriptor<XMeshDescriptor>(mesh.name);
    XrmTest::SetMeshContent(d.Get(), mesh.clips, mesh.locators, mesh.paperClips);
    if (mesh.instanceColour) d->SetFlags(d->GetFlags() | XMeshDescriptor::kFlagInstanceColour);
    held.push_back(ZelPtr<XBaseResourceDescriptor>(d.Get()));
  }
  held.insert(held.end(), extra.begin(), extra.end());
  std::vector<XBaseResourceDescriptor*> raw;
  for (auto& d : held) raw.push_back(d.Get());
  ASSERT_EQ(XrmTest::LoadDescriptors(kBundle, raw), ZEL_OK);
  // Set only after a successful load: a failed ASSERT leaves the function earlier, and nothing is
  // then marked for unloading.
  g_Loaded = true;
  SetDisplayWidth(1024);
  SetDisplayHeight(768);
  // The descriptors have just been replaced, so layout look-ups made against an earlier bundle
  // must not be used again.
  MenuBox::ForgetLayoutLookups();
}

// Gives -1 when there is no time to read: a null instance, one that is not a mesh, a mesh without
// animation, or an unknown clip. The type is checked before the cast.
float ClipTime(IXResourceInstance* instance, uint32_t index) {
  auto* mesh = instance && instance->GetType() == kResourceTypeMesh ? static_cast<XMeshInstance*>(instance) : nullptr;
  const AnimInstanceClipState* state =
      mesh && mesh->GetAnimInstance() ? mesh->GetAnimInstance()->GetClipState(index) : nullptr;
  return state ? state->offset : -1.0f;
}

std::vector<FixtureMesh> BoxMeshes() {
  std::vector<FixtureMesh> meshes;
  for (int32_t id = 2; id <= MenuBox::kLayoutCount; ++id) {
    const char* name = MenuBox::GetBoxGraphicName(id);
    bool seen = false;
    // Several layouts may share one graphic. The names are compared as text, so each graphic gets
    // one mesh even if the pointers differ.
    for (const FixtureMesh& m : meshes) seen = seen || std::string(m.name) == name;
    if (!seen) meshes.push_back({name, BoxClips(), std::string(name) == "FEPanelNew"});
  }
  meshes.push_back({"FESliderBar", SliderClips()});
  return meshes;
}

namespace {
PadState g_Pad;
// Copies the shared record whatever pad is asked for, so each pad reads the same input.
uint32_t FillPad(PadState& record, uint32_t, uint32_t) {
  record = g_Pad;
  return 0;
}
bool GameRunning() { return false; }
uint32_t InputMethod(uint32_t) { return 0; }
}  // namespace

PadState& Pad() { return g_Pad; }

// Positions count from the middle of the screen and become signed bytes. At a width of 1024, x =
// 256 gives 64 and x = -256 gives -64, stored as 192. Keep x from -512 to below 512, or the value
// no longer fits the byte.
void SetPointer(float x, float y) {
  g_Pad.analogue[4] = static_cast<uint8_t>(static_cast<int8_t>(x * 256.0f / GetDisplayWidth()));
  g_Pad.analogue[5] = static_cast<uint8_t>(static_cast<int8_t>(y * 256.0f / GetDisplayHeight()));
}

// The time is passed by reference, so a later call carries on where this one stopped: three frames
// from 1000 end at 1060. Graphics are updated before logic in each frame.
void RunFrames(uint32_t& timeMs, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i) {
    timeMs += 20;
    if (ScreenEdgeManager* edges = ScreenEdgeManager::GetInstance()) edges->GraphicUpdate(timeMs);
    g_Tasks->GraphicUpdate(timeMs);
    g_Tasks->LogicUpdate(timeMs);
  }
}

void ScreenWorld::Start() {
  g_Pad = PadState();
  UiHooks hooks{};
  hooks.getPadStateForPad = &FillPad;
  // The hooks are in place before the front end and screen are made, so anything these ask for
  // while starting up already gets the test's answers.
  SetUiHooks(hooks);
  FrameworkHooks framework{};
  framework.isGameRunning = &GameRunning;
  framework.getInputMethod = &InputMethod;
  SetFrameworkHooks(framework);
  frontEnd = CreateByClassId<FrontendMan>(CLSID_FrontendMan);
  ASSERT_TRUE(frontEnd);
  Tasks()->SetRootTask(frontEnd.Get());
  screen = ZelPtr<BaseScreen>(static_cast<BaseScreen*>(BaseScreen::StaticClass()->CreateInstance()));
  Tasks()->AddChild(frontEnd.Get(), screen.Get());
  screen->Initialize();
  screen->PostInitialize();
}

void ScreenWorld::Stop() {
  // The task tree is ended while the front end and screen are still held here. The references go
  // next, and the hooks last, so that closing down can still use them.
  Tasks()->KillTree();
  if (frontEnd) frontEnd->CleanUp();
  screen.Reset();
  frontEnd.Reset();
  SetUiHooks({});
  SetFrameworkHooks({});
}

void ScreenWorld::Input(uint32_t timeMs, bool down) {
  const uint32_t before = g_Pad.down;
  g_Pad.down = down ? 0x10000 : 0;
  // Released is set only on the call where the button goes up. Down, up, up gives 0, 0x10000, 0,
  // so a release is seen once.
  g_Pad.released = (before & 0x10000) && !down ? 0x10000 : 0;
  screen->InputUpdate(timeMs, 0, 0);
}

uint32_t ScreenWorld::Queued() const { return frontEnd->GetCallbackQueue().GetPendingCount(); }

void Controls::SetUp() { LoadResources(BoxMeshes()); }

void Controls::TearDown() { UnloadResources(); }

}  // namespace ControlsTest

// A program that adds classes of its own (the creature controls') brings its own main.
#ifndef CONTROLS_FIXTURE_OWN_MAIN
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXAppUnit, &RegisterXInputUnit, &RegisterXCtrUnit,
                          &RegisterXMathUnit, &RegisterXrmUnit, &RegisterXSUnit, &RegisterXSAnimUnit,
                          &RegisterXSoundUnit, &RegisterVunksVUDUnit, &RegisterXBaseClasses, &RegisterXAppClasses,
                          &RegisterXInputClasses, &RegisterXCtrClasses, &RegisterXMathClasses, &RegisterXrmClasses,
                          &RegisterXSClasses, &RegisterXSAnimClasses, &RegisterXSoundClasses,
                          &RegisterFrameworkClasses, &RegisterFrontEndClasses});
  // Needs the classes registered by StartEngine above, since the task manager is created by its
  // class id.
  ControlsTest::g_Tasks = CreateByClassId<TaskMan>(CLSID_TaskMan);
  // The callbacks' pool, ready as the task birth leaves it.
  ZelPtr<CallbackPool> pool = CreateByClassId<CallbackPool>(CLSID_CallbackPool);
  TaskBirthMessage birth(1);
  // Without a working callback pool the program ends with 1 before a single test has run.
  if (!pool || pool->HandleMessage(&birth) != 0) return 1;
  const int result = RUN_ALL_TESTS();
  // Both are released before main returns. The task manager is held by a global, which would
  // otherwise let go of it only during the program's static clean-up.
  pool.Reset();
  ControlsTest::g_Tasks.Reset();
  return result;
}
#endif
