/*
 * Sets up and takes down what the render tests share: a clock that reads g_Now, the resource
 * manager and its pools. The clock is replaced first and restored last. A derived fixture calls
 * SetUp before MakeManager, because the manager works with that resource manager.
 */
#include "XRenderFixture.h"

#include "XBase/ZelTime.h"
#include "XBase/Zelmo.h"
#include "XS/XSIds.h"
#include "XrmBundleWriter.h"

namespace XRenderTest {

uint64_t g_Now = 1000;
namespace {
uint64_t TestClock() { return g_Now; }
const ZelSettingPair kGameSettings[] = {
    {"GRM.MaxBitmaps", "16"}, {"GRM.MaxMeshes", "16"}, {"GRM.MaxCustom", "16"}, {"GRM.MaxSpriteSets", "16"},
    {"GRM.MaxText", "16"},    {"GRM.MaxNulls", "16"},  {nullptr, nullptr},
};
}  // namespace

void RenderTest::SetUp() {
  ZelSetClockOverride(&TestClock);
  grm = XrmTest::Grm();
  ASSERT_NE(grm, nullptr);
  XrmTest::SizePools(kGameSettings);
}

void RenderTest::TearDown() {
  // The render manager is released before the resource manager it uses is shut down.
  rm.Reset();
  if (grm) grm->Shutdown();
  Zelmo::GetInstance()->ReleaseServiceIfUnused(CLSID_XGraphicalResourceManager);
  ZelSetClockOverride(nullptr);
}

void RenderTest::MakeManager() {
  // The class's singleton path is left alone: each test has a manager of its own.
  rm = ZelPtr<XOpenGLRenderManager>(
      static_cast<XOpenGLRenderManager*>(static_cast<IXOpenGLRenderManager*>(ZelFactory<XOpenGLRenderManager>(
          XOpenGLRenderManager::StaticClass()))));
  ASSERT_TRUE(rm);
  ASSERT_EQ(rm->Initialize(), ZEL_OK);
}

}  // namespace XRenderTest
