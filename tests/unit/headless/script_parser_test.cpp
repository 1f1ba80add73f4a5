/*
 * Checks the reading of scripts from single words up to whole commands. A line is split into
 * words, the longest matching command name picks the entry whose arguments are then read, and for
 * tables and blocks are written out into a flat list of commands that keep the line they were
 * written on. Much of the weight lies on refusals: the first bad line is named with an exact
 * message, and scripts that would grow too large stop before they are written out. The last tests
 * cover how a literal gets its kind and how it is matched to what an operation takes.
 */
#include "platform/headless/src/script_parser.h"

#include <gtest/gtest.h>

#include "platform/headless/src/command_table.h"
#include "platform/headless/src/script_words.h"

namespace lp::test {
namespace {

// One line and either the words it splits into or the error it gives. The bool in a Word tells
// whether it was quoted, and it is part of the comparison, so "" in quotes is a word of its own.
struct WordsCase {
  std::string line;
  std::vector<Word> words;  // expected, when error is empty
  std::string error;
};

TEST(ScriptWords, SplitsQuotesAndEscapesAsTheLanguageSays) {
  const std::vector<WordsCase> cases = {
      {"wait 1.5", {{"wait", false}, {"1.5", false}}, ""},
      {"  expect\ttext  path:A  \"Hello world\"  ",
       {{"expect", false}, {"text", false}, {"path:A", false}, {"Hello world", true}},
       ""},
      {R"(x "say \"hi\"")", {{"x", false}, {"say \"hi\"", true}}, ""},
      {R"(x "back\\slash")", {{"x", false}, {"back\\slash", true}}, ""},
      {R"(x "C:\dir\n")", {{"x", false}, {"C:\\dir\\n", true}}, ""},
      {R"(x "" y)", {{"x", false}, {"", true}, {"y", false}}, ""},
      {R"(x tag:Star#2)", {{"x", false}, {"tag:Star#2", false}}, ""},
      {R"(x "open)", {}, "a quoted word is not closed"},
      {R"(x "ends with escape\")", {}, "a quoted word is not closed"},
      {R"(x "a"b)", {}, "a closing quote must end its word (a blank must follow it)"},
      {R"(x ab"c")", {}, "a quote inside the word ab\"c\": quote the whole word"},
  };
  for (const auto& c : cases) {
    std::vector<Word> words;
    std::string error;
    const bool ok = split_words(c.line, words, error);
    EXPECT_EQ(ok, c.error.empty()) << c.line;
    // The words are compared only on success and the error only on failure, so what a refused line
    // leaves in `words` is not fixed here.
    if (ok) {
      EXPECT_EQ(words, c.words) << c.line;
    } else {
      EXPECT_EQ(error, c.error) << c.line;
    }
  }
}

// A script that must be refused, the line to be blamed, counted from 1 with comments and blank
// lines included, and the exact message.
struct ParseCase {
  std::string script;
  int line;
  std::string error;
};

TEST(ScriptParser, RefusesTheFirstBadLineWithItsNumberAndWhy) {
  // An error after a table or a block is written out is blamed on the line where the text stands,
  // with its values put in: "do b$x" with x = 2 reports b2. A $NAME that no table around it
  // defines stays as it is and fails as an ordinary argument, which is why "wait $y" complains
  // about the number. A block body is checked where a do uses it: the last case of that kind
  // passes inside the table giving x and fails for the later do outside it. An unclosed for or
  // block is blamed on its opening line.
  const std::vector<ParseCase> cases = {
      {"wait 1\nwiat 1.5\nwait 1\n", 2, "unknown command \"wiat\""},
      {"expect flavour X red", 1, "unknown command \"expect flavour\""},
      {"# comment\n\n   # indented comment\nexpect scene x\n", 4,
       "expect scene: N must be a whole number, got \"x\" (usage: expect scene N)"},
      {"wait", 1, "wait: missing S (usage: wait S)"},
      {"wait -1", 1,
       "wait: S must be a number of seconds from 0 to 86400, got \"-1\" (usage: wait S)"},
      {"wait 1e3", 1,
       "wait: S must be a number of seconds from 0 to 86400, got \"1e3\" (usage: wait S)"},
      // Past a day, and past what the clock's ticks hold (which once made the wait end at once).
      {"wait 86400.5", 1,
       "wait: S must be a number of seconds from 0 to 86400, got \"86400.5\" (usage: wait S)"},
      {"wait 99999999999999999999", 1,
       "wait: S must be a number of seconds from 0 to 86400, got \"99999999999999999999\" "
       "(usage: wait S)"},
      {"frames 2.5", 1,
       "frames: COUNT must be a whole number, 0 or more, got \"2.5\" (usage: frames COUNT)"},
      {"expect visible path:A maybe", 1,
       "expect visible: true|false must be true or false, got \"maybe\" "
       "(usage: expect visible REF true|false)"},
      {"expect scene 1 2", 1,
       "expect scene: unexpected \"2\" after the arguments (usage: expect scene N)"},
      {"wait until scene 1 2", 1,
       "wait until: missing within after the EXPECTATION (usage: wait until EXPECTATION within S)"},
      {"wait until flavour 1 within 2", 1,
       "wait until: \"flavour 1\" is not an expectation (usage: wait until EXPECTATION within S)"},
      {"wait until scene within 2", 1, "expect scene: missing N (usage: expect scene N)"},
      {"press Play", 1,
       "press: CALL must be Class.operation, got \"Play\" (usage: press CALL [ARG])"},
      {"expect text Foo.items[ \"x\"", 1,
       "expect text: REF must be a reference ([ needs an index and ], [0]), got \"Foo.items[\" "
       "(usage: expect text REF TEXT)"},
      {"set field tag:X 3", 1,
       "set field: Class.field must be a field, Class.field or Class.field[i], got \"tag:X\" "
       "(usage: set field Class.field VALUE)"},
      {"expect store int coins 1.5", 1,
       "expect store int: N must be a whole number, got \"1.5\" (usage: expect store int KEY N)"},
      {"input indicator up", 1,
       "input indicator: off|left|right|all must be off, left, right or all, got \"up\" "
       "(usage: input indicator off|left|right|all)"},
      {"device clock 2024-13-01T00:00:00", 1,
       "device clock: CLOCK must be a local time YYYY-MM-DDTHH:MM:SS, got "
       "\"2024-13-01T00:00:00\" (usage: device clock CLOCK)"},
      {"expect text path:A \"unclosed", 1, "a quoted word is not closed"},
      {"screenshot shot.png", 1, "screenshot needs a window: run without --headless"},
      {"\"wait\" 1", 1, "a line starts with a command name, not the quoted word \"wait\""},
      {"for x in 1 2\nwait $x\n", 1, "this for has no end"},
      {"wait 1\nend\n", 2, "end without its for"},
      {"for x 1 2\nend\n", 1,
       "for takes names, in, and the values of its rows: for NAME in V1 V2, or for A B in A1 B1 "
       "A2 B2"},
      {"for a b in 1 2 3\nend\n", 1,
       "for has 2 names, so its values come in rows of 2; 3 values do not"},
      {"for x in 1\nwait $y\nend\n", 2,
       "wait: S must be a number of seconds from 0 to 86400, got \"$y\" (usage: wait S)"},
      {"do drive\n", 1, "do drive: no block drive above this line"},
      {"do drive\nblock drive\nwait 1\nend\n", 1, "do drive: no block drive above this line"},
      {"block b1\nwait 1\nend\nfor x in 1 2\ndo b$x\nend\n", 5,
       "do b2: no block b2 above this line"},
      {"block b1\nwait 1\nend\nfor x in 2\ndo b$x\nend\nblock b2\nend\n", 5,
       "do b2: no block b2 above this line"},
      {"block a b\nend\n", 1, "block takes one name: block NAME"},
      {"block \"a\"\nend\n", 1, "block takes one name: block NAME"},
      {"block b\nwait 1\nend\ndo\n", 4, "do takes the name of a block: do NAME"},
      {"for x in 1\nblock b\nend\nend\n", 2,
       "a block stands at the top of the script, not inside a for or a block"},
      {"block a\nwait 1\nend\nblock b\ndo a\nend\n", 5,
       "do stands outside blocks: a block runs no block"},
      {"block b\nwait 1\nend\nblock b\nend\n", 4, "block b is there already, from line 1"},
      {"block b\nwait 1\n", 1, "this block has no end"},
      {"block b\nwait $x\nend\nfor x in 1\ndo b\nend\ndo b\n", 2,
       "wait: S must be a number of seconds from 0 to 86400, got \"$x\" (usage: wait S)"},
      // A byte order mark is skipped before the first line only.
      {"wait 1\n\xEF\xBB\xBFwait 2\n", 2, "unknown command \"\xEF\xBB\xBFwait\""},
  };
  const CommandTable table;
  for (const auto& c : cases) {
    Script script;
    ParseError error;
    // The empty options mean a run without a window and with the default limits, hence the refusal
    // of screenshot above.
    EXPECT_FALSE(parse_script(c.script, table, {}, script, error)) << c.script;
    EXPECT_EQ(error.line, c.line) << c.script;
    EXPECT_EQ(error.what, c.error) << c.script;
  }
}

TEST(ScriptParser, ReadsEveryCommandWithItsLineAndArguments) {
  // Puts the awkward parts of real files in one script: a byte order mark, a comment, a blank
  // line, a CR before the newline, and blanks around a command. Nine lines give seven commands.
  const std::string text =
      "\xEF\xBB\xBF# boot\n"
      "\n"
      "wait 1.5\r\n"
      "  expect text path:Canvas/Title \"Main \\\"Menu\\\"\"  \n"
      "wait until log \"a within b\" within 3\n"
      "press Keeper.Add 5\n"
      "call Keeper.Rename \"x y\"\n"
      "expect log \"done\"\n"
      "screenshot shot.png\n";
  const CommandTable table;
  Script script;
  ParseError error;
  // The window is needed for the screenshot line, which is refused without one.
  ASSERT_TRUE(parse_script(text, table, {.windowed = true}, script, error)) << error.what;
  ASSERT_EQ(script.commands.size(), 7u);
  const auto& c = script.commands;
  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(c[0].text, "wait 1.5");
  EXPECT_DOUBLE_EQ(c[0].arg(0).number, 1.5);

  EXPECT_EQ(c[1].line, 4);
  // The text is the line as written, quotes and escapes included, without the blanks around it;
  // the argument below has the quotes and escapes resolved.
  EXPECT_EQ(c[1].text, "expect text path:Canvas/Title \"Main \\\"Menu\\\"\"");
  EXPECT_EQ(c[1].arg(0).ref->name, "Canvas/Title");
  EXPECT_EQ(c[1].arg(1).text(), "Main \"Menu\"");

  // The expectation ends at the last unquoted "within".
  ASSERT_TRUE(c[2].arg(0).inner);
  EXPECT_EQ(c[2].arg(0).inner->entry->name, "expect log");
  EXPECT_EQ(c[2].arg(0).inner->arg(0).text(), "a within b");
  // "expect log" takes an optional count, but the 3 after "within" belongs to the wait, so the
  // inner expectation has no second argument.
  EXPECT_FALSE(c[2].arg(0).inner->has(1));
  EXPECT_DOUBLE_EQ(c[2].arg(1).number, 3.0);

  // Class.operation is kept in two parts, the class as the argument's text and the operation as
  // its member.
  EXPECT_EQ(c[3].arg(0).text(), "Keeper");
  EXPECT_EQ(c[3].arg(0).member, "Add");
  // A bare 5 is read as an int, while the quoted "x y" below is a string.
  EXPECT_EQ(c[3].arg(1).literal.kind, Literal::Kind::kInt);
  EXPECT_EQ(c[3].arg(1).literal.integer, 5);
  EXPECT_EQ(c[4].arg(1).literal.kind, Literal::Kind::kString);
  EXPECT_EQ(c[4].arg(1).literal.text, "x y");
  EXPECT_FALSE(c[5].has(1));  // the optional count left out
  EXPECT_EQ(c[6].entry->name, "screenshot");
}

// A table: the lines between for and end once per row, each $NAME standing for its value in
// the row (in quotes too, a quoted value as a whole command), each command keeping the line it
// was written on; tables nest.
TEST(ScriptParser, WritesATableOutOncePerRow) {
  const CommandTable table;
  Script script;
  ParseError error;
  // $CARS has to be read as the longer name: taking $CAR first would give "SaloonS" where "2" is
  // expected. The rows of the second table are three values wide, one for each name, and a quoted
  // value such as "frames 1" fills one place in its row.
  ASSERT_TRUE(
      parse_script("for op in Pause Fail\n"
                   "  call Game.$op\n"
                   "  for n in 1 2\n"
                   "    expect text path:A \"$op $n\"\n"
                   "  end\n"
                   "end\n"
                   "for CAR CARS CHECK in Saloon 2 \"frames 1\" Coupe 3 \"wait 1\"\n"
                   "  expect text path:$CAR \"$CARS\"\n"
                   "  $CHECK\n"
                   "end\n",
                   table, {}, script, error))
      << error.what;
  std::vector<std::pair<int, std::string>> got;
  for (const Command& c : script.commands) got.emplace_back(c.line, c.text);
  // The order is the order of running: a row of the outer table is finished, with all rows of the
  // inner one, before the next row starts. Repeated commands share a line because each keeps its
  // place in the script.
  EXPECT_EQ(got, (std::vector<std::pair<int, std::string>>{{2, "call Game.Pause"},
                                                           {4, "expect text path:A \"Pause 1\""},
                                                           {4, "expect text path:A \"Pause 2\""},
                                                           {2, "call Game.Fail"},
                                                           {4, "expect text path:A \"Fail 1\""},
                                                           {4, "expect text path:A \"Fail 2\""},
                                                           {8, "expect text path:Saloon \"2\""},
                                                           {9, "frames 1"},
                                                           {8, "expect text path:Coupe \"3\""},
                                                           {9, "wait 1"}}));
}

// A block: its lines written out where a do names it, each keeping the line it was written on,
// with the values of the tables around the do put in; the name may be one of them.
TEST(ScriptParser, WritesABlockOutWhereDoNamesIt) {
  const CommandTable table;
  Script script;
  ParseError error;
  ASSERT_TRUE(
      parse_script("block drive1\n"
                   "  input throttle 1\n"
                   "end\n"
                   "block drive2\n"
                   "  input brake 1\n"
                   "  for s in 1 2\n"
                   "    wait $s\n"
                   "  end\n"
                   "  expect text path:A \"$LEVEL\"\n"
                   "end\n"
                   "for LEVEL in 1 2\n"
                   "  call Game.Start$LEVEL\n"
                   "  do drive$LEVEL\n"
                   "  frames 1\n"
                   "end\n"
                   "do drive1\n",
                   table, {}, script, error))
      << error.what;
  std::vector<std::pair<int, std::string>> got;
  for (const Command& c : script.commands) got.emplace_back(c.line, c.text);
  // With LEVEL = 1 the do names drive1, one command; with LEVEL = 2 it names drive2, whose own
  // table gives two waits before the expectation with "2" in it. The last entry comes from the do
  // after the table.
  EXPECT_EQ(got, (std::vector<std::pair<int, std::string>>{{12, "call Game.Start1"},
                                                           {2, "input throttle 1"},
                                                           {14, "frames 1"},
                                                           {12, "call Game.Start2"},
                                                           {5, "input brake 1"},
                                                           {7, "wait 1"},
                                                           {7, "wait 2"},
                                                           {9, "expect text path:A \"2\""},
                                                           {14, "frames 1"},
                                                           {2, "input throttle 1"}}));
}

// The copies are joined with nothing between them, so text meant as lines must bring its own
// newline.
std::string repeated(std::string_view text, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += text;
  return out;
}

// Tables `depth` deep, each of `rows` rows, around one command (or none).
std::string nested_tables(int depth, int rows, std::string_view command = "frames 0\n") {
  // Every table gets the same values, 0 to rows - 1, so the command is written out rows to the
  // power of depth times: depth 8 with 10 rows makes 10^8. The names v0, v1 and so on keep the
  // tables apart.
  std::string values;
  for (int r = 0; r < rows; ++r) values += " " + std::to_string(r);
  std::string text;
  for (int d = 0; d < depth; ++d) text += "for v" + std::to_string(d) + " in" + values + "\n";
  return text + std::string(command) + repeated("end\n", depth);
}

// Each table's value is the name of the table around it `times` over, the outermost's
// `times` x: a line that grows `times`-fold a table from a few bytes.
std::string growing_tables(int depth, std::size_t times) {
  // Each level multiplies the length by `times`, so the last value is times to the power of depth
  // + 1 bytes long: depth 4 with 100 gives 10^10, depth 3 with 10 gives 10^4. There are depth + 1
  // tables, which is also the number of ends.
  std::string text = "for v0 in " + repeated("x", times) + "\n";
  for (int d = 1; d <= depth; ++d) {
    text +=
        "for v" + std::to_string(d) + " in " + repeated("$v" + std::to_string(d - 1), times) + "\n";
  }
  return text + "expect log \"$v" + std::to_string(depth) + "\"\n" + repeated("end\n", depth + 1);
}

struct LimitCase {
  std::string name;
  std::string script;
  TableLimits limits;
  int line;           // 0: the script reads, into `commands` commands
  std::string error;  // else what stops it there
  std::size_t commands = 0;
};

// Tables that would nest past the parser's stack or write out more than memory holds stop
// at one line, before they are written out; up to the limits a script reads as ever.
TEST(ScriptParser, StopsTablesPastTheirLimitsAtOneLine) {
  const std::string past = "written out with its tables' rows, the script runs past ";
  const TableLimits run;  // a script run's
  const std::vector<LimitCase> cases = {
      {"20000 tables nested",
       repeated("for a in 1\n", 20000) + "frames 0\n" + repeated("end\n", 20000), run, 65,
       "tables nest 64 deep at most, and this for is one deeper"},
      {"20000 tables nested, no end", repeated("for a in 1\n", 20000), run, 65,
       "tables nest 64 deep at most, and this for is one deeper"},
      {"64 tables nested", nested_tables(64, 1), run, 0, "", 1},
      {"8 tables of 10 rows: 10^8 lines", nested_tables(8, 10), run, 2,
       past + "1000000 lines here (1000000 at most)"},
      // Rows that write out nothing are not gone through one by one (which would take days).
      {"12 tables of 10 rows around nothing: 10^12 rows, no line", nested_tables(12, 10, ""), run,
       0, "", 0},
      {"a line of 10^10 bytes", growing_tables(4, 100), run, 6,
       past + "64 MiB here (64 MiB at most)"},
      {"a line of 10^4 bytes", growing_tables(3, 10), run, 0, "", 1},
      // At the limits and one past them.
      {"2 tables nested of 2", nested_tables(2, 1), {.depth = 2}, 0, "", 1},
      {"3 tables nested of 2",
       nested_tables(3, 1),
       {.depth = 2},
       3,
       "tables nest 2 deep at most, and this for is one deeper"},
      {"6 lines of 6", "for a in 1 2 3\nwait 1\nwait 2\nend\n", {.lines = 6}, 0, "", 6},
      {"7 lines of 6",
       "for a in 1 2 3\nwait 1\nwait 2\nend\nwait 3\n",
       {.lines = 6},
       5,
       past + "6 lines here (6 at most)"},
      {"a table of 2 rows of 3 lines, of 5",
       "for a in 1 2\nfor b in 1 2 3\nwait $b\nend\nend\n",
       {.lines = 5},
       1,
       past + "5 lines here (5 at most)"},
      {"a table after 3 lines, of 5",
       "wait 1\nwait 2\nwait 3\nfor b in 1 2 3\nwait $b\nend\n",
       {.lines = 5},
       4,
       past + "5 lines here (5 at most)"},
      {"12 bytes of 12", "wait 1\nwait 2\n", {.bytes = 12}, 0, "", 2},
      {"13 bytes of 12",
       "wait 1\nwait 22\n",
       {.bytes = 12},
       2,
       past + "12 bytes here (12 bytes at most)"},
      {"values put in, 12 bytes of 12", "for a in 1 2\nwait $a\nend\n", {.bytes = 12}, 0, "", 2},
      {"values put in, 14 bytes of 12",
       "for a in 11 22\nwait $a\nend\n",
       {.bytes = 12},
       2,
       past + "12 bytes here (12 bytes at most)"},
      // "wait $a$b" is gone through for $a, then "wait 1$b" for $b: 9 + 2 + 8 + 2 bytes.
      {"names looked for, 21 bytes of 21",
       "for a b in 1 2\nwait $a$b\nend\n",
       {.scanned = 21},
       0,
       "",
       1},
      {"names looked for, 21 bytes of 20",
       "for a b in 1 2\nwait $a$b\nend\n",
       {.scanned = 20},
       2,
       "putting in its tables' values, the script goes through more than 20 bytes of text here "
       "(20 bytes at most)"},
      // A do counts as its block; one whose name holds a $ as the longest block above it.
      {"a block done 3 times, 6 lines of 6",
       "block b\nwait 1\nwait 2\nend\nfor a in 1 2 3\ndo b\nend\n",
       {.lines = 6},
       0,
       "",
       6},
      {"a block done 3 times, 6 lines of 5",
       "block b\nwait 1\nwait 2\nend\nfor a in 1 2 3\ndo b\nend\n",
       {.lines = 5},
       5,
       "written out with its tables' rows, the script runs past 5 lines here (5 at most)",
       0},
      {"a block named by a row counts as the longest",
       "block b1\nwait 1\nend\nblock b2\nwait 1\nwait 2\nwait 3\nend\nfor a in 1 1\ndo b$a\n"
       "end\n",
       {.lines = 5},
       9,
       "written out with its tables' rows, the script runs past 5 lines here (5 at most)",
       0},
      {"a line without $, none looked for",
       "for a b in 1 2 3 4\nwait 1\nend\n",
       {.scanned = 0},
       0,
       "",
       2},
  };
  const CommandTable table;
  for (const auto& c : cases) {
    Script script;
    ParseError error;
    EXPECT_EQ(parse_script(c.script, table, {.limits = c.limits}, script, error), c.line == 0)
        << c.name << ": " << error.what;
    EXPECT_EQ(error.line, c.line) << c.name;
    EXPECT_EQ(error.what, c.error) << c.name;
    // A refused script must leave no commands behind; the failing cases rely on the default of 0
    // here.
    EXPECT_EQ(script.commands.size(), c.commands) << c.name;
  }
}

TEST(ScriptParser, LongestCommandNameWins) {
  const CommandTable table;
  std::vector<Word> words;
  std::string error;
  // "wait" is a command as well and matches the same first word, so the longer name has to be
  // tried or preferred; otherwise "until" would be read as a number of seconds.
  ASSERT_TRUE(split_words("wait until scene 1 within 2", words, error));
  EXPECT_EQ(table.match(words)->name, "wait until");
  ASSERT_TRUE(split_words("expect store absent coins", words, error));
  EXPECT_EQ(table.match(words)->name, "expect store absent");
  // With no "until" after it, the shorter name is the one that matches.
  ASSERT_TRUE(split_words("wait 2", words, error));
  EXPECT_EQ(table.match(words)->name, "wait");
}

// A word and what it should be read as; `number` is looked at for ints and floats only and stays 0
// for the rest.
struct LiteralCase {
  Word word;
  Literal::Kind kind;
  double number;
};

TEST(Literal, ReadsDecimalNumbersBoolsAndWords) {
  using K = Literal::Kind;
  // Quoting decides before the look of the word does, so "3" in quotes is a string. A sign, a
  // leading point and a trailing point are accepted, but exponents and hexadecimal aren't, and
  // such text stays a word. 3000000000 is above 2147483647, the largest 32-bit int, and becomes a
  // float rather than wrapping round.
  const std::vector<LiteralCase> cases = {
      {{"3", false}, K::kInt, 3},
      {{"-12", false}, K::kInt, -12},
      {{"+4", false}, K::kInt, 4},
      {{"0.5", false}, K::kFloat, 0.5},
      {{".25", false}, K::kFloat, 0.25},
      {{"-2.", false}, K::kFloat, -2},
      {{"3000000000", false}, K::kFloat, 3e9},  // too large for an int
      {{"true", false}, K::kBool, 0},
      {{"3", true}, K::kString, 0},
      {{"1e5", false}, K::kWord, 0},
      {{"level3", false}, K::kWord, 0},
      {{"-", false}, K::kWord, 0},
      {{"0x10", false}, K::kWord, 0},
  };
  for (const auto& c : cases) {
    const Literal l = read_literal(c.word);
    EXPECT_EQ(l.kind, c.kind) << c.word.text;
    if (c.kind == K::kInt || c.kind == K::kFloat) {
      // `number` is filled for ints too, so code that wants a float can use it whichever of the
      // two kinds was written.
      EXPECT_DOUBLE_EQ(l.number, c.number) << c.word.text;
    }
  }
}

TEST(Literal, PicksTheArgumentKindTheOperationTakes) {
  // The result lists the arguments worth trying, best first; an empty list means that the literal
  // fits none of the kinds the operation takes.
  const Literal three = read_literal({"3", false});
  EXPECT_EQ(op_args_for(three, {ArgKind::kInt}), std::vector<OpArg>{3});
  EXPECT_EQ(op_args_for(three, {ArgKind::kFloat}), std::vector<OpArg>{3.0f});
  // An unquoted number may also go to an operation that takes a string, as the text that was
  // written.
  EXPECT_EQ(op_args_for(three, {ArgKind::kString}), std::vector<OpArg>{std::string("3")});
  // Both overloads: the literal's own kind first.
  EXPECT_EQ(op_args_for(three, {ArgKind::kFloat, ArgKind::kInt}), (std::vector<OpArg>{3, 3.0f}));
  // A fraction isn't cut down to an int, and a quoted word isn't taken for a bool: both give no
  // argument at all.
  EXPECT_TRUE(op_args_for(read_literal({"0.5", false}), {ArgKind::kInt}).empty());
  EXPECT_TRUE(op_args_for(read_literal({"x", true}), {ArgKind::kBool}).empty());
  // A default Literal stands for an argument left out. It fits an operation without one, giving a
  // single empty OpArg, which is different from the empty list of the next check, where an int was
  // needed.
  EXPECT_EQ(op_args_for(Literal{}, {ArgKind::kNone}), std::vector<OpArg>{OpArg{}});
  EXPECT_TRUE(op_args_for(Literal{}, {ArgKind::kInt}).empty());
}

}  // namespace
}  // namespace lp::test
