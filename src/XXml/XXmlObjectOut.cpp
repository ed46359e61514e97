/*
 * Turns an object graph into an XML document by running each object's own Write twice against this
 * stream. An idle WriteObject call starts it: the collecting pass follows references to enter
 * objects in a table, identifiers are then assigned to the whole table, and the writing pass gives
 * each entry its element. The current phase decides what a call from inside Write does, so while
 * collecting, values, groups and byte blocks put nothing in the output. Both passes should report
 * the same references, since the writing pass can only name objects already in the table.
 */
#include "XXml/XXmlObjectOut.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "XXml/XXmlUnit.h"
#include "XXml/XmlInstanceTag.h"
#include "XXml/XmlObjectStream.h"

using namespace XmlObjectStream;

ZEL_CLASS_RECORD(XXmlObjectOut, "XXmlObjectOut", CLSID_XXmlObjectOut, &g_XXmlUnit, 0);
ZelClass XXmlObjectOut::s_Class(&s_XXmlObjectOut_Record, nullptr, &ZelFactory<XXmlObjectOut>, kZelCategoryPlain,
                                nullptr);

ZEL_BEGIN_INTERFACE_MAP(XXmlObjectOut)
ZEL_INTERFACE_ENTRY(IXXmlObjectOutputStream)
ZEL_INTERFACE_ENTRY(IXObjectOutputStream)
ZEL_END_INTERFACE_MAP()

namespace {
// Consulted as each object is collected, so a change affects only objects entered afterwards.
bool g_TaggingEnabled = false;

// Objects this deep in the graph are visited after the current walk instead of inside it, so
// that a long chain of references cannot exhaust the stack.
constexpr uint32_t kMaxCollectDepth = 64;
}  // namespace

bool XXmlIsTaggingEnabled() { return g_TaggingEnabled; }
void XXmlSetTaggingEnabled(bool enabled) { g_TaggingEnabled = enabled; }

// Text sent through the << operator is escaped from here on; markup goes through Printf instead,
// which is why the two are mixed below.
XXmlObjectOut::XXmlObjectOut() { m_Out.SetEscape(true); }

XXmlObjectOut::~XXmlObjectOut() {
  ClearTables();
  if (m_Stream) m_Stream->Release();
}

ZelResult XXmlObjectOut::SetStream(IXStream* stream) {
  // Replacing the stream mid-document would split the output between two streams.
  if (m_Phase != kIdle) return ZEL_E_FAIL;
  // The new stream is counted before the old one is released, so setting the same stream again
  // cannot drop its last reference.
  if (stream) stream->AddRef();
  if (m_Stream) m_Stream->Release();
  m_Stream = stream;
  m_Out.SetStream(stream);
  return ZEL_OK;
}

ZelResult XXmlObjectOut::SetSkipDefaults(bool skip) {
  m_SkipDefaults = skip;
  return ZEL_OK;
}

// Gives back the reference held for each collected object. The map and the deferred list hold
// plain pointers that rely on those references, so all the tables are emptied together. This runs
// before a document and on destruction, not after a document, so the objects of the last write
// stay alive until then.
void XXmlObjectOut::ClearTables() {
  for (ObjectEntry& e : m_Objects)
    if (e.object) e.object->Release();
  m_Objects.clear();
  m_ObjectMap.clear();
  m_ClassMap.clear();
  m_UsedIds.clear();
  m_Deferred.clear();
  m_NextGenerated = 0;
  m_Depth = 0;
}

// ---- The three steps ----------------------------------------------------------------------

void XXmlObjectOut::Collect(IXSerializable* object, const char* name) {
  // An object is entered once, under the field name it was first met with; later references to it
  // stop here.
  if (!object || m_ObjectMap.count(object)) return;
  object->AddRef();
  ObjectEntry entry{object, XString(name), XString()};
  if (g_TaggingEnabled) XmlInstanceTag::Find(object, entry.identifier);
  // The index is taken before the push, so it is the position the entry is about to get. Entering
  // the object before calling its Write is what ends cycles: with A referring to B and B back to
  // A, the second meeting with A returns at the top.
  m_ObjectMap.emplace(object, static_cast<uint32_t>(m_Objects.size()));
  m_Objects.push_back(entry);
  ++m_ClassMap[object->GetClass()].instanceCount;
  // In a plain chain the root arrives at depth 0 and the 65th object at depth 64. That one is
  // already in the table, so its place in the document is fixed, but its Write waits for the loop
  // in WriteDocument.
  if (m_Depth >= kMaxCollectDepth) {
    m_Deferred.push_back(object);
    return;
  }
  ++m_Depth;
  object->Write(this);
  --m_Depth;
}

// An identifier from an instance tag comes first, then the provider's answer, then a generated
// one. Duplicates go to the earliest entry in the table; later claimants get a generated name.
// Everything is settled before writing starts because a reference may name an object whose element
// comes later.
void XXmlObjectOut::AssignIdentifiers() {
  // The reader takes both names of the null object as null: no object may use them.
  m_UsedIds = {kNullId, kOldNullId};
  for (uint32_t i = 1; i < m_Objects.size(); ++i) {
    ObjectEntry& e = m_Objects[i];
    if (e.identifier.IsEmpty() && m_Provider) e.identifier = m_Provider->GetIdentifier(e.object, e.fieldName.c_str());
    if (e.identifier.IsEmpty() || m_UsedIds.count(e.identifier.c_str())) {
      XString generated;
      // The counter runs on across objects and passes over taken names: if the stem with -0 is
      // already used, the object gets -1 and the next search starts at -2.
      do generated.Format("%s-%d", kGeneratedIdStem, static_cast<int>(m_NextGenerated++));
      while (m_UsedIds.count(generated.c_str()));
      e.identifier = generated;
    }
    m_UsedIds.insert(e.identifier.c_str());
  }
}

ZelResult XXmlObjectOut::WriteDocument(IXSerializable* root, const char* name) {
  ClearTables();
  m_Phase = kCollecting;
  m_InGroup = false;
  // The null object takes index 0, so real objects start at 1 and the loops below begin there. A
  // null root therefore gives a document with an empty objects element.
  m_Objects.push_back({nullptr, XString(kNullObjectName), XString(kNullId)});
  Collect(root, name);
  while (!m_Deferred.empty()) {
    IXSerializable* next = m_Deferred.back();
    m_Deferred.pop_back();
    // The depth has unwound to 0 by now, so a deferred object starts a fresh walk at depth 1. That
    // walk may defer further objects, hence the loop until the list is empty.
    ++m_Depth;
    next->Write(this);
    --m_Depth;
  }
  AssignIdentifiers();

  m_Phase = kWriting;
  m_Out.Printf("%s\n<%s>\n%s<%s>\n", kDeclaration, kArchive, kObjectsIndent, kObjects);
  ZelResult result = ZEL_OK;
  for (uint32_t i = 1; i < m_Objects.size(); ++i) {
    const ObjectEntry& e = m_Objects[i];
    const char* className = e.object->GetClass() ? e.object->GetClass()->GetName() : nullptr;
    if (!className) className = "Object";
    m_Out.Printf("%s<%s %s='", kObjectIndent, className, kId);
    m_Out << e.identifier;
    m_Out.Printf("'>\n");
    m_InGroup = false;
    const ZelResult r = e.object->Write(this);
    if (m_InGroup) EndGroup();  // a Write that left its group open still gives a document
    // The first failure is the one returned, but the remaining objects are still written and the
    // closing tags still follow.
    if (r < 0 && result >= 0) result = r;
    m_Out.Printf("%s</%s>\n", kObjectIndent, className);
  }
  m_Out.Printf("%s</%s>\n</%s>\n", kObjectsIndent, kObjects, kArchive);
  m_Phase = kIdle;
  return result;
}

// ---- References and groups ----------------------------------------------------------------

ZelResult XXmlObjectOut::WriteObject(IXSerializable* object, const char* name, bool isDefault) {
  switch (m_Phase) {
    case kIdle:
      return WriteDocument(object, name);
    case kCollecting:
      Collect(object, name);
      return ZEL_OK;
    default:
      break;
  }
  if (m_InGroup) return ZEL_E_FAIL;  // a reference is an element of its own
  // Only a null reference can be skipped; a real object is written even when flagged as default.
  // The skip result is not negative, so callers testing for r < 0 go on.
  if (Skips(isDefault && !object)) return ZEL_S_FALSE;
  const char* id = kNullId;
  if (object) {
    auto it = m_ObjectMap.find(object);
    if (it == m_ObjectMap.end()) return ZEL_E_FAIL;  // not met while collecting: no element to name
    id = m_Objects[it->second].identifier.c_str();
  }
  m_Out.Printf("%s<%s %s='", kFieldIndent, name ? name : "", kHref);
  m_Out << id;
  m_Out.Printf("'/>\n");
  return ZEL_OK;
}

ZelResult XXmlObjectOut::WriteObjects(IXSerializable* const* objects, uint32_t count, const char* name, bool) {
  if (!objects && count) return ZEL_E_POINTER;
  for (uint32_t i = 0; i < count; ++i) {
    // Passing false keeps null entries in place: an array of A, null, B gives three reference
    // elements, so positions survive.
    const ZelResult r = WriteObject(objects[i], name, false);
    if (r < 0) return r;
  }
  return ZEL_OK;
}

ZelResult XXmlObjectOut::BeginGroup(const char* name) {
  if (m_Phase != kWriting) return ZEL_OK;
  if (m_InGroup) return ZEL_E_FAIL;
  // The start tag is left open on purpose: values written until EndGroup are appended to it as
  // attributes.
  m_Out.Printf("%s<%s ", kFieldIndent, name ? name : "");
  m_InGroup = true;
  return ZEL_OK;
}

ZelResult XXmlObjectOut::EndGroup() {
  // Harmless without an open group, and in the collecting pass, where BeginGroup never sets the
  // flag.
  if (m_Phase != kWriting || !m_InGroup) return ZEL_OK;
  m_Out.Printf("/>\n");
  m_InGroup = false;
  return ZEL_OK;
}

// ---- Values -------------------------------------------------------------------------------

ZelResult XXmlObjectOut::WriteValue(const char* text, const char* name, bool isDefault) {
  if (Skips(isDefault)) return ZEL_S_FALSE;
  if (m_Phase != kWriting) return ZEL_OK;
  if (!name) name = "";
  // Both forms escape the value: an attribute value holding a quote or "<" would otherwise end
  // the document's well-formedness.
  if (m_InGroup) {
    m_Out.Printf("%s='", name);
    m_Out << text;
    m_Out.Printf("' ");
  } else {
    m_Out.Printf("%s<%s>", kFieldIndent, name);
    m_Out << text;
    m_Out.Printf("</%s>\n", name);
  }
  return ZEL_OK;
}

template <class T, class One>
ZelResult XXmlObjectOut::WriteEach(const T* v, uint32_t count, One one) {
  // A null array is accepted when the count is 0. Elements written before a failing one stay in
  // the output.
  if (!v && count) return ZEL_E_POINTER;
  for (uint32_t i = 0; i < count; ++i) {
    const ZelResult r = one(v[i]);
    if (r < 0) return r;
  }
  return ZEL_OK;
}

namespace {
template <class... A>
XString Text(const char* format, A... args) {
  // The longest results here are doubles of 24 characters, such as -1.7976931348623157e+308, so 64
  // bytes leave ample room.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return XString(buffer);
}
}  // namespace

ZelResult XXmlObjectOut::WriteBool(bool v, const char* name, bool isDefault) {
  return WriteValue(v ? "true" : "false", name, isDefault);
}
ZelResult XXmlObjectOut::WriteInt8(int8_t v, const char* name, bool isDefault) {
  return WriteValue(Text("%d", v).c_str(), name, isDefault);
}
ZelResult XXmlObjectOut::WriteUint8(uint8_t v, const char* name, bool isDefault) {
  return WriteValue(Text("%u", v).c_str(), name, isDefault);
}
ZelResult XXmlObjectOut::WriteInt16(int16_t v, const char* name, bool isDefault) {
  return WriteValue(Text("%d", v).c_str(), name, isDefault);
}
ZelResult XXmlObjectOut::WriteUint16(uint16_t v, const char* name, bool isDefault) {
  return WriteValue(Text("%u", v).c_str(), name, isDefault);
}
ZelResult XXmlObjectOut::WriteInt32(int32_t v, const char* name, bool isDefault) {
  return WriteValue(Text("%d", v).c_str(), name, isDefault);
}
ZelResult XXmlObjectOut::WriteUint32(uint32_t v, const char* name, bool isDefault) {
  return WriteValue(Text("%u", v).c_str(), name, isDefault);
}
ZelResult XXmlObjectOut::WriteInt64(int64_t v, const char* name, bool isDefault) {
  return WriteValue(Text("%" PRId64, v).c_str(), name, isDefault);
}
ZelResult XXmlObjectOut::WriteUint64(uint64_t v, const char* name, bool isDefault) {
  return WriteValue(Text("%" PRIu64, v).c_str(), name, isDefault);
}
// As many digits as bring back the same value when read.
ZelResult XXmlObjectOut::WriteFloat(float v, const char* name, bool isDefault) {
  // Nine significant digits tell any two floats apart: 0.1f is written as 0.100000001. Doubles
  // need seventeen for the same reason.
  return WriteValue(Text("%.9g", static_cast<double>(v)).c_str(), name, isDefault);
}
ZelResult XXmlObjectOut::WriteDouble(double v, const char* name, bool isDefault) {
  return WriteValue(Text("%.17g", v).c_str(), name, isDefault);
}
ZelResult XXmlObjectOut::WriteString(const XString& v, const char* name, bool isDefault) {
  return WriteValue(v.c_str(), name, isDefault);
}
ZelResult XXmlObjectOut::WriteGuid(const _ZELGUID& v, const char* name, bool isDefault) {
  char text[39];
  FormatGuid(v, text);
  return WriteValue(text, name, isDefault);
}
ZelResult XXmlObjectOut::WriteEnum(uint32_t v, const char* const* names, const char* name, bool isDefault) {
  const char* valueName = EnumValueName(names, v);
  // A value without a name in the table is written as its number instead of failing.
  return valueName ? WriteValue(valueName, name, isDefault) : WriteUint32(v, name, isDefault);
}

// The array forms ignore their own default flag and pass false for each element, since leaving one
// out would shift those after it.
#define XXML_WRITE_ARRAY(Op, T)                                                                      \
  ZelResult XXmlObjectOut::Op##s(const T* v, uint32_t count, const char* name, bool) {                \
    return WriteEach(v, count, [&](const T& x) { return Op(x, name, false); });                    \
  }
XXML_WRITE_ARRAY(WriteBool, bool)
XXML_WRITE_ARRAY(WriteInt8, int8_t)
XXML_WRITE_ARRAY(WriteUint8, uint8_t)
XXML_WRITE_ARRAY(WriteInt16, int16_t)
XXML_WRITE_ARRAY(WriteUint16, uint16_t)
XXML_WRITE_ARRAY(WriteInt32, int32_t)
XXML_WRITE_ARRAY(WriteUint32, uint32_t)
XXML_WRITE_ARRAY(WriteInt64, int64_t)
XXML_WRITE_ARRAY(WriteUint64, uint64_t)
XXML_WRITE_ARRAY(WriteFloat, float)
XXML_WRITE_ARRAY(WriteDouble, double)
XXML_WRITE_ARRAY(WriteString, XString)
XXML_WRITE_ARRAY(WriteGuid, _ZELGUID)
#undef XXML_WRITE_ARRAY

ZelResult XXmlObjectOut::WriteEnums(const uint32_t* v, uint32_t count, const char* const* names, const char* name,
                                    bool) {
  return WriteEach(v, count, [&](uint32_t x) { return WriteEnum(x, names, name, false); });
}

ZelResult XXmlObjectOut::WriteData(const void* bytes, uint32_t length, const char* name) {
  if (!bytes && length) return ZEL_E_POINTER;
  if (m_Phase != kWriting) return ZEL_OK;
  if (m_InGroup) return ZEL_E_FAIL;  // a block is an element of its own
  if (!name) name = "";
  const std::string text = EncodeBlock(static_cast<const uint8_t*>(bytes), length);
  m_Out.Printf("%s<%s><![CDATA[", kFieldIndent, name);
  // Each line is preceded by a line break, so an empty block gives an empty CDATA section. The
  // last line takes only what is left of the text.
  for (size_t at = 0; at < text.size(); at += kBase64LineLength) {
    const size_t n = std::min<size_t>(kBase64LineLength, text.size() - at);
    m_Out.Printf("\n%.*s", static_cast<int>(n), text.data() + at);  // base64 holds no markup
  }
  m_Out.Printf("]]>\n%s</%s>\n", kFieldIndent, name);
  return ZEL_OK;
}
