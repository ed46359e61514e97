// The callback kinds: a member function of a receiver bound with up to three stored arguments
// (held by value: a ZelPtr or XString argument keeps its reference until the callback goes,
// and every run passes a copy), the sender-name kind, and the twin that runs two callbacks one
// after the other. The receiver is never counted: whoever hands a callback out for later
// removes it by receiver (IsReceiver) before the receiver goes. Every kind fits one pool block.
#pragma once
#include <cassert>
#include <cstdint>
#include <utility>

#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Framework/FrontEndCallback.h"
#include "XBase/XLog.h"
#include "XBase/ZelPtr.h"

namespace GenericCallback {

namespace Detail {
// Wraps a new callback (null when the pool had no block) in the maker's counted pointer.
template <class K>
ZelPtr<FrontEndCallback> Wrap(K* made, typename K::Receiver* receiver) {
  if (!made) {
    ZelLogText(kZelLogUnit, kZelLogError, "FrontEndCallback: no pool block: the callback is not made\n");
    return ZelPtr<FrontEndCallback>();
  }
  made->SetPointer(receiver);
  return ZelPtr<FrontEndCallback>(made);
}
}  // namespace Detail

// Shared by the templates: the uncounted receiver.
template <class T>
class ReceiverCallback : public FrontEndCallback {
 public:
  using Receiver = T;
  void SetPointer(T* receiver) { m_Receiver = receiver; }
  bool IsReceiver(const void* object) const override { return static_cast<const void*>(m_Receiver) == object; }

 protected:
  T* Target() const {
    assert(m_Receiver && "a callback run before its receiver was set");
    return m_Receiver;
  }

 private:
  T* m_Receiver = nullptr;
};

template <class T>
class ZeroParam : public ReceiverCallback<T> {
 public:
  using Function = void (T::*)();
  explicit ZeroParam(Function fn) : m_Fn(fn) {
    static_assert(sizeof(ZeroParam) <= CallbackPool::kBlockSize, "a callback kind must fit one pool block");
  }
  void execute() override { (this->Target()->*m_Fn)(); }
  static ZelPtr<FrontEndCallback> Make(Function fn, T* receiver) {
    return Detail::Wrap(new ZeroParam(fn), receiver);
  }

 private:
  Function m_Fn;
};

template <class T, class P1>
class OneParam : public ReceiverCallback<T> {
 public:
  using Function = void (T::*)(P1);
  OneParam(Function fn, P1 p1) : m_P1(std::move(p1)), m_Fn(fn) {
    static_assert(sizeof(OneParam) <= CallbackPool::kBlockSize, "a callback kind must fit one pool block");
  }
  void SetP1(P1 p1) { m_P1 = std::move(p1); }
  void execute() override { (this->Target()->*m_Fn)(m_P1); }
  static ZelPtr<FrontEndCallback> Make(Function fn, T* receiver, P1 p1) {
    return Detail::Wrap(new OneParam(fn, std::move(p1)), receiver);
  }

 private:
  P1 m_P1;
  Function m_Fn;
};

template <class T, class P1, class P2>
class TwoParam : public ReceiverCallback<T> {
 public:
  using Function = void (T::*)(P1, P2);
  TwoParam(Function fn, P1 p1, P2 p2) : m_P1(std::move(p1)), m_P2(std::move(p2)), m_Fn(fn) {
    static_assert(sizeof(TwoParam) <= CallbackPool::kBlockSize, "a callback kind must fit one pool block");
  }
  void execute() override { (this->Target()->*m_Fn)(m_P1, m_P2); }
  static ZelPtr<FrontEndCallback> Make(Function fn, T* receiver, P1 p1, P2 p2) {
    return Detail::Wrap(new TwoParam(fn, std::move(p1), std::move(p2)), receiver);
  }

 private:
  P1 m_P1;
  P2 m_P2;
  Function m_Fn;
};

template <class T, class P1, class P2, class P3>
class ThreeParam : public ReceiverCallback<T> {
 public:
  using Function = void (T::*)(P1, P2, P3);
  ThreeParam(Function fn, P1 p1, P2 p2, P3 p3)
      : m_P1(std::move(p1)), m_P2(std::move(p2)), m_P3(std::move(p3)), m_Fn(fn) {
    static_assert(sizeof(ThreeParam) <= CallbackPool::kBlockSize, "a callback kind must fit one pool block");
  }
  void execute() override { (this->Target()->*m_Fn)(m_P1, m_P2, m_P3); }
  static ZelPtr<FrontEndCallback> Make(Function fn, T* receiver, P1 p1, P2 p2, P3 p3) {
    return Detail::Wrap(new ThreeParam(fn, std::move(p1), std::move(p2), std::move(p3)), receiver);
  }

 private:
  P1 m_P1;
  P2 m_P2;
  P3 m_P3;
  Function m_Fn;
};

// Passes the sender name of its last Queue.
template <class T>
class ParamId : public ReceiverCallback<T> {
 public:
  using Function = void (T::*)(const char*);
  explicit ParamId(Function fn) : m_Fn(fn) {
    static_assert(sizeof(ParamId) <= CallbackPool::kBlockSize, "a callback kind must fit one pool block");
  }
  void execute() override { (this->Target()->*m_Fn)(this->GetSenderName().c_str()); }
  static ZelPtr<FrontEndCallback> Make(Function fn, T* receiver) { return Detail::Wrap(new ParamId(fn), receiver); }

 private:
  Function m_Fn;
};

// Runs the first callback, then the second. Queuing it records the sender on both inner
// callbacks too (they are not queued on their own). It answers IsReceiver for either inner
// callback, so a removal by receiver also takes the twins that would reach that receiver.
class TwinCallback : public FrontEndCallback {
 public:
  TwinCallback(FrontEndCallback* first, FrontEndCallback* second) : m_First(first), m_Second(second) {
    static_assert(sizeof(TwinCallback) <= CallbackPool::kBlockSize, "a callback kind must fit one pool block");
  }
  ~TwinCallback() override {
    m_Second.Reset();
    m_First.Reset();
  }

  void Queue(const char* sender, int32_t id) override;
  void execute() override;
  bool IsReceiver(const void* object) const override;

  // A twin of both; with one of them missing, that one alone (logged); null for neither or
  // when the pool has no block.
  static ZelPtr<FrontEndCallback> Make(const ZelPtr<FrontEndCallback>& first, const ZelPtr<FrontEndCallback>& second);

  FrontEndCallback* GetFirst() const { return m_First.Get(); }
  FrontEndCallback* GetSecond() const { return m_Second.Get(); }

 private:
  ZelPtr<FrontEndCallback> m_First;
  ZelPtr<FrontEndCallback> m_Second;
};

}  // namespace GenericCallback

namespace FE {

// A one-argument callback of fn on receiver.
template <class T, class P1>
ZelPtr<FrontEndCallback> Bind1P(void (T::*fn)(P1), T* receiver, P1 p1) {
  return GenericCallback::OneParam<T, P1>::Make(fn, receiver, std::move(p1));
}

// A two-argument callback of fn on receiver.
template <class T, class P1, class P2>
ZelPtr<FrontEndCallback> Bind(void (T::*fn)(P1, P2), T* receiver, P1 p1, P2 p2) {
  return GenericCallback::TwoParam<T, P1, P2>::Make(fn, receiver, std::move(p1), std::move(p2));
}

}  // namespace FE
