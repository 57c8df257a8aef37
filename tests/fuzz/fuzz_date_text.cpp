// Any text as a date typed or read from a file: a date found is a real calendar date whose text reads back as
// the same day.
#include "engine/DateValue.h"

#include <QString>
#include <cmath>
#include <cstdlib>

namespace {
void check(bool condition) {
    if (!condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<DateValue> value = parseDateText(text);
    if (!value)
        return 0;
    check(std::isfinite(*value) && *value == std::floor(*value));
    const DecodedDate date = decodeDate(*value);
    check(encodeDate(date.year, date.month, date.day) == value);
    check(parseDateText(dateText(*value)) == value);
    return 0;
}
