// One-call loaders of binary archives: from a file of the default storage or from bytes held in
// memory. Each gives the root with one reference, or an error and a null root.
#pragma once
#include <cstdint>

#include <memory>

#include "XBase/IXObjectStream.h"
#include "XBase/IXStream.h"

class ZelClass;
class XBinaryObjectIn;
class XBufferedStream;
class XFile;

// What a load hands its reader besides the bytes: the class the root must be or derive from
// (an archive whose root is of another class is refused before any object is made), the type
// resolver that finds the classes the archive names, and the hook told of each object read.
// Null members leave the reader's defaults: any root, the object manager, no hook.
struct XArchiveReadOptions {
  ZelClass* expectedRoot = nullptr;
  IXTypeResolver* resolver = nullptr;
  IXObjectInputHook* hook = nullptr;
  // Large byte arrays of the file are kept for later loads of the same file, and taken from
  // earlier ones, while XKeptArchiveArrays is switched on (file loads only).
  bool keepLargeArrays = false;
};

// expectedRoot (optional): the class the root must be or derive from; an archive whose root is
// of another class is refused before any object is made.
ZelResult ZelLoadObjectFile(const char* name, IXSerializable** root, ZelClass* expectedRoot = nullptr);
// Reads from a stream the caller has opened (through a confined open, say), from its current
// position, buffered unless the settings say otherwise.
ZelResult ZelLoadObjectFromStream(IXStream* stream, IXSerializable** root, ZelClass* expectedRoot = nullptr);
// Reads from a copy of the bytes.
ZelResult ZelLoadObjectFromMemory(const void* buffer, uint32_t length, IXSerializable** root,
                                  ZelClass* expectedRoot = nullptr);
// The same with the reader's options.
ZelResult ZelLoadObjectFile(const char* name, IXSerializable** root, const XArchiveReadOptions& options);
ZelResult ZelLoadObjectFromMemory(const void* buffer, uint32_t length, IXSerializable** root,
                                  const XArchiveReadOptions& options);

// A file's archive read in parts, for a load spread over several calls (ticks): Begin opens the
// file and reads its head, each Step reads on for about `bytes` of it (whole objects) and sets
// *done after the last object, Finish hands over the root. The result is ZelLoadObjectFile's:
// that function is Begin, one unbounded Step and Finish. A failure leaves nothing of the
// archive alive; the load is then over (a later Step or Finish fails too).
class XArchiveFileLoad {
 public:
  XArchiveFileLoad();
  ~XArchiveFileLoad();
  XArchiveFileLoad(const XArchiveFileLoad&) = delete;
  XArchiveFileLoad& operator=(const XArchiveFileLoad&) = delete;

  ZelResult Begin(const char* name, const XArchiveReadOptions& options);
  ZelResult Step(uint64_t bytes, bool* done);
  ZelResult Finish(IXSerializable** root);
  // The file's bytes not read yet (0 before Begin and after a failure).
  uint64_t GetRemainingBytes() const;

 private:
  void Close();

  std::unique_ptr<XFile> m_File;
  XBufferedStream* m_Buffered = nullptr;  // counted
  XBinaryObjectIn* m_Reader = nullptr;    // counted
};
