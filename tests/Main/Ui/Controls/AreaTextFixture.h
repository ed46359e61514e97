// The area-fitted text's tests: the control resources over a "Font" whose every glyph (letters,
// the space and "-") is half a font height wide, the test glyph rasteriser bound, and a parent
// node the lines hang under.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "Support/TestFontImp.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class IXResourceInstance;
class Q7_LimitedAreaText;
class XTextInstance;

namespace ControlsTest {

constexpr XColor4ub kTextColour{200, 210, 220, 255};
constexpr XColor4ub kShadowColour{0, 0, 0, 128};

bool SameColour(const XColor4ub& a, const XColor4ub& b);
std::string ColourText(const XColor4ub& c);

class HalfWidthFont : public Controls {
 protected:
  void SetUp() override;
  void TearDown() override;

  // An area text over the parent node, initialised and run one frame.
  ZelPtr<Q7_LimitedAreaText> Make(const char* text, float width, float height, float smallest, float largest,
                                  uint32_t justification = 0, int32_t lineLimit = -1);
  // One graphic update.
  static void Frame(Q7_LimitedAreaText& text);
  static std::vector<std::string> Lines(const Q7_LimitedAreaText& text);
  // The per-glyph text colours of a line.
  static std::vector<XColor4ub> GlyphColours(XTextInstance* line);

  VunksTest::TestFontImp m_Font;
  ZelPtr<IXResourceInstance> m_Node;
};

}  // namespace ControlsTest
