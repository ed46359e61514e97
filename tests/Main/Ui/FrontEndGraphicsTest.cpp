// The front end's graphics by id: the back button, the weapon icons' backdrops and delay mark,
// and the weapon icons, each with its identifier and the sprite set it is drawn from.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "VunksVUD/Ui/FrontEndGraphics.h"

namespace {

TEST(FrontEndGraphicsTest, EachHeldIdGivesItsIdentifierAndSpriteSetAndOthersGiveGraphicZero) {
  const struct {
    int32_t id;
    const char* name;
    const char* resource;
  } cases[] = {
      {15, "kGraphicID_Back", "BackButton"},
      {54, "kGraphicID_WeaponIconBackdrop", "WeaponIconBackdrop"},
      {57, "kGraphicID_WeaponDelayIcon", "WeaponDelayIcon"},
      {58, "kGraphicID_AirStrikeIcon", "AirStrikeIcon"},
      {81, "kGraphicID_GrenadeLauncherIcon", "GrenadeLauncherIcon"},
      {106, "kGraphicID_UziIcon", "UziIcon"},
      // Not held: graphic 0.
      {-1, "kGraphicID_WIP", "WIP"},
      {14, "kGraphicID_WIP", "WIP"},
      {107, "kGraphicID_WIP", "WIP"},
      {390, "kGraphicID_WIP", "WIP"},
  };
  for (const auto& c : cases) {
    const FrontEndGraphic* g = GetFrontEndGraphic(c.id);
    ASSERT_NE(g, nullptr) << c.id;
    EXPECT_STREQ(g->name, c.name) << c.id;
    EXPECT_STREQ(g->resourceName, c.resource) << c.id;
  }
  // Every weapon icon (58-106) is its own graphic with a sprite set of its own.
  std::set<std::string> resources;
  for (int32_t id = 58; id <= 106; ++id) {
    const FrontEndGraphic* g = GetFrontEndGraphic(id);
    EXPECT_EQ(g->id, id);
    resources.insert(g->resourceName);
  }
  EXPECT_EQ(resources.size(), 49u);
}

}  // namespace
