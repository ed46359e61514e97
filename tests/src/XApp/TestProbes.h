// Test tasks of every kind that record their calls in one shared trace and answer from
// replaceable hooks.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "XApp/Entity.h"
#include "XApp/LogicEntity.h"
#include "XApp/Service.h"
#include "XBase/ZelPtr.h"

// "name:what:time" of every call, in call order.
std::vector<std::string>& Trace();

// What a test sets to steer a probe and reads to see what happened to it. An empty function is
// allowed and gives the default answer. The lists grow before the hook runs, so a hook that looks
// at them finds its own call already there.
struct ProbeHooks {
  std::string name;
  // The manager decides what to make of this answer: a logic entity that asks for graphic updates
  // still gets none.
  uint32_t updateType = kTaskWantsLogic;
  std::function<uint32_t(uint32_t)> logic;    // default: kTaskStop
  std::function<uint32_t(uint32_t)> graphic;  // default: 0
  std::function<uint32_t(uint32_t)> update;   // default: kTaskStop
  // The hook's result replaces the one from the base class, but the base handling still runs after
  // it, so a hook can watch a message without taking it away from the task.
  std::function<int32_t(const Message*)> message;  // default: base handling
  // Times as the manager passed them in, which for scheduled calls is the due time and not the
  // clock.
  std::vector<uint32_t> logicTimes, graphicTimes, updateTimes;
  std::vector<uint16_t> messageTypes;
};

// Defines one probe class with recording overrides. Each override notes the call in the probe's
// own list, then in the shared trace, and last asks the hook. Messages go on to BaseTask by name,
// whatever BaseT is, so overrides in classes between the two are passed over. Do not put line
// comments inside the macro: the backslashes join its lines before comments are removed, so the
// rest of the body would vanish.
#define VUNKS_PROBE_CLASS(Name, BaseT, KindT)                                         \
  class Name : public BaseT {                                                         \
    ZEL_DECLARE_CLASS(Name, KindT)                                                    \
   public:                                                                            \
    ProbeHooks hooks;                                                                 \
    uint32_t LogicUpdate(uint32_t t) override {                                      \
      hooks.logicTimes.push_back(t);                                                  \
      Trace().push_back(hooks.name + ":logic:" + std::to_string(t));                  \
      return hooks.logic ? hooks.logic(t) : kTaskStop;                                \
    }                                                                                 \
    uint32_t GraphicUpdate(uint32_t t) override {                                    \
      hooks.graphicTimes.push_back(t);                                                \
      Trace().push_back(hooks.name + ":graphic:" + std::to_string(t));                \
      return hooks.graphic ? hooks.graphic(t) : 0;                                    \
    }                                                                                 \
    uint32_t Update(uint32_t t) override {                                           \
      hooks.updateTimes.push_back(t);                                                 \
      Trace().push_back(hooks.name + ":update:" + std::to_string(t));                 \
      return hooks.update ? hooks.update(t) : kTaskStop;                              \
    }                                                                                 \
    uint32_t GetUpdateType() override { return hooks.updateType; }                    \
    int32_t HandleMessage(const Message* m) override {                                \
      hooks.messageTypes.push_back(m->type);                                          \
      Trace().push_back(hooks.name + ":msg:" + std::to_string(m->type));              \
      if (hooks.message) {                                                            \
        int32_t r = hooks.message(m);                                                 \
        BaseTask::HandleMessage(m);                                                   \
        return r;                                                                     \
      }                                                                               \
      return BaseTask::HandleMessage(m);                                              \
    }                                                                                 \
  };

// ProbeLogicDerived gets its own hooks member, which hides the one inherited from ProbeLogicA, and
// its overrides use the new one. Set hooks through a pointer to the derived class; through a
// ProbeLogicA pointer the other set is reached, which these overrides do not read.
VUNKS_PROBE_CLASS(ProbeService, Service, XServiceClass)
VUNKS_PROBE_CLASS(ProbeLogicA, LogicEntity, XLogicEntityClass)
VUNKS_PROBE_CLASS(ProbeLogicB, LogicEntity, XLogicEntityClass)
VUNKS_PROBE_CLASS(ProbeLogicDerived, ProbeLogicA, XLogicEntityClass)
// Names for the schedule's order by class name: one that starts every other probe's name, and
// one that differs from them in its second byte.
VUNKS_PROBE_CLASS(Probe, LogicEntity, XLogicEntityClass)
VUNKS_PROBE_CLASS(Pz, LogicEntity, XLogicEntityClass)
VUNKS_PROBE_CLASS(ProbeEntity, Entity, XEntityClass)
VUNKS_PROBE_CLASS(ProbeTask, BaseTask, ZelClass)

// A new object of class T with count 0 held by the returned pointer, named for the trace.
template <class T>
ZelPtr<T> MakeProbe(const std::string& name) {
  ZelPtr<T> p(static_cast<T*>(static_cast<IXSerializable*>(T::StaticClass()->CreateInstance())));
  // The name has to be there before the task is added, because the birth message already writes a
  // trace line with it.
  p->hooks.name = name;
  return p;
}
