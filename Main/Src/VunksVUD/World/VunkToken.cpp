/*
 * Builds a mesh and a text label in Initialize, dresses them for one creature in Setup, and keeps
 * both drawn at the body's position. The position set by MoveTo drives everything: GraphicUpdate
 * reads it each frame, projects it for the label and copies it to the mesh. Initialize must come
 * before Setup, which uses the mesh and label made there and is what switches collisions on.
 * Either of the two may be absent, and the other still works.
 */
#include "VunksVUD/World/VunkToken.h"

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/Vunks/BaseVunkMesh.h"
#include "VunksVUD/Vunks/VunkClassMan.h"
#include "XBase/XString.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshInstance.h"
#include "Xrm/XTextInstance.h"

ZEL_CLASS_RECORD(VunkToken, "VunkToken", CLSID_VunkToken, &g_VunksVUDUnit, 0);
XEntityClass VunkToken::s_Class(&s_VunkToken_Record, CollidableEntity::StaticClass(), &ZelFactory<VunkToken>);

namespace {

// The label's scale: 60 at a display 2048 wide, in proportion.
constexpr float kLabelScalePerWidth = 60.0f / 2048.0f;
constexpr float kLabelRise = 3.0f;

// Gives 0 when there is no class manager, so sizes, offsets and scales read through it become 0.
float ClassParam(uint32_t param, uint32_t classIndex) {
  const VunkClassMan* classes = VunkClassMan::GetInstance();
  return classes ? classes->GetClassParam(param, classIndex) : 0.0f;
}

}  // namespace

VunkToken::VunkToken() : m_Number(0), m_LabelPos{0.0f, 0.0f, 0.0f}, m_LabelOffset{0.0f, 0.0f} {}
VunkToken::~VunkToken() = default;

uint32_t VunkToken::LogicUpdate(uint32_t) { return 20; }
void VunkToken::CleanUp() { CollidableEntity::CleanUp(); }
void VunkToken::OnCollision(CollidableEntity*, const XVector3&) {}

float VunkToken::GetLabelGap(uint32_t classIndex) {
  static constexpr float kGaps[4] = {2.5f, 2.0f, 3.0f, 2.0f};
  // Classes from 4 up use the gap of class 0.
  return kGaps[classIndex < 4 ? classIndex : 0];
}

void VunkToken::Initialize() {
  CollidableEntity::Initialize();
  m_Mesh = static_cast<BaseVunkMesh*>(TaskMan::CreateChildTask(this, CLSID_BaseVunkMesh, "token mesh", "VunkToken"));
  IXResourceInstance* created = nullptr;
  if (GrmCreateInstance("Font", &created, kLabelSceneBin, 0) >= 0 && created) {
    if (created->GetType() == kResourceTypeText) m_Label = static_cast<XTextInstance*>(created);
    // The reference from the creation is given back whether or not the type matched; an instance
    // that is not text leaves the token without a label.
    created->Release();
  }
  if (XTextInstance* label = m_Label.Get()) label->SetJustification(XTextInstance::kCentred);
  m_GravityFactor = 0.0f;
  SetRotation(XVector3{0.0f, 0.0f, 0.0f}, false, true);
  SetVelocity(0.0f, 0.0f, 0.0f);
  CollisionRecord record;
  record.type = CollisionRecord::kTypeVunkToken;
  record.offset = XVector3{0.0f, ClassParam(VunkClassMan::kCollisionOffsetY, kHeavy), 0.0f};
  record.halfWidth = ClassParam(VunkClassMan::kCollisionWidth, kHeavy);
  record.halfHeight = ClassParam(VunkClassMan::kCollisionHeight, kHeavy);
  record.state = 0x1;
  RegisterCollision(record);
  // Registered but switched off: the token has no place on the map until Setup parks it.
  SetCollisionEnabled(false);
  m_PhysicsFlags |= kBodyFlag;
  SetCollisionType(CollisionRecord::kTypeVunkToken);
  AddCollisionFlags(CollisionRecord::kCollideBodies);
  m_Number = 0;
  m_LabelOffset[0] = m_LabelOffset[1] = 0.0f;
}

void VunkToken::Setup(uint32_t classIndex, uint32_t number, uint32_t team) {
  // A token can be set up again for another creature, so a mesh still loaded goes before the new
  // class is set.
  if (m_Mesh && m_Mesh->IsLoaded()) m_Mesh->UnloadMesh();
  m_Number = number;
  if (BaseVunkMesh* mesh = m_Mesh.Get()) {
    mesh->SetClass(classIndex, kMeshSceneBin);
    if (XMeshInstance* body = mesh->GetMeshInstance()) {
      // The scale follows the class the mesh reports after SetClass, not the argument.
      const float s = ClassParam(VunkClassMan::kVunkScale, mesh->GetClassIndex());
      body->SetScale(s, s, s, false);
    }
  }
  if (XTextInstance* label = m_Label.Get()) {
    XString text;
    // The low two bits give the place in the team: number 6 gives 2, shown as "3", and number 4
    // starts again at "1".
    text.Format("%u", (number & 3u) + 1);
    label->SetText(text.c_str());
    label->SetVisible(true);
    // A display 1024 wide gives a scale of 30.
    const float s = GetDisplayWidth() * kLabelScalePerWidth;
    label->SetScale(s, s, s, false);
    const CommonGameData* common = CommonGameData::GetInstance();
    const CommonGameData::Colour c = common ? common->GetTeamColour(team) : CommonGameData::Colour{255, 255, 255, 255};
    label->SetForegroundColour(XColor4ub{c.r, c.g, c.b, c.a});
    label->SetBackgroundColour(XColor4ub{0, 0, 0, 255});
  }
  const uint32_t cls = classIndex < 4 ? classIndex : 0;
  // Both offsets are in world units; GraphicUpdate turns them into pixels. They use the creature's
  // own class size, unlike the collision record.
  m_LabelOffset[0] = ClassParam(VunkClassMan::kCollisionWidth, cls) + GetLabelGap(cls);
  m_LabelOffset[1] = ClassParam(VunkClassMan::kCollisionHeight, cls) + kLabelRise;
  Activate();
  // Parked before the collisions go on, so they are not live at a position left from earlier use.
  MoveTo(kParked, kParked);
  SetCollisionEnabled(true);
}

void VunkToken::PlaceLabel(float x, float y) {
  const float world[3] = {x, y, 0.0f};
  // A hook that reports failure is treated like no hook: all three coordinates are overwritten
  // with the world point.
  if (!s_Project || !s_Project(world, m_LabelPos)) {
    m_LabelPos[0] = x;
    m_LabelPos[1] = y;
    m_LabelPos[2] = 0.0f;
  }
}

void VunkToken::MoveTo(float x, float y) {
  SetPosition(true, x, y);
  if (XTextInstance* label = m_Label.Get()) {
    // The label goes to the bare point here; the next GraphicUpdate adds the side offset.
    PlaceLabel(x, y);
    label->SetPosition(m_LabelPos[0], m_LabelPos[1], m_LabelPos[2], false);
  }
}

uint32_t VunkToken::GraphicUpdate(uint32_t) {
  if (XTextInstance* label = m_Label.Get()) {
    // Projected afresh each frame, so the offsets added below do not pile up. An offset of 5 units
    // at 4 pixels per unit moves the label 20 pixels; without a HUD the offset is 0.
    PlaceLabel(m_Position.x, m_Position.y);
    const HudMan* hud = HudMan::GetInstance();
    const float s = hud ? hud->GetPixelsPerUnit() : 0.0f;
    m_LabelPos[0] += m_LabelOffset[0] * s;
    m_LabelPos[1] += m_LabelOffset[1] * s;
    label->SetPosition(m_LabelPos[0], m_LabelPos[1], m_LabelPos[2], false);
  }
  if (XMeshInstance* body = m_Mesh ? m_Mesh->GetMeshInstance() : nullptr) {
    body->SetPosition(m_Position.x, m_Position.y, m_Position.z, false);
    body->SetOrientation(m_Rotation.x, m_Rotation.y, m_Rotation.z, false);
    body->SetVisible(true);
  }
  return 0;
}
