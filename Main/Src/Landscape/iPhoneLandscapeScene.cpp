// The landscape's scene side: the "NewLandscape" resource's creators, the image node in the
// landscape scene group with its tile strips, and the renderer's callback that draws the tiles.
#include <cmath>

#include "Landscape/SceneNodes.h"
#include "Landscape/iPhoneLandscape.h"
#include "XBase/XLog.h"
#include "XCtr/XActionBase.h"
#include "XCtr/XActionDispatchTable.h"
#include "XCtr/ZelArray.h"
#include "XMath/XBoundBox.h"
#include "XMath/XBoundSphere.h"
#include "XMath/XMatrix4.h"
#include "XRender/IXRenderManager.h"
#include "XS/IXRenderContext.h"
#include "XS/XAlphaTest.h"
#include "XS/XBlendModeGL.h"
#include "XS/XConstColorSet.h"
#include "XS/XCoord3fSet.h"
#include "XS/XDrawAction.h"
#include "XS/XGroup.h"
#include "XS/XInteriorNode.h"
#include "XS/XSEnums.h"
#include "XS/XSFieldRecords.h"
#include "XS/XShape.h"
#include "XS/XSimpleShader.h"
#include "XS/XStateManager.h"
#include "XS/XTexCoord2fSet.h"
#include "XS/XTransform.h"
#include "XS/XTriangleStripSet.h"
#include "Xrm/XCustomDescriptor.h"
#include "Xrm/XCustomInstance.h"
#include "Xrm/XGraphicalResourceManager.h"

namespace {

// The landscape scene group and transform the last "NewLandscape" instance made. Plain
// pointers holding a reference each, so that nothing is released while the program's statics
// go; the landscape that holds the instance lets them go at its end.
XGroup* g_SceneGroup = nullptr;
XTransform* g_SceneTransform = nullptr;

template <class T>
void Hold(T*& slot, T* object) {
  if (object) object->AddRef();
  T* old = slot;
  slot = object;
  if (old) old->Release();
}

// The scene bin that means "the descriptor's own scene".
constexpr uint8_t kDescriptorScene = 255;
constexpr const char* kLevelResourceName = "NewLandscape";

// A point (x, y, z, 1) times a matrix of row vectors, divided by its w; false when w is 0.
bool TransformPoint(const XMatrix4& m, float x, float y, float z, XCoord3f& out) {
  const float w = x * m.m14 + y * m.m24 + z * m.m34 + m.m44;
  if (w == 0.0f || !std::isfinite(w)) return false;
  out.x = (x * m.m11 + y * m.m21 + z * m.m31 + m.m41) / w;
  out.y = (x * m.m12 + y * m.m22 + z * m.m32 + m.m42) / w;
  out.z = (x * m.m13 + y * m.m23 + z * m.m33 + m.m43) / w;
  return std::isfinite(out.x) && std::isfinite(out.y) && std::isfinite(out.z);
}

}  // namespace

// --- Resource creators -------------------------------------------------------------------------

ZelResult iPhoneLandscape::BuildDescriptorGraph(IXBaseResourceDescriptor* descriptor) {
  auto* custom = dynamic_cast<XCustomDescriptor*>(descriptor);
  if (!custom) return ZEL_E_INVALIDARG;
  ZelPtr<XInteriorNode> root = NewSceneNode<XInteriorNode>();
  if (!root) return ZEL_E_FAIL;
  custom->SetCustomData(root.Get());
  return ZEL_OK;
}

ZelResult iPhoneLandscape::BuildInstanceGraph(IXResourceInstance* instance) {
  auto* custom = dynamic_cast<XCustomInstance*>(instance);
  if (!custom) return ZEL_E_INVALIDARG;
  ZelPtr<XGroup> group = NewSceneNode<XGroup>();
  ZelPtr<XTransform> transform = NewSceneNode<XTransform>();
  if (!group || !transform) return ZEL_E_FAIL;
  Hold(g_SceneGroup, group.Get());
  (void)custom->SetContent(group.Get());
  Hold(g_SceneTransform, transform.Get());
  group->SetCore(transform.Get());
  return ZEL_OK;
}

XGroup* iPhoneLandscape::GetSceneGroup() { return g_SceneGroup; }
XTransform* iPhoneLandscape::GetSceneTransform() { return g_SceneTransform; }

void iPhoneLandscape::ReleaseSceneGroup() {
  // Only the group of this landscape's own instance: a newer landscape may have made another.
  auto* custom = dynamic_cast<XCustomInstance*>(m_LevelResource.Get());
  if (!custom || !g_SceneGroup || custom->GetContent() != g_SceneGroup) return;
  Hold(g_SceneGroup, static_cast<XGroup*>(nullptr));
  Hold(g_SceneTransform, static_cast<XTransform*>(nullptr));
}

// --- Create's scene steps ------------------------------------------------------------------------

void iPhoneLandscape::CreateScene() {
  if (!m_LevelResource) {
    if (XGraphicalResourceManager* grm = ::GetGraphicalResourceManager()) {
      IXResourceInstance* made = nullptr;
      if (grm->CreateInstance(kLevelResourceName, &made, kDescriptorScene, 0) >= 0 && made)
        m_LevelResource.Attach(made);
      else
        ZelLogPrint(kZelLogUnit, kZelLogWarning,
                    "Landscape: the scene resource \"%s\" could not be made; the land is not drawn\n",
                    kLevelResourceName);
    }
  }
  if (IXRenderManager* rm = ::GetRenderManager()) (void)RegisterDrawNode(rm->GetRenderTargetDrawAction(0));
  if (g_SceneGroup && m_LevelResource)
    ZelAppendMFCtr(g_SceneGroup, XSFieldOffset(g_SceneGroup, &g_SceneGroup->m_Children), m_ImageNode.Get());
  const XBoundBox box{-kNeverCulled, -kNeverCulled, -kNeverCulled, kNeverCulled, kNeverCulled, kNeverCulled};
  XBoundSphere bounds{0.0f, 0.0f, 0.0f, -1.0f};
  bounds.FromBoundBox(box);
  m_ImageNode->SetBounds(&bounds);
  m_ImageNode->SetBoundMode(kUpdateModeStatic);
  BuildTileGeometry();
}

void iPhoneLandscape::BuildTileGeometry() {
  if (!m_GeometryShape) {
    // The render state of the tiles: source-alpha blending and the alpha test that drops
    // what is nearly transparent.
    ZelPtr<XShape> shape = NewSceneNode<XShape>();
    ZelPtr<XSimpleShader> shader = NewSceneNode<XSimpleShader>();
    ZelPtr<XBlendModeGL> blend = NewSceneNode<XBlendModeGL>();
    ZelPtr<XAlphaTest> alphaTest = NewSceneNode<XAlphaTest>();
    if (!shape || !shader || !blend || !alphaTest) return;
    blend->SetSourceFactor(kBlendFactorSrcAlpha);
    blend->SetDestFactor(kBlendFactorOneMinusSrcAlpha);
    alphaTest->SetEnable(true);
    alphaTest->SetCompareFunction(kCompareFunctionGreater);
    alphaTest->SetRefValue(0.1f);
    shader->SetAttribute(blend.Get());
    shader->SetAttribute(alphaTest.Get());
    shape->SetShader(shader.Get());
    m_GeometryShape = shape;
  }
  ZelPtr<XTexCoord2fSet> uvs = NewSceneNode<XTexCoord2fSet>();
  ZelPtr<XConstColorSet> colour = NewSceneNode<XConstColorSet>();
  if (!uvs || !colour) return;
  static constexpr XCoord2f kUVs[kStripVertices] = {{0, 1}, {0, 1}, {0, 0}, {1, 1}, {1, 0}, {1, 1}};
  XCoord2f* uv = uvs->m_TexCoord.Edit(kStripVertices);
  for (uint32_t i = 0; i < kStripVertices; ++i) uv[i] = kUVs[i];
  const XColor4f white{1.0f, 1.0f, 1.0f, 1.0f};
  colour->SetColor(&white);

  XPCBitmapLandscape* node = m_ImageNode.Get();
  const uint32_t offset = XSFieldOffset(node, &node->m_GeometryChunks);
  ZelRemoveMFCtr(node, offset, 0, node->m_GeometryChunks.GetCount());
  // Row by row from the top, so that a strip's place in the array is its tile's index.
  for (uint32_t r = 0; r < m_TileRows; ++r) {
    for (uint32_t c = 0; c < m_TilesPerRow; ++c) {
      ZelPtr<XTriangleStripSet> strip = NewSceneNode<XTriangleStripSet>();
      ZelPtr<XCoord3fSet> coords = NewSceneNode<XCoord3fSet>();
      if (!strip || !coords) return;
      const float x0 = static_cast<float>(c) * m_TileWorldWidth, x1 = x0 + m_TileWorldWidth;
      const float yT = m_WorldHeight - static_cast<float>(r) * m_TileWorldHeight, yB = yT - m_TileWorldHeight;
      const XCoord3f corners[kStripVertices] = {{x0, yB, 0}, {x0, yB, 0}, {x0, yT, 0},
                                                {x1, yB, 0}, {x1, yT, 0}, {x1, yT, 0}};
      XCoord3f* v = coords->m_Coord.Edit(kStripVertices);
      for (uint32_t i = 0; i < kStripVertices; ++i) v[i] = corners[i];
      strip->SetCoordSet(coords.Get());
      strip->SetColorSet(colour.Get());
      strip->SetTexCoordSet(uvs.Get());
      strip->SetPrimitiveCount(1);
      strip->m_StripLength.Edit(1)[0] = static_cast<uint16_t>(kStripVertices);
      ZelAppendMFCtr(node, offset, strip.Get());
    }
  }
}

void iPhoneLandscape::RemoveImageNodeFromScene() {
  if (!g_SceneGroup || !m_ImageNode) return;
  const uint32_t offset = XSFieldOffset(g_SceneGroup, &g_SceneGroup->m_Children);
  for (uint32_t i = g_SceneGroup->m_Children.GetCount(); i-- > 0;)
    if (g_SceneGroup->m_Children[i] == m_ImageNode.Get()) ZelRemoveMFCtr(g_SceneGroup, offset, i, 1);
}

// --- The draw callback ---------------------------------------------------------------------------

ZelResult iPhoneLandscape::RegisterDrawNode(IXDrawAction* action) {
  if (!action || !action->GetDispatchTable()) return ZEL_E_INVALIDARG;
  XActionDispatchTable* table = action->GetDispatchTable();
  (void)table->RemoveBinding(XPCBitmapLandscape::StaticClass(), &DrawNode);
  return table->AddBinding(XPCBitmapLandscape::StaticClass(), &DrawNode, 0);
}

bool iPhoneLandscape::ViewRectFromMatrix(const XMatrix4& viewProjection, ViewRect& out) {
  // The inverse up to a factor is enough for points that are divided by their w, and the
  // adjugate is that: it stands in where the determinant is too small for the inverse.
  XMatrix4 inverse;
  (void)inverse.Invert(viewProjection);
  bool first = true;
  for (const float x : {-1.0f, 1.0f}) {
    for (const float y : {-1.0f, 1.0f}) {
      // The view edge through this corner, from the near plane to the far one, meets z = 0.
      XCoord3f nearPoint, farPoint;
      if (!TransformPoint(inverse, x, y, -1.0f, nearPoint) || !TransformPoint(inverse, x, y, 1.0f, farPoint))
        return false;
      const float dz = farPoint.z - nearPoint.z;
      if (std::fabs(dz) < 1.0e-6f) return false;
      const float t = -nearPoint.z / dz;
      if (!(t >= 0.0f && t <= 1.0f)) return false;
      const float px = nearPoint.x + t * (farPoint.x - nearPoint.x);
      const float py = nearPoint.y + t * (farPoint.y - nearPoint.y);
      if (first) {
        out = {px, py, px, py};
        first = false;
      }
      out.left = std::fmin(out.left, px), out.right = std::fmax(out.right, px);
      out.bottom = std::fmin(out.bottom, py), out.top = std::fmax(out.top, py);
    }
  }
  return true;
}

ZelResult iPhoneLandscape::DrawNode(XActionBase* action, XContainer* container) {
  iPhoneLandscape* land = GetCurrent();
  if (!land || !container || container != land->m_ImageNode.Get()) return ZEL_OK;
  if (land->m_Visible == 0 && land->m_RedrawMarker == 0) return ZEL_OK;
  if (g_SceneTransform) {
    const XVector3 one{1.0f, 1.0f, 1.0f}, origin{land->m_OriginX, land->m_OriginY, land->m_OriginZ};
    g_SceneTransform->SetScale(&one);
    g_SceneTransform->SetTranslate(&origin);
  }
  auto* draw = dynamic_cast<XDrawActionBase*>(action);
  if (draw && land->m_GeometryShape) (void)draw->CallHandler(land->m_GeometryShape.Get());
  // The camera's view: the model-view of this node times the projection, whose inverse takes
  // the corners of the screen back to the landscape's plane (in the node's own units, which
  // are the world's less the origin).
  ViewRect view{};
  bool haveView = false;
  if (draw && draw->m_Context) {
    XMatrix4 projection, viewProjection;
    if (draw->m_Context->GetProjectionMatrix(&projection) >= 0) {
      viewProjection.Multiply(draw->m_Transform, projection);
      haveView = ViewRectFromMatrix(viewProjection, view);
      view.left += land->m_OriginX, view.right += land->m_OriginX;
      view.bottom += land->m_OriginY, view.top += land->m_OriginY;
    }
  }
  land->Draw(haveView ? &view : nullptr, action);
  // The tiles' textures were bound behind the state manager's back: the next shape binds its
  // own afresh.
  if (draw && draw->m_StateManager) {
    draw->m_StateManager->ForgetTextureStage(0);
    (void)draw->m_StateManager->ResetTextureStage(0);
  }
  return ZEL_OK;
}
