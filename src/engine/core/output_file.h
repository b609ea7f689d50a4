// A file a run writes its lines to (the event log, the analytics lines): a file that cannot take them is
// known before the run, and a write that fails later is remembered, never silently lost.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    /// Creates `path`, or empties it, for writing. False, with the reason in `problem`, when it cannot
    /// take lines: it cannot be opened, it refuses a write at once (as /dev/full does), or its disk has no
    /// free block left.
    bool Open(const std::string& path, std::string& problem);
    bool IsOpen() const { return fd_ >= 0; }

    /// Appends `text` to what is written at the next Flush (or sooner, when much is held).
    void Write(std::string_view text);
    /// Writes everything held.
    void Flush();

    /// Empty while every write has gone through; otherwise why the first one failed. What comes after a
    /// failure is dropped.
    const std::string& Failure() const { return failure_; }

private:
    int fd_ = -1;
    std::string buffer_;
    std::string failure_;
};

}  // namespace engine
