/*
 * Holds the enumerator names of the particle enums as text and publishes one record per enum,
 * pairing the type's name with its table. The tables are private to this file and are reached
 * through the records.
 */
#include "XSPx/XSPxEnums.h"

namespace {
// The records carry no count, so the closing null marks the end of each table; add new names
// before it. Position is the only index a name has: kBlendModeAdditive is entry 1.
const char* const kBlendModeNames[] = {"kBlendModeNormal", "kBlendModeAdditive", nullptr};
const char* const kFadeModeNames[] = {"kFadeModeNone", "kFadeModeFadeIn", "kFadeModeFadeOut", "kFadeModeFadeInOut",
                                      nullptr};
const char* const kColourChangeNames[] = {"kColourChangeNone", "kColourChangeSingleStage", "kColourChangeTwoStage",
                                          "kColourChangeStatic", nullptr};
const char* const kSizeChangeNames[] = {"kSizeChangeNone", "kSizeChangeSingleStage", "kSizeChangeTwoStage", nullptr};
const char* const kEmitterShapeNames[] = {"kEmitterShapePoint", "kEmitterShapeDisc", "kEmitterShapeSphere",
                                          "kEmitterShapeCylinder", nullptr};
const char* const kRotationDirectionNames[] = {
    "kRotationDirectionNone", "kRotationDirectionClockwise", "kRotationDirectionCounterClockwise",
    "kRotationDirectionAny",  "kRotationDirectionStatic",    nullptr};
}  // namespace

// A namespace-scope const is local to its file unless an extern declaration precedes it, so other
// files can link to these records only if one is visible here.
const XSubTypeRecord g_BlendModeEnum = {"BlendMode", nullptr, kBlendModeNames};
const XSubTypeRecord g_FadeModeEnum = {"FadeMode", nullptr, kFadeModeNames};
const XSubTypeRecord g_ColourChangeEnum = {"ColourChange", nullptr, kColourChangeNames};
const XSubTypeRecord g_SizeChangeEnum = {"SizeChange", nullptr, kSizeChangeNames};
const XSubTypeRecord g_EmitterShapeEnum = {"EmitterShape", nullptr, kEmitterShapeNames};
const XSubTypeRecord g_RotationDirectionEnum = {"RotationDirection", nullptr, kRotationDirectionNames};
