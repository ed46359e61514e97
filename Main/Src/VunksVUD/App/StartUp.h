// The first game service: added to the engine task manager when the application starts, it
// brings the game up over its first 31 ticks (logo, start-up and language bundles, the legal
// text, then every other game service and the game task tree with GameFlow at its root). It
// owns the objects that live as long as the game: the common game data. When it is removed
// from the engine it shuts the game's services down.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Landscape/ThemeMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "XApp/Service.h"
#include "XBase/ZelGuid.h"
#include "XBase/ZelPtr.h"

class XSpriteSetInstance;


class StartUp : public Service {
  ZEL_DECLARE_CLASS(StartUp, XServiceClass)

 public:
  // The ticks (counted from Begin) of the two start-up steps.
  static constexpr uint32_t kLoadTick = 25;
  static constexpr uint32_t kServicesTick = 30;
  // How long the legal text stays up at least (ms of engine time).
  static constexpr uint32_t kLegalTextMs = 5000;
  static constexpr int32_t kLogoSceneBin = 28;
  static constexpr uint32_t kScreenEdgeCount = 800;
  // The text of the legal text window.
  static constexpr const char* kLegalTextKey = "FEText.Legal";

  StartUp();
  ~StartUp() override;

  // Null while none exists.
  static StartUp* GetInstance();
  // The text keys the start-up looks up (the data test of the string tables checks them).
  static void CollectTextKeys(std::vector<std::string>& keys) { keys.emplace_back(kLegalTextKey); }

  // Task added (64): Begin; task removed (66): shut the game's services down.
  int32_t HandleMessage(const Message* msg) override;
  // One start-up tick (engine time in ms); returns 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override;

  // Drops the logo and the legal text; the start-up steps are over from then on.
  void Finish();

  bool IsLegalTextDone() const { return m_LegalTextDone != 0; }
  uint32_t GetLegalTextStart() const { return m_LegalTextStart; }
  uint32_t GetTickCount() const { return m_TickCount; }
  bool IsFinished() const { return m_Finished != 0; }
  XSpriteSetInstance* GetLogo() const { return m_Logo.Get(); }
  CommonGameData& GetCommonGameData() { return m_CommonGameData; }
  ThemeMan& GetThemeMan() { return m_ThemeMan; }

  // Creates a service by class id and adds it under parentId in the engine task tree; null
  // (logged) when the class is not registered, cannot be created or is not a service.
  static BaseTask* CreateEngineTask(const _ZELGUID& clsid, const char* name, uint32_t parentId);

 private:
  void Begin();
  void LoadStep(uint32_t timeMs);
  void ServicesStep();
  void Shutdown();
  void CreateLogo();

  CommonGameData m_CommonGameData;
  ThemeMan m_ThemeMan;  // the landscape themes, in file-number order
  ZelPtr<XSpriteSetInstance> m_Logo;
  uint32_t m_TickCount = 0;
  uint8_t m_Begun = 0;
  // Set by Finish: the start-up steps no longer run. (Whether the logo could be made does
  // not decide it, so a missing logo resource cannot stop the game from coming up.)
  uint8_t m_Finished = 0;
  uint32_t m_LegalTextStart = 0;
  uint8_t m_LegalTextDone = 0;
};
