// The formatting front end that writes text to a sequential stream: used by the XML archive,
// the type information and the logs. Numbers follow the stream's width and precision.
#pragma once
#include <cstdint>

class IXSequentialStream;
class XString;

class XTextStream {
 public:
  // The target is not owned: no reference is taken, and it must outlive its use here. A null
  // target swallows all output.
  explicit XTextStream(IXSequentialStream* target = nullptr) : m_stream(target) {}

  IXSequentialStream* GetStream() const { return m_stream; }
  void SetStream(IXSequentialStream* target) { m_stream = target; }

  // Minimum characters of 32-bit integers and of floating-point output (spaces in front).
  uint8_t GetWidth() const { return static_cast<uint8_t>(m_format >> 8); }
  void SetWidth(uint8_t width) {
    m_format = static_cast<uint16_t>((m_format & 0x00FF) | (width << 8));
  }
  // Digits after the point of floating-point output, 0-31.
  uint8_t GetPrecision() const { return m_flags & kPrecisionMask; }
  void SetPrecision(uint8_t precision) {
    m_flags = static_cast<uint8_t>((m_flags & ~kPrecisionMask) | (precision & kPrecisionMask));
  }
  // With markup escaping on, texts are written with < > " ' & as their entities.
  bool GetEscape() const { return (m_flags & kEscapeFlag) != 0; }
  void SetEscape(bool escape) {
    m_flags = static_cast<uint8_t>(escape ? (m_flags | kEscapeFlag) : (m_flags & ~kEscapeFlag));
  }

  // With the HTML flag on (bit 7 of the format word), values that have a table form (a
  // Matrix43f) print as HTML tables.
  bool GetHtml() const { return (m_format & kHtmlFlag) != 0; }
  void SetHtml(bool html) {
    m_format = static_cast<uint16_t>(html ? (m_format | kHtmlFlag) : (m_format & ~kHtmlFlag));
  }

  XTextStream& operator<<(const char* text);  // null writes nothing
  XTextStream& operator<<(const XString& text);
  XTextStream& operator<<(bool value);         // "true" / "false"
  XTextStream& operator<<(int32_t value);      // "%d", padded to the width
  XTextStream& operator<<(uint32_t value);     // "%u", padded to the width
  XTextStream& operator<<(int64_t value);      // decimal, no padding
  XTextStream& operator<<(uint64_t value);     // decimal, no padding
  XTextStream& operator<<(float value);        // "%*.*f" with width and precision
  XTextStream& operator<<(double value);       // "%*.*f" with width and precision
  XTextStream& operator<<(const void* value);  // "0x%08x" of the low 32 bits of the address

  // printf-style through an 8192-byte buffer; longer output is cut to 8191 bytes.
  XTextStream& Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // count copies of byte.
  XTextStream& Fill(uint32_t count, char byte);

 private:
  static constexpr uint8_t kPrecisionMask = 0x1F;
  static constexpr uint8_t kEscapeFlag = 0x20;
  static constexpr uint16_t kHtmlFlag = 0x0080;

  void WriteBytes(const char* bytes, uint32_t count);
  void WriteText(const char* text, uint32_t length);  // escaping when the flag says so

  IXSequentialStream* m_stream;
  uint16_t m_format = 0;  // high byte: width; bit 7: HTML
  uint8_t m_flags = 6;    // low 5 bits: precision; 0x20: markup escape
};
