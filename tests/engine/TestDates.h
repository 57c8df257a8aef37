/*
 * Turns the dates of test tables into DateValue and makes failed comparisons print readable dates
 * and strings.
 */
#pragma once
// Dates in tests are written as the program shows them.

#include "engine/DateValue.h"

#include <QString>
#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>

inline DateValue day(const char* text) {
    const std::optional<DateValue> value = parseDateText(QString::fromUtf8(text));
    // A mistyped table date stops the test with its text, before the empty optional is
    // dereferenced.
    if (!value)
        throw std::invalid_argument(std::string("not a date in a test table: ") + text);
    return *value;
}

// GoogleTest finds PrintTo by argument-dependent lookup, so it belongs in the namespace of the
// type it prints.
inline void PrintTo(const DecodedDate& d, std::ostream* os) {
    *os << d.day << '.' << d.month << '.' << d.year;
}

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
