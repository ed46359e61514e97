// The animation instance: binding by node path, the targets the flag bits select, blending by
// weighted sum, normalised sum and maximum, active attributes, one descriptor call per field,
// time mappings and the end pose of a clip.
#include <gtest/gtest.h>

#include "XSAnim/XAnimInstance.h"
#include "XSAnimSamples.h"
#include "XSAnimTestClasses.h"

using namespace XSAnimTest;

namespace {

using Scene = ProbeScene;

// Plays small hand-built clip libraries on a sample scene and reads the outcome from the scene's
// own objects, whose probe also counts how often each field is written. The usual path is the same
// throughout: build a library, hand it to a new instance, bind the instance to a root, set clip
// weights, then update. NewInstance covers the first part only and leaves the binding to the
// caller, since several tests need it to fail or bind to a shape instead. Weights start at zero,
// so an update writes nothing until a test sets one.
ZelPtr<XAnimInstance> NewInstance(IXAnimClipLibrary* library) {
  ZelPtr<XAnimInstance> instance = Make<XAnimInstance>();
  instance->SetClipLibrary(library);
  return instance;
}

// One clip per entry of values, each holding the constant values of the probe's Value and
// Other; the attributes carry the flags given.
ZelPtr<XAnimClipLibrary> ProbeLibrary(uint16_t valueFlags, uint16_t otherFlags,
                                      const std::vector<std::pair<float, float>>& values) {
  std::vector<ClipDef> clips;
  for (size_t c = 0; c < values.size(); ++c) {
    std::string name("clip");
    // One character is appended, so the names stay clip0 to clip9 for up to ten entries.
    name += static_cast<char>('0' + c);
    // A single key makes the channel constant at every time, which keeps the blend tests
    // independent of the clock. The leading 0 and 1 are attribute numbers: Value first, then
    // Other.
    clips.push_back({name, 1.0f, {{0, 1, {Key(0, values[c].first)}}, {1, 1, {Key(0, values[c].second)}}}});
  }
  return BuildLibrary(
      "Probe", {{"Probe", XSAnimProbe::kValueField, 0, valueFlags}, {"Probe", XSAnimProbe::kOtherField, 0, otherFlags}},
      clips);
}

TEST(XSAnimInstance, WithEveryWeightZeroNothingIsWritten) {
  Scene s;
  ZelPtr<XAnimClipLibrary> library = ProbeLibrary(0, 0, {{1, 2}, {3, 4}});
  ZelPtr<XAnimInstance> instance = NewInstance(library);
  ASSERT_EQ(instance->Bind(s.g.root), ZEL_OK);
  // Having nothing to write is not a failure: the update still reports success.
  EXPECT_EQ(instance->Update(), ZEL_OK);
  EXPECT_EQ(s.probe->valueWrites, 0u);
  EXPECT_EQ(s.probe->otherWrites, 0u);
}

// Each case gives the two probe fields different flags, so one update shows two ways of blending
// the same clips.
TEST(XSAnimInstance, NormalisedPlainAndMaximumBlends) {
  struct Case {
    const char* what;
    uint16_t valueFlags, otherFlags;
    std::vector<std::pair<float, float>> clips;  // each clip of weight 0.5 unless weights given
    std::vector<float> weights;
    float value, other;
  };
  // A plain field gets the sum of weight × value; a normalised one is then divided by the weight
  // sum. One clip of value 4 and weight 0.5 gives 2 plain and 2 / 0.5 = 4 normalised. Maximum
  // compares the values without their weights: 3 and 5 give 5, and with normalising the divisor is
  // the first clip's 0.5 alone, hence 10. In the last case 0.25 × 2 + 0.75 × 8 = 6.5 stays as it
  // is, because the weights add up to 1.
  const Case cases[] = {
      {"one clip: normalised keeps the value, plain halves it", kAttributeNormalised, 0, {{4, 4}}, {0.5f}, 4, 2},
      {"maximum takes the larger value; the weight sum counts the first clip only",
       kAttributeMaximum,
       kAttributeMaximum | kAttributeNormalised,
       {{3, 3}, {5, 5}},
       {0.5f, 0.5f},
       5,
       10},
      {"maximum starts from 0", kAttributeMaximum, 0, {{-2, 1}}, {1.0f}, 0, 1},
      {"two plain clips add", 0, kAttributeNormalised, {{2, 2}, {4, 8}}, {0.25f, 0.75f}, 3.5f, 6.5f},
  };
  for (const Case& c : cases) {
    // A new scene for each case, so no value or write count carries over from the case before.
    Scene s;
    ZelPtr<XAnimClipLibrary> library = ProbeLibrary(c.valueFlags, c.otherFlags, c.clips);
    ZelPtr<XAnimInstance> instance = NewInstance(library);
    ASSERT_EQ(instance->Bind(s.g.root), ZEL_OK) << c.what;
    for (uint32_t i = 0; i < c.weights.size(); ++i) instance->SetClipWeight(i, c.weights[i]);
    ASSERT_EQ(instance->Update(), ZEL_OK) << c.what;
    EXPECT_FLOAT_EQ(s.probe->GetValue(), c.value) << c.what;
    EXPECT_FLOAT_EQ(s.probe->GetOther(), c.other) << c.what;
  }
}

// The set of active attributes is kept between updates and worked out anew only when a weight
// turns from zero to non-zero or back. The test makes the kept set visible by changing a channel
// flag behind the instance's back.
TEST(XSAnimInstance, OnlyAChangeBetweenZeroAndNonZeroRefreshesTheActiveAttributes) {
  Scene s;
  ZelPtr<XAnimClipLibrary> library = ProbeLibrary(0, 0, {{4, 6}});
  ZelPtr<XAnimInstance> instance = NewInstance(library);
  ASSERT_EQ(instance->Bind(s.g.root), ZEL_OK);
  instance->Update();
  ASSERT_EQ(s.probe->valueWrites, 0u);
  // -0.0 has a bit set: it is a weight, and the attributes it drives become active.
  instance->SetClipWeight(0, -0.0f);
  instance->Update();
  EXPECT_EQ(s.probe->valueWrites, 1u);

  instance->SetClipWeight(0, 0.3f);
  instance->Update();
  EXPECT_FLOAT_EQ(s.probe->GetOther(), 1.8f);
  // Other's channel stops contributing. From 0.3 to 0.7 the active attributes are not worked
  // out again, so Other is still written, with what its channel no longer delivers (0).
  (*library->GetChannels(0))[1].flags &= static_cast<uint16_t>(~kAnimChannelMustContribute);
  instance->SetClipWeight(0, 0.7f);
  // Taken after the weight change and before the update, so the difference is the number of writes
  // of that one update.
  const uint32_t before = s.probe->otherWrites;
  instance->Update();
  EXPECT_EQ(s.probe->otherWrites, before + 1);
  EXPECT_EQ(s.probe->GetOther(), 0.0f);
  // Value's channel still contributes: 4 × 0.7 = 2.8.
  EXPECT_FLOAT_EQ(s.probe->GetValue(), 2.8f);
}

TEST(XSAnimInstance, BindingSearchesEachPathOnceAndMarksItsTargets) {
  Scene s;
  // Set beforehand so that the check at the end can see the binding clear this bit, while it sets
  // 0x08000000.
  s.g.geometry->SetFlagWord(s.g.geometry->GetFlagWord() | 0x01000000u);
  // The attributes are listed out of order on purpose. The library sorts them by path, so "Arm"
  // becomes number 0, the two "Arm|Hand" entries 1 and 2, and "Probe" 3.
  ZelPtr<XAnimClipLibrary> library = BuildLibrary("Paths",
                                                  {{"Arm|Hand", kGeometryBoundBoxField, 0, kAttributeTargetGeometry},
                                                   {"Arm|Hand", kGeometryBoundBoxField, 1, kAttributeTargetGeometry},
                                                   {"Arm", kNodeBoundsField, 3, 0},
                                                   {"Probe", XSAnimProbe::kValueField, 0, 0}},
                                                  {{"clip", 1.0f, {{0, 1, {Key(0, 1)}}}}});
  ZelPtr<XSAnimCountingSearch> search = Make<XSAnimCountingSearch>();
  ZelPtr<XAnimInstance> instance = NewInstance(library);
  // The search action must be in place before Bind, which is where the paths are looked up.
  instance->SetSearchAction(search);
  ASSERT_EQ(instance->Bind(s.g.root), ZEL_OK);
  // "Arm" (1 search), "Arm|Hand" ("Arm", then the path below it: 2; once for both of its
  // attributes), "Probe" (1).
  EXPECT_EQ(search->runs, 4u);
  EXPECT_EQ(instance->GetRoot(), s.g.root.Get());
  EXPECT_EQ(instance->GetAttributeTarget(0), s.g.arm.Get());
  EXPECT_EQ(instance->GetAttributeTarget(1), s.g.geometry.Get());
  EXPECT_EQ(instance->GetAttributeTarget(2), s.g.geometry.Get());
  EXPECT_EQ(instance->GetAttributeTarget(3), s.probe.Get());
  // One past the last attribute yields null, not an error.
  EXPECT_EQ(instance->GetAttributeTarget(4), nullptr);
  for (XContainer* target : {static_cast<XContainer*>(s.g.geometry.Get()), static_cast<XContainer*>(s.probe.Get())}) {
    EXPECT_NE(target->GetFlagWord() & 0x08000000u, 0u);
    EXPECT_EQ(target->GetFlagWord() & 0x01000000u, 0u);
  }
}

// The instance is first bound successfully to one scene, so that each failing binding to another
// can show what it changes: the root stays with the first scene, while targets found before the
// failure already point into the second.
TEST(XSAnimInstance, AnAttributeThatCannotBeBoundFailsTheBinding) {
  Scene first;
  ZelPtr<XAnimClipLibrary> good = ProbeLibrary(0, 0, {{1, 1}});
  ZelPtr<XAnimInstance> instance = NewInstance(good);
  ASSERT_EQ(instance->Bind(first.g.root), ZEL_OK);

  struct Case {
    const char* what;
    AttributeDef failing;
  };
  // Each entry fails at a different stage: finding the node, stepping from it to its geometry or
  // colour set, or checking the field and component numbers.
  const Case cases[] = {
      {"a colour set the geometry lacks", {"Hand", kConstColorField, 0, kAttributeTargetColorSet}},
      {"a node the graph lacks", {"Foot", 0, 0, 0}},
      {"a path whose second name is missing", {"Arm|Foot", 0, 0, 0}},
      {"a geometry on a node that is no shape", {"Arm", 0, 0, kAttributeTargetGeometry}},
      {"a field index past the fields", {"Hand", 40, 0, 0}},
      {"an array field", {"Arm", 3, 0, 0}},  // Children
      {"a component beyond 32", {"Hand", kNodeBoundsField, 32, 0}},
  };
  for (const Case& c : cases) {
    Scene second;
    // Needed for the first case, whose colour set must be absent; the other cases do not depend on
    // it.
    second.g.geometry->SetColorSet(nullptr);
    // "Arm" sorts first and binds before the failing attribute.
    ZelPtr<XAnimClipLibrary> library =
        BuildLibrary("Bad", {{"Arm", kNodeBoundsField, 0, 0}, c.failing}, {{"clip", 1.0f, {{0, 1, {Key(0, 1)}}}}});
    ASSERT_NE(library->GetAttribute(0)->path, "Foot") << "the failing attribute sorts last";
    instance->SetClipLibrary(library);
    EXPECT_EQ(instance->Bind(second.g.root), ZEL_E_FAIL) << c.what;
    // The root is replaced only once every attribute is bound.
    EXPECT_EQ(instance->GetRoot(), first.g.root.Get()) << c.what;
    EXPECT_EQ(instance->GetAttributeTarget(0), second.g.arm.Get()) << c.what << ": what was bound stays bound";
  }
  // Without a library all three calls report failure, even though the root passed to Bind is a
  // valid one.
  ZelPtr<XAnimInstance> unbound = Make<XAnimInstance>();
  EXPECT_EQ(unbound->Bind(first.g.root), ZEL_E_FAIL) << "no library";
  EXPECT_EQ(unbound->Update(), ZEL_E_FAIL);
  EXPECT_EQ(unbound->ApplyClipEnd(0), ZEL_E_FAIL);
}

// Attributes of the same target and field are gathered into one descriptor call. The components
// they do not cover are filled from the field's current value, which is why the starting values
// below all differ.
TEST(XSAnimInstance, EachFieldIsWrittenOnceAndKeepsTheComponentsNotAnimated) {
  Scene s;
  const XBoundSphere bounds = {10, 20, 30, 40};
  s.g.arm->SetBounds(&bounds);
  const XColor4f color = {0.1f, 0.2f, 0.3f, 0.4f};
  s.g.colors->SetColor(&color);
  // Six attributes fall into three fields: two components of the bounds, one of the colour and all
  // three of the vector.
  ZelPtr<XAnimClipLibrary> library = BuildLibrary("Masks",
                                                  {{"Arm", kNodeBoundsField, 0, 0},
                                                   {"Arm", kNodeBoundsField, 2, 0},
                                                   {"Hand", kConstColorField, 3, kAttributeTargetColorSet},
                                                   {"Probe", XSAnimProbe::kVectorField, 0, 0},
                                                   {"Probe", XSAnimProbe::kVectorField, 1, 0},
                                                   {"Probe", XSAnimProbe::kVectorField, 2, 0}},
                                                  {{"clip",
                                                    1.0f,
                                                    {{0, 1, {Key(0, 1)}},
                                                     {1, 1, {Key(0, 3)}},
                                                     {2, 1, {Key(0, 0.5f)}},
                                                     {3, 1, {Key(0, 4)}},
                                                     {4, 1, {Key(0, 5)}},
                                                     {5, 1, {Key(0, 6)}}}}});
  ZelPtr<XAnimInstance> instance = NewInstance(library);
  ASSERT_EQ(instance->Bind(s.g.root), ZEL_OK);
  instance->SetClipWeight(0, 1.0f);
  ASSERT_EQ(instance->Update(), ZEL_OK);
  const XBoundSphere* b = s.g.arm->GetBounds();
  // Components 0 and 2 are animated and become 1 and 3; y and the radius keep 20 and 40.
  EXPECT_EQ(b->x, 1.0f);
  EXPECT_EQ(b->y, 20.0f);
  EXPECT_EQ(b->z, 3.0f);
  EXPECT_EQ(b->Radius, 40.0f);
  const XColor4f* c = s.g.colors->GetColor();
  EXPECT_EQ(c->r, 0.1f);
  EXPECT_EQ(c->b, 0.3f);
  EXPECT_EQ(c->a, 0.5f);
  EXPECT_EQ(s.probe->vectorWrites, 1u) << "three components, one call";
  EXPECT_EQ(s.probe->GetVector()->z, 6.0f);
}

// The paths are empty because the shape itself is the starting point, and the flags only choose
// between the shape, its geometry and its colour set. The normalised and maximum flags are set to
// show that this kind of binding ignores them.
TEST(XSAnimInstance, BindingToAShapeBlendsPlainSums) {
  Scene s;
  ZelPtr<XAnimClipLibrary> library =
      BuildLibrary("Shape",
                   {{"", kGeometryBoundBoxField, 0, kAttributeTargetGeometry | kAttributeNormalised},
                    {"", kConstColorField, 1, kAttributeTargetColorSet | kAttributeMaximum},
                    {"", kNodeBoundsField, 3, 0}},
                   {{"clip", 1.0f, {{0, 1, {Key(0, 4)}}, {1, 1, {Key(0, 6)}}, {2, 1, {Key(0, 8)}}}}});
  // Kept for comparison: unlike Bind, this call must leave the geometry's flag word untouched.
  const uint32_t flagsBefore = s.g.geometry->GetFlagWord();
  ZelPtr<XAnimInstance> instance = NewInstance(library);
  ASSERT_EQ(instance->BindToShape(s.g.hand), ZEL_OK);
  EXPECT_EQ(instance->GetRoot(), s.g.hand.Get());
  EXPECT_EQ(instance->GetAttributeTarget(2), s.g.hand.Get());
  EXPECT_EQ(s.g.geometry->GetFlagWord(), flagsBefore) << "no marks";
  instance->SetClipWeight(0, 0.5f);
  ASSERT_EQ(instance->Update(), ZEL_OK);
  // Plain sums throughout: 4 × 0.5 = 2, where normalising would give 4, then 6 × 0.5 = 3, where
  // maximum would give 6, and 8 × 0.5 = 4.
  EXPECT_EQ(s.g.geometry->GetBoundBox()->min_x, 2.0f);
  EXPECT_EQ(s.g.colors->GetColor()->g, 3.0f);
  EXPECT_EQ(s.g.hand->GetBounds()->Radius, 4.0f);
  EXPECT_EQ(instance->BindToShape(nullptr), ZEL_E_FAIL);
  // With the colour set gone, the second attribute has no target and the binding that worked
  // before now fails.
  s.g.geometry->SetColorSet(nullptr);
  EXPECT_EQ(instance->BindToShape(s.g.hand), ZEL_E_FAIL);
}

TEST(XSAnimInstance, TimeMappingsAndTheEndPose) {
  Scene s;
  // The clips drive different attributes: "a" moves Value along a line of slope 2, "b" holds Other
  // at 9. Each clip leaves the other one's attribute without a channel.
  ZelPtr<XAnimClipLibrary> library = BuildLibrary(
      "Times", {{"Probe", XSAnimProbe::kValueField, 0, 0}, {"Probe", XSAnimProbe::kOtherField, 0, 0}},
      {{"a", 2.0f, {{0, 1, {Key(0, 0, 0, 0, 1, 2), Key(2, 4, 1, 2)}}}}, {"b", 1.0f, {{1, 1, {Key(0, 9)}}}}});
  ZelPtr<XAnimInstance> instance = NewInstance(library);
  ASSERT_EQ(instance->Bind(s.g.root), ZEL_OK);
  instance->SetClipWeight(0, 1.0f);
  instance->SetTime(3.0f);
  instance->SetClipTime(0, -1.0f, 0.5f);  // local time 0.5 × 3 - 1 = 0.5
  ASSERT_EQ(instance->Update(), ZEL_OK);
  // Slope 2 at local time 0.5 gives 1. The mapping belongs to the clip alone, so the instance's
  // own time remains 3.
  EXPECT_NEAR(s.probe->GetValue(), 1.0f, 1e-5f);
  EXPECT_EQ(instance->GetTime(), 3.0f);

  // The end pose of "a" (weight 0) while "b" plays: a's last key, weights as they were, and
  // b's attribute written with the zero sums of the end pose.
  instance->SetClipWeight(0, 0.0f);
  instance->SetClipWeight(1, 1.0f);
  instance->Update();
  ASSERT_EQ(s.probe->GetOther(), 9.0f);
  // The end pose depends neither on the instance's time nor on the clip's weight, which is 0 here.
  ASSERT_EQ(instance->ApplyClipEnd(0), ZEL_OK);
  EXPECT_EQ(s.probe->GetValue(), 4.0f);
  EXPECT_EQ(s.probe->GetOther(), 0.0f);
  EXPECT_EQ(instance->GetClipState(0)->weight, 0.0f);
  EXPECT_EQ(instance->GetClipState(1)->weight, 1.0f);
  // The library has two clips, so index 2 has no state, and an end pose for clip 7 is refused.
  EXPECT_EQ(instance->GetClipState(2), nullptr);
  EXPECT_EQ(instance->ApplyClipEnd(7), ZEL_E_FAIL);
}

}  // namespace
