/*
 * Simulates an ads-and-analytics SDK on the frame loop's clock. Initialize starts a countdown, or
 * finishes at once when no frames are configured; Tick, meant to run once per frame, completes it,
 * ends the running advert and delivers the advert callbacks. Both show calls go through Start,
 * which fills `playing_` if IsReady agrees; otherwise the close callback is queued in `due_` for
 * the next Tick. The analytics calls pass through Record, which feeds the optional file and a
 * bounded list.
 */
#include "engine/sdk/sdk_standin.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine {

SdkStandIn::SdkStandIn(const FrameTime& time, SdkStandInConfig config, StringTable strings)
    : time_(time), config_(std::move(config)), strings_(std::move(strings)) {}

void SdkStandIn::Initialize(const OrvikConfig& config) {
    received_ = config;
    initializeCalled_ = true;
    framesSinceInitialize_ = 0;
    if (config_.initFrames <= 0) {
        initialized_ = true;
        initializedAt_ = time_.RealtimeNanos();
    }
}

void SdkStandIn::Tick() {
    // Counts ticks, not time: with initFrames 3, the third Tick after Initialize finishes
    // initialisation. The counter then stops, because the tests before it fail first.
    if (initializeCalled_ && !initialized_ && ++framesSinceInitialize_ >= config_.initFrames) {
        initialized_ = true;
        initializedAt_ = time_.RealtimeNanos();
        // Called after `initialized_` is set, so the callback already gets the remote record from
        // GameConfig.
        if (received_.remoteConfigUpdated) received_.remoteConfigUpdated();
    }

    // Take everything due now before calling out: a callback may show the next advert, which then waits
    // for the next tick like any other show.
    std::vector<std::function<void()>> due = std::exchange(due_, {});
    std::optional<Playing> finished;
    const Nanos now = time_.RealtimeNanos();
    if (playing_ && (playing_->closedEarly || now >= playing_->endsAt)) {
        finished = std::exchange(playing_, std::nullopt);
        // Counted from this tick, not from endsAt: an advert due to end at 5.00 s but closed by a
        // tick at 5.02 s, with a delay of 30 s, is ready again at 35.02 s.
        const auto& after = BehaviourOf(finished->placement).availableAfterSeconds;
        // A placement that is never available has never shown, so `after` is there.
        readyAt_[finished->placement] = now + SecondsToNanos(after.value_or(0.0));
    }
    // `due_` was swapped out above, so a callback that queues another show appends to a fresh
    // vector and does not disturb this loop.
    for (auto& callback : due) callback();
    if (finished) {
        if (finished->kind == AdvertKind::Rewarded) {
            if (finished->onRewarded) finished->onRewarded(finished->reward && !finished->closedEarly);
        } else if (finished->onClosed) {
            finished->onClosed();
        }
    }
}

const AdvertBehaviour& SdkStandIn::BehaviourOf(std::string_view placement) const {
    const auto it = config_.ads.find(placement);
    return it == config_.ads.end() ? config_.defaultAd : it->second;
}

// `readyAt_` has an entry only once a placement's advert has closed; until then initialisation is
// the starting point. With a delay of 10 s and initialisation at 2 s, the first advert is ready at
// 12 s; after a close at 40 s, the next is ready at 50 s.
bool SdkStandIn::IsReady(std::string_view placement) const {
    if (!initialized_ || playing_) return false;
    const auto& after = BehaviourOf(placement).availableAfterSeconds;
    if (!after) return false;
    const auto it = readyAt_.find(placement);
    const Nanos readyAt = it != readyAt_.end() ? it->second : initializedAt_ + SecondsToNanos(*after);
    return time_.RealtimeNanos() >= readyAt;
}

bool SdkStandIn::Start(std::string_view placement, AdvertKind kind, std::function<void(bool)> onRewarded,
                       std::function<void()> onClosed) {
    if (!IsReady(placement)) return false;
    const AdvertBehaviour& behaviour = BehaviourOf(placement);
    playing_ = Playing{std::string(placement),
                       kind,
                       time_.RealtimeNanos() + SecondsToNanos(behaviour.lengthSeconds),
                       kind == AdvertKind::Rewarded && behaviour.reward,
                       false,
                       std::move(onRewarded),
                       std::move(onClosed)};
    return true;
}

void SdkStandIn::ShowRewarded(std::string_view placement, std::function<void(bool)> onClosed) {
    // `onClosed` is passed as a copy, since a failed Start still needs it for the queue; moving it
    // would leave nothing to call.
    if (Start(placement, AdvertKind::Rewarded, onClosed, nullptr)) return;
    if (onClosed) due_.push_back([cb = std::move(onClosed)] { cb(false); });
}

bool SdkStandIn::IsInterstitialAvailable(std::string_view placement, bool) {
    return IsReady(placement);
}

void SdkStandIn::ShowInterstitial(std::string_view placement, std::function<void()> onClosed, bool) {
    if (Start(placement, AdvertKind::Interstitial, nullptr, onClosed)) return;
    if (onClosed) due_.push_back(std::move(onClosed));
}

std::optional<ShowingAdvert> SdkStandIn::CurrentAdvert() const {
    if (!playing_) return std::nullopt;
    const Nanos left = std::max<Nanos>(0, playing_->endsAt - time_.RealtimeNanos());
    return ShowingAdvert{playing_->placement, playing_->kind,
                         playing_->closedEarly ? 0.0 : NanosToSeconds(left), playing_->reward};
}

bool SdkStandIn::CloseAdvertEarly() {
    if (!playing_) return false;
    // Pressed after the end but before the tick that closes it: the advert was watched, the reward stands.
    if (time_.RealtimeNanos() < playing_->endsAt) playing_->closedEarly = true;
    // Must follow the test above: with endsAt already pulled back to now, a press 2 s into a 5 s
    // advert would no longer count as early.
    playing_->endsAt = std::min(playing_->endsAt, time_.RealtimeNanos());
    return true;
}

std::string SdkStandIn::LocalizedString(std::string_view id) const {
    const std::string* text = strings_.Find(id);
    return text ? *text : std::string(id);
}

ConsentApplicability SdkStandIn::ConsentApplies() const {
    return initialized_ ? config_.consentApplies : ConsentApplicability::Unknown;
}

bool SdkStandIn::CustomRateAppRequest(int32_t rating) {
    // The rating is kept even when the answer is false or the SDK is not yet initialised.
    rateRequests_.push_back(rating);
    return initialized_ && config_.rateAllowed;
}

void SdkStandIn::TrackLevelStarted(int32_t level) {
    Record("level_started", level, 0, {}, 0);
}
void SdkStandIn::TrackLevelCompleted(int32_t level, int32_t score) {
    Record("level_completed", level, score, {}, 0);
}
void SdkStandIn::TrackLevelFailed(int32_t level, int32_t score) {
    Record("level_failed", level, score, {}, 0);
}
void SdkStandIn::TrackCustomEvent(std::string_view name, int32_t parameter) {
    Record("custom", 0, 0, std::string(name), parameter);
}

void SdkStandIn::Record(const char* call, int32_t level, int32_t score, std::string name, int32_t parameter) {
    AnalyticsRecord record{time_.FrameCount(), call, level, score, std::move(name), parameter};
    if (analyticsFile_) {
        // Flushed per line: the calls are few, and a run that is killed keeps what it reported.
        analyticsFile_->Write(FormatAnalyticsLine(record) + '\n');
        analyticsFile_->Flush();
    }
    ++analyticsCalls_;
    // Makes room before adding, so the list never exceeds kKeptAnalytics: after 1025 calls it
    // holds 1024, while `analyticsCalls_` says 1025.
    if (analytics_.size() == kKeptAnalytics) analytics_.pop_front();
    analytics_.push_back(std::move(record));
}

// Keys keep their insertion order and the dump has no line breaks: frame 12, level 3 and score 500
// give {"frame":12,"call":"level_completed","level":3,"score":500}.
std::string SdkStandIn::FormatAnalyticsLine(const AnalyticsRecord& record) {
    nlohmann::ordered_json line;
    line["frame"] = record.frame;
    line["call"] = record.call;
    if (record.call == "custom") {
        line["name"] = record.name;
        line["parameter"] = record.parameter;
    } else {
        line["level"] = record.level;
        if (record.call != "level_started") line["score"] = record.score;
    }
    // A custom event's name comes from the game; invalid UTF-8 is replaced rather than thrown on.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool SdkStandIn::OpenAnalyticsFile(const std::string& path, std::string& problem) {
    // Opened in a local first, so a failed open leaves the current analytics file in use.
    auto file = std::make_unique<OutputFile>();
    if (!file->Open(path, problem)) return false;
    analyticsFile_ = std::move(file);
    return true;
}

const std::string& SdkStandIn::AnalyticsFileFailure() const {
    // Static, because a reference is returned and must stay valid when no file is open.
    static const std::string none;
    return analyticsFile_ ? analyticsFile_->Failure() : none;
}

}  // namespace engine
