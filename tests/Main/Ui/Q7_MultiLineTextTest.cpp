// The multi-line scrolling text and the box control over the front end's harness: a "Font"
// whose glyphs are all half a line high wide ("W" 25 lines wide), the box meshes, a root window
// on a 480 x 320 display and an injected frame clock of 20 ms a frame.
#include "VunksVUD/Ui/Q7_MultiLineText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FrontEndFixture.h"
#include "Support/FrontEndHarness.h"
#include "Support/TextStoreGuard.h"
#include "Support/TestFontImp.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/ColourSets.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/Q7_Box.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "XBase/Zelmo.h"
#include "XS/XMultiTexFont.h"
#include "XS/XMultiTexFontPage.h"
#include "XS/XSFieldRecords.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshDescriptor.h"
#include "Xrm/XNullDescriptor.h"
#include "Xrm/XDataResourceManager.h"
#include "Xrm/XTextInstance.h"
#include "XrmBundleWriter.h"
#include "XrmMeshContent.h"
#include "XrmTemplates.h"

namespace {

using FrontEndHarness::UiWorld;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;
using Edges = ScreenEdgeManager;

constexpr float kWideGlyph = 25.0f;  // "W", in line heights

// The harness, the resources the controls make by name, the test font and a root window.
class TextWorld {
 public:
  explicit TextWorld(World& w) : ui(w) {
    XrmTest::SizePools(VunksGetSettingsTable());
    ZelPtr<XMultiTexFont> font = XrmTest::MakeTextFont();
    auto* page = XSCast<XMultiTexFontPage>(font->m_FontPages[0]);
    XVector2f* sizes = page->m_CharSizes.Edit(256);
    for (uint32_t c = 0; c < 256; ++c) sizes[c] = XVector2f{c == 'W' ? kWideGlyph : 0.5f, 1.0f};
    std::vector<ZelPtr<XBaseResourceDescriptor>> held;
    held.push_back(ZelPtr<XBaseResourceDescriptor>(XrmTest::MakeDescriptor<XNullDescriptor>("NULL").Get()));
    held.push_back(ZelPtr<XBaseResourceDescriptor>(XrmTest::MakeText("Font", font.Get()).Get()));
    std::vector<std::string> meshes;
    for (int32_t id = 2; id <= MenuBox::kLayoutCount; ++id) {  // layout 1 is "NULL"
      const char* name = MenuBox::GetBoxGraphicName(id);
      if (!name || std::find(meshes.begin(), meshes.end(), name) != meshes.end()) continue;
      meshes.push_back(name);
      ZelPtr<XMeshDescriptor> d = XrmTest::MakeDescriptor<XMeshDescriptor>(name);
      XrmTest::SetMeshContent(d.Get(),
                              {{XString("Width"), 1.0f}, {XString("Height"), 2.0f}, {XString("Skew"), 4.0f},
                               {XString("BorderScale"), 8.0f}, {XString("SliderHeight"), 1.5f},
                               {XString("SliderMovement"), 3.0f}},
                              {});
      held.push_back(ZelPtr<XBaseResourceDescriptor>(d.Get()));
    }
    std::vector<XBaseResourceDescriptor*> raw;
    for (auto& d : held) raw.push_back(d.Get());
    EXPECT_EQ(XrmTest::LoadDescriptors("MultiLineTest", raw), ZEL_OK);
    MenuBox::ForgetLayoutLookups();
    root = CreateByClassId<RootWindow>(CLSID_RootWindow);
    w.tasks->AddChild(w.frontEnd, root.Get());
    root->Initialize();
  }
  ~TextWorld() { GrmUnloadBundle("MultiLineTest"); }

  // A 200 x 100 text at text size 20 at the display's centre: five lines fit.
  ZelPtr<Q7_MultiLineText> Text(const char* text, bool loop = true) {
    ScreenControlStruct_MultiLineText desc;
    desc.name = "Text";
    desc.width = 200;
    desc.height = 100;
    desc.textSize = desc.subTextSize = 20;
    desc.text = text;
    desc.loop = loop ? 1 : 0;
    desc.parent = root.Get();
    ZelPtr<Q7_MultiLineText> made;
    EXPECT_TRUE(Q7_MultiLineText::Create(made, desc));
    return made;
  }

  UiWorld ui;
  VunksTest::BoundTestFont font;
  ZelPtr<RootWindow> root;
};

std::vector<std::string> LineTexts(const Q7_MultiLineText& t) {
  std::vector<std::string> lines;
  for (uint32_t i = 0; i < t.GetLineCount(); ++i) lines.push_back(t.GetLine(i)->GetText().c_str());
  return lines;
}

float LineY(const Q7_MultiLineText& t, uint32_t i) { return t.GetLine(i)->GetPosition()->y; }

bool DragZoneOn(Q7_MultiLineText& t) {
  const FingerPoints* zone = t.GetFingerPoints(BaseWindow::kZoneDrag);
  return zone && zone->enabled;
}

XColor4ub Glyph(const Q7_MultiLineText& t, uint32_t line, uint32_t glyph) {
  uint32_t n = 0;
  XColor4ub* colours = t.GetLine(line)->EditTextColours(&n);
  return colours && glyph < n ? colours[glyph] : XColor4ub{0, 0, 0, 0};
}

// ---- The record -------------------------------------------------------------------------------

TEST(Q7_MultiLineTextTest, TheRecordsResetToTheirDefaultsAndAMissingKeyOrABadByteShowsLiterally) {
  ScreenControlStruct_MultiLineText desc;
  desc.name = "Prompt";
  desc.text = "FEText.Changed";
  desc.loop = 0;
  desc.Reset();
  EXPECT_EQ(desc.name, nullptr);
  EXPECT_STREQ(desc.text, "FORGOT TO SET THE TEXT STRING");
  EXPECT_EQ(desc.typeCode, kControl_MultiLineText);
  EXPECT_EQ(desc.sceneBin, 28);
  EXPECT_EQ(desc.colourSet, 19u);
  EXPECT_TRUE(desc.fitToContent && desc.loop && desc.shown && desc.touchScrolling);
  EXPECT_FALSE(desc.autoHeight || desc.lookUp);
  EXPECT_TRUE(desc.IsOfType(kControl_MultiLineText) && desc.IsOfType(0) && !desc.IsOfType(kControl_Box));
  ScreenControlStruct_Box box;
  box.boxStyle = 5;
  box.Reset();
  EXPECT_EQ(box.boxStyle, 1u);
  EXPECT_EQ(box.sceneBin, 27);
  EXPECT_FLOAT_EQ(box.rotationMin, -0.02f);
  EXPECT_FLOAT_EQ(box.rotationMax, 0.02f);
  EXPECT_TRUE(box.shown && box.uprightWhenLarge && !box.skewWidens);
  EXPECT_EQ(box.skew + box.borderScale + box.margin, 0.0f);
  WithFrontEnd([](World& w) {
    TextWorld world(w);
    ZelPtr<Q7_MultiLineText> text = world.Text(ScreenControlStruct_MultiLineText::kUnsetText);
    EXPECT_STREQ(text->GetText().c_str(), "FORGOT TO SET THE TEXT STRING");
    text->SetText("FEText.NoSuchKey", true);  // no string table: the key as it stands
    EXPECT_STREQ(text->GetText().c_str(), "FEText.NoSuchKey");
    // A byte that is not UTF-8 shows as U+FFFD; the rest of the text stays.
    text->SetText("ab\xff" "cd", false);
    EXPECT_STREQ(text->GetText().c_str(), "ab\xef\xbf\xbd" "cd");
    // The control factory makes both from their codes.
    ScreenControlStruct_MultiLineText record;
    record.name = "Made";
    ZelPtr<BaseWindow> made = world.root->AddControl(record, nullptr);
    EXPECT_NE(dynamic_cast<Q7_MultiLineText*>(made.Get()), nullptr);
    ScreenControlStruct_Box boxRecord;
    made = world.root->AddControl(boxRecord, nullptr);
    EXPECT_NE(dynamic_cast<Q7_Box*>(made.Get()), nullptr);
  });
}

// A key's text replaces the key only where the text is asked to be looked up: a text given as
// it stands (a player's, or one looked up before) that happens to be a key stays as given.
TEST(Q7_MultiLineTextTest, ALiteralTextThatIsAlsoAKeyStaysLiteral) {
  WithFrontEnd([](World& w) {
    VunksTest::TextStoreGuard store;
    ZelPtr<TextMan> texts = CreateByClassId<TextMan>(CLSID_TextMan);
    ASSERT_TRUE(texts);
    constexpr uint8_t kSection = 79;  // the test's own; the guard takes its texts away
    ASSERT_GE(GetDataResourceManager()->AddResource("FEText.Ok", "Okay", kSection,
                                                    XDataResourceManager::kFlagAllowChange),
              0);
    {
      TextWorld world(w);
      ZelPtr<Q7_MultiLineText> text = world.Text(" ");
      const struct {
        bool lookUp;
        const char* shown;
      } cases[] = {{true, "Okay"}, {false, "FEText.Ok"}};
      for (const auto& c : cases) {
        text->SetText("FEText.Ok", false, c.lookUp);
        EXPECT_STREQ(text->GetText().c_str(), c.shown) << c.lookUp;
      }
    }
    texts.Reset();
  });
}

// ---- Wrapping ---------------------------------------------------------------------------------

TEST(Q7_MultiLineTextTest, PiecesBreakAfterSpacesAndEscapesAndTooWideWordsAreCut) {
  WithFrontEnd([](World& w) {
    TextWorld world(w);
    const struct Case {
      const char* text;
      std::vector<std::string> lines;
    } cases[] = {
        // Twenty glyphs fill the 200-unit line; the space that follows goes to the next.
        {"aaaaaaaaaa bbbbbbbb cc", {"aaaaaaaaaa bbbbbbbb ", "cc"}},
        {"one,two.three", {"one,two.three"}},
        // Two escapes in a row give an empty line; a real line feed ends a line as well.
        {"a\\n\\nb", {"a", "", "b"}},
        {"a\nb", {"a", "b"}},
        // A word wider than the line is cut at the glyph that no longer fits, no hyphen.
        {"abcdefghijklmnopqrstuvwxy", {"abcdefghijklmnopqrst", "uvwxy"}},
        // A glyph wider than the line stands alone on its line.
        {"abW cd", {"ab", "W", " cd"}},
        {"W", {"W"}},
        {"", {}},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.text);
      ZelPtr<Q7_MultiLineText> t = world.Text(c.text);
      world.ui.Frame();
      EXPECT_EQ(LineTexts(*t), c.lines);
      t->RemoveFromParent();
    }
  });
}

TEST(Q7_MultiLineTextTest, ATextOfMoreThan200LinesStopsAtLine200) {
  WithFrontEnd([](World& w) {
    TextWorld world(w);
    const uint32_t liveBefore = XTextInstance::GetLiveCount();
    std::string text;
    for (int i = 0; i < 250; ++i) text += "x\\n";
    ZelPtr<Q7_MultiLineText> t = world.Text(text.c_str());
    world.ui.Frame();
    EXPECT_EQ(t->GetLineCount(), 200u);
    EXPECT_EQ(t->GetInstancesCreated(), 200u);
    // Nothing but wide glyphs: one a line, 200 lines, not 200 empty ones.
    t->SetText(std::string(300, 'W').c_str(), false);
    world.ui.Frame();
    ASSERT_EQ(t->GetLineCount(), 200u);
    EXPECT_STREQ(t->GetLine(0)->GetText().c_str(), "W");
    EXPECT_STREQ(t->GetLine(199)->GetText().c_str(), "W");
    // A shorter text empties and hides what it no longer uses.
    t->SetText("short", false);
    world.ui.Frame();
    EXPECT_EQ(t->GetLineCount(), 1u);
    EXPECT_STREQ(t->GetLine(1)->GetText().c_str(), "");
    EXPECT_FALSE(t->GetLine(1)->GetVisibility());
    // The control takes its 200 line instances with it.
    EXPECT_EQ(XTextInstance::GetLiveCount(), liveBefore + 200);
    t->RemoveFromParent();
    t.Reset();
    EXPECT_EQ(XTextInstance::GetLiveCount(), liveBefore);
  });
}

// ---- Scrolling --------------------------------------------------------------------------------

TEST(Q7_MultiLineTextTest, AFittingTextStandsStillAndALongerOneRestsThenScrollsAndRestsAtTheTopAgain) {
  WithFrontEnd([](World& w) {
    TextWorld world(w);
    ZelPtr<Q7_MultiLineText> t = world.Text("a\\nb\\nc\\nd\\ne");
    world.ui.Frames(300);
    ASSERT_EQ(t->GetLineCount(), 5u);
    // Centred on its five lines, and still.
    for (uint32_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(LineY(*t, i), 40.0f - 20.0f * i) << i;
    EXPECT_TRUE(t->IsFitToContent());
    EXPECT_FALSE(DragZoneOn(*t));

    // One line more: the separator and the end marker when asked for (the key without a table).
    t->SetText("a\\nb\\nc\\nd\\ne\\nf", false);
    world.ui.Frame();
    EXPECT_EQ(LineTexts(*t), (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "", ""}));
    t->SetText("a\\nb\\nc\\nd\\ne\\nf", true);
    world.ui.Frame();
    EXPECT_EQ(LineTexts(*t),
              (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "", "FEText.TextEnd", ""}));
    EXPECT_FALSE(t->IsFitToContent());
    world.ui.Frame();
    EXPECT_TRUE(DragZoneOn(*t));
    // The first line half a line below the top, where it rests 4000 ms...
    EXPECT_FLOAT_EQ(LineY(*t, 0), 40.0f);
    EXPECT_TRUE(t->GetLine(0)->GetVisibility());
    EXPECT_FLOAT_EQ(t->GetLine(5)->GetHeightCutOff(), -1.0f);  // just below the bottom: cut away
    EXPECT_EQ(Glyph(*t, 5, 0).a, 0);
    world.ui.Frames(198);
    EXPECT_FLOAT_EQ(t->GetScrollOffset(), 0.0f);
    // ...then moves up at 10 units a second, cut and faded as it leaves at the top.
    world.ui.Frames(50);
    EXPECT_NEAR(LineY(*t, 0), 50.0f, 0.01f);
    EXPECT_NEAR(t->GetLine(0)->GetHeightCutOff(), 0.5f, 0.001f);
    EXPECT_NEAR(Glyph(*t, 0, 0).a, 127, 1);
    // The line entering at the bottom (the sixth, half in) is cut from below.
    EXPECT_NEAR(LineY(*t, 5), -50.0f, 0.01f);
    EXPECT_NEAR(t->GetLine(5)->GetHeightCutOff(), -0.5f, 0.001f);
    EXPECT_TRUE(t->GetLine(5)->GetVisibility());
    // A whole pass of 9 lines (180 units) later the start is at the top again and rests.
    int frames = 0;
    while (t->GetPauseTimer() == 0 && frames < 2000) {
      world.ui.Frame();
      ++frames;
    }
    EXPECT_NEAR(frames, 850, 2);
    EXPECT_FLOAT_EQ(t->GetScrollOffset(), 0.0f);
    EXPECT_FLOAT_EQ(LineY(*t, 0), 40.0f);
    world.ui.Frames(198);
    EXPECT_FLOAT_EQ(t->GetScrollOffset(), 0.0f);
    world.ui.Frames(2);
    EXPECT_LT(t->GetScrollOffset(), 0.0f);
  });
}

TEST(Q7_MultiLineTextTest, WithLoopClearALineThatLeavesTheTopBecomesASpace) {
  WithFrontEnd([](World& w) {
    TextWorld world(w);
    ZelPtr<Q7_MultiLineText> t = world.Text("a\\nb\\nc\\nd\\ne\\nf", false);
    world.ui.Frames(201);    // the wrap and its rest
    world.ui.Frame(1990);    // 19.9 units up: the first line nearly out at the top
    EXPECT_STREQ(t->GetLine(0)->GetText().c_str(), " ");
    EXPECT_STREQ(t->GetLine(1)->GetText().c_str(), "b");
    // The others pass the top in turn, at the paced window's 32 ms frames too (a step of 1.6
    // per cent of a line, so that a line can leave between two passes): none comes round.
    for (int i = 0; i < 400; ++i) world.ui.Frame(32);
    for (uint32_t i = 0; i < 7; ++i) EXPECT_STREQ(t->GetLine(i)->GetText().c_str(), " ") << i;
  });
}

TEST(Q7_MultiLineTextTest, ADragSetsTheSpeedAndItsReleaseRestsTheScrollForASecond) {
  WithFrontEnd([](World& w) {
    TextWorld world(w);
    ZelPtr<Q7_MultiLineText> t = world.Text("a\\nb\\nc\\nd\\ne\\nf");
    world.ui.Frame();
    // Each case: the pointer's height after a press at 0, and the move of one 20 ms frame.
    const struct {
      float y, step;
    } cases[] = {
        {10, -0.4f},   // displacement -10: speed 20
        {-10, 0.4f},   // displacement 10: speed -20
        {60, -2.0f},   // below -H/2: speed H
        {-60, 2.0f},   // above H/2: speed -H
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.y);
      t->OnTouchDrag(true, true, false, 0, 0, 0);
      t->OnTouchDrag(true, false, false, 0, 0, c.y);
      EXPECT_TRUE(t->IsDragging());
      const float before = t->GetScrollOffset();
      world.ui.Frame();  // the rest after the wrap does not hold a drag
      EXPECT_NEAR(t->GetScrollOffset() - before, c.step, 0.001f);
      t->OnTouchDrag(true, false, true, 0, 0, c.y);
      EXPECT_FALSE(t->IsDragging());
      EXPECT_EQ(t->GetPauseTimer(), Q7_MultiLineText::kDragRestMs);
    }
    // The release rests the scroll for a second.
    const float rested = t->GetScrollOffset();
    world.ui.Frames(50);
    EXPECT_FLOAT_EQ(t->GetScrollOffset(), rested);
    world.ui.Frames(2);
    EXPECT_LT(t->GetScrollOffset(), rested);

    // While the page swipes, a move counts as a release.
    ZelClass* cls = Zelmo::GetInstance()->FindClass(FrontEndTest::CLSID_TestScreenA);
    ZelPtr<BaseScreen> screen = world.ui.OpenScreen(cls);
    ASSERT_TRUE(screen);
    t->SetParentScreen(screen.Get());
    t->OnTouchDrag(true, true, false, 0, 0, 0);
    t->OnTouchDrag(true, false, false, 0, 0, 30);
    ASSERT_TRUE(t->IsDragging());
    screen->SetPageDrag(true, true, 40);
    t->OnTouchDrag(true, false, false, 0, 0, 40);
    EXPECT_FALSE(t->IsDragging());
    EXPECT_FALSE(t->HasFlag(BaseWindow::kFlagPressed, false));
    EXPECT_EQ(t->GetPauseTimer(), Q7_MultiLineText::kDragRestMs);
    t->SetParentScreen(nullptr);
  });
}

// ---- Colours ------------------------------------------------------------------------------------

TEST(Q7_MultiLineTextTest, ThePressDarkensTheGlyphsAndAColourSetChangeParsesTheMarkupAgain) {
  WithFrontEnd([](World& w) {
    TextWorld world(w);
    ZelPtr<Q7_MultiLineText> t = world.Text("%COL(200,55,100)%ab%COL(DEF,DEF,DEF)%cd");
    world.ui.Frame();
    ASSERT_EQ(LineTexts(*t), std::vector<std::string>{"abcd"});
    const auto rgb = [](XColor4ub c) { return std::vector<int>{c.r, c.g, c.b}; };
    const XColor4ub set19 = *GetColourSetColour(19, 0, true, false, false);
    EXPECT_EQ(rgb(Glyph(*t, 0, 0)), (std::vector<int>{200, 55, 100}));
    EXPECT_EQ(rgb(Glyph(*t, 0, 3)), rgb(set19));
    const uint8_t alpha = Glyph(*t, 0, 0).a;
    // Pressed: below 60 becomes 10, the rest loses 50; the alpha stays.
    t->OnTouchDrag(true, true, false, 0, 0, 0);
    world.ui.Frame();
    EXPECT_EQ(rgb(Glyph(*t, 0, 0)), (std::vector<int>{150, 10, 50}));
    EXPECT_EQ(Glyph(*t, 0, 0).a, alpha);
    t->OnTouchDrag(true, false, true, 0, 0, 0);
    world.ui.Frame();
    EXPECT_EQ(rgb(Glyph(*t, 0, 0)), (std::vector<int>{200, 55, 100}));
    // A new colour set: the default's run takes the new default colour, the tag's stays.
    int32_t other = 0;
    for (int32_t set = 2; set < kColourSetCount && !other; ++set)
      if (rgb(*GetColourSetColour(set, 0, true, false, false)) != rgb(set19)) other = set;
    ASSERT_NE(other, 0);
    const XColor4ub set2 = *GetColourSetColour(other, 0, true, false, false);
    t->SetColourSet(other);
    world.ui.Frame();
    EXPECT_EQ(rgb(Glyph(*t, 0, 0)), (std::vector<int>{200, 55, 100}));
    EXPECT_EQ(rgb(Glyph(*t, 0, 2)), rgb(set2));
    EXPECT_EQ(rgb(Glyph(*t, 0, 3)), rgb(set2));
  });
}

// ---- Auto height ------------------------------------------------------------------------------------

TEST(Q7_MultiLineTextTest, AutoHeightMovesTheBottomEdgeAndAHeightChangeAloneWrapsNothing) {
  WithFrontEnd([](World& w) {
    TextWorld world(w);
    const int32_t top = Edges::CreateFixedEdge("mlTop", kEdgeAxis_Vertical, false, nullptr, 100, 1);
    const int32_t bottom = Edges::CreateFixedOffsetEdge("mlBottom", top, kEdgeAxis_Vertical, false, nullptr, -10, 1);
    const int32_t left = Edges::CreateFixedEdge("mlLeft", kEdgeAxis_Horizontal, false, nullptr, -100, 1);
    const int32_t right = Edges::CreateFixedEdge("mlRight", kEdgeAxis_Horizontal, false, nullptr, 100, 1);
    ASSERT_TRUE(top >= 0 && bottom >= 0 && left >= 0 && right >= 0);
    ScreenControlStruct_MultiLineText desc;
    desc.name = "Auto";
    desc.topEdge = "mlTop";
    desc.bottomEdge = "mlBottom";
    desc.leftEdge = "mlLeft";
    desc.rightEdge = "mlRight";
    desc.textSize = desc.subTextSize = 20;
    desc.text = "a\\nb\\nc";
    desc.autoHeight = 1;
    desc.parent = world.root.Get();
    ZelPtr<Q7_MultiLineText> t;
    ASSERT_TRUE(Q7_MultiLineText::Create(t, desc));
    EXPECT_TRUE(t->GetFlags() & Q7_MultiLineText::kAutoHeight);
    EXPECT_FALSE(t->GetFlags() & (Q7_MultiLineText::kTouchScrolling | Q7_MultiLineText::kFitRequested));
    EXPECT_FALSE(t->IsLooping());
    world.ui.Frames(3);
    EXPECT_FLOAT_EQ(Edges::GetEdge(bottom)->value, -60.0f);
    EXPECT_FLOAT_EQ(t->GetSize().y, 60.0f);
    EXPECT_EQ(t->GetLineCount(), 3u);
    const uint32_t wraps = t->GetWrapCount();
    // The height alone changes: no new wrap. The width changes: a new wrap.
    Edges::SetEdgeValue(bottom, -80);
    world.ui.Frames(2);
    EXPECT_FLOAT_EQ(t->GetSize().y, 80.0f);
    EXPECT_EQ(t->GetWrapCount(), wraps);
    Edges::SetEdgeValue(right, 120);
    world.ui.Frames(2);
    EXPECT_EQ(t->GetWrapCount(), wraps + 1);
    EXPECT_FLOAT_EQ(Edges::GetEdge(bottom)->value, -60.0f);
    t->RemoveFromParent();
    for (int32_t id : {top, bottom, left, right}) Edges::ReleaseEdge(id);
  });
}

// ---- The box ------------------------------------------------------------------------------------

TEST(Q7_BoxTest, TheBoxTakesItsRecordAndFollowsItsParentsVisibilityAndDisabledState) {
  WithFrontEnd([](World& w) {
    TextWorld world(w);
    ZelPtr<BaseWindow> parent = CreateByClassId<BaseWindow>(CLSID_BaseWindow);
    parent->SetName("Parent");
    world.root->AddChild(parent.Get());
    ScreenControlStruct_Box desc;
    desc.name = "Box";
    desc.width = 100;
    desc.height = 50;
    desc.boxStyle = 23;  // keeps the default
    desc.parent = parent.Get();
    ZelPtr<Q7_Box> box;
    ASSERT_TRUE(Q7_Box::Create(box, desc));
    ASSERT_NE(box->GetBox(), nullptr);
    EXPECT_EQ(box->GetBoxStyle(), 1u);
    EXPECT_EQ(box->GetBox()->GetStyle(), 1);
    EXPECT_EQ(box->GetUpdateType(), 4u);
    world.ui.Frames(2);
    EXPECT_FLOAT_EQ(box->GetBox()->GetSize().x, 100.0f);
    EXPECT_TRUE(box->GetBox()->IsVisible());
    // Out-of-range values change nothing; one in range marks the box.
    const uint32_t flags = box->GetBox()->GetFlags();
    box->SetSkew(1.5f);
    box->SetBorderScale(-0.1f);
    box->SetBoxStyle(22);
    EXPECT_EQ(box->GetBox()->GetFlags(), flags);
    EXPECT_EQ(box->GetBox()->GetStyle(), 1);
    box->SetSkew(0.5f);
    EXPECT_NE(box->GetBox()->GetFlags() & MenuBox::kSkewDirty, 0u);
    world.ui.Frame();
    // A colour-set change leaves the box as it is.
    const uint32_t settled = box->GetBox()->GetFlags();
    box->SetColourSet(2);
    world.ui.Frame();
    EXPECT_EQ(box->GetBox()->GetFlags(), settled);
    // The parent hidden: the box is hidden in the next frame; disabled: the disabled look.
    parent->SetShown(false);
    world.ui.Frame();
    EXPECT_FALSE(box->GetBox()->IsVisible());
    parent->SetShown(true);
    parent->SetFlag(BaseWindow::kFlagDisabled, true);
    world.ui.Frame();
    EXPECT_TRUE(box->GetBox()->IsVisible());
    EXPECT_NE(box->GetBox()->GetFlags() & MenuBox::kDisabledLook, 0u);
    parent->SetFlag(BaseWindow::kFlagDisabled, false);
    world.ui.Frame();
    EXPECT_EQ(box->GetBox()->GetFlags() & MenuBox::kDisabledLook, 0u);
  });
}

TEST(Q7_BoxTest, ABoxWiderThanTwoThirdsOfTheDisplayStaysUprightWhenAskedTo) {
  WithFrontEnd([](World& w) {
    TextWorld world(w);
    for (const bool upright : {true, false}) {
      ScreenControlStruct_Box desc;
      desc.name = "Wide";
      desc.width = 400;  // of 480
      desc.height = 50;
      desc.rotationMin = desc.rotationMax = 0.02f;
      desc.uprightWhenLarge = upright ? 1 : 0;
      desc.parent = world.root.Get();
      ZelPtr<Q7_Box> box;
      ASSERT_TRUE(Q7_Box::Create(box, desc));
      world.ui.Frames(2);
      ASSERT_NE(box->GetBox()->GetNode(), nullptr);
      EXPECT_FLOAT_EQ(box->GetBox()->GetNode()->GetOrientation()->z, upright ? 0.0f : 0.02f) << upright;
      box->RemoveFromParent();
    }
  });
}

}  // namespace
