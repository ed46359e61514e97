// One turn of an asynchronous match as the two players' programs hand it to each other: the
// match header, both team blocks (in the set-up record the game set-up reads), the card hands
// and the turn's card plays, the turn's run-length pad input, the world at the start and at the
// end of the turn, the turn seed and the random generator's state.
//
// The record never travels as bytes: it is written into the turn state tree (TurnStateTree.h),
// whose text is packed into the turn blob (TurnBlob.h). Its layout is the program's own.
#pragma once
#include <cstdint>

#include "VunksVUD/Data/AsyncMatchRecord.h"
#include "VunksVUD/Network/tNetDataGramPadState.h"
#include "VunksVUD/Vunks/VunkTurnRecord.h"
#include "XBase/XRandom.h"

// ---- The level state block: the world at one moment of a match ---------------------------------

struct AsyncTeamState {
  static constexpr uint32_t kVunks = 4;
  static constexpr uint32_t kWeapons = 48;
  static constexpr uint8_t kUnlimitedAmmo = 255;
  VunkTurnRecord vunks[kVunks];  // by position among the team's creatures
  uint8_t ammo[kWeapons];        // per weapon index, 255 unlimited
  uint8_t currentVunk;
  uint8_t allianceGroup;
  uint32_t turnsTaken;
  uint8_t placementDone;
  uint8_t placing;
};

struct AsyncMineState {
  float x, y, z;
  float fuseTime;
  uint32_t vunkClass;
  uint32_t mineState;
  uint8_t dud;
};

struct AsyncMagnetState {
  float x, y, z;
  float rotation[3];
  float strength;
  uint32_t vunkClass;
  uint32_t mode;
  uint32_t health;
  uint32_t turnPlaced;
  uint8_t enhanced;
};

struct AsyncSentryGunState {
  float x, y, z;
  float rotation[3];
  float aimAngle;
  int32_t team;  // -1 none
  uint32_t health;
  uint32_t ownerClass;  // the class of the Vunk that placed it
  uint32_t turnPlaced;
  uint8_t enhanced;
};

struct AsyncFireState {
  float x, y, z;
  float scale;
  uint32_t outTurn;
  int32_t charges;
  uint32_t spawnTime;
};

struct AsyncCrateState {
  static constexpr uint32_t kLastType = 4;
  float x, y, z;
  uint32_t type;  // 0 weapon, 1 utility, 2 health, 3 barrel, 4 coin
  uint32_t contents;
  uint32_t quantity;
};

struct AsyncGravestoneState {
  float x, y, z;
  float mass;
  float restitution;
  uint32_t style;  // the mesh is "G<style + 1>"
  uint32_t tilt;
  // The creature index of the out-of-play Vunk the stone belongs to, so that the stone goes back
  // to its own Vunk; -1 in a record that carries none (the stones then go to the out-of-play
  // Vunks in creature order).
  int32_t vunkIndex;
  static constexpr int32_t kNoVunk = -1;
  static constexpr int32_t kMaxVunks = 8;  // the creatures of a match's two teams
};

struct AsyncBlackHoleState {
  float x, y, z;
  float size;
  uint32_t vunkClass;
  uint32_t turnLaunched;
};

struct AsyncCardState {
  int32_t card;
  uint32_t team;
  int32_t turnPlayed;
  uint8_t inPlay;
  uint8_t finished;
  uint8_t playedFromHand;
  uint32_t firstTurn;
};

struct AsyncLandChange {
  static constexpr uint32_t kHole = 0, kGirder = 1, kBoomerangShape = 2;
  float x, y;
  float size;  // hole radius, or the shape number
  uint32_t kind;
};

struct AsyncLevelState {
  static constexpr uint32_t kTeams = 2;
  static constexpr uint32_t kMaxMines = 64;
  static constexpr uint32_t kMaxMagnets = 12;
  static constexpr uint32_t kMaxSentryGuns = 8;
  static constexpr uint32_t kMaxFires = 30;
  static constexpr uint32_t kMaxCrates = 65;
  static constexpr uint32_t kMaxGravestones = 8;
  static constexpr uint32_t kMaxBlackHoles = 4;
  static constexpr uint32_t kMaxCards = 40;
  static constexpr uint32_t kMaxLandChanges = 8192;

  AsyncTeamState teams[kTeams];
  AsyncMineState mines[kMaxMines];
  AsyncMagnetState magnets[kMaxMagnets];
  AsyncSentryGunState sentryGuns[kMaxSentryGuns];
  AsyncFireState fires[kMaxFires];
  AsyncCrateState crates[kMaxCrates];
  AsyncGravestoneState gravestones[kMaxGravestones];
  AsyncBlackHoleState blackHoles[kMaxBlackHoles];
  AsyncCardState cards[kMaxCards];
  AsyncLandChange landChanges[kMaxLandChanges];
  uint32_t landChangeCount;
  uint32_t mineCount;
  uint32_t magnetCount;
  uint32_t sentryGunCount;
  uint32_t fireCount;
  uint32_t crateCount;
  uint32_t gravestoneCount;
  uint32_t blackHoleCount;
  uint32_t cardCount;
  float waterLevel;
  float windSpeed;
  float roundTime;
  uint32_t gameTime;
  uint8_t currentTeam;
  uint8_t currentGroup;
  uint8_t bothTeamsPlaced;
  uint8_t suddenDeath;
  // The number of land changes the reader found in the tree, which may be more than the list
  // holds; 0 in a captured block. No key carries it.
  uint32_t landChangeNodes;
};

// The block's placement fields (each team's placementDone and placing, bothTeamsPlaced and the
// creatures' start positions) cleared: what the opening placement keeps in a block, which each
// device copies from the placement turn it received, so that the two devices of a match hold
// them apart while they play the same world.
inline void ClearPlacementFields(AsyncLevelState& block) {
  block.bothTeamsPlaced = 0;
  for (AsyncTeamState& team : block.teams) {
    team.placementDone = team.placing = 0;
    for (VunkTurnRecord& vunk : team.vunks) vunk.startPosition[0] = vunk.startPosition[1] = 0.0f;
  }
}

// ---- The turn record ------------------------------------------------------------------------------

struct AsyncCardPlay {
  int32_t card;
  uint32_t team;
  int32_t phase;  // the card phase in which it was played
};

struct AsyncCardPlayValue {
  int32_t card;
  uint32_t team;
};

// The values by which two devices tell that they still play the same game: the CRC-32 of a
// captured level state's key text and of the land's collision mask. A record that carries none
// (written by an older game) has present 0.
struct AsyncStateCheck {
  uint32_t state;
  uint32_t land;
  uint8_t present;
};

struct AsyncTurnRecord {
  static constexpr uint32_t kDataVersion = 20;
  static constexpr uint32_t kGuidLength = 36;
  static constexpr uint32_t kTeams = 4;  // the card hands' teams
  static constexpr uint32_t kHandSize = 10;
  static constexpr uint32_t kCardPlays = 3;
  static constexpr uint32_t kCardDataBytes = 64;
  static constexpr uint32_t kMaxPads = 2500;

  uint32_t gameType;  // 0 ranked, 1 friendly
  uint32_t dataVersion;
  uint32_t deviceType;
  char playerGuids[2][kGuidLength + 1];
  // Seed, theme name, both team blocks, scheme name and cards flag: what the game set-up reads.
  AsyncMatchRecord setup;
  int32_t hands[kTeams][kHandSize];
  uint8_t hasHand[kTeams];
  AsyncCardPlay cardPlays[kCardPlays];
  int8_t cardPlayData[kCardPlays][kCardDataBytes];
  AsyncCardPlayValue cardPlayValues[kCardPlays];
  uint8_t turnRestarted;
  tNetDataGramPadState padBuffer[kMaxPads];
  uint32_t padCount;
  uint32_t turnsPlayed;
  uint8_t udlc;
  AsyncLevelState startState;
  AsyncLevelState endState;
  uint32_t turnSeed;
  XRandom::State_t randomState;
  AsyncStateCheck stateCheck;  // the sender's values at the end of the turn
};
