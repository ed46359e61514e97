// The HUD's on-screen buttons in the headless match: the picture each style shows, the icons'
// alpha under external controllers, the fuse number, the magnet and strike pairs, the highlight
// clips, the drop-item button on the rope, the pad's and buttons' layout, and the movement
// controls missing from the bundle.
#include <gtest/gtest.h>

#include <cmath>

#include "HudControlsFixture.h"
#include "Support/LogCapture.h"
#include "VunksVUD/Framework/FrameworkHooks.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "XInput/DisplayMetrics.h"
#include "XSAnim/XPaperClipInstance.h"

namespace {

using HudTest::HudControlsWorld;

std::string NameOf(const XResourceInstance* instance) {
  return instance && instance->GetDescriptor() ? instance->GetDescriptor()->GetName() : "";
}

bool Shown(const XResourceInstance* instance) { return instance && instance->IsVisible(); }

uint32_t g_Method = 1;
uint32_t ScriptedMethod(uint32_t) { return g_Method; }

class HudButtonsTest : public HudControlsWorld {
 protected:
  void SetUp() override {
    HudControlsWorld::SetUp();
    m_Hooks = GetFrameworkHooks();
  }
  void TearDown() override {
    SetFrameworkHooks(m_Hooks);
    HudControlsWorld::TearDown();
  }
  // The active pad's input method is the case's.
  void ScriptInputMethod() {
    FrameworkHooks hooks = m_Hooks;
    hooks.getInputMethod = &ScriptedMethod;
    SetFrameworkHooks(hooks);
  }
  FrameworkHooks m_Hooks{};
  Vunk& Current() { return *M().vunks->GetCurrentVunk(); }
  // The setting buttons' shared place around a display point, 40 x 40 pixels.
  void PlaceSettingButtonsAt(float x, float y) {
    IHudInputView::ButtonRect groups[IHudInputView::kButtonGroups] = {};
    const float w = GetDisplayWidth(), h = GetDisplayHeight();
    groups[4] = {x / w, y / h, 40.0f / w, 40.0f / h};
    Hud().SetButtonLayout(groups, IHudInputView::kButtonGroups);
  }
  // The current Vunk on the ninja rope with no weapon of its own, last its last weapon.
  void OnTheRope(int32_t last) {
    Vunk& v = Current();
    v.SelectWeapon(last);
    v.SetWeapon(kWeaponNone);
    v.SetUtility(kWeaponRope);
    v.SetState(Vunk::kStateNinjaRope);
  }
};

TEST_F(HudButtonsTest, TheStyleChoosesWhichPictureAButtonShows) {
  // The drop-item button is the one ShowElement puts up: on a Vunk flying its jet pack.
  Current().SetState(Vunk::kStateJetPack);
  for (const uint32_t style : {HudButton::kStylePad, HudButton::kStyleTouch}) {
    Hud().HideElement(16);
    Hud().SetButtonStyle(style);
    Hud().ShowElement(16);
    const HudButton& drop = Button(HudMan::kDropItemButton);
    EXPECT_EQ(drop.state, 1);
    const XSpriteSetInstance* pad = drop.GetVariant(HudButton::kStylePad);
    const XSpriteSetInstance* touch = drop.GetVariant(HudButton::kStyleTouch);
    EXPECT_EQ(NameOf(pad), "DropItemArrowJoypad");
    EXPECT_EQ(NameOf(touch), "DropItemArrow");
    EXPECT_EQ(Shown(pad), style == HudButton::kStylePad) << style;
    EXPECT_EQ(Shown(touch), style == HudButton::kStyleTouch) << style;
  }
  // The fuse button's record: with the pad style "FuseJoypad", never "FuseButton".
  HudButton fuse;
  fuse.Create("FuseButton", "FuseJoypad", HudButton::kNumber, 3);
  fuse.Raise(HudButton::kStylePad);
  EXPECT_TRUE(Shown(fuse.GetVariant(HudButton::kStylePad)));
  EXPECT_FALSE(Shown(fuse.GetVariant(HudButton::kStyleTouch)));
  EXPECT_TRUE(Shown(fuse.GetNumberText()));
  fuse.Lower();
  EXPECT_FALSE(Shown(fuse.GetVariant(HudButton::kStylePad)) || Shown(fuse.GetNumberText()) || Shown(fuse.GetLocator()));
}

TEST_F(HudButtonsTest, SwitchingTheStyleReselectsTheWeaponsButtonsPictureAndIconAtOnce) {
  HudButton weapons;
  weapons.Create("WeaponsButton", nullptr, HudButton::kIcon, 2);
  weapons.SetRect(100.0f, 100.0f, 80.0f, 80.0f);
  weapons.Raise(HudButton::kStyleTouch);
  weapons.SetIcon(kWeaponBazooka, HudButton::kStyleTouch);
  ASSERT_NE(weapons.GetIcon(), nullptr);
  EXPECT_EQ(NameOf(weapons.GetIcon()), "BazookaIcon");
  EXPECT_EQ(weapons.GetIcon()->GetScale()->x, 0.75f);
  EXPECT_FLOAT_EQ(weapons.GetIcon()->GetPosition()->y, 100.0f - 0.02f * 80.0f);
  EXPECT_EQ(weapons.GetIcon()->GetSizes()[0].x, 40.0f);
  const XSpriteSetInstance* icon = weapons.GetIcon();
  weapons.SetIcon(kWeaponBazooka, HudButton::kStylePad);  // the same icon: kept, made larger
  EXPECT_EQ(weapons.GetIcon(), icon);
  EXPECT_EQ(weapons.GetIcon()->GetScale()->x, 0.75f * 1.5f);
  weapons.ShowVariant(HudButton::kStylePad);  // no pad picture: nothing shows but the icon
  EXPECT_FALSE(Shown(weapons.GetVariant(HudButton::kStyleTouch)));
  for (const int32_t removed : {-1, 48}) {
    weapons.SetIcon(kWeaponGrenade, HudButton::kStyleTouch);
    weapons.SetIcon(removed, HudButton::kStyleTouch);
    EXPECT_EQ(weapons.GetIcon(), nullptr) << removed;
  }
  // Through the HUD: the weapons button is down, and the style switch leaves its pictures so.
  Hud().SetButtonStyle(HudButton::kStylePad);
  EXPECT_EQ(Hud().GetButtonStyle(), HudButton::kStylePad);
  EXPECT_FALSE(Shown(Button(HudMan::kWeaponsButton).GetVariant(HudButton::kStyleTouch)));
}

TEST_F(HudButtonsTest, TheIconsThinOverAVunkUnderExternalControllersOnly) {
  const XVector3 at = Current().GetPosition();
  PlaceSettingButtonsAt(at.x, at.y);
  OnTheRope(kWeaponBazooka);
  Hud().ShowElement(16);
  ScriptInputMethod();
  const struct {
    uint32_t method;
    bool covered;
    uint8_t alpha;
  } cases[] = {
      // Methods 0, 1 and 7 leave the icon as it is (opaque white when made).
      {1, true, 255}, {0, true, 255}, {7, false, 255}, {2, true, 130}, {6, true, 130}, {2, false, 210}, {6, false, 210},
  };
  for (const auto& c : cases) {
    PlaceSettingButtonsAt(c.covered ? at.x : at.x + 200.0f, at.y);
    g_Method = c.method;
    Tick();
    const HudButton& drop = Button(HudMan::kDropItemButton);
    ASSERT_NE(drop.GetIcon(), nullptr) << c.method;
    // Only the external controllers' methods (2 to 6) look for a Vunk under the buttons.
    EXPECT_EQ(drop.coversVunk, c.covered && c.method >= 2 && c.method <= 6 ? 1 : 0) << c.method;
    EXPECT_EQ(const_cast<XSpriteSetInstance*>(drop.GetIcon())->GetColors()[0].a, c.alpha)
        << "method " << c.method << (c.covered ? " covered" : " clear");
  }
}

TEST_F(HudButtonsTest, TheDropItemButtonShowsTheWeaponToDropToAndGoesWhenThatIsTheRope) {
  OnTheRope(kWeaponGrenade);
  ASSERT_EQ(Current().GetWeapon(), kWeaponNone);
  Hud().ShowElement(16);
  Tick();
  EXPECT_TRUE(Hud().IsElementShown(16));
  EXPECT_EQ(Button(HudMan::kDropItemButton).iconWeapon, kWeaponGrenade);
  EXPECT_TRUE(Shown(Button(HudMan::kDropItemButton).GetIcon()));

  // A weapon taken out on the rope makes the rope the last weapon; then it is put away.
  ASSERT_TRUE(Current().SelectWeapon(kWeaponGrenade));
  Current().SetWeapon(kWeaponNone);
  ASSERT_EQ(Current().GetWeapon(), kWeaponNone);
  ASSERT_EQ(Current().GetLastWeapon(), kWeaponRope);
  Tick();
  EXPECT_FALSE(Hud().IsElementShown(16));
  EXPECT_EQ(Button(HudMan::kDropItemButton).state, 0);
  EXPECT_FALSE(Shown(Button(HudMan::kDropItemButton).GetIcon()));
}

TEST_F(HudButtonsTest, TheFuseNumberAndTheMagnetButtonsFollowTheWeaponManager) {
  // The fuse number a displayed fuse button shows.
  const struct {
    int32_t weapon;
    int32_t fuse;
    int32_t shown;
  } fuses[] = {{kWeaponGrenade, 3, 3}, {kWeaponClusterBomb, 5, 5}, {kWeaponBananaBomb, 1, 1},
               {kWeaponGrenade, 6, 0}, {kWeaponBazooka, 3, 0}, {kWeaponNone, 2, 0}};
  for (const auto& c : fuses) EXPECT_EQ(HudMan::GetFuseNumber(c.weapon, c.fuse), c.shown) << c.weapon << " " << c.fuse;
  // The magnets come up with the weapon panel's close; the polarity picks which one shows.
  Hud().ShowElement(15);
  ASSERT_TRUE(Current().SelectWeapon(kWeaponElectromagnet));
  for (const bool polarity : {false, true}) {
    if ((M().weapons->GetMagnetMode() != 0) != polarity) M().weapons->CycleWeaponOption(0);
    ASSERT_EQ(M().weapons->GetMagnetMode() != 0, polarity);
    Hud().EnterWeaponPanelMode();
    Hud().LeaveWeaponPanelMode();
    Tick();
    EXPECT_EQ(Button(HudMan::kMagnetAttractButton).state, polarity ? 0 : 1) << polarity;
    EXPECT_EQ(Button(HudMan::kMagnetRepelButton).state, polarity ? 1 : 0) << polarity;
    EXPECT_EQ(Shown(Button(HudMan::kMagnetRepelButton).GetVariant(HudButton::kStyleTouch)), polarity);
  }
}

TEST_F(HudButtonsTest, AHighlightPlaysOnOnceLoopingAndOffOnceAndOtherElementsOnlyRecordIt) {
  const HudButton& fire = Button(HudMan::kFireButton);
  XMeshInstance* locator = const_cast<XMeshInstance*>(fire.GetLocator());
  ASSERT_NE(locator, nullptr);
  XPaperClipInstance* clips = locator->GetPaperClipInstance();
  ASSERT_NE(clips, nullptr);
  Hud().SetButtonHighlight(13, true);
  EXPECT_EQ(clips->GetCurrentClip(), static_cast<uint32_t>(fire.onClip));
  locator->Update(0.3f);
  const float time = clips->GetLocalTime();
  EXPECT_GT(time, 0.0f);
  Hud().SetButtonHighlight(13, true);  // no change: "On" is not started again
  EXPECT_EQ(clips->GetLocalTime(), time);
  locator->Update(1.0f);  // past its length: it loops
  EXPECT_TRUE(locator->IsAnimPlaying(fire.highlightClip));
  Hud().SetButtonHighlight(13, false);
  EXPECT_EQ(clips->GetCurrentClip(), static_cast<uint32_t>(fire.offClip));
  locator->Update(0.5f);  // past its length: once (it stops at the update after)
  locator->Update(0.0f);
  EXPECT_FALSE(locator->IsAnimPlaying(fire.highlightClip));
  EXPECT_FALSE(Hud().IsButtonHighlighted(13));
  // Element 20 (the jet-pack arrows) has no button: only its byte.
  Hud().SetButtonHighlight(20, true);
  EXPECT_TRUE(Hud().IsButtonHighlighted(20));
  Hud().SetButtonHighlight(29, true);
  EXPECT_FALSE(Hud().IsButtonHighlighted(29));
}

// The translator gives the layout every tick: a button already placed at that rectangle
// leaves its parts alone, while a new rectangle or a new icon is placed at once.
TEST_F(HudButtonsTest, AButtonGivenItsRectangleAgainLeavesItsPartsAndANewOneOrIconMovesThem) {
  HudButton b;
  b.Create("WeaponsButton", nullptr, HudButton::kIcon, 2);
  b.SetRect(100.0f, 100.0f, 80.0f, 80.0f);
  b.SetIcon(kWeaponBazooka, HudButton::kStyleTouch);
  XSpriteSetInstance* variant = b.GetVariant(HudButton::kStyleTouch);
  ASSERT_NE(variant, nullptr);
  ASSERT_NE(b.GetIcon(), nullptr);
  EXPECT_EQ(variant->GetSizes()[0].x, 40.0f);
  // A mark on the placed parts survives the same rectangle given again.
  variant->EditSizes()[0].x = 7.0f;
  b.SetRect(100.0f, 100.0f, 80.0f, 80.0f);
  EXPECT_EQ(variant->GetSizes()[0].x, 7.0f);
  b.SetRect(100.0f, 100.0f, 60.0f, 80.0f);
  EXPECT_EQ(variant->GetSizes()[0].x, 30.0f);
  EXPECT_EQ(b.GetIcon()->GetSizes()[0].x, 30.0f);
  // Another icon at the same rectangle is placed there.
  b.SetIcon(kWeaponGrenade, HudButton::kStyleTouch);
  ASSERT_NE(b.GetIcon(), nullptr);
  EXPECT_EQ(b.GetIcon()->GetSizes()[0].x, 30.0f);
  EXPECT_FLOAT_EQ(b.GetIcon()->GetPosition()->y, 100.0f - 0.02f * 80.0f);
  // So is a button made again, and one whose scale changed.
  b.Create("WeaponsButton", nullptr, HudButton::kIcon, 2);
  ASSERT_NE(b.GetLocator(), nullptr);
  EXPECT_FLOAT_EQ(b.GetLocator()->GetPosition()->x, 100.0f);
  b.scale = 2.0f;
  b.SetRect(100.0f, 100.0f, 60.0f, 80.0f);
  EXPECT_FLOAT_EQ(b.GetLocator()->GetScale()->x, 2.0f);
}

TEST_F(HudButtonsTest, ThePadAndTheButtonsTakeTheTranslatorsLayout) {
  SetDisplayWidth(1024.0f);
  SetDisplayHeight(768.0f);
  Hud().SetDpadLayout(0.1f, 0.2f, 1.5f);
  EXPECT_FLOAT_EQ(Controls().dpadX, 102.4f);
  EXPECT_FLOAT_EQ(Controls().dpadY, 153.6f);
  EXPECT_FLOAT_EQ(Controls().dpadScale, 0.6375f);
  ASSERT_NE(Controls().dpad, nullptr);
  EXPECT_FLOAT_EQ(Controls().dpad->GetPosition()->x, 102.4f);
  EXPECT_FLOAT_EQ(Controls().dpad->GetScale()->z, 0.6375f);

  // Groups in the translator's order: weapons, fire, jump, backflip, fuse.
  IHudInputView::ButtonRect groups[IHudInputView::kButtonGroups];
  for (uint32_t g = 0; g < IHudInputView::kButtonGroups; ++g)
    groups[g] = {0.1f * static_cast<float>(g + 1), 0.5f, 0.05f, 0.1f};
  Hud().SetButtonLayout(groups, IHudInputView::kButtonGroups);
  const auto x = [&](HudMan::Button b) { return Button(b).x; };
  const struct {
    HudMan::Button button;
    uint32_t group;
  } cases[] = {{HudMan::kWeaponsButton, 0}, {HudMan::kUndoButton, 0},        {HudMan::kFireButton, 1},
               {HudMan::kPlaceVunkButton, 1}, {HudMan::kJumpButton, 2},     {HudMan::kConfirmButton, 2},
               {HudMan::kBackflipButton, 3}, {HudMan::kFuseButton, 4},      {HudMan::kGirderButton, 4},
               {HudMan::kMagnetAttractButton, 4}, {HudMan::kMagnetRepelButton, 4}, {HudMan::kStrikeLeftButton, 4},
               {HudMan::kStrikeRightButton, 4}, {HudMan::kDropItemButton, 4}, {HudMan::kRandomPlaceButton, 4}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(x(c.button), 102.4f * static_cast<float>(c.group + 1)) << c.button;
    EXPECT_FLOAT_EQ(Button(c.button).y, 384.0f) << c.button;
    EXPECT_FLOAT_EQ(Button(c.button).width, 51.2f) << c.button;
    EXPECT_FLOAT_EQ(Button(c.button).height, 76.8f) << c.button;
  }
  // The variants are half the button's size; the fuse number follows its button.
  EXPECT_FLOAT_EQ(Button(HudMan::kFuseButton).GetVariant(HudButton::kStyleTouch)->GetSizes()[0].x, 25.6f);
  EXPECT_FLOAT_EQ(Button(HudMan::kFuseButton).GetNumberText()->GetPosition()->x, 512.0f - 0.05f * 51.2f);
  EXPECT_FLOAT_EQ(Button(HudMan::kFuseButton).GetNumberText()->GetScale()->x, 0.69f * 51.2f);
  SetDisplayWidth(480.0f);
  SetDisplayHeight(320.0f);
}

TEST_F(HudButtonsTest, TheMovementControlsMissingFromTheBundleAreSkippedWithOneLineEach) {
  // The pad and arrows as set up: hidden, placed by the display.
  ASSERT_NE(Controls().ropeArrows, nullptr);
  XSpriteSetInstance* rope = const_cast<XSpriteSetInstance*>(Controls().ropeArrows.Get());
  EXPECT_FALSE(rope->IsVisible());
  EXPECT_FLOAT_EQ(rope->GetPositions()[1].x, 480.0f - 0.15f * 320.0f);
  EXPECT_FLOAT_EQ(rope->GetRotations()[2], 2.0f * 3.14159265f);
  EXPECT_EQ(rope->GetColors()[0].a, 128);
  XSpriteSetInstance* jet = const_cast<XSpriteSetInstance*>(Controls().jetpackArrows.Get());
  ASSERT_NE(jet, nullptr);
  EXPECT_FLOAT_EQ(jet->GetSizes()[0].x, -0.1f * 320.0f);

  HudTest::LoadControlResources({"Dpad", "NinjaRopeArrow", "JetpackArrow", "Dots"});
  VunksTest::LogCapture log;
  Hud().Initialize();
  Hud().ShowAll();
  for (const char* name : {"\"Dpad\"", "\"NinjaRopeArrow\"", "\"JetpackArrow\"", "\"Dots\""})
    EXPECT_EQ(log.Count(name), 1u) << name;
  EXPECT_EQ(Controls().dpad, nullptr);
  // Everything that uses them goes on without them.
  Hud().SetDpadLayout(0.5f, 0.5f, 1.0f);
  Hud().SetMoveControlsShown(true, true);
  Hud().SetMoveControlsShown(false, false);
  Hud().ShowElement(6);
  Hud().HideElement(6);
  Tick(2);
}

}  // namespace
