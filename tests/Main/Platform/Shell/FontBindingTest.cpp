// The shell's two calls into the font manager: the launch's font binding makes the one
// FontManager the engine's font implementation, and a content resize that asks for it rebuilds
// the glyph page through the view's fontsResized call, in the logic update, before its tick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VunksVUD/Ui/FontManager.h"
#include "VunksiPhoneZIZ/Classes/AppBundlePath.h"
#include "VunksiPhoneZIZ/Classes/EAGLView.h"
#include "VunksiPhoneZIZ/Classes/VunksiPhoneZIZAppDelegate.h"
#include "XInput/DisplayMetrics.h"
#include "XS/XMultiTexFont.h"
#include "Xrm/XFontManager.h"
#include "XrmTemplates.h"

namespace {

std::vector<std::string> g_Steps;

TEST(FontBindingTest, TheLaunchBindsTheOneFontManagerToTheEngineInterface) {
  const VunksiPhoneZIZAppDelegate::LaunchCalls calls = VunksiPhoneZIZAppDelegate::DefaultLaunchCalls();
  ASSERT_NE(calls.bindFonts, nullptr);
  XFontManager* fonts = XFontManager::GetInstance();
  fonts->SetImplementation(nullptr);
  calls.bindFonts();
  EXPECT_EQ(fonts->GetImplementation(), FontManager::GetInstance());
  calls.bindFonts();  // again: still the one instance
  EXPECT_EQ(fonts->GetImplementation(), FontManager::GetInstance());
  fonts->SetImplementation(nullptr);
}

TEST(FontBindingTest, AResizeThatAsksForItRebuildsTheGlyphPageBeforeTheTick) {
  // The view's default call rebuilds the page at the new display size.
  const EAGLView::Calls defaults = EAGLView::DefaultCalls();
  ASSERT_NE(defaults.fontsResized, nullptr);
  SetAppBundlePath(VUNKS_RUNTIME_TREE);
  SetDisplayWidth(480.0f);
  SetDisplayHeight(320.0f);
  FontManager* fm = FontManager::GetInstance();
  fm->Cleanup();
  ZelPtr<XMultiTexFont> font = XrmTest::MakeTextFontWithTexture("ShellFontPage");
  fm->Initialise(font.Get());
  ASSERT_EQ(fm->GetCellSize(), 32);
  SetDisplayWidth(1024.0f);
  SetDisplayHeight(768.0f);
  defaults.fontsResized();
  EXPECT_EQ(fm->GetCellSize(), 64);
  fm->Cleanup();

  // The logic update runs it after the resize and before the application's tick.
  EAGLView::Options o;
  o.calls = EAGLView::Calls{};
  o.calls.fontsResized = [] { g_Steps.push_back("fonts resized at " + std::to_string(int(GetDisplayWidth()))); };
  o.calls.logicTick = [](uint32_t) { g_Steps.push_back("tick"); };
  EAGLView view(o);
  view.DrawView();
  view.WaitForLogicIdle();
  testing::internal::CaptureStdout();
  view.RequestContentResizeWithFrame(EAGLView::Rect{0, 0, 640, 400});
  view.DrawView();
  view.WaitForLogicIdle();
  view.DrawView();
  view.WaitForLogicIdle();
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(g_Steps, (std::vector<std::string>{"tick", "fonts resized at 640", "tick", "tick"}));
  SetDisplayWidth(0.0f);
  SetDisplayHeight(0.0f);
  ClearDisplaySizeChanged();
}

}  // namespace
