#pragma once
// Every date of the program is a DateValue: days since 30.12.1899 (day 0), whole numbers for calendar days.
// 0 means "no date". This header is the one place that decodes, encodes and formats dates.

#include <QString>
#include <QtGlobal>
#include <optional>
#include <string_view>

using DateValue = double;

struct DecodedDate {
    quint16 year = 0;
    quint16 month = 0;
    quint16 day = 0;
    bool operator==(const DecodedDate&) const = default;
};

// Gregorian year, month 1..12 and day 1..31. A value outside 01.01.0001..31.12.9999 (only a damaged
// file can hold one) decodes as day 0, 30.12.1899, so no caller ever sees a nonsense calendar date.
DecodedDate decodeDate(DateValue value);

// Day count of a calendar date; nothing when the date does not exist (31.02, month 13, ...).
std::optional<DateValue> encodeDate(int year, int month, int day);

// DD.MM.YYYY, with " HH:MM:SS" appended when the value carries a time of day. Values that name no
// calendar date (NaN, out of range) give the empty text.
QString dateText(DateValue value);

// The same characters without a text object, for writers of large files.
struct DateCharacters {
    char text[20] = {};
    int length = 0;
    std::string_view view() const { return {text, static_cast<size_t>(length)}; }
};
DateCharacters dateCharacters(DateValue value);
// The same characters written at `out`, which has room for 19; the end of what was written.
char* putDateCharacters(char* out, DateValue value);

// Reads D.M.YYYY / DD.MM.YYYY; nothing for any other text or a date that does not exist.
std::optional<DateValue> parseDateText(QStringView text);

// Whether the value names a day of 01.01.0001..31.12.9999.
bool isCalendarDate(DateValue value);

// Whole-day part of a value.
qint64 dayNumber(DateValue value);
