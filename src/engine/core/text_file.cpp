/*
 * Reads a file into a local buffer and hands it to the caller only when all of it has arrived
 * within the cap. The outcome travels in the returned status together with the cap, from which the
 * message text is made later. Once the file is open, every way out of the read loop passes the
 * same close.
 */
#include "engine/core/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace engine {

// A larger unit is used only when it divides the count exactly, so nothing is rounded: 65536 gives
// "64 KiB", 1536 gives "1536 bytes".
std::string ByteSizeText(size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

std::string TextFileRead::Problem() const {
    switch (status) {
        case Status::Ok:
            return {};
        case Status::TooLarge:
            return "is larger than " + ByteSizeText(maxBytes);
        case Status::CannotOpen:
        case Status::ReadFailed:
            break;
    }
    return "cannot be read";
}

TextFileRead ReadTextFile(const std::string& path, std::string& text, size_t maxBytes) {
    text.clear();
    TextFileRead result{TextFileRead::Status::Ok, maxBytes};
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.status = TextFileRead::Status::CannotOpen;
        return result;
    }
    // The size is a hint only: a device or a pipe has none, and a file may change while it is read.
    struct stat st {};
    size_t capacity = 64u << 10;
    // The extra byte leaves room for the read that finds the end: a 100-byte file gets 101, and
    // the buffer need not grow.
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        capacity = static_cast<size_t>(std::min<off_t>(st.st_size, static_cast<off_t>(maxBytes))) + 1;
    std::string buffer(std::min(capacity, maxBytes + 1), '\0');
    size_t got = 0;
    for (;;) {
        if (got == buffer.size()) {
            // Only a buffer of `maxBytes` + 1 can be full here with `got` past the cap.
            if (got > maxBytes) break;
            buffer.resize(std::min(buffer.size() * 2, maxBytes + 1));
        }
        const ssize_t n = read(fd, buffer.data() + got, buffer.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.status = TextFileRead::Status::ReadFailed;
            break;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    close(fd);
    if (result.status == TextFileRead::Status::Ok && got > maxBytes)
        result.status = TextFileRead::Status::TooLarge;
    if (result.status != TextFileRead::Status::Ok) return result;
    buffer.resize(got);
    text = std::move(buffer);
    return result;
}

}  // namespace engine
