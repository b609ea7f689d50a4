#include "engine/core/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#if __has_include(<sys/statvfs.h>)
#include <sys/statvfs.h>
#endif
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

// Lines are held until the frame ends; a frame that raises a great many writes some of them early.
constexpr size_t kHeldBytes = 64u << 10;

}  // namespace

OutputFile::~OutputFile() {
    Flush();
    if (fd_ >= 0) close(fd_);
}

bool OutputFile::Open(const std::string& path, std::string& problem) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem = std::strerror(errno);
        return false;
    }
    // An empty write checks the file without changing it: a device that takes nothing refuses even that.
    if (write(fd, "", 0) < 0) {
        problem = std::strerror(errno);
        close(fd);
        return false;
    }
#if __has_include(<sys/statvfs.h>)
    // A full disk: the file would open and take nothing. (The browser has no such call and no output files.)
    struct stat st {};
    struct statvfs fs {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && fstatvfs(fd, &fs) == 0 &&
        (geteuid() == 0 ? fs.f_bfree : fs.f_bavail) == 0) {
        problem = std::strerror(ENOSPC);
        close(fd);
        return false;
    }
#endif
    fd_ = fd;
    return true;
}

void OutputFile::Write(std::string_view text) {
    if (fd_ < 0 || !failure_.empty()) return;
    buffer_.append(text);
    if (buffer_.size() >= kHeldBytes) Flush();
}

void OutputFile::Flush() {
    size_t done = 0;
    while (fd_ >= 0 && failure_.empty() && done < buffer_.size()) {
        const ssize_t n = write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failure_ = std::strerror(n < 0 ? errno : EIO);
            break;
        }
        done += static_cast<size_t>(n);
    }
    buffer_.clear();
}

}  // namespace engine
