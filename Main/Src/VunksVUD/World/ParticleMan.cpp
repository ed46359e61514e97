/*
 * Builds, when the service is born, a linked list of effect records whose layers are indexes into
 * one shared table of emitter definitions. LoadEffects tries the binary archive and falls back to
 * one XML file per layer; either way ReadEffectList runs next, then BuildEffects, which parses one
 * effect file at a time into the m_LayerFiles and m_LayerDelays scratch arrays and turns layer
 * names into indexes through FindDefinition. The table and m_ArchiveMode must be settled before
 * BuildEffects, because they decide how a name is looked up. Lookups compare name hashes, not the
 * names themselves.
 */
#include "VunksVUD/World/ParticleMan.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "XBase/IXStorage.h"
#include "XBase/XFile.h"
#include "XBase/XLog.h"
#include "XCtr/ZelLoadObjectFile.h"
#include "XSPx/XParticleEmitter.h"
#include "XSPx/XParticleEmitterList.h"
#include "XXml/ZelXmlObjectFile.h"

ZEL_CLASS_RECORD(ParticleMan, "ParticleMan", CLSID_ParticleMan, &g_VunksVUDUnit, 0);
XServiceClass ParticleMan::s_Class(&s_ParticleMan_Record, Service::StaticClass(), &ZelFactory<ParticleMan>);

namespace {

// The most recently constructed instance; the destructor clears it only while it still points at
// the object being destroyed.
ParticleMan* g_ParticleMan = nullptr;

constexpr const char* kFileKey = "File = ";
constexpr const char* kNameKey = "Name = ";
constexpr const char* kDelayKey = "Delay = ";

// "common:/Particles/" and the name.
XString InFolder(const char* name) {
  XString path(ParticleMan::kFolder);
  path.Append(name);
  return path;
}

// The whole of a file of the particle folder.
ZelResult ReadFolderFile(const XString& name, std::string& out) {
  return ParticleMan::ReadTextFile(InFolder(name.c_str()).c_str(), out);
}

// Calls fn with each line of text: cut at each line feed (not part of the line; anything else,
// a carriage return included, is); a last line without a line feed counts. Stops when fn
// answers false.
template <class Fn>
void ForEachLine(const std::string& text, Fn fn) {
  // "a\n\nb" gives "a", "" and "b"; a line feed at the very end adds no empty line. The views
  // point into text and must not outlive it.
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (!fn(std::string_view(text).substr(start, end - start))) return;
    start = end + 1;
  }
}

bool IsComment(std::string_view line) { return line.empty() || line[0] == '/'; }

// The name less its last four characters (the extension); "" for a shorter name.
XString WithoutExtension(const XString& name) {
  // "fire.txt" has 8 characters and gives "fire". A name of exactly four characters also gives "".
  const uint32_t n = name.GetLength();
  return n > 4 ? XString(name.c_str(), n - 4) : XString();
}

}  // namespace

ParticleMan::ParticleMan() { g_ParticleMan = this; }

ParticleMan::~ParticleMan() {
  delete m_Effects;
  m_Effects = nullptr;
  if (g_ParticleMan == this) g_ParticleMan = nullptr;
}

ParticleMan* ParticleMan::GetInstance() { return g_ParticleMan; }

uint32_t ParticleMan::LogicUpdate(uint32_t) { return kTaskStop; }
uint32_t ParticleMan::GraphicUpdate(uint32_t) { return kTaskStop; }

int32_t ParticleMan::HandleMessage(const Message* msg) {
  // Effects load only after the base has accepted the birth, and the answer is then 0 whatever
  // non-negative value the base gave. A null msg goes straight to the base.
  if (msg && msg->type == kMsgTaskBirth) {
    if (Service::HandleMessage(msg) < 0) return ZEL_E_FAIL;
    LoadEffects();
    return 0;
  }
  if (msg && msg->type == kMsgTaskDeath) FreeEffects();
  return Service::HandleMessage(msg);
}

// Null and "" both hash to 5381; "a" gives 5381 * 33 = 177573, xor 97 = 177604. Bytes are read as
// unsigned so that those above 0x7F do not sign-extend into the high bits. Case matters.
uint32_t ParticleMan::HashName(const char* text) {
  uint32_t h = 5381;
  if (text)
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) h = (h * 33u) ^ *p;
  return h;
}

bool ParticleMan::IsPlainFileName(const char* name) {
  if (!name || !*name) return false;
  for (const char* p = name; *p; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') return false;
    // Two dots in a row are refused anywhere, so "a..txt" fails while "fire.txt" passes. At the
    // last character p[1] is the terminating zero.
    if (c == '.' && p[1] == '.') return false;
  }
  return true;
}

// The whole of a file, opened confined to its storage. 0x80000008 when it cannot be opened or
// read, or is larger than the text-file limit.
ZelResult ParticleMan::ReadTextFile(const char* path, std::string& out) {
  out.clear();
  XFile file;
  ZelResult r = file.OpenConfined(path, kXStorageRead);
  if (r < 0) return r;
  XStreamStats stats;
  // The size is checked before the buffer grows, so an oversized file costs no memory; exactly
  // 1048576 bytes is still accepted.
  if (file.Stat(&stats) < 0 || stats.size > ParticleMan::kMaxTextFileSize) return ZEL_E_FAIL;
  out.resize(stats.size);
  uint32_t done = 0;
  // An empty file skips the read and succeeds with an empty string, while a short read counts as a
  // failure. After a failed read out may be partly filled, so callers use it on success only.
  r = stats.size ? file.Read(out.data(), stats.size, &done) : ZEL_OK;
  if (r < 0 || done != stats.size) return ZEL_E_FAIL;
  return ZEL_OK;
}

uint32_t ParticleMan::DelayMs(std::string_view text) {
  // atof needs a terminated string, which a view into the file text is not, hence the copy.
  const float seconds = static_cast<float>(std::atof(std::string(text).c_str()));
  const float ms = seconds * 1000.0f;
  // Written as a negated comparison so that NaN gives 0 too. "1.5" gives 1500; "0.0005" gives 0.5,
  // which truncates to 0.
  if (!(ms > 0.0f)) return 0;
  // 4294967040 is 2^32 - 256, the largest float below 2^32; converting a float of 2^32 or more to
  // uint32_t would be undefined.
  if (ms >= 4294967040.0f) return 4294967040u;
  return static_cast<uint32_t>(ms);
}

// BuildEffects puts new records at the head, so the walk meets later listings first. Two names
// with the same hash cannot be told apart.
EffectData* ParticleMan::FindEffect(const char* name) const {
  const uint32_t hash = HashName(name);
  for (EffectData* e = m_Effects; e; e = e->next)
    if (e->hash == hash) return e;
  return nullptr;
}

XParticleEmitter* ParticleMan::GetEmitterDefinition(uint32_t index) const {
  return index < m_NumDefinitions ? m_Definitions[index].Get() : nullptr;
}

void ParticleMan::FreeEffects() {
  delete m_Effects;
  m_Effects = nullptr;
}

// Also forgets which files failed and that the table was full, so a reload tries and reports them
// afresh. Effect records hold indexes into this table, so they must be freed first, as LoadEffects
// does.
void ParticleMan::ReleaseDefinitions() {
  for (ZelPtr<XParticleEmitter>& d : m_Definitions) d.Reset();
  std::fill(std::begin(m_DefinitionHashes), std::end(m_DefinitionHashes), 0u);
  m_NumDefinitions = 0;
  m_FullReported = false;
  m_Unloadable.clear();
}

void ParticleMan::LoadEffects() {
  FreeEffects();
  m_ArchiveMode = LoadFromArchive();
  if (!m_ArchiveMode) LoadFromFiles();
  uint32_t effects = 0;
  for (EffectData* e = m_Effects; e; e = e->next) ++effects;
  ZelLogPrint(kZelLogUnit, kZelLogInfo, "ParticleMan: %u effects, %u emitter definitions\n", effects,
              static_cast<uint32_t>(m_NumDefinitions));
}

bool ParticleMan::LoadFromArchive() {
  IXSerializable* root = nullptr;
  const XString path = InFolder(kArchiveName);
  if (ZelLoadObjectFile(path.c_str(), &root, XParticleEmitterList::StaticClass()) < 0 || !root) {
    // Opened only to tell an absent archive, which is normal and silent, from one that exists but
    // cannot be loaded, which is logged.
    XFile file;
    if (file.Open(path.c_str(), kXStorageRead) >= 0)
      ZelLogPrint(kZelLogUnit, kZelLogWarning, "ParticleMan: %s cannot be read; the definitions come from the layer files\n",
                  path.c_str());
    return false;
  }
  ZelPtr<XParticleEmitterList> list;
  list.Attach(static_cast<XParticleEmitterList*>(root));
  ReleaseDefinitions();
  uint32_t count = list->GetCount();
  if (count > kMaxDefinitions) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "ParticleMan: %s holds %u emitter definitions; the first %u are used\n",
                kArchiveName, count, kMaxDefinitions);
    // The cap keeps the copy inside m_Definitions and lets the count, at most 156, fit the uint8_t
    // m_NumDefinitions.
    count = kMaxDefinitions;
  }
  for (uint32_t j = 0; j < count; ++j) {
    m_Definitions[j] = list->GetAt(j);
    // A null entry keeps its slot so that indexes follow the archive's order. Its hash of 0 cannot
    // match by accident, since FindDefinition tests the pointer first.
    m_DefinitionHashes[j] = m_Definitions[j] ? HashName(m_Definitions[j]->GetName().c_str()) : 0;
  }
  m_NumDefinitions = static_cast<uint8_t>(count);
  // Set here and not just from the return value in LoadEffects: BuildEffects below already needs
  // it, because FindDefinition picks its key by it.
  m_ArchiveMode = true;
  ReadEffectList();
  BuildEffects();
  return true;
}

void ParticleMan::LoadFromFiles() {
  ReleaseDefinitions();
  m_ArchiveMode = false;
  ReadEffectList();
  BuildEffects();
}

void ParticleMan::ReadEffectList() {
  // Old names go first, so a list that cannot be read leaves no effects instead of the previous
  // ones.
  for (XString& name : m_EffectFiles) name = XString();
  m_NumEffectFiles = 0;
  std::string text;
  if (ReadFolderFile(XString(kListName), text) < 0) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "ParticleMan: %s%s cannot be read: no particle effects\n", kFolder,
                kListName);
    return;
  }
  m_NumEffectFiles = ParseEffectList(text, m_EffectFiles);
}

uint32_t ParticleMan::ParseEffectList(const std::string& text, XString (&names)[kMaxEffects]) {
  uint32_t count = 0;
  ForEachLine(text, [&](std::string_view line) {
    // ".txt" may stand anywhere in the line. A carriage return stays in the name and makes
    // IsPlainFileName refuse it, so list lines must end in a bare line feed.
    if (IsComment(line) || line.find(".txt") == std::string_view::npos) return true;
    const XString name(line.data(), static_cast<uint32_t>(line.size()));
    if (!IsPlainFileName(name.c_str())) {
      ZelLogPrint(kZelLogUnit, kZelLogWarning, "ParticleMan: %s names \"%s\", which is not a plain file name\n",
                  kListName, name.c_str());
      return true;
    }
    names[count++] = name;
    // Storing the 56th name makes count 56 and ends the walk, so names[56] is never written;
    // further lines are dropped without a message. Refused names take no slot.
    return count < kMaxEffects;
  });
  return count;
}

bool ParticleMan::ReadEffectFile(const XString& name) {
  // ParseEffectFile leaves unused slots alone and BuildEffects looks at all ten, so without this
  // reset layers of the previous effect would leak into this one.
  for (uint32_t k = 0; k < kMaxLayers; ++k) {
    m_LayerFiles[k] = XString();
    m_LayerDelays[k] = 0;
  }
  m_LayerCount = 0;
  std::string text;
  if (ReadFolderFile(name, text) < 0) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "ParticleMan: the effect file %s%s cannot be read\n", kFolder,
                name.c_str());
    return false;
  }
  m_LayerCount = ParseEffectFile(text, m_LayerFiles, m_LayerDelays);
  return true;
}

// "File = a.xml", "Delay = 0.5", "File = b.xml", "Delay = 1" give two layers with delays 500 and
// 1000. A second file line before the delay replaces the first; a delay line with no file line
// still uses up a slot, with an empty name.
uint32_t ParticleMan::ParseEffectFile(const std::string& text, XString (&files)[kMaxLayers],
                                      uint32_t (&delays)[kMaxLayers]) {
  uint32_t count = 0;
  const size_t fileKey = std::string_view(kFileKey).size();
  const size_t delayKey = std::string_view(kDelayKey).size();
  ForEachLine(text, [&](std::string_view line) {
    if (IsComment(line)) return true;
    // After ten finished layers the walk stops at the next line that is not a comment, before
    // files[10] could be written.
    if (count >= kMaxLayers) return false;
    if (line.find(kFileKey) != std::string_view::npos) {
      // The value is cut by the key's length from the start of the line, so the key belongs in the
      // first column.
      const std::string_view rest = line.size() > fileKey ? line.substr(fileKey) : std::string_view();
      files[count] = XString(rest.data(), static_cast<uint32_t>(rest.size()));
    } else if (line.find(kNameKey) != std::string_view::npos) {
      // Names the layer for the tools; nothing here reads it.
    } else if (line.find(kDelayKey) != std::string_view::npos) {
      delays[count] = DelayMs(line.size() > delayKey ? line.substr(delayKey) : std::string_view());
      ++count;
    }
    return true;
  });
  return count;
}

void ParticleMan::BuildEffects() {
  for (uint32_t i = 0; i < m_NumEffectFiles; ++i) {
    const XString& file = m_EffectFiles[i];
    // An effect whose file cannot be read gets no record at all, so FindEffect does not find it by
    // that listing.
    if (!ReadEffectFile(file)) continue;
    auto* effect = new EffectData();
    effect->name = WithoutExtension(file);
    effect->hash = HashName(effect->name.c_str());
    for (uint32_t k = 0; k < kMaxLayers; ++k) {
      // Empty and refused layers keep the defaults of EffectData; slot k stays layer k of the
      // file, with no closing up of gaps.
      if (m_LayerFiles[k].IsEmpty()) continue;
      if (!IsPlainFileName(m_LayerFiles[k].c_str())) {
        ZelLogPrint(kZelLogUnit, kZelLogWarning, "ParticleMan: %s: layer %u names \"%s\", which is not a plain file name\n",
                    file.c_str(), k, m_LayerFiles[k].c_str());
        continue;
      }
      effect->definitions[k] = FindDefinition(m_LayerFiles[k]);
      effect->delays[k] = m_LayerDelays[k];
    }
    effect->next = m_Effects;
    m_Effects = effect;
  }
}

uint8_t ParticleMan::FindDefinition(const XString& layerFile) {
  // In archive mode a layer names a definition by its Name (the file name less its
  // extension); in file mode by the file it is loaded from.
  const XString key = m_ArchiveMode ? WithoutExtension(layerFile) : layerFile;
  const uint32_t hash = HashName(key.c_str());
  for (uint32_t j = 0; j < m_NumDefinitions; ++j)
    if (m_Definitions[j] && m_DefinitionHashes[j] == hash) return static_cast<uint8_t>(j);
  // The archive is complete by now, so a miss is final; in file mode a miss means the file has not
  // been loaded yet.
  if (m_ArchiveMode) return EffectData::kNoLayer;
  return LoadDefinitionFile(layerFile, hash);
}

uint8_t ParticleMan::LoadDefinitionFile(const XString& layerFile, uint32_t hash) {
  // A file that failed once is not tried again, so several effects sharing it cost one attempt and
  // at most one message.
  if (std::find(m_Unloadable.begin(), m_Unloadable.end(), hash) != m_Unloadable.end()) return EffectData::kNoLayer;
  if (m_NumDefinitions >= kMaxDefinitions) {
    if (!m_FullReported)
      ZelLogPrint(kZelLogUnit, kZelLogWarning, "ParticleMan: more than %u emitter definitions; %s and later layers get none\n",
                  kMaxDefinitions, layerFile.c_str());
    m_FullReported = true;
    return EffectData::kNoLayer;
  }
  const XString path = InFolder(layerFile.c_str());
  XFile file;
  if (file.OpenConfined(path.c_str(), kXStorageRead) < 0) {
    // Definitions are authored apart from the effects; a layer whose file is not there yet
    // shows nothing.
    m_Unloadable.push_back(hash);
    return EffectData::kNoLayer;
  }
  IXSerializable* root = nullptr;
  if (ZelReadXmlObjectStream(file.GetStream(), &root, XParticleEmitter::StaticClass()) < 0 || !root) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "ParticleMan: %s is not an emitter definition\n", path.c_str());
    m_Unloadable.push_back(hash);
    return EffectData::kNoLayer;
  }
  // The slot is taken only after the object has been read, so a failure leaves no hole in the
  // table. Storing the caller's hash lets the next layer naming this file reuse the slot.
  const uint8_t index = m_NumDefinitions++;
  m_Definitions[index].Attach(static_cast<XParticleEmitter*>(root));
  m_DefinitionHashes[index] = hash;
  return index;
}
