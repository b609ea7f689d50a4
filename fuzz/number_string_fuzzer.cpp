// libFuzzer target: any bytes as a number string (a saved or remote level sequence, the unlocked
// pencils). Every entry either parses or gives one printable "CAN NOT PARSE" line; what parses agrees
// with a plain reference reading of 32-bit decimals; the written form reads back as the same numbers with
// no line; and the shift the level sequences use comes off again exactly.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "levels/tools.h"

namespace {

/// A 32-bit decimal with an optional sign, after trimming tab, line feed, vertical tab, form feed and
/// carriage return: read in 64 bits, the long way round.
std::optional<int32_t> Reference(std::string_view entry) {
    const auto blank = [](char c) { return c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; };
    while (!entry.empty() && blank(entry.front())) entry.remove_prefix(1);
    while (!entry.empty() && blank(entry.back())) entry.remove_suffix(1);
    bool negative = false;
    if (!entry.empty() && (entry.front() == '+' || entry.front() == '-')) {
        negative = entry.front() == '-';
        entry.remove_prefix(1);
    }
    if (entry.empty()) return std::nullopt;
    int64_t value = 0;
    for (const char c : entry) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > (int64_t{1} << 31)) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    std::vector<int32_t> expected;
    size_t refused = 0;
    for (size_t pos = 0; pos <= text.size();) {
        const size_t space = text.find(' ', pos);
        const std::string_view entry =
            text.substr(pos, (space == std::string_view::npos ? text.size() : space) - pos);
        if (!entry.empty()) {
            const std::optional<int32_t> n = Reference(entry);
            Expect(n == Tools::ParseNumberEntry(entry),
                   "an entry reads otherwise than the reference reads it");
            if (n) {
                expected.push_back(*n);
            } else {
                ++refused;
            }
        }
        if (space == std::string_view::npos) break;
        pos = space + 1;
    }

    LineLog log;
    const std::vector<int32_t> numbers = Tools::ConvertNumberStringToIntList(text, log);
    Expect(numbers == expected, "the numbers of the string are not its entries that parse");
    Expect(log.lines.size() == refused, "not one line per entry that does not parse");
    for (const std::string& line : log.lines) {
        Expect(line.starts_with("CAN NOT PARSE "), "a line that is not CAN NOT PARSE");
        for (const char c : line) {
            Expect(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f, "a control character in a line");
        }
    }

    const std::string written = Tools::ConvertIntListToNumberString(numbers);
    LineLog again;
    Expect(Tools::ConvertNumberStringToIntList(written, again) == numbers,
           "the written form reads otherwise");
    Expect(again.lines.empty(), "the written form does not parse whole");
    Expect(written.empty() == numbers.empty(), "the empty list is not the empty text");

    std::vector<int32_t> shifted;
    Tools::ParseNumberString(text, -1, shifted, again);
    Expect(shifted.size() == numbers.size(), "the shift changed what parses");
    for (size_t i = 0; i < shifted.size(); ++i)
        Expect(Tools::WrappingAdd(shifted[i], 1) == numbers[i], "the shift does not come off again");
    return 0;
}
