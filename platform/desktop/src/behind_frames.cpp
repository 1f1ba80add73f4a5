#include "platform/desktop/src/behind_frames.h"

#include <sys/resource.h>
#include <unistd.h>

namespace lp {

void run_behind_frames() {
  // Linux keeps the nice value per thread. Failing leaves the thread as it was: no harm.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kBehindFramesNice);
}

}  // namespace lp
