// The asset loader: level templates loaded in the background by asset reference or key, with handles.
#pragma once

#include <memory>
#include <string>

#include "platform/frame_loop.h"
#include "platform/scene.h"

namespace engine {

/// Names a level template inside the content folder ("levels/cup.json").
struct AssetReference {
    std::string key;
    friend bool operator==(const AssetReference&, const AssetReference&) = default;
};

struct LoadState;

/// Refers to one load. Copies refer to the same load; once it is released, every copy is invalid.
class LoadHandle {
public:
    LoadHandle() = default;
    explicit LoadHandle(std::shared_ptr<LoadState> state) : state_(std::move(state)) {}

    /// From the start of the load until it is released.
    bool IsValid() const;
    /// Completes (successfully or not) in the main-thread step of a frame; a wait on it does not yield once
    /// it has completed.
    const AsyncOp& Completion() const;
    bool IsDone() const { return IsValid() && Completion().IsDone(); }
    /// The loaded template once the load has completed successfully; nullptr before, after a failure, or
    /// once released.
    const Template* Result() const;
    /// The key this handle loads.
    const std::string& Key() const;

    friend bool operator==(const LoadHandle& a, const LoadHandle& b) { return a.state_ == b.state_; }

private:
    friend class AssetLoader;
    std::shared_ptr<LoadState> state_;
};

class AssetLoader {
public:
    virtual ~AssetLoader() = default;
    /// Prepares the loader (its worker thread); loads started before it completes wait for it.
    virtual AsyncOp Initialize() = 0;
    virtual LoadHandle Load(const AssetReference& reference) = 0;
    virtual LoadHandle Load(const std::string& key) = 0;
    /// Releases the load of `handle` (and of every copy of it). Releasing an invalid handle does nothing.
    virtual void Release(const LoadHandle& handle) = 0;
};

}  // namespace engine
