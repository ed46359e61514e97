// Mesh animation playback: registration for frame updates, playing by name and index with a
// time scale, looping and stopping, cross-fades, explicit posing, pausing, cut-out clips, meshes
// without animation, attached children following the graph, and baking cut-out clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "XS/XColor4ubSet.h"
#include "XSAnim/XAnimScheduler.h"
#include "XSAnim/XPaperClip.h"
#include "XSAnim/XPaperClipInstance.h"
#include "XSAnim/XPaperClipLibrary.h"
#include "XSAnim/XPaperNode.h"
#include "XrmMeshContent.h"
#include "XrmMeshModels.h"

namespace XrmTest {
namespace {

// Each test starts with an initialised manager and one skeletal instance of "Walker" that has
// three clips and plays nothing. Tests that need other content file their own mesh beside it.
class XrmMeshAnimTest : public ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    Initialize();
    model = MakeModel();
    // The order here fixes the clip indices used throughout: 0 is A_Loop (1 s), 1 is B_Swing (1.5
    // s) and 2 is Base (1 s).
    clips = MakeClips({{"A_Loop", 1.0f}, {"B_Swing", 1.5f}, {"Base", 1.0f}});
    ZelPtr<XGraphSet> set = MakeGraphSet(model, clips.Get());
    ASSERT_NE(FileMesh(grm.Get(), "Walker", set.Get()), nullptr);
    mesh = Create("Walker", 3);
    ASSERT_TRUE(mesh);
  }
  void TearDown() override {
    // The member would otherwise outlive the base teardown, because members are destroyed only
    // after TearDown has returned.
    mesh.Reset();
    ManagerTest::TearDown();
  }
  XMeshInstance* M() { return Mesh(mesh); }
  // The flag tells whether the manager's Update reaches this instance. It comes with playing or
  // posing and goes when nothing is left to play.
  bool Registered() { return (M()->GetMeshFlags() & XMeshInstance::kMeshRegistered) != 0; }
  // The animated value: x of the instance's Arm bounds centre.
  float ArmX() { return XSCast<XNode>(M()->FindNode("Arm"))->GetBounds()->x; }

  Model model;
  ZelPtr<XAnimClipLibrary> clips;
  ZelPtr<IXResourceInstance> mesh;
};

TEST_F(XrmMeshAnimTest, LookingClipsUp) {
  EXPECT_EQ(M()->GetNumAnims(), 3u);
  // The odd starting value shows what a lookup writes: a failed one sets the index to 0, which is
  // also a valid clip, so callers must test the result and not the index.
  int32_t index = 9;
  EXPECT_EQ(M()->GetAnimIndex("B_Swing", &index), ZEL_OK);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(M()->GetAnimIndex("b_swing", &index), ZEL_E_FAIL);  // exact names only
  EXPECT_EQ(index, 0);
  EXPECT_STREQ(M()->GetAnimName(2), "Base");
  EXPECT_FLOAT_EQ(M()->GetAnimLength(1), 1.5f);
  EXPECT_FLOAT_EQ(M()->GetAnimLengthByName("Base"), 1.0f);
  EXPECT_EQ(M()->GetAnimLengthByName("Nothing"), 0.0f);

  // Unlike the index above, a handle is set to -1 when playing fails, and the instance is not
  // registered.
  int32_t handle = 5;
  EXPECT_EQ(M()->PlayAnim("Nothing", &handle, false), ZEL_E_FAIL);
  EXPECT_EQ(handle, -1);
  EXPECT_FALSE(Registered());
}

TEST_F(XrmMeshAnimTest, ATimeScaleOfTwoPlaysAOneAndAHalfSecondClipForThreeSeconds) {
  int32_t handle = -1;
  // The scale stretches the duration and does not speed the clip up: 1.5 s x 2 = 3 s.
  ASSERT_EQ(M()->PlayAnimByIndex(1, &handle, false, false, 2.0f), ZEL_OK);
  EXPECT_GE(handle, 0);
  EXPECT_TRUE(Registered());
  // 29 steps of 0.1 s reach 2.9 s, just short of the end. The 0.2 s step that follows goes to 3.1
  // s, so the end is crossed inside a step and not hit exactly.
  for (int step = 0; step < 29; ++step) grm->Update(0.1f);
  EXPECT_NEAR(M()->GetAnimTime(), 2.9f, 1e-4f);
  EXPECT_TRUE(M()->IsAnimPlaying(handle));
  EXPECT_FALSE(M()->IsAnimFinished(handle));
  EXPECT_TRUE(Registered());
  grm->Update(0.2f);
  EXPECT_FALSE(M()->IsAnimPlaying(handle));
  EXPECT_TRUE(M()->IsAnimFinished(handle));
  EXPECT_FALSE(Registered()) << "nothing left to play";
  EXPECT_FLOAT_EQ(ArmX(), 1.5f) << "the clip's last frame stays";
  const float kept = M()->GetAnimTime();
  grm->Update(0.5f);
  EXPECT_EQ(M()->GetAnimTime(), kept) << "no longer updated";
}

TEST_F(XrmMeshAnimTest, ALoopingClipStaysRegisteredUntilStopped) {
  int32_t handle = -1;
  ASSERT_EQ(M()->PlayAnim("A_Loop", &handle, true), ZEL_OK);
  // 40 x 0.25 s is 10 s, ten lengths of the 1 s clip, so a clip that failed to loop would have
  // finished long before.
  for (int step = 0; step < 40; ++step) grm->Update(0.25f);
  EXPECT_TRUE(Registered());
  EXPECT_TRUE(M()->IsAnimPlaying(handle));
  EXPECT_EQ(M()->SetAnimLoop(handle, true), ZEL_OK);
  EXPECT_EQ(M()->SetAnimLoop(handle + 100, true), ZEL_E_FAIL);
  EXPECT_EQ(M()->StopAnim(handle), ZEL_OK);
  // The registration is read after one more update, in which the manager finds that nothing plays
  // any longer.
  grm->Update(0.25f);
  EXPECT_FALSE(Registered());
  EXPECT_TRUE(M()->IsAnimFinished(handle));
}

TEST_F(XrmMeshAnimTest, AClipStartedOverAnotherFadesItOutLinearly) {
  int32_t a = -1, b = -1;
  ASSERT_EQ(M()->PlayAnimByIndex(0, &a, true), ZEL_OK);
  grm->Update(0.25f);
  EXPECT_FLOAT_EQ(M()->GetAnimWeight(0), 1.0f);
  // The last argument is the fade time. After 0.25 s of 0.5 s both weights are 0.5; after 0.375 s
  // they are 0.25 and 0.75. The two sum to 1 at each check.
  ASSERT_EQ(M()->PlayAnimByIndex(1, &b, false, false, 1.0f, 0.0f, 0.5f), ZEL_OK);
  grm->Update(0.25f);
  EXPECT_NEAR(M()->GetAnimWeight(0), 0.5f, 1e-4f);
  EXPECT_NEAR(M()->GetAnimWeight(1), 0.5f, 1e-4f);
  grm->Update(0.125f);
  EXPECT_NEAR(M()->GetAnimWeight(0), 0.25f, 1e-4f);
  EXPECT_NEAR(M()->GetAnimWeight(1), 0.75f, 1e-4f);
  // This takes the fade to 0.625 s, past its end. The first clip loops and would not end by
  // itself, so it is the finished fade that stops it.
  grm->Update(0.25f);
  EXPECT_FALSE(M()->IsAnimPlaying(a));
  EXPECT_TRUE(M()->IsAnimPlaying(b));
  EXPECT_FLOAT_EQ(M()->GetAnimWeight(1), 1.0f);
  EXPECT_EQ(M()->GetAnimWeight(0), 0.0f);

  // The same clip started alone is at full weight from its start.
  ZelPtr<IXResourceInstance> alone = Create("Walker", 3);
  // The same 0.5 s fade is passed, but there is no clip to fade from, so the weight is 1 even
  // before the first update.
  ASSERT_EQ(Mesh(alone)->PlayAnimByIndex(1, &b, false, false, 1.0f, 0.0f, 0.5f), ZEL_OK);
  EXPECT_FLOAT_EQ(Mesh(alone)->GetAnimWeight(1), 1.0f);
}

TEST_F(XrmMeshAnimTest, ExplicitPosingHoldsTheClipAtItsTime) {
  ASSERT_EQ(M()->SetAnimTime(1, 0.5f, 1.0f), ZEL_OK);
  EXPECT_TRUE(Registered());
  // The instance is updated directly here, without the manager. In these clips the arm's x equals
  // the clip time in seconds, so a pose at 0.5 s reads 0.5.
  M()->Update(0.1f);
  const float posed = ArmX();
  EXPECT_NEAR(posed, 0.5f, 1e-3f);
  // A whole second passes and the pose stays: a clip placed by SetAnimTime does not advance with
  // updates.
  M()->Update(1.0f);
  EXPECT_FLOAT_EQ(ArmX(), posed);
  EXPECT_EQ(M()->SetAnimTimeByName("Nothing", 0.5f, 1.0f), ZEL_E_FAIL);
  // Switching clips: the caller takes the previous clip's weight away.
  EXPECT_EQ(M()->SetAnimWeight(1, 0.0f), ZEL_OK);
  EXPECT_EQ(M()->SetAnimTimeByName("Base", 1.0f, 1.0f), ZEL_OK);
  // Evaluating applies the new pose at once, with no time step. With the previous clip's weight at
  // 0 only Base counts, which gives 1.0 and not a blend with 0.5.
  EXPECT_EQ(M()->EvaluateAnims(), ZEL_OK);
  EXPECT_FLOAT_EQ(ArmX(), 1.0f);
}

TEST_F(XrmMeshAnimTest, PausingFreezesTheTimeAndLeavesTheRootGroupsFlags) {
  ASSERT_EQ(M()->PlayAnim("A_Loop", nullptr, true), ZEL_OK);
  grm->Update(0.2f);
  // Taken while the clip plays, so that the comparison after pausing shows any bit that the pause
  // itself changed.
  const uint32_t flags = M()->GetRootNode()->GetFlagWord();
  EXPECT_EQ(M()->PauseAnims(), ZEL_OK);
  EXPECT_TRUE(M()->IsPaused());
  const float pose = ArmX();
  grm->Update(0.1f);
  EXPECT_FLOAT_EQ(M()->GetAnimTime(), 0.2f);
  EXPECT_FLOAT_EQ(ArmX(), pose);
  EXPECT_EQ(M()->GetRootNode()->GetFlagWord(), flags) << "the skeleton bit is the cull/sort's";
  EXPECT_TRUE(Registered());
  EXPECT_EQ(M()->ResumeAnims(), ZEL_OK);
  // The time goes on from 0.2 s to 0.3 s. The 0.1 s that passed during the pause is not made up.
  grm->Update(0.1f);
  EXPECT_NEAR(M()->GetAnimTime(), 0.3f, 1e-5f);
}

TEST_F(XrmMeshAnimTest, AttachedChildrenFollowTheGraphAtEachUpdate) {
  ZelPtr<IXResourceInstance> null = Create("Walker", 3);
  ASSERT_TRUE(null);
  ASSERT_EQ(M()->AttachChild(null.Get(), "Arm"), ZEL_OK);
  // Playing registers the parent for frame updates; the manager's Update then carries the arm's
  // new transform on to the child.
  ASSERT_EQ(M()->PlayAnim("A_Loop", nullptr, true), ZEL_OK);
  // The arm's transform as an animation would leave it.
  auto* arm = XSCast<XGroup>(M()->FindNode("Arm"));
  const XVector3 raised{2.0f, 6.0f, 0.0f};
  // The transform is written to the group's core object, and the child is not touched. Its world
  // matrix can only change through the update below.
  XSCast<XTransform>(arm->GetCore())->SetTranslate(&raised);
  grm->Update(0.1f);
  XMatrix43 w;
  ASSERT_EQ(null->GetWorldMatrix(&w), ZEL_OK);
  EXPECT_FLOAT_EQ(w.m41, 2.0f);
  EXPECT_FLOAT_EQ(w.m42, 6.0f);
  // Detached before the local pointer goes out of scope, so the parent, which lives until
  // TearDown, does not keep the child.
  M()->DetachChild(null.Get());
}

TEST_F(XrmMeshAnimTest, AMeshWithoutAnimationHasNoClips) {
  Model plain = MakeModel();
  ZelPtr<XGraphSet> set = MakeGraphSet(plain);
  FileMesh(grm.Get(), "Still", set.Get());
  ZelPtr<IXResourceInstance> still = Create("Still", 3);
  XMeshInstance* s = Mesh(still);
  EXPECT_EQ(s->GetNumAnims(), 0u);
  // Without animation the failed lookup leaves the index at 4, whereas a mesh with clips sets it
  // to 0. The handle below still becomes -1.
  int32_t index = 4;
  EXPECT_EQ(s->GetAnimIndex("Base", &index), ZEL_E_FAIL);
  EXPECT_EQ(index, 4);
  int32_t handle = 4;
  EXPECT_EQ(s->PlayAnimByIndex(0, &handle, true), ZEL_E_FAIL);
  EXPECT_EQ(handle, -1);
  EXPECT_EQ(s->SetAnimTime(0, 0.5f, 1.0f), ZEL_E_FAIL);
  EXPECT_EQ(s->GetAnimLength(0), 0.0f);
  // A handle that was never given out counts as finished and not as playing, so code that waits
  // for the end does not hang on such a mesh.
  EXPECT_FALSE(s->IsAnimPlaying(0));
  EXPECT_TRUE(s->IsAnimFinished(0));
  EXPECT_EQ(s->FindPaperClipNode("Arm"), -1);
  EXPECT_EQ(s->BakePaperClips(), ZEL_E_FAIL);
  EXPECT_FALSE(s->GetMeshFlags() & XMeshInstance::kMeshRegistered);
}

TEST_F(XrmMeshAnimTest, CutOutClipsHaveNoHandles) {
  ZelPtr<XMeshDescriptor> d = MakeDescriptor<XMeshDescriptor>("Paper");
  // Two clips, Go (0.5 s) and Stop (1 s), and one node placed at (1, 2, 0), the position that the
  // node's frame returns further down.
  SetMeshContent(d.Get(), {{XString("Go"), 0.5f}, {XString("Stop"), 1.0f}}, {{XString("Node"), {1.0f, 2.0f, 0.0f}}});
  ASSERT_EQ(LoadDescriptors("Paper", {d.Get()}), ZEL_OK);
  ZelPtr<IXResourceInstance> paper = Create("Paper", 3);
  XMeshInstance* p = Mesh(paper);
  ASSERT_TRUE(p->HasPaperClips());
  EXPECT_EQ(p->GetNumAnims(), 2u);
  EXPECT_FLOAT_EQ(p->GetAnimLength(1), 1.0f);
  EXPECT_EQ(p->GetAnimLength(2), 0.0f) << "an index equal to the clip count";
  int32_t handle = 77;
  // The handle keeps its 77 although the call succeeds. Handle arguments are ignored for cut-out
  // clips: 12345 reports the current clip as playing, and 999 stops it.
  ASSERT_EQ(p->PlayAnimByIndex(1, &handle, false), ZEL_OK);
  EXPECT_EQ(handle, 77);
  EXPECT_TRUE(p->IsAnimPlaying(12345));
  EXPECT_EQ(p->StopAnim(999), ZEL_OK);
  EXPECT_FALSE(p->IsAnimPlaying(0));
  EXPECT_TRUE(p->IsAnimFinished(0));
  EXPECT_EQ(p->GetAnimWeight(0), 0.0f);
  EXPECT_EQ(p->FindPaperClipNode("Node"), 0);
  EXPECT_EQ(p->FindPaperClipNodeByPrefix("No"), 0);
  XMatrix43 frame;
  ASSERT_EQ(p->GetPaperClipNodeFrame(0, &frame), ZEL_OK);
  EXPECT_FLOAT_EQ(frame.m41, 1.0f);
  EXPECT_FLOAT_EQ(frame.m42, 2.0f);
  EXPECT_NE(p->GetPaperClipShader(), nullptr);
  // Posing shows the clip at that time, standing.
  ASSERT_EQ(p->SetAnimTime(0, 0.25f, 1.0f), ZEL_OK);
  // 0.5 s is the full length of Go, so a clip that ran on would have left 0.25 s by now.
  p->Update(0.5f);
  EXPECT_EQ(p->GetPaperClipInstance()->GetCurrentClip(), 0u);
  EXPECT_FLOAT_EQ(p->GetPaperClipInstance()->GetLocalTime(), 0.25f);
  // The skeletal meshes' paper operations are neutral.
  EXPECT_EQ(M()->GetPaperClipNodeFrame(0, &frame), ZEL_E_FAIL);
  EXPECT_EQ(M()->GetPaperClipShader(), nullptr);
}

// A cut-out mesh marked for instance colours draws its nodes in that colour (a box given its
// fill): every node's vertex colour is the colour, a node's own colour multiplied by it.
TEST_F(XrmMeshAnimTest, ACutOutMeshsInstanceColourTintsEveryNode) {
  ZelPtr<XMeshDescriptor> d = MakeDescriptor<XMeshDescriptor>("TintedPaper");
  SetMeshContent(d.Get(), {{XString("Go"), 0.5f}},
                 {{XString("Face"), {0.0f, 0.0f, 0.0f}}, {XString("Rim"), {1.0f, 0.0f, 0.0f}}});
  // The bit is added to the flags already there and set before the bundle is loaded, so the
  // instance is created from a marked descriptor.
  d->SetFlags(d->GetFlags() | XMeshDescriptor::kFlagInstanceColour);
  ASSERT_EQ(LoadDescriptors("TintedPaper", {d.Get()}), ZEL_OK);
  ZelPtr<IXResourceInstance> made = Create("TintedPaper", 3);
  XMeshInstance* p = Mesh(made);
  ASSERT_TRUE(p->HasPaperClips());
  // Packs each vertex colour with red in the lowest byte and alpha in the highest, so values read
  // 0xAABBGGRR. A missing colour set gives an empty list, which the size check below catches.
  auto colours = [&] {
    XColor4ubSet* set = p->GetPaperClipInstance()->GetColorSet();
    std::vector<uint32_t> out;
    for (uint32_t i = 0; set && i < set->m_Color.GetCount(); ++i) {
      const XColor4ub& c = set->m_Color[i];
      out.push_back(c.r | c.g << 8 | c.b << 16 | static_cast<uint32_t>(c.a) << 24);
    }
    return out;
  };
  // Two nodes with three vertices each.
  ASSERT_EQ(colours().size(), 6u);
  for (uint32_t c : colours()) EXPECT_EQ(c, 0xFFFFFFFFu) << "white before any colour";
  p->SetColour(0.0f, 80 / 255.0f, 40 / 255.0f, 1.0f);
  // Alpha 255, blue 40 = 0x28, green 80 = 0x50 and red 0 give 0xFF285000.
  for (uint32_t c : colours()) EXPECT_EQ(c, 0xFF285000u);
  // A node's own colour (half alpha) is tinted too; the other node keeps the tint alone.
  p->SetNodeColour(1, 0x80FF0080u);
  // Blue moves from 40 to 41, so values left from the previous call would not match. Node 1 has
  // alpha 0x80, blue 0xFF, green 0 and red 0x80; multiplied by the tint, blue becomes 0x29, red 0
  // and alpha stays, hence 0x80290000.
  p->SetColour(0.0f, 80 / 255.0f, 41 / 255.0f, 1.0f);
  const std::vector<uint32_t> after = colours();
  EXPECT_EQ(std::count(after.begin(), after.end(), 0xFF295000u), 3);
  EXPECT_EQ(std::count(after.begin(), after.end(), 0x80290000u), 3);
  // White again gives the nodes their own colours back.
  p->SetColour(1.0f, 1.0f, 1.0f, 1.0f);
  const std::vector<uint32_t> white = colours();
  // The node's own red is back although the tint had brought it to 0, so tinting must start from
  // the stored node colour and not from the last result.
  EXPECT_EQ(std::count(white.begin(), white.end(), 0x80FF0080u), 3);
}

TEST_F(XrmMeshAnimTest, BakingATwoNodeSkeletonIntoCutOutClips) {
  // The skeleton's nodes: the model root (renamed) and the arm, as two paper nodes.
  Model m = MakeModel();
  // Paper nodes are matched to the skeleton by name, so this must equal the first name in the list
  // below. After baking the node is called "Body", without the ending.
  m.root->SetName(XString("BodyShape"));
  ZelPtr<XAnimClipLibrary> library = MakeClips({{"Wave", 0.1f}});
  ZelPtr<XGraphSet> set = MakeGraphSet(m, library.Get());
  ZelPtr<XPaperClipLibrary> paper = XrmMake<XPaperClipLibrary>();
  paper->SetAxis(kPaperAxis_Z);
  // The library has its nodes but no clips yet. In this state the mesh still counts as skeletal,
  // and baking moves the status on to complete.
  paper->SetStatus(kPaperLib_NodesComplete);
  paper->SetNumNodes(2);
  *paper->m_FrameUVs.Edit(1) = {0.0f, 0.0f, 1.0f, 1.0f};
  for (const char* name : {"BodyShape", "Arm"}) {
    ZelPtr<XPaperNode> node = XrmMake<XPaperNode>();
    node->SetName(XString(name));
    XVector3* v = node->m_Positions.Edit(3);
    v[0] = {0, 0, 0};
    v[1] = {1, 0, 0};
    v[2] = {0, 1, 0};
    XCoord2f* uv = node->m_UVs.Edit(3);
    uv[0] = {0, 0};
    uv[1] = {1, 0};
    uv[2] = {0, 1};
    // Appended in list order, so BodyShape becomes node 0 and Arm node 1, the order in which the
    // frame data is laid out.
    ZelAppendMFCtr(paper.Get(), XSFieldOffset(paper.Get(), &paper->m_PaperNodes), node.Get());
  }
  set->AddGraph(GUID_PaperClipLibrary, paper.Get(), XString("Paper"));
  FileMesh(grm.Get(), "Baked", set.Get());
  ZelPtr<IXResourceInstance> i = Create("Baked", 3);
  ASSERT_FALSE(Mesh(i)->HasPaperClips()) << "not complete: skeletal";
  // Baking writes into the library that was filed, so the checks below read the results through
  // the same pointer.
  ASSERT_EQ(Mesh(i)->BakePaperClips(), ZEL_OK);

  EXPECT_EQ(paper->GetStatus(), kPaperLib_Complete);
  EXPECT_FLOAT_EQ(paper->GetFrameTimeLength(), 1.0f / 30.0f);
  ASSERT_EQ(paper->m_PaperClips.GetCount(), 1u);
  const XPaperClip* clip = paper->GetClip(0);
  EXPECT_STREQ(clip->GetName().c_str(), "Wave");
  EXPECT_EQ(clip->GetNumFrames(), 3u);  // ceil(0.1 x 30)
  EXPECT_STREQ(paper->GetNode(0)->GetName().c_str(), "Body");
  // Frame 0: all eight values of each node, the 2x2 block, the translation, the frame.
  ASSERT_GE(clip->m_FrameData.GetCount(), 16u);
  // Values are fixed point with 128 for 1.0: both nodes have an identity 2x2 block, and the arm's
  // 3 x 128 = 384 is an offset of 3 units in y.
  const int16_t body[8] = {128, 0, 0, 128, 0, 0, 0, 0};
  const int16_t arm[8] = {128, 0, 0, 128, 0, 3 * 128, 0, 0};
  for (uint32_t k = 0; k < 8; ++k) {
    EXPECT_EQ(clip->m_FrameData[k], body[k]) << k;
    // Each node takes eight values, so the arm's start at index 8.
    EXPECT_EQ(clip->m_FrameData[8 + k], arm[k]) << k;
  }
  // The skeleton stands still: later frames hold no groups.
  EXPECT_EQ(clip->GetFrameNodeSize(), 0u);
  // Still 2 x 8 values for three frames: only the first frame is stored in full, and the others
  // add nothing.
  EXPECT_EQ(clip->m_FrameData.GetCount(), 16u);
  ASSERT_EQ(clip->m_ActiveNodeElements.GetCount(), 2u);
  EXPECT_EQ(clip->m_ActiveNodeElements[0], 0u);
  EXPECT_EQ(clip->m_NodeOrder.GetCount(), 2u);
  EXPECT_TRUE(XPaperClipInstance::IsPlayable(paper.Get()));
}

}  // namespace
}  // namespace XrmTest
