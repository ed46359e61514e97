// The multiplayer base's choice of team: only the user's teams are listed, where the selection
// lands, which saved team applying stores, and that no user team leaves the current team alone
// (the option row showing "----"). Team names are shown as typed, never looked up as keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OlderMenusFixture.h"
#include "VunksVUD/Ui/EditMenuItem.h"
#include "VunksVUD/Ui/LimitedSizeText.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/ScrolledMenu.h"

namespace {

using namespace OlderMenus;

struct Team {
  const char* name;
  uint32_t control;
};

// The screen opened over the teams, with a box whose menu gets the team row.
struct Multi : Older {
  Multi(World& world, const std::vector<Team>& teams, uint32_t current) : Older(world) {
    for (const Team& t : teams) AddTeam(t.name, t.control);
    save->SetCurrentTeamIndex(current);
    screen = Open<BaseMultiPlayerScreen>();
    if (!screen) return;
    ZelPtr<BaseWindow> made = screen->AddTitledListBox(-1, "Teams", {0, 0, 0}, 400, 100);
    box = dynamic_cast<ListBox*>(made.Get());
    if (box) item = screen->AddTeamItem(box->GetMenu());
    ui.Frames(2);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    const TextIdList* list = screen->GetTeamNames();
    for (uint32_t i = 0; list && i < list->GetCount(); ++i) names.emplace_back(list->GetText(i));
    return names;
  }
  BaseMultiPlayerScreen* screen = nullptr;
  ListBox* box = nullptr;
  OptionMenuItem* item = nullptr;
};

TEST(BaseMultiPlayerScreen, OnlyUserTeamsAreListedAndTheSelectionLandsAsTheTeamsLie) {
  const std::vector<Team> teams = {{"Reds", 0}, {"Robots", 1}, {"Blues", 0}, {"Droids", 2}};
  const struct {
    uint32_t current;
    int32_t selected;
    const char* shown;
  } cases[] = {
      {0, 0, "Reds"},   // the current team itself
      {2, 1, "Blues"},  // the current team itself
      {1, 0, "Reds"},   // a computer team: the user team listed before it
      {3, 1, "Blues"},  // a computer team: the user team listed before it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.current);
    WithFrontEnd([&](World& w) {
      Multi m(w, teams, c.current);
      ASSERT_TRUE(m.item);
      EXPECT_EQ(m.Names(), (std::vector<std::string>{"Reds", "Blues"}));
      EXPECT_EQ(m.screen->GetCurrentTeam(), c.current);
      EXPECT_EQ(m.screen->GetSelectedEntry(), c.selected);
      EXPECT_EQ(std::string(m.item->GetValueText()->GetText().c_str()), c.shown);
      EXPECT_EQ(m.item->GetName(), "Team");
    });
  }
  // A computer team before any user team: the clamp puts the selection on the last name.
  WithFrontEnd([](World& w) {
    Multi m(w, {{"Robots", 1}, {"Reds", 0}, {"Blues", 0}}, 0);
    ASSERT_TRUE(m.item);
    EXPECT_EQ(m.screen->GetSelectedEntry(), 1);
  });
}

TEST(BaseMultiPlayerScreen, ApplyingStoresTheFirstSavedTeamOfTheName) {
  WithFrontEnd([](World& w) {
    Multi m(w, {{"Robots", 1}, {"Twins", 0}, {"Twins", 0}, {"Blues", 0}}, 2);
    ASSERT_TRUE(m.item);
    EXPECT_EQ(m.screen->GetSelectedEntry(), 1);  // the second "Twins"
    m.screen->ApplyTeamItem();
    EXPECT_EQ(m.save->GetCurrentTeamIndex(), 1u);
    m.item->SelectNext();
    m.screen->ApplyTeamItem();
    EXPECT_EQ(m.save->GetCurrentTeamIndex(), 3u);
  });
}

TEST(BaseMultiPlayerScreen, WithoutAUserTeamTheRowShowsDashesAndApplyingKeepsTheIndex) {
  WithFrontEnd([](World& w) {
    Multi m(w, {{"Robots", 1}, {"Droids", 1}}, 1);
    ASSERT_TRUE(m.item);
    EXPECT_TRUE(m.Names().empty());
    EXPECT_EQ(std::string(m.item->GetValueText()->GetText().c_str()), "----");
    m.screen->ApplyTeamItem();
    EXPECT_EQ(m.save->GetCurrentTeamIndex(), 1u);
  });
  // No names built yet.
  WithFrontEnd([](World& w) {
    Older o(w);
    o.AddTeam("Reds", 0);
    o.save->SetCurrentTeamIndex(7);
    auto* screen = o.Open<BaseMultiPlayerScreen>();
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->GetTeamNames());
    screen->ApplyTeamItem();
    EXPECT_EQ(o.save->GetCurrentTeamIndex(), 7u);
  });
}

TEST(BaseMultiPlayerScreen, TeamNamesShowAsTyped) {
  WithFrontEnd([](World& w) {
    Texts texts;
    Texts::Add("FEText.Yes", "Yes");
    Multi m(w, {{"FEText.Yes", 0}, {"100%COL(255,0,0)% Red", 0}}, 0);
    ASSERT_TRUE(m.item);
    EXPECT_EQ(std::string(m.item->GetValueText()->GetText().c_str()), "FEText.Yes");
    m.item->SelectNext();
    EXPECT_EQ(std::string(m.item->GetValueText()->GetText().c_str()), "100%COL(255,0,0)% Red");
    EXPECT_TRUE(m.item->HasLiteralValues());
  });
}

}  // namespace
