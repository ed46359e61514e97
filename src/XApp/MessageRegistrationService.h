// Routes messages of named types (bit 15 set) to the tasks that registered an interest in
// them. Names are found by an open-addressing table keyed by their ELF hash.
#pragma once
#include <vector>

#include "XApp/MessageInterest.h"
#include "XApp/Service.h"
#include "XBase/ZelPtr.h"

class MessageRegistrationService : public Service {
  ZEL_DECLARE_CLASS(MessageRegistrationService, XServiceClass)

 public:
  // Lists of interests per registered type, in delivery order.
  enum InterestList : uint32_t { kListZero = 0, kListLogicEntities, kListServices, kListEntities, kListCount };

  MessageRegistrationService();
  ~MessageRegistrationService() override;

  int32_t HandleMessage(const Message* msg) override;

  // The name is kept, not copied: it must outlive the service.
  int32_t RegisterMessageName(const char* name);
  // A null-terminated array of names; 0 or the last failure.
  int32_t RegisterMessageNames(const char* const* names);
  int32_t FindMessageType(const char* name, uint16_t& type) const;
  int32_t GetMessageName(uint16_t type, const char*& name) const;
  int32_t RegisterInterest(BaseTask* task, const uint16_t& type, ZelPtr<MessageInterest>& out);

  uint32_t GetMaxMessages() const { return m_MaxMessages; }
  uint32_t GetFreeInterestCount() const { return static_cast<uint32_t>(m_Pool->free.size()); }
  const std::vector<MessageInterest*>& GetInterests(uint16_t type, uint32_t list) const;

  static MessageRegistrationService* GetInstance();
  static uint32_t HashName(const char* name);

 private:
  friend class MessageInterest;
  void RemoveInterest(MessageInterest* interest);
  bool IsRegisteredType(uint16_t type) const;

  uint32_t m_MaxMessages;
  std::vector<const char*> m_Names;
  std::vector<std::vector<MessageInterest*>> m_Lists;  // kListCount per type index
  MessageInterestPool* m_Pool;
};
