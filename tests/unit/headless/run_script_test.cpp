/*
 * Runs whole scripts against a small test game and compares the printed report, the exit status
 * and what the game saw. Three statuses are told apart: 0 when every expectation held, 1 when
 * something failed and the run went on to its totals, and 2 when the script could not be read or
 * the run had to stop, which prints one line and no totals. The test game also records the data
 * directories it was given, the frames run and the sessions still alive, so the tests can check
 * effects that the report doesn't show.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <sstream>

#include "test_game.h"

namespace lp::test {
namespace {

namespace fs = std::filesystem;

TEST(RunScript, ReportsEachFailedExpectationAndTheTotals) {
  // Menu scene with a Keeper object whose operations the buttons call; the script mixes lines that
  // hold with lines that fail, to show that a failure doesn't stop the run.
  TestGame game;
  std::string out;
  const int status = game.run(
      "# the menu\n"
      "expect scene 0\n"
      "expect text path:Canvas/Title \"Main Menu\"\n"
      "expect text Keeper.label \"Menu\"\n"
      "press Keeper.Add 5\n"
      "expect field Keeper.coins 5\n"
      "press Keeper.Ready\n"
      "press Keeper.Reset\n"
      "press Keeper.Rename\n"
      "call Keeper.Scale 2\n"
      "expect field Keeper.speed 2.00009\n"
      "expect field Keeper.speed 2.0002\n"
      "call Keeper.Rename \"big deal\"\n"
      "expect field Keeper.title \"big deal\"\n"
      "call Keeper.Add\n"
      "call Keeper.Nope 1\n"
      "expect visible Keeper.target>2 false\n"
      "expect active Keeper.target>2 true\n",
      out);
  EXPECT_EQ(
      out,
      "FAIL " + game.at(4) + ": expect text Keeper.label \"Menu\" -- got \"Main Menu\"\n" +
          "FAIL " + game.at(7) +
          ": press Keeper.Ready -- got 2 buttons call Keeper.Ready: Canvas/Twin1, Canvas/Twin2\n" +
          "FAIL " + game.at(8) +
          ": press Keeper.Reset -- got no active interactable button calls Keeper.Reset "
          "(Canvas/Locked: inactive or not interactable)\n" +
          "FAIL " + game.at(9) +
          ": press Keeper.Rename -- got no active interactable button calls Keeper.Rename "
          "(Canvas/Panel/Hidden: inactive or not interactable)\n" +
          "FAIL " + game.at(12) + ": expect field Keeper.speed 2.0002 -- got 2\n" + "FAIL " +
          game.at(15) + ": call Keeper.Add -- got Keeper.Add takes an int\n" + "FAIL " +
          game.at(16) + ": call Keeper.Nope 1 -- got Keeper has no operation Nope\n" + "FAIL " +
          game.at(18) + ": expect active Keeper.target>2 true -- got false\n" +
          "6 passed, 8 failed\n");
  EXPECT_EQ(status, 1);
}

TEST(RunScript, WidgetsStoreFieldsAndLogAllPass) {
  // The steps build on each other. The slider clamps 3 to 1, its upper end. Setting Keeper.icon
  // changes the field but not the image, so the same sprite expectation holds before it and fails
  // after it.
  TestGame game;
  std::string out;
  const int status = game.run(
      "slider path:Canvas/Volume 3\n"
      "expect value path:Canvas/Volume 1\n"
      "slider path:Canvas/Volume 0.25\n"
      "expect value path:Canvas/Volume 0.25\n"
      "expect sprite path:Canvas/Icon coin\n"
      "expect sprite path:Canvas/Icon Keeper.icon\n"
      "set field Keeper.icon \"star\"\n"
      "expect sprite path:Canvas/Icon Keeper.icon\n"  // fails: the image still shows coin
      "expect shown path:Canvas/Icon true\n"
      "expect interactable path:Canvas/Locked false\n"
      "expect interactable path:Canvas/Volume true\n"
      "expect text path:Canvas/Sign \"Welcome\"\n"
      "set field Keeper.items[1] 25\n"
      "expect field Keeper.items[1] 25\n"
      "expect field Keeper.target path:Canvas/Panel\n"
      "set field Keeper.target path:Canvas\n"
      "expect field Keeper.target path:Canvas\n"
      "set field Keeper.ready true\n"
      "expect field Keeper.ready true\n"
      "set field Keeper.coins 1.5\n"
      "set store int coins 12\n"
      "expect store int coins 12\n"
      "expect store float coins 12\n"
      "set store float ratio 0.75\n"
      "expect store float ratio 0.75\n"
      "expect store absent ratio\n"
      "expect store absent gems\n"
      "call Keeper.Announce\n"
      "expect log \"coins 0\"\n"
      "expect log \"coins 0\" 1\n"
      "expect nolog \"coins 0\"\n"
      "log clear\n"
      "expect nolog \"coins 0\"\n"
      "expect timescale 1\n"
      "expect framerate -1\n"
      "expect enabled path:Game Keeper true\n"
      "expect enabled path:Game Ticker true\n"
      "press Object.SetActive false\n"
      "expect visible path:Canvas/Panel/Play false\n"
      "expect scene 1\n",
      out);
  // The refused "set field Keeper.coins 1.5" leaves the field at 0, which is why Announce later
  // logs "coins 0". The store keeps the kind of a value: coins written as an int isn't found as a
  // float, even though 12 equals 12. "log clear" makes the same nolog expectation that failed
  // before it hold.
  EXPECT_EQ(out,
            "FAIL " + game.at(8) +
                ": expect sprite path:Canvas/Icon Keeper.icon -- got sprite coin\n" + "FAIL " +
                game.at(20) + ": set field Keeper.coins 1.5 -- got expected an int, got 1.5\n" +
                "FAIL " + game.at(23) + ": expect store float coins 12 -- got int 12\n" + "FAIL " +
                game.at(26) + ": expect store absent ratio -- got float 0.75\n" + "FAIL " +
                game.at(31) + ": expect nolog \"coins 0\" -- got 1 time\n" + "FAIL " + game.at(37) +
                ": expect enabled path:Game Ticker true -- got object Game has no Ticker\n" +
                "FAIL " + game.at(40) + ": expect scene 1 -- got 0\n" + "22 passed, 7 failed\n");
  EXPECT_EQ(status, 1);
}

TEST(RunScript, AllPassingExitsZero) {
  TestGame game;
  std::string out;
  // The blank line and the comment are neither commands nor passes, so the total is 2.
  EXPECT_EQ(game.run("expect scene 0\n\n# done\nexpect field Keeper.coins 0\n", out), 0);
  EXPECT_EQ(out, "2 passed, 0 failed\n");
}

// A script and the number of frames that the whole run should take, summed over its commands.
struct TimingCase {
  std::string script;
  std::int64_t frames;
};

TEST(RunScript, WaitRunsFramesOfTheFixedClock) {
  // The clock runs 60 frames a second, so 1.5 s is 90. The short decimals test the rounding: 0.01
  // s is 0.6 of a frame and runs 1, 1.4833 s is 88.998 frames and runs 89, and 0.0166667 s is
  // 1.000002 frames and still runs 1, which plain rounding up would turn into 2.
  const std::vector<TimingCase> cases = {
      {"wait 1.5", 90},
      {"wait 0.01", 1},
      {"wait 0", 0},
      {"frames 7", 7},
      {"wait 1\nwait 0.5", 90},
      {"wait 1.4833", 89},
      {"frames 0\nwait 0.0166667", 1},
  };
  for (const auto& c : cases) {
    // A new game for each case, so that no frames carry over from the case before.
    TestGame game;
    std::string out;
    EXPECT_EQ(game.run(c.script + "\n", out), 0) << c.script;
    EXPECT_EQ(game.last_frame_count, c.frames) << c.script;
  }
}

TEST(RunScript, SceneLoadsLandOnTheFrameTheGameAsksFor) {
  TestGame game;
  game.menu_next = 1;  // the menu's Loader moves on after 1 s of game time
  std::string out;
  // 0.9833 s comes to 59 frames, one short of the 60 that make up the Loader's second. The scene
  // must still be 0 there and be 1 after exactly one more frame.
  EXPECT_EQ(game.run("wait 0.9833\nexpect scene 0\nframes 1\nexpect scene 1\n", out), 0) << out;
}

TEST(RunScript, WaitUntilChecksBeforeEveryFrameAndGivesUpInTime) {
  {
    TestGame game;
    game.menu_next = 1;
    std::string out;
    EXPECT_EQ(game.run("wait until scene 1 within 2\n", out), 0) << out;
    // The limit of 2 s would have allowed 120 frames; the wait ends as soon as the scene is there.
    EXPECT_EQ(game.last_frame_count, 60);  // not a frame more than it took
  }
  {
    TestGame game;
    game.menu_next = 1;
    std::string out;
    // Running out of time is a failed expectation with status 1, not a stop with status 2. The
    // field's last value is printed as what was got.
    EXPECT_EQ(game.run("wait until field Keeper.coins 1 within 0.5\n", out), 1);
    EXPECT_EQ(out,
              "FAIL " + game.at(1) +
                  ": wait until field Keeper.coins 1 within 0.5 -- got 0\n0 passed, 1 failed\n");
    // 0.5 s at 60 frames a second: the wait used up its time and nothing beyond it.
    EXPECT_EQ(game.last_frame_count, 30);
  }
}

TEST(RunScript, RestartKeepsTheStoreAndStartsTheGameAfresh) {
  TestGame game;
  game.menu_next = 1;
  std::string out;
  // The wait of 1.5 s takes the game past the Loader's second into scene 1, so that "expect scene
  // 0" after the restart can tell a fresh game from one that merely went on.
  const int status = game.run(
      "call Keeper.Add 3\n"
      "set store int coins 40\n"
      "call Keeper.Announce\n"
      "wait 1.5\n"
      "expect scene 1\n"
      "restart\n"
      "expect scene 0\n"
      "expect field Keeper.coins 0\n"
      "expect store int coins 40\n"
      "expect log \"coins 3\"\n",  // the log is the runner's and goes on
      out);
  EXPECT_EQ(out, "5 passed, 0 failed\n");
  EXPECT_EQ(status, 0);
  // One entry for each start of the game; both name the same directory, which is how the stored 40
  // outlives the restart while the Keeper's coins go back to 0.
  ASSERT_EQ(game.data_dirs.size(), 2u);
  EXPECT_EQ(game.data_dirs[0], game.data_dirs[1]);
  EXPECT_EQ(game.sessions_alive, 0);
  EXPECT_FALSE(Keeper::Instance);       // cleared as each run of the game ended
  EXPECT_EQ(game.last_frame_count, 0);  // the second run ran no frames
}

// The session hears of it at its start when it stood before (so that it holds from the first
// frame), at once when the game runs, and again after a restart.
TEST(RunScript, DrawEveryReachesEverySessionOfTheRun) {
  TestGame game;
  std::string out;
  // The counts show that each setting is told once: 4 is logged when it is set and a second time
  // by the session that the restart makes.
  EXPECT_EQ(game.run_windowed("draw every 10\n"
                              "expect log \"draw every 10\" 1\n"
                              "draw every 1\n"
                              "expect log \"draw every 1\" 1\n"
                              "draw every 4\n"
                              "restart\n"
                              "expect log \"draw every 4\" 2\n",
                              out),
            0)
      << out;
  // Zero is refused while the script is read, so nothing runs; the same goes for the command
  // without a window.
  EXPECT_EQ(game.run_windowed("draw every 0\n", out), 2);
  EXPECT_EQ(out, game.file() + ":1: draw every takes 1 or more frames, not 0\n");
  EXPECT_EQ(game.run("draw every 10\n", out), 2);
  EXPECT_EQ(out, game.file() + ":1: draw every needs a window: run without --headless\n");
}

TEST(RunScript, WithoutADataDirItUsesAFreshOneAndRemovesIt) {
  TestGame game;
  std::string out;
  ASSERT_EQ(game.run("set store int coins 1\nexpect store int coins 1\n", out), 0) << out;
  ASSERT_EQ(game.data_dirs.size(), 1u);
  const fs::path dir = game.data_dirs[0];
  // The directory is made right under the system's temporary directory, and must be gone by the
  // time the run returns.
  EXPECT_EQ(dir.parent_path(), fs::temp_directory_path());
  EXPECT_FALSE(fs::exists(dir));

  // A second run starts empty again.
  ASSERT_EQ(game.run("expect store absent coins\n", out), 0) << out;
}

TEST(RunScript, AGivenDataDirIsKept) {
  TestGame game;
  const fs::path dir = game.scratch() / "progress";
  std::string out;
  ASSERT_EQ(game.run("set store int coins 9\n", out, dir), 0) << out;
  ASSERT_EQ(game.run("expect store int coins 9\n", out, dir), 0) << out;
  // The directory was given by the caller, so it outlives both runs. The second run finding 9
  // shows that the store was written out and read back by a separate run.
  EXPECT_TRUE(fs::exists(dir / "progress.db"));
}

struct StopCase {
  std::string script;
  std::string line;  // the one line printed, after "<file>:"
  // Whether a game was made before the stop: false for an error found while reading the script,
  // true for one met while running it.
  bool game_started;
  int menu_next = -1;
};

TEST(RunScript, StopsWithExitTwoAndOneLine) {
  std::string deep;
  for (int i = 0; i < 20000; ++i) deep += "for a in 1\n";
  // Errors found in reading stop the run before any command, even when the lines above the bad one
  // are good. "ads paid 12" gets past the reading and is refused when it runs. The missing scene 2
  // is reported at the wait, because the load falls due during its frames, not at the expectation
  // after it. `deep` stops at its 65th line, the first table past the limit of 64.
  const std::vector<StopCase> cases = {
      {"expect scene 0\nwiat 1\n", "2: unknown command \"wiat\"", false},
      {"expect scene 0\nads paid 12\nexpect scene 0\n",
       "2: ads paid: expected MICROS CURRENCY or off", true},
      {"device clock tomorrow\n",
       "1: device clock: CLOCK must be a local time YYYY-MM-DDTHH:MM:SS, got \"tomorrow\" "
       "(usage: device clock CLOCK)",
       false},
      {"screenshot shot.png\n", "1: screenshot needs a window: run without --headless", false},
      {"expect scene 0\nwait 2\nexpect scene 2\n",
       "2: scene 2 failed to load: scene 2: no such scene", true, 2},
      {deep, "65: tables nest 64 deep at most, and this for is one deeper", false},
      // A control byte shows escaped, so that it cannot act on the terminal.
      {"expect scene 0\nwa\x01it\x7f 1\n", "2: unknown command \"wa\\x01it\\x7f\"", false},
      {"\x1b[2Jwait 1\n", "1: unknown command \"\\x1b[2Jwait\"", false},
      {"wait \"1\r2\"\n",
       "1: wait: S must be a number of seconds from 0 to 86400, got \"1\\r2\" (usage: wait S)",
       false},
  };
  for (const auto& c : cases) {
    TestGame game;
    game.menu_next = c.menu_next;
    std::string out;
    EXPECT_EQ(game.run(c.script, out), 2) << c.script;
    EXPECT_EQ(out, game.file() + ":" + c.line + "\n") << c.script;
    // A data directory is recorded for each game made, so an empty list means that none was
    // started.
    EXPECT_EQ(!game.data_dirs.empty(), c.game_started) << c.script;
  }
}

// What the game holds can be anything: a failed expectation shows its control bytes escaped,
// on its one line.
TEST(RunScript, AFailedExpectationShowsControlBytesEscaped) {
  TestGame game;
  std::string out;
  // The tab, the carriage return and the escape byte are real bytes in the script and get into the
  // field unchanged; only the report turns them into \t, \r and \x1b.
  EXPECT_EQ(game.run("set field Keeper.title \"a\tb\rc\x1b[0m\"\nexpect field Keeper.title "
                     "\"start\"\n",
                     out),
            1);
  EXPECT_EQ(out, "FAIL " + game.at(2) +
                     ": expect field Keeper.title \"start\" -- got \"a\\tb\\rc\\x1b[0m\"\n"
                     "0 passed, 1 failed\n");
}

TEST(RunScript, AnUnreadableScriptIsExitTwo) {
  TestGame game;
  // Calls run_script with options of its own, because the path has to name a file that doesn't
  // exist.
  RunnerOptions options;
  options.script = (game.scratch() / "missing.auto").string();
  std::ostringstream out;
  EXPECT_EQ(run_script(options, game.factory(), out), 2);
  EXPECT_EQ(out.str(), options.script + ": cannot read the script: No such file or directory\n");
  EXPECT_TRUE(game.data_dirs.empty());
}

TEST(RunScript, QuitIsAStateTheScriptChecks) {
  TestGame game;
  std::string out;
  // After the quit the script goes on, but the game runs no more frames: "wait 1" would add 60,
  // and the count stays at 2. The scene can still be asked for.
  EXPECT_EQ(game.run("frames 2\ncall Keeper.Quit\nexpect quit\nwait 1\nexpect scene 0\n", out), 0)
      << out;
  EXPECT_EQ(out, "2 passed, 0 failed\n");
  EXPECT_EQ(game.last_frame_count, 2);
}

TEST(RunScript, ReadsStandardInputForADash) {
  TestGame game;
  std::istringstream in("expect scene 1\n");
  // Puts the test's text in place of standard input. The old buffer must be set back before `in`
  // is destroyed, or std::cin would be left pointing at freed memory, so it is restored ahead of
  // the checks.
  auto* saved = std::cin.rdbuf(in.rdbuf());
  RunnerOptions options;
  options.script = "-";
  std::ostringstream out;
  const int status = run_script(options, game.factory(), out);
  std::cin.rdbuf(saved);
  EXPECT_EQ(status, 1);
  // Standard input has no file name, so the report shows the dash as given.
  EXPECT_EQ(out.str(), "FAIL -:1: expect scene 1 -- got 0\n0 passed, 1 failed\n");
}

}  // namespace
}  // namespace lp::test
