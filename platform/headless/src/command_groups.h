// The command groups of the language, one source file each. A group is a
// function returning its table entries; CommandTable gathers them all. A new
// group adds a file, a function here and one line in command_table.cpp.
#pragma once

#include <vector>

#include "platform/headless/src/command.h"

namespace lp {

std::vector<CommandSpec> time_commands();         // wait, frames, wait until
std::vector<CommandSpec> player_commands();       // press, call, slider
std::vector<CommandSpec> state_commands();        // restart, set store/field, log clear
std::vector<CommandSpec> expectation_commands();  // expect ...
std::vector<CommandSpec> vehicle_commands();      // input, place car at, autopilot, expect scheme
std::vector<CommandSpec> media_commands();        // expect volume, playing, tween
std::vector<CommandSpec> link_commands();         // expect opened
std::vector<CommandSpec> device_commands();       // device ram/platform/clock, expect vibrations
std::vector<CommandSpec> effect_commands();       // expect particles, texoffset, trigger
std::vector<CommandSpec> analytics_commands();    // analytics ..., expect analytics
std::vector<CommandSpec> ads_commands();          // ads, ad, consent, app, expect banner ...
std::vector<CommandSpec> view_commands();         // expect inview, textclear
std::vector<CommandSpec> window_commands();       // screenshot
std::vector<CommandSpec> record_commands();       // expect records, expect record
std::vector<CommandSpec> input_commands();        // key, button, expect binding
std::vector<CommandSpec> contrast_commands();     // contrast

// The table entry for an expectation ("expect " + name).
CommandSpec expectation(std::string name, std::string shape, CheckFn check);

// `log clear` forgets the recorded analytics too.
void clear_analytics_records(RunContext& ctx);

}  // namespace lp
