#pragma once

// Helpers shared by the validity checks (AvalidHelper, CronHelper, DateHelper): field
// splitting and number conversion that work on views of the caller's text, so that the checks
// the schedule runs on every tick allocate nothing, and the local date-time of a date and a time.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace validitytext {

// The local date-time of `date` at `time`, the date set first, then the time, as the texts of
// the schedule model are read: an invalid time on a valid date gives that date's midnight, an
// invalid date a date-time that is not valid.
inline QDateTime localDateTime(QDate date, QTime time) {
    QDateTime result;
    result.setDate(date);
    result.setTime(time);
    return result;
}

inline bool isAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The whole text as a decimal integer, read as QString::toInt reads it: white space around the
// number, an optional sign, then digits only, within the range of int. Anything else ("*",
// "?", "", "1-5", "00z", an overflowing number) reads as 0.
inline int toInt(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isAsciiSpace(text[begin])) {
        ++begin;
    }
    while (end > begin && isAsciiSpace(text[end - 1])) {
        --end;
    }
    bool negative = false;
    if (begin < end && (text[begin] == '+' || text[begin] == '-')) {
        negative = text[begin] == '-';
        ++begin;
    }
    if (begin == end) {
        return 0;
    }
    constexpr std::int64_t kLimit = std::int64_t{1} << 31;  // |INT_MIN|
    std::int64_t value = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            return 0;
        }
        value = value * 10 + (c - '0');
        if (value > kLimit) {
            return 0;
        }
    }
    if (negative) {
        return static_cast<int>(-value);
    }
    return value < kLimit ? static_cast<int>(value) : 0;
}

// One character read as a number: '0' to '9' give their value, anything else 0.
inline int digitOf(char c) {
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

// The pieces of a text split at one separator, empty pieces kept: the first N are stored, and
// `count` is the number of pieces in the whole text (an empty text is one empty piece).
template <std::size_t N>
struct Pieces {
    std::array<std::string_view, N> piece{};
    std::size_t count = 0;

    // Piece i, or an empty text when the text has fewer pieces.
    std::string_view at(std::size_t i) const {
        return i < count && i < N ? piece[i] : std::string_view();
    }
};

template <std::size_t N>
Pieces<N> split(std::string_view text, char separator) {
    Pieces<N> result;
    std::size_t start = 0;
    const std::size_t size = text.size();
    for (std::size_t i = 0; i <= size; ++i) {
        if (i == size || text[i] == separator) {
            if (result.count < N) {
                result.piece[result.count] = text.substr(start, i - start);
            }
            ++result.count;
            start = i + 1;
        }
    }
    return result;
}

// Calls f(piece) for each piece of `text` split at `separator`, empty pieces kept; stops early
// and answers true as soon as f answers true.
template <class F>
bool anyPiece(std::string_view text, char separator, F&& f) {
    std::size_t start = 0;
    const std::size_t size = text.size();
    for (std::size_t i = 0; i <= size; ++i) {
        if (i == size || text[i] == separator) {
            if (f(text.substr(start, i - start))) {
                return true;
            }
            start = i + 1;
        }
    }
    return false;
}

}  // namespace validitytext
