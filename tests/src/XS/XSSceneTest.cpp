// The gather-scene action, the scene object that keeps what it reports, and the camera.
#include <gtest/gtest.h>

#include <cmath>

#include "XS/XActionHandlers.h"
#include "XS/XCamera.h"
#include "XS/XGatherSceneAction.h"
#include "XS/XMatrix.h"
#include "XS/XProxy.h"
#include "XS/XScene.h"
#include "XS/XSceneCamera.h"
#include "XS/XTransform.h"
#include "XS/XTriangleSet.h"
#include "XSActionSupport.h"

using namespace XSTest;

// A gather action that also records the geometry it reaches: the gather must not enter shapes.
class XSGatherProbe : public XGatherSceneAction {
  ZEL_DECLARE_OBJECT(XSGatherProbe)
  ZEL_DECLARE_CLASS(XSGatherProbe, XActionClass)
};
namespace {
ZEL_GUID(CLSID_XSGatherProbe, 0x6c0b2d48, 0x91f3, 0x4a57, 0x8e, 0x26, 0xd4, 0x5a, 0x13, 0xc7, 0x08, 0xb9);
ZelResult OnProbeGeometry(XActionBase*, XContainer*) {
  Trace().push_back("geometry");
  return ZEL_OK;
}
const XActionBindingRecordEntry kProbeEntries[] = {{&CLSID_XGeometry, &OnProbeGeometry, 1, 0},
                                                   {nullptr, nullptr, 0, 0}};
XComponentData g_ProbeRecord = XS_METHODS_RECORD("XSGatherProbe_Methods", CLSID_XSGatherProbe, kProbeEntries);
}  // namespace
ZEL_CLASS_RECORD(XSGatherProbe, "XSGatherProbe", CLSID_XSGatherProbe, nullptr, 0);
XActionClass XSGatherProbe::s_Class(&s_XSGatherProbe_Record, XGatherSceneAction::StaticClass(),
                                    &ZelFactory<XSGatherProbe>);
ZEL_BEGIN_INTERFACE_MAP(XSGatherProbe)
ZEL_INTERFACE_ENTRY(IXGatherSceneAction)
ZEL_INTERFACE_ENTRY(IXAction)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

// A client that records each report: the node's name, the key and the matrix path.
class RecordingScene : public ZelObject<IXScene, ZEL::OnStackNoRefCnt> {
  ZEL_DECLARE_OBJECT(RecordingScene)

 public:
  struct Report {
    std::string node;
    uint64_t key;
    std::vector<XMatrix*> path;
  };
  std::vector<Report> reports;

  ZelClass* GetClass() override { return nullptr; }
  ZelResult AddCamera(XSceneCamera* node, uint64_t key, XMatrix* const* path, uint32_t count) override {
    reports.push_back({node->GetName().c_str(), key, {path, path + count}});
    return ZEL_OK;
  }
  ZelResult AddProxy(XProxy* node, uint64_t key, XMatrix* const* path, uint32_t count) override {
    reports.push_back({node->GetName().c_str(), key, {path, path + count}});
    return ZEL_OK;
  }
  ZelResult RemoveCamera(XSceneCamera*, uint64_t) override { return ZEL_OK; }
  uint32_t GetCameraCount() override { return 0; }
  ZelResult GetCameraAt(uint32_t, XSceneCamera**, uint64_t*) override { return ZEL_E_FAIL; }
  ZelResult GetCameraTransform(XSceneCamera*, uint64_t, XMatrix43**) override { return ZEL_E_FAIL; }
  ZelResult RemoveProxy(XProxy*, uint64_t) override { return ZEL_OK; }
  uint32_t GetProxyCount() override { return 0; }
  ZelResult GetProxyAt(uint32_t, XProxy**, uint64_t*) override { return ZEL_E_FAIL; }
  ZelResult GetProxyTransform(XProxy*, uint64_t, XMatrix43**) override { return ZEL_E_FAIL; }
  ZelResult Clear() override { return ZEL_OK; }
};
ZEL_BEGIN_INTERFACE_MAP(RecordingScene)
ZEL_INTERFACE_ENTRY(IXScene)
ZEL_END_INTERFACE_MAP()

void RegisterXSSceneTestClasses() {
  ZelRegisterClass(XSGatherProbe::StaticClass());
  XSQueueComponentRecord(&g_ProbeRecord);
}

namespace {

uint64_t KeyOf(const void* root) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(root)); }

ZelPtr<XTransform> TransformOf(XVector3 translate, XVector3 rotate = {0, 0, 0}) {
  ZelPtr<XTransform> t = Make<XTransform>();
  t->SetTranslate(&translate);
  t->SetRotate(&rotate);
  return t;
}

XVector3 Map(const XMatrix43& m, const XVector3& p) {
  return {p.x * m.m11 + p.y * m.m21 + p.z * m.m31 + m.m41, p.x * m.m12 + p.y * m.m22 + p.z * m.m32 + m.m42,
          p.x * m.m13 + p.y * m.m23 + p.z * m.m33 + m.m43};
}

TEST(XSGatherScene, ReportsCamerasWithTheirMatrixPathAndNothingBelowShapes) {
  ZelPtr<XSceneCamera> top = Named<XSceneCamera>("top"), deep = Named<XSceneCamera>("deep");
  ZelPtr<XProxy> proxy = Named<XProxy>("proxy");
  ZelPtr<XTransform> outer = TransformOf({1, 0, 0}), inner = TransformOf({0, 2, 0});
  ZelPtr<XShape> shape = ShapeNamed("s");
  shape->SetGeometry(Make<XTriangleSet>());
  ZelPtr<XInteriorNode> root = Make<XInteriorNode>();
  AddChildren(root, {top, GroupOf(outer, {GroupOf(inner, {deep, proxy})}), shape});

  // What the client is told: depth 0 at the root, depth 2 outer matrix first, and nothing from
  // below the shape.
  RecordingScene recorder;
  ZelPtr<XSGatherProbe> gather = MakeAction<XSGatherProbe>();
  gather->SetClient(&recorder);
  Trace().clear();
  EXPECT_EQ(ApplyTo(gather, root), ZEL_OK);
  EXPECT_TRUE(Trace().empty()) << "a shape's geometry was reached";
  ASSERT_EQ(recorder.reports.size(), 3u);
  EXPECT_EQ(recorder.reports[0].node, "top");
  EXPECT_TRUE(recorder.reports[0].path.empty());
  EXPECT_EQ(recorder.reports[1].node, "deep");
  EXPECT_EQ(recorder.reports[1].path, (std::vector<XMatrix*>{outer.Get(), inner.Get()}));
  EXPECT_EQ(recorder.reports[2].node, "proxy");
  for (const auto& r : recorder.reports) EXPECT_EQ(r.key, KeyOf(root.Get())) << "the root of the run";

  // The scene object keeps them.
  ZelPtr<XScene> scene = MakeAction<XScene>();
  gather->SetClient(scene);
  EXPECT_EQ(gather->GetClient(), scene.Get());
  EXPECT_EQ(ApplyTo(gather, root), ZEL_OK);

  ASSERT_EQ(scene->GetCameraCount(), 2u);
  ASSERT_EQ(scene->GetProxyCount(), 1u);
  XMatrix43* world = nullptr;
  ASSERT_EQ(scene->GetCameraTransform(top, KeyOf(root.Get()), &world), ZEL_OK);
  EXPECT_EQ(std::memcmp(world, &XMatrix43::Identity, sizeof(XMatrix43)), 0) << "depth 0: the identity";
  ASSERT_EQ(scene->GetCameraTransform(deep, KeyOf(root.Get()), &world), ZEL_OK);
  EXPECT_EQ(world->m41, 1.0f);
  EXPECT_EQ(world->m42, 2.0f);
  XProxy* found = nullptr;
  uint64_t key = 0;
  ASSERT_EQ(scene->GetProxyAt(0, &found, &key), ZEL_OK);
  EXPECT_EQ(found, proxy.Get());
  EXPECT_EQ(key, KeyOf(root.Get()));

  // The scene holds the paths it was given: the outer matrix in the deep camera's and the
  // proxy's, as is the inner one.
  EXPECT_EQ(outer->GetRefCount(), 4u);  // its group, this test, two paths
  EXPECT_EQ(inner->GetRefCount(), 4u);
}

TEST(XSGatherScene, WithoutAClientTheRunReportsNothing) {
  ZelPtr<XInteriorNode> root = Make<XInteriorNode>();
  AddChildren(root, {Make<XSceneCamera>(), Make<XProxy>(), GroupOf(TransformOf({1, 1, 1}), {Make<XSceneCamera>()})});
  EXPECT_EQ(ApplyTo(MakeAction<XGatherSceneAction>(), root), ZEL_OK);
}

TEST(XSScene, TransformsFollowThePathAsItIsWhenAsked) {
  ZelPtr<XTransform> outer = TransformOf({1, 0, 0}), inner = TransformOf({0, 0, 0}, {0, 0, 1.5707964f});
  ZelPtr<XSceneCamera> camera = Make<XSceneCamera>();
  ZelPtr<XScene> scene = MakeAction<XScene>();
  XMatrix* path[] = {outer.Get(), inner.Get()};
  ASSERT_EQ(scene->AddCamera(camera, 7, path, 2), ZEL_OK);
  EXPECT_TRUE(outer->IsChanged()) << "nothing has walked the transforms yet";
  XMatrix43* world = nullptr;
  ASSERT_EQ(scene->GetCameraTransform(camera, 7, &world), ZEL_OK);
  EXPECT_FALSE(outer->IsChanged());
  EXPECT_FALSE(inner->IsChanged());
  // The inner matrix applies first: (1, 0, 0) turns to (0, 1, 0), then moves by (1, 0, 0).
  XVector3 p = Map(*world, {1, 0, 0});
  EXPECT_NEAR(p.x, 1.0f, 2e-3f);
  EXPECT_NEAR(p.y, 1.0f, 2e-3f);
  // A later change shows at the next request.
  const XVector3 further = {5, 0, 0};
  outer->SetTranslate(&further);
  ASSERT_EQ(scene->GetCameraTransform(camera, 7, &world), ZEL_OK);
  EXPECT_NEAR(Map(*world, {1, 0, 0}).x, 5.0f, 2e-3f);

  // An empty path is the identity; an unknown entry is refused with no transform.
  ZelPtr<XSceneCamera> bare = Make<XSceneCamera>();
  ASSERT_EQ(scene->AddCamera(bare, 7, nullptr, 0), ZEL_OK);
  ASSERT_EQ(scene->GetCameraTransform(bare, 7, &world), ZEL_OK);
  EXPECT_EQ(std::memcmp(world, &XMatrix43::Identity, sizeof(XMatrix43)), 0);
  world = reinterpret_cast<XMatrix43*>(1);
  EXPECT_EQ(scene->GetCameraTransform(bare, 8, &world), ZEL_E_FAIL);
  EXPECT_EQ(world, nullptr);
  EXPECT_EQ(scene->GetProxyTransform(nullptr, 7, &world), ZEL_E_FAIL);
}

TEST(XSScene, EntriesAreKeptByKeyAndNode) {
  ZelPtr<XScene> scene = MakeAction<XScene>();
  ZelPtr<XSceneCamera> c = Make<XSceneCamera>();
  ZelPtr<XTransform> a = TransformOf({1, 0, 0}), b = TransformOf({2, 0, 0});
  XMatrix* first[] = {a.Get()};
  XMatrix* second[] = {b.Get()};
  // The same node and key again replaces the entry, path and all.
  scene->AddCamera(c, 1, first, 1);
  scene->AddCamera(c, 1, second, 1);
  EXPECT_EQ(scene->GetCameraCount(), 1u);
  EXPECT_EQ(a->GetRefCount(), 1u) << "the replaced path is let go";
  XMatrix43* world = nullptr;
  scene->GetCameraTransform(c, 1, &world);
  EXPECT_EQ(world->m41, 2.0f);
  scene->AddCamera(c, 2, first, 1);  // another key: another entry
  EXPECT_EQ(scene->GetCameraCount(), 2u);

  // Past the end: a failure and none.
  XSceneCamera* node = c.Get();
  uint64_t key = 99;
  EXPECT_EQ(scene->GetCameraAt(2, &node, &key), ZEL_E_FAIL);
  EXPECT_EQ(node, nullptr);
  EXPECT_EQ(key, 0u);
  XProxy* proxyNode = nullptr;
  EXPECT_EQ(scene->GetProxyAt(0, &proxyNode, &key), ZEL_E_FAIL);
  EXPECT_EQ(scene->GetCameraAt(1, &node, &key), ZEL_OK);
  EXPECT_EQ(key, 2u) << "in key order";

  // Proxies under three keys: removing one key without a node removes all of its entries only.
  ZelPtr<XProxy> p1 = Make<XProxy>(), p2 = Make<XProxy>(), p3 = Make<XProxy>();
  scene->AddProxy(p1, 5, nullptr, 0);
  scene->AddProxy(p2, 5, nullptr, 0);
  scene->AddProxy(p3, 6, nullptr, 0);
  scene->AddProxy(p1, 4, nullptr, 0);
  EXPECT_EQ(scene->RemoveProxy(nullptr, 5), ZEL_OK);
  ASSERT_EQ(scene->GetProxyCount(), 2u);
  scene->GetProxyAt(0, &proxyNode, &key);
  EXPECT_EQ(key, 4u);
  scene->GetProxyAt(1, &proxyNode, &key);
  EXPECT_EQ(proxyNode, p3.Get());
  EXPECT_EQ(key, 6u);
  // With a node only that entry goes; an absent one is a failure.
  EXPECT_EQ(scene->RemoveProxy(p3, 6), ZEL_OK);
  EXPECT_EQ(scene->RemoveProxy(p3, 6), ZEL_E_FAIL);
  EXPECT_EQ(scene->RemoveCamera(c, 1), ZEL_OK);
  EXPECT_EQ(scene->GetCameraCount(), 1u);
  scene->Clear();
  EXPECT_EQ(scene->GetCameraCount() + scene->GetProxyCount(), 0u);
}

// ---- The camera ----------------------------------------------------------------------------

float Dot(const XVector3& a, const XVector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

TEST(XSCamera, TheViewFollowsEyeTargetAndUp) {
  ZelPtr<XCamera> camera = MakeAction<XCamera>();
  EXPECT_TRUE(camera->GetViewMatrix()->IsEqual(XMatrix4::Identity, 0.0f));
  EXPECT_EQ(std::memcmp(camera->GetProjectionMatrix(), &XMatrix4::Identity, sizeof(XMatrix4)), 0);
  EXPECT_EQ(camera->GetFrustum()->left, -1.0f);
  EXPECT_EQ(camera->GetFrustum()->farPlane, 300.0f);

  // Straight up with up (0, 1, 0): the up vector falls back and the view stays orthonormal.
  const XVector3 eye = {1, 2, 3}, above = {1, 12, 3};
  camera->SetPosition(&eye);
  camera->SetTarget(&above);
  const XMatrix4& v = *camera->GetViewMatrix();
  // The 3x3 part's columns are the camera's axes.
  const XVector3 x = {v.m11, v.m21, v.m31}, y = {v.m12, v.m22, v.m32}, z = {v.m13, v.m23, v.m33};
  for (const XVector3& a : {x, y, z}) EXPECT_NEAR(Dot(a, a), 1.0f, 1e-6f);
  EXPECT_NEAR(Dot(x, y), 0.0f, 1e-6f);
  EXPECT_NEAR(Dot(y, z), 0.0f, 1e-6f);
  EXPECT_NEAR(Dot(x, z), 0.0f, 1e-6f);
  EXPECT_NEAR(z.y, -1.0f, 1e-6f) << "looking along -Z at the target";
  // The eye maps to the origin, the target ten units in front.
  const float ex = eye.x * v.m11 + eye.y * v.m21 + eye.z * v.m31 + v.m41;
  const float ez = above.x * v.m13 + above.y * v.m23 + above.z * v.m33 + v.m43;
  EXPECT_NEAR(ex, 0.0f, 1e-5f);
  EXPECT_NEAR(ez, -10.0f, 1e-5f);
  // The inverse undoes it.
  XMatrix4 product;
  product.Multiply(v, *camera->GetInverseViewMatrix());
  EXPECT_TRUE(product.IsEqual(XMatrix4::Identity, 1e-5f));

  // A view set directly is the view, even on a new camera whose eye has never been read.
  ZelPtr<XCamera> fresh = MakeAction<XCamera>();
  XMatrix4 given = XMatrix4::Identity;
  given.m42 = 3;
  fresh->SetViewMatrix(&given);
  EXPECT_EQ(fresh->GetViewMatrix()->m42, 3.0f);
  EXPECT_EQ(fresh->GetInverseViewMatrix()->m42, -3.0f);
}

TEST(XSCamera, FrustumsGiveTheirProjections) {
  ZelPtr<XCamera> camera = MakeAction<XCamera>();
  const XCameraFrustum perspective = {-0.64f, 0.64f, -0.48f, 0.48f, 1, 1000, false};
  ASSERT_EQ(camera->SetFrustum(&perspective), ZEL_OK);
  const XMatrix4& p = *camera->GetProjectionMatrix();
  // [column][row] as GL loads it: [0][0], [1][1] and [2][3].
  EXPECT_FLOAT_EQ(p.m11, 1.5625f);
  EXPECT_FLOAT_EQ(p.m22, 2.0833333f);
  EXPECT_FLOAT_EQ(p.m34, -1.0f);
  EXPECT_FLOAT_EQ(p.m33, -1001.0f / 999.0f);
  EXPECT_FLOAT_EQ(p.m43, -2000.0f / 999.0f);

  const XCameraFrustum flat = {0, 1024, 0, 768, 10, 1000, true};
  ASSERT_EQ(camera->SetFrustum(&flat), ZEL_OK);
  EXPECT_FLOAT_EQ(camera->GetProjectionMatrix()->m41, -1.0f);
  EXPECT_FLOAT_EQ(camera->GetProjectionMatrix()->m44, 1.0f);
  EXPECT_TRUE(camera->GetFrustum()->orthographic);
  // Its affine inverse takes the screen corner back to the frustum's corner.
  const XMatrix43& inverse = *camera->GetInverseProjectionMatrix();
  const XVector3 corner = Map(inverse, {1, 1, 0});
  EXPECT_NEAR(corner.x, 1024.0f, 1e-2f);
  EXPECT_NEAR(corner.y, 768.0f, 1e-2f);

  // A frustum without extent is refused and changes nothing.
  const XCameraFrustum flatZero = {5, 5, 0, 1, 1, 2, false};
  EXPECT_EQ(camera->SetFrustum(&flatZero), ZEL_E_INVALIDARG);
  EXPECT_TRUE(camera->GetFrustum()->orthographic);
}

TEST(XSCamera, ASceneCameraGivesTheFrustumAndTheViewFromTheScene) {
  ZelPtr<XSceneCamera> node = Make<XSceneCamera>();
  const XVector2f aperture = {1.0f, 0.75f};
  node->SetAperture(&aperture);
  node->SetFocalLength(35);
  node->SetNearClip(2);
  node->SetFarClip(500);
  ZelPtr<XTransform> place = TransformOf({0, 0, 10});
  ZelPtr<XScene> scene = MakeAction<XScene>();
  XMatrix* path[] = {place.Get()};
  scene->AddCamera(node, 3, path, 1);

  ZelPtr<XCamera> camera = MakeAction<XCamera>();
  ASSERT_EQ(camera->SetFromSceneCamera(node, 3, scene), ZEL_OK);
  EXPECT_FLOAT_EQ(camera->GetFrustum()->right, 0.36285714f);
  EXPECT_FLOAT_EQ(camera->GetFrustum()->bottom, -0.27214286f);
  EXPECT_EQ(camera->GetFrustum()->nearPlane, 2.0f);
  EXPECT_FALSE(camera->GetFrustum()->orthographic);
  // The view undoes the camera's placement.
  EXPECT_FLOAT_EQ(camera->GetViewMatrix()->m43, -10.0f);

  // A placement without an inverse (a zero scale) keeps the view; the result is still 0.
  const XVector3 flat = {0, 0, 0};
  place->SetScale(&flat);
  ASSERT_EQ(camera->SetFromSceneCamera(node, 3, scene), ZEL_OK);
  EXPECT_FLOAT_EQ(camera->GetViewMatrix()->m43, -10.0f);
  // A camera the scene does not know keeps it too.
  ASSERT_EQ(camera->SetFromSceneCamera(node, 4, scene), ZEL_OK);
  EXPECT_FLOAT_EQ(camera->GetViewMatrix()->m43, -10.0f);
  // A focal length of 0 (the node's default) would divide by zero: refused.
  node->SetFocalLength(0);
  EXPECT_EQ(camera->SetFromSceneCamera(node, 3, scene), ZEL_E_INVALIDARG);
  EXPECT_FLOAT_EQ(camera->GetFrustum()->right, 0.36285714f);
}

TEST(XSCamera, WorldToScreenDividesByWAndScreenToWorldUndoesIt) {
  const XCameraFrustum frustums[] = {{-0.64f, 0.64f, -0.48f, 0.48f, 1, 1000, false}, {0, 1024, 0, 768, 10, 1000, true}};
  for (const XCameraFrustum& f : frustums) {
    SCOPED_TRACE(f.orthographic ? "orthographic" : "perspective");
    ZelPtr<XCamera> camera = MakeAction<XCamera>();
    camera->SetFrustum(&f);
    const XVector3 eye = {3, 4, 50}, target = {3, 4, 0};
    camera->SetPosition(&eye);
    camera->SetTarget(&target);
    const XVector3 world = {10, 20, -5};
    XVector3 screen;
    ASSERT_EQ(camera->WorldToScreen(&world, &screen), ZEL_OK);
    // The projected point divided by w, by hand.
    XMatrix4 vp;
    vp.Multiply(*camera->GetViewMatrix(), *camera->GetProjectionMatrix());
    const float w = world.x * vp.m14 + world.y * vp.m24 + world.z * vp.m34 + vp.m44;
    EXPECT_FLOAT_EQ(screen.x, (world.x * vp.m11 + world.y * vp.m21 + world.z * vp.m31 + vp.m41) / w);
    EXPECT_FLOAT_EQ(screen.z, (world.x * vp.m13 + world.y * vp.m23 + world.z * vp.m33 + vp.m43) / w);
    XVector3 back;
    ASSERT_EQ(camera->ScreenToWorld(&screen, &back), ZEL_OK);
    EXPECT_NEAR(back.x, world.x, 1e-2f);
    EXPECT_NEAR(back.y, world.y, 1e-2f);
    EXPECT_NEAR(back.z, world.z, 1e-2f);
  }
  // A point in the eye plane of a perspective camera has no screen position.
  ZelPtr<XCamera> camera = MakeAction<XCamera>();
  camera->SetFrustum(&frustums[0]);
  const XVector3 beside = {5, 0, 0};
  XVector3 untouched = {7, 7, 7};
  EXPECT_EQ(camera->WorldToScreen(&beside, &untouched), ZEL_E_FAIL);
  EXPECT_EQ(untouched.x, 7.0f);
}

}  // namespace
