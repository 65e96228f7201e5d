/*
 * Wraps the application's clipboard for plain text; when there is no clipboard, look-ups report
 * nothing and writes are skipped. Each look-up asks the clipboard again, and the one state kept
 * here is the flag that turns a write into a clear.
 */
#include "M_Clipbrds.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {
bool writeFault = false;

bool HasFormat(const QMimeData* data, uint32_t format) {
    if (!data || format == 0) return false;
    // Both text formats get the same answer, so Format1 = 0 with Format2 = 13 is true exactly when
    // text is present.
    if (format == CF_TEXT || format == CF_UNICODETEXT) return data->hasText();
    return false;
}
}  // namespace

void ClearClipboard() {
    if (QClipboard* cb = QGuiApplication::clipboard()) cb->clear();
}

bool HasClipboard() { return HasClipboard_Calc(CF_TEXT, CF_UNICODETEXT); }

bool HasClipboard_Calc(uint32_t Format1, uint32_t Format2) {
    QClipboard* cb = QGuiApplication::clipboard();
    if (!cb) return false;
    const QMimeData* data = cb->mimeData();
    return HasFormat(data, Format1) || HasFormat(data, Format2);
}

bool GetClipboardText(QString& Text) {
    Text.clear();
    QClipboard* cb = QGuiApplication::clipboard();
    const QMimeData* data = cb ? cb->mimeData() : nullptr;
    if (!data || !data->hasText()) return false;
    Text = data->text();
    return true;
}

void SetClipboardText(const QString& Text) {
    QClipboard* cb = QGuiApplication::clipboard();
    if (!cb) return;
    if (writeFault) {
        cb->clear();
        return;
    }
    cb->setText(Text);
}

void SetClipboardWriteFault(bool On) {
    writeFault = On;
}
