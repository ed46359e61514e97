// One-call loaders of binary archives: from a file of the default storage or from bytes held in
// memory. Each gives the root with one reference, or an error and a null root.
#pragma once
#include <cstdint>

#include "XBase/IXObjectStream.h"
#include "XBase/IXStream.h"

class ZelClass;

// What a load hands its reader besides the bytes: the class the root must be or derive from
// (an archive whose root is of another class is refused before any object is made), the type
// resolver that finds the classes the archive names, and the hook told of each object read.
// Null members leave the reader's defaults: any root, the object manager, no hook.
struct XArchiveReadOptions {
  ZelClass* expectedRoot = nullptr;
  IXTypeResolver* resolver = nullptr;
  IXObjectInputHook* hook = nullptr;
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
