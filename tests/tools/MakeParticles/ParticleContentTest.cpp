// The game's particle content as the build puts it in the runtime tree: the packed emitter
// definitions and their XML archives, the particle resources of the game's bundle they name,
// and every effect run through the particle simulation (as the effect entity drives its layers)
// for the life its README row gives, with the look its name promises.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "EmitterXml.h"
#include "ParticleBitmaps.h"
#include "VunksVUD/App/ResourceNames.h"
#include "XBase/XMemoryStream.h"
#include "XBase/ZelClass.h"
#include "XCtr/XBinaryObjectIn.h"
#include "XS/XParticleSet.h"
#include "XS/XSFieldRecords.h"
#include "XSPx/BaseEmitterState.h"
#include "XSPx/EmitterRandom.h"
#include "XSPx/EmitterSimulation.h"
#include "XSPx/MissileTrailEmitterState.h"
#include "XSPx/XBasicEmitter.h"
#include "XSPx/XMissileTrailEmitter.h"
#include "XSPx/XParticleEmitterList.h"
#include "XSPx/XSPxEnums.h"
#include "XXml/ZelXmlObjectFile.h"
#include "XS/XImage.h"
#include "Xrm/XBitmapDescriptor.h"
#include "Xrm/XBundleStringTables.h"
#include "Xrm/XCustomDescriptor.h"
#include "XrmFixture.h"

namespace {

const std::string kResources = std::string(VUNKS_RUNTIME_TREE) + "/Contents/Resources";
const std::string kParticles = kResources + "/Particles";

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct Layer {
  std::string definition;  // the layer file less ".xml": the definition's name
  uint32_t delayMs = 0;
};
struct Effect {
  std::string name;
  std::vector<Layer> layers;
  float life = -1.0f;  // seconds, from the README; -1 when it has no row
};

// The effects of ParticleList.txt with their layers, read as the particle manager reads them
// ("/" comment lines; a layer is a "File = " line closed by its "Delay = " line), and the life
// of each from the last cell of its README row.
std::vector<Effect> ReadEffects() {
  std::map<std::string, float> lives;
  std::istringstream readme(ReadFile(std::string(VUNKS_SOURCE_DIR) + "/Data/common/Particles/README.md"));
  for (std::string line; std::getline(readme, line);) {
    if (!line.starts_with("| ")) continue;
    std::vector<std::string> cells;
    std::istringstream row(line.substr(1));
    for (std::string cell; std::getline(row, cell, '|');) cells.push_back(cell);
    std::istringstream name(cells.front()), life(cells.back());
    std::string n;
    float seconds = 0.0f;
    if (cells.size() == 4 && name >> n && life >> seconds) lives[n] = seconds;
  }
  std::vector<Effect> effects;
  std::istringstream list(ReadFile(kParticles + "/ParticleList.txt"));
  for (std::string file; std::getline(list, file);) {
    if (file.empty() || file[0] == '/') continue;
    Effect e;
    e.name = file.substr(0, file.size() - 4);
    if (lives.count(e.name)) e.life = lives[e.name];
    std::istringstream text(ReadFile(kParticles + "/" + file));
    std::string layerFile;
    for (std::string line; std::getline(text, line);) {
      if (line.starts_with("File = ")) layerFile = line.substr(7);
      if (!line.starts_with("Delay = ")) continue;
      Layer layer;
      layer.definition = layerFile.size() > 4 ? layerFile.substr(0, layerFile.size() - 4) : "";
      layer.delayMs = static_cast<uint32_t>(std::stof(line.substr(8)) * 1000.0f);
      e.layers.push_back(layer);
    }
    effects.push_back(e);
  }
  return effects;
}

// The packed definitions, read once, with the schema version the archive records for the
// emitter base class.
struct Packed {
  ZelPtr<XParticleEmitterList> list;
  std::map<std::string, XParticleEmitter*> byName;
  uint32_t names = 0;  // definitions read, names repeated included
  uint8_t version = 0;
};
const Packed& PackedDefinitions() {
  static const std::unique_ptr<Packed> packed = [] {
    auto p = std::make_unique<Packed>();
    const std::string bytes = ReadFile(kParticles + "/ParticleData.zel");
    ZelPtr<XMemoryStream> mem(ZelCreateMemoryStreamFromData(bytes.data(), static_cast<uint32_t>(bytes.size())));
    ZelPtr<XBinaryObjectIn> reader(static_cast<XBinaryObjectIn*>(
        static_cast<IXObjectInputStream*>(XBinaryObjectIn::StaticClass()->CreateInstance())));
    if (!mem || !reader || reader->SetStream(mem.Get()) < 0) return p;
    reader->SetExpectedRootClass(XParticleEmitterList::StaticClass());
    IXSerializable* root = nullptr;
    if (reader->ReadObject(&root, "root") < 0 || !root) return p;
    p->version = reader->GetClassVersion(XParticleEmitter::StaticClass());
    p->list.Attach(static_cast<XParticleEmitterList*>(root));
    for (uint32_t i = 0; i < p->list->GetCount(); ++i)
      if (XParticleEmitter* d = p->list->GetAt(i)) {
        p->byName[d->GetName().c_str()] = d;
        ++p->names;
      }
    return p;
  }();
  return *packed;
}

bool IsAdditive(const XParticleEmitter* d) { return d->GetBlendMode() == kBlendModeAdditive; }

// The cells a definition's particles show (the kinds that run are the basic and trail ones).
uint32_t NumFrames(XParticleEmitter* d) {
  if (const auto* basic = XSCast<XBasicEmitter>(d)) return basic->GetNumFrames();
  if (const auto* trail = XSCast<XMissileTrailEmitter>(d)) return trail->GetNumFrames();
  return 0;
}

// ---- The definitions ---------------------------------------------------------------------------

TEST(ParticleDefinitionsTest, EveryLayerOfEveryEffectHasADefinitionPackedAtTheCurrentSchemaAndInItsOwnArchive) {
  const Packed& packed = PackedDefinitions();
  ASSERT_TRUE(packed.list) << "ParticleData.zel cannot be read as an emitter list";
  EXPECT_EQ(packed.version, XParticleEmitter::kSchemaVersion);
  EXPECT_EQ(packed.names, packed.byName.size()) << "a name is given twice";
  const std::vector<Effect> effects = ReadEffects();
  EXPECT_EQ(effects.size(), 33u);
  for (const Effect& effect : effects) {
    SCOPED_TRACE(effect.name);
    EXPECT_GT(effect.life, 0.0f) << "no life in the README";
    EXPECT_GE(effect.layers.size(), 1u);
    EXPECT_LE(effect.layers.size(), 10u);
    for (const Layer& layer : effect.layers) EXPECT_TRUE(packed.byName.count(layer.definition)) << layer.definition;
  }
  // What the particle manager reads one by one when the packed file is absent is the same.
  for (const auto& [name, d] : packed.byName) {
    const std::string xml = ReadFile(kParticles + "/" + name + ".xml");
    ZelPtr<XMemoryStream> mem(ZelCreateMemoryStreamFromData(xml.data(), static_cast<uint32_t>(xml.size())));
    IXSerializable* root = nullptr;
    ASSERT_GE(ZelReadXmlObjectStream(mem.Get(), &root, XParticleEmitter::StaticClass()), 0) << name;
    ASSERT_NE(root, nullptr) << name;
    ZelPtr<XParticleEmitter> read;
    read.Attach(static_cast<XParticleEmitter*>(root));
    EXPECT_EQ(EmitterXml(read.Get()), EmitterXml(d)) << name;
  }
}

// The spans a formula of the simulation divides by: none is 0, so its guards never change an
// authored effect.
template <class E>
void ExpectStagesHaveLength(const E* e) {
  if (e->GetSizeChange() == kSizeChangeTwoStage) {
    EXPECT_NE(e->GetFirstSizeChangeStart(), e->GetFirstSizeChangeEnd());
    EXPECT_NE(e->GetSecondSizeChangeStart(), e->GetSecondSizeChangeEnd());
  }
  if (e->GetColourChange() == kColourChangeTwoStage) {
    EXPECT_NE(e->GetFirstColourChangeStart(), e->GetFirstColourChangeEnd());
    EXPECT_NE(e->GetSecondColourChangeStart(), e->GetSecondColourChangeEnd());
  }
  EXPECT_TRUE(std::has_single_bit(e->GetNumFrames())) << "NumFrames " << e->GetNumFrames();
}

TEST(ParticleDefinitionsTest, NoFormulaOfAnyDefinitionDividesByZeroAndEveryOneCanShowParticles) {
  const Packed& packed = PackedDefinitions();
  ASSERT_FALSE(packed.byName.empty());
  for (const auto& [name, d] : packed.byName) {
    SCOPED_TRACE(name);
    // Only these kinds run; a trail emits only in world space, and every layer of an effect
    // that moves leaves its particles where they were born.
    const EmitterKind kind = GetEmitterKind(d);
    EXPECT_TRUE(kind == kEmitterKindBasic || kind == kEmitterKindTrail) << kind;
    EXPECT_TRUE(d->GetEmitterUsesWorldSpace());
    EXPECT_GT(d->GetMaxParticles(), 0u);
    EXPECT_GT(d->GetInitialEnergy(), 0.0f);  // single-stage size and colour, frames, speed factor
    EXPECT_GE(d->GetInitialEnergy() - d->GetEnergyDeviation(), 0.01f);
    // The size spread never reaches below 0.01 (where the entity would cut it).
    EXPECT_GE(d->GetInitialSize() - d->GetInitialSizeDeviation(), 0.01f);
    const uint32_t fade = d->GetFadeMode();
    if (fade == kFadeModeFadeIn || fade == kFadeModeFadeInOut) {
      EXPECT_GT(d->GetInitialEnergy() - d->GetFadeInEnergy(), 0.0f);
    }
    if (fade == kFadeModeFadeOut || fade == kFadeModeFadeInOut) {
      EXPECT_GT(d->GetFadeOutEnergy(), 0.0f);
    }
    if (d->GetLifeSpan() != -1.0f) {
      EXPECT_GT(d->GetLifeSpan(), 0.0f);
    }
    if (const auto* basic = XSCast<XBasicEmitter>(const_cast<XParticleEmitter*>(d))) {
      ExpectStagesHaveLength(basic);
      EXPECT_GT(d->GetRate(), 0.0f);
      // A speed factor of 0 stops every particle at its first update.
      if (d->GetInitialSpeed() != 0.0f || d->GetInitialSpeedDeviation() != 0.0f) {
        EXPECT_GT(basic->GetFinalSpeedFactor(), 0.0f);
      }
    }
    if (const auto* trail = XSCast<XMissileTrailEmitter>(const_cast<XParticleEmitter*>(d))) {
      ExpectStagesHaveLength(trail);
      EXPECT_GT(trail->GetMaxParticleGap(), 0.0f);
    }
  }
}

// ---- The resources they are drawn with ---------------------------------------------------------

struct Builder {
  const char* name;
  uint32_t cells;  // on a side
  bool additive;
};
constexpr Builder kBuilders[] = {
    {"Create1x1Particle", 1, false}, {"Create1x1AdditiveParticle", 1, true}, {"Create2x2Particle", 2, false},
    {"Create2x2AdditiveParticle", 2, true}, {"Create4x4Particle", 4, false}, {"Create4x4AdditiveParticle", 4, true}};

// The bitmaps of the game bundle and the pictures the particle tool draws them from.
constexpr std::pair<const char*, const char*> kBitmaps[] = {
    {"ParticleBitmapGlow", "Glow"},       {"ParticleBitmapSpark", "Spark"},     {"ParticleBitmapSmoke", "Smoke"},
    {"ParticleBitmapDebris", "Debris"},   {"ParticleBitmapFlame", "Flame"},     {"ParticleBitmapSnow", "Snowflake"},
    {"ParticleBitmapDroplet", "Droplet"}, {"ParticleBitmapBubble", "Bubble"}};

class ParticleResourcesTest : public XrmTest::ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    const std::string bundles = kResources + "/Bundles";
    const std::string strings = ReadFile(bundles + "/BundleStrings.zel");
    ASSERT_EQ(grm->LoadBundleStringTables("bundles:/BundleStrings.zel", strings.data(),
                                          static_cast<uint32_t>(strings.size())),
              ZEL_OK);
    for (const GameSceneName& s : kGameSceneNames) grm->SetSceneNumber(s.name, static_cast<uint8_t>(s.bin));
    Initialize();
    game = ReadFile(bundles + "/GameBundle.bdl");
    ASSERT_EQ(grm->LoadBundle("bundles:/GameBundle.bdl", game.data(), static_cast<uint32_t>(game.size())), ZEL_OK);
  }
  std::string game;
};

TEST_F(ParticleResourcesTest, EveryDefinitionNamesAParticleResourceOfTheGameBundleCutFromOneOfItsBitmaps) {
  const XBundleStringTables* tables = grm->GetBundleStringTables();
  ASSERT_NE(tables, nullptr);
  const Packed& packed = PackedDefinitions();
  ASSERT_FALSE(packed.byName.empty());
  for (const auto& [name, d] : packed.byName) {
    SCOPED_TRACE(name);
    const char* resource = d->GetGraphicalResource().c_str();
    IXBaseResourceDescriptor* found = grm->FindDescriptor(resource);
    ASSERT_NE(found, nullptr) << resource << " is not in GameBundle.bdl";
    ASSERT_EQ(found->GetType(), static_cast<uint32_t>(kResourceTypeCustom)) << resource;
    const auto* custom = static_cast<XCustomDescriptor*>(found);
    const int32_t init = custom->GetInitCallbackIndex();
    ASSERT_GE(init, 0) << resource << " has no builder";
    ASSERT_LT(static_cast<uint32_t>(init), tables->m_CallbackFunctions.GetCount());
    const XString& callback = tables->m_CallbackFunctions[static_cast<uint32_t>(init)];
    const Builder* builder = nullptr;
    for (const Builder& b : kBuilders)
      if (callback == b.name) builder = &b;
    ASSERT_NE(builder, nullptr) << resource << " is built by " << callback.c_str();
    // Its source: a bitmap of the same bundle.
    const int32_t data = custom->GetCustomDataIndex();
    ASSERT_GE(data, 0) << resource << " names no bitmap";
    ASSERT_LT(static_cast<uint32_t>(data), tables->m_CustomData.GetCount());
    const char* bitmap = tables->m_CustomData[static_cast<uint32_t>(data)].c_str();
    IXBaseResourceDescriptor* source = grm->FindDescriptor(bitmap);
    ASSERT_NE(source, nullptr) << resource << ": no bitmap " << bitmap;
    EXPECT_EQ(source->GetType(), static_cast<uint32_t>(kResourceTypeBitmap)) << bitmap;
    // The builder cuts the bitmap into the cells it was drawn in; every frame is one of them;
    // the stored blending is the resource's.
    const auto picture = std::find_if(std::begin(kBitmaps), std::end(kBitmaps),
                                      [&](const auto& b) { return std::string(b.first) == bitmap; });
    ASSERT_NE(picture, std::end(kBitmaps)) << bitmap << " is not a particle bitmap";
    ParticleBitmap drawn;
    ASSERT_TRUE(DrawParticleBitmap(picture->second, &drawn));
    EXPECT_EQ(drawn.cells, builder->cells) << resource << " cut from " << bitmap;
    EXPECT_LE(NumFrames(d), builder->cells * builder->cells) << resource;
    EXPECT_EQ(IsAdditive(d), builder->additive) << resource;
  }
}

// Each particle bitmap holds the picture the tool drew, its top row at the top of the texture
// (level 0 runs from the bottom row up), so that cell 0 of an atlas is its top-left cell.
TEST_F(ParticleResourcesTest, EachParticleBitmapHoldsItsDrawnPictureTheRightWayUp) {
  for (const auto& [name, pictureName] : kBitmaps) {
    SCOPED_TRACE(name);
    IXBaseResourceDescriptor* found = grm->FindDescriptor(name);
    ASSERT_NE(found, nullptr);
    ASSERT_EQ(found->GetType(), static_cast<uint32_t>(kResourceTypeBitmap));
    const XImage* image = static_cast<XBitmapDescriptor*>(found)->GetImage();
    ASSERT_NE(image, nullptr);
    ParticleBitmap drawn;
    ASSERT_TRUE(DrawParticleBitmap(pictureName, &drawn));
    ASSERT_EQ(image->GetWidth(), drawn.width);
    ASSERT_EQ(image->GetHeight(), drawn.height);
    const uint8_t* level = image->GetLevel(0);
    ASSERT_NE(level, nullptr);
    uint32_t differing = 0, covered = 0;
    for (uint32_t y = 0; y < drawn.height; ++y) {
      const uint8_t* row = level + static_cast<size_t>(drawn.height - 1 - y) * image->m_Strides[0];
      const uint8_t* want = &drawn.pixels[static_cast<size_t>(y) * drawn.width * 4];
      differing += std::memcmp(row, want, drawn.width * 4) != 0;
      for (uint32_t x = 0; x < drawn.width; ++x) covered += want[x * 4 + 3] > 0;
    }
    EXPECT_EQ(differing, 0u);
    EXPECT_GT(covered, drawn.width * drawn.height / 50) << "the picture is almost empty";
    // Every cell of an atlas holds a picture of its own.
    const uint32_t side = drawn.width / drawn.cells;
    for (uint32_t cell = 0; cell < drawn.cells * drawn.cells; ++cell) {
      uint32_t inCell = 0;
      for (uint32_t y = 0; y < side; ++y)
        for (uint32_t x = 0; x < side; ++x)
          inCell += drawn.pixels[((static_cast<size_t>(cell / drawn.cells) * side + y) * drawn.width +
                                  (cell % drawn.cells) * side + x) * 4 + 3] > 0;
      EXPECT_GT(inCell, 0u) << "cell " << cell << " is empty";
    }
  }
}

// ---- The effects, run --------------------------------------------------------------------------

constexpr uint32_t kStepMs = 20;
constexpr XVector3 kStart{100.0f, 50.0f, 0.0f};
// A trail's effect moves this far along x over its first kMoveMs.
constexpr float kMove = 10.0f;
constexpr uint32_t kMoveMs = 200;

// What one layer shows at one moment.
struct Sample {
  uint32_t live = 0;
  float meanSpeed = 0, meanVerticalSpeed = 0, meanHorizontalSpeed = 0, meanAlpha = 0;
  float colourSpread = -1, brightness = -1;  // -1 without a colour array
  float minX = 0, maxX = 0, maxOffPath = 0, meanY = 0;
};

// An effect's layers driven as the effect entity drives them: every layer cloned from its
// definition and started switched off at the effect's start, each switched on at its delay
// (restarting an emitter that ran out while it waited), all of them moved with the effect, and
// the simulation updated every kStepMs on the service's clock.
class EffectRun {
 public:
  EffectRun(const Effect& effect, const Packed& packed) : m_Effect(effect) {
    SeedEmitterRandom(20261228);
    for (const Layer& layer : effect.layers) {
      const auto found = packed.byName.find(layer.definition);
      if (found == packed.byName.end()) continue;
      ZelPtr<XParticleEmitter> e(static_cast<XParticleEmitter*>(found->second->Clone()));
      e->SetActive(false);
      m_Emitters.push_back(e);
      m_Delays.push_back(layer.delayMs);
      m_On.push_back(false);
      m_Kinds.push_back(GetEmitterKind(e.Get()));
      m_Moves = m_Moves || m_Kinds.back() == kEmitterKindTrail;
    }
    for (size_t i = 0; i < m_Emitters.size(); ++i) {
      Place(i, kStart);
      m_Capacity.push_back(m_Emitters[i]->GetMaxParticles());
      StartEmitter(m_Emitters[i].Get(), m_Kinds[i], 0.0f, &m_Memory);
      if (BaseEmitterState* s = m_Emitters[i]->GetState()) m_Memory += s->GetMemoryEstimate();
    }
    SwitchOn();
  }

  void Step() {
    m_Now += kStepMs;
    if (m_Moves) {
      const float along = kMove * static_cast<float>(std::min(m_Now, kMoveMs)) / static_cast<float>(kMoveMs);
      for (size_t i = 0; i < m_Emitters.size(); ++i) Place(i, XVector3{kStart.x + along, kStart.y, kStart.z});
    }
    SwitchOn();
    for (size_t i = 0; i < m_Emitters.size(); ++i) UpdateEmitter(m_Emitters[i].Get(), m_Kinds[i], m_Now, false);
  }
  void RunTo(uint32_t ms) {
    while (m_Now < ms) Step();
  }

  uint32_t Now() const { return m_Now; }
  bool Moves() const { return m_Moves; }
  size_t Layers() const { return m_Emitters.size(); }
  XParticleEmitter* Emitter(size_t i) const { return m_Emitters[i].Get(); }
  const std::string& Name(size_t i) const { return m_Effect.layers[i].definition; }
  uint32_t Delay(size_t i) const { return m_Delays[i]; }
  uint32_t Capacity(size_t i) const { return m_Capacity[i]; }
  int32_t Kind(size_t i) const { return m_Kinds[i]; }
  uint32_t Live() const {
    uint32_t n = 0;
    for (size_t i = 0; i < m_Emitters.size(); ++i) n += Live(i);
    return n;
  }
  uint32_t Live(size_t i) const {
    const BaseEmitterState* s = m_Emitters[i]->GetState();
    return s ? s->GetLiveCount() : 0;
  }

  Sample Look(size_t i) const {
    Sample out;
    const BaseEmitterState* s = m_Emitters[i]->GetState();
    const XParticleSet* set = m_Emitters[i]->GetParticleSet();
    if (!s || !set) return out;
    const float offset = m_Kinds[i] == kEmitterKindTrail
                             ? static_cast<const XMissileTrailEmitter*>(m_Emitters[i].Get())->GetRandomParticleOffset()
                             : 0.0f;
    float spread = 0, bright = 0;
    out.minX = 1e30f;
    out.maxX = -1e30f;
    for (uint32_t slot = 0; slot < set->m_PositionSize.GetCount(); ++slot) {
      const XCoord4f& p = set->m_PositionSize[slot];
      if (p.w <= 0.0f) continue;
      ++out.live;
      const XCoord4f& v = s->m_Velocities[slot];
      out.meanSpeed += std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
      out.meanVerticalSpeed += v.y;
      out.meanHorizontalSpeed += std::sqrt(v.x * v.x + v.z * v.z);
      out.meanAlpha += set->m_Alpha[slot];
      out.meanY += p.y;
      out.minX = std::min(out.minX, p.x);
      out.maxX = std::max(out.maxX, p.x);
      // Distance from the path the effect was moved along, less the trail's random offset.
      const float along = std::clamp(p.x, kStart.x, kStart.x + kMove);
      out.maxOffPath = std::max({out.maxOffPath, std::fabs(p.x - along) - offset, std::fabs(p.y - kStart.y) - offset,
                                 std::fabs(p.z - kStart.z) - offset});
      if (slot < set->m_Color.GetCount()) {
        const XColor4f& c = set->m_Color[slot];
        spread = std::max(spread, std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}));
        bright += (c.r + c.g + c.b) / 3.0f;
      }
    }
    if (out.live == 0) return out;
    const float n = static_cast<float>(out.live);
    out.meanSpeed /= n;
    out.meanVerticalSpeed /= n;
    out.meanHorizontalSpeed /= n;
    out.meanAlpha /= n;
    out.meanY /= n;
    if (set->m_Color.GetCount() > 0) {
      out.colourSpread = spread;
      out.brightness = bright / n;
    }
    return out;
  }
  // The frame each live particle shows, by slot (-1 for a free slot).
  std::vector<float> Frames(size_t i) const {
    const XParticleSet* set = m_Emitters[i]->GetParticleSet();
    std::vector<float> frames;
    for (uint32_t slot = 0; set && slot < set->m_PositionSize.GetCount(); ++slot)
      frames.push_back(set->m_PositionSize[slot].w > 0.0f && slot < set->m_Frame.GetCount() ? set->m_Frame[slot] : -1.0f);
    return frames;
  }

 private:
  // In world space the effect moves a layer by its emitter's translation.
  void Place(size_t i, const XVector3& at) {
    XMatrix43 m = *m_Emitters[i]->GetEmitterXForm();
    m.m41 = at.x;
    m.m42 = at.y;
    m.m43 = at.z;
    m_Emitters[i]->SetEmitterXForm(&m);
  }
  void SwitchOn() {
    for (size_t i = 0; i < m_Emitters.size(); ++i) {
      if (m_On[i] || m_Now < m_Delays[i]) continue;
      m_On[i] = true;
      XParticleEmitter* e = m_Emitters[i].Get();
      e->SetActive(true);
      BaseEmitterState* s = e->GetState();
      if (!s) continue;
      if (e->GetLifeSpan() > 0.0f && s->GetLastUpdate() > s->GetExpiry())
        s->SetExpiry(s->GetLastUpdate() + e->GetLifeSpan());
      if (m_Kinds[i] == kEmitterKindTrail) {
        const XMatrix43* m = e->GetEmitterXForm();
        static_cast<MissileTrailEmitterState*>(s)->SetPreviousPosition(XVector3{m->m41, m->m42, m->m43});
      }
    }
  }

  const Effect& m_Effect;
  std::vector<ZelPtr<XParticleEmitter>> m_Emitters;
  std::vector<uint32_t> m_Delays, m_Capacity;
  std::vector<bool> m_On;
  std::vector<int32_t> m_Kinds;
  bool m_Moves = false;
  uint32_t m_Now = 0;
  uint32_t m_Memory = 0;
};

class ParticleEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(PackedDefinitions().byName.empty());
    effects = ReadEffects();
    ASSERT_FALSE(effects.empty());
  }
  const Effect& Find(const std::string& name) const {
    for (const Effect& e : effects)
      if (e.name == name) return e;
    ADD_FAILURE() << "no effect " << name;
    return effects.front();
  }
  std::vector<Effect> effects;
};

TEST_F(ParticleEffectsTest, EveryEffectShowsParticlesWithinHalfASecondAndNoneAfterItsLife) {
  for (const Effect& effect : effects) {
    SCOPED_TRACE(effect.name);
    ASSERT_GT(effect.life, 0.0f);
    EffectRun run(effect, PackedDefinitions());
    ASSERT_EQ(run.Layers(), effect.layers.size());
    // The whole effect fits in the particle budget: no layer was started without particles.
    for (size_t i = 0; i < run.Layers(); ++i) EXPECT_EQ(run.Emitter(i)->GetMaxParticles(), run.Capacity(i)) << run.Name(i);
    uint32_t firstShown = 0;
    while (firstShown == 0 && run.Now() < 500) {
      run.Step();
      if (run.Live() > 0) firstShown = run.Now();
    }
    EXPECT_GT(firstShown, 0u) << "no particle within the first 0.5 s";
    const uint32_t lifeMs = static_cast<uint32_t>(std::lround(effect.life * 1000.0f));
    uint32_t lastShown = 0;
    while (run.Now() < lifeMs + 1000) {
      run.Step();
      if (run.Live() > 0) lastShown = run.Now();
    }
    EXPECT_LT(lastShown, lifeMs) << "particles at " << lastShown << " ms, after the README's life";
  }
}

// What a layer showed over a run: its look when its particles were born, and when they went.
struct LayerStory {
  Sample born;              // at the first update with live particles
  uint32_t firstMs = 0;     // 0: never shown
  uint32_t lastBirthMs = 0;  // the last update at which its count grew
  uint32_t lastMs = 0;
};
std::vector<LayerStory> Story(EffectRun& run, uint32_t untilMs) {
  std::vector<LayerStory> story(run.Layers());
  std::vector<uint32_t> before(run.Layers(), 0);
  while (run.Now() < untilMs) {
    run.Step();
    for (size_t i = 0; i < run.Layers(); ++i) {
      const uint32_t live = run.Live(i);
      if (live == 0) continue;
      if (story[i].firstMs == 0) {
        story[i].firstMs = run.Now();
        story[i].born = run.Look(i);
      }
      if (live > before[i]) story[i].lastBirthMs = run.Now();
      story[i].lastMs = run.Now();
      before[i] = live;
    }
  }
  return story;
}

// A blast is a fast additive burst of sparks over slower grey smoke: some additive layer, all
// born within 0.25 s of its start, leaves at least twice the speed of a grey layer drawn
// normally, which outlasts it.
TEST_F(ParticleEffectsTest, ABlastIsAFastAdditiveBurstOverSlowerGreySmokeThatOutlastsIt) {
  for (const char* name : {"Explosion", "BigExplosion", "Mine", "Dynamite", "Cluster", "PipeExplode", "DBallExplosion",
                           "OldLadyExplosion", "PigeonExplode"}) {
    SCOPED_TRACE(name);
    EffectRun run(Find(name), PackedDefinitions());
    const std::vector<LayerStory> story = Story(run, 4000);
    size_t burst = run.Layers(), smoke = run.Layers();
    for (size_t i = 0; i < run.Layers(); ++i) {
      const LayerStory& s = story[i];
      if (s.firstMs == 0) continue;
      if (IsAdditive(run.Emitter(i)) && s.born.live >= 10 && s.lastBirthMs <= run.Delay(i) + 250 &&
          (burst == run.Layers() || s.born.meanSpeed > story[burst].born.meanSpeed))
        burst = i;
      const bool grey = s.born.colourSpread >= 0.0f && s.born.colourSpread <= 0.1f && s.born.brightness > 0.15f &&
                        s.born.brightness < 0.85f;
      if (!IsAdditive(run.Emitter(i)) && grey && (smoke == run.Layers() || s.lastMs > story[smoke].lastMs)) smoke = i;
    }
    ASSERT_LT(burst, run.Layers()) << "no additive burst";
    ASSERT_LT(smoke, run.Layers()) << "no grey smoke";
    EXPECT_GE(story[burst].born.meanSpeed, 2.0f * story[smoke].born.meanSpeed)
        << run.Name(burst) << " against " << run.Name(smoke);
    EXPECT_GT(story[smoke].lastMs, story[burst].lastMs) << run.Name(smoke) << " against " << run.Name(burst);
  }
}

// A trail is a fading line along the path: moved 10 units, each trail layer's particles lie
// along the move (within their random offset), spaced along it, and thin out as they age.
TEST_F(ParticleEffectsTest, ATrailIsAFadingLineAlongItsPath) {
  for (const char* name : {"BazookaTrail", "Meteor", "Supertrail", "bunkerbombA", "Boomerang"}) {
    SCOPED_TRACE(name);
    EffectRun run(Find(name), PackedDefinitions());
    ASSERT_TRUE(run.Moves());
    run.RunTo(kMoveMs);
    std::vector<Sample> atEnd;
    for (size_t i = 0; i < run.Layers(); ++i) atEnd.push_back(run.Look(i));
    for (size_t i = 0; i < run.Layers(); ++i) {
      if (run.Kind(i) != kEmitterKindTrail) continue;
      SCOPED_TRACE(run.Name(i));
      // One particle every "MaxParticleGap" from the start of the move, each moved by at most
      // its random offset.
      const auto* trail = static_cast<const XMissileTrailEmitter*>(run.Emitter(i));
      const float laid = std::floor(kMove / trail->GetMaxParticleGap());
      ASSERT_GE(laid, 2.0f);
      EXPECT_GE(static_cast<float>(atEnd[i].live), laid);
      EXPECT_LE(atEnd[i].maxOffPath, 0.001f);
      EXPECT_GE(atEnd[i].maxX - atEnd[i].minX,
                (laid - 1.0f) * trail->GetMaxParticleGap() - 2.0f * trail->GetRandomParticleOffset());
    }
    // Half a particle's life later, with nothing born since (the effect stands still).
    std::vector<uint32_t> laterMs(run.Layers());
    for (size_t i = 0; i < run.Layers(); ++i)
      laterMs[i] = kMoveMs + static_cast<uint32_t>(run.Emitter(i)->GetInitialEnergy() * 500.0f) / kStepMs * kStepMs;
    while (run.Now() < *std::max_element(laterMs.begin(), laterMs.end())) {
      run.Step();
      for (size_t i = 0; i < run.Layers(); ++i) {
        if (run.Kind(i) != kEmitterKindTrail || run.Now() != laterMs[i]) continue;
        SCOPED_TRACE(run.Name(i));
        const Sample s = run.Look(i);
        EXPECT_LE(s.live, atEnd[i].live);
        if (s.live > 0) {
          EXPECT_LT(s.meanAlpha, atEnd[i].meanAlpha);
        }
      }
    }
  }
}

// Fire flickers upwards: its additive flame layer's particles leave upwards (more up than
// sideways), rise above where they were born, and change their frame as they burn.
TEST_F(ParticleEffectsTest, FireFlickersUpwards) {
  for (const char* name : {"DH_PetrolBombFire", "FirePunch"}) {
    SCOPED_TRACE(name);
    EffectRun run(Find(name), PackedDefinitions());
    size_t flame = run.Layers();
    for (size_t i = 0; i < run.Layers(); ++i)
      if (IsAdditive(run.Emitter(i)) && NumFrames(run.Emitter(i)) >= 2 && flame == run.Layers()) flame = i;
    ASSERT_LT(flame, run.Layers()) << "no animated additive flame";
    SCOPED_TRACE(run.Name(flame));
    std::vector<float> framesBefore;
    uint32_t frameChanges = 0;
    bool rose = false;
    while (run.Now() < 400) {
      run.Step();
      const Sample s = run.Look(flame);
      if (s.live == 0) continue;
      EXPECT_GT(s.meanVerticalSpeed, s.meanHorizontalSpeed) << "at " << run.Now() << " ms";
      rose = rose || s.meanY > kStart.y + 2.0f;
      const std::vector<float> frames = run.Frames(flame);
      for (size_t slot = 0; slot < std::min(frames.size(), framesBefore.size()); ++slot)
        if (frames[slot] >= 0.0f && framesBefore[slot] >= 0.0f && frames[slot] != framesBefore[slot]) ++frameChanges;
      framesBefore = frames;
    }
    EXPECT_TRUE(rose) << "the flames do not rise";
    EXPECT_GT(frameChanges, 10u) << "the flames do not flicker";
  }
}

}  // namespace
