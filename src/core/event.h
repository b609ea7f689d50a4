// A multicast event: an ordered list of handlers without a result.
//
// Rules (the whole game relies on them):
// - Subscribe appends; the same handler may be added more than once and then runs once per addition.
// - Unsubscribe removes the most recently added entry with the same operation bound to the same object;
//   removing a handler that is not there does nothing.
// - Raise calls the list as it stood when the raise began, in order of addition: a handler added during a
//   raise first runs in the next raise; one removed during a raise still runs in the raise under way.
// - A handler that throws ends the raise; the handlers after it are not called for that raise.
// - A handler bound to a scene component is skipped once that component has been destroyed, so a raise
//   never calls into freed memory.
//
// Raise allocates nothing: the list is shared copy-on-write, so a raise holds the snapshot by reference
// count and only a subscription change during a raise copies the list.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/event_observer.h"
#include "platform/scene.h"

namespace event_detail {
template <auto Method>
inline constexpr char kOperationTag = 0;

template <class T>
std::weak_ptr<const void> LifeOf(const T& target) {
    if constexpr (std::is_base_of_v<engine::Object, T>) {
        return static_cast<const engine::Object&>(target).LifeToken();
    } else {
        return {};
    }
}
}  // namespace event_detail

template <class... Args>
class Event {
    static_assert(sizeof...(Args) <= 1, "hub events carry at most one argument");

public:
    using Callback = std::function<void(Args...)>;

    Event() = default;
    /// A hub event: it has a printable name, is listed in the hub's names, and reports its raises to the
    /// hub's observer.
    Event(const char* name, HubLink& hub) : name_(name), hub_(&hub) { hub.names.push_back(name); }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    const char* Name() const { return name_; }

    /// Adds `Method` bound to `target`.
    template <auto Method, class T>
    void Subscribe(T& target) {
        Entry e{&target, &event_detail::kOperationTag<Method>,
                [t = &target](Args... args) { (t->*Method)(std::forward<Args>(args)...); },
                event_detail::LifeOf(target), IsScoped<T>()};
        Mutable().push_back(std::move(e));
    }

    /// Removes the most recent entry of `Method` bound to `target`.
    template <auto Method, class T>
    void Unsubscribe(T& target) {
        RemoveLast(&target, &event_detail::kOperationTag<Method>);
    }

    /// Adds a stand-alone callback. It cannot be removed; it lives as long as the event.
    void Subscribe(Callback callback) {
        Mutable().push_back(Entry{nullptr, nullptr, std::move(callback), {}, false});
    }

    /// Adds a stand-alone callback that belongs to `owner` (a scene object or component): it is skipped
    /// once the owner has been destroyed.
    void Subscribe(const engine::Object& owner, Callback callback) {
        Mutable().push_back(Entry{nullptr, nullptr, std::move(callback), owner.LifeToken(), true});
    }

    /// Calls every handler of the list as it stands now.
    void Raise(Args... args) const {
        if (hub_ && hub_->observer) hub_->observer->OnRaise(name_, ToEventArg(args...));
        if (!list_ || list_->empty()) return;
        const std::shared_ptr<const List> snapshot = list_;  // a nested change copies; this stays intact
        for (const Entry& e : *snapshot) {
            if (e.scoped && e.life.expired()) continue;
            e.callback(args...);
        }
    }

    size_t HandlerCount() const { return list_ ? list_->size() : 0; }

private:
    struct Entry {
        const void* target;
        const void* operation;
        Callback callback;
        std::weak_ptr<const void> life;
        bool scoped;
    };
    using List = std::vector<Entry>;

    template <class T>
    static constexpr bool IsScoped() {
        return std::is_base_of_v<engine::Object, T>;
    }

    List& Mutable() {
        if (!list_) {
            list_ = std::make_shared<List>();
        } else if (list_.use_count() > 1) {
            list_ = std::make_shared<List>(*list_);  // a raise holds the old list
        }
        // Entries of destroyed owners are dead weight: drop them while the list is ours.
        std::erase_if(*list_, [](const Entry& e) { return e.scoped && e.life.expired(); });
        return *list_;
    }

    void RemoveLast(const void* target, const void* operation) {
        if (!list_) return;
        const auto matches = [&](const Entry& e) { return e.target == target && e.operation == operation; };
        if (std::none_of(list_->begin(), list_->end(), matches)) return;
        List& list = Mutable();
        auto it = std::find_if(list.rbegin(), list.rend(), matches);
        if (it != list.rend()) list.erase(std::next(it).base());
    }

    const char* name_ = "";
    const HubLink* hub_ = nullptr;
    std::shared_ptr<List> list_;
};
