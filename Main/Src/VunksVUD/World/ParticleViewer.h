// A developer service that plays the particle effects of a development copy of the effect list
// one at a time around a test mesh and shows particle and memory statistics on screen. Nothing
// in the game creates it: it runs only where a developer creates it by class id. Its files are
// read from "CommonData/Particles/": the effect list, the effect files ("File = ", "Name = ",
// "Delay = " lines) and one XML emitter definition per layer, from which it builds its own
// emitters.
//
// The names the list and the effect files give are outside data: only plain file names (no
// separators, "..", ":" or control characters) are opened, confined to their storage. Lines end
// at a line feed, a carriage return or the pair.
#pragma once
#include <cstdint>
#include <string>

#include "XApp/Service.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class BaseMesh;
class XEmitterEntity;
class XParticleEmitter;
class XTextInstance;

class ParticleViewer : public Service {
  ZEL_DECLARE_CLASS(ParticleViewer, XServiceClass)

 public:
  static constexpr uint32_t kMaxEffects = 40;
  static constexpr uint32_t kMaxLayers = 10;
  static constexpr uint32_t kNumTexts = 7;
  static constexpr const char* kFolder = "CommonData/Particles/";
  static constexpr const char* kListName = "ParticleList.txt";
  // The creature data file of the parser's table, which holds "Vunk Scale".
  static constexpr int32_t kVunkFile = 168;
  enum Mode : uint32_t { kStatic = 0, kTrail = 1 };

  struct Layer {
    XString file;
    XString name;
    uint32_t delayMs = 0;
    ZelPtr<XParticleEmitter> definition;
    ZelPtr<XEmitterEntity> emitter;
    bool started = false;
  };

  ParticleViewer();
  ~ParticleViewer() override;

  // Start (64): the base handling, then Setup. Clear (66): the layers' definitions released.
  int32_t HandleMessage(const Message* msg) override;
  // Ticks the test mesh and shows the page; returns 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;

  // Page 0, the effect list, the texts and the test mesh.
  void Setup();
  // Reads the list's effect names; the 40th sets the error "Too many Particle Effect Files".
  void LoadEffectList(const char* listName);
  // Reads effect index's layers and their definitions and starts it.
  void LoadEffect(uint32_t index);
  void RestartEffect();
  void SetMode(uint32_t mode);
  // Starts the layers whose delay has passed and moves them with the point in trail mode.
  void UpdateEmitters();
  void ShowStats();

  uint32_t GetEffectCount() const { return m_NumEffects; }
  const XString& GetEffectName(uint32_t i) const { return m_Effects[i < kMaxEffects ? i : 0]; }
  uint32_t GetLayerCount() const { return m_NumLayers; }
  const Layer& GetLayer(uint32_t i) const { return m_Layers[i < kMaxLayers ? i : 0]; }
  bool HasError() const { return m_ErrorFlag; }
  const XString& GetError() const { return m_Error; }
  XTextInstance* GetText(uint32_t i) const { return i < kNumTexts ? m_Texts[i].Get() : nullptr; }
  BaseMesh* GetTestMesh() const { return m_Mesh.Get(); }
  uint32_t GetMode() const { return m_Mode; }
  void SetPage(uint32_t page) { m_Page = page; }

 private:
  // Reads the effect file's layers (the old ones dropped first).
  void ReadEffectFile(const XString& name);
  void ReleaseLayers();
  void SetError(const char* text);
  void ClearTexts();
  // The whole of a file of the folder; false (logged) when the name is not plain or the file
  // cannot be read.
  bool ReadFile(const XString& name, std::string& out) const;

  XString m_Effects[kMaxEffects];
  uint32_t m_NumEffects = 0;
  uint32_t m_Current = 0;
  Layer m_Layers[kMaxLayers];
  uint32_t m_NumLayers = 0;
  XString m_Error;
  bool m_ErrorFlag = false;
  ZelPtr<XTextInstance> m_Texts[kNumTexts];
  ZelPtr<BaseMesh> m_Mesh;
  uint32_t m_NumAnims = 0;
  uint32_t m_Page = 0;
  uint32_t m_Mode = kStatic;
  float m_OrbitT = 0.0f;
  float m_Angle = 0.0f;
  uint32_t m_StartTime = 0;
  uint32_t m_Now = 0;
  uint32_t m_MaxUsed = 0;
  uint32_t m_MaxMemory = 0;
  bool m_JustLoaded = false;
};
