// The stream of one zip entry: stored entries are copied from the archive, deflated ones
// inflated straight into the caller's buffer. It reads forward only. Streams of one archive
// share its byte stream and each moves it to its own place before every read of it, so they
// can be read interleaved.
#pragma once
#include <zlib.h>

#include <cstdint>

#include "XBase/IXStream.h"
#include "XBase/ZelObject.h"

class XZipArchive;
struct XZipEntry;

class XZipStream : public ZelObject<IXStream, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XZipStream)

 public:
  // Compressed input is read from the archive in pieces of this many bytes.
  static constexpr uint32_t kInputSize = 32768;

  // A new stream with a count of 0, not yet on an entry.
  static XZipStream* CreateInstance();
  ~XZipStream() override;

  // Puts the stream on entry, whose data starts at dataOffset of the archive's byte stream.
  // 0x80000008 when the inflater cannot be set up.
  ZelResult Start(XZipArchive* archive, const XZipEntry& entry, uint32_t dataOffset);

  // Delivers at most the entry's stated size. After the last byte: 0 bytes and 0x90000001.
  // Data that cannot be read, does not inflate, or ends before the stated size gives
  // 0x80000008 (done counts the bytes written before the fault) and the stream delivers
  // nothing more. The bytes are checked against the entry's CRC-32 as they pass: the read
  // that completes an entry whose bytes do not match fails the same way (logged).
  ZelResult Read(void* buffer, uint32_t count, uint32_t* done) override;
  ZelResult Write(const void* buffer, uint32_t count, uint32_t* done) override;
  // The stream cannot move: previous receives the bytes delivered so far; a seek to there
  // from the start, or by 0 from the current position, succeeds.
  ZelResult Seek(int32_t offset, int32_t origin, uint32_t* previous) override;
  ZelResult SetSize(uint32_t size) override;
  ZelResult Stat(XStreamStats* out) override;

  uint32_t GetDelivered() const { return m_Delivered; }

 private:
  XZipStream() = default;

  ZelResult ReadStored(uint8_t* out, uint32_t count, uint32_t* done);
  ZelResult ReadDeflated(uint8_t* out, uint32_t count, uint32_t* done);
  // Fills the input buffer with the next piece of compressed data.
  ZelResult Refill();
  ZelResult Fail(const char* why);
  // The entry's bytes do not match the directory's CRC-32: logged, and the stream fails.
  ZelResult Damaged();
  void EndInflater();

  XZipArchive* m_Archive = nullptr;  // counted
  IXStream* m_Source = nullptr;      // the archive's byte stream, counted
  const char* m_Name = "";           // the entry's name, kept by the archive
  uint32_t m_DataOffset = 0;
  uint32_t m_CompressedSize = 0;
  uint32_t m_UncompressedSize = 0;
  uint32_t m_Delivered = 0;
  uint32_t m_Consumed = 0;  // compressed bytes taken from the archive so far
  uint32_t m_ExpectedCrc = 0;
  uLong m_Crc = 0;          // CRC-32 of the bytes delivered so far
  uint16_t m_Method = 0;
  bool m_InflaterOpen = false;
  bool m_Failed = false;
  z_stream m_Inflater{};
  uint8_t m_Input[kInputSize];
};
