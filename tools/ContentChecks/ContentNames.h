// The names the built game asks its bundles for, gathered from the tables the code itself uses
// (the weapon records' meshes and animations, the creature's body animations and its previews'
// idle clips, the themes' bundles, meshes, clips, locators and emitters, the customisation
// catalogue's accessories, dances, gravestones and forts, the scene names and resource creators
// the game binds) and from the list of names that live only in code (ContentNames.txt beside the
// game's sources).
//
// The list holds one entry a line; '#' starts a comment line.
//   phase <phase> <bundle>...      the bundles loaded together while the code of that phase asks
//                                  (later lines of one phase add to it); "{Theme}" stands for the
//                                  match's theme bundle, so such a phase is checked once a theme;
//                                  "<a>|<b>" is bundle a in the normal set and b in the
//                                  large-screen set, and every phase is checked with each set
//   <phase>[:water|:lava] <type> <name> [clip:<c>] [node:<n>] [paper:<n>]...
//                                  a resource of the type (mesh, bitmap, sprite, text, custom,
//                                  null, particle, any) with the clips it plays, the graph nodes
//                                  it finds by path and the cut-out nodes it finds by name;
//                                  "{Theme}" in the name makes one entry per theme (":water" and
//                                  ":lava" keep the themes of that kind only)
//   file <path>                    a file the code opens by name ("bundles:/…", "common:/…"), the
//                                  rest of the line (single spaces inside it kept)
//   size <mesh> <half width> <half height> [scale <s>]
//   size <mesh> radius <r> [scale <s>]
//   size <mesh> point <lift> [scale <s>]
//                                  the collision size the game gives the object the mesh shows
//                                  (world units): a box of those half sizes, a circle, or a
//                                  point that far above the object's position (the body rests
//                                  on it); the game draws the mesh at the scale (default 1)
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Landscape/ThemeMan.h"

namespace ContentChecks {

// How the code finds a part of a mesh.
enum class PartForm : uint8_t { kClip, kGraphNode, kPaperNode };

struct MeshPart {
  PartForm form = PartForm::kClip;
  std::string name;
};

// The type that stands for "any type" in a request.
inline constexpr uint32_t kAnyResourceType = 7;

struct NameRequest {
  std::string phase;
  uint32_t type = kAnyResourceType;
  std::string name;
  std::vector<MeshPart> parts;
  std::string theme;   // asked while this theme's bundle is loaded; "" for every theme alike
  std::string themeBundle;  // that theme's bundle
  std::string origin;  // what asks: "weapon Bazooka", "ContentNames.txt:12", …
  // An image the code cuts a rectangle from: its texture's size in the normal bundle set (the
  // large-screen set holds it at twice that), 0 when any size will do.
  uint32_t textureWidth = 0, textureHeight = 0;
};

struct Phase {
  std::string name;
  std::vector<std::string> bundles;
};

struct FileRequest {
  std::string path;
  std::string origin;
};

// A model whose drawn size must match its object's collision size (world units).
struct SizeRule {
  enum class Shape : uint8_t { kBox, kCircle, kPoint };
  std::string mesh;
  Shape shape = Shape::kBox;
  float halfWidth = 0.0f;   // kBox
  float halfHeight = 0.0f;  // kBox
  float radius = 0.0f;      // kCircle
  float lift = 0.0f;        // kPoint: the point's height above the object's position
  float scale = 1.0f;       // the game draws the mesh at this scale
  std::string origin;
};

struct NameSet {
  std::vector<Phase> phases;
  std::vector<NameRequest> resources;
  std::vector<FileRequest> files;
  std::vector<std::string> scenes;     // the scene names the bundle string tables must hold
  std::vector<std::string> callbacks;  // the resource creators they must name
  std::vector<SizeRule> sizes;
  std::vector<std::string> errors;     // list lines that could not be read
};

// The theme definitions of a runtime tree, numbered from 1 until a file is missing, read with
// the game's own parser.
std::vector<ThemeMan::ThemeInfo> ReadThemes(const std::string& runtimeTree);

// Adds the list's text (origin names it in messages and requests) to set.
void ReadNameList(const std::string& text, const std::string& origin, const std::vector<ThemeMan::ThemeInfo>& themes,
                  NameSet& set);

// Adds the names the code's own tables ask for (phase "game" for the match's, "startup" for the
// string tables').
void AddCodeNames(const std::vector<ThemeMan::ThemeInfo>& themes, NameSet& set);

// The creature classes' collision sizes ("CollisionWidth", "CollisionHeight" of the class file
// in the runtime tree's packed data text files, the mesh drawn at the scale a match draws the
// creature's body at, Vunk::kDrawScale) as size rules of the class meshes; false with a message
// in set.errors when the file cannot be read.
bool AddCreatureSizes(const std::string& runtimeTree, NameSet& set);

// The collision sizes the code's own tables give: the creature classes' (AddCreatureSizes) and
// the weapon record's circle of the mine that lies on the land.
bool AddCodeSizes(const std::string& runtimeTree, NameSet& set);

// The rows of the front end's graphic table (phase "frontend"), but those whose identifier the
// list names (the rows still without a picture: one identifier a line, '#' a comment line): an
// image row's resource or streamed file, a mesh row's mesh with its named clips. An identifier
// that no row has goes to set.errors.
void AddFrontEndGraphics(const std::string& undrawnList, const std::string& origin, NameSet& set);

// The phase of that name, or null.
const Phase* FindPhase(const NameSet& set, const std::string& name);

// The resource type of a list's type word; false for a word that names none.
bool ParseResourceType(const std::string& word, uint32_t& type);
const char* ResourceTypeWord(uint32_t type);

}  // namespace ContentChecks
