// The landscape of a game: how it is made (random from a seed, or a level image) and what
// is placed on it.
#pragma once
#include "VunksVUD/Data/DataEnums.h"
#include "VunksVUD/Data/DataFields.h"

class StringName;

class LandRefData : public XContainer {
  ZEL_DECLARE_CLASS(LandRefData, XContainerClass)

 public:
  // Reference getters answer null when unset or when the data held a container of another
  // class; the setters take the new reference before they let go of the old one.
  StringName* GetTitle() const;
  void SetTitle(StringName* value);
  LandRefType GetLandscapeType() const { return static_cast<LandRefType>(m_LandscapeType); }
  void SetLandscapeType(LandRefType value) { m_LandscapeType = value; }
  uint32_t GetLandscapeSeed() const { return m_LandscapeSeed; }
  void SetLandscapeSeed(uint32_t value) { m_LandscapeSeed = value; }
  const XString& GetLandscapeFile() const { return m_LandscapeFile; }
  void SetLandscapeFile(const XString& value) { m_LandscapeFile = value; }
  uint8_t GetNumLandscapeObjects() const { return m_NumLandscapeObjects; }
  void SetNumLandscapeObjects(uint8_t value) { m_NumLandscapeObjects = value; }
  uint8_t GetNumMines() const { return m_NumMines; }
  void SetNumMines(uint8_t value) { m_NumMines = value; }
  uint8_t GetNumBarrels() const { return m_NumBarrels; }
  void SetNumBarrels(uint8_t value) { m_NumBarrels = value; }
  uint8_t GetNumGuns() const { return m_NumGuns; }
  void SetNumGuns(uint8_t value) { m_NumGuns = value; }
  uint8_t GetNumMagnets() const { return m_NumMagnets; }
  void SetNumMagnets(uint8_t value) { m_NumMagnets = value; }
  uint8_t GetDisableFringes() const { return m_DisableFringes; }
  void SetDisableFringes(uint8_t value) { m_DisableFringes = value; }
  uint8_t GetCavernLandscape() const { return m_CavernLandscape; }
  void SetCavernLandscape(uint8_t value) { m_CavernLandscape = value; }
  uint8_t GetDisableDecals() const { return m_DisableDecals; }
  void SetDisableDecals(uint8_t value) { m_DisableDecals = value; }
  int16_t GetWaterLevel() const { return m_WaterLevel; }
  void SetWaterLevel(int16_t value) { m_WaterLevel = value; }
  int16_t GetFortX() const { return m_FortX; }
  void SetFortX(int16_t value) { m_FortX = value; }
  int16_t GetFortY() const { return m_FortY; }
  void SetFortY(int16_t value) { m_FortY = value; }

  static ZelResult InitClass(ZelClass* cls);

 private:
  ZelPtr<XContainer> m_Title;  // landscape title
  uint32_t m_LandscapeType = 0;
  uint32_t m_LandscapeSeed = 0;  // seed of a fixed random land
  XString m_LandscapeFile;       // level image name
  uint8_t m_NumLandscapeObjects = 4;
  uint8_t m_NumMines = 0;
  uint8_t m_NumBarrels = 0;  // oil drums
  uint8_t m_NumGuns = 0;     // sentry guns
  uint8_t m_NumMagnets = 0;  // electromagnets
  uint8_t m_DisableFringes = 0;
  uint8_t m_CavernLandscape = 0;
  uint8_t m_DisableDecals = 0;
  int16_t m_WaterLevel = 65;  // starting water level
  int16_t m_FortX = 9999;     // 9999: no fort
  int16_t m_FortY = 9999;     // 9999: no fort
};
