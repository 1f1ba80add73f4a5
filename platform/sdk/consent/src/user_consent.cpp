/*
 * Keeps one consent status in memory and, given a path, in a file, and answers the app's requests
 * through callbacks that step() runs later. A request either queues its answer straight away or
 * opens a form, whose Pending record holds the app's callback until finish_form() applies the
 * answer. At most one form is held at a time. Queued lambdas capture this, so the object must not
 * move while some are waiting.
 */
#include "platform/sdk/consent/user_consent.h"

#include <exception>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "platform/engine/log.h"

namespace lp {

namespace {

// Runs a copy of an app callback, so that one that drops itself still ends well.
void raise(const UserConsent::Done& done, const FormError* error) {
  if (!done) return;
  UserConsent::Done copy = done;
  copy(error);
}

// Removes the newline store() writes, since parsing needs the bare word: "required\n" becomes
// "required". Blank text becomes empty, which names no status.
std::string trimmed(std::string s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

}  // namespace

UserConsent::UserConsent(Clock clock, Log& log, std::filesystem::path file,
                         ConsentStatus first_status)
    : clock_(std::move(clock)), log_(log), file_(std::move(file)), status_(first_status) {
  if (file_.empty()) return;
  std::error_code ec;
  // A missing file is no error: the first status stands and stored_ stays false, so the first
  // successful update writes the file.
  if (!std::filesystem::exists(file_, ec)) return;
  std::ifstream in(file_);
  const std::string text(std::istreambuf_iterator<char>(in), {});
  if (!in && !in.eof()) {
    log_.error("consent: cannot read " + file_.string() + "; starting from " +
               std::string(consent_status_name(status_)));
    return;
  }
  if (auto status = parse_consent_status(trimmed(text))) {
    status_ = *status;
    stored_ = true;
    return;
  }
  log_.error("consent: " + file_.string() + " holds no consent status; starting from " +
             std::string(consent_status_name(status_)));
}

bool UserConsent::can_request_ads() const {
  return status_ == ConsentStatus::kObtained || status_ == ConsentStatus::kNotRequired;
}

void UserConsent::post(Ticks due, std::function<void()> fn) {
  queue_.post(due, std::move(fn));
}

void UserConsent::request_consent_info_update(const ConsentRequestParameters& parameters,
                                              Done done) {
  parameters_ = parameters;
  const DebugGeography geography =
      parameters.debug_settings ? parameters.debug_settings->geography : DebugGeography::kDisabled;
  // The geography is fixed at the call, but sim_ and status_ are read when the answer falls due,
  // so changes made during the latency count.
  post(clock_() + sim_.latency, [this, geography, done = std::move(done)] {
    if (!sim_.update_ok) {
      const FormError error{FormError::kNetworkError,
                            "Consent information update failed: the network is unreachable."};
      raise(done, &error);
      return;
    }
    ConsentStatus next = status_;
    // With kEea, unknown and not required both become required while obtained survives; kNotEea
    // overrides even obtained. Otherwise only unknown changes.
    if (geography == DebugGeography::kEea && status_ != ConsentStatus::kObtained) {
      next = ConsentStatus::kRequired;
    } else if (geography == DebugGeography::kNotEea) {
      next = ConsentStatus::kNotRequired;
    } else if (status_ == ConsentStatus::kUnknown) {
      next = ConsentStatus::kRequired;
    }
    // A status that was never stored is written even when unchanged, so the next run finds it.
    if (next != status_ || !stored_) set_status(next);
    raise(done, nullptr);
  });
}

void UserConsent::load_and_show_consent_form_if_required(Done done) {
  if (status_ == ConsentStatus::kUnknown) {
    // Queued although the outcome is known, so that done never runs inside the app's own call.
    post(clock_(), [done = std::move(done)] {
      const FormError error{FormError::kNotUpToDate,
                            "The consent information is not up to date; update it first."};
      raise(done, &error);
    });
    return;
  }
  if (status_ != ConsentStatus::kRequired) {
    post(clock_(), [done = std::move(done)] { raise(done, nullptr); });
    return;
  }
  open_form(ConsentForm::kConsent, std::move(done));
}

void UserConsent::show_privacy_options_form(Done done) {
  if (status_ != ConsentStatus::kRequired && status_ != ConsentStatus::kObtained) {
    post(clock_(), [done = std::move(done)] {
      const FormError error{FormError::kNotRequired, "Privacy options are not required."};
      raise(done, &error);
    });
    return;
  }
  open_form(ConsentForm::kPrivacyOptions, std::move(done));
}

void UserConsent::open_form(ConsentForm kind, Done done) {
  if (form_) {
    post(clock_(), [done = std::move(done)] {
      const FormError error{FormError::kFormShowing, "A consent form is already on screen."};
      raise(done, &error);
    });
    return;
  }
  // A fresh id stops an old timer from answering a newer form: form 1 may be answered by hand and
  // form 2 opened before form 1's timer falls due.
  const std::uint64_t id = next_form_++;
  form_ = Pending{kind, std::move(done), id};
  if (sim_.form == FormAnswer::kAsk) return;
  post(clock_() + sim_.latency, [this, id] {
    // The player answers as the simulation says, unless the form was
    // answered by hand meanwhile.
    if (form_ && form_->id == id && !form_->answered && sim_.form != FormAnswer::kAsk) {
      // Uses the setting as it is now, not as it was when the form opened; had it become kAsk, the
      // form would keep waiting for answer_form().
      finish_form(sim_.form);
    }
  });
}

bool UserConsent::answer_form(FormAnswer answer) {
  if (!form_ || form_->answered || answer == FormAnswer::kAsk) return false;
  // The player's tap comes between frames; the app hears of it on the main
  // thread in the next step.
  post(clock_(), [this, id = form_->id, answer] {
    if (form_ && form_->id == id) finish_form(answer);
  });
  // The form now counts as off screen and takes no second answer, yet form_ stays filled until the
  // next step, so open_form() still refuses another.
  form_->answered = true;
  return true;
}

void UserConsent::finish_form(FormAnswer answer) {
  Pending form = std::move(*form_);
  // Cleared before the callback runs, so that done can open the next form without being told one
  // is already showing.
  form_.reset();
  // The status changes before done is called, so the app reads the new one there. Dismissing and
  // errors leave it alone.
  if (answer == FormAnswer::kAccept) set_status(ConsentStatus::kObtained);
  if (answer == FormAnswer::kWithdraw) set_status(ConsentStatus::kRequired);
  if (answer == FormAnswer::kError) {
    const FormError error{FormError::kInternalError, "The consent form could not be shown."};
    raise(form.done, &error);
  } else {
    raise(form.done, nullptr);
  }
}

std::optional<ConsentForm> UserConsent::form_on_screen() const {
  if (!form_ || form_->answered) return std::nullopt;
  return form_->kind;
}

void UserConsent::reset() {
  set_status(ConsentStatus::kUnknown);
}

void UserConsent::set_status(ConsentStatus status) {
  status_ = status;
  stored_ = true;
  store();
}

void UserConsent::store() {
  if (file_.empty()) return;
  // Written aside and renamed over the old file, so that a crash never
  // leaves half a status behind.
  const std::filesystem::path temp = file_.string() + ".new";
  {
    std::ofstream out(temp, std::ios::trunc);
    out << consent_status_name(status_) << '\n';
    out.flush();
    // The flush above brings a failed write to light here, before the rename could replace the
    // good file with a partial one.
    if (!out) {
      log_.error("consent: cannot write " + temp.string() + "; the status is kept for this run");
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, file_, ec);
  if (ec) {
    log_.error("consent: cannot replace " + file_.string() + ": " + ec.message() +
               "; the status is kept for this run");
  }
}

void UserConsent::step() {
  queue_.run_due(clock_(), log_, "consent");
}

}  // namespace lp
