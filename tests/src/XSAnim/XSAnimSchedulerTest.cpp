// The clip scheduler: playing now or later, cross-fades, clips that overlap nothing, manual
// weights, looping, end poses, queuing behind the scheduled clips, stopping and handles.
#include <gtest/gtest.h>

#include <cmath>

#include "XSAnim/XAnimScheduler.h"
#include "XSAnimSamples.h"
#include "XSAnimTestClasses.h"

using namespace XSAnimTest;

namespace {

// The values go straight to Play and GetClipState as clip indices, so they must match the
// library's clip order; kF + 1 serves as the first index out of range.
enum Clip : uint32_t { kA, kB, kC, kD, kE, kF };  // the clips of the rig, in name order

// Clips over the probe: a and b (10 s) drive Value, c (10 s) Other, d (2 s) Value with a step
// from 5 to 7 at its end, e (0 s) Value, f (10 s) both.
struct Rig {
  // Members are destroyed in reverse order, so the scheduler goes first and the scene last, after
  // everything bound to it.
  ProbeScene scene;
  ZelPtr<XAnimClipLibrary> library;
  ZelPtr<XAnimInstance> instance = Make<XAnimInstance>();
  ZelPtr<XAnimScheduler> scheduler = Make<XAnimScheduler>();

  Rig() {
    // Keys have zero tangents unless given, which makes d hold 5 until its last key at 2 s. The
    // other curves are constant, so a probe value tells which clip was applied.
    library =
        BuildLibrary("Rig", {{"Probe", XSAnimProbe::kValueField, 0, 0}, {"Probe", XSAnimProbe::kOtherField, 0, 0}},
                     {{"a", 10, {{0, 1, {Key(0, 1), Key(10, 1)}}}},
                      {"b", 10, {{0, 1, {Key(0, 2), Key(10, 2)}}}},
                      {"c", 10, {{1, 1, {Key(0, 3), Key(10, 3)}}}},
                      {"d", 2, {{0, 1, {Key(0, 5), Key(2, 7)}}}},
                      {"e", 0, {{0, 1, {Key(0, 4)}}}},
                      {"f", 10, {{0, 1, {Key(0, 6)}}, {1, 1, {Key(0, 6)}}}}});
    instance->SetClipLibrary(library);
    EXPECT_EQ(instance->Bind(scene.g.root), ZEL_OK);
    scheduler->SetAnimInstance(instance);
  }
  // The parameters are ordered by how often the tests vary them, not as in the scheduler's own
  // Play: here blend comes before delay.
  int32_t Play(Clip clip, float blend = 0, float delay = 0, bool loop = false, bool manual = false, float speed = 1) {
    return scheduler->Play(clip, loop, false, manual, delay, speed, blend);
  }
  // Moving the clock alone applies nothing; the Update after it advances fades and writes the
  // probe.
  void At(float clock) {
    scheduler->SetTime(clock);
    EXPECT_EQ(scheduler->Update(), ZEL_OK);
  }
  float Weight(Clip clip) { return instance->GetClipState(clip)->weight; }
  // An unknown handle gives 99, which matches none of the expected states, so a comparison fails
  // instead of reading a null entry.
  uint32_t State(int32_t handle) {
    const ScheduledClipInfo* e = scheduler->FindClip(handle);
    return e ? e->GetState() : 99;
  }
};

TEST(XSAnimScheduler, ANewClipCrossFadesOverTheClipItOverlaps) {
  Rig r;
  const int32_t a = r.Play(kA);
  EXPECT_EQ(r.State(a), ScheduledClipInfo::kOn);
  r.At(1.0f);
  const int32_t b = r.Play(kB, 0.5f);
  EXPECT_EQ(r.State(a), ScheduledClipInfo::kFadingOut);
  EXPECT_EQ(r.scheduler->FindClip(a)->fadeStart, 1.0f);
  EXPECT_EQ(r.scheduler->FindClip(a)->fadeEnd, 1.5f);
  EXPECT_EQ(r.State(b), ScheduledClipInfo::kFadingIn);
  EXPECT_EQ(r.scheduler->FindClip(b)->fadeEnd, 1.5f);
  r.At(1.25f);
  // Half of the fade from 1.0 to 1.5 has passed, so both weights are 0.5 and the probe reads 0.5 *
  // 1 + 0.5 * 2 = 1.5.
  EXPECT_FLOAT_EQ(r.Weight(kA), 0.5f);
  EXPECT_FLOAT_EQ(r.Weight(kB), 0.5f);
  EXPECT_FLOAT_EQ(r.scene.probe->GetValue(), 0.5f * 1 + 0.5f * 2);
  // The end of a fade is inclusive: at exactly 1.5 the old clip is already gone and the new one
  // fully on.
  r.At(1.5f);
  EXPECT_FALSE(r.scheduler->IsScheduled(a));
  EXPECT_EQ(r.Weight(kA), 0.0f);
  EXPECT_EQ(r.State(b), ScheduledClipInfo::kOn);
  EXPECT_EQ(r.Weight(kB), 1.0f);
  EXPECT_FLOAT_EQ(r.scene.probe->GetValue(), 2.0f);
}

TEST(XSAnimScheduler, WithoutABlendTheOverlappedClipGoesAtOnce) {
  Rig r;
  const int32_t a = r.Play(kA);
  r.At(1.0f);
  const int32_t b = r.Play(kB, 0.0f);
  // Checked before any Update: Play itself removes the overlapped clip and clears its weight.
  EXPECT_FALSE(r.scheduler->IsScheduled(a));
  EXPECT_EQ(r.Weight(kA), 0.0f);
  EXPECT_EQ(r.State(b), ScheduledClipInfo::kOn);
  r.At(1.1f);
  EXPECT_EQ(r.Weight(kB), 1.0f);
}

TEST(XSAnimScheduler, AClipThatOverlapsNothingIsOnAtOnce) {
  Rig r;
  const int32_t a = r.Play(kA);
  const int32_t c = r.Play(kC, 0.5f);
  // Overlap means driving a common attribute, not sharing time. Clip c drives Other and a drives
  // Value, so the 0.5 s blend has nothing to fade against.
  EXPECT_EQ(r.State(c), ScheduledClipInfo::kOn);
  EXPECT_EQ(r.State(a), ScheduledClipInfo::kOn);
  r.At(0.1f);
  EXPECT_EQ(r.Weight(kA), 1.0f);
  EXPECT_EQ(r.Weight(kC), 1.0f);
}

TEST(XSAnimScheduler, AManualWeightClipKeepsTheWeightItIsGiven) {
  Rig r;
  const int32_t a = r.Play(kA);
  const int32_t b = r.Play(kB, 0.5f, 0, false, true);
  EXPECT_EQ(r.State(b), ScheduledClipInfo::kOn);
  EXPECT_EQ(r.State(a), ScheduledClipInfo::kOn) << "the clips it overlaps are left alone";
  // The weight is set after Play and must survive two updates, which shows that the scheduler does
  // not write it.
  r.instance->SetClipWeight(kB, 0.3f);
  r.At(0.5f);
  EXPECT_FLOAT_EQ(r.Weight(kB), 0.3f);
  EXPECT_EQ(r.Weight(kA), 1.0f);
  r.At(0.7f);
  EXPECT_FLOAT_EQ(r.Weight(kB), 0.3f);
}

TEST(XSAnimScheduler, LoopingClipsWrapByWholePeriods) {
  Rig r;
  const int32_t d = r.Play(kD, 0, 0, true);
  r.At(5.0f);
  ASSERT_TRUE(r.scheduler->IsActive(d));
  // The 2 s clip has wrapped twice by time 5, so its current period runs from 4 to 6.
  EXPECT_EQ(r.scheduler->FindClip(d)->start, 4.0f);
  EXPECT_EQ(r.scheduler->FindClip(d)->end, 6.0f);
  EXPECT_EQ(r.scene.probe->GetValue(), 5.0f) << "local time 1 of the step";
  float remaining = 0;
  // False reports that a loop is scheduled and there is no final end; the output is still filled,
  // with the rest of the current period, 6 - 5.
  EXPECT_FALSE(r.scheduler->GetRemainingTime(&remaining));
  EXPECT_EQ(remaining, 1.0f);
  // A jump far ahead wraps without walking every period.
  r.At(2000001.0f);
  ASSERT_TRUE(r.scheduler->IsActive(d));
  EXPECT_GT(r.scheduler->FindClip(d)->end, 2000001.0f);
  EXPECT_LE(r.scheduler->FindClip(d)->start, 2000001.0f);
}

TEST(XSAnimScheduler, AClipThatEndsLeavesItsEndPoseWrittenOnce) {
  Rig r;
  const int32_t d = r.Play(kD);
  r.At(1.0f);
  EXPECT_EQ(r.scene.probe->GetValue(), 5.0f);
  const uint32_t writes = r.scene.probe->valueWrites;
  // The clock jumps past the end at 2, so no update falls on the last key; 7 shows that the clip
  // is evaluated at its end and not where it was last seen.
  r.At(2.5f);
  EXPECT_FALSE(r.scheduler->IsScheduled(d));
  EXPECT_EQ(r.Weight(kD), 0.0f);
  EXPECT_EQ(r.scene.probe->GetValue(), 7.0f);
  // One more write for the end pose, and none at 3.0, so a finished clip no longer overrides
  // values set by others.
  EXPECT_EQ(r.scene.probe->valueWrites, writes + 1);
  r.At(3.0f);
  EXPECT_EQ(r.scene.probe->valueWrites, writes + 1);
  EXPECT_EQ(r.scene.probe->GetValue(), 7.0f);
}

TEST(XSAnimScheduler, QueuingBehindTheScheduledClips) {
  Rig r;
  r.Play(kA);
  // A negative delay asks for a start when the scheduled clips end.
  const int32_t queued = r.Play(kD, 0, -1.0f);
  ASSERT_GE(queued, 0);
  EXPECT_FALSE(r.scheduler->IsActive(queued));
  EXPECT_EQ(r.scheduler->FindClip(queued)->start, 10.0f) << "when a ends";
  float remaining = 0;
  EXPECT_TRUE(r.scheduler->GetRemainingTime(&remaining));
  // Measured from time 0 to the end of the queue: 10 s of a, then 2 s of d.
  EXPECT_EQ(remaining, 12.0f);
  r.At(9.0f);
  EXPECT_FALSE(r.scheduler->IsActive(queued));
  r.At(10.0f);
  EXPECT_TRUE(r.scheduler->IsActive(queued));

  // A negative blend fades over what remains: until d ends at 12.
  const int32_t faded = r.Play(kF, -1.0f);
  EXPECT_EQ(r.scheduler->FindClip(faded)->fadeEnd, 12.0f);

  // Behind a loop nothing can queue; the handle is used up all the same.
  const int32_t loop = r.Play(kC, 0, 0, true);
  EXPECT_EQ(r.Play(kB, 0, -1.0f), -1);
  // The refused Play took loop + 1, so the next successful one gets loop + 2.
  EXPECT_EQ(r.Play(kB), loop + 2);
}

TEST(XSAnimScheduler, StoppingAndHandles) {
  Rig r;
  const int32_t a = r.Play(kA);
  const int32_t later = r.Play(kC, 0, 5.0f);
  // -2 drops the pending clips and leaves the active ones, while -1 further down drops both.
  // Either way the result is 0; only stopping a handle that is still scheduled gives 1.
  EXPECT_EQ(r.scheduler->Stop(-2), 0);
  EXPECT_TRUE(r.scheduler->IsScheduled(a));
  EXPECT_FALSE(r.scheduler->IsScheduled(later));
  EXPECT_TRUE(r.scheduler->SetLoop(a, true));
  EXPECT_TRUE(r.scheduler->FindClip(a)->Loops());
  EXPECT_FALSE(r.scheduler->SetLoop(later, true));
  r.At(0.5f);
  EXPECT_EQ(r.scheduler->Stop(a), 1);
  // Stop clears the weight itself, with no Update in between.
  EXPECT_EQ(r.Weight(kA), 0.0f);
  EXPECT_EQ(r.scheduler->Stop(a), 0);
  EXPECT_FALSE(r.scheduler->IsScheduled(-1)) << "no entry answers to a failed play";
  r.Play(kA);
  r.Play(kC, 0, 3.0f);
  r.At(0.6f);
  EXPECT_EQ(r.scheduler->Stop(-1), 0);
  EXPECT_TRUE(r.scheduler->GetActiveClips().empty());
  EXPECT_TRUE(r.scheduler->GetPendingClips().empty());
  EXPECT_EQ(r.Weight(kA), 0.0f);
  EXPECT_EQ(r.scheduler->Play(kF + 1, false, false, false, 0, 1, 0), -1) << "a clip the library does not hold";

  // Handles are 16 bits: the counter wraps at 65536.
  Rig fresh;
  for (uint32_t i = 0; i < 65536; ++i) {
    const int32_t h = fresh.Play(kC);
    ASSERT_EQ(h, static_cast<int32_t>(i));
    // Stopping each clip at once keeps the schedule empty, so no live entry holds handle 0 when
    // the counter comes round to it.
    fresh.scheduler->Stop(h);
  }
  EXPECT_EQ(fresh.Play(kC), 0);
}

TEST(XSAnimScheduler, DegenerateClipsEndInsteadOfHanging) {
  Rig r;
  // A looping clip of no length would wrap for ever: it stops looping and ends.
  const int32_t e = r.Play(kE, 0, 0, true);
  r.At(1.0f);
  EXPECT_FALSE(r.scheduler->IsScheduled(e));
  EXPECT_EQ(r.scene.probe->GetValue(), 4.0f) << "its end pose";
  // Speed 0: the clip never ends, and stays at its first frame.
  const int32_t a = r.Play(kA, 0, 0, false, false, 0.0f);
  // The end lies duration / speed after the start, and 10 / 0 is infinite in floating point.
  EXPECT_TRUE(std::isinf(r.scheduler->FindClip(a)->end));
  r.At(1e6f);
  EXPECT_TRUE(r.scheduler->IsActive(a));
  EXPECT_EQ(r.scene.probe->GetValue(), 1.0f);
  float remaining = 0;
  // True, unlike for a loop: the clip does not loop, its remaining time is just infinite.
  EXPECT_TRUE(r.scheduler->GetRemainingTime(&remaining));
  EXPECT_TRUE(std::isinf(remaining));
}

TEST(XSAnimScheduler, AFadeOverClipsThatDoNotOverlapEachOtherReplacesThem) {
  Rig r;
  const int32_t a = r.Play(kA);
  const int32_t c = r.Play(kC);
  // Clip f drives both attributes and so overlaps a and c, which share none with each other.
  const int32_t f = r.Play(kF, 1.0f);
  EXPECT_EQ(r.State(f), ScheduledClipInfo::kFadingIn);
  r.At(0.25f);
  // Only a quarter of the 1 s blend has passed, yet the first Update drops both old clips and puts
  // f fully on.
  EXPECT_FALSE(r.scheduler->IsScheduled(a));
  EXPECT_FALSE(r.scheduler->IsScheduled(c));
  EXPECT_EQ(r.State(f), ScheduledClipInfo::kOn);
  EXPECT_EQ(r.Weight(kF), 1.0f);
  EXPECT_EQ(r.scene.probe->GetOther(), 6.0f);
}

TEST(XSAnimScheduler, PendingClipsStartAtTheirTime) {
  Rig r;
  const int32_t c = r.Play(kC, 0, 2.0f);
  r.At(1.0f);
  EXPECT_FALSE(r.scheduler->IsActive(c));
  EXPECT_TRUE(r.scheduler->IsScheduled(c));
  // The start time is inclusive: at exactly 2.0 the clip is active and its value is already
  // written.
  r.At(2.0f);
  EXPECT_TRUE(r.scheduler->IsActive(c));
  EXPECT_EQ(r.scene.probe->GetOther(), 3.0f);
  EXPECT_EQ(Make<XAnimScheduler>()->Update(), ZEL_E_FAIL) << "no instance";
}

}  // namespace
