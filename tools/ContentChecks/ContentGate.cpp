/*
 * Checks the names the game asks for against the bundles and files of a runtime tree and gathers a
 * line of text for each fault. CheckNames drives it: files and string tables are looked at once,
 * then CheckPhase runs for each phase, bundle set and theme, loading that phase's bundles into the
 * one resource manager passed in, asking for the names, and unloading them. Because the manager is
 * shared, a phase has to leave it as it was, or the next phase could find names in bundles it does
 * not load. Faults go into a collector, so a repeated text is reported once.
 */
#include "ContentGate.h"

#include <cctype>
#include <fstream>
#include <map>
#include <iterator>
#include <set>

#include "VunksVUD/App/VunksVUDApp.h"
#include "XBase/ZelPtr.h"
#include "XCtr/ZelLoadObjectFile.h"
#include "XS/XGraphSet.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshInstance.h"
#include "Xrm/XResourceInstance.h"
#include "Xrm/XSpriteSetDescriptor.h"
#include "Xrm/XBitmapDescriptor.h"

namespace ContentChecks {

namespace {

constexpr const char* kStringTables = "bundles:/BundleStrings.zel";

// False only when the file does not open, which includes the empty path TreeFile gives for a path
// it cannot map. An empty file is true with no bytes.
bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Faults in the order first met, each once.
class Faults {
 public:
  void Add(const std::string& text) {
    if (m_Seen.insert(text).second) m_List.push_back(text);
  }
  // Moves the list out while the seen texts stay, so it is the last call made on a collector.
  std::vector<std::string> Take() { return std::move(m_List); }

 private:
  std::set<std::string> m_Seen;
  std::vector<std::string> m_List;
};

// Stands in for a real creator where only the lookup of the callback's name matters.
ZelResult NoCreator() { return ZEL_OK; }

// A missing or unreadable table file ends the check with one fault, instead of one for every scene
// and callback. The number 0 and the empty creator are just something to set: the result code
// tells whether the name is known.
void CheckStringTables(const NameSet& set, const std::string& tree, XGraphicalResourceManager* grm, Faults& faults) {
  std::vector<uint8_t> bytes;
  if (!ReadFile(TreeFile(tree, kStringTables), bytes)) {
    faults.Add(std::string("bundle string tables ") + kStringTables + ": file missing");
    return;
  }
  if (grm->LoadBundleStringTables(kStringTables, bytes.data(), static_cast<uint32_t>(bytes.size())) < 0) {
    faults.Add(std::string("bundle string tables ") + kStringTables + ": cannot be read");
    return;
  }
  for (const std::string& scene : set.scenes)
    if (grm->SetSceneNumber(scene.c_str(), 0) != ZEL_OK) faults.Add("scene name " + scene + ": not in the string tables");
  for (const std::string& callback : set.callbacks)
    if (grm->SetCallbackFunction(callback.c_str(), XResourceCallback(&NoCreator)) != ZEL_OK)
      faults.Add("resource creator " + callback + ": not in the string tables");
}

// The origin is part of the text, so the same missing name asked from two places stays two faults
// in the collector.
std::string Describe(const NameRequest& r) {
  std::string text = std::string(ResourceTypeWord(r.type)) + " " + r.name;
  if (!r.theme.empty()) text += " (theme " + r.theme + ")";
  return text + " [" + r.origin + "]";
}

// Clips and nodes are looked up on a live instance, so this runs while the phase's bundles are
// still loaded.
void CheckParts(const NameRequest& r, XGraphicalResourceManager* grm, Faults& faults) {
  IXResourceInstance* made = nullptr;
  if (grm->CreateInstance(r.name.c_str(), &made, 0, 0) < 0 || !made) {
    faults.Add(Describe(r) + ": no instance can be made");
    return;
  }
  ZelPtr<IXResourceInstance> held;
  // Takes over the new instance's reference, so every return below releases it before CheckPhase
  // unloads the bundles.
  held.Attach(made);
  // Must come before the cast below, which is unchecked and relies on the type word alone.
  if (made->GetType() != kResourceTypeMesh) {
    faults.Add(Describe(r) + ": clips and nodes asked of a resource that is no mesh");
    return;
  }
  auto* mesh = static_cast<XMeshInstance*>(made);
  for (const MeshPart& p : r.parts) {
    bool found = false;
    const char* what = "clip";
    switch (p.form) {
      case PartForm::kClip: {
        int32_t index = 0;
        found = mesh->GetAnimIndex(p.name.c_str(), &index) == ZEL_OK;
        break;
      }
      case PartForm::kGraphNode:
        what = "graph node";
        found = mesh->FindNode(p.name.c_str()) != nullptr;
        break;
      case PartForm::kPaperNode:
        what = "cut-out node";
        // The result is an index, so 0 is a node found and only a negative value means none.
        found = mesh->FindPaperClipNode(p.name.c_str()) >= 0;
        break;
    }
    if (!found) faults.Add(Describe(r) + ": no " + what + " " + p.name);
  }
}

// An image's texture must be of the size its rectangle is cut from (or, in the large-screen
// set, twice it: the twin bundles), as a sprite set's frame grid or a bitmap's image gives it.
void CheckTextureSize(const NameRequest& r, IXBaseResourceDescriptor* d, uint32_t scale, Faults& faults) {
  uint32_t w = 0, h = 0;
  if (d->GetType() == kResourceTypeSpriteSet) {
    const auto* s = static_cast<XSpriteSetDescriptor*>(d);
    w = static_cast<uint32_t>(s->GetFramesAcross()) * s->GetFrameWidth();
    h = static_cast<uint32_t>(s->GetFramesUp()) * s->GetFrameHeight();
  } else if (d->GetType() == kResourceTypeBitmap) {
    const auto* b = static_cast<XBitmapDescriptor*>(d);
    w = b->GetImageWidth();
    h = b->GetImageHeight();
  } else {
    faults.Add(Describe(r) + ": an image is asked of a " + ResourceTypeWord(d->GetType()));
    return;
  }
  const bool normal = w == r.textureWidth && h == r.textureHeight;
  // With scale 1 this is the same test as the one above. With scale 2, a request for 256 x 128
  // accepts 256 x 128 or 512 x 256, but not 512 x 128: both sides must be of the same size.
  const bool twice = w == r.textureWidth * scale && h == r.textureHeight * scale;
  if (!normal && !twice)
    faults.Add(Describe(r) + ": its texture is " + std::to_string(w) + " x " + std::to_string(h) + ", not " +
               std::to_string(r.textureWidth) + " x " + std::to_string(r.textureHeight));
}

// Stops at the first fault of presence or type, since size and parts mean nothing for the wrong
// resource. A texture width of 0 means that no size is asked.
void CheckRequest(const NameRequest& r, XGraphicalResourceManager* grm, uint32_t bundleSet, Faults& faults) {
  IXBaseResourceDescriptor* d = grm->FindDescriptor(r.name.c_str());
  if (!d) {
    faults.Add(Describe(r) + ": not in the bundles loaded then");
    return;
  }
  if (r.type != kAnyResourceType && d->GetType() != r.type) {
    faults.Add(Describe(r) + ": is a " + ResourceTypeWord(d->GetType()));
    return;
  }
  if (r.textureWidth != 0) CheckTextureSize(r, d, bundleSet == 0 ? 1 : 2, faults);
  if (!r.parts.empty()) CheckParts(r, grm, faults);
}

// Loads the bundles (a theme's in place of "{Theme}"), checks the requests, unloads them again.
// A name as the name index compares it: letters without case, and ".", " " and "_" alike.
std::string FoldName(const std::string& name) {
  // For example "Menu.Back 1" and "menu_back_1" both fold to "menu_back_1".
  std::string folded = name;
  for (char& c : folded) {
    if (c == '.' || c == ' ') c = '_';
    else c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return folded;
}

// The bundle a phase's entry names in the bundle set (0 normal, 1 large-screen).
std::string InSet(const std::string& entry, uint32_t bundleSet) {
  // "a|b" gives "a" for set 0 and "b" for set 1; an entry without a bar serves both. "|b" gives an
  // empty name in set 0, which CheckPhase skips.
  const size_t bar = entry.find('|');
  if (bar == std::string::npos) return entry;
  return bundleSet == 0 ? entry.substr(0, bar) : entry.substr(bar + 1);
}

// A bundle that is missing or does not load is reported and passed over, so the names it should
// hold are reported as well. Requests without a theme are checked on every run of their phase,
// themed ones only on their own theme's run.
void CheckPhase(const NameSet& set, const Phase& phase, uint32_t bundleSet, const std::string& theme,
                const std::string& themeBundle, const std::string& tree, XGraphicalResourceManager* grm,
                Faults& faults) {
  std::vector<std::string> loaded;
  struct Holder {
    std::string name, bundle;
  };
  std::map<std::string, Holder> held;  // by folded name
  for (const std::string& entry : phase.bundles) {
    std::string bundle = InSet(entry, bundleSet);
    if (bundle == "{Theme}") bundle = themeBundle;
    if (bundle.empty()) continue;
    std::vector<uint8_t> bytes;
    if (!ReadFile(TreeFile(tree, bundle), bytes)) {
      faults.Add("bundle " + bundle + " (phase " + phase.name + "): file missing");
      continue;
    }
    if (grm->LoadBundle(bundle.c_str(), bytes.data(), static_cast<uint32_t>(bytes.size())) < 0) {
      faults.Add("bundle " + bundle + " (phase " + phase.name + "): cannot be loaded");
      continue;
    }
    // Only bundles that did load are listed, so the unloading at the end matches the loading.
    loaded.push_back(bundle);
    // The name index keeps the first of two names it folds alike: the second is lost.
    for (const std::string& name : BundleNames(bytes)) {
      const auto [at, fresh] = held.emplace(FoldName(name), Holder{name, bundle});
      if (!fresh)
        faults.Add("name " + name + " of " + bundle + " is also " + at->second.name + " of " + at->second.bundle +
                   ", loaded with it");
    }
  }
  // Collected apart so that the large-screen mark can be added: a name missing from both sets
  // gives two faults, one plain and one marked.
  Faults found;
  for (const NameRequest& r : set.resources)
    if (r.phase == phase.name && (r.theme.empty() || r.theme == theme)) CheckRequest(r, grm, bundleSet, found);
  for (const std::string& f : found.Take()) faults.Add(bundleSet == 0 ? f : f + " (large-screen bundles)");
  for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) grm->UnloadBundle(it->c_str());
}

bool NamesTheme(const Phase& phase) {
  for (const std::string& b : phase.bundles)
    if (b == "{Theme}") return true;
  return false;
}

}  // namespace

// Reads the bundle's graph set directly from the bytes, without the resource manager. Bytes that
// hold no graph set give an empty list.
std::vector<std::string> BundleNames(const std::vector<uint8_t>& bytes) {
  std::vector<std::string> names;
  IXSerializable* root = nullptr;
  const ZelResult r = ZelLoadObjectFromMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root,
                                              XGraphSet::StaticClass());
  ZelPtr<IXSerializable> held;
  // Attached before the result is tested, so the early return releases the root too.
  held.Attach(root);
  void* found = nullptr;
  if (r < 0 || !root || root->QueryInterface(IID_IXGraphSet, &found) < 0 || !found) return names;
  ZelPtr<IXGraphSet> set;
  set.Attach(static_cast<IXGraphSet*>(found));
  for (uint32_t i = 0; i < set->GetCount(); ++i) {
    XString name;
    IXSerializable* graph = nullptr;
    if (set->GetGraph(i, nullptr, &graph, &name) >= 0) names.emplace_back(name.c_str());
    // The names are all that is wanted, so each graph handed out is released at once.
    if (graph) graph->Release();
  }
  return names;
}

// The parts are joined as they are, so the slash between tree and folder must come from one of
// them. With a storage "bundles" mounted on "X", "bundles:/a.zel" becomes the tree followed by
// "X/a.zel". A path without ":/", with ".." anywhere or of an unknown storage gives "".
std::string TreeFile(const std::string& runtimeTree, const std::string& storagePath) {
  const size_t colon = storagePath.find(":/");
  if (colon == std::string::npos || storagePath.find("..") != std::string::npos) return "";
  const std::string storage = storagePath.substr(0, colon);
  uint32_t count = 0;
  const VunksVUDApp::StorageMount* mounts = VunksVUDApp::GetStorageMounts(count);
  for (uint32_t i = 0; i < count; ++i) {
    if (storage != mounts[i].name) continue;
    std::string folder = mounts[i].folder;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return runtimeTree + folder + storagePath.substr(colon + 2);
  }
  return "";
}

std::vector<std::string> CheckNames(const NameSet& set, const std::string& runtimeTree, XGraphicalResourceManager* grm) {
  Faults faults;
  for (const std::string& e : set.errors) faults.Add(e);
  // CheckPhase only meets requests through the listed phases, so one with an unlisted phase would
  // otherwise go unchecked without a word.
  for (const NameRequest& r : set.resources)
    if (!FindPhase(set, r.phase)) faults.Add(Describe(r) + ": asked in phase " + r.phase + ", which the list does not name");
  for (const FileRequest& f : set.files) {
    // A picture asked for by name is found as its image archive "<name>.zel" first, as the
    // engine's image request opens it, else as the file itself.
    const std::string path = TreeFile(runtimeTree, f.path);
    // The empty path is ruled out first, because adding ".zel" to it would name a file in the
    // working directory.
    const bool found =
        !path.empty() && (std::ifstream(path + ".zel", std::ios::binary) || std::ifstream(path, std::ios::binary));
    if (!found) faults.Add("file " + f.path + " [" + f.origin + "]: missing");
  }
  CheckStringTables(set, runtimeTree, grm, faults);

  // The themes' bundles by theme name, as the requests name them.
  std::vector<std::pair<std::string, std::string>> themes;
  // The first request that names a theme settles its bundle.
  for (const NameRequest& r : set.resources) {
    if (r.theme.empty()) continue;
    bool known = false;
    for (const auto& t : themes) known = known || t.first == r.theme;
    if (!known) themes.emplace_back(r.theme, r.themeBundle);
  }
  // The second pass is made only when some entry has a bar; without one both sets would load the
  // same bundles.
  uint32_t bundleSets = 1;
  for (const Phase& phase : set.phases)
    for (const std::string& entry : phase.bundles)
      if (entry.find('|') != std::string::npos) bundleSets = 2;
  for (uint32_t bundleSet = 0; bundleSet < bundleSets; ++bundleSet) {
    for (const Phase& phase : set.phases) {
      // With no themes known, a phase that names "{Theme}" still runs once: the empty bundle name
      // is skipped and its other bundles are checked.
      if (!NamesTheme(phase) || themes.empty()) {
        CheckPhase(set, phase, bundleSet, "", "", runtimeTree, grm, faults);
        continue;
      }
      for (const auto& [name, bundle] : themes)
        CheckPhase(set, phase, bundleSet, name, bundle, runtimeTree, grm, faults);
    }
  }
  return faults.Take();
}

}  // namespace ContentChecks
