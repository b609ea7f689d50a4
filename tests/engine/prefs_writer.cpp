// The kill test's child: continues from the stored counter and, for ever, stores the next payload and then
// the next counter, reporting each counter on standard output once both sets have returned. With
// `together` the two sets are one transaction.
#include <unistd.h>

#include <cstdio>
#include <string_view>

#include "engine/prefs/sqlite_preferences.h"
#include "engine/system/error_logs.h"
#include "prefs_payload.h"

int main(int argc, char** argv) {
    const bool together = argc == 3 && std::string_view(argv[2]) == "together";
    if (argc != 2 && !together) {
        std::fprintf(stderr, "usage: prefs_writer STORE [together]\n");
        return 2;
    }
    engine::StderrErrorLog log;
    engine::SqlitePreferences prefs(argv[1], log);
    for (int32_t i = prefs.GetInt("n", 0) + 1;; ++i) {
        if (together) prefs.BeginTransaction();
        prefs.SetString("payload", PrefsPayload(i));
        prefs.SetInt("n", i);
        if (together) prefs.CommitTransaction();
        char line[16];
        const int length = std::snprintf(line, sizeof line, "%d\n", i);
        // Unbuffered: the parent must see every report that was made before the kill.
        if (write(STDOUT_FILENO, line, static_cast<size_t>(length)) != length) return 1;
    }
}
