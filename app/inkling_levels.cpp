// The level tools: `inkling-levels <command> ...`. Each command is one entry of kCommands; add new ones
// there.
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/level_file.h"
#include "engine/assets/level_sequence_file.h"
#include "engine/system/error_logs.h"
#include "engine/system/seeded_random.h"
#include "hint_generation.h"
#include "host/content_folder.h"
#include "level_proof.h"
#include "level_render.h"
#include "levels/check_sprites_order.h"
#include "levels/level_data.h"
#include "platform/input.h"
#include "platform/render.h"
#include "root/template_components.h"
#include "root/template_invariants.h"

namespace fs = std::filesystem;

namespace {

// Filled by main in two passes: contentDir from options before the command, out and files from
// what follows it. An empty out means --out was not given, which render and sheet refuse;
// contentDir goes to ResolveContentFolder as it stands, empty or not.
struct ToolOptions {
    std::string contentDir;
    std::string out;  // render: the PNG to write
    std::vector<std::string> files;
};

// What run returns becomes the exit code of the process: 0 for success, 1 when a file has a
// problem or cannot be handled, 2 for a mistake on the command line.
struct Command {
    std::string_view name;
    std::string_view synopsis;
    int (*run)(const ToolOptions& options, const char* argv0);
};

// Declared ahead of the table because kCommands needs their addresses, while their bodies call
// Usage, which in turn walks kCommands.
int RunCheck(const ToolOptions& options, const char* argv0);
int RunProve(const ToolOptions& options, const char* argv0);
int RunGenerateHints(const ToolOptions& options, const char* argv0);
int RunRender(const ToolOptions& options, const char* argv0);
int RunSheet(const ToolOptions& options, const char* argv0);
int RunCompare(const ToolOptions& options, const char* argv0);

// Usage prints the entries in this order. It indents only the first line of a synopsis, so further
// lines carry their own spaces.
const Command kCommands[] = {
    {"check", "check FILE...    report every problem of each level file; exit 1 if there is any", RunCheck},
    {"prove",
     "prove FILE...    draw each level's solution through the area checker; exit 1 unless every one\n"
     "                   wins and no tap or straight shortcut does",
     RunProve},
    {"generate-hints",
     "generate-hints FILE...  place hint items along each solution, DistanceBetweenHintsItems\n"
     "                   apart, and set isHintsGenerated (rewrites the files)",
     RunGenerateHints},
    {"compare",
     "compare FILE...  draw each level before and after its win; exit 1 unless the part looks missing\n"
     "                   before, and the win changes only what it shows, hides or animates, each of them",
     RunCompare},
    {"render",
     "render FILE --out PNG  draw the level offscreen as it starts and a second after its win,\n"
     "                   side by side",
     RunRender},
    {"sheet",
     "sheet [FILE...] --out PNG  every level small, before and after its win, on one contact sheet\n"
     "                   (default: the built-in sequence, in its order)",
     RunSheet},
};

// Returns the text rather than printing it, so --help can send it to stdout and usage mistakes to
// stderr.
std::string Usage() {
    std::string text = "usage: inkling-levels [--content DIR] <command> ...\n";
    for (const Command& c : kCommands) text += "  " + std::string(c.synopsis) + "\n";
    text += "  --content DIR    the content folder image files are looked up in (default: the game's own)\n";
    return text;
}

// Escapes a name for use as one JSON Pointer step: "a/b~c" becomes "a~1b~0c". Each character is
// replaced once on its way to out, so the '~' of a new "~1" is not escaped again.
std::string PointerToken(std::string_view field) {
    std::string out;
    for (char c : field) out += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    return out;
}

/// Reports the problems of one file; returns how many it found.
class FileCheck {
public:
    // The registry is held by reference and must outlive this object.
    FileCheck(std::string file, const engine::ComponentRegistry& registry, fs::path contentRoot)
        : file_(std::move(file)), registry_(registry), contentRoot_(std::move(contentRoot)) {}

    // Read problems do not rule out a level: when the reader returns both, the problems are
    // reported and the level is still built, so one run shows as much as it can.
    size_t Run() {
        engine::LevelFileResult read = engine::ReadLevelFile(file_, {&registry_, contentRoot_});
        for (const auto& p : read.problems) Report(p.Text());
        if (read.level) Build(*read.level);
        return count_;
    }

private:
    // Every problem goes through here, which keeps count_ equal to the lines printed. They go to
    // stdout; RunCheck's summary goes to stderr, so the list can be piped on its own.
    void Report(const std::string& text) {
        std::printf("%s: %s\n", file_.c_str(), text.c_str());
        ++count_;
    }

    // Builds the level in a throwaway world and reports in stages: an exception, messages logged
    // while building, broken invariants, then sprite order clashes. The log, random source and
    // input are declared before the world that points to them, so they are destroyed after it.
    void Build(const engine::LevelTemplate& level) {
        engine::CapturingErrorLog log;
        engine::SeededRandom random(1);
        engine::Input input;
        engine::World world({&input, &log, &random});
        engine::SceneObject* root = nullptr;
        // A throw leaves no root to inspect, so the later stages are skipped. No built object has
        // a location yet either, which is why the message uses the template's first object.
        try {
            root = &world.Instantiate(level);
        } catch (const std::exception& e) {
            Report(level.Objects().front().location + ": building the template failed: " + e.what());
            return;
        }
        for (const std::string& line : log.Lines()) Report("while building: " + line);
        // The order check's messages are read from this same log further down; without the clear,
        // the building messages would be reported twice.
        log.Clear();
        // Must come before the checks below, whose locations are looked up in objects_.
        MapLocations(*root, level);
        // Plain templates need only build cleanly; the remaining checks are for levels.
        if (!level.IsLevel()) return;

        for (const TemplateProblem& p : CheckTemplateInvariants(*root)) {
            // The location is made as specific as the problem allows: root, component, then field.
            // A problem in field "speed" of an object's third component ends in
            // "/components/2/speed".
            std::string where = p.component ? ComponentLocation(*p.component) : objects_[root];
            if (!p.field.empty()) {
                where += '/';
                where += PointerToken(p.field);
            }
            Report(where + ": " + p.message);
        }
        const LevelData* data = root->GetComponent<LevelData>();
        // The check's result only says that there is a clash; the text reported is whatever the
        // log has gathered since it was cleared. Each line gets the same location, that of the
        // first clash.
        if (data && Other::CheckSpritesOrder::IsSameOrderExists(*data)) {
            for (const std::string& line : log.Lines()) Report(ClashLocation(*root) + ": " + line);
        }
    }

    /// Built objects are created in the file's pre-order, so a walk in that order pairs them up.
    void MapLocations(const engine::SceneObject& root, const engine::LevelTemplate& level) {
        std::vector<const engine::SceneObject*> order;
        std::vector<const engine::SceneObject*> stack{&root};
        while (!stack.empty()) {
            const engine::SceneObject* o = stack.back();
            stack.pop_back();
            order.push_back(o);
            const auto children = o->Children();
            // Children are pushed last to first so that the first is popped next. For a root with
            // children A and B, where A has a child C, the order is root, A, C, B.
            for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(it->get());
        }
        // Stops at the shorter list, so a difference in object count cannot index out of range;
        // objects left over simply get no entry.
        for (size_t i = 0; i < order.size() && i < level.Objects().size(); ++i) {
            objects_[order[i]] = level.Objects()[i].location;
        }
    }

    // Finds the component by address, since an object may carry several of one type, and uses its
    // place in the owner's list as the index. If the owner does not list it, the object's own
    // location has to do.
    std::string ComponentLocation(const engine::Component& component) {
        const engine::SceneObject& owner = component.Owner();
        const auto components = owner.Components();
        for (size_t i = 0; i < components.size(); ++i) {
            if (components[i].get() == &component)
                return objects_[&owner] + "/components/" + std::to_string(i);
        }
        return objects_[&owner];
    }

    /// Where the first clashing sprite is, found by the check's own rule.
    std::string ClashLocation(const engine::SceneObject& root) {
        const auto sprites = root.GetComponentsInChildren<engine::SpriteRenderer>(true);
        for (size_t i = 0; i < sprites.size(); ++i) {
            for (size_t j = 0; j < sprites.size(); ++j) {
                // Two sprites clash when both sorting order and position are equal; i != j keeps a
                // sprite from clashing with itself. With orders 1, 2, 2 all at one position, the
                // second sprite is the one returned.
                if (i != j && sprites[i]->sortingOrder == sprites[j]->sortingOrder &&
                    sprites[i]->transform().Position() == sprites[j]->transform().Position()) {
                    return ComponentLocation(*sprites[i]);
                }
            }
        }
        return objects_[&root];
    }

    std::string file_;
    const engine::ComponentRegistry& registry_;
    fs::path contentRoot_;
    // Locations by built object, valid only while Build's world is alive. Looking up an object
    // that was not mapped yields an empty string.
    std::map<const engine::SceneObject*, std::string> objects_;
    size_t count_ = 0;
};

int RunCheck(const ToolOptions& options, const char* argv0) {
    if (options.files.empty()) {
        std::fprintf(stderr, "inkling-levels: check needs one or more files\n%s", Usage().c_str());
        return 2;
    }
    engine::ComponentRegistry registry;
    RegisterTemplateComponents(registry);
    const fs::path content = ResolveContentFolder(options.contentDir, argv0);
    size_t problems = 0;
    size_t failed = 0;
    for (const std::string& file : options.files) {
        // A new FileCheck for each file, so the count and the object map start empty.
        const size_t found = FileCheck(file, registry, content).Run();
        problems += found;
        // Counts files, not problems: files with 0, 2 and 3 problems give 5 problems in 2 files,
        // and exit code 1.
        failed += found > 0 ? 1 : 0;
    }
    std::fprintf(stderr, "inkling-levels: checked %zu files: %zu problems in %zu files\n",
                 options.files.size(), problems, failed);
    return problems == 0 ? 0 : 1;
}

// Handles each file on its own: a failure is printed and counted, and the next file is still
// tried.
int RunProve(const ToolOptions& options, const char* argv0) {
    if (options.files.empty()) {
        std::fprintf(stderr, "inkling-levels: prove needs one or more files\n%s", Usage().c_str());
        return 2;
    }
    engine::ComponentRegistry registry;
    RegisterTemplateComponents(registry);
    const fs::path content = ResolveContentFolder(options.contentDir, argv0);
    size_t proved = 0;
    size_t failed = 0;
    for (const std::string& file : options.files) {
        const engine::LevelFileResult read = engine::ReadLevelFile(file, {&registry, content});
        std::vector<std::string> problems;
        if (!read.level) {
            // Only the first read problem is shown, as check lists them all. This relies on the
            // reader giving at least one problem whenever it returns no level.
            problems.push_back("cannot be read (run check): " + read.problems.front().Text());
        } else if (!read.level->IsLevel()) {
            // Skipped files count neither as proved nor as failed, so a run over plain templates
            // alone exits with 0.
            continue;  // the anchor and other plain templates have nothing to prove
        } else {
            problems = ProveLevel(*read.level);
        }
        for (const std::string& p : problems) std::printf("%s: %s\n", file.c_str(), p.c_str());
        (problems.empty() ? proved : failed) += 1;
    }
    std::fprintf(stderr, "inkling-levels: proved %zu levels, %zu failed\n", proved, failed);
    return failed == 0 ? 0 : 1;
}

// GenerateHints does the reading and writing itself, and an empty result means success. A failure
// does not stop the run or undo files already rewritten.
int RunGenerateHints(const ToolOptions& options, const char* argv0) {
    if (options.files.empty()) {
        std::fprintf(stderr, "inkling-levels: generate-hints needs one or more files\n%s", Usage().c_str());
        return 2;
    }
    engine::ComponentRegistry registry;
    RegisterTemplateComponents(registry);
    const fs::path content = ResolveContentFolder(options.contentDir, argv0);
    size_t failed = 0;
    for (const std::string& file : options.files) {
        const std::vector<std::string> problems = GenerateHints(file, registry, content);
        for (const std::string& p : problems) std::printf("%s: %s\n", file.c_str(), p.c_str());
        failed += problems.empty() ? 0 : 1;
    }
    // Each file adds at most one to failed, so the subtraction cannot wrap below zero.
    std::fprintf(stderr, "inkling-levels: generated hints in %zu files, %zu failed\n",
                 options.files.size() - failed, failed);
    return failed == 0 ? 0 : 1;
}

// Goes through the files as RunProve does, but a level can fail in two ways: it cannot be drawn,
// or its pictures show a problem.
int RunCompare(const ToolOptions& options, const char* argv0) {
    if (options.files.empty()) {
        std::fprintf(stderr, "inkling-levels: compare needs one or more files\n%s", Usage().c_str());
        return 2;
    }
    engine::ComponentRegistry registry;
    RegisterTemplateComponents(registry);
    const fs::path content = ResolveContentFolder(options.contentDir, argv0);
    size_t compared = 0;
    size_t failed = 0;
    for (const std::string& file : options.files) {
        const engine::LevelFileResult read = engine::ReadLevelFile(file, {&registry, content});
        std::vector<std::string> problems;
        if (!read.level) {
            problems.push_back("cannot be read (run check): " + read.problems.front().Text());
        } else if (!read.level->IsLevel()) {
            continue;
        } else {
            LevelPictures pictures;
            std::string error;
            // The pictures may be only partly filled when drawing fails, so they are compared only
            // after success; otherwise the error is the file's one problem.
            if (DrawLevelPictures(*read.level, content, pictures, error)) {
                problems = ComparePictures(pictures);
            } else {
                problems.push_back(error);
            }
        }
        for (const std::string& p : problems) std::printf("%s: %s\n", file.c_str(), p.c_str());
        (problems.empty() ? compared : failed) += 1;
    }
    std::fprintf(stderr, "inkling-levels: compared %zu levels, %zu failed\n", compared, failed);
    return failed == 0 ? 0 : 1;
}

int RunRender(const ToolOptions& options, const char* argv0) {
    // One output path can hold only one picture, so exactly one file is accepted.
    if (options.files.size() != 1 || options.out.empty()) {
        std::fprintf(stderr, "inkling-levels: render needs one file and --out PNG\n%s", Usage().c_str());
        return 2;
    }
    engine::ComponentRegistry registry;
    RegisterTemplateComponents(registry);
    const fs::path content = ResolveContentFolder(options.contentDir, argv0);
    const std::string& file = options.files.front();
    const engine::LevelFileResult read = engine::ReadLevelFile(file, {&registry, content});
    // A plain template is an error here, where prove and compare pass over it: the one file asked
    // for cannot be drawn.
    if (!read.level || !read.level->IsLevel()) {
        std::printf("%s: %s\n", file.c_str(),
                    read.level ? "is not a level"
                               : ("cannot be read (run check): " + read.problems.front().Text()).c_str());
        return 1;
    }
    std::string error;
    if (!RenderLevel(*read.level, content, options.out, error)) {
        std::printf("%s: %s\n", file.c_str(), error.c_str());
        return 1;
    }
    std::fprintf(stderr, "inkling-levels: rendered %s to %s\n", file.c_str(), options.out.c_str());
    return 0;
}

// The only command that runs without files, since it can fall back on the level sequence; --out is
// still required.
int RunSheet(const ToolOptions& options, const char* argv0) {
    if (options.out.empty()) {
        std::fprintf(stderr, "inkling-levels: sheet needs --out PNG\n%s", Usage().c_str());
        return 2;
    }
    engine::ComponentRegistry registry;
    RegisterTemplateComponents(registry);
    const fs::path content = ResolveContentFolder(options.contentDir, argv0);
    std::vector<std::string> files = options.files;
    if (files.empty()) {
        std::vector<std::string> keys;
        std::string error;
        if (!engine::ReadLevelSequenceFile(content, keys, error)) {
            std::printf("%s: %s\n", (content / "sequence.json").c_str(), error.c_str());
            return 1;
        }
        // Keys are relative to the content folder. Their order is kept and becomes the order on
        // the sheet.
        for (const std::string& key : keys) files.push_back((content / key).string());
    }
    // Keeps the templates alive while entries point to them. Growth of this vector moves the
    // shared pointers, not the templates, so the raw pointers stay valid.
    std::vector<std::shared_ptr<const engine::LevelTemplate>> levels;
    std::vector<SheetEntry> entries;
    for (const std::string& file : files) {
        engine::LevelFileResult read = engine::ReadLevelFile(file, {&registry, content});
        if (!read.level) {
            std::printf("%s: cannot be read (run check): %s\n", file.c_str(),
                        read.problems.front().Text().c_str());
            // One unreadable file ends the command before anything is drawn, so no sheet silently
            // lacks a level.
            return 1;
        }
        if (!read.level->IsLevel()) continue;
        levels.push_back(std::move(read.level));
        // Numbers count the levels kept, not the files given: if the first file is a plain
        // template and the second is "b.json", the latter is labelled "1 b".
        entries.push_back(
            {std::to_string(entries.size() + 1) + " " + fs::path(file).stem().string(), levels.back().get()});
    }
    std::string error;
    // RenderSheet refuses an empty list, so a run in which every file was skipped ends here with
    // exit code 1.
    if (!RenderSheet(entries, content, options.out, error)) {
        std::printf("%s: %s\n", options.out.c_str(), error.c_str());
        return 1;
    }
    std::fprintf(stderr, "inkling-levels: drew %zu levels on %s\n", entries.size(), options.out.c_str());
    return 0;
}

}  // namespace

// Parses in two passes split by the command name. --content is known only to the first, so it must
// stand before the command; after it, it is rejected as an unknown option.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ToolOptions options;
    size_t i = 0;
    // rfind with position 0 can match only at the start, which makes it a starts-with test.
    for (; i < args.size() && args[i].rfind("--", 0) == 0; ++i) {
        if (args[i] == "--help") {
            std::fputs(Usage().c_str(), stdout);
            return 0;
        }
        if (args[i] == "--content") {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "inkling-levels: --content needs a folder\n%s", Usage().c_str());
                return 2;
            }
            // Takes the next argument as the folder whatever it looks like; the loop's own
            // increment then steps past it. If --content is repeated, the last one counts.
            options.contentDir = args[++i];
            continue;
        }
        std::fprintf(stderr, "inkling-levels: unknown option '%s'\n%s", args[i].c_str(), Usage().c_str());
        return 2;
    }
    if (i >= args.size()) {
        std::fputs(Usage().c_str(), stderr);
        return 2;
    }
    const std::string name = args[i];
    for (++i; i < args.size(); ++i) {
        // For other commands --out fails this test and falls to the unknown option branch rather
        // than being ignored. Files and --out may come in any order.
        if (args[i] == "--out" && (name == "render" || name == "sheet")) {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "inkling-levels: --out needs a file\n%s", Usage().c_str());
                return 2;
            }
            options.out = args[++i];
        } else if (args[i].rfind("--", 0) == 0) {
            std::fprintf(stderr, "inkling-levels: unknown option '%s' for %s\n%s", args[i].c_str(),
                         name.c_str(), Usage().c_str());
            return 2;
        } else {
            options.files.push_back(args[i]);
        }
    }
    // The name is looked up only after all arguments are parsed, so a bad option is reported
    // before an unknown command.
    for (const Command& c : kCommands) {
        if (c.name == name) return c.run(options, argv[0]);
    }
    std::fprintf(stderr, "inkling-levels: unknown command '%s'\n%s", name.c_str(), Usage().c_str());
    return 2;
}
