// The particle manager: the name hash, the effect list and effect files, both ways of finding
// emitter definitions, the limits, and the names it refuses.
#include <gtest/gtest.h>

#include <string>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/World/ParticleMan.h"
#include "WorldFixture.h"
#include "XBase/XIPhoneStorage.h"
#include "XBase/XMultiStorage.h"
#include "XSPx/XParticleEmitter.h"

namespace {

using WorldTest::Particles;

// Walks the linked list from its head because FindEffect hands back a single record, so an effect
// listed twice shows only by counting.
uint32_t CountEffects(const ParticleMan& man, const char* name) {
  uint32_t n = 0;
  for (const EffectData* e = man.GetFirstEffect(); e; e = e->next) n += e->name == name ? 1 : 0;
  return n;
}

// The hash starts at 5381 and, for each character, multiplies by 33 and then xors the character
// in. For "a" that is 177573 ^ 97 = 177604. An empty string and a null pointer both leave the
// start value as it is.
TEST(ParticleManTest, TheNameHash) {
  EXPECT_EQ(ParticleMan::HashName(""), 5381u);
  EXPECT_EQ(ParticleMan::HashName(nullptr), 5381u);
  // Nine multiplications by 33 run past 32 bits, so this value also pins the wraparound and the
  // order of multiplying before the xor.
  EXPECT_EQ(ParticleMan::HashName("Explosion"), 0x8473A430u);
  EXPECT_EQ(ParticleMan::HashName("a"), (5381u * 33u) ^ 'a');
}

// prefix, the number and suffix, appended piece by piece: GCC 12 at -O3 misreads
// "literal" + std::string.
std::string Numbered(const char* prefix, int i, const char* suffix = "") {
  std::string s = prefix;
  s += std::to_string(i);
  s += suffix;
  return s;
}

TEST(ParticleManTest, TheEffectList) {
  struct Case {
    const char* what;
    std::string list;
    std::vector<std::string> effects;  // in list order
  };
  // 57 names, E0 to E56, against a limit of 56: the expected list ends at E55.
  std::string many;
  for (int i = 0; i < 57; ++i) many += Numbered("E", i, ".txt\n");
  std::vector<std::string> first56;
  for (int i = 0; i < 56; ++i) first56.push_back(Numbered("E", i));
  // An effect is named by its line less the last four characters, whatever they are.
  // "Boom.txt.old" therefore gives "Boom.txt", while "Notes" holds no ".txt" and is passed over.
  const Case cases[] = {
      {"a commented line is skipped", "Boom.txt\n/Boom.txt\n", {"Boom"}},
      {"a line holding .txt anywhere is taken whole", "Boom.txt.old\nNotes\n\nSmoke.txt\n", {"Boom.txt", "Smoke"}},
      {"a last line without a line feed is taken", "Boom.txt\nSmoke.txt", {"Boom", "Smoke"}},
      {"a 57th name is not read", many, first56},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Particles p;
    p.Put("ParticleList.txt", c.list);
    // Rebuilds the file name from the effect name: "Smoke" was listed as "Smoke.txt", but
    // "Boom.txt" as "Boom.txt.old". Without the second form the file would be missing and the
    // effect would not be recorded. An empty file is enough for an effect to exist.
    for (const std::string& e : c.effects) p.Put(e + (e.find(".txt") == std::string::npos ? ".txt" : ".old"), "");
    ParticleMan& man = p.Load();
    ASSERT_EQ(man.GetEffectFileCount(), c.effects.size());
    for (uint32_t i = 0; i < c.effects.size(); ++i) {
      EXPECT_NE(man.FindEffect(c.effects[i].c_str()), nullptr) << c.effects[i];
    }
    // Names count from zero, so E56 is the 57th.
    EXPECT_EQ(man.FindEffect("E56"), nullptr);
  }
}

TEST(ParticleManTest, TheEffectFile) {
  Particles p;
  p.Put("ParticleList.txt", "Three.txt\nNamed.txt\nEleven.txt\n");
  // The three files are first met in the order A, B, C, which gives them the definition indices 0,
  // 1 and 2 expected below.
  for (const char* f : {"A.xml", "B.xml", "C.xml"}) p.PutDefinition(f, f);
  p.Put("Three.txt", "/ three layers\nFile = A.xml\nDelay = 0\nFile = B.xml\nDelay = 0.25\nFile = C.xml\nDelay = 1.5\n");
  // The Name line is optional. With it on two layers only, the delays and definitions must come
  // out the same as for "Three".
  p.Put("Named.txt", "File = A.xml\nName = Flash\nDelay = 0\nFile = B.xml\nName = Smoke\nDelay = 0.25\n"
                     "File = C.xml\nDelay = 1.5\n");
  std::string eleven;
  // Layers cycle through A, B and C with the layer number as delay. The tenth, i = 9, has 9 % 3 =
  // 0 and so uses A.xml with a delay of 9 seconds, stored as 9000 ms.
  for (int i = 0; i < 11; ++i) eleven += std::string("File = ") + "ABC"[i % 3] + ".xml\nDelay = " + std::to_string(i) + "\n";
  p.Put("Eleven.txt", eleven);
  ParticleMan& man = p.Load();
  for (const char* name : {"Three", "Named"}) {
    const EffectData* e = man.FindEffect(name);
    ASSERT_NE(e, nullptr) << name;
    // Delays are seconds in the file and milliseconds in the record: 0.25 becomes 250. The seven
    // slots without a layer must hold a zero delay and the definition index 255, which stands for
    // none.
    const uint32_t delays[10] = {0, 250, 1500};
    for (uint32_t k = 0; k < 10; ++k) {
      EXPECT_EQ(e->delays[k], delays[k]) << name << " " << k;
      EXPECT_EQ(e->definitions[k], k < 3 ? k : 255u) << name << " " << k;
    }
  }
  const EffectData* e = man.FindEffect("Eleven");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->delays[9], 9000u);
  EXPECT_EQ(e->definitions[9], 0u);  // the eleventh layer is never read
  // Three effects name these files in 17 layers, yet each file counts as one definition.
  EXPECT_EQ(man.GetDefinitionCount(), 3u);
}

// With an archive present, a layer's file name is not opened but looked up among the names of the
// archive's definitions. Their indices follow the archive's order, so Smoke is 0 and the two Fires
// are 1 and 2.
TEST(ParticleManTest, ArchiveModeMatchesDefinitionNames) {
  Particles p;
  p.PutArchive({"Smoke", "Fire", "Fire"});
  p.Put("ParticleList.txt", "Boom.txt\n");
  p.Put("Boom.txt", "File = Fire.xml\nDelay = 0\nFile = Missing.xml\nDelay = 0\nFile = Smoke.zzz\nDelay = 1\n");
  ParticleMan& man = p.Load();
  EXPECT_TRUE(man.IsArchiveMode());
  // Definitions with the same name are both kept, as dropping one would shift the indices of those
  // after it.
  EXPECT_EQ(man.GetDefinitionCount(), 3u);
  const EffectData* boom = man.FindEffect("Boom");
  ASSERT_NE(boom, nullptr);
  EXPECT_EQ(boom->definitions[0], 1u);  // the first of the two named "Fire"
  EXPECT_EQ(boom->definitions[1], 255u);
  EXPECT_EQ(boom->definitions[2], 0u);  // only the name less its last four characters counts
  ASSERT_NE(man.GetEmitterDefinition(1), nullptr);
  EXPECT_STREQ(man.GetEmitterDefinition(1)->GetName().c_str(), "Fire");
  // Index 3 equals the count and is the first one out of range: the answer is null.
  EXPECT_EQ(man.GetEmitterDefinition(3), nullptr);
}

// Without an archive, definitions are numbered as the layers first load them: "One" brings in
// Fire.xml as 0 and Smoke.xml as 1. The definitions' own names differ from their file names here,
// so sharing must go by the file.
TEST(ParticleManTest, FileModeLoadsEachLayerFileOnce) {
  Particles p;
  p.PutDefinition("Smoke.xml", "SmokeA");
  p.PutDefinition("Fire.xml", "FireA");
  p.Put("ParticleList.txt", "One.txt\nTwo.txt\nOne.txt\n");
  p.Put("One.txt", "File = Fire.xml\nDelay = 0\nFile = Smoke.xml\nDelay = 0.5\n");
  p.Put("Two.txt", "File = Smoke.xml\nDelay = 0\nFile = Gone.xml\nDelay = 0\n");
  ParticleMan& man = p.Load();
  EXPECT_FALSE(man.IsArchiveMode());
  EXPECT_EQ(man.GetDefinitionCount(), 2u);
  const EffectData* two = man.FindEffect("Two");
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(two->definitions[0], 1u);  // shared with "One", whose second layer loaded it
  // The missing file leaves its layer in place with no definition, and it takes no index of its
  // own.
  EXPECT_EQ(two->definitions[1], 255u);
  EXPECT_STREQ(man.GetEmitterDefinition(0)->GetName().c_str(), "FireA");
  // An effect listed twice: two records, and the later listing is found.
  EXPECT_EQ(CountEffects(man, "One"), 2u);
  // The record found for a name listed twice is the head of the list.
  EXPECT_EQ(man.FindEffect("One"), man.GetFirstEffect());
  // A layer file that is not there yet is no error.
  EXPECT_EQ(p.GetLog().find("! "), std::string::npos) << p.GetLog();
  // Freed when the service's task is removed.
  man.FreeEffects();
  EXPECT_EQ(man.FindEffect("One"), nullptr);
  // Freeing the effects leaves the definitions loaded, so their indices still resolve afterwards.
  EXPECT_NE(man.GetEmitterDefinition(0), nullptr);
}

// Valid indices run from 0 to 155, so none can be mistaken for the 255 that marks a layer without
// a definition.
TEST(ParticleManTest, NoMoreThan156DefinitionsInEitherMode) {
  {
    Particles p;
    std::vector<std::string> names;
    std::string list;
    // 16 effects of 10 layers name 160 different files, four more than fit. Effect e holds D(10e)
    // to D(10e + 9), so the limit falls inside the last effect, E15.
    for (int e = 0; e < 16; ++e) {
      std::string effect;
      for (int k = 0; k < 10; ++k) {
        const std::string file = Numbered("D", e * 10 + k, ".xml");
        p.PutDefinition(file, file.c_str());
        effect += "File = ";
        effect += file;
        effect += "\nDelay = 0\n";
      }
      const std::string name = Numbered("E", e, ".txt");
      p.Put(name, effect);
      list += name;
      list += "\n";
    }
    p.Put("ParticleList.txt", list);
    ParticleMan& man = p.Load();
    EXPECT_EQ(man.GetDefinitionCount(), 156u);
    const EffectData* last = man.FindEffect("E15");
    ASSERT_NE(last, nullptr);
    // Layer 5 of E15 is D155, the 156th file and the last to get an index. D156 to D159 find the
    // table full.
    EXPECT_EQ(last->definitions[5], 155u);
    for (uint32_t k = 6; k < 10; ++k) EXPECT_EQ(last->definitions[k], 255u) << k;
    EXPECT_NE(p.GetLog().find("more than 156"), std::string::npos) << p.GetLog();
  }
  {
    Particles p;
    std::vector<std::string> names;
    for (int i = 0; i < 160; ++i) names.push_back(Numbered("N", i));
    // These pointers borrow the text of names, which must stay unchanged until PutArchive has used
    // them.
    std::vector<const char*> raw;
    for (const std::string& n : names) raw.push_back(n.c_str());
    p.PutArchive(raw);
    p.Put("ParticleList.txt", "Last.txt\n");
    p.Put("Last.txt", "File = N155.xml\nDelay = 0\nFile = N156.xml\nDelay = 0\n");
    ParticleMan& man = p.Load();
    EXPECT_EQ(man.GetDefinitionCount(), 156u);
    // N155 is the last definition taken from the archive. N156 is in the archive but beyond the
    // limit, so it is treated like an unknown name.
    EXPECT_EQ(man.FindEffect("Last")->definitions[0], 155u);
    EXPECT_EQ(man.FindEffect("Last")->definitions[1], 255u);
    EXPECT_NE(p.GetLog().find("the first 156 are used"), std::string::npos) << p.GetLog();
  }
}

// A name is refused when it is empty or holds a slash, a backslash, a colon, two dots in a row or
// a control character. A space is allowed.
TEST(ParticleManTest, OnlyPlainFileNamesOfTheParticleFolderAreOpened) {
  for (const char* name : {"A.txt", "Effect 2.txt"}) EXPECT_TRUE(ParticleMan::IsPlainFileName(name)) << name;
  for (const char* name : {"", "../Evil.txt", "sub/Evil.txt", "sub\\Evil.txt", "common:Evil.txt", "a..b.txt",
                           "Boom.txt\r", "Bo\tom.txt", "/etc/passwd.txt"})
    EXPECT_FALSE(ParticleMan::IsPlainFileName(name)) << name;
  Particles p;
  // These two files sit one folder above the particle files, so the "../" names below do point at
  // something. Their absence from the result comes from the refusal and not from a failed read.
  p.Folder().Put("common/Evil.txt", "File = A.xml\nDelay = 0\n");
  p.Folder().Put("common/A.xml", "");
  p.PutDefinition("Good.xml", "Good");
  // Only the line feed ends a line in this list. The carriage return stays part of "Boom.txt\r",
  // and the name is refused for it.
  p.Put("ParticleList.txt", "../Evil.txt\nBoom.txt\r\nSafe.txt\n");
  p.Put("Safe.txt", "File = ../A.xml\nDelay = 0\nFile = Good.xml\nDelay = 0\n");
  ParticleMan& man = p.Load();
  EXPECT_EQ(man.GetEffectFileCount(), 1u);
  EXPECT_EQ(man.FindEffect("../Evil"), nullptr);
  const EffectData* safe = man.FindEffect("Safe");
  ASSERT_NE(safe, nullptr);
  // A refused layer keeps its slot, so Good.xml stays layer 1 with its own delay. It is still
  // definition 0, being the first one loaded.
  EXPECT_EQ(safe->definitions[0], 255u);
  EXPECT_EQ(safe->definitions[1], 0u);
  EXPECT_EQ(man.GetDefinitionCount(), 1u);
  for (const char* refused : {"\"../Evil.txt\"", "\"Boom.txt\r\"", "\"../A.xml\""})
    EXPECT_NE(p.GetLog().find(refused), std::string::npos) << refused << " in " << p.GetLog();
}

// Each bad input costs only itself: an unreadable archive falls back to single files, a missing
// effect file drops that effect, and a bad layer file or delay leaves the layer in place.
TEST(ParticleManTest, BadFilesAreReportedAndSkipped) {
  Particles p;
  p.Put("ParticleData.zel", "not an archive");
  p.Put("ParticleList.txt", "Gone.txt\nOdd.txt\n");
  p.Put("Broken.xml", "<not an archive");
  p.Put("Odd.txt", "File = Broken.xml\nDelay = nan\nFile = Broken.xml\nDelay = -2\nFile = Big.xml\nDelay = 1e30\n");
  ParticleMan& man = p.Load();
  EXPECT_FALSE(man.IsArchiveMode());
  EXPECT_NE(p.GetLog().find("ParticleData.zel cannot be read"), std::string::npos) << p.GetLog();
  EXPECT_EQ(man.FindEffect("Gone"), nullptr);
  EXPECT_NE(p.GetLog().find("Gone.txt cannot be read"), std::string::npos) << p.GetLog();
  const EffectData* odd = man.FindEffect("Odd");
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(odd->definitions[0], 255u);
  EXPECT_EQ(odd->delays[0], 0u);  // not a number
  EXPECT_EQ(odd->delays[1], 0u);  // negative
  // 1e30 seconds does not fit in 32 bits of milliseconds. The delay is held at 2^32 - 256, the
  // largest float below 2^32, since converting a larger float to uint32_t is undefined in C++.
  EXPECT_EQ(odd->delays[2], 4294967040u);
  // A file that does not hold a definition is reported once.
  const std::string log = p.GetLog();
  EXPECT_NE(log.find("Broken.xml is not an emitter definition"), std::string::npos) << log;
  // The first and the last match are at the same position, so the message occurs once although two
  // layers name the file.
  EXPECT_EQ(log.find("Broken.xml is not an emitter definition"), log.rfind("Broken.xml is not an emitter definition"));
}

TEST(ParticleManTest, TheProjectsEffectsLoadFromTheBuiltTree) {
  const std::string root = VUNKS_DATA_DIR;
  ZelPtr<XMultiStorage> multi(new (ZelAlloc(sizeof(XMultiStorage))) XMultiStorage());
  ZelPtr<XIPhoneStorage> dir = XIPhoneStorage::CreateInstance();
  multi->InsertStorage(dir);
  multi->InsertMappedPath("common", (root + "/common/").c_str(), nullptr);
  // The storage must be in place before SendBirth, because the manager reads its list and files
  // while handling its birth.
  SetDefaultStorage(multi);
  ZelIUnknown* obj = ZelCreateInstance(CLSID_ParticleMan);
  ASSERT_NE(obj, nullptr);
  ZelPtr<ParticleMan> man(static_cast<ParticleMan*>(static_cast<IXSerializable*>(obj)));
  testing::internal::CaptureStdout();
  SendBirth(man.Get());
  const std::string log = testing::internal::GetCapturedStdout();
  EXPECT_NE(log.find("ParticleMan: 33 effects"), std::string::npos) << log;
  EXPECT_EQ(log.find("! "), std::string::npos) << log;  // no warning
  // These are the 33 names behind the count in the log line above. An effect added to the
  // project's list changes that count too.
  for (const char* name : {"Explosion", "BazookaTrail", "Cluster", "Meteor", "BigExplosion", "Idol", "Mine", "UziHit",
                           "PipeExplode", "SGDsmoke", "BlackholeEnd", "Supertrail", "SentryGunSmoke",
                           "SentryGunBullets", "DBallExplosion", "Blackhole", "mag_repell", "mag_attract", "bunkerbombB",
                           "bunkerbombA", "PigeonFeathers", "OldLadyExplosion", "DudMine", "DH_PetrolBombFire",
                           "ShotgunShoot", "ShotgunHit", "PigeonExplode", "GasStrike", "GasCloud", "Boomerang",
                           "Dynamite", "FirePunch", "Uzi"}) {
    EXPECT_NE(man->FindEffect(name), nullptr) << name;
  }
  EXPECT_EQ(man->FindEffect("Explosion")->delays[2], 150u);
  SendDeath(man.Get());
  // The default storage is global. Clearing it keeps later tests from reading the project's tree.
  SetDefaultStorage(nullptr);
}

}  // namespace
