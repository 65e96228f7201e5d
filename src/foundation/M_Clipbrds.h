// Clipboard look-ups and clearing. The two Windows text formats are the one plain-text flavour
// of the platform clipboard; no other format is ever reported present.
#pragma once

#include <QString>
#include <cstdint>

constexpr uint32_t CF_TEXT = 1;
constexpr uint32_t CF_UNICODETEXT = 13;

// Empties the clipboard.
void ClearClipboard();
// True when the clipboard holds text.
bool HasClipboard();
// True when the clipboard holds data of Format1 (0 skips it) or else of Format2.
bool HasClipboard_Calc(uint32_t Format1, uint32_t Format2);
// True when the clipboard holds text; Text := that text (empty otherwise).
bool GetClipboardText(QString& Text);
// Places Text on the clipboard as its one plain-text content.
void SetClipboardText(const QString& Text);
// Tests: while on, texts placed on the clipboard are lost, as when another program takes it at once.
void SetClipboardWriteFault(bool On);
