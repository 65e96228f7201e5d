// A text-processing dialog shown (not modally) over a main window in the test's home, with helpers
// for its stored settings and its file list.
#pragma once

#include <QCoreApplication>
#include <QTest>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

#include "DocumentWindowFixture.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Regis.h"
#include "textproc/dialogs/TextProcessingF.h"

struct TextProcessingFixture : DocumentWindowFixture, ::testing::Test {
    TTextProcessingForm* f = nullptr;

    // The dialog keeps its projects in the data folder: each test reads its own home's.
    TextProcessingFixture() { MirezaDatas().AppDataDir.clear(); }

    ~TextProcessingFixture() { Close(); }

    // Values stored under the dialog's Common key before it opens.
    void Store(const std::function<void(TRegistry*)>& Write) {
        TRegistry* reg = AppRegistry();
        ASSERT_TRUE(
            reg->OpenKey(MirezaRegis().ControlsPath + QStringLiteral("TextProcessing\\Common\\"), true));
        Write(reg);
        reg->CloseKey();
    }
    void Open() {
        f = new TTextProcessingForm(&main);
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->show();
        QCoreApplication::processEvents();
    }
    void Close() {
        if (TTextProcessingForm* form = TextProcessingFDatas().TextProcessingForm) form->close();
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        f = nullptr;
    }
    QString Cell(int Row, int Column) const { return f->FilesListView->Item(Row)->text(Column); }
    QStringList Column(int Column) const {
        QStringList out;
        for (int i = 0; i < f->FilesListView->Count(); ++i)
            out << Cell(i, Column);
        return out;
    }
    QStringList PageNames() const {
        QStringList out;
        for (int i = 0; i < f->TP_PageControl->count(); ++i)
            out << f->TP_PageControl->widget(i)->objectName();
        return out;
    }
};
