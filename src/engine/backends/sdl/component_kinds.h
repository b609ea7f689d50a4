// Which of the components the scene renderer draws from a component is, found once per class: the
// renderer lives in the desktop module and the components' classes in the executable, so a dynamic_cast
// that fails compares type names as strings, and a frame asks several of every component it passes.
// The classes it looks for are final, so a component is one of them exactly when its type is.
#pragma once

#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "platform/render.h"
#include "platform/scene.h"
#include "platform/transition_effect.h"
#include "platform/ui.h"

namespace engine {

class ComponentKinds {
public:
    /// The component as a `T` (one of the classes below), or null.
    template <class T>
    const T* As(const Component& c) {
        static_assert(std::is_final_v<T>, "a class derived from T would not be found");
        return KindOf(c) == Kind<T>() ? static_cast<const T*>(&c) : nullptr;
    }
    /// The first component of `object` that is a `T`, or null (as GetComponent).
    template <class T>
    const T* Find(const SceneObject& object) {
        for (const auto& c : object.Components()) {
            if (const T* t = As<T>(*c)) return t;
        }
        return nullptr;
    }

private:
    enum class Id : uint8_t {
        Other,
        SpriteRenderer,
        TrailRenderer,
        ParticleSystem,
        Canvas,
        RectTransform,
        FadeGroup,
        TransitionEffect,
        Image,
        Text,
    };
    template <class T>
    static constexpr Id Kind() {
        if constexpr (std::is_same_v<T, SpriteRenderer>) return Id::SpriteRenderer;
        if constexpr (std::is_same_v<T, TrailRenderer>) return Id::TrailRenderer;
        if constexpr (std::is_same_v<T, ParticleSystem>) return Id::ParticleSystem;
        if constexpr (std::is_same_v<T, Canvas>) return Id::Canvas;
        if constexpr (std::is_same_v<T, RectTransform>) return Id::RectTransform;
        if constexpr (std::is_same_v<T, FadeGroup>) return Id::FadeGroup;
        if constexpr (std::is_same_v<T, TransitionEffect>) return Id::TransitionEffect;
        if constexpr (std::is_same_v<T, Image>) return Id::Image;
        if constexpr (std::is_same_v<T, Text>) return Id::Text;
    }
    Id KindOf(const Component& c) {
        const std::type_info& type = typeid(c);
        if (const auto it = kinds_.find(&type); it != kinds_.end()) return it->second;
        const Id id = Classify(c);
        kinds_.emplace(&type, id);
        return id;
    }
    static Id Classify(const Component& c) {
        if (dynamic_cast<const SpriteRenderer*>(&c)) return Id::SpriteRenderer;
        if (dynamic_cast<const TrailRenderer*>(&c)) return Id::TrailRenderer;
        if (dynamic_cast<const ParticleSystem*>(&c)) return Id::ParticleSystem;
        if (dynamic_cast<const Canvas*>(&c)) return Id::Canvas;
        if (dynamic_cast<const RectTransform*>(&c)) return Id::RectTransform;
        if (dynamic_cast<const FadeGroup*>(&c)) return Id::FadeGroup;
        if (dynamic_cast<const TransitionEffect*>(&c)) return Id::TransitionEffect;
        if (dynamic_cast<const Image*>(&c)) return Id::Image;
        if (dynamic_cast<const Text*>(&c)) return Id::Text;
        return Id::Other;
    }

    // Keyed by the address of the class's type_info: one class may have two (one in each binary), which
    // are then two entries of the same kind.
    std::unordered_map<const std::type_info*, Id> kinds_;
};

}  // namespace engine
