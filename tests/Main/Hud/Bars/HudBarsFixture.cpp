/*
 * Builds the world the bar tests run in and starts the engine around the whole run. The entry
 * point registers the units and classes, makes the task manager and the callback pool, and only
 * then runs the tests. Each test's set-up loads meshes, edges, font and texts before it starts the
 * screen world, and the tear-down stops that world before it takes the rest away.
 */
#include "HudBarsFixture.h"

#include <vector>

#include "Support/EngineTest.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Framework/FrameworkClasses.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Hud/HudClasses.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksVUD/Vunks/VunksClasses.h"
#include "XApp/XAppUnit.h"
#include "XBase/XBaseUnit.h"
#include "XCtr/XCtrUnit.h"
#include "XInput/XInputUnit.h"
#include "XMath/XMathUnit.h"
#include "XS/XResourceManager.h"
#include "XS/XSUnit.h"
#include "XSAnim/XSAnimUnit.h"
#include "XSound/XSoundUnit.h"
#include "Xrm/XFontManager.h"
#include "Xrm/XrmUnit.h"

namespace ControlsTest {
extern ZelPtr<TaskMan> g_Tasks;
}

namespace HudBarTest {

void BarsWorld::SetUp() {
  using ControlsTest::FixtureMesh;
  std::vector<FixtureMesh> meshes = ControlsTest::BoxMeshes();
  // The clip is 2.0 long, the same as the greatest length a queued heal may reach. The frames'
  // clips get 8.0, ample for four full segments: 4 * (0.85 + 0.18) - 0.15 = 3.97.
  meshes.push_back({"HealthBar", {{XString("HealthBarTime"), 2.0f}}, false,
                    {{XString("locator1")}, {XString("locator2"), {10, 0, 0}}}, false});
  for (const char* frame : {"HealthFadeRed", "HealthFadeBlue", "HealthFadeGreen", "HealthFadeYellow"})
    meshes.push_back({frame, {{XString("HealthFade"), 8.0f}}, false, {{XString("locator1")}}, false});
  ControlsTest::LoadResources(meshes);
  m_Edges = std::make_unique<EdgeTest::EdgeTable>(1024.0f, 768.0f);
  XFontManager::GetInstance()->SetImplementation(&m_Font);
  m_Texts = CreateByClassId<TextMan>(CLSID_TextMan);
  ASSERT_TRUE(m_Texts);
  m_World.Start();
}

void BarsWorld::TearDown() {
  m_World.Stop();
  m_Edges.reset();
  m_Texts.Reset();
  // The manager was given the address of a member of this fixture, so it has to let go before the
  // fixture is destroyed.
  XFontManager::GetInstance()->SetImplementation(nullptr);
  ControlsTest::UnloadResources();
  XResourceManager::GetService()->Purge(true);
}

BaseWindow* BarsWorld::Root() const { return m_World.screen->GetRootWindow(); }

void BarsWorld::Frames(uint32_t n) { ControlsTest::RunFrames(m_Time, n); }

}  // namespace HudBarTest

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXAppUnit, &RegisterXInputUnit, &RegisterXCtrUnit,
                          &RegisterXMathUnit, &RegisterXrmUnit, &RegisterXSUnit, &RegisterXSAnimUnit,
                          &RegisterXSoundUnit, &RegisterVunksVUDUnit, &RegisterXBaseClasses, &RegisterXAppClasses,
                          &RegisterXInputClasses, &RegisterXCtrClasses, &RegisterXMathClasses, &RegisterXrmClasses,
                          &RegisterXSClasses, &RegisterXSAnimClasses, &RegisterXSoundClasses,
                          &RegisterFrameworkClasses, &RegisterDataClasses, &RegisterFrontEndClasses,
                          &RegisterVunksClasses, &RegisterHudClasses});
  ControlsTest::g_Tasks = CreateByClassId<TaskMan>(CLSID_TaskMan);
  // The callbacks' pool, ready as the task birth leaves it.
  ZelPtr<CallbackPool> pool = CreateByClassId<CallbackPool>(CLSID_CallbackPool);
  TaskBirthMessage birth(1);
  // Any result but 0 counts as a failed birth and ends the run with 1 before a single test has
  // started.
  if (!pool || pool->HandleMessage(&birth) != 0) return 1;
  const int result = RUN_ALL_TESTS();
  // Both are released by hand while main still runs; the global handle would otherwise hold the
  // task manager until static destruction.
  pool.Reset();
  ControlsTest::g_Tasks.Reset();
  return result;
}
