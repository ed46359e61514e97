// The game's two passes drawn on llvmpipe through SDL's off-screen driver (EGL), read back from
// the frame just drawn; the scene and the expected frame are XRenderPictureScene.h's.
#include "XRenderPictureScene.h"

namespace XRenderTest {
namespace Picture {
namespace {

class XRenderOffscreenPicture : public XRenderPicture {
 protected:
  void SetUp() override {
    XRenderPicture::SetUp();
    static VunksTest::OffscreenGl* shared = nullptr;
    if (!shared) {
      shared = new VunksTest::OffscreenGl;
      if (!shared->Open(kWidth, kHeight)) ADD_FAILURE() << "no off-screen GL: " << shared->Error();
    }
    ASSERT_NE(shared->NativeContext(), nullptr);
    UseGl(*shared);
  }
};

TEST_F(XRenderOffscreenPicture, TheTwoPassesDrawTheExpectedFrameWithTranslucentSpritesAfterOpaqueOnes) {
  Build();
  Frame();
  ZelPtr<XImage> image = Make<XImage>();
  ASSERT_EQ(rm->GetWindow()->ReadPixels(0, 0, kWidth, kHeight, image), ZEL_OK);
  ASSERT_NE(image->GetLevel(0), nullptr);
  ExpectFrame(image->GetLevel(0), size_t{image->GetWidth()} * 3, 3, false);
}

}  // namespace
}  // namespace Picture
}  // namespace XRenderTest
