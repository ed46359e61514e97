// The scene-graph classes: class records, fields in order with their kinds, flags and
// defaults, and the accessors' reference and changed-flag rules.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "XBase/ZelClass.h"
#include "XBase/Zelmo.h"
#include "XCtr/XAction.h"
#include "XCtr/XMFDescriptor.h"
#include "XCtr/XSFDescriptor.h"
#include "XCtr/ZelArray.h"
#include "XS/XAlphaTest.h"
#include "XS/XAttribute.h"
#include "XS/XBillboardSpriteSet.h"
#include "XS/XBinModifier.h"
#include "XS/XBinSelector.h"
#include "XS/XBlendModeGL.h"
#include "XS/XBloomShape.h"
#include "XS/XBlurEffect.h"
#include "XS/XBone.h"
#include "XS/XCamera.h"
#include "XS/XChildSelector.h"
#include "XS/XColor4444Set.h"
#include "XS/XColor4fSet.h"
#include "XS/XColor4ubSet.h"
#include "XS/XColorSet.h"
#include "XS/XConstColorSet.h"
#include "XS/XContainerSelector.h"
#include "XS/XCoord3fSet.h"
#include "XS/XCoord3psSet.h"
#include "XS/XCoord3sSet.h"
#include "XS/XCoord3sSet_1uScale.h"
#include "XS/XCoord3sSet_4fScale.h"
#include "XS/XCoord4fSet.h"
#include "XS/XCoord4psSet.h"
#include "XS/XCoord4sSet.h"
#include "XS/XCoordSet.h"
#include "XS/XCore.h"
#include "XS/XCullFace.h"
#include "XS/XDepthSpriteSet.h"
#include "XS/XDepthTest.h"
#include "XS/XDetail.h"
#include "XS/XDetailSwitch.h"
#include "XS/XDisplayList.h"
#include "XS/XDrawMask.h"
#include "XS/XExportAttribute.h"
#include "XS/XExportAttributeBool.h"
#include "XS/XExportAttributeFloat.h"
#include "XS/XExportAttributeInt.h"
#include "XS/XExportAttributeString.h"
#include "XS/XExternalReference.h"
#include "XS/XFillMode.h"
#include "XS/XFocusBlurShape.h"
#include "XS/XGenericTextureGen.h"
#include "XS/XGeoSet.h"
#include "XS/XGeometry.h"
#include "XS/XGraphSet.h"
#include "XS/XGroup.h"
#include "XS/XIgnoreVertexAlpha.h"
#include "XS/XImage.h"
#include "XS/XIndexArray.h"
#include "XS/XIndexSet.h"
#include "XS/XIndexSet8.h"
#include "XS/XIndexedGeoSet.h"
#include "XS/XIndexedLineSet.h"
#include "XS/XIndexedLineStripSet.h"
#include "XS/XIndexedPointSet.h"
#include "XS/XIndexedQuadSet.h"
#include "XS/XIndexedTriangleFanSet.h"
#include "XS/XIndexedTriangleSet.h"
#include "XS/XIndexedTriangleStripSet.h"
#include "XS/XInteriorNode.h"
#include "XS/XInterleavedGeoSet.h"
#include "XS/XJointTransform.h"
#include "XS/XLightingEnable.h"
#include "XS/XLineSet.h"
#include "XS/XLineStipple.h"
#include "XS/XLineStripSet.h"
#include "XS/XLineWidth.h"
#include "XS/XMaterial.h"
#include "XS/XMatrix.h"
#include "XS/XMatrixEntry.h"
#include "XS/XMultiIndexSet.h"
#include "XS/XMultiPageSpriteSet.h"
#include "XS/XMultiShader.h"
#include "XS/XMultiTexCoordSet.h"
#include "XS/XMultiTexFont.h"
#include "XS/XMultiTexFontPage.h"
#include "XS/XMultiTexShader.h"
#include "XS/XMultiTextureStage.h"
#include "XS/XNgcSkinCoordSet.h"
#include "XS/XNode.h"
#include "XS/XNormal3bSet.h"
#include "XS/XNormal3fSet.h"
#include "XS/XNormal3sSet.h"
#include "XS/XNormal3sSet_1uScale.h"
#include "XS/XNormal4bSet.h"
#include "XS/XNormal4fSet.h"
#include "XS/XNormalSet.h"
#include "XS/XOglTextureMap.h"
#include "XS/XPS2SkinnedTriSet.h"
#include "XS/XPS2SkinnedTriStripSet.h"
#include "XS/XPalette.h"
#include "XS/XPaletteWeightSet.h"
#include "XS/XParameterChunk.h"
#include "XS/XParticleSet.h"
#include "XS/XPerPixelAlphaBlend.h"
#include "XS/XPivotTransform.h"
#include "XS/XPlaneAlignedSpriteSet.h"
#include "XS/XPlatformSelector.h"
#include "XS/XPointSet.h"
#include "XS/XPointSize.h"
#include "XS/XPointSpriteSet.h"
#include "XS/XPolygonOffset.h"
#include "XS/XProjectionMatrixEntry.h"
#include "XS/XProxy.h"
#include "XS/XQuadSet.h"
#include "XS/XQuatTransform.h"
#include "XS/XRenderCopy.h"
#include "XS/XRenderSetTarget.h"
#include "XS/XResourceManager.h"
#include "XS/XResourceRequestHandler.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"
#include "XS/XScene.h"
#include "XS/XSceneCamera.h"
#include "XS/XSceneFunc.h"
#include "XS/XScissorMode.h"
#include "XS/XScreenCopy.h"
#include "XS/XScreenText.h"
#include "XS/XShadeMode.h"
#include "XS/XShader.h"
#include "XS/XShape.h"
#include "XS/XSimpleShader.h"
#include "XS/XSkeleton.h"
#include "XS/XSkin.h"
#include "XS/XSkinShape.h"
#include "XS/XSpriteSet.h"
#include "XS/XStateManager.h"
#include "XS/XStencilTest.h"
#include "XS/XStringTable.h"
#include "XS/XSwitch.h"
#include "XS/XTexCoord2fSet.h"
#include "XS/XTexCoord2sSet.h"
#include "XS/XTexCoord3fSet.h"
#include "XS/XTexCoord4sSet.h"
#include "XS/XTexCoordSet.h"
#include "XS/XTexFont.h"
#include "XS/XTextureGen.h"
#include "XS/XTextureMap.h"
#include "XS/XTextureMatrix.h"
#include "XS/XTexturePlacement2D.h"
#include "XS/XTexturePlacement2DParameters.h"
#include "XS/XTextureStage.h"
#include "XS/XTgaLoader.h"
#include "XS/XTransform.h"
#include "XS/XTraversalMask.h"
#include "XS/XTriangleFanSet.h"
#include "XS/XTriangleSet.h"
#include "XS/XTriangleStripSet.h"
#include "XS/XUnfilteredDisplayList.h"
#include "XS/XVertexDataSet.h"
#include "XS/XViewPlaneAlignTransform.h"
#include "XS/XWeightSet.h"
#include "XS/XZBufferWriteEnable.h"
#include "XS/XZelInfoNode.h"
#include "XSTestClasses.h"

using namespace XSTest;

namespace {

// Kinds: bool u8 i8 u16 u32 i32 f32 bits64 ptr str enum:<type> ref:<class> value:<type>, arrays
// of the same short names or value types (u16[], str[], Coord3f[], Matrix4f[]) and ref[]:<class>;
// obsolete:<kind>.
// Flags: "bulk" (raw vertex or pixel data), "runtime" (never archived), "v2", "v3" (archived
// from that class version on), "gone" (only data older than version 2 holds it).
struct ExpectedField {
  // Compared with the descriptor's name at the same position, so the order of the rows is checked
  // along with the spelling.
  const char* name;
  // Must equal, character for character, the text that Describe builds from the descriptor's class
  // and type.
  const char* kind;
  const char* value;  // of a new object, as text; "" for empty strings, "null", "[]"
  // Compared as one string. Several flags are separated by a blank and stand in the order in which
  // Flags adds them: bulk, runtime, the version, gone.
  const char* flags = "";
};

// One row for each container class. The first test compares a row with the live class record and
// with a new object. The test of the unit's order uses the same rows to find queued container
// classes that nobody has described, so a new container class needs a row here as well as its
// place in that list.
struct ExpectedClass {
  // Kept as the plain class pointer. The field functions belong to XContainerClass, so the test
  // casts down and fails if the class is of another sort.
  ZelClass* cls;
  const char* name;
  // Points to the id constant. The test compares the ids themselves and also creates an object
  // through this one, so a class that is not registered under its id fails too.
  const _ZELGUID* id;
  // Must itself be a container class, because the test casts it without a check to ask how many
  // fields come before the class's own.
  ZelClass* base;
  uint32_t category;
  // The class version, which goes up when the stored fields change. XShape has version 3 because
  // one field came with version 2 and another with version 3.
  uint8_t version;
  // Inherited fields stand in the rows of the bases. An empty list claims that the class adds no
  // field at all, since the counts must match exactly.
  std::vector<ExpectedField> fields;  // own fields only
};

// The category of containers that are not render-state attributes. XAttribute and the classes
// derived from it use the next constant instead.
constexpr uint32_t kCtr = kZelCategoryContainer;
constexpr uint32_t kAttr = kZelCategoryAttribute;
// Four rows of three: the three axes and then the translation, which is why the last three numbers
// are zero.
constexpr const char* kIdentity43 = "1,0,0,0,1,0,0,0,1,0,0,0";
// Sixteen numbers, row by row, written as Floats prints them: without blanks and without decimal
// points for whole values.
constexpr const char* kIdentity4 = "1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1";

// The table is built when a test calls this, so the StaticClass calls run inside the test and not
// while static objects are being set up. Every call makes a new vector, and the class pointers in
// it are the same each time.
std::vector<ExpectedClass> Classes() {
  return {
      {XNode::StaticClass(),
       "XNode",
       &CLSID_XNode,
       XContainer::StaticClass(),
       kCtr,
       0,
       {{"Bounds", "value:BoundSphere", "0,0,0,-1"},
        {"BoundMode", "enum:UpdateMode", "1"},
        {"Name", "str", ""}}},
      {XInteriorNode::StaticClass(),
       "XInteriorNode",
       &CLSID_XInteriorNode,
       XNode::StaticClass(),
       kCtr,
       0,
       {{"Children", "ref[]:XNode", "[]"}}},
      {XGroup::StaticClass(), "XGroup", &CLSID_XGroup, XInteriorNode::StaticClass(), kCtr, 0,
       {{"Core", "ref:XCore", "null"}}},
      {XCore::StaticClass(), "XCore", &CLSID_XCore, XContainer::StaticClass(), kCtr, 0, {}},
      {XParameterChunk::StaticClass(), "XParameterChunk", &CLSID_XParameterChunk, XContainer::StaticClass(), kCtr,
       0, {}},
      {XShape::StaticClass(),
       "XShape",
       &CLSID_XShape,
       XNode::StaticClass(),
       kCtr,
       3,
       {{"Flags", "u32", "0"},
        {"Shader", "ref:XShader", "null"},
        {"Geometry", "ref:XGeometry", "null"},
        {"SortKey", "u32", "0", "v2"},
        {"Parameters", "ref[]:XParameterChunk", "[]", "v3"}}},
      {XMatrix::StaticClass(), "XMatrix", &CLSID_XMatrix, XCore::StaticClass(), kCtr, 0,
       {{"Matrix", "value:Matrix43f", kIdentity43}, {"Flags", "u32", "0"}}},
      {XTransform::StaticClass(),
       "XTransform",
       &CLSID_XTransform,
       XMatrix::StaticClass(),
       kCtr,
       0,
       {{"Translate", "value:Vector3f", "0,0,0"},
        {"Rotate", "value:Vector3f", "0,0,0"},
        {"Scale", "value:Vector3f", "1,1,1"},
        {"RotateOrder", "enum:RotateOrder", "0"}}},
      {XGeometry::StaticClass(),
       "XGeometry",
       &CLSID_XGeometry,
       XContainer::StaticClass(),
       kCtr,
       0,
       {{"BoundBox", "value:BoundBox", "3.40282e+38,3.40282e+38,3.40282e+38,-3.40282e+38,-3.40282e+38,-3.40282e+38"},
        {"BoundMode", "enum:UpdateMode", "1"}}},
      {XGeoSet::StaticClass(),
       "XGeoSet",
       &CLSID_XGeoSet,
       XGeometry::StaticClass(),
       kCtr,
       0,
       {{"Flags", "u32", "0"},
        {"PrimitiveCount", "u32", "0"},
        {"CoordSet", "ref:XCoordSet", "null"},
        {"NormalSet", "ref:XNormalSet", "null"},
        {"ColorSet", "ref:XColorSet", "null"},
        {"TexCoordSet", "ref:XTexCoordSet", "null"},
        {"WeightSet", "ref:XWeightSet", "null"}}},
      {XTriangleStripSet::StaticClass(), "XTriangleStripSet", &CLSID_XTriangleStripSet, XGeoSet::StaticClass(), kCtr,
       0, {{"StripLength", "u16[]", "[]"}}},
      {XVertexDataSet::StaticClass(), "XVertexDataSet", &CLSID_XVertexDataSet, XContainer::StaticClass(), kCtr, 0,
       {}},
      {XCoordSet::StaticClass(), "XCoordSet", &CLSID_XCoordSet, XVertexDataSet::StaticClass(), kCtr, 0, {}},
      {XNormalSet::StaticClass(), "XNormalSet", &CLSID_XNormalSet, XVertexDataSet::StaticClass(), kCtr, 0, {}},
      {XColorSet::StaticClass(), "XColorSet", &CLSID_XColorSet, XVertexDataSet::StaticClass(), kCtr, 0, {}},
      {XTexCoordSet::StaticClass(), "XTexCoordSet", &CLSID_XTexCoordSet, XVertexDataSet::StaticClass(), kCtr, 0, {}},
      {XCoord3fSet::StaticClass(), "XCoord3fSet", &CLSID_XCoord3fSet, XCoordSet::StaticClass(), kCtr, 0,
       {{"Coord", "Coord3f[]", "[]", "bulk"}}},
      {XTexCoord2fSet::StaticClass(), "XTexCoord2fSet", &CLSID_XTexCoord2fSet, XTexCoordSet::StaticClass(), kCtr, 0,
       {{"TexCoord", "Coord2f[]", "[]", "bulk"}}},
      {XConstColorSet::StaticClass(), "XConstColorSet", &CLSID_XConstColorSet, XColorSet::StaticClass(), kCtr, 0,
       {{"Color", "value:Color4f", "1,1,1,1"}}},
      {XWeightSet::StaticClass(), "XWeightSet", &CLSID_XWeightSet, XVertexDataSet::StaticClass(), kCtr, 0,
       {{"WeightCount", "u16", "0"}, {"Weight", "f32[]", "[]"}}},
      {XPalette::StaticClass(),
       "XPalette",
       &CLSID_XPalette,
       XContainer::StaticClass(),
       kCtr,
       0,
       {{"ApiHandle", "u32", "0", "runtime"},
        {"IndexSize", "u8", "0"},
        {"Flags", "u8", "0"},
        {"Format", "enum:PaletteFormat", "1"},
        {"Data", "u8[]", "[]", "bulk"}}},
      {XImage::StaticClass(),
       "XImage",
       &CLSID_XImage,
       XContainer::StaticClass(),
       kCtr,
       0,
       {{"Name", "str", ""},
        {"Width", "u16", "0"},
        {"Height", "u16", "0"},
        {"MipLevels", "u16", "1"},
        {"Flags", "u16", "0"},
        {"Strides", "u32[]", "[]"},
        {"Offsets", "u32[]", "[]"},
        {"Format", "enum:ImageFormat", "0"},
        {"Data", "u8[]", "[]", "bulk"},
        {"Palette", "ref:XPalette", "null"}}},
      {XShader::StaticClass(), "XShader", &CLSID_XShader, XContainer::StaticClass(), kCtr, 0,
       {{"Flags", "u32", "0"}, {"Name", "str", ""}}},
      {XSimpleShader::StaticClass(), "XSimpleShader", &CLSID_XSimpleShader, XShader::StaticClass(), kCtr, 0,
       {{"TextureStages", "ref[]:XTextureStage", "[]"}, {"Attributes", "ref[]:XAttribute", "[]"}}},
      {XAttribute::StaticClass(), "XAttribute", &CLSID_XAttribute, XContainer::StaticClass(), kAttr, 0, {}},
      {XBlendModeGL::StaticClass(), "XBlendModeGL", &CLSID_XBlendModeGL, XAttribute::StaticClass(), kAttr, 0,
       {{"SourceFactor", "enum:BlendFactor", "1"}, {"DestFactor", "enum:BlendFactor", "0"}}},
      {XZBufferWriteEnable::StaticClass(), "XZBufferWriteEnable", &CLSID_XZBufferWriteEnable,
       XAttribute::StaticClass(), kAttr, 0, {{"Enable", "bool", "true"}}},
      {XTextureGen::StaticClass(), "XTextureGen", &CLSID_XTextureGen, XContainer::StaticClass(), kCtr, 0, {}},
      {XTextureStage::StaticClass(),
       "XTextureStage",
       &CLSID_XTextureStage,
       XContainer::StaticClass(),
       kCtr,
       2,
       {{"ApiHandle", "u32", "0", "runtime"},
        {"MaxAnisotropy", "f32", "1"},
        {"FourCC", "obsolete:u32", "", "gone"},
        {"Enable", "bool", "false"},
        {"TexCoordIndex", "u8", "0"},
        {"MaxMipMapLevel", "obsolete:u8", "", "gone"},
        {"AddressModeS", "enum:AddressMode", "1"},
        {"AddressModeT", "enum:AddressMode", "1"},
        {"MagFilter", "enum:FilterMode", "2"},
        {"MinFilter", "enum:FilterMode", "2"},
        {"MipFilter", "enum:FilterMode", "0"},
        {"Matrix", "obsolete:Matrix4f", "", "gone"},
        {"TextureGen", "ref:XTextureGen", "null", "v2"}}},
      {XTextureMap::StaticClass(), "XTextureMap", &CLSID_XTextureMap, XTextureStage::StaticClass(), kCtr, 0,
       {{"Texture", "ref:XImage", "null"}}},
      {XOglTextureMap::StaticClass(), "XOglTextureMap", &CLSID_XOglTextureMap, XTextureMap::StaticClass(), kCtr, 0,
       {{"Blend", "enum:OglBlend", "1"}, {"BlendColor", "value:Color4f", "0,0,0,1"}}},
      // ---- node model, geometry sets
      {XSceneFunc::StaticClass(), "XSceneFunc", &CLSID_XSceneFunc, XContainer::StaticClass(), kCtr, 0,
       {{"Function", "ptr", "null"}, {"Flags", "u32", "0"}}},
      {XParticleSet::StaticClass(),
       "XParticleSet",
       &CLSID_XParticleSet,
       XGeometry::StaticClass(),
       kCtr,
       0,
       {{"PositionSize", "Coord4f[]", "[]"},
        {"Alpha", "f32[]", "[]"},
        {"Color", "Color4f[]", "[]"},
        {"Frame", "f32[]", "[]"},
        {"Rotation", "f32[]", "[]"}}},
      {XScreenText::StaticClass(),
       "XScreenText",
       &CLSID_XScreenText,
       XGeometry::StaticClass(),
       kCtr,
       0,
       {{"Font", "ref:XTexFont", "null"},
        {"Text", "str[]", "[]"},
        {"Color", "Color4f[]", "[]"},
        {"FontSize", "u16[]", "[]"},
        {"Position", "Coord2f[]", "[]"}}},
      {XInterleavedGeoSet::StaticClass(),
       "XInterleavedGeoSet",
       &CLSID_XInterleavedGeoSet,
       XGeoSet::StaticClass(),
       kCtr,
       0,
       {{"CoordFormat", "enum:CoordFormatEnum", "0"},
        {"NormalFormat", "enum:NormalFormatEnum", "0"},
        {"ColorFormat", "enum:ColorFormatEnum", "0"},
        {"TexCoordFormat", "enum:TexCoordFormatEnum", "0"},
        {"WeightFormat", "enum:WeightFormatEnum", "0"},
        {"Type", "enum:InterleavedGeomEnum", "0"},
        {"NumVertices", "u32", "0"},
        {"VertexData", "u8[]", "[]"},
        {"InternalVertexFormat", "u32", "0"},
        {"CoordScale", "value:Coord4f", "0,0,0,0"},
        {"Stride", "u8", "0"},
        {"TexCoordOffset", "u8", "0"},
        {"ColorOffset", "u8", "0"},
        {"NormalOffset", "u8", "0"},
        {"CoordOffset", "u8", "0"}}},
      {XPointSet::StaticClass(), "XPointSet", &CLSID_XPointSet, XGeoSet::StaticClass(), kCtr, 0, {}},
      {XPointSpriteSet::StaticClass(), "XPointSpriteSet", &CLSID_XPointSpriteSet, XGeoSet::StaticClass(), kCtr, 0,
       {{"PointSizeArray", "f32[]", "[]"}}},
      {XLineSet::StaticClass(), "XLineSet", &CLSID_XLineSet, XGeoSet::StaticClass(), kCtr, 0, {}},
      {XTriangleSet::StaticClass(), "XTriangleSet", &CLSID_XTriangleSet, XGeoSet::StaticClass(), kCtr, 0, {}},
      {XPS2SkinnedTriSet::StaticClass(), "XPS2SkinnedTriSet", &CLSID_XPS2SkinnedTriSet, XGeoSet::StaticClass(),
       kCtr, 0, {{"BoneIndices", "u16[]", "[]"}}},
      {XPS2SkinnedTriStripSet::StaticClass(), "XPS2SkinnedTriStripSet", &CLSID_XPS2SkinnedTriStripSet,
       XGeoSet::StaticClass(), kCtr, 0, {{"BoneIndices", "u16[]", "[]"}, {"StripLength", "u16[]", "[]"}}},
      {XQuadSet::StaticClass(), "XQuadSet", &CLSID_XQuadSet, XGeoSet::StaticClass(), kCtr, 0, {}},
      {XLineStripSet::StaticClass(), "XLineStripSet", &CLSID_XLineStripSet, XGeoSet::StaticClass(), kCtr, 0,
       {{"StripLength", "u16[]", "[]"}}},
      {XTriangleFanSet::StaticClass(), "XTriangleFanSet", &CLSID_XTriangleFanSet, XGeoSet::StaticClass(), kCtr, 0,
       {{"FanLength", "u16[]", "[]"}}},
      {XIndexedGeoSet::StaticClass(), "XIndexedGeoSet", &CLSID_XIndexedGeoSet, XGeoSet::StaticClass(), kCtr, 0,
       {{"IndexSet", "ref:XIndexArray", "null"}}},
      {XIndexedPointSet::StaticClass(), "XIndexedPointSet", &CLSID_XIndexedPointSet, XIndexedGeoSet::StaticClass(),
       kCtr, 0, {}},
      {XIndexedLineSet::StaticClass(), "XIndexedLineSet", &CLSID_XIndexedLineSet, XIndexedGeoSet::StaticClass(),
       kCtr, 0, {}},
      {XIndexedTriangleSet::StaticClass(), "XIndexedTriangleSet", &CLSID_XIndexedTriangleSet,
       XIndexedGeoSet::StaticClass(), kCtr, 0, {}},
      {XIndexedQuadSet::StaticClass(), "XIndexedQuadSet", &CLSID_XIndexedQuadSet, XIndexedGeoSet::StaticClass(),
       kCtr, 0, {}},
      {XIndexedLineStripSet::StaticClass(), "XIndexedLineStripSet", &CLSID_XIndexedLineStripSet,
       XIndexedGeoSet::StaticClass(), kCtr, 0, {{"StripLength", "u16[]", "[]"}}},
      {XIndexedTriangleStripSet::StaticClass(), "XIndexedTriangleStripSet", &CLSID_XIndexedTriangleStripSet,
       XIndexedGeoSet::StaticClass(), kCtr, 0, {{"StripLength", "u16[]", "[]"}}},
      {XIndexedTriangleFanSet::StaticClass(), "XIndexedTriangleFanSet", &CLSID_XIndexedTriangleFanSet,
       XIndexedGeoSet::StaticClass(), kCtr, 0, {{"FanLength", "u16[]", "[]"}}},

      // ---- vertex-data and index sets
      {XCoord3sSet::StaticClass(), "XCoord3sSet", &CLSID_XCoord3sSet, XCoordSet::StaticClass(), kCtr, 0,
       {{"Coord", "Coord3s[]", "[]", "bulk"}}},
      {XCoord3psSet::StaticClass(), "XCoord3psSet", &CLSID_XCoord3psSet, XCoord3sSet::StaticClass(), kCtr, 0,
       {{"Origin", "value:Coord3f", "0,0,0"}, {"Scale", "value:Vector3f", "0,0,0"}}},
      {XCoord3sSet_4fScale::StaticClass(), "XCoord3sSet_4fScale", &CLSID_XCoord3sSet_4fScale,
       XCoord3sSet::StaticClass(), kCtr, 0, {{"Scale", "value:Coord4f", "0,0,0,0"}}},
      {XCoord3sSet_1uScale::StaticClass(), "XCoord3sSet_1uScale", &CLSID_XCoord3sSet_1uScale,
       XCoord3sSet::StaticClass(), kCtr, 0, {{"FractionalBits", "u8", "0"}}},
      {XNgcSkinCoordSet::StaticClass(), "XNgcSkinCoordSet", &CLSID_XNgcSkinCoordSet, XCoordSet::StaticClass(), kCtr,
       0, {{"Coord", "f32[]", "[]", "bulk"}}},
      {XCoord4fSet::StaticClass(), "XCoord4fSet", &CLSID_XCoord4fSet, XCoordSet::StaticClass(), kCtr, 0,
       {{"Coord", "Coord4f[]", "[]", "bulk"}, {"Skinned", "Coord4f[]", "[]", "runtime"}}},
      {XCoord4sSet::StaticClass(), "XCoord4sSet", &CLSID_XCoord4sSet, XCoordSet::StaticClass(), kCtr, 0,
       {{"Coord", "Coord4s[]", "[]", "bulk"}}},
      {XCoord4psSet::StaticClass(), "XCoord4psSet", &CLSID_XCoord4psSet, XCoord4sSet::StaticClass(), kCtr, 0,
       {{"Origin", "value:Coord4f", "0,0,0,0"}, {"Scale", "value:Vector4f", "0,0,0,0"}}},
      {XNormal3sSet::StaticClass(), "XNormal3sSet", &CLSID_XNormal3sSet, XNormalSet::StaticClass(), kCtr, 0,
       {{"Normal", "Normal3s[]", "[]", "bulk"}}},
      {XNormal3sSet_1uScale::StaticClass(), "XNormal3sSet_1uScale", &CLSID_XNormal3sSet_1uScale,
       XNormal3sSet::StaticClass(), kCtr, 0, {{"FractionalBits", "u8", "0"}}},
      {XNormal3fSet::StaticClass(), "XNormal3fSet", &CLSID_XNormal3fSet, XNormalSet::StaticClass(), kCtr, 0,
       {{"Normal", "Normal3f[]", "[]", "bulk"}}},
      {XNormal3bSet::StaticClass(), "XNormal3bSet", &CLSID_XNormal3bSet, XNormalSet::StaticClass(), kCtr, 0,
       {{"Normal", "Normal3b[]", "[]", "bulk"}}},
      {XNormal4fSet::StaticClass(), "XNormal4fSet", &CLSID_XNormal4fSet, XNormalSet::StaticClass(), kCtr, 0,
       {{"Normal", "Normal4f[]", "[]", "bulk"}}},
      {XNormal4bSet::StaticClass(), "XNormal4bSet", &CLSID_XNormal4bSet, XNormalSet::StaticClass(), kCtr, 0,
       {{"Normal", "Normal4b[]", "[]", "bulk"}}},
      {XColor4fSet::StaticClass(), "XColor4fSet", &CLSID_XColor4fSet, XColorSet::StaticClass(), kCtr, 0,
       {{"Color", "Color4f[]", "[]", "bulk"}}},
      {XColor4ubSet::StaticClass(), "XColor4ubSet", &CLSID_XColor4ubSet, XColorSet::StaticClass(), kCtr, 0,
       {{"Color", "Color4ub[]", "[]", "bulk"}}},
      {XColor4444Set::StaticClass(), "XColor4444Set", &CLSID_XColor4444Set, XColorSet::StaticClass(), kCtr, 0,
       {{"Color", "Color4444[]", "[]", "bulk"}}},
      {XMultiTexCoordSet::StaticClass(), "XMultiTexCoordSet", &CLSID_XMultiTexCoordSet,
       XTexCoordSet::StaticClass(), kCtr, 0, {{"TexCoordSets", "ref[]:XTexCoordSet", "[]"}}},
      {XTexCoord3fSet::StaticClass(), "XTexCoord3fSet", &CLSID_XTexCoord3fSet, XTexCoordSet::StaticClass(), kCtr, 0,
       {{"TexCoord", "Coord3f[]", "[]", "bulk"}}},
      {XTexCoord2sSet::StaticClass(), "XTexCoord2sSet", &CLSID_XTexCoord2sSet, XTexCoordSet::StaticClass(), kCtr, 0,
       {{"TexCoord", "Coord2s[]", "[]", "bulk"}}},
      {XTexCoord4sSet::StaticClass(), "XTexCoord4sSet", &CLSID_XTexCoord4sSet, XTexCoordSet::StaticClass(), kCtr, 0,
       {{"TexCoord", "Coord4s[]", "[]", "bulk"}}},
      {XPaletteWeightSet::StaticClass(), "XPaletteWeightSet", &CLSID_XPaletteWeightSet, XWeightSet::StaticClass(),
       kCtr, 0, {{"Indices", "u8[]", "[]", "bulk"}}},
      {XIndexArray::StaticClass(), "XIndexArray", &CLSID_XIndexArray, XContainer::StaticClass(), kCtr, 0,
       {{"IndexAPIHandle", "u32", "0", "runtime"}}},
      {XIndexSet::StaticClass(), "XIndexSet", &CLSID_XIndexSet, XIndexArray::StaticClass(), kCtr, 0,
       {{"Index", "u16[]", "[]", "bulk"}}},
      {XIndexSet8::StaticClass(), "XIndexSet8", &CLSID_XIndexSet8, XIndexArray::StaticClass(), kCtr, 0,
       {{"Index", "u8[]", "[]", "bulk"}}},
      {XMultiIndexSet::StaticClass(),
       "XMultiIndexSet",
       &CLSID_XMultiIndexSet,
       XIndexArray::StaticClass(),
       kCtr,
       0,
       {{"PositionIndices", "ref:XIndexArray", "null"},
        {"NormalIndices", "ref:XIndexArray", "null"},
        {"ColorIndices", "ref:XIndexArray", "null"},
        {"TexCoordIndices", "ref:XIndexArray", "null"}}},

      // ---- transforms, switches, selectors
      {XSwitch::StaticClass(), "XSwitch", &CLSID_XSwitch, XCore::StaticClass(), kCtr, 0,
       {{"ChildMask", "bits64", "0"}}},
      {XChildSelector::StaticClass(), "XChildSelector", &CLSID_XChildSelector, XCore::StaticClass(), kCtr, 0,
       {{"SelectedChild", "u32", "0"}}},
      {XQuatTransform::StaticClass(), "XQuatTransform", &CLSID_XQuatTransform, XMatrix::StaticClass(), kCtr, 0,
       {{"Quat", "value:Quat", "0,0,1,0"}}},
      {XPivotTransform::StaticClass(), "XPivotTransform", &CLSID_XPivotTransform, XTransform::StaticClass(), kCtr, 0,
       {{"RotatePivot", "value:Coord3f", "0,0,0"}, {"ScalePivot", "value:Coord3f", "0,0,0"}}},
      {XJointTransform::StaticClass(), "XJointTransform", &CLSID_XJointTransform, XTransform::StaticClass(), kCtr, 0,
       {{"RotateAxis", "value:Vector3f", "0,0,0"}, {"JointOrientation", "value:Vector3f", "0,0,0"}}},
      {XViewPlaneAlignTransform::StaticClass(), "XViewPlaneAlignTransform", &CLSID_XViewPlaneAlignTransform,
       XTransform::StaticClass(), kCtr, 0, {}},
      {XTraversalMask::StaticClass(), "XTraversalMask", &CLSID_XTraversalMask, XCore::StaticClass(), kCtr, 0,
       {{"Mask", "u32", "2147483647"}}},
      {XDetail::StaticClass(), "XDetail", &CLSID_XDetail, XCore::StaticClass(), kCtr, 0,
       {{"Detail", "f32", "0"}, {"DetailMode", "enum:DetailMode", "0"}}},
      {XDetailSwitch::StaticClass(), "XDetailSwitch", &CLSID_XDetailSwitch, XDetail::StaticClass(), kCtr, 0,
       {{"Center", "value:Coord3f", "0,0,0"}, {"Range", "f32[]", "[]"}}},
      {XBinSelector::StaticClass(), "XBinSelector", &CLSID_XBinSelector, XGroup::StaticClass(), kCtr, 0,
       {{"OpaqueBin", "u8", "1"}, {"TransparentBin", "u8", "2"}}},
      {XBinModifier::StaticClass(), "XBinModifier", &CLSID_XBinModifier, XGroup::StaticClass(), kCtr, 0,
       {{"OpaqueModifier", "i8", "0"}, {"TransparentModifier", "i8", "0"}}},
      {XPlatformSelector::StaticClass(), "XPlatformSelector", &CLSID_XPlatformSelector,
       XInteriorNode::StaticClass(), kCtr, 0, {{"Platform", "enum:PlatformEnum", "31"}}},
      {XContainerSelector::StaticClass(), "XContainerSelector", &CLSID_XContainerSelector,
       XContainer::StaticClass(), kCtr, 0, {{"CurrentChoice", "u32", "0"}, {"Choices", "ref[]:XContainer", "[]"}}},

      // ---- skinning
      {XSkin::StaticClass(), "XSkin", &CLSID_XSkin, XInteriorNode::StaticClass(), kCtr, 0,
       {{"Skeleton", "ref:XNode", "null"}}},
      {XSkinShape::StaticClass(), "XSkinShape", &CLSID_XSkinShape, XShape::StaticClass(), kCtr, 0,
       {{"Bones", "ref[]:XBone", "[]"}}},
      {XBone::StaticClass(),
       "XBone",
       &CLSID_XBone,
       XInteriorNode::StaticClass(),
       kCtr,
       0,
       {{"PoseMatrix", "value:Matrix4f", kIdentity4},
        {"Transform", "value:Matrix4f", kIdentity4},
        {"Affine", "bool", "false"}}},
      {XSkeleton::StaticClass(),
       "XSkeleton",
       &CLSID_XSkeleton,
       XNode::StaticClass(),
       kCtr,
       0,
       {{"JointTransforms", "Matrix4f[]", "[]"},
        {"ParentTransforms", "u8[]", "[]"},
        {"JointNames", "str[]", "[]"},
        {"PoseMatrices", "Matrix4f[]", "[]"},
        {"Transforms", "Matrix4f[]", "[]"}}},

      // ---- sprite sets
      {XSpriteSet::StaticClass(),
       "XSpriteSet",
       &CLSID_XSpriteSet,
       XGeometry::StaticClass(),
       kCtr,
       0,
       {{"FrameNumber", "u8[]", "[]"},
        {"Position", "Coord3f[]", "[]"},
        {"Rotation", "f32[]", "[]"},
        {"Size", "Vector2f[]", "[]"},
        {"Color", "Color4ub[]", "[]"},
        {"Enable", "u8[]", "[]"},
        {"CurrentVBStride", "u32", "0", "runtime"},
        {"IndexAPIHandle", "u32", "0", "runtime"},
        {"CurrentMaxSpriteCount", "u32", "0", "runtime"},
        {"RenderHints", "u8", "0", "runtime"}}},
      {XDepthSpriteSet::StaticClass(),
       "XDepthSpriteSet",
       &CLSID_XDepthSpriteSet,
       XGeometry::StaticClass(),
       kCtr,
       0,
       {{"FrameNumber", "u8[]", "[]"},
        {"DepthImage", "ref:XImage", "null"},
        {"Position", "Coord3f[]", "[]"},
        {"Rotation", "f32[]", "[]"},
        {"Size", "Vector3f[]", "[]"},
        {"Color", "Color4ub[]", "[]"},
        {"Enable", "u8[]", "[]"},
        {"CurrentVBStride", "u32", "0"},
        {"IndexAPIHandle", "u32", "0"},
        {"CurrentMaxSpriteCount", "u32", "0"},
        {"RenderHints", "u8", "0"}}},
      {XBillboardSpriteSet::StaticClass(), "XBillboardSpriteSet", &CLSID_XBillboardSpriteSet,
       XSpriteSet::StaticClass(), kCtr, 0, {}},
      {XPlaneAlignedSpriteSet::StaticClass(), "XPlaneAlignedSpriteSet", &CLSID_XPlaneAlignedSpriteSet,
       XSpriteSet::StaticClass(), kCtr, 0,
       {{"PlaneXAxis", "value:Vector3f", "0,0,0", "runtime"}, {"PlaneYAxis", "value:Vector3f", "0,0,0", "runtime"}}},
      {XMultiPageSpriteSet::StaticClass(),
       "XMultiPageSpriteSet",
       &CLSID_XMultiPageSpriteSet,
       XGeometry::StaticClass(),
       kCtr,
       2,
       {{"FrameNumber", "u16[]", "[]"},
        {"Position", "Coord3f[]", "[]"},
        {"Rotation", "f32[]", "[]"},
        {"Size", "Vector2f[]", "[]"},
        {"Color", "Color4ub[]", "[]"},
        {"Enable", "u8[]", "[]"},
        {"RenderHints", "u8", "0"},
        {"GradientSettings", "enum:GradientFlags", "0", "v2"},
        {"TopColor", "value:Color4ub", "0,0,0,0", "v2"},
        {"BottomColor", "value:Color4ub", "0,0,0,0", "v2"},
        {"FirstGradientCharacter", "u32", "0", "v2"},
        {"WidthCutOff", "f32", "0", "v2"},
        {"HeightCutOff", "f32", "0", "v2"}}},

      // ---- display lists, effects, references, export attributes
      {XDisplayList::StaticClass(), "XDisplayList", &CLSID_XDisplayList, XContainer::StaticClass(), kCtr, 0,
       {{"Children", "ptr[]", "[]", "runtime"}}},
      {XUnfilteredDisplayList::StaticClass(), "XUnfilteredDisplayList", &CLSID_XUnfilteredDisplayList,
       XContainer::StaticClass(), kCtr, 0, {{"DisplayListStream", "u32[]", "[]"}}},
      {XMatrixEntry::StaticClass(), "XMatrixEntry", &CLSID_XMatrixEntry, XContainer::StaticClass(), kCtr, 0,
       {{"FrustumIntersectionMask", "u16", "0"}, {"Matrix", "value:Matrix4f", kIdentity4}}},
      {XProjectionMatrixEntry::StaticClass(), "XProjectionMatrixEntry", &CLSID_XProjectionMatrixEntry,
       XMatrixEntry::StaticClass(), kCtr, 0, {}},
      {XProxy::StaticClass(), "XProxy", &CLSID_XProxy, XNode::StaticClass(), kCtr, 0, {}},
      {XSceneCamera::StaticClass(),
       "XSceneCamera",
       &CLSID_XSceneCamera,
       XNode::StaticClass(),
       kCtr,
       0,
       {{"FocalLength", "f32", "0"},
        {"NearClip", "f32", "0"},
        {"FarClip", "f32", "0"},
        {"Aperture", "value:Vector2f", "0,0"}}},
      {XRenderCopy::StaticClass(), "XRenderCopy", &CLSID_XRenderCopy, XShape::StaticClass(), kCtr, 0,
       {{"Image", "ref:XImage", "null"}}},
      {XRenderSetTarget::StaticClass(), "XRenderSetTarget", &CLSID_XRenderSetTarget, XShape::StaticClass(), kCtr, 0,
       {}},
      {XBlurEffect::StaticClass(),
       "XBlurEffect",
       &CLSID_XBlurEffect,
       XShape::StaticClass(),
       kCtr,
       0,
       {{"BlendColour", "value:Color4ub", "255,255,255,96"},
        {"BlurSeparation", "u32", "1"},
        {"FeedbackColour", "value:Color4ub", "255,255,255,255"}}},
      {XFocusBlurShape::StaticClass(), "XFocusBlurShape", &CLSID_XFocusBlurShape, XShape::StaticClass(), kCtr, 0,
       {}},
      {XBloomShape::StaticClass(), "XBloomShape", &CLSID_XBloomShape, XShape::StaticClass(), kCtr, 0, {}},
      {XExternalReference::StaticClass(), "XExternalReference", &CLSID_XExternalReference,
       XContainer::StaticClass(), kCtr, 0, {{"ResourceName", "str", ""}, {"ResolvedTarget", "ref:XContainer", "null"}}},
      {XExportAttribute::StaticClass(),
       "XExportAttribute",
       &CLSID_XExportAttribute,
       XContainer::StaticClass(),
       kCtr,
       0,
       {{"AttributeName", "str", ""},
        {"ZelObjectName", "str", ""},
        {"AttributeType", "enum:ExportAttributeType", "0"}}},
      {XExportAttributeInt::StaticClass(), "XExportAttributeInt", &CLSID_XExportAttributeInt,
       XExportAttribute::StaticClass(), kCtr, 0, {{"IntAttribute", "i32", "0"}}},
      {XExportAttributeBool::StaticClass(), "XExportAttributeBool", &CLSID_XExportAttributeBool,
       XExportAttribute::StaticClass(), kCtr, 0, {{"BoolAttribute", "bool", "false"}}},
      {XExportAttributeString::StaticClass(), "XExportAttributeString", &CLSID_XExportAttributeString,
       XExportAttribute::StaticClass(), kCtr, 0, {{"StringAttribute", "str", ""}}},
      {XExportAttributeFloat::StaticClass(), "XExportAttributeFloat", &CLSID_XExportAttributeFloat,
       XExportAttribute::StaticClass(), kCtr, 0, {{"FloatAttribute", "f32", "0"}}},
      {XZelInfoNode::StaticClass(), "XZelInfoNode", &CLSID_XZelInfoNode, XContainer::StaticClass(), kCtr, 0,
       {{"Attributes", "ref[]:XExportAttribute", "[]"}}},

      // ---- render-state attributes, stages, shaders, fonts
      {XMaterial::StaticClass(),
       "XMaterial",
       &CLSID_XMaterial,
       XAttribute::StaticClass(),
       kAttr,
       0,
       {{"Diffuse", "value:Color4f", "0.2,0.2,0.2,1"},
        {"Ambient", "value:Color4f", "0.8,0.8,0.8,1"},
        {"Specular", "value:Color4f", "0,0,0,0"},
        {"Emissive", "value:Color4f", "0,0,0,0"},
        {"DiffuseSource", "enum:MaterialColorSource", "0"},
        {"AmbientSource", "enum:MaterialColorSource", "0"},
        {"SpecularSource", "enum:MaterialColorSource", "0"},
        {"EmissiveSource", "enum:MaterialColorSource", "0"},
        {"Power", "f32", "0"}}},
      {XAlphaTest::StaticClass(),
       "XAlphaTest",
       &CLSID_XAlphaTest,
       XAttribute::StaticClass(),
       kAttr,
       0,
       {{"Enable", "bool", "false"}, {"CompareFunction", "enum:CompareFunction", "7"}, {"RefValue", "f32", "0"}}},
      {XPerPixelAlphaBlend::StaticClass(), "XPerPixelAlphaBlend", &CLSID_XPerPixelAlphaBlend,
       XAttribute::StaticClass(), kAttr, 0, {{"Enable", "bool", "false"}}},
      {XIgnoreVertexAlpha::StaticClass(), "XIgnoreVertexAlpha", &CLSID_XIgnoreVertexAlpha, XAttribute::StaticClass(),
       kAttr, 0, {{"Enable", "bool", "false"}}},
      {XDrawMask::StaticClass(), "XDrawMask", &CLSID_XDrawMask, XAttribute::StaticClass(), kAttr, 0,
       {{"Mask", "u32", "0"}}},
      {XStencilTest::StaticClass(),
       "XStencilTest",
       &CLSID_XStencilTest,
       XAttribute::StaticClass(),
       kAttr,
       0,
       {{"Enable", "bool", "false"},
        {"CompareFunction", "enum:CompareFunction", "7"},
        {"FailOp", "enum:StencilOp", "0"},
        {"DepthPassOp", "enum:StencilOp", "0"},
        {"DepthFailOp", "enum:StencilOp", "0"},
        {"RefValue", "u8", "0"},
        {"TestMask", "u8", "255"}}},
      {XDepthTest::StaticClass(),
       "XDepthTest",
       &CLSID_XDepthTest,
       XAttribute::StaticClass(),
       kAttr,
       0,
       {{"CompareFunction", "enum:CompareFunction", "3"},
        {"Enable", "bool", "true"},
        {"NearZ", "f32", "0"},
        {"FarZ", "f32", "1"}}},
      {XShadeMode::StaticClass(), "XShadeMode", &CLSID_XShadeMode, XAttribute::StaticClass(), kAttr, 0,
       {{"ShadeMode", "enum:ShadeMode", "2"}}},
      {XCullFace::StaticClass(), "XCullFace", &CLSID_XCullFace, XAttribute::StaticClass(), kAttr, 0,
       {{"CullMode", "enum:CullMode", "2"}}},
      {XFillMode::StaticClass(), "XFillMode", &CLSID_XFillMode, XAttribute::StaticClass(), kAttr, 0,
       {{"FillMode", "enum:FillMode", "3"}}},
      {XPointSize::StaticClass(), "XPointSize", &CLSID_XPointSize, XAttribute::StaticClass(), kAttr, 0,
       {{"PointSize", "f32", "1"}}},
      {XLineWidth::StaticClass(), "XLineWidth", &CLSID_XLineWidth, XAttribute::StaticClass(), kAttr, 0,
       {{"LineWidth", "f32", "1"}}},
      {XLineStipple::StaticClass(), "XLineStipple", &CLSID_XLineStipple, XAttribute::StaticClass(), kAttr, 0,
       {{"RepeatFactor", "u16", "1"}, {"Pattern", "u16", "65535"}}},
      {XLightingEnable::StaticClass(),
       "XLightingEnable",
       &CLSID_XLightingEnable,
       XAttribute::StaticClass(),
       kAttr,
       0,
       {{"Enable", "bool", "false"},
        {"TwoSided", "bool", "false"},
        {"LocalViewer", "bool", "false"},
        {"Normalize", "enum:NormalizeMode", "0"},
        {"AmbientColor", "value:Color4f", "0,0,0,1"}}},
      {XPolygonOffset::StaticClass(), "XPolygonOffset", &CLSID_XPolygonOffset, XAttribute::StaticClass(), kAttr, 0,
       {{"ZOffset", "f32", "0"}, {"ZSlopeScale", "f32", "0"}}},
      {XScissorMode::StaticClass(),
       "XScissorMode",
       &CLSID_XScissorMode,
       XAttribute::StaticClass(),
       kAttr,
       0,
       {{"Enable", "bool", "false"},
        {"Left", "u32", "0"},
        {"Bottom", "u32", "0"},
        {"Width", "u32", "0"},
        {"Height", "u32", "0"}}},
      {XScreenCopy::StaticClass(), "XScreenCopy", &CLSID_XScreenCopy, XTextureStage::StaticClass(), kCtr, 0,
       {{"Image", "ref:XImage", "null"}}},
      {XMultiTextureStage::StaticClass(), "XMultiTextureStage", &CLSID_XMultiTextureStage, XContainer::StaticClass(),
       kCtr, 0, {{"TextureStages", "ref[]:XTextureStage", "[]"}}},
      {XTextureMatrix::StaticClass(), "XTextureMatrix", &CLSID_XTextureMatrix, XTextureGen::StaticClass(), kCtr, 0,
       {{"Matrix", "value:Matrix4f", kIdentity4}}},
      {XTexturePlacement2D::StaticClass(),
       "XTexturePlacement2D",
       &CLSID_XTexturePlacement2D,
       XTextureMatrix::StaticClass(),
       kCtr,
       0,
       {{"Offset", "value:Vector2f", "0,0"}, {"RepeatUV", "value:Vector2f", "1,1"}, {"RotateUV", "f32", "0"}}},
      {XGenericTextureGen::StaticClass(), "XGenericTextureGen", &CLSID_XGenericTextureGen,
       XTextureMatrix::StaticClass(), kCtr, 0, {}},
      {XTexturePlacement2DParameters::StaticClass(),
       "XTexturePlacement2DParameters",
       &CLSID_XTexturePlacement2DParameters,
       XParameterChunk::StaticClass(),
       kCtr,
       0,
       {{"Offset", "value:Vector2f", "0,0"}, {"RepeatUV", "value:Vector2f", "1,1"}, {"RotateUV", "f32", "0"}}},
      {XMultiShader::StaticClass(), "XMultiShader", &CLSID_XMultiShader, XShader::StaticClass(), kCtr, 0,
       {{"Shaders", "ref[]:XSimpleShader", "[]"}}},
      {XMultiTexShader::StaticClass(),
       "XMultiTexShader",
       &CLSID_XMultiTexShader,
       XShader::StaticClass(),
       kCtr,
       0,
       {{"Attributes", "ref[]:XAttribute", "[]"},
        {"Layer1", "ref:XTextureStage", "null"},
        {"Layer2", "ref:XTextureStage", "null"}}},
      {XMultiTexFontPage::StaticClass(),
       "XMultiTexFontPage",
       &CLSID_XMultiTexFontPage,
       XShader::StaticClass(),
       kCtr,
       0,
       {{"Texture", "ref:XTextureStage", "null"},
        {"CharacterMap", "u16[]", "[]"},
        {"CharCoords", "Coord2f[]", "[]"},
        {"CharSizes", "Vector2f[]", "[]"},
        {"CharKernLeft", "u8[]", "[]"},
        {"CharKernRight", "u8[]", "[]"}}},
      {XMultiTexFont::StaticClass(),
       "XMultiTexFont",
       &CLSID_XMultiTexFont,
       XShader::StaticClass(),
       kCtr,
       0,
       {{"Attributes", "ref[]:XAttribute", "[]"},
        {"FontPages", "ref[]:XMultiTexFontPage", "[]"},
        {"AsciiMap", "u16[]", "[]"},
        {"CharacterMap", "u16[]", "[]"}}},
      {XStringTable::StaticClass(),
       "XStringTable",
       &CLSID_XStringTable,
       XContainer::StaticClass(),
       kCtr,
       0,
       {{"StringData", "u16[]", "[]"}, {"StringOffset", "u32[]", "[]"}, {"StringLength", "u16[]", "[]"}}},
      // ---- texture font
      {XTexFont::StaticClass(), "XTexFont", &CLSID_XTexFont, XSimpleShader::StaticClass(), kCtr, 0,
       {{"CharCoords", "Coord2f[]", "[]"}, {"CharSizes", "Vector2f[]", "[]"}}},
  };
}

// Gives null when the descriptor is of another class. Describe relies on that to try one
// descriptor class after another in a chain of conditions.
template <class D>
const D* As(const XFieldDescriptor* d) {
  return dynamic_cast<const D*>(d);
}

// Three overloads share the name Text. An integer narrower than 64 bits would convert equally well
// to any of them and the call would not compile, which is why Describe widens such values with
// uint64_t{...} first.
std::string Text(uint64_t v) { return std::to_string(v); }
std::string Text(float v) {
  char buffer[32];
  // With %g a value has at most six significant digits: 0.2f prints as 0.2, 1.0f as 1 and the
  // largest float as 3.40282e+38. The table is written in that form. Differences beyond the sixth
  // digit do not show.
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
  return buffer;
}
std::string Text(bool v) { return v ? "true" : "false"; }
// Prints a value type as a run of floats: 12 bytes give three numbers separated by commas. It fits
// only types made of 4-byte floats. Byte colours must go through Bytes.
std::string Floats(const void* p, uint32_t bytes) {
  std::string s;
  for (uint32_t i = 0; i < bytes / 4; ++i) {
    float f;
    // Copied byte by byte into a float, so the source needs no particular alignment or type.
    std::memcpy(&f, static_cast<const char*>(p) + 4 * i, 4);
    if (i) s += ',';  // appended: GCC 12 misreads a literal + string in Release builds
    s += Text(f);
  }
  return s;
}
// Prints each byte as a decimal number, so a byte colour appears as 255,255,255,96 and not as
// characters.
std::string Bytes(const void* p, uint32_t count) {
  std::string s;
  for (uint32_t i = 0; i < count; ++i) {
    if (i) s += ',';
    s += std::to_string(static_cast<const uint8_t*>(p)[i]);
  }
  return s;
}
std::string SubTypeName(const XFieldDescriptor* d) {
  // The sub-type record names the enumeration or the class a reference points to. Both the record
  // and its name may be null. The text returned then matches no row, so the test reports a wrong
  // kind and does not crash.
  const XSubTypeRecord* sub = d->GetRecord()->subType;
  return sub && sub->name ? sub->name : "(none)";
}
std::string TypeName(const XFieldDescriptor* d) { return d->GetType()->GetMemberRecord()->name; }
// The table's short name of a primitive type; value types keep their own.
std::string ShortName(const std::string& type) {
  // Only the names of primitive types are listed. Describe uses this for array elements, where
  // Uint16 turns into u16[]. A single field gets its short name from the branch for its descriptor
  // class.
  static const std::pair<const char*, const char*> kShort[] = {
      {"Boolean", "bool"}, {"Uint8", "u8"},   {"Int8", "i8"},     {"Uint16", "u16"}, {"Uint32", "u32"},
      {"Int32", "i32"},    {"Float32", "f32"}, {"String", "str"}, {"Pointer", "ptr"}};
  for (const auto& [name, text] : kShort)
    if (type == name) return text;
  // Value types come through unchanged, so an array of Coord3f is written Coord3f[].
  return type;
}

// The field's kind as the table writes it, its value in a new object and its descriptor
// default ("-" where the descriptor keeps none).
struct Seen {
  // The mark "-" stays for obsolete fields and for arrays, which have no default to compare. The
  // test looks for exactly this mark before it compares defaults.
  std::string kind, value, descriptorDefault = "-";
};

// Works out the kind from the descriptor's dynamic class and reads the value from the object
// given, which must be of the class that owns the field or of one derived from it. Value and
// default are returned apart, because an object's constructor and the descriptor can disagree and
// the test has to notice.
Seen Describe(const XFieldDescriptor* d, XContainer* fresh) {
  Seen s;
  // Tested before any descriptor class, so that no value is read for a field that only old data
  // holds. Value and default keep their initial state.
  if (d->GetFlags() & kXFieldObsolete) {
    s.kind = "obsolete:" + TypeName(d);
    // The two primitive types found among the obsolete fields get their short names here. A value
    // type such as Matrix4f keeps its full name.
    if (s.kind == "obsolete:Uint32") s.kind = "obsolete:u32";
    if (s.kind == "obsolete:Uint8") s.kind = "obsolete:u8";
  } else if (auto* x = As<XSFBoolDescriptor>(d)) {
    s = {"bool", Text(x->GetValue(fresh)), Text(x->GetDefault())};
  } else if (auto* x = As<XSFInt8Descriptor>(d)) {
    // Signed values go through std::to_string. The 64-bit unsigned overload of Text would print -1
    // as a huge positive number.
    s = {"i8", std::to_string(x->GetValue(fresh)), std::to_string(x->GetDefault())};
  } else if (auto* x = As<XSFInt32Descriptor>(d)) {
    s = {"i32", std::to_string(x->GetValue(fresh)), std::to_string(x->GetDefault())};
  } else if (auto* x = As<XSFBitfield64Descriptor>(d)) {
    // Printed like any other unsigned number but given its own kind, so a row that says u32 for a
    // 64-bit mask fails.
    s = {"bits64", Text(x->GetValue(fresh)), Text(x->GetDefault())};
  } else if (auto* x = As<XSFPointerDescriptor>(d)) {
    // An address differs from run to run, so only set or null is recorded.
    s = {"ptr", x->GetValue(fresh) ? "set" : "null", x->GetDefault() ? "set" : "null"};
  } else if (auto* x = As<XSFUint8Descriptor>(d)) {
    s = {"u8", Text(uint64_t{x->GetValue(fresh)}), Text(uint64_t{x->GetDefault()})};
  } else if (auto* x = As<XSFUint16Descriptor>(d)) {
    s = {"u16", Text(uint64_t{x->GetValue(fresh)}), Text(uint64_t{x->GetDefault()})};
  } else if (auto* x = As<XSFUint32Descriptor>(d)) {
    s = {"u32", Text(uint64_t{x->GetValue(fresh)}), Text(uint64_t{x->GetDefault()})};
  } else if (auto* x = As<XSFFloat32Descriptor>(d)) {
    s = {"f32", Text(x->GetValue(fresh)), Text(x->GetDefault())};
  } else if (auto* x = As<XSFEnumDescriptor>(d)) {
    // The number is printed and not the member's name. Which name belongs to a number is checked
    // by the enumeration test, so XNode's BoundMode of 1 stands for kUpdateModeDynamic.
    s = {"enum:" + SubTypeName(d), Text(uint64_t{x->GetValue(fresh)}), Text(uint64_t{x->GetDefault()})};
  } else if (auto* x = As<XSFStringDescriptor>(d)) {
    // The characters are copied into the result within this statement, so it does not matter
    // whether the descriptor returns a reference or a temporary string.
    s = {"str", x->GetValue(fresh).c_str(), x->GetDefault().c_str()};
  } else if (auto* x = As<XSFCtrDescriptor>(d)) {
    // The kind names the class the reference is declared to hold, taken from the sub-type record.
    // The object itself is not looked at beyond being there or not.
    s = {"ref:" + SubTypeName(d), x->GetValue(fresh) ? "set" : "null", x->GetDefault() ? "set" : "null"};
  } else if (auto* x = As<XSFValueDescriptor>(d)) {
    // The size comes from the type record and decides how many numbers are printed: 12 bytes for a
    // vector of three floats, 4 bytes for a byte colour.
    const uint32_t size = XBase::GetTypeSize(d->GetType());
    // Byte colours print by channel, every other value type by float.
    auto text = [&](const void* v) { return TypeName(d) == "Color4ub" ? Bytes(v, size) : Floats(v, size); };
    s = {"value:" + TypeName(d), text(x->GetValue(fresh)), text(x->GetDefault())};
  } else if (auto* x = As<XMFDescriptor>(d)) {
    uint32_t count = 0;
    // Called for the count alone. The data pointer it returns is dropped.
    x->GetFieldData(fresh, &count);
    // A new object should have empty arrays. If one is not empty the text shows its length, such
    // as [3], and the failure says how many elements there were.
    s.value = count ? "[" + std::to_string(count) + "]" : "[]";
    // A reference array is an array descriptor too, so it is told apart inside this branch. It is
    // described by the class of its elements, any other array by the type of its elements.
    if (As<XMFCtrDescriptor>(d)) {
      s.kind = "ref[]:";
      s.kind += SubTypeName(d);
    } else {
      s.kind = ShortName(TypeName(d));
      s.kind += "[]";
    }
  } else {
    // A descriptor class that the chain does not know. No row uses this kind, so a new sort of
    // field fails the test until a branch is added for it.
    s.kind = "?";
  }
  return s;
}

// Tells three cases apart: an empty string when the field has no such group, "?" when the group is
// there without a usable FromVersion value, and otherwise the version as text. The middle case
// matches no expected flag and so shows up as a failure.
std::string FromVersion(const XFieldDescriptor* d, const char* group) {
  const XBase::AttributeGroup* g = d->FindAttributeGroup(group);
  if (!g) return "";
  const XBase::Attribute* a = XBase::FindAttribute(g, "FromVersion");
  return a && a->value ? a->value : "?";
}

// The flags of the table from the descriptor.
std::string Flags(const XFieldDescriptor* d) {
  std::string s;
  // Puts a blank before every flag but the first, so a field with none yields an empty string,
  // which is also the default in the table.
  auto add = [&s](const char* f) { s += (s.empty() ? "" : " ") + std::string(f); };
  if (d->GetFlags() & kXFieldBulk) add("bulk");
  if (d->GetFlags() & kXFieldNotStreamed) add("runtime");
  // The group Schema tells from which class version on the field is archived. The text 2 becomes
  // the flag v2.
  const std::string schema = FromVersion(d, "Schema");
  if (!schema.empty()) add(("v" + schema).c_str());
  // The bit test binds more tightly than the logical and, so this asks for an obsolete field whose
  // group Obsolete says 2. An obsolete field with any other version gets no flag and fails against
  // its row.
  if (d->GetFlags() & kXFieldObsolete && FromVersion(d, "Obsolete") == "2") add("gone");
  return s;
}

}  // namespace

// Walks the whole table and compares three things for each class: the class record, the layout of
// its fields, and the values in a new object. The traces put the class and field names into every
// failure. An ASSERT ends the whole test and not just the current class, so after such a failure
// the later rows have not been looked at.
TEST(XSClasses, ClassRecordsFieldsAndDefaultsMatchTheArchiveFormat) {
  for (const ExpectedClass& c : Classes()) {
    SCOPED_TRACE(c.name);
    // The pointer in the table is of the general class type. The cast fails for plain or singleton
    // classes, which have no field descriptors and do not belong in the table.
    auto* cls = dynamic_cast<XContainerClass*>(c.cls);
    ASSERT_NE(cls, nullptr) << "not a container class";
    EXPECT_STREQ(cls->GetName(), c.name);
    EXPECT_EQ(*cls->GetClassId(), *c.id);
    EXPECT_EQ(cls->GetBaseClass(), c.base);
    EXPECT_EQ(cls->GetCategory(), c.category);
    // Compared apart from the field flags. Raising a class version without touching its row fails
    // here, even when every field still matches.
    EXPECT_EQ(XBase::GetMemberVersion(cls), c.version);
    EXPECT_TRUE(cls->IsInitialized());
    EXPECT_TRUE(cls->IsRegistered());
    EXPECT_TRUE(cls->IsKindOf(XContainer::StaticClass()));

    // Created through the id, the way that needs only the registry and no C++ type, so the row's
    // id must lead to this very class.
    ZelIUnknown* made = ZelCreateInstance(*c.id);
    ASSERT_NE(made, nullptr);
    // A new object comes with a count of zero. This pointer takes the first reference and destroys
    // the object at the end of the round.
    ZelPtr<XContainer> fresh(static_cast<XContainer*>(made));
    EXPECT_EQ(fresh->GetClass(), c.cls);
    EXPECT_TRUE(fresh->IsChanged()) << "every new object starts changed";

    // A class's own fields follow all of its bases' fields.
    const uint32_t inherited = static_cast<XContainerClass*>(c.base)->GetTotalFieldCount();
    // Both counts are asserted before the loop, since the loop uses the row's size to ask for
    // descriptors. Checking the total as well catches a class linked to the wrong place among its
    // bases.
    ASSERT_EQ(cls->GetFieldCount(), c.fields.size());
    ASSERT_EQ(cls->GetTotalFieldCount(), inherited + c.fields.size());
    for (uint32_t i = 0; i < c.fields.size(); ++i) {
      const ExpectedField& f = c.fields[i];
      SCOPED_TRACE(f.name);
      // The same descriptor can be reached by two numbers. XShape's Flags is own field 0, and it
      // is field 3 of the whole class because XNode brings three. GetIndex gives the own number
      // and not the total one.
      const XFieldDescriptor* d = cls->GetFieldDescriptor(inherited + i);
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d, cls->GetOwnFieldDescriptor(i));
      EXPECT_STREQ(d->GetName(), f.name);
      EXPECT_EQ(d->GetIndex(), i);
      EXPECT_NE(d->GetFlags() & kXFieldStandard, 0);
      EXPECT_EQ(Flags(d), f.flags);
      // Reads from the object made for this round before anything has written to it, so the values
      // are those of the constructor.
      const Seen seen = Describe(d, fresh);
      EXPECT_EQ(seen.kind, f.kind);
      // An obsolete field is checked for its place, name, kind and flags only. The rest of the
      // loop looks it up by name and compares values, and Describe has read none for it.
      if (d->GetFlags() & kXFieldObsolete) continue;
      EXPECT_EQ(cls->FindFieldByName(f.name), d);
      EXPECT_EQ(seen.value, f.value) << "value of a new object";
      // The one text in the row serves for both: what the constructor stores and what the
      // descriptor calls the default must agree. Arrays are left out, as they carry the mark for
      // no default.
      if (seen.descriptorDefault != "-") {
        EXPECT_EQ(seen.descriptorDefault, f.value) << "descriptor default";
      }
    }
  }
}

TEST(XSClasses, EnumerationsNameTheirMembersInValueOrder) {
  // Collects the names up to the null pointer that ends the list. A record without a list gives an
  // empty vector, so the comparison fails and nothing is read through null.
  auto names = [](const XSubTypeRecord& r) {
    std::vector<std::string> v;
    for (const char* const* n = r.valueNames; n && *n; ++n) v.push_back(*n);
    return v;
  };
  using V = std::vector<std::string>;
  // Comparing whole vectors checks order, spelling and number at once. A name's position is its
  // value: kUpdateModeDynamic stands second, and its value is 1.
  EXPECT_EQ(names(g_UpdateModeEnum), (V{"kUpdateModeStatic", "kUpdateModeDynamic", "kUpdateModeIgnore"}));
  EXPECT_EQ(names(g_RotateOrderEnum), (V{"kRotateOrderXYZ", "kRotateOrderYZX", "kRotateOrderZXY",
                                         "kRotateOrderXZY", "kRotateOrderYXZ", "kRotateOrderZYX"}));
  EXPECT_EQ(names(g_OglBlendEnum),
            (V{"kOglBlendReplace", "kOglBlendModulate", "kOglBlendDecal", "kOglBlendBlend", "kOglBlendAdd"}));
  const V formats = names(g_ImageFormatEnum);
  // Asserted first because the following lines index into the vector. The list has one name more
  // than there are formats: 36 names, while the count constant is 35 and the last format has index
  // 34.
  ASSERT_EQ(formats.size(), 36u);
  // Indexing with the constant itself ties the two together. If a format were inserted in one
  // place only, the name found here would be that of a neighbour.
  EXPECT_EQ(formats[kImageFormat_A8R8G8B8], "kImageFormat_A8R8G8B8");
  EXPECT_EQ(formats[kImageFormat_PVRCT_V1_RGBA_4bpp], "kImageFormat_PVRCT_V1_RGBA_4bpp");
  EXPECT_EQ(formats[34], "kImageFormat_A4R4G4B4");
  EXPECT_EQ(kImageFormat_Count, 35u);
  // Only the length is checked here. Values 0 to 11 make twelve names, and the constants for 7 and
  // 11 are pinned further down.
  EXPECT_EQ(names(g_BlendFactorEnum).size(), 12u);
  // Gives a meaning to numbers in the class table: XDepthTest starts with 3,
  // kCompareFunctionLessEqual, and the alpha and stencil tests start with 7,
  // kCompareFunctionAlways.
  EXPECT_EQ(names(g_CompareFunctionEnum),
            (V{"kCompareFunctionNever", "kCompareFunctionLess", "kCompareFunctionEqual", "kCompareFunctionLessEqual",
               "kCompareFunctionGreater", "kCompareFunctionNotEqual", "kCompareFunctionGreaterEqual",
               "kCompareFunctionAlways"}));
  EXPECT_EQ(names(g_StencilOpEnum),
            (V{"kStencilOpKeep", "kStencilOpZero", "kStencilOpReplace", "kStencilOpIncrClamp", "kStencilOpDecrClamp",
               "kStencilOpInvert", "kStencilOpIncrWrap", "kStencilOpDecrWrap"}));
  // The list starts with an invalid member at 0, so the default 2 of XShadeMode is
  // kShadeModeSmooth. XFillMode works the same way: its default 3 is kFillModeSolid.
  EXPECT_EQ(names(g_ShadeModeEnum), (V{"kShadeModeInvalid", "kShadeModeFlat", "kShadeModeSmooth", "kShadeModePhong"}));
  EXPECT_EQ(names(g_CullModeEnum), (V{"kCullModeOff", "kCullModeFront", "kCullModeBack", "kCullModeForceFront",
                                      "kCullModeForceBack"}));
  EXPECT_EQ(names(g_FillModeEnum), (V{"kFillModeInvalid", "kFillModePoint", "kFillModeWireFrame", "kFillModeSolid"}));
  EXPECT_EQ(names(g_NormalizeModeEnum), (V{"kNormalizeNever", "kNormalizeAlways", "kNormalizeIfRequired"}));
  EXPECT_EQ(names(g_MaterialColorSourceEnum), (V{"kMaterialColorSourceMaterial", "kMaterialColorSourceColor1",
                                                 "kMaterialColorSourceColor2"}));
  // These constants are pinned as numbers because stored values and the defaults in the table are
  // numbers. Renumbering a member would change the meaning of both without any error from the
  // compiler.
  EXPECT_EQ(kBlendFactorMinusOne, 11u);
  EXPECT_EQ(kBlendFactorOneMinusSrcAlpha, 7u);
  EXPECT_EQ(kFilterMode_Count, 4u);
  EXPECT_EQ(kAddressModeBorder, 4u);
  EXPECT_EQ(kPaletteFormat_NgcRGB5A3, 4u);

  // The format enumerations of the interleaved geometry set. Each of these has an invalid member
  // at 0, and that is the value a new set starts with, so its layout is undefined until someone
  // sets it.
  EXPECT_EQ(names(g_CoordFormatEnum),
            (V{"kCoordInvalid", "kCoord3f", "kCoord3s", "kCoord3s_4fScale", "kCoord3s_1uScale"}));
  EXPECT_EQ(names(g_NormalFormatEnum), (V{"kNormalInvalid", "kNormal3f", "kNormal3s", "kNormal3s_1uScale",
                                          "kNormal3b", "kNormal4f", "kNormal4b"}));
  EXPECT_EQ(names(g_ColorFormatEnum), (V{"kColorInvalid", "kColor4ub", "kColor4f", "kColor4444", "kConstColor"}));
  EXPECT_EQ(names(g_TexCoordFormatEnum), (V{"kTexCoordInvalid", "kTexCoordMulti", "kTexCoord2f", "kTexCoord3f",
                                            "kTexCoord2s", "kTexCoord4s", "kTexCoord2b"}));
  EXPECT_EQ(names(g_WeightFormatEnum), (V{"kWeightInvalid", "kWeight", "kPaletteWeight"}));
  EXPECT_EQ(names(g_InterleavedGeomEnum), (V{"kIntGeoType_Normal", "kIntGeoType_Stripped", "kIntGeoType_Rectangles"}));
  EXPECT_EQ(names(g_DetailModeEnum), (V{"kDetailModeDynamic", "kDetailModeStatic"}));
  EXPECT_EQ(names(g_GradientFlagsEnum), (V{"kGradientNone", "kGradientTop", "kGradientBottom", "kGradientBoth"}));
  // Names are compared letter by letter, so the spelling in the record is part of what is checked.
  // The last one is spelled like the constant that the export attribute test uses.
  EXPECT_EQ(names(g_ExportAttributeTypeEnum), (V{"kExportAttributeNone", "kExportAttributeString",
                                                 "kExportAttributeInt", "kExportAttributeFloat",
                                                 "kExportAttribureBool"}));
  // The platform bit set names all 32 values; IPhone is bit 16.
  const V platforms = names(g_PlatformEnum);
  // Five bits give 32 combinations, and each has a name of its own at its own value. The size is
  // asserted before the entries are used.
  ASSERT_EQ(platforms.size(), 32u);
  EXPECT_EQ(platforms[kPlatformNone], "kPlatformNone");
  EXPECT_EQ(platforms[15], "kPlatformPC_PS2_VUD_Xbox");
  EXPECT_EQ(platforms[kPlatformIPhone], "kPlatformIPhone");
  // 27 is 16 + 11, so 11 stands for VUD, PC and PS2 together. Entry 15 has those three and Xbox,
  // which leaves 4 for Xbox.
  EXPECT_EQ(platforms[27], "kPlatformIPhone_VUD_PC_PS2");
  EXPECT_EQ(platforms[31], "kPlatformAll");
  EXPECT_EQ(kPlatformIPhone, 16u);
  // All five bits. This is also the value a new XPlatformSelector holds.
  EXPECT_EQ(kPlatformAll, 31u);
}

// Two rules are checked. The classes the unit queues must appear in the order of the fixed list,
// where gaps are allowed. And every queued class must be accounted for: as an action, a root
// class, the resource manager or a row of the class table.
TEST(XSClasses, TheUnitQueuesItsClassesInTheOrderOfItsList) {
  // The unit's list of 172 classes; the classes built so far are queued as a subsequence of it.
  static const char* const kOrder[] = {
      "XOglTextureMap", "XTextureMap", "XMultiTextureStage", "XGenericTextureGen",
      "XTexturePlacement2DParameters", "XTexturePlacement2D", "XTextureMatrix", "XTextureGen", "XTextureStage",
      "XPalette", "XImage", "XBlendModeGL", "XPolygonOffset", "XLightingEnable", "XLineStipple", "XLineWidth",
      "XPointSize", "XFillMode", "XCullFace", "XScissorMode", "XShadeMode", "XDepthTest",
      "XZBufferWriteEnable", "XStencilTest", "XDrawMask", "XIgnoreVertexAlpha", "XPerPixelAlphaBlend",
      "XAlphaTest", "XMaterial", "XAttribute", "XStringTable", "XMultiTexFont", "XMultiTexFontPage",
      "XTexFont", "XMultiTexShader", "XMultiShader", "XSimpleShader", "XShader", "XShape", "XParameterChunk",
      "XCore", "XGroup", "XInteriorNode", "XNode", "XExternalReference", "XContainerSelector",
      "XMultiPageSpriteSet", "XPlaneAlignedSpriteSet", "XBillboardSpriteSet", "XDepthSpriteSet", "XSpriteSet",
      "XSceneCamera", "XRenderSetTarget", "XRenderCopy", "XProxy", "XSkeleton", "XBone", "XSkinShape", "XSkin",
      "XPlatformSelector", "XBinModifier", "XBinSelector", "XProjectionMatrixEntry", "XMatrixEntry",
      "XUnfilteredDisplayList", "XDisplayList", "XDetailSwitch", "XDetail", "XTraversalMask",
      "XViewPlaneAlignTransform", "XJointTransform", "XPivotTransform", "XTransform", "XQuatTransform",
      "XMatrix", "XChildSelector", "XSwitch", "XMultiIndexSet", "XIndexSet8", "XIndexSet", "XIndexArray",
      "XPaletteWeightSet", "XWeightSet", "XTexCoord4sSet", "XTexCoord2sSet", "XTexCoord3fSet",
      "XTexCoord2fSet", "XMultiTexCoordSet", "XConstColorSet", "XColor4444Set", "XColor4ubSet", "XColor4fSet",
      "XNormal4bSet", "XNormal4fSet", "XNormal3bSet", "XNormal3fSet", "XNormal3sSet_1uScale", "XNormal3sSet",
      "XCoord4fSet", "XNgcSkinCoordSet", "XCoord3sSet_1uScale", "XCoord3sSet_4fScale", "XCoord3sSet",
      "XCoord3fSet", "XTexCoordSet", "XColorSet", "XNormalSet", "XCoordSet", "XVertexDataSet",
      "XIndexedTriangleFanSet", "XIndexedTriangleStripSet", "XIndexedLineStripSet", "XIndexedQuadSet",
      "XIndexedTriangleSet", "XIndexedLineSet", "XIndexedPointSet", "XIndexedGeoSet", "XTriangleFanSet",
      "XTriangleStripSet", "XLineStripSet", "XQuadSet", "XPS2SkinnedTriStripSet", "XPS2SkinnedTriSet",
      "XTriangleSet", "XLineSet", "XPointSpriteSet", "XPointSet", "XGeoSet", "XScreenText", "XParticleSet",
      "XGeometry", "XUpdateTransparencyAction", "XTgaLoader", "XSetShaderAttributeAction", "XSearchAction",
      "XScene", "XResourceRequestHandler", "XResourceManager", "XOptimizeTexturesAction",
      "XOptimizeAttributesAction", "XMultiIndexSetAction", "XInitTransparencyAction", "XGraphSet",
      "XGraphFilter", "XGraphFilterContext", "XDrawAction", "XCullSortAction", "XCloneAction", "XBoundAction",
      "XStateManager", "XCamera", "XInterleavedGeoSet", "XScreenCopy", "XCoord4psSet", "XCoord4sSet",
      "XCoord3psSet", "XBlurEffect", "XBloomShape", "XFocusBlurShape", "XExportAttributeInt",
      "XExportAttribute", "XZelInfoNode", "XExportAttributeString", "XExportAttributeFloat",
      "XExportAttributeBool", "XSceneFunc", "XCompareGraphsAction", "XVerifyAction", "XUpdateAction",
      "XGatherSceneAction", "XCustomizeTexturesAction", "XCalculateMipMapsAction"
  };
  // Guards the list itself. A name dropped from it or added by mistake is noticed here, before it
  // turns into a puzzling failure further down.
  ASSERT_EQ(std::size(kOrder), 172u);
  // Just the class pointers of the table, for a plain search by address. Each class has one record
  // object, so comparing pointers is enough.
  std::vector<const ZelClass*> tabled;
  for (const ExpectedClass& c : Classes()) tabled.push_back(c.cls);

  // The place in the list carries over from class to class and never moves back. After XPalette at
  // 9 it stands at 10 and finds XImage there. A class queued before its turn makes a later one run
  // off the end.
  size_t at = 0;
  for (ZelClass* cls : XSClasses()) {
    SCOPED_TRACE(cls->GetName());
    while (at < std::size(kOrder) && std::strcmp(kOrder[at], cls->GetName()) != 0) ++at;
    // When the end is reached there is no place left to search from, so the test stops here and
    // does not report every class that follows.
    ASSERT_LT(at, std::size(kOrder)) << "not in the list, or queued out of its order";
    // Stepping past the match means that a class queued twice is not found a second time.
    ++at;
    EXPECT_TRUE(cls->IsRegistered());
    EXPECT_TRUE(cls->IsInitialized());
    // The name and the id must both lead back to this same record. Two classes that shared an id
    // or a name would show up here, as at most one of them could be found by it.
    EXPECT_EQ(Zelmo::GetInstance()->FindClassByName(cls->GetName()), cls);
    EXPECT_EQ(Zelmo::GetInstance()->FindClass(*cls->GetClassId()), cls);
    // Actions have no fields in the table, so besides the common checks only their direct base is
    // checked. The loop then moves on, before the search in the table, where they would be
    // missing.
    if (cls->GetCategory() == kZelCategoryAction) {
      EXPECT_EQ(cls->GetBaseClass(), XAction::StaticClass());
      continue;
    }
    // These classes are listed by name because they are not containers. A root class is marked by
    // being its own base, so code that climbs the bases has to stop when base and class are the
    // same and cannot wait for null.
    if (cls == XGraphSet::StaticClass() || cls == XCamera::StaticClass() || cls == XScene::StaticClass() ||
        cls == XTgaLoader::StaticClass() || cls == XResourceRequestHandler::StaticClass() ||
        cls == XStateManager::StaticClass()) {
      EXPECT_EQ(cls->GetCategory(), kZelCategoryPlain);
      EXPECT_EQ(cls->GetBaseClass(), cls) << "a root class";
      continue;
    }
    // Handled apart because of its category: it is a singleton and neither a plain nor a container
    // class.
    if (cls == XResourceManager::StaticClass()) {
      EXPECT_EQ(cls->GetCategory(), kZelCategorySingleton);
      EXPECT_EQ(*cls->GetClassId(), CLSID_XResourceManager);
      EXPECT_FALSE(cls->IsArchiveClass()) << "a service, never archived";
      continue;
    }
    // Every other class is a container class whose record the table above checks.
    EXPECT_NE(std::find(tabled.begin(), tabled.end(), cls), tabled.end()) << "missing from the class table";
  }

  // The checks of the loop on a plain root class are made again on XGraphSet, whether or not the
  // unit has queued it, and its name and id are added.
  ZelClass* set = XGraphSet::StaticClass();
  EXPECT_STREQ(set->GetName(), "XGraphSet");
  EXPECT_EQ(*set->GetClassId(), CLSID_XGraphSet);
  EXPECT_EQ(set->GetCategory(), kZelCategoryPlain);
  EXPECT_EQ(set->GetBaseClass(), set) << "a root class";
  // Climbing the bases ends at the class itself, so asking for an unrelated class gives false and
  // does not run on.
  EXPECT_FALSE(set->IsKindOf(XContainer::StaticClass()));
  // XGraphSet is a plain class that is marked as one archives may hold. XContainer gives false
  // although containers are archived, because the function reports that mark and nothing else.
  EXPECT_TRUE(set->IsArchiveClass());
  EXPECT_FALSE(XContainer::StaticClass()->IsArchiveClass()) << "the mark is for plain classes";
}

// Spells out some field numbers that the main test only derives. There the count of inherited
// fields comes from the live base, so a field added to a base would move every number below it
// unnoticed. Here it fails.
TEST(XSClasses, AClassesOwnFieldsFollowAllOfItsBasesFields) {
  struct Case {
    ZelClass* cls;
    const char* field;
    // The fields of all bases come first. For XSkinShape that is 3 of XNode and 5 of XShape, so
    // Bones is 8. For XInterleavedGeoSet it is 2 and 7, so CoordFormat is 9, and the last of its
    // 15 own fields is 23.
    uint32_t index;
  } cases[] = {
      {XSkinShape::StaticClass(), "Bones", 8},
      {XInterleavedGeoSet::StaticClass(), "CoordFormat", 9},
      {XInterleavedGeoSet::StaticClass(), "CoordOffset", 23},
      {XIndexedTriangleFanSet::StaticClass(), "FanLength", 10},
      {XTexFont::StaticClass(), "CharCoords", 4},
      {XBone::StaticClass(), "PoseMatrix", 4},
      {XBinSelector::StaticClass(), "OpaqueBin", 5},
      {XPlatformSelector::StaticClass(), "Platform", 4},
      {XSpriteSet::StaticClass(), "FrameNumber", 2},
      {XPlaneAlignedSpriteSet::StaticClass(), "PlaneXAxis", 12},
      {XBlurEffect::StaticClass(), "BlendColour", 8},
      {XCoord3psSet::StaticClass(), "Origin", 1},
      {XPaletteWeightSet::StaticClass(), "Indices", 2},
      {XSceneFunc::StaticClass(), "Function", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cls->GetName()) + "::" + c.field);
    // Cast without a check. That is enough for these classes, since each also has a row in the
    // class table, where the main test checks the cast.
    auto* cls = static_cast<XContainerClass*>(c.cls);
    const XFieldDescriptor* d = cls->FindFieldByName(c.field);
    ASSERT_NE(d, nullptr);
    // Looking up by name and by number must give the same descriptor object, not merely an equal
    // one.
    EXPECT_EQ(cls->GetFieldDescriptor(c.index), d);
  }
}

TEST(XSClasses, SpriteSetsStartWithTheEmptyBoxModeOneAndTheChangedMark) {
  auto plain = Make<XSpriteSet>();
  auto billboard = Make<XBillboardSpriteSet>();
  auto aligned = Make<XPlaneAlignedSpriteSet>();
  auto depth = Make<XDepthSpriteSet>();
  auto pages = Make<XMultiPageSpriteSet>();
  // The mark is copied while the type of each set is still known, since the loop sees only
  // XGeometry pointers. Nothing touches the sets between the copy and the checks.
  const std::pair<XGeometry*, uint8_t> sets[] = {{plain, plain->m_ChangedMark},
                                                 {billboard, billboard->m_ChangedMark},
                                                 {aligned, aligned->m_ChangedMark},
                                                 {depth, depth->m_ChangedMark},
                                                 {pages, pages->m_ChangedMark}};
  for (const auto& [set, mark] : sets) {
    SCOPED_TRACE(set->GetClass()->GetName());
    // An empty box is stored inside out, with the largest float as its minimum and the negative of
    // it as its maximum. The first point taken in then replaces both ends.
    EXPECT_TRUE(set->GetBoundBox()->IsEmpty());
    EXPECT_FLOAT_EQ(set->GetBoundBox()->min_x, XGeometry::kFloatMax);
    EXPECT_EQ(set->GetBoundMode(), kUpdateModeDynamic);
    // The mark starts at 1, so a set that has never been drawn already counts as changed.
    EXPECT_EQ(mark, 1u);
    EXPECT_EQ(set->GetTransparencyMode(), 0u);
  }
}

TEST(XSClasses, ScreenTextAddsLinesInParallelAndClearsThem) {
  auto text = Make<XScreenText>();
  // AddLine returns the index of the new line: 0 for the first and 3 for the fourth.
  EXPECT_EQ(text->AddLine(XString("one"), XCoord2f{1.0f, 2.0f}, 10, XColor4f{1.0f, 0.0f, 0.0f, 1.0f}), 0u);
  text->AddLine(XString("two"), XCoord2f{1.0f, 12.0f}, 11, XColor4f{0.0f, 1.0f, 0.0f, 1.0f});
  text->AddLine(XString("three"), XCoord2f{1.0f, 22.0f}, 12, XColor4f{0.0f, 0.0f, 1.0f, 1.0f});
  EXPECT_EQ(text->AddLine(XString("four"), XCoord2f{1.0f, 32.0f}, 13, XColor4f{}), 3u);
  // The text is held as four arrays, and entry i of each belongs to line i. The counts must stay
  // equal. The lines below index all four arrays with the same number, so this is asserted first.
  ASSERT_EQ(text->m_Text.GetCount(), 4u);
  ASSERT_EQ(text->m_Position.GetCount(), 4u);
  ASSERT_EQ(text->m_FontSize.GetCount(), 4u);
  ASSERT_EQ(text->m_Color.GetCount(), 4u);
  EXPECT_EQ(text->m_Text[2], XString("three"));
  EXPECT_FLOAT_EQ(text->m_Position[2].y, 22.0f);
  EXPECT_EQ(text->m_FontSize[2], 12u);
  EXPECT_FLOAT_EQ(text->m_Color[2].b, 1.0f);
  EXPECT_EQ(text->GetTransparencyMode(), 0u);

  // A copy shares the arrays; clearing the original leaves the copy's lines alone.
  ZelPtr<XContainer> copy(text->Clone());
  // The clone still points at the same four arrays. Clearing must therefore give the original
  // other, empty arrays and leave the shared ones as they are. Emptying them in place would wipe
  // the clone's lines too.
  text->Clear();
  EXPECT_EQ(text->m_Text.GetCount(), 0u);
  EXPECT_EQ(text->m_Position.GetCount(), 0u);
  EXPECT_EQ(text->m_FontSize.GetCount(), 0u);
  EXPECT_EQ(text->m_Color.GetCount(), 0u);
  EXPECT_EQ(static_cast<XScreenText*>(copy.Get())->m_Text.GetCount(), 4u);
  // Clearing an empty text only moves the arrays' edit counts on.
  const uint16_t edits = text->m_Text.GetArray()->GetEditCounter();
  // The address is kept to show that clearing an empty field goes on using the array it has and
  // does not fetch another one.
  ZelArray* array = text->m_Text.GetArray();
  text->Clear();
  EXPECT_EQ(text->m_Text.GetArray(), array);
  EXPECT_EQ(text->m_Text.GetArray()->GetEditCounter(), edits + 1);
  // Numbering starts again at 0, as the index is the count of lines before the new one.
  EXPECT_EQ(text->AddLine(XString("again"), XCoord2f{}, 9, XColor4f{}), 0u);
}

// The type stored in an export attribute is a field of its own and is not derived from the class.
// Code that reads the type must be ready for kExportAttributeNone even in an object of a typed
// class.
TEST(XSClasses, ExportAttributesLeaveTheirTypeAsTheDataGivesIt) {
  // Created through the id and cast without a check, so the id has to belong to exactly this
  // class. The smart pointer takes the first reference to the new object.
  ZelPtr<XExportAttributeInt> integer(
      static_cast<XExportAttributeInt*>(ZelCreateInstance(CLSID_XExportAttributeInt)));
  ASSERT_NE(integer.Get(), nullptr);
  EXPECT_EQ(integer->GetAttributeType(), kExportAttributeNone);
  integer->SetIntAttribute(12);
  EXPECT_EQ(integer->GetAttributeType(), kExportAttributeNone) << "setting the value does not set the type";
  // The temporary object lives until the end of the statement, long enough for the call, and is
  // destroyed straight after.
  EXPECT_EQ(Make<XExportAttributeBool>()->GetAttributeType(), kExportAttributeNone);
  EXPECT_EQ(kExportAttribureBool, 4u);
}

// Arrays are shared until someone writes. New objects of a kind start with the same empty array,
// and Edit must detach a field from it before handing out a writable pointer. Writing into the
// shared one would change every other object that still uses it.
TEST(XSClasses, SetsThatShareTheEmptyArrayStayIndependentOnceOneIsWritten) {
  auto a = Make<XCoord3sSet>();
  auto b = Make<XCoord3sSet>();
  auto c = Make<XIndexSet>();
  auto d = Make<XIndexSet>();
  ASSERT_EQ(a->m_Coord.GetArray(), b->m_Coord.GetArray()) << "both start with the shared empty array";
  ASSERT_EQ(c->m_Index.GetArray(), d->m_Index.GetArray());
  // Edit(2) makes room for two elements and returns the first, so the index 1 is the last valid
  // one. From here on this set has an array of its own.
  a->m_Coord.Edit(2)[1] = XCoord3s{1, 2, 3};
  c->m_Index.Edit(3)[2] = 7;
  EXPECT_EQ(a->m_Coord.GetCount(), 2u);
  EXPECT_EQ(b->m_Coord.GetCount(), 0u);
  EXPECT_EQ(c->m_Index.GetCount(), 3u);
  EXPECT_EQ(d->m_Index.GetCount(), 0u);
  // Looks at the shared array through a set made after the writes, which would show the elements
  // if one of the edits had reached it.
  EXPECT_EQ(Make<XCoord3sSet>()->m_Coord.GetCount(), 0u) << "the shared empty array stays empty";
}

TEST(XSClasses, ANewNodeHasNoBoundsAndNoReferences) {
  auto node = Make<XNode>();
  // The one reference is held by the smart pointer that Make returns.
  EXPECT_EQ(node->GetRefCount(), 1u);
  // A negative radius stands for no bounds yet. Zero would be a real volume, a single point.
  EXPECT_LT(node->GetBounds()->Radius, 0.0f);
  EXPECT_EQ(node->GetBoundMode(), kUpdateModeDynamic);
  EXPECT_EQ(node->GetName().GetLength(), 0u);
  // A first AddRef returns the count before the increment.
  XNode* raw = static_cast<XNode*>(XNode::StaticClass()->CreateInstance());
  // CreateInstance hands out an object that nobody owns, with a count of 0. Whoever calls it must
  // take a reference. AddRef returns 0 here although the object then has one.
  EXPECT_EQ(raw->AddRef(), 0u);
  // Release, unlike AddRef, returns the count after the change. At 0 the object is gone, so the
  // pointer must not be used after this line.
  EXPECT_EQ(raw->Release(), 0u);
}

TEST(XSClasses, ReferenceSettersTakeTheNewReferenceFirst) {
  auto shape = Make<XShape>();
  // Held by a plain pointer so that the test controls every reference itself. A smart pointer
  // would keep one and hide a release that comes too early.
  auto* shader = static_cast<XSimpleShader*>(XSimpleShader::StaticClass()->CreateInstance());
  shader->AddRef();  // the test's own
  shape->SetShader(shader);
  // One reference is the test's and one the shape's.
  EXPECT_EQ(shader->GetRefCount(), 2u);
  shader->Release();  // the shape holds the only reference
  // Sets the shader to the one already held, whose only reference is the shape's. A setter that
  // released the old value first would bring the count to 0 and destroy the object it is about to
  // store. Taking the new reference first gives 1, 2, 1.
  shape->SetShader(shape->GetShader());
  ASSERT_EQ(shape->GetShader(), shader);
  EXPECT_EQ(shader->GetRefCount(), 1u);

  // The descriptor's setter refuses a container of another class.
  auto* d = static_cast<XSFCtrDescriptor*>(shape->GetContainerClass()->FindFieldByName("Geometry"));
  // The field is declared to hold an XGeometry and an XImage is not one, so the value is dropped
  // without an error and the field stays null. Data that refers to the wrong class therefore
  // cannot put a badly typed pointer into the shape.
  d->SetValue(shape, Make<XImage>());
  EXPECT_EQ(shape->GetGeometry(), nullptr);
  // XTriangleStripSet derives from XGeometry through XGeoSet, so it is accepted. The temporary
  // pointer goes at the end of the statement, and the set lives on through the shape's reference.
  d->SetValue(shape, Make<XTriangleStripSet>());
  EXPECT_NE(shape->GetGeometry(), nullptr);

  // Counted just before the release and compared by difference, as other shaders may be alive in
  // the same program.
  const uint32_t live = XSimpleShader::StaticClass()->GetInstanceCount();
  // The shape had the last reference, so setting null must destroy the shader and not merely
  // forget it.
  shape->SetShader(nullptr);
  EXPECT_EQ(XSimpleShader::StaticClass()->GetInstanceCount(), live - 1);

  auto map = Make<XOglTextureMap>();
  auto image = Make<XImage>();
  map->SetTexture(image);
  // Setting the same image again must take one reference and give one back. The count stays at 2:
  // the local pointer's and the map's.
  map->SetTexture(image);
  EXPECT_EQ(image->GetRefCount(), 2u);
}

TEST(XSClasses, AChildLivesUntilItsGroupLetsGo) {
  // The count at the start is the reference point, so shapes that belong to anything else do not
  // disturb the test.
  const uint32_t shapes = XShape::StaticClass()->GetInstanceCount();
  {
    // The outer block ends the group's life and the inner one the shape's local pointer. This
    // gives two moments to look at: when only the group holds the child, and when nobody does.
    auto group = Make<XGroup>();
    {
      auto shape = Make<XShape>();
      // Adds the child through the general function for reference arrays, which finds the array by
      // its offset in the object. The caller must pass the offset of a reference array that
      // belongs to that same object.
      ZelAppendMFCtr(group, XSFieldOffset(group, &group->m_Children), shape);
    }
    // The local pointer is gone by now, so the shape can be alive only through the reference that
    // the append took.
    EXPECT_EQ(XShape::StaticClass()->GetInstanceCount(), shapes + 1);
    ASSERT_EQ(group->m_Children.GetCount(), 1u);
    EXPECT_EQ(group->m_Children[0]->GetClass(), XShape::StaticClass());
    // The transform is passed as a temporary. The group has to take its own reference, or the next
    // line would use a destroyed object.
    group->SetCore(Make<XTransform>());
    EXPECT_EQ(group->GetCore()->GetClass(), XTransform::StaticClass());
  }
  // Destroying the group must release each of its children. A child still counted here would be a
  // leak.
  EXPECT_EQ(XShape::StaticClass()->GetInstanceCount(), shapes);
}

TEST(XSClasses, TransformAndAttributeSettersMarkTheObjectChanged) {
  auto transform = Make<XTransform>();
  // New objects start out changed, so the flag has to be cleared before a setter can be seen to
  // raise it.
  transform->SetChanged(false);
  const XVector3 move{5, 0, 0};
  transform->SetTranslate(&move);
  EXPECT_TRUE(transform->IsChanged());
  EXPECT_FLOAT_EQ(transform->GetTranslate()->x, 5.0f);

  auto blend = Make<XBlendModeGL>();
  blend->SetChanged(false);
  // The setter does not compare the new value with the old one. Callers that want to avoid
  // needless updates have to compare for themselves.
  blend->SetSourceFactor(blend->GetSourceFactor());  // the same value still marks it
  EXPECT_TRUE(blend->IsChanged());
  auto depth = Make<XZBufferWriteEnable>();
  depth->SetChanged(false);
  depth->SetEnable(false);
  EXPECT_TRUE(depth->IsChanged());
  EXPECT_FALSE(depth->GetEnable());

  // Node setters leave the flag word alone.
  auto shape = Make<XShape>();
  // Changing a shape's flags or name does not raise the flag, so code that waits for it will not
  // see these changes.
  shape->SetChanged(false);
  shape->SetFlags(2);
  shape->SetName(XString("Tile"));
  EXPECT_FALSE(shape->IsChanged());

  // Every setter of the transform classes marks the node out of date; writing the matrix, the
  // quaternion or a detail centre does not.
  const XVector3 v{1.0f, 2.0f, 3.0f};
  auto pivot = Make<XPivotTransform>();
  auto joint = Make<XJointTransform>();
  auto facing = Make<XViewPlaneAlignTransform>();
  auto quat = Make<XQuatTransform>();
  auto distance = Make<XDetailSwitch>();
  // The lambdas capture the local objects by reference. That is fine here because the array is
  // used only while those objects are in scope.
  struct Case {
    const char* what;
    XContainer* node;
    std::function<void()> set;
    // Whether the setter is expected to raise the changed flag. The three false rows are as much a
    // part of the rule as the true ones.
    bool marks;
  } cases[] = {
      {"RotatePivot", pivot, [&] { pivot->SetRotatePivot(&v); }, true},
      {"ScalePivot", pivot, [&] { pivot->SetScalePivot(&v); }, true},
      {"Rotate of a pivot transform", pivot, [&] { pivot->SetRotate(&v); }, true},
      {"RotateAxis", joint, [&] { joint->SetRotateAxis(&v); }, true},
      {"JointOrientation", joint, [&] { joint->SetJointOrientation(&v); }, true},
      {"Scale of a view-plane transform", facing, [&] { facing->SetScale(&v); }, true},
      {"Matrix", pivot, [&] { pivot->SetMatrix(&XMatrix43::Identity); }, false},
      {"Quat", quat, [&] { quat->SetQuat(quat->GetQuat()); }, false},
      {"Center", distance, [&] { distance->SetCenter(&v); }, false},
  };
  for (const Case& c : cases) {
    // Cleared before every case. Several rows use the same node, and a flag left by one setter
    // would otherwise be credited to the next.
    c.node->SetChanged(false);
    c.set();
    EXPECT_EQ(c.node->IsChanged(), c.marks) << c.what;
  }
  // The values are read back after the loop. The centre matters most here: its setter raises no
  // flag, yet it must still have stored the value.
  EXPECT_FLOAT_EQ(joint->GetJointOrientation()->z, 3.0f);
  EXPECT_FLOAT_EQ(distance->GetCenter()->y, 2.0f);
}

TEST(XSClasses, GeometryTransparencyModeAndImageIds) {
  auto strips = Make<XTriangleStripSet>();
  EXPECT_EQ(strips->GetTransparencyMode(), 0u);
  // The flag word is 5, binary 101. Bit 2 gives mode 2 and bit 0 adds nothing, so the mode is a
  // part of the flags and not the whole word.
  strips->SetFlags(4 | 1);  // cut-out; bit 0 is not part of the mode
  EXPECT_EQ(strips->GetTransparencyMode(), 2u);
  // The base class has no flag word to take a mode from, and it answers 0.
  auto plain = Make<XGeometry>();
  EXPECT_EQ(plain->GetTransparencyMode(), 0u);
  EXPECT_TRUE(plain->GetBoundBox()->IsEmpty());

  auto a = Make<XImage>();
  auto b = Make<XImage>();
  // Two images made one after the other get neighbouring ids. The subtraction is done in int, and
  // the cast brings the difference back to 16 bits. Nothing may create an image between the two
  // lines above.
  EXPECT_EQ(static_cast<uint16_t>(b->GetImageId() - a->GetImageId()), 1u);
  // An image that exists has an id other than 0.
  EXPECT_NE(a->GetImageId(), 0u);
}
