// What the HUD's aim markers and the girder button show around element 6's hide and the weapon
// panel, in the headless match of the buttons and labels tests: the crosshair record, the aim
// dots' instance and the buttons' displayed state, not only the element bits.
#include <gtest/gtest.h>

#include "HudControlsFixture.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Weapons/Weapon.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "Xrm/XMeshInstance.h"

namespace {

using HudTest::HudControlsWorld;

class HudAimAndPanelTest : public HudControlsWorld {
 protected:
  Vunk& Soldier() { return *M().soldier; }
  bool CrosshairUp() { return Labels().items[HudLabels::kCrosshairItem].active != 0; }
  bool DotsUp() { return Labels().dots && Labels().dots->IsVisible(); }
};

TEST_F(HudAimAndPanelTest, HidingElementSixOutsideTheAimRangeLeavesTheCrosshairAndDotsUp) {
  struct Case {
    float aim;
    bool up;  // the crosshair and the dots stay after the hide
  } cases[] = {{120.0f, true}, {-100.0f, true}, {30.0f, false}, {-94.0f, false}};
  M().Hold(kWeaponBazooka, 0.0f, 0.0f, Weapon::kFacingRight, 0.0f);
  for (const Case& c : cases) {
    Hud().ShowElement(6);
    ASSERT_TRUE(CrosshairUp()) << c.aim;
    Labels().dots->SetVisible(true);
    Soldier().SetAim(c.aim);
    Hud().HideElement(6);
    EXPECT_FALSE(Hud().IsElementShown(6)) << c.aim;
    EXPECT_EQ(CrosshairUp(), c.up) << c.aim;
    EXPECT_EQ(DotsUp(), c.up) << c.aim;
    // A tick of the HUD keeps what the hide left.
    Tick();
    EXPECT_EQ(CrosshairUp(), c.up) << c.aim;
    EXPECT_EQ(DotsUp(), c.up) << c.aim;
    Hud().HideElement(6);
  }
}

TEST_F(HudAimAndPanelTest, ClosingTheWeaponPanelShowsTheGirderButtonOfASetBitThenElementTwelve) {
  // Element 17 on its own records its bit: the girder button stays down.
  Hud().ShowElement(17);
  ASSERT_TRUE(Hud().IsElementShown(17));
  EXPECT_EQ(Button(HudMan::kGirderButton).state, 0);
  Hud().ShowElement(0);
  ASSERT_TRUE(Hud().IsWeaponPanelOpen());
  EXPECT_EQ(Button(HudMan::kGirderButton).state, 0);
  EXPECT_FALSE(Hud().IsElementShown(12));
  Hud().HideElement(0);
  EXPECT_FALSE(Hud().IsWeaponPanelOpen());
  EXPECT_EQ(Button(HudMan::kGirderButton).state, 1);
  EXPECT_TRUE(Hud().IsElementShown(12));

  // Without the bit the panel brings no girder button.
  Hud().HideElement(17);
  ASSERT_EQ(Button(HudMan::kGirderButton).state, 0);
  Hud().ShowElement(0);
  Hud().HideElement(0);
  EXPECT_EQ(Button(HudMan::kGirderButton).state, 0);
}

TEST_F(HudAimAndPanelTest, TheStrikeButtonUpFollowsTheStrikeSideOfTheWeaponManager) {
  // Nothing in the HUD raises a strike button by its element: one is raised as the HUD raises a
  // button, and each tick then shows the one of the pair the strike's side asks for.
  HudControls& controls = const_cast<HudControls&>(Controls());
  controls.buttons[HudMan::kStrikeLeftButton].Raise(controls.style);
  for (const bool fromRight : {false, true, false}) {
    M().weapons->SetStrikeFromRight(fromRight);
    Tick();
    EXPECT_EQ(Button(HudMan::kStrikeLeftButton).state, fromRight ? 1 : 0) << fromRight;
    EXPECT_EQ(Button(HudMan::kStrikeRightButton).state, fromRight ? 0 : 1) << fromRight;
    const XResourceInstance* left = Button(HudMan::kStrikeLeftButton).GetVariant(controls.style);
    EXPECT_EQ(left && left->IsVisible(), fromRight) << fromRight;
  }
}

}  // namespace
