// One-call reading and writing of XML object archives as files of the default storage.
#pragma once
#include "XBase/IXObjectStream.h"

class ZelClass;

// Reads the document's root object (one reference), or gives the open failure or 0x80000008
// and a null root. expectedRoot (optional): the class the root must be or derive from.
ZelResult ZelReadXmlObjectFile(const char* name, IXSerializable** root, ZelClass* expectedRoot = nullptr);
// The same from a stream the caller opened (for names from outside data, opened confined).
ZelResult ZelReadXmlObjectStream(IXStream* stream, IXSerializable** root, ZelClass* expectedRoot = nullptr);
// Writes the graph rooted at object as a document.
ZelResult ZelWriteXmlObjectFile(const char* name, IXSerializable* object);
