// One frame of a representative scene on the offscreen llvmpipe context at 1024 x 768: 100
// sprite sets of 20 sprites over one atlas, 50 two-page multi-page texts of 20 glyphs and 20
// meshes of 1,000 triangles under their own transforms, seen by a perspective and an
// orthographic camera. The engine's frame (cull/sort, draw action, glFinish) runs beside the
// same vertex data drawn by a plain loop of client-array draw calls with the same textures, on
// the same context in the same run; both again at a 16 x 16 viewport, where the software
// rasteriser has almost nothing to fill, so that the ratio shows the engine's own cost. The GL
// calls of one frame are counted through the counting table.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <vector>

#include "Support/CountingGl.h"
#include "Support/OffscreenGl.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XBase/ZelClass.h"
#include "XBase/Zelmo.h"
#include "XCtr/XCtrUnit.h"
#include "XS/XBinSelector.h"
#include "XS/XBlendModeGL.h"
#include "XS/XBoundAction.h"
#include "XS/XCamera.h"
#include "XS/XColor4ubSet.h"
#include "XS/XCoord3fSet.h"
#include "XS/XCullSortAction.h"
#include "XS/XImage.h"
#include "XS/XIndexSet.h"
#include "XS/XIndexedTriangleSet.h"
#include "XS/XMultiPageSpriteSet.h"
#include "XS/XMultiTexFont.h"
#include "XS/XMultiTexFontPage.h"
#include "XS/XOglTextureMap.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSUnit.h"
#include "XS/XShape.h"
#include "XS/XSimpleShader.h"
#include "XS/XSpriteSet.h"
#include "XS/XTexFont.h"
#include "XS/XTransform.h"
#include "XSOGL/XOglDrawAction.h"
#include "XSOGL/XSOglUnit.h"

namespace {

// Builds one scene in World and offers it to two benchmarks through g_World, which main sets once
// the classes are registered. EngineFrame culls the perspective and orthographic roots into one
// result, clears, draws and waits for GL to finish. PlainLoop reads the same scene objects,
// flattens them into client arrays ahead of timing and replays them in Frame. It borrows the
// engine's texture names, so an engine frame has to run before it. Both paths share one context,
// and the plain benchmark resets the engine's GL bookkeeping when it is done.
constexpr int kWidth = 1024, kHeight = 768;
constexpr uint32_t kSpriteSets = 100, kSprites = 20, kTexts = 50, kGlyphs = 20, kMeshes = 20;
// A mesh has 26 x 21 = 546 vertices, which 16-bit indices can address, and 500 x 6 = 3,000
// indices.
constexpr uint32_t kGridX = 25, kGridY = 20;  // 500 quads: 1,000 triangles

template <class T>
ZelPtr<T> Make() {
  return ZelPtr<T>(static_cast<T*>(T::StaticClass()->CreateInstance()));
}
template <class T>
ZelPtr<T> MakeById() {
  // The object arrives as a ZelIUnknown. Going down through T::ZelPrimary names one inheritance
  // path, as a direct static_cast would be ambiguous if T reached ZelIUnknown through several
  // bases.
  ZelIUnknown* object = ZelCreateInstance(*T::StaticClass()->GetClassId());
  return ZelPtr<T>(static_cast<T*>(static_cast<typename T::ZelPrimary*>(object)));
}
template <class T>
void Append(XContainer* owner, XMField<T>& field, XContainer* element) {
  // The field is passed on as its offset inside the owner, so it must be a member of that very
  // owner.
  ZelAppendMFCtr(owner, XSFieldOffset(owner, &field), element);
}

ZelPtr<XImage> Atlas(uint16_t size, uint8_t seed) {
  ZelPtr<XImage> image = Make<XImage>();
  image->SetWidth(size);
  image->SetHeight(size);
  image->SetFormat(kImageFormat_A8R8G8B8);
  image->SetMipLevels(1);
  // Size, format and level count are set first because the allocation depends on them; EditLevel
  // then gives the storage to fill.
  image->AllocateMipLevels();
  uint8_t* p = image->EditLevel(0);
  // Widening size before multiplying keeps the product out of signed int, which 65,535 squared
  // would overflow.
  for (uint32_t i = 0; i < uint32_t{size} * size; ++i) {
    // The cast wraps at 256: with seed 40, texel 31 gives 217 + 40 = 257, stored as 1.
    p[4 * i] = static_cast<uint8_t>(i * 7 + seed);
    p[4 * i + 1] = static_cast<uint8_t>(i >> 3);
    p[4 * i + 2] = seed;
    // Alpha runs from 128 to 255 and starts again every 128 texels, so no texel is fully
    // transparent and blending has work everywhere.
    p[4 * i + 3] = static_cast<uint8_t>(128 + (i & 127));
  }
  return image;
}

ZelPtr<XOglTextureMap> Texture(XImage* image) {
  ZelPtr<XOglTextureMap> map = Make<XOglTextureMap>();
  map->SetTexture(image);
  map->SetEnable(true);
  map->SetMinFilter(kFilterModeLinear);
  map->SetMagFilter(kFilterModeLinear);
  // Atlas makes a single level, so there are no smaller levels for a mip filter to read.
  map->SetMipFilter(kFilterModeNone);
  return map;
}

// Sixteen cells of a 4 x 4 grid.
void Cells(XMField<XCoord2f>& coords, XMField<XVector2f>& sizes) {
  XCoord2f* c = coords.Edit(16);
  XVector2f* s = sizes.Edit(16);
  // Cell 6 starts at (0.5, 0.25): column 6 % 4 = 2, row 6 / 4 = 1. The quad lambda in PlainLoop
  // repeats this formula, and the two must stay in step for both frames to sample the same texels.
  for (uint32_t i = 0; i < 16; ++i) c[i] = {(i % 4) * 0.25f, (i / 4) * 0.25f}, s[i] = {0.25f, 0.25f};
}

// The vertex data both frames draw, kept for the plain loop.
struct MeshData {
  std::vector<XCoord3f> coords;
  std::vector<XColor4ub> colors;
  std::vector<uint16_t> indices;
  XMatrix4 model = XMatrix4::Identity;
};

struct World {
  // Declared first, so it is destroyed last and outlives the scene objects and actions below.
  // Those are created by their initializers, before the constructor body opens the context.
  VunksTest::OffscreenGl gl;
  ZelPtr<XBinSelector> perspective = Make<XBinSelector>(), ortho = Make<XBinSelector>();
  ZelPtr<XCamera> perspectiveCamera = MakeById<XCamera>(), orthoCamera = MakeById<XCamera>();
  ZelPtr<XCullSortAction> cull = MakeById<XCullSortAction>();
  ZelPtr<XOglDrawAction> draw = MakeById<XOglDrawAction>();
  ZelPtr<XImage> atlas = Atlas(256, 40), pages[2] = {Atlas(128, 90), Atlas(128, 200)};
  std::vector<MeshData> meshes;
  std::vector<ZelPtr<XSpriteSet>> sprites;
  std::vector<ZelPtr<XMultiPageSpriteSet>> texts;
  // Stays false when the context cannot be opened. The scene is then empty, and both benchmarks
  // skip instead of drawing.
  bool ready = false;

  World() {
    if (!gl.Open(kWidth, kHeight)) {
      std::fprintf(stderr, "no GL context: %s\n", gl.Error().c_str());
      return;
    }
    // Each root gets its own pair of bins, 0 and 1 or 2 and 3, so the shapes of the two cameras
    // stay apart in the shared cull result. The bin count and the sort modes set below, on the
    // transparent bins 1 and 3, must match these numbers.
    perspective->SetOpaqueBin(0);
    perspective->SetTransparentBin(1);
    ortho->SetOpaqueBin(2);
    ortho->SetTransparentBin(3);
    // The window is 1 by 0.75, the 4:3 ratio of 1024 x 768, so meshes are not stretched at full
    // size.
    const XCameraFrustum frustum = {-0.5f, 0.5f, -0.375f, 0.375f, 1, 200, false};
    // One unit is one pixel at full size. At 16 x 16 a sprite 32 units wide covers only 32 / 1024
    // x 16 = half a pixel across.
    const XCameraFrustum flat = {0, float(kWidth), 0, float(kHeight), -10, 10, true};
    perspectiveCamera->SetFrustum(&frustum);
    orthoCamera->SetFrustum(&flat);
    perspectiveCamera->SetViewMatrix(&XMatrix4::Identity);
    orthoCamera->SetViewMatrix(&XMatrix4::Identity);
    // A fixed seed repeats the scene from run to run. The three builders draw from the same
    // generator, so reordering them, or adding a draw to one, moves everything placed later.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> unit(0, 1);
    BuildMeshes(random, unit);
    BuildSprites(random, unit);
    BuildTexts(random, unit);
    cull->SetBinCount(4);
    cull->SetBinSortMode(1, XCullSortAction::kSortBackToFront);
    cull->SetBinSortMode(3, XCullSortAction::kSortBackToFront);
    draw->SetContext(gl.context);
    // Runs after every child is attached and before any frame, because PlainLoop later reads the
    // matrices of the mesh transforms.
    ZelPtr<XBoundAction> bound = MakeById<XBoundAction>();
    bound->Apply(perspective, nullptr, nullptr);
    bound->Apply(ortho, nullptr, nullptr);
    ready = true;
  }

  void BuildMeshes(std::mt19937& random, std::uniform_real_distribution<float>& unit) {
    for (uint32_t m = 0; m < kMeshes; ++m) {
      MeshData d;
      for (uint32_t y = 0; y <= kGridY; ++y)
        for (uint32_t x = 0; x <= kGridX; ++x) {
          d.coords.push_back({x / float(kGridX) * 2 - 1, y / float(kGridY) * 2 - 1, 0.3f * std::sin(float(x + y))});
          // The largest values are 250, 240 and 228, so the byte casts lose nothing.
          d.colors.push_back({uint8_t(x * 10), uint8_t(y * 12), uint8_t(m * 12), 255});
        }
      for (uint32_t y = 0; y < kGridY; ++y)
        for (uint32_t x = 0; x < kGridX; ++x) {
          // A row holds kGridX + 1 vertices, hence the stride of 26. For x = 3, y = 2, at is 55
          // and up is 81, giving triangles 55, 56, 82 and 55, 82, 81, which share a diagonal and a
          // winding.
          const auto at = static_cast<uint16_t>(y * (kGridX + 1) + x), up = static_cast<uint16_t>(at + kGridX + 1);
          for (uint16_t i : {at, uint16_t(at + 1), uint16_t(up + 1), at, uint16_t(up + 1), up}) d.indices.push_back(i);
        }
      // Five columns by four rows: mesh 7 sits at x = 0, y = -1. Depth lies between 12 and 16,
      // where the view reaches at least 6 sideways and 4.5 up, so every mesh centre is in sight.
      const XVector3 at = {(m % 5) * 2.4f - 4.8f, (m / 5) * 2.0f - 3.0f, -12.0f - 4 * unit(random)};
      // Braced lists are evaluated left to right, which fixes the order of the random draws.
      const XVector3 turn = {unit(random), unit(random), 0};
      ZelPtr<XTransform> transform = Make<XTransform>();
      transform->SetTranslate(&at);
      transform->SetRotate(&turn);
      ZelPtr<XIndexedTriangleSet> g = Make<XIndexedTriangleSet>();
      ZelPtr<XCoord3fSet> coords = Make<XCoord3fSet>();
      std::copy(d.coords.begin(), d.coords.end(), coords->m_Coord.Edit(uint32_t(d.coords.size())));
      ZelPtr<XColor4ubSet> colors = Make<XColor4ubSet>();
      std::copy(d.colors.begin(), d.colors.end(), colors->m_Color.Edit(uint32_t(d.colors.size())));
      ZelPtr<XIndexSet> index = Make<XIndexSet>();
      std::copy(d.indices.begin(), d.indices.end(), index->m_Index.Edit(uint32_t(d.indices.size())));
      g->SetCoordSet(coords);
      g->SetColorSet(colors);
      g->SetIndexSet(index);
      g->SetPrimitiveCount(uint32_t(d.indices.size() / 3));
      ZelPtr<XShape> shape = Make<XShape>();
      shape->SetShader(Make<XSimpleShader>());
      shape->SetGeometry(g);
      ZelPtr<XGroup> group = Make<XGroup>();
      group->SetCore(transform);
      Append(group, group->m_Children, shape);
      Append(perspective, perspective->m_Children, group);
      // The plain loop loads the same matrix the transform gives (bounds pass computes it).
      meshes.push_back(std::move(d));
      meshTransforms.push_back(transform);
    }
  }

  void BuildSprites(std::mt19937& random, std::uniform_real_distribution<float>& unit) {
    // One font serves all the sprite sets, so they share one texture and one blend state. The
    // plain loop relies on this when it binds the atlas once.
    ZelPtr<XTexFont> font = Make<XTexFont>();
    Append(font, font->m_TextureStages, Texture(atlas));
    ZelPtr<XBlendModeGL> blend = Make<XBlendModeGL>();
    blend->SetSourceFactor(kBlendFactorSrcAlpha);
    blend->SetDestFactor(kBlendFactorOneMinusSrcAlpha);
    Append(font, font->m_Attributes, blend);
    Cells(font->m_CharCoords, font->m_CharSizes);
    for (uint32_t s = 0; s < kSpriteSets; ++s) {
      ZelPtr<XSpriteSet> set = Make<XSpriteSet>();
      uint8_t* frames = set->m_FrameNumber.Edit(kSprites);
      XCoord3f* at = set->m_Position.Edit(kSprites);
      for (uint32_t i = 0; i < kSprites; ++i)
        frames[i] = uint8_t((s + i) % 16), at[i] = {unit(random) * kWidth, unit(random) * kHeight, 0};
      // A single size entry stands for all 20 sprites. PlainLoop passes the same 16 as a half
      // extent, so a change here has to be made there too.
      set->m_Size.Edit(1)[0] = {16, 16};
      ZelPtr<XShape> shape = Make<XShape>();
      shape->SetShader(font);
      shape->SetGeometry(set);
      shape->SetFlags(1u << 1);
      Append(ortho, ortho->m_Children, shape);
      sprites.push_back(set);
    }
  }

  void BuildTexts(std::mt19937& random, std::uniform_real_distribution<float>& unit) {
    ZelPtr<XMultiTexFont> font = Make<XMultiTexFont>();
    for (auto& image : pages) {
      ZelPtr<XMultiTexFontPage> page = Make<XMultiTexFontPage>();
      page->SetTexture(Texture(image));
      Cells(page->m_CharCoords, page->m_CharSizes);
      Append(font, font->m_FontPages, page);
    }
    for (uint32_t t = 0; t < kTexts; ++t) {
      ZelPtr<XMultiPageSpriteSet> set = Make<XMultiPageSpriteSet>();
      uint16_t* frames = set->m_FrameNumber.Edit(kGlyphs);
      XCoord3f* at = set->m_Position.Edit(kGlyphs);
      // The high byte selects the page and the low byte the cell: t = 2, i = 3 gives page 1, cell
      // 5, or 0x105. Glyphs alternate between pages, ten on each, and x runs from -80 to 72,
      // inside the 128-unit limit.
      for (uint32_t i = 0; i < kGlyphs; ++i) frames[i] = uint16_t((i % 2) << 8 | (t + i) % 16), at[i] = {8.0f * i - 80, 0, 0};
      set->m_Size.Edit(1)[0] = {4, 6};
      // Multi-page positions stay within 128 units: each text sits under its own transform.
      ZelPtr<XTransform> move = Make<XTransform>();
      const XVector3 where = {unit(random) * kWidth, unit(random) * kHeight, 0};
      move->SetTranslate(&where);
      ZelPtr<XShape> shape = Make<XShape>();
      shape->SetShader(font);
      shape->SetGeometry(set);
      ZelPtr<XGroup> group = Make<XGroup>();
      group->SetCore(move);
      Append(group, group->m_Children, shape);
      Append(ortho, ortho->m_Children, group);
      texts.push_back(set);
      // Kept parallel to texts, since PlainLoop looks up the translation of text t by index.
      textTransforms.push_back(move);
    }
  }

  void EngineFrame() {
    // One reset precedes both passes so that they gather into a single result. Resetting between
    // them would drop the meshes.
    cull->Reset();
    cull->SetCamera(perspectiveCamera);
    cull->Apply(perspective, nullptr, nullptr);
    cull->SetCamera(orthoCamera);
    cull->Apply(ortho, nullptr, nullptr);
    gl.context->Clear(IXRenderContext::kClearColor | IXRenderContext::kClearDepth);
    draw->Apply(cull->GetResult(), nullptr, nullptr);
    // Waits until the rasteriser is done, so that the measured time includes the drawing and not
    // just the issuing of commands.
    Xgl().Finish();
  }

  std::vector<ZelPtr<XTransform>> meshTransforms, textTransforms;
};

// The same vertex data drawn by hand: client arrays, one draw call per mesh, sprite set and text
// page, with the engine's own textures.
struct PlainLoop {
  // A reference, so the loop must not outlive the World it was built from.
  World& w;
  std::vector<std::vector<float>> spritePositions, textPositions[2];
  std::vector<std::vector<int16_t>> spriteUv, textUv[2];
  std::vector<XMatrix4> meshMatrices;

  explicit PlainLoop(World& world) : w(world) {
    // The view is the identity: each mesh's model-view is its transform's matrix.
    for (auto& t : w.meshTransforms) {
      XMatrix4 m;
      m.MultiplyAffine(*t->GetMatrix(), XMatrix4::Identity);
      meshMatrices.push_back(m);
    }
    // Here a and b are half extents around the centre. Texture coordinates are stored as shorts in
    // 1/2048 steps: cell 6 spans 1024 to 1536 across and 512 to 1024 down. Quarters of 2048 are
    // whole numbers, so the casts truncate nothing, and the maximum of 2048 fits.
    auto quad = [](std::vector<float>& p, std::vector<int16_t>& uv, float x, float y, float a, float b, uint32_t cell) {
      const float u = (cell % 4) * 0.25f, v = (cell / 4) * 0.25f;
      const float corners[4][2] = {{-a, -b}, {a, -b}, {a, b}, {-a, b}};
      const float uvs[4][2] = {{u, v}, {u + 0.25f, v}, {u + 0.25f, v + 0.25f}, {u, v + 0.25f}};
      for (int k = 0; k < 4; ++k) {
        p.insert(p.end(), {x + corners[k][0], y + corners[k][1], 0, 1});
        uv.push_back(int16_t(uvs[k][0] * 2048));
        uv.push_back(int16_t(uvs[k][1] * 2048));
      }
    };
    for (auto& set : w.sprites) {
      spritePositions.emplace_back();
      spriteUv.emplace_back();
      for (uint32_t i = 0; i < kSprites; ++i)
        quad(spritePositions.back(), spriteUv.back(), set->m_Position[i].x, set->m_Position[i].y, 16, 16,
             set->m_FrameNumber[i]);
    }
    for (uint32_t t = 0; t < w.texts.size(); ++t) {
      const XVector3& at = *w.textTransforms[t]->GetTranslate();
      for (int page = 0; page < 2; ++page) {
        textPositions[page].emplace_back();
        textUv[page].emplace_back();
      }
      for (uint32_t i = 0; i < kGlyphs; ++i) {
        const uint16_t f = w.texts[t]->m_FrameNumber[i];
        // Text transforms only translate, so adding the offset replaces a matrix per text. The
        // glyphs' own y is 0, which is why at.y stands alone. Frame 0x105 goes to page 1 as cell
        // 5; a page above 1 would index past the arrays.
        quad(textPositions[f >> 8].back(), textUv[f >> 8].back(), at.x + w.texts[t]->m_Position[i].x, at.y, 4, 6,
             f & 0xFF);
      }
    }
  }

  void Frame(GLuint atlasName, const GLuint pageNames[2]) {
    const XglTable& gl = Xgl();
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl.MatrixMode(GL_PROJECTION);
    gl.LoadMatrixf(&w.perspectiveCamera->GetProjectionMatrix()->m11);
    gl.MatrixMode(GL_MODELVIEW);
    // The frame ends with blending and texturing still on, so a repeated frame has to switch both
    // off before the meshes.
    gl.Disable(GL_BLEND);
    gl.Disable(GL_TEXTURE_2D);
    gl.EnableClientState(GL_VERTEX_ARRAY);
    gl.EnableClientState(GL_COLOR_ARRAY);
    for (size_t m = 0; m < w.meshes.size(); ++m) {
      gl.LoadMatrixf(&meshMatrices[m].m11);
      gl.VertexPointer(3, GL_FLOAT, 0, w.meshes[m].coords.data());
      gl.ColorPointer(4, GL_UNSIGNED_BYTE, 0, w.meshes[m].colors.data());
      gl.DrawElements(GL_TRIANGLES, GLsizei(w.meshes[m].indices.size()), GL_UNSIGNED_SHORT, w.meshes[m].indices.data());
    }
    // Left enabled, the colour array would still point at the last mesh's colours while quads are
    // drawn.
    gl.DisableClientState(GL_COLOR_ARRAY);
    gl.MatrixMode(GL_PROJECTION);
    gl.LoadMatrixf(&w.orthoCamera->GetProjectionMatrix()->m11);
    gl.MatrixMode(GL_TEXTURE);
    gl.LoadIdentity();
    // Undoes the 2048 scale of the stored coordinates: 1536 becomes 0.75.
    gl.Scalef(1 / 2048.0f, 1 / 2048.0f, 1);
    gl.MatrixMode(GL_MODELVIEW);
    gl.LoadIdentity();
    gl.Enable(GL_TEXTURE_2D);
    gl.EnableClientState(GL_TEXTURE_COORD_ARRAY);
    // GL leaves the current colour undefined after drawing with a colour array, and it would tint
    // the textures. White passes them through unchanged.
    gl.Color4f(1, 1, 1, 1);
    for (int page = 0; page < 2; ++page) {
      gl.BindTexture(GL_TEXTURE_2D, pageNames[page]);
      for (size_t t = 0; t < textPositions[page].size(); ++t) {
        gl.VertexPointer(4, GL_FLOAT, 0, textPositions[page][t].data());
        gl.TexCoordPointer(2, GL_SHORT, 0, textUv[page][t].data());
        // Four floats make a vertex: ten glyphs a page give 160 floats, so 40 vertices.
        gl.DrawArrays(GL_QUADS, 0, GLsizei(textPositions[page][t].size() / 4));
      }
    }
    // Sprites come last because they blend over what the meshes and texts have already drawn.
    gl.Enable(GL_BLEND);
    gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl.BindTexture(GL_TEXTURE_2D, atlasName);
    for (size_t s = 0; s < spritePositions.size(); ++s) {
      gl.VertexPointer(4, GL_FLOAT, 0, spritePositions[s].data());
      gl.TexCoordPointer(2, GL_SHORT, 0, spriteUv[s].data());
      gl.DrawArrays(GL_QUADS, 0, GLsizei(spritePositions[s].size() / 4));
    }
    gl.DisableClientState(GL_TEXTURE_COORD_ARRAY);
    gl.DisableClientState(GL_VERTEX_ARRAY);
    gl.MatrixMode(GL_TEXTURE);
    gl.LoadIdentity();
    gl.MatrixMode(GL_MODELVIEW);
    gl.Finish();
  }
};

World* g_World = nullptr;

// The GL names the engine made for the atlas and the pages (after its first frame).
GLuint NameOf(XContainer* shader, bool page, int index) {
  // The flag must match the shader's real class, as the casts are unchecked. The index counts only
  // for pages.
  if (!page) {
    auto* font = static_cast<XTexFont*>(shader);
    return static_cast<XOglTextureMap*>(font->m_TextureStages[0])->GetApiHandle();
  }
  auto* font = static_cast<XMultiTexFont*>(shader);
  auto* p = static_cast<XMultiTexFontPage*>(font->m_FontPages[uint32_t(index)]);
  return p->GetTexture()->GetApiHandle();
}

void Viewport(World& w, int size) {
  // The full width stands for the whole 1024 x 768 surface; any other value gives a square.
  if (size == kWidth)
    w.gl.context->SetViewport(0, 0, kWidth, kHeight);
  else
    w.gl.context->SetViewport(0, 0, size, size);
}

void BM_EngineFrame(benchmark::State& state) {
  World& w = *g_World;
  if (!w.ready) {
    state.SkipWithError("no GL context");
    return;
  }
  Viewport(w, int(state.range(0)));
  // An untimed frame first, so that first-use work such as creating textures enters neither the
  // call count nor the timing.
  w.EngineFrame();
  {
    // The block ends the counter's life before the timed loop starts, so counting adds nothing to
    // the measured frames.
    VunksTest::CountingGl counting;
    w.EngineFrame();
    state.counters["gl_calls"] = double(counting.Calls());
  }
  for (auto _ : state) w.EngineFrame();
  state.counters["triangles"] = w.draw->GetTriangleCount();
}
BENCHMARK(BM_EngineFrame)->Arg(kWidth)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_PlainLoopFrame(benchmark::State& state) {
  World& w = *g_World;
  if (!w.ready) {
    state.SkipWithError("no GL context");
    return;
  }
  w.EngineFrame();  // the engine's textures exist
  PlainLoop loop(w);
  XShape* spriteShape = nullptr;
  XShape* textShape = nullptr;
  // Sprite shapes hang directly under the root, while texts are wrapped in a group with their
  // transform; that tells them apart. The last of each kind is kept, and any would do because each
  // kind shares one font.
  for (uint32_t i = 0; i < w.ortho->m_Children.GetCount(); ++i) {
    XContainer* c = w.ortho->m_Children[i];
    if (c->GetClass()->IsKindOf(XShape::StaticClass()))
      spriteShape = static_cast<XShape*>(c);
    else
      textShape = static_cast<XShape*>(static_cast<XGroup*>(c)->m_Children[0]);
  }
  const GLuint atlasName = NameOf(spriteShape->GetShader(), false, 0);
  const GLuint pageNames[2] = {NameOf(textShape->GetShader(), true, 0), NameOf(textShape->GetShader(), true, 1)};
  Viewport(w, int(state.range(0)));
  {
    // Frame makes 710 calls: 80 for the meshes, 302 for the texts, 300 for the sprites and 28 for
    // state, clearing and finishing.
    VunksTest::CountingGl counting;
    loop.Frame(atlasName, pageNames);
    state.counters["gl_calls"] = double(counting.Calls());
  }
  for (auto _ : state) loop.Frame(atlasName, pageNames);
  // The engine's shadow no longer mirrors GL: it forgets and the next engine frame sets all.
  XglForget();
  // The next run of this benchmark begins with an engine frame, which depends on this reset.
  XglInit();
}
BENCHMARK(BM_PlainLoopFrame)->Arg(kWidth)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  ZelSetLogLevel(0);
  // Registration and initialization must be complete before World is constructed, because its
  // member initializers already create instances by class.
  RegisterXBaseUnit();
  RegisterXBaseClasses();
  RegisterXCtrUnit();
  RegisterXCtrClasses();
  RegisterXSUnit();
  RegisterXSClasses();
  RegisterXSOglUnit();
  RegisterXSOglClasses();
  ZelInitialize(0);
  ZelInitializeAllClasses();
  {
    World world;
    // The inner scope destroys the scene and its context before main returns, and the pointer is
    // cleared before it could dangle.
    g_World = &world;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_World = nullptr;
  }
  return 0;
}
