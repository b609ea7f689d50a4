// The engine's asset loader: level templates read, parsed and prepared on one worker thread, completions
// published on the main thread in the main-thread step of a frame.
//
// Two ways to complete. NextFrame (the headless backend): a load started in frame N completes in the
// main-thread step of frame N + 1, the step waiting for the worker if it has not finished, so a run
// repeats event for event whatever the machine's speed. WhenReady (real time): each main-thread step
// publishes the loads the worker has finished.
//
// Templates are shared: a load of a key whose template another live load holds reuses it. A template is
// freed once every load holding it is released and nothing else holds it.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/assets.h"

namespace engine {

class AssetLoaderImpl final : public AssetLoader {
public:
    enum class Completion { NextFrame, WhenReady };

    /// `registry` must outlive the loader and stay unchanged while it runs.
    AssetLoaderImpl(World& world, std::filesystem::path contentRoot, const ComponentRegistry& registry,
                    Completion completion);
    ~AssetLoaderImpl() override;
    AssetLoaderImpl(const AssetLoaderImpl&) = delete;
    AssetLoaderImpl& operator=(const AssetLoaderImpl&) = delete;

    /// Starts the worker thread; the returned operation has already completed.
    AsyncOp Initialize() override;
    LoadHandle Load(const AssetReference& reference) override;
    LoadHandle Load(const std::string& key) override;
    void Release(const LoadHandle& handle) override;

    /// Loads started and not yet completed (for tests and diagnostics).
    size_t PendingCount() const;
    /// Templates still alive, whether held by a load or by anyone else (for tests and diagnostics).
    size_t LiveTemplateCount() const;

private:
    struct Core;
    std::shared_ptr<Core> core_;
};

}  // namespace engine
