/*
 * Builds one connected set of sample objects, with most fields moved off their defaults, and hands
 * it out through a Catalogue whose members give direct access to chosen parts. MakeCatalogue
 * drives the work: it makes the shared shader, font and shape, then lets the Add functions hang
 * geometry, sprites, a skin, effects and render state below a scene root, while MakeData builds a
 * second root. Several objects are reached by more than one path, within a graph and across the
 * two roots, so sharing is part of the sample. The Add functions read Catalogue members set
 * earlier, which fixes the order of the calls. Some fields marked as run-time only are filled as
 * well, with values that can be told from the rest.
 */
#include "XSSampleGraphs.h"

#include <vector>

#include "XCtr/ZelArray.h"
#include "XS/XAlphaTest.h"
#include "XS/XBlendModeGL.h"
#include "XS/XCullFace.h"
#include "XS/XDepthTest.h"
#include "XS/XDrawMask.h"
#include "XS/XFillMode.h"
#include "XS/XGenericTextureGen.h"
#include "XS/XIgnoreVertexAlpha.h"
#include "XS/XLightingEnable.h"
#include "XS/XLineStipple.h"
#include "XS/XLineWidth.h"
#include "XS/XMaterial.h"
#include "XS/XMultiShader.h"
#include "XS/XMultiTexFont.h"
#include "XS/XMultiTexFontPage.h"
#include "XS/XMultiTexShader.h"
#include "XS/XMultiTextureStage.h"
#include "XS/XOglTextureMap.h"
#include "XS/XPalette.h"
#include "XS/XPerPixelAlphaBlend.h"
#include "XS/XPointSize.h"
#include "XS/XPolygonOffset.h"
#include "XS/XScissorMode.h"
#include "XS/XScreenCopy.h"
#include "XS/XShadeMode.h"
#include "XS/XStencilTest.h"
#include "XS/XStringTable.h"
#include "XS/XTexturePlacement2D.h"
#include "XS/XTexturePlacement2DParameters.h"
#include "XS/XZBufferWriteEnable.h"
#include "XS/XBillboardSpriteSet.h"
#include "XS/XBinModifier.h"
#include "XS/XBloomShape.h"
#include "XS/XBlurEffect.h"
#include "XS/XChildSelector.h"
#include "XS/XColor4444Set.h"
#include "XS/XColor4fSet.h"
#include "XS/XColor4ubSet.h"
#include "XS/XCoord3psSet.h"
#include "XS/XCoord3sSet.h"
#include "XS/XCoord3sSet_1uScale.h"
#include "XS/XCoord3sSet_4fScale.h"
#include "XS/XCoord4fSet.h"
#include "XS/XCoord4psSet.h"
#include "XS/XCoord4sSet.h"
#include "XS/XDepthSpriteSet.h"
#include "XS/XDetail.h"
#include "XS/XDetailSwitch.h"
#include "XS/XDisplayList.h"
#include "XS/XExportAttribute.h"
#include "XS/XExportAttributeBool.h"
#include "XS/XExportAttributeFloat.h"
#include "XS/XExportAttributeInt.h"
#include "XS/XExportAttributeString.h"
#include "XS/XExternalReference.h"
#include "XS/XFocusBlurShape.h"
#include "XS/XGroup.h"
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
#include "XS/XInterleavedGeoSet.h"
#include "XS/XJointTransform.h"
#include "XS/XLineSet.h"
#include "XS/XLineStripSet.h"
#include "XS/XMatrixEntry.h"
#include "XS/XMultiIndexSet.h"
#include "XS/XMultiPageSpriteSet.h"
#include "XS/XMultiTexCoordSet.h"
#include "XS/XNgcSkinCoordSet.h"
#include "XS/XNormal3bSet.h"
#include "XS/XNormal3fSet.h"
#include "XS/XNormal3sSet.h"
#include "XS/XNormal3sSet_1uScale.h"
#include "XS/XNormal4bSet.h"
#include "XS/XNormal4fSet.h"
#include "XS/XPS2SkinnedTriSet.h"
#include "XS/XPS2SkinnedTriStripSet.h"
#include "XS/XPaletteWeightSet.h"
#include "XS/XParticleSet.h"
#include "XS/XPivotTransform.h"
#include "XS/XPlaneAlignedSpriteSet.h"
#include "XS/XPlatformSelector.h"
#include "XS/XPointSet.h"
#include "XS/XPointSpriteSet.h"
#include "XS/XProjectionMatrixEntry.h"
#include "XS/XProxy.h"
#include "XS/XQuadSet.h"
#include "XS/XQuatTransform.h"
#include "XS/XRenderCopy.h"
#include "XS/XRenderSetTarget.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSceneCamera.h"
#include "XS/XSceneFunc.h"
#include "XS/XSkeleton.h"
#include "XS/XSkinShape.h"
#include "XS/XSpriteSet.h"
#include "XS/XSwitch.h"
#include "XS/XTexCoord2sSet.h"
#include "XS/XTexCoord4sSet.h"
#include "XS/XTraversalMask.h"
#include "XS/XTriangleFanSet.h"
#include "XS/XTriangleSet.h"
#include "XS/XUnfilteredDisplayList.h"
#include "XS/XViewPlaneAlignTransform.h"
#include "XS/XZelInfoNode.h"
#include "XSTestClasses.h"

namespace XSTest {

// Type ids under which MakeCatalogue files the roots of the graph set. The scene type serves two
// roots, so a type alone does not single out one graph.
ZEL_GUID(kSceneGraphType, 0x5c0e6a11, 0x2b7d, 0x4c58, 0x9a, 0x1e, 0x31, 0x44, 0xd2, 0x6f, 0x80, 0x17);
ZEL_GUID(kDataGraphType, 0x7d42b9c3, 0x6e05, 0x4f81, 0xb3, 0x2a, 0x58, 0x0c, 0x9e, 0x17, 0x64, 0xa9);

namespace {

// Appends ref to the container-reference array field of owner.
template <class Owner>
void Add(Owner* owner, XMField<XContainer*>& field, XContainer* ref) {
  // The append works on a byte offset inside the owner, so field must be a member of that very
  // object. The owner keeps a reference of its own to ref, which lets callers pass temporaries.
  ZelAppendMFCtr(owner, XSFieldOffset(owner, &field), ref);
}

// Fills an array field with the values given.
template <class T>
void Fill(XMField<T>& field, std::initializer_list<T> values) {
  // Edit sizes the array and returns its first element. The list therefore sets the length as well
  // as the contents.
  T* out = field.Edit(static_cast<uint32_t>(values.size()));
  for (const T& v : values) *out++ = v;
}

template <class T>
ZelPtr<T> Named(const char* name) {
  ZelPtr<T> node = Make<T>();
  node->SetName(XString(name));
  return node;
}

// The core is what sets these groups apart: transforms, selectors, a traversal mask and detail
// nodes all go in through this one slot.
ZelPtr<XGroup> GroupWith(const char* name, XCore* core) {
  ZelPtr<XGroup> group = Named<XGroup>(name);
  group->SetCore(core);
  return group;
}

// Geometry may be null, as for the render-state shapes, which exist for their shaders.
ZelPtr<XShape> ShapeOf(const char* name, XShader* shader, XGeometry* geometry) {
  ZelPtr<XShape> shape = Named<XShape>(name);
  shape->SetShader(shader);
  shape->SetGeometry(geometry);
  return shape;
}

// One number gives a recognisable matrix: Scaled(2) has 2 on the first three diagonal places and 3
// in m41. Different arguments give different matrices, and even Scaled(1) is not the identity,
// because its m41 is 2.
XMatrix4 Scaled(float s) {
  XMatrix4 m = XMatrix4::Identity;
  m.m11 = m.m22 = m.m33 = s;
  m.m41 = s + 1.0f;
  return m;
}

// Geometry-set fields off their defaults.
template <class G>
ZelPtr<G> GeoSet(uint32_t primitives) {
  ZelPtr<G> g = Make<G>();
  g->SetPrimitiveCount(primitives);
  g->SetFlags(2);
  const XBoundBox box{-1.0f, -2.0f, -3.0f, 1.0f, 2.0f, 3.0f};
  g->SetBoundBox(&box);
  g->SetBoundMode(kUpdateModeStatic);
  return g;
}

template <class S>
ZelPtr<S> Shorts3() {
  // Works for any set with an m_Coord array of XCoord3s. The two vertices mix signs, zero and
  // larger values; scale, origin or fractional bits are left to the caller.
  ZelPtr<S> s = Make<S>();
  Fill(s->m_Coord, {XCoord3s{1, -2, 3}, XCoord3s{16384, 0, -16384}});
  return s;
}

// Covers the indexed geometry kinds and the kinds of index set. index16 is used by four geometries
// directly and twice inside multi, so one index set has many users.
void AddIndexedSets(XInteriorNode* into, XShader* shader) {
  auto index16 = Make<XIndexSet>();
  Fill<uint16_t>(index16->m_Index, {0, 1, 2, 2, 1, 3});
  index16->SetIndexAPIHandle(77);  // run-time only
  auto index8 = Make<XIndexSet8>();
  Fill<uint8_t>(index8->m_Index, {3, 2, 1});
  // Left without indices on purpose of contrast with the filled sets; it serves as the colour
  // indices of multi and as the index set of the base-class geometry.
  auto plain = Make<XIndexArray>();
  auto multi = Make<XMultiIndexSet>();
  multi->SetPositionIndices(index16);
  multi->SetNormalIndices(index8);
  multi->SetColorIndices(plain);
  multi->SetTexCoordIndices(index16);

  auto points = GeoSet<XIndexedPointSet>(4);
  points->SetIndexSet(index16);
  auto lines = GeoSet<XIndexedLineSet>(1);
  lines->SetIndexSet(index8);
  auto triangles = GeoSet<XIndexedTriangleSet>(2);
  // The position indices of multi are the six of index16, which make the two triangles declared
  // here: 6 / 3 = 2.
  triangles->SetIndexSet(multi);
  auto quads = GeoSet<XIndexedQuadSet>(1);
  quads->SetIndexSet(index16);
  auto lineStrips = GeoSet<XIndexedLineStripSet>(2);
  lineStrips->SetIndexSet(index16);
  // The lengths add up to the index count, 4 + 2 = 6, with one length per primitive. The triangle
  // strip below uses the same six indices as one run, and the fan takes the three of index8.
  Fill<uint16_t>(lineStrips->m_StripLength, {4, 2});
  auto strips = GeoSet<XIndexedTriangleStripSet>(1);
  strips->SetIndexSet(index16);
  Fill<uint16_t>(strips->m_StripLength, {6});
  auto fans = GeoSet<XIndexedTriangleFanSet>(1);
  fans->SetIndexSet(index8);
  Fill<uint16_t>(fans->m_FanLength, {3});
  auto base = GeoSet<XIndexedGeoSet>(0);
  base->SetIndexSet(plain);
  // Raw pointers are enough, as the ZelPtr locals live to the end of the function. Each temporary
  // shape lasts until its Add has returned, and by then the parent holds it.
  XGeometry* all[] = {points, lines, triangles, quads, lineStrips, strips, fans, base};
  for (XGeometry* g : all) Add(into, into->m_Children, ShapeOf("Indexed", shader, g));
}

// Needs c.font to be set already, because the screen text takes it. It fills c.uvw and c.text for
// the caller.
void AddGeoSets(Catalogue& c, XInteriorNode* into, XShader* shader) {
  // Every vertex-data set of the catalogue in some geometry.
  auto points = GeoSet<XPointSet>(2);
  points->SetCoordSet(Shorts3<XCoord3sSet>());
  auto normals3s = Make<XNormal3sSet>();
  // 32767 is the largest signed 16-bit value, and its negative is used as well, so both signs at
  // full range occur.
  Fill(normals3s->m_Normal, {XNormal3s{0, 0, 32767}, XNormal3s{-32767, 0, 0}});
  points->SetNormalSet(normals3s);
  auto colours4f = Make<XColor4fSet>();
  Fill(colours4f->m_Color, {XColor4f{1.0f, 0.5f, 0.25f, 0.75f}});
  points->SetColorSet(colours4f);
  c.uvw = Make<XTexCoord3fSet>();
  Fill(c.uvw->m_TexCoord, {XCoord3f{0.5f, 0.25f, 1.0f}});
  points->SetTexCoordSet(c.uvw);

  auto lines = GeoSet<XLineSet>(1);
  auto packed = Shorts3<XCoord3psSet>();
  // Each axis has its own origin and scale, so a mix-up of components or of the two vectors would
  // show.
  const XVector3 origin{1.0f, 2.0f, 3.0f}, scale{0.5f, 0.25f, 2.0f};
  packed->SetOrigin(&origin);
  packed->SetScale(&scale);
  lines->SetCoordSet(packed);
  auto fixedNormals = Make<XNormal3sSet_1uScale>();
  Fill(fixedNormals->m_Normal, {XNormal3s{256, 0, 0}});
  // With 8 fractional bits the stored 256 means 256 / 2^8 = 1.0, which makes the normal above a
  // unit vector along x.
  fixedNormals->SetFractionalBits(8);
  lines->SetNormalSet(fixedNormals);
  auto colours4ub = Make<XColor4ubSet>();
  Fill(colours4ub->m_Color, {XColor4ub{1, 2, 3, 4}, XColor4ub{250, 251, 252, 253}});
  lines->SetColorSet(colours4ub);
  auto uv2s = Make<XTexCoord2sSet>();
  Fill(uv2s->m_TexCoord, {XCoord2s{-5, 5}});
  lines->SetTexCoordSet(uv2s);

  auto triangles = GeoSet<XTriangleSet>(1);
  auto scaled = Shorts3<XCoord3sSet_4fScale>();
  const XCoord4f perAxis{2.0f, 2.0f, 2.0f, 0.0f};
  scaled->SetScale(&perAxis);
  triangles->SetCoordSet(scaled);
  auto normals3f = Make<XNormal3fSet>();
  Fill(normals3f->m_Normal, {XNormal3f{0.0f, 1.0f, 0.0f}});
  triangles->SetNormalSet(normals3f);
  auto colours4444 = Make<XColor4444Set>();
  // The four hex digits all differ, so channels that change places give another value.
  Fill(colours4444->m_Color, {XColor4444{0xF0A5}});
  triangles->SetColorSet(colours4444);
  auto uv4s = Make<XTexCoord4sSet>();
  Fill(uv4s->m_TexCoord, {XCoord4s{1, 2, 3, 4}});
  triangles->SetTexCoordSet(uv4s);

  auto quads = GeoSet<XQuadSet>(1);
  auto fixedCoords = Shorts3<XCoord3sSet_1uScale>();
  // The same two vertices as in the other short sets, here with 8 fractional bits: the stored
  // 16384 means 16384 / 256 = 64.
  fixedCoords->SetFractionalBits(8);
  quads->SetCoordSet(fixedCoords);
  auto normals3b = Make<XNormal3bSet>();
  Fill(normals3b->m_Normal, {XNormal3b{1, -1, 127}});
  quads->SetNormalSet(normals3b);
  // One texture coordinate set per stage. Both entries are already used by other geometries, c.uvw
  // by the points and uv2s by the lines, so they are shared and not copied.
  auto stages = Make<XMultiTexCoordSet>();
  Add(stages.Get(), stages->m_TexCoordSets, c.uvw);
  Add(stages.Get(), stages->m_TexCoordSets, uv2s);
  quads->SetTexCoordSet(stages);

  auto lineStrips = GeoSet<XLineStripSet>(2);
  // Two strips were declared, so there are two lengths.
  Fill<uint16_t>(lineStrips->m_StripLength, {2, 3});
  auto ngc = Make<XNgcSkinCoordSet>();
  Fill(ngc->m_Coord, {1.0f, 2.0f, 3.0f, 4.0f});
  lineStrips->SetCoordSet(ngc);
  auto normals4f = Make<XNormal4fSet>();
  Fill(normals4f->m_Normal, {XNormal4f{0.0f, 0.0f, 1.0f, 0.0f}});
  lineStrips->SetNormalSet(normals4f);

  auto fans = GeoSet<XTriangleFanSet>(1);
  Fill<uint16_t>(fans->m_FanLength, {5});
  auto coords4f = Make<XCoord4fSet>();
  Fill(coords4f->m_Coord, {XCoord4f{1.0f, 2.0f, 3.0f, 1.0f}});
  // The nines differ from m_Coord, so skinned data taken for the source coordinates would be
  // noticed.
  Fill(coords4f->m_Skinned, {XCoord4f{9.0f, 9.0f, 9.0f, 9.0f}});  // run-time only
  fans->SetCoordSet(coords4f);
  auto normals4b = Make<XNormal4bSet>();
  Fill(normals4b->m_Normal, {XNormal4b{1, 2, 3, 4}});
  fans->SetNormalSet(normals4b);

  auto skinnedTris = GeoSet<XPS2SkinnedTriSet>(1);
  // Neither sorted nor contiguous, so the order of the indices carries information.
  Fill<uint16_t>(skinnedTris->m_BoneIndices, {0, 3, 1});
  auto coords4s = Make<XCoord4sSet>();
  Fill(coords4s->m_Coord, {XCoord4s{-1, -2, -3, -4}});
  skinnedTris->SetCoordSet(coords4s);

  auto pointSprites = GeoSet<XPointSpriteSet>(2);
  Fill(pointSprites->m_PointSizeArray, {1.5f, 2.5f});
  auto packed4 = Make<XCoord4psSet>();
  Fill(packed4->m_Coord, {XCoord4s{5, 6, 7, 8}});
  const XCoord4f origin4{1.0f, 1.0f, 1.0f, 1.0f};
  const XVector4f scale4{0.5f, 0.5f, 0.5f, 1.0f};
  packed4->SetOrigin(&origin4);
  packed4->SetScale(&scale4);
  pointSprites->SetCoordSet(packed4);

  auto interleaved = GeoSet<XInterleavedGeoSet>(1);
  interleaved->SetCoordFormat(kCoord3s_4fScale);
  interleaved->SetNormalFormat(kNormal3b);
  interleaved->SetColorFormat(kColor4444);
  interleaved->SetTexCoordFormat(kTexCoord2s);
  interleaved->SetWeightFormat(kPaletteWeight);
  interleaved->SetType(kIntGeoType_Stripped);
  interleaved->SetNumVertices(2);
  // Sixteen bytes are two vertices at the stride of 8 set below. The bytes count up from 1, so a
  // lost or shifted byte is visible.
  Fill<uint8_t>(interleaved->m_VertexData, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  interleaved->SetInternalVertexFormat(0x1234);
  const XCoord4f coordScale{1.0f, 2.0f, 4.0f, 8.0f};
  interleaved->SetCoordScale(&coordScale);
  interleaved->SetStride(8);
  interleaved->SetTexCoordOffset(6);
  interleaved->SetColorOffset(4);
  interleaved->SetNormalOffset(3);
  interleaved->SetCoordOffset(0);

  // Made without GeoSet, so the bound box, flags and primitive count stay as created. One entry in
  // each array describes a single particle.
  auto particles = Make<XParticleSet>();
  Fill(particles->m_PositionSize, {XCoord4f{1.0f, 2.0f, 3.0f, 0.5f}});
  Fill(particles->m_Alpha, {0.5f});
  Fill(particles->m_Color, {XColor4f{1.0f, 0.0f, 0.0f, 1.0f}});
  Fill(particles->m_Frame, {3.0f});
  Fill(particles->m_Rotation, {1.25f});

  c.text = Make<XScreenText>();
  c.text->SetFont(c.font);
  // The two lines differ in text, height, size and colour, and share the x position of 10.
  c.text->AddLine(XString("Hello"), XCoord2f{10.0f, 20.0f}, 12, XColor4f{1.0f, 1.0f, 0.0f, 1.0f});
  c.text->AddLine(XString("World"), XCoord2f{10.0f, 32.0f}, 14, XColor4f{0.0f, 1.0f, 1.0f, 0.5f});

  XGeometry* all[] = {points, lines,       triangles,    quads,     lineStrips, fans,
                      skinnedTris, pointSprites, interleaved, particles, c.text};
  for (XGeometry* g : all) Add(into, into->m_Children, ShapeOf("Geometry", shader, g));
}

// The arrays common to the sprite kinds: two positions, two rotations, one colour for both, and
// the second sprite switched off. Frame numbers and sizes are left to the callers because their
// element types differ between the kinds.
template <class S>
void SpriteArrays(S* s) {
  const XBoundBox box{0.0f, 0.0f, 0.0f, 4.0f, 4.0f, 0.0f};
  s->SetBoundBox(&box);
  s->SetBoundMode(kUpdateModeIgnore);
  Fill(s->m_Position, {XCoord3f{1.0f, 1.0f, 0.0f}, XCoord3f{3.0f, 3.0f, 0.0f}});
  Fill(s->m_Rotation, {0.0f, 1.5f});
  Fill(s->m_Color, {XColor4ub{255, 0, 0, 255}});
  Fill<uint8_t>(s->m_Enable, {1, 0});
}

// Needs c.font, which takes the shader's place in each sprite shape.
void AddSpriteSets(Catalogue& c, XInteriorNode* into) {
  auto plain = Make<XSpriteSet>();
  SpriteArrays(plain.Get());
  Fill<uint8_t>(plain->m_FrameNumber, {0, 1});
  // One size for two sprites, while the multi-page set further down gives one size per sprite.
  Fill(plain->m_Size, {XVector2f{1.0f, 0.5f}});
  // The four bookkeeping fields are run-time only.
  plain->SetCurrentVBStride(24);
  plain->SetIndexAPIHandle(5);
  plain->SetCurrentMaxSpriteCount(64);
  plain->SetRenderHints(1);

  auto billboard = Make<XBillboardSpriteSet>();
  SpriteArrays(billboard.Get());
  Fill<uint8_t>(billboard->m_FrameNumber, {2, 3});

  auto aligned = Make<XPlaneAlignedSpriteSet>();
  SpriteArrays(aligned.Get());
  Fill<uint8_t>(aligned->m_FrameNumber, {4, 5});
  // The second axis points along z and not y, so the pair spans the xz plane.
  const XVector3 x{1.0f, 0.0f, 0.0f}, y{0.0f, 0.0f, 1.0f};
  aligned->SetPlaneXAxis(&x);  // run-time only
  aligned->SetPlaneYAxis(&y);

  auto depth = Make<XDepthSpriteSet>();
  SpriteArrays(depth.Get());
  Fill<uint8_t>(depth->m_FrameNumber, {6, 7});
  // Sizes have three components here, against two in the other sets that fill m_Size.
  Fill(depth->m_Size, {XVector3{1.0f, 2.0f, 3.0f}});
  // Only the name is set. The image has no pixels of its own here, so it tests the reference and
  // not the picture.
  auto depthImage = Make<XImage>();
  depthImage->SetName(XString("Depth"));
  depth->SetDepthImage(depthImage);
  depth->SetCurrentVBStride(32);
  depth->SetIndexAPIHandle(6);
  depth->SetCurrentMaxSpriteCount(16);
  depth->SetRenderHints(2);

  auto pages = Make<XMultiPageSpriteSet>();
  SpriteArrays(pages.Get());
  // These frame numbers are 16 bits wide: 0x0203 is 515, which would not survive being cut down to
  // a byte.
  Fill<uint16_t>(pages->m_FrameNumber, {0x0203, 0x0001});
  Fill(pages->m_Size, {XVector2f{0.5f, 0.5f}, XVector2f{0.25f, 0.75f}});
  pages->SetRenderHints(1);
  pages->SetGradientSettings(kGradientBoth);
  const XColor4ub top{10, 20, 30, 40}, bottom{50, 60, 70, 80};
  pages->SetTopColor(&top);
  pages->SetBottomColor(&bottom);
  pages->SetFirstGradientCharacter(1);
  pages->SetWidthCutOff(0.125f);
  pages->SetHeightCutOff(-0.25f);

  XGeometry* all[] = {plain, billboard, aligned, depth, pages};
  for (XGeometry* g : all) Add(into, into->m_Children, ShapeOf("Sprites", c.font, g));
}

ZelPtr<XShader> MakeShader() {
  auto shader = Make<XSimpleShader>();
  shader->SetName(XString("Plain"));
  shader->SetFlags(4);
  // The new pointer takes its own reference, so the shader outlives the typed local that is
  // released on return.
  return ZelPtr<XShader>(shader.Get());
}

// Fills c.bones and c.skin and hangs the finished skin under the given group. The same bones are
// reached in two ways, down the skeleton from the first bone and through the list of the skinned
// shape.
void AddSkin(Catalogue& c, XGroup* into, XShader* shader) {
  for (int i = 0; i < 4; ++i) {
    c.bones[i] = Named<XBone>(i == 0 ? "Hip" : i == 1 ? "Spine" : i == 2 ? "Leg" : "Head");
    // Pose and transform differ in each bone: bone 0 gets Scaled(1) and Scaled(0.5), bone 3 gets
    // Scaled(4) and Scaled(2). The affine flag is set for bones 1 and 3.
    const XMatrix4 pose = Scaled(1.0f + static_cast<float>(i));
    c.bones[i]->SetPoseMatrix(&pose);
    const XMatrix4 transform = Scaled(0.5f * static_cast<float>(i + 1));
    c.bones[i]->SetTransform(&transform);
    c.bones[i]->SetAffine(i % 2 == 1);
  }
  // Linked after the loop, once all four exist. Hip is the root with Spine and Leg below it, and
  // Head hangs under Spine, so the tree has both a branch and a second level.
  Add(c.bones[0].Get(), c.bones[0]->m_Children, c.bones[1]);
  Add(c.bones[0].Get(), c.bones[0]->m_Children, c.bones[2]);
  Add(c.bones[1].Get(), c.bones[1]->m_Children, c.bones[3]);

  auto weights = Make<XPaletteWeightSet>();
  // Two weights per vertex, and the arrays hold two entries, so they describe one vertex: 0.75 on
  // index 1 and 0.25 on index 3, together 1.
  weights->SetWeightCount(2);
  Fill(weights->m_Weight, {0.75f, 0.25f});
  Fill<uint8_t>(weights->m_Indices, {1, 3});
  auto strips = GeoSet<XPS2SkinnedTriStripSet>(1);
  Fill<uint16_t>(strips->m_BoneIndices, {1, 2, 3});
  Fill<uint16_t>(strips->m_StripLength, {3});
  strips->SetWeightSet(weights);

  auto skinShape = Named<XSkinShape>("Body");
  skinShape->SetShader(shader);
  skinShape->SetGeometry(strips);
  // Starts at 1, so the root bone is not in the shape's list. It is reached through the skeleton
  // alone.
  for (int i = 1; i < 4; ++i) Add(skinShape.Get(), skinShape->m_Bones, c.bones[i]);

  c.skin = Named<XSkin>("Skin");
  c.skin->SetSkeleton(c.bones[0]);
  Add(c.skin.Get(), c.skin->m_Children, skinShape);
  Add(into, into->m_Children, c.skin);
}

void AddEffects(XGroup* into, XShader* shader) {
  auto copy = Named<XRenderCopy>("Copy");
  auto target = Make<XImage>();
  target->SetName(XString("Target"));
  target->SetWidth(4);
  copy->SetImage(target);
  auto blur = Named<XBlurEffect>("Blur");
  const XColor4ub blend{1, 2, 3, 4}, feedback{5, 6, 7, 8};
  blur->SetBlendColour(&blend);
  blur->SetBlurSeparation(3);
  blur->SetFeedbackColour(&feedback);
  // The array holds references, not bare pointers, since the nodes made inside the braces have no
  // other owner once their temporaries are gone.
  const ZelPtr<XShape> all[] = {ZelPtr<XShape>(copy.Get()), ZelPtr<XShape>(blur.Get()),
                                Named<XRenderSetTarget>("Set").Get(), Named<XFocusBlurShape>("Focus").Get(),
                                Named<XBloomShape>("Bloom").Get()};
  for (XShape* s : all) {
    s->SetShader(shader);
    s->SetSortKey(9);
    Add(into, into->m_Children, s);
  }
}

// Builds the second root. The shape passed in also belongs to the scene, which ties the two graphs
// together.
ZelPtr<XContainerSelector> MakeData(XShape* shared) {
  auto data = Make<XContainerSelector>();
  // Counted from 0, choice 3 is the matrix entry in the order of the list appended at the end.
  data->SetCurrentChoice(3);
  auto func = Make<XSceneFunc>();
  func->SetFlags(7);
  auto list = Make<XDisplayList>();
  void** entries = list->m_Children.Edit(2);  // run-time only, no references held
  entries[0] = shared;
  // The list points at itself. The entries are bare pointers, so this makes no reference cycle and
  // keeps nothing alive.
  entries[1] = list.Get();
  auto unfiltered = Make<XUnfilteredDisplayList>();
  Fill<uint32_t>(unfiltered->m_DisplayListStream, {1, 2, 0xFFFFFFFF});
  auto entry = Make<XMatrixEntry>();
  entry->SetFrustumIntersectionMask(0x15);
  const XMatrix4 modelView = Scaled(3.0f);
  entry->SetMatrix(&modelView);
  auto projection = Make<XProjectionMatrixEntry>();
  const XMatrix4 frustum = Scaled(0.5f);
  projection->SetMatrix(&frustum);
  auto reference = Make<XExternalReference>();
  reference->SetResourceName(XString("Elsewhere"));
  auto attribute = Make<XExportAttribute>();
  attribute->SetAttributeName(XString("Kind"));
  attribute->SetZelObjectName(XString("Root"));
  attribute->SetAttributeType(kExportAttributeString);
  auto integer = Make<XExportAttributeInt>();
  integer->SetAttributeName(XString("Count"));
  integer->SetAttributeType(kExportAttributeInt);
  integer->SetIntAttribute(-7);
  auto boolean = Make<XExportAttributeBool>();
  boolean->SetAttributeType(kExportAttribureBool);
  boolean->SetBoolAttribute(true);
  auto text = Make<XExportAttributeString>();
  // Holds "<", ">" and "&", which a text format such as XML has to escape, so the string must come
  // through escaping unharmed.
  text->SetStringAttribute(XString("a <value> & more"));
  auto number = Make<XExportAttributeFloat>();
  number->SetFloatAttribute(2.5f);
  number->SetAttributeType(kExportAttributeFloat);
  auto info = Make<XZelInfoNode>();
  XContainer* attributes[] = {attribute, integer, boolean, text, number};
  for (XContainer* a : attributes) Add(info.Get(), info->m_Attributes, a);
  // The integer attribute appears here and also inside info, and the shared shape appears here and
  // in the scene. Nine choices result; AddRenderState appends two more after them.
  XContainer* all[] = {func, list, unfiltered, entry, projection, reference, info, integer, shared};
  for (XContainer* x : all) Add(data.Get(), data->m_Choices, x);
  return data;
}


// Every render-state attribute off its defaults, in order.
std::vector<ZelPtr<XContainer>> MakeAttributes() {
  // The order is relied on by position in AddRenderState. There are 18 entries: 0 to 8 run from
  // the material to the shade mode, 9 to 17 from the cull mode to the scissor. Moving or adding
  // one shifts which shader receives it. Each entry is stored with a reference of its own, so it
  // outlives the local it came from.
  std::vector<ZelPtr<XContainer>> out;
  auto material = Make<XMaterial>();
  const XColor4f diffuse{0.1f, 0.2f, 0.3f, 0.4f}, ambient{0.5f, 0.6f, 0.7f, 0.8f};
  const XColor4f specular{1.0f, 1.0f, 1.0f, 1.0f}, emissive{0.25f, 0.0f, 0.0f, 1.0f};
  material->SetDiffuse(&diffuse);
  material->SetAmbient(&ambient);
  material->SetSpecular(&specular);
  material->SetEmissive(&emissive);
  material->SetDiffuseSource(kMaterialColorSourceColor1);
  material->SetAmbientSource(kMaterialColorSourceColor2);
  material->SetSpecularSource(kMaterialColorSourceColor1);
  material->SetEmissiveSource(kMaterialColorSourceColor2);
  material->SetPower(12.5f);
  out.emplace_back(material.Get());
  auto alpha = Make<XAlphaTest>();
  alpha->SetEnable(true);
  alpha->SetCompareFunction(kCompareFunctionGreater);
  alpha->SetRefValue(0.5f);
  out.emplace_back(alpha.Get());
  auto perPixel = Make<XPerPixelAlphaBlend>();
  perPixel->SetEnable(true);
  out.emplace_back(perPixel.Get());
  auto ignore = Make<XIgnoreVertexAlpha>();
  ignore->SetEnable(true);
  out.emplace_back(ignore.Get());
  auto mask = Make<XDrawMask>();
  mask->SetMask(0xA5);
  out.emplace_back(mask.Get());
  auto stencil = Make<XStencilTest>();
  stencil->SetEnable(true);
  stencil->SetCompareFunction(kCompareFunctionEqual);
  // The three operations differ, so a pair written in the wrong order would be seen.
  stencil->SetFailOp(kStencilOpZero);
  stencil->SetDepthPassOp(kStencilOpReplace);
  stencil->SetDepthFailOp(kStencilOpInvert);
  stencil->SetRefValue(3);
  stencil->SetTestMask(15);
  out.emplace_back(stencil.Get());
  auto writes = Make<XZBufferWriteEnable>();
  // Here, and in the depth test below, false is the value that departs from the default; the other
  // switches are turned on.
  writes->SetEnable(false);
  out.emplace_back(writes.Get());
  auto depth = Make<XDepthTest>();
  depth->SetCompareFunction(kCompareFunctionLess);
  depth->SetEnable(false);
  depth->SetNearZ(0.25f);
  depth->SetFarZ(0.75f);
  out.emplace_back(depth.Get());
  auto shade = Make<XShadeMode>();
  shade->SetShadeMode(kShadeModeFlat);
  out.emplace_back(shade.Get());
  auto cull = Make<XCullFace>();
  cull->SetCullMode(kCullModeFront);
  out.emplace_back(cull.Get());
  auto fill = Make<XFillMode>();
  fill->SetFillMode(kFillModeWireFrame);
  out.emplace_back(fill.Get());
  auto point = Make<XPointSize>();
  point->SetPointSize(4.0f);
  out.emplace_back(point.Get());
  auto line = Make<XLineWidth>();
  line->SetLineWidth(2.0f);
  out.emplace_back(line.Get());
  auto stipple = Make<XLineStipple>();
  stipple->SetRepeatFactor(3);
  // Runs of four set and four clear bits. By OpenGL's stipple rule a repeat factor of 3 stretches
  // each run to 4 x 3 = 12 pixels.
  stipple->SetPattern(0x0F0F);
  out.emplace_back(stipple.Get());
  auto lighting = Make<XLightingEnable>();
  lighting->SetEnable(true);
  lighting->SetTwoSided(true);
  lighting->SetLocalViewer(true);
  lighting->SetNormalize(kNormalizeIfRequired);
  const XColor4f glow{0.1f, 0.1f, 0.2f, 1.0f};
  lighting->SetAmbientColor(&glow);
  out.emplace_back(lighting.Get());
  auto offset = Make<XPolygonOffset>();
  offset->SetZOffset(-1.0f);
  offset->SetZSlopeScale(2.0f);
  out.emplace_back(offset.Get());
  auto blend = Make<XBlendModeGL>();
  // The usual transparency blend: at a source alpha of 0.25 the result is a quarter of the source
  // plus three quarters of the destination.
  blend->SetSourceFactor(kBlendFactorSrcAlpha);
  blend->SetDestFactor(kBlendFactorOneMinusSrcAlpha);
  out.emplace_back(blend.Get());
  auto scissor = Make<XScissorMode>();
  scissor->SetEnable(true);
  scissor->SetLeft(1);
  scissor->SetBottom(2);
  scissor->SetWidth(30);
  scissor->SetHeight(40);
  out.emplace_back(scissor.Get());
  return out;
}

// A 2x2 indexed picture with its palette.
ZelPtr<XImage> MakePalettedImage() {
  auto image = Make<XImage>();
  image->SetName(XString("Indexed"));
  image->SetWidth(2);
  image->SetHeight(2);
  image->SetFormat(kImageFormat_P8);
  // Size and format come first, as the allocation depends on them. A 2 x 2 picture with one index
  // byte per pixel takes 4 bytes, which the next line fills.
  image->AllocateMipLevels();
  Fill<uint8_t>(image->m_Data, {0, 1, 1, 0});
  auto palette = Make<XPalette>();
  palette->SetApiHandle(9);  // run-time only
  palette->SetIndexSize(8);
  palette->SetFlags(1);
  palette->SetFormat(kPaletteFormat_R8G8B8X8);
  // Four bytes per colour, so two colours. Index 0 is red and index 1 is blue, and the pixels 0 1
  // / 1 0 give a checkerboard.
  Fill<uint8_t>(palette->m_Data, {255, 0, 0, 0, 0, 0, 255, 0});
  image->SetPalette(palette);
  return image;
}

// Shaders of every kind over stages of every kind, each with some of the attributes, and the
// containers of render state that are no shaders in the data selector's choices.
void AddRenderState(Catalogue& c, XInteriorNode* into, XContainerSelector* data) {
  // Kept in a local list that is shared out by position further down; each shader that is given an
  // attribute holds its own reference.
  const std::vector<ZelPtr<XContainer>> attributes = MakeAttributes();
  auto placement = Make<XTexturePlacement2D>();
  const XVector2f move{0.25f, -0.5f}, repeat{2.0f, 3.0f};
  placement->SetOffset(&move);
  placement->SetRepeatUV(&repeat);
  placement->SetRotateUV(0.5f);
  // Comes after the setters, because the matrix is worked out from the offset, repeat and rotation
  // set above.
  placement->UpdateMatrix();
  auto generic = Make<XGenericTextureGen>();
  const XMatrix4 generated = Scaled(0.5f);
  generic->SetMatrix(&generated);

  // This stage is used again and again: by the simple shader, as the first layer, on the first
  // font page and in the multi-texture stage. The screen copy below is shared in the same way.
  auto map = Make<XOglTextureMap>();
  map->SetApiHandle(12);  // run-time only
  map->SetMaxAnisotropy(4.0f);
  map->SetEnable(true);
  map->SetTexCoordIndex(1);
  map->SetAddressModeS(kAddressModeClamp);
  map->SetAddressModeT(kAddressModeMirror);
  map->SetMagFilter(kFilterModeNearest);
  map->SetMinFilter(kFilterModeAnisotropic);
  map->SetMipFilter(kFilterModeLinear);
  map->SetTextureGen(placement);
  map->SetTexture(MakePalettedImage());
  map->SetBlend(kOglBlendDecal);
  const XColor4f envColour{0.5f, 0.25f, 0.125f, 1.0f};
  map->SetBlendColor(&envColour);
  auto copy = Make<XScreenCopy>();
  copy->SetEnable(true);
  copy->SetTextureGen(generic);
  auto copied = Make<XImage>();
  copied->SetName(XString("Screen"));
  copy->SetImage(copied);

  // A stage of the base class with nothing but a texture matrix, beside the two derived kinds.
  auto plain = Make<XTextureStage>();
  auto matrix = Make<XTextureMatrix>();
  const XMatrix4 shifted = Scaled(2.0f);
  matrix->SetMatrix(&shifted);
  plain->SetTextureGen(matrix);

  auto simple = Make<XSimpleShader>();
  simple->SetName(XString("Stages"));
  Add(simple.Get(), simple->m_TextureStages, map);
  Add(simple.Get(), simple->m_TextureStages, copy);
  Add(simple.Get(), simple->m_TextureStages, plain);
  // The first nine attributes go to the simple shader, and the loop further down gives the
  // remaining nine to the layered one. Between them each attribute is used, and the font takes the
  // material a second time.
  for (size_t i = 0; i < 9; ++i) Add(simple.Get(), simple->m_Attributes, attributes[i]);
  auto multi = Make<XMultiShader>();
  multi->SetName(XString("Multi"));
  // The simple shader becomes a child here and is also used directly by a shape of its own below.
  Add(multi.Get(), multi->m_Shaders, simple);
  auto layered = Make<XMultiTexShader>();
  layered->SetName(XString("Layers"));
  layered->SetFlags(2);
  layered->SetLayer1(map);
  layered->SetLayer2(copy);
  for (size_t i = 9; i < attributes.size(); ++i) Add(layered.Get(), layered->m_Attributes, attributes[i]);

  auto font = Make<XMultiTexFont>();
  font->SetName(XString("Pages"));
  Add(font.Get(), font->m_Attributes, attributes[0]);
  for (int p = 0; p < 2; ++p) {
    auto page = Make<XMultiTexFontPage>();
    // The two stages have different classes, so both are cast to their common base to give the
    // conditional expression one type.
    page->SetTexture(p == 0 ? static_cast<XTextureStage*>(map.Get()) : static_cast<XTextureStage*>(copy.Get()));
    // Page 0 maps 65 and page 1 maps 66, each with a second code that needs more than 8 bits. The
    // cast is required because 65 + p is an int, which braces do not narrow silently.
    Fill<uint16_t>(page->m_CharacterMap, {static_cast<uint16_t>(65 + p), 0x263A});
    Fill(page->m_CharCoords, {XCoord2f{0.0f, 0.75f}, XCoord2f{0.5f, 0.75f}});
    Fill(page->m_CharSizes, {XVector2f{0.25f, 0.25f}, XVector2f{0.125f, 0.25f}});
    Fill<uint8_t>(page->m_CharKernLeft, {1, 2, 3, 4});
    Fill<uint8_t>(page->m_CharKernRight, {5, 6, 7, 8});
    Add(font.Get(), font->m_FontPages, page);
  }
  Fill<uint16_t>(font->m_AsciiMap, {0x0000, 0x0101});
  Fill<uint16_t>(font->m_CharacterMap, {0x0001, 0x0100});

  // The same offset and repeat as the placement above but another rotation, so the two can be told
  // apart. One object is shared by the four shapes made below.
  auto parameters = Make<XTexturePlacement2DParameters>();
  parameters->SetOffset(&move);
  parameters->SetRepeatUV(&repeat);
  parameters->SetRotateUV(-1.0f);
  XShader* shaders[] = {simple, multi, layered, font};
  for (XShader* shader : shaders) {
    // No geometry is given: the shape is there to carry the shader and the parameters.
    ZelPtr<XShape> shape = ShapeOf("RenderState", shader, nullptr);
    Add(shape.Get(), shape->m_Parameters, parameters);
    Add(into, into->m_Children, shape);
  }

  // Not a shader, so no shape can hold it and it goes to the data root. Its two stages are then
  // reachable from both roots.
  auto units = Make<XMultiTextureStage>();
  Add(units.Get(), units->m_TextureStages, map);
  Add(units.Get(), units->m_TextureStages, copy);
  auto strings = Make<XStringTable>();
  // All strings lie end to end in one array. Offset 0 with length 2 gives "ab", and offset 2 with
  // length 3 gives "cde".
  Fill<uint16_t>(strings->m_StringData, {'a', 'b', 'c', 'd', 'e'});
  Fill<uint32_t>(strings->m_StringOffset, {0, 2});
  Fill<uint16_t>(strings->m_StringLength, {2, 3});
  Add(data, data->m_Choices, units);
  Add(data, data->m_Choices, strings);
  (void)c;
}
}  // namespace

// The order matters. The font comes before the sprite and geometry sets that use it, the shared
// shape before MakeData, and the data root before AddRenderState, which appends to it. The graph
// set is filled last, when both roots are complete.
Catalogue MakeCatalogue() {
  Catalogue c;
  ZelPtr<XShader> shader = MakeShader();
  c.font = Make<XTexFont>();
  c.font->SetName(XString("Glyphs"));
  Fill(c.font->m_CharCoords, {XCoord2f{0.0f, 0.5f}, XCoord2f{0.5f, 0.5f}});
  Fill(c.font->m_CharSizes, {XVector2f{0.5f, 0.5f}, XVector2f{0.25f, 0.5f}});

  c.scene = Named<XBinSelector>("Scene");
  c.scene->SetOpaqueBin(40);
  c.scene->SetTransparentBin(41);
  auto mask = Make<XSwitch>();
  // Bits 0, 2 and 63 are set. The highest one is lost if the mask passes through 32 bits.
  mask->SetChildMask(0x8000000000000005ull);
  c.scene->SetCore(mask);

  c.shared = ShapeOf("Shared", shader, nullptr);
  auto sharedStrips = GeoSet<XTriangleSet>(1);
  c.shared->SetGeometry(sharedStrips);

  auto pivot = Make<XPivotTransform>();
  const XVector3 move{1.0f, 2.0f, 3.0f}, turnAbout{0.5f, 0.0f, 0.0f}, scaleAbout{0.0f, 1.0f, 0.0f};
  pivot->SetTranslate(&move);
  pivot->SetRotatePivot(&turnAbout);
  pivot->SetScalePivot(&scaleAbout);
  // The shared shape gets its first parent here and its second under "Again", each with a
  // different kind of transform as core.
  auto placed = GroupWith("Placed", pivot);
  Add(placed.Get(), placed->m_Children, c.shared);

  auto joint = Make<XJointTransform>();
  const XVector3 axis{0.1f, 0.2f, 0.3f}, orientation{-0.3f, 0.0f, 0.6f};
  joint->SetRotateAxis(&axis);
  joint->SetJointOrientation(&orientation);
  joint->SetRotateOrder(kRotateOrderYXZ);
  auto again = GroupWith("Again", joint);
  Add(again.Get(), again->m_Children, c.shared);

  auto quat = Make<XQuatTransform>();
  // Four times 0.25 is 1, so this is a unit quaternion. It turns by 120 degrees, as the cosine of
  // half the angle is 0.5.
  const XQuat q{0.5f, 0.5f, 0.5f, 0.5f};
  quat->SetQuat(&q);
  quat->SetFlags(3);
  auto skinned = GroupWith("Skinned", quat);
  AddSkin(c, skinned, shader);

  auto bins = Named<XBinModifier>("Bins");
  bins->SetOpaqueModifier(-1);
  bins->SetTransparentModifier(3);
  auto child = Make<XChildSelector>();
  // Counted from 0, this picks the camera, which is added after the proxy.
  child->SetSelectedChild(1);
  bins->SetCore(child);
  auto camera = Named<XSceneCamera>("Camera");
  camera->SetFocalLength(35.0f);
  camera->SetNearClip(0.5f);
  camera->SetFarClip(900.0f);
  const XVector2f aperture{1.5f, 1.0f};
  camera->SetAperture(&aperture);
  Add(bins.Get(), bins->m_Children, Named<XProxy>("Proxy"));
  Add(bins.Get(), bins->m_Children, camera);

  auto traversal = Make<XTraversalMask>();
  traversal->SetMask(6);
  auto effects = GroupWith("Effects", traversal);
  AddEffects(effects, shader);

  auto distance = Make<XDetailSwitch>();
  distance->SetDetail(1.5f);
  distance->SetDetailMode(kDetailModeStatic);
  // The centre lies 15 units from the origin, between the two ranges of 10 and 20 set below.
  const XVector3 centre{0.0f, 0.0f, -15.0f};
  distance->SetCenter(&centre);
  Fill(distance->m_Range, {10.0f, 20.0f});
  auto levels = GroupWith("Levels", distance);
  auto skeleton = Named<XSkeleton>("Flat");
  Fill(skeleton->m_JointTransforms, {Scaled(2.0f), Scaled(4.0f)});
  // Joint 1 has joint 0 as its parent. Joint 0 is the root, and its 0xFF is no valid index among
  // two joints. The single pose matrix beside two transforms makes the arrays differ in length.
  Fill<uint8_t>(skeleton->m_ParentTransforms, {0xFF, 0});
  Fill(skeleton->m_JointNames, {XString("Root"), XString("Tip")});
  Fill(skeleton->m_PoseMatrices, {Scaled(5.0f)});
  Fill(skeleton->m_Transforms, {Scaled(6.0f), Scaled(7.0f)});
  Add(levels.Get(), levels->m_Children, skeleton);

  auto detail = Make<XDetail>();
  detail->SetDetail(2.5f);
  // Stays without children, so an empty group is part of the scene too.
  auto lod = GroupWith("Detail", detail);

  auto facing = Make<XViewPlaneAlignTransform>();
  const XVector3 size{2.0f, 2.0f, 1.0f};
  facing->SetScale(&size);
  auto billboards = GroupWith("Facing", facing);
  AddSpriteSets(c, billboards);

  auto platforms = Named<XPlatformSelector>("Platforms");
  platforms->SetPlatform(kPlatformIPhone_PC);
  AddGeoSets(c, platforms, shader);
  AddIndexedSets(platforms, shader);

  XContainer* children[] = {placed, again, skinned, bins, effects, levels, lod, billboards, platforms};
  // The order of the list is the order of the children. The render-state node is appended later
  // and comes tenth.
  for (XContainer* x : children) Add(c.scene.Get(), c.scene->m_Children, x);

  c.data = MakeData(c.shared);
  auto state = Named<XInteriorNode>("RenderState");
  // Works on both roots at once: the shapes go under the new node, and two containers go into the
  // choices of c.data.
  AddRenderState(c, state, c.data);
  Add(c.scene.Get(), c.scene->m_Children, state);
  c.set = ZelPtr<XGraphSet>(static_cast<XGraphSet*>(static_cast<IXGraphSet*>(XGraphSet::StaticClass()->CreateInstance())));
  c.set->AddGraph(kSceneGraphType, c.scene, XString("Scene"));
  c.set->AddGraph(kDataGraphType, c.data, XString("Data"));
  // The shared shape is a root in its own right and is also reached from the two roots before it,
  // so one object belongs to three graphs.
  c.set->AddGraph(kSceneGraphType, c.shared, XString("Shared"));
  return c;
}

}  // namespace XSTest
