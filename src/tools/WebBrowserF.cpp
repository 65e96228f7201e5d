#include "WebBrowserF.h"

#include <algorithm>

#include "foundation/M_ComCtrls.h"
#include "foundation/Mireza_Regis.h"
#include "platform/Browsers.h"

QString WebBrowserListKey() {
    return MirezaRegis().ControlsPath + QStringLiteral("WebBrowser\\ListItem\\");
}

std::vector<TWebBrowserRow> ReadWebBrowserList() {
    std::vector<TWebBrowserRow> rows;
    TRegistry* reg = AppRegistry();
    if (!reg || !reg->OpenKey(WebBrowserListKey(), false)) return rows;
    const int32_t count = IntegerRead(QStringLiteral("Count"), 0);
    for (int32_t k = count; k >= 1; --k) {
        const QString p = QString::number(k) + u'_';
        QString no, name, exe;
        StringNameRead(p + QStringLiteral("No"), QString(), no);
        StringNameRead(p + QStringLiteral("Name"), QString(), name);
        StringNameRead(p + QStringLiteral("Exe"), QString(), exe);
        if (no.isEmpty() || name.isEmpty() || exe.isEmpty()) continue;
        rows.push_back({QString::number(rows.size() + 1), name, exe});
    }
    reg->CloseKey();
    return rows;
}

void WriteWebBrowserList(const std::vector<TWebBrowserRow>& Rows) {
    TRegistry* reg = AppRegistry();
    if (!reg) return;
    reg->DeleteKey(WebBrowserListKey());
    if (!reg->OpenKey(WebBrowserListKey(), true)) return;
    const int64_t count = int64_t(Rows.size());
    reg->WriteInteger(QStringLiteral("Count"), int32_t(count));
    for (const TWebBrowserRow& r : Rows) {
        const int64_t n = std::max<int64_t>(ListItem_No(r.No), 0);
        const QString k = QString::number(count - n + 1);
        reg->WriteString(k + QStringLiteral("_No"), k);
        reg->WriteString(k + QStringLiteral("_Name"), r.Name);
        reg->WriteString(k + QStringLiteral("_Exe"), r.Exe);
    }
    reg->CloseKey();
}

std::vector<TWebBrowserRow> InstalledWebBrowserRows() {
    std::vector<TWebBrowserRow> rows;
    for (const auto& [name, exe] : plat::InstalledBrowsers())
        rows.push_back({QString::number(rows.size() + 1), name, exe});
    return rows;
}
