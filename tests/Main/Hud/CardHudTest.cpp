// The card HUD in the headless match on the 480 x 320 design display (no projection installed:
// a Vunk stands at its world point): the plate and its three faces, the slots filled from the
// played-card list for the team in play, the faces thinned behind a Vunk, the clicks and the
// show-cards key that ask for the cards-in-play overlay, and the manager without its plate.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MatchFixture.h"
#include "VunksVUD/Cards/CardTable.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Hud/CardHudMan.h"
#include "VunksVUD/Ui/CardsInPlayOverlay.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshDescriptor.h"
#include "Xrm/XMeshInstance.h"
#include "XrmBundleWriter.h"
#include "XrmMeshContent.h"
#include "XrmTemplates.h"

namespace {

using MatchTest::MatchWorld;

constexpr const char* kBundle = "CardHudResources";

// The plate with its three locators (unless plate is false) and the card face's locator.
void LoadCardResources(bool plate) {
  std::vector<ZelPtr<XBaseResourceDescriptor>> made;
  if (plate) {
    ZelPtr<XMeshDescriptor> d = XrmTest::MakeDescriptor<XMeshDescriptor>(CardHudMan::kPlateResource);
    XrmTest::SetMeshContent(d.Get(), {}, {{XString("Card01")}, {XString("Card02")}, {XString("Card03")}});
    made.emplace_back(d.Get());
  }
  ZelPtr<XMeshDescriptor> face = XrmTest::MakeDescriptor<XMeshDescriptor>(Q7_DrawCard::kLocatorResource);
  XrmTest::SetMeshContent(face.Get(), {{XString("In"), 0.3f}}, {{XString(Q7_DrawCard::kLocatorNode)}});
  made.emplace_back(face.Get());
  std::vector<XBaseResourceDescriptor*> all;
  for (auto& d : made) all.push_back(d.Get());
  ASSERT_EQ(XrmTest::LoadDescriptors(kBundle, all), ZEL_OK);
}

class CardHudTest : public MatchWorld {
 protected:
  void SetUp() override {
    SetDisplayWidth(480.0f);
    SetDisplayHeight(320.0f);
    LoadCardResources(withPlate);
    MatchWorld::SetUp();
    hud = static_cast<CardHudMan*>(TaskMan::CreateChildTask(M().root.Get(), CLSID_CardHudMan, "CardHudMan", "Test"));
    ASSERT_NE(hud, nullptr);
  }
  void TearDown() override {
    MatchWorld::TearDown();
    if (XGraphicalResourceManager* grm = XrmTest::Grm()) grm->UnloadBundle(kBundle);
  }
  CardHudElement& Slot(uint32_t i) { return *hud->GetElement(i); }
  void Update() {
    now += 20;
    hud->LogicUpdate(now);
    for (uint32_t i = 0; i < CardHudMan::kSlots; ++i) Slot(i).GraphicUpdate(now);
  }
  // The pad of a pointer release, pressed at (x0, y0) and let go at (x1, y1) in display points.
  static PadState Click(float x0, float y0, float x1, float y1) {
    const auto byte = [](float v, float size) {
      return static_cast<uint8_t>(static_cast<int8_t>(static_cast<int32_t>(std::lround(v * 256.0f / size - 127.0f))));
    };
    PadState pad;
    pad.released = CardHudMan::kPointerButton;
    pad.analogue[15] = byte(x0, 480.0f);
    pad.analogue[16] = byte(y0, 320.0f);
    pad.analogue[4] = byte(x1, 480.0f);
    pad.analogue[5] = byte(y1, 320.0f);
    return pad;
  }

  bool withPlate = true;
  CardHudMan* hud = nullptr;
  uint32_t now = 1000;
};

// A card in play for the slots.
class InPlayCard : public BaseCard {};

TEST_F(CardHudTest, ThePlateStandsTopLeftWithThreeFacesAndIsHiddenUntilShown) {
  EXPECT_EQ(CardHudMan::GetInstance(), hud);
  EXPECT_EQ(hud->GetUpdateType(), 6u);
  XMeshInstance* plate = hud->GetPlate();
  ASSERT_NE(plate, nullptr);
  EXPECT_FLOAT_EQ(plate->GetPosition()->x, 0.015f * 480.0f);
  EXPECT_FLOAT_EQ(plate->GetPosition()->y, 320.0f - 6.0f);
  EXPECT_FLOAT_EQ(plate->GetScale()->x, 1.3f * ScaleToDisplayY(0.528f));
  EXPECT_FLOAT_EQ(hud->GetAreaHeight(), 0.21f * 320.0f);
  EXPECT_FLOAT_EQ(hud->GetAreaWidth(), 1.9f * 0.21f * 320.0f);
  const char* locators[] = {"Card01", "Card02", "Card03"};
  for (uint32_t i = 0; i < CardHudMan::kSlots; ++i) {
    ASSERT_NE(hud->GetElement(i), nullptr) << i;
    EXPECT_EQ(Slot(i).GetUpdateType(), 6u);  // drawn in the graphics pass
    EXPECT_STREQ(Slot(i).GetAttach().c_str(), locators[i]);
    EXPECT_FLOAT_EQ(Slot(i).GetFaceHeight(), 80.0f);
    EXPECT_FLOAT_EQ(Slot(i).GetFaceWidth(), 63.4375f);
    EXPECT_EQ(Slot(i).GetView(), 1);
    EXPECT_TRUE(Slot(i).IsBlocked());
    EXPECT_FALSE(Slot(i).IsUsed());
    EXPECT_EQ(Slot(i).GetSlotCard(), -1);
    EXPECT_EQ(Slot(i).GetTeam(), -1);
    EXPECT_EQ(Slot(i).GetCard(), CardHudElement::kNoFace) << "empty until a card is set";
    EXPECT_FALSE(Slot(i).IsFaceVisible());
  }
  EXPECT_FALSE(hud->IsVisible());
  EXPECT_FALSE(plate->IsVisible());
  hud->SetVisible(true);
  EXPECT_TRUE(plate->IsVisible());
  for (uint32_t i = 0; i < CardHudMan::kSlots; ++i) EXPECT_TRUE(Slot(i).IsFaceVisible());
}

TEST_F(CardHudTest, TheSlotsShowTheCardsInEffectOfTheTeamInPlay) {
  hud->SetVisible(true);
  InPlayCard first, second, other;
  struct Expect {
    int32_t card;
    bool finished;
  };
  const auto check = [&](const std::vector<Expect>& want, const char* what) {
    Update();
    for (uint32_t i = 0; i < CardHudMan::kSlots; ++i) {
      EXPECT_EQ(Slot(i).GetSlotCard(), want[i].card) << what << " slot " << i;
      EXPECT_EQ(Slot(i).IsSlotFinished(), want[i].finished) << what << " slot " << i;
      // An empty slot keeps card 0 but draws no face (not card 0's unknown-card picture).
      const bool empty = want[i].card == kCardNoCard;
      EXPECT_EQ(Slot(i).GetCard(), empty ? CardHudElement::kNoFace : want[i].card) << what << " drawing " << i;
      EXPECT_EQ(!Slot(i).IsFaceEnabled(), want[i].finished) << what << " drawing " << i;
    }
  };
  check({{0, false}, {0, false}, {0, false}}, "no card");
  M().cards.PlayObject(other, kCardFastWalk, 1);
  check({{0, false}, {0, false}, {0, false}}, "another team's card");
  M().cards.PlayObject(first, kCardHealthBoost, 0, true);
  M().cards.PlayObject(second, kCardLowGravity, 0);
  check({{kCardHealthBoost, true}, {kCardLowGravity, false}, {0, false}}, "two cards, the first finished");
  M().teams.AdvanceToNextTeam();
  check({{kCardFastWalk, false}, {0, false}, {0, false}}, "the next team");
  // RefreshNow draws a change at once, without a graphics pass.
  M().teams.AdvanceToNextTeam();
  hud->RefreshNow();
  EXPECT_EQ(Slot(0).GetCard(), kCardHealthBoost);
  EXPECT_FALSE(Slot(0).HasPendingChanges());
}

TEST_F(CardHudTest, AVunkBehindThePlateThinsTheFacesOut) {
  Vunk& v = *M().soldier;
  v.SetPosition(XVector3{hud->GetPlateX() + 10.0f, hud->GetPlateY() - 10.0f, 0.0f}, true);
  Update();
  for (uint32_t i = 0; i < CardHudMan::kSlots; ++i) EXPECT_EQ(Slot(i).GetAlpha(), 80) << i;
  v.SetPosition(XVector3{240.0f, 100.0f, 0.0f}, true);
  Update();
  for (uint32_t i = 0; i < CardHudMan::kSlots; ++i) EXPECT_EQ(Slot(i).GetAlpha(), 255) << i;
}

TEST_F(CardHudTest, AClickThatStartsAndEndsOnThePlateAsksForTheOverlayOnlyWhileShown) {
  const float inX = hud->GetPlateX() + 20.0f, inY = hud->GetPlateY() - 20.0f;
  const struct {
    bool visible;
    PadState pad;
    uint32_t requests;
  } cases[] = {{true, Click(inX, inY, inX + 5.0f, inY - 5.0f), 1},
               {true, Click(inX, inY, 400.0f, 100.0f), 0},
               {true, Click(400.0f, 100.0f, inX, inY), 0},
               {false, Click(inX, inY, inX, inY), 0}};
  for (const auto& c : cases) {
    hud->SetVisible(c.visible);
    const uint32_t before = CardsInPlayOverlay::GetOpenRequests();
    hud->HandleInput(c.pad);
    EXPECT_EQ(CardsInPlayOverlay::GetOpenRequests() - before, c.requests) << c.visible;
  }
  // A press still held asks for nothing.
  hud->SetVisible(true);
  PadState held = Click(inX, inY, inX, inY);
  held.released = 0;
  held.down = CardHudMan::kPointerButton;
  const uint32_t before = CardsInPlayOverlay::GetOpenRequests();
  hud->HandleInput(held);
  EXPECT_EQ(CardsInPlayOverlay::GetOpenRequests(), before);
  EXPECT_FALSE(CardsInPlayOverlay::IsOpen());  // the overlay is not built: nothing is shown
}

class CardHudNoPlateTest : public CardHudTest {
 protected:
  void SetUp() override {
    withPlate = false;
    CardHudTest::SetUp();
  }
};

TEST_F(CardHudNoPlateTest, WithoutThePlateTheManagerRunsAndFindsNothingToChange) {
  EXPECT_EQ(hud->GetPlate(), nullptr);
  for (uint32_t i = 0; i < CardHudMan::kSlots; ++i) EXPECT_EQ(hud->GetElement(i), nullptr);
  EXPECT_EQ(hud->GetAreaWidth(), 0.0f);
  hud->SetVisible(true);
  hud->LogicUpdate(1020);
  hud->RefreshNow();
  EXPECT_FALSE(hud->IsOnPlate(0.0f, 0.0f));
}

}  // namespace
