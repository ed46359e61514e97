// The container stream: a data container and every container it references as one flat byte
// stream, field by field in the order of the class's field descriptors, with no header, length
// or checksum of its own; and such a stream read back into containers. A container's class is
// written as its index in the stream's table of registered classes, so writer and reader must
// register the same classes in the same order. It uses only the engine's container classes:
// the saves of the data layer and the network game above it each keep an instance.
//
// Record: class index (u8), then each field: single values at their width (bool and 8-bit 1,
// 16-bit 2, 32-bit integers, enums and floats 4, u64 8), texts with a 0 byte after them,
// referenced containers as complete nested records, XVector3 as 3 and XMatrix4 as 16 floats;
// an array field is a u16 count followed by its elements. Everything little-endian. Fields of
// other types carry nothing.
//
// The format has no encoding for a missing reference, for arrays or texts longer than 65535,
// or for a class that was not registered: the writer refuses such a graph as a whole (an error,
// nothing written) rather than write a stream the reader could not follow. The reader is
// bounded: it never reads past the bytes it was given and refuses a cut or corrupt record.
#pragma once
#include <cstdint>
#include <cstring>
#include <memory>

#include "XBase/ZelGuid.h"
#include "XBase/ZelResult.h"

class XContainer;
class XContainerClass;
class XFieldDescriptor;

class NetStreamImpl {
 public:
  static constexpr uint32_t kMaxClasses = 256;  // the class index is one byte
  static constexpr uint32_t kMaxCount = 0xFFFF;  // array counts and text lengths are 16 bits
  // Nesting deeper than this is refused: no class of the game nests that far, and a stream
  // that claims to must not exhaust the stack.
  static constexpr uint32_t kMaxDepth = 32;

  NetStreamImpl();
  ~NetStreamImpl();
  NetStreamImpl(const NetStreamImpl&) = delete;
  NetStreamImpl& operator=(const NetStreamImpl&) = delete;

  // Appends the container class with that id to the class table. 0x80000008 (logged, table
  // unchanged) when no container class has the id, or when 256 classes are registered.
  ZelResult RegisterContainerClass(const _ZELGUID& classId);
  ZelResult AddContainerClass(XContainerClass* cls);
  uint32_t GetClassCount() const { return m_ClassCount; }
  // The class's index in the table, or -1.
  int32_t FindClassIndex(const XContainerClass* cls) const;

  // Writes the container's record from the start of the write buffer (grown when too small).
  // 0x80000008, with nothing written, for a null container or a graph the format cannot hold
  // (a missing reference, an unregistered class, an array or text above 65535).
  ZelResult WriteContainer(XContainer* container);
  // The start of the write buffer and the bytes of the last WriteContainer; valid until the
  // next one.
  const uint8_t* GetWriteBuffer(uint32_t* length) const;
  // The bytes the container's fields take, not counting its own class index.
  uint32_t GetContainerSize(XContainer* container) const;
  // One record at the write cursor; refused (nothing written) when it does not fit in the
  // write buffer or the graph cannot be streamed.
  ZelResult Write(XContainer* container);

  // The bytes that the next reads take records from (not owned; they must outlive the reads).
  void SetReadBuffer(const uint8_t* bytes, uint32_t length);
  // Bytes not yet read.
  uint32_t GetReadRemaining() const { return static_cast<uint32_t>(m_ReadEnd - m_ReadCursor); }
  // A new container of the record's class, with one reference that the caller takes over, in
  // *out. 0x80000008 and *out null when the record is cut short, names a class index at or past
  // the registered count, or holds a value the fields cannot take.
  ZelResult ReadContainer(XContainer** out);
  // Reads the record into the existing container, which must be of the record's class. The
  // record goes into a fresh graph first: only when the whole record was read does the
  // container take its fields (references and arrays replaced, the old ones released).
  // Refused (0x80000008, the container unchanged) like ReadContainer.
  ZelResult RereadContainer(XContainer* container);

  // A checksum over the values the stream carries for the container; 0xFFFFFFFF for a class
  // that is not registered.
  uint32_t GetChecksum(XContainer* container) const;

  // Typed little-endian primitives. Write puts the value at the cursor and advances it, unless
  // it would pass start + capacity (false, nothing written); Read takes a value and advances,
  // unless it would pass end (false, value untouched).
  template <class T>
  static bool Write(T value, uint8_t*& cursor, const uint8_t* start, uint32_t capacity) {
    if (cursor < start || static_cast<size_t>(cursor - start) + sizeof(T) > capacity) return false;
    std::memcpy(cursor, &value, sizeof(T));
    cursor += sizeof(T);
    return true;
  }
  template <class T>
  static bool Read(T& value, const uint8_t*& cursor, const uint8_t* end) {
    if (cursor > end || static_cast<size_t>(end - cursor) < sizeof(T)) return false;
    std::memcpy(&value, cursor, sizeof(T));
    cursor += sizeof(T);
    return true;
  }

 private:
  // The size pass: false when the graph holds what the format cannot.
  bool Measure(XContainer* container, uint32_t depth, uint64_t& size) const;
  bool MeasureField(XContainer* container, const XFieldDescriptor* d, uint32_t depth, uint64_t& size) const;
  void WriteRecord(XContainer* container);
  void WriteField(XContainer* container, const XFieldDescriptor* d);
  void WriteBytes(const void* bytes, uint32_t n);
  bool ReadRecord(XContainer** out, uint32_t depth);
  bool ReadFields(XContainer* container, uint32_t depth);
  bool ReadField(XContainer* container, const XFieldDescriptor* d, uint32_t depth);
  bool ReadBytes(void* out, uint32_t n);
  bool ReadText(const char** text, uint32_t* length);
  uint32_t Checksum(XContainer* container, uint32_t depth) const;
  bool Reserve(uint64_t size);

  std::unique_ptr<uint8_t[]> m_Buffer;
  uint32_t m_Capacity = 0;
  uint8_t* m_WriteCursor = nullptr;
  const uint8_t* m_ReadCursor = nullptr;
  const uint8_t* m_ReadEnd = nullptr;
  XContainerClass* m_Classes[kMaxClasses] = {};
  uint16_t m_ClassCount = 0;
};
