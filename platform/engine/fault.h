// Faults: what a game operation meets when the scene is not as it expects.
//
// A missing object, an index outside an array or a field the scene left unset
// raise a Fault. The engine catches it around every engine step, operation,
// delayed call and sequence step, ends only that one, logs one error line
// naming the component and the fault, and carries on; earlier steps stay in
// effect. Programmer errors (broken engine invariants) assert instead.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace lp {

class Fault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] inline void raise_fault(const std::string& what) {
  throw Fault(what);
}

// Checked element access: a fault, not undefined behaviour, for a bad index.
template <class Vec>
decltype(auto) at(Vec& v, long long index) {
  if (index < 0 || static_cast<std::size_t>(index) >= v.size()) {
    raise_fault("index " + std::to_string(index) + " outside 0.." +
                std::to_string(static_cast<long long>(v.size()) - 1));
  }
  return v[static_cast<std::size_t>(index)];
}

}  // namespace lp
