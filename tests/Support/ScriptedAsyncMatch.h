// The asynchronous match as the data classes see it, scripted by a test of a library below the
// match: whether a match runs, which teams are the user's, whose turn it is, the received team
// names and the match folder. It is the one match while it lives, as the real one is.
#pragma once
#include <cstdint>
#include <cstring>

#include "VunksVUD/Data/AsyncMatch.h"
#include "VunksVUD/Data/AsyncMatchRecord.h"
#include "XBase/XString.h"

namespace VunksTest {

class ScriptedAsyncMatch : public IAsyncMatch {
 public:
  ScriptedAsyncMatch() { IAsyncMatch::SetInstance(this); }
  ScriptedAsyncMatch(const ScriptedAsyncMatch&) = delete;
  ScriptedAsyncMatch& operator=(const ScriptedAsyncMatch&) = delete;

  void Initialise() override {}
  void CleanUp() override {}
  void RefreshGames() override {}
  void SetSentBlobSize(uint32_t) override {}

  bool IsInAsyncMatch() const override { return m_Running; }
  // Bit n: team n is the user's.
  bool IsTeamLocal(uint32_t team) const override { return team < 32 && ((m_LocalTeams >> team) & 1u) != 0; }
  bool IsLocalTeamTurn() const override { return !m_Running || m_LocalTurn; }
  const AsyncTeamBlock* GetTeamBlock(uint32_t team) const override {
    return team < AsyncMatchRecord::kMaxTeams ? &m_Blocks[team] : nullptr;
  }
  XString MakeSnapshotFolder() override { return m_Folder; }

  void SetMatchRunning(bool on) { m_Running = on; }
  void SetLocalTeams(uint32_t mask) { m_LocalTeams = mask; }
  void SetLocalTeamTurn(bool on) { m_LocalTurn = on; }
  void SetSnapshotFolder(const char* folder) { m_Folder.AssignText(folder); }
  // The team name of a received block, cut to its field.
  void SetPlayerName(uint32_t team, const char* name) {
    if (team >= AsyncMatchRecord::kMaxTeams) return;
    char* field = m_Blocks[team].teamName;
    std::memset(field, 0, sizeof m_Blocks[team].teamName);
    std::strncpy(field, name ? name : "", sizeof m_Blocks[team].teamName - 1);
  }

 private:
  bool m_Running = false;
  uint32_t m_LocalTeams = 1;
  bool m_LocalTurn = true;
  XString m_Folder;
  AsyncTeamBlock m_Blocks[AsyncMatchRecord::kMaxTeams] = {};
};

}  // namespace VunksTest
