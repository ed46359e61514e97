// The marker of one creature while the players of an asynchronous match place their teams: the
// class mesh standing where the player put it, with the creature's number (1-4 within its team)
// beside it in the team's colour. A token runs no physics of its own (an explosion's push or
// damage never moves or hurts it); the placement code moves it, and a token not placed is
// parked off the map at (-999, -999). The creature manager makes one after each creature while
// an asynchronous match runs.
//
// Its collision record has the Heavy's size whatever its own class. Snapshot block: the body's
// (133 bytes); the look is not saved, so a restored token keeps its number and colour and takes
// back its saved position.
//
// Without the "Font" text resource a token has no label and still shows its mesh.
#pragma once
#include <cstdint>

#include "VunksVUD/Physics/CollidableEntity.h"
#include "XBase/ZelPtr.h"

class BaseVunkMesh;
class XTextInstance;

class VunkToken : public CollidableEntity {
  ZEL_DECLARE_CLASS(VunkToken, XEntityClass)

 public:
  static constexpr uint8_t kLabelSceneBin = 20;
  static constexpr int32_t kMeshSceneBin = 255;
  static constexpr float kParked = -999.0f;
  static constexpr uint32_t kBodyFlag = 0x2;
  static constexpr uint32_t kShadowColour = 0xFF000000u;

  // World point to screen point; the application installs it (without it the world point is
  // used as it stands).
  using ProjectFn = bool (*)(const float* world, float* screen);
  static void SetProjectionHook(ProjectFn fn) { s_Project = fn; }

  VunkToken();
  ~VunkToken() override;

  // Does nothing: the token stands where it is put.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // The label beside the token, the mesh on it.
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  void CleanUp() override;
  void OnCollision(CollidableEntity* other, const XVector3& velocity) override;

  // Gives the token its look (the class mesh, number + 1 within the team in the team's colour)
  // and parks it; its collisions are on from now.
  void Setup(uint32_t classIndex, uint32_t number, uint32_t team);
  // Puts the token and its label at (x, y).
  void MoveTo(float x, float y);

  uint32_t GetNumber() const { return m_Number; }
  BaseVunkMesh* GetMesh() const { return m_Mesh.Get(); }
  XTextInstance* GetLabel() const { return m_Label.Get(); }
  const float* GetLabelPosition() const { return m_LabelPos; }
  const float* GetLabelOffset() const { return m_LabelOffset; }
  // The label's side offset beyond the class's collision width.
  static float GetLabelGap(uint32_t classIndex);

 private:
  void PlaceLabel(float x, float y);

  static inline ProjectFn s_Project = nullptr;
  ZelPtr<BaseVunkMesh> m_Mesh;
  ZelPtr<XTextInstance> m_Label;
  uint32_t m_Number;
  float m_LabelPos[3];
  float m_LabelOffset[2];
};
