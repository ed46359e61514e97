/*
 * Turns numbered theme definition texts into a list of ThemeInfo records and finds them again by
 * index or name. LoadThemes reads one file at a time and hands its text to ParseTheme, which walks
 * the lines through a LineReader and gives each section's lines to the matching parse function,
 * where a Value reads what follows the key. The section readers share that one LineReader, so each
 * must leave it on the first line it does not own. AddTheme appends a record built from the
 * caller's data to the same list. The list owns its records until Clear or the destructor deletes
 * them, and each record carries the flag that keeps its resource bundle from being loaded twice.
 */
#include "Landscape/ThemeMan.h"

#include <cctype>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>

#include "VunksVUD/Data/SmallTextFile.h"
#include "VunksVUD/Framework/ParserMan.h"
#include "Xrm/XGraphicalResourceManager.h"

namespace {

// The lines of a theme text, one at a time; a line can be looked at and left for the caller.
class LineReader {
 public:
  LineReader(const char* text, uint32_t length) : m_Text(text), m_Length(static_cast<int32_t>(length)) {
    // A null text or a zero length leaves nothing to read, so the Advance below makes the reader
    // invalid at once.
    m_More = text && length > 0;
    Advance();
  }
  // False at the end of the text or at an empty line (a text that begins with a line end).
  bool Valid() const { return m_Valid && m_Line.GetLength() > 0; }
  // The pointer refers to m_Line, which the next Advance overwrites, so callers must finish with
  // it before advancing.
  const char* Line() const { return m_Line.c_str(); }
  void Advance() {
    // Validity lags one step behind m_More: reading the last line clears m_More, yet that line
    // stays valid until the following Advance.
    m_Valid = m_More;
    if (!m_More) {
      m_Line.AssignText(nullptr);
      return;
    }
    const int32_t after = ParserMan::ReadLine(m_Text + m_Pos, m_Line, m_Length - m_Pos);
    // A negative result marks the line just read as the last; otherwise it is the distance from
    // the old position to the next line.
    if (after < 0)
      m_More = false;
    else
      m_Pos += after;
  }

 private:
  const char* m_Text;
  int32_t m_Length;
  int32_t m_Pos = 0;
  bool m_More = false;
  bool m_Valid = false;
  XString m_Line;
};

bool StartsWith(const char* line, const char* key) { return std::strncmp(line, key, std::strlen(key)) == 0; }

// Section names are compared over the length of the shorter text.
bool SectionMatches(const char* line, const char* name) {
  // For example ":MeshHighSpec" against ":Mesh" compares five characters and matches, so the name
  // with the suffix is caught by the short one too.
  const size_t n = std::min(std::strlen(line), std::strlen(name));
  return std::strncmp(line, name, n) == 0;
}

// One key line's value, read with the parser's tokeniser.
class Value {
 public:
  // The line must already be known to begin with key, because reading starts strlen(key)
  // characters in without checking. The line is not copied and must outlive this object.
  Value(const char* line, const char* key) : m_Line(line), m_Pos(static_cast<uint32_t>(std::strlen(key))) {}
  // A missing value leaves out as it was.
  bool Word(XString& out) {
    XString token;
    ParserMan::NextToken(m_Line, m_Pos, token, '\0');
    if (token.GetLength() == 0) return false;
    out = token;
    return true;
  }
  bool Word(char* out, uint32_t size) {
    XString w;
    if (!Word(w)) return false;
    // Clearing the buffer and copying at most size - 1 characters guarantees a terminator; a
    // longer word is cut. The size must be at least 1.
    std::memset(out, 0, size);
    std::strncpy(out, w.c_str(), size - 1);
    return true;
  }
  bool Int(int32_t& out) {
    XString w;
    if (!Word(w)) return false;
    // Text that is not a number gives 0 and still counts as present; only a missing word returns
    // false.
    out = std::atoi(w.c_str());
    return true;
  }
  bool Flag(bool& out) {
    int32_t v;
    if (!Int(v)) return false;
    // The flag is numeric: "1" gives true and "0" gives false, and a word such as "true" also
    // gives false because atoi turns it into 0.
    out = v != 0;
    return true;
  }
  bool Number(float& out) {
    XString w;
    if (!Word(w)) return false;
    out = static_cast<float>(std::atof(w.c_str()));
    return true;
  }
  // Several numbers: the value's first character is a delimiter and is skipped, then spaces.
  bool Numbers(float* out, uint32_t n) {
    if (m_Line[m_Pos] == '\0') return false;
    // The first character is dropped whatever it is, so "(10 20)" yields 10 first, while a bare
    // "10 20" would yield 0. Number does not do this, so single values are written without a
    // delimiter.
    ++m_Pos;
    while (m_Line[m_Pos] == ' ') ++m_Pos;
    // The buffer holds four values, so n must not exceed 4.
    float values[4] = {};
    for (uint32_t i = 0; i < n; ++i) {
      XString w;
      ParserMan::NextToken(m_Line, m_Pos, w, '\0');
      // Only a missing first number is a failure, and out is then untouched. A later missing one
      // becomes 0, because atof of an empty text is 0.
      if (i == 0 && w.GetLength() == 0) return false;
      values[i] = static_cast<float>(std::atof(w.c_str()));
    }
    for (uint32_t i = 0; i < n; ++i) out[i] = values[i];
    return true;
  }

 private:
  const char* m_Line;
  uint32_t m_Pos;
};

// A file's colour number as a byte: truncated toward zero and wrapped, as the C conversions do
// for values in range; a value beyond int32's range (or not a number) gives 0 rather than
// undefined behaviour.
uint8_t ToByte(float v) {
  if (!(v > -2147483648.0f && v < 2147483648.0f)) return 0;
  // Going through int32 first makes the wrap well defined: 300.7 becomes 300 and then 44, and -1
  // becomes 255.
  return static_cast<uint8_t>(static_cast<int32_t>(v));
}

// Stores the four numbers in file order. On failure out keeps its earlier bytes.
bool ColourBytes(Value& v, uint8_t* out) {
  float f[4];
  if (!v.Numbers(f, 4)) return false;
  for (uint32_t i = 0; i < 4; ++i) out[i] = ToByte(f[i]);
  return true;
}

// Skips comments; stops before a line beginning with ':' or at the end. Calls key for each
// other line, which returns false when the value was missing.
template <class F>
bool ReadSectionBody(LineReader& r, F key) {
  bool ok = true;
  while (r.Valid() && r.Line()[0] != ':') {
    // A failed line marks the whole section bad but reading goes on, so the reader still ends at
    // the next header and the caller can drop the section without losing its place.
    if (r.Line()[0] != '/' && !key(r.Line())) ok = false;
    r.Advance();
  }
  return ok;
}

bool ParseAnimationLine(const char* line, ThemeMan::AnimationInfo& a) {
  if (StartsWith(line, "Name = ")) {
    Value v(line, "Name = ");
    return v.Word(a.name);
  }
  if (StartsWith(line, "EventCode = ")) {
    Value v(line, "EventCode = ");
    return v.Int(a.eventCode);
  }
  if (StartsWith(line, "State = ")) {
    Value v(line, "State = ");
    // The word goes into a local first so that "ALL" can be told from a number; atoi would turn it
    // into state 0.
    XString w;
    // "ALL" (or no value) keeps every state.
    if (v.Word(w) && std::strcmp(w.c_str(), "ALL") != 0) a.state = std::atoi(w.c_str());
    return true;
  }
  if (StartsWith(line, "Interruptible = ")) {
    Value v(line, "Interruptible = ");
    return v.Flag(a.interruptible);
  }
  // An unknown key is ignored and does not spoil the section.
  return true;
}

bool ParseGradientLine(const char* line, ThemeMan::GradientStop& g) {
  if (StartsWith(line, "Position = ")) {
    Value v(line, "Position = ");
    return v.Number(g.position);
  }
  if (StartsWith(line, "Colour = ")) {
    Value v(line, "Colour = ");
    float c[4];
    if (!v.Numbers(c, 4)) return false;
    // The factor is about 1/255, so 255 becomes about 1.0 and 128 about 0.5. Values are not
    // clamped, unlike the emitter colours, which are stored as bytes.
    for (uint32_t i = 0; i < 4; ++i) g.colour[i] = c[i] * 0.00392157f;
    return true;
  }
  return true;
}

// Keys that only differ in their target field are table rows holding a pointer to member, so a new
// field of the same kind needs just a row. Each key includes " = ", so none is a prefix of another
// and the order of the tests does not matter.
bool ParseEmitterLine(const char* line, ThemeMan::EmitterInfo& e) {
  struct NumberKey {
    const char* key;
    float ThemeMan::EmitterInfo::*field;
  };
  static const NumberKey kNumbers[] = {
      {"InitialY = ", &ThemeMan::EmitterInfo::initialY},       {"MaxY = ", &ThemeMan::EmitterInfo::maxY},
      {"Speed = ", &ThemeMan::EmitterInfo::speed},             {"WindSpeed = ", &ThemeMan::EmitterInfo::windSpeed},
      {"EmitRate = ", &ThemeMan::EmitterInfo::emitRate},       {"HalfSize = ", &ThemeMan::EmitterInfo::halfSize},
      {"SizeSpeed = ", &ThemeMan::EmitterInfo::sizeSpeed},     {"ColourSpeed = ", &ThemeMan::EmitterInfo::colourSpeed},
      {"AlphaSpeed = ", &ThemeMan::EmitterInfo::alphaSpeed},   {"Scatter = ", &ThemeMan::EmitterInfo::scatter},
      {"Gravity = ", &ThemeMan::EmitterInfo::gravity},         {"Stoke = ", &ThemeMan::EmitterInfo::stoke},
  };
  struct PairKey {
    const char* key;
    float (ThemeMan::EmitterInfo::*field)[2];
  };
  // Pairs go through Numbers, so in the file they need a leading delimiter, which the rows of
  // kNumbers must not have.
  static const PairKey kPairs[] = {
      {"InitialXMinMax = ", &ThemeMan::EmitterInfo::initialX},
      {"InitialZMinMax = ", &ThemeMan::EmitterInfo::initialZ},
      {"RotationSpeedMinMax = ", &ThemeMan::EmitterInfo::rotationSpeed},
      {"AccelerationMinMax = ", &ThemeMan::EmitterInfo::acceleration},
  };
  struct FlagKey {
    const char* key;
    bool ThemeMan::EmitterInfo::*field;
  };
  static const FlagKey kFlags[] = {{"Warp = ", &ThemeMan::EmitterInfo::warp},
                                   {"Additive = ", &ThemeMan::EmitterInfo::additive},
                                   {"DepthTest = ", &ThemeMan::EmitterInfo::depthTest}};
  if (StartsWith(line, "ResourceName = ")) {
    Value v(line, "ResourceName = ");
    return v.Word(e.resourceName, sizeof e.resourceName);
  }
  if (StartsWith(line, "LocatorName = ")) {
    Value v(line, "LocatorName = ");
    return v.Word(e.locatorName, sizeof e.locatorName);
  }
  if (StartsWith(line, "InitialColour = ")) {
    Value v(line, "InitialColour = ");
    return ColourBytes(v, e.initialColour);
  }
  if (StartsWith(line, "FinalColour = ")) {
    Value v(line, "FinalColour = ");
    return ColourBytes(v, e.finalColour);
  }
  if (StartsWith(line, "Scene = ")) {
    Value v(line, "Scene = ");
    return v.Int(e.scene);
  }
  for (const PairKey& k : kPairs)
    if (StartsWith(line, k.key)) {
      Value v(line, k.key);
      return v.Numbers(e.*k.field, 2);
    }
  for (const NumberKey& k : kNumbers)
    if (StartsWith(line, k.key)) {
      Value v(line, k.key);
      return v.Number(e.*k.field);
    }
  for (const FlagKey& k : kFlags)
    if (StartsWith(line, k.key)) {
      Value v(line, k.key);
      return v.Flag(e.*k.field);
    }
  return true;
}

bool ParseMeshLine(const char* line, ThemeMan::MeshInfo& m) {
  if (StartsWith(line, "Name = ")) {
    Value v(line, "Name = ");
    return v.Word(m.name);
  }
  if (StartsWith(line, "Position = ")) {
    Value v(line, "Position = ");
    return v.Numbers(m.position, 3);
  }
  if (StartsWith(line, "Scale = ")) {
    Value v(line, "Scale = ");
    return v.Number(m.scale);
  }
  return true;
}

// A mesh: its own keys, then nested ":Animation" and ":Locator" sections up to a line
// beginning with ':' that is neither.
bool ParseMesh(LineReader& r, ThemeMan::MeshInfo& m) {
  // Only the mesh's own lines decide the result. A bad nested section is dropped by itself and the
  // mesh is kept.
  bool ok = ReadSectionBody(r, [&](const char* l) { return ParseMeshLine(l, m); });
  while (r.Valid() && r.Line()[0] == ':') {
    if (SectionMatches(r.Line(), ":Animation")) {
      r.Advance();
      ThemeMan::AnimationInfo a;
      const bool good = ReadSectionBody(r, [&](const char* l) { return ParseAnimationLine(l, a); });
      // Sections beyond the array's capacity are still read to their end and then dropped, which
      // keeps the reader in step.
      if (good && m.animationCount < ThemeMan::kMaxAnimations) m.animations[m.animationCount++] = a;
    } else if (SectionMatches(r.Line(), ":Locator")) {
      r.Advance();
      XString name;
      bool named = false;
      const bool good = ReadSectionBody(r, [&](const char* l) {
        if (!StartsWith(l, "Name = ")) return true;
        Value v(l, "Name = ");
        named = v.Word(name);
        return named;
      });
      if (good && m.locatorCount < ThemeMan::kMaxLocators) m.locators[m.locatorCount++] = name;
    } else {
      // The header stays unread in the reader, so ParseTheme sees it next and can start the
      // section it names.
      break;
    }
  }
  return ok;
}

void ParseThemeLine(const char* line, ThemeMan::ThemeInfo& t) {
  // Theme-level values that are missing leave their field unchanged.
  if (StartsWith(line, "Filepath = ")) {
    Value v(line, "Filepath = ");
    v.Word(t.filePath);
  } else if (StartsWith(line, "Name = ")) {
    Value v(line, "Name = ");
    v.Word(t.name, sizeof t.name);
  } else if (StartsWith(line, "DLC = ")) {
    Value v(line, "DLC = ");
    v.Int(t.contentPack);
  } else if (StartsWith(line, "Splash = ")) {
    Value v(line, "Splash = ");
    v.Word(t.splash, sizeof t.splash);
  } else if (StartsWith(line, "Package = ")) {
    Value v(line, "Package = ");
    v.Int(t.package);
  } else if (StartsWith(line, "ObjectPackages = ")) {
    Value v(line, "ObjectPackages = ");
    v.Int(t.objectPackages);
  } else if (StartsWith(line, "UsedInDemo = ")) {
    Value v(line, "UsedInDemo = ");
    // The value is read and discarded; no theme field depends on it.
    int32_t ignored;
    v.Int(ignored);
  } else if (StartsWith(line, "Position = ")) {
    Value v(line, "Position = ");
    v.Numbers(t.position, 3);
  } else if (StartsWith(line, "Scale = ")) {
    Value v(line, "Scale = ");
    v.Number(t.scale);
  } else if (StartsWith(line, "ShadowColour = ")) {
    Value v(line, "ShadowColour = ");
    ColourBytes(v, t.shadowColour);
  } else if (StartsWith(line, "WaterType = ")) {
    Value v(line, "WaterType = ");
    XString w;
    if (v.Word(w)) {
      // The comparison ignores case, so "Lava" and "LAVA" both give 1 and any other word gives 0.
      // The cast to unsigned char is needed because tolower is undefined for negative values other
      // than EOF.
      std::string lower(w.c_str());
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      t.lava = lower == "lava" ? 1u : 0u;
    }
  } else if (StartsWith(line, "LandscapeSeed = ")) {
    Value v(line, "LandscapeSeed = ");
    v.Int(t.landscapeSeed);
  }
}

}  // namespace

ThemeMan::ThemeMan() {
  // The most recently constructed object becomes the shared instance.
  s_Instance = this;
  IThemeList::Register(this);
}

// Deletes the records without unloading bundles; Clear is the method that does both.
ThemeMan::~ThemeMan() {
  for (ThemeInfo* t : m_Themes) delete t;
  m_Themes.clear();
  IThemeList::Unregister(this);
  // Reset only if it still points here, so that destroying an older object does not detach a newer
  // one.
  if (s_Instance == this) s_Instance = nullptr;
}

// Theme-level keys have to come before the first known section, since that section takes every
// plain line up to the next ':' header. Reading ends at the end of the text or at an empty line.
void ThemeMan::ParseTheme(ThemeInfo& t, const char* text, uint32_t length) {
  LineReader r(text, length);
  while (r.Valid()) {
    // The header tests below use this pointer, so each branch calls Advance only after its test is
    // done.
    const char* line = r.Line();
    if (line[0] == '/') {
      r.Advance();
    } else if (line[0] == ':') {
      if (SectionMatches(line, ":Gradient")) {
        r.Advance();
        GradientStop g;
        const bool ok = ReadSectionBody(r, [&](const char* l) { return ParseGradientLine(l, g); });
        if (ok && t.gradientCount < kMaxGradientStops) t.gradient[t.gradientCount++] = g;
      } else if (SectionMatches(line, ":Emitter") || SectionMatches(line, ":EmitterHighSpec")) {
        r.Advance();
        EmitterInfo e;
        const bool ok = ReadSectionBody(r, [&](const char* l) { return ParseEmitterLine(l, e); });
        if (ok && t.emitterCount < kMaxEmitters) t.emitters[t.emitterCount++] = e;
      } else if (SectionMatches(line, ":Mesh") || SectionMatches(line, ":MeshHighSpec")) {
        r.Advance();
        MeshInfo m;
        const bool ok = ParseMesh(r, m);
        if (ok && t.meshCount < kMaxMeshes) t.meshes[t.meshCount++] = m;
      } else if (SectionMatches(line, ":Animation")) {
        // Reached only when the section does not follow a mesh, because ParseMesh takes the
        // animations directly behind it as the mesh's own.
        r.Advance();
        AnimationInfo a;
        const bool ok = ReadSectionBody(r, [&](const char* l) { return ParseAnimationLine(l, a); });
        if (ok && t.animationCount < kMaxAnimations) t.animations[t.animationCount++] = a;
      } else {
        // Only the header is skipped; the lines after it go to ParseThemeLine.
        r.Advance();
      }
    } else {
      ParseThemeLine(line, t);
      r.Advance();
    }
  }
}

// Appends to the list without emptying it, so a second call without Clear adds the same themes
// again. Starting from an empty list, Theme001.tdef gets index 0 and Theme002.tdef index 1.
void ThemeMan::LoadThemes() {
  for (uint32_t number = 1; number <= 999; ++number) {
    XString path;
    path.Format("%sTheme%03u.tdef", kThemeFolder, number);
    uint32_t length = 0;
    const char* text = ReadSmallTextFile(path.c_str(), &length);
    if (length == 0) break;  // numbering stops at the first missing or empty file
    ThemeInfo* info = new ThemeInfo();
    ParseTheme(*info, text, length);
    m_Themes.push_back(info);
  }
  ReleaseSmallTextFile();
}

void ThemeMan::Clear() {
  for (ThemeInfo* t : m_Themes) {
    // Unloading has to come before the delete because it needs the record's filePath. Pointers
    // handed out by GetThemeInfo, GetThemeName and FindThemeByName dangle after this call.
    if (t->bundleLoaded) GrmUnloadBundle(t->filePath.c_str());
    delete t;
  }
  m_Themes.clear();
}

// The list keeps ownership of the record; an index past the end gives null.
const ThemeMan::ThemeInfo* ThemeMan::GetThemeInfo(uint32_t index) const {
  return index < m_Themes.size() ? m_Themes[index] : nullptr;
}

const char* ThemeMan::GetThemeName(uint32_t index) const {
  return index < m_Themes.size() ? m_Themes[index]->name : "";
}

int32_t ThemeMan::GetThemeLandscapeSeed(uint32_t index) const {
  return index < m_Themes.size() ? m_Themes[index]->landscapeSeed : 0;
}

// The match is exact and case-sensitive. With duplicate names the earliest theme wins; a null or
// unknown name gives -1.
int32_t ThemeMan::FindThemeIndex(const char* name) const {
  if (!name) return -1;
  for (size_t i = 0; i < m_Themes.size(); ++i)
    if (std::strcmp(m_Themes[i]->name, name) == 0) return static_cast<int32_t>(i);
  return -1;
}

const ThemeMan::ThemeInfo* ThemeMan::FindThemeByName(const char* name) const {
  const int32_t i = FindThemeIndex(name);
  return i < 0 ? nullptr : m_Themes[static_cast<size_t>(i)];
}

void ThemeMan::LoadThemeBundle(uint32_t index) {
  // The flag makes repeated calls harmless: a second load, or an unload without a load, does
  // nothing.
  if (index >= m_Themes.size() || m_Themes[index]->bundleLoaded) return;
  GrmLoadBundle(m_Themes[index]->filePath.c_str());
  m_Themes[index]->bundleLoaded = true;
}

void ThemeMan::UnloadThemeBundle(uint32_t index) {
  if (index >= m_Themes.size() || !m_Themes[index]->bundleLoaded) return;
  GrmUnloadBundle(m_Themes[index]->filePath.c_str());
  m_Themes[index]->bundleLoaded = false;
}

// Copies everything it is given into a new record owned by the list, so the caller's arrays may go
// away afterwards. A null array counts as empty whatever its count, and counts above the capacity
// are cut to it.
void ThemeMan::AddTheme(const LeadingFields& leading, const MeshInfo* meshes, uint32_t meshCount,
                        const AnimationInfo* animations, uint32_t animationCount, const GradientStop* stops,
                        uint32_t stopCount, const char* filePath, int32_t contentPack) {
  ThemeInfo* t = new ThemeInfo();
  std::memcpy(t->name, leading.name, sizeof t->name);
  // The copy takes the whole array, which may lack a terminator, so the last byte is forced to
  // zero.
  t->name[sizeof t->name - 1] = '\0';
  std::memcpy(t->splash, leading.splash, sizeof t->splash);
  t->splash[sizeof t->splash - 1] = '\0';
  // Copies every slot, also those beyond emitterCount, so leading.emitters must hold kMaxEmitters
  // entries.
  for (uint32_t i = 0; i < kMaxEmitters; ++i) t->emitters[i] = leading.emitters[i];
  std::memcpy(t->shadowColour, leading.shadowColour, sizeof t->shadowColour);
  t->emitterCount = std::min(leading.emitterCount, kMaxEmitters);
  t->package = leading.package;
  t->lava = leading.lava;
  std::memcpy(t->position, leading.position, sizeof t->position);
  t->scale = leading.scale;
  t->objectPackages = leading.objectPackages;
  t->meshCount = meshes ? std::min(meshCount, kMaxMeshes) : 0;
  for (uint32_t i = 0; i < t->meshCount; ++i) t->meshes[i] = meshes[i];
  t->animationCount = animations ? std::min(animationCount, kMaxAnimations) : 0;
  for (uint32_t i = 0; i < t->animationCount; ++i) t->animations[i] = animations[i];
  t->gradientCount = stops ? std::min(stopCount, kMaxGradientStops) : 0;
  for (uint32_t i = 0; i < t->gradientCount; ++i) t->gradient[i] = stops[i];
  t->filePath.AssignText(filePath ? filePath : "");
  t->contentPack = contentPack;
  // Themes added this way have no seed of their own, so GetThemeLandscapeSeed returns 0 for them,
  // the same as for an index out of range.
  t->landscapeSeed = 0;
  t->bundleLoaded = false;
  m_Themes.push_back(t);
}
