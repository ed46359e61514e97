/*
 * Wires a file or stream to an XML object reader or writer for the length of one call. Reading by
 * name opens the file and passes its stream on to ZelReadXmlObjectStream, which places a buffer
 * between that stream and the reader. Streams are attached before the transfer and detached after
 * it, whether or not it succeeded.
 */
#include "XXml/ZelXmlObjectFile.h"

#include "XBase/IXStorage.h"
#include "XBase/XBufferedStream.h"
#include "XBase/XFile.h"
#include "XBase/ZelPtr.h"
#include "XXml/XXmlObjectIn.h"
#include "XXml/XXmlObjectOut.h"

ZelResult ZelReadXmlObjectFile(const char* name, IXSerializable** root, ZelClass* expectedRoot) {
  if (!root) return ZEL_E_POINTER;
  *root = nullptr;
  XFile file;
  ZelResult r = file.Open(name, kXStorageRead);
  if (r < 0) return r;
  return ZelReadXmlObjectStream(file.GetStream(), root, expectedRoot);
}

ZelResult ZelReadXmlObjectStream(IXStream* stream, IXSerializable** root, ZelClass* expectedRoot) {
  if (!root) return ZEL_E_POINTER;
  *root = nullptr;
  if (!stream) return ZEL_E_POINTER;
  // The reader rewinds for its second pass: the buffer keeps that cheap on any file stream.
  ZelIUnknown* createdBuffer = XBufferedStream::StaticClass()->CreateInstance();
  ZelIUnknown* createdReader = XXmlObjectIn::StaticClass()->CreateInstance();
  ZelPtr<XBufferedStream> buffered(createdBuffer ? static_cast<XBufferedStream*>(static_cast<IXStream*>(createdBuffer))
                                                 : nullptr);
  ZelPtr<XXmlObjectIn> reader(
      createdReader ? static_cast<XXmlObjectIn*>(static_cast<IXObjectInputStream*>(createdReader)) : nullptr);
  // Both objects are needed, so the caller's stream is not touched until both exist.
  if (!buffered || !reader) return ZEL_E_FAIL;
  buffered->SetStream(stream);
  // The expected class has to be set before ReadObject, which takes no such argument.
  reader->SetExpectedRootClass(expectedRoot);
  reader->SetStream(buffered.Get());
  const ZelResult r = reader->ReadObject(root, nullptr);
  // Detaching runs from the reader back to the buffer, so the reader lets go of the buffer before
  // the buffer lets go of the caller's stream.
  reader->SetStream(nullptr);
  buffered->SetStream(nullptr);
  return r;
}

ZelResult ZelWriteXmlObjectFile(const char* name, IXSerializable* object) {
  XFile file;
  ZelResult r = file.Open(name, kXStorageWrite);
  if (r < 0) return r;
  ZelIUnknown* created = XXmlObjectOut::StaticClass()->CreateInstance();
  ZelPtr<XXmlObjectOut> writer(created ? static_cast<XXmlObjectOut*>(static_cast<IXXmlObjectOutputStream*>(created))
                                       : nullptr);
  if (!writer) return ZEL_E_FAIL;
  writer->SetStream(file.GetStream());
  r = writer->WriteObject(object, nullptr, false);
  writer->SetStream(nullptr);
  // The file is closed explicitly so that a failure to close reaches the caller; after a failed
  // write, the write's own error is returned instead.
  if (r >= 0) r = file.Close();
  return r;
}
