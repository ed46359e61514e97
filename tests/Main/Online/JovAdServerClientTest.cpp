// The advert facade: when an advert is due (its completeness and its show interval against the
// stored "LastAdvertShownTime" and an injected clock) and how it reads the record's texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Online/JovAdServerClient.h"

namespace {

// The time in seconds that the client sees. Tests move it by assignment, so hours pass without
// waiting.
double g_Now = 0;
double TestClock() { return g_Now; }

class AdvertFacadeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    client->ResetForTests();
    JovAdServerClient::SetClock(&TestClock);
    // Far enough from zero that a stored time of 0 is older than any interval: the largest 16-bit
    // count, 65535 hours, is about 2.36e8 seconds.
    g_Now = 1.0e9;
    // No "LastAdvertShownTime": a scratch store without files.
    SaveDictionaryStore::GetInstance()->DeleteFiles();
  }
  void TearDown() override {
    client->ResetForTests();
    SaveDictionaryStore::GetInstance()->DeleteFiles();
  }
  // The location is fixed at 3, so an advert built here can be due just for a request at location
  // 3. The check on SetTexts is an EXPECT because ASSERT needs a function that returns void.
  JovAdRecord Advert(uint16_t hours, const char* body, const char* image) {
    JovAdRecord record;
    record.SetLocation(3);
    record.SetShowIntervalHours(hours);
    EXPECT_TRUE(record.SetTexts(body, "Yes", "No", "https://a.example/1", "", image, "id-1"));
    return record;
  }
  JovAdServerClient* client = JovAdServerClient::GetInstance();
};

TEST_F(AdvertFacadeTest, WithNoStoredTimeAZeroHourAdvertIsDueAtOnce) {
  client->SetRequestLocation(3);
  client->SetAdvertForTests(Advert(0, "Hello", ""), false);
  EXPECT_TRUE(client->IsAdvertDue());
  // Asking whether the advert is due also writes the missing time as 0. Starting from -1 shows
  // that the 0 came from the store.
  double stored = -1;
  EXPECT_TRUE(SaveDictionaryStore::GetInstance()->TryGetDouble(SaveDictionaryStore::kSettingsDictionary,
                                                               JovAdServerClient::kLastShownKey, &stored));
  EXPECT_EQ(stored, 0.0);
}

TEST_F(AdvertFacadeTest, AfterShowingItIsDueAgainOnlyOnceTheIntervalHasPassed) {
  client->SetRequestLocation(3);
  const JovAdRecord advert = Advert(2, "Hello", "");
  client->SetAdvertForTests(advert, false);
  ASSERT_TRUE(client->IsAdvertDue());
  client->MarkAdvertShown();
  const struct {
    double after;
    // Two hours are 7200 seconds, and the interval must be exceeded, not just reached: 7200 is not
    // yet due and 7201 is.
    bool due;
  } cases[] = {{0, false}, {3600, false}, {7200, false}, {7201, true}};
  // Kept apart because the loop moves g_Now; each offset counts from the showing and not from the
  // previous case.
  const double shown = g_Now;
  for (const auto& c : cases) {
    g_Now = shown + c.after;
    EXPECT_EQ(client->IsShowIntervalPassed(advert), c.due) << c.after;
    EXPECT_EQ(client->IsAdvertDue(), c.due) << c.after;
  }
}

// An image that is named but not yet saved holds the advert back even when there is a body, while
// a saved image is enough without one.
TEST_F(AdvertFacadeTest, CompletenessAndLocation) {
  const struct {
    const char* name;
    const char* body;
    const char* image;
    bool imageSaved;
    int32_t location;
    bool due;
  } cases[] = {
      {"body only", "Hello", "", false, 3, true},
      {"neither image nor body", "", "", true, 3, false},
      {"image not yet saved", "Hello", "https://a.example/i.png", false, 3, false},
      {"image saved", "", "https://a.example/i.png", true, 3, true},
      {"other location", "Hello", "", false, 4, false},
      {"no location", "Hello", "", false, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    client->ResetForTests();
    // The clock is set again after each reset, in the same order as in SetUp.
    JovAdServerClient::SetClock(&TestClock);
    client->SetRequestLocation(c.location);
    client->SetAdvertForTests(Advert(0, c.body, c.image), c.imageSaved);
    EXPECT_EQ(client->IsAdvertDue(), c.due);
    JovAdRecord out;
    char file[JovAdServerClient::kImageFileSize];
    EXPECT_EQ(client->GetAdvert(out, file), c.due);
    // The file buffer starts uninitialised, so it is read just when GetAdvert has succeeded.
    if (c.due) {
      EXPECT_EQ(0, std::memcmp(out.Bytes(), Advert(0, c.body, c.image).Bytes(), JovAdRecord::kSize));
      EXPECT_EQ(std::string(file), c.imageSaved ? JovAdServerClient::ImageFilePath() : std::string());
    }
  }
}

TEST_F(AdvertFacadeTest, ForgettingDropsTheAdvertAndTheLocation) {
  client->SetRequestLocation(3);
  client->SetAdvertForTests(Advert(0, "Hello", ""), false);
  client->ForgetAdvert();
  EXPECT_FALSE(client->IsAdvertDue());
  // Checked on its own, since a dropped advert alone would already make IsAdvertDue false.
  EXPECT_EQ(client->GetRequestLocation(), JovAdServerClient::kNoLocation);
}

TEST(AdvertRecordTexts, AStringWithoutZeroByteInTheAreaIsEmpty) {
  JovAdRecord record;
  // The last twelve bytes of the area hold text with no zero byte after it.
  std::memset(record.Bytes() + JovAdRecord::kStringArea + 500, 'x', 12);
  // The offset is stored low byte first: F4 01 is 0x01F4, or 500, where the twelve unended bytes
  // begin. Reading must stop at the area's end, 512.
  record.Bytes()[JovAdRecord::kBody] = 0xF4;  // offset 500
  record.Bytes()[JovAdRecord::kBody + 1] = 0x01;
  EXPECT_EQ(record.GetText(JovAdRecord::kBody), "");
  record.Bytes()[JovAdRecord::kBody] = 0x00;  // offset 512: outside the area
  record.Bytes()[JovAdRecord::kBody + 1] = 0x02;
  EXPECT_EQ(record.GetText(JovAdRecord::kBody), "");
  // New texts replace the bad offset too, so the same record can be read again.
  ASSERT_TRUE(record.SetTexts("Body", "", "", "", "", "", ""));
  EXPECT_EQ(record.GetText(JovAdRecord::kBody), "Body");
  EXPECT_EQ(record.GetText(JovAdRecord::kImage), "");
}

}  // namespace
