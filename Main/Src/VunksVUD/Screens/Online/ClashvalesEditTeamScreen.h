// The asynchronous mode's team look preview: the four creature classes stand on the left and
// wear the hat, glasses and moustache chosen in three option rows beside them. The choices
// change only the preview: nothing is stored, and the screen opens bare every time.
#pragma once
#include <cstdint>
#include <memory>

#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/TextIdList.h"
#include "XBase/ZelPtr.h"

class BaseVunkMesh;
class ListBox;
class OptionMenuItem;

class ClashvalesEditTeamScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(ClashvalesEditTeamScreen, XEntityClass)

 public:
  static constexpr const char* kName = "ClashvalesEditTeamScreen";
  static constexpr const char* kBoxName = "EditTeamBox";
  static constexpr uint32_t kClasses = 4;
  static constexpr int32_t kHats = 20, kGlasses = 12, kMoustaches = 8;

  static void ScreenStackPush();

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void CleanUp() override;

  // The option rows' changes: the accessory of the choice on all four previews.
  void OnHatChanged();
  void OnGlassesChanged();
  void OnMoustacheChanged();

  BaseVunkMesh* GetPreview(uint32_t classIndex) const;
  ListBox* GetBox() const { return m_Box; }
  OptionMenuItem* GetHatItem() const { return m_HatItem; }
  OptionMenuItem* GetGlassesItem() const { return m_GlassesItem; }
  OptionMenuItem* GetMoustacheItem() const { return m_MoustacheItem; }
  int32_t GetHatChoice() const { return m_HatChoice; }
  int32_t GetGlassesChoice() const { return m_GlassesChoice; }
  int32_t GetMoustacheChoice() const { return m_MoustacheChoice; }

 private:
  void MakePreviews();
  // slot's accessory, from the chosen text's id formatted with pattern, on every preview.
  void Apply(uint32_t slot, const TextIdList* texts, int32_t choice, const char* pattern);

  ZelPtr<TaskObject> m_Meshes[kClasses];
  std::unique_ptr<TextIdList> m_HatTexts, m_GlassesTexts, m_MoustacheTexts;
  ListBox* m_Box = nullptr;  // child windows: the window tree holds them
  OptionMenuItem* m_HatItem = nullptr;
  OptionMenuItem* m_GlassesItem = nullptr;
  OptionMenuItem* m_MoustacheItem = nullptr;
  int32_t m_HatChoice = 0, m_GlassesChoice = 0, m_MoustacheChoice = 0;
  // The choice each accessory slot shows (-1: none applied yet).
  int32_t m_Applied[3] = {-1, -1, -1};
};
