/*
 * Turns the text of a manifest into a list of entries, one line at a time. Load reads the whole
 * file and hands it to Parse, which cuts each line into words and acts on the first. The scene and
 * twin lines set state for what follows, and every other line must build one entry. The first
 * error ends the parse with a message that holds the file and line.
 */
#include "BundleManifest.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

const char* BundleManifest::TypeName(BundleEntry::Type type) {
  switch (type) {
    case BundleEntry::kSprite: return "sprite";
    case BundleEntry::kBitmap: return "bitmap";
    case BundleEntry::kMesh: return "mesh";
    case BundleEntry::kText: return "text";
    case BundleEntry::kNull: return "null";
    case BundleEntry::kCustom: return "custom";
  }
  return "?";
}

bool BundleManifest::Load(const std::string& path, std::string* error) {
  // Opened in binary, so a carriage return can stay at a line's end; the word reading in Parse
  // treats it as white space.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = path + ": cannot be read";
    return false;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Parse(text, path, error);
}

// Entries are added to those already held and twin is not reset, so each manifest needs a fresh
// object. After a failure the entries of the earlier lines remain.
bool BundleManifest::Parse(const std::string& text, const std::string& file, std::string* error) {
  where = file;
  std::istringstream lines(text);
  std::string line, scene = "kScene3D";
  for (uint32_t number = 1; std::getline(lines, line); ++number) {
    // The cut is made wherever the two slashes stand, so no name or value can contain them.
    if (const size_t c = line.find("//"); c != std::string::npos) line.erase(c);
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string word; in >> word;) w.push_back(word);
    if (w.empty()) continue;
    // Returns false so that an error can be set and the parse left in a single return statement.
    const auto fail = [&](const std::string& why) {
      *error = file + ":" + std::to_string(number) + ": " + why;
      return false;
    };
    if (w[0] == "scene") {
      if (w.size() != 2) return fail("scene needs one scene name");
      scene = w[1];
      continue;
    }
    if (w[0] == "twin") {
      // Accepted once and only ahead of the first entry. Together with the test further down that
      // refuses entries once twin is set, this means a manifest has either a twin or entries, not
      // both.
      if (w.size() != 2 || !entries.empty() || !twin.empty()) return fail("twin needs one bundle, before any resource");
      twin = w[1];
      continue;
    }
    BundleEntry e;
    e.line = number;
    e.scene = scene;
    // Index of the first option word: 2 after a type and a name, 3 where an art source follows
    // them.
    size_t next = 2;
    if (w[0] == "sprite" || w[0] == "bitmap" || w[0] == "mesh") {
      e.type = w[0] == "sprite" ? BundleEntry::kSprite : w[0] == "bitmap" ? BundleEntry::kBitmap : BundleEntry::kMesh;
      if (w.size() < 3) return fail(w[0] + " needs a name and an art source");
      e.art = w[2];
      next = 3;
    } else if (w[0] == "text" || w[0] == "null" || w[0] == "custom") {
      e.type = w[0] == "text" ? BundleEntry::kText : w[0] == "null" ? BundleEntry::kNull : BundleEntry::kCustom;
      if (w.size() < 2) return fail(w[0] + " needs a name");
    } else {
      return fail("unknown resource type " + w[0]);
    }
    if (!twin.empty()) return fail("a twin bundle holds its twin's resources and none of its own");
    e.name = w[1];
    for (size_t i = next; i < w.size(); ++i) {
      const bool valued = w[i] == "scene" || w[i] == "palette" || w[i] == "section" || w[i] == "init" || w[i] == "instance" || w[i] == "data";
      // Tested before the branches below, which step i onto the value without looking at the
      // line's end.
      if (valued && i + 1 >= w.size()) return fail(w[i] + " needs a value");
      const bool customOnly = w[i] == "init" || w[i] == "instance" || w[i] == "data";
      if (customOnly && e.type != BundleEntry::kCustom) return fail(w[i] + " is for custom resources");
      if (w[i] == "scene") {
        e.scene = w[++i];
      } else if (w[i] == "palette") {
        // Only sprite, bitmap and mesh lines fill art, so an empty one marks the types that cannot
        // take a palette.
        if (e.art.empty()) return fail("palette is for resources drawn from art");
        e.palette = w[++i];
      } else if (w[i] == "section") {
        char* end = nullptr;
        const long v = std::strtol(w[++i].c_str(), &end, 10);
        // The whole word must be a number: "12x" stops at the x and is refused. The upper bound
        // also lets the value fit the byte it is stored in.
        if (!end || *end || v < 0 || v > 199) return fail("a section is a number from 0 to 199");
        e.section = static_cast<uint8_t>(v);
      } else if (w[i] == "init") {
        e.init = w[++i];
      } else if (w[i] == "instance") {
        e.instance = w[++i];
      } else if (w[i] == "data") {
        e.data = w[++i];
      } else if (w[i] == "additive") {
        e.additive = true;
      } else if (w[i] == "depthcheck") {
        e.depthCheck = true;
      } else if (w[i] == "depthwrite") {
        e.depthWrite = true;
      } else if (w[i] == "tint") {
        if (e.type != BundleEntry::kMesh) return fail("tint is for meshes");
        e.tint = true;
      } else {
        return fail("unknown option " + w[i]);
      }
    }
    entries.push_back(std::move(e));
  }
  return true;
}
