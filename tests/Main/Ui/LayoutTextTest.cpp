// The layout-text reader: blocks of the older toolkit's windows read into a screen's root
// window, with their properties, nesting, line ends, colours and the texts' faults (a head on
// the last line, long texts, deep nesting), and the screens that build their layout while they
// initialise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "LayoutTextSamples.h"
#include "LegacyResources.h"
#include "Support/FrontEndHarness.h"
#include "Support/LogCapture.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/ParserMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/ColourSets.h"
#include "VunksVUD/Ui/FrontEndParserMan.h"
#include "VunksVUD/Ui/GroupWindow.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScrolledMenu.h"
#include "VunksVUD/Ui/StaticText.h"
#include "XBase/Zelmo.h"
#include "Xrm/XTextInstance.h"

namespace {

using FrontEndHarness::UiWorld;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;

// Layout texts are read into the root window of a bare screen, and the child windows that result
// are compared with the text. WithLayoutScreen sets up the front end, the display and the screen
// in that order, then runs the test body. Parse sends one block through ParseElement and gives the
// lines it used, while Read sends a whole text. The later tests reach the reader through a
// ParserMan holding packed files, by file number, or through a screen class that builds its layout
// during Initialize. Children are addressed by index, so creation order and windows left from an
// earlier read both matter.
const std::string& Sample(const char* name) {
  for (const LayoutTextSamples::Sample& s : LayoutTextSamples::All())
    if (std::string(s.name) == name) return s.text;
  // Static, so the reference returned outlives the call. ADD_FAILURE marks the test as failed
  // without leaving the function, so something must still be returned.
  static const std::string none;
  ADD_FAILURE() << "no sample " << name;
  return none;
}

// A plain screen on the resources of the older toolkit, whose root window a text is read into.
struct LayoutScreen : FrontEndTest::LegacyResources {
  // The base is constructed before this body runs, so the resources are set up by the time the
  // screen opens.
  explicit LayoutScreen(UiWorld& ui) : LegacyResources("LayoutTextTest") {
    screen = ui.OpenScreen(BaseScreen::StaticClass());
  }
  // This runs before the screen pointer and then the resource base are destroyed, so the screen is
  // cleaned up while its resources still exist. The check covers a screen that failed to open.
  ~LayoutScreen() {
    if (screen) screen->CleanUp();
  }
  BaseWindow* Root() const { return screen->GetRootWindow(); }
  // The name "Test.txt" is what the reader puts in front of its log lines; the test of long and
  // deep texts searches for it.
  void Read(const std::string& text) const {
    FrontEndParserMan::BuildLayoutFromText(text.data(), static_cast<uint32_t>(text.size()), Root(), "Test.txt");
  }
  BaseWindow* Child(uint32_t i) const { return Root()->GetChild(i); }
  ZelPtr<BaseScreen> screen;
};

// "G" and the number (appended: an insert before a number trips GCC 12's -Wrestrict at -O3).
std::string GroupName(int i) {
  std::string name = "G";
  name += std::to_string(i);
  return name;
}

// Runs body with a plain screen on a 480 x 320 display.
void WithLayoutScreen(const std::function<void(UiWorld&, LayoutScreen&)>& body) {
  WithFrontEnd([&](World& w) {
    UiWorld ui(w, 480, 320);
    LayoutScreen s(ui);
    // ASSERT_TRUE returns from this lambda only, so body is skipped when the resources did not
    // load, and the locals above are still destroyed in reverse order.
    ASSERT_TRUE(s.loaded);
    body(ui, s);
  });
}

// Each argument becomes one line without its line end, so a count returned by ParseElement can be
// checked against the arguments directly.
std::vector<XString> Lines(std::initializer_list<const char*> lines) {
  std::vector<XString> out;
  for (const char* l : lines) out.emplace_back(l);
  return out;
}

// Reads only the block at the first line and returns how many lines it took; lines after that
// block are left for the caller.
int32_t Parse(const std::vector<XString>& lines, BaseWindow* parent) {
  return FrontEndParserMan::ParseElement(lines.data(), static_cast<int32_t>(lines.size()), parent);
}

// Gives null for a window of another class, so a null check on the result is also a check of the
// window's type.
template <class T>
T* As(BaseWindow* w) {
  return dynamic_cast<T*>(w);
}

// The palette entry in the packed form that the windows' colour getters return, alpha included.
uint32_t Packed(int32_t palettePosition) { return PackColour(FrontEndPalette(palettePosition)); }

TEST(LayoutText, BlocksReadIntoWindowsWithTheirProperties) {
  WithLayoutScreen([](UiWorld&, LayoutScreen& s) {
    // A head, "{", two property lines and "}": one static text, five lines.
    EXPECT_EQ(Parse(Lines({"StaticText", "{", "PositionX = 12", "Text =Hello", "}", "StaticText"}), s.Root()), 5);
    // The sixth line is another head, so five lines used and one child show that the reader stops
    // at the closing brace.
    ASSERT_EQ(s.Root()->NumChildren(), 1u);
    auto* text = As<StaticText>(s.Child(0));
    ASSERT_NE(text, nullptr);
    EXPECT_FLOAT_EQ(text->GetPosition().x, 12.0f);
    EXPECT_STREQ(text->GetText().c_str(), "Hello");
    // The block has no Id line, so the window keeps its default name.
    EXPECT_STREQ(text->GetName().c_str(), "NOT_SET_ID");
    // Removed so that the windows of the next text start at index 0 again.
    s.Root()->RemoveChild(text);

    // Every key of a list box and of a scrolled menu.
    s.Read(Sample("all-keys"));
    ASSERT_EQ(s.Root()->NumChildren(), 2u);
    auto* box = As<ListBox>(s.Child(0));
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->GetName().c_str(), "List");
    // The text gives 4, 5 and 6 for red, green and blue but has no key for alpha, which stays that
    // of palette entry 0. The border works the same way, with 1, 2 and 3 over entry 1.
    EXPECT_EQ(box->GetColour(), PackColour({4, 5, 6, FrontEndPalette(0).a}));
    EXPECT_EQ(box->GetBorderColour(), PackColour({1, 2, 3, FrontEndPalette(1).a}));
    EXPECT_EQ(box->GetSecondColour(), Packed(2));
    EXPECT_FLOAT_EQ(box->GetPosition().x, -40.0f);
    EXPECT_FLOAT_EQ(box->GetPosition().y, 20.0f);
    EXPECT_FLOAT_EQ(box->GetSize().x, 120.0f);
    EXPECT_FLOAT_EQ(box->GetSize().y, 60.0f);
    // The text asks for TextSize = 12, which a list box does not take up.
    EXPECT_FLOAT_EQ(box->GetTitleSize(), 10.0f) << "a list box's text size is always 10";
    EXPECT_STREQ(box->GetTitle().c_str(), "T");
    EXPECT_TRUE(box->IsFocusable());
    // The box records the justification and also hands it to its inner menu, so both are checked.
    EXPECT_EQ(box->GetMenuJustification(), 4u);
    EXPECT_EQ(box->GetMenu()->GetJustification(), 4u);
    EXPECT_FALSE(box->HasFixedHeight());
    // "Border = false" switches off the background, while the border line has its own switch and
    // stays on.
    EXPECT_FALSE(box->IsBackgroundShown());
    EXPECT_TRUE(box->IsBorderOn());
    auto* menu = As<ScrolledMenu>(s.Child(1));
    ASSERT_NE(menu, nullptr);
    EXPECT_STREQ(menu->GetName().c_str(), "Menu");
    EXPECT_EQ(menu->GetJustification(), 8u);
    EXPECT_FLOAT_EQ(menu->GetVisibleHeight(), 55.0f);
    EXPECT_FLOAT_EQ(menu->GetPosition().x, 3.0f);
    EXPECT_FLOAT_EQ(menu->GetPosition().y, 4.0f);
    EXPECT_TRUE(menu->IsFocusable());
  });
}

TEST(LayoutText, LineBreaksBetweenBlocksAreIgnoredWhateverTheirKind) {
  WithLayoutScreen([](UiWorld&, LayoutScreen& s) {
    for (const char* name : {"crlf-runs", "lf-runs"}) {
      // In the first round there is nothing to remove. In the second these take away the windows
      // of "crlf-runs", so that the count of 2 belongs to "lf-runs" alone, whose last line has no
      // line end.
      s.Root()->RemoveChildByName("A");
      s.Root()->RemoveChildByName("B");
      s.Read(Sample(name));
      ASSERT_EQ(s.Root()->NumChildren(), 2u) << name;
      EXPECT_STREQ(s.Child(0)->GetName().c_str(), "A") << name;
      EXPECT_STREQ(s.Child(1)->GetName().c_str(), "B") << name;
    }
  });
}

TEST(LayoutText, ANestedBlockIsAChildAndItsParentsLaterPropertiesStillApply) {
  WithLayoutScreen([](UiWorld&, LayoutScreen& s) {
    // The label's block stands between the box's Id and SizeX lines. A width of 150 therefore
    // shows that the inner closing brace ended the label only and the box went on reading.
    s.Read(Sample("nested"));
    ASSERT_EQ(s.Root()->NumChildren(), 1u);
    auto* box = As<ListBox>(s.Child(0));
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->GetName().c_str(), "Box");
    EXPECT_FLOAT_EQ(box->GetSize().x, 150.0f);
    BaseWindow* label = box->FindChild("Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetParent(), box);
    EXPECT_NE(As<StaticText>(label), nullptr);
  });
}

TEST(LayoutText, ColoursTakeTheirKeysInTheElementsOrder) {
  WithLayoutScreen([](UiWorld&, LayoutScreen& s) {
    // "BorderRed" also contains "Red", so the reader must try the border keys before the fill
    // keys; otherwise the first box's line would change its fill.
    s.Read(Sample("box-colours"));
    ASSERT_EQ(s.Root()->NumChildren(), 2u);
    auto* border = As<WindowBox>(s.Child(0));
    auto* fill = As<WindowBox>(s.Child(1));
    ASSERT_TRUE(border && fill);
    XColor4ub red = FrontEndPalette(1);
    // Only red is named in the text, so the expected colour is the palette entry with that one
    // component replaced.
    red.r = 200;
    EXPECT_EQ(border->GetBorderColour(), PackColour(red));
    EXPECT_EQ(border->GetColour(), Packed(0)) << "the fill is left alone";
    red = FrontEndPalette(0);
    red.r = 200;
    EXPECT_EQ(fill->GetColour(), PackColour(red));
    EXPECT_EQ(fill->GetBorderColour(), Packed(1));
    EXPECT_TRUE(fill->IsBorderOn());
    // "Inset": the three inset colours of the palette and no border.
    s.Read(Sample("inset"));
    // The two boxes read before are still in the root window, so the new list box is child 2.
    auto* inset = As<ListBox>(s.Child(2));
    ASSERT_NE(inset, nullptr);
    EXPECT_EQ(inset->GetColour(), Packed(54));
    EXPECT_EQ(inset->GetSecondColour(), Packed(56));
    EXPECT_EQ(inset->GetBorderColour(), Packed(55));
    EXPECT_FALSE(inset->IsBorderOn());
    EXPECT_TRUE(inset->IsBackgroundShown()) << "the frame is another key";
  });
}

TEST(LayoutText, ValuesAreTakenAsWrittenByTheFirstKeyFoundInTheLine) {
  WithLayoutScreen([](UiWorld&, LayoutScreen& s) {
    // Keys are found anywhere in a line, and the first match takes the whole line. "TextSize"
    // contains "Text", so the order in which keys are tried decides what a line means.
    s.Read(Sample("names"));
    ASSERT_EQ(s.Root()->NumChildren(), 2u);
    auto* text = As<StaticText>(s.Child(0));
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->GetName().c_str(), " name") << "the space after \"=\" belongs to the value";
    EXPECT_FLOAT_EQ(text->GetTextSize(), 14.0f);
    EXPECT_STREQ(text->GetText().c_str(), "NOT_SET!") << "a text-size line is no text line";
    auto* box = As<WindowBox>(s.Child(1));
    ASSERT_NE(box, nullptr);
    // The line is taken as a red value, and "Red team" is no number, so red becomes 0 while the
    // other components stay as in the palette.
    XColor4ub noRed = FrontEndPalette(0);
    noRed.r = 0;
    EXPECT_EQ(box->GetColour(), PackColour(noRed)) << "\"Title = Red team\" is a red line";
    // The red key has used up the line, so the title keeps its default.
    EXPECT_STREQ(box->GetTitle().c_str(), "NOT_SET!");
  });
}

TEST(LayoutText, BrokenBlocksTakeOnlyTheLinesThereAre) {
  WithLayoutScreen([](UiWorld&, LayoutScreen& s) {
    // consumed is what ParseElement must return and windows how many children the root gains. The
    // gain is measured from before, because the windows of earlier cases stay.
    struct Case {
      const char* what;
      std::vector<XString> lines;
      int32_t consumed;
      uint32_t windows;
    };
    // The count never goes past the lines given, so a caller that advances by it stays inside the
    // array. An unknown head still counts as 1, which lets a reading loop move on.
    const Case cases[] = {
        {"a head without a keyword", Lines({"Button", "{", "}"}), 1, 0},
        {"a head on the last line", Lines({"WindowBox"}), 1, 1},
        {"a head and one more line", Lines({"WindowBox", "{"}), 2, 1},
        {"a block without \"}\"", Lines({"WindowBox", "{", "PositionX = 5", "SizeX = 7"}), 4, 1},
    };
    for (const Case& c : cases) {
      const uint32_t before = s.Root()->NumChildren();
      EXPECT_EQ(Parse(c.lines, s.Root()), c.consumed) << c.what;
      EXPECT_EQ(s.Root()->NumChildren() - before, c.windows) << c.what;
    }
    // The unclosed box keeps its creation values.
    auto* box = As<WindowBox>(s.Child(s.Root()->NumChildren() - 1));
    ASSERT_NE(box, nullptr);
    // The text had PositionX = 5 and SizeX = 7, yet both values remain 100: properties of a block
    // that never closes are not applied, though its window is made.
    EXPECT_FLOAT_EQ(box->GetPosition().x, 100.0f);
    EXPECT_FLOAT_EQ(box->GetSize().x, 100.0f);
    EXPECT_STREQ(box->GetName().c_str(), "NOT_SET_ID");
    EXPECT_STREQ(box->GetTitle().c_str(), "NOT_SET!");
    // Whole texts: a closed group and a head on the last line; a text that never closes.
    const uint32_t before = s.Root()->NumChildren();
    // The empty group and the lone head make two windows, the unclosed box a third, and the
    // unknown "Button" block none, so the running gain is 2, 3, 3.
    s.Read(Sample("head-last"));
    EXPECT_EQ(s.Root()->NumChildren() - before, 2u);
    s.Read(Sample("unclosed"));
    EXPECT_EQ(s.Root()->NumChildren() - before, 3u);
    s.Read(Sample("no-keyword"));
    EXPECT_EQ(s.Root()->NumChildren() - before, 3u);
  });
}

TEST(LayoutText, GroupsAndMenusPassOverLinesTheyDoNotKnow) {
  WithLayoutScreen([](UiWorld&, LayoutScreen& s) {
    // "Colour = 3" is no key of a group, and the "StaticText" line inside the menu makes no
    // window. That "After" arrives as the third child shows that the menu ended at its own brace.
    s.Read(Sample("groups"));
    ASSERT_EQ(s.Root()->NumChildren(), 3u);
    EXPECT_NE(As<GroupWindow>(s.Child(0)), nullptr);
    EXPECT_EQ(s.Child(0)->NumChildren(), 0u);
    auto* menu = As<ScrolledMenu>(s.Child(1));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->NumChildren(), 0u) << "no nested block in a menu";
    EXPECT_STREQ(s.Child(2)->GetName().c_str(), "After");
  });
}

TEST(LayoutText, LongAndDeepTextsAreReadWithOneLogLineEach) {
  WithLayoutScreen([](UiWorld&, LayoutScreen& s) {
    // 600 lines: 120 blocks of five.
    std::string text;
    for (int i = 0; i < 120; ++i) {
      text += "GroupWindow\n{\nId =G";
      text += std::to_string(i);
      text += "\nPositionX = 1\n}\n";
    }
    // The capture has to exist before the text is read, or the reader's log line would be missed.
    VunksTest::LogCapture log;
    s.Read(text);
    EXPECT_EQ(s.Root()->NumChildren(), 120u);
    EXPECT_STREQ(s.Child(119)->GetName().c_str(), GroupName(119).c_str());
    EXPECT_EQ(log.Count("Test.txt: 600 lines"), 1u) << log.Text();
    // Counting the reader's own name as well shows that it logged nothing besides the line about
    // the length.
    EXPECT_EQ(log.Count("FrontEndParserMan"), 1u) << log.Text();
    for (int i = 0; i < 120; ++i) s.Root()->RemoveChildByName(GroupName(i).c_str());
    ASSERT_EQ(s.Root()->NumChildren(), 0u);

    // List boxes nested 10,000 deep: 32 levels made, the rest passed over.
    text.clear();
    // Two lines for each opening and one for each closing give 20,000 + 10,000 = 30,000 lines, the
    // number expected in the log below.
    for (int i = 0; i < 10000; ++i) text += "ListBox\n{\n";
    for (int i = 0; i < 10000; ++i) text += "}\n";
    // Drops the lines of the first text, so the counts below belong to the nested text alone.
    log.Clear();
    s.Read(text);
    uint32_t depth = 0;
    // Goes down one level per round through the first child that is a list box and stops where
    // there is none. The type check is needed because a list box also has its inner menu as a
    // child.
    for (BaseWindow* at = s.Root(); at;) {
      BaseWindow* next = nullptr;
      for (uint32_t i = 0; i < at->NumChildren() && !next; ++i)
        if (As<ListBox>(at->GetChild(i))) next = at->GetChild(i);
      if (next) ++depth;
      at = next;
    }
    // The root window is not counted, so the limit applies to the list boxes alone.
    EXPECT_EQ(depth, FrontEndParserMan::kMaxDepth);
    EXPECT_EQ(log.Count("Test.txt: blocks nested more than 32 deep"), 1u) << log.Text();
    EXPECT_EQ(log.Count("Test.txt: 30000 lines"), 1u) << log.Text();
  });
}

TEST(LayoutText, AStaticTextTooWideForTheDisplayIsFittedToItsOwnText) {
  WithLayoutScreen([](UiWorld& ui, LayoutScreen& s) {
    const std::string wide(40, 'W');
    s.Read("StaticText\n{\nTextSize = 24\nText =" + wide + "\n}\n");
    auto* text = As<StaticText>(s.Child(0));
    ASSERT_NE(text, nullptr);
    ASSERT_NE(text->GetTextNode(), nullptr);
    // The scale is read after a frame has run, since the fitting shows in the text node only then.
    ui.Frame();
    // Fitting reduces the scale and leaves the text itself whole.
    EXPECT_STREQ(text->GetText().c_str(), wide.c_str());
    const float scale = text->GetTextNode()->GetScale()->x;
    EXPECT_LT(scale, 24.0f);
    // The scale at which this text is as wide as the display allows (the placeholder fits at 24).
    EXPECT_NEAR(text->GetMeasuredWidth(), std::max(text->GetMaxWidth(), 10.0f), 1.0f) << scale;
  });
}

TEST(LayoutText, AFileThatIsNotLoadedMakesNoWindows) {
  WithLayoutScreen([](UiWorld&, LayoutScreen& s) {
    FrontEndParserMan::BuildLayout(193, s.Root());  // no parser
    // BuildLayout is given no parser; it finds the one that exists, so creating it here changes
    // what the next call meets.
    ZelPtr<ParserMan> parser(static_cast<ParserMan*>(static_cast<IXSerializable*>(ZelCreateInstance(CLSID_ParserMan))));
    ASSERT_TRUE(parser);
    FrontEndParserMan::BuildLayout(193, s.Root());  // nothing loaded
    // Ten files have the numbers 0 to 9, so 193 lies past the end and 3 is present.
    std::vector<std::string> files(10, Sample("one-text"));
    const std::string packed = ParserMan::BuildPackedData(files);
    ASSERT_EQ(parser->LoadConcatenatedData(reinterpret_cast<const uint8_t*>(packed.data()),
                                           static_cast<uint32_t>(packed.size())),
              ZEL_OK);
    FrontEndParserMan::BuildLayout(193, s.Root());  // beyond the files loaded
    FrontEndParserMan::BuildLayout(-1, s.Root());
    // A single check after four calls: a window made by any of them would show here.
    EXPECT_EQ(s.Root()->NumChildren(), 0u);
    FrontEndParserMan::BuildLayout(3, s.Root());
    EXPECT_EQ(s.Root()->NumChildren(), 1u);
  });
}

// ---- Screens -------------------------------------------------------------------------------------

const _ZELGUID CLSID_LayoutTestScreen = {0x5eb1a001, 0x7a01, 0x4e01, {0x81, 0x01, 0x00, 0x00, 0x00, 0x00, 0x07, 0xe1}};

// A screen whose layout id is the test's, set before the base initialises it.
class LayoutTestScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(LayoutTestScreen, XEntityClass)

 public:
  // Static because OpenScreen is given only the class and the factory makes the object, so a test
  // cannot hand the id to an instance. It must be set before the screen opens.
  static inline int32_t s_Layout = -1;
  void Initialize() override {
    SetLayoutId(s_Layout);
    BaseScreen::Initialize();
  }
};

}  // namespace

// The record holds the name and class id; the class object below takes its address and adds the
// parent class and the factory.
ZEL_CLASS_RECORD(LayoutTestScreen, "LayoutTestScreen", CLSID_LayoutTestScreen, &g_VunksVUDUnit, 0);
XEntityClass LayoutTestScreen::s_Class(&s_LayoutTestScreen_Record, BaseScreen::StaticClass(),
                                       &ZelFactory<LayoutTestScreen>);

namespace {

TEST(LayoutText, AScreenBuildsItsLayoutIntoItsRootWindowWhileItInitialises) {
  WithFrontEnd([](World& w) {
    UiWorld ui(w, 480, 320);
    FrontEndTest::LegacyResources resources("LayoutTextScreens");
    ASSERT_TRUE(resources.loaded);
    ZelRegisterClass(LayoutTestScreen::StaticClass());
    ZelPtr<ParserMan> parser(static_cast<ParserMan*>(static_cast<IXSerializable*>(ZelCreateInstance(CLSID_ParserMan))));
    ASSERT_TRUE(parser);
    // Every file number exists but only 193 gets a text, so layout 182 is an empty file and not a
    // missing one.
    std::vector<std::string> files(ParserMan::kNumFiles);
    files[193] = "StaticText\n{\nId =Title\n}\nListBox\n{\nId =Difficulty\n}\n";
    const std::string packed = ParserMan::BuildPackedData(files);
    ASSERT_EQ(parser->LoadConcatenatedData(reinterpret_cast<const uint8_t*>(packed.data()),
                                           static_cast<uint32_t>(packed.size())),
              ZEL_OK);
    struct Case {
      int32_t layout;
      uint32_t windows;
    };
    // The three cases are a layout with two blocks, an empty file and no layout at all; the last
    // two leave the root window without children.
    for (const Case c : {Case{193, 2}, Case{182, 0}, Case{-1, 0}}) {
      LayoutTestScreen::s_Layout = c.layout;
      ZelPtr<BaseScreen> screen = ui.OpenScreen(LayoutTestScreen::StaticClass());
      ASSERT_TRUE(screen);
      EXPECT_EQ(screen->GetRootWindow()->NumChildren(), c.windows) << c.layout;
      if (c.layout == 193) {
        EXPECT_NE(screen->GetRootWindow()->FindChild("Difficulty"), nullptr);
      }
      // The layout belongs in the root window, so the panels' parent must stay empty in every
      // case.
      EXPECT_EQ(screen->GetPanelParentWindow()->NumChildren(), 0u);
      // The screen is cleaned up and taken from the task tree before the next one opens, so each
      // round starts without the previous screen.
      screen->CleanUp();
      w.tasks->RemoveChild(w.frontEnd, screen.Get());
    }
    // The id is shared by all instances, so it goes back to "no layout" for later users of the
    // class.
    LayoutTestScreen::s_Layout = -1;
  });
}

TEST(LayoutText, TheManagerIsFoundByItsClassId) {
  WithFrontEnd([](World&) {
    ZelClass* cls = Zelmo::GetInstance()->FindClass(CLSID_FrontEndParserMan);
    ASSERT_NE(cls, nullptr);
    EXPECT_STREQ(cls->GetName(), "FrontEndParserMan");
    EXPECT_TRUE(cls->IsKindOf(BaseManager::StaticClass()));
    ZelPtr<FrontEndParserMan> man(
        static_cast<FrontEndParserMan*>(static_cast<IXSerializable*>(ZelCreateInstance(CLSID_FrontEndParserMan))));
    ASSERT_TRUE(man);
    EXPECT_EQ(FrontEndParserMan::GetInstance(), man.Get());
    EXPECT_EQ(man->LogicUpdate(0), 20u);
    // Releases the reference held here, which destroys the manager; GetInstance must then give
    // null and not the old address.
    man.Reset();
    EXPECT_EQ(FrontEndParserMan::GetInstance(), nullptr);
  });
}

}  // namespace
