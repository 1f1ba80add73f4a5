/*
 * Sits between SQLite and the system's VFS. SQLite opens a file through x_open, which puts our
 * handle and the real one into one block, and from then on each file call finds the real handle
 * there and goes on to it. Open, delete, write, sync and lock calls first ask next(), which counts
 * them under one mutex and answers with the armed fault when its turn has come. Writes are also
 * charged against an optional budget of free bytes, which truncating and deleting refill.
 */
#include "tests/unit/store/fault_vfs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cassert>

namespace lp::test {

// Our handle, with the real file's handle right behind it in the same block.
struct FaultVfs::File {
  // Must stay the first member: SQLite knows the handle only as an sqlite3_file pointer, and the
  // casts in both directions rely on the two addresses being the same.
  sqlite3_file base;
  FaultVfs* owner;
  sqlite3_file* real;
};

namespace {

sqlite3_file* real_of(sqlite3_file* file) {
  return reinterpret_cast<FaultVfs::File*>(file)->real;
}

// The real file's own table. Its methods must be given real_of(file), never `file`, because they
// read private fields laid out behind their own base.
const sqlite3_io_methods* methods_of(sqlite3_file* file) {
  return real_of(file)->pMethods;
}

int x_close(sqlite3_file* file) {
  return methods_of(file)->xClose(real_of(file));
}
int x_read(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
  return methods_of(file)->xRead(real_of(file), out, amount, offset);
}
int x_file_size(sqlite3_file* file, sqlite3_int64* size) {
  return methods_of(file)->xFileSize(real_of(file), size);
}
int x_unlock(sqlite3_file* file, int level) {
  return methods_of(file)->xUnlock(real_of(file), level);
}
int x_check_reserved_lock(sqlite3_file* file, int* out) {
  return methods_of(file)->xCheckReservedLock(real_of(file), out);
}
int x_file_control(sqlite3_file* file, int op, void* arg) {
  return methods_of(file)->xFileControl(real_of(file), op, arg);
}
int x_sector_size(sqlite3_file* file) {
  return methods_of(file)->xSectorSize(real_of(file));
}
int x_device_characteristics(sqlite3_file* file) {
  return methods_of(file)->xDeviceCharacteristics(real_of(file));
}
int x_shm_map(sqlite3_file* file, int page, int size, int extend, void volatile** out) {
  return methods_of(file)->xShmMap(real_of(file), page, size, extend, out);
}
void x_shm_barrier(sqlite3_file* file) {
  methods_of(file)->xShmBarrier(real_of(file));
}
int x_shm_unmap(sqlite3_file* file, int delete_flag) {
  return methods_of(file)->xShmUnmap(real_of(file), delete_flag);
}
int x_fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
  return methods_of(file)->xFetch(real_of(file), offset, amount, out);
}
int x_unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
  return methods_of(file)->xUnfetch(real_of(file), offset, page);
}

// A size that cannot be read counts as 0, so x_write then charges the full offset plus amount
// against the free space.
long long file_size(sqlite3_file* real) {
  sqlite3_int64 size = 0;
  return real->pMethods->xFileSize(real, &size) == SQLITE_OK ? size : 0;
}

// The vfs methods that only pass on.
sqlite3_vfs* real_vfs(sqlite3_vfs* vfs) {
  // The result is also handed on as the first argument of each call, since the system's methods
  // expect their own object and not ours.
  return static_cast<FaultVfs*>(vfs->pAppData)->underlying();
}
int x_access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
  return real_vfs(vfs)->xAccess(real_vfs(vfs), name, flags, out);
}
int x_full_pathname(sqlite3_vfs* vfs, const char* name, int n, char* out) {
  return real_vfs(vfs)->xFullPathname(real_vfs(vfs), name, n, out);
}
void* x_dl_open(sqlite3_vfs* vfs, const char* name) {
  return real_vfs(vfs)->xDlOpen(real_vfs(vfs), name);
}
void x_dl_error(sqlite3_vfs* vfs, int n, char* out) {
  real_vfs(vfs)->xDlError(real_vfs(vfs), n, out);
}
void (*x_dl_sym(sqlite3_vfs* vfs, void* lib, const char* name))(void) {
  return real_vfs(vfs)->xDlSym(real_vfs(vfs), lib, name);
}
void x_dl_close(sqlite3_vfs* vfs, void* lib) {
  real_vfs(vfs)->xDlClose(real_vfs(vfs), lib);
}
int x_randomness(sqlite3_vfs* vfs, int n, char* out) {
  return real_vfs(vfs)->xRandomness(real_vfs(vfs), n, out);
}
int x_sleep(sqlite3_vfs* vfs, int us) {
  return real_vfs(vfs)->xSleep(real_vfs(vfs), us);
}
int x_current_time(sqlite3_vfs* vfs, double* out) {
  return real_vfs(vfs)->xCurrentTime(real_vfs(vfs), out);
}
int x_get_last_error(sqlite3_vfs* vfs, int n, char* out) {
  return real_vfs(vfs)->xGetLastError(real_vfs(vfs), n, out);
}
int x_current_time_int64(sqlite3_vfs* vfs, sqlite3_int64* out) {
  return real_vfs(vfs)->xCurrentTimeInt64(real_vfs(vfs), out);
}

}  // namespace

FaultVfs::FaultVfs() {
  real_ = sqlite3_vfs_find(nullptr);
  // Version 2 of the VFS interface is the one that added xCurrentTimeInt64, which is passed on
  // below.
  assert(real_ != nullptr && real_->iVersion >= 2);
  vfs_.iVersion = 2;
  // SQLite allocates this many bytes for each open file: our File first, then room for the
  // system's handle, which x_open places at ours + 1.
  vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
  vfs_.mxPathname = real_->mxPathname;
  vfs_.zName = "lp_fault";
  vfs_.pAppData = this;
  vfs_.xOpen = &FaultVfs::x_open;
  vfs_.xDelete = &FaultVfs::x_delete;
  vfs_.xAccess = x_access;
  vfs_.xFullPathname = x_full_pathname;
  vfs_.xDlOpen = x_dl_open;
  vfs_.xDlError = x_dl_error;
  vfs_.xDlSym = x_dl_sym;
  vfs_.xDlClose = x_dl_close;
  vfs_.xRandomness = x_randomness;
  vfs_.xSleep = x_sleep;
  vfs_.xCurrentTime = x_current_time;
  vfs_.xGetLastError = x_get_last_error;
  vfs_.xCurrentTimeInt64 = x_current_time_int64;
  // The 1 makes it the default, so connections opened without naming a VFS, the store's included,
  // come through here. SQLite keeps the pointer, so this object has to outlive them.
  sqlite3_vfs_register(&vfs_, 1);
}

FaultVfs::~FaultVfs() {
  sqlite3_vfs_unregister(&vfs_);
  // Registering a VFS that is already known just makes it the default again.
  sqlite3_vfs_register(real_, 1);
}

void FaultVfs::fail(FaultPoint point, int nth, int code, bool persist) {
  std::lock_guard lock(mutex_);
  // Also drops a free space limit, so limit_free_space() has to be called after fail() or
  // exit_at() if both are wanted.
  reset();
  point_ = point;
  nth_ = nth;
  code_ = code;
  persist_ = persist;
}

void FaultVfs::exit_at(FaultPoint point, int nth) {
  std::lock_guard lock(mutex_);
  reset();
  point_ = point;
  nth_ = nth;
  exit_ = true;
}

void FaultVfs::limit_free_space(long long bytes) {
  std::lock_guard lock(mutex_);
  // Leaves the armed fault, the call counts and the fault count as they are.
  free_bytes_ = bytes;
}

void FaultVfs::clear() {
  std::lock_guard lock(mutex_);
  reset();
}

void FaultVfs::reset() {
  calls_ = {};
  nth_ = 0;
  code_ = SQLITE_OK;
  persist_ = false;
  exit_ = false;
  free_bytes_ = -1;
  faults_ = 0;
}

int FaultVfs::next(FaultPoint point) {
  std::lock_guard lock(mutex_);
  // Counted even with nothing armed, because calls() reports it to tests that only want to know
  // whether the file was touched.
  const int n = ++calls_[static_cast<std::size_t>(point)];
  // With nth_ 3, calls 1 and 2 pass and call 3 fails; call 4 passes again unless persist_ is set.
  // Calls at other points never match, but they have been counted under their own point.
  if (nth_ == 0 || point != point_ || n < nth_ || (n > nth_ && !persist_)) return SQLITE_OK;
  if (exit_) _exit(9);  // as SIGKILL would: no destructor, no flush
  ++faults_;
  return code_;
}

bool FaultVfs::take_space(long long growth) {
  std::lock_guard lock(mutex_);
  // A write inside the present size gives a growth of 0 or less and costs nothing, so a full disk
  // still takes overwrites.
  if (free_bytes_ < 0 || growth <= 0) return true;
  // All or nothing: with 100 bytes free a growth of 60 leaves 40, and a second growth of 60 is
  // refused and leaves the 40 untouched.
  if (growth > free_bytes_) {
    ++faults_;
    return false;
  }
  free_bytes_ -= growth;
  return true;
}

void FaultVfs::give_space(long long bytes) {
  std::lock_guard lock(mutex_);
  // Without a limit the -1 must stay as it is; adding to it would turn "no limit" into a small
  // real one.
  if (free_bytes_ >= 0 && bytes > 0) free_bytes_ += bytes;
}

int FaultVfs::x_open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags,
                     int* out_flags) {
  FaultVfs& self = of(vfs);
  File* ours = reinterpret_cast<File*>(file);
  // SQLite closes a handle after a failed open only if its pMethods is set. Null from the start
  // means an injected fault leaves nothing to close.
  ours->base.pMethods = nullptr;
  ours->owner = &self;
  ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
  if (const int rc = self.next(FaultPoint::kOpen); rc != SQLITE_OK) return rc;
  const int rc = self.real_->xOpen(self.real_, name, ours->real, flags, out_flags);
  // The system opened nothing, so ours stays without methods too. If it did set them, even with an
  // error, ours are set below so that SQLite's xClose reaches the real handle.
  if (ours->real->pMethods == nullptr) return rc;
  static const sqlite3_io_methods kMethods = {
      3,
      x_close,
      x_read,
      &FaultVfs::x_write,
      &FaultVfs::x_truncate,
      &FaultVfs::x_sync,
      x_file_size,
      &FaultVfs::x_lock,
      x_unlock,
      x_check_reserved_lock,
      x_file_control,
      x_sector_size,
      x_device_characteristics,
      x_shm_map,
      &FaultVfs::x_shm_lock,
      x_shm_barrier,
      x_shm_unmap,
      x_fetch,
      x_unfetch,
  };
  // The table above claims version 3, with shared memory and xFetch, and passes those calls on
  // unchecked, so the real file has to offer them as well.
  assert(ours->real->pMethods->iVersion >= 3);
  ours->base.pMethods = &kMethods;
  return rc;
}

int FaultVfs::x_delete(sqlite3_vfs* vfs, const char* name, int sync_dir) {
  FaultVfs& self = of(vfs);
  if (const int rc = self.next(FaultPoint::kDelete); rc != SQLITE_OK) return rc;
  struct stat info {};
  // Taken before the delete, as the size is gone afterwards. A name that cannot be looked up frees
  // 0 bytes.
  const long long freed = ::stat(name, &info) == 0 ? info.st_size : 0;
  const int rc = self.real_->xDelete(self.real_, name, sync_dir);
  if (rc == SQLITE_OK) self.give_space(freed);
  return rc;
}

int FaultVfs::x_write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
  FaultVfs& self = *reinterpret_cast<File*>(file)->owner;
  // Asked before the space is taken, so a write that fails by injection uses up none of it.
  if (const int rc = self.next(FaultPoint::kWrite); rc != SQLITE_OK) return rc;
  sqlite3_file* real = real_of(file);
  // Growth is the write's end less the present size: 4096 bytes at offset 8192 of an 8192-byte
  // file grow it by 4096, the same write at offset 4096 by 0.
  if (!self.take_space(offset + amount - file_size(real))) return SQLITE_FULL;
  return real->pMethods->xWrite(real, data, amount, offset);
}

int FaultVfs::x_truncate(sqlite3_file* file, sqlite3_int64 size) {
  FaultVfs& self = *reinterpret_cast<File*>(file)->owner;
  sqlite3_file* real = real_of(file);
  const long long before = file_size(real);
  const int rc = real->pMethods->xTruncate(real, size);
  // A truncate that lengthens the file gives a negative number here, which give_space() ignores.
  if (rc == SQLITE_OK) self.give_space(before - size);
  return rc;
}

int FaultVfs::x_sync(sqlite3_file* file, int flags) {
  FaultVfs& self = *reinterpret_cast<File*>(file)->owner;
  if (const int rc = self.next(FaultPoint::kSync); rc != SQLITE_OK) return rc;
  return methods_of(file)->xSync(real_of(file), flags);
}

int FaultVfs::x_lock(sqlite3_file* file, int level) {
  FaultVfs& self = *reinterpret_cast<File*>(file)->owner;
  if (const int rc = self.next(FaultPoint::kLock); rc != SQLITE_OK) return rc;
  return methods_of(file)->xLock(real_of(file), level);
}

// Only taking a lock can fail; letting one go always works.
int FaultVfs::x_shm_lock(sqlite3_file* file, int offset, int n, int flags) {
  FaultVfs& self = *reinterpret_cast<File*>(file)->owner;
  // SQLite uses this one method both to take and to release. A release is neither counted nor
  // failed, so calls(kLock) counts attempts to take a lock.
  if ((flags & SQLITE_SHM_LOCK) != 0) {
    if (const int rc = self.next(FaultPoint::kLock); rc != SQLITE_OK) return rc;
  }
  return methods_of(file)->xShmLock(real_of(file), offset, n, flags);
}

}  // namespace lp::test
