/*
 * Implements a copy-on-write string whose single pointer leads to the text, with the count, length
 * and capacity just before it. Nearly all changes of text end in ReplaceTail, which edits a
 * private block in place or moves to a new one; SetAt and MakeLower call MakePrivate and then
 * write bytes directly. Empty strings share one static block that is counted but never written or
 * freed. The counts are plain integers, so strings sharing a text must not be copied or released
 * on several threads at once. UTF-8 helpers at the end serve the methods that work in characters.
 */
#include "XBase/XString.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "XBase/ZelAlloc.h"

// Count 1: the reference of XString::s_empty, held from load to exit. Capacity 1: the terminator.
constinit XStringNullStorage g_XStringNull = {{1, 0, 1}, {0, 0}};
// GetRep finds the header by stepping back sizeof(XStringRep) from the text, so padding between
// the two would break it for empty strings.
static_assert(offsetof(XStringNullStorage, text) == sizeof(XStringRep),
              "the empty text must follow its header like any other");

constinit const XString XString::s_empty{XString::AdoptEmpty{}};

namespace {
// In the two bytes of "é", 0xC3 passes and 0xA9 does not, so the character is counted once.
inline bool IsLeadByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }
}  // namespace

XStringRep* XStringRep::Allocate(uint16_t capacity) {
  auto* rep =
      static_cast<XStringRep*>(ZelAllocBuffer(static_cast<int32_t>(sizeof(XStringRep) + capacity)));
  rep->refCount = 1;
  rep->length = 0;
  rep->capacity = capacity;
  rep->Text()[0] = '\0';
  return rep;
}

void XStringRep::Free(XStringRep* rep) { ZelFree(rep); }

XString::XString(const char* text) : XString() {
  // Null and "" keep the empty text that the delegated constructor has already set.
  if (text && *text) ReplaceTail(0, text, static_cast<uint32_t>(strnlen(text, kMaxLength)));
}

XString::XString(const char* text, uint32_t n) : XString() {
  if (text && n > 0) ReplaceTail(0, text, static_cast<uint32_t>(strnlen(text, n)));
}

XString::XString(int32_t value) : XString() {
  // The longest result, "-2147483648", needs 12 bytes with its terminator.
  char digits[16];
  const int written = std::snprintf(digits, sizeof(digits), "%d", value);
  ReplaceTail(0, digits, static_cast<uint32_t>(written));
}

void XString::Release() {
  XStringRep* old = GetRep();
  m_text = g_XStringNull.text;
  // The new reference is counted before the old one is dropped, so releasing an already empty
  // string leaves the count as it was.
  ++g_XStringNull.rep.refCount;
  ReleaseRep(old);
}

// Share calls this with m_text already pointing at the other string's text. That text's count is
// neither raised nor lowered; the copy starts with a count of 1.
void XString::CopyOutOfSaturated() {
  const XStringRep* rep = GetRep();  // not referenced by this string yet
  XStringRep* fresh = XStringRep::Allocate(static_cast<uint16_t>(rep->length + 1));
  std::memcpy(fresh->Text(), m_text, rep->length + 1u);
  fresh->length = rep->length;
  m_text = fresh->Text();
}

// A private "hello" with capacity 6 cut to 2 bytes stays in its block and keeps capacity 6.
// Appending one byte to the full "hello" needs 7, so the text moves to a new block of exactly 7.
void XString::ReplaceTail(uint32_t keep, const char* src, uint32_t n) {
  XStringRep* rep = GetRep();
  if (keep > rep->length) keep = rep->length;
  // keep is at most kMaxLength here, so the subtraction cannot wrap. With keep 65530 and n 10, n
  // becomes 4 and total 65534, whose terminator still fits a 16-bit capacity.
  if (n > kMaxLength - keep) n = kMaxLength - keep;
  const uint32_t total = keep + n;
  if (!IsShared(rep) && total + 1 <= rep->capacity) {
    if (n > 0) std::memmove(m_text + keep, src, n);  // src may lie in this very text
    m_text[total] = '\0';
    rep->length = static_cast<uint16_t>(total);
    return;
  }
  // Only a shared text gets here, since a private block has room for a lone terminator. If it is
  // the empty text itself, the two count changes cancel out.
  if (total == 0) {
    m_text = g_XStringNull.text;
    ++g_XStringNull.rep.refCount;
    ReleaseRep(rep);
    return;
  }
  // Copy before releasing the old text: src may point into it.
  XStringRep* fresh = XStringRep::Allocate(static_cast<uint16_t>(total + 1));
  std::memcpy(fresh->Text(), m_text, keep);
  if (n > 0) std::memcpy(fresh->Text() + keep, src, n);
  fresh->Text()[total] = '\0';
  fresh->length = static_cast<uint16_t>(total);
  m_text = fresh->Text();
  ReleaseRep(rep);
}

void XString::MakePrivate(uint32_t capacity) {
  XStringRep* rep = GetRep();
  // A text that is already private is returned as it is, whatever capacity was asked for.
  if (!IsShared(rep)) return;
  if (capacity < rep->length + 1u) capacity = rep->length + 1u;
  XStringRep* fresh = XStringRep::Allocate(static_cast<uint16_t>(capacity));
  std::memcpy(fresh->Text(), m_text, rep->length + 1u);
  fresh->length = rep->length;
  m_text = fresh->Text();
  ReleaseRep(rep);
}

bool XString::operator==(const XString& other) const {
  // Strings sharing a text match without reading it. Otherwise the lengths must agree first, which
  // keeps memcmp inside both texts.
  if (m_text == other.m_text) return true;
  return GetLength() == other.GetLength() && std::memcmp(m_text, other.m_text, GetLength()) == 0;
}

bool XString::operator==(const char* text) const {
  return std::strcmp(m_text, text ? text : "") == 0;
}

void XString::AssignText(const char* text) {
  if (!text || !*text) {
    // Gives the block back, whereas Truncate(0) on a private text keeps it for reuse.
    Release();
    return;
  }
  ReplaceTail(0, text, static_cast<uint32_t>(strnlen(text, kMaxLength)));
}

void XString::AssignLeft(const XString& s, uint32_t n) {
  const uint32_t length = s.GetLength();
  ReplaceTail(0, s.m_text, n < length ? n : length);
}

void XString::AssignRight(const XString& s, uint32_t n) {
  const uint32_t length = s.GetLength();
  // Clamped before the offset is computed, because length - n would wrap for a larger n. The last
  // 2 bytes of "abcdef" start at offset 4.
  if (n > length) n = length;
  ReplaceTail(0, s.m_text + (length - n), n);
}

void XString::AssignLeftChars(const XString& s, uint32_t count) {
  AssignLeft(s, s.GetByteOffsetOfChar(count));
}

void XString::AssignRightChars(const XString& s, uint32_t count) {
  const uint32_t chars = s.GetCharCount();
  const uint32_t skipped = count < chars ? chars - count : 0;
  // For the last 2 characters of "aéb", 1 of 3 is skipped; it ends at byte 1 of 4, so the last 3
  // bytes are taken.
  AssignRight(s, s.GetLength() - s.GetByteOffsetOfChar(skipped));
}

void XString::Append(const char* text) {
  if (text && *text)
    ReplaceTail(GetLength(), text, static_cast<uint32_t>(strnlen(text, kMaxLength)));
}

void XString::AppendN(const char* text, uint32_t n) {
  if (text && n > 0) ReplaceTail(GetLength(), text, static_cast<uint32_t>(strnlen(text, n)));
}

void XString::AppendChar(char byte) {
  if (byte != '\0') ReplaceTail(GetLength(), &byte, 1);
}

void XString::AppendCodePoint(uint16_t codePoint) {
  char bytes[4];
  uint32_t length = 0;
  Utf8Encode(codePoint, &length, bytes);
  // Code point 0 encodes to a zero byte, where AppendN stops, so it adds no text.
  AppendN(bytes, length);
}

void XString::SetAt(uint32_t position, char byte) {
  if (position >= GetLength()) return;
  if (byte == '\0') {
    // A terminator inside the text would leave the length wrong for every later operation.
    Truncate(position);
    return;
  }
  MakePrivate(GetRep()->capacity);
  m_text[position] = byte;
}

void XString::Truncate(uint32_t n) {
  // Skipping the call when nothing is cut also spares a shared text a needless copy.
  if (n < GetLength()) ReplaceTail(n, nullptr, 0);
}

// With count at or above the number of characters, the offset is the full length and nothing
// changes.
void XString::TruncateChars(uint32_t count) { Truncate(GetByteOffsetOfChar(count)); }

void XString::MakeLower() {
  const uint32_t length = GetLength();
  if (length == 0) return;
  MakePrivate(length + 1);
  for (uint32_t i = 0; i < length; ++i) {
    // tolower is undefined for negative values other than EOF, and bytes from 0x80 up may be
    // negative as plain char.
    m_text[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(m_text[i])));
  }
}

void XString::Format(const char* format, ...) {
  // Formatted first, assigned after: the arguments may point into this string's text.
  char buffer[1024];
  va_list args;
  va_start(args, format);
  const int written = std::vsnprintf(buffer, sizeof(buffer), format, args);
  va_end(args);
  // A negative result means formatting failed, and the string then becomes empty.
  if (written < 0) buffer[0] = '\0';
  AssignText(buffer);
}

int32_t XString::ReplaceAll(const char* find, const char* replacement) {
  if (!find || !*find) return 0;
  const char* hit = std::strstr(m_text, find);
  // Without a match the text is neither copied nor made private.
  if (!hit) return 0;
  if (!replacement) replacement = "";
  const size_t findLength = std::strlen(find);
  std::string result;
  const char* rest = m_text;
  int32_t count = 0;
  while (hit) {
    result.append(rest, static_cast<size_t>(hit - rest));
    result.append(replacement);
    // The search goes on behind the match in the old text, so a replacement containing find is not
    // matched again. Replacing "aa" with "b" in "aaa" gives "ba" and a count of 1.
    rest = hit + findLength;
    ++count;
    hit = std::strstr(rest, find);
  }
  result.append(rest);
  // The result was built apart from the text, since find and replacement may point into it.
  ReplaceTail(0, result.data(),
              static_cast<uint32_t>(result.size() < kMaxLength ? result.size() : kMaxLength));
  return count;
}

const char* XString::FindChar(char byte) const {
  // strchr would find the terminator for a zero byte, hence the separate case.
  return byte == '\0' ? nullptr : std::strchr(m_text, byte);
}

const char* XString::FindCodePoint(uint16_t codePoint) const {
  for (const char* p = m_text; *p; ++p) {
    if (IsLeadByte(*p) && Utf8Decode(p, nullptr) == codePoint) return p;
  }
  return nullptr;
}

int32_t XString::ReverseFindCodePoint(uint16_t codePoint) const {
  // Counting down from the total gives the character index without a second pass. In "aéa" the
  // last 'a' is found at byte 3 with index 2.
  int32_t index = static_cast<int32_t>(GetCharCount());
  for (uint32_t i = GetLength(); i-- > 0;) {
    if (!IsLeadByte(m_text[i])) continue;
    --index;
    if (Utf8Decode(m_text + i, nullptr) == codePoint) return index;
  }
  return -1;
}

bool XString::StartsWith(const char* text) const {
  if (!text) return true;
  // strncmp stops at a terminator, so a string shorter than the prefix is not read past its end.
  return std::strncmp(m_text, text, std::strlen(text)) == 0;
}

uint32_t XString::GetCharCount() const {
  uint32_t count = 0;
  for (const char* p = m_text; *p; ++p) count += IsLeadByte(*p) ? 1 : 0;
  return count;
}

uint32_t XString::GetWidthCount() const {
  uint32_t count = 0;
  for (const char* p = m_text; *p; ++p) {
    // "aé" gives 1 + 2 = 3.
    if (IsLeadByte(*p)) count += static_cast<unsigned char>(*p) < 0x80 ? 1 : 2;
  }
  return count;
}

uint32_t XString::GetByteOffsetOfChar(uint32_t count) const {
  const uint32_t length = GetLength();
  uint32_t chars = 0;
  for (uint32_t i = 0; i < length; ++i) {
    if (!IsLeadByte(m_text[i])) continue;
    // Returns where character number count begins, never the middle of one. In "aéb" a count of 2
    // gives 3, and 3 or more gives the length, 4.
    if (chars == count) return i;
    ++chars;
  }
  return length;
}

void XString::Split(char separator, std::vector<XString>& out) const {
  const uint32_t length = GetLength();
  uint32_t start = 0;
  // i runs up to length itself, so the piece after the last separator is closed too; ",a,,b" gives
  // "a" and "b".
  for (uint32_t i = 0; i <= length; ++i) {
    if (i < length && m_text[i] != separator) continue;
    if (i > start) out.emplace_back(m_text + start, i - start);
    start = i + 1;
  }
}

XString XString::UrlEncode(const char* text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char* p = text ? text : ""; *p; ++p) {
    const auto byte = static_cast<unsigned char>(*p);
    // isalnum depends on the locale, so the second test keeps bytes above ASCII out.
    const bool keep = std::isalnum(byte) && byte < 0x80;
    // An escape is never cut in half by the length limit.
    if (encoded.size() + (keep ? 1 : 3) > kMaxLength) break;
    if (keep) {
      encoded += static_cast<char>(byte);
    } else {
      encoded += '%';
      // High digit first: '/' (0x2F) becomes "%2F".
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0x0F];
    }
  }
  return XString(encoded.c_str(), static_cast<uint32_t>(encoded.size()));
}

char* Utf8Encode(uint16_t codePoint, uint32_t* outLength, char* buffer) {
  static char s_buffer[4];
  // The static buffer is overwritten by the next call that passes null, so its text must be used
  // or copied before then.
  char* out = buffer ? buffer : s_buffer;
  uint32_t length;
  if (codePoint < 0x80) {
    out[0] = static_cast<char>(codePoint);
    length = 1;
  } else if (codePoint < 0x800) {
    // 0xE9 becomes C3 A9.
    out[0] = static_cast<char>(0xC0 | (codePoint >> 6));
    out[1] = static_cast<char>(0x80 | (codePoint & 0x3F));
    length = 2;
  } else {
    // 0x20AC becomes E2 82 AC.
    out[0] = static_cast<char>(0xE0 | (codePoint >> 12));
    out[1] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (codePoint & 0x3F));
    length = 3;
  }
  out[length] = '\0';
  if (outLength) *outLength = length;
  return out;
}

uint16_t Utf8Decode(const char* text, uint32_t* outLength) {
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  // These values stand when a lead byte is followed directly by the terminator.
  uint16_t codePoint = '*';
  uint32_t length = 1;
  if (p[0] < 0x80) {
    codePoint = p[0];
  } else if ((p[0] & 0xE0) == 0xC0) {
    if (p[1] != 0) {
      // C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
      codePoint = static_cast<uint16_t>(((p[0] & 0x1F) << 6) | (p[1] & 0x3F));
      length = 2;
    }
  } else if ((p[0] & 0xF0) == 0xE0) {
    // p[1] is tested before p[2], so nothing behind a terminator is read.
    if (p[1] == 0) {
      length = 1;
    } else if (p[2] == 0) {
      length = 2;
    } else {
      codePoint =
          static_cast<uint16_t>(((p[0] & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
      length = 3;
    }
  } else {
    // Not a lead byte we know: '*' standing for four bytes, fewer when the text ends sooner.
    while (length < 4 && p[length] != 0) ++length;
  }
  if (outLength) *outLength = length;
  return codePoint;
}

uint16_t* Utf8ToWide(const char* text, uint16_t* buffer) {
  if (!text) text = "";
  const size_t bytes = std::strlen(text);
  // Each unit uses up at least one byte of text, so one unit per byte plus the closing 0 is
  // enough.
  if (!buffer) buffer = static_cast<uint16_t*>(ZelAllocBuffer(static_cast<int32_t>(2 * bytes + 2)));
  size_t units = 0;
  while (*text) {
    uint32_t length = 0;
    buffer[units++] = Utf8Decode(text, &length);
    text += length;  // at least 1 and never past the terminator
  }
  buffer[units] = 0;
  return buffer;
}
