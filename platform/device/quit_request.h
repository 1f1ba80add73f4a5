// QuitRequest: the game asking the app to end, as the quit confirmation
// does. A World service; the session reads it and stops after the frame.
#pragma once

namespace lp {

class QuitRequest {
 public:
  void request() { requested_ = true; }
  bool requested() const { return requested_; }

 private:
  bool requested_ = false;
};

}  // namespace lp
