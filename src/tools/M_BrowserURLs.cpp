#include "M_BrowserURLs.h"

#include <QList>
#include <QStringList>

#include "platform/CodePages.h"

namespace {

const QString kTopic = QStringLiteral("WWW_GetWindowInfo");

TBrowserConversation& OwnConversation() {
    static TBrowserConversation own;
    return own;
}
TBrowserConversation*& ConversationHolder() {
    static TBrowserConversation* holder = &OwnConversation();
    return holder;
}

// The reply up to its terminating zero.
QByteArray UpToZero(const QByteArray& Reply) {
    const qsizetype zero = Reply.indexOf('\0');
    return zero < 0 ? Reply : Reply.left(zero);
}

// Reads a quoted piece of Bytes from I up to the next quote (or the end): a backslash before a
// quote stands for the quote; a double-byte character is taken whole. I ends on the closing quote.
QByteArray ReadQuoted(const QByteArray& Bytes, qsizetype& I) {
    QByteArray out;
    const qsizetype n = Bytes.size();
    while (I < n) {
        const auto b = static_cast<unsigned char>(Bytes[I]);
        if (b == '"') break;
        if (b == '\\' && I + 1 < n && Bytes[I + 1] == '"') {
            out += '"';
            I += 2;
            continue;
        }
        if (plat::IsSjisLeadByte(b) && I + 1 < n) {
            out += Bytes.mid(I, 2);
            I += 2;
            continue;
        }
        out += char(b);
        ++I;
    }
    return out;
}

} // namespace

TBrowserConversation& BrowserConversation() {
    return *ConversationHolder();
}

void SetBrowserConversation(TBrowserConversation* Conversation) {
    ConversationHolder() = Conversation ? Conversation : &OwnConversation();
}

QString GetServiceStrFrom(const QString& ExeFileName) {
    QString name = ExeFileName.mid(ExeFileName.lastIndexOf(u'/') + 1);
    name = name.mid(name.lastIndexOf(u'\\') + 1);
    for (QChar& c : name)
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 0x20);
    const qsizetype exe = name.indexOf(QStringLiteral(".exe"));
    return exe < 0 ? QString() : name.left(exe);
}

QString GetBrowserWindowInfo(const QString& Service) {
    TBrowserConversation& c = BrowserConversation();
    if (Service.isEmpty() || !c.Connect(Service, kTopic)) return {};
    const QByteArray reply = UpToZero(c.Request(QStringLiteral("0xFFFFFFFF,sURL,sTitle")));
    c.Close();
    return plat::DecodeCodePage(plat::CP_SJIS, reply);
}

QString BrowserURLFromInfo(const QString& Info) {
    const qsizetype end = Info.indexOf(QStringLiteral("\","));
    if (end < 1) return {};
    return Info.mid(1, end - 1);
}

QString GetBrowserURL(const QString& Service) {
    return BrowserURLFromInfo(GetBrowserWindowInfo(Service));
}

const QList<TBrowserKind>& BrowserKinds() {
    static const QList<TBrowserKind> kinds = {
        {0, QStringLiteral("iexplore"), {QStringLiteral("IEFrame")}, 25, true},
        {1,
         QStringLiteral("chrome"),
         {QStringLiteral("Chrome_WidgetWin_0"), QStringLiteral("Chrome_WidgetWin_1")},
         13,
         false},
        {2, QStringLiteral("firefox"), {QStringLiteral("MozillaUIWindowClass")}, 15, false},
        {3, QStringLiteral("safari"), {QStringLiteral("{1C03B488-D53B-4a81-97F8-754559640193}")}, 12, false},
        {4,
         QStringLiteral("opera"),
         {QStringLiteral("Chrome_WidgetWin_0"), QStringLiteral("Chrome_WidgetWin_1")},
         5,
         true},
        {5, QString(), {}, 0, false},
    };
    return kinds;
}

void ParseBrowserReply(const QByteArray& Reply, bool WantTitle, QString& URL, QString& Title) {
    URL.clear();
    if (WantTitle) Title.clear();
    const QByteArray bytes = UpToZero(Reply);
    if (bytes.isEmpty()) return;
    qsizetype i = 1; // past the opening quote
    URL = plat::DecodeCodePage(plat::CP_SJIS, ReadQuoted(bytes, i));
    if (!WantTitle) return;
    i += 3; // past the closing quote, the comma and the next opening quote
    if (i >= bytes.size()) return;
    Title = plat::DecodeCodePage(plat::CP_SJIS, ReadQuoted(bytes, i));
}

QString RemoveBrowserLabel(const QString& Title, int32_t LabelLength, bool LabelAtEnd) {
    if (Title.isEmpty() || LabelLength <= 0) return Title;
    const qsizetype cut = qsizetype(LabelLength) + 3;
    if (Title.size() <= cut) return {};
    return LabelAtEnd ? Title.left(Title.size() - cut) : Title.mid(cut);
}

void GetCurrentURLA(const QString& Service, QString& URL, QString& Title) {
    URL.clear();
    Title.clear();
    TBrowserConversation& c = BrowserConversation();
    // The kind is the first row whose service is this one and whose link can be made; else the
    // service itself, without window.
    const TBrowserKind* kind = nullptr;
    for (const TBrowserKind& k : BrowserKinds()) {
        if (k.Service.isEmpty() || k.Service != Service) continue;
        if (c.Connect(k.Service, kTopic)) {
            kind = &k;
            break;
        }
    }
    if (!kind) {
        if (Service.isEmpty() || !c.Connect(Service, kTopic)) return;
        kind = &BrowserKinds().last();
    }
    for (const QString& cls : kind->WindowClasses) {
        Title = c.WindowCaption(cls).left(258);
        if (!Title.isEmpty()) break;
    }
    const QByteArray reply = c.Request(QStringLiteral("0xFFFFFFFF"));
    c.Close();
    if (UpToZero(reply).isEmpty()) return;
    QString title;
    ParseBrowserReply(reply, Title.isEmpty(), URL, title);
    if (Title.isEmpty()) Title = title;
    Title = RemoveBrowserLabel(Title, kind->LabelLength, kind->LabelAtEnd);
}
