// The second analytics SDK's tracking-authorisation answer and the listener
// that receives it: one callback per outcome, on the main thread.
#pragma once

#include <optional>
#include <string_view>

namespace lp {

enum class TrackingStatus { kNotDetermined, kRestricted, kDenied, kAuthorized };

// "notdetermined", "restricted", "denied", "authorized".
std::string_view tracking_status_name(TrackingStatus status);
std::optional<TrackingStatus> parse_tracking_status(std::string_view name);

class TrackingListener {
 public:
  virtual ~TrackingListener() = default;
  virtual void tracking_not_determined() = 0;
  virtual void tracking_restricted() = 0;
  virtual void tracking_denied() = 0;
  virtual void tracking_authorized() = 0;
};

}  // namespace lp
