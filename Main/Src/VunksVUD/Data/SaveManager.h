// Decides where the save folder is: the save area root ($XDG_DATA_HOME/Vunks, by default
// ~/.local/share/Vunks) or, when the table "SaveBindings.xml" in the root names a current
// user, that user's folder inside the root. The table can also bind signed-in users to folders
// of their own. Every save file of the game is built on GetSavePath.
//
// Folder names come from the table file or from the online service, so they are checked
// before use: a user id is exactly kUserIdLength letters, digits and '-', and a folder named
// by the table is one path segment (no separators, no "." or "..").
#pragma once
#include <atomic>
#include <cstdint>
#include <cstddef>
#include <string>

#include "VunksVUD/Data/PlistValue.h"
#include "XBase/ZelResult.h"

class SaveManager {
 public:
  static constexpr uint32_t kPathCapacity = 1024;  // the save folder path and its terminator
  static constexpr uint32_t kUserIdLength = 36;
  static constexpr size_t kMaxTableBytes = 1u << 20;
  static constexpr size_t kMaxCopyBytes = 16u * 1024u * 1024u;
  static constexpr const char* kBindingsFile = "SaveBindings.xml";
  static constexpr const char* kCurrentUserKey = "CurrentUser";

  // The manager; the first call creates it and runs Load. Never destroyed.
  static SaveManager* GetInstance();

  // The save area root. Null or "" goes back to the default ($XDG_DATA_HOME/Vunks, else
  // $HOME/.local/share/Vunks). Every later read and write goes there: the next GetInstance
  // loads the table of the new root. Tests point it at a folder of their own.
  static void SetSaveRoot(const char* root);
  static std::string GetSaveRoot();

  // What switching users and starting a blank save ask of the game data: reloading it from the
  // new folder, and building a fresh one. Unset hooks do nothing.
  using GameDataHook = void (*)();
  static void SetGameDataHooks(GameDataHook reloadGameData, GameDataHook resetSaveData);

  SaveManager() = default;

  // Loads the table (creating an empty one when it is missing) and sets the save folder.
  ZelResult Load();
  const char* GetSavePath() const { return m_SavePath; }
  void CheckUserChange() {}
  bool HasBinding(const char* user) const;
  // Binds the user first when needed (starting a blank save when the root holds none), then
  // switches to the user's folder.
  ZelResult LoadSaveForUser(const char* user);
  // The user's bound folder, or the root for null; then reloads the game data and settings.
  ZelResult SwitchToUser(const char* user);
  bool DefaultSaveExists() const;
  ZelResult CreateBlankSave();
  // Copies the save files at the top of the root into the user's new folder, records the
  // binding, and only once the table is safely on disk deletes the copied source files.
  ZelResult BindNewUser(const char* user);
  // Removes the files and folders this system keeps in the root.
  ZelResult DeleteAllSaves();

  static bool IsValidUserId(const char* user);
  static bool IsSafeFolderName(const std::string& name);
  // The files the game keeps at the top of a save folder (those a new user's folder receives).
  static bool IsSaveFileName(const std::string& name);

 private:
  ZelResult SetSavePath(const std::string& path);
  ZelResult WriteTable(const PlistValue& table) const;

  char m_SavePath[kPathCapacity] = {};
  std::string m_Root;
  PlistValue m_Bindings;
  std::string m_CurrentUser;  // "CurrentUser" at load time, "" when absent
  std::atomic<uint32_t> m_LoadedGeneration{0};  // the root generation the last Load saw
};
