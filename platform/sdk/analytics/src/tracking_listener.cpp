/*
 * Turns a tracking status into its word and back; parsing compares with the words that naming
 * returns, so the two cannot drift apart.
 */
#include "platform/sdk/analytics/tracking_listener.h"

namespace lp {

std::string_view tracking_status_name(TrackingStatus status) {
  switch (status) {
    case TrackingStatus::kNotDetermined:
      return "notdetermined";
    case TrackingStatus::kRestricted:
      return "restricted";
    case TrackingStatus::kDenied:
      return "denied";
    case TrackingStatus::kAuthorized:
      return "authorized";
  }
  return "notdetermined";
}

std::optional<TrackingStatus> parse_tracking_status(std::string_view name) {
  // A status added to the enum must be listed here too, or its word will not parse.
  for (auto s : {TrackingStatus::kNotDetermined, TrackingStatus::kRestricted,
                 TrackingStatus::kDenied, TrackingStatus::kAuthorized}) {
    if (name == tracking_status_name(s)) return s;
  }
  return std::nullopt;
}

}  // namespace lp
