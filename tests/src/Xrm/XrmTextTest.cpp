// Text resources over the test glyph rasteriser: the font interface's forwarding, the layout of
// one line (sprites, shadow, justification, kerning, trimming), measuring, the deferred and
// coalesced layout, the descriptor's archive form, and the character animation with the
// ticker, wrap and append placements.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Support/RecordingObjectStreams.h"
#include "Support/TestFontImp.h"
#include "XS/XMultiPageSpriteSet.h"
#include "XS/XMultiTexFont.h"
#include "XS/XMultiTexFontPage.h"
#include "XS/XSFieldRecords.h"
#include "XS/XTransform.h"
#include "XSAnim/XAnimClipLibrary.h"
#include "XSAnim/XAnimScheduler.h"
#include "Xrm/XFontManager.h"
#include "Xrm/XMeshDescriptor.h"
#include "Xrm/XTextDescriptor.h"
#include "Xrm/XTextInstance.h"
#include "XrmFixture.h"
#include "XrmMeshContent.h"
#include "XrmTemplates.h"

namespace XrmTest {
namespace {

using VunksTest::BoundTestFont;
using VunksTest::TestFontImp;

TEST(XrmFontInterface, UnboundForwardersAnswerNothingAndBoundOnesReachTheImplementation) {
  XFontManager* fonts = XFontManager::GetInstance();
  ASSERT_NE(fonts, nullptr);
  EXPECT_EQ(XFontManager::GetInstance(), fonts);
  // GetInstance hands out one shared manager, so any implementation bound earlier is dropped
  // first. With none bound, the getters answer null or zero, and the void calls after them have
  // nothing to check except that they return.
  fonts->SetImplementation(nullptr);
  EXPECT_EQ(fonts->GetCharacterMap(), nullptr);
  EXPECT_EQ(fonts->GetKerningStep(), 0.0f);
  EXPECT_EQ(fonts->GetKernColumnCount(), 0);
  EXPECT_EQ(fonts->GetKernColumnCountAlt(), 0);
  EXPECT_EQ(fonts->GetKernBandCount(), 0);
  const uint16_t text[] = {'h', 'i', 0};
  fonts->AddText(text);
  fonts->AgeChars();
  fonts->DrawDebug();
  fonts->Shutdown();

  BoundTestFont bound;
  TestFontImp& imp = bound.imp;
  // A step other than zero tells the forwarded value from the 0.0 that the unbound getter answered
  // above.
  imp.step = 0.25f;
  ZelPtr<XMultiTexFont> font = MakeTextFont();
  fonts->Initialise(font.Get());
  fonts->AddText(text);
  fonts->AddChar(0xE001, nullptr);
  fonts->MarkCharsUsed(text, 2);
  fonts->AgeChars();
  fonts->DrawDebug();
  EXPECT_EQ(fonts->GetCharacterMap(), imp.map.data());
  EXPECT_EQ(fonts->GetKerningStep(), 0.25f);
  EXPECT_EQ(fonts->GetKernColumnCount(), 2);
  EXPECT_EQ(fonts->GetKernColumnCountAlt(), 2);
  EXPECT_EQ(fonts->GetKernBandCount(), 8);
  // EnsureChar comes after AddChar, so lastCode is compared with the argument of the last call
  // that passed a single code.
  fonts->EnsureChar('x');
  EXPECT_EQ(imp.initialised, font.Get());
  EXPECT_EQ(imp.lastText, (std::vector<uint16_t>{'h', 'i'}));
  EXPECT_EQ(imp.marked, (std::vector<uint16_t>{'h', 'i'}));
  EXPECT_EQ(imp.lastCode, 'x');
  // The counts are exact: once bound, each of these forwarders is called a single time above,
  // getters inside the EXPECT lines included. One more call to any of them in this test would make
  // its count 2 and fail the loop.
  for (uint32_t calls : {imp.initialise, imp.addText, imp.addChar, imp.markCharsUsed, imp.ensureChar, imp.ageChars,
                         imp.getCharacterMap, imp.drawDebug, imp.kernColumnCount, imp.kerningStep,
                         imp.kernColumnCountAlt, imp.kernBandCount})
    EXPECT_EQ(calls, 1u);
  EXPECT_EQ(imp.resetPages, 0u);  // never forwarded
  EXPECT_EQ(imp.cleanup, 0u);
  // Cleanup is still 0 just before this call, so the 1 that follows comes from Shutdown alone. The
  // manager itself outlives it and GetInstance keeps returning the same object.
  fonts->Shutdown();
  EXPECT_EQ(imp.cleanup, 1u);
  EXPECT_EQ(XFontManager::GetInstance(), fonts);
}

TEST(XrmFontInterface, DestroyingTheInstanceCleansABoundImplementationUp) {
  // The implementation is declared outside the block so that it outlives the manager pointing at
  // it and its cleanup counter can still be read after the manager's destructor has run.
  TestFontImp imp;
  {
    // Constructing a manager makes it the one GetInstance returns. Leaving the block withdraws it
    // again, and the manager made next starts with no implementation bound.
    XFontManager own;
    EXPECT_EQ(XFontManager::GetInstance(), &own);
    own.SetImplementation(&imp);
  }
  EXPECT_EQ(imp.cleanup, 1u);
  EXPECT_NE(XFontManager::GetInstance(), nullptr);  // made again on first use
  EXPECT_EQ(XFontManager::GetInstance()->GetImplementation(), nullptr);
}

// Fixture for the text tests: it loads one text descriptor, "Label", through the resource manager
// and makes instances of it. A layout normally waits for the manager's update, so tests change an
// instance, call Frame and then read the sprites.
class XrmTextTest : public ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    Initialize();
    ASSERT_EQ(LoadDescriptors("Texts", {MakeText("Label").Get()}), ZEL_OK);
    label = static_cast<XTextDescriptor*>(grm->FindDescriptor("Label"));
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(label->IsPrepared());
  }
  // The reference kept in held is what lets tests use the raw pointer until the fixture goes. A
  // failed creation is only an EXPECT here, so the test carries on after it.
  XTextInstance* New(const char* name = "Label") {
    held.push_back(Create(name));
    EXPECT_TRUE(held.back());
    return static_cast<XTextInstance*>(held.back().Get());
  }
  // A left-justified instance showing text once the next frame has laid it out.
  XTextInstance* Shown(const char* text, uint32_t justification = XTextInstance::kLeft) {
    XTextInstance* t = New();
    t->SetJustification(justification);
    t->SetText(text);
    Frame();
    return t;
  }
  void Frame(float seconds = 0.02f) { grm->Update(seconds); }
  static const XMultiPageSpriteSet& Sprites(const XTextInstance* t) { return *t->GetSpriteSet(); }
  static XMultiTexFontPage* Page(XMultiTexFont* font, uint32_t p) {
    return XSCast<XMultiTexFontPage>(font->m_FontPages[p]);
  }

  // As a member this is constructed before SetUp runs, so the test rasteriser is already there
  // when loading "Label" passes it the font.
  BoundTestFont fonts;
  std::vector<ZelPtr<IXResourceInstance>> held;
  XTextDescriptor* label = nullptr;
};

TEST_F(XrmTextTest, PostLoadHandsTheFontToTheRasteriser) {
  // Nothing in the test body calls Initialise; the pointer was recorded while SetUp loaded the
  // descriptor.
  EXPECT_EQ(fonts.imp.initialised, label->GetTextFont());
  EXPECT_EQ(label->GetTypeName(), std::string("Text"));
}

TEST_F(XrmTextTest, AnEmptyTextGivesNoSprites) {
  XTextInstance* t = Shown("");
  EXPECT_EQ(Sprites(t).m_FrameNumber.GetCount(), 0u);
  EXPECT_EQ(Sprites(t).m_Position.GetCount(), 0u);
  EXPECT_EQ(t->GetNumGlyphs(), 0u);
}

TEST_F(XrmTextTest, WithTheShadowTheShadowsComeFirst) {
  XTextInstance* t = New();
  t->SetText("AB");
  t->SetForegroundColour(XColor4ub{9, 8, 7, 255});
  Frame();
  EXPECT_FALSE(t->GetShadow());
  // A background colour with non-zero alpha is what switches the shadow on; no separate call is
  // needed. The change shows in the sprites after the next frame.
  EXPECT_EQ(t->SetBackgroundColour(XColor4ub{1, 2, 3, 255}), ZEL_OK);
  EXPECT_TRUE(t->GetShadow());
  Frame();
  const XMultiPageSpriteSet& s = Sprites(t);
  ASSERT_EQ(s.m_FrameNumber.GetCount(), 4u);
  EXPECT_EQ(std::vector<uint16_t>(s.m_FrameNumber.GetData(), s.m_FrameNumber.GetData() + 4),
            (std::vector<uint16_t>{'A', 'B', 'A', 'B'}));
  // With the shadow on, n glyphs give 2n sprites: shadows at 0 to n-1 and the glyphs themselves
  // from n. For "AB" that is 4 sprites with the glyphs starting at 2; without a shadow the start
  // is 0.
  EXPECT_EQ(s.GetFirstGradientCharacter(), 2u);
  for (uint32_t i = 0; i < 2; ++i) {
    EXPECT_NEAR(s.m_Position[i].x - s.m_Position[2 + i].x, 0.1f, 1e-6f) << i;  // ShadowX over scale 1
    EXPECT_NEAR(s.m_Position[i].y - s.m_Position[2 + i].y, 0.1f, 1e-6f) << i;  // -(ShadowY)
  }
  ASSERT_EQ(s.m_Color.GetCount(), 4u);
  for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(s.m_Color[i].r, i < 2 ? 1 : 9) << i;

  // Alpha 0 turns the shadow off and answers success.
  EXPECT_EQ(t->SetBackgroundColour(XColor4ub{1, 2, 3, 0}), ZEL_OK);
  EXPECT_FALSE(t->GetShadow());
  Frame();
  EXPECT_EQ(Sprites(t).m_FrameNumber.GetCount(), 2u);
  EXPECT_EQ(Sprites(t).GetFirstGradientCharacter(), 0u);
}

TEST_F(XrmTextTest, JustificationPlacesTheLine) {
  // "AB": glyph widths 0.5 and 0.75 over a line height of 1.
  struct Case {
    uint32_t flags;
    float left, y;
  };
  // Centred puts half the width left of the origin (1.25 / 2 = 0.625), right puts all of it there,
  // and left starts at the origin. The low bits move the line by half its height: 1 lowers its
  // centre to -0.5, so it spans -1 to 0, and 2 raises it to span 0 to 1.
  for (const Case c : {Case{XTextInstance::kCentred, -0.625f, 0.0f}, Case{XTextInstance::kRight, -1.25f, 0.0f},
                       Case{XTextInstance::kLeft, 0.0f, 0.0f}, Case{XTextInstance::kLeft | 1, 0.0f, -0.5f},
                       Case{XTextInstance::kLeft | 2, 0.0f, 0.5f}}) {
    XTextInstance* t = Shown("AB", c.flags);
    const XMultiPageSpriteSet& s = Sprites(t);
    ASSERT_EQ(s.m_Position.GetCount(), 2u);
    // m_Position is a sprite's centre and m_Size its half extent, so their difference is the left
    // edge. For the left-justified 'A' that is 0.25 - 0.25 = 0.
    EXPECT_FLOAT_EQ(s.m_Position[0].x - s.m_Size[0].x, c.left) << c.flags;
    EXPECT_FLOAT_EQ(s.m_Position[1].x + s.m_Size[1].x, c.left + 1.25f) << c.flags;
    EXPECT_FLOAT_EQ(s.m_Position[0].y, c.y) << c.flags;
    EXPECT_FLOAT_EQ(s.m_Size[0].y, 0.5f) << c.flags;
    EXPECT_FLOAT_EQ(t->GetTextSize(), 1.25f) << c.flags;
  }
}

// A measure taken between a change and the next frame is of the text and scale just set: the
// pending layout runs first, and the frame then has nothing left to lay out.
TEST_F(XrmTextTest, TheSizeRightAfterAChangeIsThatOfTheNewTextAndScale) {
  XTextInstance* t = Shown("AB");
  ASSERT_FLOAT_EQ(t->GetTextSize(), 1.25f);
  t->SetText("ABC");  // 0.5 + 0.75 + 1
  // Both changes are still pending at the measure below, which must include them: (0.5 + 0.75 + 1)
  // × 2 = 4.5. The old text at the old scale would give 1.25.
  t->SetScale(XVector3{2.0f, 2.0f, 2.0f}, false);
  EXPECT_FLOAT_EQ(t->GetTextSize(), 4.5f);
  EXPECT_FALSE(t->IsLayoutPending());
  // The count is taken after the measure has forced the layout, so a second layout in the
  // following frame would show.
  const uint32_t layouts = t->GetLayoutCount();
  Frame();
  EXPECT_EQ(t->GetLayoutCount(), layouts);
  EXPECT_FLOAT_EQ(t->GetTextSize(), 4.5f);
}

TEST_F(XrmTextTest, GlyphsWhoseEdgesShareNoBandStandCloser) {
  fonts.imp.step = 0.1f;
  XMultiTexFontPage* page = Page(label->GetTextFont(), 0);
  struct Case {
    uint8_t r0, r1, l0, l1;
    float steps;
  };
  // The first bytes, r0 and l0, face each other, as do the second bytes, r1 and l1. In the second
  // case 0x01 and 0xF0 share no bit but 0x0F and 0x01 share bit 0, and 'B' moves one step closer.
  // In the third neither pair shares a bit, and it moves two.
  for (const Case c : {Case{0xFF, 0xFF, 0xFF, 0xFF, 0}, Case{0x01, 0x0F, 0xF0, 0x01, 1},
                       Case{0x01, 0x0F, 0xF0, 0x10, 2}}) {
    // The kerning tables hold two bytes per cell, 512 for a page of 256, so cell c is at 2c and 2c
    // + 1. The edits stay in the shared font from case to case, so each case rewrites all four
    // bytes it depends on.
    uint8_t* right = page->m_CharKernRight.Edit(512);
    uint8_t* left = page->m_CharKernLeft.Edit(512);
    right[2 * 'A'] = c.r0;
    right[2 * 'A' + 1] = c.r1;
    left[2 * 'B'] = c.l0;
    left[2 * 'B' + 1] = c.l1;
    XTextInstance* t = Shown("AB");
    const XMultiPageSpriteSet& s = Sprites(t);
    // Unkerned, the centres are half of 'A' plus half of 'B' apart: 0.25 + 0.375 = 0.625. Two
    // steps of 0.1 leave 0.425.
    EXPECT_NEAR(s.m_Position[1].x - s.m_Position[0].x, 0.625f - 0.1f * c.steps, 1e-6f) << c.steps;
  }
}

TEST_F(XrmTextTest, GlyphsFrom0x2600AreNeverKernedAndThoseAboveAreRaised) {
  // Glyph 0x2600 is cell 0 of page 0x26, so the font needs 0x27 pages for that page to exist.
  ZelPtr<XMultiTexFont> font = MakeTextFont(0x27);
  // Both the symbols' own page and page 0 are cleared, so kerning looked up in either one would
  // move the glyphs.
  for (uint32_t p : {0u, 0x26u}) {
    uint8_t* right = Page(font.Get(), p)->m_CharKernRight.Edit(512);
    uint8_t* left = Page(font.Get(), p)->m_CharKernLeft.Edit(512);
    for (uint32_t i = 0; i < 512; ++i) right[i] = left[i] = 0;  // would always kern
  }
  ASSERT_EQ(LoadDescriptors("Symbols", {MakeText("Symbols", font.Get()).Get()}), ZEL_OK);
  fonts.imp.step = 0.1f;
  // The test map has to send these two codes to their own glyphs for them to reach page 0x26.
  fonts.imp.map[0x2600] = 0x2600;
  fonts.imp.map[0x2601] = 0x2601;
  XTextInstance* t = New("Symbols");
  t->SetJustification(XTextInstance::kLeft);
  t->SetScale(XVector3{10.0f, 10.0f, 1.0f}, false);
  const uint16_t codes[] = {0x2600, 0x2601, 0};
  t->SetTextWide(codes);
  Frame();
  const XMultiPageSpriteSet& s = Sprites(t);
  ASSERT_EQ(s.m_Position.GetCount(), 2u);
  // Cells 0 and 1: widths 0.25 and 0.5, not kerned.
  EXPECT_FLOAT_EQ(s.m_Position[1].x - s.m_Position[0].x, 0.375f);
  EXPECT_FLOAT_EQ(s.m_Position[0].y, 0.0f);
  // The raise is the scale over 200, here 0.05, and it starts above 0x2600, so the first glyph
  // stays at 0. The spacing checked above does not grow with the scale of 10.
  EXPECT_FLOAT_EQ(s.m_Position[1].y, 10.0f / 200.0f);
}

TEST_F(XrmTextTest, AHeightCutOffTrimsTheLine) {
  struct Case {
    float cut, y, half;
  };
  // The sign picks the side that is cut. The uncut glyph spans -0.5 to 0.5; a cut of 0.5 removes
  // the top half and leaves -0.5 to 0 (centre -0.25, half height 0.25), while -0.5 removes the
  // bottom half. Zero cuts nothing.
  for (const Case c : {Case{0.5f, -0.25f, 0.25f}, Case{-0.5f, 0.25f, 0.25f}, Case{0.0f, 0.0f, 0.5f}}) {
    XTextInstance* t = New();
    t->SetJustification(XTextInstance::kLeft);
    t->SetHeightCutOff(c.cut);
    t->SetText("A");
    Frame();
    const XMultiPageSpriteSet& s = Sprites(t);
    EXPECT_FLOAT_EQ(s.GetHeightCutOff(), c.cut);
    EXPECT_FLOAT_EQ(s.m_Position[0].y, c.y) << c.cut;
    EXPECT_FLOAT_EQ(s.m_Size[0].y, c.half) << c.cut;
  }
}

TEST_F(XrmTextTest, TheShadowOffsetFollowsTheScale) {
  struct Case {
    float scale, dx, dy;
  };
  // The base offset is the descriptor's 0.1 and -0.1 divided by the scale, so scale 10 gives 0.01
  // and -0.01. Scale 0 cannot be divided by and gets a fixed 0.01 on both axes. The larger scales
  // add constants: at 25, dx is 0.004 + 0.02 = 0.024 and dy is -0.004 + 0.019 = 0.015, and at 30
  // dy gains a further 0.004.
  for (const Case c : {Case{0.0f, 0.01f, 0.01f}, Case{10.0f, 0.01f, -0.01f},
                       Case{25.0f, 0.1f / 25 + 0.02f, -0.1f / 25 + 0.019f},
                       Case{30.0f, 0.1f / 30 + 0.02f, -0.1f / 30 + 0.019f + 0.004f}}) {
    XTextInstance* t = New();
    t->SetBackgroundColour(XColor4ub{0, 0, 0, 255});
    t->SetScale(XVector3{c.scale, c.scale, 1.0f}, true);
    t->SetText("A");
    Frame();
    const XMultiPageSpriteSet& s = Sprites(t);
    ASSERT_EQ(s.m_Position.GetCount(), 2u);
    EXPECT_NEAR(s.m_Position[0].x - s.m_Position[1].x, c.dx, 1e-6f) << c.scale;
    // The operands are swapped against the x check: dy is the glyph minus its shadow, so a
    // positive value means that the shadow lies lower.
    EXPECT_NEAR(s.m_Position[1].y - s.m_Position[0].y, c.dy, 1e-6f) << c.scale;
  }
}

TEST_F(XrmTextTest, ChangesWithinOneFrameLayOutOnceWithTheLastText) {
  XTextInstance* t = New();
  // This frame uses up the layout left from creating the instance, so the counts below start from
  // an instance with nothing pending.
  Frame();
  const uint32_t before = t->GetLayoutCount();
  const uint32_t listed = grm->GetUpdateListCount();
  t->SetText("AB");
  t->SetText("CDE");
  t->SetJustification(XTextInstance::kRight);
  // Three changes put the instance on the update list once. The frame lays it out and takes it off
  // again.
  EXPECT_EQ(grm->GetUpdateListCount(), listed + 1);
  Frame();
  EXPECT_EQ(t->GetLayoutCount(), before + 1);
  EXPECT_EQ(grm->GetUpdateListCount(), listed);
  EXPECT_EQ(Sprites(t).m_FrameNumber.GetCount(), 3u);
  EXPECT_EQ(Sprites(t).m_FrameNumber[0], 'C');
  Frame();
  EXPECT_EQ(t->GetLayoutCount(), before + 1);
}

// Something registered for the frame update that runs a call while the manager updates.
class DuringUpdate : public XResourceInstance {
 public:
  explicit DuringUpdate(std::function<void()> call) : m_Call(std::move(call)) {}
  uint32_t GetType() const override { return kResourceTypeNull; }
  const char* GetTypeName() const override { return "DuringUpdate"; }
  // Runs inside the manager's own update, which is the moment the test below needs for changing a
  // text.
  ZelResult Update(float) override {
    m_Call();
    return ZEL_OK;
  }
  ZelResult ApplyPosition(const XVector3&) override { return ZEL_OK; }
  ZelResult ApplyOrientation(const XVector3&) override { return ZEL_OK; }
  ZelResult ApplyMatrix(const XMatrix43&) override { return ZEL_OK; }
  ZelResult ApplyScale(const XVector3&) override { return ZEL_OK; }
  ZelResult ApplyVisibility(bool) override { return ZEL_OK; }

 private:
  std::function<void()> m_Call;
};

TEST_F(XrmTextTest, ATextChangedDuringTheFrameUpdateIsLaidOut) {
  XTextInstance* t = New();
  Frame();
  // The callback runs while the manager is walking its update list, so SetText asks for a layout
  // in the middle of that walk. The request must not get lost, whichever of the two frames serves
  // it.
  DuringUpdate change([&] {
    EXPECT_TRUE(grm->IsUpdating());
    t->SetText("AB");
  });
  ASSERT_EQ(grm->RegisterForUpdate(&change), ZEL_OK);
  Frame();
  // Unregistering before the second frame keeps the callback from setting the text again there,
  // and keeps the manager from holding a pointer to this local object once the test returns.
  ASSERT_EQ(grm->UnregisterForUpdate(&change), ZEL_OK);
  Frame();
  EXPECT_FALSE(t->IsLayoutPending());
  EXPECT_EQ(Sprites(t).m_FrameNumber.GetCount(), 2u);
}

TEST_F(XrmTextTest, TextFormsMapThroughTheCharacterMap) {
  XTextInstance* t = New();
  fonts.imp.map['Z'] = 0x0500;  // a page the font lacks: left out
  // SetText8 takes one byte as one character, so 0xC8 becomes code 200 and not the start of a
  // UTF-8 sequence. The rasteriser is still asked for 'Z', although its glyph 0x0500 lies on page
  // 5 of a one-page font and is dropped.
  t->SetText8("A\xC8Z");
  EXPECT_EQ(fonts.imp.lastCode, 'Z');
  ASSERT_EQ(t->GetNumGlyphs(), 2u);
  EXPECT_EQ(t->GetGlyph(1), 200);
  EXPECT_EQ(t->GetGlyphCode(1), 200);
  // The code 0xF123 gives no glyph and is also absent from the text read back, which is "AB".
  const uint16_t codes[] = {'A', 0xF123, 'B', 0};
  t->SetTextCodes(codes);
  EXPECT_EQ(t->GetNumGlyphs(), 2u);
  EXPECT_EQ(t->GetText(), XString("AB"));
  // Into a buffer too small for the text: the instance converts into its own.
  uint16_t small[2] = {0x7777, 0x7777};
  EXPECT_EQ(t->SetText("ABC", small, 2), ZEL_OK);
  EXPECT_EQ(small[0], 0x7777);
  EXPECT_EQ(t->GetText(), XString("ABC"));
  uint16_t room[8] = {};
  EXPECT_EQ(t->SetText("AB", room, 8), ZEL_OK);
  EXPECT_EQ(room[1], 'B');
  EXPECT_EQ(fonts.imp.lastText, (std::vector<uint16_t>{'A', 'B'}));
}

TEST_F(XrmTextTest, WithoutARasteriserTextsAreEmpty) {
  // The rasteriser goes only after SetUp has loaded the descriptor, so the font is present and it
  // is the missing implementation that empties the text and makes the width 0.
  XFontManager::GetInstance()->SetImplementation(nullptr);
  XTextInstance* t = New();
  t->SetText("AB");
  Frame();
  EXPECT_EQ(t->GetNumGlyphs(), 0u);
  EXPECT_EQ(Sprites(t).m_FrameNumber.GetCount(), 0u);
  EXPECT_EQ(label->GetTextWidth("AB"), 0.0f);
}

TEST_F(XrmTextTest, AZeroLineHeightPlacesNothing) {
  ZelPtr<XMultiTexFont> font = MakeTextFont();
  // The line height is the height of glyph 0 of page 0. Setting it to zero while its width stays
  // 0.5 makes the whole font flat.
  Page(font.Get(), 0)->m_CharSizes.Edit(256)[0] = XVector2f{0.5f, 0.0f};
  ASSERT_EQ(LoadDescriptors("Flat", {MakeText("Flat", font.Get()).Get()}), ZEL_OK);
  auto* flat = static_cast<XTextDescriptor*>(grm->FindDescriptor("Flat"));
  EXPECT_EQ(flat->GetTextWidth("AB"), 0.0f);
  EXPECT_EQ(flat->GetCharWidth('A'), 0.0f);
  fonts.imp.map['A'] = 0;  // the first glyph is glyph 0 itself
  XTextInstance* t = New("Flat");
  t->SetText("AB");
  Frame();
  const XMultiPageSpriteSet& s = Sprites(t);
  // The sprites are still made, one per character, but none is enabled, and the width comes out as
  // exactly 0.
  ASSERT_EQ(s.m_Enable.GetCount(), 2u);
  EXPECT_EQ(s.m_Enable[0] + s.m_Enable[1], 0);
  EXPECT_EQ(t->GetTextWidth(), 0.0f);
}

TEST_F(XrmTextTest, MeasuringAgreesAcrossTextForms) {
  const uint16_t wide[] = {'A', 'B', 200, 0};
  const uint8_t bytes[] = {'A', 'B', 200, 0};
  const float width = 0.5f + 0.75f + 0.25f;
  // Plain char text is read as UTF-8, where C3 88 is the single character U+00C8 (200). The
  // uint8_t overload takes one character per byte, so its array holds 200 directly.
  EXPECT_FLOAT_EQ(label->GetTextWidth("AB\xC3\x88"), width);
  EXPECT_FLOAT_EQ(label->GetTextWidth(wide), width);
  EXPECT_FLOAT_EQ(label->GetTextWidth(bytes), width);
  EXPECT_FLOAT_EQ(label->GetRawWidth(wide, 3), 2 * width);
  // A character that ends exactly on the limit fits: 0.5 + 0.75 = 1.25. In the next check the
  // scale of 2 makes 'A' 1.0 wide, which fills the limit alone. Quarter widths are exact in
  // binary, so these equalities do not depend on rounding.
  EXPECT_EQ(label->CountFittingChars(wide, 1.25f, 1.0f), 2u);
  EXPECT_EQ(label->CountFittingChars(bytes, 1.0f, 2.0f), 1u);
  // Whole characters only: the two bytes of U+00C8 fit together or not at all.
  struct Case {
    float limit;
    uint32_t bytes;
  };
  // The running widths are 0.5, 0.75 and 1.5 after 1, 3 and 4 bytes; a limit of 0.6 therefore
  // stops at 1 and 0.8 at 3. The literal is split because "\x88B" would be read as one hex escape.
  for (const Case c : {Case{0.6f, 1}, Case{0.8f, 3}, Case{1.5f, 4}, Case{0.4f, 0}})
    EXPECT_EQ(label->CountFittingBytes("A\xC3\x88" "B", c.limit, 1.0f), c.bytes) << c.limit;
  XTextInstance* t = Shown("AB");
  EXPECT_FLOAT_EQ(t->GetTextWidth(), 1.25f);
  EXPECT_FLOAT_EQ(t->GetUtf8Width("AB\xC3\x88"), width);
  // A range running past the end is cut to the text, leaving only 'B'; one starting at the end is
  // empty and measures 0.
  EXPECT_FLOAT_EQ(t->GetRangeWidth(1, 5), 0.75f);
  EXPECT_EQ(t->GetRangeWidth(2, 1), 0.0f);
}

TEST_F(XrmTextTest, CharIndexAtXLaysAPendingTextOutFirst) {
  XTextInstance* t = Shown("AB");
  t->SetText("ABCD");  // widths 0.5 0.75 1.0 0.25, left edge at 0
  const uint32_t before = t->GetLayoutCount();
  // The edges lie at 0, 0.5, 1.25, 2.25 and 2.5, so 1.5 falls in 'C', index 2. That x is also
  // beyond the end of the old "AB", so the layout count is the clearer sign that the new text was
  // used. An x past the end answers the number of glyphs.
  EXPECT_EQ(t->GetCharIndexAtX(1.5f), 2u);
  EXPECT_EQ(t->GetLayoutCount(), before + 1);
  EXPECT_FALSE(t->IsLayoutPending());
  EXPECT_EQ(t->GetCharIndexAtX(0.1f), 0u);
  EXPECT_EQ(t->GetCharIndexAtX(9.0f), 4u);
}

TEST_F(XrmTextTest, BuildCharacterTableSortsByUnicode) {
  XMultiTexFont* font = label->GetTextFont();
  // The table joins two maps: this one goes from index to glyph and the page's map from glyph to
  // Unicode. Index 2 gives glyph 3, whose code is 100, hence the entry {100, 3, 2}, first in
  // Unicode order. Index 0 maps to glyph 0 and gets no entry.
  const std::vector<uint16_t> map = {0, 5, 3, 4};
  uint16_t* m = font->m_CharacterMap.Edit(4);
  for (size_t i = 0; i < map.size(); ++i) m[i] = map[i];
  uint16_t* codes = Page(font, 0)->m_CharacterMap.Edit(256);
  codes[5] = 300;
  codes[3] = 100;
  codes[4] = 200;
  ASSERT_EQ(label->BuildCharacterTable(), ZEL_OK);
  const std::vector<XTextCharEntry>& table = label->GetCharacterTable();
  ASSERT_EQ(table.size(), 3u);
  const uint16_t expect[3][3] = {{100, 3, 2}, {200, 4, 3}, {300, 5, 1}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(table[i].Unicode, expect[i][0]);
    EXPECT_EQ(table[i].MappedVal, expect[i][1]);
    EXPECT_EQ(table[i].Index, expect[i][2]);
  }
}

TEST_F(XrmTextTest, ALoadedDescriptorKeepsTheDefaultShadowOffsets) {
  ZelPtr<XTextDescriptor> d = MakeText("Archived");
  d->SetShadowX(0.6f);
  d->SetShadowY(0.7f);
  d->SetForegroundColour(XColor4ub{0x11, 0x22, 0x33, 0x44});
  d->SetCharacterTable({XTextCharEntry{65, 66, 1}});
  ASSERT_EQ(LoadBundle("Archived", {d.Get()}), ZEL_OK);
  auto* loaded = static_cast<XTextDescriptor*>(grm->FindDescriptor("Archived"));
  ASSERT_NE(loaded, nullptr);
  // The loaded object must be a different one, or the values below would only be those set on d.
  // Colours and table survive the round trip; the shadow offsets 0.6 and 0.7 come back as the
  // defaults.
  ASSERT_NE(loaded, d.Get());
  EXPECT_TRUE(loaded->IsPrepared());
  EXPECT_FLOAT_EQ(loaded->GetShadowX(), 0.1f);
  EXPECT_FLOAT_EQ(loaded->GetShadowY(), -0.1f);
  EXPECT_EQ(loaded->GetForegroundColour().r, 0x11);
  EXPECT_EQ(loaded->GetForegroundColour().a, 0x44);
  ASSERT_EQ(loaded->GetCharacterTable().size(), 1u);
  EXPECT_EQ(loaded->GetCharacterTable()[0].MappedVal, 66);
  EXPECT_NE(loaded->GetTextFont(), nullptr);
  // The setters are the way to other offsets.
  loaded->SetShadowX(0.6f);
  EXPECT_FLOAT_EQ(loaded->GetShadowX(), 0.6f);
}

// An archive that claims more character entries than its data holds.
class ShortArchive : public VunksTest::RecordingInputStream {
 public:
  ZelResult ReadUint32(uint32_t* v, const char* n) override {
    // The count claims 2^30 entries, while CanHold below admits 64 bytes at most. The reader has
    // to ask before it makes room for the table.
    if (v) *v = std::string(n) == "NumChars" ? 0x40000000u : 0u;
    return VunksTest::RecordingInputStream::ReadUint32(v, n);
  }
  bool CanHold(uint64_t bytes) override { return bytes <= 64; }
};

TEST_F(XrmTextTest, ACharacterCountPastTheDataIsRefused) {
  ZelPtr<XTextDescriptor> d = MakeDescriptor<XTextDescriptor>("Short");
  ShortArchive in;
  // The refusal is a negative result, and the table stays empty instead of being left sized for
  // entries that were not read.
  EXPECT_LT(d->Read(&in), 0);
  EXPECT_TRUE(d->GetCharacterTable().empty());
}

TEST_F(XrmTextTest, PolygonOffsetIsAttachedAndRemoved) {
  // Starting from 1 shows that the getter writes zeros when no offset is attached, and does not
  // just leave its arguments alone.
  float z = 1.0f, slope = 1.0f;
  label->GetPolygonOffset(&z, &slope);
  EXPECT_EQ(z, 0.0f);
  EXPECT_EQ(slope, 0.0f);
  const uint32_t attributes = label->GetTextFont()->m_Attributes.GetCount();
  label->SetPolygonOffset(-1.0f, 2.0f);
  label->GetPolygonOffset(&z, &slope);
  EXPECT_EQ(z, -1.0f);
  EXPECT_EQ(slope, 2.0f);
  // Setting both values to zero removes the attribute that the earlier call attached, so the
  // font's attribute count returns to its starting value.
  label->SetPolygonOffset(0.0f, 0.0f);
  EXPECT_EQ(label->GetTextFont()->m_Attributes.GetCount(), attributes);
}

// ---- Character animation and the other placements --------------------------------------------

class XrmTextAnimTest : public XrmTextTest {
 protected:
  void SetUp() override {
    XrmTextTest::SetUp();
    ZelPtr<XMeshDescriptor> mesh = MakeDescriptor<XMeshDescriptor>("Wobble");
    // Three clips of 0.5 seconds each; the timing tests rely on that length.
    SetMeshContent(mesh.Get(), {{XString("a"), 0.5f}, {XString("b"), 0.5f}, {XString("c"), 0.5f}});
    ASSERT_EQ(LoadDescriptors("Wobble", {mesh.Get()}), ZEL_OK);
  }
  // The name of the clip glyph i's scheduler plays (empty when none), and its start.
  static std::string ClipOf(XTextInstance* t, uint32_t i, float* start = nullptr) {
    auto* s = static_cast<XAnimScheduler*>(t->GetGlyphScheduler(i));
    // With no clip the start is left unwritten, so a caller that reads it should set it first and
    // check the name.
    if (!s || s->GetActiveClips().empty()) return "";
    const ScheduledClipInfo& clip = s->GetActiveClips()[0];
    if (start) *start = clip.start;
    return s->GetAnimInstance()->GetClipLibrary()->GetClipInfo(clip.GetClip())->name.c_str();
  }
  XTextInstance* Animated(const char* text) {
    XTextInstance* t = Shown(text);
    EXPECT_EQ(t->SetCharacterAnimation("Wobble"), ZEL_OK);
    return t;
  }
};

TEST_F(XrmTextAnimTest, GroupsOfAlternativesGoToTheGlyphsInTurn) {
  XTextInstance* t = Animated("ABCDE");
  // Semicolons separate groups and commas the alternatives within one. Glyph i takes group i
  // modulo the number of groups, so 0, 2 and 4 get a or b, and 1 and 3 get c.
  ASSERT_EQ(t->PlayCharacterAnimations("a,b;c", 0, 7, 1.0f), ZEL_OK);
  for (uint32_t i = 0; i < 5; ++i) {
    const std::string clip = ClipOf(t, i);
    if (i % 2 == 0)
      EXPECT_TRUE(clip == "a" || clip == "b") << i << " " << clip;
    else
      EXPECT_EQ(clip, "c") << i;
  }
  // Names the library lacks are dropped; a group left empty gives its glyphs no clip.
  XTextInstance* other = Animated("ABCDE");
  // The emptied second group keeps its turn: glyphs 1 and 3 get nothing rather than falling back
  // to "a".
  ASSERT_EQ(other->PlayCharacterAnimations("a,zz;zz", 0, 7, 1.0f), ZEL_OK);
  for (uint32_t i = 0; i < 5; ++i) EXPECT_EQ(ClipOf(other, i), i % 2 == 0 ? "a" : "") << i;
  EXPECT_EQ(other->PlayCharacterAnimations("", 0, 7, 1.0f), ZEL_E_FAIL);
}

TEST_F(XrmTextAnimTest, TheDelayStaggersTheGlyphs) {
  struct Case {
    int32_t delay;
    float first, last;
  };
  // The delay is in milliseconds per glyph, while starts are in seconds. With 100, glyph i starts
  // at 0.1 × i; with -100 the last glyph goes first, so glyph 1 of 5 starts at 0.4 - 0.1 = 0.3.
  for (const Case c : {Case{100, 0.0f, 0.4f}, Case{-100, 0.4f, 0.0f}}) {
    XTextInstance* t = Animated("ABCDE");
    ASSERT_EQ(t->PlayCharacterAnimations("a", c.delay, 1, 1.0f), ZEL_OK);
    for (uint32_t i = 0; i < 5; ++i) {
      float start = -1.0f;
      ASSERT_EQ(ClipOf(t, i, &start), "a");
      EXPECT_NEAR(start, c.first + (c.last - c.first) * static_cast<float>(i) / 4.0f, 1e-5f) << c.delay << " " << i;
    }
  }
}

TEST_F(XrmTextAnimTest, TheSameSeedChoosesTheSameClips) {
  XTextInstance* one = Animated("ABCDEFGH");
  XTextInstance* two = Animated("ABCDEFGH");
  ASSERT_EQ(one->PlayCharacterAnimations("a,b,c", 0, 1234, 1.0f), ZEL_OK);
  ASSERT_EQ(two->PlayCharacterAnimations("a,b,c", 0, 1234, 1.0f), ZEL_OK);
  std::string first, second;
  for (uint32_t i = 0; i < 8; ++i) {
    first += ClipOf(one, i);
    second += ClipOf(two, i);
  }
  EXPECT_EQ(first, second);
  // Clip names are one letter long, so a length of 8 confirms that no glyph was left without a
  // clip; two empty strings would compare equal as well.
  EXPECT_EQ(first.size(), 8u);
}

TEST_F(XrmTextAnimTest, TheInstanceUnregistersWhenEveryClipHasRunOut) {
  XTextInstance* t = Animated("AB");
  const uint32_t listed = grm->GetUpdateListCount();
  ASSERT_EQ(t->PlayCharacterAnimations("a", 0, 1, 1.0f), ZEL_OK);
  EXPECT_TRUE(t->IsAnimating());
  EXPECT_FALSE(t->IsCharacterAnimationDone());
  EXPECT_EQ(grm->GetUpdateListCount(), listed + 1);
  Frame(0.2f);
  EXPECT_TRUE(t->IsAnimating());
  // The time now totals 0.6, past the 0.5 second clip, and the update itself takes the instance
  // off the list.
  Frame(0.4f);
  EXPECT_FALSE(t->IsAnimating());
  EXPECT_TRUE(t->IsCharacterAnimationDone());
  EXPECT_EQ(grm->GetUpdateListCount(), listed);
}

TEST_F(XrmTextAnimTest, StoppingPutsTheGlyphsBackInTheirPlaces) {
  XTextInstance* t = Animated("AB");
  t->SetBackgroundColour(XColor4ub{0, 0, 0, 255});
  Frame();
  // With the shadow on, "AB" has four sprites: 1 is the shadow of 'B' and 3 is 'B' itself, both
  // belonging to glyph 1.
  const float base = Sprites(t).m_Position[3].x;
  const float shadowOffset = Sprites(t).m_Position[1].x - base;
  ASSERT_EQ(t->PlayCharacterAnimations("a", 0, 1, 1.0f), ZEL_OK);
  const XVector3 moved{1.0f, 0.0f, 0.0f};
  t->GetGlyphTransform(1)->SetTranslate(&moved);
  Frame(0.1f);
  // The glyph's transform is added to its laid-out position, not put in its place.
  EXPECT_FLOAT_EQ(Sprites(t).m_Position[3].x, base + 1.0f);
  // The shadow keeps the layout's offset while the glyph moves.
  EXPECT_FLOAT_EQ(Sprites(t).m_Position[1].x - Sprites(t).m_Position[3].x, shadowOffset);
  EXPECT_EQ(t->StopCharacterAnimations(), ZEL_OK);
  EXPECT_FALSE(t->IsAnimating());
  Frame();
  EXPECT_FLOAT_EQ(Sprites(t).m_Position[3].x, base);
  EXPECT_EQ(t->GetGlyphTransform(1)->GetTranslate()->x, 0.0f);  // a new transform per layout
}

TEST_F(XrmTextAnimTest, OnlyAMeshGivesACharacterAnimation) {
  XTextInstance* t = Shown("AB");
  // "Label" exists but is a text descriptor, so it is refused; an unknown name fails as well, and
  // an empty name is accepted as no animation.
  EXPECT_EQ(t->SetCharacterAnimation("Label"), ZEL_E_FAIL);
  EXPECT_EQ(t->GetGlyphScheduler(0), nullptr);
  EXPECT_LT(t->SetCharacterAnimation("Nothing"), 0);
  EXPECT_EQ(t->SetCharacterAnimation(""), ZEL_OK);
  EXPECT_TRUE(t->IsCharacterAnimationDone());
}

TEST_F(XrmTextAnimTest, ScrollTextRunsATickerOnlyForAWideLine) {
  XTextInstance* t = Shown("ABCDE");  // 3.0 wide
  const float before = Sprites(t).m_Position[0].x;
  // A line that fits the visible width answers -1 and its sprites stay where the layout put them.
  EXPECT_EQ(t->ScrollText(0.0f, 3.5f), -1.0f);
  EXPECT_EQ(Sprites(t).m_Position[0].x, before);
  float phase = 0.0f;
  for (int i = 1; i <= 3; ++i) {
    // The caller keeps the phase and passes it back in. It advances by 0.05125 per call, with no
    // frame update between.
    phase = t->ScrollText(phase, 1.0f);
    EXPECT_NEAR(phase, 0.05125f * static_cast<float>(i), 1e-5f);
  }
  // With W = 3 the wrap point is 12; 11.99 + 0.05125 passes it, and the phase restarts at 2.5.
  EXPECT_EQ(t->ScrollText(11.99f, 1.0f), 2.5f);  // wraps at W + 4 + 5
  // Nothing outside the visible half-range stays enabled.
  const XMultiPageSpriteSet& s = Sprites(t);
  for (uint32_t i = 0; i < 5; ++i) {
    if (s.m_Enable[i]) {
      EXPECT_LE(std::fabs(s.m_Position[i].x) + s.m_Size[i].x, 0.5f + 1e-5f) << i;
    }
  }
}

TEST_F(XrmTextAnimTest, WrapTextKeepsASpaceBeforeAnExclamationInItsLine) {
  // Widths: 'A' 0.5, ' ' 0.25, '!' 0.5; the lines are 2 wide.
  struct Case {
    const char* text;
    bool thirdOnFirstLine, fourthOnFirstLine;
  };
  // Both texts are 2.75 wide, so they need two lines. In the second, "AAA" moves down whole, since
  // 1.25 + 1.5 exceeds 2. In the first, "AA !" takes 1.75 and the exclamation mark stays up with
  // its space, although the letters after it do not fit.
  for (const Case c : {Case{"AA !AA", true, true}, Case{"AA AAA", true, false}}) {
    XTextInstance* t = Shown(c.text);
    EXPECT_EQ(t->WrapText(false, 7.0f, 2.0f, 0.0f), 7.0f);
    const XMultiPageSpriteSet& s = Sprites(t);
    EXPECT_EQ(s.m_Position[2].y == s.m_Position[0].y, c.thirdOnFirstLine) << c.text;
    EXPECT_EQ(s.m_Position[3].y == s.m_Position[0].y, c.fourthOnFirstLine) << c.text;
    EXPECT_FLOAT_EQ(s.m_Position[5].y, s.m_Position[0].y - 1.0f) << c.text;
    EXPECT_FLOAT_EQ(s.m_Position[0].x, -1.0f + 0.25f) << c.text;
  }
  XTextInstance* one = Shown("AB");
  EXPECT_EQ(one->WrapText(true, 7.0f, 4.0f, 0.0f), -1.0f);
}

TEST_F(XrmTextAnimTest, AppendTextPlacesGlyphsFromThePen) {
  XTextInstance* t = Shown("C");
  XVector3 pen{1.0f, 0.0f, 0.5f};
  uint32_t added = 0;
  const char text[] = "AB";
  // The end pointer is exclusive, so the terminator is not appended. The pen is updated in place
  // and moves on by the width added, from 1 to 2.25.
  ASSERT_EQ(t->AppendText(text, text + 2, pen, XVector2f{1.0f, 2.0f}, XColor4ub{1, 2, 3, 4}, &added), ZEL_OK);
  EXPECT_EQ(added, 2u);
  EXPECT_FLOAT_EQ(pen.x, 1.0f + 0.5f + 0.75f);
  const XMultiPageSpriteSet& s = Sprites(t);
  ASSERT_EQ(s.m_Position.GetCount(), 3u);
  EXPECT_FLOAT_EQ(s.m_Position[1].x, 1.25f);
  EXPECT_FLOAT_EQ(s.m_Position[2].x, 1.875f);
  // The pen marks the lower left corner: with a height scale of 2, the centre lies 1 above pen y
  // 0. In x, 'B' starts at 1.5 and its centre is 0.375 further, at 1.875.
  EXPECT_FLOAT_EQ(s.m_Position[2].y, 1.0f);
  EXPECT_FLOAT_EQ(s.m_Position[2].z, 0.5f);
  EXPECT_FLOAT_EQ(s.m_Size[2].x, 0.375f);
  EXPECT_EQ(s.m_FrameNumber[2], 'B');
  EXPECT_EQ(s.m_Color[2].r, 1);
  EXPECT_EQ(s.m_Color[0].r, 255);  // the earlier glyph keeps the text colour
  EXPECT_EQ(s.m_Enable[0], 1);
}

}  // namespace
}  // namespace XrmTest
