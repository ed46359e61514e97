/*
 * Builds the setting in which area-fitted texts are tested and reads their results back as plain
 * values. Set-up changes the test font's glyph sizes before the control resources are loaded with
 * it, then binds the glyph rasteriser and makes the parent node. Make takes a text through its
 * start-up calls and one frame, after which Lines and GlyphColours can inspect the lines it laid
 * out. Tear-down lets go of the node and the rasteriser before the base fixture's own tear-down.
 */
#include "AreaTextFixture.h"

#include <cstring>

#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Ui/Q7_LimitedAreaText.h"
#include "XS/XMultiTexFont.h"
#include "XS/XMultiTexFontPage.h"
#include "XS/XSFieldRecords.h"
#include "XrmTemplates.h"
#include "Xrm/XFontManager.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XTextInstance.h"

namespace ControlsTest {

bool SameColour(const XColor4ub& a, const XColor4ub& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; }

std::string ColourText(const XColor4ub& c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}

void HalfWidthFont::SetUp() {
  ZelPtr<XMultiTexFont> font = XrmTest::MakeTextFont(1);
  auto* page = XSCast<XMultiTexFontPage>(font->m_FontPages[0]);
  XVector2f* sizes = page->m_CharSizes.Edit(256);
  // With equal widths a line's length follows from its character count: ten characters are five
  // font heights wide.
  for (uint32_t c = 0; c < 256; ++c) sizes[c] = XVector2f{0.5f, 1.0f};
  LoadResources(BoxMeshes(), true, {}, font.Get());
  XFontManager::GetInstance()->SetImplementation(&m_Font);
  IXResourceInstance* made = nullptr;
  ASSERT_GE(GrmCreateInstance("NULL", &made, 255, 0), 0);
  m_Node = made;
  // The node pointer holds its own reference by now, so the one that came with the creation is
  // given back.
  made->Release();
}

void HalfWidthFont::TearDown() {
  m_Node.Reset();
  // The rasteriser is a member of the fixture, so the font manager must not keep pointing at it
  // after the test.
  XFontManager::GetInstance()->SetImplementation(nullptr);
  Controls::TearDown();
}

ZelPtr<Q7_LimitedAreaText> HalfWidthFont::Make(const char* text, float width, float height, float smallest,
                                               float largest, uint32_t justification, int32_t lineLimit) {
  ZelPtr<Q7_LimitedAreaText> t = Q7_LimitedAreaText::Create(text, width, height, justification, 30, smallest,
                                                            largest, kTextColour, kShadowColour, true, m_Node.Get(),
                                                            lineLimit);
  // A fatal assertion cannot be used in a function that returns a value, so a failed creation is
  // reported here and null handed back to the caller.
  EXPECT_TRUE(t);
  if (!t) return t;
  t->Initialize();
  t->PostInitialize();
  Frame(*t);
  return t;
}

void HalfWidthFont::Frame(Q7_LimitedAreaText& text) { text.GraphicUpdate(0); }

std::vector<std::string> HalfWidthFont::Lines(const Q7_LimitedAreaText& text) {
  std::vector<std::string> lines;
  for (uint32_t i = 0; i < text.GetLineCount(); ++i) {
    XTextInstance* line = text.GetLine(i);
    EXPECT_NE(line, nullptr);
    // The instance shows what the line records.
    if (line) {
      // Compares what is drawn with what is recorded; the list returned is built from the recorded
      // text.
      EXPECT_STREQ(line->GetText().c_str(), text.GetLineText(i).c_str());
    }
    lines.push_back(text.GetLineText(i).c_str());
  }
  return lines;
}

// Returns a copy, so it can be compared after later updates; a null line or one without colours
// gives an empty list.
std::vector<XColor4ub> HalfWidthFont::GlyphColours(XTextInstance* line) {
  uint32_t count = 0;
  XColor4ub* colours = line ? line->EditTextColours(&count) : nullptr;
  return colours ? std::vector<XColor4ub>(colours, colours + count) : std::vector<XColor4ub>();
}

}  // namespace ControlsTest
