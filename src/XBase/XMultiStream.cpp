/*
 * Passes each write on to the listed streams in turn, on the caller's thread and without a buffer
 * of its own. Adding a stream takes a reference that removing it, or the destructor, gives back.
 */
#include "XBase/XMultiStream.h"

#include "XBase/XBaseUnit.h"
#include "XBase/ZelClass.h"

ZEL_CLASS_RECORD(XMultiStream, "XMultiStream", CLSID_XMultiStream, &g_XBaseUnit, 0);
ZelClass XMultiStream::s_Class(&s_XMultiStream_Record, nullptr, &ZelFactory<XMultiStream>,
                               kZelCategoryPlain, nullptr);

ZEL_BEGIN_INTERFACE_MAP(XMultiStream)
ZEL_INTERFACE_ENTRY(IXStream)
ZEL_INTERFACE_ENTRY_IID(IID_IXSequentialStream, IXStream)
ZEL_END_INTERFACE_MAP()

XMultiStream* XMultiStream::CreateInstance() {
  return static_cast<XMultiStream*>(
      static_cast<IXStream*>(ZelFactory<XMultiStream>(&s_Class)));
}

XMultiStream::~XMultiStream() { RemoveAllStreams(); }

ZelResult XMultiStream::AddStream(IXSequentialStream* stream) {
  // Listing itself would make Write call itself without end.
  if (!stream || stream == static_cast<IXSequentialStream*>(this)) return ZEL_E_FAIL;
  stream->AddRef();
  m_Streams.push_back(stream);
  return ZEL_OK;
}

ZelResult XMultiStream::RemoveStream(IXSequentialStream* stream) {
  if (!stream || stream == static_cast<IXSequentialStream*>(this)) return ZEL_E_FAIL;
  for (auto it = m_Streams.begin(); it != m_Streams.end(); ++it) {
    if (*it == stream) {
      // Erasing invalidates the iterator, so the loop must be left at once.
      m_Streams.erase(it);
      stream->Release();
      return ZEL_OK;
    }
  }
  return ZEL_E_FAIL;
}

ZelResult XMultiStream::RemoveAllStreams() {
  std::vector<IXSequentialStream*> old;
  // The list is emptied before any release, so a stream whose destruction calls back here finds no
  // half-released entries.
  old.swap(m_Streams);
  for (IXSequentialStream* s : old) s->Release();
  return ZEL_OK;
}

ZelResult XMultiStream::Write(const void* buffer, uint32_t count, uint32_t* done) {
  // With no target every byte is swallowed.
  if (done && m_Streams.empty()) *done = count;
  // done ends up with the last stream's count. After a failure the earlier streams keep the data
  // and the later ones never see it. A target must not add or remove streams here while being
  // written to, as that would invalidate this loop.
  for (IXSequentialStream* s : m_Streams) {
    ZelResult r = s->Write(buffer, count, done);
    if (r < 0) return r;
  }
  return ZEL_OK;
}

ZelResult XMultiStream::Read(void*, uint32_t, uint32_t* done) {
  if (done) *done = 0;
  return ZEL_E_NOTIMPL;
}
