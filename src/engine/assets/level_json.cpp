#include "engine/assets/level_json.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_set>
#include <vector>

namespace engine {

namespace {

void AppendEscaped(std::string& out, std::string_view key) {
    if (key.find_first_of("~/") == std::string_view::npos) {
        out += key;
        return;
    }
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
}

constexpr size_t kFewKeys = 16;  // objects up to this size are checked for repeats without hashing

std::string TooManyValues() {
    return "more than " + std::to_string(kMaxLevelFileValues) + " values";
}

std::string FieldTwice(std::string_view key) {
    return "the field '" + std::string(key) + "' appears twice in one object";
}

/// A UTF-8 byte order mark is allowed before the document; the DOM parser does not skip it itself.
std::string_view WithoutByteOrderMark(std::string_view text) {
    return text.substr(0, 3) == "\xEF\xBB\xBF" ? text.substr(3) : text;
}

/// Walks a parsed document in text order for the guards the DOM parser does not keep: the value count
/// and fields given twice (it keeps both). Nesting is already capped by the parser's depth limit.
class GuardWalk {
public:
    std::optional<LevelFileProblem> Check(JsonValue root) {
        // One set of keys per depth, made up front: Visit holds a reference to its own while it recurses.
        keys_.resize(static_cast<size_t>(kMaxLevelFileDepth) + 1);
        Visit(root, JsonPlace(), 0);
        return std::move(problem_);
    }

private:
    bool Visit(JsonValue v, const JsonPlace& place, size_t depth) {
        if (++values_ > kMaxLevelFileValues) return Fail(place, TooManyValues());
        if (simdjson::dom::array list; v.get_array().get(list) == simdjson::SUCCESS) {
            size_t i = 0;
            for (JsonValue e : list) {
                if (!Visit(e, place.Index(i++), depth + 1)) return false;
            }
            return true;
        }
        simdjson::dom::object object;
        if (v.get_object().get(object) != simdjson::SUCCESS) return true;
        Keys& keys = keys_[depth];
        keys.few.clear();
        keys.many.clear();
        for (auto [key, value] : object) {
            if (!keys.Insert(key)) return Fail(place.Key(key), FieldTwice(key));
            if (!Visit(value, place.Key(key), depth + 1)) return false;
        }
        return true;
    }
    bool Fail(const JsonPlace& place, std::string message) {
        problem_ = LevelFileProblem{place.Pointer(), std::move(message)};
        return false;
    }

    /// The keys of the object being walked at one depth; reused from object to object. A large object
    /// switches to a hash set, so a hostile file costs no quadratic time.
    struct Keys {
        std::vector<std::string_view> few;
        std::unordered_set<std::string_view> many;
        bool Insert(std::string_view key) {
            if (!many.empty()) return many.insert(key).second;
            if (std::find(few.begin(), few.end(), key) != few.end()) return false;
            few.push_back(key);
            if (few.size() > kFewKeys) many.insert(few.begin(), few.end());
            return true;
        }
    };

    std::vector<Keys> keys_;
    size_t values_ = 0;
    std::optional<LevelFileProblem> problem_;
};

// ---- the second reading, for the place of a refusal ----

using json = nlohmann::json;

struct GuardError {
    std::string location;
    std::string message;
};

/// Follows the text like a streaming reader, to know where it is when a guard hits or the text breaks.
/// Builds nothing.
class WhereSax {
public:
    bool null() { return Element(); }
    bool boolean(bool) { return Element(); }
    bool number_integer(json::number_integer_t) { return Element(); }
    bool number_unsigned(json::number_unsigned_t) { return Element(); }
    bool number_float(json::number_float_t, const std::string& s) {
        Element();
        // A whole number past 64 bits: the DOM parser refuses it where this one would round it.
        if (s.find_first_of(".eE") == std::string::npos) {
            throw GuardError{Pointer(), "the whole number " + s + " does not fit in 64 bits"};
        }
        return true;
    }
    bool string(json::string_t&) { return Element(); }
    bool binary(json::binary_t&) { return Element(); }
    bool start_object(std::size_t) { return Enter(false); }
    bool end_object() { return Leave(); }
    bool start_array(std::size_t) { return Enter(true); }
    bool end_array() { return Leave(); }
    bool key(json::string_t& k) {
        Frame& top = frames_[depth_ - 1];
        top.key = k;
        if (!top.keys.insert(k).second) throw GuardError{Pointer(), FieldTwice(k)};
        return true;
    }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& ex) {
        throw ex;
    }

private:
    struct Frame {
        bool array = false;
        size_t index = 0;
        std::string key;
        std::unordered_set<std::string> keys;
    };
    bool Element() {
        if (++values_ > kMaxLevelFileValues) throw GuardError{Pointer(), TooManyValues()};
        if (depth_ > 0 && frames_[depth_ - 1].array) ++frames_[depth_ - 1].index;
        return true;
    }
    bool Enter(bool array) {
        Element();
        if (depth_ >= static_cast<size_t>(kMaxLevelFileDepth)) {
            throw GuardError{Pointer(), "nested deeper than " + std::to_string(kMaxLevelFileDepth) +
                                            " arrays and objects"};
        }
        if (frames_.size() <= depth_) frames_.emplace_back();
        Frame& f = frames_[depth_++];
        f.array = array;
        f.index = 0;
        f.key.clear();
        f.keys.clear();
        return true;
    }
    bool Leave() {
        --depth_;
        return true;
    }
    std::string Pointer() const {
        std::string out;
        for (size_t i = 0; i < depth_; ++i) {
            const Frame& f = frames_[i];
            out += '/';
            out += f.array ? std::to_string(f.index == 0 ? 0 : f.index - 1) : EscapePointerToken(f.key);
        }
        return out;
    }

    std::vector<Frame> frames_;
    size_t depth_ = 0;
    size_t values_ = 0;
};

/// The streaming parser's messages start with "[json.exception.parse_error.101] parse error at line 1,
/// column 2: ...".
LevelFileProblem SyntaxProblem(const std::string& what) {
    std::string text = what;
    if (!text.empty() && text.front() == '[') {
        const size_t close = text.find("] ");
        if (close != std::string::npos) text = text.substr(close + 2);
    }
    std::string location;
    const size_t at = text.find(" at line ");
    const size_t colon = text.find(": ", at == std::string::npos ? 0 : at);
    if (at != std::string::npos && colon != std::string::npos) {
        location = text.substr(at + 4, colon - at - 4);
        text = text.substr(0, at) + text.substr(colon);
        if (text.rfind("parse error: ", 0) == 0) text = text.substr(13);
    }
    return {location, "not valid JSON: " + text};
}

LevelFileProblem WhereRefused(std::string_view text, simdjson::error_code refusal) {
    try {
        WhereSax sax;
        json::sax_parse(text.begin(), text.end(), &sax);
    } catch (const GuardError& e) {
        return {e.location, e.message};
    } catch (const json::exception& e) {
        return SyntaxProblem(e.what());
    }
    // The streaming parser takes a NUL byte for the end of the text; the bytes after it are no JSON.
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
        const std::string_view before = text.substr(0, nul);
        const size_t lineStart = before.rfind('\n');
        const size_t line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
        const size_t column = lineStart == std::string_view::npos ? nul + 1 : nul - lineStart;
        return {"line " + std::to_string(line) + ", column " + std::to_string(column),
                "not valid JSON: a NUL byte outside a text"};
    }
    // Otherwise both parsers agree on what JSON is, short of running out of memory.
    return {"", std::string("cannot be read as JSON: ") + simdjson::error_message(refusal)};
}

}  // namespace

void JsonPlace::Append(std::string& out) const {
    if (!parent_) return;
    parent_->Append(out);
    out += '/';
    if (indexPlusOne_ == 0) {
        AppendEscaped(out, key_);
    } else {
        out += std::to_string(indexPlusOne_ - 1);
    }
}

std::string JsonPlace::Pointer() const {
    std::string out;
    Append(out);
    return out;
}

std::string EscapePointerToken(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    AppendEscaped(out, key);
    return out;
}

std::optional<LevelFileProblem> ParseGuardedJson(std::string_view text, simdjson::dom::parser& parser,
                                                 JsonValue& root) {
    if (parser.max_depth() != static_cast<size_t>(kMaxLevelFileDepth)) {
        if (parser.allocate(std::max<size_t>(text.size(), 4096), kMaxLevelFileDepth) != simdjson::SUCCESS) {
            return LevelFileProblem{"", "cannot be read: out of memory"};
        }
    }
    const std::string_view body = WithoutByteOrderMark(text);
    if (const simdjson::error_code error = parser.parse(body.data(), body.size()).get(root)) {
        return WhereRefused(text, error);
    }
    return GuardWalk().Check(root);
}

}  // namespace engine
