// Cut-out clips: the mesh an instance builds, frames from the local time, looping, the parts a
// frame changes, the planes, overrides, node look-ups and transforms, and the libraries Init
// refuses; builds deferred until the vertices are read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <functional>
#include <string>
#include <vector>

#include "XS/XColor4ubSet.h"
#include "XS/XCoord3fSet.h"
#include "XS/XImage.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSimpleShader.h"
#include "XS/XTexCoord2fSet.h"
#include "XS/XTextureMap.h"
#include "XCtr/BinaryObjectStream.h"
#include "XSAnim/XPaperClip.h"
#include "XSAnim/XPaperClipInstance.h"
#include "XSAnim/XPaperNode.h"
#include "XSAnimSamples.h"

using namespace XSAnimTest;

namespace {

// A library, a group and an instance ready for Init. The constructor does not call Init itself, so
// that a test can change the library first; Init builds frame 0 and refuses a library it cannot
// play, so later changes would come too late for both.
struct Player {
  ZelPtr<XPaperClipLibrary> library;
  ZelPtr<XGroup> group = Make<XGroup>();
  ZelPtr<XPaperClipInstance> instance = Make<XPaperClipInstance>();
  explicit Player(PaperAxis axis = kPaperAxis_Z, uint32_t nodes = 3, uint32_t frames = 10)
      : library(MakePaperLibrary(axis, nodes, frames)) {}
  // Passes the current library member, so a test may replace the library and call this again on
  // the same instance.
  ZelResult Init() { return instance->Init(library, group); }
  // The vertices node k writes (nodes are drawn in index order, three vertices each).
  const XCoord3f& Vertex(uint32_t node, uint32_t i) { return instance->GetCoordSet()->m_Coord[3 * node + i]; }
  // Like Vertex, this asks the instance for its set on each call instead of keeping a pointer.
  // That matters while builds are deferred, because asking is what makes the noted frame get
  // built.
  const XCoord2f& Uv(uint32_t node, uint32_t i) { return instance->GetTexCoordSet()->m_TexCoord[3 * node + i]; }
  // Setting the time alone does not build the frame; the update does.
  void ShowAt(float localTime) {
    instance->SetLocalTime(localTime);
    instance->Update(0.0f);  // no time passes: the frame of localTime is built
  }
  bool Playing() {
    bool playing = false;
    instance->IsPlaying(&playing);
    return playing;
  }
};

TEST(XSAnimPaperClip, InitBuildsOneTriangleListUnderTheGroup) {
  Player p;
  ASSERT_EQ(p.Init(), ZEL_OK);
  ASSERT_EQ(p.group->m_Children.GetCount(), 1u);
  XShape* shape = p.instance->GetShape();
  EXPECT_EQ(p.group->m_Children[0], shape);
  EXPECT_EQ(shape->GetShader(), p.library->GetShader());
  EXPECT_EQ(p.instance->GetShader(), p.library->GetShader());
  auto* triangles = XSCast<XTriangleSet>(shape->GetGeometry());
  ASSERT_TRUE(triangles);
  EXPECT_EQ(triangles->GetCoordSet(), p.instance->GetCoordSet());
  EXPECT_EQ(triangles->GetTexCoordSet(), p.instance->GetTexCoordSet());
  EXPECT_EQ(triangles->GetColorSet(), p.instance->GetColorSet());
  // Three nodes of one triangle each: 3 primitives and 9 vertices.
  EXPECT_EQ(triangles->GetPrimitiveCount(), 3u);
  EXPECT_EQ(p.instance->GetCoordSet()->m_Coord.GetCount(), 9u);
  // The bounds are one fixed sphere that is not worked out again as the pieces move, so its radius
  // has to be far larger than the mesh itself.
  EXPECT_EQ(shape->GetBounds()->Radius, 50000.0f);
  EXPECT_EQ(shape->GetBoundMode(), kUpdateModeStatic);
  // Frame 0: the pieces as they are, opaque white, in texture frame 0 (u scaled by a quarter).
  EXPECT_EQ(p.Vertex(1, 1).x, 1.0f);
  EXPECT_EQ(p.Vertex(1, 2).y, 1.0f);
  EXPECT_EQ(p.Uv(0, 1).x, 0.25f);
  // Vertex 8 is the last of the nine, so the colours were filled to the end.
  const XColor4ub white = p.instance->GetColorSet()->m_Color[8];
  // The AND of the four bytes is 0xFF just when each of them is 0xFF.
  EXPECT_EQ(white.r & white.g & white.b & white.a, 0xFF);
  EXPECT_EQ(p.instance->Reserved(), ZEL_OK);
}

TEST(XSAnimPaperClip, FramesFollowTheLocalTime) {
  Player p;
  ASSERT_EQ(p.Init(), ZEL_OK);
  ASSERT_EQ(p.instance->Play(0, false), ZEL_OK);
  // The clip shows ten frames in one second, so 0.95 falls in frame 9, the last one.
  p.ShowAt(0.95f);
  EXPECT_EQ(p.instance->GetCurrentFrame(), 9u);
  EXPECT_EQ(p.Vertex(0, 0).x, 9.0f) << "node 0 moves one unit a frame";
  EXPECT_TRUE(p.Playing());
  p.ShowAt(1.0f);
  EXPECT_FALSE(p.Playing());
  EXPECT_EQ(p.instance->GetCurrentFrame(), 9u) << "the last frame stays";
  EXPECT_EQ(p.Vertex(0, 0).x, 9.0f);

  // Looping: past the end the local time restarts; far past it the frame is taken modulo.
  p.instance->Play(0, true);
  // The restart sets the local time to 0 and drops the 0.05 that ran over, which is why both the
  // frame and the time are checked.
  p.ShowAt(1.05f);
  EXPECT_EQ(p.instance->GetCurrentFrame(), 0u);
  EXPECT_EQ(p.instance->GetLocalTime(), 0.0f);
  EXPECT_EQ(p.Vertex(0, 0).x, 0.0f);
  // 2.55 seconds is frame 25 counted straight on, and 25 modulo 10 is 5.
  p.ShowAt(2.55f);
  EXPECT_EQ(p.instance->GetCurrentFrame(), 5u);
  EXPECT_TRUE(p.Playing());

  // The frame an update builds is the one the earlier updates reached; the time then advances.
  p.instance->Play(0, false);
  // At speed 2 an update of 0.2 moves the local time by 0.4. The first update still shows frame 0,
  // and the second shows frame 4, which the first one reached.
  p.instance->SetSpeed(2.0f);
  p.ShowAt(0.0f);
  p.instance->Update(0.2f);
  EXPECT_EQ(p.instance->GetCurrentFrame(), 0u);
  EXPECT_FLOAT_EQ(p.instance->GetLocalTime(), 0.4f);
  p.instance->Update(0.2f);
  EXPECT_EQ(p.instance->GetCurrentFrame(), 4u);
  p.instance->SetAdvancing(false);
  p.instance->Update(5.0f);
  EXPECT_FLOAT_EQ(p.instance->GetLocalTime(), 0.4f);
  p.instance->Stop();
  EXPECT_EQ(p.instance->GetCurrentFrame(), 0u);
  EXPECT_EQ(p.instance->Play(1, false), ZEL_E_FAIL) << "the library has one clip";
}

// The library an archive of it reads back as, or null.
ZelPtr<XPaperClipLibrary> StoredAndLoaded(const std::vector<uint8_t>& bytes) {
  // The result starts as a failure, so a load that did not set it would be noticed. The check
  // below is an EXPECT because ASSERT macros cannot be used in a function that returns a value.
  ZelResult r = ZEL_E_FAIL;
  ZelPtr<IXSerializable> read = LoadArchive(bytes, &r, XPaperClipLibrary::StaticClass());
  EXPECT_EQ(r, ZEL_OK);
  return ZelPtr<XPaperClipLibrary>(XSCast<XPaperClipLibrary>(static_cast<XContainer*>(read.Get())));
}

TEST(XSAnimPaperClip, TheTranslationScaleHoldsTheLargestTranslation) {
  // Each expected scale is the largest power of two, up to 128, that keeps the scaled value within
  // 16 bits. 255.9 at 128 is 32755.2 and fits; 256 at 128 is 32768 and does not, so it takes 64.
  // 1000 at 64 would be 64000, at 32 it is 32000.
  const struct {
    float largest;
    float scale;
  } cases[] = {{0.0f, 128.0f},   {255.9f, 128.0f}, {-255.9f, 128.0f}, {256.0f, 64.0f},
               {1000.0f, 32.0f}, {-1000.0f, 32.0f}, {40000.0f, 0.5f}};
  for (const auto& c : cases) {
    const float scale = PaperTranslationScaleFor(c.largest);
    EXPECT_EQ(scale, c.scale) << c.largest;
    // The sign is dropped first, so a large negative translation limits the scale as much as a
    // positive one.
    EXPECT_LT(std::fabs(c.largest) * scale, 32767.0f) << c.largest;
  }
}

TEST(XSAnimPaperClip, ATranslationPastTheOldLimitKeepsThroughAnArchive) {
  // One node at -600 units in frame 0 and 1000 in frame 1: far past what 128 a unit holds.
  ZelPtr<XPaperClipLibrary> library = MakePaperLibrary(kPaperAxis_Z, 1, 2);
  XPaperClip* clip = library->GetClip(0);
  const float scale = PaperTranslationScaleFor(1000.0f);
  clip->SetTranslationScale(scale);
  int16_t* data = clip->m_FrameData.Edit(clip->m_FrameData.GetCount());
  // A node's base block holds four matrix values, the translation x, y, z and the texture frame,
  // so index 4 is x. At scale 32 the value stored is -19200.
  data[4] = static_cast<int16_t>(-600.0f * scale);
  // The blocks of the later frames follow the base blocks. With one node, the value right after
  // its base block is node 0's x in frame 1, stored as 32000.
  data[kPaperBaseValuesPerNode] = static_cast<int16_t>(1000.0f * scale);
  ZelPtr<XPaperClipLibrary> read = StoredAndLoaded(WriteArchive(library));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->GetClip(0)->GetTranslationScale(), scale);
  Player p;
  p.library = read;
  ASSERT_EQ(p.Init(), ZEL_OK);
  ASSERT_EQ(p.instance->Play(0, false), ZEL_OK);
  p.ShowAt(0.0f);
  EXPECT_EQ(p.Vertex(0, 0).x, -600.0f);
  EXPECT_EQ(p.Vertex(0, 1).x, -599.0f) << "the piece's own corner";
  p.ShowAt(0.1f);
  EXPECT_EQ(p.Vertex(0, 0).x, 1000.0f);
  EXPECT_EQ(p.Vertex(0, 1).x, 1001.0f);
}

TEST(XSAnimPaperClip, AClipStoredWithoutAScaleReadsAt128) {
  // The archive of a clip as it was written before clips kept their scale: the class at version
  // 0, without the scale's four bytes (a marker value, to find them).
  ZelPtr<XPaperClipLibrary> library = MakePaperLibrary(kPaperAxis_Z, 3, 10);
  const float marker = 77.125f;
  // The marker is a value a float holds exactly and the sample is not expected to contain.
  // Searching for its bytes finds the stored scale without knowing the layout of the clip's
  // record.
  library->GetClip(0)->SetTranslationScale(marker);
  std::vector<uint8_t> bytes = WriteArchive(library);
  const auto* m = reinterpret_cast<const uint8_t*>(&marker);
  const auto at = std::find_end(bytes.begin(), bytes.end(), m, m + 4);
  ASSERT_NE(at, bytes.end());
  // Version 0 has no scale, so its bytes are removed and not set to zero; what follows them moves
  // up.
  bytes.erase(at, at + 4);
  bool retyped = false;
  // The type records stand in a row right after the header. The walk goes on while a record starts
  // with the type tag and stops at the first that does not, as the records of the objects begin
  // there.
  for (size_t t = BinaryObjectStream::kHeaderSize; t + BinaryObjectStream::kTypeRecordSize <= bytes.size();
       t += BinaryObjectStream::kTypeRecordSize) {
    uint8_t* record = bytes.data() + t;
    if (std::memcmp(record, BinaryObjectStream::kTypeTag, 4) != 0) break;
    // A type record holds the class id at byte 16 and the class version at byte 4. Only the clip
    // class is set back; the other classes keep their versions.
    if (std::memcmp(record + 16, &CLSID_XPaperClip, sizeof(_ZELGUID)) != 0) continue;
    EXPECT_EQ(record[4], 2u) << "the class version that keeps the scale";
    record[4] = 0;
    retyped = true;
  }
  // Without this check the archive could still claim version 2 with four bytes missing, and the
  // read below would fail for another reason.
  ASSERT_TRUE(retyped);
  ZelPtr<XPaperClipLibrary> read = StoredAndLoaded(bytes);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->GetClip(0)->GetTranslationScale(), 128.0f);
  // An equal count of frame values shows that the reader stayed in step after the place where the
  // scale used to be.
  EXPECT_EQ(read->GetClip(0)->m_FrameData.GetCount(), library->GetClip(0)->m_FrameData.GetCount());
  Player p;
  p.library = read;
  ASSERT_EQ(p.Init(), ZEL_OK);
  ASSERT_EQ(p.instance->Play(0, false), ZEL_OK);
  p.ShowAt(0.95f);
  EXPECT_EQ(p.Vertex(0, 0).x, 9.0f) << "node 0 moves one unit a frame, as it always did";
}

TEST(XSAnimPaperClip, ANodeThatChangesOnlyItsTextureFrame) {
  Player p;
  ASSERT_EQ(p.Init(), ZEL_OK);
  p.instance->Play(0, false);
  for (uint32_t f : {1u, 2u, 3u, 6u}) {
    // The added 0.01 puts the time inside the frame and away from its border, so that float
    // rounding cannot land it in the frame before.
    p.ShowAt(0.1f * static_cast<float>(f) + 0.01f);
    ASSERT_EQ(p.instance->GetCurrentFrame(), f);
    // Texture frames are a quarter wide in u and repeat after four. Frame 6 uses texture frame 2,
    // so u starts at 0.5.
    EXPECT_FLOAT_EQ(p.Uv(1, 0).x, 0.25f * static_cast<float>(f % 4)) << f;
    EXPECT_EQ(p.Vertex(1, 1).x, 1.0f) << "its matrix and translation stay those of the base block";
    EXPECT_EQ(p.Vertex(1, 1).y, 0.0f);
  }
}

TEST(XSAnimPaperClip, MatrixAndTranslationOnBothPlanes) {
  struct Case {
    PaperAxis axis;
    int16_t base[8];
    XCoord3f expected[3];  // the triangle (0,0,0), (1,0,0) or (0,1,0), (0,1,0) or (0,0,1)
  };
  // Stored values are units times 128. The base 64, 128, 0, 256 is a = 0.5, b = 1, c = 0, d = 2:
  // the corner (1, 0) goes to (0.5, 0) and (0, 1) goes to (1, 2). On the X plane the pair is y and
  // z, so the last corner is y 1 and z 2, plus 1 from the translation. The invalid axis is built
  // like Z.
  const Case cases[] = {
      {kPaperAxis_Z, {128, 0, 0, 128, 256, 0, 0, 0}, {{2, 0, 0}, {3, 0, 0}, {2, 1, 0}}},
      {kPaperAxis_X, {128, 0, 0, 128, 256, 0, 0, 0}, {{2, 0, 0}, {2, 1, 0}, {2, 0, 1}}},
      // (a·p + b·q, c·p + d·q) in the plane.
      {kPaperAxis_Z, {64, 128, 0, 256, 0, 0, 128, 0}, {{0, 0, 1}, {0.5f, 0, 1}, {1, 2, 1}}},
      {kPaperAxis_X, {64, 128, 0, 256, 0, 0, 128, 0}, {{0, 0, 1}, {0, 0.5f, 1}, {0, 1, 3}}},
      {kPaperAxis_Invalid, {64, 128, 0, 256, 0, 0, 0, 0}, {{0, 0, 0}, {0.5f, 0, 0}, {1, 2, 0}}},
  };
  for (const Case& c : cases) {
    Player p(c.axis);
    // Node 2 is one that the sample's frame blocks do not change, so its vertices come from the
    // base block alone. The block is set before Init, which builds frame 0.
    SetPaperBase(p.library, 0, 2, c.base);
    ASSERT_EQ(p.Init(), ZEL_OK);
    for (uint32_t i = 0; i < 3; ++i) {
      EXPECT_FLOAT_EQ(p.Vertex(2, i).x, c.expected[i].x) << c.axis << "/" << i;
      EXPECT_FLOAT_EQ(p.Vertex(2, i).y, c.expected[i].y) << c.axis << "/" << i;
      EXPECT_FLOAT_EQ(p.Vertex(2, i).z, c.expected[i].z) << c.axis << "/" << i;
    }
  }
}

TEST(XSAnimPaperClip, NodeTransformsPutTheMatrixWhereThePlaneIs) {
  const int16_t base[8] = {128, 64, -64, 256, 128, 256, 384, 0};  // 1, 0.5, -0.5, 2; (1, 2, 3)
  for (PaperAxis axis : {kPaperAxis_Z, kPaperAxis_X, kPaperAxis_Invalid}) {
    Player p(axis);
    SetPaperBase(p.library, 0, 0, base);
    ASSERT_EQ(p.Init(), ZEL_OK);
    XMatrix43 m;
    ASSERT_EQ(p.instance->GetNodeTransform(0, &m), ZEL_OK);
    if (axis == kPaperAxis_Z) {
      // The matrix is for row vectors, so b goes to m21 and c to m12: x becomes x * m11 + y * m21
      // + m41.
      EXPECT_EQ(m.m11, 1.0f);
      EXPECT_EQ(m.m21, 0.5f);
      EXPECT_EQ(m.m12, -0.5f);
      EXPECT_EQ(m.m22, 2.0f);
      EXPECT_EQ(m.m33, 1.0f);
    } else {
      EXPECT_EQ(m.m11, 1.0f);
      EXPECT_EQ(m.m22, 1.0f);
      EXPECT_EQ(m.m32, 0.5f);
      EXPECT_EQ(m.m23, -0.5f);
      EXPECT_EQ(m.m33, 2.0f);
    }
    EXPECT_EQ(m.m41, 1.0f);
    EXPECT_EQ(m.m42, 2.0f);
    EXPECT_EQ(m.m43, 3.0f);
    // The library has nodes 0 to 2. The output is written even on failure: m41 held 1 from the
    // call before and has to read 0 now.
    EXPECT_EQ(p.instance->GetNodeTransform(3, &m), ZEL_E_FAIL);
    EXPECT_EQ(m.m41, 0.0f) << "the identity for a node the library lacks";
  }
  // As a row-vector matrix it places the pieces where the frame build does (x-y plane).
  Player p;
  SetPaperBase(p.library, 0, 0, base);
  ASSERT_EQ(p.Init(), ZEL_OK);
  XMatrix43 m;
  p.instance->GetNodeTransform(0, &m);
  // Traced: x is 1 * 1 + 1 = 2, and y is 1 * -0.5 + 2 = 1.5.
  const XCoord3f& v = p.Vertex(0, 1);  // (1, 0, 0) of the piece
  EXPECT_FLOAT_EQ(v.x, 1.0f * m.m11 + m.m41);
  EXPECT_FLOAT_EQ(v.y, 1.0f * m.m12 + m.m42);
}

TEST(XSAnimPaperClip, OverridesMoveTurnAndColourANode) {
  Player p;
  ASSERT_EQ(p.Init(), ZEL_OK);
  p.instance->Play(0, false);
  const uint32_t color = 0x11223344u;
  // The arguments are the node, the slot, the colour, the flags that say which parts apply, the x
  // and y offset and the angle in radians.
  EXPECT_EQ(p.instance->SetNodeOverride(2, 0, color, 7, 1.0f, 2.0f, 0.000005f), ZEL_OK);
  EXPECT_EQ(p.instance->SetNodeOverride(1, 1, 0, kPaperOverrideRotation, 0, 0, 3.14159265f / 2), ZEL_OK);
  p.ShowAt(0.0f);
  // Node 2: a turn too small to turn, the offset, the colour's bytes as stored.
  EXPECT_FLOAT_EQ(p.Vertex(2, 1).x, 2.0f);
  EXPECT_FLOAT_EQ(p.Vertex(2, 1).y, 2.0f);
  // Vertex 6 is the first of node 2. Its colour is compared as bytes, since the stored number is
  // copied as it lies in memory and not taken apart into channels.
  XColor4ub c = p.instance->GetColorSet()->m_Color[6];
  EXPECT_EQ(std::memcmp(&c, &color, 4), 0);
  // Node 1 turned a quarter: (x, y) becomes (y, -x).
  EXPECT_NEAR(p.Vertex(1, 1).x, 0.0f, 1e-6f);
  EXPECT_NEAR(p.Vertex(1, 1).y, -1.0f, 1e-6f);

  float x = 0, y = 0, angle = 9;
  uint32_t stored = 0, flags = 0;
  ASSERT_EQ(p.instance->GetNodeOverride(2, 0, &x, &y, &angle, &stored, &flags), ZEL_OK);
  EXPECT_EQ(angle, 0.0f) << "cosine 1, sine 0";
  EXPECT_EQ(x, 1.0f);
  EXPECT_EQ(y, 2.0f);
  EXPECT_EQ(stored, color);
  EXPECT_EQ(flags, 7u);
  // An override keeps the cosine and sine, not the angle. The sine of 2.0 is also the sine of pi -
  // 2.0, about 1.1416, and that is the angle handed back. The null arguments below are outputs the
  // caller does not want.
  p.instance->SetNodeOverride(0, 3, 0, kPaperOverrideRotation, 0, 0, 2.0f);
  p.instance->GetNodeOverride(0, 3, nullptr, nullptr, &angle, nullptr, &flags);
  EXPECT_NEAR(angle, 3.14159265f - 2.0f, 1e-6f) << "past pi/2 an angle comes back folded";

  // Slots past 9 and nodes outside 0-63 are ignored.
  EXPECT_EQ(p.instance->SetNodeOverride(0, 10, 0, 1, 5, 5, 0), ZEL_E_FAIL);
  EXPECT_EQ(p.instance->SetNodeOverride(64, 0, 0, 1, 5, 5, 0), ZEL_E_FAIL);
  EXPECT_EQ(p.instance->SetNodeOverride(-1, 0, 0, 1, 5, 5, 0), ZEL_E_FAIL);
  EXPECT_EQ(p.instance->GetNodeOverride(0, 10, &x, nullptr, nullptr, nullptr, &flags), ZEL_E_FAIL);
  p.instance->GetNodeOverride(0, 0, &x, nullptr, nullptr, nullptr, nullptr);
  // x was last read as node 2's offset of 1. The 5 of the refused writes must not turn up in node
  // 0.
  EXPECT_EQ(x, 1.0f);

  p.instance->ClearNodeOverrides();
  // Clearing is followed by an update, which builds the vertices again without the overrides.
  p.ShowAt(0.0f);
  EXPECT_EQ(p.Vertex(2, 1).x, 1.0f);
  EXPECT_EQ(p.instance->GetColorSet()->m_Color[6].r, 0xFF);
}

TEST(XSAnimPaperClip, NodesByNameAndPrefix) {
  Player p;
  ASSERT_EQ(p.Init(), ZEL_OK);
  // FindNode compares whole names, so "Piece" finds nothing, while the prefix search gives the
  // first node in index order whose name starts that way. An empty prefix therefore gives node 0.
  EXPECT_EQ(p.instance->FindNode("Piece1"), 1);
  EXPECT_EQ(p.instance->FindNode("Piece"), -1);
  EXPECT_EQ(p.instance->FindNodeByPrefix("Piece"), 0);
  EXPECT_EQ(p.instance->FindNodeByPrefix("Piece2"), 2);
  EXPECT_EQ(p.instance->FindNodeByPrefix(""), 0);
  EXPECT_EQ(p.instance->FindNodeByPrefix("Arm"), -1);
  // An instance without a library answers -1 to a look-up.
  EXPECT_EQ(Make<XPaperClipInstance>()->FindNode("Piece1"), -1);

  // Names asked again: the same text at the same address, other text at that address, and
  // a library given by a new Init.
  char name[] = "Piece2";
  EXPECT_EQ(p.instance->FindNode(name), 2);
  EXPECT_EQ(p.instance->FindNode(name), 2);
  // The text changes in place while its address stays the same. A look-up that trusted a
  // remembered address alone would still answer 2 here.
  name[5] = '0';
  EXPECT_EQ(p.instance->FindNode(name), 0);
  name[5] = '7';
  // A name that is not found must not leave an answer behind either, which the next look-up at
  // this address shows.
  EXPECT_EQ(p.instance->FindNode(name), -1);
  name[5] = '1';
  EXPECT_EQ(p.instance->FindNode(name), 1);
  // The thirty strings are alive together, so their texts lie at thirty different addresses
  // although they read the same.
  const std::vector<std::string> others(30, "Piece2");
  for (const std::string& other : others) EXPECT_EQ(p.instance->FindNode(other.c_str()), 2);
  EXPECT_EQ(p.instance->FindNode(name), 1) << "pushed out of the remembered names and looked up again";
  // Init has to forget the remembered names: node 1 of the old library does not exist in the new
  // one, although the text and its address are unchanged.
  p.library = MakePaperLibrary(kPaperAxis_Z, 1, 10);
  ASSERT_EQ(p.Init(), ZEL_OK);
  EXPECT_EQ(p.instance->FindNode(name), -1) << "the new library has one node";
  name[5] = '0';
  EXPECT_EQ(p.instance->FindNode(name), 0);
}

TEST(XSAnimPaperClip, TheTextureAndShaderOfTheShape) {
  Player p;
  ASSERT_EQ(p.Init(), ZEL_OK);
  ZelPtr<XImage> image = Make<XImage>();
  ASSERT_EQ(p.instance->SetTexture(image), ZEL_OK);
  // The instance plays with the library's own shader until it is given another, so the texture set
  // through the instance is found in the library's shader.
  auto* stage = XSCast<XTextureMap>(p.library->GetShader()->m_TextureStages[0]);
  EXPECT_EQ(stage->GetTexture(), image.Get());
  ZelPtr<XSimpleShader> bare = Make<XSimpleShader>();
  p.instance->SetShader(bare);
  EXPECT_EQ(p.instance->GetShader(), bare.Get());
  // SetTexture works on the shader in use at the time, so after SetShader it meets the bare one
  // and fails.
  EXPECT_EQ(p.instance->SetTexture(image), ZEL_E_FAIL) << "a shader without texture stages";
}

// A library of two clips over three nodes, node 1 with six vertices (twelve in all). Clip 0
// draws the nodes in order and moves nodes 0 and 2 up a frame; clip 1 draws node 0 twice and
// then node 2, moving node 0 left, so that its frames leave the last three vertices (node 2) as
// the last build of clip 0 wrote them.
ZelPtr<XPaperClipLibrary> TwoClipLibrary() {
  ZelPtr<XPaperClipLibrary> library = MakePaperLibrary(kPaperAxis_Z, 3, 10);
  XPaperNode* wide = library->GetNode(1);
  // Edit changes the size and keeps the values already there: the first three positions and UVs
  // stay, and the loop fills in 3 to 5. Both arrays grow together, because Init refuses a node
  // with fewer UVs than positions.
  XVector3* p = wide->m_Positions.Edit(6);
  XCoord2f* uv = wide->m_UVs.Edit(6);
  for (uint32_t i = 3; i < 6; ++i) {
    p[i] = {static_cast<float>(i), 2.0f, 0.0f};
    uv[i] = {0.5f, 0.5f};
  }
  XPaperClip* first = library->GetClip(0);
  ZelPtr<XPaperClip> back = Make<XPaperClip>();
  back->SetName("Back");
  back->SetNumFrames(10);
  // A frame block of this clip has four values: node 0's translation x, y, z and node 1's texture
  // frame.
  back->SetFrameNodeSize(4);
  std::memcpy(back->m_ActiveNodeElements.Edit(3), first->m_ActiveNodeElements.GetData(), 3 * sizeof(uint32_t));
  std::memcpy(back->m_NodeOffsets.Edit(3), first->m_NodeOffsets.GetData(), 3 * sizeof(uint32_t));
  // Node 0 twice and node 2 once write 3 + 3 + 3 = 9 of the 12 vertices. Init accepts a node that
  // appears twice; it is the length of the order and the range of its entries that count.
  uint8_t* order = back->m_NodeOrder.Edit(3);
  order[0] = 0;
  order[1] = 0;
  order[2] = 2;
  const uint32_t count = first->m_FrameData.GetCount();
  int16_t* data = back->m_FrameData.Edit(count);
  std::memcpy(data, first->m_FrameData.GetData(), count * sizeof(int16_t));
  // The base blocks take 8 * 3 values and stand for frame 0, so frame f has its block at f - 1.
  // The x of node 0 becomes -f units.
  for (uint32_t f = 1; f < 10; ++f) data[8 * 3 + (f - 1) * 4] = static_cast<int16_t>(-128 * static_cast<int32_t>(f));
  ZelAppendMFCtr(library, XSFieldOffset(library.Get(), &library->m_PaperClips), back);
  // Appending the clip and setting the number of clips are separate steps, and the number comes
  // after the clip is in place.
  library->SetNumPaperClips(2);

  // Clip 0's frame blocks grow by node 2's translation (x, y, z after node 1's texture frame).
  first->SetFrameNodeSize(7);
  first->m_ActiveNodeElements.Edit(3)[2] = kPaperPartTranslation;
  first->m_NodeOffsets.Edit(3)[2] = 4;
  // The new size is 24 + 9 * 7 = 87 values. With the longer blocks each frame starts at another
  // place, so the loop writes all the blocks anew instead of just adding the new values.
  int16_t* moving = first->m_FrameData.Edit(8 * 3 + 9 * 7);
  for (uint32_t f = 1; f < 10; ++f) {
    int16_t* block = moving + 8 * 3 + (f - 1) * 7;
    block[0] = static_cast<int16_t>(128 * f);
    block[1] = block[2] = 0;
    block[3] = static_cast<int16_t>(f % 4);
    block[4] = block[6] = 0;
    block[5] = static_cast<int16_t>(128 * f);
  }
  return library;
}

// The bytes of the three vertex sets as the shape's triangle set holds them (read past the
// instance, so that nothing is built by the reading).
std::vector<uint8_t> ShapeBytes(const Player& p) {
  auto* triangles = XSCast<XTriangleSet>(XSCast<XShape>(p.group->m_Children[0])->GetGeometry());
  const auto* coords = static_cast<const XCoord3fSet*>(triangles->GetCoordSet());
  const auto* uvs = static_cast<const XTexCoord2fSet*>(triangles->GetTexCoordSet());
  const auto* colors = static_cast<const XColor4ubSet*>(triangles->GetColorSet());
  std::vector<uint8_t> out;
  // The three sets go one after another into one byte string, so a single comparison covers
  // positions, UVs and colours, bit for bit.
  auto add = [&out](const void* data, size_t size) {
    const auto* b = static_cast<const uint8_t*>(data);
    out.insert(out.end(), b, b + size);
  };
  add(coords->m_Coord.GetData(), coords->m_Coord.GetCount() * sizeof(XCoord3f));
  add(uvs->m_TexCoord.GetData(), uvs->m_TexCoord.GetCount() * sizeof(XCoord2f));
  add(colors->m_Color.GetData(), colors->m_Color.GetCount() * sizeof(XColor4ub));
  return out;
}

// Switches deferred builds on for a scope. The switch is static and holds for all instances, so
// the destructor turns it off even when a failed ASSERT leaves the test early; otherwise later
// tests would run deferred.
struct DeferredBuilds {
  explicit DeferredBuilds(bool on) { XPaperClipInstance::SetBuildsDeferred(on); }
  ~DeferredBuilds() { XPaperClipInstance::SetBuildsDeferred(false); }
};

TEST(XSAnimPaperClip, DeferredBuildsGiveTheVerticesOfBuildsAtOnce) {
  using Step = std::function<void(XPaperClipInstance&)>;
  const uint32_t red = 0xFF0000FFu, blue = 0x0000FFFFu;
  auto update = [](float t) { return Step([t](XPaperClipInstance& i) { i.Update(t); }); };
  auto play = [](uint32_t clip) { return Step([clip](XPaperClipInstance& i) { i.Play(clip, true); }); };
  auto colour = [](int32_t node, uint32_t slot, uint32_t rgba) {
    // The lambdas capture by copy, since the steps run after the function that made them has
    // returned.
    return Step([=](XPaperClipInstance& i) { i.SetNodeOverride(node, slot, rgba, kPaperOverrideColor, 0, 0, 0); });
  };
  auto move = [](int32_t node, float x) {
    return Step([=](XPaperClipInstance& i) {
      // Moves use slot 1 and colours slot 0, so both can act on one node without replacing each
      // other.
      i.SetNodeOverride(node, 1, 0, kPaperOverrideOffset | kPaperOverrideRotation, x, 1.0f, 0.5f);
    });
  };
  const Step clear = [](XPaperClipInstance& i) { i.ClearNodeOverrides(); };
  auto pose = [](uint32_t clip, float t) { return Step([=](XPaperClipInstance& i) { i.Pose(clip, t); }); };
  auto unpose = [](uint32_t clip) { return Step([clip](XPaperClipInstance& i) { i.Unpose(clip); }); };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  // Each case is a list of calls run once with builds at once and again with builds deferred. They
  // mix what a noted frame depends on: the clip, the time, the overrides, the poses, and the
  // vertices an earlier build left behind.
  const Case cases[] = {
      {"frames reached with nothing read", {play(0), update(0.15f), update(0.3f), update(0.45f), update(0.6f)}},
      {"an override changed after the last update",
       {play(0), colour(0, 0, red), update(0.2f), update(0.35f), colour(0, 0, blue), move(2, 3.0f)}},
      {"an override set again as it was, and one moved",
       {play(0), move(2, 3.0f), update(0.2f), move(2, 3.0f), update(0.4f), move(2, 4.0f), update(0.5f)}},
      {"the overrides cleared after an update", {play(0), colour(1, 0, red), update(0.3f), clear}},
      {"a clip that leaves vertices as an earlier clip wrote them",
       {play(0), update(0.3f), update(0.5f), play(1), update(0.6f), update(0.8f), update(0.9f)}},
      {"back to the first clip after the second",
       {play(0), update(0.2f), play(1), update(0.3f), update(0.4f), play(0), update(0.5f), colour(2, 0, red)}},
      {"a clip posed again and again", {pose(0, 0.1f), pose(0, 0.25f), pose(0, 0.47f), pose(0, 0.6f)}},
      {"a pose over a playing clip's noted frame", {play(0), update(0.3f), pose(0, 0.55f)}},
      {"two clips posed, one of them again", {pose(0, 0.2f), pose(1, 0.3f), pose(1, 0.45f), pose(0, 0.5f)}},
      {"a pose taken out, and the last one", {pose(0, 0.2f), pose(1, 0.4f), unpose(1), pose(0, 0.3f), unpose(0)}},
      {"a pose, then an override, then playing", {pose(1, 0.35f), move(0, 2.0f), play(0), update(0.6f)}},
      {"the last pose taken out, then another clip posed", {pose(0, 0.2f), unpose(0), pose(1, 0.3f)}},
      {"the last pose taken out, then its clip played", {pose(1, 0.3f), unpose(1), play(1), update(0.5f)}},
      {"the last pose taken out, then another clip played", {pose(0, 0.2f), unpose(0), play(1), update(0.4f)}},
      {"the last pose taken out, then an override", {pose(1, 0.35f), unpose(1), colour(0, 0, red)}},
      {"the last pose taken out, then its clip posed again", {pose(0, 0.25f), unpose(0), pose(0, 0.5f), unpose(0)}},
      {"two poses taken out, the later clip first",
       {pose(0, 0.2f), pose(1, 0.4f), unpose(1), unpose(0), pose(1, 0.6f), unpose(1)}},
      {"two poses taken out, the earlier clip first", {pose(0, 0.2f), pose(1, 0.4f), unpose(0), unpose(1)}},
  };
  // The library whose second clip draws node 0 twice and node 1 not at all (its builds leave
  // vertices as the first clip wrote them), and one whose second clip draws each node once in
  // another order (every build writes every vertex, so a newer frame of either clip replaces a
  // noted one unbuilt).
  const auto eachNodeOnce = [] {
    ZelPtr<XPaperClipLibrary> library = TwoClipLibrary();
    uint8_t* order = library->GetClip(1)->m_NodeOrder.Edit(3);
    // The order 2, 1, 0 writes 3 + 6 + 3 = 12 vertices, the whole mesh, so nothing of an earlier
    // build can remain.
    order[0] = 2;
    order[1] = 1;
    order[2] = 0;
    return library;
  };
  for (const bool everyNodeOnce : {false, true}) {
    const auto library = [&] { return everyNodeOnce ? eachNodeOnce() : TwoClipLibrary(); };
    for (const Case& c : cases) {
      SCOPED_TRACE(everyNodeOnce ? "each clip draws each node once" : "a clip leaves vertices alone");
      std::vector<uint8_t> atOnce;
      {
        // The reference player runs in its own block while the switch is off, and its bytes are
        // copied out before it goes. The guard below would otherwise change it too.
        Player eager;
        eager.library = library();
        ASSERT_EQ(eager.Init(), ZEL_OK) << c.what;
        for (const Step& step : c.steps) step(*eager.instance);
        atOnce = ShapeBytes(eager);
      }
      // Read through the instance's own sets, and through the shape once deferring stops.
      for (bool readThroughSets : {true, false}) {
        // Declared before the player, so the player is destroyed first and the switch goes off
        // after it.
        DeferredBuilds deferred(true);
        Player lazy;
        lazy.library = library();
        ASSERT_EQ(lazy.Init(), ZEL_OK) << c.what;
        for (const Step& step : c.steps) step(*lazy.instance);
        if (readThroughSets) {
          // The returned set is not used. Asking for the coordinates has to bring the UVs and
          // colours up to date as well, since the comparison covers the three sets.
          lazy.instance->GetCoordSet();
        } else {
          // Turning the switch off must itself build what is still noted, because the shape is
          // read directly afterwards and asks nobody. The guard turns it off once more at the end
          // of the scope.
          XPaperClipInstance::SetBuildsDeferred(false);
        }
        EXPECT_EQ(ShapeBytes(lazy), atOnce) << c.what << (readThroughSets ? " (read)" : " (stopped)");
      }
    }
  }

  // While deferred, an update writes nothing until something asks.
  DeferredBuilds deferred(true);
  Player p;
  ASSERT_EQ(p.Init(), ZEL_OK);
  p.instance->Play(0, false);
  auto* triangles = XSCast<XTriangleSet>(XSCast<XShape>(p.group->m_Children[0])->GetGeometry());
  const auto* coords = static_cast<const XCoord3fSet*>(triangles->GetCoordSet());
  // Frame 5 puts node 0 at x = 5, so a 0 in the shape's own set shows that the update has not
  // written there.
  p.ShowAt(0.5f);
  EXPECT_EQ(coords->m_Coord[0].x, 0.0f) << "frame 5 only noted";
  EXPECT_EQ(p.Vertex(0, 0).x, 5.0f) << "built when asked";
}

namespace {

// A clip of four frames in which node 0 is scaled by f and moved f units along x in frame f:
// its first frame scales the node to nothing.
ZelPtr<XPaperClip> GrowingClip(const char* name) {
  ZelPtr<XPaperClip> clip = Make<XPaperClip>();
  clip->SetName(name);
  clip->SetNumFrames(4);
  // A block of seven values: the four of the matrix and the three of the translation.
  clip->SetFrameNodeSize(7);
  clip->m_ActiveNodeElements.Edit(1)[0] = kPaperPartMatrix | kPaperPartTranslation;
  clip->m_NodeOffsets.Edit(1)[0] = 0;
  clip->m_NodeOrder.Edit(1)[0] = 0;
  int16_t* data = clip->m_FrameData.Edit(kPaperBaseValuesPerNode + 3 * 7);
  // Zeros make the base block a matrix that maps each corner to one point, and they also set the
  // texture frame to 0.
  std::memset(data, 0, (kPaperBaseValuesPerNode + 3 * 7) * sizeof(int16_t));
  for (int f = 1; f < 4; ++f) {
    int16_t* block = data + kPaperBaseValuesPerNode + (f - 1) * 7;
    block[0] = block[3] = static_cast<int16_t>(128 * f);  // a = d = f
    block[4] = static_cast<int16_t>(128 * f);             // x = f
  }
  return clip;
}

}  // namespace

TEST(XSAnimPaperClip, AFirstFrameThatScalesANodeToNothingDoesNotFoldItsPoses) {
  struct Case {
    const char* what;
    bool secondClip;  // a second clip that moves the node too, from the identity, posed at 0
  };
  for (const Case& c : {Case{"one clip", false}, Case{"two clips, the first one's rest is nothing", true}}) {
    Player p(kPaperAxis_Z, 1, 4);
    XPaperClip* first = p.library->GetClip(0);
    ZelPtr<XPaperClip> growing = GrowingClip("Grow");
    first->SetFrameNodeSize(growing->GetFrameNodeSize());
    first->m_ActiveNodeElements.Edit(1)[0] = growing->m_ActiveNodeElements[0];
    const uint32_t count = growing->m_FrameData.GetCount();
    // The sample library's own clip takes over the data of the growing one: 8 + 3 * 7 = 29 values.
    // The block size and the parts of node 0 are set to match, as the data would be read wrongly
    // without them.
    std::memcpy(first->m_FrameData.Edit(count), growing->m_FrameData.GetData(), count * sizeof(int16_t));
    if (c.secondClip) {
      ZelPtr<XPaperClip> still = GrowingClip("Still");
      int16_t* data = still->m_FrameData.Edit(count);
      for (uint32_t i = 0; i < count; ++i) data[i] = 0;
      // The index runs 0, 8, 15, 22: the base block and then the three frame blocks. Writing 128
      // to a and d makes each an identity matrix without translation.
      for (uint32_t at = 0; at < count; at += at == 0 ? kPaperBaseValuesPerNode : 7) data[at] = data[at + 3] = 128;
      ZelAppendMFCtr(p.library, XSFieldOffset(p.library.Get(), &p.library->m_PaperClips), still);
      p.library->SetNumPaperClips(2);
    }
    ASSERT_EQ(p.Init(), ZEL_OK) << c.what;
    // A pose holds a clip at a time. The first frame's matrix is all zero and has no inverse, so a
    // result cannot be had by undoing that frame.
    ASSERT_EQ(p.instance->Pose(0, 0.2f), ZEL_OK);  // frame 2: scaled by 2, at x = 2
    if (c.secondClip) {
      ASSERT_EQ(p.instance->Pose(1, 0.0f), ZEL_OK);
    }
    // Scaled by 2 and moved by 2 in x, the corners (0, 0), (1, 0) and (0, 1) go to (2, 0), (4, 0)
    // and (2, 2). The second clip, posed at the identity, must not change this.
    const XCoord3f expected[3] = {{2, 0, 0}, {4, 0, 0}, {2, 2, 0}};
    for (uint32_t i = 0; i < 3; ++i) {
      EXPECT_FLOAT_EQ(p.Vertex(0, i).x, expected[i].x) << c.what << " / " << i;
      EXPECT_FLOAT_EQ(p.Vertex(0, i).y, expected[i].y) << c.what << " / " << i;
    }
    XMatrix43 m;
    ASSERT_EQ(p.instance->GetNodeTransform(0, &m), ZEL_OK);
    EXPECT_FLOAT_EQ(m.m11, 2.0f) << c.what;
    EXPECT_FLOAT_EQ(m.m22, 2.0f) << c.what;
    EXPECT_FLOAT_EQ(m.m41, 2.0f) << c.what;
  }
}

TEST(XSAnimPaperClip, InitRefusesLibrariesItCannotPlay) {
  struct Case {
    const char* what;
    std::function<void(XPaperClipLibrary*)> damage;
    // The number of nodes is part of the case because the limit on nodes is exceeded when the
    // library is made, not by damage done afterwards.
    uint32_t nodes = 3;
  };
  auto clip = [](XPaperClipLibrary* l) { return l->GetClip(0); };
  // With 3 nodes and 10 frames the data has 24 + 9 * 4 = 60 values. Index 7 is node 0's base
  // texture frame and 15 is node 1's; 24 + 4 * 5 + 3 is the texture frame in the block of frame 6.
  // There are four texture frames, so 4 is the first bad one.
  const Case cases[] = {
      {"more than 64 nodes", [](XPaperClipLibrary*) {}, 65},
      {"a node offset past the data", [&](XPaperClipLibrary* l) { clip(l)->m_NodeOffsets.Edit(3)[0] = 1000; }},
      {"a frame block size past the data", [&](XPaperClipLibrary* l) { clip(l)->SetFrameNodeSize(100); }},
      {"a node order entry past the nodes", [&](XPaperClipLibrary* l) { clip(l)->m_NodeOrder.Edit(3)[1] = 3; }},
      {"a node order shorter than the nodes", [&](XPaperClipLibrary* l) { clip(l)->m_NodeOrder.Edit(2); }},
      {"node offsets shorter than the nodes", [&](XPaperClipLibrary* l) { clip(l)->m_NodeOffsets.Edit(1); }},
      {"a base block past the data", [&](XPaperClipLibrary* l) { clip(l)->m_FrameData.Edit(20); }},
      {"a base texture frame past FrameUVs", [&](XPaperClipLibrary* l) { clip(l)->m_FrameData.Edit(60)[7] = 4; }},
      {"a negative texture frame", [&](XPaperClipLibrary* l) { clip(l)->m_FrameData.Edit(60)[15] = -1; }},
      {"a frame's texture frame past FrameUVs",
       [&](XPaperClipLibrary* l) { clip(l)->m_FrameData.Edit(60)[24 + 4 * 5 + 3] = 4; }},
      {"a node with fewer UVs than Positions", [](XPaperClipLibrary* l) { l->GetNode(0)->m_UVs.Edit(2); }},
      {"an empty node entry",
       [](XPaperClipLibrary* l) { ZelSetMFCtr(l, XSFieldOffset(l, &l->m_PaperNodes), nullptr, 1); }},
      {"a translation scale of 0", [&](XPaperClipLibrary* l) { clip(l)->SetTranslationScale(0.0f); }},
      {"a negative translation scale", [&](XPaperClipLibrary* l) { clip(l)->SetTranslationScale(-128.0f); }},
      {"a translation scale that is not a number",
       [&](XPaperClipLibrary* l) { clip(l)->SetTranslationScale(std::numeric_limits<float>::quiet_NaN()); }},
      {"an empty clip entry",
       [](XPaperClipLibrary* l) { ZelSetMFCtr(l, XSFieldOffset(l, &l->m_PaperClips), nullptr, 0); }},
  };
  for (const Case& c : cases) {
    Player p(kPaperAxis_Z, c.nodes, 10);
    // The indexes used by the cases hold for this layout, so a change of the sample shows here and
    // not as a puzzling result further down.
    ASSERT_EQ(p.library->GetClip(0)->m_FrameData.GetCount(), 8 * c.nodes + 9 * 4);
    c.damage(p.library);
    EXPECT_EQ(p.Init(), ZEL_E_FAIL) << c.what;
    // A refused library must leave nothing behind: no shape under the group and no vertex sets.
    // The instance can still be updated and reports success.
    EXPECT_EQ(p.group->m_Children.GetCount(), 0u) << c.what;
    EXPECT_EQ(p.instance->GetCoordSet(), nullptr) << c.what;
    EXPECT_EQ(p.instance->Update(1.0f), ZEL_OK) << c.what;
  }
  EXPECT_EQ(Make<XPaperClipInstance>()->Init(nullptr, nullptr), ZEL_E_FAIL);
  // The largest number of nodes accepted, next to the 65 refused above.
  Player sound(kPaperAxis_Z, 64, 10);
  EXPECT_EQ(sound.Init(), ZEL_OK) << "64 nodes are played";
  // A node without UVs is never drawn, so its texture frames are never read: a bad one is no
  // refusal, for the first, a middle and the last of 64 nodes alike; with UVs it is one.
  for (uint32_t node : {0u, 1u, 63u})
    for (bool drawn : {false, true}) {
      Player p(kPaperAxis_Z, 64, 10);
      if (!drawn) {
        p.library->GetNode(node)->m_UVs.Edit(0);
        // The positions are emptied along with the UVs, because a node with fewer UVs than
        // positions is refused for that reason alone.
        p.library->GetNode(node)->m_Positions.Edit(0);
      }
      auto& data = clip(p.library)->m_FrameData;
      // Value 7 of the node's base block is its texture frame, and 4 is one past the last. Nodes
      // 0, 1 and 63 show that the check skips the undrawn node and no other.
      data.Edit(data.GetCount())[8 * node + 7] = 4;
      EXPECT_EQ(p.Init(), drawn ? ZEL_E_FAIL : ZEL_OK) << "node " << node << (drawn ? " drawn" : " undrawn");
    }
}

}  // namespace
