// The typed field readers of the level file reader: each reads one JSON value as a number, a text, a
// vector, a colour, a list of points... and, when the value is not one, records a problem at its place
// and returns false. The sprite, component and object readers are all written with these, so one wrong
// value always reads the same way, wherever it is in the file.
//
// The problems are collected, not thrown, so one run reports all of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/level_file.h"
#include "engine/assets/level_json.h"
#include "platform/math.h"

namespace engine::level_reading {

using Value = JsonValue;
using Place = JsonPlace;
using Type = simdjson::dom::element_type;
using Names = std::span<const std::string_view>;

/// What a value is, for problems: "a number", "a list"...
std::string TypeName(Value v);

inline bool IsNumber(Value v) {
    const Type t = v.type();
    return t == Type::DOUBLE || t == Type::INT64 || t == Type::UINT64;
}

/// Any number as a double (whole numbers converted).
inline double NumberOf(Value v) {
    return v.get_double().value_unsafe();
}

inline std::optional<simdjson::dom::array> ArrayOf(Value v) {
    simdjson::dom::array out;
    if (v.get_array().get(out) != simdjson::SUCCESS) return std::nullopt;
    return out;
}

inline std::optional<simdjson::dom::object> ObjectOf(Value v) {
    simdjson::dom::object out;
    if (v.get_object().get(out) != simdjson::SUCCESS) return std::nullopt;
    return out;
}

/// The field `key` of an object; nothing for a missing field or a value that is not an object. The JSON
/// layer has refused fields given twice, so the first is the only one.
inline std::optional<Value> Field(Value v, std::string_view key) {
    simdjson::dom::object object;
    Value out;
    if (v.get_object().get(object) != simdjson::SUCCESS || object.at_key(key).get(out) != simdjson::SUCCESS) {
        return std::nullopt;
    }
    return out;
}

/// The text of a value known to be a text.
inline std::string_view TextOf(Value v) {
    return v.get_string().value_unsafe();
}

inline bool IsText(Value v, std::string_view text) {
    return v.type() == Type::STRING && TextOf(v) == text;
}

/// "a, b, c".
template <class Range>
std::string JoinNames(const Range& names) {
    std::string out;
    bool first = true;
    for (const auto& name : names) {
        out += (first ? "" : ", ");
        out += name;
        first = false;
    }
    return out;
}

/// Reads typed values, recording a problem for each value that is not what it should be.
class FieldReader {
public:
    explicit FieldReader(std::vector<LevelFileProblem>& problems) : problems_(problems) {}

    void Problem(std::string location, std::string message) {
        problems_.push_back({std::move(location), std::move(message)});
    }
    void Problem(const Place& place, std::string message) { Problem(place.Pointer(), std::move(message)); }
    /// How many problems have been recorded so far (by any reader of this file).
    size_t ProblemCount() const { return problems_.size(); }

    /// Checks that `v` is an object whose fields are all in `allowed`; false only when it is no object
    /// (unknown fields are reported, and reading goes on).
    bool Fields(Value v, const Place& loc, Names allowed, std::string_view what);
    /// A number in float range.
    bool Number(Value v, const Place& loc, double& out);
    bool Float(Value v, const Place& loc, float& out);
    bool Positive(Value v, const Place& loc, float& out);
    bool NonNegative(Value v, const Place& loc, float& out);
    /// A whole number that fits 32 bits.
    bool Int(Value v, const Place& loc, int32_t& out);
    bool Boolean(Value v, const Place& loc, bool& out);
    bool Text(Value v, const Place& loc, std::string& out);
    /// A text among `names`, read as its index.
    template <class Range>
    bool OneOf(Value v, const Place& loc, const Range& names, int& out);
    /// [x, y], or also [x, y, z] when `allow3` (z is `defaultZ` when left out).
    bool Vector(Value v, const Place& loc, Vec3& out, bool allow3, float defaultZ);
    bool Vector2Of(Value v, const Place& loc, Vec2& out);
    /// Element `index` of the list at `parent` as [x, y].
    bool Vector2At(Value v, const Place& parent, size_t index, Vec2& out);
    /// "#rrggbb", "#rrggbbaa", [r, g, b] or [r, g, b, a] with channels in [0, 1].
    bool ColorOf(Value v, const Place& loc, Color& out);
    /// A list of at least `minCount` [x, y] points.
    bool PointsOf(Value v, const Place& loc, std::vector<Vec2>& out, size_t minCount);
    /// A list of one or more closed paths of at least 3 points; appended to `out`.
    bool PathsOf(Value v, const Place& loc, std::vector<std::vector<Vec2>>& out);
    /// A sorting layer's name, read as its id.
    bool SortingLayer(Value v, const Place& loc, int& out);

private:
    std::vector<LevelFileProblem>& problems_;
};

template <class Range>
bool FieldReader::OneOf(Value v, const Place& loc, const Range& names, int& out) {
    if (v.type() != Type::STRING) {
        Problem(loc, "must be a text, not " + TypeName(v));
        return false;
    }
    const std::string_view text = TextOf(v);
    int index = 0;
    for (const auto& name : names) {
        if (name == text) {
            out = index;
            return true;
        }
        ++index;
    }
    // Built by appending: GCC 12 at -O3 sees a false overlap (-Wrestrict) in "'" + std::string(text).
    std::string message = "'";
    message += text;
    message += "' is not one of ";
    message += JoinNames(names);
    Problem(loc, std::move(message));
    return false;
}

}  // namespace engine::level_reading
