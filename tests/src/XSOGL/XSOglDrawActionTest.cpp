// The draw action over the recording GL table: matrix loading, bounds display, the shader list of
// the debug colour modes, screen text, the display modes' bindings, the context and the default
// attributes, and a scissor switched on outside the state manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "XS/XActionHandlers.h"
#include "XS/XBone.h"
#include "XS/XCullFace.h"
#include "XS/XCoord3fSet.h"
#include "XS/XFillMode.h"
#include "XS/XImage.h"
#include "XS/XIndexSet.h"
#include "XS/XIndexedTriangleSet.h"
#include "XS/XMultiTexShader.h"
#include "XS/XOglTextureMap.h"
#include "XS/XScreenCopy.h"
#include "XS/XSceneFunc.h"
#include "XS/XScissorMode.h"
#include "XS/XScreenText.h"
#include "XS/XShape.h"
#include "XS/XSimpleShader.h"
#include "XS/XTexFont.h"
#include "XSOGL/XOglContext.h"
#include "XSOGL/XOglScreen.h"
#include "XSOglRecorder.h"
#include "XSOglSupport.h"

using namespace XSOglTest;
using F = XglFunction;

namespace {

// Model-view loads: LoadMatrixf calls made while the model-view matrix was selected.
size_t ModelViewLoads(const Recorder& gl) {
  // GL's own initial matrix mode is model-view, so a load logged before the first MatrixMode call
  // counts too. Going through the log in order ties each load to the mode selected last before it,
  // which leaves projection and texture loads out.
  size_t n = 0;
  GLenum mode = GL_MODELVIEW;
  for (const Call& c : gl.calls) {
    if (c.function == F::MatrixMode) mode = static_cast<GLenum>(c.args[0]);
    if (c.function == F::LoadMatrixf && mode == GL_MODELVIEW) ++n;
  }
  return n;
}

// Three shapes follow two matrix entries, so two loads are expected: b must reuse the matrix
// loaded for a, and c must get a new one because m2 came in between. The list order matters, since
// an entry applies to the shapes after it.
TEST(XSOglDrawAction, ShapesUnderOneMatrixEntryLoadTheModelViewOnce) {
  Recorder gl;
  ZelPtr<XOglDrawAction> draw = MakeDraw();
  ZelPtr<XMatrixEntry> m1 = MatrixEntry(1, 2, 3), m2 = MatrixEntry(4, 5, 6);
  ZelPtr<XShape> a = Make<XShape>(), b = Make<XShape>(), c = Make<XShape>();
  ZelPtr<XDisplayList> list = ListOf({m1, a, b, m2, c});
  ASSERT_EQ(Draw(draw, list), ZEL_OK);
  ASSERT_EQ(ModelViewLoads(gl), 2u) << gl.Names();
  const std::vector<const Call*> loads = gl.Of(F::LoadMatrixf);
  // GL matrices are stored by column, so floats 12, 13 and 14 are the x, y and z translation. The
  // first load is checked by m1's x, 1, and the second by m2's z, 6, which also fixes their order.
  EXPECT_FLOAT_EQ(loads[0]->floats[12], 1.0f);
  EXPECT_FLOAT_EQ(loads[1]->floats[14], 6.0f);
}

// The shapes have no geometry of their own, so whatever is drawn here is a bounding sphere. That
// is why two draws are expected with the display on and none with it off.
TEST(XSOglDrawAction, BoundsDisplayAddsOneTranslucentSpherePerShape) {
  Recorder gl;
  ZelPtr<XOglDrawAction> draw = MakeDraw();
  ZelPtr<XShape> a = Make<XShape>(), b = Make<XShape>();
  // The first three values are the sphere's centre and the fourth is its radius. Different radii
  // and centres keep the two sphere matrices apart.
  const XBoundSphere at = {1, 2, 3, 2}, at2 = {0, 0, 0, 1};
  a->SetBounds(&at);
  b->SetBounds(&at2);
  ZelPtr<XMatrixEntry> m = MatrixEntry(10, 0, 0);
  ZelPtr<XDisplayList> list = ListOf({m, a, b});
  draw->SetDisplayBounds(true);
  ASSERT_EQ(Draw(draw, list), ZEL_OK);
  const std::vector<const Call*> draws = gl.Draws();
  ASSERT_EQ(draws.size(), 2u) << gl.Names();
  // The second argument is the vertex or index count: 360 triangles of three corners give 1080.
  for (const Call* d : draws) EXPECT_EQ(d->args[1], 1080.0) << "360 triangles";
  const std::vector<const Call*> colors = gl.Of(F::Color4f);
  ASSERT_FALSE(colors.empty());
  EXPECT_FLOAT_EQ(static_cast<float>(colors.back()->args[3]), 0.1f) << "the constant colour (1, 1, 1, 0.1)";
  // The first sphere: radius 2 on the 3x3 part, centre (1, 2, 3) moved by the entry's translation.
  std::vector<const Call*> loads = gl.Of(F::LoadMatrixf);
  // One load for the entry's matrix and one for each of the two spheres make at least three. The
  // second sphere's load is the last, so the first sphere's is the one before it.
  ASSERT_GE(loads.size(), 3u);
  const std::vector<float>& s = loads[loads.size() - 2]->floats;
  EXPECT_FLOAT_EQ(s[0], 2.0f);
  // The entry moves by (10, 0, 0) and the centre is (1, 2, 3), so x becomes 10 + 1 = 11 while y
  // and z stay 2 and 3. A centre scaled by the radius would give 12 here.
  EXPECT_FLOAT_EQ(s[12], 11.0f);
  EXPECT_FLOAT_EQ(s[13], 2.0f);
  EXPECT_FLOAT_EQ(s[14], 3.0f);

  // A second run with bounds off draws no sphere.
  gl.Clear();
  draw->SetDisplayBounds(false);
  ASSERT_EQ(Draw(draw, list), ZEL_OK);
  EXPECT_TRUE(gl.Draws().empty());
}

// The shader list is kept from frame to frame. An entry survives only if its shader was drawn in
// the frame just ended, and the palette index handed to a new shader keeps counting up even after
// entries have left.
TEST(XSOglDrawAction, AShaderNotDrawnInAFrameLeavesTheShaderListAtItsEnd) {
  Recorder gl;
  ZelPtr<XOglDrawAction> draw = MakeDraw();
  ZelPtr<XSimpleShader> s1 = Make<XSimpleShader>(), s2 = Make<XSimpleShader>();
  ZelPtr<XShape> a = Make<XShape>(), b = Make<XShape>();
  a->SetShader(s1);
  b->SetShader(s2);
  // The mode has to be on before the first draw, since the list is filled while the shapes'
  // shaders are being handled.
  draw->SetDisplayShaders(true);
  ZelPtr<XDisplayList> both = ListOf({a, b}), one = ListOf({a});
  ASSERT_EQ(Draw(draw, both), ZEL_OK);
  EXPECT_EQ(draw->GetShaderListLength(), 2u);
  ASSERT_EQ(Draw(draw, one), ZEL_OK);
  EXPECT_EQ(draw->GetShaderListLength(), 1u);
  // The palette index is not reused: a shader new in the third frame takes index 2.
  ZelPtr<XSimpleShader> s3 = Make<XSimpleShader>();
  // s1 and s2 took palette indices 0 and 1 in the first frame. s2 left the list in the second, so
  // a list that numbered entries by its current length would give s3 index 1 and two shaders could
  // share a colour over time.
  b->SetShader(s3);
  ASSERT_EQ(Draw(draw, both), ZEL_OK);
  // Entries are looked up by the shader's address. The test still holds s1 and s2, so s3 cannot
  // have been created at the address of either.
  EXPECT_EQ(draw->FindShaderEntry(reinterpret_cast<uintptr_t>(s3.Get()))->palette, 2u);
}

// The text takes its glyph tables from the font shader applied before it, so the shape carrying
// the font has to come first in the list.
TEST(XSOglDrawAction, ScreenTextDrawsOneQuadPerInkedCharacter) {
  Recorder gl;
  ZelPtr<XOglDrawAction> draw = MakeDraw();
  ZelPtr<XTexFont> font = Make<XTexFont>();
  // The tables are indexed by character code, and 128 entries cover the codes used, 'A' (65) and
  // 'B' (66). All glyphs share one rectangle, so the expected coordinates do not depend on the
  // character.
  std::vector<XCoord2f> coords(128, XCoord2f{0.5f, 0.25f});
  std::vector<XVector2f> sizes(128, XVector2f{0.125f, 0.0625f});
  Fill(font->m_CharCoords, coords);
  Fill(font->m_CharSizes, sizes);
  ZelPtr<XScreenText> text = Make<XScreenText>();
  XString* lines = text->m_Text.Edit(2);
  lines[0] = XString("");
  lines[1] = XString("A B");
  Fill(text->m_Color, {XColor4f{1, 0, 0, 1}, XColor4f{0, 1, 0, 1}});
  Fill(text->m_FontSize, {uint16_t{8}, uint16_t{16}});
  Fill(text->m_Position, {XCoord2f{3.7f, 4.2f}, XCoord2f{10.9f, 20.5f}});
  ZelPtr<XShape> fontShape = Make<XShape>();
  fontShape->SetShader(font);
  ZelPtr<XDisplayList> list = ListOf({fontShape, text});
  ASSERT_EQ(Draw(draw, list), ZEL_OK);
  const std::vector<const Call*> v = gl.Of(F::Vertex2f);
  // Each quad sends four vertices, so v[0] to v[3] belong to 'A' and v[4] to v[7] to 'B'.
  ASSERT_EQ(v.size(), 8u) << "two quads: the empty line and the space draw none";
  // 'A' at x 10 (cut to an integer), 'B' after the space at 10 + 2 * 16.
  EXPECT_EQ(v[0]->args[0], 10.0);
  // The position's y, 20.5, is cut to 20 and the font size 16 is added, giving 36.
  EXPECT_EQ(v[0]->args[1], 36.0) << "the quad's lower edge is y + size";
  EXPECT_EQ(v[4]->args[0], 42.0);
  // The second corner of 'B' lies one character width to the right: 42 + 16 = 58.
  EXPECT_EQ(v[5]->args[0], 58.0);
  const std::vector<const Call*> t = gl.Of(F::TexCoord2f);
  EXPECT_FLOAT_EQ(static_cast<float>(t[0]->args[1]), 0.25f) << "the glyph's first row at the lower edge";
  // The right edge of the glyph is its left edge plus its width in the texture: 0.5 + 0.125 =
  // 0.625.
  EXPECT_FLOAT_EQ(static_cast<float>(t[2]->args[0]), 0.625f);
  // A push without its pop would leave the matrix stack one deeper after each text drawn.
  EXPECT_EQ(gl.Count(F::PushMatrix), gl.Count(F::PopMatrix));
}

// A display mode swaps the handler bound to the shader class and must put the earlier one back.
// The handlers are read straight after each switch with no draw in between, so the switch itself
// has to update the table in use.
TEST(XSOglDrawAction, DisplayModesBindOnceAndRestoreTheNormalBindings) {
  Recorder gl;
  ZelPtr<XOglDrawAction> draw = MakeDraw();
  ZelPtr<XShape> a = Make<XShape>();
  ZelPtr<XDisplayList> list = ListOf({a});
  ASSERT_EQ(Draw(draw, list), ZEL_OK);
  const uint32_t shader = XSimpleShader::StaticClass()->GetClassIndex();
  // The table in use is indexed by class index. It is read after a first draw, so that it holds
  // the bindings a normal frame works with.
  const XActionHandler normal = draw->GetHandlersInUse()->at(shader);
  draw->SetDisplayShaders(true);
  const XActionHandler debug = draw->GetHandlersInUse()->at(shader);
  EXPECT_NE(debug, normal);
  // Switching on twice must not take the debug handler for the normal one. A mode that saved the
  // current handler on each call would do so here, and the switch-off below would then restore the
  // debug handler.
  draw->SetDisplayShaders(true);
  EXPECT_EQ(draw->GetHandlersInUse()->at(shader), debug);
  draw->SetDisplayShaders(false);
  EXPECT_EQ(draw->GetHandlersInUse()->at(shader), normal);
  // Switching off a mode that is already off must leave the binding as it is.
  draw->SetDisplayShaders(false);
  EXPECT_EQ(draw->GetHandlersInUse()->at(shader), normal);
}

TEST(XSOglDrawAction, ContextAndDefaultAttributes) {
  Recorder gl;
  ZelPtr<XOglDrawAction> draw = MakeDraw();
  // The cast makes a screen pose as a render context. SetContext has to find out that the object
  // does not offer that interface, return the error and keep no pointer to it.
  ZelPtr<XOglScreen> notAContext = Make<XOglScreen>();
  EXPECT_EQ(draw->SetContext(reinterpret_cast<IXRenderContext*>(static_cast<IXOglScreen*>(notAContext.Get()))),
            static_cast<ZelResult>(0x80000003u));
  EXPECT_EQ(draw->GetContext(), nullptr);

  // Nothing has been added yet, so removal has to report an error instead of success.
  EXPECT_EQ(draw->RemoveDefaultAttribute(XCullFace::StaticClass()), static_cast<ZelResult>(0x80000008u));
  ZelPtr<XCullFace> first = Make<XCullFace>(), second = Make<XCullFace>();
  ZelPtr<XFillMode> fill = Make<XFillMode>();
  ASSERT_EQ(draw->AddDefaultAttribute(first), ZEL_OK);
  ASSERT_EQ(draw->AddDefaultAttribute(fill), ZEL_OK);
  // This is the third add but only the second slot: both cull faces compete for the same one. The
  // later one wins, and the fill mode keeps its position behind it.
  ASSERT_EQ(draw->AddDefaultAttribute(second), ZEL_OK);
  uint32_t count = 0;
  XAttribute* const* list = draw->GetDefaultAttributes(count);
  ASSERT_EQ(count, 2u);
  EXPECT_EQ(list[0], second.Get()) << "the default of the same slot is replaced in place";
  EXPECT_EQ(list[1], fill.Get());
  EXPECT_EQ(draw->RemoveDefaultAttribute(XCullFace::StaticClass()), ZEL_OK);
  list = draw->GetDefaultAttributes(count);
  ASSERT_EQ(count, 1u);
  // Removing the first entry closes the gap, so the fill mode moves from position 1 to 0.
  EXPECT_EQ(list[0], fill.Get());
}

// The state manager keeps the defaults it was last given after the action let one go, so it
// holds them itself: a removed default nothing else holds stays alive for its next run.
TEST(XSOglDrawAction, ARemovedDefaultStaysAliveWhileTheStateManagerKeepsIt) {
  Recorder gl;
  ZelPtr<XOglDrawAction> draw = MakeDraw();
  // The instance count is compared with this starting value, so cull faces alive elsewhere in the
  // process do not disturb the test.
  const uint32_t before = XCullFace::StaticClass()->GetInstanceCount();
  XCullFace* raw = nullptr;
  {
    // The inner scope drops the test's own reference at its end. After the removal below, the
    // state manager is the only holder left.
    ZelPtr<XCullFace> only = Make<XCullFace>();
    raw = only.Get();
    ASSERT_EQ(draw->AddDefaultAttribute(only), ZEL_OK);
  }
  EXPECT_EQ(draw->RemoveDefaultAttribute(XCullFace::StaticClass()), ZEL_OK);
  EXPECT_EQ(XCullFace::StaticClass()->GetInstanceCount(), before + 1);
  uint32_t count = 0;
  XAttribute* const* all = draw->GetAllDefaultAttributes(count);
  // The raw pointer is compared as an address and not followed. The count checked above already
  // shows that the instance still exists.
  EXPECT_NE(std::find(all, all + count, raw), all + count);
  ZelPtr<XShape> shape = Make<XShape>();
  ZelPtr<XDisplayList> list = ListOf({shape});
  EXPECT_EQ(Draw(draw, list), ZEL_OK);  // applies the defaults it keeps
  // The next add hands over the list without it: then it goes.
  ZelPtr<XFillMode> fill = Make<XFillMode>();
  ASSERT_EQ(draw->AddDefaultAttribute(fill), ZEL_OK);
  EXPECT_EQ(XCullFace::StaticClass()->GetInstanceCount(), before);
}

TEST(XSOglDrawAction, TheScreenCopyRestoresTheViewportThroughTheContext) {
  Recorder gl;
  ZelPtr<XOglDrawAction> draw = MakeDraw();
  ZelPtr<XOglContext> context = Make<XOglContext>();
  ASSERT_EQ(draw->SetContext(context), ZEL_OK);
  // The context's viewport differs from the copy size on purpose: 320 x 240 must have become 640 x
  // 480 after the draw, and the change must be visible through the context, not just in the GL
  // calls.
  context->SetViewport(0, 0, 320, 240);  // the reduced size the copy is drawn at
  draw->SetScreenCopySize(640, 480);
  ZelPtr<XScreenCopy> copy = Make<XScreenCopy>();
  ZelPtr<XDisplayList> list = ListOf({copy});
  ASSERT_EQ(Draw(draw, list), ZEL_OK);
  const std::vector<const Call*> copies = gl.Of(F::CopyTexImage2D);
  ASSERT_EQ(copies.size(), 1u);
  // Arguments 5 and 6 of CopyTexImage2D are width and height. A 640 x 480 screen is copied into a
  // 512 x 512 texture.
  EXPECT_EQ(copies[0]->args[5], 512.0);
  EXPECT_EQ(copies[0]->args[6], 512.0) << "wider than 480: 512 rows";
  int32_t w = 0, h = 0;
  // Null is passed for the x and y outputs, which are not wanted here.
  context->GetViewport(nullptr, nullptr, &w, &h);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  EXPECT_EQ(gl.Count(F::GenTextures), 1u);
  gl.Clear();
  draw->SetScreenCopySize(400, 300);
  ASSERT_EQ(Draw(draw, list), ZEL_OK);
  EXPECT_EQ(gl.Count(F::GenTextures), 0u) << "made once";
  // At 400 x 300 the copy has 256 rows, so the size is worked out again for each draw while the
  // texture object is kept.
  EXPECT_EQ(gl.Of(F::CopyTexImage2D).at(0)->args[6], 256.0);
  draw->SetContext(nullptr);
  // The texture belongs to the class and not to one draw action, so it would outlive this test.
  // Releasing it here, while the recorder is still in place, lets a later test count its creation
  // from zero.
  XOglDrawAction::ReleaseScreenCopyTexture();
}

// A binding is a plain function pointer that can carry no state of its own, so the handler counts
// in a global, which the test sets to zero before the draw it measures.
int g_CustomDraws = 0;
ZelResult CountCustom(XActionBase*, XContainer*) {
  ++g_CustomDraws;
  return ZEL_OK;
}

TEST(XSOglDrawAction, ABindingAddedAtRunTimeTakesEffectAtTheNextApply) {
  Recorder gl;
  ZelPtr<XOglDrawAction> draw = MakeDraw();
  ZelPtr<XBone> custom = Make<XBone>();
  ZelPtr<XDisplayList> list = ListOf({custom});
  // This first draw makes the action set up its handlers before the new binding exists. Without it
  // the test would not show that a table already in use picks up a late change.
  ASSERT_EQ(Draw(draw, list), ZEL_OK);
  ASSERT_EQ(draw->GetDispatchTable()->AddBinding(XBone::StaticClass(), &CountCustom, 0), ZEL_OK);
  g_CustomDraws = 0;
  ASSERT_EQ(Draw(draw, list), ZEL_OK);
  EXPECT_EQ(g_CustomDraws, 1);
}

// Builds a shape whose simple shader has one enabled texture map. Size, format and level count
// must be set before the levels are allocated, because the allocation depends on them.
ZelPtr<XShape> TexturedShape(uint16_t w, uint16_t h, uint16_t levels) {
  ZelPtr<XImage> image = Make<XImage>();
  image->SetWidth(w);
  image->SetHeight(h);
  image->SetFormat(kImageFormat_R8G8B8);
  image->SetMipLevels(levels);
  // EXPECT is used because ASSERT returns without a value, which does not compile in a function
  // that returns one.
  EXPECT_EQ(image->AllocateMipLevels(), ZEL_OK);
  ZelPtr<XOglTextureMap> map = Make<XOglTextureMap>();
  map->SetTexture(image);
  map->SetEnable(true);
  ZelPtr<XSimpleShader> shader = Make<XSimpleShader>();
  Append(shader, shader->m_TextureStages, map);
  ZelPtr<XShape> shape = Make<XShape>();
  shape->SetShader(shader);
  return shape;
}

TEST(XSOglDrawAction, FakeMipsDrawOneColourPerLevelFromACopyCachedBySize) {
  Recorder gl;
  ZelPtr<XOglDrawAction> draw = MakeDraw();
  draw->SetDisplayFakeMips(true);
  // The shapes a and b agree in size but not in their own level count, 3 against 1. They still
  // share one copy, because it is looked up by size and has a full chain: 4 x 2, 2 x 1, 1 x 1.
  ZelPtr<XShape> a = TexturedShape(4, 2, 3), b = TexturedShape(4, 2, 1), c = TexturedShape(8, 8, 1);
  ZelPtr<XDisplayList> list = ListOf({a, b, c});
  ASSERT_EQ(Draw(draw, list), ZEL_OK);
  const std::vector<const Call*> uploads = gl.Of(F::TexImage2D);
  // One copy for 4 x 2 (three levels) shared by both shapes, one for 8 x 8 (four levels).
  ASSERT_EQ(uploads.size(), 7u) << gl.Names();
  const float colours[4][4] = {{255, 255, 255, 255}, {128, 128, 128, 255}, {0, 128, 128, 255}, {128, 0, 128, 255}};
  // Uploads 0 to 2 are the levels of the 4 x 2 copy, and 3 to 6 those of the 8 x 8 one. The last,
  // 1 x 1, is level 3 and so has the fourth colour.
  for (uint32_t m = 0; m < 3; ++m) {
    EXPECT_EQ(uploads[m]->args[6], GL_RGBA) << "A8R8G8B8";
    EXPECT_EQ(uploads[m]->floats, std::vector<float>(colours[m], colours[m] + 4)) << m;
  }
  EXPECT_EQ(uploads[6]->floats, std::vector<float>(colours[3], colours[3] + 4));
  // Switched off, the texture maps upload their own images.
  draw->SetDisplayFakeMips(false);
  gl.Clear();
  // A new shape is used so that its texture map has not been uploaded before. Its image has one
  // level in RGB, so one upload in GL_RGB shows that its own data was sent.
  ZelPtr<XShape> d = TexturedShape(4, 2, 1);
  ZelPtr<XDisplayList> other = ListOf({d});
  ASSERT_EQ(Draw(draw, other), ZEL_OK);
  ASSERT_EQ(gl.Count(F::TexImage2D), 1u);
  EXPECT_EQ(gl.Of(F::TexImage2D)[0]->args[6], GL_RGB);
}

// With this mode on, the colour comes from a debug texture chosen for each indexed draw. The
// multi-texture shader must therefore not set up its combiners, which would mix in other textures.
TEST(XSOglDrawAction, DrawCallsModeColoursEachIndexedDrawAndSkipsMultiTextureShaders) {
  Recorder gl;
  ZelPtr<XOglDrawAction> draw = MakeDraw();
  draw->SetDisplayDrawCalls(true);
  ZelPtr<XIndexedTriangleSet> g = Make<XIndexedTriangleSet>();
  ZelPtr<XCoord3fSet> coords = Make<XCoord3fSet>();
  // Three coordinates are enough for indices 0 to 2; their positions do not matter, only that the
  // triangle passes the count checks and is drawn.
  coords->m_Coord.Edit(3);
  g->SetCoordSet(coords);
  ZelPtr<XIndexSet> index = Make<XIndexSet>();
  Fill(index->m_Index, {uint16_t{0}, uint16_t{1}, uint16_t{2}});
  g->SetIndexSet(index);
  g->SetPrimitiveCount(1);
  ZelPtr<XShape> shape = Make<XShape>();
  shape->SetShader(Make<XMultiTexShader>());
  shape->SetGeometry(g);
  ZelPtr<XDisplayList> list = ListOf({shape});
  ASSERT_EQ(Draw(draw, list), ZEL_OK);
  EXPECT_EQ(gl.Draws().size(), 1u);
  EXPECT_EQ(draw->GetDrawCallCount(), 1u);
  for (const Call* c : gl.Of(F::TexEnvi)) EXPECT_NE(c->args[2], GL_COMBINE) << "the multi-texture shader sets no combiner";
  // The draw's colour: the 1 x 1 debug texture of palette entry 0, (0x33, 0x33, 0x33).
  const std::vector<const Call*> uploads = gl.Of(F::TexImage2D);
  // A single upload means that the shader brought no texture of its own and the debug texture was
  // sent once.
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0]->args[3], 1.0);
  EXPECT_EQ(uploads[0]->floats, (std::vector<float>{0x33, 0x33, 0x33, 255}));
  // The shader is still entered in the list, although this mode and not the shader display was
  // switched on.
  EXPECT_EQ(draw->GetShaderListLength(), 1u);
}

TEST(XSOglDrawAction, MultiTextureShadersCombineTwoUnitsUntilTheShapeIsDrawn) {
  Recorder gl;
  ZelPtr<XOglDrawAction> draw = MakeDraw();
  ZelPtr<XMultiTexShader> shader = Make<XMultiTexShader>();
  ZelPtr<XShape> shape = Make<XShape>();
  shape->SetShader(shader);
  ZelPtr<XDisplayList> list = ListOf({shape});
  ASSERT_EQ(Draw(draw, list), ZEL_OK);
  std::vector<double> modes;
  // A combiner setup makes many TexEnvi calls. Keeping only those that set the environment mode
  // leaves one per unit and change, in call order.
  for (const Call* c : gl.Of(F::TexEnvi))
    if (c->args[1] == GL_TEXTURE_ENV_MODE) modes.push_back(c->args[2]);
  EXPECT_EQ(modes, (std::vector<double>{GL_COMBINE, GL_COMBINE, GL_MODULATE, GL_MODULATE}))
      << "two units combined, both back to modulate after the shape";
  // The number of units in use stays at two after the frame, while the draw flag is cleared. A
  // geometry drawn later can thus still find two units to deal with.
  EXPECT_EQ(XglGetUnitsInUse(), 2u);
  EXPECT_EQ(draw->m_DrawFlags & XOglDrawAction::kMultiTexture, 0u);
  // With one texture unit the shader only applies its attributes.
  Recorder one(1);
  // The draw action is made after the one-unit recorder, so that it works with a table that offers
  // a single texture unit.
  ZelPtr<XOglDrawAction> single = MakeDraw();
  ASSERT_EQ(Draw(single, list), ZEL_OK);
  EXPECT_EQ(one.CountWith(F::TexEnvi, GL_TEXTURE_ENV), 6u) << "only the post-shape restore, of unit 0";
  // Selecting a second unit on a one-unit implementation is a GL error, so that unit must not be
  // touched, not even by the restore after the shape.
  EXPECT_EQ(one.CountWith(F::ActiveTexture, GL_TEXTURE1), 0u);
}

}  // namespace

// A clip region switches the scissor on from a scene function, outside the state manager, before
// the shapes of its bins. The shapes that follow must draw clipped on every frame, the first of a
// new draw action (after a display change) as much as the later ones.
namespace {
// A scene function is a plain function pointer that cannot capture anything, so the scissor
// reaches it through this global. The test sets it before drawing and resets it at its end.
ZelPtr<XScissorMode> g_ClipScissor;
// Dispatch runs the scissor's handler at once, so GL changes without the state manager having
// asked for it. Its result becomes the scene function's own.
ZelResult SwitchClipOn(XActionBase* action, XContainer*) { return XActionHandlers::Dispatch(action, g_ClipScissor); }
}  // namespace

TEST(XSOglDrawAction, AScissorSwitchedOnByASceneFunctionHoldsFromTheFirstFrame) {
  Recorder gl;
  g_ClipScissor = Make<XScissorMode>();
  g_ClipScissor->SetEnable(true);
  g_ClipScissor->SetLeft(10);
  g_ClipScissor->SetBottom(20);
  g_ClipScissor->SetWidth(100);
  g_ClipScissor->SetHeight(50);
  ZelPtr<XSceneFunc> prep = Make<XSceneFunc>();
  prep->SetFunction(reinterpret_cast<void*>(&SwitchClipOn));
  ZelPtr<XSimpleShader> shader = Make<XSimpleShader>();
  ZelPtr<XShape> shape = Make<XShape>();
  shape->SetShader(shader);
  // The function comes before the shape, so the scissor is already on when the shape's attributes
  // are applied. A state manager that then applied its default scissor would switch it off.
  ZelPtr<XDisplayList> list = ListOf({prep, shape});
  // Two actions with two frames each cover both cases: the first frame, when the action has no
  // earlier state to compare with, and the second, when it has.
  for (int action = 1; action <= 2; ++action) {
    ZelPtr<XOglDrawAction> draw = MakeDraw();  // a new one each time, as after a display change
    for (int run = 1; run <= 2; ++run) {
      gl.Clear();
      ASSERT_EQ(Draw(draw, list), ZEL_OK);
      // The scissor the region switched on is never switched off again before the shape draws.
      size_t on = gl.calls.size();
      bool offAfterOn = false;
      // Until an Enable is found, the index equals the size of the log, so no Disable can lie
      // behind it. A Disable before the Enable is thus allowed, and one after it is not.
      for (size_t i = 0; i < gl.calls.size(); ++i) {
        const Call& c = gl.calls[i];
        // The check for an empty argument list has to come first, because calls without arguments
        // are in the log too.
        if (c.args.empty() || c.args[0] != GL_SCISSOR_TEST) continue;
        if (c.function == F::Enable) on = i;
        if (c.function == F::Disable && i > on) offAfterOn = true;
      }
      const std::string where = "draw action " + std::to_string(action) + ", frame " + std::to_string(run);
      // An index below the log's size proves that the scissor was switched on in this very frame
      // and is not just left over from the one before.
      EXPECT_LT(on, gl.calls.size()) << where;
      EXPECT_FALSE(offAfterOn) << where << ": " << gl.Names();
      EXPECT_TRUE(gl.enabled.count(GL_SCISSOR_TEST)) << where;
    }
  }
  // Without this the global would keep the scissor alive after the test, until the program's
  // static objects are destroyed.
  g_ClipScissor.Reset();
}
