// The asynchronous match as the data and online libraries see it. Its class stands above them;
// the application installs a factory at start-up, and the online service manager makes one
// instance from it and owns it (made with the manager, initialised, cleaned up and destroyed
// with it). Without a factory there is no asynchronous match and the manager runs without one.
//
// The data classes ask the one match through GetInstance; while none exists every question
// answers "no match": no asynchronous match is played and every team is local.
#pragma once
#include <cstdint>
#include <memory>

#include "XBase/XString.h"

struct AsyncTeamBlock;

class IAsyncMatch {
 public:
  // Lets go of a match the way it was made: an object made by class id is released (the last
  // release frees it from the engine's allocator), any other is deleted.
  struct Destroyer {
    void operator()(IAsyncMatch* match) const {
      if (match) match->Destroy();
    }
  };
  using Owner = std::unique_ptr<IAsyncMatch, Destroyer>;
  using Factory = Owner (*)();
  static constexpr uint32_t kCurrentDataVersion = 20;

  virtual ~IAsyncMatch();
  // Ends the owner's hold on the match (see Destroyer).
  virtual void Destroy() { delete this; }
  virtual void Initialise() = 0;
  virtual void CleanUp() = 0;
  // Asks for the lists of games again.
  virtual void RefreshGames() = 0;
  // The total size of the turn being sent.
  virtual void SetSentBlobSize(uint32_t size) = 0;

  // --- What the data classes ask while a match runs
  // An asynchronous match is being played.
  virtual bool IsInAsyncMatch() const { return false; }
  // That team of the match belongs to the signed-in user.
  virtual bool IsTeamLocal(uint32_t team) const {
    (void)team;
    return true;
  }
  // The team in play belongs to the signed-in user.
  virtual bool IsLocalTeamTurn() const { return true; }
  // 0 or 1, the signed-in user's team of the match; -1 when the match is not known.
  virtual int32_t GetLocalTeamIndex() const { return -1; }
  // The received block of team 0 or 1; null for any other index.
  virtual const AsyncTeamBlock* GetTeamBlock(uint32_t team) const {
    (void)team;
    return nullptr;
  }
  // The match's folder below the save folder, made when missing; "" when there is none.
  virtual XString MakeSnapshotFolder() { return XString(); }
  // Whether that match's folder exists.
  virtual bool HasSnapshotFolder(uint32_t matchId) const {
    (void)matchId;
    return false;
  }
  // The data version of the match being played, the current one while none is (also without a
  // match object); rules that changed keep their older behaviour below the current one.
  static uint32_t GetMatchDataVersion();

  // The one asynchronous match (null while none exists); the match's class sets it while it lives.
  static IAsyncMatch* GetInstance();
  static void SetInstance(IAsyncMatch* match);

  static void SetFactory(Factory factory);
  static Factory GetFactory();

 protected:
  // The version of the match being played, asked only while one is.
  virtual uint32_t MatchDataVersion() const { return kCurrentDataVersion; }
};

// True while an asynchronous match is being played.
bool IsAsyncMatchRunning();
