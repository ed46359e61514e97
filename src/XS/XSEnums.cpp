/*
 * Lists the value names of the enums and wraps each list in a record that pairs it with the enum's
 * type name. The lists hold strings alone, so a name's place, counted from 0, is the only number
 * this code gives it, and a name inserted in the middle shifts all those behind it. Each list ends
 * in a null pointer, which marks its end because no count is stored beside it. The lists are local
 * to this file and are reached from outside through the g_ records.
 */
#include "XS/XSEnums.h"

namespace {
// Static comes before dynamic here, at 0 and 1; the detail mode list further down has the two the
// other way round.
const char* const kUpdateModeNames[] = {"kUpdateModeStatic", "kUpdateModeDynamic", "kUpdateModeIgnore",
                                        nullptr};
// The first three are the cyclic turns of XYZ and the last three are the orders of opposite
// handedness, so the list is not alphabetical and must not be sorted.
const char* const kRotateOrderNames[] = {"kRotateOrderXYZ",
                                         "kRotateOrderYZX",
                                         "kRotateOrderZXY",
                                         "kRotateOrderXZY",
                                         "kRotateOrderYXZ",
                                         "kRotateOrderZYX",
                                         nullptr};
// The names fall into groups, but the order is not strictly by group: A4R4G4B4 stands at 34, far
// from the other plain RGB formats at 0 to 5. The closing Count entry is at 35, equal to the
// number of formats before it, so a new format belongs directly in front of it to keep the
// existing places.
const char* const kImageFormatNames[] = {"kImageFormat_R8G8B8",
                                         "kImageFormat_A8R8G8B8",
                                         "kImageFormat_X8R8G8B8",
                                         "kImageFormat_X1R5G5B5",
                                         "kImageFormat_A1R5G5B5",
                                         "kImageFormat_R5G6B5",
                                         "kImageFormat_A8",
                                         "kImageFormat_P8",
                                         "kImageFormat_P4",
                                         "kImageFormat_DXT1",
                                         "kImageFormat_DXT3",
                                         "kImageFormat_DXT5",
                                         "kImageFormat_NgcRGBA8",
                                         "kImageFormat_NgcRGB5A3",
                                         "kImageFormat_NgcR5G6B5",
                                         "kImageFormat_NgcIA8",
                                         "kImageFormat_NgcIA4",
                                         "kImageFormat_NgcI8",
                                         "kImageFormat_NgcI4",
                                         "kImageFormat_NgcCI12A4",
                                         "kImageFormat_NgcCI8",
                                         "kImageFormat_NgcCI4",
                                         "kImageFormat_NgcCMPR",
                                         "kImageFormat_NgcIndirect",
                                         "kImageFormat_P2P8",
                                         "kImageFormat_P2P4",
                                         "kImageFormat_Linear",
                                         "kImageFormat_PVRCT_V1_RGBA_4bpp",
                                         "kImageFormat_PVRCT_V1_RGBA_2bpp",
                                         "kImageFormat_PVRCT_V1_RGB_4bpp",
                                         "kImageFormat_PVRCT_V1_RGB_2bpp",
                                         "kImageFormat_ATITC_RGB",
                                         "kImageFormat_ATITC_RGBA_EXPLICIT",
                                         "kImageFormat_ATITC_RGBA_IMPLICIT",
                                         "kImageFormat_A4R4G4B4",
                                         "kImageFormat_Count",
                                         nullptr};
// Count is at 5 and equals the number of real formats before it. It is an ordinary string in the
// list, so a walk to the null meets it like any format.
const char* const kPaletteFormatNames[] = {"kPaletteFormat_R8G8B8X8",
                                           "kPaletteFormat_R8G8B8A8",
                                           "kPaletteFormat_R5G5B5",
                                           "kPaletteFormat_R5G6B5",
                                           "kPaletteFormat_NgcRGB5A3",
                                           "kPaletteFormat_Count",
                                           nullptr};
// From 2 to 9 each factor at an even place is followed by its complement: SrcAlpha is 6 and
// OneMinusSrcAlpha 7, so a source alpha of 0.25 gives weights of 0.25 and 0.75. The colour pairs
// start with the destination, the alpha pairs with the source.
const char* const kBlendFactorNames[] = {"kBlendFactorZero",
                                         "kBlendFactorOne",
                                         "kBlendFactorDestColor",
                                         "kBlendFactorOneMinusDestColor",
                                         "kBlendFactorSrcColor",
                                         "kBlendFactorOneMinusSrcColor",
                                         "kBlendFactorSrcAlpha",
                                         "kBlendFactorOneMinusSrcAlpha",
                                         "kBlendFactorDestAlpha",
                                         "kBlendFactorOneMinusDestAlpha",
                                         "kBlendFactorSrcAlphaSaturate",
                                         "kBlendFactorMinusOne",
                                         nullptr};
// The places work as bits, with 1 for less, 2 for equal and 4 for greater. LessEqual is 1 + 2 = 3,
// NotEqual is 1 + 4 = 5, and Always is 7, so reordering the names would break this pattern.
const char* const kCompareFunctionNames[] = {
    "kCompareFunctionNever",        "kCompareFunctionLess",    "kCompareFunctionEqual",
    "kCompareFunctionLessEqual",    "kCompareFunctionGreater", "kCompareFunctionNotEqual",
    "kCompareFunctionGreaterEqual", "kCompareFunctionAlways",  nullptr};
// Invert, at 5, separates the clamping pair at 3 and 4 from the wrapping pair at 6 and 7, so a
// wrapping operation is three places after its clamping partner.
const char* const kStencilOpNames[] = {"kStencilOpKeep",      "kStencilOpZero",      "kStencilOpReplace",
                                       "kStencilOpIncrClamp", "kStencilOpDecrClamp", "kStencilOpInvert",
                                       "kStencilOpIncrWrap",  "kStencilOpDecrWrap",  nullptr};
// Place 0 is taken by the invalid entry, so the usable modes start at 1.
const char* const kShadeModeNames[] = {"kShadeModeInvalid", "kShadeModeFlat", "kShadeModeSmooth",
                                       "kShadeModePhong", nullptr};
// Place 0 is a real setting here, not an invalid one. Each forced mode is two places after its
// plain form: Front is 1 and ForceFront 3, Back is 2 and ForceBack 4.
const char* const kCullModeNames[] = {"kCullModeOff",        "kCullModeFront",     "kCullModeBack",
                                      "kCullModeForceFront", "kCullModeForceBack", nullptr};
// The invalid entry fills place 0, which puts Solid at 3 as the last mode.
const char* const kFillModeNames[] = {"kFillModeInvalid", "kFillModePoint", "kFillModeWireFrame",
                                      "kFillModeSolid", nullptr};
// These names leave out the word Mode that the type name NormalizeMode has, so a value name cannot
// be built by putting a suffix on the type name.
const char* const kNormalizeModeNames[] = {"kNormalizeNever", "kNormalizeAlways", "kNormalizeIfRequired",
                                           nullptr};
// Material is at 0, so the two vertex colour entries stand at the places that match their own
// numbers, 1 and 2.
const char* const kMaterialColorSourceNames[] = {"kMaterialColorSourceMaterial", "kMaterialColorSourceColor1",
                                                 "kMaterialColorSourceColor2", nullptr};
// Repeat is at 1 because the invalid entry comes first; 0 names no usable mode.
const char* const kAddressModeNames[] = {"kAddressModeInvalid", "kAddressModeRepeat", "kAddressModeMirror",
                                         "kAddressModeClamp",   "kAddressModeBorder", nullptr};
// None is a real entry at 0, and the closing count is 4. Unlike the other names here it is spelled
// with an underscore before Count, and text that refers to it has to match that.
const char* const kFilterModeNames[] = {"kFilterModeNone",        "kFilterModeNearest", "kFilterModeLinear",
                                        "kFilterModeAnisotropic", "kFilterMode_Count",  nullptr};
// There is no invalid entry, so place 0 already means Replace.
const char* const kOglBlendNames[] = {"kOglBlendReplace", "kOglBlendModulate", "kOglBlendDecal",
                                      "kOglBlendBlend",   "kOglBlendAdd",      nullptr};
// The three forms built on 3s are neighbours at 2, 3 and 4: the bare one, then the two whose names
// carry a scale.
const char* const kCoordFormatEnumNames[] = {"kCoordInvalid",    "kCoord3f",         "kCoord3s",
                                             "kCoord3s_4fScale", "kCoord3s_1uScale", nullptr};
// The three-component and four-component forms are not in separate runs by type: 3b is at 4, ahead
// of 4f at 5 and 4b at 6.
const char* const kNormalFormatEnumNames[] = {"kNormalInvalid", "kNormal3f", "kNormal3s", "kNormal3s_1uScale",
                                              "kNormal3b",      "kNormal4f", "kNormal4b", nullptr};
// The constant colour comes last, at 4, after the three formats whose names give a component
// layout.
const char* const kColorFormatEnumNames[] = {"kColorInvalid", "kColor4ub",   "kColor4f",
                                             "kColor4444",    "kConstColor", nullptr};
// Multi is at 1, before the plain layouts, so the digit in a name is not its place in general: 2f
// is at 2 and 3f at 3, but 2s is at 4 and 4s at 5.
const char* const kTexCoordFormatEnumNames[] = {"kTexCoordInvalid", "kTexCoordMulti", "kTexCoord2f",
                                                "kTexCoord3f",      "kTexCoord2s",    "kTexCoord4s",
                                                "kTexCoord2b",      nullptr};
// Two usable entries follow the invalid one, the plain weight at 1 and the palette weight at 2.
const char* const kWeightFormatEnumNames[] = {"kWeightInvalid", "kWeight", "kPaletteWeight", nullptr};
const char* const kInterleavedGeomEnumNames[] = {"kIntGeoType_Normal", "kIntGeoType_Stripped",
                                                 "kIntGeoType_Rectangles", nullptr};
// Dynamic is 0 and static is 1, the reverse of the update mode list, so a number must not be
// carried from one enum to the other.
const char* const kDetailModeNames[] = {"kDetailModeDynamic", "kDetailModeStatic", nullptr};
// The places are bit sums: PC 1, PS2 2, Xbox 4, VUD 8 and IPhone 16. PC_PS2_Xbox is 1 + 2 + 4 = 7
// and IPhone_VUD_Xbox is 16 + 8 + 4 = 28. All 32 combinations are present, from None at 0 to All
// at 31, and another platform would need 32 more names. The parts of a name do not follow the bit
// order everywhere, as VUD_PC_PS2 at 11 shows.
const char* const kPlatformEnumNames[] = {"kPlatformNone",
                                          "kPlatformPC",
                                          "kPlatformPS2",
                                          "kPlatformPC_PS2",
                                          "kPlatformXbox",
                                          "kPlatformPC_Xbox",
                                          "kPlatformPS2_Xbox",
                                          "kPlatformPC_PS2_Xbox",
                                          "kPlatformVUD",
                                          "kPlatformPC_VUD",
                                          "kPlatformVUD_PS2",
                                          "kPlatformVUD_PC_PS2",
                                          "kPlatformVUD_Xbox",
                                          "kPlatformVUD_PC_Xbox",
                                          "kPlatformVUD_PS2_Xbox",
                                          "kPlatformPC_PS2_VUD_Xbox",
                                          "kPlatformIPhone",
                                          "kPlatformIPhone_PC",
                                          "kPlatformIPhone_PS2",
                                          "kPlatformIPhone_PC_PS2",
                                          "kPlatformIPhone_Xbox",
                                          "kPlatformIPhone_PC_Xbox",
                                          "kPlatformIPhone_PS2_Xbox",
                                          "kPlatformIPhone_PC_PS2_Xbox",
                                          "kPlatformIPhone_VUD",
                                          "kPlatformIPhone_PC_VUD",
                                          "kPlatformIPhone_VUD_PS2",
                                          "kPlatformIPhone_VUD_PC_PS2",
                                          "kPlatformIPhone_VUD_Xbox",
                                          "kPlatformIPhone_VUD_PC_Xbox",
                                          "kPlatformIPhone_VUD_PS2_Xbox",
                                          "kPlatformAll",
                                          nullptr};
// Top is bit 1 and Bottom bit 2, so Both stands at 1 + 2 = 3.
const char* const kGradientFlagsNames[] = {"kGradientNone", "kGradientTop", "kGradientBottom",
                                           "kGradientBoth", nullptr};
// None at 0 stands for no type, and the four value types follow from 1 to 4.
const char* const kExportAttributeTypeNames[] = {"kExportAttributeNone", "kExportAttributeString",
                                                 "kExportAttributeInt",  "kExportAttributeFloat",
                                                 "kExportAttribureBool", nullptr};
}  // namespace

// A const at namespace scope is local to its file in C++ unless an earlier declaration makes it
// extern, so a new record also needs such a declaration before other files can use it.
const XSubTypeRecord g_UpdateModeEnum = {"UpdateMode", nullptr, kUpdateModeNames};
const XSubTypeRecord g_RotateOrderEnum = {"RotateOrder", nullptr, kRotateOrderNames};
const XSubTypeRecord g_ImageFormatEnum = {"ImageFormat", nullptr, kImageFormatNames};
const XSubTypeRecord g_PaletteFormatEnum = {"PaletteFormat", nullptr, kPaletteFormatNames};
const XSubTypeRecord g_BlendFactorEnum = {"BlendFactor", nullptr, kBlendFactorNames};
const XSubTypeRecord g_CompareFunctionEnum = {"CompareFunction", nullptr, kCompareFunctionNames};
const XSubTypeRecord g_StencilOpEnum = {"StencilOp", nullptr, kStencilOpNames};
const XSubTypeRecord g_ShadeModeEnum = {"ShadeMode", nullptr, kShadeModeNames};
const XSubTypeRecord g_CullModeEnum = {"CullMode", nullptr, kCullModeNames};
const XSubTypeRecord g_FillModeEnum = {"FillMode", nullptr, kFillModeNames};
const XSubTypeRecord g_NormalizeModeEnum = {"NormalizeMode", nullptr, kNormalizeModeNames};
const XSubTypeRecord g_MaterialColorSourceEnum = {"MaterialColorSource", nullptr, kMaterialColorSourceNames};
const XSubTypeRecord g_AddressModeEnum = {"AddressMode", nullptr, kAddressModeNames};
const XSubTypeRecord g_FilterModeEnum = {"FilterMode", nullptr, kFilterModeNames};
const XSubTypeRecord g_OglBlendEnum = {"OglBlend", nullptr, kOglBlendNames};
// Here the word Enum is part of the type name string, unlike in "OglBlend" above, so the string
// cannot be derived from the variable name by one fixed rule.
const XSubTypeRecord g_CoordFormatEnum = {"CoordFormatEnum", nullptr, kCoordFormatEnumNames};
const XSubTypeRecord g_NormalFormatEnum = {"NormalFormatEnum", nullptr, kNormalFormatEnumNames};
const XSubTypeRecord g_ColorFormatEnum = {"ColorFormatEnum", nullptr, kColorFormatEnumNames};
const XSubTypeRecord g_TexCoordFormatEnum = {"TexCoordFormatEnum", nullptr, kTexCoordFormatEnumNames};
const XSubTypeRecord g_WeightFormatEnum = {"WeightFormatEnum", nullptr, kWeightFormatEnumNames};
const XSubTypeRecord g_InterleavedGeomEnum = {"InterleavedGeomEnum", nullptr, kInterleavedGeomEnumNames};
// The string drops the suffix again here, while the platform record that follows keeps it.
const XSubTypeRecord g_DetailModeEnum = {"DetailMode", nullptr, kDetailModeNames};
const XSubTypeRecord g_PlatformEnum = {"PlatformEnum", nullptr, kPlatformEnumNames};
const XSubTypeRecord g_GradientFlagsEnum = {"GradientFlags", nullptr, kGradientFlagsNames};
const XSubTypeRecord g_ExportAttributeTypeEnum = {"ExportAttributeType", nullptr, kExportAttributeTypeNames};
