// One bundle's manifest in Data/bundles/ (<Path>.bundle gives Bundles/<Path>.bdl): which
// resources it holds, of which type, from which source in Data/art/, in which default scene
// and section. One resource a line ("//" starts a comment):
//
//   scene <SceneName>                  the default scene of the lines after it (a name of the
//                                      game's scene table; "kScene3D" before the first)
//   twin <Path>                        this bundle holds that bundle's resources at twice the
//                                      texture size (the large-screen bundles)
//   sprite <Name> <art> [options]      a sprite set drawn from Data/art/<art>.art
//   bitmap <Name> <art> [options]      a bitmap; "particle:<picture>" in place of <art> is one
//                                      of the particle bitmaps the particle tool draws in code
//   mesh <Name> <art> [options]        a 2-D cut-out mesh
//   text <Name> [options]              a text over one font page the font manager fills
//   null <Name> [options]              a null
//   custom <Name> [init <Callback>] [instance <Callback>] [data <text>] [options]
//
// options: "scene <SceneName>", "section <n>", "palette <name>" (the art drawn in that palette
// instead of its own: one source serves every theme), "additive", "depthcheck", "depthwrite",
// and for a mesh "tint" (its instances take a colour of their own, which the front end's boxes
// set).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct BundleEntry {
  enum Type { kSprite, kBitmap, kMesh, kText, kNull, kCustom } type = kNull;
  std::string name;
  std::string art;    // the source's name under Data/art/ (no extension)
  std::string scene;  // a scene name of the game's table
  std::string palette;  // empty, or the palette the art is drawn in instead of its own
  uint8_t section = 0;
  bool additive = false, depthCheck = false, depthWrite = false, tint = false;
  std::string init, instance, data;  // custom resources
  uint32_t line = 0;
};

class BundleManifest {
 public:
  bool Load(const std::string& path, std::string* error);
  bool Parse(const std::string& text, const std::string& where, std::string* error);

  std::string where;
  std::string twin;  // empty, or the bundle whose resources this one holds at twice the size
  std::vector<BundleEntry> entries;

  static const char* TypeName(BundleEntry::Type type);
};
