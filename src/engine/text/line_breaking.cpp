#include "engine/text/line_breaking.h"

#include <cstdint>

#include "engine/text/utf8.h"

namespace engine {

namespace {

enum class Kind : uint8_t {
    Space,        // U+0020: a break may follow
    Glue,         // no-break spaces, the word joiner: never break on either side
    Combining,    // stays with what it follows
    Hyphen,       // a break may follow, after a letter
    Ideographic,  // Han, kana, CJK symbols: a break may come before and after
    Closing,      // no break before: closing punctuation, small kana, prolonged sound mark
    Opening,      // no break after: opening brackets
    Other,        // letters (Latin, Cyrillic, Greek, Hangul), digits, other punctuation
};

bool InRange(uint32_t c, uint32_t lo, uint32_t hi) {
    return c >= lo && c <= hi;
}

bool IsClosing(uint32_t c) {
    switch (c) {
        // ASCII and Latin closing punctuation: "word!" and "word…" stay together.
        case '!':
        case '?':
        case '.':
        case ',':
        case ':':
        case ';':
        case ')':
        case ']':
        case '}':
        case '%':
        case 0x2026:
        case 0x00BB:
        case 0x2019:
        case 0x201D:
        case 0x203A:
        // CJK: ideographic comma and full stop, closing brackets, iteration marks, middle dot.
        case 0x3001:
        case 0x3002:
        case 0x3005:
        case 0x3009:
        case 0x300B:
        case 0x300D:
        case 0x300F:
        case 0x3011:
        case 0x3015:
        case 0x3017:
        case 0x3019:
        case 0x301B:
        case 0x301E:
        case 0x301F:
        case 0x303B:
        case 0x309D:
        case 0x309E:
        case 0x30FB:
        case 0x30FC:
        case 0x30FD:
        case 0x30FE:
        // Small kana.
        case 0x3041:
        case 0x3043:
        case 0x3045:
        case 0x3047:
        case 0x3049:
        case 0x3063:
        case 0x3083:
        case 0x3085:
        case 0x3087:
        case 0x308E:
        case 0x3095:
        case 0x3096:
        case 0x30A1:
        case 0x30A3:
        case 0x30A5:
        case 0x30A7:
        case 0x30A9:
        case 0x30C3:
        case 0x30E3:
        case 0x30E5:
        case 0x30E7:
        case 0x30EE:
        case 0x30F5:
        case 0x30F6:
        // Full-width forms of ! ) , . : ; ? ] }.
        case 0xFF01:
        case 0xFF09:
        case 0xFF0C:
        case 0xFF0E:
        case 0xFF1A:
        case 0xFF1B:
        case 0xFF1F:
        case 0xFF3D:
        case 0xFF5D:
        case 0xFF61:
        case 0xFF63:
        case 0xFF64:
            return true;
        default:
            return InRange(c, 0x31F0, 0x31FF);  // small katakana extension
    }
}

bool IsOpening(uint32_t c) {
    switch (c) {
        case '(':
        case '[':
        case '{':
        case 0x00AB:
        case 0x00BF:
        case 0x00A1:
        case 0x2018:
        case 0x201C:
        case 0x201E:
        case 0x2039:
        case 0x3008:
        case 0x300A:
        case 0x300C:
        case 0x300E:
        case 0x3010:
        case 0x3014:
        case 0x3016:
        case 0x3018:
        case 0x301A:
        case 0x301D:
        case 0xFF08:
        case 0xFF3B:
        case 0xFF5B:
        case 0xFF62:
            return true;
        default:
            return false;
    }
}

bool IsIdeographic(uint32_t c) {
    return InRange(c, 0x2E80, 0x2FFF) ||  // CJK radicals
           InRange(c, 0x3000, 0x30FF) ||  // CJK symbols and punctuation, hiragana, katakana
           InRange(c, 0x3100, 0x312F) ||  // bopomofo
           InRange(c, 0x31C0, 0x31FF) ||  // strokes, small katakana extension
           InRange(c, 0x3400, 0x4DBF) ||  // extension A
           InRange(c, 0x4E00, 0x9FFF) ||  // unified ideographs
           InRange(c, 0xF900, 0xFAFF) ||  // compatibility ideographs
           InRange(c, 0xFF00, 0xFFEF) ||  // full-width and half-width forms
           InRange(c, 0x20000, 0x3FFFF);  // supplementary ideographs
}

Kind KindOf(uint32_t c) {
    if (c == ' ') return Kind::Space;
    if (c == 0x00A0 || c == 0x202F || c == 0x2060 || c == 0xFEFF) return Kind::Glue;
    if (InRange(c, 0x0300, 0x036F) || c == 0x3099 || c == 0x309A) return Kind::Combining;
    if (c == '-' || c == 0x2010) return Kind::Hyphen;
    if (IsClosing(c)) return Kind::Closing;
    if (IsOpening(c)) return Kind::Opening;
    if (IsIdeographic(c)) return Kind::Ideographic;
    return Kind::Other;
}

struct Unit {
    size_t begin;  // byte offset
    uint32_t codepoint;
    Kind kind;
};

/// Whether a line may break between `before` and `after`; `beforeThat` is the unit before `before` (for
/// a hyphen, which breaks only after a letter).
bool MayBreak(const Unit* beforeThat, const Unit& before, const Unit& after) {
    if (after.kind == Kind::Space || after.kind == Kind::Combining) return false;
    if (before.kind == Kind::Glue || after.kind == Kind::Glue) return false;
    if (before.kind == Kind::Space) return true;
    if (after.kind == Kind::Closing) return false;
    if (before.kind == Kind::Opening) return false;
    if (before.kind == Kind::Hyphen)
        return beforeThat && beforeThat->kind == Kind::Other && after.kind == Kind::Other;
    const bool ideographicBefore =
        before.kind == Kind::Ideographic || (before.kind == Kind::Closing && IsIdeographic(before.codepoint));
    return ideographicBefore || after.kind == Kind::Ideographic;
}

std::string_view TrimEnd(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

std::string_view TrimStart(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return s;
}

// The pieces of `word` (which has no break opportunity) that fit `maxWidth`, one code point (with its
// combining marks) at least per piece.
void SplitWord(std::string_view word, int maxWidth, const MeasureText& measure,
               std::vector<std::string>& lines, std::string& line) {
    size_t i = 0;
    while (i < word.size()) {
        size_t next = i;
        NextCodepoint(word, next);
        while (next < word.size()) {  // a combining mark stays with its letter
            size_t peek = next;
            if (KindOf(NextCodepoint(word, peek)) != Kind::Combining) break;
            next = peek;
        }
        const std::string candidate = line + std::string(word.substr(i, next - i));
        if (!line.empty() && measure(TrimEnd(candidate)) > maxWidth) {
            lines.emplace_back(TrimEnd(line));
            line = std::string(word.substr(i, next - i));
        } else {
            line = candidate;
        }
        i = next;
    }
}

void BreakParagraph(std::string_view paragraph, int maxWidth, const MeasureText& measure,
                    std::vector<std::string>& lines) {
    std::vector<Unit> units;
    for (size_t i = 0; i < paragraph.size();) {
        const size_t begin = i;
        const uint32_t c = NextCodepoint(paragraph, i);
        units.push_back({begin, c, KindOf(c)});
    }
    // The segments between break opportunities: a line is made of whole segments.
    std::vector<std::string_view> segments;
    size_t start = 0;
    for (size_t k = 1; k < units.size(); ++k) {
        if (MayBreak(k >= 2 ? &units[k - 2] : nullptr, units[k - 1], units[k])) {
            segments.push_back(paragraph.substr(start, units[k].begin - start));
            start = units[k].begin;
        }
    }
    segments.push_back(paragraph.substr(start));

    std::string line;
    for (const std::string_view segment : segments) {
        const std::string candidate = line + std::string(segment);
        if (measure(TrimEnd(candidate)) <= maxWidth) {
            line = candidate;
            continue;
        }
        if (!TrimEnd(line).empty()) {
            lines.emplace_back(TrimEnd(line));
            line.clear();
        }
        const std::string_view rest = line.empty() ? TrimStart(segment) : segment;
        if (measure(TrimEnd(rest)) <= maxWidth) {
            line = std::string(rest);
        } else {
            SplitWord(rest, maxWidth, measure, lines, line);
        }
    }
    lines.emplace_back(TrimEnd(line));
}

}  // namespace

std::vector<std::string> BreakLines(std::string_view text, int maxWidth, const MeasureText& measure) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    size_t from = 0;
    while (true) {
        const size_t end = text.find('\n', from);
        BreakParagraph(text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from),
                       maxWidth, measure, lines);
        if (end == std::string_view::npos) break;
        from = end + 1;
    }
    return lines;
}

}  // namespace engine
