// The cull/sort action, read off the display list it writes: bins with their prefixes and
// suffixes, projection and matrix entries where they change, and the shapes.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "Support/EngineTest.h"
#include "XBase/Zelmo.h"
#include "XCtr/XContainerClass.h"
#include "XS/XBinModifier.h"
#include "XS/XBinSelector.h"
#include "XS/XBone.h"
#include "XS/XBoundAction.h"
#include "XS/XCamera.h"
#include "XS/XChildSelector.h"
#include "XS/XCullSortAction.h"
#include "XS/XDetailSwitch.h"
#include "XS/XDisplayList.h"
#include "XS/XMatrix.h"
#include "XS/XSFieldRecords.h"
#include "XS/XSkin.h"
#include "XS/XTransform.h"
#include "XS/XViewPlaneAlignTransform.h"
#include "XSActionSupport.h"

using namespace XSTest;

namespace {

using Names = std::vector<std::string>;

// A prefix and a number. Appended rather than added, which GCC 12's Release build misreads.
std::string Numbered(const char* prefix, int n) {
  std::string s(prefix);
  s += std::to_string(n);
  return s;
}

ZelPtr<XCamera> CameraWith(const XCameraFrustum& frustum) {
  ZelPtr<XCamera> camera = MakeAction<XCamera>();
  camera->SetFrustum(&frustum);
  return camera;
}
const XCameraFrustum kPerspective = {-0.64f, 0.64f, -0.48f, 0.48f, 1, 1000, false};

// A cull/sort action with every bin in traversal order, so that lists are predictable.
ZelPtr<XCullSortAction> Sorter(uint32_t bins = 3) {
  ZelPtr<XCullSortAction> a = MakeAction<XCullSortAction>();
  a->SetBinCount(bins);
  for (uint32_t b = 0; b < bins; ++b) a->SetBinSortMode(b, XCullSortAction::kSortNone);
  a->SetCamera(CameraWith(kPerspective));
  return a;
}

// One frame: Reset, one run per root, the result.
XDisplayList* Frame(XCullSortAction* a, std::initializer_list<XContainer*> roots) {
  a->Reset();
  for (XContainer* root : roots) EXPECT_EQ(ApplyTo(a, root), ZEL_OK);
  return static_cast<XDisplayList*>(a->GetResult());
}

std::vector<XContainer*> Entries(XDisplayList* list) {
  std::vector<XContainer*> out;
  for (uint32_t i = 0; i < list->m_Children.GetCount(); ++i) out.push_back(static_cast<XContainer*>(list->m_Children[i]));
  return out;
}

// The list as names: P<n> and M<n> for projection and matrix entries (numbered by first
// appearance), node names for the rest.
Names Describe(XDisplayList* list) {
  std::map<XContainer*, std::string> seen;
  int projections = 0, matrices = 0;
  Names out;
  for (XContainer* e : Entries(list)) {
    ZelClass* cls = e->GetClass();
    if (cls == XProjectionMatrixEntry::StaticClass() || cls == XMatrixEntry::StaticClass()) {
      auto [it, added] = seen.emplace(e, "");
      if (added)
        it->second = cls == XMatrixEntry::StaticClass() ? Numbered("M", matrices++) : Numbered("P", projections++);
      out.push_back(it->second);
    } else {
      auto* node = dynamic_cast<XNode*>(e);
      out.push_back(node ? node->GetName().c_str() : "?");
    }
  }
  return out;
}

ZelPtr<XShape> Translucent(const char* name) {
  ZelPtr<XShape> s = ShapeNamed(name);
  s->SetFlags(1 << 1);
  return s;
}

ZelPtr<XTransform> Moved(float x, float y, float z) {
  ZelPtr<XTransform> t = Make<XTransform>();
  const XVector3 v = {x, y, z};
  t->SetTranslate(&v);
  return t;
}

template <class T>
ZelPtr<T> Bins(uint8_t opaque, uint8_t transparent, std::initializer_list<XContainer*> children) {
  ZelPtr<T> g = Make<T>();
  if constexpr (std::is_same_v<T, XBinSelector>) {
    g->SetOpaqueBin(opaque);
    g->SetTransparentBin(transparent);
  } else {
    g->SetOpaqueModifier(static_cast<int8_t>(opaque));
    g->SetTransparentModifier(static_cast<int8_t>(transparent));
  }
  AddChildren(g, children);
  return g;
}

struct ListCase {
  const char* name;
  std::function<Names()> run;
  Names expected;
};

TEST(XSCullSortAction, DisplayListsCaseByCase) {
  const ListCase cases[] = {
      {"prefix, projection and matrix where they change, shapes, suffix, per bin",
       [] {
         ZelPtr<XCullSortAction> a = Sorter();
         a->SetBinPrefix(1, ShapeNamed("pre1"));
         a->SetBinSuffix(1, ShapeNamed("suf1"));
         a->SetBinPrefix(2, ShapeNamed("pre2"));
         ZelPtr<XInteriorNode> root = Make<XInteriorNode>();
         AddChildren(root, {ShapeNamed("a"), Translucent("t"), ShapeNamed("b"),
                            GroupOf(Moved(1, 0, 0), {ShapeNamed("c")})});
         return Describe(Frame(a, {root}));
       },
       // The projection is written once for the whole list; t's matrix comes back after c's.
       {"pre1", "P0", "M0", "a", "b", "M1", "c", "suf1", "pre2", "M0", "t"}},
      {"scenes with byte-identical projections share one entry",
       [] {
         ZelPtr<XCullSortAction> a = Sorter();
         ZelPtr<XCamera> same = CameraWith(kPerspective), other = CameraWith({-1, 1, -1, 1, 1, 10, false});
         ZelPtr<XShape> s1 = ShapeNamed("s1"), s2 = ShapeNamed("s2"), s3 = ShapeNamed("s3"), s4 = ShapeNamed("s4");
         a->Reset();
         for (auto [camera, shape] : {std::pair{same.Get(), s1.Get()}, std::pair{same.Get(), s2.Get()},
                                      std::pair{other.Get(), s3.Get()}, std::pair{same.Get(), s4.Get()}}) {
           a->SetCamera(camera);
           ApplyTo(a, shape);
         }
         EXPECT_EQ(a->GetProjectionEntryCount(), 2u);
         return Describe(static_cast<XDisplayList*>(a->GetResult()));
       },
       // Every scene starts a new matrix entry.
       {"P0", "M0", "s1", "M1", "s2", "P1", "M2", "s3", "P0", "M3", "s4"}},
      {"shapes under one transform share a matrix entry; re-entering it makes a new one",
       [] {
         ZelPtr<XTransform> t = Moved(0, 0, -5);
         ZelPtr<XInteriorNode> root = Make<XInteriorNode>();
         AddChildren(root, {GroupOf(t, {ShapeNamed("a"), ShapeNamed("b")}), GroupOf(t, {ShapeNamed("c")})});
         ZelPtr<XCullSortAction> a = Sorter();
         XDisplayList* list = Frame(a, {root});
         const auto e = Entries(list);
         EXPECT_EQ(std::memcmp(static_cast<XMatrixEntry*>(e[1])->GetMatrix(),
                               static_cast<XMatrixEntry*>(e[4])->GetMatrix(), sizeof(XMatrix4)),
                   0)
             << "the same matrix, in two entries";
         return Describe(list);
       },
       {"P0", "M0", "a", "b", "M1", "c"}},
      {"a hidden group contributes nothing, however deep",
       [] {
         ZelPtr<XGroup> hidden = GroupOf(nullptr, {GroupOf(Moved(1, 1, 1), {GroupOf(nullptr, {ShapeNamed("deep")})})});
         hidden->SetFlagWord(hidden->GetFlagWord() | 0x04000000);
         ZelPtr<XInteriorNode> root = Make<XInteriorNode>();
         AddChildren(root, {hidden, ShapeNamed("shown")});
         return Describe(Frame(Sorter(), {root}));
       },
       {"P0", "M0", "shown"}},
      {"nested bin selectors apply inside and the outer pair is back for the next sibling",
       [] {
         ZelPtr<XCullSortAction> a = Sorter(8);
         for (uint32_t b : {1u, 3u, 5u}) a->SetBinPrefix(b, ShapeNamed(Numbered("bin", static_cast<int>(b)).c_str()));
         ZelPtr<XInteriorNode> root = Make<XInteriorNode>();
         AddChildren(root, {Bins<XBinSelector>(3, 4, {Bins<XBinSelector>(5, 6, {ShapeNamed("a")}), ShapeNamed("b")}),
                            ShapeNamed("c")});
         return Describe(Frame(a, {root}));
       },
       {"bin1", "P0", "M0", "c", "bin3", "b", "bin5", "a"}},
      {"a modifier of -2 on opaque bin 1 gives bin 255",
       [] {
         ZelPtr<XCullSortAction> a = Sorter(256);
         a->SetBinPrefix(255, ShapeNamed("bin255"));
         return Describe(Frame(a, {Bins<XBinModifier>(0xFE, 0, {ShapeNamed("s")})}));
       },
       {"bin255", "P0", "M0", "s"}},
      {"below a disabled opaque bin selectors and modifiers are plain groups, and its shapes drop",
       [] {
         ZelPtr<XCullSortAction> a = Sorter(8);
         a->SetBinSortMode(4, XCullSortAction::kSortDisabled);
         a->SetBinPrefix(5, ShapeNamed("bin5"));
         a->SetBinPrefix(6, ShapeNamed("bin6"));
         a->SetBinPrefix(7, ShapeNamed("bin7"));
         return Describe(Frame(a, {Bins<XBinSelector>(4, 5,
                                                      {Bins<XBinSelector>(6, 7, {ShapeNamed("a"), Translucent("at")}),
                                                       Bins<XBinModifier>(1, 1, {ShapeNamed("b")}), Translucent("t")})}));
       },
       // bins 6 and 7 write their prefixes only: nothing reached them.
       {"bin5", "P0", "M0", "at", "t", "bin6", "bin7"}},
      {"a shape whose mode bits say 3 goes to bin 0",
       [] {
         ZelPtr<XCullSortAction> a = Sorter(8);
         a->SetBinPrefix(0, ShapeNamed("bin0"));
         a->SetBinPrefix(3, ShapeNamed("bin3"));
         ZelPtr<XShape> three = ShapeNamed("three");
         three->SetFlags(3 << 1);
         return Describe(Frame(a, {Bins<XBinSelector>(3, 4, {ShapeNamed("plain"), three})}));
       },
       {"bin0", "P0", "M0", "three", "bin3", "plain"}},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.run(), c.expected);
  }
}

TEST(XSCullSortAction, DepthBinsSortByTheViewDepthOfTheBounds) {
  // The constructed bins: 0 front to back (larger depth first), 1 by key, 2 back to front.
  ZelPtr<XCullSortAction> a = MakeAction<XCullSortAction>();
  EXPECT_EQ(a->GetBinSortMode(0), XCullSortAction::kSortFrontToBack);
  EXPECT_EQ(a->GetBinSortMode(1), XCullSortAction::kSortByKey);
  EXPECT_EQ(a->GetBinSortMode(2), XCullSortAction::kSortBackToFront);
  EXPECT_EQ(a->GetDefaultBin(0), 1);
  EXPECT_EQ(a->GetDefaultBin(1), 2);
  ZelPtr<XInteriorNode> root = Make<XInteriorNode>();
  for (float z : {-5.0f, -1.0f, -3.0f}) {
    const XBoundSphere at = {0, 0, z, 1};
    ZelPtr<XShape> front = ShapeNamed(Numbered("o", static_cast<int>(-z)).c_str());
    front->SetFlags(3 << 1);  // bin 0
    front->SetBounds(&at);
    ZelPtr<XShape> back = Translucent(Numbered("t", static_cast<int>(-z)).c_str());
    back->SetBounds(&at);
    AddChildren(root, {front, back});
  }
  EXPECT_EQ(Describe(Frame(a, {root})), (Names{"P0", "M0", "o1", "o3", "o5", "t5", "t3", "t1"}));
}

TEST(XSCullSortAction, AKeyBinKeepsTheTraversalOrderOfShapesOfOneKey) {
  // Shapes of one key (every opaque shape of the front end) are drawn in the order they were met,
  // so that what a window puts over its box stays over it, however many the bin holds (a sort
  // that is not stable loses the order past its small-run size).
  for (int count : {3, 17, 64}) {
    ZelPtr<XCullSortAction> a = MakeAction<XCullSortAction>();
    a->SetCamera(CameraWith(kPerspective));
    ZelPtr<XInteriorNode> root = Make<XInteriorNode>();
    Names expected = {"P0", "M0"};
    for (int i = 0; i < count; ++i) {
      const std::string name = Numbered("s", i);
      ZelPtr<XShape> shape = ShapeNamed(name.c_str());
      const XBoundSphere at = {0, 0, -1.0f - static_cast<float>(i % 7), 1};
      shape->SetBounds(&at);
      AddChildren(root, {shape});
      expected.push_back(name);
    }
    EXPECT_EQ(Describe(Frame(a, {root})), expected) << count << " shapes";
  }
}

TEST(XSCullSortAction, ASecondResultIsTheSameListUnwritten) {
  ZelPtr<XCullSortAction> a = Sorter();
  const ZelPtr<XShape> s = ShapeNamed("s");  // the list holds plain pointers
  XDisplayList* first = Frame(a, {s});
  const Names before = Describe(first);
  a->SetBinPrefix(1, ShapeNamed("late"));  // would show if the list were written again
  EXPECT_EQ(a->GetResult(), first);
  EXPECT_EQ(Describe(first), before);
  // An empty frame gives an empty list.
  a->SetBinPrefix(1, nullptr);
  EXPECT_TRUE(Describe(Frame(a, {})).empty());
}

TEST(XSCullSortAction, MatrixEntriesCarryTheFrustumMaskOnlyBeforeTheFirstGroup) {
  ZelPtr<XInteriorNode> root = Make<XInteriorNode>();
  AddChildren(root, {ShapeNamed("a"), GroupOf(Moved(0, 0, -1), {ShapeNamed("b")}), ShapeNamed("c")});
  for (bool cull : {true, false}) {
    SCOPED_TRACE(cull ? "culling on" : "culling off");
    ZelPtr<XCullSortAction> a = Sorter();
    a->SetCullEnabled(cull);
    std::vector<uint16_t> masks;
    for (XContainer* e : Entries(Frame(a, {root})))
      if (e->GetClass() == XMatrixEntry::StaticClass()) masks.push_back(static_cast<XMatrixEntry*>(e)->GetFrustumIntersectionMask());
    EXPECT_EQ(masks, (cull ? std::vector<uint16_t>{0x3F, 0, 0} : std::vector<uint16_t>{0, 0, 0}));
  }
}

TEST(XSCullSortAction, SelectorsAndDetailSwitchesEnterWhatTheCameraSees) {
  // A child selector at the child count enters nothing here; the bound action enters all.
  ZelPtr<XChildSelector> selector = Make<XChildSelector>();
  const XBoundSphere left = {-3, 0, 0, 1}, right = {3, 0, 0, 1};
  ZelPtr<XShape> a = ShapeNamed("a"), b = ShapeNamed("b");
  a->SetBounds(&left), b->SetBounds(&right);
  a->SetBoundMode(kUpdateModeStatic), b->SetBoundMode(kUpdateModeStatic);
  ZelPtr<XGroup> chooser = GroupOf(selector, {a, b});
  selector->SetSelectedChild(2);
  EXPECT_EQ(Describe(Frame(Sorter(), {chooser})), Names{});
  selector->SetSelectedChild(1);
  EXPECT_EQ(Describe(Frame(Sorter(), {chooser})), (Names{"P0", "M0", "b"}));
  selector->SetSelectedChild(2);
  ApplyTo(MakeAction<XBoundAction>(), chooser);
  EXPECT_FLOAT_EQ(chooser->GetBounds()->Radius, 4.0f);

  // Range (10, 20): the level follows the eye-space depth of Center.
  struct {
    float z;
    Names expected;
  } steps[] = {{-15, {"P0", "M0", "near2"}}, {-25, {}}, {5, {"P0", "M0", "near1"}}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.z);
    ZelPtr<XDetailSwitch> detail = Make<XDetailSwitch>();
    float* range = detail->m_Range.Edit(2);
    range[0] = 10, range[1] = 20;
    const XVector3 centre = {0, 0, step.z};
    detail->SetCenter(&centre);
    detail->SetDetail(7);  // kept when no level fits
    ZelPtr<XGroup> g = GroupOf(detail, {ShapeNamed("near1"), ShapeNamed("near2")});
    EXPECT_EQ(Describe(Frame(Sorter(), {g})), step.expected);
    EXPECT_EQ(detail->GetDetail(), step.z == -25 ? 7.0f : (step.z == -15 ? 1.0f : 0.0f));
  }
}

TEST(XSCullSortAction, BonesTakeTheirPoseTimesTheMatrixInForce) {
  ZelPtr<XBone> first = Make<XBone>(), second = Make<XBone>(), root = Make<XBone>();
  XMatrix4 pose1 = XMatrix4::Identity, pose2 = XMatrix4::Identity, pose0 = XMatrix4::Identity;
  pose1.m41 = 1, pose2.m42 = 2, pose0.m43 = 100;
  first->SetPoseMatrix(&pose1), second->SetPoseMatrix(&pose2), root->SetPoseMatrix(&pose0);
  AddChildren(root, {first, second});
  ZelPtr<XSkin> skin = Make<XSkin>();
  skin->SetSkeleton(root);
  AddChildren(skin, {ShapeNamed("skinned")});
  // The skin sits in a group far off screen, under a transform.
  ZelPtr<XGroup> far = GroupOf(Moved(0, 0, -10), {skin});
  const XBoundSphere away = {1e6f, 0, 0, 1};
  far->SetBounds(&away);

  EXPECT_EQ(Describe(Frame(Sorter(), {far})), (Names{"P0", "M0", "skinned"}));
  // Siblings: the pose times the same matrix (camera view times the transform); the root's
  // pose is not passed down.
  EXPECT_EQ(first->GetTransform()->m41, 1.0f);
  EXPECT_EQ(first->GetTransform()->m43, -10.0f);
  EXPECT_EQ(second->GetTransform()->m42, 2.0f);
  EXPECT_EQ(second->GetTransform()->m43, -10.0f);
  EXPECT_EQ(root->GetTransform()->m43, 90.0f);

  // Below a group that carries the no-skeleton mark the bones are left as they are.
  first->SetTransform(&XMatrix4::Identity);
  far->SetFlagWord(far->GetFlagWord() | 0x20000000);
  Frame(Sorter(), {far});
  EXPECT_EQ(first->GetTransform()->m43, 0.0f);
}

TEST(XSCullSortAction, AViewPlaneAlignedTransformKeepsItsPlaceButNotTheCameraTurn) {
  ZelPtr<XCamera> camera = CameraWith(kPerspective);
  const XVector3 eye = {0, 0, 0}, target = {1, 0, 0};  // looking along +x: a quarter turn
  camera->SetPosition(&eye);
  camera->SetTarget(&target);
  ZelPtr<XViewPlaneAlignTransform> align = Make<XViewPlaneAlignTransform>();
  const XVector3 at = {5, 0, 0}, scale = {2, 3, 4};
  align->SetTranslate(&at);
  align->SetScale(&scale);
  ZelPtr<XCullSortAction> a = Sorter();
  a->SetCamera(camera);
  const auto e = Entries(Frame(a, {GroupOf(align, {ShapeNamed("sprite")})}));
  ASSERT_EQ(e.size(), 3u);
  const XMatrix4& m = *static_cast<XMatrixEntry*>(e[1])->GetMatrix();
  // (5, 0, 0) lies 5 in front of the eye.
  EXPECT_NEAR(m.m41, 0.0f, 1e-5f);
  EXPECT_NEAR(m.m42, 0.0f, 1e-5f);
  EXPECT_NEAR(m.m43, -5.0f, 1e-5f);
  const float diagonal[9] = {m.m11, m.m12, m.m13, m.m21, m.m22, m.m23, m.m31, m.m32, m.m33};
  const float expected[9] = {2, 0, 0, 0, 3, 0, 0, 0, 4};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(diagonal[i], expected[i]) << i;
}

// More matrices and projections in one frame than a packed index could tell apart.
TEST(XSCullSortAction, EveryShapeKeepsItsOwnMatrixAndProjectionInAnyNumber) {
  constexpr uint32_t kGroups = 65536 + 100;
  // A few shapes shared by many groups (a count holds 16 bits).
  std::vector<ZelPtr<XShape>> shapes;
  for (int i = 0; i < 8; ++i) shapes.push_back(ShapeNamed("shared"));
  ZelPtr<XShape> shared = shapes[0];
  ZelPtr<XInteriorNode> root = Make<XInteriorNode>();
  std::vector<ZelPtr<XGroup>> groups;
  std::vector<XContainer*> children;
  for (uint32_t i = 0; i < kGroups; ++i) {
    ZelPtr<XMatrix> m = Make<XMatrix>();
    XMatrix43 placed = XMatrix43::Identity;
    placed.m41 = static_cast<float>(i);
    m->SetMatrix(&placed);
    groups.push_back(GroupOf(m, {shapes[i % shapes.size()]}));
    children.push_back(groups.back());
  }
  // In one go: appending one at a time grows the array one element at a time.
  ZelInsertMFCtr(root, XSFieldOffset(root, &root->m_Children), children.data(), 0, kGroups);
  groups.clear();
  ZelPtr<XCullSortAction> a = Sorter();
  const auto e = Entries(Frame(a, {root}));
  ASSERT_EQ(e.size(), 1 + 2 * kGroups);
  EXPECT_EQ(a->GetMatrixEntryCount(), kGroups);
  EXPECT_EQ(static_cast<XMatrixEntry*>(e[e.size() - 2])->GetMatrix()->m41, static_cast<float>(kGroups - 1));

  constexpr uint32_t kCameras = 70;
  ZelPtr<XCullSortAction> b = Sorter();
  b->Reset();
  std::vector<ZelPtr<XCamera>> cameras;
  for (uint32_t i = 0; i < kCameras; ++i) {
    cameras.push_back(CameraWith({-1, 1, -1, 1, 1, 10.0f + static_cast<float>(i), false}));
    b->SetCamera(cameras.back());
    ApplyTo(b, shared);
  }
  const auto list = Entries(static_cast<XDisplayList*>(b->GetResult()));
  ASSERT_EQ(list.size(), 3 * kCameras);
  for (uint32_t i = 0; i < kCameras; ++i)
    EXPECT_EQ(std::memcmp(static_cast<XMatrixEntry*>(list[3 * i])->GetMatrix(), cameras[i]->GetProjectionMatrix(),
                          sizeof(XMatrix4)),
              0)
        << "scene " << i;
}

// A container class added while the action lives: pooled entries follow their classes' indices.
XContainerClass* LateClass();
TEST(XSCullSortAction, PooledEntriesFollowTheirClassesThroughRenumbering) {
  VunksTest::InFreshProcess([] {
    ZelPtr<XCullSortAction> a = Sorter();
    const ZelPtr<XShape> s = ShapeNamed("s");
    Frame(a, {s});
    // Move the matrix entry class to a free index, as a binding table may, then add a class.
    const uint32_t moved = XContainerClass::GetIndexTableSize() + 3;
    const XContainerBindingEntry binding[] = {{&CLSID_XMatrixEntry, moved}, {nullptr, 0}};
    ASSERT_EQ(XContainerClass::AddBindingTable(binding), ZEL_OK);
    ASSERT_EQ(XMatrixEntry::StaticClass()->GetClassIndex(), moved);
    ZelRegisterClass(LateClass());
    ZelRegisterPendingClasses();
    ASSERT_EQ(ZelInitializeClass(LateClass()), ZEL_OK);

    const auto e = Entries(Frame(a, {s}));
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0]->GetUserValue(), XProjectionMatrixEntry::StaticClass()->GetClassIndex());
    EXPECT_EQ(e[1]->GetUserValue(), moved);
    // And the handlers still know them by it: a trace walk of the list finds the shape.
    Trace().clear();
    ApplyTo(MakeAction<XSTraceAction>(), static_cast<XDisplayList*>(a->GetResult()));
    EXPECT_EQ(Trace(), Names{"s"});
  });
}

ZEL_GUID(CLSID_XSLateContainer, 0x3a8c61f2, 0x0d47, 0x4b9e, 0x95, 0x2c, 0x7e, 0x13, 0xb8, 0x40, 0x6f, 0xd5);
class XSLateContainer : public XContainer {
  ZEL_DECLARE_CLASS(XSLateContainer, XContainerClass)
};
ZEL_CLASS_RECORD(XSLateContainer, "XSLateContainer", CLSID_XSLateContainer, nullptr, 0);
XContainerClass XSLateContainer::s_Class(&s_XSLateContainer_Record, XContainer::StaticClass(),
                                         &ZelFactory<XSLateContainer>, kZelCategoryContainer,
                                         &XContainerClass::Initialize);
XContainerClass* LateClass() { return &XSLateContainer::s_Class; }

}  // namespace
