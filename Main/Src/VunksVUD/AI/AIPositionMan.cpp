#include "VunksVUD/AI/AIPositionMan.h"

#include "VunksVUD/Framework/ParserMan.h"

AIPositionMan* AIPositionMan::GetInstance() {
  static AIPositionMan s_Scorer;
  return &s_Scorer;
}

AIPositionMan::AIPositionMan() {
  LoadWeights();
  Reset(0.0f, 0.0f);
}

void AIPositionMan::LoadWeights() {
  ParserMan* parser = ParserMan::GetInstance();
  for (uint32_t c = 0; c < AICharacters::kNumCharacters; ++c) {
    m_Weights[c] = PositionWeights();
    if (!parser) continue;
    m_Weights[c].Register(*parser);
    AICharacters::ParseCharacterFile(c);
  }
}

const PositionWeights& AIPositionMan::GetWeights(uint32_t character) const {
  return AICharacters::IsKnownCharacter(character, "AIPositionMan") ? m_Weights[character] : m_Defaults;
}

void AIPositionMan::Reset(float x, float y) {
  ++m_Counts.resets;
  m_Nodes.assign(1, Node{x, y, -1, kMoveStart});
}

void AIPositionMan::BeginSearch(float x, float y, uint32_t limit, uint32_t mode) {
  m_Searches.push_back({limit, mode});
  m_Nodes.assign(1, Node{x, y, -1, kMoveStart});
  m_Nodes.insert(m_Nodes.end(), m_Script.nodes.begin(), m_Script.nodes.end());
  m_StepsLeft = m_Script.searchSteps;
}

bool AIPositionMan::StepSearch(uint32_t) {
  ++m_Counts.steps;
  if (m_StepsLeft > 0) --m_StepsLeft;
  return m_StepsLeft == 0;
}

XVector3 AIPositionMan::GetNodePosition(uint32_t node) const {
  const Node& n = m_Nodes[node < m_Nodes.size() ? node : 0];
  return XVector3{n.x, n.y, 0.0f};
}

int32_t AIPositionMan::GetNodeParent(uint32_t node) const {
  return node < m_Nodes.size() ? m_Nodes[node].parent : -1;
}

uint32_t AIPositionMan::GetNodeMove(uint32_t node) const {
  return node < m_Nodes.size() ? m_Nodes[node].move : kMoveStart;
}

void AIPositionMan::ResetScript() {
  m_Script = Script();
  m_Counts = Counts();
  m_Searches.clear();
  m_StepsLeft = 0;
  Reset(0.0f, 0.0f);
  m_Counts.resets = 0;
}
