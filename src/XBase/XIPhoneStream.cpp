#include "XBase/XIPhoneStream.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>

#include "XBase/XLog.h"

ZEL_BEGIN_INTERFACE_MAP(XIPhoneStream)
ZEL_INTERFACE_ENTRY(IXExtendedStream)
ZEL_INTERFACE_ENTRY_IID(IID_IXStream, IXExtendedStream)
ZEL_INTERFACE_ENTRY_IID(IID_IXSequentialStream, IXExtendedStream)
ZEL_END_INTERFACE_MAP()

XIPhoneStream* XIPhoneStream::CreateInstance() {
  return new (ZelAlloc(sizeof(XIPhoneStream))) XIPhoneStream();
}

XIPhoneStream::~XIPhoneStream() {
  CloseFile();
  if (m_Storage) m_Storage->Release();
}

void XIPhoneStream::SetStorage(IXStorage* storage) {
  if (storage) storage->AddRef();
  if (m_Storage) m_Storage->Release();
  m_Storage = storage;
}

void XIPhoneStream::CloseFile() {
  m_ReadOnly = false;
  m_KnownSize = 0;
  DropReadBuffer();
  if (!m_File) return;
  std::fclose(m_File);
  m_File = nullptr;
  if (m_OnClose) m_OnClose(m_Path.c_str());
}

ZelResult XIPhoneStream::Open(const char* path, uint32_t mode, XStorageObserverFn open,
                              XStorageObserverFn close) {
  CloseFile();
  char cmode[4];
  int n = 0;
  if (mode & kXStorageRead) cmode[n++] = 'r';
  if (mode & kXStorageAppend)
    cmode[n++] = 'a';
  else if (mode & kXStorageWrite)
    cmode[n++] = 'w';
  cmode[n++] = 'b';
  cmode[n] = 0;
  m_File = (path && *path) ? std::fopen(path, cmode) : nullptr;
  if (!m_File) return ZEL_E_STREAM_OPEN;
  long at = std::ftell(m_File);
  m_Position = at > 0 ? static_cast<uint32_t>(at) : 0;
  m_Last = LastOp::None;
  m_ReadOnly = (mode & kXStorageRead) && !(mode & (kXStorageWrite | kXStorageAppend));
  m_Path = path;
  m_OnOpen = open;
  m_OnClose = close;
  if (m_OnOpen) m_OnOpen(m_Path.c_str());
  return ZEL_OK;
}

bool XIPhoneStream::ChangeDirection(LastOp next) {
  const LastOp other = next == LastOp::Read ? LastOp::Write : LastOp::Read;
  if (m_Last != other) return true;
  if (std::fseek(m_File, 0, SEEK_CUR) != 0) return false;
  m_Last = LastOp::None;
  return true;
}

void XIPhoneStream::DropReadBuffer() {
  m_BufferStart = 0;
  m_BufferBytes = 0;
  m_NextFill = kMinFill;
}

// The C file is opened but not read from: its descriptor is read at the stream's own position
// (pread), which a seek only sets. Positions are 32-bit: nothing past 4 GiB is read.
ZelResult XIPhoneStream::ReadBuffered(void* buffer, uint32_t count, uint32_t* done) {
  const int fd = fileno(m_File);
  auto* out = static_cast<uint8_t*>(buffer);
  uint32_t got = 0;
  while (got < count) {
    const uint32_t want = std::min(count - got, UINT32_MAX - m_Position);
    if (want == 0) break;
    if (m_Position >= m_BufferStart && m_Position - m_BufferStart < m_BufferBytes) {
      const uint32_t n = std::min(want, m_BufferBytes - (m_Position - m_BufferStart));
      std::memcpy(out + got, m_Buffer.get() + (m_Position - m_BufferStart), n);
      got += n;
      m_Position += n;
      continue;
    }
    // A fill that goes on from the last one grows; one after a seek starts small again.
    const bool follows = m_BufferBytes > 0 && m_Position == m_BufferStart + m_BufferBytes;
    const uint32_t fill = follows ? std::min(m_NextFill * 2, kMaxFill) : kMinFill;
    // A read as large as a fill goes straight to the caller's bytes.
    const bool direct = want >= fill;
    if (!direct && !m_Buffer) m_Buffer = std::make_unique_for_overwrite<uint8_t[]>(kMaxFill);
    uint8_t* to = direct ? out + got : m_Buffer.get();
    const uint32_t ask = direct ? want : std::min(fill, UINT32_MAX - m_Position);
    const ssize_t n = pread(fd, to, ask, static_cast<off_t>(m_Position));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // the end of the file, or an error: a short read
    if (direct) {
      got += static_cast<uint32_t>(n);
      m_Position += static_cast<uint32_t>(n);
      DropReadBuffer();
    } else {
      m_BufferStart = m_Position;
      m_BufferBytes = static_cast<uint32_t>(n);
      m_NextFill = fill;
    }
    m_KnownSize = std::max(m_KnownSize, m_Position + (direct ? 0u : static_cast<uint32_t>(n)));
  }
  if (done) *done = got;
  return (got == 0 && count != 0) ? ZEL_E_STREAM_NODATA : ZEL_OK;
}

ZelResult XIPhoneStream::Read(void* buffer, uint32_t count, uint32_t* done) {
  if (m_File && m_ReadOnly) return ReadBuffered(buffer, count, done);
  size_t got = 0;
  if (m_File) {
    if (!ChangeDirection(LastOp::Read)) {
      if (done) *done = 0;
      return ZEL_E_FAIL;
    }
    got = std::fread(buffer, 1, count, m_File);
    if (got == count) {
      m_Position += count;
    } else {
      long at = std::ftell(m_File);
      m_Position = at > 0 ? static_cast<uint32_t>(at) : 0;
    }
    m_Last = LastOp::Read;
  }
  if (done) *done = static_cast<uint32_t>(got);
  return (got == 0 && count != 0) ? ZEL_E_STREAM_NODATA : ZEL_OK;
}

ZelResult XIPhoneStream::Write(const void* buffer, uint32_t count, uint32_t* done) {
  if (done) *done = 0;
  if (!m_File) return count ? ZEL_E_FAIL : ZEL_OK;
  if (!ChangeDirection(LastOp::Write)) return ZEL_E_FAIL;
  size_t put = std::fwrite(buffer, 1, count, m_File);
  if (put == count) {
    m_Position += count;
  } else {
    long at = std::ftell(m_File);
    m_Position = at > 0 ? static_cast<uint32_t>(at) : 0;
  }
  m_Last = LastOp::Write;
  if (done) *done = static_cast<uint32_t>(put);
  // Fewer bytes than asked (a full disk) loses data: that is a failure, not a success.
  return put == count ? ZEL_OK : ZEL_E_FAIL;
}

bool XIPhoneStream::CurrentSize(uint32_t& size) {
  // Bytes still in the C library's buffer are part of the file's size.
  if (m_Last == LastOp::Write && std::fflush(m_File) != 0) return false;
  struct stat st {};
  if (fstat(fileno(m_File), &st) != 0 || st.st_size < 0) return false;
  // Sizes and positions are 32-bit: a file of 4 GiB or more cannot be addressed, and a size
  // cut to 32 bits would make its readers see a small file that is not there.
  if (static_cast<uint64_t>(st.st_size) > UINT32_MAX) {
    ZelLogPrint(kZelLogEngine, kZelLogError, "%s is %lld bytes: files of 4 GiB or more cannot be read\n",
                m_Path.c_str(), static_cast<long long>(st.st_size));
    return false;
  }
  size = static_cast<uint32_t>(st.st_size);
  return true;
}

ZelResult XIPhoneStream::Seek(int32_t offset, int32_t origin, uint32_t* previous) {
  if (previous) *previous = m_Position;
  if (origin < 0 || origin > 2) return ZEL_E_STREAM_SEEKORIGIN;
  if (!m_File) return ZEL_E_FAIL;
  if (origin == 1 && offset == 0) return ZEL_OK;
  if (origin == 0 && offset >= 0 && static_cast<uint32_t>(offset) == m_Position) return ZEL_OK;
  if (m_ReadOnly) return SeekReading(offset, origin);
  uint32_t size = 0;
  if (!CurrentSize(size)) return ZEL_E_STREAM_SEEKRANGE;
  int64_t target = offset;
  if (origin == 1) target += m_Position;
  if (origin == 2) target += size;
  // A C file would accept a position past its end; for a reader that is a failed seek.
  bool ok = target >= 0 && target <= static_cast<int64_t>(size) &&
            std::fseek(m_File, static_cast<long>(target), SEEK_SET) == 0;
  m_Last = LastOp::None;
  if (!ok) {
    long at = std::ftell(m_File);
    m_Position = at > 0 ? static_cast<uint32_t>(at) : 0;
    return ZEL_E_STREAM_SEEKRANGE;
  }
  m_Position = static_cast<uint32_t>(target);
  return ZEL_OK;
}

// Sets the reading position: the file is looked at only for a place past the size it was last
// seen to have, or for one counted from its end.
ZelResult XIPhoneStream::SeekReading(int32_t offset, int32_t origin) {
  int64_t target = offset;
  if (origin == 1) target += m_Position;
  if (origin == 2 || target > static_cast<int64_t>(m_KnownSize)) {
    uint32_t size = 0;
    if (!CurrentSize(size)) return ZEL_E_STREAM_SEEKRANGE;
    m_KnownSize = size;
    if (origin == 2) target += size;
  }
  // A C file would accept a position past its end; for a reader that is a failed seek.
  if (target < 0 || target > static_cast<int64_t>(m_KnownSize)) return ZEL_E_STREAM_SEEKRANGE;
  m_Position = static_cast<uint32_t>(target);
  return ZEL_OK;
}

ZelResult XIPhoneStream::SetSize(uint32_t) { return ZEL_OK; }

ZelResult XIPhoneStream::Stat(XStreamStats* out) {
  if (!out) return ZEL_E_POINTER;
  uint32_t size = 0;
  out->name = nullptr;
  out->type = 2;
  if (m_File && !CurrentSize(size)) {
    out->size = 0;
    return ZEL_E_FAIL;
  }
  out->size = size;
  if (m_ReadOnly) m_KnownSize = size;
  return ZEL_OK;
}

ZelResult XIPhoneStream::Flush() {
  if (!m_File) return ZEL_E_FAIL;
  return std::fflush(m_File) == 0 ? ZEL_OK : ZEL_E_FAIL;
}
