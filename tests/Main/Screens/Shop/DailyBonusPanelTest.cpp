// The daily bonus's panel over the front end's set-up on a 480 x 320 screen of the harness: the
// day reduced to the cycle, the strip's pictures and edges, today's line from the credited
// rewards only, the card fan, the figure's draws, Accept and back with the day-7 pop-up, and
// the records it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Support/FrontEndHarness.h"
#include "Support/NullAudioMan.h"
#include "VunksVUD/Data/CardPackParserMan.h"
#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Shop/Q7_DailyBonusPanel.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"
#include "XBase/XRandom.h"
#include "Xrm/XDataResourceManager.h"
#include "ZelHelp/ZelTaskAppBase.h"

namespace {

using Edges = ScreenEdgeManager;
using FrontEndHarness::UiWorld;
using FrontEndTest::Recorder;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;
using Zero = GenericCallback::ZeroParam<Recorder>;
using Panel = Q7_DailyBonusPanel;

// The front end's sounds, made through the null audio manager.
class AudioApp : public ZelHelp::ZelTaskAppBase {
 public:
  // Puts the null audio manager into the application base's own member. It makes no real sound but
  // keeps the names of those created, which CursorSelects() reads.
  AudioApp() { m_AudioManager = static_cast<IXAudioMan*>(NullAudioMan::StaticClass()->CreateInstance()); }
};

// One pack, whose ID is the name used in the reward strings and whose Name is a text key, so
// CardPackGold=1 is shown as 1 Gold Pack by way of the texts added in Bonus.
constexpr const char* kPacks =
    "CardPackGold\n{\nID=CardPackGold\nName=FEText.GoldPackName\nCost=100\nGraphic=kGraphicID_GoldNormal\n}\n";

// The set-up of one case: texts, one card pack and an open screen, with helpers that find the
// panel's controls by name. A case opens the panel with Open(), lets frames pass and reads what
// the controls show.
struct Bonus {
  explicit Bonus(World& world) : w(world), ui(world, 480, 320) {
    FrontEndTest::ReplaceClass(CLSID_Q7_DailyBonusPanel, Panel::StaticClass());
    FrontEndTest::ReplaceClass(CLSID_Q7_VunkControl, Q7_VunkControl::StaticClass());
    // The text manager is made before the texts are added. The %NumCoins% in the table stands for
    // the amount, so 100 coins read as "100 coins".
    texts = CreateByClassId<TextMan>(CLSID_TextMan);
    const struct {
      const char *key, *text;
    } table[] = {{"FEText.NumCoins", "%NumCoins% coins"}, {"FEText.GoldPackName", "Gold Pack"},
                 {"FEText.Day1", "Day one"},              {"FEText.Day3", "Day three"},
                 {"FEText.Day7", "Day seven"},            {"FEText.CardBonusPack", "A bonus pack"},
                 {"FEText.Ok", "OK"},                     {"FEText.Accept", "Accept"}};
    for (const auto& t : table)
      textsAdded &= GetDataResourceManager()->AddResource(t.key, t.text, 78, XDataResourceManager::kFlagAllowChange) >= 0;
    packs = ZelPtr<CardPackParserMan>(new (ZelAlloc(sizeof(CardPackParserMan))) CardPackParserMan());
    // The length is passed without the closing zero byte, as std::string's size does not count it.
    packs->LoadText(kPacks, static_cast<uint32_t>(std::string(kPacks).size()));
    screen = ui.OpenScreen(BaseScreen::StaticClass());
  }
  // The screen goes first, while the packs and texts its panels may use still exist; those follow
  // in the reverse of the order they were made in.
  ~Bonus() {
    if (screen) screen->CleanUp();
    packs.Reset();
    texts.Reset();
  }

  // The panel as the sign-in's message shows it, slid in.
  Panel* Open(int32_t day, const char* rewards, int frames = 25) {
    // The closing callback writes "zero" into closed, which is how the tests see that the panel
    // has finished. The panel is then looked up by name, so the result is null if none was built,
    // and the pointer is good only until the panel closes.
    FrontendMan::PopUpDailyBonus(day, XString(rewards), Zero::Make(&Recorder::Zero, &closed), screen.Get());
    ui.Frames(frames);
    return dynamic_cast<Panel*>(screen->FindPanelByName("DailyBonusPanel"));
  }
  // The panel hiding, hidden or already gone: the daily bonus's panel is removed once hidden, so
  // a pointer to it is not read after its close.
  bool Closing() const {
    const auto* p = dynamic_cast<const Panel*>(screen->FindPanelByName("DailyBonusPanel"));
    return !p || p->HasPanelFlag(BasePanel::kHiding | BasePanel::kHidden);
  }
  // The search starts at the parent window of the panels and not at one panel, so it reaches the
  // pop-up's controls as well.
  FrontEndHarness::WindowInfo Find(const char* name) const {
    return UiWorld::Find(screen->GetPanelParentWindow(), name);
  }
  // Gives null both when the name is not found and when the window is of another class, so the
  // tests assert the pointer before using it.
  Q7_StaticGraphic* Graphic(const std::string& name) const {
    return dynamic_cast<Q7_StaticGraphic*>(Find(name.c_str()).window);
  }
  // "(none)" stands for a missing text window and "" for one that is there but empty; the tests
  // for rewards that are not credited rely on the difference.
  std::string Text(const char* name) const {
    const auto* t = Q7_StaticText::Cast(Find(name).window);
    return t ? t->GetText().c_str() : "(none)";
  }

  // The cursor-select sounds made since the last call.
  uint32_t CursorSelects() {
    // The manager's list only gets read here, so heard marks how far earlier calls have come. Each
    // call starts there and moves the mark to the end, which makes a second call without new
    // sounds return 0.
    const std::vector<std::string>& made = static_cast<NullAudioMan&>(*app.GetAudioManager()).GetCreatedSounds();
    uint32_t n = 0;
    for (size_t i = heard; i < made.size(); ++i) n += made[i] == "Misc/cursorselect";
    heard = made.size();
    return n;
  }

  // Declared first, so the audio manager is there before the user interface and the screen are
  // built and is destroyed after them.
  AudioApp app;
  size_t heard = 0;
  World& w;
  UiWorld ui;
  ZelPtr<TextMan> texts;
  ZelPtr<CardPackParserMan> packs;
  bool textsAdded = true;
  Recorder closed;
  ZelPtr<BaseScreen> screen;
};

TEST(DailyBonusPanel, TheDayIsReducedToTheCycleAndTheStripTicksTheDaysBeforeIt) {
  // The expected days follow (day + 6) % 7 + 1: 14 gives 20 % 7 + 1 = 7, 8 gives 1, and 0 gives 7
  // rather than a day 0.
  const struct {
    int32_t serverDay;
    uint32_t day;
  } cases[] = {{14, 7}, {8, 1}, {0, 7}, {3, 3}};
  for (const auto& c : cases) {
    WithFrontEnd([&](World& world) {
      SCOPED_TRACE(c.serverDay);
      Bonus b(world);
      Panel* panel = b.Open(c.serverDay, "coin=100");
      ASSERT_NE(panel, nullptr);
      EXPECT_EQ(panel->GetDay(), c.day);
      for (uint32_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        Q7_StaticGraphic* pic = b.Graphic("DayPic_" + std::to_string(i));
        ASSERT_NE(pic, nullptr);
        const uint32_t day = i + 1;
        // For day 3 the pictures 0 and 1 are 135, picture 2 is 153 and pictures 3 to 6 are 25. The
        // names count from 0 and the days from 1, hence i + 1.
        const int32_t expected = day < c.day ? 135 : day > c.day ? 25 : 153;
        EXPECT_EQ(pic->GetFrames(), std::vector<int32_t>{expected});
        // The days still to come have a colour set of their own; today shares the one of the days
        // already past.
        EXPECT_EQ(pic->GetColourSet(), day > c.day ? 11 : 9);
      }
      EXPECT_EQ(b.Find("tick_0").window, nullptr) << "no pack, no fan";
    });
  }
}

TEST(DailyBonusPanel, TodaysLineNamesOnlyWhatWasCredited) {
  const struct {
    const char* rewards;
    const char* line;
    bool fan;
  } cases[] = {
      {"coin=100", "Day three: 100 coins!", false},
      {"coin=50,CardPackGold=1", "Day three: 50 coins! 1 Gold Pack!", true},
      // Nothing credits these, so the panel names none of them.
      {"coins=50", "", false},
      {"gift=1", "", false},
      {"goldcard=1", "", false},
      {"CardPackNoSuch=1", "", false},
      {"coin=0", "", false},
      {"coin=", "", false},
      // Three credited rewards: the first two are named.
      {"coin=10,CardPackGold=2,coin=5", "Day three: 10 coins! 2 Gold Pack!", true},
  };
  for (const auto& c : cases) {
    WithFrontEnd([&](World& world) {
      SCOPED_TRACE(c.rewards);
      Bonus b(world);
      Panel* panel = b.Open(3, c.rewards);
      ASSERT_NE(panel, nullptr);
      // Day 3 supplies the opening "Day three:", and each named reward ends in an exclamation
      // mark. When nothing is credited the whole line is empty, without the day's name. In the
      // last case the third reward is dropped and not added to the first, so the line says 10
      // coins and not 15.
      EXPECT_EQ(b.Text("todayText"), c.line);
      // Today's picture is the same in each case, even when no reward is credited or a pack comes
      // with the coins.
      EXPECT_EQ(panel->GetTodayGraphic(), 153);
      EXPECT_EQ(b.Graphic("DayPic_2")->GetFrames(), std::vector<int32_t>{153});
      EXPECT_EQ(b.Find("tick_0").window != nullptr, c.fan);
      // Leaves only the lambda of this case; the loop goes on with the next one.
      if (!c.fan) return;
      Q7_StaticGraphic* pic = b.Graphic("DayPic_2");
      // The three cards are turned by equal steps either side of an upright middle one, and at
      // layer 61 they lie one below the day's picture at 62.
      const float rotations[] = {0.2f, 0.0f, -0.2f};
      for (uint32_t j = 0; j < 3; ++j) {
        Q7_StaticGraphic* card = b.Graphic("tick_" + std::to_string(j));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->GetFrames(), std::vector<int32_t>{1}) << "a small bronze card";
        EXPECT_FLOAT_EQ(card->GetRotationAngle(), rotations[j]);
        // Layers 29 and 30, raised alike inside the panel.
        EXPECT_EQ(card->GetLayer(), 29 + 32);
        EXPECT_EQ(pic->GetLayer(), 30 + 32);
      }
    });
  }
}

TEST(DailyBonusPanel, TheRewardTextsAndPicturesOfTheTable) {
  WithFrontEnd([](World& world) {
    Bonus b(world);
    // The text goes by how the name begins, so "coinage" counts as coins too. A pack that is not
    // in the parser still gets its amount and a space, with no name after it: "2 ".
    const struct {
      const char* name;
      int32_t amount;
      const char* text;
    } texts[] = {{"coin", 100, "100 coins"},     {"coins", 50, "50 coins"},   {"coinage", 3, "3 coins"},
                 {"CardPackGold", 1, "1 Gold Pack"}, {"CardPackNone", 2, "2 "}, {"gift", 1, ""},
                 {"bronzecard", 1, ""}};
    for (const auto& t : texts)
      EXPECT_EQ(std::string(Panel::GetRewardText(t.amount, XString(t.name)).c_str()), t.text) << t.name;
    // The picture goes by the whole name, unlike the text: "coins" has one and "coin" gives 0. The
    // panel still shows 153 for a "coin" reward, so a 0 from here is not what ends up on the
    // strip.
    const struct {
      const char* name;
      int32_t graphic;
    } pictures[] = {{"coins", 153}, {"bronzecard", 1}, {"silvercard", 3}, {"goldcard", 5},
                    {"gift", 17},   {"coin", 0},       {"CardPackGold", 0}, {"hat", 0}};
    for (const auto& p : pictures) EXPECT_EQ(Panel::GetRewardGraphic(XString(p.name)), p.graphic) << p.name;
  });
}

TEST(DailyBonusPanel, TheStripsBoxesAndLabelsStandAtTheirFractionsOfThePanelWidth) {
  WithFrontEnd([](World& world) {
    Bonus b(world);
    Panel* panel = b.Open(5, "coin=10");
    ASSERT_NE(panel, nullptr);
    const float left = Edges::FindEdgePosition("DailyBonus_LeftEdge");
    const float width = std::fabs(Edges::FindEdgePosition("DailyBonus_RightEdge") - left);
    // Checked before fraction divides by it; a width of 0 would turn the comparisons below into
    // nonsense.
    ASSERT_GT(width, 0);
    const float lefts[] = {0.05f, 0.158f, 0.269f, 0.386f, 0.512f, 0.65f, 0.803f};
    const float rights[] = {0.15f, 0.2595f, 0.375f, 0.4995f, 0.636f, 0.7875f, 0.957f};
    // Turns an edge's position into its share of the panel's width, so the expected numbers do not
    // depend on the screen's size.
    auto fraction = [&](const std::string& name) { return (Edges::FindEdgePosition(name.c_str()) - left) / width; };
    for (uint32_t i = 0; i < 7; ++i) {
      const std::string day = "DailyBonus_day" + std::to_string(i);
      EXPECT_NEAR(fraction(day + "_leftedge"), lefts[i], 0.0001f) << i;
      EXPECT_NEAR(fraction(day + "_rightedge"), rights[i], 0.0001f) << i;
      // The labels are equally wide although the boxes are not: the first box spans 0.1 of the
      // width and the last 0.154.
      EXPECT_NEAR(fraction(day + "_text_rightedge") - fraction(day + "_text_leftedge"), 0.0891f, 0.0001f) << i;
    }
    EXPECT_NEAR(Panel::LabelWidth(), 0.0891f, 0.0001f);
  });
}

TEST(DailyBonusPanel, TheFigureWearsWhatSevenDrawsOfTheLocalGeneratorGive) {
  WithFrontEnd([](World& world) {
    Bonus b(world);
    // The picks below are taken modulo these counts, so a catalogue of another size fails here,
    // with a clear cause, and not in the comparison of names.
    ASSERT_EQ(GetHatCount(), 95);
    ASSERT_EQ(GetGlassesCount(), 41);
    ASSERT_EQ(GetMoustacheCount(), 17);
    // The generator is seeded right before the panel opens and again before the replay, so both
    // take the same numbers. An extra draw before the panel's own would shift the whole sequence.
    ZelLocalRandSeed(11);
    Panel* panel = b.Open(2, "coin=10", 2);
    ASSERT_NE(panel, nullptr);
    // Class, then a test and a pick for the hat, the glasses and the moustache.
    ZelLocalRandSeed(11);
    const uint32_t vunkClass = ZelLocalRand() % 4;
    std::string worn[3];
    const int32_t counts[] = {95, 41, 17};
    for (uint32_t k = 0; k < 3; ++k) {
      // A value whose low two bits are 0, one in four, leaves the place bare and makes no pick.
      // The number of draws thus runs from 4 to 7, and the replay has to skip the pick just as the
      // panel does or the later places would differ.
      if ((ZelLocalRand() & 3) == 0) continue;
      const uint32_t pick = ZelLocalRand() % static_cast<uint32_t>(counts[k]);
      worn[k] = (k == 0 ? GetHatName(pick) : k == 1 ? GetGlassesName(pick) : GetMoustacheName(pick)).c_str();
    }
    Q7_VunkControl* figure = panel->GetFigure();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->GetVunkClass(), vunkClass);
    EXPECT_EQ(std::string(panel->GetFigureLook().hat.c_str()), worn[0]);
    EXPECT_EQ(std::string(panel->GetFigureLook().glasses.c_str()), worn[1]);
    EXPECT_EQ(std::string(panel->GetFigureLook().moustache.c_str()), worn[2]);
    for (uint32_t k = 0; k < 3; ++k) EXPECT_EQ(std::string(figure->GetAccessory(k).c_str()), worn[k]) << k;
    EXPECT_TRUE(figure->IsShown());
  });
}

TEST(DailyBonusPanel, AcceptClosesThePanelAndOnTheSeventhDayShowsTheCardBonusFirst) {
  // The back key and the button must lead to the same result on both days, so the checks after the
  // two branches are shared.
  for (const bool back : {false, true}) {
    for (const int32_t day : {3, 7}) {
      WithFrontEnd([&](World& world) {
        SCOPED_TRACE(std::string(back ? "back key, day " : "Accept, day ") + std::to_string(day));
        Bonus b(world);
        Panel* panel = b.Open(day, "coin=10");
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->HasPanelFlag(BasePanel::kShown));
        EXPECT_NE(panel->GetBackHandlerId(), -1);
        EXPECT_EQ(b.Text("closeButton"), "Accept");
        if (back) {
          b.w.frontEnd->RequestBack();
          b.ui.Frames(3);
        } else {
          // The button's callback, as a press queues it (without the click's own sound).
          BaseWindow* close = b.Find("closeButton").window;
          ASSERT_NE(close, nullptr);
          ASSERT_TRUE(close->FireFingerPoints(BaseWindow::kZoneMain));
          b.ui.Frames(3);
        }
        // This also covers the opening, as it is the first call: the panel slides in without this
        // sound and the press makes it once.
        EXPECT_EQ(b.CursorSelects(), 1u);
        if (day == 7) {
          // The card bonus first: the panel is not closed until its OK.
          EXPECT_TRUE(b.closed.calls.empty());
          // The first press sets the day to 0 and gives up the back handler but leaves the panel
          // standing behind the pop-up. The next OnAccept then closes it instead of showing the
          // bonus again.
          EXPECT_EQ(panel->GetDay(), 0u);
          EXPECT_EQ(panel->GetBackHandlerId(), -1);
          ASSERT_NE(b.screen->FindPanelByName("PopUp0"), nullptr);
          b.ui.Frames(20);
          EXPECT_TRUE(b.closed.calls.empty());
          // What the pop-up's OK runs, without its button's own sound.
          panel->OnAccept();
          EXPECT_EQ(b.CursorSelects(), 0u) << "the panel's sound plays once, on the first press";
        }
        b.ui.Frames(3);
        EXPECT_EQ(b.closed.calls, std::vector<std::string>{"zero"});
        EXPECT_TRUE(b.Closing());
        // After another thirty frames the callback must still have run just once. The panel may be
        // gone by now, so its pointer is not used from here on.
        b.ui.Frames(30);
        EXPECT_EQ(b.closed.calls.size(), 1u);
      });
    }
  }
}

TEST(DailyBonusPanel, ThePopUpsOkClosesThePanelOnTheSeventhDay) {
  WithFrontEnd([](World& world) {
    Bonus b(world);
    Panel* panel = b.Open(14, "coin=100,CardPackGold=1");
    ASSERT_NE(panel, nullptr);
    // Unlike the test before, this one presses the real buttons, the panel's and then the
    // pop-up's, so it also proves that the pop-up's OK is tied to the panel's closing. Day 14 is
    // the seventh of its cycle.
    ASSERT_TRUE(b.ui.Click(b.screen->GetPanelParentWindow(), "closeButton"));
    // Gives the pop-up time to come in before its button is clicked, and shows that waiting alone
    // does not close the panel.
    b.ui.Frames(20);
    EXPECT_TRUE(b.closed.calls.empty());
    ASSERT_TRUE(b.ui.Click(b.screen->GetPanelParentWindow(), "PopUp0Button0"));
    b.ui.Frames(30);
    EXPECT_EQ(b.closed.calls, std::vector<std::string>{"zero"});
    EXPECT_TRUE(b.Closing());
  });
}

TEST(DailyBonusPanel, ARecordOfAnotherTypeOrWithoutAScreenBuildsNoPanel) {
  WithFrontEnd([](World& world) {
    Bonus b(world);
    // Filled in by hand, without PopUpDailyBonus, so that single fields can be changed; it is a
    // complete record, and the last part of the test sets a panel up from it.
    PanelStruct_DailyBonus record;
    record.name = "DailyBonusPanel";
    record.topEdge = "TOP";
    record.bottomEdge = "BOTTOM";
    record.leftEdge = "LEFT";
    record.rightEdge = "RIGHT";
    record.slideEdge = "BOTTOM";
    record.parent = b.screen->GetPanelParentWindow();
    record.day = 3;
    record.rewards = "coin=10";
    // Another panel type.
    PanelStruct_DailyBonus other = record;
    // Only the type differs from the good record, so the refusals below can have no other cause.
    other.typeCode = kPanel_Base;
    // A panel held by this pointer alone and never added to a screen.
    ZelPtr<Panel> loose(static_cast<Panel*>(static_cast<IXSerializable*>(Panel::StaticClass()->CreateInstance())));
    ASSERT_TRUE(loose);
    EXPECT_EQ(loose->Setup(other), static_cast<ZelResult>(0x80000008u));
    using ByClassId = PanelByClassId<CLSID_Q7_DailyBonusPanel, kPanel_DailyBonus>;
    // The same record by way of the screen: 99999 comes back in place of a panel's id.
    EXPECT_EQ(b.screen->AddPanelToScreen<ByClassId>(other), 99999);
    // Set up but on no screen: only the background.
    ASSERT_EQ(loose->Setup(record), ZEL_OK);
    // Called directly, as no screen does it here. The record itself is good, so the figure and the
    // button are absent because the panel has no screen.
    loose->CreateControls();
    EXPECT_EQ(loose->GetFigure(), nullptr);
    EXPECT_EQ(UiWorld::Find(loose.Get(), "closeButton").window, nullptr);
  });
}

}  // namespace
