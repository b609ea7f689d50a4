/*
 * Reads level templates on one worker thread and completes the loads on the main thread. Load puts
 * a job in `pending` and, unless a live template is cached, in `queue` as well; Run takes it from
 * the queue and stores the outcome in the job, and Pump moves due jobs out of `pending` and
 * publishes them. The mutex guards the queue, the stop flag and the outcome until a job is ready.
 * Queued jobs wait until Initialize has started the worker.
 */
#include "engine/assets/asset_loader_impl.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "engine/assets/asset_key.h"
#include "engine/assets/level_file.h"
#include "engine/assets/load_state.h"
#include "platform/system.h"

namespace engine {

namespace {

struct Job {
    std::shared_ptr<LoadState> state;
    // Written by the worker under the core's mutex; read by the main thread once `ready`.
    bool ready = false;
    std::shared_ptr<const Template> built;
    std::string error;
};

}  // namespace

struct AssetLoaderImpl::Core {
    Core(World& w, std::filesystem::path root, const ComponentRegistry& r, Completion c)
        : world(w), contentRoot(std::move(root)), registry(r), completion(c) {}

    void Run() {
        for (;;) {
            std::shared_ptr<Job> job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [&] { return stop || !queue.empty(); });
                // Stop wins over queued jobs, so shutting down waits for the read in progress at
                // most, not for the rest of the queue.
                if (stop) return;
                job = std::move(queue.front());
                queue.pop_front();
            }
            std::shared_ptr<const Template> built;
            std::string error;
            // Runs without the lock, so Load and PendingCount are not held up while a file is
            // parsed.
            Read(job->state->key, built, error);
            {
                std::lock_guard lock(mutex);
                job->built = std::move(built);
                job->error = std::move(error);
                // Once this is set the worker leaves the outcome alone, which is why Publish can
                // read it without the lock.
                job->ready = true;
            }
            done.notify_all();
        }
    }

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
            // With three problems the text is that of the first followed by " (and 2 more
            // problems)".
            if (result.problems.size() > 1) {
                error += " (and " + std::to_string(result.problems.size() - 1) + " more problems)";
            }
            return;
        }
        built = std::move(result.level);
    }

    /// The main-thread step: completes what is due, in start order.
    void Pump() {
        const int64_t frame = world.Time().FrameCount();
        std::vector<std::shared_ptr<Job>> due;
        std::vector<std::shared_ptr<Job>> waiting;
        {
            std::unique_lock lock(mutex);
            for (auto& job : pending) {
                bool isDue = job->ready;
                // A load started in frame 7 stays waiting if Pump runs in frame 7 and is due in
                // frame 8, even when a cached template made it ready at once.
                if (completion == Completion::NextFrame) {
                    isDue = false;
                    if (job->state->startFrame < frame) {
                        // Waiting here is what makes a run repeat on a slow machine; the worker has the job.
                        if (started) done.wait(lock, [&] { return job->ready; });
                        // Before Initialize there is no worker to wait for, so an unready job
                        // stays pending for a later step.
                        isDue = job->ready;
                    }
                }
                (isDue ? due : waiting).push_back(std::move(job));
            }
            pending.swap(waiting);
        }
        // Published after the lock is gone: code set off by a completion may call Load, which
        // takes the same non-recursive mutex.
        for (auto& job : due) Publish(*job);
    }

    void Publish(Job& job) {
        LoadState& state = *job.state;
        if (!job.error.empty()) {
            world.Log().Error("cannot load level '" + state.key + "': " + job.error);
        } else {
            // A released load fills the cache too, but the entry is weak: unless something else
            // holds the template, it dies when job.built is reset below.
            cache[state.key] = job.built;
            if (!state.released) state.result = job.built;
        }
        job.built.reset();
        // A failed load is marked done as well, with `result` left unset.
        state.completion.MarkDone();
    }

    World& world;
    const std::filesystem::path contentRoot;
    const ComponentRegistry& registry;
    const Completion completion;

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    std::deque<std::shared_ptr<Job>> queue;  // for the worker
    bool stop = false;
    bool started = false;
    std::thread worker;

    // Main thread only.
    std::vector<std::shared_ptr<Job>> pending;  // in start order
    std::map<std::string, std::weak_ptr<const Template>> cache;
};

AssetLoaderImpl::AssetLoaderImpl(World& world, std::filesystem::path contentRoot,
                                 const ComponentRegistry& registry, Completion completion)
    : core_(std::make_shared<Core>(world, std::move(contentRoot), registry, completion)) {
    // The world keeps this callback, so it holds the core weakly and does nothing once the loader
    // is gone.
    world.AddMainThreadPump([weak = std::weak_ptr<Core>(core_)] {
        if (auto core = weak.lock()) core->Pump();
    });
}

AssetLoaderImpl::~AssetLoaderImpl() {
    {
        std::lock_guard lock(core_->mutex);
        core_->stop = true;
    }
    core_->wake.notify_all();
    // The worker uses a raw Core pointer, so it has to end before core_ is freed. It is not
    // joinable if Initialize never ran.
    if (core_->worker.joinable()) core_->worker.join();
}

AsyncOp AssetLoaderImpl::Initialize() {
    std::lock_guard lock(core_->mutex);
    // A second call must not start another thread: assigning to a joinable std::thread terminates
    // the program.
    if (!core_->started) {
        core_->started = true;
        core_->worker = std::thread([core = core_.get()] { core->Run(); });
    }
    return AsyncOp::Completed();
}

LoadHandle AssetLoaderImpl::Load(const AssetReference& reference) {
    return Load(reference.key);
}

LoadHandle AssetLoaderImpl::Load(const std::string& key) {
    auto state = std::make_shared<LoadState>();
    state->key = key;
    state->startFrame = core_->world.Time().FrameCount();
    auto job = std::make_shared<Job>();
    job->state = state;
    std::shared_ptr<const Template> cached;
    // An expired entry locks to null, and the file is then read again.
    if (auto it = core_->cache.find(key); it != core_->cache.end()) cached = it->second.lock();
    {
        std::lock_guard lock(core_->mutex);
        if (cached) {
            job->built = std::move(cached);
            // A cached template skips the worker but still goes through `pending`, so Load itself
            // never completes a handle.
            job->ready = true;
        } else {
            core_->queue.push_back(job);
        }
        core_->pending.push_back(job);
    }
    core_->wake.notify_one();
    return LoadHandle(std::move(state));
}

void AssetLoaderImpl::Release(const LoadHandle& handle) {
    const std::shared_ptr<LoadState>& state = StateOf(handle);
    if (!state || state->released) return;
    // Before completion the flag makes Publish withhold the result; after it, the reset gives up
    // this load's share of the template.
    state->released = true;
    state->result.reset();
}

size_t AssetLoaderImpl::PendingCount() const {
    std::lock_guard lock(core_->mutex);
    return core_->pending.size();
}

size_t AssetLoaderImpl::LiveTemplateCount() const {
    size_t n = 0;
    for (const auto& [key, weak] : core_->cache) n += weak.expired() ? 0 : 1;
    return n;
}

}  // namespace engine
