#include "usbprogram/mediaparser.h"

#include <algorithm>
#include <iterator>
#include <string>

#include <QRegularExpression>

#include <common/spdlogger.h>

#include "playerbase/jsonserializer/kit/jsontext.h"

namespace {

// Three digits first, a dot and an extension of letters or digits last.
const QRegularExpression& prefixPattern() {
    static const QRegularExpression pattern(QStringLiteral("^\\d{3}.*[.][a-zA-Z0-9]+$"));
    return pattern;
}

bool hasPrefix(const lw::MediaLists& media) {
    return prefixPattern().match(QString::fromStdString(media.mediaName)).hasMatch();
}

// The number of the first three characters; only called for names the pattern accepted, whose
// first three characters are ASCII digits.
int prefixKey(const lw::MediaLists& media) {
    const std::string& name = media.mediaName;
    return (name[0] - '0') * 100 + (name[1] - '0') * 10 + (name[2] - '0');
}

}  // namespace

void MediaParser::parser(const QString& text, lw::UDeviceProgram& program) {
    if (!lw::from_string(text.toStdString(), program)) {
        return;
    }
    LOG_DEBUG("mediaLists.size(): {}", program.mediaLists.size());
    sort(program.mediaLists);
    for (const lw::MediaLists& media : program.mediaLists) {
        LOG_DEBUG("order media: {}", media.mediaName);
    }
}

void MediaParser::sort(std::vector<lw::MediaLists>& mediaLists) {
    if (mediaLists.empty()) {
        return;
    }
    // Matching entries move to the front, each group keeping its order; then the front is
    // ordered by key. When none or all match, the partition changes nothing.
    const auto firstOther = std::stable_partition(mediaLists.begin(), mediaLists.end(), hasPrefix);
    LOG_DEBUG("MediaParser::sort matchFileCounts {}",
              std::distance(mediaLists.begin(), firstOther));
    std::stable_sort(mediaLists.begin(), firstOther,
                     [](const lw::MediaLists& a, const lw::MediaLists& b) {
                         return prefixKey(a) < prefixKey(b);
                     });
}
