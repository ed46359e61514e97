// The social-network friend picker over a generic screen, its friend list filled through the
// account facade's own reply parser: the letter cells in letter order with the first letter's
// names shown, the names under one letter in the facade's order and rebuilt alike, a pick and a
// back and what each hands the facade, a first letter outside the basic plane, the panel without
// the facade, where it stands shown and hidden, its controls and navigation, the records it
// refuses, and the shell's opener removing it once it is hidden.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "../TeamEditor/TeamEditorFixture.h"
#include "Support/NullAudioMan.h"
#include "Support/OnlineScreensFixture.h"
#include "VunksVUD/Data/VunksOSXFacebookWrapper.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Screens/Q7_FacebookFriendSelectionPanel.h"
#include "VunksVUD/Ui/BaseSliderControl.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/OptionsPanel.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/SliderControl.h"
#include "VunksVUD/Ui/TextButtonGridItem.h"

namespace OnlineScreensTest {
namespace {

using FrontEndHarness::UiWorld;
using FrontEndHarness::WindowInfo;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;
using Panel = Q7_FacebookFriendSelectionPanel;

constexpr const char* kName = "FBFrndPckr";

struct Friend {
  std::string name, id;
};

float Edge(const char* name) { return ScreenEdgeManager::FindEdgePosition(name); }

// The texts of a grid's cells and their names, in grid order.
std::vector<std::string> Texts(const GridList* grid) {
  std::vector<std::string> texts;
  for (uint32_t i = 0; grid && i < grid->GetItemCount(); ++i) {
    auto* cell = TextButtonGridItem::Cast(grid->GetItem(i));
    texts.push_back(cell ? cell->GetText().c_str() : "?");
  }
  return texts;
}
std::vector<std::string> Names(const GridList* grid) {
  std::vector<std::string> names;
  for (uint32_t i = 0; grid && i < grid->GetItemCount(); ++i) names.push_back(grid->GetItem(i)->GetName().c_str());
  return names;
}

// Whether the bytes are well-formed UTF-8 (no surrogate, no overlong form).
bool IsValidUtf8(const std::string& s) { return TextMan::ReplaceInvalidUtf8(s.c_str()) == s.c_str(); }

struct Picker : OnlineWorld {
  // The facade's friend list filled from a friend reply's "data" records, then the panel opened
  // on a generic screen (which lays out the bottom-left button place) and shown.
  enum Open { kShown, kHidden, kNone };
  Picker(World& world, const std::vector<Friend>& friends, Open open = kShown)
      : OnlineWorld(world, {{Panel::kTitleKey, "Choose a friend"}}) {
    FrontEndTest::ReplaceClass(CLSID_Q7_FacebookFriendSelectionPanel, Panel::StaticClass());
    Facebook()->ResetForTests();
    nlohmann::json data = nlohmann::json::array();
    for (const Friend& f : friends) data.push_back({{"name", f.name}, {"id", f.id}});
    Facebook()->ParseFriendList(data);
    w.frontEnd->ClearScreenStack();
    w.frontEnd->PushScreenStack(new FrontendMan::ScreenStack("Q7_GenericScreen", CLSID_Q7_GenericScreen));
    w.frontEnd->ShowTopScreen();
    ui.Frames(2);
    screen = Current();
    EXPECT_NE(screen, nullptr);
    depth = w.frontEnd->GetBackStackDepth();
    if (open == kNone) return;
    PanelStruct_FacebookFriendSelection record;
    record.name = kName;
    index = screen->AddPanelToScreen<Panel>(record);
    panel = dynamic_cast<Panel*>(screen->GetPanel(index));
    EXPECT_NE(panel, nullptr);
    if (open == kShown) Show();
    (void)TakeSounds();
  }
  ~Picker() {
    Panel::SetFacadeAbsentForTests(false);
    Facebook()->ResetForTests();
  }
  static VunksOSXFacebookWrapper* Facebook() { return VunksOSXFacebookWrapper::GetInstance(); }
  void Show() {
    screen->ShowPanel(index);
    ui.Frames(15);
  }
  WindowInfo At(const char* name) const { return UiWorld::Find(screen->GetPanelParentWindow(), name); }
  bool Press(const char* name) {
    const bool found = ui.Click(screen->GetPanelParentWindow(), name);
    ui.Frames(15);
    return found;
  }
  std::vector<std::string> TakeSounds() {
    const std::vector<std::string>& all = audio.Audio().GetCreatedSounds();
    std::vector<std::string> fresh(all.begin() + static_cast<long>(seen), all.end());
    seen = all.size();
    return fresh;
  }
  bool Played(const std::vector<std::string>& sounds, const char* name) const {
    return std::find(sounds.begin(), sounds.end(), name) != sounds.end();
  }

  TeamEditorTest::AudioApp audio;
  size_t seen = 0;
  BaseScreen* screen = nullptr;
  int32_t index = -1;
  uint32_t depth = 0;
  Panel* panel = nullptr;
};

TEST(SocialFriendPicker, OneLetterCellForEachFirstLetterInCodeOrderAndTheFirstLettersNamesShown) {
  WithFrontEnd([](World& w) {
    Picker p(w, {{"Bob", "3"}, {"adam", "2"}, {"Anna", "1"}});
    ASSERT_NE(p.panel, nullptr);
    // Letters are not folded: "a" is a letter of its own, after "B".
    EXPECT_EQ(Texts(p.panel->GetLetterGrid()), (std::vector<std::string>{"A", "B", "a"}));
    EXPECT_EQ(Names(p.panel->GetLetterGrid()), (std::vector<std::string>{"Letter65", "Letter66", "Letter97"}));
    EXPECT_EQ(p.panel->GetLetterGrid()->GetItem(1)->GetId(), 66);
    EXPECT_EQ(Texts(p.panel->GetNameGrid()), std::vector<std::string>{"Anna"});
    EXPECT_EQ(Names(p.panel->GetNameGrid()), std::vector<std::string>{"Name0"});
    EXPECT_EQ(p.panel->GetFriendsByLetter().size(), 3u);
  });
}

TEST(SocialFriendPicker, FriendsOfOneLetterStandUnderOneCellAndAPressRebuildsTheSameNamesFromName0) {
  WithFrontEnd([](World& w) {
    // The facade orders the names by their bytes; a name's markup shows as it stands.
    Picker p(w, {{"Bob", "20"}, {"Al", "10"}, {"Bea", "21"}, {"B%COL(255,0,0)%ill", "22"}});
    ASSERT_NE(p.panel, nullptr);
    EXPECT_EQ(Texts(p.panel->GetLetterGrid()), (std::vector<std::string>{"A", "B"}));
    const std::vector<std::string> underB{"B%%COL(255,0,0)%%ill", "Bea", "Bob"};
    uint32_t cells = 0;
    for (int press = 0; press < 2; ++press) {
      SCOPED_TRACE(press);
      ASSERT_TRUE(p.Press("Letter66"));
      EXPECT_EQ(Texts(p.panel->GetNameGrid()), underB);
      EXPECT_EQ(Names(p.panel->GetNameGrid()), (std::vector<std::string>{"Name0", "Name1", "Name2"}));
      EXPECT_EQ(p.panel->GetNameGrid()->GetItem(2)->GetId(), 2);
      if (press == 1) {
        EXPECT_EQ(TextButtonGridItem::StaticClass()->GetInstanceCount(), cells) << "the earlier names are gone";
      }
      cells = TextButtonGridItem::StaticClass()->GetInstanceCount();
    }
    // The cell shows the name literally.
    Q7_StaticText* shown = TextButtonGridItem::Cast(p.panel->GetNameGrid()->GetItem(0))->GetTextControl();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(std::string(shown->GetText().c_str()), "B%%COL(255,0,0)%%ill");
    // A letter the index does not hold changes nothing.
    p.panel->ShowNamesForLetter('Z');
    EXPECT_EQ(Texts(p.panel->GetNameGrid()), underB);
  });
}

TEST(SocialFriendPicker, PickingTheSecondNameHandsThatFriendToTheFacadeAndClosesWithTheSelectSound) {
  WithFrontEnd([](World& w) {
    Picker p(w, {{"Bob", "20"}, {"Bea", "21"}, {"Al", "10"}});
    ASSERT_NE(p.panel, nullptr);
    p.Facebook()->SelectFriends();  // the asking screen waits on this
    ASSERT_TRUE(p.Press("Letter66"));
    EXPECT_EQ(w.frontEnd->GetBackStackDepth(), p.depth + 1);
    (void)p.TakeSounds();
    ASSERT_TRUE(p.Press("Name1"));
    EXPECT_STREQ(p.Facebook()->GetUserName(1).c_str(), "Bob");
    EXPECT_STREQ(p.Facebook()->GetUserID(1).c_str(), "20");
    EXPECT_STREQ(p.Facebook()->GetUserEmail(1).c_str(), "");
    EXPECT_FALSE(p.Facebook()->IsSelecting());
    EXPECT_FALSE(p.screen->IsPanelShown(p.index));
    EXPECT_TRUE(p.panel->HasPanelFlag(BasePanel::kHidden));
    EXPECT_TRUE(p.Played(p.TakeSounds(), "Misc/cursorselect"));
    EXPECT_EQ(p.panel->GetBackHandlerId(), -1);
    EXPECT_EQ(w.frontEnd->GetBackStackDepth(), p.depth);
  });
}

TEST(SocialFriendPicker, TheBackKeyOrTheBackButtonClearsTheFacadesFriendAndClosesWithTheNegativeSound) {
  for (const bool byKey : {true, false}) {
    SCOPED_TRACE(byKey);
    WithFrontEnd([byKey](World& w) {
      Picker p(w, {{"Bob", "20"}});
      ASSERT_NE(p.panel, nullptr);
      // Shown twice: one back handler all the same.
      p.screen->HidePanel(p.index);
      p.ui.Frames(15);
      p.Show();
      EXPECT_EQ(w.frontEnd->GetBackStackDepth(), p.depth + 1);
      p.Facebook()->SetInvitee(XString("Bea"), XString("21"));
      p.Facebook()->SelectFriends();
      (void)p.TakeSounds();
      if (byKey) {
        p.Back(15);
      } else {
        ASSERT_TRUE(p.Press(p.panel->GetBackName().c_str()));
      }
      EXPECT_STREQ(p.Facebook()->GetUserName(1).c_str(), "");
      EXPECT_STREQ(p.Facebook()->GetUserID(1).c_str(), "");
      EXPECT_FALSE(p.Facebook()->IsSelecting());
      EXPECT_FALSE(p.screen->IsPanelShown(p.index));
      EXPECT_TRUE(p.Played(p.TakeSounds(), "Misc/fenegative"));
      EXPECT_EQ(p.panel->GetBackHandlerId(), -1);
      EXPECT_EQ(w.frontEnd->GetBackStackDepth(), p.depth);
    });
  }
}

TEST(SocialFriendPicker, AFirstLetterOutsideTheBasicPlaneGetsOneCellOfValidText) {
  WithFrontEnd([](World& w) {
    // U+1F600 and U+1F60E share their first UTF-16 code unit, 0xD83D.
    Picker p(w, {{"\xF0\x9F\x98\x80 Smiley", "1"}, {"\xF0\x9F\x98\x8E Cool", "2"}, {"Zed", "3"}});
    ASSERT_NE(p.panel, nullptr);
    EXPECT_EQ(Names(p.panel->GetLetterGrid()), (std::vector<std::string>{"Letter90", "Letter55357"}));
    const std::vector<std::string> letters = Texts(p.panel->GetLetterGrid());
    ASSERT_EQ(letters.size(), 2u);
    EXPECT_EQ(letters[1], "\xEF\xBF\xBD") << "U+FFFD";
    for (const std::string& l : letters) EXPECT_TRUE(IsValidUtf8(l)) << l;
    ASSERT_TRUE(p.Press("Letter55357"));
    EXPECT_EQ(Texts(p.panel->GetNameGrid()), (std::vector<std::string>{"\xF0\x9F\x98\x80 Smiley", "\xF0\x9F\x98\x8E Cool"}));
  });
  // Every code unit's text: a character of its own, or U+FFFD for each of the surrogates.
  for (const uint32_t letter : {0x41u, 0xE9u, 0x20ACu, 0xD7FFu, 0xD800u, 0xDBFFu, 0xDC00u, 0xDFFFu, 0xE000u, 0xFFFFu}) {
    SCOPED_TRACE(letter);
    const std::string text = Panel::LetterText(letter).c_str();
    EXPECT_TRUE(IsValidUtf8(text));
    EXPECT_EQ(text == "\xEF\xBF\xBD", letter >= 0xD800 && letter <= 0xDFFF);
  }
  EXPECT_STREQ(Panel::LetterText('%').c_str(), "%%") << "a letter's markup shows as it stands";
}

TEST(SocialFriendPicker, WithoutTheFacadeTheGridsStayEmptyAndAPickOrABackOnlyCloses) {
  WithFrontEnd([](World& w) {
    Panel::SetFacadeAbsentForTests(true);
    Picker p(w, {{"Bob", "20"}});
    ASSERT_NE(p.panel, nullptr);
    EXPECT_EQ(p.panel->GetLetterGrid()->GetItemCount(), 0u);
    EXPECT_EQ(p.panel->GetNameGrid()->GetItemCount(), 0u);
    p.Facebook()->SetInvitee(XString("Bea"), XString("21"));
    p.panel->OnFriendPicked('B', 0);
    p.ui.Frames(15);
    EXPECT_FALSE(p.screen->IsPanelShown(p.index));
    p.Show();
    p.panel->OnBack();
    p.ui.Frames(15);
    EXPECT_FALSE(p.screen->IsPanelShown(p.index));
    EXPECT_STREQ(p.Facebook()->GetUserID(1).c_str(), "21") << "nothing handed back";
  });
  // With the facade but no friends: both grids empty, and back still closes.
  WithFrontEnd([](World& w) {
    Picker p(w, {});
    ASSERT_NE(p.panel, nullptr);
    EXPECT_EQ(p.panel->GetLetterGrid()->GetItemCount(), 0u);
    EXPECT_EQ(p.panel->GetNameGrid()->GetItemCount(), 0u);
    ASSERT_TRUE(p.Press(p.panel->GetBackName().c_str()));
    EXPECT_FALSE(p.screen->IsPanelShown(p.index));
  });
}

TEST(SocialFriendPicker, ShownItSpansTheMiddleOfTheScreenAndHiddenItLiesLeftOfIt) {
  WithFrontEnd([](World& w) {
    Picker p(w, {{"Bob", "20"}}, Picker::kHidden);
    ASSERT_NE(p.panel, nullptr);
    const float left = Edge("LEFT"), right = Edge("RIGHT"), top = Edge("TOP"), bottom = Edge("BOTTOM");
    const float W = right - left, H = top - bottom;
    EXPECT_NEAR(Edge(Panel::kRightEdge), left, 0.5f) << "hidden";
    EXPECT_LT(Edge(Panel::kLeftEdge), left);
    p.Show();
    EXPECT_NEAR(Edge(Panel::kLeftEdge), left + 0.15f * W, 0.5f);
    EXPECT_NEAR(Edge(Panel::kRightEdge), left + 0.85f * W, 0.5f);
    EXPECT_NEAR(Edge(Panel::kTopEdge), top - 0.125f * H, 0.5f);
    EXPECT_NEAR(Edge(Panel::kBottomEdge), bottom + 0.125f * H, 0.5f);
    EXPECT_EQ(p.panel->GetBoxStyle(), 1u);
    EXPECT_EQ(p.panel->GetTransitionTime(), 150u);
    p.screen->HidePanel(p.index);
    p.ui.Frames(15);
    EXPECT_NEAR(Edge(Panel::kRightEdge), left, 0.5f);
  });
}

TEST(SocialFriendPicker, TheTitleBackButtonGridsAndLinkedSlidersStandInTheirColumns) {
  // More letters and more names under the first than the grids show: both sliders shown.
  std::vector<Friend> many;
  for (char letter = 'A'; letter <= 'H'; ++letter) many.push_back({std::string(1, letter) + "l", "1"});
  for (int i = 0; i < 12; ++i) many.push_back({"A" + std::to_string(10 + i), std::to_string(i)});
  WithFrontEnd([&many](World& w) {
    Picker p(w, many);
    ASSERT_NE(p.panel, nullptr);
    const float m = std::fabs(Edge("MarginHeight"));
    const float L = Edge(Panel::kLeftEdge), R = Edge(Panel::kRightEdge), T = Edge(Panel::kTopEdge),
                B = Edge(Panel::kBottomEdge);
    const float pw = R - L, ph = T - B;

    auto* title = Q7_StaticText::Cast(p.At("FBFrndPckrTitle").window);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(std::string(title->GetText().c_str()), "Choose a friend");
    EXPECT_EQ(title->GetColourSet(), static_cast<int32_t>(Panel::kTitleColourSet));
    const WindowInfo t = p.At("FBFrndPckrTitle");
    EXPECT_NEAR(t.top, T - m, 0.5f);
    EXPECT_NEAR(t.top - t.bottom, 0.15f * ph, 0.5f);
    EXPECT_NEAR(t.left, L + m, 0.5f);
    EXPECT_NEAR(t.right, R - m, 0.5f);

    auto* back = dynamic_cast<Q7_StaticGraphic*>(p.At("FBFrndPckrBack").window);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->GetFrames().size(), 1u);
    EXPECT_EQ(back->GetFrames()[0], Panel::kBackGraphic);
    EXPECT_NEAR(p.At("FBFrndPckrBack").left, Edge("LeftButtonGuideLeft"), 0.5f);
    EXPECT_NEAR(p.At("FBFrndPckrBack").bottom, Edge("BottomButtonGuideBottom"), 0.5f);

    // Left to right: margin, names, their slider (0.07 w), margin, letters (0.2 w), their
    // slider (0.07 w), margin; both grids from below the title's margin to a margin above B.
    const WindowInfo names = p.At("FBFrndPckrNameGrid"), letters = p.At("FBFrndPckrLetterGrid");
    const WindowInfo nameBar = p.At(Panel::kNameSlider), letterBar = p.At(Panel::kLetterSlider);
    ASSERT_TRUE(names.window && letters.window && nameBar.window && letterBar.window);
    EXPECT_NEAR(letterBar.right, R - m, 0.5f);
    EXPECT_NEAR(letterBar.right - letterBar.left, 0.07f * pw, 0.5f);
    EXPECT_NEAR(letters.right, letterBar.left, 0.5f);
    EXPECT_NEAR(letters.right - letters.left, 0.2f * pw, 0.5f);
    EXPECT_NEAR(nameBar.right, letters.left - m, 0.5f);
    EXPECT_NEAR(nameBar.right - nameBar.left, 0.07f * pw, 0.5f);
    EXPECT_NEAR(names.right, nameBar.left, 0.5f);
    EXPECT_NEAR(names.left, L + m, 0.5f);
    for (const WindowInfo& column : {names, letters, nameBar, letterBar}) {
      EXPECT_NEAR(column.top, t.bottom - m, 0.5f);
      EXPECT_NEAR(column.bottom, B + m, 0.5f);
    }
    // One column each; a name cell 0.1115 of its width high, a letter cell 0.6.
    GridList* nameGrid = p.panel->GetNameGrid();
    GridList* letterGrid = p.panel->GetLetterGrid();
    EXPECT_FLOAT_EQ(nameGrid->GetColumns(), 1.0f);
    EXPECT_FLOAT_EQ(letterGrid->GetColumns(), 1.0f);
    EXPECT_TRUE(nameGrid->IsVertical() && letterGrid->IsVertical());
    // The rows in view: as many as cells of that height (in cell widths, a gap between) fill.
    auto rows = [](const WindowInfo& at, const GridList* grid, float cellHeight) {
      const float cellWidth = at.right - at.left - 3 * grid->GetSpacingX();
      return (at.top - at.bottom) / (cellHeight * cellWidth + grid->GetSpacingY());
    };
    EXPECT_NEAR(nameGrid->GetRows(), rows(names, nameGrid, 0.1115f), 0.01f);
    EXPECT_NEAR(letterGrid->GetRows(), rows(letters, letterGrid, 0.6f), 0.01f);
    // The gaps: a margin in display points on both axes, from the display's height.
    const float D = GetDisplayHeight();
    EXPECT_NEAR(nameGrid->GetSpacingX(), D * m / (Edge("RIGHT") - Edge("LEFT")), 0.01f);
    EXPECT_NEAR(nameGrid->GetSpacingY(), D * m / (Edge("TOP") - Edge("BOTTOM")), 0.01f);
    // Each slider linked both ways with its grid.
    auto* nameSlider = BaseSliderControl::Cast(nameBar.window);
    auto* letterSlider = BaseSliderControl::Cast(letterBar.window);
    ASSERT_TRUE(nameSlider && letterSlider);
    EXPECT_TRUE(nameGrid->IsConnectedTo(nameSlider) && nameSlider->IsConnectedTo(nameGrid));
    EXPECT_TRUE(letterGrid->IsConnectedTo(letterSlider) && letterSlider->IsConnectedTo(letterGrid));
    EXPECT_FALSE(nameGrid->IsConnectedTo(letterSlider));
    // Both in the slider bar's look.
    for (BaseWindow* bar : {nameBar.window, letterBar.window}) {
      auto* look = dynamic_cast<SliderControl*>(bar);
      ASSERT_NE(look, nullptr);
      EXPECT_EQ(look->GetBoxStyle(), 4);
    }
  });
}

TEST(SocialFriendPicker, TheLetterGridIsFocusedFirstAndTheLinksJoinTheGridsAndTheBackButton) {
  WithFrontEnd([](World& w) {
    Picker p(w, {{"Bob", "20"}, {"Al", "10"}});
    ASSERT_NE(p.panel, nullptr);
    const ControlNavigationMap& nav = p.panel->GetNavigation();
    EXPECT_EQ(std::string(nav.GetSelected().c_str()), "FBFrndPckrLetterGrid");
    ASSERT_EQ(nav.GetEntryCount(), 3u);
    struct Links {
      const char* name;
      std::vector<std::string> up, down, left, right;
    };
    const Links table[] = {
        {"FBFrndPckrNameGrid", {}, {"FBFrndPckrBack"}, {}, {"FBFrndPckrLetterGrid"}},
        {"FBFrndPckrLetterGrid", {}, {"FBFrndPckrBack"}, {"FBFrndPckrNameGrid"}, {}},
        {"FBFrndPckrBack", {"FBFrndPckrLetterGrid"}, {}, {}, {}},
    };
    auto strings = [](const std::vector<XString>& list) {
      std::vector<std::string> out;
      for (const XString& s : list) out.emplace_back(s.c_str());
      return out;
    };
    for (uint32_t i = 0; i < 3; ++i) {
      const Links& l = table[i];
      SCOPED_TRACE(l.name);
      const structControlNavigation* e = nav.GetEntry(static_cast<int32_t>(i));
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(std::string(e->name.c_str()), l.name) << "entries in this order";
      EXPECT_EQ(strings(e->up), l.up);
      EXPECT_EQ(strings(e->down), l.down);
      EXPECT_EQ(strings(e->left), l.left);
      EXPECT_EQ(strings(e->right), l.right);
    }
    // Select on the focused letter grid's first cell shows that letter's names.
    p.Key(kKeyDown);
    p.Key(kKeySelect, 15);
    EXPECT_EQ(Texts(p.panel->GetNameGrid()), std::vector<std::string>{"Bob"});
  });
}

TEST(SocialFriendPicker, ARecordOfAnotherTypeIsRefusedAndTheOpenersPanelGoesOnceHidden) {
  WithFrontEnd([](World& w) {
    Picker p(w, {{"Bob", "20"}}, Picker::kHidden);
    ASSERT_NE(p.panel, nullptr);
    PanelStruct_Custom other;
    other.name = "Other";
    const int32_t before = p.screen->GetFirstFreePanelIndex();
    EXPECT_EQ(p.screen->AddPanelToScreen<Panel>(other), kScreenIndex_None);
    EXPECT_EQ(p.screen->GetFirstFreePanelIndex(), before) << "the slot is free again";
    other.parent = p.screen->GetPanelParentWindow();
    other.SetSides("TOP", "BOTTOM", "LEFT", "RIGHT", "RIGHT");
    EXPECT_EQ(p.panel->Setup(other), static_cast<ZelResult>(0x80000008u));
    BasePanelStruct plain;  // answers type 24's test but is no friend-selection record
    plain.typeCode = kPanel_FacebookFriendSelection;
    plain.name = "Plain";
    plain.parent = other.parent;
    plain.SetSides("TOP", "BOTTOM", "LEFT", "RIGHT", "RIGHT");
    EXPECT_EQ(p.panel->Setup(plain), static_cast<ZelResult>(0x80000008u));
    EXPECT_EQ(Panel::Create(nullptr).Get(), nullptr);
    PanelStruct_FacebookFriendSelection orphan;  // no parent window
    orphan.name = "Orphan";
    EXPECT_EQ(Panel::Create(&orphan).Get(), nullptr);
  });
  // The shell's opener: shown on the current screen, then gone once hidden, its back handler
  // with it.
  WithFrontEnd([](World& w) {
    Picker p(w, {{"Bob", "20"}}, Picker::kNone);
    const uint32_t instances = Panel::StaticClass()->GetInstanceCount();
    Panel::OpenOnCurrentScreen();
    p.ui.Frames(15);
    auto* opened = dynamic_cast<Panel*>(p.screen->FindPanelByName(kName));
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->HasPanelFlag(BasePanel::kModal));
    EXPECT_TRUE(p.screen->IsPanelShown(opened->GetScreenIndex()));
    EXPECT_EQ(Texts(opened->GetNameGrid()), std::vector<std::string>{"Bob"});
    EXPECT_EQ(w.frontEnd->GetBackStackDepth(), p.depth + 1);
    p.Back(20);
    EXPECT_EQ(p.screen->FindPanelByName(kName), nullptr);
    EXPECT_EQ(w.frontEnd->GetBackStackDepth(), p.depth);
    EXPECT_EQ(Panel::StaticClass()->GetInstanceCount(), instances);
  });
}

}  // namespace
}  // namespace OnlineScreensTest
