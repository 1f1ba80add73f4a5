/*
 * Creates the simulated consent SDK and translates its setting text. The status takes its own
 * path: install needs it before UserConsent exists, because the constructor takes it, while a
 * running game changes it through set_status(). The other settings are written into the simulation
 * object that UserConsent exposes, by the same function in both cases.
 */
#include "platform/sdk/consent/consent_sdk.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <optional>

#include "platform/engine/world.h"
#include "platform/sdk/consent/consent_settings.h"
#include "platform/sdk/consent/src/consent_system.h"
#include "platform/sdk/consent/user_consent.h"

namespace lp {

namespace {

constexpr Setting kAll[] = {kConsentStatus, kConsentUpdate, kConsentForm, kConsentLatency};

void bad(Log& log, std::string_view key, std::string_view expected, std::string_view value) {
  log.error(std::string(key) + ": expected " + std::string(expected) + ", got \"" +
            std::string(value) + "\"");
}

// Logs a bad word and returns nothing, so each caller simply keeps the status it has.
std::optional<ConsentStatus> status_value(std::string_view value, Log& log) {
  auto status = parse_consent_status(value);
  if (!status) bad(log, kConsentStatus.key, "unknown, required, notrequired or obtained", value);
  return status;
}

// Everything but the status, which install and a running game treat apart.
void apply_simulation(UserConsent& consent, std::string_view key, std::string_view value,
                      Log& log) {
  // A reference, so the assignments below change the consent object itself.
  ConsentSimulation& sim = consent.simulation();
  if (key == kConsentUpdate.key) {
    if (value == "ok" || value == "error") {
      // Only the two valid words get this far, so false here means "error".
      sim.update_ok = value == "ok";
    } else {
      bad(log, key, "ok or error", value);
    }
  } else if (key == kConsentForm.key) {
    if (auto answer = parse_form_answer(value)) {
      sim.form = *answer;
    } else {
      bad(log, key, "accept, dismiss, error, withdraw or ask", value);
    }
  } else if (key == kConsentLatency.key) {
    double s = 0.0;
    auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), s);
    // The whole text must be a number: "0.5s" stops at the "s" and is refused, as are "inf" and
    // "-1".
    if (ec != std::errc() || ptr != value.data() + value.size() || !std::isfinite(s) || s < 0.0) {
      bad(log, key, "seconds (0 or more)", value);
      return;
    }
    sim.latency = to_ticks(s);
  }
}

}  // namespace

std::span<const Setting> consent_settings() {
  return kAll;
}

bool is_consent_setting(std::string_view key) {
  return key == kConsentStatus.key || key == kConsentUpdate.key || key == kConsentForm.key ||
         key == kConsentLatency.key;
}

void install_consent_sdk(World& world, const std::map<std::string, std::string>& settings,
                         const std::filesystem::path& data_dir) {
  // Matches the default word declared in kConsentStatus; change the two together.
  ConsentStatus first = ConsentStatus::kNotRequired;
  if (auto it = settings.find(std::string(kConsentStatus.key)); it != settings.end()) {
    if (auto status = status_value(it->second, world.log())) first = *status;
  }
  auto consent = std::make_shared<UserConsent>(
      [&world] { return world.time().since_start_real; }, world.log(),
      data_dir.empty() ? std::filesystem::path() : data_dir / "consent.txt", first);
  for (const auto& [key, value] : settings) {
    // The status key passes this test too, but apply_simulation() has no branch for it, so it is
    // neither applied twice nor reported twice.
    if (is_consent_setting(key)) apply_simulation(*consent, key, value, world.log());
  }
  world.add_service(consent);
  world.add_system(std::make_unique<ConsentSystem>(consent));
}

void apply_consent_setting(World& world, std::string_view key, std::string_view value) {
  auto* consent = world.find_service<UserConsent>();
  if (!consent) return;
  // Handled before apply_simulation(), which would drop this key without a word.
  if (key == kConsentStatus.key) {
    if (auto status = status_value(value, world.log())) consent->set_status(*status);
    return;
  }
  apply_simulation(*consent, key, value, world.log());
}

}  // namespace lp
