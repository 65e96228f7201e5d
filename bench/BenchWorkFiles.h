// Work-file folders for benchmarks of the work-file panel and its windows: one real document gives
// the FileInfo.dat and ListInfo.wrk every copy is made from; each copy names a file of its own and
// lies in one of the given individual work folders.
#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

#include "EditorMainF.h"
#include "documents/ChildEditorF.h"
#include "foundation/Mireza_Datas.h"
#include "shell/Mireza_AppDirs.h"
#include "shell/Mireza_Datas.h"

namespace bench {

// The folder name the program gives a work file first opened at T.
inline QString StampName(const QDateTime& T) {
    return QString::number(T.toString(QStringLiteral("yyMMddHHmmsszzz")).toLongLong(), 36);
}

// The bytes of Text as the information file holds it (UTF-16, little-endian).
inline QByteArray Utf16Bytes(const QString& Text) {
    QByteArray b;
    for (const QChar c : Text) {
        b.append(char(c.unicode() & 0xFF));
        b.append(char(c.unicode() >> 8));
    }
    return b;
}

// Writes Count work-file folders, copy i in Folders[i % Folders.size()] (each an individual work
// folder of the panel's list, the first the current one), and gives back the FileInfo.dat paths.
// InfoSize: the size of one FileInfo.dat. A failure ends the run.
inline QStringList WriteWorkFileCopies(TEditorMainForm* Form, const QString& Home, const QStringList& Folders,
                                       int Count, qint64& InfoSize) {
    const QString tpl = Home + QStringLiteral("/docs/doc00000.txt");
    QDir().mkpath(Home + QStringLiteral("/docs"));
    {
        QFile f(tpl);
        f.open(QIODevice::WriteOnly);
        f.write("日本語の文章\r\n" + QByteArray(2000, 'x'));
    }
    MirezaDatas().CurrentChildName = tpl;
    ShellDatas().CurrentLoadFileName = tpl;
    ShellDatas().CurrentChildCharCode = 1;
    TChildEditorForm* w = Form->CreateChildEditor();
    if (!w || !w->DocumentLoaded) {
        std::fprintf(stderr, "the document did not open\n");
        std::_Exit(3);
    }
    w->SaveWhenDeactive();
    QString entry, entryText, sub;
    const QString tplDir = GetWorkFileFolderName(tpl, entry, entryText, sub).section(QStringLiteral("<+>"), 0, 0);
    QFile info(tplDir + QStringLiteral("FileInfo.dat"));
    if (tplDir.isEmpty() || !info.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "no work folder for the document\n");
        std::_Exit(3);
    }
    const QByteArray tplInfo = info.readAll();
    info.close();
    InfoSize = tplInfo.size();
    QByteArray listInfo;
    if (QFile l(tplDir + QStringLiteral("ListInfo.wrk")); l.open(QIODevice::ReadOnly)) listInfo = l.readAll();
    Form->CloseFile(tpl);
    QCoreApplication::processEvents();
    if (QFileInfo::exists(tplDir)) DeleteOwnWorkFolder(tplDir);

    QStringList infos;
    const QDateTime base = QDateTime::currentDateTime().addDays(-30);
    for (int i = 0; i < Count; ++i) {
        const QString& into = Folders[i % Folders.size()];
        const QString folder = into + StampName(base.addSecs(i)) + u'/';
        QDir().mkpath(folder);
        QByteArray text = tplInfo;
        text.replace(Utf16Bytes(tpl),
                     Utf16Bytes(Home + QStringLiteral("/docs/doc%1.txt").arg(i + 1, 5, 10, QChar(u'0'))));
        if (into != Folders.first()) text.replace(Utf16Bytes(Folders.first()), Utf16Bytes(into));
        QFile out(folder + QStringLiteral("FileInfo.dat"));
        QFile list(folder + QStringLiteral("ListInfo.wrk"));
        if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() ||
            !list.open(QIODevice::WriteOnly) || list.write(listInfo) != listInfo.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(folder));
            std::_Exit(3);
        }
        infos << out.fileName();
    }
    return infos;
}

// Reads every file whole; gives the bytes read.
inline qint64 ReadWhole(const QStringList& Files) {
    qint64 bytes = 0;
    for (const QString& name : Files) {
        QFile f(name);
        if (f.open(QIODevice::ReadOnly)) bytes += f.readAll().size();
    }
    return bytes;
}

} // namespace bench
