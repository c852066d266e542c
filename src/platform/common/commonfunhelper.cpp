#include "common/commonfunhelper.h"

#include <QByteArray>
#include <QCryptographicHash>

// Returns the MD5 digest of the string's bytes as lowercase hexadecimal text.
std::string CommonFunHelper::getMD5(const std::string& text) {
    return QCryptographicHash::hash(
               QByteArrayView(text.data(), static_cast<qsizetype>(text.size())),
               QCryptographicHash::Md5)
        .toHex()
        .toStdString();
}
