// The front end's table of 390 numbered graphics: where each picture comes from (a sprite set
// or texture of the loaded bundles, a streamed image file, or an animated mesh) and which part
// of it shows (a pixel rectangle of a texture, or the mesh's clips). Code and records name a
// graphic by id, texts by identifier, card packs by resource name. Entries resolve lazily: an
// image to its frame in texture coordinates, a mesh to the indices of its clips.
#pragma once
#include <cstdint>

inline constexpr int32_t kNumFrontEndGraphics = 390;

struct FrontEndGraphic {
  enum Kind : int32_t { kImage = 0, kMesh = 1 };
  // The clip slots of a mesh graphic, in the order of animNames.
  enum Clip : uint32_t { kClipA = 0, kClipB = 1, kClipC = 2, kClipD = 3 };

  int32_t id;        // its position
  const char* name;  // the identifier ("kGraphicID_Back")
  int32_t kind;
  const char* resourceName;         // the descriptor to instantiate, or null
  const char* filePath;             // a streamed image, used without a resource name
  const char* largeScreenFilePath;  // its variant for the large-screen bundle set, or null
  uint8_t resolved;
  // The rectangle in the texture, inclusive at both ends, top counted from the texture's top;
  // left -1: none (all four and the texture size -1). right < left mirrors it.
  int32_t left, right, top, bottom;
  int32_t textureWidth, textureHeight;
  float meshWidth, meshHeight;  // a mesh's natural size in model units; 0 for images
  const char* animNames[4];     // clips A, B, C, D of a mesh, or null
  uint8_t pressedLoops;
  // Filled on resolution. Image: u, v, uSize, vSize (v from the texture's bottom). Mesh: the
  // clip indices in the order A, B, D, C, -1 where the slot names no clip.
  union {
    float uv[4];
    int32_t clips[4];
  } frameRect;
  float pixelWidth, pixelHeight;  // the rectangle's size in pixels, filled on resolution
};

// The entry of id, resolved if it can be; never null. An id outside 0..389 gives entry 0
// (kGraphicID_WIP, the stand-in picture of every missing graphic).
const FrontEndGraphic* GetFrontEndGraphic(int32_t id);
// The id whose identifier is exactly name; 0 (kGraphicID_WIP) for none, null or empty.
int32_t FindFrontEndGraphicId(const char* name);
// The lowest id whose resource is exactly name; -1 for none, null or empty.
int32_t FindFrontEndGraphicIdByResource(const char* name);
// The stored entry as it stands (unresolved or not), for readers of the table itself; null
// outside 0..389.
const FrontEndGraphic* PeekFrontEndGraphic(int32_t id);
