/*
 * Delivers one zip entry's bytes in order, checking them against the directory's CRC-32 on the
 * way. Start binds the stream to an entry once; each Read then limits the request to the bytes
 * left, gets them through ReadStored or ReadDeflated, and adds them to the running checksum.
 * ReadDeflated draws compressed pieces through Refill, and unused input stays in m_Input between
 * reads. Fail and Damaged both end the inflater and set m_Failed, after which Read gives only
 * ZEL_E_FAIL.
 */
#include "XZip/XZipStream.h"

#include <new>

#include "XZip/XZipArchive.h"
#include "XZip/XZipUnit.h"

ZEL_BEGIN_INTERFACE_MAP(XZipStream)
ZEL_INTERFACE_ENTRY(IXStream)
ZEL_INTERFACE_ENTRY_IID(IID_IXSequentialStream, IXStream)
ZEL_END_INTERFACE_MAP()

namespace {
// Raw deflate: no zlib header or trailer, the largest window.
constexpr int kRawWindowBits = -15;
}  // namespace

XZipStream* XZipStream::CreateInstance() {
  return new (ZelAlloc(sizeof(XZipStream))) XZipStream();
}

XZipStream::~XZipStream() {
  EndInflater();
  if (m_Source) m_Source->Release();
  if (m_Archive) m_Archive->Release();
}

// Can be called repeatedly: the flag makes sure inflateEnd runs once per successful inflateInit2,
// whether after a failure or from the destructor.
void XZipStream::EndInflater() {
  if (m_InflaterOpen) inflateEnd(&m_Inflater);
  m_InflaterOpen = false;
}

ZelResult XZipStream::Start(XZipArchive* archive, const XZipEntry& entry, uint32_t dataOffset) {
  // A set m_Archive means Start has run before, even if it failed at the inflater; a stream is
  // never moved to a second entry.
  if (!archive || !archive->GetByteStream() || m_Archive) return ZEL_E_FAIL;
  archive->AddRef();
  m_Archive = archive;
  m_Source = archive->GetByteStream();
  m_Source->AddRef();
  // Points into the archive's entry table; the reference taken above keeps it valid.
  m_Name = entry.name;
  m_DataOffset = dataOffset;
  m_CompressedSize = entry.compressedSize;
  m_UncompressedSize = entry.uncompressedSize;
  m_Method = entry.method;
  m_Delivered = 0;
  m_Consumed = 0;
  m_ExpectedCrc = entry.crc32;
  m_Crc = crc32(0L, Z_NULL, 0);
  if (m_Method == XZipFormat::kMethodDeflated) {
    // Null allocator fields make zlib use its own allocation, and avail_in at 0 makes the first
    // read call Refill.
    m_Inflater = z_stream{};
    if (inflateInit2(&m_Inflater, kRawWindowBits) != Z_OK) {
      XZipLogPrint(kZelLogError, "Zip archive: no inflater for %s\n", m_Name);
      return ZEL_E_FAIL;
    }
    m_InflaterOpen = true;
  }
  return ZEL_OK;
}

ZelResult XZipStream::Fail(const char* why) {
  XZipLogPrint(kZelLogError, "Zip archive: %s %s\n", m_Name, why);
  EndInflater();
  m_Failed = true;
  return ZEL_E_FAIL;
}

ZelResult XZipStream::Read(void* buffer, uint32_t count, uint32_t* done) {
  if (done) *done = 0;
  if (!m_Archive || m_Failed) return ZEL_E_FAIL;
  // Tested before count, so even a read of 0 bytes reports the end once the entry is complete.
  if (m_Delivered >= m_UncompressedSize) {
    // An empty entry is whole before its first byte: its checksum must be that of no bytes (a
    // size damaged to 0 would otherwise hand back nothing as the whole entry).
    if (m_UncompressedSize == 0 && m_Crc != m_ExpectedCrc) return Damaged();
    return ZEL_E_STREAM_NODATA;
  }
  if (count == 0) return ZEL_OK;
  if (!buffer) return ZEL_E_POINTER;
  const uint32_t left = m_UncompressedSize - m_Delivered;
  // Keeps output within the stated size: with 100 bytes left, a request for 4096 becomes 100.
  const uint32_t want = count < left ? count : left;
  uint32_t got = 0;
  const ZelResult r = m_Method == XZipFormat::kMethodStored
                          ? ReadStored(static_cast<uint8_t*>(buffer), want, &got)
                          : ReadDeflated(static_cast<uint8_t*>(buffer), want, &got);
  // Counted before the result is checked, so bytes inflated ahead of a fault still show in done
  // and in the position.
  m_Delivered += got;
  if (done) *done = got;
  if (ZelFailed(r)) return r;
  m_Crc = crc32(m_Crc, static_cast<const Bytef*>(buffer), got);
  // The checksum is complete only with the last byte. On a mismatch the final bytes are already in
  // the buffer and counted in done; the result alone tells the caller.
  if (m_Delivered == m_UncompressedSize && m_Crc != m_ExpectedCrc) return Damaged();
  return r;
}

ZelResult XZipStream::Damaged() {
  XZipLogPrint(kZelLogError, "Zip archive: %s is damaged: its CRC-32 is %08lx, the directory says %08x\n", m_Name,
               m_Crc, m_ExpectedCrc);
  EndInflater();
  m_Failed = true;
  return ZEL_E_FAIL;
}

ZelResult XZipStream::ReadStored(uint8_t* out, uint32_t count, uint32_t* done) {
  // Stored bytes map one to one: with data at 1000 and 300 bytes delivered, the next read starts
  // at 1300.
  if (ZelFailed(XZipReadAt(m_Source, m_DataOffset + m_Delivered, out, count)))
    return Fail("cannot be read");
  *done = count;
  return ZEL_OK;
}

// Replaces the whole input buffer, so it must run only when avail_in is 0. An entry of 70000
// compressed bytes arrives as 32768, 32768 and 4464.
ZelResult XZipStream::Refill() {
  if (m_Consumed >= m_CompressedSize) return Fail("ends before its stated size");
  const uint32_t left = m_CompressedSize - m_Consumed;
  const uint32_t n = left < kInputSize ? left : kInputSize;
  if (ZelFailed(XZipReadAt(m_Source, m_DataOffset + m_Consumed, m_Input, n)))
    return Fail("cannot be read");
  m_Consumed += n;
  m_Inflater.next_in = m_Input;
  m_Inflater.avail_in = n;
  return ZEL_OK;
}

ZelResult XZipStream::ReadDeflated(uint8_t* out, uint32_t count, uint32_t* done) {
  m_Inflater.next_out = out;
  m_Inflater.avail_out = count;
  ZelResult result = ZEL_OK;
  while (m_Inflater.avail_out > 0) {
    if (m_Inflater.avail_in == 0) {
      result = Refill();
      if (ZelFailed(result)) break;
    }
    const int z = inflate(&m_Inflater, Z_SYNC_FLUSH);
    if (z == Z_STREAM_END) {
      // The output buffer never reaches past the stated size, so space left means the
      // data ended early.
      if (m_Inflater.avail_out > 0) result = Fail("ends before its stated size");
      break;
    }
    if (z == Z_BUF_ERROR && m_Inflater.avail_in == 0) continue;  // wants more input
    if (z != Z_OK) {
      result = Fail("does not inflate");
      break;
    }
  }
  *done = count - m_Inflater.avail_out;
  // The caller's buffer is valid only during this call, so the inflater keeps no pointer to it.
  m_Inflater.next_out = nullptr;
  m_Inflater.avail_out = 0;
  return result;
}

ZelResult XZipStream::Write(const void*, uint32_t, uint32_t* done) {
  if (done) *done = 0;
  return ZEL_E_NOTIMPL;
}

// Answers where the stream stands but never moves it: after 100 bytes, offset 100 from origin 0
// succeeds and offset 0 does not.
ZelResult XZipStream::Seek(int32_t offset, int32_t origin, uint32_t* previous) {
  if (previous) *previous = m_Delivered;
  switch (origin) {
    case 0:
      return offset >= 0 && static_cast<uint32_t>(offset) == m_Delivered ? ZEL_OK : ZEL_E_NOTIMPL;
    case 1:
      return offset == 0 ? ZEL_OK : ZEL_E_STREAM_SEEKORIGIN;
    case 2:
      return ZEL_E_NOTIMPL;
    default:
      return ZEL_E_STREAM_SEEKORIGIN;
  }
}

ZelResult XZipStream::SetSize(uint32_t) { return ZEL_E_NOTIMPL; }

ZelResult XZipStream::Stat(XStreamStats* out) {
  if (!out) return ZEL_E_POINTER;
  out->size = m_UncompressedSize;
  out->name = nullptr;
  out->type = 2;
  return ZEL_OK;
}
