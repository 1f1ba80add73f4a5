// UserConsent: the simulated consent SDK, a World service
// (install_consent_sdk in consent_sdk.h). Main thread only.
//
// It holds the player's consent status and keeps it between runs in one
// small file of the data directory. An information update (after the
// latency) settles an unknown status: the simulated player lives in a
// region that asks for consent, so it becomes required, unless the debug
// geography says otherwise. The consent form is shown only while consent is
// required; the privacy options form only in a consent region (status
// required or obtained). A form stays on screen until the player answers:
// accepting gives consent, withdrawing takes it back (required), dismissing
// leaves the status as it was. The simulation answers for the player after
// the latency unless it is told to leave the form to the player
// (FormAnswer::kAsk).
//
// Every answer runs on the main thread in step(), once; one raised meanwhile
// waits for the next step.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "platform/engine/time.h"
#include "platform/sdk/consent/consent_types.h"
#include "platform/sdk/timed_queue.h"

namespace lp {

class Log;

struct ConsentSimulation {
  bool update_ok = true;                  // information updates succeed
  FormAnswer form = FormAnswer::kAccept;  // what the player does with the next form
  Ticks latency = kTicksPerSecond / 2;    // real time an answer takes
};

class UserConsent {
 public:
  using Clock = std::function<Ticks()>;                // the session's real time
  using Done = std::function<void(const FormError*)>;  // nullptr: no error

  // `file` keeps the status between runs (empty: memory only). A file that
  // cannot be read or holds no status is one error line; the status then
  // starts from `first_status`.
  UserConsent(Clock clock, Log& log, std::filesystem::path file,
              ConsentStatus first_status = ConsentStatus::kNotRequired);

  // --- the app's calls
  ConsentStatus consent_status() const { return status_; }
  // Consent obtained or not required.
  bool can_request_ads() const;
  void request_consent_info_update(const ConsentRequestParameters& parameters, Done done);
  void load_and_show_consent_form_if_required(Done done);
  void show_privacy_options_form(Done done);
  // Forgets the status (unknown), as after reinstalling the app.
  void reset();
  // The parameters of the last information update, if any.
  const std::optional<ConsentRequestParameters>& last_parameters() const { return parameters_; }

  // --- the player's and the simulation's side
  ConsentSimulation& simulation() { return sim_; }
  // Sets the status the player holds now, and keeps it.
  void set_status(ConsentStatus status);
  // Whether the status came from the file (a player who has run the game before).
  bool status_was_stored() const { return stored_; }
  std::optional<ConsentForm> form_on_screen() const;
  // The player's answer to the form on screen; false if there is none (or
  // it was answered already).
  bool answer_form(FormAnswer answer);
  // Raises what is due by now (the System calls it once a frame).
  void step();

 private:
  struct Pending {
    ConsentForm kind;
    Done done;
    std::uint64_t id;
    bool answered = false;  // by the player; the app hears it in the next step
  };
  void post(Ticks due, std::function<void()> fn);
  void open_form(ConsentForm kind, Done done);
  // The form leaves the screen with the player's answer; the app hears it now.
  void finish_form(FormAnswer answer);
  void store();

  Clock clock_;
  Log& log_;
  std::filesystem::path file_;
  ConsentStatus status_;
  bool stored_ = false;
  ConsentSimulation sim_;
  std::optional<ConsentRequestParameters> parameters_;
  std::optional<Pending> form_;
  std::uint64_t next_form_ = 1;
  TimedQueue queue_;
};

}  // namespace lp
