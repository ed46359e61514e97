// The keyed tree of typed values: the name hash, the encoded real, the nodes with their index by
// name hash, the JSON merge and the writer.
//
// Every walk over the tree (freeing, merging, writing) keeps its own stack instead of recursing,
// so a text or a path nested thousands of levels deep costs memory, never the thread's stack.
#include "VunksVUD/Online/DataStruct.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "VunksiPhoneZIZ/Classes/TextCut.h"

static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559,
              "reals travel as IEEE-754 bit patterns");

namespace {

// Children examined by the look-ups of this thread (trees are used by one thread each).
thread_local uint64_t t_ExaminedChildren = 0;

// Length of the longest start of text[0, length) that ends on a UTF-8 character boundary and
// fits an XString, stopping at a zero byte (a string cannot hold one).
size_t StorableLength(const char* text, size_t length) {
  const void* zero = std::memchr(text, 0, length);
  if (zero != nullptr) {
    length = static_cast<size_t>(static_cast<const char*>(zero) - text);
  }
  return Utf8PrefixLength(text, length, XString::kMaxLength);
}

XString MakeString(const std::string& text) {
  return XString(text.data(), static_cast<uint32_t>(StorableLength(text.data(), text.size())));
}

bool DecodeReal(const char* text, size_t length, double* value) {
  if (text == nullptr || length != 9 || (text[0] != '^' && text[0] != 0x1F)) {
    return false;
  }
  uint32_t bits = 0;
  for (int i = 0; i < 8; ++i) {
    const char c = text[1 + i];
    uint32_t digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<uint32_t>(c - '0');
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<uint32_t>(c - 'A' + 10);
    } else {
      return false;
    }
    // Digits 1-2 are the lowest byte, high nibble first.
    const int byte = i / 2;
    const int shift = byte * 8 + ((i % 2) == 0 ? 4 : 0);
    bits |= digit << shift;
  }
  float single;
  std::memcpy(&single, &bits, sizeof(single));
  if (value != nullptr) {
    *value = single;
  }
  return true;
}

// The single-precision value nearest to value, as IEEE-754 rounds it: beyond the largest float a
// value becomes the largest float or, from half a step above it, an infinity (a plain cast of
// such a value is undefined).
float ToSingle(double value) {
  constexpr double kLargest = std::numeric_limits<float>::max();
  constexpr double kHalfStepAbove = 0x1.ffffffp+127;
  if (std::fabs(value) > kLargest) {
    const float magnitude = std::fabs(value) >= kHalfStepAbove ? std::numeric_limits<float>::infinity()
                                                                : std::numeric_limits<float>::max();
    return value < 0 ? -magnitude : magnitude;
  }
  return static_cast<float>(value);
}

double RoundToSingle(double value) { return static_cast<double>(ToSingle(value)); }

// ---- The writer's escaping ------------------------------------------------------------------

// Length of the well-formed UTF-8 character at text[0] (RFC 3629: no overlong forms, no
// surrogates, nothing above U+10FFFF), or 0 when the bytes there do not make one.
size_t Utf8CharLength(const unsigned char* text, size_t remaining) {
  const unsigned char lead = text[0];
  if (lead < 0x80) {
    return 1;
  }
  size_t length;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) {
      low = 0xA0;
    } else if (lead == 0xED) {
      high = 0x9F;
    }
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) {
      low = 0x90;
    } else if (lead == 0xF4) {
      high = 0x8F;
    }
  } else {
    return 0;
  }
  if (remaining < length || text[1] < low || text[1] > high) {
    return 0;
  }
  for (size_t i = 2; i < length; ++i) {
    if ((text[i] & 0xC0) != 0x80) {
      return 0;
    }
  }
  return length;
}

// Appends text as the inside of a JSON string: a quote and a backslash get a backslash, control
// characters become \u00XX, and a byte that does not start a well-formed UTF-8 character becomes
// U+FFFD (the reader refuses such bytes, which would make the whole text unreadable). Anything
// else, the whole text in the usual case, is copied as it is.
void AppendEscaped(std::string& out, const char* text, size_t length) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  size_t copied = 0;
  size_t i = 0;
  while (i < length) {
    const unsigned char c = bytes[i];
    if (c >= 0x20 && c != '"' && c != '\\' && c < 0x80) {
      ++i;
      continue;
    }
    size_t charLength = 1;
    if (c >= 0x80) {
      charLength = Utf8CharLength(bytes + i, length - i);
      if (charLength != 0) {
        i += charLength;
        continue;
      }
      charLength = 1;
    }
    out.append(text + copied, i - copied);
    if (c == '"') {
      out += "\\\"";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (c < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof(escape), "\\u%04x", c);
      out += escape;
    } else {
      out += "\xEF\xBF\xBD";
    }
    i += charLength;
    copied = i;
  }
  out.append(text + copied, length - copied);
}

void AppendQuoted(std::string& out, const XString& text) {
  out += '"';
  AppendEscaped(out, text.c_str(), text.GetLength());
  out += '"';
}

// ---- The JSON merge -------------------------------------------------------------------------

// Receives the parser's events in document order and merges each member into the node of its
// object. A frame's target is null while the events belong to something the merge leaves alone
// (an array, a "Comment", an object whose name holds another kind of value).
class MergeHandler {
 public:
  using Json = nlohmann::json;

  explicit MergeHandler(DataStruct* start) : m_Start(start) {}

  bool null() { return Started(); }
  bool boolean(bool value) {
    if (!Started()) {
      return false;
    }
    if (DataStruct* target = Target()) {
      if (DataStruct* child = target->FindChild(KeyHash())) {
        if (child->GetType() == DataStruct::kBoolean) {
          child->SetBooleanValue(value);
        }
      } else {
        target->AppendChild(std::make_unique<DataStruct>(DataStruct::kBoolean, KeyName()))->SetBooleanValue(value);
      }
    }
    return true;
  }
  bool number_integer(Json::number_integer_t value) { return Number(static_cast<double>(value)); }
  bool number_unsigned(Json::number_unsigned_t value) { return Number(static_cast<double>(value)); }
  bool number_float(Json::number_float_t value, const Json::string_t&) { return Number(value); }
  bool string(Json::string_t& value) {
    if (!Started()) {
      return false;
    }
    DataStruct* target = Target();
    if (target == nullptr) {
      return true;
    }
    double real = 0.0;
    const bool isReal = DecodeReal(value.data(), value.size(), &real);
    if (DataStruct* child = target->FindChild(KeyHash())) {
      if (isReal && child->GetType() == DataStruct::kReal) {
        child->SetRealValue(real);
      } else if (!isReal && child->GetType() == DataStruct::kString) {
        child->SetStringValue(MakeString(value));
      }
    } else if (isReal) {
      target->AppendChild(std::make_unique<DataStruct>(DataStruct::kReal, KeyName()))->SetRealValue(real);
    } else {
      target->AppendChild(std::make_unique<DataStruct>(DataStruct::kString, KeyName()))->SetStringValue(MakeString(value));
    }
    return true;
  }
  bool binary(Json::binary_t&) { return Started(); }
  bool start_object(std::size_t) {
    if (!Started()) {
      // The document itself: its members go into the start node.
      m_Frames.push_back(m_Start);
      m_Began = true;
      return true;
    }
    DataStruct* target = Target();
    DataStruct* next = nullptr;
    if (target != nullptr) {
      if (DataStruct* child = target->FindChild(KeyHash())) {
        if (child->GetType() == DataStruct::kObject) {
          next = child;
        }
      } else {
        next = target->AppendChild(std::make_unique<DataStruct>(DataStruct::kObject, KeyName()));
      }
    }
    m_Frames.push_back(next);
    return true;
  }
  bool key(Json::string_t& value) {
    m_Key = value;
    m_KeyLength = StorableLength(m_Key.data(), m_Key.size());
    return true;
  }
  bool end_object() {
    m_Frames.pop_back();
    return true;
  }
  bool start_array(std::size_t) {
    if (!Started()) {
      return false;  // only an object merges into a node
    }
    m_Frames.push_back(nullptr);
    return true;
  }
  bool end_array() {
    m_Frames.pop_back();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

 private:
  // False for a document that is not an object: its first event is the refusal, so nothing has
  // been merged.
  bool Started() const { return m_Began; }
  // The node the current member merges into; null when the member is left alone. Inside an
  // array (the frame of the array is null) members have no key at all.
  DataStruct* Target() const {
    DataStruct* target = m_Frames.empty() ? nullptr : m_Frames.back();
    if (target != nullptr && m_Key == "Comment") {
      return nullptr;
    }
    return target;
  }
  uint32_t KeyHash() const { return DataStructNameHash(m_Key.data(), m_KeyLength); }
  XString KeyName() const { return XString(m_Key.data(), static_cast<uint32_t>(m_KeyLength)); }

  bool Number(double value) {
    if (!Started()) {
      return false;
    }
    if (DataStruct* target = Target()) {
      if (DataStruct* child = target->FindChild(KeyHash())) {
        // Integer children keep their value: only reals take numbers from a text.
        if (child->GetType() == DataStruct::kReal) {
          child->SetRealValue(RoundToSingle(value));
        }
      } else {
        target->AppendChild(std::make_unique<DataStruct>(DataStruct::kReal, KeyName()))->SetRealValue(value);
      }
    }
    return true;
  }

  DataStruct* m_Start;
  std::vector<DataStruct*> m_Frames;
  std::string m_Key;
  size_t m_KeyLength = 0;
  bool m_Began = false;
};

// ---- Paths ----------------------------------------------------------------------------------

// Walks a dotted path one segment at a time.
class PathReader {
 public:
  explicit PathReader(const XString& path) : m_Text(path.c_str()), m_End(path.c_str() + path.GetLength()) {}
  // The next segment; false once the path is used up.
  bool Next(const char** segment, size_t* length, bool* isLast) {
    if (m_Done) {
      return false;
    }
    const void* dot = std::memchr(m_Text, '.', static_cast<size_t>(m_End - m_Text));
    *segment = m_Text;
    if (dot == nullptr) {
      *length = static_cast<size_t>(m_End - m_Text);
      *isLast = true;
      m_Done = true;
    } else {
      *length = static_cast<size_t>(static_cast<const char*>(dot) - m_Text);
      *isLast = false;
      m_Text = static_cast<const char*>(dot) + 1;
    }
    return true;
  }

 private:
  const char* m_Text;
  const char* m_End;
  bool m_Done = false;
};

}  // namespace

uint32_t DataStructNameHash(const char* text, size_t length) {
  uint32_t hash = 5381;
  for (size_t i = 0; i < length; ++i) {
    hash = (hash * 33u) ^ static_cast<unsigned char>(text[i]);
  }
  return hash;
}

uint32_t DataStructNameHash(const char* text) { return text == nullptr ? 5381u : DataStructNameHash(text, std::strlen(text)); }

std::string EncodeDataStructReal(double value) {
  const float single = ToSingle(value);
  uint32_t bits;
  std::memcpy(&bits, &single, sizeof(bits));
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text(9, '^');
  for (int byte = 0; byte < 4; ++byte) {
    const uint32_t b = (bits >> (byte * 8)) & 0xFFu;
    text[1 + byte * 2] = kDigits[b >> 4];
    text[2 + byte * 2] = kDigits[b & 0x0F];
  }
  return text;
}

bool DecodeDataStructReal(const char* text, double* value) {
  return text != nullptr && DecodeReal(text, std::strlen(text), value);
}

// ---- DataStruct -----------------------------------------------------------------------------

DataStruct::DataStruct(Type type, const char* name) : DataStruct(type, XString(name)) {}

DataStruct::DataStruct(Type type, const XString& name)
    : m_Name(name), m_NameHash(DataStructNameHash(name.c_str(), name.GetLength())), m_Type(type) {}

DataStruct::~DataStruct() {
  // Frees the subtree leaf-first from a stack of its own, never by recursion.
  std::vector<std::unique_ptr<DataStruct>> pending = std::move(m_Children);
  while (!pending.empty()) {
    std::unique_ptr<DataStruct> node = std::move(pending.back());
    pending.pop_back();
    for (std::unique_ptr<DataStruct>& child : node->m_Children) {
      pending.push_back(std::move(child));
    }
    node->m_Children.clear();
  }
}

DataStruct* DataStruct::FindChild(uint32_t nameHash) const {
  const auto found = m_FirstByHash.find(nameHash);
  if (found == m_FirstByHash.end()) {
    return nullptr;
  }
  ++t_ExaminedChildren;
  return m_Children[found->second].get();
}

DataStruct* DataStruct::AppendChild(std::unique_ptr<DataStruct> child) {
  if (m_Type != kObject || child == nullptr) {
    return nullptr;
  }
  // An existing entry stays: the first child of a hash is the one every look-up finds.
  m_FirstByHash.emplace(child->m_NameHash, static_cast<uint32_t>(m_Children.size()));
  m_Children.push_back(std::move(child));
  return m_Children.back().get();
}

uint64_t DataStruct::GetExaminedChildCount() { return t_ExaminedChildren; }

void DataStruct::ResetExaminedChildCount() { t_ExaminedChildren = 0; }

// ---- DataStructTree -------------------------------------------------------------------------

DataStructTree::DataStructTree() : m_Root(std::make_unique<DataStruct>(DataStruct::kObject, "")) {}

DataStructTree::~DataStructTree() = default;

int32_t DataStructTree::ParseInto(const char* text, DataStruct* node) {
  if (text == nullptr || text[0] == 0) {
    return kFailed;
  }
  if (node == nullptr) {
    node = m_Root.get();
  }
  if (node->GetType() != DataStruct::kObject) {
    return kFailed;
  }
  const size_t length = std::strlen(text);
  // The whole text is checked before anything is merged, so a text that fails leaves the tree
  // as it was.
  if (!nlohmann::json::accept(text, text + length)) {
    return kFailed;
  }
  MergeHandler handler(node);
  return nlohmann::json::sax_parse(text, text + length, &handler) ? kOk : kFailed;
}

int32_t DataStructTree::WriteText(std::string* out) const {
  if (out == nullptr) {
    return kFailed;
  }
  struct Frame {
    const DataStruct* object;
    uint32_t next;
    uint32_t level;
    bool more;
  };
  std::vector<Frame> frames;
  // Writes a node's name part and value; an object only opens here, its frame closing it.
  auto writeNode = [&](const DataStruct* node, uint32_t level, bool more) {
    AppendQuoted(*out, node->GetName());
    *out += " : ";
    switch (node->GetType()) {
      case DataStruct::kObject:
        *out += '\n';
        out->append(level, '\t');
        *out += "{\n";
        frames.push_back(Frame{node, 0, level, more});
        break;
      case DataStruct::kInteger: {
        char digits[24];
        std::snprintf(digits, sizeof(digits), "%" PRId64, node->GetIntegerValue());
        *out += digits;
        *out += more ? " , \n" : " \n";
        break;
      }
      case DataStruct::kReal:
        *out += '"';
        *out += EncodeDataStructReal(node->GetRealValue());
        *out += '"';
        *out += more ? " , \n" : " \n";
        break;
      case DataStruct::kBoolean:
        *out += node->GetBooleanValue() ? "true" : "false";
        *out += more ? ",\n" : "\n";
        break;
      case DataStruct::kString:
        AppendQuoted(*out, node->GetStringValue());
        *out += more ? ",\n" : "\n";
        break;
    }
  };
  *out += "{\n";
  const DataStruct* root = m_Root.get();
  for (uint32_t i = 0; i < root->GetChildCount(); ++i) {
    // The root's children are each written as a last element, with a "," line between them.
    if (i > 0) {
      *out += ",\n";
    }
    writeNode(root->GetChild(i), 1, false);
    while (!frames.empty()) {
      Frame& frame = frames.back();
      if (frame.next < frame.object->GetChildCount()) {
        const DataStruct* child = frame.object->GetChild(frame.next++);
        const bool more = frame.next < frame.object->GetChildCount();
        writeNode(child, frame.level + 1, more);  // may grow frames: frame is not used after
      } else {
        out->append(frame.level, '\t');
        *out += frame.more ? "},\n" : "}\n";
        frames.pop_back();
      }
    }
  }
  *out += "\n}\n";
  return kOk;
}

DataStruct* DataStructTree::Find(const XString& path, uint32_t type, const DataStruct* start) const {
  if (path.IsEmpty() || type >= DataStruct::kTypeCount) {
    return nullptr;
  }
  const DataStruct* node = start != nullptr ? start : m_Root.get();
  PathReader reader(path);
  const char* segment;
  size_t length;
  bool isLast;
  while (reader.Next(&segment, &length, &isLast)) {
    DataStruct* child = node->FindChild(DataStructNameHash(segment, length));
    if (child == nullptr) {
      return nullptr;
    }
    if (isLast) {
      return child->GetType() == type ? child : nullptr;
    }
    if (child->GetType() != DataStruct::kObject) {
      return nullptr;
    }
    node = child;
  }
  return nullptr;
}

DataStruct* DataStructTree::FindObject(const XString& path, const DataStruct* start) const {
  return Find(path, DataStruct::kObject, start);
}

int64_t DataStructTree::GetInteger(const XString& path, int64_t defaultValue, const DataStruct* start) const {
  if (const DataStruct* node = Find(path, DataStruct::kInteger, start)) {
    return node->GetIntegerValue();
  }
  if (const DataStruct* node = Find(path, DataStruct::kReal, start)) {
    // Truncated toward zero; a real beyond the integers is held at their end, and one that is
    // not a number gives the default.
    const double value = node->GetRealValue();
    if (std::isnan(value)) {
      return defaultValue;
    }
    if (value >= 9223372036854775808.0) {
      return std::numeric_limits<int64_t>::max();
    }
    if (value <= -9223372036854775808.0) {
      return std::numeric_limits<int64_t>::min();
    }
    return static_cast<int64_t>(value);
  }
  return defaultValue;
}

double DataStructTree::GetReal(const XString& path, const DataStruct* start, double defaultValue) const {
  const DataStruct* node = Find(path, DataStruct::kReal, start);
  return node != nullptr ? node->GetRealValue() : defaultValue;
}

bool DataStructTree::GetBoolean(const XString& path, bool defaultValue, const DataStruct* start) const {
  const DataStruct* node = Find(path, DataStruct::kBoolean, start);
  return node != nullptr ? node->GetBooleanValue() : defaultValue;
}

XString DataStructTree::GetString(const XString& path, const XString& defaultValue, const DataStruct* start) const {
  const DataStruct* node = Find(path, DataStruct::kString, start);
  return node != nullptr ? node->GetStringValue() : defaultValue;
}

DataStruct* DataStructTree::MakePath(const XString& path) {
  DataStruct* node = m_Root.get();
  PathReader reader(path);
  const char* segment;
  size_t length;
  bool isLast;
  while (reader.Next(&segment, &length, &isLast)) {
    DataStruct* child = node->FindChild(DataStructNameHash(segment, length));
    if (child != nullptr) {
      if (child->GetType() != DataStruct::kObject) {
        return nullptr;
      }
    } else {
      if (length > kMaxSegmentLength) {
        return nullptr;
      }
      child = node->AppendChild(
          std::make_unique<DataStruct>(DataStruct::kObject, XString(segment, static_cast<uint32_t>(length))));
    }
    node = child;
  }
  return node;
}

DataStruct* DataStructTree::SetTarget(const XString& name, const XString& path, DataStruct::Type type) {
  DataStruct* target = m_Root.get();
  if (!path.IsEmpty()) {
    target = FindObject(path);
    if (target == nullptr) {
      MakePath(path);
      target = FindObject(path);
      if (target == nullptr) {
        return nullptr;  // a segment of the path holds another type
      }
    }
  }
  const uint32_t hash = DataStructNameHash(name.c_str(), name.GetLength());
  if (DataStruct* child = target->FindChild(hash)) {
    // The name's child takes the value when it is of the same type; another type keeps it.
    return child->GetType() == type ? child : nullptr;
  }
  return target->AppendChild(std::make_unique<DataStruct>(type, name));
}

void DataStructTree::SetInteger(int64_t value, const XString& name, const XString& path) {
  if (DataStruct* node = SetTarget(name, path, DataStruct::kInteger)) {
    node->SetIntegerValue(value);
  }
}

void DataStructTree::SetReal(const XString& name, const XString& path, double value) {
  if (DataStruct* node = SetTarget(name, path, DataStruct::kReal)) {
    node->SetRealValue(value);
  }
}

void DataStructTree::SetBoolean(bool value, const XString& name, const XString& path) {
  if (DataStruct* node = SetTarget(name, path, DataStruct::kBoolean)) {
    node->SetBooleanValue(value);
  }
}

void DataStructTree::SetString(const XString& value, const XString& name, const XString& path) {
  if (DataStruct* node = SetTarget(name, path, DataStruct::kString)) {
    node->SetStringValue(value);
  }
}
