// Writes a graph of serialisable objects (in practice containers) as an XML document: a first
// pass collects every object the graph reaches, then each gets an identifier, then the objects
// are written one element each, their fields as child elements and attributes.
#pragma once
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "XBase/XString.h"
#include "XBase/XTextStream.h"
#include "XBase/ZelClass.h"
#include "XXml/IXXmlObjectOutputStream.h"

// Supplies the identifier of an object that has none of its own; an empty answer (or one
// already in use) leaves the object a generated identifier.
class IXXmlIdentifierProvider {
 public:
  virtual XString GetIdentifier(IXSerializable* object, const char* fieldName) = 0;
  virtual ~IXXmlIdentifierProvider() = default;
};

class XXmlObjectOut : public ZelObject<IXXmlObjectOutputStream, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XXmlObjectOut)
  ZEL_DECLARE_CLASS(XXmlObjectOut, ZelClass)

 public:
  enum Phase : uint32_t { kIdle = 0, kCollecting = 1, kWriting = 2 };

  struct ObjectEntry {
    IXSerializable* object;  // counted (null for entry 0)
    XString fieldName;       // the field it was first met in
    XString identifier;
  };
  struct ClassEntry {
    uint32_t instanceCount;
  };

  XXmlObjectOut();
  ~XXmlObjectOut() override;

  // 0x80000008 while a write is under way. The stream is counted.
  ZelResult SetStream(IXStream* stream) override;
  ZelResult SetSkipDefaults(bool skip) override;
  // Not owned; it must outlive the writes that use it.
  void SetIdentifierProvider(IXXmlIdentifierProvider* provider) { m_Provider = provider; }

  // A nested group is refused (0x80000008): a group holds values only.
  ZelResult BeginGroup(const char* name) override;
  ZelResult EndGroup() override;
  // At the top level (idle) writes a whole document rooted at object; inside an object's
  // Write, a reference element.
  ZelResult WriteObject(IXSerializable* object, const char* name, bool isDefault) override;
  ZelResult WriteObjects(IXSerializable* const* objects, uint32_t count, const char* name,
                         bool isDefault) override;
  ZelResult WriteBool(bool v, const char* name, bool isDefault) override;
  ZelResult WriteBools(const bool* v, uint32_t count, const char* name, bool isDefault) override;
  ZelResult WriteInt8(int8_t v, const char* name, bool isDefault) override;
  ZelResult WriteUint8(uint8_t v, const char* name, bool isDefault) override;
  ZelResult WriteInt8s(const int8_t* v, uint32_t count, const char* name, bool isDefault) override;
  ZelResult WriteUint8s(const uint8_t* v, uint32_t count, const char* name, bool isDefault) override;
  ZelResult WriteInt16(int16_t v, const char* name, bool isDefault) override;
  ZelResult WriteUint16(uint16_t v, const char* name, bool isDefault) override;
  ZelResult WriteInt16s(const int16_t* v, uint32_t count, const char* name, bool isDefault) override;
  ZelResult WriteUint16s(const uint16_t* v, uint32_t count, const char* name, bool isDefault) override;
  ZelResult WriteInt32(int32_t v, const char* name, bool isDefault) override;
  ZelResult WriteUint32(uint32_t v, const char* name, bool isDefault) override;
  ZelResult WriteInt32s(const int32_t* v, uint32_t count, const char* name, bool isDefault) override;
  ZelResult WriteUint32s(const uint32_t* v, uint32_t count, const char* name, bool isDefault) override;
  ZelResult WriteInt64(int64_t v, const char* name, bool isDefault) override;
  ZelResult WriteUint64(uint64_t v, const char* name, bool isDefault) override;
  ZelResult WriteInt64s(const int64_t* v, uint32_t count, const char* name, bool isDefault) override;
  ZelResult WriteUint64s(const uint64_t* v, uint32_t count, const char* name, bool isDefault) override;
  ZelResult WriteFloat(float v, const char* name, bool isDefault) override;
  ZelResult WriteFloats(const float* v, uint32_t count, const char* name, bool isDefault) override;
  ZelResult WriteDouble(double v, const char* name, bool isDefault) override;
  ZelResult WriteDoubles(const double* v, uint32_t count, const char* name, bool isDefault) override;
  ZelResult WriteString(const XString& v, const char* name, bool isDefault) override;
  ZelResult WriteStrings(const XString* v, uint32_t count, const char* name, bool isDefault) override;
  ZelResult WriteGuid(const _ZELGUID& v, const char* name, bool isDefault) override;
  ZelResult WriteGuids(const _ZELGUID* v, uint32_t count, const char* name, bool isDefault) override;
  ZelResult WriteEnum(uint32_t v, const char* const* names, const char* name, bool isDefault) override;
  ZelResult WriteEnums(const uint32_t* v, uint32_t count, const char* const* names, const char* name,
                       bool isDefault) override;
  // A base64 block in a CDATA section.
  ZelResult WriteData(const void* bytes, uint32_t length, const char* name) override;
  ZelResult WriteTag(const void*, uint32_t) override { return ZEL_OK; }
  ZelResult WriteCount(uint32_t, const char*) override { return ZEL_OK; }

  uint32_t GetPhase() const { return m_Phase; }

 private:
  ZelResult WriteDocument(IXSerializable* root, const char* name);
  // Enters an object met while collecting; its fields are visited at once, or later when the
  // graph is too deep to follow on the stack.
  void Collect(IXSerializable* object, const char* name);
  void AssignIdentifiers();
  void ClearTables();
  // 1 (and nothing written) for a default value while defaults are skipped.
  bool Skips(bool isDefault) const { return isDefault && m_SkipDefaults; }
  // One value: an attribute of the open group, else a field element. text is plain text.
  ZelResult WriteValue(const char* text, const char* name, bool isDefault);
  template <class T, class One>
  ZelResult WriteEach(const T* v, uint32_t count, One one);

  IXStream* m_Stream = nullptr;  // counted
  XTextStream m_Out;
  uint32_t m_Phase = kIdle;
  bool m_InGroup = false;
  bool m_SkipDefaults = true;
  std::vector<ObjectEntry> m_Objects;                               // entry 0: the null object
  std::unordered_map<const IXSerializable*, uint32_t> m_ObjectMap;  // object → entry index
  std::unordered_map<const ZelClass*, ClassEntry> m_ClassMap;
  std::unordered_set<std::string> m_UsedIds;
  uint32_t m_NextGenerated = 0;
  IXXmlIdentifierProvider* m_Provider = nullptr;
  uint32_t m_Depth = 0;
  std::vector<IXSerializable*> m_Deferred;  // met below the depth limit, not yet visited
};

// The process-wide tagging flag ("XXml.TaggingEnabled", read once at engine start): objects
// with an instance tag are written under the tag's text as identifier.
bool XXmlIsTaggingEnabled();
void XXmlSetTaggingEnabled(bool enabled);
