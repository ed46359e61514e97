// Support for the world-entity tests: entities made by class id (so they carry the task
// allocator's fill), an application whose audio manager records the sounds it makes, the
// particle manager loaded from files in a mounted folder, and emitter definitions written as
// the particle tools will write them.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ServiceFixture.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/World/ParticleMan.h"
#include "XBase/ZelPtr.h"
#include "XBase/Zelmo.h"
#include "XSound/IXAudioMan.h"
#include "XSound/XSoundIds.h"
#include "ZelHelp/ZelTaskAppBase.h"

class Vunk;
class VunkMan;
class XParticleEmitter;

namespace WorldTest {

// A task of class T made by class id, initialised (or null).
template <class T>
ZelPtr<T> MakeTask(const _ZELGUID& clsid, bool initialize = true) {
  ZelIUnknown* obj = ZelCreateInstance(clsid);
  EXPECT_NE(obj, nullptr);
  ZelPtr<T> task(obj ? static_cast<T*>(static_cast<IXSerializable*>(obj)) : nullptr);
  if (task && initialize) task->Initialize();
  return task;
}

// A creature of the class and team made by class id, initialised and in play at (x, y), in the
// creature manager's next entry (or null).
Vunk* AddVunkInPlay(VunkMan& vunks, uint32_t classIndex, uint32_t team, float x, float y);

// The four class meshes ("Soldier", "Scout", "Scientist", "Heavy"), each with its "Base" clip;
// added once (nothing when the case's resources have them already).
void AddClassMeshes();

// The task's snapshot block.
template <class T>
std::vector<uint8_t> Snapshot(T& task) {
  std::vector<uint8_t> bytes(task.GetDataSize() + 8, 0xEE);
  EXPECT_EQ(task.SnapshotTo(bytes.data()), task.GetDataSize());
  EXPECT_EQ(bytes[task.GetDataSize()], 0xEE);  // nothing written past the block
  bytes.resize(task.GetDataSize());
  return bytes;
}

// The little-endian u32 at offset of the task's snapshot block.
template <class T>
uint32_t SnapshotU32(T& task, size_t offset) {
  const std::vector<uint8_t> b = Snapshot(task);
  return offset + 4 <= b.size() ? static_cast<uint32_t>(b[offset] | b[offset + 1] << 8 | b[offset + 2] << 16 |
                                                        static_cast<uint32_t>(b[offset + 3]) << 24)
                                : 0u;
}

// A task manager of the test's own whose root, a task of class T, has child as its one child:
// the logic pass over them is the manager's LogicUpdate.
template <class T>
struct OneChildTree {
  ZelPtr<TaskMan> tasks;
  ZelPtr<T> root;
};
template <class T>
OneChildTree<T> MakeOneChildTree(const _ZELGUID& rootClass, TaskObject* child) {
  OneChildTree<T> tree;
  ZelIUnknown* made = ZelCreateInstance(CLSID_TaskMan);
  EXPECT_NE(made, nullptr);
  if (!made) return tree;
  tree.tasks.Attach(static_cast<TaskMan*>(static_cast<IXSerializable*>(made)));
  tree.root = MakeTask<T>(rootClass);
  tree.tasks->SetRootTask(tree.root.Get());
  tree.tasks->AddChild(tree.root.Get(), child);
  return tree;
}

// Little-endian pieces of an expected block.
void PutU32(std::vector<uint8_t>& bytes, uint32_t v);
void PutF32(std::vector<uint8_t>& bytes, float v);
void PutFill(std::vector<uint8_t>& bytes, uint32_t n);

// An audio manager that answers the default bank and sound creation and keeps the names it
// was asked to make and to play (instances stay playing until stopped). Registered as the
// audio service while it lives, so that playing instances reach it.
class RecordingAudio : public IXAudioMan {
 public:
  RecordingAudio() { Zelmo::GetInstance()->RegisterService(CLSID_XAudioMan, this); }
  ~RecordingAudio() { Zelmo::GetInstance()->UnregisterService(CLSID_XAudioMan, this); }
  ZelResult QueryInterface(const _ZELGUID& iid, void** out) override {
    if (!out) return ZEL_E_POINTER;
    *out = iid == IID_IXAudioMan ? this : nullptr;
    return *out ? ZEL_OK : ZEL_E_NOINTERFACE;
  }
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  ZelResult Initialize(uint8_t, uint8_t, uint8_t) override { return ZEL_OK; }
  ZelResult Update(uint32_t) override { return ZEL_OK; }
  ZelResult CreateSound(uint32_t bank, const char* name, SoundInstance** out) override {
    made.push_back(name ? name : "");
    return IXAudioMan::CreateSound(bank, name, out);
  }
  ZelResult PlaySoundFile(uint32_t, const char* name, SoundInstance*) override {
    played.push_back(name ? name : "");
    return ZEL_OK;
  }
  // The music tracks asked for, and how often music was started.
  ZelResult SetMusicTrack(const char* name) override {
    tracks.push_back(name ? name : "");
    return IXAudioMan::SetMusicTrack(name);
  }
  ZelResult PlayMusic(bool loop) override {
    ++musicPlays;
    return IXAudioMan::PlayMusic(loop);
  }
  const char* GetMusicExtension() override { return "ogg"; }
  std::vector<std::string> made;
  std::vector<std::string> played;
  std::vector<std::string> tracks;
  uint32_t musicPlays = 0;
};

// The application, holding the recorder as its audio manager.
class AudioApp : public ZelHelp::ZelTaskAppBase {
 public:
  explicit AudioApp(IXAudioMan* audio) { m_AudioManager = audio; }
};

// An emitter definition named name.
ZelPtr<XParticleEmitter> Definition(const char* name, uint32_t maxParticles = 100);

// The particle folder of a mounted folder, and the particle manager loaded from it.
class Particles {
 public:
  Particles() = default;
  ~Particles();
  MountedFolder& Folder() { return m_Folder; }
  void Put(const std::string& file, const std::string& text) { m_Folder.Put("common/Particles/" + file, text); }
  // An emitter definition as an XML archive of the particle folder.
  void PutDefinition(const std::string& file, const char* name);
  // The emitter definitions as "ParticleData.zel".
  void PutArchive(const std::vector<const char*>& names);
  // A new particle manager started on the folder; the log it wrote is kept.
  ParticleMan& Load();
  const std::string& GetLog() const { return m_Log; }

 private:
  MountedFolder m_Folder;
  ZelPtr<ParticleMan> m_Manager;
  std::string m_Log;
};

}  // namespace WorldTest
