/*
 * Gives message names a 16-bit type and delivers messages of such types to the tasks that
 * registered an interest. Names sit in a fixed hash table, and a name's slot is its type without
 * the top bit. Each type has kListCount lists of interests, chosen by the receiving task's class
 * category. A name has to be registered before its type can be found, and its type must be known
 * before a task can register an interest. Interests come from a pool that may outlive the service.
 */
#include "XApp/MessageRegistrationService.h"

#include <algorithm>
#include <cstring>

#include "XApp/TaskManager.h"
#include "XApp/XAppIds.h"
#include "XApp/XAppUnit.h"
#include "XBase/ZelSettings.h"
#include "XBase/XStringHashTable.h"

namespace {
MessageRegistrationService* g_Registration = nullptr;
// Lets GetInterests return a reference even when there is no list to show.
const std::vector<MessageInterest*> kNoInterests;
}  // namespace

ZEL_CLASS_RECORD(MessageRegistrationService, "MessageRegistrationService",
                 CLSID_MessageRegistrationService, &g_XAppUnit, 0);
XServiceClass MessageRegistrationService::s_Class(&s_MessageRegistrationService_Record,
                                                  Service::StaticClass(),
                                                  &ZelFactory<MessageRegistrationService>);

MessageRegistrationService::MessageRegistrationService() {
  uint32_t maxMessages = 0;
  // A missing setting falls back to 500 names, and below to 4096 interests.
  if (ZelGetSetting("MRS.MaxMessages", maxMessages) < 0) maxMessages = 500;
  uint32_t maxInterests = 0;
  if (ZelGetSetting("MRS.MaxInterests", maxInterests) < 0) maxInterests = 4096;
  // Registered types keep the table index in 15 bits.
  m_MaxMessages = std::clamp<uint32_t>(maxMessages, 1, 0x7FFF);
  // The clamp above leaves at least one slot, so the modulo in the lookups never divides by zero.
  m_Names.assign(m_MaxMessages, nullptr);
  // One flat array: the lists of slot i start at i * kListCount.
  m_Lists.resize(static_cast<size_t>(m_MaxMessages) * kListCount);
  m_Pool = new MessageInterestPool(std::min<uint32_t>(maxInterests, 0x100000));
  m_Pool->service = this;
  g_Registration = this;
}

MessageRegistrationService::~MessageRegistrationService() {
  if (g_Registration == this) g_Registration = nullptr;
  // Interests still held see the null when they are released, skip the service and leave the last
  // of them to free the pool. With none outstanding the pool is freed here.
  m_Pool->service = nullptr;
  if (m_Pool->free.size() == m_Pool->interests.size()) delete m_Pool;
  m_Pool = nullptr;
}

MessageRegistrationService* MessageRegistrationService::GetInstance() { return g_Registration; }

uint32_t MessageRegistrationService::HashName(const char* name) { return XElfHash(name); }

int32_t MessageRegistrationService::RegisterMessageName(const char* name) {
  if (!name) return ZEL_E_FAIL;
  uint32_t start = HashName(name) % m_MaxMessages;
  for (uint32_t i = 0; i < m_MaxMessages; ++i) {
    // Probes the following slots and wraps around: with 500 slots and a start of 499 the order is
    // 499, 0, 1.
    uint32_t index = (start + i) % m_MaxMessages;
    if (!m_Names[index]) {
      // Keeps the pointer and not a copy, so the string must live as long as the service.
      m_Names[index] = name;
      return ZEL_OK;
    }
    if (std::strcmp(m_Names[index], name) == 0) return ZEL_E_FAIL;  // already there
  }
  return ZEL_E_FAIL;  // full
}

int32_t MessageRegistrationService::RegisterMessageNames(const char* const* names) {
  int32_t result = ZEL_OK;
  for (const char* const* n = names; n && *n; ++n) {
    int32_t r = RegisterMessageName(*n);
    // A failure does not stop the rest; the last failure is returned. A null or empty table gives
    // ZEL_OK.
    if (r < 0) result = r;
  }
  return result;
}

int32_t MessageRegistrationService::FindMessageType(const char* name, uint16_t& type) const {
  // Can never be a registered type: its index would be 0x7FFF, and the table has at most 0x7FFF
  // slots, the last being 0x7FFE.
  type = 0xFFFF;
  if (!name) return ZEL_E_FAIL;
  uint32_t start = HashName(name) % m_MaxMessages;
  for (uint32_t i = 0; i < m_MaxMessages; ++i) {
    uint32_t index = (start + i) % m_MaxMessages;
    // Names are never removed, so an empty slot proves that the name was not stored further along.
    if (!m_Names[index]) return ZEL_E_FAIL;
    if (std::strcmp(m_Names[index], name) == 0) {
      // Slot 3 gives type 0x8003.
      type = static_cast<uint16_t>(kMsgRegisteredTypeBit + index);
      return ZEL_OK;
    }
  }
  return ZEL_E_FAIL;
}

bool MessageRegistrationService::IsRegisteredType(uint16_t type) const {
  if (!(type & kMsgRegisteredTypeBit)) return false;
  uint32_t index = type & 0x7FFFu;
  return index < m_MaxMessages && m_Names[index];
}

int32_t MessageRegistrationService::GetMessageName(uint16_t type, const char*& name) const {
  if (!IsRegisteredType(type)) return ZEL_E_FAIL;
  name = m_Names[type & 0x7FFFu];
  return ZEL_OK;
}

const std::vector<MessageInterest*>& MessageRegistrationService::GetInterests(uint16_t type,
                                                                              uint32_t list) const {
  if (!IsRegisteredType(type) || list >= kListCount) return kNoInterests;
  return m_Lists[(type & 0x7FFFu) * kListCount + list];
}

int32_t MessageRegistrationService::RegisterInterest(BaseTask* task, const uint16_t& type,
                                                     ZelPtr<MessageInterest>& out) {
  // Nothing is taken from the pool until the checks here and the category below have passed, so a
  // failure needs no undoing.
  if (!task || !IsRegisteredType(type) || m_Pool->free.empty()) return ZEL_E_FAIL;
  ZelClass* cls = task->GetClass();
  uint32_t list;
  // Only logic entities, services and entities can register; a task of another category, such as a
  // plain one, is refused.
  switch (cls ? cls->GetCategory() : 0) {
    case kZelCategoryLogicEntity: list = kListLogicEntities; break;
    case kZelCategoryService: list = kListServices; break;
    case kZelCategoryEntity: list = kListEntities; break;
    default: return ZEL_E_FAIL;
  }
  MessageInterest* interest = m_Pool->free.back();
  m_Pool->free.pop_back();
  interest->AddRef();
  // The id is copied now, so the task should already have had its birth message; before that it is
  // kTaskNoId.
  interest->m_TaskId = task->GetTaskId();
  interest->m_Type = type;
  interest->m_Active = 1;
  m_Lists[(type & 0x7FFFu) * kListCount + list].push_back(interest);
  out.Attach(interest);  // the task takes over the one reference
  return ZEL_OK;
}

void MessageRegistrationService::RemoveInterest(MessageInterest* interest) {
  if (!IsRegisteredType(interest->m_Type)) return;
  size_t base = (interest->m_Type & 0x7FFFu) * kListCount;
  for (uint32_t list : {kListLogicEntities, kListEntities, kListZero, kListServices}) {
    std::vector<MessageInterest*>& v = m_Lists[base + list];
    auto it = std::find_if(v.begin(), v.end(), [&](MessageInterest* i) {
      return i->m_TaskId == interest->m_TaskId;
    });
    if (it != v.end()) {
      v.erase(it);
      return;
    }
  }
}

int32_t MessageRegistrationService::HandleMessage(const Message* msg) {
  if (!msg) return 0;
  // A message that asks not to be fanned out, or has no registered type, still reaches the base
  // handler below.
  if (IsRegisteredType(msg->type) && !msg->Delegate()) {
    size_t base = (msg->type & 0x7FFFu) * kListCount;
    // The order here is the delivery order between the groups; within a list the earliest
    // registration is told first.
    for (uint32_t list : {kListZero, kListLogicEntities, kListServices, kListEntities}) {
      // A copy: receivers may register or drop interests while they are told.
      std::vector<MessageInterest*> interests = m_Lists[base + list];
      for (MessageInterest* i : interests)
        if (i->IsActive()) TaskManager::SendMessage(msg, i->GetTaskId(), false);
    }
  }
  return BaseTask::HandleMessage(msg);
}
