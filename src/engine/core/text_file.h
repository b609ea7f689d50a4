// Reading a whole file into memory, for the small text files of the content folder and of automation.
// Every read has a cap: a file named on the command line may be anything (a huge file, /dev/zero), and a
// reader must say so rather than take all the memory there is.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

/// The cap of a read that names none: far above any content or automation file the game reads.
inline constexpr size_t kMaxTextFileBytes = 1u << 20;  // 1 MiB

/// How a read of a whole file went.
struct TextFileRead {
    enum class Status { Ok, CannotOpen, TooLarge, ReadFailed };
    Status status = Status::Ok;
    /// The cap the read had.
    size_t maxBytes = 0;

    explicit operator bool() const { return status == Status::Ok; }
    /// What went wrong, to follow the file's name in a message: "cannot be read", "is larger than 1 MiB".
    std::string Problem() const;
};

/// "1 MiB", "64 KiB", "100 bytes": a cap as the messages state it.
std::string ByteSizeText(size_t bytes);

/// The whole of the file at `path`, byte for byte, in `text`, when it holds at most `maxBytes`. Reads at
/// most one byte past the cap, so an endless file (a device, a pipe that keeps writing) ends the read
/// too. `text` is left empty unless the read succeeds.
TextFileRead ReadTextFile(const std::string& path, std::string& text, size_t maxBytes = kMaxTextFileBytes);

}  // namespace engine
