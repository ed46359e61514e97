// Clip region 0 seen on screen: a sprite larger than the region's rectangle in the region's
// first bin (33) is drawn only inside the rectangle, and the same sprite in bin 57, which no
// region owns, is drawn whole.
#include <gtest/gtest.h>

#include "Support/EngineTest.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "XBase/XBaseUnit.h"
#include "XCtr/XCtrUnit.h"
#include "XInput/DisplayMetrics.h"
#include "XRender/XRenderUnit.h"
#include "XRenderPictureScene.h"
#include "XS/XSUnit.h"
#include "XSAnim/XSAnimUnit.h"
#include "XSOGL/XSOglUnit.h"
#include "Xrm/XrmUnit.h"

namespace {

using namespace XRenderTest::Picture;

constexpr uint8_t kClippedBin = 33, kFreeBin = 57;
// The sprites (16 pixels square) and region 0's rectangle (8 by 8) around the first one.
constexpr int kClippedX = 32, kFreeX = 96, kSpriteY = 48, kRegionHalf = 4;
constexpr XColor4ub kWhite = {250, 250, 250, 255};

class ClipPicture : public XRenderTest::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    static VunksTest::OffscreenGl* shared = nullptr;
    if (!shared) {
      shared = new VunksTest::OffscreenGl;
      if (!shared->Open(kWidth, kHeight)) ADD_FAILURE() << "no off-screen GL: " << shared->Error();
    }
    ASSERT_NE(shared->NativeContext(), nullptr);
    SetPlatformHandles(nullptr, shared->NativeWindow(), shared->NativeWindow(), shared->NativeContext());
  }
  void TearDown() override {
    if (frontEnd) frontEnd->CleanUp();
    frontEnd.Reset();
    for (uint8_t scene : {kClippedBin, kFreeBin}) {
      XInteriorNode* bin = XGraphicalResourceManager::GetSceneBinNode(scene);
      if (bin) ZelRemoveMFCtr(bin, XSFieldOffset(bin, &bin->m_Children), 0, bin->m_Children.GetCount());
    }
    rm.Reset();
    SetPlatformHandles(nullptr, nullptr, nullptr, nullptr);
    RenderTest::TearDown();
  }

  void AddSprite(uint8_t scene, int x) {
    ZelPtr<XShape> shape = Make<XShape>();
    shape->SetShader(Font(kWhite, false));
    shape->SetGeometry(Sprites({XCoord3f{float(x), float(kSpriteY), -20}}, {255, 255, 255, 255}));
    XInteriorNode* bin = XGraphicalResourceManager::GetSceneBinNode(scene);
    ASSERT_NE(bin, nullptr);
    ZelAppendMFCtr(bin, XSFieldOffset(bin, &bin->m_Children), shape.Get());
  }

  void Build() {
    rm = ZelPtr<XOpenGLRenderManager>(static_cast<XOpenGLRenderManager*>(
        static_cast<IXOpenGLRenderManager*>(ZelFactory<XOpenGLRenderManager>(XOpenGLRenderManager::StaticClass()))));
    XRender::DisplaySettings settings = *rm->GetDisplaySettings();
    settings.width = kWidth;
    settings.height = kHeight;
    rm->SetDisplaySettings(&settings);
    ASSERT_EQ(rm->Initialize(), ZEL_OK);
    ASSERT_TRUE(rm->HasDisplay());
    rm->SetSceneCount(91);
    flat = ZelPtr<XCamera>(static_cast<XCamera*>(static_cast<IXCamera*>(ZelCreateInstance(CLSID_XCamera))));
    const XCameraFrustum screen = {0, float(kWidth), 0, float(kHeight), 10, 1000, true};
    flat->SetFrustum(&screen);
    flat->SetViewMatrix(&XMatrix4::Identity);
    for (int s = 0; s < 91; ++s) rm->SetSceneCamera(s, flat.Get());
    // One display unit a pixel: the manager's rectangles are measured from the display centre.
    SetDisplayWidth(float(kWidth));
    SetDisplayHeight(float(kHeight));
    frontEnd = ZelPtr<FrontendMan>(static_cast<FrontendMan*>(FrontendMan::StaticClass()->CreateInstance()));
    frontEnd->Initialize();  // registers the regions' scene functions with the render manager
    ASSERT_EQ(frontEnd->AllocateClipRegion(0), 0u);
    frontEnd->SetClipRegionRect(0, float(kClippedX - kWidth / 2), float(kSpriteY - kHeight / 2), 2 * kRegionHalf,
                                2 * kRegionHalf);
    AddSprite(kClippedBin, kClippedX);
    AddSprite(kFreeBin, kFreeX);
  }

  ZelPtr<XCamera> flat;
  ZelPtr<FrontendMan> frontEnd;
};

bool InSquare(int x, int y, int cx, int cy, int half) {
  return x >= cx - half && x < cx + half && y >= cy - half && y < cy + half;
}

TEST_F(ClipPicture, ABandOfBinsIsClippedToItsRegionAndOtherBinsAreNot) {
  Build();
  const XColor4f black = {0, 0, 0, 1};
  rm->SetClearColorBuffer(true, &black);
  rm->SetClearDepthBuffer(true, 1.0f);
  grm->SetRenderedRange(0, 90);
  // A new draw action's first frame returns every render state to its default at its first
  // shape, the scissor too: the picture is the second frame, as every frame after the first.
  ASSERT_EQ(rm->RenderFrame(20, true), ZEL_OK);
  ASSERT_EQ(rm->RenderFrame(20, true), ZEL_OK);
  ZelPtr<XImage> image = Make<XImage>();
  ASSERT_EQ(rm->GetWindow()->ReadPixels(0, 0, kWidth, kHeight, image), ZEL_OK);
  const uint8_t* rows = image->GetLevel(0);
  ASSERT_NE(rows, nullptr);
  // Within the picture tests' tolerance: 2/255 a channel, half a percent of pixels off.
  int off = 0;
  std::string first;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const uint8_t* p = rows + (size_t(y) * kWidth + size_t(x)) * 3;
      const bool lit = InSquare(x, y, kClippedX, kSpriteY, kRegionHalf) || InSquare(x, y, kFreeX, kSpriteY, kHalf);
      const XColor4ub want = lit ? kWhite : XColor4ub{0, 0, 0, 255};
      if (std::abs(p[0] - want.r) <= 2 && std::abs(p[1] - want.g) <= 2 && std::abs(p[2] - want.b) <= 2) continue;
      if (first.empty()) first = std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(p[0]);
      ++off;
    }
  EXPECT_LE(off, kWidth * kHeight / 200) << "first differing pixel (x y r): " << first;
  // The clipped sprite's corners are gone; the free one's are there.
  const auto red = [&](int x, int y) { return rows[(size_t(y) * kWidth + size_t(x)) * 3]; };
  EXPECT_LT(red(kClippedX - kHalf + 1, kSpriteY - kHalf + 1), 10);
  EXPECT_GT(red(kFreeX - kHalf + 1, kSpriteY - kHalf + 1), 240);
  EXPECT_GT(red(kClippedX, kSpriteY), 240);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXBaseClasses, &RegisterXCtrUnit, &RegisterXCtrClasses,
                          &RegisterXSUnit, &RegisterXSClasses, &RegisterXrmUnit, &RegisterXSAnimUnit,
                          &RegisterXrmClasses, &RegisterXSAnimClasses, &RegisterXSOglUnit, &RegisterXSOglClasses,
                          &RegisterXRenderUnit, &RegisterXRenderClasses});
  return RUN_ALL_TESTS();
}
