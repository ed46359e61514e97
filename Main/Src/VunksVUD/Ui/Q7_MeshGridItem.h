// A grid cell previewing a 3-D mesh (an item of the customisation catalogue): an intro clip
// played once, then a looping idle clip, the first of a comma-separated list the mesh has
// ("RANDOM" any of its clips), optionally a user picture put on the mesh, and an optional badge
// in the lower right corner. The mesh is built when the cell is first visible; a cell wearing a
// picture gives mesh and picture back whenever it is hidden, so that the picture cache serves
// only the cells on screen.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BaseGridItem.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class IXResourceInstance;
class XMeshInstance;
class Q7_StaticGraphic;

class Q7_MeshGridItem : public BaseGridItem {
  ZEL_DECLARE_CLASS(Q7_MeshGridItem, XEntityClass)

 public:
  // Added to the base's change bits: build the mesh again.
  static constexpr uint32_t kRebuild = 0x20000;
  static constexpr uint8_t kMeshLayer = 29, kBadgeLayer = 30;

  Q7_MeshGridItem();
  ~Q7_MeshGridItem() override;

  // Null for a missing record, one without parent window or not of grid type 10.
  static ZelPtr<Q7_MeshGridItem> Create(const BaseGridStruct* desc);
  static Q7_MeshGridItem* Cast(BaseWindow* window) { return dynamic_cast<Q7_MeshGridItem*>(window); }
  // A mesh record's names, clips, speed, offsets, scale and badge, then the base's; any other
  // record is ignored.
  void Setup(const BaseGridStruct* desc) override;
  using BaseGridItem::Setup;
  // A pending rebuild first (gives back, then builds while visible), then the base's.
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  // Gives mesh and picture back, then the base's.
  void CleanUp() override;

  void OnVisibilityChanged() override;
  void OnSizeChanged() override;

  // "" is ignored; else everything is stored and the mesh is built again at the next update.
  void SetMesh(const char* resourceName, const char* pictureName, const char* introClip, const char* idleClips,
               float animationSpeed, float offsetX, float offsetY, float scale);

  XMeshInstance* GetMesh() const;
  IXResourceInstance* GetPictureInstance() const { return m_Picture.Get(); }
  Q7_StaticGraphic* GetBadge() const { return m_Badge.Get(); }
  // The clip the last build started once and the one it loops; -1 for none.
  int32_t GetIntroClip() const { return m_PlayedIntro; }
  int32_t GetIdleClip() const { return m_PlayedIdle; }
  // The values the cell was given.
  const XString& GetResourceName() const { return m_ResourceName; }
  const XString& GetPictureName() const { return m_PictureName; }
  const XString& GetIntroClipName() const { return m_IntroClip; }
  const XString& GetIdleClipNames() const { return m_IdleClips; }
  float GetAnimationSpeed() const { return m_AnimationSpeed; }
  float GetOffsetX() const { return m_OffsetX; }
  float GetOffsetY() const { return m_OffsetY; }
  float GetScaleFactor() const { return m_ScaleFactor; }
  int32_t GetBadgeGraphicId() const { return m_BadgeGraphicId; }

 private:
  void ReleaseMesh();
  void Build();
  void Place();
  void StartClips(XMeshInstance& mesh);

  ZelPtr<IXResourceInstance> m_Mesh;
  XString m_ResourceName;
  ZelPtr<IXResourceInstance> m_Picture;
  XString m_PictureSlot;  // the cache placeholder the picture is shown through
  XString m_PictureName;
  XString m_IntroClip, m_IdleClips;
  XString m_ExtraText1, m_ExtraText2;  // kept for the owner; the cell does not read them
  float m_AnimationSpeed = 1.0f;
  float m_OffsetX = 0, m_OffsetY = 0;
  float m_ScaleFactor = 1.0f;
  int32_t m_BadgeGraphicId = -1;
  ZelPtr<Q7_StaticGraphic> m_Badge;
  int32_t m_PlayedIntro = -1, m_PlayedIdle = -1;
};
