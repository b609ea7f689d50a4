// Number strings: the text form of level sequences and of the unlocked-pencil list.
//
// Entries are separated by spaces (U+0020 only); empty entries are skipped. An entry is a decimal 32-bit
// signed integer with an optional sign; white space other than the space (tab, line break, vertical tab,
// form feed) may stand at either end of it. An entry that is not such a number is written to the error
// log as "CAN NOT PARSE " followed by the entry and skipped.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ErrorLog;
}

namespace Tools {

/// The numbers of `stringNums` in order, as they stand.
std::vector<int32_t> ConvertNumberStringToIntList(std::string_view stringNums, engine::ErrorLog& log);

/// The write-back form: each number in plain decimal, single spaces between them, none at the ends; the
/// empty list is the empty text.
std::string ConvertIntListToNumberString(const std::vector<int32_t>& numbers);

/// a + b in 32 bits, wrapping around at the ends of the range instead of overflowing.
int32_t WrappingAdd(int32_t a, int32_t b);

/// One entry of a number string, or nothing when it is not a 32-bit decimal integer.
std::optional<int32_t> ParseNumberEntry(std::string_view entry);

/// Parses `stringNums` into `out` (emptied first), adding `shift` to every number that parses. The shift
/// wraps around in 32 bits (WrappingAdd): every 32-bit number is kept, and taking the shift off again
/// gives it back.
void ParseNumberString(std::string_view stringNums, int32_t shift, std::vector<int32_t>& out,
                       engine::ErrorLog& log);

/// True when `text` holds something other than white space.
bool HasNonBlank(std::string_view text);

}  // namespace Tools
