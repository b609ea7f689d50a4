// The files a run writes must not be files it needs: an --events, --analytics or --audio-log path that
// names the player's store would empty it before the run.
#pragma once

#include <string>

#include "options.h"

/// One line saying which output of `options` names the preferences store at `storePath` (or its WAL or
/// index), a file the run reads (the script, the SDK file, the remote configuration, anything in
/// `contentFolder`) or another output; empty when none does. Only files are compared: two outputs on
/// /dev/null are fine.
std::string OutputPathProblem(const Options& options, const std::string& storePath,
                              const std::string& contentFolder);
