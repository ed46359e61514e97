/*
 * Checks the names and texture sizes of bundles before they are written, giving results as message
 * texts where empty means that the rule is kept. CheckLoadedTogether is the widest check: it runs
 * CheckName on each name, compares folded keys in a map to find names that are alike, and adds the
 * rest to a real name index to see whether its nodes suffice.
 */
#include "BundleRules.h"

#include <map>
#include <memory>

#include "Xrm/XTrie.h"

namespace BundleRules {
namespace {
// Gives the index the GetName it asks of an entry. It only points at the resource, so the list of
// names must outlive it.
struct IndexedName {
  const NamedResource* resource;
  const char* GetName() const { return resource->name.c_str(); }
};
using NameIndex = xtl::XTrie<IndexedName, kNameIndexNodes>;

bool InAlphabet(char c) {
  // Plain ASCII ranges, so accented letters and other bytes outside them are refused whatever the
  // locale is.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == ' ' ||
         c == '_';
}

// The key the index files a name under.
std::string Folded(const std::string& name) {
  // "Main_Menu 2" becomes "main.menu.2", the same key as "main menu.2".
  std::string key;
  for (char c : name) key += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : (c == ' ' || c == '_') ? '.' : c;
  return key;
}
}  // namespace

std::string CheckName(const std::string& name) {
  if (name.empty()) return "a resource has an empty name";
  if (name.size() > kMaxNameLength)
    return "the name " + name.substr(0, 40) + "... is longer than " + std::to_string(kMaxNameLength) + " characters";
  for (char c : name)
    if (!InAlphabet(c))
      return "the name " + name + " has the character '" + std::string(1, c) +
             "' (names take letters, digits, \".\", \" \" and \"_\")";
  return {};
}

std::vector<std::string> CheckLoadedTogether(const std::string& set, const std::vector<NamedResource>& names) {
  std::vector<std::string> problems;
  auto index = std::make_unique<NameIndex>();
  // Sized once before the loop: the index is given the addresses of these elements, which a
  // growing vector would move.
  std::vector<IndexedName> entries(names.size());
  std::map<std::string, const NamedResource*> byKey;
  for (size_t i = 0; i < names.size(); ++i) {
    entries[i].resource = &names[i];
    // A bad name is reported and left out of the map and the index, so it cannot cause further
    // messages.
    if (std::string why = CheckName(names[i].name); !why.empty()) {
      problems.push_back(names[i].bundle + ": " + why);
      continue;
    }
    const std::string key = Folded(names[i].name);
    const auto earlier = byKey.find(key);
    // The first holder of a key keeps it, so a third name that is alike is reported against the
    // first, not the second.
    if (earlier != byKey.end()) {
      problems.push_back(set + ": the name " + names[i].name + " of " + names[i].bundle + " is alike to " +
                         earlier->second->name + " of " + earlier->second->bundle +
                         " (bundles loaded together)");
      continue;
    }
    byKey.emplace(key, &names[i]);
    if (index->AddEntry(&entries[i]) != ZEL_OK)
      problems.push_back(set + ": the name " + names[i].name + " of " + names[i].bundle + " finds the name index's " +
                         std::to_string(kNameIndexNodes) + " nodes used up");
  }
  return problems;
}

// Doubles from 1: 5 gives 8, 64 stays 64, and 0 gives 1.
uint32_t PowerOfTwo(uint32_t v) {
  uint32_t p = 1;
  while (p < v) p <<= 1;
  return p;
}

std::string CheckTextureSize(const std::string& resource, uint32_t width, uint32_t height, bool large) {
  const uint32_t limit = large ? kMaxTextureLarge : kMaxTextureNormal;
  // A side of 0 is refused here too, since its power of two is 1.
  if (width != PowerOfTwo(width) || height != PowerOfTwo(height))
    return resource + ": the texture " + std::to_string(width) + " x " + std::to_string(height) +
           " is not a power of two on each side";
  if (width > limit || height > limit)
    return resource + ": the texture " + std::to_string(width) + " x " + std::to_string(height) + " is over " +
           std::to_string(limit) + " on a side";
  return {};
}

}  // namespace BundleRules
