// The two hot paths of animation, each beside a reference of the same size measured in the
// same run: one scheduler update (and so one instance update) of 200 mesh instances, each with
// 24 attributes and two looping clips cross-fading, beside a plain loop of as many cubic
// evaluations by Horner's scheme; and one update of a 32-node cut-out clip beside memcpy of the
// vertex bytes it writes.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <cstring>
#include <string>
#include <vector>

#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XBase/ZelClass.h"
#include "XCtr/XCtrUnit.h"
#include "XS/XCoord3fSet.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSUnit.h"
#include "XSAnim/XAnimScheduler.h"
#include "XSAnim/XPaperClipInstance.h"
#include "XSAnim/XSAnimUnit.h"
#include "src/XSAnim/XSAnimSamples.h"

using namespace XSAnimTest;

namespace {

constexpr uint32_t kInstances = 200;
constexpr uint32_t kShapesPerInstance = 4;
constexpr uint32_t kComponentsPerShape = 6;  // the geometry's bound box
// 4 shapes * 6 components = 24 attributes for each instance.
constexpr uint32_t kAttributes = kShapesPerInstance * kComponentsPerShape;
constexpr uint32_t kClips = 2;
constexpr uint32_t kKeys = 4;
constexpr uint32_t kPaperNodes = 32;
constexpr float kFrame = 1.0f / 60.0f;

// Adds a single digit, so k must stay below 10. The library and the rigs both take their names
// from here, which keeps the attributes and the shapes they animate in step.
std::string ShapeName(uint32_t k) {
  std::string name("Part");
  name += static_cast<char>('0' + k);
  return name;
}

// Two 2-second clips with a Hermite curve of four keys on every attribute.
ZelPtr<XAnimClipLibrary> MakeLibrary() {
  std::vector<AttributeDef> attributes;
  // Attribute a is shape a / 6, component a % 6, so attribute 13 is component 1 of Part2. The
  // channels below refer to attributes by this index, so the order of the two loops matters.
  for (uint32_t k = 0; k < kShapesPerInstance; ++k)
    for (uint32_t c = 0; c < kComponentsPerShape; ++c)
      attributes.push_back({ShapeName(k), 0, static_cast<uint8_t>(c), kAttributeTargetGeometry});
  std::vector<ClipDef> clips;
  for (uint32_t clip = 0; clip < kClips; ++clip) {
    ClipDef def{clip == 0 ? "a" : "b", 2.0f, {}};
    for (uint32_t a = 0; a < kAttributes; ++a) {
      std::vector<AnimKey> keys;
      for (uint32_t k = 0; k < kKeys; ++k) {
        // Spreads the keys evenly with the last one on the clip's end: 0, 0.667, 1.333 and 2
        // seconds.
        const float t = 2.0f * static_cast<float>(k) / (kKeys - 1);
        // Makes neighbouring keys differ and shifts the second clip by one, so the fade mixes
        // unlike values. For a = 3 the first clip has 3, 4, 0, 1 and the second 4, 0, 1, 2.
        const float v = static_cast<float>((a + k + clip) % 5);
        keys.push_back(Key(t, v, 0.5f, 0.25f, 0.5f, -0.25f));
      }
      // Both clips get a channel for each of the 24 attributes, so during the fade an attribute
      // has two curves to sample.
      def.channels.push_back({a, kAnimChannelMustContribute, keys});
    }
    clips.push_back(def);
  }
  return BuildLibrary("Bench", attributes, clips);
}

// One animated mesh with its own graph, instance and scheduler; the clip library is shared between
// the rigs.
struct Rig {
  ZelPtr<XGroup> root;
  ZelPtr<XAnimInstance> instance;
  ZelPtr<XAnimScheduler> scheduler;
};

std::vector<Rig> MakeRigs(XAnimClipLibrary* library) {
  std::vector<Rig> rigs(kInstances);
  for (Rig& rig : rigs) {
    rig.root = Make<XGroup>();
    for (uint32_t k = 0; k < kShapesPerInstance; ++k) {
      ZelPtr<XShape> shape = Make<XShape>();
      shape->SetName(ShapeName(k).c_str());
      ZelPtr<XTriangleSet> geometry = Make<XTriangleSet>();
      shape->SetGeometry(geometry);
      ZelAppendMFCtr(rig.root, XSFieldOffset(rig.root, &rig.root->m_Children), shape);
    }
    rig.instance = Make<XAnimInstance>();
    rig.instance->SetClipLibrary(library);
    // Binding comes after the library is set and after the shapes are named and appended, since it
    // has to match the library's attributes to the shapes under this root.
    rig.instance->Bind(rig.root);
    rig.scheduler = Make<XAnimScheduler>();
    rig.scheduler->SetAnimInstance(rig.instance);
    // Starts without a fade, so this clip is already playing when the second one begins to fade
    // in.
    rig.scheduler->Play(0, true, false, false, 0.0f, 1.0f, 0.0f);
    // A fade that outlasts the run: both clips are sampled in every update.
    rig.scheduler->Play(1, true, false, false, 0.0f, 1.0f, 1e6f);
  }
  return rigs;
}

void BM_SchedulerUpdate(benchmark::State& state) {
  ZelPtr<XAnimClipLibrary> library = MakeLibrary();
  std::vector<Rig> rigs = MakeRigs(library);
  float clock = 0.0f;
  for (auto _ : state) {
    clock += kFrame;
    for (Rig& rig : rigs) {
      // The time must be set before Update, which works from it. The rigs share one clock that
      // moves on by a sixtieth of a second per iteration.
      rig.scheduler->SetTime(clock);
      rig.scheduler->Update();
    }
  }
  // Counts curve samples: 200 * 2 * 24 = 9,600 per iteration, the same number as the reference's
  // cubics.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kInstances * kClips * kAttributes));
}
BENCHMARK(BM_SchedulerUpdate)->Unit(benchmark::kMicrosecond);

void BM_HornerReference(benchmark::State& state) {
  // Four coefficients for each cubic, 9,600 * 4 = 38,400 floats, read in steps of four below.
  std::vector<float> coefficients(kInstances * kClips * kAttributes * 4);
  for (size_t i = 0; i < coefficients.size(); ++i) coefficients[i] = static_cast<float>(i % 7) * 0.25f;
  float s = 0.0f;
  for (auto _ : state) {
    // Changing s in each iteration keeps the sum from being computed once and reused.
    s += kFrame;
    float sum = 0.0f;
    for (size_t i = 0; i < coefficients.size(); i += 4) {
      const float* c = &coefficients[i];
      sum += ((c[0] * s + c[1]) * s + c[2]) * s + c[3];
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kInstances * kClips * kAttributes));
}
BENCHMARK(BM_HornerReference)->Unit(benchmark::kMicrosecond);

// The bytes an update writes: a position, a coordinate pair and a colour for each vertex of the
// coordinate set. Both paper benchmarks report their rate from this figure, so they can be
// compared.
uint32_t PaperVertexBytes(XPaperClipInstance* instance) {
  return instance->GetCoordSet()->m_Coord.GetCount() * (sizeof(XCoord3f) + sizeof(XCoord2f) + sizeof(XColor4ub));
}

void BM_PaperClipUpdate(benchmark::State& state) {
  ZelPtr<XPaperClipLibrary> library = MakePaperLibrary(kPaperAxis_Z, kPaperNodes, 10);
  ZelPtr<XGroup> group = Make<XGroup>();
  ZelPtr<XPaperClipInstance> instance = Make<XPaperClipInstance>();
  // A negative result means failure; the override and Play below need an instance that was set up.
  if (instance->Init(library, group) < 0) {
    state.SkipWithError("the clip cannot be played");
    return;
  }
  // Gives one of the 32 nodes a rotation and a colour of its own, so the update also covers the
  // override work.
  instance->SetNodeOverride(3, 0, 0xFF8040FFu, kPaperOverrideRotation | kPaperOverrideColor, 0, 0, 0.3f);
  instance->Play(0, true);
  float time = 0.0f;
  for (auto _ : state) {
    time += kFrame;
    instance->Update(time);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * PaperVertexBytes(instance)));
}
BENCHMARK(BM_PaperClipUpdate)->Unit(benchmark::kNanosecond);

void BM_PaperClipMemcpyReference(benchmark::State& state) {
  ZelPtr<XPaperClipLibrary> library = MakePaperLibrary(kPaperAxis_Z, kPaperNodes, 10);
  ZelPtr<XPaperClipInstance> instance = Make<XPaperClipInstance>();
  // No clip is played here: the instance is set up without a group, just to learn how many vertex
  // bytes to copy.
  instance->Init(library, nullptr);
  const uint32_t bytes = PaperVertexBytes(instance);
  // Both buffers are filled beforehand, so their memory has been touched before the first timed
  // copy.
  std::vector<char> from(bytes, 1), to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    // Makes the compiler treat the copied bytes as read, so it cannot drop a copy that the next
    // iteration overwrites.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_PaperClipMemcpyReference)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) {
  ZelSetLogLevel(0);
  RegisterXBaseUnit();
  RegisterXBaseClasses();
  RegisterXCtrUnit();
  RegisterXCtrClasses();
  RegisterXSUnit();
  RegisterXSClasses();
  RegisterXSAnimUnit();
  RegisterXSAnimClasses();
  return BenchMain::Run(argc, argv, {});
}
