// The limits the engine puts on a finished resource, checked on the descriptor the builder
// made, as the program will load it: the sprites a sprite set can stream (131,072 bytes at 96
// bytes a sprite), a cut-out library's nodes, texture frames and per-node vertices, the
// vertices a geometry set can index with 16 bits. Each breach is one message naming the
// resource; none means the resource is within every limit.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class XBaseResourceDescriptor;
class XContainer;
class XPaperClipLibrary;

namespace BundleBudget {

constexpr uint32_t kMaxSprites = 131072 / 96;  // 1,365

std::vector<std::string> Check(const std::string& resource, XBaseResourceDescriptor* descriptor);

// The parts of the check, for resources made some other way.
std::vector<std::string> CheckPaperLibrary(const std::string& resource, const XPaperClipLibrary& library);
std::vector<std::string> CheckGeometry(const std::string& resource, XContainer* graph);

}  // namespace BundleBudget
