// A fault injector of the tests' own, loaded with LD_PRELOAD: the Nth call of one kind on a
// regular file (write, pwrite, fdatasync, fsync, close of a file open for writing, rename,
// ftruncate, fallocate) fails with
// the error asked for, as a failing disk, a full one, a quota or the file-size limit would; or
// the Nth write is cut short and every later one finds the disk full; or right after the Nth
// mmap of a file, the file is cut to half its size ("cut"), as another program may cut a file
// that is mapped. Calls on anything but
// regular files (the X connection, pipes) are never touched, and a path filter narrows it to the
// test's own files.
//
// Armed from the environment when loaded:
//   SCRIBORA_FAULT=CALL:N:ERROR[:sticky]   CALL as above, N counting from 1, ERROR one of EIO,
//                                          ENOSPC, EDQUOT, EFBIG, short or cut; sticky: N and after
//   SCRIBORA_FAULT_PATH=TEXT               only files whose path holds TEXT
// or from a test in the same process, through scribora_fault_arm and scribora_fault_hits.
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// Not an error: the file is cut behind a mapping.
constexpr int CutFile = -1;

struct TArm {
    char Call[32] = {};
    long Nth = 0;
    int Error = 0; // 0: a short write
    bool Sticky = false;
    char Path[1024] = {};
};

std::mutex Lock;
TArm Armed;
std::atomic<long> Seen{0};
std::atomic<long> Hits{0};
std::atomic<bool> FullDisk{false};

int ErrorNamed(const char* Name) {
    if (!std::strcmp(Name, "EIO")) return EIO;
    if (!std::strcmp(Name, "ENOSPC")) return ENOSPC;
    if (!std::strcmp(Name, "EDQUOT")) return EDQUOT;
    if (!std::strcmp(Name, "EFBIG")) return EFBIG;
    if (!std::strcmp(Name, "EACCES")) return EACCES;
    if (!std::strcmp(Name, "cut")) return CutFile;
    return 0;
}

template <class F> F Next(const char* Name) { return reinterpret_cast<F>(::dlsym(RTLD_NEXT, Name)); }

bool PathMatches(const char* Path) {
    return Armed.Path[0] == 0 || (Path && std::strstr(Path, Armed.Path) != nullptr);
}

bool FdMatches(int Fd) {
    struct stat st {};
    if (::fstat(Fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (Armed.Path[0] == 0) return true;
    char link[64], path[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", Fd);
    const ssize_t n = ::readlink(link, path, sizeof path - 1);
    if (n < 0) return false;
    path[n] = 0;
    return PathMatches(path);
}

// Whether this call is to fail; for a short write, Short is set instead of failing.
bool Strikes(const char* Call, bool Matches, bool* Short = nullptr) {
    std::lock_guard guard(Lock);
    if (Armed.Nth <= 0 || std::strcmp(Armed.Call, Call) != 0 || !Matches) return false;
    const long n = ++Seen;
    if (n == Armed.Nth || (Armed.Sticky && n > Armed.Nth)) {
        ++Hits;
        if (Armed.Error == 0 && Short) {
            *Short = true;
            return false;
        }
        errno = Armed.Error ? Armed.Error : ENOSPC;
        return true;
    }
    return false;
}

bool IsWrite(const char* Call) { return !std::strcmp(Call, "write") || !std::strcmp(Call, "pwrite"); }

// After a short write the disk is full for every later write to the files in question.
bool DiskFull(int Fd) {
    if (!FullDisk || !FdMatches(Fd)) return false;
    errno = ENOSPC;
    return true;
}

void Arm(const char* Call, long Nth, int Error, bool Sticky, const char* Path) {
    std::lock_guard guard(Lock);
    Armed = TArm{};
    std::snprintf(Armed.Call, sizeof Armed.Call, "%s", Call ? Call : "");
    Armed.Nth = Nth;
    Armed.Error = Error;
    Armed.Sticky = Sticky;
    std::snprintf(Armed.Path, sizeof Armed.Path, "%s", Path ? Path : "");
    Seen = 0;
    Hits = 0;
    FullDisk = false;
}

__attribute__((constructor)) void ArmFromEnvironment() {
    const char* spec = std::getenv("SCRIBORA_FAULT");
    if (!spec) return;
    char call[32] = {}, error[32] = {}, sticky[32] = {};
    long nth = 0;
    if (std::sscanf(spec, "%31[^:]:%ld:%31[^:]:%31s", call, &nth, error, sticky) < 3) return;
    Arm(call, nth, ErrorNamed(error), std::strcmp(sticky, "sticky") == 0, std::getenv("SCRIBORA_FAULT_PATH"));
}

ssize_t WriteLike(const char* Call, int Fd, size_t Count, const std::function<ssize_t(size_t)>& Real);

} // namespace

extern "C" {

void scribora_fault_arm(const char* Call, long Nth, const char* Error, int Sticky, const char* Path) {
    Arm(Call, Nth, Error ? ErrorNamed(Error) : EIO, Sticky != 0, Path);
}

long scribora_fault_hits() { return Hits; }

ssize_t write(int Fd, const void* Data, size_t Count) {
    static const auto real = Next<ssize_t (*)(int, const void*, size_t)>("write");
    return WriteLike("write", Fd, Count, [&](size_t n) { return real(Fd, Data, n); });
}

ssize_t pwrite(int Fd, const void* Data, size_t Count, off_t At) {
    static const auto real = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    return WriteLike("pwrite", Fd, Count, [&](size_t n) { return real(Fd, Data, n, At); });
}

ssize_t pwrite64(int Fd, const void* Data, size_t Count, off_t At) { return pwrite(Fd, Data, Count, At); }

int fdatasync(int Fd) {
    static const auto real = Next<int (*)(int)>("fdatasync");
    return Strikes("fdatasync", FdMatches(Fd)) ? -1 : real(Fd);
}

int fsync(int Fd) {
    static const auto real = Next<int (*)(int)>("fsync");
    // A folder's flush counts too: fsync is how a rename is made to last.
    struct stat st {};
    const bool folder = ::fstat(Fd, &st) == 0 && S_ISDIR(st.st_mode);
    return Strikes("fsync", folder || FdMatches(Fd)) ? -1 : real(Fd);
}

int close(int Fd) {
    static const auto real = Next<int (*)(int)>("close");
    // Only the close of a file open for writing: that is where a write-back can fail.
    const int flags = Fd >= 0 ? ::fcntl(Fd, F_GETFL) : -1;
    const bool writing = flags >= 0 && (flags & O_ACCMODE) != O_RDONLY;
    const bool strikes = writing && Strikes("close", FdMatches(Fd));
    const int saved = errno;
    const int r = real(Fd);
    if (!strikes) return r;
    // Gone all the same, as after a failed write-back on a network file system.
    errno = saved;
    return -1;
}

int rename(const char* From, const char* To) {
    static const auto real = Next<int (*)(const char*, const char*)>("rename");
    return Strikes("rename", PathMatches(From) || PathMatches(To)) ? -1 : real(From, To);
}

int ftruncate(int Fd, off_t Length) {
    static const auto real = Next<int (*)(int, off_t)>("ftruncate");
    return Strikes("ftruncate", FdMatches(Fd)) ? -1 : real(Fd, Length);
}

int ftruncate64(int Fd, off_t Length) { return ftruncate(Fd, Length); }

int fallocate(int Fd, int Mode, off_t At, off_t Length) {
    static const auto real = Next<int (*)(int, int, off_t, off_t)>("fallocate");
    return Strikes("fallocate", FdMatches(Fd)) ? -1 : real(Fd, Mode, At, Length);
}

int fallocate64(int Fd, int Mode, off_t At, off_t Length) { return fallocate(Fd, Mode, At, Length); }

void* mmap(void* Addr, size_t Length, int Prot, int Flags, int Fd, off_t Offset) {
    static const auto real = Next<void* (*)(void*, size_t, int, int, int, off_t)>("mmap");
    // Memory of the process's own is never looked at (nor locked for): only a file's mapping.
    const int saved = errno;
    const bool strikes = Fd >= 0 && !(Flags & MAP_ANONYMOUS) && Strikes("mmap", FdMatches(Fd));
    errno = saved;
    void* p = real(Addr, Length, Prot, Flags, Fd, Offset);
    struct stat st {};
    if (!strikes || p == MAP_FAILED || Armed.Error != CutFile || ::fstat(Fd, &st) != 0) return p;
    char link[64], path[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", Fd);
    const ssize_t n = ::readlink(link, path, sizeof path - 1);
    if (n > 0) {
        path[n] = 0;
        (void)::truncate(path, st.st_size / 2);
    }
    errno = saved;
    return p;
}

void* mmap64(void* Addr, size_t Length, int Prot, int Flags, int Fd, off_t Offset) {
    return mmap(Addr, Length, Prot, Flags, Fd, Offset);
}

} // extern "C"

namespace {

ssize_t WriteLike(const char* Call, int Fd, size_t Count, const std::function<ssize_t(size_t)>& Real) {
    bool cut = false;
    if (Count > 0 && IsWrite(Call)) {
        if (DiskFull(Fd)) return -1;
        // write and pwrite are one kind: the Nth of either.
        if (Strikes("write", FdMatches(Fd), &cut)) return -1;
    }
    if (!cut) return Real(Count);
    FullDisk = true;
    return Count > 1 ? Real(Count / 2) : (errno = ENOSPC, -1);
}

} // namespace
