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

// Depth, alpha and stencil test functions.
enum CompareFunction : uint32_t {
  kCompareFunctionNever,
  kCompareFunctionLess,
  kCompareFunctionEqual,
  kCompareFunctionLessEqual,
  kCompareFunctionGreater,
  kCompareFunctionNotEqual,
  kCompareFunctionGreaterEqual,
  kCompareFunctionAlways,
};
extern const XSubTypeRecord g_CompareFunctionEnum;

// What a stencil test does to the stencil value.
enum StencilOp : uint32_t {
  kStencilOpKeep,
  kStencilOpZero,
  kStencilOpReplace,
  kStencilOpIncrClamp,
  kStencilOpDecrClamp,
  kStencilOpInvert,
  kStencilOpIncrWrap,
  kStencilOpDecrWrap,
};
extern const XSubTypeRecord g_StencilOpEnum;

// The shading model.
enum ShadeMode : uint32_t {
  kShadeModeInvalid,
  kShadeModeFlat,
  kShadeModeSmooth,
  kShadeModePhong,
};
extern const XSubTypeRecord g_ShadeModeEnum;

// The faces culled; Off culls none.
enum CullMode : uint32_t {
  kCullModeOff,
  kCullModeFront,
  kCullModeBack,
  kCullModeForceFront,
  kCullModeForceBack,
};
extern const XSubTypeRecord g_CullModeEnum;

// How polygons are filled.
enum FillMode : uint32_t {
  kFillModeInvalid,
  kFillModePoint,
  kFillModeWireFrame,
  kFillModeSolid,
};
extern const XSubTypeRecord g_FillModeEnum;

// Normal renormalisation: IfRequired leaves it as it is.
enum NormalizeMode : uint32_t {
  kNormalizeNever,
  kNormalizeAlways,
  kNormalizeIfRequired,
};
extern const XSubTypeRecord g_NormalizeModeEnum;

// Where a material colour comes from: the material or one of the vertex colour sets.
enum MaterialColorSource : uint32_t {
  kMaterialColorSourceMaterial,
  kMaterialColorSourceColor1,
  kMaterialColorSourceColor2,
};
extern const XSubTypeRecord g_MaterialColorSourceEnum;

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

// The coordinate format of an interleaved vertex.
enum CoordFormatEnum : uint32_t {
  kCoordInvalid,
  kCoord3f,
  kCoord3s,
  kCoord3s_4fScale,
  kCoord3s_1uScale,
};
extern const XSubTypeRecord g_CoordFormatEnum;

// The normal format of an interleaved vertex.
enum NormalFormatEnum : uint32_t {
  kNormalInvalid,
  kNormal3f,
  kNormal3s,
  kNormal3s_1uScale,
  kNormal3b,
  kNormal4f,
  kNormal4b,
};
extern const XSubTypeRecord g_NormalFormatEnum;

// The colour format of an interleaved vertex.
enum ColorFormatEnum : uint32_t {
  kColorInvalid,
  kColor4ub,
  kColor4f,
  kColor4444,
  kConstColor,
};
extern const XSubTypeRecord g_ColorFormatEnum;

// The texture-coordinate format of an interleaved vertex.
enum TexCoordFormatEnum : uint32_t {
  kTexCoordInvalid,
  kTexCoordMulti,
  kTexCoord2f,
  kTexCoord3f,
  kTexCoord2s,
  kTexCoord4s,
  kTexCoord2b,
};
extern const XSubTypeRecord g_TexCoordFormatEnum;

// The weight format of an interleaved vertex.
enum WeightFormatEnum : uint32_t {
  kWeightInvalid,
  kWeight,
  kPaletteWeight,
};
extern const XSubTypeRecord g_WeightFormatEnum;

// How the vertices of an interleaved geometry form primitives.
enum InterleavedGeomEnum : uint32_t {
  kIntGeoType_Normal,
  kIntGeoType_Stripped,
  kIntGeoType_Rectangles,
};
extern const XSubTypeRecord g_InterleavedGeomEnum;

// Whether the cull/sort step recomputes a level of detail from the distance to the eye.
enum DetailMode : uint32_t {
  kDetailModeDynamic,
  kDetailModeStatic,
};
extern const XSubTypeRecord g_DetailModeEnum;

// The platforms a platform selector enters its children on: a bit set (1 PC, 2 PS2, 4 Xbox,
// 8 VUD, 16 IPhone) in which every one of the 32 values has a name. This system is the IPhone.
enum PlatformEnum : uint32_t {
  kPlatformNone,
  kPlatformPC,
  kPlatformPS2,
  kPlatformPC_PS2,
  kPlatformXbox,
  kPlatformPC_Xbox,
  kPlatformPS2_Xbox,
  kPlatformPC_PS2_Xbox,
  kPlatformVUD,
  kPlatformPC_VUD,
  kPlatformVUD_PS2,
  kPlatformVUD_PC_PS2,
  kPlatformVUD_Xbox,
  kPlatformVUD_PC_Xbox,
  kPlatformVUD_PS2_Xbox,
  kPlatformPC_PS2_VUD_Xbox,
  kPlatformIPhone,
  kPlatformIPhone_PC,
  kPlatformIPhone_PS2,
  kPlatformIPhone_PC_PS2,
  kPlatformIPhone_Xbox,
  kPlatformIPhone_PC_Xbox,
  kPlatformIPhone_PS2_Xbox,
  kPlatformIPhone_PC_PS2_Xbox,
  kPlatformIPhone_VUD,
  kPlatformIPhone_PC_VUD,
  kPlatformIPhone_VUD_PS2,
  kPlatformIPhone_VUD_PC_PS2,
  kPlatformIPhone_VUD_Xbox,
  kPlatformIPhone_VUD_PC_Xbox,
  kPlatformIPhone_VUD_PS2_Xbox,
  kPlatformAll,
};
extern const XSubTypeRecord g_PlatformEnum;

// Which edge of a glyph quad takes a gradient colour.
enum GradientFlags : uint32_t {
  kGradientNone,
  kGradientTop,
  kGradientBottom,
  kGradientBoth,
};
extern const XSubTypeRecord g_GradientFlagsEnum;

// Which typed subclass of an exported attribute carries its value (value 4 is spelled as
// the data spells it).
enum ExportAttributeType : uint32_t {
  kExportAttributeNone,
  kExportAttributeString,
  kExportAttributeInt,
  kExportAttributeFloat,
  kExportAttribureBool,
};
extern const XSubTypeRecord g_ExportAttributeTypeEnum;
