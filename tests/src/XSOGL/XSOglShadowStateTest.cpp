// The GL shadow state: only differences reach GL, units beyond those in use are turned off, the
// target rules of a unit, and the unit count read at initialisation.
#include <gtest/gtest.h>

#include "XSOglRecorder.h"

using namespace XSOglTest;
using F = XglFunction;

namespace {

// Picks out the four calls that turn a capability or a client array on or off. A flush may also
// select units or set pointers, and those calls must not count as a change of state.
bool IsSwitch(const Call& c) {
  return c.function == F::Enable || c.function == F::Disable || c.function == F::EnableClientState ||
         c.function == F::DisableClientState;
}

// The first flush sends three client arrays: vertex, colour and the texture coordinates of unit 0.
// Clear then empties only the call list, so the second flush meets the shadow state the first one
// left.
TEST(XSOglShadowState, ASecondFlushOfTheSameStateMakesNoSwitch) {
  Recorder gl;
  XglSetUnitsInUse(1);
  XglSetTextureTarget(GL_TEXTURE_2D);
  XglSetDesiredArray(XglState::kVertex, true);
  XglSetDesiredArray(XglState::kColor, true);
  XglEnableTexCoordArray();
  XglFlush();
  EXPECT_EQ(gl.CountWith(F::Enable, GL_TEXTURE_2D), 1u);
  EXPECT_EQ(gl.Count(F::EnableClientState), 3u);
  gl.Clear();
  XglFlush();
  for (const Call& c : gl.calls) EXPECT_FALSE(IsSwitch(c)) << gl.Names();
}

TEST(XSOglShadowState, UnitsPastThoseInUseAreTurnedOff) {
  Recorder gl;
  XglSetUnitsInUse(2);
  // Targets and texture coordinate arrays go to the selected unit, so both selectors move with u.
  // The loop ends with unit 1 selected in both.
  for (uint32_t u = 0; u < 2; ++u) {
    XglSetActiveTexture(u);
    XglSetClientActiveTexture(u);
    XglSetTextureTarget(GL_TEXTURE_2D);
    XglEnableTexCoordArray();
  }
  XglFlush();
  // One bit per unit: 3 is units 0 and 1.
  EXPECT_EQ(gl.texOn, 3u);
  gl.Clear();
  // Only the count changes here. Unit 1 still has its target and array requested, so the count
  // alone must make the flush turn them off.
  XglSetUnitsInUse(1);
  XglFlush();
  // Unit 1's target went off while unit 1 was active, and its array with client unit 1.
  uint32_t active = 0, client = 0;
  size_t targetsOff = 0, arraysOff = 0;
  // A Disable call does not say which unit it acts on, so the loop replays the selecting calls
  // that precede it. Both trackers start at 0, so the selection of unit 1 has to be among the
  // calls of this flush.
  for (const Call& c : gl.calls) {
    if (c.function == F::ActiveTexture) active = static_cast<uint32_t>(c.args[0]) - GL_TEXTURE0;
    if (c.function == F::ClientActiveTexture) client = static_cast<uint32_t>(c.args[0]) - GL_TEXTURE0;
    if (c.function == F::Disable && c.args[0] == GL_TEXTURE_2D) {
      EXPECT_EQ(active, 1u);
      ++targetsOff;
    }
    if (c.function == F::DisableClientState && c.args[0] == GL_TEXTURE_COORD_ARRAY) {
      EXPECT_EQ(client, 1u);
      ++arraysOff;
    }
  }
  EXPECT_EQ(targetsOff, 1u) << gl.Names();
  EXPECT_EQ(arraysOff, 1u);
  EXPECT_EQ(gl.texOn, 1u);
  // Unit 1 was selected before the flush and had to be selected to be turned off, yet both
  // selectors must end at 0.
  EXPECT_EQ(XglGetActiveTexture(), 0u);
  EXPECT_EQ(XglGetClientActiveTexture(), 0u);
}

TEST(XSOglShadowState, UnitTargetRules) {
  constexpr uint8_t k1 = XglState::kTarget1D, k2 = XglState::kTarget2D, k3 = XglState::kTarget3D,
                    kC = XglState::kTargetCube;
  // One row gives the mask GL is taken to have, the mask wanted and the exact switches in order:
  // the new target goes on first, then others go off from 1D up to the cube map.
  struct Case {
    uint8_t current, desired;
    std::vector<std::pair<F, GLenum>> calls;
  };
  const Case cases[] = {
      {0, kC, {{F::Enable, GL_TEXTURE_CUBE_MAP}}},
      {k1 | k2, kC, {{F::Enable, GL_TEXTURE_CUBE_MAP}, {F::Disable, GL_TEXTURE_1D}, {F::Disable, GL_TEXTURE_2D}}},
      {0, k3, {{F::Enable, GL_TEXTURE_3D}}},
      {k3, k2, {{F::Enable, GL_TEXTURE_2D}, {F::Disable, GL_TEXTURE_3D}}},
      {k1, k2, {{F::Enable, GL_TEXTURE_2D}}},  // a lower target may stay on below a higher one
      {k2 | k3, k1, {{F::Enable, GL_TEXTURE_1D}, {F::Disable, GL_TEXTURE_2D}, {F::Disable, GL_TEXTURE_3D}}},
      {kC | k2, 0, {{F::Disable, GL_TEXTURE_2D}, {F::Disable, GL_TEXTURE_CUBE_MAP}}},
      {kC, k2, {{F::Enable, GL_TEXTURE_2D}, {F::Disable, GL_TEXTURE_CUBE_MAP}}},
      {kC, k3 | kC, {}},
      {k2, k2, {}},
  };
  for (const Case& c : cases) {
    Recorder gl;
    XglState* s = XglCurrentState();
    // The masks are written straight into the shadow state, so a row can start from a mix of
    // targets. A new Recorder per row keeps rows apart.
    s->currentUnits[0] = c.current;
    s->desiredUnits[0] = c.desired;
    XglFlushUnitTargets(0);
    std::vector<std::pair<F, GLenum>> seen;
    for (const Call& call : gl.calls)
      if (IsSwitch(call)) seen.emplace_back(call.function, static_cast<GLenum>(call.args[0]));
    EXPECT_EQ(seen, c.calls) << "current " << int{c.current} << " desired " << int{c.desired};
    // The stored mask must equal the request, even where GL got fewer switches: going from 1D to
    // 2D sends no Disable for 1D, and asking for 3D beside an enabled cube map sends nothing.
    EXPECT_EQ(s->currentUnits[0] & XglState::kTargetMask, c.desired);
  }
}

TEST(XSOglShadowState, InitTakesTheUnitCountWithinOneToEight) {
  // Counts of 0 and -3 are raised to 1, 12 is cut to 8, and 4 is kept.
  for (auto [offered, taken] : {std::pair{0, 1}, std::pair{-3, 1}, std::pair{4, 4}, std::pair{12, 8}}) {
    Recorder gl(offered);
    EXPECT_EQ(XglGetUnitCount(), static_cast<uint32_t>(taken)) << offered;
  }
}

// These calls are not filtered against the shadow state: enabling blending twice gives two calls,
// and a texture target that was never on is still disabled. An index without a GL enum, such as
// 29, answers 0.
TEST(XSOglShadowState, CapabilitiesAlwaysReachGL) {
  Recorder gl;
  XglEnable(kXglBlend);
  XglEnable(kXglBlend);
  XglDisable(kXglTexture2D);
  EXPECT_EQ(gl.CountWith(F::Enable, GL_BLEND), 2u);
  EXPECT_EQ(gl.CountWith(F::Disable, GL_TEXTURE_2D), 1u);
  EXPECT_EQ(XglCapabilityEnum(26), static_cast<GLenum>(GL_SCISSOR_TEST));
  EXPECT_EQ(XglCapabilityEnum(29), 0u);
}

TEST(XSOglShadowState, ErrorChecksReadEveryPendingErrorInTheDebugBuild) {
  Recorder gl;
  gl.errors = {GL_INVALID_ENUM, GL_INVALID_VALUE};
  // The count is compared as a difference, so errors counted earlier do not matter.
  const uint32_t before = XglErrorCount();
  XGL_CHECK("XSOglShadowStateTest");
#ifdef NDEBUG
  EXPECT_EQ(gl.Count(F::GetError), 0u) << "nothing in Release";
  EXPECT_EQ(XglErrorCount(), before);
#else
  EXPECT_EQ(XglErrorCount(), before + 2);
  EXPECT_TRUE(gl.errors.empty());
  // Two reads return the queued errors and the third finds none, which ends the loop without being
  // counted.
  EXPECT_EQ(gl.Count(F::GetError), 3u) << "read until GL has none";
#endif
}

}  // namespace
