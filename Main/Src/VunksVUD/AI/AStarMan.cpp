/*
 * Finds a route over the landscape's chunks with an A* search spread over many calls, and keeps it
 * as a stack of node numbers. BeginSearch fits the grid to the current land and opens the start
 * node; a SearchStep call then expands at most one node through Relax, and returns true once the
 * search is over. KeepRoute has to follow a successful search and come before the next
 * BeginSearch, which wipes the parent links it reads. Cost counts a route's turns and not its
 * length; distance enters only through the Manhattan estimate.
 */
#include "VunksVUD/AI/AStarMan.h"

#include <algorithm>
#include <cstdlib>

#include "Landscape/BaseLandscape.h"
#include "VunksVUD/World/LandscapeMan.h"
#include "VunksVUD/World/WaterMan.h"

namespace {

// The first planner constructed registers itself here. Once it is destroyed, GetInstance falls
// back to its own static object.
AStarMan* s_Instance = nullptr;

uint32_t Manhattan(int32_t c0, int32_t r0, int32_t c1, int32_t r1) {
  return static_cast<uint32_t>(std::abs(c0 - c1) + std::abs(r0 - r1));
}

}  // namespace

// ---- The open list ---------------------------------------------------------------------------------

void AStarHeap::Push(uint32_t value, uint32_t key) {
  if (m_Count >= kCapacity) return;
  m_Entries[m_Count] = {key, value};
  SiftUp(m_Count++);
}

// Equal keys move up too, so a new entry that ties for the lowest key reaches the root and is
// popped next: between equally good nodes the search goes on from the one pushed last.
void AStarHeap::SiftUp(uint32_t i) {
  while (i > 0) {
    const uint32_t parent = (i - 1) / 2;
    if (m_Entries[i].key > m_Entries[parent].key) break;
    std::swap(m_Entries[i], m_Entries[parent]);
    i = parent;
  }
}

// The last entry takes the root's place and sinks past children whose keys are not larger. An
// empty list gives -1, which SearchStep reports as no route.
int32_t AStarHeap::PopMin() {
  if (m_Count == 0) return -1;
  const uint32_t value = m_Entries[0].value;
  m_Entries[0] = m_Entries[--m_Count];
  uint32_t i = 0;
  for (;;) {
    uint32_t candidate = i;
    const uint32_t left = 2 * i + 1, right = 2 * i + 2;
    if (left < m_Count && m_Entries[left].key <= m_Entries[i].key) candidate = left;
    if (right < m_Count && m_Entries[right].key <= m_Entries[candidate].key) candidate = right;
    if (candidate == i) break;
    std::swap(m_Entries[i], m_Entries[candidate]);
    i = candidate;
  }
  return static_cast<int32_t>(value);
}

// Scans the whole list, since the heap keeps no record of where a value sits. The entry is only
// sifted up, so the new key must not exceed the old one; a value not in the list changes nothing.
void AStarHeap::DecreaseKey(uint32_t value, uint32_t key) {
  for (uint32_t i = 0; i < m_Count; ++i) {
    if (m_Entries[i].value != value) continue;
    m_Entries[i].key = key;
    SiftUp(i);
    return;
  }
}

void AStarHeap::Clear() {
  for (Entry& e : m_Entries) e = {0, 0};
  m_Count = 0;
}

// ---- The planner ---------------------------------------------------------------------------------

AStarMan* AStarMan::GetInstance() {
  static AStarMan s_Planner;
  return s_Instance ? s_Instance : &s_Planner;
}

AStarMan::AStarMan() {
  if (!s_Instance) s_Instance = this;
}

AStarMan::~AStarMan() {
  if (s_Instance == this) s_Instance = nullptr;
}

// Row -1 is the strip above the land, numbered after the whole grid. With 40 columns and 20 rows,
// column 3 of row 2 is node 83 and column 3 of row -1 is node 803.
uint32_t AStarMan::NodeIndex(int32_t c, int32_t r) const {
  return r < 0 ? m_GridCount + static_cast<uint32_t>(c) : static_cast<uint32_t>(r) * m_Columns + static_cast<uint32_t>(c);
}

void AStarMan::ColumnRow(uint32_t node, int32_t& c, int32_t& r) const {
  if (node < m_GridCount) {
    c = static_cast<int32_t>(node % m_Columns);
    r = static_cast<int32_t>(node / m_Columns);
  } else {
    c = static_cast<int32_t>(node - m_GridCount);
    r = -1;
  }
}

void AStarMan::Reset() {
  std::fill(m_Nodes.begin(), m_Nodes.end(), AStarNode{});
  m_Open.Clear();
  m_Goal = 0;
  m_GoalColumn = m_GoalRow = 0;
  m_GoalX = m_GoalY = 0.0f;
  m_Path.Clear();
}

// Returns false in every case; a missing land shows only at the first SearchStep. The kept path is
// not touched here, while Reset clears it.
bool AStarMan::BeginSearch(float fromX, float fromY, float toX, float toY) {
  std::fill(m_Nodes.begin(), m_Nodes.end(), AStarNode{});
  m_Open.Clear();
  m_Goal = 0;
  m_GoalX = m_GoalY = 0.0f;
  LandscapeMan* lands = LandscapeMan::GetInstance();
  m_Land = lands ? lands->GetLandscape() : nullptr;
  if (!m_Land || m_Land->GetChunksPerRow() == 0 || m_Land->GetChunkRows() == 0) {
    m_Land = nullptr;
    m_Columns = m_Rows = m_GridCount = 0;
    return false;  // the open list stays empty: the first step reports no route
  }
  // The grid is the land's own, whatever its size: W x H nodes, then row -1. It grows to the
  // largest land seen and is reused.
  m_Columns = m_Land->GetChunksPerRow();
  m_Rows = m_Land->GetChunkRows();
  m_GridCount = m_Columns * m_Rows;
  m_WorldPerPixelX = m_Land->GetWorldPerPixelX();
  m_WorldPerPixelY = m_Land->GetWorldPerPixelY();
  m_BottomPixel = m_Land->GetHeightInPixels() - 1;
  const size_t needed = static_cast<size_t>(m_GridCount) + m_Columns;
  if (m_Nodes.size() < needed) m_Nodes.assign(needed, AStarNode{});

  // Points right of or below the land are held on its last column and row (the land answers
  // column and row 0 for points left of and above it).
  const int32_t lastColumn = static_cast<int32_t>(m_Columns) - 1, lastRow = static_cast<int32_t>(m_Rows) - 1;
  auto column = [&](float x) { return static_cast<int32_t>(std::min<uint32_t>(m_Land->GetLandToChunkX(x), lastColumn)); };
  auto row = [&](float y) { return static_cast<int32_t>(std::min<uint32_t>(m_Land->GetLandToChunkY(y), lastRow)); };
  m_GoalColumn = column(toX);
  // The goal's chunk and its exact point are both taken 4 units above the requested height, so
  // they agree: a toY of 10 gives 14 for each.
  m_GoalRow = row(toY + 4.0f);
  m_Goal = NodeIndex(m_GoalColumn, m_GoalRow);
  m_GoalX = toX;
  m_GoalY = toY + 4.0f;

  const int32_t startColumn = column(fromX), startRow = row(fromY);
  const uint32_t start = NodeIndex(startColumn, startRow);
  AStarNode& s = m_Nodes[start];
  s.parent = -1;
  s.cost = 0;
  s.estimate = Manhattan(m_GoalColumn, m_GoalRow, startColumn, startRow);
  s.state = AStarNode::kOpen;
  m_Open.Push(start, s.estimate);
  return false;
}

bool AStarMan::SearchStep(bool* found) {
  bool reached = false;
  const int32_t popped = m_Open.PopMin();
  if (popped < 0 || static_cast<uint32_t>(popped) >= GetNodeCount()) {
    if (found) *found = false;
    return true;
  }
  const uint32_t n = static_cast<uint32_t>(popped);
  // The goal counts when it is popped, not when it is first reached, so a cheaper way in can still
  // replace its parent while it waits in the open list.
  if (n == m_Goal) reached = true;
  if (found) *found = reached;
  if (reached) return true;
  int32_t c = 0, r = 0;
  ColumnRow(n, c, r);
  Relax(n, c + 1, r);
  Relax(n, c - 1, r);
  Relax(n, c, r - 1);
  Relax(n, c, r + 1);
  m_Nodes[n].state = AStarNode::kClosed;
  return false;
}

void AStarMan::Relax(uint32_t from, int32_t c, int32_t r) {
  if (c < 0 || r < -1 || c >= static_cast<int32_t>(m_Columns) || r >= static_cast<int32_t>(m_Rows)) return;
  const uint32_t e = NodeIndex(c, r);
  // Row -1 skips the land and water tests, so a route may pass over the land's top edge.
  if (r >= 0) {
    if (e == m_Goal) {
      // The goal is entered only along a clear line from this chunk's centre to the goal point,
      // whatever its own chunk holds.
      float fx = 0.0f, fy = 0.0f;
      GetNodePosition(from, &fx, &fy);
      XVector2f to{m_GoalX, m_GoalY};
      if (m_Land->TraceLine(XVector2f{fx, fy}, to)) return;
    } else if (m_Land->ChunkHoldsLand(e)) {
      return;
    }
    const WaterMan* water = WaterMan::GetInstance();
    // The goal is held to this as well: a clear line does not help if its row lies less than 5
    // units above the water.
    if (water && m_Land->GetChunkToLandY(r) < water->GetWaterLevel() + 5.0f) return;
  }
  AStarNode& n = m_Nodes[from];
  uint32_t g = n.cost;
  if (n.parent >= 0) {
    int32_t pc = 0, pr = 0;
    ColumnRow(static_cast<uint32_t>(n.parent), pc, pr);
    // Compares the new node with the one before from. Coming from (3, 5) to (4, 5), going on to
    // (5, 5) shares row 5 and is free, while (4, 6) shares neither column nor row and costs 1. The
    // start has no parent, so the first step is free in any direction.
    if (c != pc && r != pr) ++g;  // the step turns
  }
  AStarNode& next = m_Nodes[e];
  switch (next.state) {
    case AStarNode::kClosed:
      // A closed node reached with fewer turns is opened again. Its stored estimate still holds,
      // as it depends only on the chunk and the goal.
      if (g >= next.cost) return;
      next.parent = static_cast<int32_t>(from);
      next.cost = g;
      m_Open.Push(e, g + next.estimate);
      next.state = AStarNode::kOpen;
      return;
    case AStarNode::kOpen:
      if (g >= next.cost) return;
      next.parent = static_cast<int32_t>(from);
      next.cost = g;
      m_Open.DecreaseKey(e, g + next.estimate);
      return;
    default:
      next.parent = static_cast<int32_t>(from);
      next.cost = g;
      next.estimate = Manhattan(m_GoalColumn, m_GoalRow, c, r);
      m_Open.Push(e, g + next.estimate);
      next.state = AStarNode::kOpen;
      return;
  }
}

bool AStarMan::KeepRoute() {
  if (m_Goal >= GetNodeCount()) return false;
  // Follow the parents from the goal to the start; a chain longer than the heap could have
  // built is refused, so a broken chain cannot loop.
  uint32_t count = 0;
  for (int32_t i = static_cast<int32_t>(m_Goal); i >= 0 && count <= AStarHeap::kCapacity;
       i = m_Nodes[static_cast<size_t>(i)].parent)
    ++count;
  // Refused before the path is cleared, so the route kept earlier survives a failure.
  if (count > AStarHeap::kCapacity || count < kMinRouteNodes || count > kMaxRouteNodes) return false;
  m_Path.Clear();
  // The goal is pushed first and the start last, which leaves the start on top for GetTopPoint.
  for (int32_t i = static_cast<int32_t>(m_Goal); i >= 0; i = m_Nodes[static_cast<size_t>(i)].parent)
    m_Path.Push(i, "ChunkId");
  return true;
}

void AStarMan::GetNodePosition(uint32_t node, float* x, float* y) const {
  float px = m_GoalX, py = m_GoalY;
  // The goal answers with its exact point, other nodes with their chunk's centre.
  if (node != m_Goal && m_Columns != 0) {
    int32_t c = 0, r = 0;
    ColumnRow(node, c, r);
    px = static_cast<float>(c * BaseLandscape::kChunkWidth + BaseLandscape::kChunkWidth / 2) * m_WorldPerPixelX;
    // Rows count down from the top while y grows upwards. If the bottom pixel were 511 and chunks
    // 16 high, row 0 would centre on 503 and row -1 on 519, above the land.
    py = static_cast<float>(m_BottomPixel - r * BaseLandscape::kChunkHeight - BaseLandscape::kChunkHeight / 2) *
         m_WorldPerPixelY;
  }
  if (x) *x = px;
  if (y) *y = py;
}

XVector3 AStarMan::GetTopPoint() const {
  // An empty path gives the origin, which looks the same as a real point there.
  if (m_Path.IsEmpty()) return XVector3{0.0f, 0.0f, 0.0f};
  float x = 0.0f, y = 0.0f;
  GetNodePosition(static_cast<uint32_t>(m_Path.Peek(0)), &x, &y);
  return XVector3{x, y, 0.0f};
}
