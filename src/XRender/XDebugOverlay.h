// The debug text overlay: a text stream whose text of a frame is laid out line by line in
// 12-point lines from the top left and drawn over the frame with a texture font cut into
// 16 x 16-pixel cells, then emptied.
#pragma once
#include <cstdarg>
#include <cstdint>

#include "XBase/XTextStream.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"
#include "XS/XScreenText.h"
#include "XS/XShape.h"
#include "XS/XTexFont.h"

class IXAction;
class XMemoryStream;

class XDebugOverlay {
 public:
  static constexpr uint32_t kPrintBufferSize = 1024;
  static constexpr uint16_t kFontSize = 12;

  XDebugOverlay();
  ~XDebugOverlay();
  XDebugOverlay(const XDebugOverlay&) = delete;
  XDebugOverlay& operator=(const XDebugOverlay&) = delete;

  // Builds the shape over the named font image. Without the image the overlay still takes
  // text, and draws nothing.
  void Create(const char* fontImage);
  // Cuts the font's pictures from a width x height image in 16 x 16 cells, row by row from
  // the top.
  static void LayOutCells(XTexFont* font, uint32_t width, uint32_t height);

  // The stream that writes into the overlay's text.
  XTextStream* GetStream() { return &m_Stream; }
  // printf into the text; a result longer than the print buffer is cut at it.
  void Print(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // The text becomes the screen text's lines (a line ends at a line feed, a zero byte or the
  // end; empty lines only move down).
  void FillScreenText();
  // Fills the screen text, draws the shape with the action when it can be drawn, then empties
  // the text and the screen text.
  void Draw(IXAction* drawAction);
  // Empties the text without drawing.
  void Clear();

  XShape* GetShape() const { return m_Shape.Get(); }
  XScreenText* GetScreenText() const { return m_ScreenText.Get(); }
  XTexFont* GetFont() const { return m_Font.Get(); }
  uint32_t GetTextSize() const;

 private:
  ZelPtr<XShape> m_Shape;
  ZelPtr<XScreenText> m_ScreenText;
  ZelPtr<XTexFont> m_Font;
  ZelPtr<XMemoryStream> m_Text;
  XTextStream m_Stream;
  XCoord2f m_Origin = {0, 0};
  XColor4f m_Color = {1.0f, 0.0f, 0.5f, 0.5f};
  uint16_t m_FontSize = kFontSize;
  bool m_Drawable = false;
};
