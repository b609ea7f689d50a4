#include "engine/core/text_file.h"

#include <fstream>
#include <sstream>

namespace engine {

bool ReadTextFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream out;
    out << in.rdbuf();
    text = std::move(out).str();
    return true;
}

}  // namespace engine
