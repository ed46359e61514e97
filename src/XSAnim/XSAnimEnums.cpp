/*
 * Supplies the text names of the animation enumerations: each record ties a type name to a
 * null-terminated table of member names. A name is found by position alone, so the tables must
 * keep the order of the enums in the header.
 */
#include "XSAnim/XSAnimEnums.h"

namespace {
// kInfinityCycle is 2, and entry 2 here is its name. The channel modes 6 and 7 have no entry:
// index 6 is already the terminator.
const char* const kInfinityTypeNames[] = {
    "kInfinityConstant",  "kInfinityLinear",  "kInfinityCycle", "kInfinityCycleRelative",
    "kInfinityOscillate", "kInfinityInvalid", nullptr};
// The pad names hold places: without kAI_PAD3, kAIHasAnimatedPlacement would move from index 4 to
// 3.
const char* const kAnimInfoFlagsNames[] = {"kAI_PAD0", "kAIHasAnimatedColor",     "kAIHasAnimatedAlpha",
                                           "kAI_PAD3", "kAIHasAnimatedPlacement", nullptr};
const char* const kPaperAxisNames[] = {"kPaperAxis_Invalid", "kPaperAxis_X", "kPaperAxis_Z", nullptr};
const char* const kPaperClipLibraryStatusNames[] = {"kPaperLib_Invalid", "kPaperLib_NodesComplete",
                                                    "kPaperLib_Complete", nullptr};
}  // namespace

const XSubTypeRecord g_InfinityTypeEnum = {"InfinityType", nullptr, kInfinityTypeNames};
const XSubTypeRecord g_AnimInfoFlagsEnum = {"AnimInfoFlags", nullptr, kAnimInfoFlagsNames};
const XSubTypeRecord g_PaperAxisEnum = {"PaperAxis", nullptr, kPaperAxisNames};
const XSubTypeRecord g_PaperClipLibraryStatusEnum = {"PaperClipLibraryStatus", nullptr, kPaperClipLibraryStatusNames};
