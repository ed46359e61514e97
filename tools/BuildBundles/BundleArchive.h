// The files the builder writes, through the engine's binary object archive writer: a bundle
// (an XGraphSet of descriptors), the bundle string tables (an XGraphSet holding one
// XBundleStringTables) and an image asked for by name (an XImage root).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "XBase/ZelPtr.h"
#include "Xrm/XBaseResourceDescriptor.h"

namespace BundleArchive {

// The bytes of an archive of the graph under root (empty when the writer fails).
std::vector<uint8_t> Write(IXSerializable* root);
std::vector<uint8_t> WriteBundle(const std::vector<ZelPtr<XBaseResourceDescriptor>>& descriptors);
std::vector<uint8_t> WriteStringTables(const std::vector<std::string>& bundles, const std::vector<std::string>& scenes,
                                       const std::vector<std::string>& callbacks,
                                       const std::vector<std::string>& custom);
// Writes the bytes to path through a temporary file beside it (so a failed build leaves no
// half file), making the folders on the way; false with *error.
bool SaveFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error);

}  // namespace BundleArchive
