// Test support: writes zip archives in memory, the way the common zip tools lay them out
// (local header, data, central directory, end record with an optional comment), so the zip
// tests and the fuzz seeds need no outside tool. Entries are stored or raw-deflated through
// zlib; local headers may carry extra fields the central directory does not.
#pragma once
#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace VunksTest {

struct ZipTestEntry {
  std::string name;
  std::string data;
  bool deflate = true;
  std::string localExtra;    // extra field of the local header
  std::string centralExtra;  // extra field of the central directory header
  std::string comment;       // the entry's comment in the central directory
};

// The bytes and where each structure landed, for tests that damage one of them.
struct ZipTestArchive {
  std::string bytes;
  std::vector<uint32_t> localOffsets;    // local header of each entry
  std::vector<uint32_t> dataOffsets;     // first data byte of each entry
  std::vector<uint32_t> compressedSizes;
  std::vector<uint32_t> centralOffsets;  // central directory header of each entry
  uint32_t directoryOffset = 0;
  uint32_t endOffset = 0;  // the end record
};

class ZipTestWriter {
 public:
  ZipTestWriter& Add(ZipTestEntry entry) {
    m_Entries.push_back(std::move(entry));
    return *this;
  }
  ZipTestWriter& Add(const std::string& name, const std::string& data, bool deflate = true,
                     const std::string& localExtra = std::string()) {
    return Add(ZipTestEntry{name, data, deflate, localExtra, {}, {}});
  }

  ZipTestArchive Build(const std::string& archiveComment = std::string()) const {
    ZipTestArchive out;
    std::string& b = out.bytes;
    std::vector<std::string> packed;
    std::vector<uint32_t> crcs;
    for (const ZipTestEntry& e : m_Entries) {
      packed.push_back(e.deflate ? Deflate(e.data) : e.data);
      crcs.push_back(static_cast<uint32_t>(
          crc32(0, reinterpret_cast<const Bytef*>(e.data.data()), static_cast<uInt>(e.data.size()))));
    }
    for (size_t i = 0; i < m_Entries.size(); ++i) {
      const ZipTestEntry& e = m_Entries[i];
      out.localOffsets.push_back(static_cast<uint32_t>(b.size()));
      U32(b, 0x04034b50);
      U16(b, 20);                   // version needed
      U16(b, 0);                    // flags
      U16(b, e.deflate ? 8 : 0);    // method
      U16(b, 0x6000);               // time
      U16(b, 0x5a21);               // date
      U32(b, crcs[i]);
      U32(b, static_cast<uint32_t>(packed[i].size()));
      U32(b, static_cast<uint32_t>(e.data.size()));
      U16(b, static_cast<uint16_t>(e.name.size()));
      U16(b, static_cast<uint16_t>(e.localExtra.size()));
      b += e.name;
      b += e.localExtra;
      out.dataOffsets.push_back(static_cast<uint32_t>(b.size()));
      out.compressedSizes.push_back(static_cast<uint32_t>(packed[i].size()));
      b += packed[i];
    }
    out.directoryOffset = static_cast<uint32_t>(b.size());
    for (size_t i = 0; i < m_Entries.size(); ++i) {
      const ZipTestEntry& e = m_Entries[i];
      out.centralOffsets.push_back(static_cast<uint32_t>(b.size()));
      U32(b, 0x02014b50);
      U16(b, 0x031e);               // made by
      U16(b, 20);                   // version needed
      U16(b, 0);                    // flags
      U16(b, e.deflate ? 8 : 0);
      U16(b, 0x6000);
      U16(b, 0x5a21);
      U32(b, crcs[i]);
      U32(b, static_cast<uint32_t>(packed[i].size()));
      U32(b, static_cast<uint32_t>(e.data.size()));
      U16(b, static_cast<uint16_t>(e.name.size()));
      U16(b, static_cast<uint16_t>(e.centralExtra.size()));
      U16(b, static_cast<uint16_t>(e.comment.size()));
      U16(b, 0);                    // disk
      U16(b, 0);                    // internal attributes
      U32(b, 0x81a40000u);          // external attributes
      U32(b, out.localOffsets[i]);
      b += e.name;
      b += e.centralExtra;
      b += e.comment;
    }
    out.endOffset = static_cast<uint32_t>(b.size());
    U32(b, 0x06054b50);
    U16(b, 0);
    U16(b, 0);
    U16(b, static_cast<uint16_t>(m_Entries.size()));
    U16(b, static_cast<uint16_t>(m_Entries.size()));
    U32(b, out.endOffset - out.directoryOffset);
    U32(b, out.directoryOffset);
    U16(b, static_cast<uint16_t>(archiveComment.size()));
    b += archiveComment;
    return out;
  }

  // Raw deflate (no zlib header), as zip entries hold it.
  static std::string Deflate(const std::string& data) {
    z_stream z{};
    if (deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
      throw std::runtime_error("deflateInit2");
    std::string out(deflateBound(&z, static_cast<uLong>(data.size())) + 16, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int r = deflate(&z, Z_FINISH);
    deflateEnd(&z);
    if (r != Z_STREAM_END) throw std::runtime_error("deflate");
    out.resize(z.total_out);
    return out;
  }

  static void U16(std::string& b, uint32_t v) {
    b.push_back(static_cast<char>(v & 0xFF));
    b.push_back(static_cast<char>((v >> 8) & 0xFF));
  }
  static void U32(std::string& b, uint32_t v) {
    U16(b, v & 0xFFFF);
    U16(b, v >> 16);
  }
  // Overwrites a little-endian field of an archive already built.
  static void Put16(std::string& b, uint32_t at, uint32_t v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
  }
  static void Put32(std::string& b, uint32_t at, uint32_t v) {
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
  }

 private:
  std::vector<ZipTestEntry> m_Entries;
};

// Text that deflates well but not trivially: sizes well above one 32 KiB input piece need it.
inline std::string ZipTestText(size_t size, uint32_t seed = 1) {
  std::string s(size, '\0');
  uint32_t x = seed;
  for (size_t i = 0; i < size; ++i) {
    x = x * 1103515245u + 12345u;
    s[i] = i % 64 == 63 ? '\n' : static_cast<char>('a' + (x >> 16) % 7);
  }
  return s;
}

// Bytes that do not deflate: the compressed data runs past several input pieces.
inline std::string ZipTestNoise(size_t size, uint32_t seed = 7) {
  std::string s(size, '\0');
  uint32_t x = seed;
  for (size_t i = 0; i < size; ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    s[i] = static_cast<char>(x & 0xFF);
  }
  return s;
}

}  // namespace VunksTest
