/*
 * Forwards events, ends of timed events, balances and statistics to four separate function
 * pointers, each null until set. Nothing is queued, so a call made before its observer is
 * installed is lost, and setting null turns that kind off again.
 */
#include "VunksiPhoneZIZ/Classes/Analytics.h"

namespace {
Analytics::Observer g_Observer = nullptr;
Analytics::EndObserver g_EndObserver = nullptr;
Analytics::BalanceObserver g_BalanceObserver = nullptr;
StatisticObserver g_StatisticObserver = nullptr;
// Observers receive an empty text in place of null, so they can read their arguments untested.
const char* Text(const char* s) { return s ? s : ""; }
}  // namespace

Analytics* Analytics::GetInstance() {
  static Analytics instance;
  return &instance;
}

void Analytics::SetObserver(Observer observer) { g_Observer = observer; }

void Analytics::LogEvent(const char* name, bool timed) {
  // The name travels in the category place: LogEvent("Start", true) arrives as "Start", "", "",
  // true.
  if (g_Observer) g_Observer(Text(name), "", "", timed);
}

void Analytics::LogEventDetails(const char* category, const char* action, const char* label, bool timed) {
  if (g_Observer) g_Observer(Text(category), Text(action), Text(label), timed);
}

void Analytics::SetEndObserver(EndObserver observer) { g_EndObserver = observer; }

void Analytics::EndTimedEvent() {
  if (g_EndObserver) g_EndObserver();
}

void Analytics::SetBalanceObserver(BalanceObserver observer) { g_BalanceObserver = observer; }

void Analytics::ReportCurrencyBalance(uint32_t currency, uint32_t balance) {
  if (g_BalanceObserver) g_BalanceObserver(currency, balance);
}

void SetStatisticObserver(StatisticObserver observer) { g_StatisticObserver = observer; }

void LogStatistic(const char* category, const char* name, const char* value) {
  if (g_StatisticObserver) g_StatisticObserver(Text(category), Text(name), Text(value));
}
