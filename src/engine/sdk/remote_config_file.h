// Reads the remote game configuration the stand-in delivers (`--remote-config FILE`): a JSON object with
// the fields of OrvikGameConfig. A real remote configuration can arrive broken and the game must still
// play, so nothing here fails: any problem is one line on the error log, and the SDK's defaults stand.
#pragma once

#include <cstddef>
#include <string>

#include "platform/sdk.h"
#include "platform/system.h"

namespace engine {

/// The most a remote configuration may hold; a larger one is refused unread past this size. A real one
/// is a few hundred bytes, and a sequence of ten thousand levels some 60 KiB.
inline constexpr size_t kMaxRemoteConfigBytes = 1u << 20;  // 1 MiB

/// The record in the file at `path`. An unreadable file, one larger than kMaxRemoteConfigBytes, text that
/// is not a JSON object (or holds a number no double can hold, such as 1e999), a field of the wrong type or
/// an integer outside 32 bits give the defaults of OrvikGameConfig and one line on `log`.
/// Absent fields keep their defaults; fields this build does not know are ignored, as a newer remote
/// configuration may carry them. `gameplay_sequence` may be null (no sequence).
OrvikGameConfig LoadRemoteConfigFile(const std::string& path, ErrorLog& log);
/// The same from JSON text (`origin` names it in the message).
OrvikGameConfig ParseRemoteConfig(const std::string& text, const std::string& origin, ErrorLog& log);

}  // namespace engine
