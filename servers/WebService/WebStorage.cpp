#include <chrono>

#include "WebService/WebStorage.h"

namespace WebService {

namespace {

constexpr int64_t kDayMs = 24 * 60 * 60 * 1000;

// Whole days since 1970, rounded down also before it.
int64_t DayOf(int64_t ms) { return ms >= 0 ? ms / kDayMs : -((-ms + kDayMs - 1) / kDayMs); }

int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The year and month (1-12) of a day since 1970, in the proleptic Gregorian calendar.
void CivilMonth(int64_t days, int64_t& year, int64_t& month) {
  const int64_t z = days + 719468;
  const int64_t era = FloorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  month = mp < 10 ? mp + 3 : mp - 9;
  year = yoe + era * 400 + (month <= 2 ? 1 : 0);
}

}  // namespace

BoardRule RuleOfBoard(int board) {
  if ((board >= 4 && board <= 7) || board == 10) return BoardRule::kLower;
  if (board == 8) return BoardRule::kEvery;
  return BoardRule::kHigher;
}

bool ScoreReplaces(int board, int64_t stored, int64_t score) {
  switch (RuleOfBoard(board)) {
    case BoardRule::kLower:
      return score < stored;
    case BoardRule::kEvery:
      return true;
    case BoardRule::kHigher:
      break;
  }
  return score > stored;
}

int64_t ScorePeriod(ScoreWindow window, int64_t nowMs) {
  const int64_t day = DayOf(nowMs);
  switch (window) {
    case ScoreWindow::kAllTime:
      return 0;
    case ScoreWindow::kDaily:
      return day;
    case ScoreWindow::kWeekly:
      // 1 January 1970 was a Thursday: weeks start on the Monday three days before it.
      return FloorDiv(day + 3, 7);
    case ScoreWindow::kMonthly: {
      int64_t year = 0, month = 0;
      CivilMonth(day, year, month);
      return year * 12 + (month - 1);
    }
  }
  return 0;
}

bool WebStorage::LoadFixtures(const WebFixtures& fixtures, std::string& error) {
  const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
  return LoadFixtures(fixtures, error, now);
}

std::unique_ptr<WebStorage> OpenStorage(const std::string& location, const std::string& password,
                                        std::string& error) {
  if (IsPostgresLocation(location)) return OpenPostgresStorage(location, password, error);
  return OpenSqliteStorage(location, error);
}

}  // namespace WebService
