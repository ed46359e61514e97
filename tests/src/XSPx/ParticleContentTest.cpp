// The game's particle content as the build makes it: the packed emitter definitions, the particle
// resources of the game's bundle they are drawn with, and every effect run headless for the life
// its README row gives.
#include <gtest/gtest.h>

#include <bit>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "XCtr/ZelLoadObjectFile.h"
#include "XS/XGroup.h"
#include "XS/XSFieldRecords.h"
#include "XS/XShape.h"
#include "XSPx/EmitterSimulation.h"
#include "XSPx/ParticleService.h"
#include "XSPx/XBasicEmitter.h"
#include "XSPx/XEmitterEntity.h"
#include "XSPx/XMissileTrailEmitter.h"
#include "XSPx/XParticleEmitterList.h"
#include "Xrm/XCustomDescriptor.h"
#include "XrmFixture.h"

namespace {

// Loads the built particle content as a game would and checks it in two ways: field by field
// against what the simulation needs, and by running each effect headless. SetUp fills the resource
// manager, then the definitions by name, then the effects read from text files. An effect's layers
// refer to definitions by name only, so the first test checks that each name is known, and the
// second looks it up again to create its emitter. README lives set how long each run lasts.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The definition is the key into the map of packed emitters; the delay is in seconds from the
// effect's start.
struct Layer {
  std::string definition;
  float delay = 0.0f;
};
struct Effect {
  std::string name;
  std::vector<Layer> layers;
  float life = 0.0f;  // seconds, from the README
};

// The effects of ParticleList.txt with their layers, and the life of each from the README table.
std::vector<Effect> ReadEffects(const std::string& folder, const std::string& readme) {
  std::map<std::string, float> lives;
  std::istringstream table(readme);
  for (std::string line; std::getline(table, line);) {
    // Only table rows begin with a bar; the README's prose is passed over.
    if (line.size() < 2 || line[0] != '|') continue;
    std::vector<std::string> cells;
    std::istringstream row(line.substr(1));
    // With the first bar cut off, cells[0] is the name. The bar at the end of a row adds no empty
    // cell, since getline finds nothing after it, so the last cell is the life.
    for (std::string cell; std::getline(row, cell, '|');) cells.push_back(cell);
    if (cells.size() < 4) continue;
    std::istringstream name(cells[0]), life(cells.back());
    std::string n;
    float seconds = 0.0f;
    // Reading through streams drops the padding around a cell. Heading and separator rows have no
    // number in their last cell, so they fail here and enter no life.
    if (name >> n && life >> seconds) lives[n] = seconds;
  }
  std::vector<Effect> effects;
  std::istringstream list(ReadFile(folder + "/ParticleList.txt"));
  for (std::string file; std::getline(list, file);) {
    // Blank lines and those starting with a slash name no effect file.
    if (file.empty() || file[0] == '/') continue;
    Effect e;
    e.name = file.substr(0, file.find('.'));
    // An effect without a README row gets 0, which the first test reports by name.
    e.life = lives.count(e.name) ? lives[e.name] : 0.0f;
    std::istringstream layers(ReadFile(folder + "/" + file));
    for (std::string line; std::getline(layers, line);) {
      // Seven characters precede the name, and the last dot ends it: in "File = Ab.c" the dot is
      // at 9, so two characters, "Ab", are taken.
      if (line.starts_with("File = ")) e.layers.push_back({line.substr(7, line.rfind('.') - 7), 0.0f});
      // A delay belongs to the File line before it; one ahead of the first File line is ignored.
      if (line.starts_with("Delay = ") && !e.layers.empty()) e.layers.back().delay = std::stof(line.substr(8));
    }
    effects.push_back(e);
  }
  return effects;
}

// Loads everything anew for each test. The list holds the emitters, while the definitions map only
// borrows pointers to them.
class ParticleContentTest : public XrmTest::ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    Initialize();
    const std::string bundles = VUNKS_BUNDLE_DIR;
    const std::string strings = ReadFile(bundles + "/BundleStrings.zel");
    ASSERT_EQ(grm->LoadBundleStringTables("BundleStrings.zel", strings.data(), static_cast<uint32_t>(strings.size())),
              ZEL_OK);
    // The scenes of the game's bundle, bound as the game binds them.
    for (const auto& [scene, bin] : {std::pair{"kScene3D", 7}, std::pair{"kSceneLandscape", 6},
                                     std::pair{"kSceneForegroundParticles", 12}})
      grm->SetSceneNumber(scene, static_cast<uint8_t>(bin));
    // The names under which the builders are registered; this is done before the bundle is loaded,
    // so that they are known by then.
    const std::pair<const char*, XDescriptorCallback> builders[] = {
        {"Create1x1Particle", &ParticleService::Create1x1CustomResource},
        {"Create1x1AdditiveParticle", &ParticleService::Create1x1AdditiveCustomResource},
        {"Create2x2Particle", &ParticleService::Create2x2CustomResource},
        {"Create2x2AdditiveParticle", &ParticleService::Create2x2AdditiveCustomResource},
        {"Create4x4Particle", &ParticleService::Create4x4CustomResource},
        {"Create4x4AdditiveParticle", &ParticleService::Create4x4AdditiveCustomResource}};
    for (const auto& [name, builder] : builders) ASSERT_EQ(grm->SetCallbackFunction(name, builder), ZEL_OK) << name;
    const std::string game = ReadFile(bundles + "/GameBundle.bdl");
    // ReadFile gives an empty string for a file it can't open, so a missing bundle stops here.
    ASSERT_FALSE(game.empty());
    ASSERT_EQ(grm->LoadBundle("GameBundle.bdl", game.data(), static_cast<uint32_t>(game.size())), ZEL_OK);

    const std::string packed = ReadFile(folder + "/ParticleData.zel");
    IXSerializable* root = nullptr;
    // The expected class is passed along, and a failed load ends SetUp before the cast below.
    ASSERT_GE(ZelLoadObjectFromMemory(packed.data(), static_cast<uint32_t>(packed.size()), &root,
                                      XParticleEmitterList::StaticClass()),
              0);
    // Takes over the reference the loader returned, so it is released with the list.
    list.Attach(static_cast<XParticleEmitterList*>(root));
    // Empty entries are skipped. Of two definitions with one name, the later replaces the earlier
    // in the map.
    for (uint32_t i = 0; i < list->GetCount(); ++i)
      if (XParticleEmitter* d = list->GetAt(i)) definitions[d->GetName().c_str()] = d;
    // The README comes from the source folder, the effect files from the data folder the packed
    // emitters were read from.
    effects = ReadEffects(folder, ReadFile(std::string(VUNKS_DATA_SOURCE) + "/common/Particles/README.md"));
  }
  // In reverse of SetUp: the borrowed pointers go first, then the list they point into, then the
  // base fixture.
  void TearDown() override {
    definitions.clear();
    list.Reset();
    ManagerTest::TearDown();
  }

  const std::string folder = std::string(VUNKS_DATA_DIR) + "/common/Particles";
  ZelPtr<XParticleEmitterList> list;
  std::map<std::string, XParticleEmitter*> definitions;
  std::vector<Effect> effects;
};

// The spans a formula of the simulation divides by, for the fields of either class that has them.
template <class E>
void ExpectStagesHaveLength(const E* e, const std::string& name) {
  // A stage's progress is divided by end minus start, so equal values would divide by zero. Other
  // modes don't use these fields and may leave them equal.
  if (e->GetSizeChange() == kSizeChangeTwoStage) {
    EXPECT_NE(e->GetFirstSizeChangeStart(), e->GetFirstSizeChangeEnd()) << name;
    EXPECT_NE(e->GetSecondSizeChangeStart(), e->GetSecondSizeChangeEnd()) << name;
  }
  if (e->GetColourChange() == kColourChangeTwoStage) {
    EXPECT_NE(e->GetFirstColourChangeStart(), e->GetFirstColourChangeEnd()) << name;
    EXPECT_NE(e->GetSecondColourChangeStart(), e->GetSecondColourChangeEnd()) << name;
  }
  // Zero is let through on its own, because has_single_bit is false for it. Otherwise 1, 2, 4 and
  // so on pass, while 6 fails.
  EXPECT_TRUE(e->GetNumFrames() == 0 || std::has_single_bit(e->GetNumFrames())) << name;
}

TEST_F(ParticleContentTest, EveryLayerHasADefinitionThatTheSimulationCanRunAndThatIsDrawn) {
  // Also keeps the loops below from passing on an empty list.
  ASSERT_EQ(effects.size(), 33u);
  for (const Effect& effect : effects) {
    EXPECT_GT(effect.life, 0.0f) << effect.name << " has no life in the README";
    EXPECT_LE(effect.layers.size(), 10u) << effect.name;
    for (const Layer& layer : effect.layers) EXPECT_TRUE(definitions.count(layer.definition)) << layer.definition;
  }
  for (const auto& [name, d] : definitions) {
    SCOPED_TRACE(name);
    EXPECT_NE(GetEmitterKind(d), kEmitterKindNone);
    EXPECT_GT(d->GetInitialEnergy(), 0.0f);
    if (d->GetFadeMode() == kFadeModeFadeIn || d->GetFadeMode() == kFadeModeFadeInOut) {
      // Energy counts down from its initial value, so the fade-in lasts for the difference: with 2
      // and 1.5 it takes 0.5 s.
      EXPECT_GT(d->GetInitialEnergy() - d->GetFadeInEnergy(), 0.0f);
    }
    if (d->GetFadeMode() == kFadeModeFadeOut || d->GetFadeMode() == kFadeModeFadeInOut) {
      // The fade-out runs over the last energy down to 0, so this value is itself the span.
      EXPECT_GT(d->GetFadeOutEnergy(), 0.0f);
    }
    // XSCast gives null for an emitter of another class, so each definition gets the checks of its
    // own class only.
    if (const auto* basic = XSCast<XBasicEmitter>(d)) ExpectStagesHaveLength(basic, name);
    if (const auto* trail = XSCast<XMissileTrailEmitter>(d)) {
      ExpectStagesHaveLength(trail, name);
      // A trail without a positive gap would bear no particles at all.
      EXPECT_GT(trail->GetMaxParticleGap(), 0.0f);
    }
    // Its resource is in the game's bundle, built into a group over one shape.
    auto* resource = static_cast<XCustomDescriptor*>(grm->FindDescriptor(d->GetGraphicalResource().c_str()));
    ASSERT_NE(resource, nullptr) << d->GetGraphicalResource().c_str();
    ASSERT_EQ(resource->GetType(), static_cast<uint32_t>(kResourceTypeCustom));
    const XGroup* group = XSCast<XGroup>(resource->GetTemplate());
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->m_Children.GetCount(), 1u);
    EXPECT_NE(XSCast<XShape>(group->m_Children[0]), nullptr);
  }
}

TEST_F(ParticleContentTest, EveryEffectShowsParticlesAtOnceAndNoneAfterItsLife) {
  constexpr uint32_t kStepMs = 20;
  for (const Effect& effect : effects) {
    SCOPED_TRACE(effect.name);
    // A new service for each effect, so its particle count holds no leftovers from the one before.
    ParticleService service;
    std::vector<ZelPtr<XEmitterEntity>> layers;
    for (const Layer& layer : effect.layers) {
      ASSERT_TRUE(definitions.count(layer.definition));
      ZelPtr<XEmitterEntity> e;
      e.Attach(service.CreateEmitter(definitions[layer.definition]));
      ASSERT_TRUE(e);
      EXPECT_NE(e->GetDrawingInstance(), nullptr);
      // Created switched off, so that a layer waits for its delay in the loop below.
      e->SetActive(false);
      layers.push_back(e);
    }
    bool shown = false;
    const uint32_t lifeMs = static_cast<uint32_t>(effect.life * 1000.0f);
    // Goes on 200 ms past the life, so the emptiness is checked at several steps and not just one.
    for (uint32_t now = 0; now <= lifeMs + 200; now += kStepMs) {
      // The delay is rounded to a millisecond and then down to a step, as the clock takes
      // multiples of 20 only: 0.25 s becomes 250 and then 240. Each layer thus matches one step.
      for (size_t i = 0; i < layers.size(); ++i) {
        // A layer is switched on at its delay; trails are moved 10 units over their first 0.2 s.
        if (now == static_cast<uint32_t>(effect.layers[i].delay * 1000.0f + 0.5f) / kStepMs * kStepMs)
          layers[i]->SetActive(true);
        // Rises evenly and then stays: 5 at 100 ms, 10 from 200 ms on.
        const float moved = std::min(10.0f, 10.0f * static_cast<float>(now) / 200.0f);
        // Only trails need moving, as their particles come from the distance covered.
        if (layers[i]->GetKind() == kEmitterKindTrail) layers[i]->SetPosition(XVector3{moved, 0.0f, 0.0f});
      }
      // Comes after the switching and moving, so this step already sees both.
      service.AdvanceClock(kStepMs);
      if (now <= 500 && service.GetParticleCount() > 0) shown = true;
      // Checked at every step from here on, so a particle born late fails too.
      if (now >= lifeMs) {
        EXPECT_EQ(service.GetParticleCount(), 0u) << "at " << now << " ms";
      }
    }
    EXPECT_TRUE(shown) << "no particle within its first 0.5 s";
    // The kill is only a mark; the update after it lets the service act on it while the layers and
    // the service still exist.
    for (ZelPtr<XEmitterEntity>& e : layers) e->SetKill(true);
    service.Update(0);
  }
}

}  // namespace
