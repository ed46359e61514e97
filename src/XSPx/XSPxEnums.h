// The enumerations that the emitter classes store, with the type records that name their
// members for archives, text output and editors. A member's value is its position from 0;
// the classes store every value in 32 bits.
#pragma once
#include <cstdint>

#include "XCtr/XFieldDescriptor.h"

// Stored only: the graphical resource decides the blending.
enum BlendMode : uint32_t {
  kBlendModeNormal,
  kBlendModeAdditive,
};
extern const XSubTypeRecord g_BlendModeEnum;

// Alpha over a particle's life.
enum FadeMode : uint32_t {
  kFadeModeNone,
  kFadeModeFadeIn,
  kFadeModeFadeOut,
  kFadeModeFadeInOut,
};
extern const XSubTypeRecord g_FadeModeEnum;

// Colour over a particle's life; Static keeps the birth colour.
enum ColourChange : uint32_t {
  kColourChangeNone,
  kColourChangeSingleStage,
  kColourChangeTwoStage,
  kColourChangeStatic,
};
extern const XSubTypeRecord g_ColourChangeEnum;

// Size over a particle's life.
enum SizeChange : uint32_t {
  kSizeChangeNone,
  kSizeChangeSingleStage,
  kSizeChangeTwoStage,
};
extern const XSubTypeRecord g_SizeChangeEnum;

// Where particles are born relative to the emitter.
enum EmitterShape : uint32_t {
  kEmitterShapePoint,
  kEmitterShapeDisc,
  kEmitterShapeSphere,
  kEmitterShapeCylinder,
};
extern const XSubTypeRecord g_EmitterShapeEnum;

// A particle's spin: None keeps no rotation; Any picks the sign at random; Static gives a
// random fixed angle without spin.
enum RotationDirection : uint32_t {
  kRotationDirectionNone,
  kRotationDirectionClockwise,
  kRotationDirectionCounterClockwise,
  kRotationDirectionAny,
  kRotationDirectionStatic,
};
extern const XSubTypeRecord g_RotationDirectionEnum;
