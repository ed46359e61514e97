// Test support for the render manager's tests: the live resource manager with the game's
// pool sizes, an injected clock, and a headless OpenGL manager of the test's own.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "XBase/ZelPtr.h"
#include "XRender/XOpenGLRenderManager.h"
#include "XRender/XRenderManager.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XNullInstance.h"

namespace XRenderTest {

// The clock the tests move by hand.
extern uint64_t g_Now;

// An instance that counts the resource manager's updates; registered by hand.
class UpdateProbe : public XNullInstance {
 public:
  UpdateProbe() { XResourceInstance::Initialize(nullptr, 0, false); }
  ZelResult Update(float seconds) override {
    updates.push_back(seconds);
    return ZEL_OK;
  }
  std::vector<float> updates;
};

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A new OpenGL manager (not the singleton: the test's own), initialised.
  void MakeManager();

  XGraphicalResourceManager* grm = nullptr;
  ZelPtr<XOpenGLRenderManager> rm;
};

}  // namespace XRenderTest
