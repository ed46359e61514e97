// The zip format's records as this engine reads them, and the bounded little-endian reader
// that every look at archive bytes goes through: it knows how many bytes remain and, once a
// read runs past the end, answers zeros and stays failed.
#pragma once
#include <cstdint>

#include "XBase/IXStream.h"

namespace XZipFormat {
inline constexpr uint32_t kEndSignature = 0x06054b50;
inline constexpr uint32_t kCentralSignature = 0x02014b50;
inline constexpr uint32_t kLocalSignature = 0x04034b50;

// Fixed parts of the records, signatures included.
inline constexpr uint32_t kEndRecordSize = 22;
inline constexpr uint32_t kCentralHeaderSize = 46;
inline constexpr uint32_t kLocalHeaderSize = 30;
// The end record's comment length is 16 bits: the record starts at most this far before the
// end of the archive.
inline constexpr uint32_t kMaxEndSearch = kEndRecordSize + 0xFFFF;

// Field offsets inside the end record.
inline constexpr uint32_t kEndEntryCount = 10;       // u16, entries in the whole archive
inline constexpr uint32_t kEndDirectorySize = 12;    // u32
inline constexpr uint32_t kEndDirectoryOffset = 16;  // u32
// Field offsets inside a central directory header.
inline constexpr uint32_t kCentralMethod = 10;             // u16
inline constexpr uint32_t kCentralCrc32 = 16;              // u32, of the uncompressed bytes
inline constexpr uint32_t kCentralCompressedSize = 20;     // u32
inline constexpr uint32_t kCentralUncompressedSize = 24;   // u32
inline constexpr uint32_t kCentralNameLength = 28;         // u16
inline constexpr uint32_t kCentralExtraLength = 30;        // u16
inline constexpr uint32_t kCentralCommentLength = 32;      // u16
inline constexpr uint32_t kCentralLocalHeaderOffset = 42;  // u32
// Field offsets inside a local header.
inline constexpr uint32_t kLocalNameLength = 26;   // u16
inline constexpr uint32_t kLocalExtraLength = 28;  // u16

inline constexpr uint16_t kMethodStored = 0;
inline constexpr uint16_t kMethodDeflated = 8;

// Entry names are kept in fixed records of this many bytes, the terminating zero included.
inline constexpr uint32_t kEntryNameSize = 52;
}  // namespace XZipFormat

class XZipReader {
 public:
  XZipReader(const uint8_t* data, uint32_t size) : m_Data(data), m_Size(data ? size : 0) {}

  bool HasFailed() const { return m_Failed; }

  // Moves to an absolute position; past the end fails.
  bool SeekTo(uint32_t position);
  bool Skip(uint32_t count);
  // The next count bytes, or null (and failed) when fewer remain.
  const uint8_t* ReadBytes(uint32_t count);
  // The next count bytes as a reader of their own (records are taken whole, then their fields
  // read at fixed offsets); a failed empty reader when fewer remain.
  XZipReader ReadRecord(uint32_t count);

  // Fields at an absolute offset, leaving the position alone; 0 and failed when they do not
  // lie inside the bytes.
  uint16_t U16At(uint32_t offset);
  uint32_t U32At(uint32_t offset);

 private:
  bool Fits(uint32_t offset, uint32_t count) const { return count <= m_Size && offset <= m_Size - count; }
  bool Take(uint32_t count);
  uint32_t LoadLE(uint32_t offset, uint32_t count) const;

  const uint8_t* m_Data;
  uint32_t m_Size;
  uint32_t m_Position = 0;
  bool m_Failed = false;
};

// Reads exactly count bytes of stream from absolute offset into buffer, through as many reads
// as the stream needs. 0x80000008 when the stream cannot get there or ends before them.
ZelResult XZipReadAt(IXStream* stream, uint32_t offset, void* buffer, uint32_t count);
