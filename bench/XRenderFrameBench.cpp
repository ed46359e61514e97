// The render manager's frame over the scene bins: 100 sprite sets of 20 sprites and 20 meshes
// of 500 triangles. Headless (update, bound, cull/sort, display list, no drawing) beside a
// plain loop visiting the same shapes; and the same frame drawn on llvmpipe with its GL call
// count, in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Support/CountingGl.h"
#include "Support/OffscreenGl.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XBase/Zelmo.h"
#include "XCtr/XCtrUnit.h"
#include "XCtr/ZelArray.h"
#include "XRender/XOpenGLRenderManager.h"
#include "XRender/XRenderUnit.h"
#include "XS/XCoord3fSet.h"
#include "XS/XDisplayList.h"
#include "XS/XIndexSet.h"
#include "XS/XIndexedTriangleSet.h"
#include "XS/XInteriorNode.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSIds.h"
#include "XS/XSUnit.h"
#include "XS/XShape.h"
#include "XS/XSimpleShader.h"
#include "XS/XSpriteSet.h"
#include "XS/XTexFont.h"
#include "XSOGL/XSOglUnit.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "XSAnim/XSAnimUnit.h"
#include "Xrm/XrmUnit.h"

namespace {

constexpr uint32_t kSpriteSets = 100, kSprites = 20, kMeshes = 20;
// The grid has 26 * 11 = 286 vertices, well inside the range of the 16-bit indices built below.
constexpr uint32_t kGridX = 25, kGridY = 10;  // 250 quads: 500 triangles
constexpr int kWidth = 256, kHeight = 192;

// Casts by way of XContainer, so T has to be a class derived from it.
template <class T>
ZelPtr<T> Make() {
  return ZelPtr<T>(static_cast<T*>(static_cast<XContainer*>(T::StaticClass()->CreateInstance())));
}
// Hands the helper the owning node and the field's place in it, not the array alone; Clear takes
// children out with the matching remove call.
void Append(XInteriorNode* node, XContainer* child) {
  ZelAppendMFCtr(node, XSFieldOffset(node, &node->m_Children), child);
}

// Puts its shapes both in this vector and in the resource manager's scene bins. The bins are not
// part of this object and outlive it, so a benchmark must call Clear on each way out, or the next
// one finds the old shapes still there.
struct Scene {
  std::vector<ZelPtr<XShape>> shapes;

  void Build() {
    ZelPtr<XSimpleShader> plain = Make<XSimpleShader>();
    for (uint32_t m = 0; m < kMeshes; ++m) {
      ZelPtr<XIndexedTriangleSet> g = Make<XIndexedTriangleSet>();
      ZelPtr<XCoord3fSet> coords = Make<XCoord3fSet>();
      XCoord3f* c = coords->m_Coord.Edit((kGridX + 1) * (kGridY + 1));
      // Vertex (x, y) sits at y * 26 + x. Mesh 0 spans x from -12 to 13 and y from -5 to 5 at z =
      // -50, where the perspective frustum reaches 32 to each side and 24 up and down. Later
      // meshes move 0.2 right and 1 back, so they stay in view too.
      for (uint32_t y = 0; y <= kGridY; ++y)
        for (uint32_t x = 0; x <= kGridX; ++x)
          c[y * (kGridX + 1) + x] = {x * 1.0f - 12.0f + m * 0.2f, y * 1.0f - 5.0f, -50.0f - m};
      ZelPtr<XIndexSet> index = Make<XIndexSet>();
      uint16_t* i = index->m_Index.Edit(kGridX * kGridY * 6);
      for (uint32_t y = 0; y < kGridY; ++y)
        for (uint32_t x = 0; x < kGridX; ++x) {
          // The quad's lower left corner and the vertex above it. The first quad has at = 0 and up
          // = 26, which gives the triangles 0, 1, 27 and 0, 27, 26.
          const auto at = static_cast<uint16_t>(y * (kGridX + 1) + x), up = static_cast<uint16_t>(at + kGridX + 1);
          for (uint16_t v : {at, uint16_t(at + 1), uint16_t(up + 1), at, uint16_t(up + 1), up}) *i++ = v;
        }
      g->SetCoordSet(coords.Get());
      g->SetIndexSet(index.Get());
      // Counts triangles, not indices: 25 * 10 * 2 = 500, from the 1,500 indices written above.
      g->SetPrimitiveCount(kGridX * kGridY * 2);
      // Scene 7 has the perspective camera and falls in the first pass of a frame.
      Add(7, plain.Get(), g.Get(), 0);
    }
    ZelPtr<XTexFont> font = Make<XTexFont>();
    for (uint32_t s = 0; s < kSpriteSets; ++s) {
      ZelPtr<XSpriteSet> set = Make<XSpriteSet>();
      uint8_t* frames = set->m_FrameNumber.Edit(kSprites);
      XCoord3f* at = set->m_Position.Edit(kSprites);
      // In screen units: x runs from 0 to 190, y is the set's number from 0 to 99, and z = -20
      // lies between the flat camera's near and far planes. The whole set is thus inside the 256
      // by 192 view and none should be culled.
      for (uint32_t i = 0; i < kSprites; ++i) frames[i] = 0, at[i] = {float(i * 10), float(s), -20};
      set->m_Size.Edit(1)[0] = {8, 8};
      // Scene 20 has the flat camera and opens the second pass.
      Add(20, font.Get(), set.Get(), 1u << 1);
    }
  }
  void Add(uint8_t scene, XShader* shader, XGeometry* geometry, uint32_t flags) {
    ZelPtr<XShape> shape = Make<XShape>();
    shape->SetShader(shader);
    shape->SetGeometry(geometry);
    shape->SetFlags(flags);
    Append(XGraphicalResourceManager::GetSceneBinNode(scene), shape.Get());
    shapes.push_back(shape);
  }
  // Empties both bins completely, whoever filled them, so nothing else may keep children there.
  // The two numbers must match the scenes that Build passes to Add.
  void Clear() {
    for (uint8_t scene : {7, 20}) {
      XInteriorNode* bin = XGraphicalResourceManager::GetSceneBinNode(scene);
      ZelRemoveMFCtr(bin, XSFieldOffset(bin, &bin->m_Children), 0, bin->m_Children.GetCount());
    }
    shapes.clear();
  }
};

ZelPtr<XOpenGLRenderManager> MakeManager() {
  ZelPtr<XOpenGLRenderManager> rm(static_cast<XOpenGLRenderManager*>(
      static_cast<IXOpenGLRenderManager*>(ZelFactory<XOpenGLRenderManager>(XOpenGLRenderManager::StaticClass()))));
  // Starts from a copy of the manager's present settings, so the fields other than width and
  // height keep their values.
  XRender::DisplaySettings settings = *rm->GetDisplaySettings();
  settings.width = kWidth;
  settings.height = kHeight;
  rm->SetDisplaySettings(&settings);
  rm->Initialize();
  // Scenes 0 to 90, which is what the two passes of a frame cover together; the cameras below are
  // set for the same range.
  rm->SetSceneCount(91);
  // The game's cameras: perspective for scenes 0-17, the screen's orthographic one above.
  ZelPtr<XCamera> perspective(static_cast<XCamera*>(static_cast<IXCamera*>(ZelCreateInstance(CLSID_XCamera))));
  ZelPtr<XCamera> flat(static_cast<XCamera*>(static_cast<IXCamera*>(ZelCreateInstance(CLSID_XCamera))));
  const XCameraFrustum frustum = {-0.64f, 0.64f, -0.48f, 0.48f, 1, 1000, false};
  const XCameraFrustum screen = {0, float(kWidth), 0, float(kHeight), 10, 1000, true};
  perspective->SetFrustum(&frustum);
  flat->SetFrustum(&screen);
  // With an identity view, world and camera coordinates are the same and the camera looks down the
  // negative z axis, hence the negative depths in Build.
  perspective->SetViewMatrix(&XMatrix4::Identity);
  flat->SetViewMatrix(&XMatrix4::Identity);
  for (int s = 0; s < 91; ++s) rm->SetSceneCamera(s, s < 18 ? perspective.Get() : flat.Get());
  return rm;
}

// One frame is two passes. The range has to be set before each RenderFrame, since it selects the
// scenes that pass takes: the meshes of scene 7 in the first, the sprites of scene 20 in the
// second.
void Frame(XOpenGLRenderManager* rm, XGraphicalResourceManager* grm) {
  grm->SetRenderedRange(0, 19);
  rm->RenderFrame(20, true);
  grm->SetRenderedRange(20, 90);
  rm->RenderFrame(20, false);
}

// The shapes in the display list the last pass's cull/sort made.
uint32_t ShapesListed(XOpenGLRenderManager* rm) {
  auto* list = XSCast<XDisplayList>(rm->GetCullSortAction()->GetResult());
  uint32_t n = 0;
  // No list counts as zero shapes. Children of other types are passed over, so the result is a
  // number of shapes and not of list entries.
  if (list)
    for (uint32_t i = 0; i < list->m_Children.GetCount(); ++i)
      if (XSCast<XShape>(static_cast<XContainer*>(list->m_Children[i]))) ++n;
  return n;
}

// One frame pass by pass: true when every shape of each pass reached the display list (none
// culled) and every mesh was drawn, so that the times measure the whole scene.
bool EveryShapeDrawn(XOpenGLRenderManager* rm, XGraphicalResourceManager* grm, bool drawn, std::string& why) {
  grm->SetRenderedRange(0, 19);
  rm->RenderFrame(20, true);
  // Both numbers must be read before the second pass runs, because they describe the last pass
  // only.
  const uint32_t meshes = ShapesListed(rm), meshDraws = rm->GetDrawCallCount();
  grm->SetRenderedRange(20, 90);
  rm->RenderFrame(20, false);
  const uint32_t sets = ShapesListed(rm);
  // Filled in on success as well; callers use it only on failure. A good headless frame reads
  // "listed 20 meshes (drew 0) and 100 sprite sets".
  why = "listed ";
  why.append(std::to_string(meshes));
  why.append(" meshes (drew ").append(std::to_string(meshDraws)).append(") and ").append(std::to_string(sets));
  why.append(" sprite sets");
  // Without a context the meshes must be listed and not drawn, so 0 draws are expected; with one,
  // 20. For the sprite sets just the listing is checked.
  return meshes == kMeshes && sets == kSpriteSets && meshDraws == (drawn ? kMeshes : 0);
}

void BM_HeadlessFrame(benchmark::State& state) {
  ZelPtr<XOpenGLRenderManager> rm = MakeManager();
  XGraphicalResourceManager* grm = XGraphicalResourceManager::GetCurrent();
  Scene scene;
  scene.Build();
  std::string why;
  // This untimed frame also takes the cost of first use out of the measured ones.
  if (!EveryShapeDrawn(rm.Get(), grm, false, why)) {
    scene.Clear();
    state.SkipWithError(why.insert(0, "shapes culled: ").c_str());
    return;
  }
  for (auto _ : state) Frame(rm.Get(), grm);
  scene.Clear();
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

void BM_PlainLoopVisit(benchmark::State& state) {
  ZelPtr<XOpenGLRenderManager> rm = MakeManager();
  Scene scene;
  scene.Build();
  for (auto _ : state) {
    uint64_t sum = 0;
    // Adding flags and geometry address makes the loop really read two fields of each of the 120
    // shapes.
    for (const ZelPtr<XShape>& s : scene.shapes) sum += s->GetFlags() + reinterpret_cast<uintptr_t>(s->GetGeometry());
    benchmark::DoNotOptimize(sum);
  }
  scene.Clear();
}
BENCHMARK(BM_PlainLoopVisit)->Unit(benchmark::kMicrosecond);

void BM_DrawnFrame(benchmark::State& state) {
  // The library may call this function several times with growing iteration counts. The static
  // context is opened once and found again by the NativeContext test.
  static VunksTest::OffscreenGl gl;
  if (!gl.NativeContext() && !gl.Open(kWidth, kHeight)) {
    state.SkipWithError("no GL context");
    return;
  }
  // Set before MakeManager, which initializes the manager. The handles are what sets this run
  // apart from the headless one; scene and cameras are the same.
  SetPlatformHandles(nullptr, gl.NativeWindow(), gl.NativeWindow(), gl.NativeContext());
  ZelPtr<XOpenGLRenderManager> rm = MakeManager();
  XGraphicalResourceManager* grm = XGraphicalResourceManager::GetCurrent();
  Scene scene;
  scene.Build();
  std::string why;
  if (!EveryShapeDrawn(rm.Get(), grm, true, why)) {
    scene.Clear();
    state.SkipWithError(why.insert(0, "not every shape drawn: ").c_str());
    return;
  }
  {
    // The counter lives for one frame in its own block, so it is gone before the timed loop and
    // does not weigh on the times.
    VunksTest::CountingGl counting;
    Frame(rm.Get(), grm);
    state.counters["gl_calls"] = double(counting.Calls());
  }
  for (auto _ : state) Frame(rm.Get(), grm);
  scene.Clear();
  // The manager was made on these handles, so it is released before they are cleared. Clearing
  // them restores the state the headless benchmarks expect.
  rm.Reset();
  SetPlatformHandles(nullptr, nullptr, nullptr, nullptr);
}
BENCHMARK(BM_DrawnFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  ZelSetLogLevel(0);
  RegisterXBaseUnit();
  RegisterXBaseClasses();
  RegisterXCtrUnit();
  RegisterXCtrClasses();
  RegisterXSUnit();
  RegisterXSClasses();
  RegisterXrmUnit();
  RegisterXSAnimUnit();
  RegisterXrmClasses();
  RegisterXSAnimClasses();
  RegisterXSOglUnit();
  RegisterXSOglClasses();
  RegisterXRenderUnit();
  RegisterXRenderClasses();
  // Follows the registrations, so that the classes are known when they are initialized.
  ZelInitialize(0);
  ZelInitializeAllClasses();
  // The scene bins are reached through this manager, so no benchmark could run without it.
  if (!::GetGraphicalResourceManager()) {
    std::fprintf(stderr, "no resource manager\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
