/*
 * Turns a PlistValue tree into XML text and, on request, puts that text in a file. WriteValue
 * walks the tree recursively and appends to one shared string, so a refusal at any depth travels
 * up as false and Write then discards the partial text. Strings and dictionary keys are checked
 * before they are escaped, because escaping cannot make a forbidden character legal. WriteFile
 * goes to the disk only once the whole document has been built.
 */
#include "VunksVUD/Data/PropertyListWriter.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "VunksVUD/Data/SaveFileSystem.h"
#include "XBase/XLog.h"

namespace {

constexpr const char kHeader[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";
constexpr const char kFooter[] = "</plist>\n";
constexpr const char kBase64[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// True when text is UTF-8 made only of characters XML 1.0 allows.
bool IsXmlText(const std::string& text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  for (size_t i = 0; i < n;) {
    const unsigned char c = p[i];
    uint32_t cp = 0;
    size_t extra = 0;
    if (c < 0x80) {
      if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
      ++i;
      continue;
    }
    if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      extra = 3;
    } else {
      return false;
    }
    // The last continuation byte sits at i + extra, so a sequence cut off by the end of the text
    // is refused here, before the loop could read past it.
    if (i + extra >= n) return false;
    for (size_t k = 1; k <= extra; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    // Indexed by the number of continuation bytes: the smallest code point that needs that many.
    // Anything lower is an overlong form; C0 80 decodes to 0, which is below 0x80, and is refused.
    static constexpr uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFE ||
        cp == 0xFFFF)
      return false;
    i += extra + 1;
  }
  return true;
}

void AppendEscaped(std::string& out, const std::string& text) {
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '\r': out += "&#13;"; break;  // a raw one would come back as a line feed
      default: out += c;
    }
  }
}

void AppendBase64(std::string& out, const std::vector<uint8_t>& bytes, const std::string& indent) {
  // 68 digits a line, as common property-list tools write them.
  std::string line;
  const size_t n = bytes.size();
  for (size_t i = 0; i < n; i += 3) {
    const uint32_t b0 = bytes[i];
    const uint32_t b1 = i + 1 < n ? bytes[i + 1] : 0;
    const uint32_t b2 = i + 2 < n ? bytes[i + 2] : 0;
    // Missing bytes count as zero here and become '=' below. The single byte 0x4D gives digits 19
    // and 16, so the output is "TQ==".
    const uint32_t v = (b0 << 16) | (b1 << 8) | b2;
    line += kBase64[(v >> 18) & 63];
    line += kBase64[(v >> 12) & 63];
    line += i + 1 < n ? kBase64[(v >> 6) & 63] : '=';
    line += i + 2 < n ? kBase64[v & 63] : '=';
    // The line grows by four digits a round and 68 is a multiple of four, so it breaks at exactly
    // 68 digits, or 51 input bytes, and no group is split.
    if (line.size() >= 68) {
      out += indent;
      out += line;
      out += '\n';
      line.clear();
    }
  }
  if (!line.empty()) {
    out += indent;
    out += line;
    out += '\n';
  }
}

bool WriteValue(const PlistValue& v, std::string& out, uint32_t depth) {
  const std::string indent(depth, '\t');
  // Roomy enough for each case: a 64-bit integer takes at most 20 characters, and %.17g at most
  // 24, as in -2.2250738585072014e-308.
  char number[64];
  switch (v.GetKind()) {
    case PlistValue::kString:
    case PlistValue::kDate: {
      if (!IsXmlText(v.GetText())) return false;
      const char* tag = v.GetKind() == PlistValue::kString ? "string" : "date";
      out += indent + "<" + tag + ">";
      AppendEscaped(out, v.GetText());
      out += std::string("</") + tag + ">\n";
      return true;
    }
    case PlistValue::kInteger:
      // The same 64 bits can mean two numbers: all ones prints as -1 when the value is negative
      // and as 18446744073709551615 otherwise.
      if (v.IsNegative())
        std::snprintf(number, sizeof number, "%" PRId64, static_cast<int64_t>(v.GetIntegerBits()));
      else
        std::snprintf(number, sizeof number, "%" PRIu64, v.GetIntegerBits());
      out += indent + "<integer>" + number + "</integer>\n";
      return true;
    case PlistValue::kReal: {
      const double d = v.GetReal();
      // Non-finite values are caught first so that they get these fixed spellings instead of the C
      // library's own.
      if (std::isnan(d))
        std::snprintf(number, sizeof number, "nan");
      else if (std::isinf(d))
        std::snprintf(number, sizeof number, d > 0 ? "+infinity" : "-infinity");
      else
        std::snprintf(number, sizeof number, "%.17g", d);  // enough digits to read back the bits
      out += indent + "<real>" + number + "</real>\n";
      return true;
    }
    case PlistValue::kBoolean:
      out += indent + (v.GetBoolean() ? "<true/>\n" : "<false/>\n");
      return true;
    case PlistValue::kData:
      out += indent + "<data>\n";
      AppendBase64(out, v.GetData(), indent);
      out += indent + "</data>\n";
      return true;
    case PlistValue::kDict: {
      if (v.GetCount() == 0) {
        out += indent + "<dict/>\n";
        return true;
      }
      out += indent + "<dict>\n";
      const auto& keys = v.GetKeys();
      for (size_t i = 0; i < keys.size(); ++i) {
        if (!IsXmlText(keys[i])) return false;
        out += indent + "\t<key>";
        AppendEscaped(out, keys[i]);
        out += "</key>\n";
        // One level deeper gives the value the same indent as its key. A refusal leaves the
        // dictionary unclosed in out, which Write clears.
        if (!WriteValue(v.GetValueAt(i), out, depth + 1)) return false;
      }
      out += indent + "</dict>\n";
      return true;
    }
    case PlistValue::kArray: {
      if (v.GetCount() == 0) {
        out += indent + "<array/>\n";
        return true;
      }
      out += indent + "<array>\n";
      for (size_t i = 0; i < v.GetCount(); ++i)
        if (!WriteValue(v.GetValueAt(i), out, depth + 1)) return false;
      out += indent + "</array>\n";
      return true;
    }
  }
  // A kind that matches no case fails the whole document.
  return false;
}

}  // namespace

ZelResult PropertyListWriter::Write(const PlistValue& root, std::string& out) {
  out = kHeader;
  if (!WriteValue(root, out, 0)) {
    out.clear();
    ZelLogText(kZelLogUnit, kZelLogError,
               "Property list not written: a text holds a character XML cannot carry\n");
    return ZEL_E_FAIL;
  }
  out += kFooter;
  return ZEL_OK;
}

ZelResult PropertyListWriter::WriteFile(const PlistValue& root, const std::string& path, const char* what) {
  std::string text;
  ZelResult r = Write(root, text);
  // Write has already logged the reason; returning here leaves an existing file at path untouched.
  if (ZelFailed(r)) return r;
  std::string error;
  r = SaveFileSystem::WriteFileAtomic(path, text.data(), text.size(), &error);
  if (ZelFailed(r)) ZelLogPrint(kZelLogUnit, kZelLogError, "Could not write %s: %s\n", what, error.c_str());
  return r;
}
