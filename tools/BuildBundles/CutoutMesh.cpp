/*
 * Compiles the commands and drawings of an art source into a cut-out mesh. Build first reads the
 * commands into parts, nodes and clips, then packs the parts into one atlas and fills a clip
 * library with texture frames, nodes and fixed-point frame data. Nodes given a shape of their own
 * and locators go into a separate geometry graph. Nodes and parts are known by their index
 * throughout, so their order in the source is their order in the library. The mesh descriptor is
 * touched only at the end, so a failed build leaves it unchanged.
 */
#include "CutoutMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "ArtCanvas.h"
#include "ArtSource.h"
#include "BundleRules.h"
#include "ResourceMaker.h"
#include "XS/XColor4ubSet.h"
#include "XS/XCoord3fSet.h"
#include "XS/XGraphSet.h"
#include "XS/XGroup.h"
#include "XS/XImage.h"
#include "XS/XOglTextureMap.h"
#include "XS/XShape.h"
#include "XS/XSimpleShader.h"
#include "XS/XTexCoord2fSet.h"
#include "XS/XTransform.h"
#include "XS/XTriangleSet.h"
#include "XSAnim/XPaperClip.h"
#include "XSAnim/XPaperClipLibrary.h"
#include "XSAnim/XPaperNode.h"
#include "Xrm/XMeshDescriptor.h"
#include "Xrm/XrmContainers.h"
#include "Xrm/XrmIds.h"

namespace CutoutMesh {
namespace {
constexpr float kPi = 3.14159265358979f;

// A picture of the atlas. Its index in the list is also its texture frame number in the library,
// so parts must not be reordered once nodes refer to them.
struct Part {
  std::string name;
  uint32_t w = 0, h = 0;
  uint32_t x = 0, y = 0;  // in the atlas, base pixels from the top left
};
// A placed point, with part -1 for a locator that draws nothing. The position x, y has y up, while
// px, py is the node's point inside its picture, measured from the top left with y down. All are
// in base pixels.
struct Node {
  std::string name;
  int32_t part = -1;
  float x = 0, y = 0, px = 0, py = 0;
  // A shape of the graph of its own ("shape"): the base pixels its picture is stretched over.
  bool own = false;
  float ownWidth = 0, ownHeight = 0;
};
// The defaults are the resting pose: no shift, no turn, size 1. A node without keys is placed with
// exactly these.
struct Key {
  float time = 0, dx = 0, dy = 0, degrees = 0, sx = 1, sy = 1;
  float shear = 0;  // x moved per unit of the part's own y, before the stretch's y and the turn
};
// The maps hold only the nodes a clip mentions, and the presence of an index in keys or steps is
// what later makes that node active in the frame data.
struct Clip {
  std::string name;
  float seconds = 0;
  std::map<uint32_t, std::vector<Key>> keys;  // by node
  std::map<uint32_t, uint32_t> shows;          // by node: the part it shows in this clip
  std::map<uint32_t, std::vector<std::pair<float, uint32_t>>> steps;  // by node: (from time, part)
};

// Adds the words from index from onwards to out and stops at the first that is not wholly a
// number. It does not check how many there are: the callers do that.
bool Numbers(const std::vector<std::string>& w, size_t from, std::vector<float>* out) {
  for (size_t i = from; i < w.size(); ++i) {
    char* end = nullptr;
    const float v = std::strtof(w[i].c_str(), &end);
    if (!end || *end) return false;
    out->push_back(v);
  }
  return true;
}

// The key-framed placement of a node at time t: straight lines between keys, held before the
// first and after the last.
Key At(const std::vector<Key>& keys, float t) {
  if (keys.empty()) return {};
  if (t <= keys.front().time) return keys.front();
  // Finds the first key not before t and blends it with the one ahead of it. With dx 0 at time 0
  // and dx 10 at time 2, t = 0.5 gives s = 0.25 and dx 2.5. Two keys at the same time make a jump:
  // the earlier one holds at that moment, the later one starts the next span.
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t > keys[i].time) continue;
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    const float s = b.time > a.time ? (t - a.time) / (b.time - a.time) : 1.0f;
    return {t,
            a.dx + (b.dx - a.dx) * s,
            a.dy + (b.dy - a.dy) * s,
            a.degrees + (b.degrees - a.degrees) * s,
            a.sx + (b.sx - a.sx) * s,
            a.sy + (b.sy - a.sy) * s,
            a.shear + (b.shear - a.shear) * s};
  }
  return keys.back();
}

// A "shape" node: two triangles over w x h base pixels about the node's point, showing its part's
// picture drawn alone into a texture of its own (the part's size, times the scale).
ZelPtr<XShape> OwnShape(const ArtSource& art, const ArtPalette& palettes, uint32_t scale, const std::string& name,
                        const std::vector<Part>& parts, const Node& node, float units, bool blend, std::string* error) {
  // Indexes with no test, so the node must have a part; the shape command refuses locators.
  const Part& p = parts[static_cast<size_t>(node.part)];
  const uint32_t tw = p.w * scale, th = p.h * scale;
  // The part fills the whole texture here, with no atlas around it, so its own sides must be
  // powers of two.
  if (std::string why = BundleRules::CheckTextureSize(name + "/" + node.name, tw, th, scale > 1); !why.empty()) {
    *error = why;
    return {};
  }
  ArtCanvas canvas(p.w, p.h, scale);
  // Only this part's drawings are wanted, and they need no origin because the canvas is the part
  // itself.
  for (const ArtShape& s : art.shapes)
    if (s.part == node.part && !art.DrawShape(s, palettes, canvas, error)) return {};
  ZelPtr<XImage> image = ResourceMaker::MakeImage(name + "/" + node.name, canvas.Pixels(), tw, th);
  ZelPtr<XSimpleShader> shader = XrmMake<XSimpleShader>();
  ZelPtr<XOglTextureMap> stage = XrmMake<XOglTextureMap>();
  stage->SetTexture(image.Get());
  stage->SetEnable(true);
  shader->SetTextureStage(stage.Get());
  ResourceMaker::DropClearTexels(shader.Get());
  if (blend) ResourceMaker::BlendByAlpha(shader.Get(), false);

  // The node's point is its part's point scaled to the stretched size, y up.
  const float sx = node.ownWidth / static_cast<float>(p.w), sy = node.ownHeight / static_cast<float>(p.h);
  // The node's position goes into the vertices, since this shape gets no transform and no clip
  // moves it. A part 64 wide, stretched to 128 about its middle (px 32) at x 0 with 10 units,
  // gives sx 2, l = (0 - 64) / 10 = -6.4 and r = 6.4.
  const float l = (node.x - node.px * sx) / units, r = l + node.ownWidth / units;
  const float t = (node.y + node.py * sy) / units, b = t - node.ownHeight / units;
  ZelPtr<XCoord3fSet> coords = XrmMake<XCoord3fSet>();
  ZelPtr<XTexCoord2fSet> texCoords = XrmMake<XTexCoord2fSet>();
  ZelPtr<XColor4ubSet> colours = XrmMake<XColor4ubSet>();
  ZelPtr<XTriangleSet> triangles = XrmMake<XTriangleSet>();
  // Two triangles sharing the diagonal from bottom left to top right, both counter-clockwise. The
  // texture's v is 1 at the top, to match.
  const XCoord3f corners[6] = {{l, b, 0}, {r, b, 0}, {r, t, 0}, {l, b, 0}, {r, t, 0}, {l, t, 0}};
  const XCoord2f tex[6] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
  std::copy(std::begin(corners), std::end(corners), coords->m_Coord.Edit(6));
  std::copy(std::begin(tex), std::end(tex), texCoords->m_TexCoord.Edit(6));
  XColor4ub* white = colours->m_Color.Edit(6);
  for (uint32_t i = 0; i < 6; ++i) white[i] = XColor4ub{255, 255, 255, 255};
  triangles->SetCoordSet(coords.Get());
  triangles->SetTexCoordSet(texCoords.Get());
  triangles->SetColorSet(colours.Get());
  triangles->SetPrimitiveCount(2);
  ZelPtr<XShape> shape = XrmMake<XShape>();
  shape->SetName(XString(node.name.c_str()));
  shape->SetShader(shader.Get());
  shape->SetGeometry(triangles.Get());
  return shape;
}

// A frame value in 16-bit fixed point with scale values a unit; false where it does not fit.
bool Fixed(float v, float scale, int16_t* out) {
  // For example, 1.5 at a scale of 128 is stored as 192.
  const float scaled = v * scale;
  // The limit lies half a step above the largest 16-bit value, so rounding cannot leave the range.
  // Written as a negated "less than", the test refuses a value that is not a number as well.
  if (!(std::fabs(scaled) < 32767.5f)) return false;
  *out = static_cast<int16_t>(std::lround(scaled));
  return true;
}
}  // namespace

// The scale enlarges only the textures. Geometry and placements are base pixels divided by units,
// so a mesh built at scale 2 has the same size in the model as at scale 1.
bool Build(const ArtSource& art, const ArtPalette& palettes, uint32_t scale, const std::string& name,
           XMeshDescriptor* mesh, std::string* error) {
  float units = 10.0f;
  std::vector<Part> parts;
  std::vector<Node> nodes;
  std::vector<Clip> clips;
  bool blend = false, flat = false, crop = false;
  // Commands run in the order of the source. A node needs its part above it, keys and shows belong
  // to the clip opened last, and a name that is not yet known is an error.
  for (const ArtCommand& c : art.commands) {
    const std::vector<std::string>& w = c.words;
    const auto fail = [&](const std::string& why) {
      *error = art.where + ":" + std::to_string(c.line) + ": " + why;
      return false;
    };
    std::vector<float> n;
    if (w[0] == "units") {
      if (!Numbers(w, 1, &n) || n.size() != 1 || n[0] <= 0) return fail("units needs one number above 0");
      units = n[0];
    } else if (w[0] == "part") {
      // The sizes are read as floats and cut to whole pixels, so a width of 12.7 becomes 12. The
      // lower bound of 1 keeps a side from becoming 0.
      if (w.size() != 4 || !Numbers(w, 2, &n) || n[0] < 1 || n[1] < 1) return fail("part needs a name, a width and a height");
      parts.push_back({w[1], static_cast<uint32_t>(n[0]), static_cast<uint32_t>(n[1])});
    } else if (w[0] == "node") {
      if (w.size() != 5 && w.size() != 7) return fail("node needs a name, a part or \"-\", x, y [px py]");
      if (!Numbers(w, 3, &n)) return fail("node's placement is not numbers");
      Node node{w[1], -1, n[0], n[1], 0, 0};
      if (w[2] != "-") {
        const auto p = std::find_if(parts.begin(), parts.end(), [&](const Part& q) { return q.name == w[2]; });
        if (p == parts.end()) return fail("no part " + w[2] + " before this node");
        node.part = static_cast<int32_t>(p - parts.begin());
        // Without a point of its own, a node turns and is placed about the middle of its picture.
        // A locator's px and py stay 0 even when they are given.
        node.px = n.size() == 4 ? n[2] : p->w / 2.0f;
        node.py = n.size() == 4 ? n[3] : p->h / 2.0f;
      }
      // The later commands look nodes up by name, so a second node of the same name could not be
      // reached.
      for (const Node& other : nodes)
        if (other.name == node.name) return fail("the node " + node.name + " is given twice");
      nodes.push_back(node);
    } else if (w[0] == "clip") {
      if (w.size() != 3 || !Numbers(w, 2, &n) || n[0] <= 0) return fail("clip needs a name and a length above 0");
      for (const Clip& other : clips)
        if (other.name == w[1]) return fail("the clip " + w[1] + " is given twice");
      clips.push_back({w[1], n[0], {}, {}, {}});
    } else if (w[0] == "key") {
      if (clips.empty()) return fail("a key before any clip");
      if ((w.size() != 5 && w.size() != 6 && w.size() != 8 && w.size() != 9) || !Numbers(w, 2, &n))
        return fail("key needs a node, time, dx, dy [degrees [sx sy [shear]]]");
      const auto node = std::find_if(nodes.begin(), nodes.end(), [&](const Node& q) { return q.name == w[1]; });
      if (node == nodes.end()) return fail("no node " + w[1]);
      // The distance from the start of the list is the node's index, which serves as the key in
      // all three maps of the clip.
      std::vector<Key>& keys = clips.back().keys[static_cast<uint32_t>(node - nodes.begin())];
      // Equal times are let through: they are how a node jumps from one placement to another.
      if (!keys.empty() && n[0] < keys.back().time) return fail("keys of a node go forward in time");
      // The number of values tells which optional ones were given: 4 add degrees, 6 add the two
      // stretches, 7 add the shear. "key arm 0.5 3 0 90" has 4, so it turns by 90 at size 1 with
      // no shear.
      keys.push_back({n[0], n[1], n[2], n.size() >= 4 ? n[3] : 0.0f, n.size() >= 6 ? n[4] : 1.0f,
                      n.size() >= 6 ? n[5] : 1.0f, n.size() == 7 ? n[6] : 0.0f});
    } else if (w[0] == "show") {
      if (clips.empty()) return fail("a show before any clip");
      if (w.size() != 3) return fail("show needs a node and a part");
      const auto node = std::find_if(nodes.begin(), nodes.end(), [&](const Node& q) { return q.name == w[1]; });
      if (node == nodes.end()) return fail("no node " + w[1]);
      const auto part = std::find_if(parts.begin(), parts.end(), [&](const Part& q) { return q.name == w[2]; });
      if (part == parts.end()) return fail("no part " + w[2]);
      if (node->part < 0) return fail("the locator " + w[1] + " shows no part");
      // The node's two triangles are its own part's size: another part must fit them.
      if (part->w != parts[node->part].w || part->h != parts[node->part].h)
        return fail("the part " + w[2] + " is not the size of " + parts[node->part].name);
      // A second show of the same node in a clip replaces the first.
      clips.back().shows[static_cast<uint32_t>(node - nodes.begin())] = static_cast<uint32_t>(part - parts.begin());
    } else if (w[0] == "showat") {
      if (clips.empty()) return fail("a showat before any clip");
      if (w.size() != 4) return fail("showat needs a node, a time and a part");
      std::vector<float> t;
      // The time stands between two names, so it is put in a short list of its own, with the
      // command word only filling index 0.
      if (!Numbers({w[0], w[2]}, 1, &t) || t[0] < 0) return fail("showat's time is not a number from 0");
      const auto node = std::find_if(nodes.begin(), nodes.end(), [&](const Node& q) { return q.name == w[1]; });
      if (node == nodes.end()) return fail("no node " + w[1]);
      const auto part = std::find_if(parts.begin(), parts.end(), [&](const Part& q) { return q.name == w[3]; });
      if (part == parts.end()) return fail("no part " + w[3]);
      if (node->part < 0) return fail("the locator " + w[1] + " shows no part");
      if (part->w != parts[node->part].w || part->h != parts[node->part].h)
        return fail("the part " + w[3] + " is not the size of " + parts[node->part].name);
      auto& steps = clips.back().steps[static_cast<uint32_t>(node - nodes.begin())];
      // The order matters when the frames are made: the last step whose time has come wins.
      if (!steps.empty() && t[0] < steps.back().first) return fail("the showats of a node go forward in time");
      steps.push_back({t[0], static_cast<uint32_t>(part - parts.begin())});
    } else if (w[0] == "shape") {
      if (w.size() != 4 || !Numbers(w, 2, &n) || n[0] <= 0 || n[1] <= 0) return fail("shape needs a node, a width and a height");
      const auto node = std::find_if(nodes.begin(), nodes.end(), [&](const Node& q) { return q.name == w[1]; });
      if (node == nodes.end()) return fail("no node " + w[1]);
      if (node->part < 0) return fail("the locator " + w[1] + " has no picture to shape");
      const Part& p = parts[node->part];
      if (BundleRules::PowerOfTwo(p.w) != p.w || BundleRules::PowerOfTwo(p.h) != p.h)
        return fail("the part " + p.name + " of a shape needs power-of-two sides");
      // Marks the node so that it gets no triangles in the library and a separate shape in the
      // geometry graph instead.
      node->own = true;
      node->ownWidth = n[0];
      node->ownHeight = n[1];
    } else if (w[0] == "blend") {
      if (w.size() != 1) return fail("blend takes nothing");
      // Like crop and flat, this holds for the whole mesh, wherever its line stands in the source.
      blend = true;
    } else if (w[0] == "crop") {
      if (w.size() != 1) return fail("crop takes nothing");
      crop = true;
    } else if (w[0] == "flat") {
      if (w.size() != 1) return fail("flat takes nothing");
      flat = true;
    } else {
      return fail("unknown command " + w[0]);
    }
  }
  if (nodes.empty()) {
    *error = name + ": a cut-out mesh without nodes";
    return false;
  }
  // The limit also lets a node's index fit the byte it takes in a clip's node order.
  if (nodes.size() > BundleRules::kMaxPaperNodes) {
    *error = name + ": " + std::to_string(nodes.size()) + " paper nodes, more than " +
             std::to_string(BundleRules::kMaxPaperNodes);
    return false;
  }
  // Shapes are drawn from the geometry graph with their position fixed in the vertices, so frame
  // data could not move them or change their picture.
  for (const Clip& clip : clips)
    for (uint32_t i = 0; i < nodes.size(); ++i)
      if (nodes[i].own && (clip.keys.count(i) || clip.shows.count(i) || clip.steps.count(i))) {
        *error = name + ": the clip " + clip.name + " moves the shape " + nodes[i].name + ", which stays still";
        return false;
      }
  if (parts.empty()) parts.push_back({"", 1, 1});  // a texture frame for the locators
  // The nodes' placements live in the clips' frame data: a mesh without clips would be drawn
  // with every node at the origin, folded to nothing. It gets one still frame of its pose.
  if (clips.empty()) clips.push_back({kStillClip, kFrameTime, {}, {}, {}});

  // Shelf packing, one pixel apart, into a power-of-two square-ish atlas.
  uint32_t widest = 0;
  for (const Part& p : parts) widest = std::max(widest, p.w + 1);
  // The widest part and its gap must fit on one shelf: a part 64 wide needs 65 and so gets an
  // atlas 128 wide. The minimum is 64.
  const uint32_t atlasWidth = std::max(BundleRules::PowerOfTwo(widest), 64u);
  uint32_t x = 0, y = 0, row = 0;
  for (Part& p : parts) {
    // Starts a new shelf below the tallest part of the present one. In a width of 64, parts of 30
    // x 20, 30 x 10 and 20 x 5 go to (0, 0), (31, 0) and, as 62 + 21 is over 64, (0, 21). The
    // height used is then 21 + 6 = 27, which gives an atlas 32 high.
    if (x + p.w + 1 > atlasWidth) {
      x = 0;
      y += row;
      row = 0;
    }
    p.x = x;
    p.y = y;
    x += p.w + 1;
    row = std::max(row, p.h + 1);
  }
  const uint32_t atlasHeight = BundleRules::PowerOfTwo(y + row);
  const uint32_t tw = atlasWidth * scale, th = atlasHeight * scale;
  // The test is made on the scaled size, so many parts can pass at scale 1 and still be too large
  // for the limit at another scale.
  if (std::string why = BundleRules::CheckTextureSize(name, tw, th, scale > 1); !why.empty()) {
    *error = why;
    return false;
  }
  ArtCanvas canvas(atlasWidth, atlasHeight, scale);
  for (const ArtShape& s : art.shapes) {
    // Drawings that belong to no part are passed over.
    if (s.part < 0 || s.part >= static_cast<int32_t>(parts.size())) continue;
    const Part& p = parts[s.part];
    // Drawings use coordinates of their own part, and the origin moves them to its place in the
    // atlas. Without crop nothing holds them inside the part's rectangle.
    canvas.SetOrigin(static_cast<float>(p.x), static_cast<float>(p.y));
    if (crop)
      canvas.SetClip(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.w),
                     static_cast<float>(p.h));
    if (!art.DrawShape(s, palettes, canvas, error)) return false;
  }
  canvas.ClearClip();
  ZelPtr<XImage> image = ResourceMaker::MakeImage(name, canvas.Pixels(), tw, th);

  ZelPtr<XPaperClipLibrary> library = XrmMake<XPaperClipLibrary>();
  library->SetName(XString(name.c_str()));
  library->SetAxis(kPaperAxis_Z);
  library->SetStatus(kPaperLib_Complete);
  // These counts are stored apart from the lists filled below and have to agree with them; the
  // paper library check in BundleBudget compares the node count.
  library->SetNumNodes(static_cast<uint32_t>(nodes.size()));
  library->SetNumTexFrames(static_cast<uint32_t>(parts.size()));
  library->SetNumPaperClips(static_cast<uint32_t>(clips.size()));
  library->SetFrameTimeLength(kFrameTime);
  ZelPtr<XSimpleShader> shader = XrmMake<XSimpleShader>();
  ZelPtr<XOglTextureMap> stage = XrmMake<XOglTextureMap>();
  stage->SetTexture(image.Get());
  stage->SetEnable(true);
  shader->SetTextureStage(stage.Get());
  // The parts' clear texels are dropped rather than drawn: a part drawn over another (a prop
  // hung on a backdrop, the backdrop's own clouds) leaves neither colour nor depth where it is clear.
  ResourceMaker::DropClearTexels(shader.Get());
  if (blend) ResourceMaker::BlendByAlpha(shader.Get(), false);
  library->SetShader(shader.Get());
  XCoord4f* uvs = library->m_FrameUVs.Edit(static_cast<uint32_t>(parts.size()));
  // Each rectangle is given as its left, its bottom, its width and its height, as fractions of the
  // atlas.
  for (size_t i = 0; i < parts.size(); ++i) {
    const Part& p = parts[i];
    // v up from the texture's bottom row.
    if (flat) {
      // A rectangle of no size at the middle of the part's top left base pixel: every vertex
      // samples that one point, so the node has a single colour. At (0, 0) in a 64 x 32 atlas the
      // point is 0.5 / 64 and 31.5 / 32. Being tested first, flat takes the place of crop when
      // both are given.
      uvs[i] = {(static_cast<float>(p.x) + 0.5f) / atlasWidth, (static_cast<float>(atlasHeight - p.y) - 0.5f) / atlasHeight,
                0.0f, 0.0f};
      continue;
    }
    if (crop) {
      // A piece of a larger drawing meets its neighbours edge to edge: sampled half a texel
      // inside its rectangle, its edges do not fade into the atlas's clear gap (a seam).
      const float iw = 0.5f / static_cast<float>(tw), ih = 0.5f / static_cast<float>(th);
      uvs[i] = {static_cast<float>(p.x) / atlasWidth + iw,
                static_cast<float>(atlasHeight - p.y - p.h) / atlasHeight + ih,
                static_cast<float>(p.w) / atlasWidth - 2 * iw, static_cast<float>(p.h) / atlasHeight - 2 * ih};
      continue;
    }
    // The atlas counts y from the top and the texture from the bottom. A part 20 high at y 0 in an
    // atlas 32 high starts at v = 12 / 32 and reaches up to 1.
    uvs[i] = {static_cast<float>(p.x) / atlasWidth, static_cast<float>(atlasHeight - p.y - p.h) / atlasHeight,
              static_cast<float>(p.w) / atlasWidth, static_cast<float>(p.h) / atlasHeight};
  }
  // Each node is added, even a locator or a shape that has no triangles here, because the clips
  // address nodes by their index in this list.
  for (const Node& node : nodes) {
    ZelPtr<XPaperNode> paper = XrmMake<XPaperNode>();
    paper->SetName(XString(node.name.c_str()));
    paper->SetTextureFrameID(static_cast<uint8_t>(node.part < 0 ? 0 : node.part));
    if (node.part >= 0 && !node.own) {
      const Part& p = parts[node.part];
      // Two triangles over the picture, about the node's point, y up.
      const float l = -node.px / units, r = (p.w - node.px) / units;
      const float b = (node.py - p.h) / units, t = node.py / units;
      const XVector3 corners[6] = {{l, b, 0}, {r, b, 0}, {r, t, 0}, {l, b, 0}, {r, t, 0}, {l, t, 0}};
      const XCoord2f tex[6] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
      std::copy(std::begin(corners), std::end(corners), paper->m_Positions.Edit(6));
      std::copy(std::begin(tex), std::end(tex), paper->m_UVs.Edit(6));
    }
    ZelAppendMFCtr(library.Get(), XSFieldOffset(library.Get(), &library->m_PaperNodes), paper.Get());
  }
  const uint32_t count = static_cast<uint32_t>(nodes.size());
  for (const Clip& clip : clips) {
    // The length is rounded to whole frames, and a clip shorter than half a frame still gets one.
    const uint32_t frames = std::max(1u, static_cast<uint32_t>(std::lround(clip.seconds / kFrameTime)));
    ZelPtr<XPaperClip> paper = XrmMake<XPaperClip>();
    paper->SetName(XString(clip.name.c_str()));
    paper->SetNumFrames(frames);
    uint32_t* active = paper->m_ActiveNodeElements.Edit(count);
    uint32_t* offsets = paper->m_NodeOffsets.Edit(count);
    uint8_t* order = paper->m_NodeOrder.Edit(count);
    uint32_t blockSize = 0;
    for (uint32_t i = 0; i < count; ++i) {
      order[i] = static_cast<uint8_t>(i);
      const bool moves = clip.keys.count(i) != 0;
      const bool steps = clip.steps.count(i) != 0;
      // A node that only changes its picture stores matrix and translation too, so an active
      // node's block has 7 values, or 8 with a texture frame.
      active[i] = moves || steps ? (kPaperPartMatrix | kPaperPartTranslation) : 0;
      if (steps) active[i] |= kPaperPartTextureFrame;
      // The offset is the sum of the active blocks before it. With a keyed node, a still one and
      // one with showat, the offsets are 0, 0 and 7 and the block is 15 long.
      offsets[i] = active[i] ? blockSize : 0;
      if (active[i]) blockSize += steps ? 8 : 7;
    }
    paper->SetFrameNodeSize(blockSize);
    // The values first as they are (a translation marked as one, a texture frame as a whole
    // number), then in fixed point: the clip's translation scale holds its largest translation.
    struct Value {
      float v;
      enum { kMatrix, kTranslation, kWhole } kind;
    };
    std::vector<Value> values;
    const auto put = [&](float v) { values.push_back({v, Value::kMatrix}); };
    const auto place = [&](float v) { values.push_back({v, Value::kTranslation}); };
    for (uint32_t f = 0; f < frames; ++f) {
      const float t = static_cast<float>(f) * kFrameTime;
      for (uint32_t i = 0; i < count; ++i) {
        // Frame 0 holds every node, as the full pose; later frames hold only the active ones. The
        // order of the values written here must match the flags and offsets set above.
        if (f > 0 && !active[i]) continue;
        const auto keys = clip.keys.find(i);
        const Key k = keys == clip.keys.end() ? Key{} : At(keys->second, t);
        // The part sheared and stretched along its own axes, then turned.
        const float a = k.degrees * kPi / 180.0f;
        // The four values are the rows of a 2 x 2 matrix. A turn of 90 degrees with sx 2, sy 1 and
        // no shear gives 0, -1, 2, 0: the part's x axis points up at twice its length.
        put(std::cos(a) * k.sx);
        put(std::cos(a) * k.shear - std::sin(a) * k.sy);
        put(std::sin(a) * k.sx);
        put(std::sin(a) * k.shear + std::cos(a) * k.sy);
        // The key's shift is added to the node's own position, so a node without keys stays at its
        // place in the source.
        place((nodes[i].x + k.dx) / units);
        place((nodes[i].y + k.dy) / units);
        place(0.0f);
        if (f == 0 || (active[i] & kPaperPartTextureFrame)) {
          const auto shown = clip.shows.find(i);
          int32_t part = shown != clip.shows.end() ? static_cast<int32_t>(shown->second) : nodes[i].part;
          // The steps override show, which overrides the node's own part. Half a frame of
          // allowance starts a step at the nearest frame: with frames of 0.1, a step at 0.24 is
          // already seen in frame 2, as 0.24 <= 0.25.
          if (const auto steps = clip.steps.find(i); steps != clip.steps.end())
            for (const auto& [from, stepPart] : steps->second)
              if (from <= t + kFrameTime / 2) part = static_cast<int32_t>(stepPart);
          // A locator gets frame 0 because each stored number has to be a valid frame, even where
          // nothing is drawn.
          values.push_back({static_cast<float>(part < 0 ? 0 : part), Value::kWhole});
        }
      }
    }
    // One scale serves all translations of a clip, so the largest must be known before the first
    // value is converted.
    float largest = 0.0f;
    for (const Value& v : values)
      if (v.kind == Value::kTranslation && std::fabs(v.v) > largest) largest = std::fabs(v.v);
    if (!(largest <= BundleRules::kMaxPlacement)) {
      *error = name + ": the clip " + clip.name + " places a node further than " +
               std::to_string(static_cast<int>(BundleRules::kMaxPlacement)) + " units away";
      return false;
    }
    // Inside this loop the name hides the texture scale passed to Build.
    const float scale = PaperTranslationScaleFor(largest);
    paper->SetTranslationScale(scale);
    std::vector<int16_t> data;
    data.reserve(values.size());
    bool inRange = true;
    // Each value is converted and stored even after one did not fit, and the clip is refused once
    // at the end. Texture frames are whole numbers and take no scale; matrix values use the fixed
    // one.
    for (const Value& v : values) {
      int16_t fixed = 0;
      if (v.kind == Value::kWhole)
        fixed = static_cast<int16_t>(v.v);
      else
        inRange = Fixed(v.v, v.kind == Value::kTranslation ? scale : kPaperFixedPointScale, &fixed) && inRange;
      data.push_back(fixed);
    }
    if (!inRange) {
      *error = name + ": the clip " + clip.name + " turns or stretches a node beyond the frame data's fixed point (|value| < 256)";
      return false;
    }
    std::copy(data.begin(), data.end(), paper->m_FrameData.Edit(static_cast<uint32_t>(data.size())));
    ZelAppendMFCtr(library.Get(), XSFieldOffset(library.Get(), &library->m_PaperClips), paper.Get());
  }

  ZelPtr<XGraphSet> set(static_cast<XGraphSet*>(static_cast<IXGraphSet*>(XGraphSet::StaticClass()->CreateInstance())));
  ZelPtr<XGroup> model = XrmMake<XGroup>();
  model->SetName(XString(name.c_str()));
  // The shapes first, so that the paper nodes (added after the graph by each instance) draw over
  // them.
  for (const Node& node : nodes) {
    if (!node.own) continue;
    // The shape draws its picture again, into its own texture, although the part has a place in
    // the atlas as well.
    ZelPtr<XShape> shape = OwnShape(art, palettes, scale, name, parts, node, units, blend, error);
    if (!shape) return false;
    ZelAppendMFCtr(model.Get(), XSFieldOffset(model.Get(), &model->m_Children), shape.Get());
  }
  // The locators are graph nodes as well, placed where their base frame puts them, for the
  // look-ups that search the model graph by name.
  for (const Node& node : nodes) {
    if (node.part >= 0) continue;
    ZelPtr<XGroup> group = XrmMake<XGroup>();
    ZelPtr<XTransform> place = XrmMake<XTransform>();
    group->SetName(XString(node.name.c_str()));
    // This is the node's place from the source alone; the shifts of the clips' keys are not in it.
    const XVector3 at{node.x / units, node.y / units, 0.0f};
    place->SetTranslate(&at);
    group->SetCore(place.Get());
    ZelAppendMFCtr(model.Get(), XSFieldOffset(model.Get(), &model->m_Children), group.Get());
  }
  // The two GUIDs tell the graphs apart for readers such as the budget check, while both carry the
  // mesh's name.
  set->AddGraph(GUID_GeometryGraph, model.Get(), XString(name.c_str()));
  set->AddGraph(GUID_PaperClipLibrary, library.Get(), XString(name.c_str()));
  mesh->SetGraphSet(set.Get());
  // Comes last, when the set the mesh holds has both graphs in it.
  mesh->ResolveGraphs();
  return true;
}

}  // namespace CutoutMesh
