// The one string type of the engine and the game: a pointer to NUL-terminated UTF-8 text that
// sits right after a small shared, reference-counted header, copied on write.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The header in front of every string text. The block is 6 + capacity bytes: the three fields,
// then the text. Lengths count bytes, never characters.
struct XStringRep {
  uint16_t refCount;  // XStrings sharing this text
  uint16_t length;    // text bytes, terminator excluded
  uint16_t capacity;  // bytes available for the text and its terminator

  char* Text() { return reinterpret_cast<char*>(this) + sizeof(XStringRep); }
  const char* Text() const { return reinterpret_cast<const char*>(this) + sizeof(XStringRep); }

  // A block with room for capacity (>= 1) bytes, terminator included: count 1 (the caller's
  // reference), length 0, text "".
  static XStringRep* Allocate(uint16_t capacity);
  static void Free(XStringRep* rep);
};
static_assert(sizeof(XStringRep) == 6, "the string header is three 16-bit fields");

// The shared empty text. Constant-initialised, so strings built during any static
// initialisation find it ready; it is never freed, whatever its count says.
struct XStringNullStorage {
  XStringRep rep;
  char text[2];
};
extern XStringNullStorage g_XStringNull;

class XString {
 public:
  // Longest text a string holds: capacity (length + terminator) must fit in 16 bits. Anything
  // longer is cut to this many bytes.
  static constexpr uint32_t kMaxLength = 65534;

  XString() : m_text(g_XStringNull.text) { ++g_XStringNull.rep.refCount; }
  XString(const char* text);  // null or "" shares the empty text
  // The first n bytes of text, stopping early at a terminator inside them.
  XString(const char* text, uint32_t n);
  explicit XString(int32_t value);  // "%d"
  XString(const XString& other) : m_text(other.m_text) { Share(); }
  XString(XString&& other) noexcept : m_text(other.m_text) {
    other.m_text = g_XStringNull.text;
    ++g_XStringNull.rep.refCount;
  }
  ~XString() { ReleaseRep(GetRep()); }

  XString& operator=(const XString& other) {
    if (other.m_text != m_text) {
      XStringRep* old = GetRep();
      m_text = other.m_text;
      Share();
      ReleaseRep(old);
    }
    return *this;
  }
  // Like the move constructor, leaves other empty.
  XString& operator=(XString&& other) noexcept {
    if (&other != this) {
      XStringRep* old = GetRep();
      m_text = other.m_text;
      other.m_text = g_XStringNull.text;
      ++g_XStringNull.rep.refCount;
      ReleaseRep(old);
    }
    return *this;
  }
  XString& operator=(const char* text) {
    AssignText(text);
    return *this;
  }

  const char* c_str() const { return m_text; }
  const char* GetText() const { return m_text; }
  uint32_t GetLength() const { return GetRep()->length; }
  bool IsEmpty() const { return GetRep()->length == 0; }
  char operator[](uint32_t i) const { return m_text[i]; }

  XStringRep* GetRep() const { return reinterpret_cast<XStringRep*>(m_text - sizeof(XStringRep)); }
  // Drops this string's reference; the string is empty afterwards.
  void Release();

  // Byte comparison.
  bool operator==(const XString& other) const;
  bool operator==(const char* text) const;  // null compares as ""

  // Assignment. All of them accept this string itself (or a part of its text) as source.
  void AssignText(const char* text);                        // null or "" shares the empty text
  void AssignLeft(const XString& s, uint32_t n);            // first min(n, length) bytes
  void AssignRight(const XString& s, uint32_t n);           // last min(n, length) bytes
  void AssignLeftChars(const XString& s, uint32_t count);   // first count UTF-8 characters
  void AssignRightChars(const XString& s, uint32_t count);  // last count UTF-8 characters

  // Appending. The source may be this string's own text. A result longer than kMaxLength is
  // cut there.
  void Append(const char* text);
  void AppendN(const char* text, uint32_t n);  // n bytes, stopping early at a terminator
  void AppendChar(char byte);                  // a 0 byte appends nothing
  void AppendCodePoint(uint16_t codePoint);    // its UTF-8 form

  // In-place edits (copy on write first).
  // Replaces the byte at position (< length; otherwise nothing happens). A shared text is
  // copied with its old capacity. Setting a 0 byte cuts the string there.
  void SetAt(uint32_t position, char byte);
  void Truncate(uint32_t n);           // keeps the first n bytes; n beyond the length: no-op
  void TruncateChars(uint32_t count);  // keeps the first count characters
  void MakeLower();                    // tolower on every byte
  // printf-style into a 1024-byte buffer; longer output is cut to 1023 bytes.
  void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Replaces every non-overlapping occurrence, left to right; returns how many. An empty find
  // text matches nothing; a null replacement is "".
  int32_t ReplaceAll(const char* find, const char* replacement);

  // Searching and measuring. Characters are counted by their lead bytes (bytes that are not
  // continuation bytes 0x80-0xBF).
  const char* FindChar(char byte) const;                   // null when absent (or byte 0)
  const char* FindCodePoint(uint16_t codePoint) const;     // start of the first such character
  int32_t ReverseFindCodePoint(uint16_t codePoint) const;  // character index of the last, or -1
  bool StartsWith(const char* text) const;                 // byte comparison; null is ""
  uint32_t GetCharCount() const;
  uint32_t GetWidthCount() const;  // as GetCharCount, a multi-byte character counting 2
  uint32_t GetByteOffsetOfChar(uint32_t count) const;  // bytes of the first count characters

  // Appends to out every non-empty piece between separators.
  void Split(char separator, std::vector<XString>& out) const;
  // A new text for a web address's query: ASCII letters and digits stay, every other byte
  // becomes "%" and two upper-case hex digits. Null is "".
  static XString UrlEncode(const char* text);

 private:
  struct AdoptEmpty {};
  // Takes the empty text without adding a reference: only for the run-long holder below, whose
  // reference the empty text's constant initial count already holds.
  constexpr explicit XString(AdoptEmpty) : m_text(g_XStringNull.text) {}

  static bool IsEmptyRep(const XStringRep* rep) { return rep == &g_XStringNull.rep; }
  // The empty text is treated as shared: it is never written.
  static bool IsShared(const XStringRep* rep) { return IsEmptyRep(rep) || rep->refCount > 1; }
  static void ReleaseRep(XStringRep* rep) {
    if (IsEmptyRep(rep)) {
      --rep->refCount;  // bookkeeping only; the empty text is never freed
    } else if (--rep->refCount == 0) {
      XStringRep::Free(rep);
    }
  }
  // Takes a reference to m_text's representation. A count is 16 bits: a text already held
  // 65,535 times is copied instead of shared.
  void Share() {
    XStringRep* rep = GetRep();
    if (IsEmptyRep(rep) || rep->refCount < UINT16_MAX) {
      ++rep->refCount;
    } else {
      CopyOutOfSaturated();
    }
  }
  void CopyOutOfSaturated();
  // The text becomes the first keep bytes of the current text followed by n bytes of src (src
  // may point into the current text). Edits in place when the text is private and has room,
  // otherwise moves to a new representation of capacity exactly new length + 1.
  void ReplaceTail(uint32_t keep, const char* src, uint32_t n);
  // Makes the text private with at least the given capacity, keeping its bytes.
  void MakePrivate(uint32_t capacity);

  static const XString s_empty;  // holds one reference to the empty text for the whole run

  char* m_text;  // first text byte; the representation lies just before it
};
static_assert(sizeof(XString) == sizeof(char*), "a string is one pointer wide");

// UTF-8 helpers for 16-bit code points (at most three bytes a character).

// Writes the 1-3 byte form of codePoint and a terminator into buffer (4 bytes), or into one
// static buffer when buffer is null, and returns it. outLength (may be null) gets the bytes.
char* Utf8Encode(uint16_t codePoint, uint32_t* outLength, char* buffer);
// Reads one character. A lead byte below 0x80 is itself (length 1), 110xxxxx takes one
// continuation byte (length 2), 1110xxxx two (length 3), any other lead byte gives '*' with
// length 4. Continuation bytes are not checked, but decoding never passes a terminator: a
// character cut short by the end of the text gives '*' and the length up to the terminator.
uint16_t Utf8Decode(const char* text, uint32_t* outLength);
// Decodes a whole text into 16-bit code units ending in 0. With buffer null, returns a new
// buffer of 2 * byte length + 2 bytes that the caller frees with ZelFree; a given buffer needs
// room for byte length + 1 units. A null text gives "".
uint16_t* Utf8ToWide(const char* text, uint16_t* buffer);
