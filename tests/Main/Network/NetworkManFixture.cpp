/*
 * Builds one machine's network service in a task tree of its own and drives it in steps of 20 ms
 * beside the other machines of a lobby. The constructor makes the task manager and its root, then
 * the service, which gets its birth message before the scripted transport. Searching, hosting and
 * accepting are each a request followed by RunUntil, which looks at a condition between steps. The
 * prompt calls go to the process's one prompt screen, so they need no machine state.
 */
#include "NetworkManFixture.h"

#include <gtest/gtest.h>

#include "VunksVUD/Framework/BaseEntity.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "XApp/XEntityClass.h"
#include "VunksVUD/Network/tNetSession.h"
#include "XApp/Message.h"
#include "XBase/Zelmo.h"

namespace {
class ResultsScreenStandIn : public BaseEntity {
  ZEL_DECLARE_CLASS(ResultsScreenStandIn, XEntityClass)
};
ZEL_CLASS_RECORD(ResultsScreenStandIn, "ResultsScreenStandIn", CLSID_Q7_PostRoundScreen, &g_VunksVUDUnit, 0);
XEntityClass ResultsScreenStandIn::s_Class(&s_ResultsScreenStandIn_Record, BaseEntity::StaticClass(),
                                           &ZelFactory<ResultsScreenStandIn>);
}  // namespace

namespace NetworkManTest {

void RegisterResultsScreenStandIn() { ZelRegisterClass(ResultsScreenStandIn::StaticClass()); }

namespace {
template <class T>
ZelPtr<T> Create(const _ZELGUID& id) {
  ZelIUnknown* obj = ZelCreateInstance(id);
  return ZelPtr<T>(obj ? static_cast<T*>(static_cast<IXSerializable*>(obj)) : nullptr);
}
}  // namespace

Machine::Machine(NetLobbyTest::Lobby& l, uint64_t peerId) : lobby(l), wire(l.bus, peerId) {
  m_Tasks = Create<TaskMan>(CLSID_TaskMan);
  m_Root = ZelPtr<BaseManager>(static_cast<BaseManager*>(
      static_cast<IXSerializable*>(BaseManager::StaticClass()->CreateInstance())));
  if (m_Tasks && m_Root) m_Tasks->SetRootTask(m_Root.Get());
  m_Net = Create<NetworkMan>(CLSID_NetworkMan);
  if (!m_Net) {
    ADD_FAILURE() << "no network service";
    return;
  }
  TaskBirthMessage birth(1);
  m_Net->HandleMessage(&birth);
  m_Net->SetTransport(&wire);
}

Machine::~Machine() {
  // The service is released while its task tree still stands. The tree is then killed before the
  // root and the manager are let go.
  m_Net.Reset();
  if (m_Tasks) m_Tasks->KillTree();
  m_Root.Reset();
  m_Tasks.Reset();
}

void Machine::Step() {
  m_Net->LogicUpdate(0);
  lobby.Step();
}

void Machine::Run(uint32_t ms) {
  // Times are rounded up to whole steps: Run(50) makes three, which is 60 ms.
  for (uint32_t t = 0; t < ms; t += 20) Step();
}

bool Machine::RunUntil(const std::function<bool()>& done, uint32_t limitMs) {
  for (uint32_t t = 0; t < limitMs; t += 20) {
    if (done()) return true;
    Step();
  }
  // Looks once more, so a condition met by the last step still counts.
  return done();
}

bool Machine::SearchAndJoin(uint32_t limitMs) {
  const char* names[] = {"Me"};
  m_Net->CreatePlayers(1, names);
  m_Net->Search();
  if (!RunUntil([&] { return m_Net->IsFlagSet(NetworkMan::kFlagSearchResults) && m_Net->GetNumSearchResults() > 0; },
                limitMs))
    return false;
  m_Net->Join(std::to_string(NetLobbyTest::Lobby::kHostId).c_str());
  return true;
}

bool Machine::StartHosting(uint32_t limitMs) {
  const char* names[] = {"Me"};
  m_Net->CreatePlayers(1, names);
  m_Net->Host("Me");
  return RunUntil([&] { return m_Net->IsFlagSet(NetworkMan::kFlagGameRunning); }, limitMs);
}

bool Machine::AcceptUntil(uint32_t players, uint32_t limitMs) {
  return RunUntil(
      [&] {
        // Accepting is part of the condition, so one waiting player at most is let in between two
        // steps.
        if (tNetPlayer* joiner = m_Net->GetPendingJoiner()) m_Net->AcceptPlayer(joiner->GetSlotNumber());
        uint32_t joined = 0;
        for (uint32_t i = 0; i < m_Net->GetNumPlayers(); ++i)
          joined += m_Net->GetPlayer(i)->IsFlagSet(tNetPlayer::kFlagJoined) ? 1 : 0;
        return m_Net->IsFlagSet(NetworkMan::kFlagGameRunning) && joined == players;
      },
      limitMs);
}

std::string Machine::PromptText() const {
  const GenericScreen* screen = GenericScreen::GetInstance();
  if (!screen || screen->GetPromptCount() == 0) return "";
  return screen->GetPromptText(screen->GetPromptCount() - 1).c_str();
}

void Machine::AnswerPrompt() {
  if (GenericScreen* screen = GenericScreen::GetInstance()) screen->AnswerPrompt(1);
}

}  // namespace NetworkManTest
