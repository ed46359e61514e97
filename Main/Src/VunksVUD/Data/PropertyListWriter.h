// Writes a property list in the XML format that any property-list tool reads: the XML
// declaration, the plist document type, <plist version="1.0"> and one value, indented by tabs.
#pragma once
#include <string>

#include "VunksVUD/Data/PlistValue.h"
#include "XBase/ZelResult.h"

class PropertyListWriter {
 public:
  // ZEL_OK with the document in out; ZEL_E_FAIL (logged) when a text holds a character that
  // XML cannot carry (control characters other than tab, line feed and carriage return), so
  // that no unreadable file is ever written.
  static ZelResult Write(const PlistValue& root, std::string& out);
  // Writes the document to the file atomically; a failed write is logged under what.
  static ZelResult WriteFile(const PlistValue& root, const std::string& path, const char* what);
};
