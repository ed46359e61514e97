// The particle effects the game can play: the emitter definitions and the effect records,
// loaded once when the service starts from "common:/Particles/": the definitions from the
// binary archive "ParticleData.zel" (or, when it is absent, one XML archive per layer file),
// the effect list "ParticleList.txt" and one text file per effect ("File = " and "Delay = "
// lines, at most 10 layers). Effects and definitions are found by the hash of their names.
//
// Every file name the list and the effect files give is outside data: only plain names (no
// separators, "..", ":" or control characters) are opened, confined to the particle folder.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "VunksVUD/World/EffectData.h"
#include "XApp/Service.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class XParticleEmitter;

class ParticleMan : public Service {
  ZEL_DECLARE_CLASS(ParticleMan, XServiceClass)

 public:
  static constexpr uint32_t kMaxDefinitions = 156;
  static constexpr uint32_t kMaxEffects = 56;
  static constexpr uint32_t kMaxLayers = EffectData::kMaxLayers;
  // Text files larger than this are refused.
  static constexpr uint32_t kMaxTextFileSize = 1u << 20;
  static constexpr const char* kFolder = "common:/Particles/";
  static constexpr const char* kArchiveName = "ParticleData.zel";
  static constexpr const char* kListName = "ParticleList.txt";

  ParticleMan();
  ~ParticleMan() override;

  // Null while none exists.
  static ParticleMan* GetInstance();

  // No per-tick work: both answer kTaskStop.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  // Added (64): the base handling, then LoadEffects (0x80000008 when the base fails).
  // Removed (66): FreeEffects, then the base handling.
  int32_t HandleMessage(const Message* msg) override;

  // Loads the definitions, the list and the effect records (the old ones are dropped first).
  virtual void LoadEffects();
  // Deletes the effect records; the definitions stay until the service goes.
  virtual void FreeEffects();

  // The first record whose name hash equals the hash of name (the later listing of a name
  // listed twice); null when none.
  EffectData* FindEffect(const char* name) const;
  // The definition of an index taken from an effect record; null for any other index.
  XParticleEmitter* GetEmitterDefinition(uint32_t index) const;
  // h = 5381, then h = h * 33 xor byte for each byte (32-bit wrap).
  static uint32_t HashName(const char* text);
  // Whether name is a plain file name of the particle folder.
  static bool IsPlainFileName(const char* name);
  // The whole of the text file at path (opened confined to its storage), at most
  // kMaxTextFileSize bytes; 0x80000008 when it cannot be opened or read, or is larger.
  static ZelResult ReadTextFile(const char* path, std::string& out);
  // A "Delay = " value: seconds as the file writes them, to whole milliseconds; a delay that
  // is not a number or is negative starts at once, and one beyond the clock's range waits as
  // long as it can.
  static uint32_t DelayMs(std::string_view text);
  // The effect files a list text names (plain file names ending ".txt", at most kMaxEffects,
  // comments skipped); their number.
  static uint32_t ParseEffectList(const std::string& text, XString (&names)[kMaxEffects]);
  // The layers of an effect text: each layer's file ("File = ", none when left out) and its
  // delay, a layer ending at its "Delay = " line; their number, at most kMaxLayers. The
  // arrays hold what the caller put there past that number.
  static uint32_t ParseEffectFile(const std::string& text, XString (&files)[kMaxLayers],
                                  uint32_t (&delays)[kMaxLayers]);

  uint32_t GetDefinitionCount() const { return m_NumDefinitions; }
  uint32_t GetEffectFileCount() const { return m_NumEffectFiles; }
  const XString& GetEffectFileName(uint32_t i) const { return m_EffectFiles[i < kMaxEffects ? i : 0]; }
  EffectData* GetFirstEffect() const { return m_Effects; }
  // Whether the definitions came from "ParticleData.zel".
  bool IsArchiveMode() const { return m_ArchiveMode; }

 private:
  bool LoadFromArchive();
  void LoadFromFiles();
  void ReleaseDefinitions();
  void ReadEffectList();
  bool ReadEffectFile(const XString& name);
  void BuildEffects();
  // The definition index for a layer's file name (loading it in file mode); kNoLayer when
  // there is none.
  uint8_t FindDefinition(const XString& layerFile);
  uint8_t LoadDefinitionFile(const XString& layerFile, uint32_t hash);

  EffectData* m_Effects = nullptr;  // owned
  ZelPtr<XParticleEmitter> m_Definitions[kMaxDefinitions];
  uint32_t m_DefinitionHashes[kMaxDefinitions] = {};
  uint8_t m_NumDefinitions = 0;
  bool m_ArchiveMode = false;
  bool m_FullReported = false;
  std::vector<uint32_t> m_Unloadable;  // hashes of layer files that could not be loaded
  XString m_EffectFiles[kMaxEffects];
  uint32_t m_NumEffectFiles = 0;
  // The effect file being read.
  XString m_LayerFiles[kMaxLayers];
  uint32_t m_LayerDelays[kMaxLayers] = {};
  uint32_t m_LayerCount = 0;
};
