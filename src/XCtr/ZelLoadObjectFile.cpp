#include "XCtr/ZelLoadObjectFile.h"

#include "XBase/XBufferedStream.h"
#include "XBase/XFile.h"
#include "XBase/XMemoryStream.h"
#include "XBase/ZelPtr.h"
#include "XBase/ZelSettings.h"
#include "XCtr/XBinaryObjectIn.h"

namespace {
constexpr uint32_t kOpenForReading = 1;

XBufferedStream* NewBufferedStream() {
  ZelIUnknown* created = XBufferedStream::StaticClass()->CreateInstance();
  return created ? static_cast<XBufferedStream*>(static_cast<IXStream*>(created)) : nullptr;
}

XBinaryObjectIn* NewReader() {
  ZelIUnknown* created = XBinaryObjectIn::StaticClass()->CreateInstance();
  return created ? static_cast<XBinaryObjectIn*>(static_cast<IXObjectInputStream*>(created)) : nullptr;
}

// One reader per archive: a reader that failed stays busy and is let go.
ZelResult ReadArchive(IXStream* stream, IXSerializable** root, const XArchiveReadOptions& options) {
  ZelPtr<XBinaryObjectIn> reader(NewReader());
  if (!reader) return ZEL_E_FAIL;
  reader->SetExpectedRootClass(options.expectedRoot);
  if (options.resolver) reader->SetTypeResolver(options.resolver);
  if (options.hook) reader->SetInputHook(options.hook);
  reader->SetStream(stream);
  ZelResult r = reader->ReadObject(root, nullptr);
  if (r >= 0) reader->SetStream(nullptr);
  return r;
}

// Through a read-ahead buffer unless the settings say otherwise.
ZelResult LoadFromStream(IXStream* stream, IXSerializable** root, const XArchiveReadOptions& options) {
  if (!root) return ZEL_E_POINTER;
  *root = nullptr;
  if (!stream) return ZEL_E_POINTER;
  uint32_t buffering = 0xFFFFFFFFu;  // read ahead unless the settings say otherwise
  ZelGetSetting("ZEL.FileBuffering", buffering);
  ZelPtr<XBufferedStream> buffered;
  if (buffering != 0) {
    buffered = NewBufferedStream();
    if (!buffered) return ZEL_E_FAIL;
    buffered->SetStream(stream);
    stream = buffered.Get();
  }
  const ZelResult r = ReadArchive(stream, root, options);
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
  XFile file;
  ZelResult r = file.Open(name, kOpenForReading);
  if (r < 0) return r;
  return LoadFromStream(file.GetStream(), root, options);
}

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
  if (!buffer && length) return ZEL_E_POINTER;
  ZelPtr<XMemoryStream> source(ZelCreateMemoryStreamFromData(buffer, length));
  ZelPtr<XBufferedStream> buffered(NewBufferedStream());
  if (!source || !buffered) return ZEL_E_FAIL;
  buffered->SetStream(source.Get());
  ZelResult r = ReadArchive(buffered.Get(), root, options);
  buffered->SetStream(nullptr);
  return r;
}
