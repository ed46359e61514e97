/*
 * Turns property list XML into a PlistValue tree using expat's callbacks. OnStart pushes a frame
 * for each element and checks that it may stand there, OnText collects characters in the top
 * frame, and OnEnd pops the frame, converts it and hands the result to the parent frame or to the
 * root. All callbacks share one ParseState; the first error recorded there ends the parse and
 * becomes the logged reason. ReadDictFile adds the file access and insists on a dictionary at the
 * root.
 */
#include "VunksVUD/Data/PropertyListReader.h"

#include <expat.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "VunksVUD/Data/SaveFileSystem.h"
#include "XBase/XLog.h"

namespace {

enum FrameType : uint8_t { kFramePlist, kFrameDict, kFrameArray, kFrameKey, kFrameLeaf };

// An open element. Which members matter depends on type: containers fill value, keys and leaves
// gather text, and leafKind counts only for a leaf. haveKey is separate from pendingKey because an
// empty key text is accepted too.
struct Frame {
  FrameType type = kFrameLeaf;
  PlistValue::Kind leafKind = PlistValue::kString;
  PlistValue value;  // the dictionary or array being filled
  std::string text;  // character data of a key or a leaf
  std::string pendingKey;
  bool haveKey = false;   // a dictionary has read a key and waits for its value
  bool hasValue = false;  // the plist element has its one value
};

struct ParseState {
  XML_Parser parser = nullptr;
  std::vector<Frame> stack;
  PlistValue root;
  bool done = false;  // </plist> seen
  uint32_t depth = 0;  // open dictionaries and arrays
  uint32_t elements = 0;
  const char* error = nullptr;
};

// Keeps the first reason, since later ones may only follow from it. Expat can still deliver some
// callbacks after being stopped, which is why the element and text handlers test s.error before
// touching the stack.
void Fail(ParseState& s, const char* why) {
  if (!s.error) s.error = why;
  XML_StopParser(s.parser, XML_FALSE);
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool AllSpace(const std::string& t) {
  for (char c : t)
    if (!IsSpace(c)) return false;
  return true;
}

std::string Trimmed(const std::string& t) {
  size_t b = 0, e = t.size();
  while (b < e && IsSpace(t[b])) ++b;
  while (e > b && IsSpace(t[e - 1])) --e;
  return t.substr(b, e - b);
}

// Accepts an optional sign and decimal digits, from -9223372036854775808 to 18446744073709551615,
// with white space around them.
bool ParseInteger(const std::string& raw, PlistValue& out) {
  const std::string t = Trimmed(raw);
  size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  if (i == t.size()) return false;
  uint64_t v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    const uint64_t d = static_cast<uint64_t>(t[i] - '0');
    // Tests before multiplying, so v never wraps. With v at 1844674407370955161, digit 5 passes
    // and gives the largest 64-bit value, while digit 6 lowers the limit to 1844674407370955160
    // and is refused.
    if (v > (UINT64_MAX - d) / 10) return false;
    v = v * 10 + d;
  }
  if (negative) {
    // The magnitude may be one above INT64_MAX, for the lowest signed value. Negating in unsigned
    // arithmetic avoids signed overflow there, and -0 becomes a plain 0 without the negative mark.
    if (v > static_cast<uint64_t>(INT64_MAX) + 1) return false;
    out = v == 0 ? PlistValue::Unsigned(0) : PlistValue::Signed(static_cast<int64_t>(0 - v));
  } else {
    out = PlistValue::Unsigned(v);
  }
  return true;
}

bool ParseReal(const std::string& raw, PlistValue& out) {
  const std::string t = Trimmed(raw);
  if (t.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  // The number must use up the whole trimmed text, so "1.5x" is refused.
  if (end != t.c_str() + t.size()) return false;
  out = PlistValue::Real(v);  // an out-of-range value reads as the infinity strtod gives
  return true;
}

int Base64Digit(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Collects six bits per digit in acc and emits a byte once eight are there. For "TWE=" the digits
// are 19, 22 and 4: after the second, 1238 >> 4 gives 77 and leaves 6 in four bits; after the
// third, 388 >> 2 gives 97 and leaves two bits, which are dropped.
bool ParseData(const std::string& t, PlistValue& out) {
  std::vector<uint8_t> bytes;
  bytes.reserve(t.size() / 4 * 3);
  uint32_t acc = 0;
  int bits = 0;
  bool padding = false;
  for (char c : t) {
    if (IsSpace(c)) continue;
    if (c == '=') {
      padding = true;
      continue;
    }
    const int d = Base64Digit(c);
    if (d < 0 || padding) return false;  // no digit may follow the padding
    acc = (acc << 6) | static_cast<uint32_t>(d);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<uint8_t>(acc >> bits));
      // Keeps only the bits not yet emitted, so acc stays small however long the data is.
      acc &= (1u << bits) - 1;
    }
  }
  if (bits >= 6) return false;  // a lone digit carries no whole byte
  out = PlistValue::Data(bytes.data(), bytes.size());
  return true;
}

// Both "true" and "false" map to kBoolean, so the caller has to take the actual value from the
// element name. An unknown name leaves kind untouched.
bool LeafKind(const char* name, PlistValue::Kind& kind) {
  static const struct {
    const char* name;
    PlistValue::Kind kind;
  } kLeaves[] = {{"string", PlistValue::kString},   {"integer", PlistValue::kInteger},
                 {"real", PlistValue::kReal},       {"true", PlistValue::kBoolean},
                 {"false", PlistValue::kBoolean},   {"data", PlistValue::kData},
                 {"date", PlistValue::kDate}};
  for (const auto& l : kLeaves)
    if (std::strcmp(name, l.name) == 0) {
      kind = l.kind;
      return true;
    }
  return false;
}

void XMLCALL OnStart(void* user, const XML_Char* name, const XML_Char** /*attributes*/) {
  auto& s = *static_cast<ParseState*>(user);
  if (s.error) return;
  // Counts every element, including the plist element and keys; exactly kMaxElements are still
  // accepted.
  if (++s.elements > PropertyListReader::kMaxElements) return Fail(s, "too many elements");
  Frame f;
  if (s.stack.empty()) {
    if (s.done) return Fail(s, "content after </plist>");
    if (std::strcmp(name, "plist") != 0) return Fail(s, "the root element is not <plist>");
    f.type = kFramePlist;
    s.stack.push_back(std::move(f));
    return;
  }
  // This reference is good only until the push at the end, which may reallocate the stack.
  Frame& parent = s.stack.back();
  if (parent.type == kFrameKey || parent.type == kFrameLeaf)
    return Fail(s, "an element inside a text value");
  const bool isKey = std::strcmp(name, "key") == 0;
  if (isKey) {
    if (parent.type != kFrameDict) return Fail(s, "<key> outside a dictionary");
    if (parent.haveKey) return Fail(s, "two keys in a row");
    f.type = kFrameKey;
  } else {
    // hasValue is set when the first child closes, which happens before a sibling can open, so
    // testing it here is enough.
    if (parent.type == kFramePlist && parent.hasValue) return Fail(s, "more than one root value");
    if (parent.type == kFrameDict && !parent.haveKey) return Fail(s, "a value without a key");
    if (std::strcmp(name, "dict") == 0) {
      f.type = kFrameDict;
      f.value = PlistValue::Dict();
    } else if (std::strcmp(name, "array") == 0) {
      f.type = kFrameArray;
      f.value = PlistValue::Array();
    } else if (LeafKind(name, f.leafKind)) {
      f.type = kFrameLeaf;
    } else {
      return Fail(s, "an unknown element");
    }
    if (f.type == kFrameDict || f.type == kFrameArray) {
      if (++s.depth > PropertyListReader::kMaxDepth) return Fail(s, "nested too deeply");
    }
  }
  f.text.clear();
  // The name decides the boolean and OnEnd does not look at names, so the value is stored in the
  // frame now.
  if (f.type == kFrameLeaf && f.leafKind == PlistValue::kBoolean)
    f.value = PlistValue::Boolean(std::strcmp(name, "true") == 0);
  s.stack.push_back(std::move(f));
}

void XMLCALL OnText(void* user, const XML_Char* text, int length) {
  auto& s = *static_cast<ParseState*>(user);
  if (s.error || length <= 0) return;
  if (s.stack.empty()) return;  // expat refuses text outside the root itself
  Frame& f = s.stack.back();
  if (f.type == kFrameKey || f.type == kFrameLeaf) {
    // Expat may deliver one run of text in several calls, so pieces are appended and converted
    // only at the end tag.
    f.text.append(text, static_cast<size_t>(length));
    return;
  }
  // Indentation and line breaks between elements arrive here too and are ignored.
  for (int i = 0; i < length; ++i)
    if (!IsSpace(text[i])) return Fail(s, "text between elements");
}

void XMLCALL OnEnd(void* user, const XML_Char* /*name*/) {
  auto& s = *static_cast<ParseState*>(user);
  if (s.error || s.stack.empty()) return;
  // The frame is taken off first so that the top of the stack is the parent below. For the plist
  // element nothing is left, and that case returns before the parent is used.
  Frame f = std::move(s.stack.back());
  s.stack.pop_back();
  PlistValue v;
  switch (f.type) {
    case kFramePlist:
      if (!f.hasValue) return Fail(s, "an empty <plist>");
      s.done = true;
      return;
    case kFrameDict:
      if (f.haveKey) return Fail(s, "a key without a value");
      --s.depth;
      // Entries were appended as they came; ordered once here.
      f.value.SortEntries();
      v = std::move(f.value);
      break;
    case kFrameArray:
      --s.depth;
      v = std::move(f.value);
      break;
    case kFrameKey:
      // OnStart lets a key open only inside a dictionary, so the top frame is that dictionary. The
      // key text is kept untrimmed, as string values are, unlike dates and numbers.
      s.stack.back().pendingKey = std::move(f.text);
      s.stack.back().haveKey = true;
      return;
    case kFrameLeaf:
      switch (f.leafKind) {
        case PlistValue::kString:
          v = PlistValue::String(std::move(f.text));
          break;
        case PlistValue::kDate:
          v = PlistValue::Date(Trimmed(f.text));
          break;
        case PlistValue::kInteger:
          if (!ParseInteger(f.text, v)) return Fail(s, "a malformed <integer>");
          break;
        case PlistValue::kReal:
          if (!ParseReal(f.text, v)) return Fail(s, "a malformed <real>");
          break;
        case PlistValue::kBoolean:
          if (!AllSpace(f.text)) return Fail(s, "text inside <true/> or <false/>");
          v = std::move(f.value);
          break;
        case PlistValue::kData:
          if (!ParseData(f.text, v)) return Fail(s, "malformed base64 in <data>");
          break;
        default:
          return Fail(s, "an unknown element");
      }
      break;
  }
  Frame& parent = s.stack.back();
  if (parent.type == kFramePlist) {
    s.root = std::move(v);
    parent.hasValue = true;
  } else if (parent.type == kFrameDict) {
    // The key is used up with its value; clearing haveKey lets the next key in and makes a second
    // value without one an error.
    parent.value.AddUnsorted(std::move(parent.pendingKey), std::move(v));
    parent.pendingKey.clear();
    parent.haveKey = false;
  } else {
    parent.value.Append(std::move(v));
  }
}

// A DOCTYPE that only names an external DTD passes; one with declarations of its own ends the
// parse.
void XMLCALL OnDoctype(void* user, const XML_Char* /*name*/, const XML_Char* /*sysid*/,
                       const XML_Char* /*pubid*/, int hasInternalSubset) {
  auto& s = *static_cast<ParseState*>(user);
  if (hasInternalSubset) Fail(s, "an internal DTD subset");
}

void XMLCALL OnEntityDecl(void* user, const XML_Char*, int, const XML_Char*, int,
                          const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*) {
  Fail(*static_cast<ParseState*>(user), "an entity declaration");
}

// An entity reference the parser could not expand (one declared in an external DTD, or none):
// its text would silently go missing.
void XMLCALL OnSkippedEntity(void* user, const XML_Char*, int) {
  Fail(*static_cast<ParseState*>(user), "an undefined entity");
}

}  // namespace

// Resets out first, so after a failure it holds an empty dictionary and no partial tree.
ZelResult PropertyListReader::Parse(const void* bytes, size_t length, PlistValue& out,
                                    const char* what) {
  out = PlistValue::Dict();
  if (!what) what = "property list";
  if (!bytes && length) return ZEL_E_POINTER;
  // The cap also covers the cast of length to int for XML_Parse, so kMaxInputBytes must stay
  // within the range of int.
  if (length > kMaxInputBytes) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "%s: %zu bytes, more than a property list may hold\n",
                what, length);
    return ZEL_E_FAIL;
  }
  ParseState s;
  s.parser = XML_ParserCreate(nullptr);
  if (!s.parser) return ZEL_E_FAIL;
  XML_SetUserData(s.parser, &s);
  XML_SetElementHandler(s.parser, &OnStart, &OnEnd);
  XML_SetCharacterDataHandler(s.parser, &OnText);
  XML_SetStartDoctypeDeclHandler(s.parser, &OnDoctype);
  XML_SetEntityDeclHandler(s.parser, &OnEntityDecl);
  XML_SetSkippedEntityHandler(s.parser, &OnSkippedEntity);
  const XML_Status status =
      XML_Parse(s.parser, static_cast<const char*>(bytes), static_cast<int>(length), XML_TRUE);
  const unsigned long line = static_cast<unsigned long>(XML_GetCurrentLineNumber(s.parser));
  // A handler's own reason comes first: once stopped, expat itself would report only that parsing
  // was aborted. The line number is read above because the parser is freed before the message is
  // logged.
  const char* why = s.error;
  if (!why && status != XML_STATUS_OK) {
    const XML_LChar* text = XML_ErrorString(XML_GetErrorCode(s.parser));
    why = text ? text : "malformed XML";
  }
  if (!why && !s.done) why = "no <plist> document";
  XML_ParserFree(s.parser);
  if (why) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "%s is not a valid property list: %s (line %lu)\n",
                what, why, line);
    return ZEL_E_FAIL;
  }
  out = std::move(s.root);
  return ZEL_OK;
}

// Parses into a local root and moves it over only at the end, so unlike Parse this leaves out
// untouched on failure.
bool PropertyListReader::ReadDictFile(const std::string& path, size_t maxBytes, PlistValue& out, const char* what) {
  std::vector<uint8_t> bytes;
  std::string error;
  if (ZelFailed(SaveFileSystem::ReadFile(path, maxBytes, bytes, &error))) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "Could not read %s: %s\n", what, error.c_str());
    return false;
  }
  PlistValue root;
  if (ZelFailed(Parse(bytes.data(), bytes.size(), root, what))) return false;
  if (!root.IsDict()) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "%s does not hold a dictionary\n", what);
    return false;
  }
  out = std::move(root);
  return true;
}
