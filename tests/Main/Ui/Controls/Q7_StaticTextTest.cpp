// The static text control over the half-width font: its text child by fit mode, changes kept
// while hidden and applied once shown, the clickable box and its looks, the justification of
// the one-line child, the layer and tilts, and what its destruction releases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AreaTextFixture.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/LimitedSizeText.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/Q7_LimitedAreaText.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "Xrm/XDataResourceManager.h"
#include "Xrm/XMeshInstance.h"
#include "Xrm/XTextInstance.h"

namespace {

using ControlsTest::ColourText;

// A target for callbacks. Having a callback is what makes a control clickable, so some tests need
// one just to be present.
struct Counter {
  int calls = 0;
  void Run() { ++calls; }
};

class StaticTextControl : public ControlsTest::HalfWidthFont {
 protected:
  // The controls hang directly under a bare root window, with no screen or front end, so nothing
  // updates them except the fixture's own Frame.
  void SetUp() override {
    HalfWidthFont::SetUp();
    m_Root = CreateByClassId<RootWindow>(CLSID_RootWindow);
    ASSERT_TRUE(m_Root);
    m_Root->Initialize();
  }
  void TearDown() override {
    // The children go first, while the root they hang under is still intact; the root is then
    // cleaned up and released before the font fixture is taken down.
    ControlsTest::Tasks()->KillChildren(m_Root.Get());
    m_Root->CleanUp();
    m_Root.Reset();
    HalfWidthFont::TearDown();
  }
  // A 200 x 40 control at text sizes 10 to 20 showing "ab".
  static ScreenControlStruct_StaticText Record() {
    ScreenControlStruct_StaticText desc;
    desc.name = "Label";
    desc.width = 200;
    desc.height = 40;
    desc.textSize = 20;
    desc.subTextSize = 10;
    desc.introType = 0;
    desc.text = "ab";
    return desc;
  }
  // Takes the record by value, so a test can change its own copy and make another control from it.
  // The frame run here creates the text child and uses up the initial changes, so callers can look
  // at the children at once.
  ZelPtr<Q7_StaticText> Make(ScreenControlStruct_StaticText desc) {
    desc.requestedParent = m_Root.Get();
    ZelPtr<Q7_StaticText> t = Q7_StaticText::Create(desc);
    EXPECT_TRUE(t);
    if (t) Frame(*t);
    return t;
  }
  // One frame of the control and its children.
  void Frame(Q7_StaticText& t) {
    m_Time += 20;
    t.GraphicUpdate(m_Time);
    if (Q7_LimitedAreaText* area = t.GetAreaText()) area->GraphicUpdate(m_Time);
    if (MenuBox* box = t.GetBox()) box->Update();
  }
  // Joins the lines with a bar, so "ab" over "cd" reads "ab|cd". Without an area child the result
  // is empty, so tests of the one-line child must read its text directly.
  static std::string Shown(const Q7_StaticText& t) {
    const Q7_LimitedAreaText* area = t.GetAreaText();
    std::string lines;
    for (uint32_t i = 0; area && i < area->GetLineCount(); ++i) {
      if (i) lines += '|';
      lines += area->GetLineText(i).c_str();
    }
    return lines;
  }
  // Asks the control for its own colour in the given state, so the tests compare against that and
  // not against fixed colour values.
  XColor4ub Colour(Q7_StaticText& t, bool pressed) { return t.GetColour(0, true, pressed, false); }

  ZelPtr<RootWindow> m_Root;
  uint32_t m_Time = 0;
};

TEST_F(StaticTextControl, TheFactoryMakesItAndTheSameTextAgainChangesNothing) {
  ScreenControlStruct_StaticText desc = Record();
  // This path goes through the screen's factory and not through Make, so the test sets the parent
  // in the record and runs the first frame itself.
  desc.parent = m_Root.Get();
  ZelPtr<BaseWindow> made = BaseScreen::CreateControl(desc, nullptr);
  Q7_StaticText* t = Q7_StaticText::Cast(made.Get());
  ASSERT_NE(t, nullptr);
  Frame(*t);
  ASSERT_NE(t->GetAreaText(), nullptr);
  EXPECT_EQ(t->GetOneLineText(), nullptr);
  EXPECT_EQ(t->GetBox(), nullptr);
  EXPECT_EQ(Shown(*t), "ab");
  EXPECT_EQ(t->GetChangeFlags() & Q7_StaticText::kAllChanges, 0u);
  // Minus one stands for no limit on lines; fit mode 1, tested further down, gives 1.
  EXPECT_EQ(t->GetAreaText()->GetMaxLines(), -1);
  // The layout count is the finer check: setting the same text must neither flag a change nor make
  // the area text lay itself out again in the next frame.
  const uint32_t layouts = t->GetAreaText()->GetLayoutCount();
  t->SetText("ab", false);
  EXPECT_EQ(t->GetChangeFlags() & Q7_StaticText::kAllChanges, 0u);
  Frame(*t);
  EXPECT_EQ(t->GetAreaText()->GetLayoutCount(), layouts);

  // Keys: a key with a text shows the text; looked up, a key without one shows the key; not
  // looked up, a literal that is also a key shows the literal; null shows nothing.
  constexpr uint8_t kSection = 78;  // the test's own, emptied after it
  ZelPtr<TextMan> texts = CreateByClassId<TextMan>(CLSID_TextMan);
  ASSERT_TRUE(texts);
  ASSERT_GE(GetDataResourceManager()->AddResource("FEText.Hello", "Hello", kSection,
                                                  XDataResourceManager::kFlagAllowChange),
            0);
  struct Case {
    const char* text;
    bool lookUp;
    const char* shown;
  };
  // Each case shows something different from the one before it, so each SetText is a real change
  // and a text left over from the previous case would be noticed.
  for (const Case& c : {Case{"FEText.Hello", true, "Hello"}, Case{"FEText.NoSuchKey", true, "FEText.NoSuchKey"},
                        Case{"FEText.Hello", false, "FEText.Hello"}, Case{nullptr, false, ""}}) {
    t->SetText(c.text, c.lookUp);
    EXPECT_STREQ(t->GetText().c_str(), c.shown);
    Frame(*t);
    EXPECT_EQ(Shown(*t), c.shown);
  }
  GetDataResourceManager()->ClearSection(kSection);
}

TEST_F(StaticTextControl, AHiddenControlAppliesItsChangesInTheFrameItIsShownAgain) {
  ZelPtr<Q7_StaticText> t = Make(Record());
  Q7_LimitedAreaText* area = t->GetAreaText();
  ASSERT_NE(area, nullptr);
  t->SetShown(false);
  Frame(*t);
  EXPECT_FALSE(area->GetFlags() & Q7_LimitedAreaText::kShown);
  EXPECT_FALSE(area->GetLine(0)->IsVisible());
  t->SetText("cd", false);
  t->SetJustification(Q7_StaticText::kJustifyLeft);
  t->SetRenderLayer(40);
  // Two frames pass with the control hidden, to show that the changes are neither applied nor lost
  // however long it stays so.
  Frame(*t);
  Frame(*t);
  EXPECT_EQ(Shown(*t), "ab");
  EXPECT_EQ(area->GetJustification(), 0u);
  // Together 0xC1: one bit for each of the three setters called above. 0x40 is the layer's, which
  // the layer test sees on its own.
  EXPECT_EQ(t->GetChangeFlags() & 0xFF, 0x01u | 0x40u | 0x80u);
  t->SetShown(true);
  Frame(*t);
  EXPECT_EQ(Shown(*t), "cd");
  EXPECT_EQ(area->GetJustification(), Q7_StaticText::kJustifyLeft);
  // With no box to stay above, the text takes the layer as given; a boxed control puts its text
  // one higher.
  EXPECT_EQ(area->GetLayer(), 40u);
  EXPECT_TRUE(area->GetLine(0)->IsVisible());
  // Without a box the text uses the full width of 200, so its left edge is at -100.
  EXPECT_FLOAT_EQ(area->GetLine(0)->GetPosition()->x, -100);
  EXPECT_EQ(t->GetChangeFlags() & 0xFF, 0u);
}

TEST_F(StaticTextControl, AClickableControlIsBoxedAndTakesThePressedLookWhileHeld) {
  Counter counter;
  ScreenControlStruct_StaticText desc = Record();
  desc.callback = GenericCallback::ZeroParam<Counter>::Make(&Counter::Run, &counter);
  ZelPtr<Q7_StaticText> t = Make(desc);
  ASSERT_TRUE(t->IsClickable());
  ASSERT_TRUE(t->HasBox());
  MenuBox* box = t->GetBox();
  ASSERT_NE(box, nullptr);
  EXPECT_FLOAT_EQ(box->GetSize().x, 200);
  EXPECT_FLOAT_EQ(box->GetSize().y, 40);
  EXPECT_EQ(box->GetStyle(), 6);
  EXPECT_EQ(box->GetLayer(), 27);
  // The box takes the full 200 x 40 and the text gets 2 units less on each side: 200 - 4 = 196 and
  // 40 - 4 = 36.
  EXPECT_FLOAT_EQ(t->GetTextArea().x, 196);
  EXPECT_FLOAT_EQ(t->GetTextArea().y, 36);
  Q7_LimitedAreaText* area = t->GetAreaText();
  ASSERT_NE(area, nullptr);
  EXPECT_FLOAT_EQ(area->GetArea().x, 196);
  EXPECT_FLOAT_EQ(area->GetArea().y, 36);
  EXPECT_EQ(area->GetLayer(), 28u);  // above the box
  FingerPoints* zone = t->GetFingerPoints(BaseWindow::kZoneMain);
  ASSERT_NE(zone, nullptr);
  EXPECT_TRUE(zone->enabled);
  // Half extents of the whole box, not of the smaller text area, so the border can be clicked too.
  EXPECT_FLOAT_EQ(zone->halfWidth, 100);
  EXPECT_FLOAT_EQ(zone->halfHeight, 20);

  // Held: the pressed colours and box look; released: back.
  ASSERT_NE(ColourText(Colour(*t, true)), ColourText(Colour(*t, false)));
  EXPECT_EQ(ColourText(area->GetLine(0)->GetTextColour()), ColourText(Colour(*t, false)));
  // Set straight on the zone in place of a pointer pass. The control reads it in its next update
  // and passes the look on to its box and text.
  zone->pressed = true;
  Frame(*t);
  EXPECT_TRUE(t->HasFlag(BaseWindow::kFlagPressed, false));
  EXPECT_TRUE(box->GetFlags() & MenuBox::kPressedLook);
  EXPECT_EQ(ColourText(area->GetLine(0)->GetTextColour()), ColourText(Colour(*t, true)));
  zone->pressed = false;
  Frame(*t);
  EXPECT_FALSE(t->HasFlag(BaseWindow::kFlagPressed, false));
  EXPECT_FALSE(box->GetFlags() & MenuBox::kPressedLook);
  EXPECT_EQ(ColourText(area->GetLine(0)->GetTextColour()), ColourText(Colour(*t, false)));

  // Disabled or hidden the zone is off, and it comes back in the frame the control is enabled
  // and shown again.
  t->SetFlag(BaseWindow::kFlagDisabled, true);
  Frame(*t);
  EXPECT_FALSE(zone->enabled);
  // A disabled control stays visible with its own box look, whereas a hidden one, further down,
  // loses both the zone and the box.
  EXPECT_TRUE(box->GetFlags() & MenuBox::kDisabledLook);
  t->SetFlag(BaseWindow::kFlagDisabled, false);
  Frame(*t);
  EXPECT_TRUE(zone->enabled);
  EXPECT_FALSE(box->GetFlags() & MenuBox::kDisabledLook);
  t->SetShown(false);
  Frame(*t);
  EXPECT_FALSE(zone->enabled);
  EXPECT_FALSE(box->IsVisible());
  t->SetShown(true);
  Frame(*t);
  EXPECT_TRUE(zone->enabled);
  EXPECT_TRUE(box->IsVisible());
}

TEST_F(StaticTextControl, FitModeZeroAnchorsItsOneLineByTheJustification) {
  struct Case {
    uint32_t fitMode;
    uint32_t justification;
    float x, y;
  };
  // The justification is a set of bits: 4 is left, 8 right, 1 top, 2 bottom, and 0 centres. So 2 |
  // 4 anchors at the lower left corner, (-100, -20). The anchor is the control's edge whatever the
  // length of the text. Modes 3 and 7 are listed because they use the one-line child as well.
  for (const Case& c : {Case{0, 0, 0, 0}, Case{0, 4, -100, 0}, Case{0, 8, 100, 0}, Case{0, 1, 0, 20},
                        Case{0, 2 | 4, -100, -20}, Case{3, 4, -100, 0}, Case{7, 1, 0, 20}}) {
    SCOPED_TRACE(std::to_string(c.fitMode) + " / " + std::to_string(c.justification));
    ScreenControlStruct_StaticText desc = Record();
    desc.fitMode = c.fitMode;
    desc.justification = c.justification;
    ZelPtr<Q7_StaticText> t = Make(desc);
    EXPECT_EQ(t->GetAreaText(), nullptr);
    LimitedSizeText* line = t->GetOneLineText();
    ASSERT_NE(line, nullptr);
    ASSERT_NE(line->GetTextInstance(), nullptr);
    EXPECT_STREQ(line->GetText().c_str(), "ab");
    EXPECT_FLOAT_EQ(line->GetTextInstance()->GetPosition()->x, c.x);
    EXPECT_FLOAT_EQ(line->GetTextInstance()->GetPosition()->y, c.y);
    // The same bits are handed on to the text instance, which aligns the text about that anchor.
    EXPECT_EQ(line->GetTextInstance()->GetJustification(), c.justification);
    EXPECT_EQ(t->GetFirstLineScale().y, 0);  // no area child: zeros
  }
  // A later change of justification moves the line in the next frame.
  ScreenControlStruct_StaticText desc = Record();
  desc.fitMode = 0;
  ZelPtr<Q7_StaticText> t = Make(desc);
  // From centred to top: y goes from 0 to half the height, 20.
  t->SetJustification(1);
  Frame(*t);
  EXPECT_FLOAT_EQ(t->GetOneLineText()->GetTextInstance()->GetPosition()->y, 20);
  // A byte that is no UTF-8 shows as U+FFFD on the one line too.
  t->SetText("ab\xFF", false);
  Frame(*t);
  // The bytes EF BF BD are U+FFFD in UTF-8. The control's own text already holds the replacement,
  // so what it reports and what it shows agree.
  EXPECT_STREQ(t->GetText().c_str(), "ab\xEF\xBF\xBD");
  EXPECT_STREQ(t->GetOneLineText()->GetText().c_str(), "ab\xEF\xBF\xBD");
  // Fit mode 1 is an area text of one line.
  desc.fitMode = 1;
  t = Make(desc);
  ASSERT_NE(t->GetAreaText(), nullptr);
  EXPECT_EQ(t->GetAreaText()->GetMaxLines(), 1);
}

TEST_F(StaticTextControl, LayersAndTilts) {
  ScreenControlStruct_StaticText desc = Record();
  desc.boxRequested = 1;
  // Equal ends of a range leave a single possible value, so the tilt and the rotation can be
  // compared exactly.
  desc.textTiltMin = desc.textTiltMax = 0.05f;
  desc.rotationMin = desc.rotationMax = 0.01f;
  ZelPtr<Q7_StaticText> t = Make(desc);
  ASSERT_FALSE(t->IsClickable());
  ASSERT_NE(t->GetBox(), nullptr);  // asked for by the record
  EXPECT_FLOAT_EQ(t->GetTextTilt(), 0.05f);
  EXPECT_FLOAT_EQ(t->GetRotation(), 0.01f);
  EXPECT_FLOAT_EQ(t->GetNode()->GetOrientation()->z, 0.05f);
  // The node is already tilted by 0.05, so the box takes -0.04; the two add up to the control's
  // rotation of 0.01.
  EXPECT_FLOAT_EQ(t->GetBox()->GetRotation(), 0.01f - 0.05f);
  // A layer that maps to the current one changes nothing; another reaches box and text.
  t->SetRenderLayer(27);
  EXPECT_EQ(t->GetChangeFlags() & 0xFF, 0u);
  t->SetRenderLayer(30);
  EXPECT_EQ(t->GetChangeFlags() & 0xFF, 0x40u);
  Frame(*t);
  // Each level sits one above the last: box 30, text 31, and the line's scene index 32. This keeps
  // the text in front of its box.
  EXPECT_EQ(t->GetBox()->GetLayer(), 30);
  EXPECT_EQ(t->GetAreaText()->GetLayer(), 31u);
  EXPECT_EQ(t->GetAreaText()->GetLine(0)->GetSceneIndex(), 32);
  // A box style reaches the box.
  t->SetBoxStyle(13);
  Frame(*t);
  EXPECT_EQ(t->GetBox()->GetStyle(), 13);
}

TEST_F(StaticTextControl, AnEscapedTextShowsEveryCharacterInTheTextColour) {
  ScreenControlStruct_StaticText desc = Record();
  // At size 20 with glyphs half as wide, the 21 characters take 210 units, more than the record's
  // 200. The wider control keeps them on the one line that is checked below.
  desc.width = 400;
  ZelPtr<Q7_StaticText> t = Make(desc);
  t->SetText(TextMan::EscapeMarkup("%COL(255,0,0)%Bob 50%").c_str(), false);
  Frame(*t);
  EXPECT_EQ(Shown(*t), "%COL(255,0,0)%Bob 50%");
  XTextInstance* line = t->GetAreaText()->GetLine(0);
  ASSERT_NE(line, nullptr);
  const std::vector<XColor4ub> colours = GlyphColours(line);
  // One colour for each character, the space included. Had the tag been read as markup, its 14
  // characters would be missing from the count.
  EXPECT_EQ(colours.size(), 21u);
  for (const XColor4ub& c : colours) EXPECT_EQ(ColourText(c), ColourText(Colour(*t, false)));
  // Unescaped, the tag colours the name.
  t->SetText("%COL(255,0,0)%Bob", false);
  Frame(*t);
  EXPECT_EQ(Shown(*t), "Bob");
  // A tag at the very start sets the colour of the line itself, and its characters are left out of
  // the shown text.
  EXPECT_EQ(ColourText(t->GetAreaText()->GetLine(0)->GetTextColour()), ColourText({255, 0, 0, 255}));
}

TEST_F(StaticTextControl, DestructionReleasesEverythingItMade) {
  // The counts are taken before anything is made and compared with later, since the root and the
  // fixture may own live objects of their own.
  const uint32_t areas = Q7_LimitedAreaText::GetLiveCount();
  const uint32_t texts = XTextInstance::GetLiveCount();
  const uint32_t meshes = XMeshInstance::GetLiveInstanceCount();
  Counter counter;
  ZelPtr<FrontEndCallback> layout = GenericCallback::ZeroParam<Counter>::Make(&Counter::Run, &counter);
  const uint32_t references = layout->GetRefCount();
  {
    // Two controls cover both kinds of text child: the first has an area text, a box and a layout
    // callback, the second a one-line text.
    ScreenControlStruct_StaticText desc = Record();
    desc.boxRequested = 1;
    ZelPtr<Q7_StaticText> area = Make(desc);
    area->SetLayoutCallback(layout.Get());
    EXPECT_EQ(area->GetAreaText()->GetLayoutCallback(), layout.Get());
    desc.fitMode = 0;
    ZelPtr<Q7_StaticText> line = Make(desc);
    // The counts must first have risen, or finding them back at their old values would prove
    // nothing.
    EXPECT_GT(Q7_LimitedAreaText::GetLiveCount(), areas);
    EXPECT_GT(XTextInstance::GetLiveCount(), texts);
    EXPECT_GT(XMeshInstance::GetLiveInstanceCount(), meshes);
    EXPECT_GT(layout->GetRefCount(), references);
    // The parent holds the controls too, so both steps are needed: removal from the root here,
    // then the end of the scope, which drops the test's own references.
    m_Root->RemoveChild(area.Get());
    m_Root->RemoveChild(line.Get());
  }
  EXPECT_EQ(Q7_LimitedAreaText::GetLiveCount(), areas);
  EXPECT_EQ(XTextInstance::GetLiveCount(), texts);
  EXPECT_EQ(XMeshInstance::GetLiveInstanceCount(), meshes);
  EXPECT_EQ(layout->GetRefCount(), references);
  // The controls' scene nodes have left the root's node as well, not just its list of windows.
  EXPECT_EQ(m_Root->pResource()->GetNumChildren(), 0u);
}

}  // namespace
