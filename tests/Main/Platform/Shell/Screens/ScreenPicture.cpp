#include "ScreenPicture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

#include "InProcessShell.h"
#include "Support/TempFolder.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksiPhoneZIZ/Classes/FrameBuffer.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"
#include "XApp/XEntityClass.h"
#include "XBase/XIPhoneStorage.h"
#include "XBase/Zelmo.h"
#include "XRender/IXRenderManager.h"

namespace {

// Three pages (a control on each: three dots) and a modal panel over the display's sides with a
// red fade, shown as the screen comes up, sliding in over kPanelSlideMs on an edge of its own.
const _ZELGUID CLSID_PictureScreen = {0x5eb1a001, 0x7c01, 0x4e01, {0x81, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03}};
constexpr uint32_t kPanelSlideMs = 400;

class PictureScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(PictureScreen, XEntityClass)

 public:
  void Initialize() override {
    BaseScreen::Initialize();
    for (int32_t page = 0; page < 3; ++page) {
      ScreenControlStruct_StaticGraphic record;
      const std::string name = "Page" + std::to_string(page);
      record.name = name.c_str();
      record.screenIndex = page;
      AddControl(&record);
    }
    m_Slide = ScreenEdgeManager::CreateFixedEdge("PictureSlide", kEdgeAxis_Horizontal, false, nullptr, 0, 1);
    BasePanelStruct record;
    record.name = "Modal";
    record.topEdge = "TOP";
    record.bottomEdge = "BOTTOM";
    record.leftEdge = "LEFT";
    record.rightEdge = "RIGHT";
    record.slideEdge = "PictureSlide";
    record.transitionMs = kPanelSlideMs;
    record.modal = 1;
    record.fadeColour[0] = 255, record.fadeColour[1] = 0, record.fadeColour[2] = 0, record.fadeColour[3] = 200;
    m_Panel = AddPanelToScreen<BasePanel>(record);
    ShowPanel(m_Panel);
  }
  void CleanUp() override {
    BaseScreen::CleanUp();
    if (m_Slide >= 0) ScreenEdgeManager::ReleaseEdge(m_Slide);
    m_Slide = -1;
  }
  BasePanel* Panel() const { return GetPanel(m_Panel); }

 private:
  int32_t m_Slide = -1;
  int32_t m_Panel = -1;
};

}  // namespace

ZEL_CLASS_RECORD(PictureScreen, "PictureScreen", CLSID_PictureScreen, &g_VunksVUDUnit, 0);
XEntityClass PictureScreen::s_Class(&s_PictureScreen_Record, BaseScreen::StaticClass(), &ZelFactory<PictureScreen>);

namespace ShellTest::ScreenPicture {

void Register() {
  ZelRegisterClass(PictureScreen::StaticClass());
  ZelRegisterPendingClasses();
}

void ExpectWhatItDraws(const Shot& shot) {
  EXPECT_EQ(shot.pages, 3u);
  EXPECT_LT(shot.progress, 0.6f) << "the frame of about half way";
  ASSERT_TRUE(shot.fadeShown);
  // The fade: the panel's (255, 0, 0, 200) scaled by about half (its progress at the update
  // before), the alpha over 1.3.
  EXPECT_NEAR(shot.fadeRed, 255 * 0.5f, 16);
  EXPECT_NEAR(shot.fadeAlpha, 200 * 0.5f / 1.3f, 8);
  const VunksTest::Frame& frame = shot.frame;
  ASSERT_GT(frame.width, 0);
  // Away from the dots the fade's red over the black clear, within a level of the 5-6-5 target.
  const float red = static_cast<float>(shot.fadeRed) * shot.fadeAlpha / 255.0f;
  for (const auto& [x, y] : {std::pair{10, 10}, std::pair{frame.width / 2, frame.height / 2},
                             std::pair{frame.width - 10, frame.height - 10}}) {
    SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
    const uint8_t* p = frame.At(x, y);
    EXPECT_NEAR(p[0], red, 255.0f / 31);
    EXPECT_LE(p[1], 4);
    EXPECT_LE(p[2], 8);
  }
  // The three dots 28 apart about the bottom's middle, 21 up: the current page's (the first)
  // brightest, each brighter than the fade around it.
  const int cx = frame.width / 2, cy = 21;
  const auto brightness = [&](int x, int y) {
    const uint8_t* p = frame.At(x, y);
    return p[0] + p[1] + p[2];
  };
  const int fade = brightness(cx + 14, cy);
  EXPECT_GT(brightness(cx - 28, cy), brightness(cx, cy));
  for (const int x : {cx - 28, cx, cx + 28}) EXPECT_GT(brightness(x, cy), fade + 150) << "a dot at x " << x;
  EXPECT_NEAR(brightness(cx, cy), brightness(cx + 28, cy), 6) << "the other pages' dots alike";
}

bool Rewrite() {
  const char* rewrite = std::getenv("VUNKS_SCREEN_PICTURE_REWRITE");
  return rewrite && *rewrite == '1';
}

std::string ReadFrame(InProcessShell& shell, ReadFrom from, VunksTest::Frame& frame) {
  const VunksTest::TempFolder folder("vunks-screen-picture");
  ZelResult saved = ZEL_E_FAIL;
  shell.WithLogic([&] {
    // The frame last drawn, read from the render manager's target with the context current.
    shell.View().LockContext();
    if (from == ReadFrom::kTarget) FrameBuffer::Bind(shell.View().GetFrameBuffer());
    ZelPtr<XIPhoneStorage> storage = XIPhoneStorage::CreateInstance();
    storage->SetFolder(XString((folder.Path() + "/").c_str()));
    if (IXRenderManager* rm = GetRenderManager()) saved = rm->SaveScreenShot("Screen.bmp", storage.Get());
    shell.View().UnlockContext();
  });
  if (saved < 0 || !VunksTest::ReadBmp(folder.Path() + "/Screen.bmp", frame)) return "no screenshot of the frame";
  // The screenshot is of the window's size: of the target, its own (rows bottom first).
  const FrameBuffer& target = shell.View().GetFrameBuffer();
  if (from == ReadFrom::kTarget && target.m_width <= frame.width && target.m_height <= frame.height) {
    VunksTest::Frame cropped;
    cropped.width = target.m_width;
    cropped.height = target.m_height;
    for (int y = 0; y < cropped.height; ++y)
      cropped.rgb.insert(cropped.rgb.end(), frame.At(0, y), frame.At(0, y) + static_cast<size_t>(cropped.width) * 3);
    frame = std::move(cropped);
  }
  return "";
}

Shot TakeHalfShown(InProcessShell& shell, ReadFrom from) {
  Shot shot;
  shell.WithLogic([] {
    Register();
    OSXMouse::GetInstance()->HideCursor();
  });
  if (!shell.OpenScreen(CLSID_PictureScreen, "PictureScreen", 1)) {
    shot.error = "the picture screen did not come up";
    return shot;
  }
  // Frames until the panel is half way in: the frame clock is fixed, so this is the same frame
  // in every run and on every driver.
  const int limit = static_cast<int>(kPanelSlideMs / 20) * 4;
  for (int i = 0; i < limit && shot.progress < 0.5f; ++i) {
    shell.Frame();
    shell.WithLogic([&shot] {
      FrontendMan* man = FrontendMan::GetInstance();
      auto* screen = man ? dynamic_cast<PictureScreen*>(man->GetCurrentScreen()) : nullptr;
      BasePanel* panel = screen ? screen->Panel() : nullptr;
      if (!panel) return;
      shot.progress = panel->GetShowProgress();
      shot.pages = screen->GetPageCount();
      shot.fadeShown = screen->IsPanelFadeShown();
      shot.fadeAlpha = screen->GetPanelFadeColour().a;
      shot.fadeRed = screen->GetPanelFadeColour().r;
    });
  }
  if (shot.progress < 0.5f) {
    shot.error = "the panel did not come half way in (progress " + std::to_string(shot.progress) + ")";
    return shot;
  }
  shot.error = ReadFrame(shell, from, shot.frame);
  return shot;
}

}  // namespace ShellTest::ScreenPicture
