/*
 * Loads an object graph from a binary archive by chaining a byte source, usually a read-ahead
 * buffer, and a reader. Streams and memory are read in one go by ReadArchive, while files go
 * through XArchiveFileLoad, which keeps the chain alive between calls: Begin, then Step until
 * done, then Finish. Both routes configure the reader in SetUpReader and use a new reader for each
 * archive. The caller's root is nulled before any reading, so a load that fails early leaves no
 * stale pointer.
 */
#include "XCtr/ZelLoadObjectFile.h"

#include <utility>

#include "XBase/XBufferedStream.h"
#include "XBase/XFile.h"
#include "XBase/XIPhoneStream.h"
#include "XBase/XMemoryStream.h"
#include "XBase/ZelPtr.h"
#include "XBase/ZelSettings.h"
#include "XCtr/XBinaryObjectIn.h"
#include "XCtr/XKeptArchiveArrays.h"

namespace {
constexpr uint32_t kOpenForReading = 1;

// The casts are unchecked and rely on CreateInstance returning the object through its IXStream
// side. No reference is added here; Begin adds its own.
XBufferedStream* NewBufferedStream() {
  ZelIUnknown* created = XBufferedStream::StaticClass()->CreateInstance();
  return created ? static_cast<XBufferedStream*>(static_cast<IXStream*>(created)) : nullptr;
}

XBinaryObjectIn* NewReader() {
  ZelIUnknown* created = XBinaryObjectIn::StaticClass()->CreateInstance();
  return created ? static_cast<XBinaryObjectIn*>(static_cast<IXObjectInputStream*>(created)) : nullptr;
}

// The archive's options given to a reader, which then reads from the stream.
void SetUpReader(XBinaryObjectIn& reader, IXStream* stream, const XArchiveReadOptions& options) {
  reader.SetExpectedRootClass(options.expectedRoot);
  if (options.resolver) reader.SetTypeResolver(options.resolver);
  if (options.hook) reader.SetInputHook(options.hook);
  reader.SetStream(stream);
}

// Files are read through a read-ahead buffer unless the settings say otherwise.
bool FileBufferingWanted() {
  uint32_t buffering = 0xFFFFFFFFu;
  ZelGetSetting("ZEL.FileBuffering", buffering);
  return buffering != 0;
}

// One reader per archive: a reader that failed stays busy and is let go.
ZelResult ReadArchive(IXStream* stream, IXSerializable** root, const XArchiveReadOptions& options) {
  ZelPtr<XBinaryObjectIn> reader(NewReader());
  if (!reader) return ZEL_E_FAIL;
  SetUpReader(*reader, stream, options);
  ZelResult r = reader->ReadObject(root, nullptr);
  // Only a reader that finished is detached. A failed one still has its stream when it is released
  // on return, so the stream must outlive this call.
  if (r >= 0) reader->SetStream(nullptr);
  return r;
}

// Through a read-ahead buffer unless the settings say otherwise.
ZelResult LoadFromStream(IXStream* stream, IXSerializable** root, const XArchiveReadOptions& options) {
  if (!root) return ZEL_E_POINTER;
  *root = nullptr;
  if (!stream) return ZEL_E_POINTER;
  ZelPtr<XBufferedStream> buffered;
  if (FileBufferingWanted()) {
    buffered = NewBufferedStream();
    if (!buffered) return ZEL_E_FAIL;
    buffered->SetStream(stream);
    stream = buffered.Get();
  }
  const ZelResult r = ReadArchive(stream, root, options);
  // Done after a failure too, so the buffer lets go of the caller's stream before it goes away
  // itself.
  if (buffered) buffered->SetStream(nullptr);
  return r;
}
}  // namespace

ZelResult ZelLoadObjectFile(const char* name, IXSerializable** root, ZelClass* expectedRoot) {
  XArchiveReadOptions options;
  options.expectedRoot = expectedRoot;
  return ZelLoadObjectFile(name, root, options);
}

ZelResult ZelLoadObjectFile(const char* name, IXSerializable** root, const XArchiveReadOptions& options) {
  if (!root) return ZEL_E_POINTER;
  *root = nullptr;
  XArchiveFileLoad load;
  ZelResult r = load.Begin(name, options);
  bool done = false;
  // The unbounded step reads all objects at once, so done needs no check before Finish.
  if (r >= 0) r = load.Step(UINT64_MAX, &done);
  return r < 0 ? r : load.Finish(root);
}

// ---- A load in parts ------------------------------------------------------------------------

XArchiveFileLoad::XArchiveFileLoad() = default;
XArchiveFileLoad::~XArchiveFileLoad() { Close(); }

// Can run repeatedly and on a half-built chain: members that are null are skipped, and each one
// dropped is nulled. The file goes last because the others read from its stream.
void XArchiveFileLoad::Close() {
  // The reader first: a busy one lets go of its objects; then the streams under it.
  if (XBinaryObjectIn* reader = std::exchange(m_Reader, nullptr)) reader->Release();
  if (XBufferedStream* buffered = std::exchange(m_Buffered, nullptr)) {
    buffered->SetStream(nullptr);
    buffered->Release();
  }
  m_File.reset();
}

ZelResult XArchiveFileLoad::Begin(const char* name, const XArchiveReadOptions& options) {
  Close();
  m_File = std::make_unique<XFile>();
  ZelResult r = m_File->Open(name, kOpenForReading);
  if (r < 0) {
    Close();
    return r;
  }
  // As LoadFromStream: through a read-ahead buffer unless the settings say otherwise.
  IXStream* stream = m_File->GetStream();
  if (FileBufferingWanted()) {
    // The member is assigned before the test, so on failure it is null and Close skips it. The
    // reader below follows the same pattern.
    if (!(m_Buffered = NewBufferedStream())) {
      Close();
      return ZEL_E_FAIL;
    }
    m_Buffered->AddRef();
    m_Buffered->SetStream(stream);
    stream = m_Buffered;
  }
  if (!(m_Reader = NewReader())) {
    Close();
    return ZEL_E_FAIL;
  }
  m_Reader->AddRef();
  SetUpReader(*m_Reader, stream, options);
  if (options.keepLargeArrays) {
    // The key needs a path and a descriptor, so other stream types load without keeping arrays.
    // The file's stream is asked for again because the local one may be the buffer by now.
    if (auto* file = dynamic_cast<XIPhoneStream*>(m_File->GetStream()))
      m_Reader->SetKeptArrayFile(XKeptArchiveArrays::FileKey(file->GetPath().c_str(), file->GetDescriptor()));
  }
  if ((r = m_Reader->BeginArchive()) < 0) Close();
  return r;
}

// A failure closes the whole chain, so the real error comes back once and later calls give
// ZEL_E_FAIL. *done is cleared first, so it is never left stale from an earlier call.
ZelResult XArchiveFileLoad::Step(uint64_t bytes, bool* done) {
  if (done) *done = false;
  if (!m_Reader) return ZEL_E_FAIL;
  const ZelResult r = m_Reader->ReadSomeObjects(bytes, done);
  if (r < 0) Close();
  return r;
}

// The load ends here whether or not the reader succeeds; a second Finish gives ZEL_E_FAIL and a
// null root.
ZelResult XArchiveFileLoad::Finish(IXSerializable** root) {
  if (!root) return ZEL_E_POINTER;
  *root = nullptr;
  if (!m_Reader) return ZEL_E_FAIL;
  ZelResult r = m_Reader->FinishArchive(root);
  if (r >= 0) m_Reader->SetStream(nullptr);
  Close();
  return r;
}

uint64_t XArchiveFileLoad::GetRemainingBytes() const { return m_Reader ? m_Reader->GetRemainingBytes() : 0; }

ZelResult ZelLoadObjectFromStream(IXStream* stream, IXSerializable** root, ZelClass* expectedRoot) {
  XArchiveReadOptions options;
  options.expectedRoot = expectedRoot;
  return LoadFromStream(stream, root, options);
}


ZelResult ZelLoadObjectFromMemory(const void* buffer, uint32_t length, IXSerializable** root,
                                  ZelClass* expectedRoot) {
  XArchiveReadOptions options;
  options.expectedRoot = expectedRoot;
  return ZelLoadObjectFromMemory(buffer, length, root, options);
}

ZelResult ZelLoadObjectFromMemory(const void* buffer, uint32_t length, IXSerializable** root,
                                  const XArchiveReadOptions& options) {
  if (!root) return ZEL_E_POINTER;
  *root = nullptr;
  // A null buffer is refused only with a nonzero length; with length 0 the outcome is left to the
  // calls below.
  if (!buffer && length) return ZEL_E_POINTER;
  // Declared before the buffer, so it is destroyed after it. This path buffers without asking the
  // setting.
  ZelPtr<XMemoryStream> source(ZelCreateMemoryStreamFromData(buffer, length));
  ZelPtr<XBufferedStream> buffered(NewBufferedStream());
  if (!source || !buffered) return ZEL_E_FAIL;
  buffered->SetStream(source.Get());
  ZelResult r = ReadArchive(buffered.Get(), root, options);
  buffered->SetStream(nullptr);
  return r;
}
