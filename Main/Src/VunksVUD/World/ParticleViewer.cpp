/*
 * Plays one effect at a time and prints its statistics on text lines. Birth runs Setup, which
 * reads the effect list and creates the texts and the test mesh; LoadEffect then fills m_Layers
 * with file names, delays and definitions. From there LogicUpdate drives everything: it stores the
 * time in m_Now and, unless page 1 is shown, calls ShowStats, whose UpdateEmitters creates each
 * layer's emitter once its delay since m_StartTime has passed. Layers own both definition and
 * emitter, so ReleaseLayers must run before they are filled again.
 */
#include "VunksVUD/World/ParticleViewer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/ParserMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/ParticleMan.h"
#include "XApp/Message.h"
#include "XBase/XFile.h"
#include "XBase/XLog.h"
#include "XBase/Zelmo.h"
#include "XSPx/ParticleService.h"
#include "XSPx/XEmitterEntity.h"
#include "XSPx/XParticleEmitter.h"
#include "XXml/ZelXmlObjectFile.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshInstance.h"
#include "Xrm/XTextInstance.h"

ZEL_CLASS_RECORD(ParticleViewer, "ParticleViewer", CLSID_ParticleViewer, &g_VunksVUDUnit, 0);
XServiceClass ParticleViewer::s_Class(&s_ParticleViewer_Record, Service::StaticClass(), &ZelFactory<ParticleViewer>);

namespace {

constexpr const char* kFileKey = "File = ";
constexpr const char* kNameKey = "Name = ";
constexpr const char* kDelayKey = "Delay = ";
constexpr uint8_t kTextSceneBin = 255;
constexpr float kTextScale = 10.0f;
constexpr XVector3 kMeshPoint{250.0f, 150.0f, 0.0f};
constexpr float kBaseX = 250.0f;
constexpr float kBaseY = 200.0f;

// Calls fn with each line of text; a line ends at a line feed, a carriage return or the pair.
template <class Fn>
void ForEachLine(const std::string& text, Fn fn) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    if (!fn(std::string_view(text).substr(start, end - start))) return;
    // Steps over the line feed of a pair: in "a\r\nb" end moves from 1 to 2 and the next line
    // starts at 3. Without it each pair would yield an extra empty line.
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
}

// substr stops at the end of the line, so a line shorter than the key simply compares unequal.
bool StartsWith(std::string_view line, const char* key) { return line.substr(0, std::strlen(key)) == key; }

// Call only after StartsWith has matched: substr throws when the line is shorter than the key.
XString Rest(std::string_view line, const char* key) {
  const std::string_view rest = line.substr(std::strlen(key));
  return XString(rest.data(), static_cast<uint32_t>(rest.size()));
}

}  // namespace

ParticleViewer::ParticleViewer() = default;

ParticleViewer::~ParticleViewer() { ReleaseLayers(); }

int32_t ParticleViewer::HandleMessage(const Message* msg) {
  if (msg && msg->type == kMsgTaskBirth) {
    const int32_t r = Service::HandleMessage(msg);
    if (r < 0) return r;
    Setup();
    return r;
  }
  // The layers go before the base handles the death; the destructor's own call then finds them
  // empty, and covers a viewer destroyed without this message.
  if (msg && msg->type == kMsgTaskDeath) ReleaseLayers();
  return Service::HandleMessage(msg);
}

void ParticleViewer::Setup() {
  m_Page = 0;
  LoadEffectList(kListName);
  for (uint32_t i = 0; i < kNumTexts; ++i) {
    IXResourceInstance* created = nullptr;
    // Each text is optional: a failure leaves a null slot, which the code that writes the texts
    // checks for.
    if (GrmCreateInstance("Font", &created, kTextSceneBin, 0) < 0 || !created) continue;
    if (created->GetType() == kResourceTypeText) m_Texts[i] = static_cast<XTextInstance*>(created);
    created->Release();
    if (XTextInstance* t = m_Texts[i].Get()) {
      t->SetPosition(20.0f, 240.0f - 15.0f * static_cast<float>(i), 0.0f, false);
      t->SetScale(kTextScale, kTextScale, kTextScale, false);
      t->SetText("");
      t->SetVisible(true);
    }
  }
  // The parser is given the address of scale, so AddFloat has to come before ParseFile. Without a
  // ParserMan the mesh keeps scale 1.
  float scale = 1.0f;
  if (ParserMan* parser = ParserMan::GetInstance()) {
    parser->AddFloat("Vunk Scale", &scale, 1);
    parser->ParseFile(kVunkFile);
  }
  ZelIUnknown* obj = ZelCreateInstance(CLSID_BaseMesh);
  if (obj) m_Mesh = static_cast<BaseMesh*>(static_cast<IXSerializable*>(obj));
  if (BaseMesh* mesh = m_Mesh.Get()) {
    mesh->Initialize();
    mesh->SetMeshName("Soldier");
    mesh->LoadMesh(BaseMesh::kDefaultSceneBin);
    if (XMeshInstance* body = mesh->GetMeshInstance()) {
      body->SetPosition(kMeshPoint.x, kMeshPoint.y, kMeshPoint.z, false);
      body->SetScale(scale, scale, scale, false);
      m_NumAnims = body->GetNumAnims();
    }
  }
}

// Name check and reading are ParticleMan's, so its size limit holds here too; only the folder
// differs. out is empty when the name is refused.
bool ParticleViewer::ReadFile(const XString& name, std::string& out) const {
  out.clear();
  if (!ParticleMan::IsPlainFileName(name.c_str())) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "ParticleViewer: %s is not a plain file name; skipped\n", name.c_str());
    return false;
  }
  XString path(kFolder);
  path.Append(name.c_str());
  if (ParticleMan::ReadTextFile(path.c_str(), out) < 0) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "ParticleViewer: %s cannot be read\n", path.c_str());
    return false;
  }
  return true;
}

// Nothing in this class clears the flag, so an error stays reported after another effect is
// loaded.
void ParticleViewer::SetError(const char* text) {
  m_Error = XString(text);
  m_ErrorFlag = true;
}

void ParticleViewer::LoadEffectList(const char* listName) {
  m_NumEffects = 0;
  std::string text;
  // A null list name becomes "", which ReadFile refuses, leaving the list empty.
  if (!ReadFile(XString(listName ? listName : ""), text)) return;
  ForEachLine(text, [&](std::string_view line) {
    if (line.empty() || line[0] == '/' || line.find(".txt") == std::string_view::npos) return true;
    const XString name(line.data(), static_cast<uint32_t>(line.size()));
    if (!ParticleMan::IsPlainFileName(name.c_str())) {
      ZelLogPrint(kZelLogUnit, kZelLogWarning, "ParticleViewer: %s is not a plain file name; skipped\n", name.c_str());
      return true;
    }
    m_Effects[m_NumEffects++] = name;
    // The 40th name is stored, then ends the walk with the error, so a list of exactly 40 names
    // reports it too. Stopping here keeps m_Effects[40] from being written.
    if (m_NumEffects < kMaxEffects) return true;
    SetError("Too many Particle Effect Files");
    return false;
  });
}

// An emitter is killed and taken out of the service before the layer lets go of it. All ten slots
// are reset, not just the first m_NumLayers, and the service may already be gone.
void ParticleViewer::ReleaseLayers() {
  for (Layer& layer : m_Layers) {
    if (layer.emitter) {
      layer.emitter->SetKill(true);
      if (ParticleService* service = ParticleService::GetInstance()) service->RemoveEmitter(layer.emitter.Get());
    }
    layer = Layer{};
  }
  m_NumLayers = 0;
}

void ParticleViewer::ReadEffectFile(const XString& name) {
  std::string text;
  if (!ReadFile(name, text)) return;
  ForEachLine(text, [&](std::string_view line) {
    // The slot being filled; the index stays below ten because the walk ends with the tenth delay
    // line. LoadEffect has set m_NumLayers to 0 before the call.
    Layer& layer = m_Layers[m_NumLayers];
    if (StartsWith(line, kFileKey)) {
      layer.file = Rest(line, kFileKey);
    } else if (StartsWith(line, kNameKey)) {
      layer.name = Rest(line, kNameKey);
    } else if (StartsWith(line, kDelayKey)) {
      layer.delayMs = ParticleMan::DelayMs(line.substr(std::strlen(kDelayKey)));
      // Reached by a file with exactly ten layers as well; all ten are kept and only the rest of
      // the text is ignored.
      if (++m_NumLayers == kMaxLayers) {
        SetError("Too many Particle XMLs in one effect");
        return false;
      }
    }
    return true;
  });
  // A layer begun but without its delay line is not one.
  if (m_NumLayers < kMaxLayers) m_Layers[m_NumLayers] = Layer{};
}

void ParticleViewer::LoadEffect(uint32_t index) {
  ReleaseLayers();
  // An index out of range leaves no effect loaded, since the old layers are already released, and
  // m_Current keeps its value.
  if (index >= m_NumEffects) return;
  m_Current = index;
  ReadEffectFile(m_Effects[index]);
  for (uint32_t i = 0; i < m_NumLayers; ++i) {
    Layer& layer = m_Layers[i];
    if (!ParticleMan::IsPlainFileName(layer.file.c_str())) {
      ZelLogPrint(kZelLogUnit, kZelLogWarning, "ParticleViewer: layer file %s is not a plain file name\n",
                  layer.file.c_str());
      // A layer that cannot be loaded keeps its slot with a null definition, so the others keep
      // their numbers and with them their depth.
      continue;
    }
    XString path(kFolder);
    path.Append(layer.file.c_str());
    XFile file;
    if (file.OpenConfined(path.c_str(), kXStorageRead) < 0) {
      ZelLogPrint(kZelLogUnit, kZelLogWarning, "ParticleViewer: %s cannot be opened\n", path.c_str());
      continue;
    }
    IXSerializable* root = nullptr;
    if (ZelReadXmlObjectStream(file.GetStream(), &root, XParticleEmitter::StaticClass()) < 0 || !root) {
      ZelLogPrint(kZelLogUnit, kZelLogWarning, "ParticleViewer: %s is not an emitter definition\n", path.c_str());
      continue;
    }
    layer.definition.Attach(static_cast<XParticleEmitter*>(root));
  }
  // The peaks belong to one effect and start again with each load. Delays count from the time of
  // the last update, not from the moment of this call.
  m_MaxUsed = 0;
  m_MaxMemory = 0;
  m_StartTime = m_Now;
  m_JustLoaded = true;
}

// Replays the loaded effect without reading files: definitions stay, emitters go, and clearing
// started lets each delay run again. Unlike LoadEffect it keeps the recorded peaks.
void ParticleViewer::RestartEffect() {
  for (uint32_t i = 0; i < m_NumLayers; ++i) {
    Layer& layer = m_Layers[i];
    if (layer.emitter) {
      layer.emitter->SetKill(true);
      if (ParticleService* service = ParticleService::GetInstance()) service->RemoveEmitter(layer.emitter.Get());
      layer.emitter.Reset();
    }
    layer.started = false;
  }
  m_StartTime = m_Now;
}

void ParticleViewer::ClearTexts() {
  for (ZelPtr<XTextInstance>& t : m_Texts)
    if (t) t->SetText("");
}

void ParticleViewer::SetMode(uint32_t mode) {
  // Values other than kTrail mean static. Resetting the angle puts the trail point back near (400,
  // 200), as cos 0 = 1 and sin 0 = 0.
  m_Mode = mode == kTrail ? kTrail : kStatic;
  m_OrbitT = 0.0f;
  m_Angle = 0.0f;
  ClearTexts();
}

void ParticleViewer::UpdateEmitters() {
  float x = kBaseX;
  float y = kBaseY;
  if (m_Mode == kTrail) {
    // The point moves per call, not per elapsed millisecond. The angle's step swings between
    // -0.014 and 0.014, so the point runs forward for about 1257 calls and then back. Since y uses
    // twice the angle, the path is a figure eight spanning x 100 to 400 and y 100 to 300.
    m_OrbitT += 0.01f;
    m_Angle += std::sin(0.25f * m_OrbitT) * 0.014f;
    x = kBaseX + std::cos(m_Angle) * 150.0f;
    y = kBaseY + std::sin(2.0f * m_Angle) * 100.0f;
  }
  // Guards the unsigned subtraction: with m_Now behind m_StartTime it would wrap to a huge value
  // and start delayed layers at once.
  const uint32_t elapsed = m_Now > m_StartTime ? m_Now - m_StartTime : 0;
  ParticleService* service = ParticleService::GetInstance();
  for (uint32_t i = 0; i < m_NumLayers; ++i) {
    Layer& layer = m_Layers[i];
    // Each layer sits 0.1 further along z than the one before, so layer 3 is at 0.3.
    const XVector3 at{x, y, 0.1f * static_cast<float>(i)};
    if (!layer.started && layer.delayMs <= elapsed) {
      if (service) layer.emitter.Attach(service->CreateEmitter(layer.definition.Get(), 255));
      if (layer.emitter) {
        layer.emitter->SetPosition(at);
        layer.emitter->SetActive(true);
      }
      // Set even when no emitter came back, so a layer gets one attempt per start; RestartEffect
      // allows another.
      layer.started = true;
    } else if (layer.started && layer.emitter && m_Mode == kTrail) {
      // Running emitters move only in trail mode; after a switch to static they stay where the
      // trail left them.
      layer.emitter->SetPosition(at);
    }
  }
}

void ParticleViewer::ShowStats() {
  // Starts due layers before the counters are read for this update.
  UpdateEmitters();
  const ParticleService* service = ParticleService::GetInstance();
  const uint32_t live = service ? service->GetParticleCount() : 0;
  const uint32_t memory = service ? 2 * service->GetMemoryUsed() : 0;
  m_MaxUsed = std::max(m_MaxUsed, live);
  m_MaxMemory = std::max(m_MaxMemory, memory);
  uint32_t most = 0;
  // Adds up the limits of all loaded definitions, including layers still waiting for their delay.
  for (uint32_t i = 0; i < m_NumLayers; ++i)
    if (const XParticleEmitter* d = m_Layers[i].definition.Get()) most += d->GetMaxParticles();
  XString lines[kNumTexts];
  lines[0].Format("Effect %s", m_NumEffects ? m_Effects[m_Current].c_str() : "");
  lines[1] = XString(m_Mode == kTrail ? "Mode: Trail" : "Mode: Static");
  lines[2].Format("Num Particles %u", live);
  lines[3].Format("Max Used Particles %u", m_MaxUsed);
  lines[4].Format("Max Particles %u", most);
  lines[5].Format("Memory Usage %u Bytes", memory);
  lines[6].Format("Max Memory Usage %u Bytes", m_MaxMemory);
  for (uint32_t i = 0; i < kNumTexts; ++i)
    if (m_Texts[i]) m_Texts[i]->SetText(lines[i].c_str());
}

uint32_t ParticleViewer::LogicUpdate(uint32_t timeMs) {
  // Must come first, because the delays in UpdateEmitters are measured against m_Now.
  m_Now = timeMs;
  if (BaseMesh* mesh = m_Mesh.Get()) mesh->LogicUpdate(timeMs);
  // The camera stays where the developer put it; the first update only ends the load.
  m_JustLoaded = false;
  // Page 1 writes just the first text, the name of the mesh's current animation, and leaves the
  // other lines as they were. Emitters are not updated meanwhile, but time runs on, so layers that
  // fell due start together once the page changes.
  if (m_Page == 1) {
    const BaseMesh* mesh = m_Mesh.Get();
    const XMeshInstance* body = mesh ? mesh->GetMeshInstance() : nullptr;
    const int32_t clip = mesh ? mesh->GetCurrentAnimation() : -1;
    if (m_Texts[0]) m_Texts[0]->SetText(body && clip >= 0 ? body->GetAnimName(static_cast<uint32_t>(clip)) : "");
  } else {
    ShowStats();
  }
  return 20;
}
