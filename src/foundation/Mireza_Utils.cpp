#include "Mireza_Utils.h"

#include "M_Msgs.h"
#include "Mireza_Datas.h"
#include "Exceptions.h"
#include "ProgramIdentity.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

QString ExceptionMessage(const std::exception& e) {
    if (auto* own = dynamic_cast<const Exception*>(&e)) return own->Message;
    return QString::fromUtf8(e.what());
}

QString ErrorReportText(const QString& Unit, const QString& Routine, const std::exception& e) {
    return Unit + QStringLiteral(" -> ") + Routine + QStringLiteral("\r\n") + ExceptionMessage(e);
}

int Message_Error(const QString& Text, QWidget* Owner) {
    QString head = QString::number(MirezaDatas().AppNumber) + QStringLiteral("  ") + ProgramIdentity().InternalName +
                   QStringLiteral(".exe");
    return MessageDlgCenterPos(head + QStringLiteral("\r\n") + Text, mtError, mbOKOnly, mbOK, Owner);
}

int Message_Error_Editor(const QString& Text, QWidget* Owner) {
    QString exe = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    return MessageDlgCenterPos(exe + QStringLiteral("\r\n") + Text, mtError, mbOKOnly, mbOK, Owner);
}

void DoShowHelp(int ContextId) {
    ReportErrors("Mireza_Utils", "DoShowHelp", MirezaDatas().MainForm, [&] {
        (void)ContextId;
        QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
        QString help = dir + QStringLiteral("/Mireza.chm");
        if (!QFileInfo::exists(help) || !QDesktopServices::openUrl(QUrl::fromLocalFile(help)))
            InfoMsg(QStringLiteral("ヘルプファイルがインストールされていません。"), MirezaDatas().MainForm);
    });
}
