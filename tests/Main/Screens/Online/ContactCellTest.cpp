// The contact cell on the screen that shows one: its placement at two sizes, names shown as they
// stand (in the cell and in the invite panel), only the first avatar drawn, the records it
// refuses and the grid's factory for its type, the empty cell, and the invite panel it opens (and
// cannot open with every panel slot taken).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ContactScreensKit.h"
#include "VunksVUD/Screens/Online/ContactCellScreen.h"
#include "VunksVUD/Screens/Online/Q7_Contact_GridItem.h"
#include "VunksVUD/Screens/Online/Q7_InviteFriendsPanel.h"
#include "VunksVUD/Screens/Q7_CreditsScreen.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_AvatarIcon.h"
#include "VunksVUD/Ui/Q7_StaticText.h"

namespace OnlineScreensTest {
namespace {

using FrontEndHarness::UiWorld;

// An avatar id the table does not hold.
uint8_t MissingAvatarId() {
  for (uint32_t id = 255; id > 0; --id)
    if (FindAvatarIndex(static_cast<uint8_t>(id)) < 0) return static_cast<uint8_t>(id);
  return 0;
}

TEST(ContactCell, PlacesTheAvatarAndTheNameFromTheCellsSizeAtEachSize) {
  WithOnlineScreens([](OnlineScreens& o) {
    ContactKit::Open(o, {ContactKit::Bob()});
    Q7_Contact_GridItem* cell = ContactKit::Cell(o);
    ASSERT_NE(cell, nullptr);
    struct Size {
      float w, h;
    };
    for (const Size s : {Size{400, 100}, Size{300, 60}}) {
      SCOPED_TRACE(s.w);
      cell->SetSize(s.w, s.h);
      o.ui.Frames(2);
      ASSERT_EQ(cell->GetWidth(), s.w);
      const FrontEndHarness::WindowInfo box = UiWorld::Info(cell);
      const FrontEndHarness::WindowInfo pic = UiWorld::Info(cell->GetAvatarIcon());
      const FrontEndHarness::WindowInfo name = UiWorld::Info(cell->GetNameText());
      const float centreX = (box.left + box.right) / 2, centreY = (box.top + box.bottom) / 2;
      EXPECT_NEAR(box.right - box.left, s.w, 0.01);
      // A square of 0.84 cell heights, 0.08 cell heights inside the left end, centred vertically.
      EXPECT_NEAR(pic.right - pic.left, 0.84f * s.h, 0.01);
      EXPECT_NEAR(pic.top - pic.bottom, 0.84f * s.h, 0.01);
      EXPECT_NEAR(pic.left - box.left, 0.08f * s.h, 0.01);
      EXPECT_NEAR((pic.top + pic.bottom) / 2, centreY, 0.01);
      // Half the cell wide, 0.9 of it high, centred 0.0625 cell widths right of the centre.
      EXPECT_NEAR(name.right - name.left, 0.5f * s.w, 0.01);
      EXPECT_NEAR(name.top - name.bottom, 0.9f * s.h, 0.01);
      EXPECT_NEAR((name.left + name.right) / 2 - centreX, 0.0625f * s.w, 0.01);
      EXPECT_NEAR((name.top + name.bottom) / 2, centreY, 0.01);
    }
    // A cell of 400 x 100: an avatar of 84 x 84 8 inside, the name 200 x 90 centred 25 right.
    const Q7_Contact_GridItem::Places p = Q7_Contact_GridItem::Arrange(400, 100);
    EXPECT_FLOAT_EQ(p.avatarSide, 84);
    EXPECT_FLOAT_EQ(p.avatarX - p.avatarSide / 2, -200 + 8);
    EXPECT_FLOAT_EQ(p.nameWidth, 200);
    EXPECT_FLOAT_EQ(p.nameHeight, 90);
    EXPECT_FLOAT_EQ(p.nameX, 25);
  });
}

TEST(ContactCell, ShowsTheNameAsItStandsAndOnlyTheFirstAvatar) {
  struct Case {
    const char* name;
    std::string shown;
  };
  // 41 three-byte characters are 123 bytes; one more cannot fit in 124 and is left out whole.
  std::string wide;
  for (int i = 0; i < 42; ++i) wide += "\xE2\x82\xAC";
  const std::vector<Case> cases = {
      {"FEText.Yes", "FEText.Yes"},                             // a text key's look is no key
      {"%COL(255,0,0)%Eve", "%%COL(255,0,0)%%Eve"},             // markup escaped: no colour change
      {wide.c_str(), wide.substr(0, 123)},                      // cut on a character boundary
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    OnlineOptions options;
    options.texts = {{"FEText.Yes", "Yes"}};
    WithOnlineScreens(
        [&](OnlineScreens& o) {
          Player who{ContactKit::kBobGuid, c.name, {5, 6, 7}};
          ContactKit::Open(o, {who});
          Q7_Contact_GridItem* cell = ContactKit::Cell(o);
          ASSERT_NE(cell, nullptr);
          ASSERT_NE(cell->GetNameText(), nullptr);
          EXPECT_EQ(std::string(cell->GetNameText()->GetText().c_str()), c.shown);
          EXPECT_EQ(cell->GetAvatar(1), 6);
          EXPECT_EQ(cell->GetAvatar(2), 7);
          Q7_AvatarIcon* icon = cell->GetAvatarIcon();
          ASSERT_NE(icon, nullptr);
          const uint32_t row = static_cast<uint32_t>(FindAvatarIndex(5));
          for (uint32_t layer = 0; layer < 3; ++layer) {
            EXPECT_EQ(icon->GetLayerGraphic(layer), GetAvatarLayerGraphic(row, layer));
            EXPECT_EQ(icon->GetLayerAlignment(layer), GetAvatarLayerAlignment(row, layer));
            EXPECT_FLOAT_EQ(icon->GetLayerScale(layer), GetAvatarLayerScale(row, layer));
          }
          // The invite panel shows the name the same way.
          ASSERT_NE(cell->OpenInvitePanel(), kScreenIndex_None);
          o.ui.Frames(2);
          const std::vector<BaseWindow*> name = ContactKit::Children(ContactKit::Panel(o), "userNameText");
          ASSERT_EQ(name.size(), 1u);
          ASSERT_NE(Q7_StaticText::Cast(name[0]), nullptr);
          EXPECT_EQ(std::string(Q7_StaticText::Cast(name[0])->GetText().c_str()), c.shown);
        },
        options);
  }
}

TEST(ContactCell, AnAvatarIdTheTableLacksShowsTheNoAvatarPicture) {
  WithOnlineScreens([](OnlineScreens& o) {
    const uint8_t missing = MissingAvatarId();
    ASSERT_LT(FindAvatarIndex(missing), 0);
    ContactKit::Open(o, {{ContactKit::kBobGuid, "bob", {missing, 1, 2}}});
    Q7_Contact_GridItem* cell = ContactKit::Cell(o);
    ASSERT_NE(cell, nullptr);
    Q7_AvatarIcon* icon = cell->GetAvatarIcon();
    ASSERT_NE(icon, nullptr);
    for (uint32_t layer = 0; layer < 3; ++layer) {
      EXPECT_EQ(icon->GetLayerGraphic(layer), 203);  // kGraphicID_NoAvatar
      EXPECT_EQ(icon->GetLayerAlignment(layer), 0u);
      EXPECT_FLOAT_EQ(icon->GetLayerScale(layer), 1.0f);
    }
  });
}

TEST(ContactCell, RefusesABadRecordAndIsWhatTheGridMakesForItsType) {
  WithOnlineScreens([](OnlineScreens& o) {
    ContactKit::Open(o, {});
    ContactCellScreen* screen = ContactKit::Screen(o);
    ASSERT_NE(screen, nullptr);
    GridList* grid = screen->GetGrid();
    ASSERT_NE(grid, nullptr);
    const uint32_t cells = Q7_Contact_GridItem::StaticClass()->GetInstanceCount();

    GridItemStruct_Contact orphan;  // no parent grid
    orphan.contactName = "bob";
    GridItemStruct_Text other;  // another grid type, with a parent
    other.owner = grid;
    EXPECT_FALSE(Q7_Contact_GridItem::Create(nullptr));
    EXPECT_FALSE(Q7_Contact_GridItem::Create(&orphan));
    EXPECT_FALSE(Q7_Contact_GridItem::Create(&other));
    EXPECT_EQ(Q7_Contact_GridItem::StaticClass()->GetInstanceCount(), cells) << "no cell was made";

    GridItemStruct_Contact made;
    made.name = "contact1";
    made.contactName = "cid";
    made.contactGuid = ContactKit::kCidGuid;
    ZelPtr<BaseGridItem> item = grid->CreateItem(&made);
    Q7_Contact_GridItem* cell = Q7_Contact_GridItem::Cast(item.Get());
    ASSERT_NE(cell, nullptr) << "grid type 13 makes a contact cell";
    EXPECT_EQ(std::string(cell->GetContactGuid().c_str()), ContactKit::kCidGuid);
    EXPECT_EQ(std::string(cell->GetContactName().c_str()), "cid");
    EXPECT_EQ(grid->GetItemCount(), 2u);
  });
}

TEST(ContactCell, WithoutFriendsTheCellIsEmptyAndItsPressOpensNothing) {
  WithOnlineScreens([](OnlineScreens& o) {
    ContactKit::Open(o, {});
    Q7_Contact_GridItem* cell = ContactKit::Cell(o);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->GetContactGuid().IsEmpty());
    EXPECT_EQ(std::string(cell->GetNameText()->GetText().c_str()), "");
    ASSERT_TRUE(o.Click(ContactCellScreen::kCellName));
    o.ui.Frames(10);
    EXPECT_EQ(ContactKit::Panel(o), nullptr);
    EXPECT_EQ(o.friends.GetErrorState(), 0) << "no friend was looked up past the list's end";
  });
}

TEST(ContactCell, ItsPressOpensTheInvitePanelForItsContactAndWithEverySlotTakenNothing) {
  WithOnlineScreens([](OnlineScreens& o) {
    ContactKit::Open(o, {ContactKit::Bob()});
    ASSERT_TRUE(o.Click(ContactCellScreen::kCellName));
    o.ui.Frames(10);
    Q7_InviteFriendsPanel* panel = ContactKit::Panel(o);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(std::string(panel->GetContactGuid().c_str()), ContactKit::kBobGuid);
    EXPECT_EQ(std::string(panel->GetContactName().c_str()), "bob");
    EXPECT_TRUE(panel->HasPanelFlag(BasePanel::kShown | BasePanel::kShowing));

    // The other nine slots filled with more of the same; the eleventh finds none.
    Q7_Contact_GridItem* cell = ContactKit::Cell(o);
    ASSERT_NE(cell, nullptr);
    for (int i = 0; i < 9; ++i) EXPECT_NE(cell->OpenInvitePanel(), kScreenIndex_None);
    const uint32_t panels = Q7_InviteFriendsPanel::StaticClass()->GetInstanceCount();
    EXPECT_EQ(ContactKit::Screen(o)->GetFirstFreePanelIndex(), kScreenIndex_None);
    EXPECT_EQ(cell->OpenInvitePanel(), kScreenIndex_None);
    EXPECT_EQ(Q7_InviteFriendsPanel::StaticClass()->GetInstanceCount(), panels) << "nothing made, nothing shown";
  });
}

}  // namespace
}  // namespace OnlineScreensTest
