/*
 * Checks a recorder that keeps each analytics call twice: as a short text line in memory and as a
 * JSON object on its own line in a file. Tests record a few calls, then compare lines() with the
 * file read back from disk. The two copies part ways on purpose in some cases: clear() empties the
 * memory alone, and a file that cannot be opened leaves the memory copy working. Time stamps come
 * from a clock if one is given, or from set_time().
 */
#include "platform/sdk/analytics/analytics_recorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/log.h"
#include "tests/support/scratch_dir.h"

namespace lp {
namespace {

namespace fs = std::filesystem;

class RecorderFile : public testing::Test {
 protected:
  // Parsing throws on a broken line, so reading the file also checks that each line holds one
  // complete JSON value.
  std::vector<nlohmann::json> read_file() const {
    std::vector<nlohmann::json> out;
    std::ifstream in(file());
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  // The tests do not create the "nested" folder, so the recorder has to make it before it can
  // write.
  fs::path file() const { return dir_ / "nested" / "analytics.jsonl"; }

  test::ScratchDir scratch_{"lp_recorder"};
  // Initialised from scratch_, which therefore has to be declared first.
  const fs::path& dir_ = scratch_.path();
  Log log_;
};

TEST_F(RecorderFile, KeepsLinesInOrderAndAppendsOneJsonObjectEach) {
  AnalyticsRecorder r(file(), log_);
  r.set_time(kTicksPerSecond / 2);
  r.record("first", "event", "login", {{"name", "login", false}});
  // The last value of a field says whether its text goes into the JSON as a bare number: true here
  // gives 1500, while false for the name above gives a quoted string.
  r.record("second", "business", "USD 1500", {{"amount", "1500", true}});
  r.record("second", "init", {}, {});

  EXPECT_EQ(r.lines(), (std::vector<std::string>{"first event login", "second business USD 1500",
                                                 "second init"}));
  // The recorder is still alive at this point, so its records must reach the file without waiting
  // for the destructor.
  const auto json = read_file();
  ASSERT_EQ(json.size(), 3u);
  EXPECT_DOUBLE_EQ(json[0]["time"].get<double>(), 0.5);
  EXPECT_EQ(json[0]["sdk"], "first");
  EXPECT_EQ(json[0]["call"], "event");
  EXPECT_EQ(json[0]["name"], "login");
  EXPECT_EQ(json[1]["amount"], 1500);  // a number, not a text
  EXPECT_EQ(json[2]["call"], "init");
  EXPECT_TRUE(log_.lines().empty());
}

// The main thread stamps the session's clock as it is; the worker, which may
// not read it, the time the main thread handed over.
TEST_F(RecorderFile, StampsMainThreadRecordsWithTheClockAndOthersWithTheLastTimeGiven) {
  // The clock says 2 s and set_time() says 1 s, so each stamp shows which source it came from.
  AnalyticsRecorder r(file(), log_, [] { return 2 * kTicksPerSecond; });
  r.set_time(kTicksPerSecond);
  r.record("first", "event", "main", {});
  // Joined within the same statement, so the worker's record is complete before the file is read.
  std::thread([&] { r.record("first", "event", "worker", {}); }).join();
  const auto json = read_file();
  ASSERT_EQ(json.size(), 2u);
  EXPECT_DOUBLE_EQ(json[0]["time"].get<double>(), 2.0);
  EXPECT_DOUBLE_EQ(json[1]["time"].get<double>(), 1.0);
}

TEST_F(RecorderFile, ClearForgetsTheKeptLinesButTheFileKeepsThem) {
  AnalyticsRecorder r(file(), log_);
  r.record("first", "event", "a", {});
  r.clear();
  r.record("first", "event", "b", {});
  EXPECT_EQ(r.lines(), (std::vector<std::string>{"first event b"}));
  EXPECT_EQ(read_file().size(), 2u);
}

TEST_F(RecorderFile, AnotherRunAppendsToTheSameFile) {
  { AnalyticsRecorder(file(), log_).record("second", "init", {}, {}); }
  { AnalyticsRecorder(file(), log_).record("second", "init", {}, {}); }
  // The first recorder is gone before the second opens the file; opening it afresh instead of
  // appending would leave 1 line.
  EXPECT_EQ(read_file().size(), 2u);
}

// Texts come from the game; bytes that are not UTF-8 must not cost the record.
TEST_F(RecorderFile, TextThatIsNotUtf8IsStillWritten) {
  AnalyticsRecorder r(file(), log_);
  // The text also holds quotes and a line break. Both must be escaped in the file, or the record
  // would spill over two lines and fail to parse.
  r.record("first", "event", "bad", {{"name", "bad\xff\"quoted\"\n", false}});
  const auto json = read_file();
  ASSERT_EQ(json.size(), 1u);
  // Looks just at the text after the bad byte, leaving open what is written in its place.
  EXPECT_NE(json[0]["name"].get<std::string>().find("\"quoted\"\n"), std::string::npos);
}

TEST_F(RecorderFile, AFileThatCannotBeOpenedIsOneErrorLineAndRecordsStayInMemory) {
  fs::create_directories(dir_);
  fs::create_directories(dir_ / "analytics.jsonl");  // a folder where the file should be
  AnalyticsRecorder r(dir_ / "analytics.jsonl", log_);
  r.record("second", "init", {}, {});
  r.report_problems(log_);
  EXPECT_EQ(r.lines(), (std::vector<std::string>{"second init"}));
  // One line in total, although the log was given both to the constructor and to
  // report_problems().
  ASSERT_EQ(log_.lines().size(), 1u);
  EXPECT_EQ(log_.lines()[0].level, LogLevel::kError);
  EXPECT_NE(log_.lines()[0].text.find("analytics.jsonl"), std::string::npos);
}

TEST(Recorder, CountsLinesContainingAText) {
  Log log;
  AnalyticsRecorder r({}, log);
  r.record("first", "event", "login", {});
  r.record("first", "event", "Ad Action = Show x=y", {});
  r.record("first", "property", "sign_up_method=Google", {});
  // The search runs over the joined line, so a text may span the SDK name and the call.
  EXPECT_EQ(r.count_containing("first event"), 2);
  EXPECT_EQ(r.count_containing("Show x=y"), 1);
  EXPECT_EQ(r.count_containing("second"), 0);
  // An empty text is contained in every line, so this counts all three.
  EXPECT_EQ(r.count_containing(""), 3);
}

}  // namespace
}  // namespace lp
