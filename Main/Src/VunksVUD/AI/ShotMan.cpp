#include "VunksVUD/AI/ShotMan.h"

#include "VunksVUD/AI/AIMan.h"
#include "VunksVUD/Framework/ParserMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/WeaponIds.h"

ShotMan* ShotMan::GetInstance() {
  static ShotMan s_Planner;
  return &s_Planner;
}

ShotMan::ShotMan() { LoadWeights(); }

void ShotMan::LoadWeights() {
  ParserMan* parser = ParserMan::GetInstance();
  for (uint32_t c = 0; c < AICharacters::kNumCharacters; ++c) {
    m_Weights[c] = ShotWeights();
    if (!parser) continue;
    m_Weights[c].Register(*parser);
    AICharacters::ParseCharacterFile(c);
  }
}

const ShotWeights& ShotMan::GetWeights(uint32_t character) const {
  return AICharacters::IsKnownCharacter(character, "ShotMan") ? m_Weights[character] : m_Defaults;
}

void ShotMan::ResetBestShot() {
  ++m_Counts.resets;
  m_Best = Shot();
}

uint32_t ShotMan::BuildTargetList() {
  ++m_Counts.targetLists;
  if (m_Script.targets >= 0) return static_cast<uint32_t>(m_Script.targets);
  const Vunk* me = AIMan::GetCurrentVunk();
  const VunkMan* vunks = VunkMan::GetInstance();
  const TeamLogic* teams = TeamLogic::GetInstance();
  uint32_t found = 0;
  for (uint32_t i = 0; me && vunks && i < vunks->GetNumVunks(); ++i) {
    const Vunk* v = vunks->GetVunk(i);
    if (!v || v == me || v->GetHealth() == 0 || !v->IsInPlay()) continue;
    if (teams ? teams->AreEnemies(me, v) : v->GetTeam() != me->GetTeam()) ++found;
  }
  return found;
}

bool ShotMan::BeginWeaponTests(int32_t weapon) {
  if (m_NumTested < sizeof(m_Tested) / sizeof(m_Tested[0])) m_Tested[m_NumTested++] = weapon;
  if (weapon == m_Script.shot.eWeapon) {
    m_Testing = weapon;
    m_StepsLeft = m_Script.testSteps;
    return false;
  }
  // Skipping the go can always be done: it is the shot when nothing better was found.
  if (weapon == kWeaponSkipGo && m_Best.eWeapon < 0) {
    m_Testing = weapon;
    m_StepsLeft = 1;
    return false;
  }
  return true;
}

bool ShotMan::StepWeaponTests() {
  ++m_Counts.steps;
  if (m_StepsLeft > 0) --m_StepsLeft;
  if (m_StepsLeft > 0) return false;
  if (m_Testing == m_Script.shot.eWeapon) {
    m_Best = m_Script.shot;
  } else if (m_Testing == kWeaponSkipGo && m_Best.eWeapon < 0) {
    m_Best = Shot();
    m_Best.eWeapon = kWeaponSkipGo;
  }
  m_Testing = -1;
  return true;
}

void ShotMan::ResetScript() {
  m_Script = Script();
  m_Counts = Counts();
  m_Best = Shot();
  m_Testing = -1;
  m_StepsLeft = 0;
  m_NumTested = 0;
}
