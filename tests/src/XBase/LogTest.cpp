#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Support/EngineTest.h"
#include "Support/TempFolder.h"
#include "XBase/EventLog.h"
#include "XBase/LogOutputStreams.h"
#include "XBase/XDebugOutStream.h"
#include "XBase/XLog.h"
#include "XBase/ZelPtr.h"
#include "XBase/ZelTime.h"

namespace {

uint64_t g_Now = 0;
uint64_t TestClock() { return g_Now; }

// Sends standard output to a temporary file for the duration of a scenario.
class StdoutCapture {
 public:
  StdoutCapture() {
    std::fflush(stdout);
    char pattern[] = "/tmp/vunks-log-XXXXXX";
    m_Fd = mkstemp(pattern);
    m_Path = pattern;
    m_Saved = dup(1);
    dup2(m_Fd, 1);
  }
  ~StdoutCapture() {
    Stop();
    close(m_Fd);
    std::remove(m_Path.c_str());
  }
  // Everything printed since the last call.
  std::string Take() {
    std::fflush(stdout);
    std::string all;
    if (FILE* f = std::fopen(m_Path.c_str(), "rb")) {
      char buf[4096];
      size_t n;
      while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) all.append(buf, n);
      std::fclose(f);
    }
    std::string fresh = all.substr(m_Seen);
    m_Seen = all.size();
    return fresh;
  }
  void Stop() {
    if (m_Saved < 0) return;
    std::fflush(stdout);
    dup2(m_Saved, 1);
    close(m_Saved);
    m_Saved = -1;
  }

 private:
  int m_Fd = -1;
  int m_Saved = -1;
  std::string m_Path;
  size_t m_Seen = 0;
};

// Runs body in a child with the log open, the clock at 5120 and standard output captured.
void WithLog(const std::function<void(StdoutCapture&)>& body) {
  VunksTest::InFreshProcess([&] {
    ZelSetClockOverride(&TestClock);
    g_Now = 5120;
    ZelLogInitialize();
    ZelSetLogLevel(63);
    StdoutCapture out;
    out.Take();
    body(out);
    out.Stop();
  });
}

void Put(ZelLogSet set, ZelLogKind kind, const char* text) { ZelLogText(set, kind, text); }

TEST(LogTest, LevelTwentyShowsErrorsOnly) {
  WithLog([](StdoutCapture& out) {
    ZelSetLogLevel(20);
    EXPECT_EQ(ZelGetLogLevel(), 20u);
    Put(kZelLogEngine, kZelLogWarning, "careful\n");
    EXPECT_EQ(out.Take(), "");
    Put(kZelLogEngine, kZelLogError, "broken\n");
    EXPECT_EQ(out.Take(), "   5120 | ***Error   : broken\n");
    Put(kZelLogUnit, kZelLogError, "unit broken\n");
    EXPECT_EQ(out.Take(), "   5120 | * unit broken\n");
    Put(kZelLogEngine, kZelLogInfo, "info\n");
    Put(kZelLogUnit, kZelLogWarning, "warn\n");
    EXPECT_EQ(out.Take(), "");
    ZelSetLogLevel(54);
    Put(kZelLogEngine, kZelLogWarning, "careful\n");
    EXPECT_EQ(out.Take(), "   5120 | ***Warning : careful\n");
  });
}

TEST(LogTest, WritersPrefixTheirLines) {
  WithLog([](StdoutCapture& out) {
    const struct {
      ZelLogSet set;
      ZelLogKind kind;
      const char* printed;
    } cases[] = {
        {kZelLogEngine, kZelLogInfo, "   5120 | t\n"},
        {kZelLogEngine, kZelLogWarning, "   5120 | ***Warning : t\n"},
        {kZelLogEngine, kZelLogError, "   5120 | ***Error   : t\n"},
        {kZelLogUnit, kZelLogInfo, "   5120 | + t\n"},
        {kZelLogUnit, kZelLogWarning, "   5120 | ! t\n"},
        {kZelLogUnit, kZelLogError, "   5120 | * t\n"},
        {kZelLogEngine, kZelLogDebug, "t\n"},  // straight to the console: no stamp
        {kZelLogUnit, kZelLogDebug, "> t\n"},
    };
    for (const auto& c : cases) {
      Put(c.set, c.kind, "t\n");
      EXPECT_EQ(out.Take(), c.printed) << c.set << " " << c.kind;
    }
  });
}

// The log is written from several threads at once (the logic thread, the main thread, worker
// threads) while its routes may be connected again (a level change, a log file opened): every
// line comes out whole, with its prefix once, and none is lost.
TEST(LogTest, LinesWrittenFromSeveralThreadsWhileTheRoutesChangeComeOutWholeAndAllOfThem) {
  WithLog([](StdoutCapture& out) {
    constexpr int kThreads = 3, kLines = 400;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t)
      writers.emplace_back([t] {
        const std::string line = "thread " + std::to_string(t) + "\n";
        for (int i = 0; i < kLines; ++i) ZelLogText(kZelLogUnit, kZelLogInfo, line.c_str());
      });
    std::thread levels([] {
      for (int i = 0; i < 200; ++i) ZelSetLogLevel(63);
    });
    for (std::thread& w : writers) w.join();
    levels.join();
    const std::string text = out.Take();
    int counts[kThreads] = {};
    size_t start = 0;
    while (start < text.size()) {
      const size_t end = text.find('\n', start);
      ASSERT_NE(end, std::string::npos) << "an unfinished line";
      const std::string line = text.substr(start, end - start);
      int t = -1;
      for (int k = 0; k < kThreads; ++k)
        if (line == "   5120 | + thread " + std::to_string(k)) t = k;
      ASSERT_GE(t, 0) << "a broken line: " << line;
      ++counts[t];
      start = end + 1;
    }
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(counts[t], kLines) << "thread " << t;
  });
}

TEST(LogTest, LinesContinueAcrossWrites) {
  WithLog([](StdoutCapture& out) {
    Put(kZelLogUnit, kZelLogInfo, "one ");
    g_Now = 6000;  // the stamp is the line's start
    Put(kZelLogUnit, kZelLogInfo, "line\n");
    EXPECT_EQ(out.Take(), "   5120 | + one line\n");
    Put(kZelLogUnit, kZelLogInfo, "a\nb\n");
    EXPECT_EQ(out.Take(), "   6000 | + a\n   6000 | + b\n");
    // Text is data, never a format.
    Put(kZelLogEngine, kZelLogError, "100% %s %n\n");
    EXPECT_EQ(out.Take(), "   6000 | ***Error   : 100% %s %n\n");
    ZelLogPrint(kZelLogEngine, kZelLogError, "%s=%d\n", "%d", 7);
    EXPECT_EQ(out.Take(), "   6000 | ***Error   : %d=7\n");
    // Writers are text streams too.
    *ZelGetLogStream(kZelLogUnit, kZelLogWarning) << "n=" << int32_t{3} << "\n";
    EXPECT_EQ(out.Take(), "   6000 | ! n=3\n");
  });
}

TEST(LogTest, LevelZeroSilencesAndSixtyThreeRestores) {
  WithLog([](StdoutCapture& out) {
    const ZelLogSet sets[] = {kZelLogEngine, kZelLogUnit};
    const ZelLogKind kinds[] = {kZelLogInfo, kZelLogWarning, kZelLogError};
    ZelSetLogLevel(0);
    for (ZelLogSet s : sets)
      for (ZelLogKind k : kinds) Put(s, k, "x\n");
    EXPECT_EQ(out.Take(), "");
    Put(kZelLogUnit, kZelLogDebug, "dbg\n");  // debug writers ignore the level
    EXPECT_EQ(out.Take(), "> dbg\n");
    ZelSetLogLevel(63);
    for (ZelLogSet s : sets)
      for (ZelLogKind k : kinds) {
        Put(s, k, "x\n");
        EXPECT_NE(out.Take(), "") << s << " " << k;
      }
    LogOutputStreams* engine = ZelGetLogOutputStreams(kZelLogEngine);
    ASSERT_NE(engine, nullptr);
    EXPECT_TRUE(engine->IsEnabled(LogOutputStreams::kError, LogOutputStreams::kTarget0));
    EXPECT_EQ(engine->Disable(LogOutputStreams::kAll, LogOutputStreams::kTarget1), ZEL_OK);
    Put(kZelLogEngine, kZelLogError, "x\n");
    EXPECT_EQ(out.Take(), "");
  });
}

TEST(LogTest, LevelSetWhileClosedAppliesAtOpen) {
  VunksTest::InFreshProcess([] {
    ZelLogShutdown();
    EXPECT_FALSE(ZelIsLogOpen());
    EXPECT_EQ(ZelGetLogStream(kZelLogEngine, kZelLogError), nullptr);
    Put(kZelLogEngine, kZelLogError, "dropped\n");  // no log: nothing happens
    ZelSetLogLevel(20);
    ZelLogInitialize();
    LogOutputStreams* unit = ZelGetLogOutputStreams(kZelLogUnit);
    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(unit->IsEnabled(LogOutputStreams::kError, LogOutputStreams::kTarget1));
    EXPECT_FALSE(unit->IsEnabled(LogOutputStreams::kInformation, LogOutputStreams::kTarget1));
    ZelLogShutdown();
  });
}

TEST(LogTest, UnitWritersNameTheirUnit) {
  WithLog([](StdoutCapture& out) {
    XUnitLogStreams unit;
    EXPECT_EQ(unit.Get(kZelLogError), ZelGetLogStream(kZelLogUnit, kZelLogError));
    ASSERT_EQ(unit.Create("XXml"), ZEL_OK);
    unit.Get(kZelLogError)->Write("bad tag\n", 8, nullptr);
    EXPECT_EQ(out.Take(), "   5120 | * XXml       | bad tag\n");
    XUnitLogStreams engineSide;
    engineSide.Create("XZip", kZelLogEngine);
    engineSide.Get(kZelLogWarning)->Write("w\n", 2, nullptr);
    EXPECT_EQ(out.Take(), "   5120 | ***Warning : XZip       | w\n");
    ZelLogShutdown();  // deletes the unit writers with its own
    EXPECT_EQ(unit.Get(kZelLogInfo), nullptr);
  });
}

TEST(LogTest, ConsolePrintsLongTextInPieces) {
  WithLog([](StdoutCapture& out) {
    ZelPtr<XDebugOutStream> console = XDebugOutStream::CreateInstance();
    std::string text(600, 'a');
    for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 26);
    uint32_t done = 0;
    EXPECT_EQ(console->Write(text.data(), 600, &done), ZEL_OK);
    EXPECT_EQ(done, 600u);
    EXPECT_EQ(out.Take(), text);
    const char withNul[] = "c-string\n";
    EXPECT_EQ(console->Write(withNul, sizeof withNul, &done), ZEL_OK);
    EXPECT_EQ(out.Take(), "c-string\n");
    EXPECT_EQ(console->Write("", 0, &done), ZEL_OK);
    EXPECT_EQ(out.Take(), "");
    EXPECT_EQ(console->Read(nullptr, 1, &done), ZEL_E_NOTIMPL);
  });
}

std::string ReadFile(const std::string& path) {
  std::string all;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) all.append(buf, n);
    std::fclose(f);
  }
  return all;
}

// Everything the program logs reaches the file, time-stamped, whatever the level shows on the
// console: the console at the program's level gets the warnings, errors and output lines only.
TEST(LogFileTest, KeepsEveryLevelWhileTheConsoleShowsProblemsAndOutput) {
  const VunksTest::TempFolder folder("vunks-log-file");
  const std::string path = folder.File("state/Vunks/vunks.log");
  WithLog([&](StdoutCapture& out) {
    ASSERT_EQ(ZelOpenLogFile(path.c_str()), ZEL_OK);  // the folders are made
    EXPECT_EQ(std::string(ZelGetLogFilePath()), path);
    ZelSetLogLevel(kZelLogProblemsOnly);
    const struct {
      ZelLogSet set;
      ZelLogKind kind;
      const char* line;  // as the file and a showing console print it
      bool onConsole;
    } cases[] = {
        {kZelLogEngine, kZelLogInfo, "   5120 | t\n", false},
        {kZelLogEngine, kZelLogDebug, "   5120 | t\n", false},
        {kZelLogEngine, kZelLogWarning, "   5120 | ***Warning : t\n", true},
        {kZelLogEngine, kZelLogError, "   5120 | ***Error   : t\n", true},
        {kZelLogEngine, kZelLogOutput, "   5120 | t\n", true},
        {kZelLogUnit, kZelLogInfo, "   5120 | + t\n", false},
        {kZelLogUnit, kZelLogDebug, "   5120 | > t\n", false},
        {kZelLogUnit, kZelLogWarning, "   5120 | ! t\n", true},
        {kZelLogUnit, kZelLogError, "   5120 | * t\n", true},
        {kZelLogUnit, kZelLogOutput, "   5120 | + t\n", true},
    };
    std::string expected;
    for (const auto& c : cases) {
      Put(c.set, c.kind, "t\n");
      expected += c.line;
      // Each line is in the file as soon as it ends, the file still open (a crash keeps it).
      EXPECT_EQ(ReadFile(path), expected) << c.set << " " << c.kind;
      EXPECT_EQ(out.Take(), c.onConsole ? c.line : "") << c.set << " " << c.kind;
    }
    // Everything on the console too, debug lines as they always printed there.
    ZelSetLogLevel(kZelLogEverything);
    Put(kZelLogUnit, kZelLogDebug, "d\n");
    EXPECT_EQ(out.Take(), "> d\n");
    Put(kZelLogUnit, kZelLogInfo, "i\n");
    EXPECT_EQ(out.Take(), "   5120 | + i\n");
    // A bare debug print becomes one line, whatever line feeds it had around it.
    ZelLogDebugLine("\nnum chunks = %d", 200);
    ZelLogDebugLine("\n");
    EXPECT_EQ(out.Take(), "num chunks = 200\n");
    EXPECT_EQ(ReadFile(path), expected + "   5120 | > d\n   5120 | + i\n   5120 | num chunks = 200\n");
    // Closed, the file keeps what it has and the console goes on alone.
    ZelCloseLogFile();
    EXPECT_EQ(std::string(ZelGetLogFilePath()), "");
    Put(kZelLogUnit, kZelLogError, "after\n");
    EXPECT_EQ(out.Take(), "   5120 | * after\n");
    EXPECT_EQ(ReadFile(path).find("after"), std::string::npos);
  });
}

// A new run's file moves the last one aside as vunks.log.1 (replacing the one before), and
// the file survives the log's shutdown and a new start, as the engine stops and starts.
TEST(LogFileTest, TheLastRunIsKeptAsDotOneAndTheFileOutlivesARestart) {
  const VunksTest::TempFolder folder("vunks-log-rotate");
  const std::string path = folder.File("vunks.log");
  WithLog([&](StdoutCapture&) {
    for (const char* run : {"first\n", "second\n", "third\n"}) {
      ASSERT_EQ(ZelOpenLogFile(path.c_str()), ZEL_OK);
      Put(kZelLogUnit, kZelLogWarning, run);
    }
    EXPECT_EQ(ReadFile(path), "   5120 | ! third\n");
    EXPECT_EQ(ReadFile(path + ".1"), "   5120 | ! second\n");
    EXPECT_FALSE(std::ifstream(path + ".2").good());
    ZelLogShutdown();
    ZelLogInitialize();
    Put(kZelLogUnit, kZelLogError, "restarted\n");
    EXPECT_EQ(ReadFile(path), "   5120 | ! third\n   5120 | * restarted\n");
    ZelCloseLogFile();
  });
}

// A log file that cannot be made (its folder is a file, or not writable) is one warning on
// standard error; the log goes on on the console.
TEST(LogFileTest, AFileThatCannotBeOpenedIsAWarningOnStandardErrorNotAFailure) {
  const VunksTest::TempFolder folder("vunks-log-refused");
  const std::string blocker = folder.File("state");
  std::ofstream(blocker) << "a file where the folder should be\n";
  WithLog([&](StdoutCapture& out) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(ZelOpenLogFile((blocker + "/Vunks/vunks.log").c_str()), ZEL_E_FAIL);
    EXPECT_EQ(ZelOpenLogFile(""), ZEL_E_FAIL);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("***Warning : the log file " + blocker + "/Vunks/vunks.log could not be opened"),
              std::string::npos)
        << err;
    EXPECT_EQ(std::string(ZelGetLogFilePath()), "");
    Put(kZelLogUnit, kZelLogError, "still logged\n");
    EXPECT_EQ(out.Take(), "   5120 | * still logged\n");
  });
}

struct Delivered {
  uint16_t index;
  std::string data;
  uint32_t length;
};
std::vector<Delivered> g_Events;
void Sink(uint16_t index, const void* data, uint32_t length) {
  g_Events.push_back({index,
                      data ? std::string(static_cast<const char*>(data), length) : std::string(),
                      length});
}

TEST(EventLogTest, RecordsNamedEventsWithTimeStamps) {
  VunksTest::InFreshProcess([] {
    ZelSetClockOverride(&TestClock);
    g_Now = 1000;
    EventLog::Record record;
    record.sink = &Sink;
    EventLog::Open(&record);
    EXPECT_EQ(record.enable, 1u);
    EXPECT_EQ(record.bufferSize, 65536u);
    ASSERT_EQ(g_Events.size(), 1u);
    EXPECT_STREQ(EventLog::GetName(g_Events[0].index), "EventLog.Start");
    const uint16_t mine = EventLog::RegisterName("Test.Event");
    static const char kCopy[] = "Test.Event";
    EXPECT_EQ(EventLog::RegisterName(kCopy), mine);  // equal names share an index
    g_Events.clear();
    EventLog::RecordEvent(mine, "ab", 2, "cd");
    ASSERT_EQ(g_Events.size(), 1u);
    EXPECT_EQ(g_Events[0].data, "abcd");
    // The hundredth event brings a time stamp once 3 ms have passed.
    g_Now = 1010;
    for (int i = 0; i < 98; ++i) EventLog::RecordEvent(mine);
    ASSERT_EQ(g_Events.size(), 100u);
    const uint16_t stamp = EventLog::RegisterName("EventLog.TimeStamp");
    EXPECT_EQ(g_Events[98].index, stamp);
    uint32_t when = 0;
    std::memcpy(&when, g_Events[98].data.data(), 4);
    EXPECT_EQ(when, 1010u);
    EXPECT_EQ(g_Events[99].index, mine);
    EventLog::Close();
    EXPECT_FALSE(EventLog::IsOpen());
    ASSERT_GE(g_Events.size(), 2u);
    EXPECT_EQ(g_Events.back().index, 0xFFFF);
    EXPECT_EQ(g_Events.back().length, 0xDEADu);
    const size_t before = g_Events.size();
    EventLog::RecordEvent(mine);  // closed: dropped
    EXPECT_EQ(g_Events.size(), before);
  });
}

}  // namespace
