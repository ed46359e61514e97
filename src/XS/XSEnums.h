// The enumerations that the scene-graph classes store, with the type records that name their
// members for archives, text output and editors. A member's value is its position from 0;
// the classes store every value in 32 bits.
#pragma once
#include <cstdint>

#include "XCtr/XFieldDescriptor.h"

// How the bound action keeps a node's or a geometry's bounds.
enum UpdateMode : uint32_t {
  kUpdateModeStatic,
  kUpdateModeDynamic,
  kUpdateModeIgnore,
};
extern const XSubTypeRecord g_UpdateModeEnum;

// The order in which a transform's three axis rotations apply (the name lists the
// factors left to right; with row vectors the first applies first).
enum RotateOrder : uint32_t {
  kRotateOrderXYZ,
  kRotateOrderYZX,
  kRotateOrderZXY,
  kRotateOrderXZY,
  kRotateOrderYXZ,
  kRotateOrderZYX,
};
extern const XSubTypeRecord g_RotateOrderEnum;

// The pixel format of an image.
enum ImageFormat : uint32_t {
  kImageFormat_R8G8B8,
  kImageFormat_A8R8G8B8,
  kImageFormat_X8R8G8B8,
  kImageFormat_X1R5G5B5,
  kImageFormat_A1R5G5B5,
  kImageFormat_R5G6B5,
  kImageFormat_A8,
  kImageFormat_P8,
  kImageFormat_P4,
  kImageFormat_DXT1,
  kImageFormat_DXT3,
  kImageFormat_DXT5,
  kImageFormat_NgcRGBA8,
  kImageFormat_NgcRGB5A3,
  kImageFormat_NgcR5G6B5,
  kImageFormat_NgcIA8,
  kImageFormat_NgcIA4,
  kImageFormat_NgcI8,
  kImageFormat_NgcI4,
  kImageFormat_NgcCI12A4,
  kImageFormat_NgcCI8,
  kImageFormat_NgcCI4,
  kImageFormat_NgcCMPR,
  kImageFormat_NgcIndirect,
  kImageFormat_P2P8,
  kImageFormat_P2P4,
  kImageFormat_Linear,
  kImageFormat_PVRCT_V1_RGBA_4bpp,
  kImageFormat_PVRCT_V1_RGBA_2bpp,
  kImageFormat_PVRCT_V1_RGB_4bpp,
  kImageFormat_PVRCT_V1_RGB_2bpp,
  kImageFormat_ATITC_RGB,
  kImageFormat_ATITC_RGBA_EXPLICIT,
  kImageFormat_ATITC_RGBA_IMPLICIT,
  kImageFormat_A4R4G4B4,
  kImageFormat_Count,
};
extern const XSubTypeRecord g_ImageFormatEnum;

// The entry format of a palette.
enum PaletteFormat : uint32_t {
  kPaletteFormat_R8G8B8X8,
  kPaletteFormat_R8G8B8A8,
  kPaletteFormat_R5G5B5,
  kPaletteFormat_R5G6B5,
  kPaletteFormat_NgcRGB5A3,
  kPaletteFormat_Count,
};
extern const XSubTypeRecord g_PaletteFormatEnum;

// Frame-buffer blend factors; MinusOne selects subtractive blending.
enum BlendFactor : uint32_t {
  kBlendFactorZero,
  kBlendFactorOne,
  kBlendFactorDestColor,
  kBlendFactorOneMinusDestColor,
  kBlendFactorSrcColor,
  kBlendFactorOneMinusSrcColor,
  kBlendFactorSrcAlpha,
  kBlendFactorOneMinusSrcAlpha,
  kBlendFactorDestAlpha,
  kBlendFactorOneMinusDestAlpha,
  kBlendFactorSrcAlphaSaturate,
  kBlendFactorMinusOne,
};
extern const XSubTypeRecord g_BlendFactorEnum;

// Texture addressing along one axis.
enum AddressMode : uint32_t {
  kAddressModeInvalid,
  kAddressModeRepeat,
  kAddressModeMirror,
  kAddressModeClamp,
  kAddressModeBorder,
};
extern const XSubTypeRecord g_AddressModeEnum;

// Texture filters.
enum FilterMode : uint32_t {
  kFilterModeNone,
  kFilterModeNearest,
  kFilterModeLinear,
  kFilterModeAnisotropic,
  kFilterMode_Count,
};
extern const XSubTypeRecord g_FilterModeEnum;

// The OpenGL texture-environment modes.
enum OglBlend : uint32_t {
  kOglBlendReplace,
  kOglBlendModulate,
  kOglBlendDecal,
  kOglBlendBlend,
  kOglBlendAdd,
};
extern const XSubTypeRecord g_OglBlendEnum;
