// The developer's particle viewer: its effect list and effect files read from
// "CommonData/Particles/" (line ends of every kind, the limits of 40 effects and 10 layers with
// what was read kept, names that are not plain file names refused), the layers' emitters
// started by their delays, the statistics texts, and its start in the headless match with the
// test mesh at a creature's size.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "MatchFixture.h"
#include "ServiceFixture.h"
#include "Support/TempFolder.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/ParticleViewer.h"
#include "WorldFixture.h"
#include "XBase/IXStorage.h"
#include "XBase/XIPhoneStorage.h"
#include "XSPx/ParticleService.h"
#include "XSPx/XBasicEmitter.h"
#include "XSPx/XEmitterEntity.h"
#include "XSPx/XParticleEmitter.h"
#include "XXml/ZelXmlObjectFile.h"
#include "Xrm/XMeshInstance.h"
#include "Xrm/XTextInstance.h"

namespace {

namespace fs = std::filesystem;

// A folder made the default storage for the case; the viewer's files go below it.
class ViewerFolder {
 public:
  // The previous default storage has to be fetched before the new one is installed, or the
  // destructor would have nothing to put back.
  ViewerFolder() : m_Folder("vunks-viewer") {
    fs::create_directories(m_Folder.File("CommonData/Particles"));
    m_Storage = XIPhoneStorage::CreateInstance();
    m_Storage->SetFolder(XString((m_Folder.Path() + "/").c_str()));
    m_Previous = GetDefaultStorage();
    SetDefaultStorage(m_Storage.Get());
  }
  ~ViewerFolder() { SetDefaultStorage(m_Previous.Get()); }
  // Binary mode keeps "\r\n" and a lone "\r" as written on platforms that translate line ends. The
  // temporary stream closes at the end of the statement, so the text is on disk before the viewer
  // reads it.
  void Put(const std::string& name, const std::string& text) const {
    std::ofstream(m_Folder.File("CommonData/Particles/" + name), std::ios::binary) << text;
  }
  void PutDefinition(const std::string& name, uint32_t maxParticles) const {
    Put(name, "");
    // A basic emitter in world space, so that it runs and follows the viewer's placing.
    ZelPtr<XBasicEmitter> d(static_cast<XBasicEmitter*>(XBasicEmitter::StaticClass()->CreateInstance()));
    d->SetName(XString(name.c_str()));
    d->SetMaxParticles(maxParticles);
    // Two seconds outlast the 520 ms of viewer time that the layer test plays through.
    d->SetLifeSpan(2.0f);
    d->SetEmitterUsesWorldSpace(true);
    // The path is relative and resolves against the default storage, so this works only while a
    // ViewerFolder is alive.
    EXPECT_GE(ZelWriteXmlObjectFile(("CommonData/Particles/" + name).c_str(), d.Get()), 0) << name;
  }

 private:
  // Members are destroyed in reverse order, so the storage is let go before the folder it points
  // into.
  VunksTest::TempFolder m_Folder;
  ZelPtr<XIPhoneStorage> m_Storage;
  ZelPtr<IXStorage> m_Previous;
};

// The check is an EXPECT because gtest's ASSERT macros return without a value and cannot be used
// in a function that returns one. On failure the caller gets a null pointer.
ZelPtr<ParticleViewer> NewViewer() {
  ZelIUnknown* obj = ZelCreateInstance(CLSID_ParticleViewer);
  EXPECT_NE(obj, nullptr);
  return ZelPtr<ParticleViewer>(obj ? static_cast<ParticleViewer*>(static_cast<IXSerializable*>(obj)) : nullptr);
}

// A line feed, a carriage return or both end a name here, unlike in ParticleMan's list, and names
// keep their ".txt". "notes" has no such ending and "/Old.txt" is commented out, which leaves
// four.
TEST(ParticleViewerTest, TheListReadsOneNameALineWhateverTheLineEnds) {
  ViewerFolder folder;
  folder.Put("ParticleList.txt",
             "// the effects\nSmoke.txt\nFire.txt\r\nSpark.txt\rnotes\n\n/Old.txt\nSteam.txt");
  ZelPtr<ParticleViewer> viewer = NewViewer();
  viewer->LoadEffectList("ParticleList.txt");
  ASSERT_EQ(viewer->GetEffectCount(), 4u);
  const char* names[] = {"Smoke.txt", "Fire.txt", "Spark.txt", "Steam.txt"};
  for (uint32_t i = 0; i < 4; ++i) EXPECT_STREQ(viewer->GetEffectName(i).c_str(), names[i]);
  EXPECT_FALSE(viewer->HasError());
}

TEST(ParticleViewerTest, TheFortiethEffectAndTheTenthLayerSetTheirErrorsKeepingWhatWasRead) {
  ViewerFolder folder;
  std::string list;
  for (int i = 0; i < 45; ++i) list += "Effect" + std::to_string(i) + ".txt\n";
  folder.Put("ParticleList.txt", list);
  std::string effect;
  // The delays are written as "0." and the layer number, so layer 3 reads "0.3" and becomes 300
  // ms. None of the layer files exists, yet their layers are still listed.
  for (int i = 0; i < 12; ++i)
    effect += "File = Layer" + std::to_string(i) + ".xml\nName = L" + std::to_string(i) + "\nDelay = 0." +
              std::to_string(i) + "\n";
  folder.Put("Effect0.txt", effect);
  ZelPtr<ParticleViewer> viewer = NewViewer();
  viewer->LoadEffectList("ParticleList.txt");
  EXPECT_EQ(viewer->GetEffectCount(), 40u);
  EXPECT_STREQ(viewer->GetEffectName(39).c_str(), "Effect39.txt");
  // Going over the limit raises the error but does not empty the list: 45 names are offered and
  // the first 40 stay usable.
  EXPECT_TRUE(viewer->HasError());
  EXPECT_STREQ(viewer->GetError().c_str(), "Too many Particle Effect Files");
  viewer->LoadEffect(0);
  EXPECT_EQ(viewer->GetLayerCount(), 10u);
  // The viewer holds one error text, so the one from loading the effect replaces the one from the
  // list.
  EXPECT_STREQ(viewer->GetError().c_str(), "Too many Particle XMLs in one effect");
  EXPECT_STREQ(viewer->GetLayer(9).file.c_str(), "Layer9.xml");
  EXPECT_STREQ(viewer->GetLayer(9).name.c_str(), "L9");
  EXPECT_EQ(viewer->GetLayer(3).delayMs, 300u);
}

// A refused name is treated differently in the two files: in the list it is dropped, leaving one
// effect of four, while in an effect file its layer stays, without a definition.
TEST(ParticleViewerTest, NamesThatAreNotPlainFileNamesAreNeverOpened) {
  ViewerFolder folder;
  folder.Put("ParticleList.txt", "../Secret.txt\nsub/Deep.txt\nC:Drive.txt\nGood.txt\n");
  folder.Put("Good.txt", "File = ../../Escape.xml\nDelay = 0\nFile = Fine.xml\nDelay = 0\n");
  folder.PutDefinition("Fine.xml", 50);
  ZelPtr<ParticleViewer> viewer = NewViewer();
  testing::internal::CaptureStdout();
  viewer->LoadEffectList("ParticleList.txt");
  ASSERT_EQ(viewer->GetEffectCount(), 1u);
  EXPECT_STREQ(viewer->GetEffectName(0).c_str(), "Good.txt");
  viewer->LoadEffect(0);
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(viewer->GetLayerCount(), 2u);
  EXPECT_EQ(viewer->GetLayer(0).definition.Get(), nullptr);
  EXPECT_NE(viewer->GetLayer(1).definition.Get(), nullptr);
}

TEST(ParticleViewerTest, LayersStartByTheirDelaysAndTheStatisticsCountThem) {
  ViewerFolder folder;
  folder.Put("ParticleList.txt", "Two.txt\n");
  folder.Put("Two.txt", "File = A.xml\nName = First\nDelay = 0\nFile = B.xml\nName = Second\nDelay = 0.5\n");
  folder.PutDefinition("A.xml", 40);
  folder.PutDefinition("B.xml", 60);
  // Declared before the viewer so that it is destroyed after it, as the viewer's emitters are
  // counted by this service.
  ParticleService service;
  ZelPtr<ParticleViewer> viewer = NewViewer();
  viewer->LoadEffectList("ParticleList.txt");
  // This update gives the viewer its time before the effect is loaded. The delays count from 1000,
  // so the second layer, at 0.5 s, is due at 1500: still off at 1020 and on at exactly 1500.
  viewer->LogicUpdate(1000);
  viewer->LoadEffect(0);
  viewer->LogicUpdate(1020);
  ASSERT_NE(viewer->GetLayer(0).emitter.Get(), nullptr);
  EXPECT_TRUE(viewer->GetLayer(0).emitter->IsActive());
  // In the static mode a layer's emitter stands at the fixed point (250, 200), which makes any
  // other x below a sign of movement.
  EXPECT_EQ(viewer->GetLayer(0).emitter->GetPosition().x, 250.0f);
  EXPECT_EQ(viewer->GetLayer(0).emitter->GetPosition().y, 200.0f);
  EXPECT_FALSE(viewer->GetLayer(1).started);
  viewer->LogicUpdate(1500);
  ASSERT_TRUE(viewer->GetLayer(1).started);
  ASSERT_NE(viewer->GetLayer(1).emitter.Get(), nullptr);
  EXPECT_FLOAT_EQ(viewer->GetLayer(1).emitter->GetPosition().z, 0.1f);
  EXPECT_EQ(service.GetEmitterCount(), 2u);
  // Trail mode moves the started layers round the orbit.
  viewer->SetMode(ParticleViewer::kTrail);
  viewer->LogicUpdate(1520);
  EXPECT_NE(viewer->GetLayer(0).emitter->GetPosition().x, 250.0f);
  // Clearing the service's task lets the layers go.
  SendDeath(viewer.Get());
  EXPECT_EQ(viewer->GetLayerCount(), 0u);
  // The emitters must leave the service as well as the viewer, or they would go on running with
  // nobody to stop them.
  EXPECT_EQ(service.GetEmitterCount(), 0u);
}

// A suite name of its own is needed: gtest does not let TEST and TEST_F share one, and the cases
// above run without a match.
class ParticleViewerMatchTest : public MatchTest::MatchWorld {};

TEST_F(ParticleViewerMatchTest, ItStartsWithItsTextsAndTheTestMeshAtACreaturesSize) {
  WorldTest::AddClassMeshes();
  // The viewer's test mesh relies on this file having been parsed, so a missing file stops the
  // test here and not at a null mesh later.
  ASSERT_TRUE(M().parser->IsFileLoaded(ParticleViewer::kVunkFile));
  ZelPtr<ParticleViewer> viewer = NewViewer();
  testing::internal::CaptureStdout();
  ASSERT_GE(SendBirth(viewer.Get()), 0);
  testing::internal::GetCapturedStdout();
  for (uint32_t i = 0; i < ParticleViewer::kNumTexts; ++i) {
    XTextInstance* t = viewer->GetText(i);
    ASSERT_NE(t, nullptr) << i;
    EXPECT_EQ(t->GetPosition()->x, 20.0f);
    // The texts form a column going down from y = 240 in steps of 15, so text 2 stands at 210.
    EXPECT_EQ(t->GetPosition()->y, 240.0f - 15.0f * static_cast<float>(i));
    EXPECT_EQ(t->GetScale()->x, 10.0f);
    EXPECT_TRUE(t->IsVisible());
  }
  ASSERT_NE(viewer->GetTestMesh(), nullptr);
  XMeshInstance* body = viewer->GetTestMesh()->GetMeshInstance();
  ASSERT_NE(body, nullptr);
  EXPECT_STREQ(viewer->GetTestMesh()->GetMeshName(), "Soldier");
  // The scale is compared with the soldier's class parameter and not with a number, so the test
  // holds when the class data is retuned.
  EXPECT_EQ(body->GetScale()->x, M().classes->GetClassParam(VunkClassMan::kVunkScale, MatchTest::kSoldier));
  // The update returns the time it was given. It also comes before the text checks because the
  // statistics are read as they stand after an update.
  EXPECT_EQ(viewer->LogicUpdate(20), 20u);
  EXPECT_STREQ(viewer->GetText(1)->GetText().c_str(), "Mode: Static");
  EXPECT_STREQ(viewer->GetText(2)->GetText().c_str(), "Num Particles 0");
}

}  // namespace
