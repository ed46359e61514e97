#include "SheetDrawing.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Support/OffscreenGl.h"
#include "XBase/Zelmo.h"
#include "XS/XBoundAction.h"
#include "XS/XCamera.h"
#include "XS/XCullSortAction.h"
#include "XS/XImage.h"
#include "XS/XGroup.h"
#include "XS/XInteriorNode.h"
#include "XS/XNode.h"
#include "XS/XShape.h"
#include "XS/XSpriteSet.h"
#include "XSOGL/XOglDrawAction.h"
#include "Xrm/XBitmapInstance.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshInstance.h"
#include "Xrm/XResourceInstance.h"
#include "Xrm/XSpriteSetDescriptor.h"
#include "Xrm/XSpriteSetInstance.h"

namespace ContactSheet {

namespace {

// The frames of a sprite set drawn at most (the rest would only lengthen the sheet).
constexpr uint32_t kMaxSpriteFrames = 16;

// What no resource draws: the cells' ground, read back as transparent.
constexpr uint8_t kKey[3] = {255, 0, 255};
// The second ground blended pictures are drawn over, as far from the first as can be.
constexpr uint8_t kOtherKey[3] = {0, 255, 0};

template <class T>
ZelPtr<T> MakeObject() {
  ZelIUnknown* object = ZelCreateInstance(*T::StaticClass()->GetClassId());
  return ZelPtr<T>(object ? static_cast<T*>(static_cast<typename T::ZelPrimary*>(object)) : nullptr);
}

// The box of a picture's opaque pixels; false when there is none.
bool OpaqueBox(const Picture& p, uint32_t& x0, uint32_t& y0, uint32_t& x1, uint32_t& y1) {
  x0 = p.width, y0 = p.height, x1 = 0, y1 = 0;
  for (uint32_t y = 0; y < p.height; ++y)
    for (uint32_t x = 0; x < p.width; ++x)
      if (p.Opaque(x, y)) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  return x0 <= x1;
}

// The opaque part of a picture scaled (nearest) into a cell, centred in a square: so that a
// long thin resource and a round one are judged on their own boxes.
Picture Fit(const Picture& p) {
  Picture out(kCellSize, kCellSize);
  uint32_t x0, y0, x1, y1;
  if (!OpaqueBox(p, x0, y0, x1, y1)) return out;
  const uint32_t side = std::max(x1 - x0, y1 - y0) + 1;
  const uint32_t ox = x0 - std::min(x0, (side - (x1 - x0 + 1)) / 2), oy = y0 - std::min(y0, (side - (y1 - y0 + 1)) / 2);
  for (uint32_t y = 0; y < kCellSize; ++y)
    for (uint32_t x = 0; x < kCellSize; ++x) {
      const uint32_t sx = ox + x * side / kCellSize, sy = oy + y * side / kCellSize;
      if (sx < p.width && sy < p.height) std::memcpy(out.At(x, y), p.At(sx, sy), 4);
    }
  return out;
}

// A shape that keeps a fixed bound (a cut-out mesh's shape is never culled: its sphere is far
// larger than the model) is bounded from its points instead, so that the cell frames the model.
void BoundShapesFromPoints(XContainer* object) {
  if (!object) return;
  if (object->GetClass()->IsKindOf(XShape::StaticClass())) {
    static_cast<XShape*>(object)->SetBoundMode(kUpdateModeDynamic);
    return;
  }
  if (!object->GetClass()->IsKindOf(XInteriorNode::StaticClass())) return;
  ZelArray* children = static_cast<XInteriorNode*>(object)->m_Children.GetArray();
  const auto* elements = static_cast<XContainer* const*>(children->GetElements());
  for (uint32_t i = 0; i < children->GetCount(); ++i) BoundShapesFromPoints(elements[i]);
}

// A sprite's own box: the bounds pass sprites by, so a sprite set's node is framed from its
// slot's centre and half sizes (an empty size array means half sizes of 1).
XBoundSphere SpriteFrame(const XSpriteSet* node, uint32_t slot) {
  XBoundSphere frame = {0.0f, 0.0f, 0.0f, 1.0f};
  if (!node) return frame;
  if (slot < node->m_Position.GetCount()) {
    const XCoord3f& at = node->m_Position[slot];
    frame.x = at.x, frame.y = at.y, frame.z = at.z;
  }
  if (slot < node->m_Size.GetCount()) frame.Radius = std::hypot(node->m_Size[slot].x, node->m_Size[slot].y);
  else frame.Radius = std::sqrt(2.0f);
  return frame;
}

}  // namespace

struct SheetRenderer::State {
  VunksTest::OffscreenGl gl;
  ZelPtr<XBoundAction> bound;
  ZelPtr<XCullSortAction> cull;
  ZelPtr<XOglDrawAction> draw;
  ZelPtr<XCamera> camera;
};

// Drawn at twice the cell and fitted down, so that small parts survive.
constexpr uint32_t kDrawSize = kCellSize * 2;

SheetRenderer::SheetRenderer() : m_State(std::make_unique<State>()) {}
SheetRenderer::~SheetRenderer() = default;

bool SheetRenderer::Open(std::string& error) {
  State& s = *m_State;
  if (!s.gl.Open(kDrawSize, kDrawSize)) {
    error = s.gl.Error();
    return false;
  }
  s.bound = MakeObject<XBoundAction>();
  s.cull = MakeObject<XCullSortAction>();
  s.draw = MakeObject<XOglDrawAction>();
  s.camera = MakeObject<XCamera>();
  if (!s.bound || !s.cull || !s.draw || !s.camera || s.draw->SetContext(s.gl.context) < 0) {
    error = "the renderer's actions could not be made";
    return false;
  }
  s.cull->SetBinCount(XGraphicalResourceManager::kBinCount);
  s.camera->SetViewMatrix(&XMatrix4::Identity);
  return true;
}

void SheetRenderer::Draw(XNode* root, Cell& cell, const XBoundSphere* frame) {
  State& s = *m_State;
  Picture p(kDrawSize, kDrawSize);
  cell.picture = Picture(kCellSize, kCellSize);
  if (!root) return;
  BoundShapesFromPoints(root);
  s.bound->Apply(root, nullptr, nullptr);
  const XBoundSphere* b = frame ? frame : root->GetBounds();
  const float r = b && b->Radius > 0.0f ? b->Radius * 1.05f : 1.0f;
  const float cx = b ? b->x : 0.0f, cy = b ? b->y : 0.0f;
  const XCameraFrustum frustum = {cx - r, cx + r, cy - r, cy + r, -1000.0f, 1000.0f, true};
  s.camera->SetFrustum(&frustum);
  s.cull->Reset();
  s.cull->SetCamera(s.camera);
  s.cull->Apply(root, nullptr, nullptr);
  // The drawn rows (bottom first) over a ground of one colour.
  const auto drawOver = [&](const uint8_t key[3]) {
    std::vector<uint8_t> rgb;
    const XColor4f clear = {key[0] / 255.0f, key[1] / 255.0f, key[2] / 255.0f, 1.0f};
    s.gl.context->SetClearColor(&clear);
    s.gl.context->Clear(IXRenderContext::kClearColor | IXRenderContext::kClearDepth);
    s.draw->Apply(s.cull->GetResult(), nullptr, nullptr);
    ZelPtr<XImage> image = MakeObject<XImage>();
    if (!image || s.gl.window->ReadPixels(0, 0, kDrawSize, kDrawSize, image) < 0) return rgb;
    const uint8_t* rows = image->GetLevel(0);
    for (uint32_t y = 0; y < kDrawSize; ++y) {
      const uint8_t* row = rows + size_t{y} * image->GetWidth() * 3;
      rgb.insert(rgb.end(), row, row + size_t{kDrawSize} * 3);
    }
    return rgb;
  };
  const std::vector<uint8_t> over = drawOver(kKey);
  if (over.empty()) return;
  // Sprites and bitmaps are blended with what lies behind them: drawn over a second ground as
  // well, each pixel's own cover and colour come from the two (what differs is the ground
  // showing through), so that a soft edge is neither counted as drawn nor as a colour of its own.
  const std::vector<uint8_t> other = cell.type == "mesh" ? std::vector<uint8_t>() : drawOver(kOtherKey);
  for (uint32_t y = 0; y < kDrawSize; ++y)
    for (uint32_t x = 0; x < kDrawSize; ++x) {
      const size_t at = (size_t{y} * kDrawSize + x) * 3;
      const uint8_t* c = &over[at];
      uint8_t* out = p.At(x, kDrawSize - 1 - y);
      if (other.size() != over.size()) {
        std::memcpy(out, c, 3);
        out[3] = std::memcmp(c, kKey, 3) == 0 ? 0 : 255;
        continue;
      }
      float through = 0.0f;  // the share of the ground that shows through
      for (int i = 0; i < 3; ++i)
        through += std::abs(float(c[i]) - float(other[at + i])) / std::abs(float(kKey[i]) - float(kOtherKey[i]));
      const float cover = 1.0f - std::min(1.0f, through / 3.0f);
      if (cover < 0.5f) {
        out[0] = out[1] = out[2] = out[3] = 0;
        continue;
      }
      for (int i = 0; i < 3; ++i)
        out[i] = static_cast<uint8_t>(std::clamp((float(c[i]) - (1.0f - cover) * kKey[i]) / cover, 0.0f, 255.0f) + 0.5f);
      out[3] = 255;
    }
  uint32_t x0, y0, x1, y1;
  if (OpaqueBox(p, x0, y0, x1, y1)) {
    const float unit = 2.0f * r / static_cast<float>(kDrawSize);  // model units a pixel
    cell.halfWidth = static_cast<float>(x1 - x0 + 1) * unit * 0.5f;
    cell.halfHeight = static_cast<float>(y1 - y0 + 1) * unit * 0.5f;
    cell.bottom = cy - r + static_cast<float>(kDrawSize - 1 - y1) * unit;
  }
  cell.picture = Fit(p);
}

std::vector<Cell> DrawResources(XGraphicalResourceManager* grm, SheetRenderer& renderer, std::vector<std::string> names) {
  std::vector<Cell> cells;
  std::sort(names.begin(), names.end());
  std::vector<IXBaseResourceDescriptor*> descriptors;
  for (const std::string& n : names)
    if (IXBaseResourceDescriptor* d = grm->FindDescriptor(n.c_str())) descriptors.push_back(d);
  for (IXBaseResourceDescriptor* desc : descriptors) {
    const uint32_t type = desc->GetType();
    if (type != kResourceTypeMesh && type != kResourceTypeSpriteSet && type != kResourceTypeBitmap) continue;
    const std::string name = desc->GetResourceId().c_str();
    IXResourceInstance* made = nullptr;
    const char* word = type == kResourceTypeMesh ? "mesh" : type == kResourceTypeBitmap ? "bitmap" : "sprite";
    const auto draw = [&](XNode* root, const std::string& clip, const std::string& at,
                          const XBoundSphere* frame = nullptr) {
      Cell cell{name, word, clip, at, Picture(kCellSize, kCellSize)};
      renderer.Draw(root, cell, frame);
      cells.push_back(std::move(cell));
    };
    // An additive sprite adds its colour to the ground, which then shows through everywhere:
    // its picture is drawn laid over by its alpha instead, and the sprite is additive again after.
    auto* additive = type == kResourceTypeSpriteSet && static_cast<XSpriteSetDescriptor*>(desc)->GetAdditive()
                         ? static_cast<XSpriteSetDescriptor*>(desc)
                         : nullptr;
    if (additive) additive->SetAdditive(false);
    const bool created = grm->CreateInstance(name.c_str(), &made, 0, 0) >= 0 && made;
    if (additive) additive->SetAdditive(true);
    if (!created) {
      draw(nullptr, "", "");
      continue;
    }
    ZelPtr<IXResourceInstance> held;
    held.Attach(made);
    if (type == kResourceTypeBitmap) {
      auto* bitmap = static_cast<XBitmapInstance*>(made);
      const XBoundSphere frame = SpriteFrame(bitmap->GetSpriteSet(), bitmap->GetSpriteIndex());
      draw(bitmap->GetBatchShape(), "", "", &frame);
      continue;
    }
    auto* graph = static_cast<XGraphBasedInstance*>(made);
    if (type == kResourceTypeSpriteSet) {
      // One sprite at the origin showing each frame in turn.
      auto* sprites = static_cast<XSpriteSetInstance*>(made);
      const uint32_t frames = std::clamp(sprites->GetNumFrames(), 1u, kMaxSpriteFrames);
      sprites->SetNumSprites(1);
      const XBoundSphere box = SpriteFrame(sprites->GetSpriteSet(), 0);
      for (uint32_t f = 0; f < frames; ++f) {
        if (uint8_t* frame = sprites->EditFrameNumbers()) frame[0] = static_cast<uint8_t>(f);
        draw(graph->GetGraphRoot(), "frame " + std::to_string(f), "", &box);
      }
      continue;
    }
    if (type != kResourceTypeMesh || static_cast<XMeshInstance*>(made)->GetNumAnims() == 0) {
      draw(graph->GetGraphRoot(), "", "");
      continue;
    }
    auto* mesh = static_cast<XMeshInstance*>(made);
    for (uint32_t clip = 0; clip < mesh->GetNumAnims(); ++clip) {
      const float length = mesh->GetAnimLength(clip);
      const struct {
        const char* at;
        float time;
      } times[] = {{"start", 0.0f}, {"middle", length * 0.5f}, {"end", length * 0.999f}};
      for (const auto& t : times) {
        // A clip's frame is built from the time the updates before reached: the first update
        // moves the clip on to the time, the second builds its frame there.
        mesh->PlayAnimByIndex(clip, nullptr, false);
        mesh->Update(t.time);
        mesh->Update(0.0f);
        draw(mesh->GetGraphRoot(), mesh->GetAnimName(clip), t.at);
      }
    }
  }
  return cells;
}

Picture LayOut(const std::vector<Cell>& cells) {
  const uint32_t columns = 8, gap = 4;
  const uint32_t rows = static_cast<uint32_t>((cells.size() + columns - 1) / columns);
  Picture sheet(columns * (kCellSize + gap) + gap, std::max(1u, rows) * (kCellSize + gap) + gap);
  for (size_t i = 0; i < sheet.rgba.size(); i += 4) sheet.rgba[i] = sheet.rgba[i + 1] = sheet.rgba[i + 2] = 96, sheet.rgba[i + 3] = 255;
  for (size_t i = 0; i < cells.size(); ++i) {
    const uint32_t x0 = gap + static_cast<uint32_t>(i % columns) * (kCellSize + gap);
    const uint32_t y0 = gap + static_cast<uint32_t>(i / columns) * (kCellSize + gap);
    const Picture& p = cells[i].picture;
    for (uint32_t y = 0; y < p.height && y < kCellSize; ++y)
      for (uint32_t x = 0; x < p.width && x < kCellSize; ++x) {
        const uint8_t* c = p.At(x, y);
        uint8_t* out = sheet.At(x0 + x, y0 + y);
        if (c[3]) std::memcpy(out, c, 3);
        else out[0] = out[1] = out[2] = ((x / 8 + y / 8) % 2) ? 160 : 200;  // a checker where nothing is
      }
  }
  return sheet;
}

bool WritePng(const std::string& path, const Picture& picture) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = png && info && !setjmp(png_jmpbuf(png));
  if (ok) {
    png_init_io(png, f);
    png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (uint32_t y = 0; y < picture.height; ++y) png_write_row(png, picture.At(0, y));
    png_write_end(png, nullptr);
  }
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0 && ok;
}

namespace {
// The screen dimmer is one translucent black shade over the whole display that fades from clear:
// it has no look for the review to judge.
// The clips through which the box control deforms its nine-slice boxes and slider bar, each
// with the time at which it shows the box at rest. Away from it a clip shows the box stretched
// to a strip a thousand units long, sheared or filled with its border, which no box is ever
// drawn as alone: the control poses them together to the size asked.
struct DeformClip {
  const char* clip;
  const char* rest;
};
constexpr DeformClip kBoxDeformClips[] = {{"Width", "start"},        {"Height", "start"},
                                          {"Skew", "middle"},        {"BorderScale", "start"},
                                          {"SliderHeight", "start"}, {"SliderMovement", "middle"}};

bool IsReviewed(const Cell& c) {
  // The particle textures: soft sprites drawn in code and tinted by each particle's colour,
  // never shown as they are.
  if (c.type == "bitmap" && c.resource.starts_with("ParticleBitmap")) return false;
  // The picture cache's placeholders: blank until a picture file is loaded into them.
  if (c.type == "bitmap" && c.resource.starts_with("Placeholder")) return false;
  if (c.type == "mesh")
    for (const DeformClip& d : kBoxDeformClips)
      if (c.clip == d.clip) return c.at == d.rest;
  // The legacy box's carrier holds only the locator its box hangs on: it draws nothing; so
  // does a card face's root, whose entry clip moves only the node the face hangs from.
  // The health bar's rim and fills (one a team colour) are strips eleven times as long as high
  // that their clips stretch from nothing: in a square cell they cover a sliver at best. Their
  // built test measures them at empty, half and full instead.
  // The three full-screen dimmers (the match's two, the front-end backdrop's) are one
  // translucent black quad each, clear at one end of their fades. The alliance swatches are the
  // alliance colour sets' own colours, not the house's. The plain white square the leaderboard
  // rows stretch into their lines is one colour only, as the text entry's overlay pieces are.
  return c.resource != "GloomFader" && c.resource != "White" && c.resource != "ScreenDarken" && c.resource != "MenuToBlack" &&
         c.resource != "ColourSwatches" &&
         c.resource != "MenuWipes" && c.resource != "CardLocator" && c.resource != "HealthBar" && !c.resource.starts_with("HealthFade");
}
}  // namespace

std::vector<std::string> Review(const std::vector<Cell>& cells, const std::vector<Rgb>& palette) {
  std::vector<std::string> faults;
  char line[256];
  for (const Cell& c : cells)
    if (IsReviewed(c))
      for (const std::string& f : CheckPicture(c.picture, palette)) faults.push_back(c.Label() + ": " + f);
  // Each resource's first picture stands for it.
  std::vector<const Cell*> firsts;
  for (const Cell& c : cells)
    if (IsReviewed(c) && (firsts.empty() || firsts.back()->resource != c.resource)) firsts.push_back(&c);
  for (size_t i = 0; i < firsts.size(); ++i)
    for (size_t j = i + 1; j < firsts.size(); ++j) {
      const float d = DifferingShare(firsts[i]->picture, firsts[j]->picture);
      if (d >= kAlikeBelow) continue;
      std::snprintf(line, sizeof line, "%s and %s draw alike (%.1f%% of pixels differ)", firsts[i]->resource.c_str(),
                    firsts[j]->resource.c_str(), d * 100.0f);
      faults.emplace_back(line);
    }
  static const char* const kClasses[] = {"Soldier", "Scout", "Scientist", "Heavy"};
  std::vector<const Cell*> classes;
  for (const char* name : kClasses)
    for (const Cell* c : firsts)
      if (c->resource == name) classes.push_back(c);
  for (size_t i = 0; i < classes.size(); ++i)
    for (size_t j = i + 1; j < classes.size(); ++j) {
      const float d = SilhouetteDifference(classes[i]->picture, classes[j]->picture);
      if (d >= kMinSilhouetteDiff) continue;
      std::snprintf(line, sizeof line, "%s and %s differ in %.1f%% of their silhouettes (at least %.0f%%)",
                    classes[i]->resource.c_str(), classes[j]->resource.c_str(), d * 100.0f, kMinSilhouetteDiff * 100.0f);
      faults.emplace_back(line);
    }
  for (size_t i = 0; i + 1 < cells.size(); ++i) {
    const Cell& start = cells[i];
    const Cell& middle = cells[i + 1];
    if (start.at != "start" || middle.at != "middle" || !IsMotionClip(start.clip)) continue;
    const float d = DifferingShare(start.picture, middle.picture);
    if (d >= kMinMotion) continue;
    std::snprintf(line, sizeof line, "%s clip %s does not move between its start and middle", start.resource.c_str(),
                  start.clip.c_str());
    faults.emplace_back(line);
  }
  return faults;
}

std::vector<std::string> CheckSizes(const std::vector<Cell>& cells, const std::vector<ContentChecks::SizeRule>& rules) {
  using Shape = ContentChecks::SizeRule::Shape;
  std::vector<std::string> faults;
  const auto off = [](float drawn, float size) { return std::abs(drawn - size) > kSizeTolerance * size; };
  char line[256];
  for (const ContentChecks::SizeRule& rule : rules) {
    const Cell* first = nullptr;
    for (const Cell& c : cells)
      if (!first && c.resource == rule.mesh) first = &c;
    if (!first) continue;  // another bundle's
    const float w = first->halfWidth * rule.scale, h = first->halfHeight * rule.scale;
    const float bottom = first->bottom * rule.scale;
    switch (rule.shape) {
      case Shape::kBox:
        if (!off(w, rule.halfWidth) && !off(h, rule.halfHeight)) continue;
        std::snprintf(line, sizeof line, "%s is drawn %.2f x %.2f (half sizes), its collision size is %.2f x %.2f [%s]",
                      rule.mesh.c_str(), w, h, rule.halfWidth, rule.halfHeight, rule.origin.c_str());
        break;
      case Shape::kCircle:
        if (!off(std::max(w, h), rule.radius)) continue;
        std::snprintf(line, sizeof line, "%s is drawn %.2f x %.2f (half sizes), its collision radius is %.2f [%s]",
                      rule.mesh.c_str(), w, h, rule.radius, rule.origin.c_str());
        break;
      case Shape::kPoint:
        if (std::abs(bottom - rule.lift) <= kSizeTolerance * 2.0f * h) continue;
        std::snprintf(line, sizeof line,
                      "%s has its base %.2f above its position, its body rests on a point %.2f above it [%s]",
                      rule.mesh.c_str(), bottom, rule.lift, rule.origin.c_str());
        break;
    }
    faults.emplace_back(line);
  }
  return faults;
}

}  // namespace ContactSheet
