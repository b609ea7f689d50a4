// The typed field readers of the level file reader (see level_field_reader.h).
#include "engine/assets/level_field_reader.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "platform/render.h"

namespace engine::level_reading {

namespace {

// Turns single JSON values into typed C++ values, recording a problem and returning false when a
// value does not fit. The scalar readers build on one another: Number checks type and range, Float
// narrows its result, and Positive and NonNegative test the narrowed value. Lists build up the
// same way, from Vector through Vector2At and PointsOf to PathsOf. Coordinates go through the
// silent FastFloat first and are read again by the reporting path only when that fails, so a good
// point needs no Place of its own. Callers must check the result before using an output.
std::string FormatNumber(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Gives 0 to 15, or -1 for any other character, so ColorOf can use it both to check a text and to
// convert it.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// A number in float range, read without a word about it when it is not one.
bool FastFloat(Value v, float& out) {
    if (!IsNumber(v)) return false;
    const double d = NumberOf(v);
    // The range is checked before the cast because converting a double beyond float range is
    // undefined. NaN needs the isfinite test, since it compares false with FLT_MAX.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) return false;
    out = static_cast<float>(d);
    return true;
}

}  // namespace

// Whole numbers and fractions share one name here; Int words that difference itself.
std::string TypeName(Value v) {
    switch (v.type()) {
        case Type::NULL_VALUE:
            return "null";
        case Type::BOOL:
            return "a boolean";
        case Type::INT64:
        case Type::UINT64:
        case Type::DOUBLE:
            return "a number";
        case Type::STRING:
            return "a text";
        case Type::ARRAY:
            return "a list";
        case Type::OBJECT:
            return "an object";
    }
    return "something else";
}

bool FieldReader::Fields(Value v, const Place& loc, Names allowed, std::string_view what) {
    const auto object = ObjectOf(v);
    if (!object) {
        Problem(loc, std::string(what) + " must be an object, not " + TypeName(v));
        return false;
    }
    for (auto [key, value] : *object) {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            // The place is the field's own, not the object's, so the problem points at the
            // misspelt key.
            Problem(loc.Key(key), "unknown field '" + std::string(key) + "' of " + std::string(what) +
                                      " (known: " + JoinNames(allowed) + ")");
        }
    }
    return true;
}

bool FieldReader::Number(Value v, const Place& loc, double& out) {
    if (!IsNumber(v)) {
        Problem(loc, "must be a number, not " + TypeName(v));
        return false;
    }
    // Written before the range check, so after a refusal such as 1e39 the output holds the refused
    // number.
    out = NumberOf(v);
    if (!std::isfinite(out) || std::fabs(out) > static_cast<double>(FLT_MAX)) {
        Problem(loc, "the number " + FormatNumber(out) + " is out of range");
        return false;
    }
    return true;
}

bool FieldReader::Float(Value v, const Place& loc, float& out) {
    double d = 0.0;
    if (!Number(v, loc, d)) return false;
    out = static_cast<float>(d);
    return true;
}

// The test is on the float, after narrowing: 1e-50 becomes 0 and is refused, although the file's
// number is above 0.
bool FieldReader::Positive(Value v, const Place& loc, float& out) {
    if (!Float(v, loc, out)) return false;
    if (out > 0.f) return true;
    Problem(loc, "must be above 0");
    return false;
}

// Unlike Positive, accepts 0. A refused negative number has already been written to the output.
bool FieldReader::NonNegative(Value v, const Place& loc, float& out) {
    if (!Float(v, loc, out)) return false;
    if (out >= 0.f) return true;
    Problem(loc, "must not be below 0");
    return false;
}

bool FieldReader::Int(Value v, const Place& loc, int32_t& out) {
    const Type t = v.type();
    // The JSON type decides, not the value: 3.0 is parsed as a double and refused as a fraction,
    // while 3 passes.
    if (t != Type::INT64 && t != Type::UINT64) {
        Problem(loc, "must be a whole number, not " + (IsNumber(v) ? "a fraction" : TypeName(v)));
        return false;
    }
    // A UINT64 is one above the signed 64-bit range.
    const int64_t n = t == Type::INT64 ? v.get_int64().value_unsafe() : INT64_MAX;
    // Tested before the cast, which would otherwise change the number: 2147483647 passes and
    // 2147483648 is refused.
    if (t == Type::UINT64 || n < INT32_MIN || n > INT32_MAX) {
        Problem(loc, "the number is out of the 32-bit range");
        return false;
    }
    out = static_cast<int32_t>(n);
    return true;
}

bool FieldReader::Boolean(Value v, const Place& loc, bool& out) {
    if (v.type() != Type::BOOL) {
        Problem(loc, "must be true or false, not " + TypeName(v));
        return false;
    }
    out = v.get_bool().value_unsafe();
    return true;
}

bool FieldReader::Text(Value v, const Place& loc, std::string& out) {
    if (v.type() != Type::STRING) {
        Problem(loc, "must be a text, not " + TypeName(v));
        return false;
    }
    // TextOf gives a view into the parser's memory; the assignment copies it, so the output does
    // not depend on the parsed document.
    out = TextOf(v);
    return true;
}

bool FieldReader::Vector(Value v, const Place& loc, Vec3& out, bool allow3, float defaultZ) {
    const size_t max = allow3 ? 3 : 2;
    const auto list = ArrayOf(v);
    // This check also bounds the writes into c below, which has room for three numbers.
    if (!list || list->size() < 2 || list->size() > max) {
        Problem(loc, allow3 ? "must be [x, y] or [x, y, z]" : "must be [x, y]");
        return false;
    }
    // The default z sits in the third slot and is replaced only when the list has a third number:
    // [4, 5] with a default of 1 reads as (4, 5, 1).
    float c[3] = {0.f, 0.f, defaultZ};
    bool ok = true;
    size_t i = 0;
    for (Value e : *list) {
        // Float repeats the failed read only to record the problem at this element. It is called
        // before "&& ok", so each bad coordinate is reported, not just the first.
        if (!FastFloat(e, c[i])) ok = Float(e, loc.Index(i), c[i]) && ok;
        ++i;
    }
    // The output changes only when the whole vector was read, so callers keep their default after
    // a failure.
    if (ok) out = {c[0], c[1], c[2]};
    return ok;
}

bool FieldReader::Vector2Of(Value v, const Place& loc, Vec2& out) {
    Vec3 p;
    if (!Vector(v, loc, p, false, 0.f)) return false;
    out = p.xy();
    return true;
}

bool FieldReader::Vector2At(Value v, const Place& parent, size_t index, Vec2& out) {
    // The quick path for the many points of a file. Anything unexpected, be it the length or a
    // coordinate, falls through to Vector2Of, which starts over and reports it at the element's
    // place.
    if (const auto list = ArrayOf(v); list && list->size() == 2) {
        auto it = list->begin();
        Vec2 p;
        // Reads into a local point, so a good x followed by a bad y leaves the output untouched.
        if (FastFloat(*it, p.x) && FastFloat(*++it, p.y)) {
            out = p;
            return true;
        }
    }
    return Vector2Of(v, parent.Index(index), out);
}

bool FieldReader::ColorOf(Value v, const Place& loc, Color& out) {
    if (v.type() == Type::STRING) {
        const std::string_view s = TextOf(v);
        // The length is tested first, so s[0] is not touched in an empty text.
        const bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                         std::all_of(s.begin() + 1, s.end(), [](char ch) { return HexDigit(ch) >= 0; });
        if (!hex) {
            Problem(loc, "a colour text is \"#rrggbb\" or \"#rrggbbaa\", not '" + std::string(s) + "'");
            return false;
        }
        float ch[4] = {1.f, 1.f, 1.f, 1.f};
        // Each step takes two digits, and i / 2 maps i = 1, 3, 5, 7 to channels 0 to 3. "#ff8000"
        // gives 1, 128 / 255 (about 0.5) and 0, and alpha keeps its starting 1.
        for (size_t i = 1; i + 1 < s.size(); i += 2) {
            ch[i / 2] = static_cast<float>(HexDigit(s[i]) * 16 + HexDigit(s[i + 1])) / 255.f;
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    const auto list = ArrayOf(v);
    if (!list || list->size() < 3 || list->size() > 4) {
        Problem(loc, "a colour is \"#rrggbb\", \"#rrggbbaa\", [r, g, b] or [r, g, b, a]");
        return false;
    }
    float ch[4] = {1.f, 1.f, 1.f, 1.f};
    bool ok = true;
    size_t i = 0;
    for (Value e : *list) {
        const Place at = loc.Index(i);
        // The range is tested only for a channel that could be read, so one bad channel gives one
        // problem.
        if (!Float(e, at, ch[i])) {
            ok = false;
        } else if (ch[i] < 0.f || ch[i] > 1.f) {
            Problem(at, "colour channels lie in [0, 1]");
            ok = false;
        }
        ++i;
    }
    if (ok) out = {ch[0], ch[1], ch[2], ch[3]};
    return ok;
}

bool FieldReader::PointsOf(Value v, const Place& loc, std::vector<Vec2>& out, size_t minCount) {
    const auto list = ArrayOf(v);
    if (!list) {
        Problem(loc, "must be a list of [x, y] points, not " + TypeName(v));
        return false;
    }
    if (list->size() < minCount) {
        Problem(loc, "needs at least " + std::to_string(minCount) + " points");
        return false;
    }
    // Replaces what the output held, where PathsOf appends.
    out.clear();
    out.reserve(list->size());
    bool ok = true;
    size_t i = 0;
    for (Value e : *list) {
        Vec2 p;
        // A bad point is left out and the rest are still read, so after false the list is shorter
        // than the file's and its positions no longer match.
        if (Vector2At(e, loc, i++, p)) {
            out.push_back(p);
        } else {
            ok = false;
        }
    }
    return ok;
}

bool FieldReader::PathsOf(Value v, const Place& loc, std::vector<std::vector<Vec2>>& out) {
    const auto list = ArrayOf(v);
    if (!list || list->size() == 0) {
        Problem(loc, "must be a list of one or more closed paths");
        return false;
    }
    bool ok = true;
    size_t i = 0;
    // Counts the paths already in the output, since new ones are added behind them.
    out.reserve(out.size() + list->size());
    for (Value e : *list) {
        std::vector<Vec2> path;
        // Three points are the fewest that enclose an area. After a failure, the good paths remain
        // in the output.
        if (PointsOf(e, loc.Index(i++), path, 3)) {
            out.push_back(std::move(path));
        } else {
            ok = false;
        }
    }
    return ok;
}

// The id is the name's position in kSortingLayers, so reordering that list changes what is read.
bool FieldReader::SortingLayer(Value v, const Place& loc, int& out) {
    return OneOf(v, loc, kSortingLayers, out);
}

}  // namespace engine::level_reading
