// Subfolders of the player's save folder. The name may come from the web service (user and
// match ids), so it must be one path segment of letters, digits, '_' and '-', and the folder
// it names must stay below the save folder (SaveData::PathInSaveFolder).
#pragma once

// Creates the subfolder, with any missing folder above it. False when it already exists
// (nothing logged), when the name is refused or the creation fails (both logged).
bool CreateSaveSubfolder(const char* name);

// One segment of 1-255 letters, digits, '_' and '-'.
bool IsSaveSubfolderName(const char* name);
