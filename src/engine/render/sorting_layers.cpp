/*
 * Converts between sorting layer names and their positions in kSortingLayers; an unknown name
 * gives -1, an out-of-range id an empty view.
 */
#include "platform/render.h"

namespace engine {

int SortingLayerId(std::string_view name) {
    for (size_t i = 0; i < kSortingLayers.size(); ++i) {
        if (kSortingLayers[i] == name) return static_cast<int>(i);
    }
    return -1;
}

std::string_view SortingLayerName(int id) {
    if (id < 0 || static_cast<size_t>(id) >= kSortingLayers.size()) return {};
    return kSortingLayers[static_cast<size_t>(id)];
}

}  // namespace engine
