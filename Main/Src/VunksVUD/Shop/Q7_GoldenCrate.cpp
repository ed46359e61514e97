/*
 * Shows a crate as a flat picture with a dropping mesh in the layer above it. Setup or SetContent
 * chooses the face in m_Content, Initialize builds the picture and the mesh and shows that face,
 * and Play switches the picture to the burst and starts the mesh's clip. GraphicUpdate keeps the
 * picture at the control's size. Either part may be missing, and the methods check for it before
 * use.
 */
#include "VunksVUD/Shop/Q7_GoldenCrate.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/World/BaseMesh.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XMeshInstance.h"

ZEL_CLASS_RECORD(Q7_GoldenCrate, "Q7_GoldenCrate", CLSID_Q7_GoldenCrate, &g_VunksVUDUnit, 0);
XEntityClass Q7_GoldenCrate::s_Class(&s_Q7_GoldenCrate_Record, BaseWindowSource::StaticClass(),
                                     &ZelFactory<Q7_GoldenCrate>);

namespace {

constexpr uint8_t kPictureLayer = 28, kMeshLayer = 29;
constexpr uint32_t kPictureAlignment = 3;
// The content's face shows from frame 1 of its set; the burst from frame 0.
constexpr uint32_t kFaceFrame = 1, kSpawnFrame = 0;

// Keeps the index inside FaceName's table of five: 4 stays 4, while 5 or more becomes 0, the
// locked face.
uint32_t Clamped(uint32_t content) { return content > Q7_GoldenCrate::kSpawn ? Q7_GoldenCrate::kLocked : content; }

}  // namespace

void ScreenControlStruct_GoldenCrate::Reset() {
  // The base is reset first, so that the type code and content set here are the ones that stand.
  BaseScreenControlStruct::Reset();
  content = 0;
  typeCode = kControl_GoldenCrate;
}

Q7_GoldenCrate::Q7_GoldenCrate() = default;

Q7_GoldenCrate::~Q7_GoldenCrate() {
  m_Mesh.Reset();
  m_Picture.Reset();
}

const char* Q7_GoldenCrate::FaceName(uint32_t content) {
  // The order must match the Content enum, whose values index this table.
  static constexpr const char* kFaces[] = {"SetLocked", "SetSheep", "SetAmmo", "SetCoin", "Spawn"};
  return kFaces[Clamped(content)];
}

void Q7_GoldenCrate::Setup(const BaseScreenControlStruct& desc) {
  BaseWindowSource::Setup(desc);
  // The cast below is valid only for this record type; any other leaves the content as it was.
  if (!desc.IsOfType(kControl_GoldenCrate)) return;
  m_Content = Clamped(static_cast<const ScreenControlStruct_GoldenCrate&>(desc).content);
}

void Q7_GoldenCrate::Initialize() {
  BaseWindowSource::Initialize();
  // Built once: a repeated call keeps the picture and mesh it finds and just shows the current
  // face again.
  if (!m_Picture) {
    ScreenControlStruct_StaticGraphic picture;
    picture.name = "CrateGraphic";
    picture.screenIndex = -1;
    picture.x = picture.y = picture.z = 0;
    // The size starts at zero; GraphicUpdate gives the picture the control's size when the anchor
    // reports a change.
    picture.width = picture.height = 0;
    picture.sceneBin = kPictureLayer;
    picture.graphicIds = &kCrateGraphic;
    picture.graphicCount = 1;
    picture.alignment = kPictureAlignment;
    // Placed without edges: the alignment is taken inside its own box.
    picture.alignWithoutEdges = 1;
    picture.rotation = 0;
    picture.shown = 1;
    picture.rotationMin = picture.rotationMax = 0;
    ZelPtr<BaseWindow> made = AddControl(picture, GetParentScreen());
    m_Picture = ZelPtr<Q7_StaticGraphic>(Q7_StaticGraphic::Cast(made.Get()));
  }
  if (m_Picture) m_Picture->SetGraphicByName(FaceName(m_Content), kFaceFrame);
  if (m_Mesh) return;
  m_Mesh = ZelPtr<BaseMesh>(static_cast<BaseMesh*>(TaskMan::CreateChildTask(this, CLSID_BaseMesh, kMeshName, "Q7_GoldenCrate")));
  if (!m_Mesh) return;
  // A front-end control: the drop runs on the task manager's clock, as the front end does.
  m_Mesh->SetTickClock(true);
  m_Mesh->SetMeshName(kMeshName);
  m_Mesh->LoadMesh(ResolveSceneBin(kMeshLayer));
  XMeshInstance* instance = m_Mesh->GetMeshInstance();
  // Without an instance there is nothing to attach or place, and the picture stands alone.
  if (!instance) return;
  if (IXResourceInstance* node = pResource()) node->AttachChild(instance);
  instance->SetOrientation(XVector3{0, 0, 0}, false);
  // Scale and position pass through the display scaling, so the mesh keeps its proportion to the
  // screen on other resolutions.
  m_Mesh->SetScale(ScaleToDisplayY(6.0f));
  instance->SetPosition(XVector3{ScaleToDisplayX(0), ScaleToDisplayY(0), 100.0f}, false);
  instance->SetVisibility(true);
}

void Q7_GoldenCrate::CleanUp() {
  BaseWindowSource::CleanUp();
}

void Q7_GoldenCrate::Play() {
  // m_Content is left alone, so GetContent still gives the face from before the burst, and
  // SetContent can bring a face back.
  if (m_Picture) m_Picture->SetGraphicByName(FaceName(kSpawn), kSpawnFrame);
  if (!m_Mesh) return;
  const int32_t clip = m_Mesh->FindAnimation(kDropClip);
  // A mesh without the clip drops nothing.
  if (clip != BaseMesh::kNoClip) m_Mesh->PlayAnimation(clip, false, 1.0f, 0.0f);
}

void Q7_GoldenCrate::SetContent(uint32_t content) {
  // Before Initialize the value is just stored; Initialize then shows it.
  m_Content = Clamped(content);
  if (m_Picture) m_Picture->SetGraphicByName(FaceName(m_Content), kFaceFrame);
}

uint32_t Q7_GoldenCrate::LogicUpdate(uint32_t timeMs) {
  BaseWindowSource::LogicUpdate(timeMs);
  return 20;
}

uint32_t Q7_GoldenCrate::GraphicUpdate(uint32_t timeMs) {
  BaseWindowSource::GraphicUpdate(timeMs);
  // The picture fills the control, centred on it.
  if (m_Anchor.TakeAnyChange() && m_Picture) m_Picture->SetSize(GetSize().x, GetSize().y);
  return 0;
}
