/*
 * Converts between text with space-separated numbers and lists of 32-bit integers, and tests text
 * for blankness. Parsing cuts the text at spaces and checks each piece on its own: a valid number
 * is shifted and appended, a bad one is logged in escaped form and skipped, so the rest of the
 * text still counts. No state is kept between calls.
 */
#include "levels/tools.h"

#include <charconv>
#include <limits>

#include "platform/system.h"

namespace {

// White space that may surround an entry. The space itself never does: it separates entries.
bool IsEntryWhiteSpace(char c) {
    return c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsWhiteSpace(char c) {
    return c == ' ' || IsEntryWhiteSpace(c);
}

// The log takes one line per problem: an entry may carry line breaks and other control characters,
// which are written as escapes so that a remote text cannot forge or split log lines.
std::string Printable(std::string_view entry) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(entry.size());
    for (char ch : entry) {
        // As a signed char, a byte from 0x80 up would be negative, pass the control character test
        // and index kHex out of range.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            // Doubled, so that a backslash followed by n in the entry can't be mistaken for an
            // escaped line break.
            case '\\':
                out += "\\\\";
                break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    out += "\\x";
                    // Byte 0x1b gives the digits 1 and b.
                    out += kHex[c >> 4];
                    out += kHex[c & 0xf];
                } else {
                    out += ch;
                }
        }
    }
    return out;
}

}  // namespace

namespace Tools {

int32_t WrappingAdd(int32_t a, int32_t b) {
    // Unsigned addition wraps where signed overflow would be undefined: the smallest int32_t plus
    // -1 gives the largest.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

std::optional<int32_t> ParseNumberEntry(std::string_view entry) {
    size_t begin = 0;
    size_t end = entry.size();
    while (begin < end && IsEntryWhiteSpace(entry[begin])) ++begin;
    while (end > begin && IsEntryWhiteSpace(entry[end - 1])) --end;
    std::string_view body = entry.substr(begin, end - begin);
    bool negative = false;
    // One sign at most is removed: "-" alone leaves an empty body and "+-5" leaves "-5", and both
    // are refused below.
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (body.empty()) return std::nullopt;
    for (char c : body) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    // Digits only from here: parse the magnitude in 64 bits so that -2147483648 is in range.
    uint64_t magnitude = 0;
    const auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), magnitude);
    if (ec != std::errc{} || ptr != body.data() + body.size()) return std::nullopt;
    constexpr uint64_t kMaxPositive = std::numeric_limits<int32_t>::max();
    // 2147483648 passes only with a minus sign, one beyond the positive limit.
    if (magnitude > kMaxPositive + (negative ? 1 : 0)) return std::nullopt;
    const int64_t value = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    return static_cast<int32_t>(value);
}

void ParseNumberString(std::string_view stringNums, int32_t shift, std::vector<int32_t>& out,
                       engine::ErrorLog& log) {
    out.clear();
    size_t pos = 0;
    // The bound includes the size: after a trailing space pos equals it and the last piece is
    // empty. Empty pieces, also from repeated spaces, are skipped without an error.
    while (pos <= stringNums.size()) {
        const size_t space = stringNums.find(' ', pos);
        const size_t stop = space == std::string_view::npos ? stringNums.size() : space;
        const std::string_view entry = stringNums.substr(pos, stop - pos);
        if (!entry.empty()) {
            if (const std::optional<int32_t> value = ParseNumberEntry(entry)) {
                out.push_back(WrappingAdd(*value, shift));
            } else {
                log.Error("CAN NOT PARSE " + Printable(entry));
            }
        }
        if (space == std::string_view::npos) break;
        pos = space + 1;
    }
}

std::vector<int32_t> ConvertNumberStringToIntList(std::string_view stringNums, engine::ErrorLog& log) {
    std::vector<int32_t> numbers;
    ParseNumberString(stringNums, 0, numbers, log);
    return numbers;
}

std::string ConvertIntListToNumberString(const std::vector<int32_t>& numbers) {
    std::string text;
    for (size_t i = 0; i < numbers.size(); ++i) {
        // No separator leads or trails, and an empty list gives an empty string, which HasNonBlank
        // reports as blank.
        if (i > 0) text += ' ';
        text += std::to_string(numbers[i]);
    }
    return text;
}

bool HasNonBlank(std::string_view text) {
    for (char c : text) {
        if (!IsWhiteSpace(c)) return true;
    }
    return false;
}

}  // namespace Tools
