// Which page a running web browser shows: the browser is asked through a conversation on the
// topic "WWW_GetWindowInfo" and, for the title, through the caption of its main window. The
// reading of the answers is plain code over bytes; the conversation itself is a small layer that
// the program holds once. This platform offers no such conversation and no browser window
// captions: its layer never connects, so addresses and titles stay empty.
// Invariant: replies are bytes in code page 932; a double-byte character is never split, so its
// trail byte is never read as a quote or a backslash.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

// The conversation with a browser. Connect links to a service and topic (false: no link);
// Request asks one item of the linked service (empty: no reply); Close ends the link.
// WindowCaption is the caption of the first top-level window of that class (empty: none).
class TBrowserConversation {
  public:
    virtual ~TBrowserConversation() = default;
    virtual bool Connect(const QString& /*Service*/, const QString& /*Topic*/) { return false; }
    virtual QByteArray Request(const QString& /*Item*/) { return {}; }
    virtual void Close() {}
    virtual QString WindowCaption(const QString& /*ClassName*/) { return {}; }
};

// The program's conversation layer; Set replaces it (nil puts the program's own back).
TBrowserConversation& BrowserConversation();
void SetBrowserConversation(TBrowserConversation* Conversation);

// The service name of a browser's program file: its name without folder, A to Z lower-cased, cut
// before the first ".exe"; empty when the name holds no ".exe".
QString GetServiceStrFrom(const QString& ExeFileName);

// The raw reply of the browser Service to "0xFFFFFFFF,sURL,sTitle"; empty when no link is made.
QString GetBrowserWindowInfo(const QString& Service);
// The address in a window-info reply: from its second character up to the first quote followed
// by a comma; empty without that pair.
QString BrowserURLFromInfo(const QString& Info);
// The address of the current page of the browser Service; empty when it does not answer.
QString GetBrowserURL(const QString& Service);

// The kinds of browser recognised by their service name, and what their captions carry.
struct TBrowserKind {
    int32_t Kind = 5;          // 0 to 4 the known browsers, 5 any other
    QString Service;           // the service name looked for
    QStringList WindowClasses; // the main-window classes, in the order looked for
    int32_t LabelLength = 0;   // the length of the browser's label in a caption
    bool LabelAtEnd = false;   // the label ends the caption (else it begins it)
};
// The kind rows in the order they are tried; the last one is "any other".
const QList<TBrowserKind>& BrowserKinds();

// Address and title read from a reply to "0xFFFFFFFF": the address between the first quote and
// the next one, the title from three bytes after that quote up to the next quote or zero; a
// backslash before a quote stands for the quote. The title is read only when WantTitle.
void ParseBrowserReply(const QByteArray& Reply, bool WantTitle, QString& URL, QString& Title);
// The title without the browser's label and its three-character separator (LabelLength + 3
// characters at the start, or at the end when LabelAtEnd); empty when nothing else is left.
QString RemoveBrowserLabel(const QString& Title, int32_t LabelLength, bool LabelAtEnd);

// Address and title of the current page of the browser Service; both empty when it does not answer
// (the title may still be a window caption found).
void GetCurrentURLA(const QString& Service, QString& URL, QString& Title);
