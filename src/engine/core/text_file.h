// Reading a whole file into memory, for the small text files of the content folder and of automation.
#pragma once

#include <string>

namespace engine {

/// The whole of the file at `path`, byte for byte, in `text`. False when the file cannot be opened.
bool ReadTextFile(const std::string& path, std::string& text);

}  // namespace engine
