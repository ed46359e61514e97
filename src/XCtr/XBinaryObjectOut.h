// Writes a graph of serialisable objects (in practice containers) as a "RURE" binary archive:
// a first pass collects every object, class and string the graph reaches, a second writes the
// header, the class records, the string table and then each object's own fields.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "XBase/IXObjectStream.h"
#include "XBase/XString.h"
#include "XBase/ZelClass.h"
#include "XCtr/BinaryObjectStream.h"
#include "XCtr/XCtrIds.h"

class XBinaryObjectOut : public ZelObject<IXObjectOutputStream, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XBinaryObjectOut)
  ZEL_DECLARE_CLASS(XBinaryObjectOut, ZelClass)

 public:
  enum State : uint32_t { kIdle = 0, kCollecting = 1, kWriting = 2 };

  // One class met in the graph: objects of exactly this class, and their index range.
  struct ClassEntry {
    ZelClass* cls;
    uint32_t objectCount;
    uint32_t firstIndex;
    uint32_t nextIndex;
  };
  // Nothing fills it: this writer records no schemas.
  struct SchemaTypeEntry {
    _ZELGUID classId;
    uint32_t fieldCount;
  };

  XBinaryObjectOut() = default;
  ~XBinaryObjectOut() override;

  // 0x80000008 while a write is under way.
  ZelResult SetStream(IXStream* stream) override;
  ZelResult BeginGroup(const char*) override { return ZEL_OK; }
  ZelResult EndGroup() override { return ZEL_OK; }
  // At the top level (idle) writes a whole archive rooted at object and returns the first
  // failure of the stream or of an object's Write (0 when everything was written); inside an
  // object's Write, the object's index (0 for null).
  ZelResult WriteObject(IXSerializable* object, const char* name, bool isDefault) override;
  ZelResult WriteObjects(IXSerializable* const* objects, uint32_t count, const char* name,
                         bool isDefault) override;
  ZelResult WriteBool(bool v, const char* name, bool isDefault) override;
  ZelResult WriteBools(const bool* v, uint32_t count, const char* name, bool isDefault) override;
  ZelResult WriteInt8(int8_t v, const char* name, bool isDefault) override;
  ZelResult WriteUint8(uint8_t v, const char* name, bool isDefault) override;
  ZelResult WriteInt8s(const int8_t* v, uint32_t count, const char* name, bool isDefault) override;
  ZelResult WriteUint8s(const uint8_t* v, uint32_t count, const char* name,
                        bool isDefault) override;
  ZelResult WriteInt16(int16_t v, const char* name, bool isDefault) override;
  ZelResult WriteUint16(uint16_t v, const char* name, bool isDefault) override;
  ZelResult WriteInt16s(const int16_t* v, uint32_t count, const char* name,
                        bool isDefault) override;
  ZelResult WriteUint16s(const uint16_t* v, uint32_t count, const char* name,
                         bool isDefault) override;
  ZelResult WriteInt32(int32_t v, const char* name, bool isDefault) override;
  ZelResult WriteUint32(uint32_t v, const char* name, bool isDefault) override;
  ZelResult WriteInt32s(const int32_t* v, uint32_t count, const char* name,
                        bool isDefault) override;
  ZelResult WriteUint32s(const uint32_t* v, uint32_t count, const char* name,
                         bool isDefault) override;
  ZelResult WriteInt64(int64_t v, const char* name, bool isDefault) override;
  ZelResult WriteUint64(uint64_t v, const char* name, bool isDefault) override;
  ZelResult WriteInt64s(const int64_t* v, uint32_t count, const char* name,
                        bool isDefault) override;
  ZelResult WriteUint64s(const uint64_t* v, uint32_t count, const char* name,
                         bool isDefault) override;
  ZelResult WriteFloat(float v, const char* name, bool isDefault) override;
  ZelResult WriteFloats(const float* v, uint32_t count, const char* name, bool isDefault) override;
  ZelResult WriteDouble(double v, const char* name, bool isDefault) override;
  ZelResult WriteDoubles(const double* v, uint32_t count, const char* name,
                         bool isDefault) override;
  ZelResult WriteString(const XString& v, const char* name, bool isDefault) override;
  ZelResult WriteStrings(const XString* v, uint32_t count, const char* name,
                         bool isDefault) override;
  ZelResult WriteGuid(const _ZELGUID& v, const char* name, bool isDefault) override;
  ZelResult WriteGuids(const _ZELGUID* v, uint32_t count, const char* name,
                       bool isDefault) override;
  ZelResult WriteEnum(uint32_t v, const char* const* names, const char* name,
                      bool isDefault) override;
  ZelResult WriteEnums(const uint32_t* v, uint32_t count, const char* const* names,
                       const char* name, bool isDefault) override;
  ZelResult WriteData(const void* bytes, uint32_t length, const char* name) override;
  ZelResult WriteTag(const void* bytes, uint32_t length) override;
  ZelResult WriteCount(uint32_t count, const char* name) override;

  uint32_t GetState() const { return m_State; }
  // A reference field whose record says it holds only the class it names refuses to be
  // written with an object of another class in it (the reader would empty that place). An
  // archive meant to be retyped before it is read (data as another writer made it, for tests of
  // older versions) is written with this on, which writes such objects as they stand.
  void SetWritesObjectsOfOtherClasses(bool on) { m_WritesObjectsOfOtherClasses = on; }
  bool WritesObjectsOfOtherClasses() const { return m_WritesObjectsOfOtherClasses; }

 protected:
  // The parts of the file around the objects; the compact writer replaces them.
  virtual ZelResult WriteHead();
  // Gives every object its index (1-based); the class entries hold their ranges afterwards.
  virtual ZelResult AssignIndices();

  ZelResult WriteTypeRecords();
  ZelResult WriteStringTable();
  // Texts by index, and their order in the data (sorted byte-wise).
  const std::vector<std::string>& GetStrings() const { return m_Strings; }
  std::vector<uint32_t> SortedStringOrder() const;

  BinaryObjectStream::Writer m_Writer;
  IXSerializable* m_Root = nullptr;  // not counted: the caller holds it during the write
  std::vector<ClassEntry> m_Classes;  // in the order met
  std::vector<IXSerializable*> m_Objects;       // in the order met
  std::vector<uint32_t> m_ObjectIndex;          // index of m_Objects[i]
  std::vector<IXSerializable*> m_ByIndex;       // index → object, entry 0 null
  std::unordered_map<const IXSerializable*, uint32_t> m_ObjectTable;  // → position in m_Objects
  std::unordered_map<const ZelClass*, uint32_t> m_ClassTable;          // → position in m_Classes
  std::unordered_map<std::string, uint32_t> m_StringTable;             // text → index
  std::vector<std::string> m_Strings;                                   // index → text
  std::vector<_ZELGUID> m_Identifiers;              // nothing fills it
  std::vector<SchemaTypeEntry> m_SchemaTypes;       // nothing fills it

 private:
  ZelResult WriteArchive(IXSerializable* root);
  // Enters an object (and its class chain) met while collecting; its fields are visited at
  // once, or later when the graph is too deep to follow on the stack.
  ZelResult Collect(IXSerializable* object);
  ZelResult Value(const void* data, uint32_t count, uint32_t size);
  void ClearTables();

  IXStream* m_Stream = nullptr;  // counted
  uint32_t m_State = kIdle;
  bool m_WritesObjectsOfOtherClasses = false;
  uint32_t m_Depth = 0;
  std::vector<IXSerializable*> m_Deferred;  // met below the depth limit, not yet visited
};
