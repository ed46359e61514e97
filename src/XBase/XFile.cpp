/*
 * Holds at most one counted stream and passes the stream calls on to it. Each open drops the old
 * stream first, then lets a storage fill m_Stream; Close and the destructor give that reference
 * back. With no stream, the forwarding calls just return an error.
 */
#include "XBase/XFile.h"

ZEL_BEGIN_INTERFACE_MAP(XFile)
ZEL_INTERFACE_ENTRY(IXExtendedStream)
ZEL_INTERFACE_ENTRY_IID(IID_IXStream, IXExtendedStream)
ZEL_INTERFACE_ENTRY_IID(IID_IXSequentialStream, IXExtendedStream)
ZEL_END_INTERFACE_MAP()

XFile::~XFile() {
  if (m_Stream) m_Stream->Release();
}

ZelResult XFile::Open(const char* name, uint32_t mode) {
  // The storage writes straight into m_Stream, so a reference still held there would be lost. A
  // failed open therefore leaves the earlier stream closed too.
  Close();
  IXStorage* storage = GetDefaultStorage();
  if (!storage) return ZEL_E_FAIL;
  return storage->OpenStream(name, mode, &m_Stream);
}

ZelResult XFile::OpenConfined(const char* name, uint32_t mode) { return OpenConfined(nullptr, name, mode); }

ZelResult XFile::OpenConfined(IXStorage* storage, const char* name, uint32_t mode) {
  Close();
  if (!storage) storage = GetDefaultStorage();
  if (!storage) return ZEL_E_FAIL;
  return ZelOpenConfinedStream(storage, name, mode, &m_Stream);
}

ZelResult XFile::Close() {
  if (!m_Stream) return ZEL_E_FAIL;
  IXStream* s = m_Stream;
  // Cleared before Release, so code run by the stream's teardown already finds this object closed.
  m_Stream = nullptr;
  s->Release();
  return ZEL_OK;
}

ZelResult XFile::Read(void* buffer, uint32_t count, uint32_t* done) {
  if (!m_Stream) {
    if (done) *done = 0;
    return ZEL_E_FAIL;
  }
  return m_Stream->Read(buffer, count, done);
}

ZelResult XFile::Write(const void* buffer, uint32_t count, uint32_t* done) {
  if (!m_Stream) {
    if (done) *done = 0;
    return ZEL_E_FAIL;
  }
  return m_Stream->Write(buffer, count, done);
}

ZelResult XFile::Seek(int32_t offset, int32_t origin, uint32_t* previous) {
  return m_Stream ? m_Stream->Seek(offset, origin, previous) : ZEL_E_FAIL;
}

ZelResult XFile::SetSize(uint32_t size) { return m_Stream ? m_Stream->SetSize(size) : ZEL_E_FAIL; }

ZelResult XFile::Stat(XStreamStats* out) { return m_Stream ? m_Stream->Stat(out) : ZEL_E_FAIL; }

ZelResult XFile::Flush() {
  if (!m_Stream) return ZEL_E_FAIL;
  IXExtendedStream* ext = nullptr;
  // m_Stream is a plain IXStream, so it is asked for the interface that has Flush; the reference
  // gained is returned below.
  if (m_Stream->QueryInterface(IID_IXExtendedStream, reinterpret_cast<void**>(&ext)) < 0 || !ext)
    return ZEL_E_NOTIMPL;
  ZelResult r = ext->Flush();
  ext->Release();
  return r;
}
