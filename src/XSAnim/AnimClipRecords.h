// The records a clip library is made of: half-precision keys, the channels of a clip, the
// entries of the attribute table, and the clip and library summaries.
#pragma once
#include <cstdint>
#include <vector>

#include "XBase/XString.h"
#include "XSAnim/float16.h"

// One key: time and value, and the in- and out-tangents as vectors in (time, value) space.
// Times are in seconds.
struct AnimKey {
  float16 time;
  float16 value;
  float16 inX;
  float16 inY;
  float16 outX;
  float16 outY;
};
static_assert(sizeof(AnimKey) == 12, "a key is six half-precision components");

// Flag word of a channel.
inline constexpr uint16_t kAnimChannelMustContribute = 0x0001;  // delivers values; others are culled
inline constexpr uint16_t kAnimChannelIsWeighted = 0x0002;      // Bezier segments, else Hermite
inline constexpr uint16_t kAnimChannelIsStatic = 0x0004;        // the first key's value everywhere
inline constexpr uint16_t kAnimChannelIsLinear = 0x0008;        // rewritten by the Bezier set-up
inline constexpr uint32_t kAnimChannelPreInfinityShift = 4;     // bits 4-6: before the first key
inline constexpr uint32_t kAnimChannelPostInfinityShift = 7;    // bits 7-9: after the last key
inline constexpr uint16_t kAnimChannelModeMask = 0x7;
// What a channel of AddClip starts with: both infinity modes 5 (kInfinityInvalid).
inline constexpr uint16_t kAnimChannelDefaultFlags = 0x02D0;

struct AnimChannel {
  uint16_t flags = kAnimChannelDefaultFlags;  // bits 10-15 always 0
  uint16_t attribute = 0;                     // index into the library's attribute table
  std::vector<AnimKey> keys;                  // ascending time

  uint32_t GetPreInfinity() const { return (flags >> kAnimChannelPreInfinityShift) & kAnimChannelModeMask; }
  uint32_t GetPostInfinity() const { return (flags >> kAnimChannelPostInfinityShift) & kAnimChannelModeMask; }
  bool MustContribute() const { return (flags & kAnimChannelMustContribute) != 0; }
};
using AnimChannelTable = std::vector<AnimChannel>;

// Low byte of an attribute's flag word: what to bind and how to blend.
inline constexpr uint8_t kAttributeTargetGeometry = 0x01;    // the shape's geometry
inline constexpr uint8_t kAttributeTargetColorSet = 0x02;    // the geometry's colour set
inline constexpr uint8_t kAttributeTargetTextureGen = 0x04;  // the first texture stage's generator
inline constexpr uint8_t kAttributeNormalised = 0x08;        // divided by the sum of the weights
inline constexpr uint8_t kAttributeMaximum = 0x10;           // clips combine by the larger value

// One animated attribute: a component of a field of a container of the scene graph.
struct AttributeMapEntry {
  XString path;          // node name, or names joined by "|"
  uint8_t field = 0;     // field index among the target's descriptors
  uint8_t subEntry = 0;  // component of the field (below 32)
  uint16_t flags = 0;    // only the low byte is used

  // By path (byte-wise), then field index, then sub-entry.
  bool operator<(const AttributeMapEntry& other) const;
};

struct AnimClipInfo {
  XString name;
  float duration = 0.0f;  // seconds
};

struct AnimClipLibraryInfo {
  XString name;
  uint16_t clipCount = 0;
  uint16_t attributeCount = 0;
  bool culled = false;
};

// At most this many clips and attributes: the summary's counts are 16 bits.
inline constexpr uint32_t kAnimMaxClips = 0xFFFF;
inline constexpr uint32_t kAnimMaxAttributes = 0xFFFF;
