// The figures of the benchmark suite, each group adding its rows to the table.
#pragma once

#include <string>
#include <vector>

#include "bench/suite/suite_table.h"

namespace lplate::bench {

// Every level of both modes driven by the autopilot through the real session,
// and a level left to its 180 s countdown: game seconds per wall second.
void add_level_figures(SuiteTable& table);
// The golden runs (tests/golden under `root`) played back headless: game seconds per CPU
// second of the playback, and a failed row for any that drifted.
void add_replay_figures(SuiteTable& table, const std::string& root);
// One engine frame with 100, 1,000 and 10,000 components and sequences, each
// sequence resumed every frame.
void add_engine_figures(SuiteTable& table);
// The progress store against a whole-file rewrite of all keys on each write.
void add_store_figures(SuiteTable& table);
// Each parking car's top speeds and its roll to a stop with the throttle let go.
void add_handling_figures(SuiteTable& table);
// Session construction to the first frame of the main menu, headless.
void add_startup_figures(SuiteTable& table);
// The game binary `game` run as a process of its own: start-up from exec, the
// idle main menu, frame times and peak memory (see process_figures.cpp),
// beside the floor program `floor` (bench/desktop/floor_window) where given;
// `root` is the source tree, for the level script.
void add_process_figures(SuiteTable& table, const std::string& game, const std::string& floor,
                         const std::string& root);

// Median and 99th percentile of a set of samples (sorted in place).
struct Spread {
  double median = 0.0;
  double p99 = 0.0;
};
Spread spread(std::vector<double>& samples);

}  // namespace lplate::bench
