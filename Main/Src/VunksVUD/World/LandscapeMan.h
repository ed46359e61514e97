// Owner of the one landscape of a match: it creates the land (2560 x 1280 pixels at 0.24
// world units a pixel here), refreshes its collision mask every tick, and finds the spots
// where things fall from the sky (crates) or stand on the ground (creatures, crates, mines
// and other placed objects), with the row of border markers over a closed level. One
// instance per match, behind the global pointer.
//
// Every random search draws from the game-state generator with its tags, in a fixed order
// and number (snapshots, replays and peers rely on them): GetRandomDrop "-- RandomNum" once,
// then "-- RandomNum 2" per new x; GetRandomPlacement "-- randX 1" (with a column range) or
// "-- randX 2", then "-- randY", per try.
#pragma once
#include <cstdint>

#include "Landscape/KeptLandAnswer.h"
#include "Landscape/iPhoneLandscape.h"
#include "VunksVUD/Framework/BaseManager.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class XSpriteSetInstance;

class LandscapeMan : public BaseManager {
  ZEL_DECLARE_CLASS(LandscapeMan, XEntityClass)

 public:
  // Passes of a drop search in one window, and the windows it may use before it fails.
  static constexpr uint32_t kDropWindowTries = 500;
  static constexpr uint32_t kDropWindows = 2;

  LandscapeMan();
  ~LandscapeMan() override;

  // Null outside a match.
  static LandscapeMan* GetInstance();

  // Creates the land: scale 0.48 / resolution factor, 1280 x 640 pixels times the factor.
  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override;
  void CleanUp() override;

  BaseLandscape* GetLandscape() { return &m_Landscape; }
  iPhoneLandscape& GetLand() { return m_Landscape; }

  // What the collision response reads: the land's bounce as a multiplier of the body's
  // restitution, and the surface friction.
  float GetLandscapeRestitution() const { return 1.0f; }
  float GetLandscapeFriction() const { return 0.02f; }
  float GetCentreX() const { return m_Landscape.GetWorldWidth() * 0.5f; }
  // World y of the highest land (the top of its pixel row); 0 without land.
  float GetLandscapeTop() const;

  // (x, ground y, drop y); (-1, -1, -1) when no place is found. startHeight within the land's
  // height starts the drop there, otherwise at the top.
  XVector3 GetRandomDrop(bool avoidObjects, bool avoidVunks, bool avoidFlames, float size, float startHeight);
  // (x, y, 0) standing on land with a free square of side size above; (-1, -1, 0) after
  // maxTries + 1 failed tries. success may be null. Columns are pixels; both 0: the whole width.
  XVector3 GetRandomPlacement(bool avoidObjects, uint32_t maxTries, bool* success, uint32_t minColumn, float size,
                              uint32_t maxColumn);
  void SetLevelBorder(bool show);
  XSpriteSetInstance* GetLevelBorder() const { return m_LevelBorder.Get(); }

  // Whether a live creature, a burning flame or a crate in play has an x strictly within
  // distance of x.
  bool IsNearVunk(float x, float distance) const;
  bool IsNearFlame(float x, float distance) const;
  bool IsNearCrate(float x, float distance) const;

 private:
  // The water's world y, or below everything without a water manager.
  static float WaterLevel();

  ZelPtr<XSpriteSetInstance> m_LevelBorder;
  iPhoneLandscape m_Landscape;
  // The highest land, kept until the land is edited (the strike planes ask every tick). It
  // takes no arguments: the key is always 0.
  mutable KeptLandAnswer<int32_t, float> m_Top;
};
