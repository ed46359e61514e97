// A live instance of a font resource showing one line of text: its text, justification and
// colour. Headless stand-in: it keeps what it is given and draws nothing.
#pragma once
#include <cstdint>

#include "XBase/XString.h"
#include "Xrm/XResourceInstance.h"

class XTextInstance : public XResourceInstance {
  ZEL_DECLARE_CLASS(XTextInstance, ZelClass)

 public:
  // Justification flags: 0 centred.
  static constexpr uint32_t kCentred = 0;
  static constexpr uint32_t kLeft = 1;

  XTextInstance() = default;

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
