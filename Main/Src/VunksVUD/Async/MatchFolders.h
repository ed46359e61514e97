// The folder each asynchronous match keeps under the save folder, for what must survive on this
// device between its turns (the hands with their played marks, the match seed, the game set-up):
//   AsyncSnapshots/<user folder>/<match id>
// The user folder is the name made from the signed-in user's GUID; without the online service
// the user level is left out. Folders are made for the owner only (mode 0700). The names come
// from the web service, so a user folder that is not a user id is refused: the bare
// "AsyncSnapshots" is given instead, in which the save data opens no file.
#pragma once
#include <cstdint>

#include "VunksVUD/Online/GamesRequests.h"
#include "XBase/XString.h"

namespace MatchFolders {

constexpr const char* kRoot = "AsyncSnapshots";
constexpr uint32_t kMode = 0700;
constexpr uint32_t kPathCapacity = 1024;

// The match's folder relative to the save folder, after making its missing levels. userFolder
// null: no online service (the user level is left out).
XString MakeSnapshotFolder(const char* userFolder, int32_t matchId);
// Whether that match's folder exists and can be read.
bool HasSnapshotFolder(const char* userFolder, uint32_t matchId);
// Deletes the user's match folders of games that are not in the current-games list, refunding
// the unplayed cards of each first; passes again while a pass deletes anything. A folder is a
// game's when its whole name is the game id in decimal; only entries named with decimal digits
// are ever deleted. games null (no list, or its request failed) or a full list (which may leave
// live matches out) deletes nothing, as does a user folder name that is no user id (logged).
// Gives the number of folders deleted; one that could not be removed is tried again next time.
uint32_t PruneSnapshotFolders(const char* userFolder, const CurrentGamesList* games);

// Deletes the folder and everything in it: 0 done; -1 the folder cannot be opened (or is a
// link) or its final removal failed; -2 a path inside would be 1,024 bytes or longer; -3 a file
// cannot be deleted. A link inside is removed itself, never followed.
int32_t RemoveFolderTree(const char* path);

}  // namespace MatchFolders
