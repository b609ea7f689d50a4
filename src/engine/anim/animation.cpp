// The animation component. At most one clip plays at a time (the component has one layer); queued clips
// wait in order. A clip's time is read off the scaled clock in nanoseconds rather than summed from float
// frame times, so a 0.5 s clip completes on the 30th frame at 60 fps, not sometimes the 31st.
#include "platform/animation.h"

#include <string>

#include "engine/anim/clip_list.h"
#include "platform/system.h"

namespace engine {

void Animation::AddClip(AnimationClipPtr c) {
    AddOrReplaceClip(clips_, std::move(c));
}

AnimationClipPtr Animation::GetClip(std::string_view name) const {
    if (AnimationClipPtr found = FindClip(clips_, name)) return found;
    return clip && clip->name == name ? clip : nullptr;
}

AnimationClipPtr Animation::ClipToPlay(std::string_view name) const {
    AnimationClipPtr found = GetClip(name);
    if (!found)
        GetWorld().Log().Error("animation '" + std::string(name) + "' is not a clip of '" + Owner().Name() +
                               "'");
    return found;
}

void Animation::StartNow(AnimationClipPtr c) {
    playing_.clear();
    playing_.push_back({std::move(c), GetWorld().Time().ScaledNanos()});
}

bool Animation::Play(std::string_view name) {
    AnimationClipPtr found = ClipToPlay(name);
    if (!found) return false;
    queue_.clear();
    StartNow(std::move(found));
    return true;
}

bool Animation::PlayQueued(std::string_view name) {
    AnimationClipPtr found = ClipToPlay(name);
    if (!found) return false;
    if (playing_.empty() && queue_.empty()) {
        StartNow(std::move(found));
    } else {
        queue_.push_back(std::move(found));
    }
    return true;
}

void Animation::Stop() {
    playing_.clear();
    queue_.clear();
}

void Animation::Stop(std::string_view name) {
    std::erase_if(playing_, [&](const Playing& p) { return p.clip->name == name; });
}

bool Animation::IsPlaying() const {
    return !playing_.empty();
}

std::string_view Animation::PlayingClipName() const {
    return playing_.empty() ? std::string_view{} : std::string_view{playing_.front().clip->name};
}

void Animation::OnEnable() {
    // Until the start, Start plays it (the first enable may come before the creator set the clip).
    if (!started_ || !clip || !playAutomatically) return;
    queue_.clear();
    StartNow(clip);
    const AnimationClipPtr first = clip;  // sampling may change what this component plays
    first->SampleOnto(Owner(), 0.f);
}

void Animation::Start() {
    started_ = true;
    if (clip && playAutomatically && playing_.empty()) StartNow(clip);
}

void Animation::Update() {
    const FrameTime& time = GetWorld().Time();
    if (!playing_.empty()) {
        // Sampling may enable or disable components whose handlers play clips here: work on copies.
        const AnimationClipPtr current = playing_.front().clip;
        const auto at = static_cast<float>(NanosToSeconds(time.ScaledNanos() - playing_.front().start));
        current->SampleOnto(Owner(), at);
        const bool completed = current->wrapMode == WrapMode::Once && at >= current->Length();
        if (completed && !playing_.empty() && playing_.front().clip == current) playing_.clear();
    }
    if (playing_.empty() && !queue_.empty()) {
        AnimationClipPtr next = queue_.front();
        queue_.erase(queue_.begin());
        StartNow(next);
        next->SampleOnto(Owner(), 0.f);
    }
}

}  // namespace engine
