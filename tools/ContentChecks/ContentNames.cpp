/*
 * Fills a NameSet from three sources: the tables compiled into the game, the theme files and
 * packed class file of a runtime tree, and the text lists a caller passes in. ReadThemes comes
 * first, because both ReadNameList and AddCodeNames expand their entries over the themes it
 * returns. The adders append to the shared set without looking for duplicates, so running one
 * twice doubles its entries. Entries that cannot be read or matched become messages in set.errors,
 * and the work goes on with the rest where it can. In a name list, a phase line must stand above
 * the entries that use that phase.
 */
#include "ContentNames.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "ContentGate.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "VunksVUD/Ui/FrontEndGraphics.h"
#include "VunksVUD/Vunks/Q7_VunkControl.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkClassMan.h"
#include "VunksVUD/Weapons/WeaponData.h"
#include "Xrm/XBaseResourceDescriptor.h"

namespace ContentChecks {

namespace {

// Read in both directions: ParseResourceType goes from word to type and ResourceTypeWord from type
// to word. The second returns the first row that matches, so a second word for an existing type
// would parse but would not appear in messages.
constexpr struct {
  const char* word;
  uint32_t type;
} kTypeWords[] = {{"bitmap", kResourceTypeBitmap}, {"mesh", kResourceTypeMesh},
                  {"custom", kResourceTypeCustom}, {"sprite", kResourceTypeSpriteSet},
                  {"particle", kResourceTypeParticleSet}, {"text", kResourceTypeText},
                  {"null", kResourceTypeNull}, {"any", kAnyResourceType}};

// The suffixes of the per-class meshes of a name (accessories, class-held weapons).
constexpr const char* kClassSuffixes[4] = {"_SD", "_SC", "_SI", "_HV"};
// Bounds the class index passed to VunkClassMan::GetClassName, and is also the least number of
// widths and heights AddCreatureSizes accepts from the class file.
constexpr uint32_t kNumClasses = 4;

// What a weapon record asks of the creature: its animations, played on every class mesh.
void AddClassClips(NameSet& set, const std::vector<std::string>& clips, const std::string& origin,
                   const char* phase = "game") {
  // One request per class mesh, with the same clips in all of them: four clip names of which one
  // is empty give four requests of three clips.
  for (uint32_t c = 0; c < kNumClasses; ++c) {
    NameRequest r;
    r.phase = phase;
    r.type = kResourceTypeMesh;
    r.name = VunkClassMan::GetClassName(c);
    r.origin = origin;
    for (const std::string& clip : clips)
      if (!clip.empty()) r.parts.push_back({PartForm::kClip, clip});
    // With nothing but empty clip names there is nothing to look up on the class mesh, so no
    // request is made. Callers can therefore pass a record's animation fields unfiltered.
    if (!r.parts.empty()) set.resources.push_back(std::move(r));
  }
}

// Asks for the mesh alone, without clips or nodes. An empty name means the record has no such mesh
// and adds nothing, which spares the callers a test per field.
void AddMesh(NameSet& set, const std::string& name, const std::string& origin, const char* phase = "game") {
  if (name.empty()) return;
  NameRequest r;
  r.phase = phase;
  r.type = kResourceTypeMesh;
  r.name = name;
  r.origin = origin;
  set.resources.push_back(std::move(r));
}

// Asks for the meshes of a weapon and for the clips its record has the creature play. The parts
// looked up on the held mesh itself come from AddHeldMeshParts, so a held mesh is requested by
// both under different origins.
void AddWeapons(NameSet& set) {
  for (uint32_t id = 0; id < kNumWeaponIds; ++id) {
    WeaponData record;
    record.SetDefaults(static_cast<int32_t>(id));
    const WeaponData::WeaponResourcesData_t& res = record.Resources;
    // An id whose default record has no name is taken as no weapon, and the rest of its record is
    // not looked at.
    if (res.sName.IsEmpty()) continue;
    const std::string origin = std::string("weapon ") + res.sName.c_str();
    const std::string held = res.sHeldMesh.c_str();
    if (record.bClassHeldMesh) {
      // The suffix is added only to a name that is there. Without this test an empty held mesh
      // would turn into "_SD", which AddMesh would no longer recognise as empty.
      for (const char* suffix : kClassSuffixes) AddMesh(set, held.empty() ? held : held + suffix, origin);
    } else {
      AddMesh(set, held, origin);
    }
    AddMesh(set, res.sRoundMesh.c_str(), origin);
    AddMesh(set, res.sSubroundMesh.c_str(), origin);
    AddClassClips(set, {res.sDrawAnim.c_str(), res.sAimAnim.c_str(), res.sHoldAnim.c_str(), res.sFireAnim.c_str()},
                  origin);
  }
}

// The body clips the utilities play on every class mesh (their draw, hold and aim).
void AddUtilityBodyClips(NameSet& set) {
  // Goes through every weapon id, not just utilities. An id whose slots give only empty names ends
  // up with no request, since AddClassClips drops them.
  for (uint32_t id = 0; id < kNumWeaponIds; ++id) {
    std::vector<std::string> clips;
    for (uint32_t slot = 0; slot < Vunk::kUtilityBodySlots; ++slot)
      clips.emplace_back(Vunk::GetUtilityBodyAnimName(static_cast<int32_t>(id), slot));
    WeaponData record;
    record.SetDefaults(static_cast<int32_t>(id));
    // Ids with a nameless record are kept here, unlike in AddWeapons, so the origin falls back to
    // the number, as in "utility 12".
    const std::string name = record.Resources.sName.IsEmpty() ? std::to_string(id) : record.Resources.sName.c_str();
    AddClassClips(set, clips, "utility " + name);
  }
}

// What the held weapon asks of its own mesh (Weapon::SetUpHeldModel): the record's draw, aim and
// hold clips, the fire clips of the three weapons that play one, and the hands the holder's skin
// colour paints (Vunk::AttachHands); the electromagnet is held in its blue look as well.
void AddHeldMeshParts(NameSet& set) {
  for (uint32_t id = 0; id < kNumWeaponIds; ++id) {
    WeaponData record;
    record.SetDefaults(static_cast<int32_t>(id));
    const WeaponData::WeaponResourcesData_t& res = record.Resources;
    const std::string held = res.sHeldMesh.c_str();
    // Both tests are needed: without a held mesh the hand nodes below would still be added, and
    // the request would ask for them on a mesh with no name.
    if (res.sName.IsEmpty() || held.empty()) continue;
    NameRequest r;
    r.phase = "game";
    r.type = kResourceTypeMesh;
    r.origin = std::string("held weapon ") + res.sName.c_str();
    for (const char* clip : {res.sDrawAnim.c_str(), res.sAimAnim.c_str(), res.sHoldAnim.c_str()})
      if (*clip) r.parts.push_back({PartForm::kClip, clip});
    if (id == kWeaponBlowTorch) r.parts.push_back({PartForm::kClip, "FireBlowtorch"});
    if (id == kWeaponDragonBall) r.parts.push_back({PartForm::kClip, "FireDragonball"});
    if (id == kWeaponBaseballBat) r.parts.push_back({PartForm::kClip, "FireBaseballBat"});
    // The hands are found by name as cut-out nodes, not by path, hence kPaperNode. They are asked
    // of every held mesh, so a request here has at least two parts even if the record names no
    // clip.
    for (const char* hand : {"Hand1", "Hand2"}) r.parts.push_back({PartForm::kPaperNode, hand});
    std::vector<std::string> names;
    if (record.bClassHeldMesh) {
      for (const char* suffix : kClassSuffixes) names.push_back(held + suffix);
    } else {
      names.push_back(held);
    }
    // Added to the names rather than put in their place, so the blue look must have the same clips
    // and hands as the record's own mesh.
    if (id == kWeaponElectromagnet) names.emplace_back("BlueMagnetHeld");
    for (const std::string& name : names) {
      r.name = name;
      // Copied, not moved: the next name reuses the same parts and origin, and a moved-from
      // request would lose them.
      set.resources.push_back(r);
    }
  }
}

// A round that lies on the land, drawn by the meshes named (the record's round mesh when none
// is): its collision circle is its record's.
void AddRoundSize(NameSet& set, int32_t weapon, std::vector<std::string> meshes) {
  WeaponData record;
  record.SetDefaults(weapon);
  // The record's mesh is a fallback for an empty list. If the record names none either, the list
  // stays empty and no rule is added.
  if (meshes.empty() && !record.Resources.sRoundMesh.IsEmpty()) meshes.emplace_back(record.Resources.sRoundMesh.c_str());
  // Written as a negated comparison so that a radius that is not a number is turned away together
  // with zero and negative ones. A circle of no size gives nothing to compare a mesh with.
  if (!(record.Round.fCollisionRadius > 0.0f)) return;
  for (const std::string& mesh : meshes) {
    SizeRule rule;
    rule.mesh = mesh;
    rule.shape = SizeRule::Shape::kCircle;
    rule.radius = record.Round.fCollisionRadius;
    rule.origin = std::string("weapon ") + record.Resources.sName.c_str();
    set.sizes.push_back(std::move(rule));
  }
}

// The mine that lies on the land; mines the land is given are drawn at scale 1 (a creature's own
// at its class's scale). The electromagnet set down shows one of four looks (ElectromagnetRound).
void AddMineSize(NameSet& set) {
  AddRoundSize(set, kWeaponMine, {});
  // Four looks give four rules with the same radius, so all of them are held to the one collision
  // circle of the record.
  AddRoundSize(set, kWeaponElectromagnet, {"MagnetRed", "MagnetBlue", "MagnetDamagedRed", "MagnetDamagedBlue"});
}

// Adds three groups of clips, all on the class meshes: the body animations and victory dances for
// the match, and the preview clips for both phases. Separate origins let a message tell which
// table asked.
void AddCreature(NameSet& set) {
  std::vector<std::string> clips;
  for (uint32_t a = 0; a < Vunk::kNumAnims; ++a) clips.emplace_back(Vunk::GetAnimName(a));
  AddClassClips(set, clips, "creature animations");
  std::vector<std::string> dances;
  for (int32_t d = 0; d < GetVictoryDanceCount(); ++d) dances.emplace_back(GetVictoryDanceName(d).c_str());
  AddClassClips(set, dances, "victory dances");
  // The creature previews' idle and celebration clips, in the front end and over a match.
  std::vector<std::string> idles;
  for (uint32_t row = 0; row < Q7_VunkControl::kNumRows; ++row) {
    const std::string name = Q7_VunkControl::GetAnimationRow(row).name;
    // Several rows may share an animation; listing it once keeps a missing clip from being
    // reported again for every row that uses it. The search is linear and keeps the order of the
    // rows.
    if (std::find(idles.begin(), idles.end(), name) == idles.end()) idles.push_back(name);
  }
  for (const char* phase : {"frontend", "game"}) AddClassClips(set, idles, "creature preview animations", phase);
}

void AddAccessories(NameSet& set) {
  struct Slot {
    CustomisationKind kind;
    const char* table;
    int32_t (*count)();
    XString (*name)(uint32_t);
  };
  // The three catalogues differ only in their count and name functions, so one loop serves them
  // all. A further accessory kind needs a row here and the same per-class mesh names.
  const Slot slots[] = {{kCustomisationHats, "Hats", &GetHatCount, &GetHatName},
                        {kCustomisationGlasses, "Glasses", &GetGlassesCount, &GetGlassesName},
                        {kCustomisationMoustaches, "Moustaches", &GetMoustacheCount, &GetMoustacheName}};
  for (const Slot& slot : slots) {
    for (int32_t i = 0; i < slot.count(); ++i) {
      const XString name = slot.name(static_cast<uint32_t>(i));
      // Row 0 of each accessory table is no item: nothing is worn or drawn for it.
      if (name.IsEmpty()) continue;
      const std::string item = name.c_str();
      const std::string origin = std::string("customisation ") + slot.table + " " + item;
      // Worn by the front end's creature previews and by a match's creatures alike.
      for (const char* phase : {"frontend", "game"})
        for (const char* suffix : kClassSuffixes) AddMesh(set, item + suffix, origin, phase);
      // The picture is asked for once per item, while the loops above ask for eight meshes: two
      // phases times four class suffixes.
      set.files.push_back({GetAccessoryPicturePath(slot.kind, name).c_str(), origin});
    }
  }
}

// Turns a theme definition into one file, a mesh request per named mesh with its clips and
// locators, and a request per emitter that names a resource. The requests carry the theme and its
// bundle, so they are asked while that bundle is loaded.
void AddThemes(const std::vector<ThemeMan::ThemeInfo>& themes, NameSet& set) {
  for (const ThemeMan::ThemeInfo& t : themes) {
    const std::string origin = std::string("theme ") + t.name;
    set.files.push_back({t.filePath.c_str(), origin});
    // Gathers the locators of all the theme's named meshes before the emitters are looked at,
    // because an emitter may sit on a locator of any of them.
    std::vector<std::string> locators;
    // The counts come from the parsed definition, and the second bound keeps the index inside the
    // fixed arrays should a count be larger. The loops over animations, locators and emitters do
    // the same.
    for (uint32_t m = 0; m < t.meshCount && m < ThemeMan::kMaxMeshes; ++m) {
      const ThemeMan::MeshInfo& mesh = t.meshes[m];
      if (mesh.name.IsEmpty()) {
        set.errors.push_back(origin + ": a mesh without a name");
        continue;
      }
      NameRequest r;
      r.phase = "game";
      r.type = kResourceTypeMesh;
      r.name = mesh.name.c_str();
      r.theme = t.name;
      r.themeBundle = t.filePath.c_str();
      r.origin = origin;
      for (uint32_t a = 0; a < mesh.animationCount && a < ThemeMan::kMaxAnimations; ++a)
        r.parts.push_back({PartForm::kClip, mesh.animations[a].name.c_str()});
      for (uint32_t l = 0; l < mesh.locatorCount && l < ThemeMan::kMaxLocators; ++l) {
        r.parts.push_back({PartForm::kGraphNode, mesh.locators[l].c_str()});
        locators.emplace_back(mesh.locators[l].c_str());
      }
      set.resources.push_back(std::move(r));
    }
    for (uint32_t e = 0; e < t.emitterCount && e < ThemeMan::kMaxEmitters; ++e) {
      const ThemeMan::EmitterInfo& emitter = t.emitters[e];
      const std::string locator = emitter.locatorName;
      if (emitter.resourceName[0]) {
        // The type is left at its default, kAnyResourceType, because the definition gives only a
        // name for the emitter's resource.
        NameRequest r;
        r.phase = "game";
        r.name = emitter.resourceName;
        r.theme = t.name;
        r.themeBundle = t.filePath.c_str();
        r.origin = origin + " emitter";
        set.resources.push_back(std::move(r));
      }
      // An emitter that names no locator has nothing to be found, so it counts as placed from the
      // start.
      bool placed = locator.empty();
      for (const std::string& l : locators) placed = placed || l == locator;
      if (!placed)
        set.errors.push_back(origin + ": emitter " + emitter.resourceName + " sits at locator " + locator +
                             ", which none of the theme's meshes lists");
    }
  }
}

// The names go into the set's scene and callback lists, not into resources, because they are
// looked for in the bundles' string tables. The count is shared: the second call overwrites it
// before the second loop reads it.
void AddStartUpTables(NameSet& set) {
  uint32_t count = 0;
  const VunksVUDApp::SceneName* scenes = VunksVUDApp::GetSceneNames(count);
  for (uint32_t i = 0; i < count; ++i) set.scenes.emplace_back(scenes[i].name);
  const char* const* creators = VunksVUDApp::GetResourceCreatorNames(count);
  for (uint32_t i = 0; i < count; ++i) set.callbacks.emplace_back(creators[i]);
}

// Splits at any run of white space, so tabs and indentation do no harm and the carriage return of
// a Windows line end does not stick to the last word.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// A number that is the whole word; false for anything else.
bool ReadFloat(const std::string& word, float& value) {
  // After strtof, end points at the first character not used. "1.5" leaves it at the closing zero
  // and passes, "1.5x" leaves it at the x and fails, and a word with no number leaves it at the
  // start. "inf", "nan" and values too large for a float fail the finite test.
  char* end = nullptr;
  value = std::strtof(word.c_str(), &end);
  return !word.empty() && *end == '\0' && std::isfinite(value);
}

// "size <mesh> <half width> <half height> | radius <r> | point <lift> [scale <s>]".
bool ReadSizeRule(const std::vector<std::string>& words, SizeRule& rule) {
  // The word "size", the mesh and two more words make four in every form, as in "size M radius 5"
  // or "size M 3 4"; "scale 2" makes six. On false the rule may be partly filled, so the caller
  // must drop it.
  if (words.size() != 4 && words.size() != 6) return false;
  rule.mesh = words[1];
  if (words.size() == 6 && (words[4] != "scale" || !ReadFloat(words[5], rule.scale) || !(rule.scale > 0.0f)))
    return false;
  if (words[2] == "radius") {
    rule.shape = SizeRule::Shape::kCircle;
    return ReadFloat(words[3], rule.radius) && rule.radius > 0.0f;
  }
  if (words[2] == "point") {
    rule.shape = SizeRule::Shape::kPoint;
    // Zero and negative lifts are accepted, unlike radii and half sizes, because a lift is a
    // height relative to the object's position and not an extent.
    return ReadFloat(words[3], rule.lift);
  }
  return ReadFloat(words[2], rule.halfWidth) && ReadFloat(words[3], rule.halfHeight) && rule.halfWidth > 0.0f &&
         rule.halfHeight > 0.0f;
}

// The search goes on behind the text just put in, so a replacement that itself contains the
// searched text is not replaced again. The searched text must not be empty.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

// The word must match exactly, case included. On false, type keeps the value it had.
bool ParseResourceType(const std::string& word, uint32_t& type) {
  for (const auto& t : kTypeWords) {
    if (word == t.word) {
      type = t.type;
      return true;
    }
  }
  return false;
}

const char* ResourceTypeWord(uint32_t type) {
  for (const auto& t : kTypeWords)
    if (t.type == type) return t.word;
  return "unknown";
}

// The pointer leads into set.phases, so it must not be kept while phases are added: a growing
// vector moves its elements.
const Phase* FindPhase(const NameSet& set, const std::string& name) {
  for (const Phase& p : set.phases)
    if (p.name == name) return &p;
  return nullptr;
}

std::vector<ThemeMan::ThemeInfo> ReadThemes(const std::string& runtimeTree) {
  std::vector<ThemeMan::ThemeInfo> themes;
  for (uint32_t number = 1; number <= 999; ++number) {
    char name[64];
    std::snprintf(name, sizeof name, "%sTheme%03u.tdef", ThemeMan::kThemeFolder, number);
    std::ifstream in(TreeFile(runtimeTree, name), std::ios::binary);
    // The first gap ends the list: with files 001, 002 and 004 present, two themes are returned.
    // An empty file ends it in the same way below.
    if (!in) break;
    std::ostringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    if (s.empty()) break;
    ThemeMan::ThemeInfo info;
    ThemeMan::ParseTheme(info, s.data(), static_cast<uint32_t>(s.size()));
    themes.push_back(info);
  }
  return themes;
}

void ReadNameList(const std::string& text, const std::string& origin, const std::vector<ThemeMan::ThemeInfo>& themes,
                  NameSet& set) {
  std::istringstream in(text);
  uint32_t number = 0;
  for (std::string line; std::getline(in, line);) {
    // Counts every line, blank and comment lines too, so that the number in a message is the one
    // an editor shows.
    ++number;
    const std::string where = origin + ":" + std::to_string(number);
    const std::vector<std::string> words = Words(line);
    if (words.empty() || words[0][0] == '#') continue;
    if (words[0] == "phase") {
      if (words.size() < 3) {
        set.errors.push_back(where + ": a phase names its bundles");
        continue;
      }
      Phase* phase = nullptr;
      for (Phase& p : set.phases)
        if (p.name == words[1]) phase = &p;
      if (!phase) {
        set.phases.push_back({words[1], {}});
        phase = &set.phases.back();
      }
      // Bundles are appended in the order of the lines, which lets a phase be spread over several
      // lines. Names are not compared, so a bundle listed twice is held twice.
      phase->bundles.insert(phase->bundles.end(), words.begin() + 2, words.end());
      continue;
    }
    if (words[0] == "size") {
      SizeRule rule;
      if (!ReadSizeRule(words, rule)) {
        set.errors.push_back(where + ": a size line names a mesh and two positive half sizes, \"radius <r>\" or "
                                     "\"point <lift>\", then perhaps \"scale <s>\"");
        continue;
      }
      rule.origin = where;
      set.sizes.push_back(std::move(rule));
      continue;
    }
    if (words[0] == "file") {
      // The rest of the line: a path may hold spaces ("Streamed Resources").
      if (words.size() < 2) {
        set.errors.push_back(where + ": a file line names one path");
        continue;
      }
      // The line was split at white space, so the path is put together again with single spaces; a
      // wider gap inside it shrinks to one.
      std::string path = words[1];
      for (size_t i = 2; i < words.size(); ++i) path += " " + words[i];
      set.files.push_back({path, where});
      continue;
    }
    if (words.size() < 3) {
      set.errors.push_back(where + ": expected <phase> <type> <name>");
      continue;
    }
    std::string phase = words[0];
    std::string kind;
    // Splits "game:water" into the phase "game" and the kind "water". This must come before the
    // FindPhase test, which knows the phase by its bare name.
    if (const size_t colon = phase.find(':'); colon != std::string::npos) {
      kind = phase.substr(colon + 1);
      phase.resize(colon);
      if (kind != "water" && kind != "lava") {
        set.errors.push_back(where + ": unknown theme kind " + kind);
        continue;
      }
    }
    NameRequest r;
    r.phase = phase;
    r.name = words[2];
    r.origin = where;
    // The phase must already be in the set, so a phase line further down does not help an entry
    // above it.
    if (!FindPhase(set, phase)) {
      set.errors.push_back(where + ": unknown phase " + phase);
      continue;
    }
    if (!ParseResourceType(words[1], r.type)) {
      set.errors.push_back(where + ": unknown type " + words[1]);
      continue;
    }
    bool ok = true;
    for (size_t i = 3; i < words.size(); ++i) {
      const std::string& w = words[i];
      // Splits at the first colon, so a name may hold further ones: "node:a:b" asks for the node
      // "a:b". A word without a colon gives two empty strings and is refused below.
      const size_t colon = w.find(':');
      const std::string form = colon == std::string::npos ? "" : w.substr(0, colon);
      const std::string part = colon == std::string::npos ? "" : w.substr(colon + 1);
      if (part.empty() || (form != "clip" && form != "node" && form != "paper")) {
        set.errors.push_back(where + ": expected clip:, node: or paper: before a name, got " + w);
        ok = false;
        break;
      }
      r.parts.push_back({form == "clip" ? PartForm::kClip : form == "node" ? PartForm::kGraphNode : PartForm::kPaperNode,
                         part});
    }
    // One bad part drops the whole entry, so that no half-read request gets checked.
    if (!ok) continue;
    // An entry is made per theme if its name holds "{Theme}" or its phase has a kind. "game:lava
    // mesh Rock" therefore asks for the same Rock once for every lava theme, and with no such
    // theme it adds nothing.
    if (r.name.find("{Theme}") == std::string::npos && kind.empty()) {
      set.resources.push_back(std::move(r));
      continue;
    }
    for (const ThemeMan::ThemeInfo& t : themes) {
      if ((kind == "lava" && !t.lava) || (kind == "water" && t.lava)) continue;
      // Copied for each theme, since r.name must keep its "{Theme}" mark for the next one.
      NameRequest each = r;
      each.name = Replace(r.name, "{Theme}", t.name);
      each.theme = t.name;
      each.themeBundle = t.filePath.c_str();
      set.resources.push_back(std::move(each));
    }
  }
}

bool AddCreatureSizes(const std::string& runtimeTree, NameSet& set) {
  // The packed file: a u32 count, count pairs of u32 offset and size (offsets from the end of
  // the table), then the files' bytes.
  const std::string path = TreeFile(runtimeTree, "common:/AllTxtFiles.bin");
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const std::string data = bytes.str();
  // Copies the bytes because an offset in the data need not be aligned for a direct read. It does
  // no range check, so callers must have compared the data size first, and the value is taken in
  // the byte order of the machine running the check.
  const auto u32 = [&](size_t at) {
    uint32_t v = 0;
    std::memcpy(&v, data.data() + at, 4);
    return v;
  };
  const uint32_t entry = static_cast<uint32_t>(VunkClassMan::kClassFile);
  // A file that could not be opened gives empty data, so the count is 0 and the test below reports
  // it as having no class file.
  const uint32_t count = data.size() >= 4 ? u32(0) : 0;
  // The table's size and so the start of the file bytes: a count of 3 gives 4 + 3 * 8 = 28.
  const size_t table = 4 + size_t{count} * 8;
  if (entry >= count || data.size() < table) {
    set.errors.push_back(path + ": no class file (entry " + std::to_string(entry) + ")");
    return false;
  }
  // Entry 1, for example, has its offset at byte 12 and its size at byte 16. Both are widened to
  // 64 bits so that the sum in the next test cannot wrap round and pass.
  const uint64_t offset = u32(4 + size_t{entry} * 8), size = u32(8 + size_t{entry} * 8);
  if (table + offset + size > data.size()) {
    set.errors.push_back(path + ": the class file's entry runs past the end");
    return false;
  }
  // The class file's lines "<key> = <value>", each key once per class in class order (the
  // game's parser service is not running here, so the two keys are read as the file holds them).
  const std::string file = data.substr(table + offset, size);
  // Collects the values of one key in file order, so the position in the result is the class
  // index. The key must start the line and be followed by " = " exactly; strtof then stops at
  // whatever follows the number.
  const auto values = [&](uint32_t param) {
    std::vector<float> out;
    const std::string key = std::string(VunkClassMan::GetParamKey(param)) + " = ";
    std::istringstream lines(file);
    for (std::string line; std::getline(lines, line);)
      if (line.rfind(key, 0) == 0) out.push_back(std::strtof(line.c_str() + key.size(), nullptr));
    return out;
  };
  const std::vector<float> widths = values(VunkClassMan::kCollisionWidth);
  const std::vector<float> heights = values(VunkClassMan::kCollisionHeight);
  // Tested before any rule is made, so a short file leaves no rules for just some of the classes.
  // Values beyond the fourth are ignored.
  if (widths.size() < kNumClasses || heights.size() < kNumClasses) {
    set.errors.push_back(path + ": the class file does not give every class its collision size");
    return false;
  }
  for (uint32_t c = 0; c < kNumClasses; ++c) {
    SizeRule rule;
    rule.mesh = VunkClassMan::GetClassName(c);
    rule.halfWidth = widths[c];
    rule.halfHeight = heights[c];
    // In a match the body is drawn at the creature's draw scale whatever the class (its size
    // scale is 1 until a card changes it).
    rule.scale = Vunk::kDrawScale;
    rule.origin = "VunkClass.txt";
    set.sizes.push_back(std::move(rule));
  }
  return true;
}

// The order of these calls sets only the order of the entries; none of them reads what another has
// added. The size rules are left to AddCodeSizes, which needs the runtime tree.
void AddCodeNames(const std::vector<ThemeMan::ThemeInfo>& themes, NameSet& set) {
  AddWeapons(set);
  AddHeldMeshParts(set);
  AddCreature(set);
  AddUtilityBodyClips(set);
  AddAccessories(set);
  AddThemes(themes, set);
  AddStartUpTables(set);
}

void AddFrontEndGraphics(const std::string& undrawnList, const std::string& origin, NameSet& set) {
  std::set<std::string> undrawn;
  std::istringstream lines(undrawnList);
  uint32_t number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    std::istringstream words(line);
    std::string name;
    if (!(words >> name) || name[0] == '#') continue;
    // A result of 0 is taken as no such row, except for the one identifier that is let through by
    // name. An unknown identifier is reported but still put in the set, where it matches no row.
    if (FindFrontEndGraphicId(name.c_str()) == 0 && name != "kGraphicID_WIP")
      set.errors.push_back(origin + ":" + std::to_string(number) + ": " + name + " is no row of the graphic table");
    undrawn.insert(name);
  }
  for (int32_t id = 0; id < kNumFrontEndGraphics; ++id) {
    const FrontEndGraphic* g = PeekFrontEndGraphic(id);
    if (undrawn.count(g->name)) continue;
    const std::string asker = std::string("front-end graphic ") + g->name;
    // A row without a resource name is a streamed picture: its files are asked for by path, each
    // path that is set getting ".zel" added. A row with neither path adds nothing.
    if (!g->resourceName) {
      // The engine opens a streamed picture's image archive first.
      if (g->filePath) set.files.push_back({std::string(g->filePath) + ".zel", asker});
      if (g->largeScreenFilePath) set.files.push_back({std::string(g->largeScreenFilePath) + ".zel", asker});
      continue;
    }
    NameRequest r;
    r.phase = "frontend";
    r.name = g->resourceName;
    r.origin = asker;
    if (g->kind == FrontEndGraphic::kMesh) {
      r.type = kResourceTypeMesh;
      for (const char* clip : g->animNames)
        if (clip && *clip) r.parts.push_back({PartForm::kClip, clip});
    } else if (g->left != -1) {
      // Reached only by an image row whose left edge is not -1, that is, one that shows a
      // rectangle cut from a larger texture. For other images both sizes stay 0, which lets any
      // texture size pass.
      r.textureWidth = static_cast<uint32_t>(g->textureWidth);
      r.textureHeight = static_cast<uint32_t>(g->textureHeight);
    }
    set.resources.push_back(std::move(r));
  }
}

bool AddCodeSizes(const std::string& runtimeTree, NameSet& set) {
  // Done first, so the mine and electromagnet rules are in the set even when the class file cannot
  // be read. The result speaks for the creature sizes alone.
  AddMineSize(set);
  return AddCreatureSizes(runtimeTree, set);
}

}  // namespace ContentChecks
