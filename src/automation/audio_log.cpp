/*
 * Formats audio and haptic callbacks as JSON lines and writes them to the file opened by the
 * constructor. The callbacks stamp the current frame count, while the static FormatCall takes the
 * frame as a parameter and so needs no open log.
 */
#include "automation/audio_log.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "platform/scene.h"

namespace {

void AppendFloat(std::string& out, float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);  // shortest text that reads back the same float
    out.append(buf, ec == std::errc{} ? end : buf);
}

}  // namespace

AudioLog::AudioLog(const engine::FrameTime& time, const std::string& path) : time_(time) {
    out_.Open(path, openProblem_);
}

std::string AudioLog::FormatCall(int64_t frame, const engine::AudioSource& source, engine::AudioCall call) {
    // Object and clip names come from content: quoted as JSON.
    std::string line = "{\"frame\":" + std::to_string(frame) +
                       ",\"source\":" + nlohmann::json(source.Owner().Name()).dump() + ",\"call\":\"" +
                       engine::AudioCallName(call) + "\"";
    // Clip, volume and loop are given only for calls that start sound, and only if a clip is set;
    // other lines end after the call's name.
    if ((call == engine::AudioCall::Play || call == engine::AudioCall::Resume) && source.clip) {
        line += ",\"clip\":" + nlohmann::json(source.clip->name).dump() + ",\"volume\":";
        AppendFloat(line, source.volume);
        if (source.loop) line += ",\"loop\":true";
    }
    return line + "}";
}

void AudioLog::OnAudioCall(const engine::AudioSource& source, engine::AudioCall call) {
    out_.Write(FormatCall(time_.FrameCount(), source, call) + '\n');
}

void AudioLog::OnHapticImpact(const char* kind) {
    // `kind` goes in unescaped, so it must hold no quotes or backslashes.
    out_.Write("{\"frame\":" + std::to_string(time_.FrameCount()) + ",\"call\":\"haptic\",\"kind\":\"" +
               kind + "\"}\n");
}
