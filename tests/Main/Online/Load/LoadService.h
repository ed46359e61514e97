// What the load tests check of the web service once their clients are done: its workers and
// its log.
#pragma once
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <string>

#include "Support/ServerProcess.h"

namespace LoadTest {

// The service's /stats: the configured number of workers, at least one and never more busy at
// once. The number of requests it answered goes into *requests.
inline void CheckWorkers(VunksTest::ServerProcess& server, int workers, int* requests) {
  httplib::Client control("127.0.0.1", server.ControlPort());
  control.set_read_timeout(60);
  const auto reply = control.Get("/stats");
  ASSERT_TRUE(reply && reply->status == 200) << server.Output();
  const nlohmann::json stats = nlohmann::json::parse(reply->body, nullptr, false);
  ASSERT_TRUE(stats.is_object()) << reply->body;
  EXPECT_EQ(stats["workers"].get<int>(), workers);
  EXPECT_GE(stats["maxBusy"].get<int>(), 1);
  EXPECT_LE(stats["maxBusy"].get<int>(), workers);
  *requests = stats["requests"].get<int>();
}

// Stops the service and checks that no request ended with a 5xx or met a locked database; its
// log, for the test's own checks.
inline std::string StopWithCleanLog(VunksTest::ServerProcess& server) {
  EXPECT_EQ(server.Stop(), 0);
  const std::string log = server.Output();
  EXPECT_EQ(log.find("status=5"), std::string::npos) << "a request ended with a 5xx:\n" << log;
  EXPECT_EQ(log.find("locked"), std::string::npos) << log;
  return log;
}

}  // namespace LoadTest
