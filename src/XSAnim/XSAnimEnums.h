// The enumerations of the animation unit, with the type records that name their members for
// archives, text output and editors. A member's value is its position from 0; the container
// classes store every value in 32 bits.
#pragma once
#include <cstdint>

#include "XCtr/XFieldDescriptor.h"

// How a channel continues before its first key and after its last. A channel keeps the mode
// in three bits, so 5-7 occur too; every mode from 5 up holds the end value like
// kInfinityConstant.
enum InfinityType : uint32_t {
  kInfinityConstant,
  kInfinityLinear,
  kInfinityCycle,
  kInfinityCycleRelative,
  kInfinityOscillate,
  kInfinityInvalid,
};
extern const XSubTypeRecord g_InfinityTypeEnum;

// The bits of XExpandedAnimInfo's Flags: what a mesh's animations change.
enum AnimInfoFlags : uint32_t {
  kAI_PAD0 = 0,
  kAIHasAnimatedColor = 1,
  kAIHasAnimatedAlpha = 2,
  kAI_PAD3 = 3,
  kAIHasAnimatedPlacement = 4,
};
extern const XSubTypeRecord g_AnimInfoFlagsEnum;

// The plane the pieces of a cut-out model lie in.
enum PaperAxis : uint32_t {
  kPaperAxis_Invalid,
  kPaperAxis_X,  // the y-z plane
  kPaperAxis_Z,  // the x-y plane
};
extern const XSubTypeRecord g_PaperAxisEnum;

// How far a paper clip library has been filled.
enum PaperClipLibraryStatus : uint32_t {
  kPaperLib_Invalid,
  kPaperLib_NodesComplete,
  kPaperLib_Complete,
};
extern const XSubTypeRecord g_PaperClipLibraryStatusEnum;
