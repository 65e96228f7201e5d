// A document for store tests: a pane with its own record and a work folder in the test's home,
// loaded the way the pane's load prepares and finishes it.
#pragma once

#include <QDir>
#include <QString>
#include <cstdio>
#include <memory>
#include <ostream>

#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_Load.h"
#include "TestSupport.h"

struct TestDoc {
    std::unique_ptr<TCustomEditor> ed;
    TCommonData* c = nullptr;
    QString work;

    TestDoc()
    {
        ed = std::make_unique<TCustomEditor>();
        c = ed->FCommon;
        work = testsupport::PathInHome(QStringLiteral("work/doc/x")).chopped(1);
        QDir().mkpath(work);
        c->C_MainUseWorkDir = work;
    }

    // Empties the document as the load preparation does, then reads the file.
    bool Load(const QString& path, TCharacterCodeType code, int32_t set = 123, uint8_t ctrl = 0, int64_t start = 0,
              int64_t size = -1, TEditProgressForm* form = nullptr)
    {
        c->C_Lines->Clear();
        c->C_UseMassNumes->SetBoolsLength(0);
        c->C_LastLine = c->C_LastReturnCharY = c->C_LastCharIndex = -1;
        c->C_LastMassFileNameNum = -1;
        c->C_WorkFileCharCode = ccNone;
        c->C_FileNumInWorkStrDir = 10000;
        c->C_TotalFileSize = QFileInfo(path).size();
        Open_OpenFile(ed.get());
        const bool ok = LoadAllFile(ed.get(), path, code, set, ctrl, false, start, size, form != nullptr, form);
        SetLinesInfoFromFile(ed.get());
        Close_OpenFile(ed.get());
        return ok;
    }

    // Writes a file in the home and loads it.
    bool LoadBytes(const QByteArray& bytes, TCharacterCodeType code, int32_t set = 123, uint8_t ctrl = 0)
    {
        const QString p = testsupport::PathInHome(QStringLiteral("in/file.txt"));
        testsupport::WriteFile(p, bytes);
        return Load(p, code, set, ctrl);
    }

    // The document's whole text, every block made resident for the read and released after.
    QString Text()
    {
        QString all;
        for (int32_t i = 0; i < c->C_Lines->Count(); ++i) {
            const bool loaded = DoLoadMassInfo(ed.get(), i);
            all += c->C_Lines->Get(i)->MassStr;
            if (loaded) DeleteMassInfo(ed.get(), c->C_Lines->Get(i));
        }
        return all;
    }
};

// Shows texts readably in failure messages (code units above U+007E as \u escapes).
inline void PrintTo(const QString& s, std::ostream* os)
{
    std::string out;
    for (QChar ch : s) {
        const char16_t u = ch.unicode();
        if (u >= 0x20 && u < 0x7F) out += char(u);
        else {
            char buf[16];
            std::snprintf(buf, sizeof buf, "\\u%04X", unsigned(u));
            out += buf;
        }
    }
    *os << '"' << out << '"';
}

// The block coding of a text: CR LF as U+007F, and the end sentinel.
inline QString Coded(QString s)
{
    s.replace(QStringLiteral("\r\n"), QString(QChar(0x7F)));
    return s + QChar(0xFFFF);
}
