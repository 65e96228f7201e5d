// Small helpers for the encoding tests: byte strings from hexadecimal text and readable dumps.
#pragma once

#include <QByteArray>
#include <QString>

#include <string>

namespace enctest {

// Bytes from text like "82 A0 1B"; blanks are ignored.
inline QByteArray hx(const char* hex) { return QByteArray::fromHex(QByteArray(hex).replace(' ', "")); }

inline std::string dump(const QByteArray& b) { return b.toHex(' ').toUpper().toStdString(); }

inline std::string dump(const QString& s) {
    std::string r;
    char buf[8];
    for (QChar c : s) {
        snprintf(buf, sizeof buf, "%04X ", c.unicode());
        r += buf;
    }
    return r;
}

inline QString u16(std::initializer_list<char16_t> units) {
    QString s;
    for (char16_t c : units) s.append(QChar(c));
    return s;
}

}  // namespace enctest
