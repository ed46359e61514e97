// The rules a bundle's names and contents keep so that the program can load and use them: the
// name index's alphabet and length, no two names alike (under the index's folding of case and
// of ".", " " and "_") among the bundles that can be loaded at the same time, the index's node
// budget, and the size limits of textures, sprite frames and cut-out meshes. Each check gives
// a message naming the resource, or an empty text.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace BundleRules {

constexpr uint32_t kMaxNameLength = 246;
constexpr uint32_t kNameIndexNodes = 2600;
constexpr uint32_t kMaxTextureNormal = 1024;
constexpr uint32_t kMaxTextureLarge = 2048;
constexpr uint32_t kMaxSpriteFrames = 256;  // a sprite's frame number is one byte
constexpr uint32_t kMaxPaperNodes = 64;
constexpr float kMaxFrameValue = 256.0f;    // a clip matrix value: 16-bit fixed point with 7 fraction bits
constexpr float kMaxPlacement = 65536.0f;   // model units a clip may move a node (the scale gets coarser)
constexpr uint32_t kMaxGeometryVertices = 65535;

// Letters, digits, ".", " " and "_", at most kMaxNameLength characters.
std::string CheckName(const std::string& name);

// A named resource of a bundle, for the checks over bundles loaded together.
struct NamedResource {
  std::string name;
  std::string bundle;
};
// Every name of the bundles loaded together through the engine's own name index: a name alike
// to an earlier one, or one that finds the index's nodes used up, gives a message; "set" names
// the group in the messages.
std::vector<std::string> CheckLoadedTogether(const std::string& set, const std::vector<NamedResource>& names);

// A texture side: a power of two, at most the limit of the bundle's size.
std::string CheckTextureSize(const std::string& resource, uint32_t width, uint32_t height, bool large);
// The smallest power of two at least v.
uint32_t PowerOfTwo(uint32_t v);

}  // namespace BundleRules
