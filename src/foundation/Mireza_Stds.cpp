/*
 * Builds numbered captions from the shared program data and takes a maximised document's caption
 * back off a main window's title. Both forms of GetCaption share one rule, as the value form calls
 * the other.
 */
#include "Mireza_Stds.h"

#include "Mireza_Datas.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

void GetCaption(const QString& Caption, QString& Result) {
    const TMirezaDatas& d = MirezaDatas();
    if (d.AppNumber != 0)
        Result = d.CaptionPrefix + QString::number(d.AppNumber) + d.CaptionSuffix + Caption;
    else
        Result = Caption;
}

QString GetCaption(const QString& Caption) {
    QString r;
    GetCaption(Caption, r);
    return r;
}

QString OwnCaption(const QWidget* Window) {
    if (!Window) return {};
    const QString shown = Window->windowTitle();
    const auto* main = qobject_cast<const QMainWindow*>(Window);
    const auto* area = main ? qobject_cast<const QMdiArea*>(main->centralWidget()) : nullptr;
    if (!area) return shown;
    for (const QMdiSubWindow* sub : area->subWindowList()) {
        if (!sub->isMaximized() || sub->windowTitle().isEmpty()) continue;
        const QString added = QStringLiteral(" - [") + sub->windowTitle() + u']';
        // For a title "Editor - [a.txt]" and a maximised "a.txt", the added part is 10 characters
        // long and "Editor" remains.
        if (shown.endsWith(added)) return shown.left(shown.size() - added.size());
    }
    return shown;
}
