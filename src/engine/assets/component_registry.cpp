#include "platform/assets.h"

namespace engine {

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    for (const auto& type : types_) {
        if (type->name == name) return type.get();
    }
    return nullptr;
}

void ComponentRegistry::Insert(ComponentType type) {
    // Parsed templates point at their types, so an entry is replaced in place, never moved.
    for (auto& existing : types_) {
        if (existing->name == type.name) {
            *existing = std::move(type);
            return;
        }
    }
    types_.push_back(std::make_unique<ComponentType>(std::move(type)));
}

}  // namespace engine
