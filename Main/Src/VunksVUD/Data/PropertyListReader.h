// Reads a property list in the XML format (<plist version="1.0"> holding one value) from
// outside bytes. Bounded: the input size, the nesting depth and the element count are capped,
// entity declarations and internal DTD subsets are refused, and every failure answers a result
// code with a log line naming what was wrong; the output is then left empty.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "VunksVUD/Data/PlistValue.h"
#include "XBase/ZelResult.h"

class PropertyListReader {
 public:
  static constexpr size_t kMaxInputBytes = 8u * 1024u * 1024u;
  static constexpr uint32_t kMaxDepth = 32;          // nested dictionaries and arrays
  static constexpr uint32_t kMaxElements = 1u << 20;  // every element of the document

  // ZEL_OK with the root value in out, or ZEL_E_FAIL (ZEL_E_POINTER for null bytes with a
  // length). what names the source in the log line ("SaveData.xml", a path, ...).
  static ZelResult Parse(const void* bytes, size_t length, PlistValue& out,
                         const char* what = "property list");
  // Reads the file (at most maxBytes) and parses it; true with the dictionary in out. A file
  // that cannot be read, does not parse or does not hold a dictionary is logged under what and
  // leaves out as it was.
  static bool ReadDictFile(const std::string& path, size_t maxBytes, PlistValue& out, const char* what);
};
