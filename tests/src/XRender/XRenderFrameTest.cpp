// The frame's bookkeeping without a display: the time, the resource update, the rendered
// range and the profiling points; the display-less manager's answers; the render target
// registry and the debug line lists.
#include <gtest/gtest.h>

#include <string>

#include "XBase/ZelDebug.h"
#include "XBase/Zelmo.h"
#include "XRender/XDebugLines.h"
#include "XRender/XRenderIds.h"
#include "XRenderFixture.h"
#include "XS/XSIds.h"

namespace XRenderTest {
namespace {

// Every test starts with a manager that has no display, 91 scenes, and a probe whose update list
// shows how often, and with what time step, the resource manager updated its instances.
class XRenderFrame : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    MakeManager();
    rm->SetSceneCount(91);
    ASSERT_EQ(grm->RegisterForUpdate(&probe), ZEL_OK);
  }
  void TearDown() override {
    // The resource manager holds a plain pointer to a member of this fixture, so the probe is
    // taken out while both still exist.
    grm->UnregisterForUpdate(&probe);
    RenderTest::TearDown();
  }
  UpdateProbe probe;
};

TEST_F(XRenderFrame, TheTimeAndTheResourceUpdateFollowTheFrameKind) {
  struct Case {
    const char* name;
    bool skip;
    int kind;  // 0 RenderFrame (ms, true), 1 RenderFrame (ms, false), 2 RenderFrameThenUpdate
    float time;
    size_t updates;
  };
  // The argument is in milliseconds and the time kept is in seconds, so 20 becomes 0.02. Time and
  // updates go together: a frame that skips rendering or is told not to update leaves both at
  // zero.
  const Case cases[] = {
      {"skip rendering", true, 0, 0.0f, 0},
      {"frame with the update", false, 0, 0.02f, 1},
      {"frame without the update", false, 1, 0.0f, 0},
      {"frame then update", false, 2, 0.02f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new manager starts again from time zero. The probe stays registered, since it belongs to
    // the resource manager, so its list is cleared by hand.
    MakeManager();
    probe.updates.clear();
    rm->SetSkipRendering(c.skip);
    const ZelResult r = c.kind == 2 ? rm->RenderFrameThenUpdate(20) : rm->RenderFrame(20, c.kind == 0);
    EXPECT_EQ(r, ZEL_OK);
    EXPECT_FLOAT_EQ(rm->GetTotalTime(), c.time);
    EXPECT_EQ(probe.updates.size(), c.updates);
    // Guards the element access for the cases that expect no update.
    if (c.updates) {
      EXPECT_FLOAT_EQ(probe.updates[0], 0.02f);
    }
    EXPECT_FALSE(rm->HasDisplay());
  }
}

TEST_F(XRenderFrame, TwoPassesWithTheUpdateInTheFirstAdvanceTheTimeOnce) {
  // Each turn is one game frame drawn in two passes, and only the first passes true. Three turns
  // therefore give 3 * 0.02 = 0.06 seconds and three updates, not six.
  for (int frame = 0; frame < 3; ++frame) {
    grm->SetRenderedRange(0, 19);
    rm->RenderFrame(20, true);
    grm->SetRenderedRange(20, 90);
    rm->RenderFrame(20, false);
  }
  EXPECT_FLOAT_EQ(rm->GetTotalTime(), 0.06f);
  EXPECT_EQ(probe.updates.size(), 3u);
  EXPECT_FLOAT_EQ(rm->GetCullSortAction()->GetTime(), 0.06f);
}

// A scene's one-frame lines go at each end of its frame, again after new ones came, while its
// persistent lines stay; scenes past the lists are left alone.
TEST(XDebugLinesFrames, EachEndOfFrameEmptiesTheOneFrameListsGivenLinesSinceTheLast) {
  XDebugLines lines;
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    lines.Add(5, {0, 0, 0}, {1, 1, 0}, 255, 0, 0, false);
    // The same persistent line is added on every turn, yet the list must stay at one entry,
    // because an equal line is kept once.
    lines.Add(5, {0, 0, 0}, {2, 2, 0}, 0, 255, 0, true);
    lines.Add(70, {0, 0, 0}, {frame + 1.0f, 1, 0}, 0, 0, 255, false);
    EXPECT_EQ(lines.OneFrame(5).size(), 1u);
    EXPECT_EQ(lines.OneFrame(70).size(), 1u);
    lines.EndFrame(5);
    // Scene 6 was given no lines and scene 200 has no list; ending their frames must not disturb
    // scene 5 or 70.
    lines.EndFrame(6);
    lines.EndFrame(200);
    EXPECT_TRUE(lines.OneFrame(5).empty());
    EXPECT_EQ(lines.Persistent(5).size(), 1u);
    EXPECT_FALSE(lines.IsEmpty(5));
    EXPECT_EQ(lines.OneFrame(70).size(), 1u);
    lines.EndFrame(70);
    EXPECT_TRUE(lines.OneFrame(70).empty());
  }
  // Unlike the end of a frame, Clear takes the persistent lines too.
  lines.Clear();
  EXPECT_TRUE(lines.IsEmpty(5));
}

TEST(XDebugLinesFrames, TheEndOfAFramesScenesEmptiesOnlyTheScenesInItsRange) {
  XDebugLines lines;
  lines.EndFrames(0, 255);  // nothing given: nothing to do
  lines.Add(5, {0, 0, 0}, {1, 1, 0}, 255, 0, 0, false);
  lines.Add(70, {0, 0, 0}, {1, 1, 0}, 0, 0, 255, false);
  lines.Add(90, {0, 0, 0}, {1, 1, 0}, 0, 0, 255, false);
  // The range includes its last scene: 6 to 70 empties scene 70 and leaves 5 and 90 on either side
  // of it.
  lines.EndFrames(6, 70);
  EXPECT_EQ(lines.OneFrame(5).size(), 1u);
  EXPECT_TRUE(lines.OneFrame(70).empty());
  EXPECT_EQ(lines.OneFrame(90).size(), 1u);
  lines.EndFrames(0, 255);  // past the lists is left alone
  EXPECT_TRUE(lines.OneFrame(5).empty());
  EXPECT_TRUE(lines.OneFrame(90).empty());
}

TEST_F(XRenderFrame, TheRenderedRangeIsCutAtTheSceneCount) {
  // A frame ends the one-frame debug lines of every scene it renders.
  struct Case {
    int32_t sceneCount;
    uint8_t first, last;
    int firstRendered, lastRendered;  // -1: none
  };
  // With 10 scenes, a range starting at 20 lies wholly past the end and renders nothing. A count
  // of 0 cuts nothing, so 85 to 90 is rendered in full.
  const Case cases[] = {{91, 20, 90, 20, 90}, {10, 20, 90, -1, -1}, {91, 0, 19, 0, 19}, {0, 85, 90, 85, 90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sceneCount);
    // Every scene gets a line, so an empty list afterwards marks a scene that was rendered. The
    // lines are taken whatever the scene count is: the third case adds them while the count is
    // still 10 from the second.
    for (uint8_t s = 0; s < 91; ++s) rm->DrawDebugLine(s, {0, 0, 0}, {1, 1, 0}, 255, 0, 0, false);
    rm->SetSceneCount(c.sceneCount);
    grm->SetRenderedRange(c.first, c.last);
    rm->RenderFrame(20, true);
    for (int s = 0; s < 91; ++s) {
      const bool rendered = c.firstRendered >= 0 && s >= c.firstRendered && s <= c.lastRendered;
      EXPECT_EQ(rm->GetDebugLines().OneFrame(static_cast<uint8_t>(s)).empty(), rendered) << s;
    }
    // Scenes outside the range still hold their line, which must not carry over into the next
    // case.
    rm->ClearDebugLines();
  }
}

TEST_F(XRenderFrame, TheProfilingPointsAreMadeOnceAndTheTimingsAreMilliseconds) {
  MakeManager();
  // Counted after the manager is made, so the four new sections come from its first frame. Their
  // numbers run from before + 1 to before + 4, and the second frame must add none.
  const uint32_t before = ZelGetProfileSectionCount();
  rm->RenderFrame(20, true);
  ASSERT_EQ(ZelGetProfileSectionCount(), before + 4);
  EXPECT_EQ(std::string(ZelGetProfileSectionName(before + 1)), "RenderScene");
  EXPECT_EQ(std::string(ZelGetProfileSectionName(before + 4)), "OverlayDraw");
  rm->RenderFrame(20, false);
  EXPECT_EQ(ZelGetProfileSectionCount(), before + 4);
  // Nothing in the test moves the clock while the frames run.
  EXPECT_EQ(rm->GetCullTime(), 0u);
}

TEST_F(XRenderFrame, InitializeHandsTheCullSortActionToTheResourceManagerAndEveryRenderTarget) {
  MakeManager();
  rm->SetRenderTargetCount(2);
  // Initialize runs a second time, now with two render targets, so that there is a target 1 to
  // receive the action as well.
  ASSERT_EQ(rm->Initialize(), ZEL_OK);
  EXPECT_EQ(grm->GetCullSortAction(), rm->GetCullSortAction());
  EXPECT_EQ(rm->GetRenderTargetCullSortAction(0), rm->GetCullSortAction());
  EXPECT_EQ(rm->GetRenderTargetCullSortAction(1), rm->GetCullSortAction());
  EXPECT_EQ(rm->GetCullSortAction()->GetBinCount(), 183u);
  ASSERT_NE(rm->GetFreezingBoundAction(), nullptr);
  EXPECT_NE(rm->GetFreezingBoundAction(), rm->GetBoundAction());
  EXPECT_NE(rm->GetSceneObject(), nullptr);
  // The process-wide manager is the newest one.
  EXPECT_EQ(GetRenderManager(), static_cast<IXRenderManager*>(rm.Get()));
}

TEST_F(XRenderFrame, CamerasAndFlagsAreKept) {
  ZelPtr<XCamera> camera(static_cast<XCamera*>(static_cast<IXCamera*>(ZelCreateInstance(CLSID_XCamera))));
  ASSERT_TRUE(camera);
  EXPECT_EQ(rm->SetSceneCamera(18, camera.Get()), ZEL_OK);
  EXPECT_EQ(rm->GetSceneCamera(18), camera.Get());
  // With 91 scenes the last valid index is 90. Setting a camera at 91 is refused, and reading
  // there gives null.
  EXPECT_EQ(rm->SetSceneCamera(91, camera.Get()), ZEL_E_INVALIDARG);
  EXPECT_EQ(rm->GetSceneCamera(91), nullptr);
  rm->SetSceneCount(10);
  // The getter checks against the present count, so the camera set for scene 18 can no longer be
  // reached once there are only 10 scenes.
  EXPECT_EQ(rm->GetSceneCamera(18), nullptr);
  EXPECT_TRUE(rm->GetClearColorBuffer());
  const XColor4f grey = {0.5f, 0.5f, 0.5f, 1};
  rm->SetClearColorBuffer(false, &grey);
  EXPECT_FALSE(rm->GetClearColorBuffer());
  EXPECT_EQ(rm->GetOverlayEnable(), ZEL_E_NOTIMPL);
  rm->SetDebugOptionB(true);
  EXPECT_TRUE(rm->GetDebugOptionB());
  EXPECT_FALSE(rm->GetDebugOptionA());
  rm->SetDepthOfField(true);
  // The whole flag word is compared, so a stray bit set by one of the other switches would fail
  // here.
  EXPECT_EQ(rm->GetGlFlags(), XOpenGLRenderManager::kFlagDebugB | XOpenGLRenderManager::kFlagDepthOfField);
  // Without a display the draw action's switches read off.
  EXPECT_EQ(rm->SetDisplayBounds(true), ZEL_OK);
  EXPECT_FALSE(rm->GetDisplayBounds());
  EXPECT_EQ(rm->GetRenderContext(), nullptr);
}

TEST(XRenderManagerTest, TheDisplayLessManagerAnswersTheDisplaysOperationsAsNotImplemented) {
  IXRenderManager* made = nullptr;
  ASSERT_EQ(ZelCreateInstance(CLSID_XRenderManager, IID_IXRenderManager, reinterpret_cast<void**>(&made)), ZEL_OK);
  ZelPtr<IXRenderManager> rm;
  // Attach takes over the reference that the creation returned without adding another, so the
  // Reset below releases the last one.
  rm.Attach(made);
  EXPECT_EQ(GetRenderManager(), made);
  EXPECT_EQ(rm->Initialize(), ZEL_E_NOTIMPL);
  EXPECT_EQ(rm->Shutdown(), ZEL_E_NOTIMPL);
  EXPECT_EQ(rm->RenderFrame(20, true), ZEL_E_NOTIMPL);
  EXPECT_EQ(rm->RenderFrameThenUpdate(20), ZEL_E_NOTIMPL);
  EXPECT_EQ(rm->FlipBuffers(), ZEL_E_NOTIMPL);
  EXPECT_EQ(rm->GetOverlayEnable(), ZEL_E_NOTIMPL);
  EXPECT_EQ(rm->ChangeDisplay(true), ZEL_E_NOTIMPL);
  // It keeps what both managers keep.
  rm->SetSceneCount(91);
  EXPECT_EQ(rm->GetSceneCount(), 91);
  rm->SetClearColorBuffer(false, nullptr);
  EXPECT_FALSE(rm->GetClearColorBuffer());
  void* gl = nullptr;
  EXPECT_LT(rm->QueryInterface(IID_IXOpenGLRenderManager, &gl), 0);
  rm.Reset();
  // The process-wide pointer goes back to null with the manager, which shows that it does not keep
  // the manager alive.
  EXPECT_EQ(GetRenderManager(), nullptr);
}

TEST(XRenderManagerTest, TheOpenGLManagersClassIsASingleton) {
  ZelClass* cls = Zelmo::GetInstance()->FindClass(CLSID_XOpenGLRenderManager);
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->GetCategory(), kZelCategorySingleton);
  ZelIUnknown* a = ZelCreateInstance(CLSID_XOpenGLRenderManager);
  ZelIUnknown* b = ZelCreateInstance(CLSID_XOpenGLRenderManager);
  EXPECT_EQ(a, b);
  // Takes the singleton out of the registry again, so that it does not stay registered for later
  // tests.
  Zelmo::GetInstance()->UnregisterService(CLSID_XOpenGLRenderManager, a);
}

TEST_F(XRenderFrame, RenderTargetsAreARegistry) {
  ZelPtr<XCullSortAction> other(static_cast<XCullSortAction*>(
      static_cast<IXCullSortAction*>(ZelCreateInstance(CLSID_XCullSortAction))));
  ZelPtr<XCamera> camera(static_cast<XCamera*>(static_cast<IXCamera*>(ZelCreateInstance(CLSID_XCamera))));
  rm->SetRenderTargetCount(3);
  EXPECT_EQ(rm->GetRenderTargetCount(), 3);
  EXPECT_EQ(rm->GetRenderTarget(2), nullptr);
  EXPECT_EQ(rm->GetRenderTargetCullSortAction(2), nullptr);
  rm->SetRenderTargetCullSortAction(0, other.Get());
  rm->SetRenderTargetCullSortAction(2, other.Get());
  rm->SetRenderTargetDrawAction(0, rm->GetRenderTargetDrawAction(5));
  // Target 0's draw action is the manager's own (none headless), its cull/sort the entry's.
  EXPECT_EQ(rm->GetRenderTargetDrawAction(0), nullptr);
  EXPECT_EQ(rm->GetRenderTargetCullSortAction(0), other.Get());
  // Cameras are kept for each target separately: scene 90 of target 1 gets one, while the same
  // scene of target 0 stays null.
  EXPECT_EQ(rm->SetRenderTargetSceneCamera(1, 90, camera.Get()), ZEL_OK);
  EXPECT_EQ(rm->GetRenderTargetSceneCamera(1, 90), camera.Get());
  EXPECT_EQ(rm->GetRenderTargetSceneCamera(0, 90), nullptr);
  // Dropped entries let go of what they held.
  const uint32_t held = other->AddRef();
  other->Release();
  // AddRef returns the new count, so the test takes a reference, reads the count and gives it
  // back. Going from three targets to one drops entry 2 and its hold on the action (held - 1);
  // going to none drops entry 0 as well (held - 2).
  rm->SetRenderTargetCount(1);
  EXPECT_EQ(rm->GetRenderTargetCount(), 1);
  EXPECT_EQ(rm->GetRenderTargetCullSortAction(2), nullptr);
  EXPECT_EQ(other->AddRef(), held - 1);
  other->Release();
  rm->SetRenderTargetCount(0);
  EXPECT_EQ(other->AddRef(), held - 2);
  other->Release();
}

TEST(XDebugLinesTest, LinesDifferingOnlyInZAreOneAndASquareIsFourLinesInOrder) {
  XDebugLines lines;
  lines.Add(3, {1, 2, 0}, {3, 4, 0}, 10, 20, 30, true);
  // Differs from the first line only in z and is dropped as a duplicate. The next one differs in
  // blue and is kept, the fourth goes to the one-frame list, and the fifth names a scene past the
  // last list. That leaves two persistent lines and one for the frame.
  lines.Add(3, {1, 2, 5}, {3, 4, -5}, 10, 20, 30, true);
  lines.Add(3, {1, 2, 0}, {3, 4, 0}, 10, 20, 31, true);
  lines.Add(3, {1, 2, 0}, {3, 4, 0}, 10, 20, 30, false);
  lines.Add(91, {1, 2, 0}, {3, 4, 0}, 10, 20, 30, false);
  ASSERT_EQ(lines.Persistent(3).size(), 2u);
  EXPECT_EQ(lines.Persistent(3)[0].alpha, 255);
  EXPECT_EQ(lines.Persistent(3)[0].scene, 3);
  EXPECT_EQ(lines.OneFrame(3).size(), 1u);
  EXPECT_TRUE(lines.IsEmpty(91));

  lines.AddSquare(7, {10, 20, 2}, 4, 6, 1, 2, 3, false);
  const std::vector<DebugLineInfo>& sq = lines.OneFrame(7);
  ASSERT_EQ(sq.size(), 4u);
  // The centre (10, 20) with width 4 and height 6 gives x from 8 to 12 and y from 17 to 23. The
  // rows are the top, right, bottom and left sides, each as from x, from y, to x, to y.
  const float expected[4][4] = {{8, 23, 12, 23}, {12, 17, 12, 23}, {12, 17, 8, 17}, {8, 23, 8, 17}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(sq[i].from.x, expected[i][0]);
    EXPECT_EQ(sq[i].from.y, expected[i][1]);
    EXPECT_EQ(sq[i].to.x, expected[i][2]);
    EXPECT_EQ(sq[i].to.y, expected[i][3]);
    EXPECT_EQ(sq[i].from.z, 2);
    EXPECT_EQ(sq[i].to.z, 2);
  }
  lines.EndFrame(7);
  EXPECT_TRUE(lines.IsEmpty(7));
  lines.Clear();
  EXPECT_TRUE(lines.IsEmpty(3));
}

// Off, nothing is drawn: the instances' updates, which only prepare what a drawn frame shows,
// wait for a frame that is culled or drawn.
TEST_F(XRenderFrame, WithHeadlessCullSortOffAFrameCullsAndUpdatesNothingButKeepsItsBookkeeping) {
  ZelPtr<XCamera> camera(static_cast<XCamera*>(static_cast<IXCamera*>(ZelCreateInstance(CLSID_XCamera))));
  ASSERT_TRUE(camera);
  // Every scene in the range has a camera, so a missing camera cannot be why the action below saw
  // none.
  for (int32_t s = 0; s < 20; ++s) rm->SetSceneCamera(s, camera.Get());
  rm->DrawDebugLine(5, {0, 0, 0}, {1, 0, 0}, 1, 2, 3, false);
  grm->SetRenderedRange(0, 19);
  SetHeadlessCullSort(false);
  rm->RenderFrame(20, true);
  // The switch is not part of the manager, so it is turned back on before any check.
  SetHeadlessCullSort(true);
  EXPECT_EQ(rm->GetCullSortAction()->GetCamera(), nullptr);  // no scene went through it
  EXPECT_TRUE(rm->GetDebugLines().OneFrame(5).empty());
  EXPECT_TRUE(probe.updates.empty());
  EXPECT_FLOAT_EQ(rm->GetTotalTime(), 0.02f);
  rm->RenderFrame(20, true);
  EXPECT_EQ(rm->GetCullSortAction()->GetCamera(), camera.Get());
  // One update, not two: the one left out of the first frame is not made up for later.
  EXPECT_EQ(probe.updates.size(), 1u);
}

TEST_F(XRenderFrame, AOneFrameLineOfASceneOutsideTheRangeStaysUntilThatSceneRenders) {
  rm->DrawDebugLine(40, {0, 0, 0}, {1, 0, 0}, 1, 2, 3, false);
  rm->DrawDebugLine(40, {0, 0, 0}, {2, 0, 0}, 1, 2, 3, true);
  grm->SetRenderedRange(0, 19);
  rm->RenderFrame(20, true);
  EXPECT_EQ(rm->GetDebugLines().OneFrame(40).size(), 1u);
  grm->SetRenderedRange(20, 90);
  // No update is asked for in this pass, yet it still ends the frame of scene 40. Only rendering
  // the scene matters for its one-frame lines.
  rm->RenderFrame(20, false);
  EXPECT_TRUE(rm->GetDebugLines().OneFrame(40).empty());
  EXPECT_EQ(rm->GetDebugLines().Persistent(40).size(), 1u);
}

}  // namespace
}  // namespace XRenderTest
