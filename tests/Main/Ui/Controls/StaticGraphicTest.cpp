// The picture control over the live resource manager: fitting, frames and frame animation,
// named sprite sets, the drop shadow and colour sets, alignment and the touch zone, hold to
// repeat, mesh clips and the skin swap; and the notification bell that follows the alert flag.
// The callbacks' queue is a recorder of the test's; the clock is the updates' own time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "Support/LogCapture.h"
#include "Support/NullAudioMan.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/MiscSoundTable.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Ui/FrontEndGraphics.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_NotificationButton.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksiPhoneZIZ/Classes/LocalNotifications.h"
#include "XInput/DisplayMetrics.h"
#include "XrmTemplates.h"
#include "Xrm/XMeshInstance.h"
#include "Xrm/XSpriteSetDescriptor.h"
#include "Xrm/XSpriteSetInstance.h"
#include "ZelHelp/ZelTaskAppBase.h"

namespace {

using ControlsTest::FixtureMesh;

// Every callback queued, in order.
std::vector<FrontEndCallback*> g_Queued;
void Record(FrontEndCallback* callback) { g_Queued.push_back(callback); }
uint32_t Count(const ZelPtr<FrontEndCallback>& callback) {
  return static_cast<uint32_t>(std::count(g_Queued.begin(), g_Queued.end(), callback.Get()));
}

struct Receiver {
  void Run() {}
};
ZelPtr<FrontEndCallback> MakeCallback(Receiver& r) { return GenericCallback::ZeroParam<Receiver>::Make(&Receiver::Run, &r); }

// A table entry changed for one test and restored after it.
class GraphicPatch {
 public:
  explicit GraphicPatch(int32_t id) : m_Entry(const_cast<FrontEndGraphic*>(PeekFrontEndGraphic(id))), m_Saved(*m_Entry) {}
  ~GraphicPatch() { *m_Entry = m_Saved; }
  FrontEndGraphic* operator->() { return m_Entry; }

 private:
  FrontEndGraphic* m_Entry;
  FrontEndGraphic m_Saved;
};

class StaticGraphics : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<ZelPtr<XBaseResourceDescriptor>> extra;
    const auto add = [&](const char* name, uint16_t w, uint16_t h, uint32_t frames = 1) {
      extra.push_back(ZelPtr<XBaseResourceDescriptor>(XrmTest::MakeSpriteSet(name, w, h, 0, nullptr, frames).Get()));
    };
    add("WIP", 256, 256);
    add("Gold", 128, 64);
    add("Placeholder001", 128, 64);  // a whole texture of 2:1
    add("Placeholder002", 64, 128);  // and of 1:2
    add("ByName", 64, 64, 4);
    // A 96 x 96 sheet at the top left of a 128 x 128 texture, as the bundles keep it.
    ZelPtr<XSpriteSetDescriptor> padded = XrmTest::MakeSpriteSet("TextEntryOverlay", 128, 128);
    padded->SetFrameGrid(1, 1, 96, 96, 1);
    extra.push_back(ZelPtr<XBaseResourceDescriptor>(padded.Get()));
    std::vector<FixtureMesh> meshes = {
        {"Notification", {{XString("Alert"), 1.0f}, {XString("Idle"), 0.5f}}, true},
        {"LoadingIcon", {{XString("Idle"), 1.0f}, {XString("Press"), 0.5f}, {XString("Off"), 0.5f}}},
        {"Logo", {{XString("In"), 0.5f}, {XString("Loop"), 1.0f}}},
    };
    ControlsTest::LoadResources(meshes, false, extra);
    m_Handler = FrontEndCallback::GetQueueHandler();
    FrontEndCallback::SetQueueHandler(&Record);
    g_Queued.clear();
  }
  void TearDown() override {
    for (ZelPtr<Q7_StaticGraphic>& g : m_Made) g->CleanUp();
    m_Made.clear();
    FrontEndCallback::SetQueueHandler(m_Handler);
    g_Queued.clear();
    ControlsTest::UnloadResources();
  }
  // A control of w x h from the record, initialised, without a parent.
  Q7_StaticGraphic& Make(ScreenControlStruct_StaticGraphic& desc, float w = 100, float h = 100) {
    desc.name = desc.name ? desc.name : "Graphic";
    desc.width = w;
    desc.height = h;
    desc.introType = 0;
    ZelPtr<Q7_StaticGraphic> g;
    EXPECT_TRUE(Q7_StaticGraphic::Create(g, desc));
    g->Initialize();
    m_Made.push_back(g);
    return *g;
  }
  Q7_StaticGraphic& MakeOf(std::vector<int32_t> ids, float w = 100, float h = 100, uint32_t start = 0) {
    m_Ids.push_back(std::move(ids));
    ScreenControlStruct_StaticGraphic desc;
    desc.graphicIds = m_Ids.back().data();
    desc.graphicCount = static_cast<uint32_t>(m_Ids.back().size());
    desc.startFrame = start;
    return Make(desc, w, h);
  }
  std::vector<ZelPtr<Q7_StaticGraphic>> m_Made;
  std::vector<std::vector<int32_t>> m_Ids;
  FrontEndCallback::QueueHandler m_Handler = nullptr;
};

XSpriteSetInstance* Sprites(const Q7_StaticGraphic& g) {
  IXResourceInstance* i = g.GetInstance();
  return i && i->GetType() == kResourceTypeSpriteSet ? static_cast<XSpriteSetInstance*>(i) : nullptr;
}
XMeshInstance* Mesh(const Q7_StaticGraphic& g) {
  IXResourceInstance* i = g.GetInstance();
  return i && i->GetType() == kResourceTypeMesh ? static_cast<XMeshInstance*>(i) : nullptr;
}
// ---- Fitting -----------------------------------------------------------------------------------

TEST_F(StaticGraphics, FitModesKeepTheAspectAndAMeshFitsByItsNaturalSize) {
  struct Case {
    int32_t id;
    int32_t fit;
    float w, h, expectW, expectH;
  } cases[] = {
      {109, 3, 100, 100, 100, 50},  // 2:1 inside a square
      {110, 3, 100, 100, 50, 100},  // 1:2
      {109, 3, 40, 100, 40, 20},    // 2:1 in a narrow box: the width wins
      {109, 1, 100, 100, 200, 100}, // keeps the height
      {109, 2, 100, 100, 100, 50},  // keeps the width
      {109, 0, 100, 60, 100, 60},   // stretches
      {146, 3, 100, 100, 100 * 0.459459f / 0.738739f, 100},
  };
  for (const Case& c : cases) {
    m_Ids.push_back({c.id});
    ScreenControlStruct_StaticGraphic desc;
    desc.graphicIds = m_Ids.back().data();
    desc.graphicCount = 1;
    desc.fitMode = c.fit;
    Q7_StaticGraphic& g = Make(desc, c.w, c.h);
    g.GraphicUpdate(1000);
    ASSERT_NE(g.GetInstance(), nullptr) << c.id;
    EXPECT_NEAR(g.GetPictureWidth(), c.expectW, 1e-3f) << c.id << " fit " << c.fit;
    EXPECT_NEAR(g.GetPictureHeight(), c.expectH, 1e-3f) << c.id << " fit " << c.fit;
    if (XSpriteSetInstance* s = Sprites(g)) {
      EXPECT_NEAR(s->GetSizes()[1].x, c.expectW / 2, 1e-3f);
      // A whole texture shows all of it, also after the picture is applied again.
      g.SetFrameIds(m_Ids.back().data(), 1);
      g.GraphicUpdate(1020);
      EXPECT_FLOAT_EQ(s->GetFrameSizes()[0].x, 1.0f);
      EXPECT_FLOAT_EQ(s->GetFrameSizes()[0].y, 1.0f);
      EXPECT_FLOAT_EQ(s->GetFrameCoords()[0].x, 0.0f);
    } else {
      ASSERT_NE(Mesh(g), nullptr);
      EXPECT_NEAR(Mesh(g)->GetScale()->y, 100 / 0.738739f, 1e-2f);
    }
  }
}

// ---- Frames ------------------------------------------------------------------------------------

TEST_F(StaticGraphics, FramesClampAndSwitchingWithinOneSpriteSetMakesNoInstance) {
  Q7_StaticGraphic& g = MakeOf({26, 27}, 100, 100, 5);
  EXPECT_EQ(g.GetFrame(), 0u);  // start frame 5 of two: frame 0
  g.GraphicUpdate(1000);
  ASSERT_NE(Sprites(g), nullptr);
  EXPECT_EQ(g.GetCurrentGraphic()->id, 26);
  IXResourceInstance* first = g.GetInstance();
  const uint32_t live = XSpriteSetInstance::GetLiveCount();
  g.SetFrame(1);
  g.GraphicUpdate(1020);
  EXPECT_EQ(g.GetInstance(), first);
  EXPECT_EQ(XSpriteSetInstance::GetLiveCount(), live);
  EXPECT_EQ(g.GetCurrentGraphic()->id, 27);
  EXPECT_FLOAT_EQ(Sprites(g)->GetFrameCoords()[0].x, GetFrontEndGraphic(27)->frameRect.uv[0]);
  g.SetFrame(7);  // past the list
  EXPECT_EQ(g.GetFrame(), 0u);
  // The current index again keeps a pending clip request (asked for before anything loaded);
  // another index drops it.
  Q7_StaticGraphic& fresh = MakeOf({146, 145});
  fresh.PlayAnimation("Idle", true);
  fresh.SetFrame(0);
  EXPECT_STREQ(fresh.GetPendingAnimation().c_str(), "Idle");
  fresh.SetFrame(1);
  EXPECT_TRUE(fresh.GetPendingAnimation().IsEmpty());
  // Ids above 389 and -1 show entry 0.
  const int32_t odd[2] = {390, -1};
  g.SetFrameIds(odd, 2);
  g.GraphicUpdate(1040);
  EXPECT_EQ(g.GetCurrentGraphic()->id, 0);
  EXPECT_STREQ(g.GetResourceName().c_str(), "WIP");
  g.SetFrameIds(nullptr, 3);  // ignored
  g.SetFrameIds(odd, 0);
  EXPECT_EQ(g.GetFrames(), (std::vector<int32_t>{390, -1}));
}

// A rectangle of a sheet that fills only the top left of its texture is moved into the
// texture's fractions; one of a sheet that is the whole texture stays as the table gives it.
TEST_F(StaticGraphics, ARectangleOfASheetSmallerThanItsTextureIsCutFromTheSheet) {
  Q7_StaticGraphic& right = MakeOf({261});  // texels 64-95 x 32-63 of the 96 x 96 sheet
  right.GraphicUpdate(1000);
  ASSERT_NE(Sprites(right), nullptr);
  EXPECT_FLOAT_EQ(Sprites(right)->GetFrameCoords()[0].x, 0.5f);
  EXPECT_FLOAT_EQ(Sprites(right)->GetFrameCoords()[0].y, 0.5f);  // v from the texture's bottom
  EXPECT_FLOAT_EQ(Sprites(right)->GetFrameSizes()[0].x, 0.25f);
  EXPECT_FLOAT_EQ(Sprites(right)->GetFrameSizes()[0].y, 0.25f);
  Q7_StaticGraphic& bottomLeft = MakeOf({263});  // texels 0-31 x 64-95
  bottomLeft.GraphicUpdate(1000);
  ASSERT_NE(Sprites(bottomLeft), nullptr);
  EXPECT_FLOAT_EQ(Sprites(bottomLeft)->GetFrameCoords()[0].x, 0.0f);
  EXPECT_FLOAT_EQ(Sprites(bottomLeft)->GetFrameCoords()[0].y, 0.25f);
  Q7_StaticGraphic& whole = MakeOf({27});
  whole.GraphicUpdate(1000);
  ASSERT_NE(Sprites(whole), nullptr);
  EXPECT_FLOAT_EQ(Sprites(whole)->GetFrameCoords()[0].x, GetFrontEndGraphic(27)->frameRect.uv[0]);
  EXPECT_FLOAT_EQ(Sprites(whole)->GetFrameCoords()[0].y, GetFrontEndGraphic(27)->frameRect.uv[1]);
  EXPECT_FLOAT_EQ(Sprites(whole)->GetFrameSizes()[0].x, GetFrontEndGraphic(27)->frameRect.uv[2]);
}

TEST_F(StaticGraphics, AGraphicWithNeitherResourceNorFileBecomesTheStandIn) {
  GraphicPatch patch(209);
  patch->resourceName = nullptr;
  Q7_StaticGraphic& g = MakeOf({209, 26});
  g.GraphicUpdate(1000);
  EXPECT_EQ(g.GetFrames(), std::vector<int32_t>{0});
  EXPECT_EQ(g.GetFrame(), 0u);
  g.GraphicUpdate(1020);
  EXPECT_STREQ(g.GetResourceName().c_str(), "WIP");
}

TEST_F(StaticGraphics, FrameAnimationLoopsEveryPeriodOrStopsOnItsFirstFrame) {
  Q7_StaticGraphic& g = MakeOf({26, 27, 28, 29});
  g.StartFrameAnimation(0, 2, 10, true);
  std::vector<uint32_t> shown;
  for (uint32_t t = 1000; t <= 1700; t += 20) {
    g.GraphicUpdate(t);
    if ((t - 1000) % 100 == 0) shown.push_back(g.GetFrame());
  }
  EXPECT_EQ(shown, (std::vector<uint32_t>{0, 1, 2, 0, 1, 2, 0, 1}));
  g.StartFrameAnimation(0, 2, 10, false);
  shown.clear();
  for (uint32_t t = 2000; t <= 2500; t += 20) {
    g.GraphicUpdate(t);
    if ((t - 2000) % 100 == 0) shown.push_back(g.GetFrame());
  }
  EXPECT_EQ(shown, (std::vector<uint32_t>{0, 1, 2, 0, 0, 0}));
  EXPECT_FALSE(g.IsFrameAnimating());
  // Above 1000 frames a second the period is still 1 ms, and a long stall steps at most once
  // through the range.
  g.StartFrameAnimation(0, 3, 5000, true);
  EXPECT_EQ(g.GetFramePeriod(), 1u);
  g.GraphicUpdate(3000);
  g.GraphicUpdate(1000000);
  EXPECT_LT(g.GetFrame(), 4u);
  EXPECT_TRUE(g.IsFrameAnimating());
}

TEST_F(StaticGraphics, ANamedSpriteSetShowsFromItsFrameUntilTheListIsSetAgain) {
  Q7_StaticGraphic& g = MakeOf({26});
  g.GraphicUpdate(1000);
  g.SetGraphicByName("ByName", 2);
  EXPECT_STREQ(g.GetResourceName().c_str(), "Gold");  // at the next update
  g.GraphicUpdate(1020);
  ASSERT_NE(Sprites(g), nullptr);
  EXPECT_STREQ(g.GetResourceName().c_str(), "ByName");
  EXPECT_EQ(Sprites(g)->GetFrameNumbers()[1], 2);
  EXPECT_EQ(Sprites(g)->GetNumFrames(), 4u);
  const int32_t ids[1] = {27};
  g.SetFrameIds(ids, 1);
  g.GraphicUpdate(1040);
  EXPECT_STREQ(g.GetResourceName().c_str(), "Gold");
  EXPECT_EQ(g.GetCurrentGraphic()->id, 27);
  EXPECT_EQ(Sprites(g)->GetFrameNumbers()[1], 0);
  // The sheet the list shows, asked for by name: its own frames, not the list's one.
  g.SetGraphicByName("Gold", 0);
  g.GraphicUpdate(1060);
  ASSERT_NE(Sprites(g), nullptr);
  EXPECT_FLOAT_EQ(Sprites(g)->GetFrameSizes()[0].x, 1.0f);
  EXPECT_FLOAT_EQ(Sprites(g)->GetFrameCoords()[0].x, 0.0f);
}

// ---- Looks -------------------------------------------------------------------------------------

TEST_F(StaticGraphics, ThePressCallbackMakesAButtonIconAndTheShadowSitsBelowSpritesOnly) {
  Receiver r;
  m_Ids.push_back({26});
  ScreenControlStruct_StaticGraphic desc;
  desc.graphicIds = m_Ids.back().data();
  desc.graphicCount = 1;
  desc.callback = MakeCallback(r);
  desc.dropShadow = 1;
  Q7_StaticGraphic& g = Make(desc);
  EXPECT_EQ(g.GetColourSet(), 10);
  g.GraphicUpdate(1000);
  XSpriteSetInstance* s = Sprites(g);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetEnables()[0], 1);
  EXPECT_NEAR(s->GetPositions()[0].x - s->GetPositions()[1].x, ScaleToDisplayY(2), 1e-4f);
  EXPECT_NEAR(s->GetPositions()[0].y - s->GetPositions()[1].y, ScaleToDisplayY(-2), 1e-4f);
  const XColor4ub shadow = s->GetColors()[0];
  EXPECT_EQ(shadow.r + shadow.g + shadow.b, 0);
  EXPECT_EQ(shadow.a, 0x50);
  g.SetDropShadow(false);
  g.GraphicUpdate(1020);
  EXPECT_EQ(s->GetEnables()[0], 0);
  EXPECT_EQ(s->GetEnables()[1], 1);
  // A record without a callback keeps colour set 9; another set stays as given.
  ScreenControlStruct_StaticGraphic plain;
  EXPECT_EQ(Make(plain).GetColourSet(), 9);
  ScreenControlStruct_StaticGraphic other;
  other.colourSet = 4;
  other.callback = MakeCallback(r);
  EXPECT_EQ(Make(other).GetColourSet(), 4);
  // A mesh draws no shadow sprite and is tinted only with the instance-colour flag.
  m_Ids.push_back({146});
  ScreenControlStruct_StaticGraphic bell;
  bell.graphicIds = m_Ids.back().data();
  bell.graphicCount = 1;
  bell.dropShadow = 1;
  Q7_StaticGraphic& m = Make(bell);
  m.GraphicUpdate(1000);
  ASSERT_NE(Mesh(m), nullptr);
  EXPECT_NE(Mesh(m)->GetColour(), nullptr);
  m_Ids.push_back({145});
  ScreenControlStruct_StaticGraphic spinner;
  spinner.graphicIds = m_Ids.back().data();
  spinner.graphicCount = 1;
  Q7_StaticGraphic& n = Make(spinner);
  n.GraphicUpdate(1000);
  ASSERT_NE(Mesh(n), nullptr);
  EXPECT_EQ(Mesh(n)->GetColour(), nullptr);
}

TEST_F(StaticGraphics, AlignmentInsideTheBoxOrOnTheAnchorAndTheMarginsWidenTheZone) {
  Receiver r;
  m_Ids.push_back({109});  // 2:1, so 100 x 50 in a 100 x 100 box
  ScreenControlStruct_StaticGraphic desc;
  desc.graphicIds = m_Ids.back().data();
  desc.graphicCount = 1;
  desc.callback = MakeCallback(r);
  desc.alignment = Q7_StaticGraphic::kAlignTop;
  desc.alignWithoutEdges = 1;
  Q7_StaticGraphic& inside = Make(desc);
  inside.GraphicUpdate(1000);
  EXPECT_FLOAT_EQ(Sprites(inside)->GetPositions()[1].y, 100 / 2.0f - 50 / 2.0f);
  EXPECT_FLOAT_EQ(inside.GetTouchOffset().y, 0);
  desc.alignWithoutEdges = 0;
  Q7_StaticGraphic& anchored = Make(desc);
  anchored.GraphicUpdate(1000);
  EXPECT_FLOAT_EQ(Sprites(anchored)->GetPositions()[1].y, -25);
  EXPECT_FLOAT_EQ(anchored.GetTouchOffset().y, -25);
  EXPECT_FLOAT_EQ(anchored.GetFingerPoints(0)->offset.y, -25);
  // Margins top 0.2, bottom 0, left 0.1, right 0.3 on a base of 100 x 50.
  ScreenControlStruct_StaticGraphic plain;
  plain.callback = MakeCallback(r);
  Q7_StaticGraphic& zone = Make(plain, 100, 50);
  zone.SetTouchMargins(0.1f, 0.3f, 0.2f, 0.0f);
  zone.SetTouchMargins(-1, -1, -1, -1);  // keeps them
  zone.GraphicUpdate(1000);
  const FingerPoints* z = zone.GetFingerPoints(0);
  ASSERT_NE(z, nullptr);
  EXPECT_NEAR(z->halfWidth * 2, 140, 1e-3f);
  EXPECT_NEAR(z->halfHeight * 2, 60, 1e-3f);
  EXPECT_NEAR(z->offset.x, 10, 1e-3f);
  EXPECT_NEAR(z->offset.y, 5, 1e-3f);
  EXPECT_TRUE(z->enabled);
  zone.SetFlag(BaseWindow::kFlagDisabled, true);
  zone.GraphicUpdate(1020);
  EXPECT_FALSE(zone.GetFingerPoints(0)->enabled);
}

// ---- Press and hold ----------------------------------------------------------------------------

class Holding : public StaticGraphics {
 protected:
  Q7_StaticGraphic& MakeButton(uint32_t interval = 1000) {
    m_Ids.push_back({26});
    ScreenControlStruct_StaticGraphic desc;
    desc.name = "Held";
    desc.graphicIds = m_Ids.back().data();
    desc.graphicCount = 1;
    desc.callback = m_Press = MakeCallback(m_R);
    desc.repeatCallback = m_Repeat = MakeCallback(m_R);
    desc.repeatInterval = interval;
    return Make(desc);
  }
  // Holds the zone for ms from time t (one graphic and one logic update each 20 ms) and
  // returns the times the repeat callback was queued, from the press.
  std::vector<uint32_t> Hold(Q7_StaticGraphic& g, uint32_t t, uint32_t ms, uint32_t tick = 20) {
    std::vector<uint32_t> at;
    g.GetFingerPoints(0)->pressed = true;
    for (uint32_t now = t; now <= t + ms; now += tick) {
      const uint32_t before = Count(m_Repeat);
      g.GraphicUpdate(now);
      g.LogicUpdate(now);
      if (Count(m_Repeat) != before) at.push_back(now - t);
    }
    g.GetFingerPoints(0)->pressed = false;
    return at;
  }
  // The release: the zone's callback runs as the front end would run it, then a frame.
  void Release(Q7_StaticGraphic& g, uint32_t now) {
    g.GetFingerPoints(0)->callback->execute();
    g.GraphicUpdate(now);
    g.LogicUpdate(now);
  }
  Receiver m_R;
  ZelPtr<FrontEndCallback> m_Press, m_Repeat;
};

TEST_F(Holding, RepeatsComeAfterTheDelayAndShortenWithTheLatenessCarriedOver) {
  Q7_StaticGraphic& g = MakeButton();
  g.GraphicUpdate(0);
  // The press is seen at 0; each repeat fires at the first tick past its time and the next
  // one is an interval after that plus the lateness: 2.02, 3.06, 4.04 s.
  EXPECT_EQ(Hold(g, 0, 4100), (std::vector<uint32_t>{2020, 3060, 4040}));
  Release(g, 4120);
  EXPECT_EQ(Count(m_Press), 0u);  // a repeat fired in this press
  EXPECT_STREQ(g_Queued.back()->GetSenderName().c_str(), "Held");
  // A short press queues only the press callback.
  EXPECT_TRUE(Hold(g, 5000, 500).empty());
  Release(g, 5520);
  EXPECT_EQ(Count(m_Press), 1u);
  EXPECT_EQ(Count(m_Repeat), 3u);
  // A long hold ends at 80 ms intervals.
  const std::vector<uint32_t> at = Hold(g, 6000, 30000);
  ASSERT_GT(at.size(), 30u);
  EXPECT_EQ(at[at.size() - 1] - at[at.size() - 2], 80u + 20u);  // 80 plus a tick of lateness
}

TEST_F(Holding, WithFineTicksAFourSecondHoldRepeatsAtAboutTwoThreeAndThreePointNineFive) {
  Q7_StaticGraphic& g = MakeButton();
  g.GraphicUpdate(0);
  EXPECT_EQ(Hold(g, 0, 4000, 1), (std::vector<uint32_t>{2001, 3003, 3955}));
}

TEST_F(Holding, AnIntervalOfZeroRepeatsOncePerPress) {
  Q7_StaticGraphic& g = MakeButton(0);
  g.GraphicUpdate(0);
  EXPECT_EQ(Hold(g, 0, 6000).size(), 1u);
  Release(g, 6020);
  EXPECT_EQ(Hold(g, 7000, 6000).size(), 1u);
}

TEST_F(Holding, ActivatingFiresTheZoneLikeAClick) {
  Q7_StaticGraphic& g = MakeButton();
  g.GraphicUpdate(0);
  g.Activate();
  ASSERT_EQ(g_Queued.size(), 1u);
  EXPECT_STREQ(g_Queued[0]->GetSenderName().c_str(), "Held");
  g_Queued[0]->execute();
  EXPECT_EQ(Count(m_Press), 1u);
  // Hidden, the zone is off and activation does nothing.
  g.SetShown(false);
  g.GraphicUpdate(20);
  g.Activate();
  EXPECT_EQ(g_Queued.size(), 2u);
}

// ---- Mesh clips and skins ----------------------------------------------------------------------

TEST_F(StaticGraphics, TheRecordsClipsFollowEnabledPressedAndDisabled) {
  GraphicPatch spinner(145);
  spinner->animNames[FrontEndGraphic::kClipC] = "Off";    // disabled
  spinner->animNames[FrontEndGraphic::kClipD] = "Press";  // pressed
  spinner->pressedLoops = 0;
  spinner->resolved = 0;
  Q7_StaticGraphic& g = MakeOf({145});
  g.GraphicUpdate(1000);
  g.GraphicUpdate(1020);
  XMeshInstance* mesh = Mesh(g);
  ASSERT_NE(mesh, nullptr);
  ASSERT_NE(g.GetAnimationHandle(), -1);
  EXPECT_TRUE(g.GetState() & Q7_StaticGraphic::kStateMeshAnimPlaying);
  const int32_t idleHandle = g.GetAnimationHandle();
  g.SetFlag(BaseWindow::kFlagPressed, true);
  g.GraphicUpdate(1040);
  EXPECT_NE(g.GetAnimationHandle(), idleHandle);
  EXPECT_FALSE(mesh->IsAnimPlaying(idleHandle));
  g.SetFlag(BaseWindow::kFlagPressed, false);
  g.SetFlag(BaseWindow::kFlagDisabled, true);
  g.GraphicUpdate(1060);
  EXPECT_TRUE(mesh->IsAnimPlaying(g.GetAnimationHandle()));
  // Without a disabled clip nothing plays.
  spinner->animNames[FrontEndGraphic::kClipC] = nullptr;
  spinner->resolved = 0;
  GetFrontEndGraphic(145);
  g.SetFlag(BaseWindow::kFlagDisabled, false);
  g.GraphicUpdate(1080);
  g.SetFlag(BaseWindow::kFlagDisabled, true);
  g.GraphicUpdate(1100);
  EXPECT_EQ(g.GetAnimationHandle(), -1);
  EXPECT_FALSE(g.GetState() & Q7_StaticGraphic::kStateMeshAnimPlaying);
}

TEST_F(StaticGraphics, ARequestStartsAtTheNextStepAndAnUnknownNameIsIgnored) {
  Q7_StaticGraphic& g = MakeOf({146});
  g.GraphicUpdate(1000);
  g.GraphicUpdate(1020);
  ASSERT_NE(Mesh(g), nullptr);
  const int32_t idle = g.GetAnimationHandle();  // the record's idle loop
  ASSERT_NE(idle, -1);
  g.PlayAnimation("Alert", true);
  EXPECT_EQ(g.GetAnimationHandle(), idle);
  g.GraphicUpdate(1040);
  EXPECT_NE(g.GetAnimationHandle(), idle);
  EXPECT_TRUE(Mesh(g)->IsAnimPlaying(g.GetAnimationHandle()));
  EXPECT_TRUE(g.GetPendingAnimation().IsEmpty());
  g.PlayAnimation("NoSuchClip", false);
  g.GraphicUpdate(1060);
  EXPECT_TRUE(g.GetPendingAnimation().IsEmpty());
  // A sprite picture takes no clip request.
  Q7_StaticGraphic& s = MakeOf({26});
  s.GraphicUpdate(1000);
  s.PlayAnimation("Alert", true);
  EXPECT_TRUE(s.GetPendingAnimation().IsEmpty());
}

TEST_F(StaticGraphics, TheLogosIntroPlaysOnceAndTheSkinIsAppliedOnce) {
  Q7_StaticGraphic& g = MakeOf({144});
  g.SetSkin("Shape", "Gold", true);
  g.GraphicUpdate(1000);
  ASSERT_NE(Mesh(g), nullptr);
  EXPECT_NE(g.GetAnimationHandle(), -1);
  EXPECT_FALSE(g.GetState() & Q7_StaticGraphic::kDirtySkin);
  EXPECT_FALSE(g.GetState() & Q7_StaticGraphic::kStateSkinFlag);
}

// ---- Picture files -----------------------------------------------------------------------------

// A graphic whose picture files are lent by a counting stand-in of a cache.
class LentGraphic : public Q7_StaticGraphic {
 public:
  int acquired = 0, released = 0;
  bool available = true;
  const char* lend = "Placeholder001";

 protected:
  bool AcquirePicture(const char*, XString& name) override {
    if (!available) return false;
    ++acquired;
    name = lend;
    return true;
  }
  void ReleasePicture(const XString& name) override {
    EXPECT_STREQ(name.c_str(), lend);
    ++released;
  }
};

TEST_F(StaticGraphics, APictureFileHoldsItsSlotOnlyWhileShownAndIsAskedForUntilAvailable) {
  const int32_t ids[1] = {345};  // a country flag, a picture file of 64 x 32
  ZelPtr<LentGraphic> g(new LentGraphic);
  ScreenControlStruct_StaticGraphic desc;
  desc.name = "Flag";
  desc.width = desc.height = 100;
  desc.graphicIds = ids;
  desc.graphicCount = 1;
  g->Setup(desc);
  g->Initialize();
  g->available = false;
  g->GraphicUpdate(1000);
  g->GraphicUpdate(1020);
  EXPECT_EQ(g->GetInstance(), nullptr);
  g->available = true;
  g->GraphicUpdate(1040);
  EXPECT_EQ(g->acquired, 1);
  ASSERT_NE(g->GetInstance(), nullptr);
  EXPECT_STREQ(g->GetPictureSlotName().c_str(), "Placeholder001");
  g->SetShown(false);
  g->GraphicUpdate(1060);
  EXPECT_EQ(g->released, 1);
  EXPECT_EQ(g->GetInstance(), nullptr);
  g->SetShown(true);
  g->GraphicUpdate(1080);
  EXPECT_EQ(g->acquired, 2);
  EXPECT_NE(g->GetInstance(), nullptr);
  g->CleanUp();
  EXPECT_EQ(g->released, 2);
  // A lent name that makes no instance: the slot still goes back, hidden or cleaned up.
  ZelPtr<LentGraphic> broken(new LentGraphic);
  broken->lend = "NoSuchPlaceholder";
  broken->Setup(desc);
  broken->Initialize();
  broken->GraphicUpdate(1000);
  EXPECT_EQ(broken->acquired, 1);
  EXPECT_EQ(broken->GetInstance(), nullptr);
  broken->GraphicUpdate(1020);
  EXPECT_EQ(broken->acquired, 1);  // not asked again while the graphic stays
  broken->SetShown(false);
  broken->GraphicUpdate(1040);
  EXPECT_EQ(broken->released, 1);
  broken->SetShown(true);
  broken->GraphicUpdate(1060);
  broken->CleanUp();
  EXPECT_EQ(broken->released, broken->acquired);
}

TEST_F(StaticGraphics, AnEmptyRectangleOfAPictureFileIsLoggedOnceAndDividesByNothing) {
  GraphicPatch flag(345);
  flag->right = flag->left;
  const int32_t ids[1] = {345};
  ZelPtr<LentGraphic> g(new LentGraphic);
  ScreenControlStruct_StaticGraphic desc;
  desc.width = desc.height = 100;
  desc.graphicIds = ids;
  desc.graphicCount = 1;
  g->Setup(desc);
  g->Initialize();
  VunksTest::LogCapture log;
  g->GraphicUpdate(1000);
  EXPECT_EQ(log.Count("kGraphicID_CountryUK"), 1u);
  ASSERT_NE(g->GetInstance(), nullptr);
  EXPECT_TRUE(std::isfinite(g->GetPictureWidth()) && std::isfinite(g->GetPictureHeight()));
  EXPECT_TRUE(std::isfinite(g->GetInstance()->GetPosition()->x));
  g->CleanUp();
}

// ---- The notification bell ---------------------------------------------------------------------

class AudioApp : public ZelHelp::ZelTaskAppBase {
 public:
  explicit AudioApp(IXAudioMan* audio) { m_AudioManager = audio; }
};

class Bell : public StaticGraphics {
 protected:
  void SetUp() override {
    StaticGraphics::SetUp();
    m_WasPending = LocalNotifications::HasPending();
    m_HubSound = Q7_NotificationButton::GetHubSoundFlag();
    m_FrontEnd = CreateByClassId<FrontendMan>(CLSID_FrontendMan);
  }
  void TearDown() override {
    if (m_Button) m_Button->CleanUp();
    m_Button.Reset();
    m_FrontEnd.Reset();
    LocalNotifications::SetHubNotice(m_WasPending);
    Q7_NotificationButton::SetHubSoundFlag(m_HubSound);
    StaticGraphics::TearDown();
  }
  Q7_NotificationButton& MakeBell() {
    ScreenControlStruct_NotificationButton desc;
    desc.name = "NotificationButton";
    desc.width = desc.height = 40;
    desc.introType = 0;
    EXPECT_TRUE(Q7_NotificationButton::Create(m_Button, desc));
    m_Button->Initialize();
    return *m_Button;
  }
  ZelPtr<Q7_NotificationButton> m_Button;
  ZelPtr<FrontendMan> m_FrontEnd;
  bool m_WasPending = false, m_HubSound = true;
};

TEST_F(Bell, TheAlertLoopsAndChimesOnceAHubVisitAndIdlePlaysOnceWhenCleared) {
  ASSERT_STREQ(GetMiscSoundName(150), "Misc/Notification");
  AudioApp app(static_cast<IXAudioMan*>(NullAudioMan::StaticClass()->CreateInstance()));
  auto& audio = static_cast<NullAudioMan&>(*app.GetAudioManager());
  const auto chimes = [&] {
    return std::count(audio.GetCreatedSounds().begin(), audio.GetCreatedSounds().end(), "Misc/Notification");
  };
  LocalNotifications::SetHubNotice(true);
  Q7_NotificationButton::SetHubSoundFlag(true);
  Q7_NotificationButton& b = MakeBell();
  EXPECT_EQ(b.GetFrames(), std::vector<int32_t>{146});
  EXPECT_EQ(b.GetAlignment(), Q7_StaticGraphic::kAlignLeft);
  EXPECT_TRUE(b.HasDropShadow());
  b.GraphicUpdate(1000);
  EXPECT_STREQ(b.GetPendingAnimation().c_str(), "Alert");
  EXPECT_EQ(chimes(), 1);
  EXPECT_FALSE(Q7_NotificationButton::GetHubSoundFlag());
  b.GraphicUpdate(1020);
  XMeshInstance* mesh = Mesh(b);
  ASSERT_NE(mesh, nullptr);
  const int32_t alert = b.GetAnimationHandle();
  ASSERT_NE(alert, -1);
  for (uint32_t t = 1040; t < 4000; t += 20) {
    mesh->Update(0.02f);
    b.GraphicUpdate(t);
  }
  EXPECT_EQ(b.GetAnimationHandle(), alert);  // looping
  EXPECT_TRUE(mesh->IsAnimPlaying(alert));
  // Cleared: "Idle" once, then the mesh's idle loop takes over.
  LocalNotifications::SetHubNotice(false);
  b.GraphicUpdate(4000);
  EXPECT_STREQ(b.GetPendingAnimation().c_str(), "Idle");
  b.GraphicUpdate(4020);
  const int32_t once = b.GetAnimationHandle();
  ASSERT_NE(once, -1);
  for (uint32_t t = 4040; t < 5000; t += 20) {
    mesh->Update(0.02f);
    b.GraphicUpdate(t);
  }
  EXPECT_NE(b.GetAnimationHandle(), once);
  EXPECT_NE(b.GetAnimationHandle(), -1);
  // Set again without a hub visit: no chime; after a visit, one.
  LocalNotifications::SetHubNotice(true);
  b.GraphicUpdate(5000);
  EXPECT_EQ(chimes(), 1);
  LocalNotifications::SetHubNotice(false);
  b.GraphicUpdate(5020);
  Q7_NotificationButton::SetHubSoundFlag(true);
  LocalNotifications::SetHubNotice(true);
  b.GraphicUpdate(5040);
  EXPECT_EQ(chimes(), 2);
  // Initialize chooses the animation again.
  b.GraphicUpdate(5060);
  EXPECT_EQ(b.GetAppliedAlertState(), 1);
  b.Initialize();
  EXPECT_EQ(b.GetAppliedAlertState(), -1);
  b.GraphicUpdate(5080);
  EXPECT_STREQ(b.GetPendingAnimation().c_str(), "Alert");
  EXPECT_EQ(chimes(), 2);
}

TEST_F(Bell, TheFactoryMakesTheBellForCode18) {
  ScreenControlStruct_NotificationButton desc;
  EXPECT_TRUE(desc.IsOfType(0) && desc.IsOfType(6) && desc.IsOfType(18));
  EXPECT_FALSE(desc.IsOfType(7));
  EXPECT_EQ(desc.typeCode, 18u);
  EXPECT_EQ(desc.repeatDelay, 2000u);
  EXPECT_EQ(desc.fitMode, 3);
  ZelPtr<BaseWindow> parent(new BaseWindow);
  desc.parent = parent.Get();
  ZelPtr<BaseWindow> made = parent->AddControl(desc, nullptr);
  ASSERT_TRUE(made);
  ASSERT_NE(Q7_NotificationButton::Cast(made.Get()), nullptr);
  EXPECT_EQ(Q7_NotificationButton::Cast(made.Get())->GetFrames(), std::vector<int32_t>{146});
  made->CleanUp();
}

}  // namespace
