// A live instance of a text resource (a font) showing one line of text: its text,
// justification and colour, laid out as glyph sprites. Headless stand-in on the graph-based
// instance base: an unnamed root group in the scene bin; it keeps what it is given and draws
// nothing.
#pragma once
#include <cstdint>

#include "XBase/XString.h"
#include "Xrm/XGraphBasedInstance.h"

class XTextInstance : public XGraphBasedInstance {
 public:
  // Justification flags: 0 centred.
  static constexpr uint32_t kCentred = 0;
  static constexpr uint32_t kLeft = 1;

  uint32_t GetType() const override { return kResourceTypeText; }
  const char* GetTypeName() const override { return "XTextInstance"; }
  // The graph in the scene bin; the text empty, left-justified, in white.
  ZelResult Initialize(IXBaseResourceDescriptor* descriptor, uint8_t scene, bool realtime) override {
    if (!descriptor) return ZEL_E_POINTER;
    XGraphBasedInstance::Initialize(descriptor, scene, realtime);
    m_Text = XString();
    m_Justification = kLeft;
    m_Colour = 0xFFFFFFFFu;
    return BuildGraph(descriptor, false);
  }
  ZelResult Update(float) override { return ZEL_OK; }
  ZelResult Cleanup() override { return CleanupToDescriptor(); }

  void SetText(const char* text) { m_Text = text ? text : ""; }
  const XString& GetText() const { return m_Text; }
  void SetJustification(uint32_t flags) { m_Justification = flags; }
  uint32_t GetJustification() const { return m_Justification; }
  // 32-bit colour, red in the low byte, then green, blue and alpha.
  void SetForegroundColour(uint32_t colour) { m_Colour = colour; }
  uint32_t GetForegroundColour() const { return m_Colour; }

 private:
  XString m_Text;
  uint32_t m_Justification = kLeft;
  uint32_t m_Colour = 0xFFFFFFFFu;
};
