// The kill test's child: continues from the stored counter and, for ever, stores the next payload and then
// the next counter, reporting each counter on standard output once both sets have returned.
#include <unistd.h>

#include <cstdio>

#include "engine/prefs/sqlite_preferences.h"
#include "engine/system/error_logs.h"
#include "prefs_payload.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: prefs_writer STORE\n");
        return 2;
    }
    engine::StderrErrorLog log;
    engine::SqlitePreferences prefs(argv[1], log);
    for (int32_t i = prefs.GetInt("n", 0) + 1;; ++i) {
        prefs.SetString("payload", PrefsPayload(i));
        prefs.SetInt("n", i);
        char line[16];
        const int length = std::snprintf(line, sizeof line, "%d\n", i);
        // Unbuffered: the parent must see every report that was made before the kill.
        if (write(STDOUT_FILENO, line, static_cast<size_t>(length)) != length) return 1;
    }
}
