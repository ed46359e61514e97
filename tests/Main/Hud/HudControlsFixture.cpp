/*
 * Builds sprite sets and meshes in memory, loads them as one bundle and runs the match's HUD over
 * them on a clock that moves only when a test writes it. Set-up fixes the display and the clock
 * first, then loads the bundle, then starts the match and initialises its HUD again. Tear-down
 * runs the other way, so the match ends while its resources and held clock are still in place.
 */
#include "HudControlsFixture.h"

#include <algorithm>

#include "VunksVUD/Hud/HudControls.h"
#include "VunksVUD/Ui/FrontEndGraphics.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "XBase/ZelTime.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshDescriptor.h"
#include "XrmBundleWriter.h"
#include "XrmMeshContent.h"
#include "XrmTemplates.h"

namespace HudTest {

namespace {
constexpr const char* kBundle = "HudControlResources";
}  // namespace

uint64_t HudControlsWorld::s_Clock = 0;

void LoadControlResources(const std::vector<std::string>& leave) {
  UnloadControlResources();
  // Names must match exactly; with an empty leave list everything is made.
  const auto wanted = [&](const char* name) { return std::find(leave.begin(), leave.end(), name) == leave.end(); };
  // These pointers keep the descriptors alive until the load below, which is handed only raw
  // pointers to them.
  std::vector<ZelPtr<XBaseResourceDescriptor>> made;
  std::vector<std::string> sprites = {"Dpad", "NinjaRopeArrow", "JetpackArrow", "power_icon", "HUD2", "HUD3D"};
  // Buttons may share a picture or have none, so null names and names already listed are skipped.
  for (const HudButtonRecord& r : HudControls::kButtons)
    for (const char* name : {r.spriteA, r.spriteB})
      if (name && std::find(sprites.begin(), sprites.end(), name) == sprites.end()) sprites.emplace_back(name);
  for (int32_t w = 0; w < static_cast<int32_t>(kNumWeaponIds); ++w)
    sprites.emplace_back(GetFrontEndGraphic(static_cast<int32_t>(GetWeaponIconId(w)))->resourceName);
  for (const std::string& name : sprites)
    if (wanted(name.c_str())) made.emplace_back(XrmTest::MakeSpriteSet(name.c_str(), 16, 16).Get());
  const auto mesh = [&](const char* name, std::vector<XMeshClip> clips, std::vector<XMeshLocator> locators) {
    if (!wanted(name)) return;
    ZelPtr<XMeshDescriptor> d = XrmTest::MakeDescriptor<XMeshDescriptor>(name);
    XrmTest::SetMeshContent(d.Get(), clips, locators);
    made.emplace_back(d.Get());
  };
  mesh("ButtonLocator", {{XString("On"), 0.6f}, {XString("Off"), 0.2f}}, {{XString("locator1")}});
  mesh("PaperArrow", {{XString("PlayArrow"), 1.0f}}, {{XString("arrow")}});
  mesh("Dots", {{XString("Default"), 0.5f}}, {{XString("dot1")}});
  std::vector<XBaseResourceDescriptor*> all;
  for (auto& d : made) all.push_back(d.Get());
  ASSERT_EQ(XrmTest::LoadDescriptors(kBundle, all), ZEL_OK);
}

void UnloadControlResources() {
  if (XGraphicalResourceManager* grm = XrmTest::Grm()) grm->UnloadBundle(kBundle);
}

void HudControlsWorld::SetUp() {
  // The design display, as every HUD test of the program: the commentary keeps the line offset
  // it measured first for the rest of the run.
  SetDisplayWidth(480.0f);
  SetDisplayHeight(320.0f);
  s_Clock = 5000;
  // The lambda captures nothing, which is why the clock it reads is a static member.
  ZelSetClockOverride([] { return s_Clock; });
  LoadControlResources();
  MatchWorld::SetUp();
  ASSERT_NE(HudMan::GetInstance(), nullptr);
  Hud().Initialize();
  Hud().ShowAll();
}

void HudControlsWorld::TearDown() {
  MatchWorld::TearDown();
  UnloadControlResources();
  ZelSetClockOverride(nullptr);
  SetDisplayWidth(480.0f);
  SetDisplayHeight(320.0f);
}

// Tick(3) from 1000 makes one logic update at 1020, then three graphics updates of 20 ms; Tick(0)
// draws nothing. The engine clock stays put, so a test moves s_Clock itself.
void HudControlsWorld::Tick(uint32_t graphics) {
  now += 20;
  Hud().LogicUpdate(now);
  for (uint32_t i = 0; i < graphics; ++i) Hud().GraphicUpdate(20);
}

}  // namespace HudTest
