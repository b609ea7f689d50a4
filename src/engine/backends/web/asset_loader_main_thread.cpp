// The asset loader without threads (the browser): the same loader as engine/assets/asset_loader_impl.cpp,
// completing as NextFrame does there, a load started in frame N in the main-thread step of frame N + 1,
// but read and parsed on the main thread in that step instead of on a worker. Templates are shared and
// cached exactly as there.
#include <map>
#include <vector>

#include "engine/assets/asset_key.h"
#include "engine/assets/asset_loader_impl.h"
#include "engine/assets/level_file.h"
#include "engine/assets/load_state.h"
#include "platform/system.h"

namespace engine {

// The loader owns this through a shared pointer and the world's pump only watches it, so the pump
// can outlive the loader.
struct AssetLoaderImpl::Core {
    struct Job {
        std::shared_ptr<LoadState> state;
        std::shared_ptr<const Template> built;  // set when the template was cached
    };

    Core(World& w, std::filesystem::path root, const ComponentRegistry& r)
        : world(w), contentRoot(std::move(root)), registry(r) {}

    // On failure fills `error` and leaves `built` alone; Pump tells the outcomes apart by whether
    // `error` is empty.
    void Read(const std::string& key, std::shared_ptr<const Template>& built, std::string& error) const {
        std::filesystem::path file;
        std::string reason;
        if (!ResolveAssetKey(contentRoot, key, file, reason)) {
            error = reason;
            return;
        }
        LevelFileResult result = ReadLevelFile(file, LevelFileOptions{&registry, contentRoot});
        if (!result.problems.empty()) {
            error = result.problems.front().Text();
            // Only the first problem is spelled out: three problems give its text and "(and 2 more
            // problems)".
            if (result.problems.size() > 1) {
                error += " (and " + std::to_string(result.problems.size() - 1) + " more problems)";
            }
            return;
        }
        built = std::move(result.level);
    }

    void Pump() {
        const int64_t frame = world.Time().FrameCount();
        std::vector<Job> due;
        std::vector<Job> waiting;
        // A load started in frame 7 is held back by a pump in frame 7 and becomes due in frame 8.
        // Both lists keep the start order.
        for (Job& job : pending) (job.state->startFrame < frame ? due : waiting).push_back(std::move(job));
        // Swapped before any job is worked on, so a Load made during the loop below would join
        // `pending` and not the list being walked.
        pending.swap(waiting);
        for (Job& job : due) {
            LoadState& state = *job.state;
            std::string error;
            if (!job.built) Read(state.key, job.built, error);
            if (!error.empty()) {
                world.Log().Error("cannot load level '" + state.key + "': " + error);
            } else {
                cache[state.key] = job.built;
                // A load released while it waited gets no result, but its template still enters
                // the cache and its completion is still marked.
                if (!state.released) state.result = job.built;
            }
            // Drops the job's own reference, so it does not keep the template alive beyond the
            // load's result. Marking done comes last, on failure too, so whoever sees the
            // completion finds the result already settled.
            job.built.reset();
            state.completion.MarkDone();
        }
    }

    World& world;
    const std::filesystem::path contentRoot;
    const ComponentRegistry& registry;
    std::vector<Job> pending;  // in start order
    // Weak, so the cache alone keeps no template alive; an expired entry stays under its key until
    // a later load replaces it.
    std::map<std::string, std::weak_ptr<const Template>> cache;
};

AssetLoaderImpl::AssetLoaderImpl(World& world, std::filesystem::path contentRoot,
                                 const ComponentRegistry& registry, Completion)
    : core_(std::make_shared<Core>(world, std::move(contentRoot), registry)) {
    // A shared pointer captured here would keep the core alive for as long as the world holds the
    // pump.
    world.AddMainThreadPump([weak = std::weak_ptr<Core>(core_)] {
        if (auto core = weak.lock()) core->Pump();
    });
}

AssetLoaderImpl::~AssetLoaderImpl() = default;

AsyncOp AssetLoaderImpl::Initialize() {
    return AsyncOp::Completed();
}

LoadHandle AssetLoaderImpl::Load(const AssetReference& reference) {
    return Load(reference.key);
}

LoadHandle AssetLoaderImpl::Load(const std::string& key) {
    auto state = std::make_shared<LoadState>();
    state->key = key;
    state->startFrame = core_->world.Time().FrameCount();
    Core::Job job{state, nullptr};
    // Locking gives the job a strong reference, so a cached template cannot expire before the
    // pump. An expired one locks to null, and the file is read again.
    if (auto it = core_->cache.find(key); it != core_->cache.end()) job.built = it->second.lock();
    core_->pending.push_back(std::move(job));
    return LoadHandle(std::move(state));
}

// Does nothing for an empty handle or a second release. A pending job stays queued and completes
// without a result.
void AssetLoaderImpl::Release(const LoadHandle& handle) {
    const std::shared_ptr<LoadState>& state = StateOf(handle);
    if (!state || state->released) return;
    state->released = true;
    state->result.reset();
}

size_t AssetLoaderImpl::PendingCount() const {
    return core_->pending.size();
}

size_t AssetLoaderImpl::LiveTemplateCount() const {
    size_t n = 0;
    // Counts just the templates someone still holds: three cached keys with one expired give 2.
    for (const auto& [key, weak] : core_->cache) n += weak.expired() ? 0 : 1;
    return n;
}

}  // namespace engine
