// The OpenGL manager with a display, on llvmpipe through SDL's off-screen driver: the
// defaults Initialize installs, the display change, depth of field, the debug lines' GL
// state, and screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Support/OffscreenGl.h"
#include "Support/TempFolder.h"
#include "XBase/XIPhoneStorage.h"
#include "XBase/Zelmo.h"
#include "XRender/XRenderIds.h"
#include "XRenderFixture.h"
#include "XS/XAttribute.h"
#include "XS/XResourceManager.h"
#include "XS/XSIds.h"
#include "XSOGL/XOglContext.h"
#include "XSOGL/XOglDrawAction.h"
#include "XSOGL/XOglWindow.h"
#include "XSOGL/Xgl.h"
#include "XSOGL/XglTable.h"

namespace XRenderTest {
namespace {

// Each test gets the shared GL window through the platform handles and builds its own manager,
// either with Make or, when Initialize itself is under test, with MakeManagerUninitialised.
class XRenderDisplay : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // One window and context for the whole program: GL is opened once.
    static VunksTest::OffscreenGl* shared = nullptr;
    // The window is never deleted, so every later test in the program finds this same one. A
    // failed Open is reported here, and the context check below then keeps a test body from
    // running without GL.
    if (!shared) {
      shared = new VunksTest::OffscreenGl;
      if (!shared->Open(64, 64)) ADD_FAILURE() << "no off-screen GL: " << shared->Error();
    }
    gl = shared;
    ASSERT_NE(gl->NativeContext(), nullptr);
    SetPlatformHandles(nullptr, gl->NativeWindow(), gl->NativeWindow(), gl->NativeContext());
  }
  void TearDown() override {
    // The manager goes first, while the handles still name a live window and context. The base
    // TearDown resets the same pointer again and finds it empty.
    rm.Reset();
    SetPlatformHandles(nullptr, nullptr, nullptr, nullptr);
    RenderTest::TearDown();
  }
  // The size has to be in the settings before Initialize, so they are copied, changed in width and
  // height only, and handed back. A failing ASSERT in here leaves only this helper, not the test
  // that called it.
  void Make(int32_t width, int32_t height) {
    MakeManagerUninitialised();
    XRender::DisplaySettings settings = *rm->GetDisplaySettings();
    settings.width = static_cast<uint32_t>(width);
    settings.height = static_cast<uint32_t>(height);
    rm->SetDisplaySettings(&settings);
    ASSERT_EQ(rm->Initialize(), ZEL_OK);
    ASSERT_TRUE(rm->HasDisplay());
    rm->SetSceneCount(91);
  }
  void MakeManagerUninitialised() {
    rm = ZelPtr<XOpenGLRenderManager>(static_cast<XOpenGLRenderManager*>(static_cast<IXOpenGLRenderManager*>(
        ZelFactory<XOpenGLRenderManager>(XOpenGLRenderManager::StaticClass()))));
  }
  VunksTest::OffscreenGl* gl = nullptr;
};

TEST_F(XRenderDisplay, InitializeSetsTheClearColourAndFivePooledDefaults) {
  MakeManagerUninitialised();
  testing::internal::CaptureStdout();
  ASSERT_EQ(rm->Initialize(), ZEL_OK);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Set Def Att\n"), std::string::npos);
  // The starting values are the opposite of the expected ones, so a getter that wrote nothing
  // would fail both checks.
  XColor4f clear = {1, 1, 1, 0};
  rm->GetRenderContext()->GetClearColor(&clear);
  EXPECT_EQ(clear.r, 0);
  EXPECT_EQ(clear.a, 1);
  uint32_t count = 0;
  XAttribute* const* defaults = rm->GetDrawAction()->GetDefaultAttributes(count);
  std::vector<std::string> names;
  for (uint32_t i = 0; i < count; ++i) {
    ASSERT_NE(defaults[i], nullptr);
    names.push_back(defaults[i]->GetClass()->GetName());
    EXPECT_TRUE(defaults[i]->IsShared()) << names.back();
    // The pooled equal is the default itself.
    EXPECT_EQ(XResourceManager::GetService()->ShareAttribute(defaults[i]), defaults[i]) << names.back();
  }
  // Sorting makes the comparison independent of the order in which the defaults were installed.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"XCullFace", "XFillMode", "XIgnoreVertexAlpha", "XShadeMode",
                                             "XStencilTest"}));
  EXPECT_TRUE(rm->GetDrawAction()->GetForceNoCull());
  EXPECT_EQ(rm->GetRenderTargetDrawAction(0), static_cast<IXDrawAction*>(rm->GetDrawAction()));
}

// Records the display callbacks in the order they arrive. It lives on the test's stack without
// reference counting, so the manager must let go of it before the test returns.
class Handler : public ZelObject<IXRenderEventHandler, ZEL::OnStackNoRefCnt> {
  ZEL_DECLARE_OBJECT(Handler)

 public:
  ZelClass* GetClass() override { return nullptr; }
  ZelResult DisplayChanging(const XRender::DisplaySettings*) override { return Note("changing"); }
  ZelResult DisplayChanged(const XRender::DisplaySettings* s) override {
    fullScreen = s->fullScreen;
    return Note("changed");
  }
  ZelResult DisplayReleased() override { return Note("released"); }
  ZelResult Note(const char* what) {
    log.push_back(what);
    return ZEL_OK;
  }
  std::vector<std::string> log;
  // Neither 0 nor 1, so the checks on it can pass only after DisplayChanged has run.
  uint8_t fullScreen = 9;
};

TEST_F(XRenderDisplay, AChangeOfDisplayRebuildsTheDisplayObjectsAndKeepsTheRest) {
  Make(64, 64);
  ZelPtr<XCamera> camera(static_cast<XCamera*>(static_cast<IXCamera*>(ZelCreateInstance(CLSID_XCamera))));
  rm->SetSceneCamera(5, camera.Get());
  rm->SetRenderTargetCount(2);
  // The line is persistent, so it is expected to outlive both display changes below.
  rm->DrawDebugLine(5, {0, 0, 0}, {1, 1, 1}, 1, 2, 3, true);
  Handler handler;
  rm->SetRenderEventHandler(&handler);
  XOglDrawAction* oldDraw = rm->GetDrawAction();
  // Each change runs the whole cycle of changing, released and changed, so going to full screen
  // and back gives six log entries.
  ASSERT_EQ(rm->ChangeDisplay(true), ZEL_OK);
  EXPECT_EQ(handler.fullScreen, 1);
  ASSERT_EQ(rm->ChangeDisplay(false), ZEL_OK);
  EXPECT_EQ(handler.fullScreen, 0);
  EXPECT_EQ(handler.log, (std::vector<std::string>{"changing", "released", "changed", "changing", "released",
                                                     "changed"}));
  EXPECT_TRUE(rm->HasDisplay());
  EXPECT_NE(rm->GetDrawAction(), nullptr);
  (void)oldDraw;
  EXPECT_EQ(rm->GetSceneCamera(5), camera.Get());
  EXPECT_EQ(rm->GetRenderTargetCount(), 2);
  EXPECT_EQ(rm->GetDebugLines().Persistent(5).size(), 1u);
  // The manager lives on until TearDown, but the handler ends with this scope, so it is taken out
  // here.
  rm->SetRenderEventHandler(nullptr);
}

// Every draw action the manager makes is handed to the installed hook, the first at Initialize
// and each new one after a display change, so that handlers bound into it can be bound again.
std::vector<IXDrawAction*> g_CreatedActions;
// The hook is a plain function with no context argument, so it records through a global, which the
// test has to clear before use.
void NoteCreatedAction(IXDrawAction* action) { g_CreatedActions.push_back(action); }

TEST_F(XRenderDisplay, EachNewDrawActionIsHandedToTheInstalledHook) {
  g_CreatedActions.clear();
  SetDrawActionCreatedHook(&NoteCreatedAction);
  Make(64, 64);
  ASSERT_EQ(g_CreatedActions.size(), 1u);
  EXPECT_EQ(g_CreatedActions[0], static_cast<IXDrawAction*>(rm->GetDrawAction()));
  ASSERT_EQ(rm->ChangeDisplay(false), ZEL_OK);
  ASSERT_EQ(g_CreatedActions.size(), 2u);
  EXPECT_EQ(g_CreatedActions[1], rm->GetRenderTargetDrawAction(0));
  // The hook is not set on the manager and would stay installed for later tests. With it gone, the
  // next display change must leave the count at two.
  SetDrawActionCreatedHook(nullptr);
  ASSERT_EQ(rm->ChangeDisplay(false), ZEL_OK);
  EXPECT_EQ(g_CreatedActions.size(), 2u);
}

TEST_F(XRenderDisplay, DepthOfFieldShrinksTheViewportByItsWidth) {
  Make(64, 64);
  ZelPtr<XCamera> camera(static_cast<XCamera*>(static_cast<IXCamera*>(ZelCreateInstance(CLSID_XCamera))));
  rm->SetSceneCamera(0, camera.Get());
  rm->SetDepthOfField(true);
  struct Case {
    int32_t width, expectedHeight;
  };
  // The two widths lie either side of the step: 480 ends as a 512 by 256 viewport, 481 as 512 by
  // 512. The height of 300 is the same in both cases, so only the width can make the difference.
  for (const Case c : {Case{480, 256}, Case{481, 512}}) {
    SCOPED_TRACE(c.width);
    // The frame leaves its own viewport behind, so each case has to set its width again.
    rm->GetRenderContext()->SetViewport(0, 0, c.width, 300);
    ASSERT_EQ(rm->RenderFrame(20, true), ZEL_OK);
    int32_t x = -1, y = -1, w = 0, h = 0;
    rm->GetRenderContext()->GetViewport(&x, &y, &w, &h);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(w, 512);
    EXPECT_EQ(h, c.expectedHeight);
  }
}

TEST_F(XRenderDisplay, DebugLinesLeaveTheColourArrayAndTheSavedEnablesAsTheyWere) {
  Make(64, 64);
  ZelPtr<XCamera> camera(static_cast<XCamera*>(static_cast<IXCamera*>(ZelCreateInstance(CLSID_XCamera))));
  rm->SetSceneCamera(0, camera.Get());
  const XglTable& t = Xgl();
  // Both settings are tried because code that simply switched everything off, or on, after drawing
  // would pass one of them. The depth test is set opposite to blending and lighting, so the states
  // cannot all be restored to one value.
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on);
    if (on) {
      XglEnable(kXglBlend);
      XglEnable(kXglLighting);
      XglDisable(kXglDepthTest);
    } else {
      XglDisable(kXglBlend);
      XglDisable(kXglLighting);
      XglEnable(kXglDepthTest);
    }
    XglSetDesiredArray(XglState::kColor, on);
    // Applies the wanted array state before the frame, so that the wanted, current and real GL
    // values checked below all start out equal.
    XglFlushClientArrays();
    // GL's default is GL_LESS, so a depth function reset to the default instead of restored would
    // show.
    t.DepthFunc(GL_GREATER);
    rm->DrawDebugLine(0, {0, 0, 0}, {1, 1, 0}, 255, 0, 0, false);
    grm->SetRenderedRange(0, 0);
    ASSERT_EQ(rm->RenderFrame(20, true), ZEL_OK);
    // The line was given to scene 0, the only scene in the range. Its list being empty shows that
    // the scene's frame ran to its end.
    EXPECT_TRUE(rm->GetDebugLines().OneFrame(0).empty());
    XglState* state = XglCurrentState();
    EXPECT_EQ(state->desiredArrays[XglState::kColor] != 0, on);
    EXPECT_EQ(state->currentArrays[XglState::kColor] != 0, on);
    EXPECT_EQ(t.IsEnabled(GL_COLOR_ARRAY) == GL_TRUE, on);
    EXPECT_EQ(t.IsEnabled(GL_BLEND) == GL_TRUE, on);
    EXPECT_EQ(t.IsEnabled(GL_LIGHTING) == GL_TRUE, on);
    EXPECT_EQ(t.IsEnabled(GL_DEPTH_TEST) == GL_TRUE, !on);
    GLint func = 0;
    t.GetIntegerv(GL_DEPTH_FUNC, &func);
    EXPECT_EQ(func, GL_GREATER);
  }
}

class XRenderScreenShot : public XRenderDisplay {
 protected:
  ZelPtr<XIPhoneStorage> Storage() {
    ZelPtr<XIPhoneStorage> s = XIPhoneStorage::CreateInstance();
    s->SetFolder(XString((temp.Path() + "/").c_str()));
    return s;
  }
  // A file that cannot be opened gives an empty vector, so a missing screenshot shows up as a
  // wrong size.
  std::vector<uint8_t> Read(const std::string& name) {
    std::ifstream in(temp.Path() + "/" + name, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // A member of the fixture, so each test has its own folder object and the numbered names start
  // from what that test puts there.
  const VunksTest::TempFolder temp{"vunks-screenshot"};
};

// Reads a little-endian number: the bytes 36 20 1C 00 (hex) give 1843254. The top byte is widened
// before its shift, since a value of 128 or more would not fit a signed int. The caller makes sure
// that four bytes exist at the offset.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

TEST_F(XRenderScreenShot, AnOddWidthWindowGivesAWidthOfAMultipleOfFourAndTheTablesHeader) {
  Make(1023, 600);
  int32_t w = 0, h = 0;
  rm->GetWindow()->GetSize(&w, &h);
  ASSERT_EQ(w, 1023);
  ZelPtr<XIPhoneStorage> storage = Storage();
  ASSERT_EQ(rm->SaveScreenShot("Shot.bmp", storage.Get()), ZEL_OK);
  const std::vector<uint8_t> b = Read("Shot.bmp");
  // 1023 is rounded up to 1024, and 1024 * 600 * 3 bytes make 1843200, after 54 bytes of headers.
  // This has to be an ASSERT because the reads below index the header without checking.
  ASSERT_EQ(b.size(), 54u + 1843200u);
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  EXPECT_EQ(U32(b, 2), 54u + 1843200u);
  EXPECT_EQ(U32(b, 6), 0u);
  // The pixels start after the 14-byte file header and the 40-byte info header.
  EXPECT_EQ(U32(b, 10), 54u);
  EXPECT_EQ(U32(b, 14), 40u);
  EXPECT_EQ(U32(b, 18), 1024u);
  EXPECT_EQ(U32(b, 22), 600u);
  EXPECT_EQ(b[26] | (b[27] << 8), 1);
  EXPECT_EQ(b[28] | (b[29] << 8), 24);
  EXPECT_EQ(U32(b, 30), 0u);
  EXPECT_EQ(U32(b, 34), 1843200u);
  // BMP stores its resolution in pixels per metre; 2834 is about 72 per inch.
  EXPECT_EQ(U32(b, 38), 2834u);
  EXPECT_EQ(U32(b, 42), 2834u);
  EXPECT_EQ(U32(b, 46), 0u);
  EXPECT_EQ(U32(b, 50), 0u);
}

TEST_F(XRenderScreenShot, TheFirstFreeNumberIsUsedAndTheNextSearchStartsThere) {
  Make(16, 16);
  for (const char* name : {"Screen000.bmp", "Screen001.bmp"}) std::ofstream(temp.Path() + "/" + name) << "x";
  ZelPtr<XIPhoneStorage> storage = Storage();
  ASSERT_EQ(rm->SaveScreenShot(nullptr, storage.Get()), ZEL_OK);
  ASSERT_EQ(rm->SaveScreenShot(nullptr, storage.Get()), ZEL_OK);
  // A row of 16 pixels takes 48 bytes, already a multiple of four, so there is no padding: 54 +
  // 768 = 822 bytes.
  EXPECT_EQ(Read("Screen002.bmp").size(), 54u + 3u * 16 * 16);
  EXPECT_EQ(Read("Screen003.bmp").size(), 54u + 3u * 16 * 16);
  EXPECT_FALSE(std::filesystem::exists(temp.Path() + "/Screen004.bmp"));
}

TEST_F(XRenderScreenShot, AStreamThatCannotBeMadeReturnsTheStoragesCodeAndWritesNothing) {
  Make(16, 16);
  ZelPtr<XIPhoneStorage> storage = Storage();
  const ZelResult r = rm->SaveScreenShot("missing/folder/Shot.bmp", storage.Get());
  EXPECT_LT(r, 0);
  IXStream* s = nullptr;
  // The storage, asked directly for the same name, fails as well, which ties the manager's
  // negative result to making the stream.
  EXPECT_LT(storage->CreateStream("missing/folder/Shot.bmp", kXStorageWrite | kXStorageCreate, &s), 0);
  EXPECT_FALSE(std::filesystem::exists(temp.Path() + "/missing"));
}

ZEL_BEGIN_INTERFACE_MAP(Handler)
ZEL_INTERFACE_ENTRY_IID(IID_IXRenderEventHandler, IXRenderEventHandler)
ZEL_END_INTERFACE_MAP()

}  // namespace

}  // namespace XRenderTest
