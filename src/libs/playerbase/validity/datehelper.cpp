#include "playerbase/validity/datehelper.h"

#include <common/lumotime.h>
#include <common/spdlogger.h>

#include <algorithm>

#include "validity/validitytext.h"

namespace {

constexpr std::string_view kEndOfDay = "24:00:00";
constexpr std::string_view kLastSecond = "23:59:59";

// Splits at '-', ':' and 'T', dropping empty pieces; stores the first six and answers how
// many pieces there were, counting no further than seven.
std::size_t splitDateTime(std::string_view text, std::array<std::string_view, 6>& pieces) {
    std::size_t count = 0;
    std::size_t start = 0;
    const auto isSeparator = [](char c) { return c == '-' || c == ':' || c == 'T'; };
    for (std::size_t i = 0; i <= text.size() && count < 7; ++i) {
        if (i == text.size() || isSeparator(text[i])) {
            if (i > start) {
                if (count < pieces.size()) {
                    pieces[count] = text.substr(start, i - start);
                }
                ++count;
            }
            start = i + 1;
        }
    }
    return count;
}

// Whether "24:00:00" starts at position i of the text.
bool endOfDayAt(std::string_view text, std::size_t i) {
    return text.substr(i, kEndOfDay.size()) == kEndOfDay;
}

// The text with every "24:00:00" made "23:59:59" (same length, so the "Z" stays where it was),
// in `buffer` when it fits and in `longCopy` otherwise.
std::string_view withLastSecond(std::string_view text, char (&buffer)[64], std::string& longCopy) {
    char* out = buffer;
    if (text.size() > sizeof buffer) {
        longCopy.assign(text);
        out = longCopy.data();
    } else {
        std::copy(text.begin(), text.end(), buffer);
    }
    for (std::size_t i = 0; i + kEndOfDay.size() <= text.size();) {
        if (endOfDayAt(text, i)) {
            std::copy(kLastSecond.begin(), kLastSecond.end(), out + i);
            i += kEndOfDay.size();
        } else {
            ++i;
        }
    }
    return std::string_view(out, text.size());
}

// How a text reads as the usual full form, "2024-01-01T08:00:00Z+08:00".
enum class Plain {
    Read,       // six numbers or more before the "Z", every piece plain digits (at most nine)
    EndOfDay,   // holds "24:00:00" before the "Z": read again once it is replaced
    Otherwise,  // anything else: left to the general reading
};

// One pass over the text, as the schedule reads these texts on every tick. For the texts it
// reads, the numbers are those the general reading gives.
Plain readPlainFullForm(std::string_view text, int (&numbers)[6]) {
    int count = 0;
    int value = 0;
    int digits = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            if (++digits > 9) {
                return Plain::Otherwise;
            }
            value = value * 10 + (c - '0');
            continue;
        }
        const bool zone = c == 'Z';
        if (!zone && c != '-' && c != ':' && c != 'T') {
            return Plain::Otherwise;
        }
        // "24:00:00" can only start two characters before a colon.
        if (c == ':' && i >= 2 && text[i - 2] == '2' && text[i - 1] == '4' &&
            endOfDayAt(text, i - 2)) {
            return Plain::EndOfDay;
        }
        if (digits > 0) {
            if (count < 6) {
                numbers[count] = value;
            }
            ++count;
            value = 0;
            digits = 0;
        }
        if (zone) {
            return count >= 6 ? Plain::Read : Plain::Otherwise;
        }
    }
    return Plain::Otherwise;
}

}  // namespace

DateHelper& DateHelper::getInstance() {
    static DateHelper instance;
    return instance;
}

bool DateHelper::readFields(std::string_view text, Fields& fields) const {
    using validitytext::toInt;

    // "24:00:00" is the last second of the day, in both forms: it is replaced first.
    char buffer[64];
    std::string longCopy;
    std::string_view work = text;
    bool replaced = false;
    int numbers[6];
    Plain plain = readPlainFullForm(work, numbers);
    if (plain == Plain::EndOfDay) {
        work = withLastSecond(text, buffer, longCopy);
        replaced = true;
        plain = readPlainFullForm(work, numbers);
    }
    if (plain == Plain::Read) {
        fields.timeOfDay = false;
        fields.year = numbers[0];
        fields.month = numbers[1];
        fields.day = numbers[2];
        fields.hour = numbers[3];
        fields.minute = numbers[4];
        fields.second = numbers[5];
        return true;
    }
    if (!replaced && work.find(kEndOfDay) != std::string_view::npos) {
        work = withLastSecond(text, buffer, longCopy);
    }

    const std::size_t zone = work.find('Z');
    if (zone != std::string_view::npos) {
        std::array<std::string_view, 6> pieces;
        if (splitDateTime(work.substr(0, zone), pieces) < pieces.size()) {
            LOG_ERROR("DateHelper::timeInfoParser time: {} is not valid", text);
            return false;
        }
        fields.timeOfDay = false;
        fields.year = toInt(pieces[0]);
        fields.month = toInt(pieces[1]);
        fields.day = toInt(pieces[2]);
        fields.hour = toInt(pieces[3]);
        fields.minute = toInt(pieces[4]);
        fields.second = toInt(pieces[5]);
        return true;
    }

    const auto pieces = validitytext::split<3>(work, ':');
    if (pieces.count < 3) {
        LOG_ERROR("DateHelper::timeInfoParser time: {} is not valid, timeDetail size is {}", text,
                  pieces.count);
        return false;
    }
    fields.timeOfDay = true;
    fields.year = fields.month = fields.day = 0;
    fields.hour = toInt(pieces.piece[0]);
    fields.minute = toInt(pieces.piece[1]);
    fields.second = toInt(pieces.piece[2]);
    return true;
}

void DateHelper::partsOf(const Fields& fields, QDate today, QDate& date, QTime& time) {
    date = fields.timeOfDay ? today : QDate(fields.year, fields.month, fields.day);
    time = QTime(fields.hour, fields.minute, fields.second);
    // As QDateTime::setTime does: an invalid time on a valid date is that date's midnight.
    if (date.isValid() && !time.isValid()) {
        time = QTime(0, 0);
    }
}

QDateTime DateHelper::timeInfoParser(const std::string& text) const {
    QDateTime result;
    timeFormat(text, result);
    return result;
}

bool DateHelper::timeFormat(const std::string& text, QDateTime& dateTime) const {
    dateTime = QDateTime();
    Fields fields;
    if (!readFields(text, fields)) {
        return false;
    }
    QDate today;
    if (fields.timeOfDay) {
        const QDateTime now = LumoTime::currentDateTime();
        if (now.isNull()) {
            LOG_ERROR("DateHelper::timeInfoParser QDateTime::currentDateTime error");
            return false;
        }
        today = now.date();
    }
    QDate date;
    QTime time;
    partsOf(fields, today, date, time);
    dateTime = validitytext::localDateTime(date, time);
    return true;
}
