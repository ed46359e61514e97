// The third application base: the engine's start-up order, the engine task manager and its
// services, the task step with its pause bookkeeping, the audio manager, and the command
// line and configuration files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "XApp/InputService.h"
#include "XApp/TaskManager.h"
#include "XSound/IXAudioMan.h"
#include "Xrm/XDataResourceManager.h"
#include "ZelHelp/CommandLineArgs.h"
#include "ZelHelp/Zel3dAppBase.h"

namespace ZelHelp {

// Turns a configuration text into one command line: line breaks become single spaces and
// "//" comments are dropped (outside quotes up to the end of the switch, inside quotes up
// to the closing quote).
std::string StripConfigText(const std::string& text);

class ZelTaskAppBase : public Zel3dAppBase {
  ZEL_DECLARE_CLASS(ZelTaskAppBase, ZelClass)

 public:
  struct ConfigLine {
    XString key;  // with its leading slash
    XString value;
    uint8_t commentedOut = 0;
  };
  struct ConfigFileInfo {
    XString fileName;
    std::vector<ConfigLine> lines;
  };

  ZelTaskAppBase();
  ~ZelTaskAppBase() override;

  void ResetTime(uint32_t timeMs) override;
  int32_t Pause() override;
  int32_t Resume() override;
  // Starts the engine in its fixed order (classes, resource managers, task manager, timer,
  // command line, render manager and camera, rendering, audio, input).
  int32_t Initialize(uint32_t splitMode) override;
  int32_t Shutdown() override;
  void UpdateTasks(uint32_t ms) override;
  void SetOverlayEnable(bool on) override;

  // Configuration files written back (all writes go to the last file held).
  virtual int32_t SetConfigFlag(const char* key);
  virtual int32_t SetConfigValue(const char* key, const char* value);
  virtual int32_t SetConfigInt(const char* key, int32_t value);
  virtual int32_t SetConfigUInt(const char* key, uint32_t value);
  virtual int32_t SetConfigFloat(const char* key, float value);
  virtual int32_t CommentOutConfigValue(const char* key);
  // Command line and start-up configuration.
  virtual void ApplyArgs(const CommandLineArgs& list);
  virtual void LoadConfigFile(const char* path);
  virtual void ApplyConfigSwitch(const XString& key, const XString& value);
  virtual void ProcessCommandLine();
  virtual void ApplySwitch(const XString& key, const XString& value);
  virtual void OnRenderInit() {}
  virtual void InitializeRendering();

  void SetSceneCount(int32_t count);
  void SetSceneCamera(int32_t scene, XCamera* camera);

  TaskManager* GetTaskManager() const { return m_TaskManager.Get(); }
  XDataResourceManager* GetDataResourceManager() const { return m_DataResourceManager.Get(); }
  InputService* GetInputService() const { return m_InputService.Get(); }
  IXAudioMan* GetAudioManager() const { return m_AudioManager.Get(); }
  ZelIUnknown* GetGraphicalResourceManager() const { return m_GraphicalResourceManager; }
  int32_t GetPauseDepth() const { return m_PauseDepth; }
  uint32_t GetTaskTime() const { return m_TaskTime; }
  uint32_t GetPausedTime() const { return m_PausedTime; }
  const XString& GetConfigPath() const { return m_ConfigPath; }
  const std::vector<ConfigFileInfo>& GetConfigFiles() const { return m_ConfigFiles; }
  uint8_t GetAudioSwitch(uint32_t i) const { return i < 3 ? m_AudioSwitches[i] : 0; }

  // The text of a line as it is written to its file (without the line end).
  static XString FormatConfigLine(const ConfigLine& line);
  // A line in the written form: quotes dropped, two or more leading slashes mark it
  // commented out, the key runs from the last leading slash to the first ':'.
  static ConfigLine ParseConfigLine(const char* text);

 protected:
  bool AreTasksPaused() override;
  // Writes the last configuration file; the open error, or 0.
  int32_t WriteLastConfigFile();
  // Adds a file to the held set, starting from the lines it already holds on disk.
  void AddConfigFile(const char* fileName);

  std::vector<ConfigFileInfo> m_ConfigFiles;
  uint8_t m_AudioSwitches[3] = {0, 0, 1};
  int32_t m_PauseDepth = 0;
  ZelPtr<TaskManager> m_TaskManager;
  ZelPtr<XDataResourceManager> m_DataResourceManager;
  ZelPtr<InputService> m_InputService;
  ZelPtr<IXAudioMan> m_AudioManager;
  ZelIUnknown* m_GraphicalResourceManager = nullptr;  // held by the object manager
  uint32_t m_TaskTime = 0;
  uint32_t m_PausedTime = 0;
  XString m_ConfigPath;

 private:
  // Files being loaded by the current load chain: each is read once, so a file that names
  // itself (or a cycle of files) cannot recurse.
  std::vector<XString> m_ConfigsLoading;
  uint32_t m_LoadDepth = 0;
  bool m_SectionsMade = false;
};

}  // namespace ZelHelp
