/*
 * Gathers a frame's text in a memory stream and turns it into positioned lines of a screen text,
 * drawn through a shape textured with the font image. Create has to succeed before anything is
 * drawn, though text is accepted from construction on. Draw then splits the text, applies the
 * action to the shape and empties both, so the next frame starts blank.
 */
#include "XRender/XDebugOverlay.h"

#include <cstdio>

#include "XBase/XMemoryStream.h"
#include "XBase/Zelmo.h"
#include "XCtr/IXAction.h"
#include "XS/XAlphaTest.h"
#include "XS/XBlendModeGL.h"
#include "XS/XCullFace.h"
#include "XS/XDepthTest.h"
#include "XS/XImage.h"
#include "XS/XLightingEnable.h"
#include "XS/XOglTextureMap.h"
#include "XS/XOptimizeAttributesAction.h"
#include "XS/XUpdateTransparencyAction.h"
#include "XS/XResourceManager.h"
#include "XS/XSIds.h"

namespace {
template <class T>
ZelPtr<T> Make(const _ZELGUID& clsid) {
  ZelPtr<T> made;
  // T has to derive from XContainer, through which the new object is cast; a failed creation gives
  // a null pointer, which callers test.
  if (ZelIUnknown* obj = ZelCreateInstance(clsid)) made = static_cast<T*>(static_cast<XContainer*>(obj));
  return made;
}
constexpr uint32_t kChanged = 0x02000000;
void MarkChanged(XContainer* c, bool shared) {
  c->SetFlagWord(c->GetFlagWord() | kChanged | (shared ? kXSSharedStateFlag : 0));
}
}  // namespace

XDebugOverlay::XDebugOverlay() {
  // Print and m_Stream both write into this one buffer, so their output ends up in the same text.
  m_Text = ZelCreateMemoryStream(false);
  // The application's own text stream settings: no field width, six digits after the point.
  m_Stream.SetStream(m_Text.Get());
  m_Stream.SetWidth(0);
  m_Stream.SetPrecision(6);
}
// Defined here because the header only forward-declares XMemoryStream, whose full type is needed
// to release m_Text.
XDebugOverlay::~XDebugOverlay() = default;

uint32_t XDebugOverlay::GetTextSize() const { return m_Text ? m_Text->GetSize() : 0; }

void XDebugOverlay::Create(const char* fontImage) {
  m_Shape = Make<XShape>(CLSID_XShape);
  m_ScreenText = Make<XScreenText>(CLSID_XScreenText);
  m_Font = Make<XTexFont>(CLSID_XTexFont);
  // Raised again only on the last line, so an early return below keeps Draw from applying a
  // half-built shape.
  m_Drawable = false;
  if (!m_Shape || !m_ScreenText || !m_Font || !fontImage) return;
  XResourceManager* resources = XResourceManager::GetService();
  XImage* image = nullptr;
  if (!resources || resources->GetImage(fontImage, &image) < 0 || !image) return;
  ZelPtr<XImage> held;
  held.Attach(image);
  ZelPtr<XOglTextureMap> map = Make<XOglTextureMap>(CLSID_XOglTextureMap);
  if (!map) return;
  map->SetTexture(image);
  map->SetEnable(true);
  map->SetBlend(kOglBlendModulate);
  m_Font->SetTextureStage(map.Get());

  ZelPtr<XDepthTest> depth = Make<XDepthTest>(CLSID_XDepthTest);
  ZelPtr<XLightingEnable> lighting = Make<XLightingEnable>(CLSID_XLightingEnable);
  ZelPtr<XAlphaTest> alpha = Make<XAlphaTest>(CLSID_XAlphaTest);
  ZelPtr<XBlendModeGL> blend = Make<XBlendModeGL>(CLSID_XBlendModeGL);
  ZelPtr<XCullFace> cull = Make<XCullFace>(CLSID_XCullFace);
  if (!depth || !lighting || !alpha || !blend || !cull) return;
  depth->SetCompareFunction(kCompareFunctionLess);
  depth->SetEnable(true);
  lighting->SetEnable(false);
  alpha->SetCompareFunction(kCompareFunctionGreater);
  // With the greater comparison, fragments of alpha 0.05 or less are dropped and leave no depth
  // behind.
  alpha->SetRefValue(0.05f);
  alpha->SetEnable(true);
  blend->SetSourceFactor(kBlendFactorSrcAlpha);
  blend->SetDestFactor(kBlendFactorOneMinusSrcAlpha);
  cull->SetCullMode(kCullModeOff);
  XAttribute* in[5] = {depth.Get(), lighting.Get(), alpha.Get(), blend.Get(), cull.Get()};
  for (XAttribute* a : in) {
    // The blend mode is the one attribute that does not get the shared-state flag.
    MarkChanged(a, a != blend.Get());
    m_Font->SetAttribute(a);
  }
  LayOutCells(m_Font.Get(), image->GetWidth(), image->GetHeight());
  m_Shape->SetName(XString("Debug Text"));
  // Geometry and shader must be in place before the two actions below, which are handed only the
  // shape. An action that cannot be created is skipped and the overlay still counts as drawable.
  m_Shape->SetGeometry(m_ScreenText.Get());
  m_Shape->SetShader(m_Font.Get());
  // The shape's modes from its font, then the shareable attributes become the pooled ones.
  if (ZelIUnknown* made = ZelCreateInstance(CLSID_XUpdateTransparencyAction)) {
    ZelPtr<XUpdateTransparencyAction> update(
        static_cast<XUpdateTransparencyAction*>(static_cast<IXUpdateTransparencyAction*>(made)));
    update->Apply(m_Shape.Get(), nullptr, nullptr);
  }
  if (ZelIUnknown* made = ZelCreateInstance(CLSID_XOptimizeAttributesAction)) {
    ZelPtr<XOptimizeAttributesAction> optimise(
        static_cast<XOptimizeAttributesAction*>(static_cast<IXOptimizeAttributesAction*>(made)));
    optimise->Apply(m_Shape.Get(), nullptr, nullptr);
  }
  m_Drawable = true;
}

void XDebugOverlay::LayOutCells(XTexFont* font, uint32_t width, uint32_t height) {
  if (!font) return;
  // Whole cells only: 256 x 128 gives 16 columns, 8 rows and 128 cells, while a width of 250 gives
  // 15 columns.
  const uint32_t columns = width / 16, rows = height / 16, cells = columns * rows;
  XCoord2f* coords = font->m_CharCoords.Edit(cells);
  XVector2f* sizes = font->m_CharSizes.Edit(cells);
  // Also keeps a zero width or height out of the divisions below.
  if (!cells) return;
  const float uStep = 16.0f / static_cast<float>(width), vStep = 16.0f / static_cast<float>(height);
  // Row by row from the top; counted in cells so that float steps cannot add or lose one.
  uint32_t i = 0;
  for (uint32_t row = 0; row < rows; ++row)
    for (uint32_t column = 0; column < columns; ++column, ++i) {
      // v grows upwards, so a cell is placed by its lower left corner: in a 256 x 128 image, row 0
      // has v 0.875, and row 1, column 1 is (0.0625, 0.75).
      coords[i] = {static_cast<float>(column) * uStep, 1.0f - static_cast<float>(row + 1) * vStep};
      sizes[i] = {uStep, vStep};
    }
}

void XDebugOverlay::Print(const char* format, ...) {
  char buffer[kPrintBufferSize];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  // A negative result is a formatting error and 0 is empty text; neither touches the stream.
  if (n <= 0 || !m_Text) return;
  // vsnprintf cuts a longer result at the buffer, leaving room for its zero.
  const uint32_t length = static_cast<uint32_t>(n) < sizeof buffer ? static_cast<uint32_t>(n) : sizeof buffer - 1;
  // A result of 1500 characters writes 1023 bytes. The closing zero is left out, since
  // FillScreenText would take it for a line end.
  m_Text->Write(buffer, length, nullptr);
}

void XDebugOverlay::FillScreenText() {
  if (!m_ScreenText || !m_Text) return;
  m_ScreenText->Clear();
  const char* text = reinterpret_cast<const char*>(m_Text->GetData());
  const uint32_t size = m_Text->GetSize();
  // A copy, so moving down the lines leaves m_Origin in place for the next frame.
  XCoord2f position = m_Origin;
  uint32_t start = 0;
  while (start < size) {
    // The scan is bounded by size, as the stream's text need not end in a zero. With 12-point
    // lines from y 0, "ab", an empty line and "cd" put "ab" at 0 and "cd" at 24.
    uint32_t end = start;
    while (end < size && text[end] != '\n' && text[end] != '\0') ++end;
    if (end > start) m_ScreenText->AddLine(XString(text + start, end - start), position, m_FontSize, m_Color);
    position.y += static_cast<float>(m_FontSize);
    // Steps over the terminator; after a last line without one, start passes size and the loop
    // ends.
    start = end + 1;
  }
}

void XDebugOverlay::Draw(IXAction* drawAction) {
  FillScreenText();
  if (m_Drawable && drawAction) drawAction->Apply(m_Shape.Get(), nullptr, nullptr);
  // Runs even when nothing could be drawn, so text does not pile up from frame to frame.
  Clear();
}

void XDebugOverlay::Clear() {
  if (m_ScreenText) m_ScreenText->Clear();
  if (m_Text) {
    m_Text->SetSize(0);
    // Rewound as well as emptied, so that the next write starts at offset 0 and not at the old
    // end.
    m_Text->Seek(0, 0, nullptr);
  }
}
