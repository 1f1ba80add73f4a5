/*
 * Gives a dependency status its readable name, or its number when it has none.
 */
#include "platform/sdk/analytics/dependency_status.h"

namespace lp {

std::string dependency_status_name(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::kAvailable:
      return "Available";
    case DependencyStatus::kDisabled:
      return "Disabled";
    case DependencyStatus::kInvalid:
      return "Invalid";
    case DependencyStatus::kMissing:
      return "Missing";
    case DependencyStatus::kNoPermission:
      return "NoPermission";
    case DependencyStatus::kUpdateRequired:
      return "UpdateRequired";
    case DependencyStatus::kUpdating:
      return "Updating";
    case DependencyStatus::kOther:
      return "Other";
  }
  // Reached only by a value without a case, such as 42, which gives "Status(42)". A new enumerator
  // needs its own case to get a name.
  return "Status(" + std::to_string(static_cast<int>(status)) + ")";
}

}  // namespace lp
