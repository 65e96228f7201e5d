// Every dialog the program makes shows the whole caption of each label, button, check box, radio
// button and group box in the default font, and every control lies inside the window that holds it.
#include "EditorMainF.h"
#include "TestSupport.h"
#include "foundation/AppWinFix.h"
#include "foundation/Mireza_Datas.h"

#include "documents/CR_LF_MethodF.h"
#include "documents/ChangeCharF.h"
#include "documents/CtrlCodeSetF.h"
#include "documents/FileViewerF.h"
#include "documents/LineEndCodeSetMethodF.h"
#include "editor/editing/SelectTextF.h"
#include "editor/store/EditProgressF.h"
#include "editor/store/LineEndCodeSetF.h"
#include "editor/store/SetDirF.h"
#include "fileio/CharCode_SelectF.h"
#include "fileio/CloneFileNameF.h"
#include "fileio/DropFileF.h"
#include "fileio/File_OpenF.h"
#include "fileio/File_PartOpenF.h"
#include "fileio/File_SaveF.h"
#include "fileio/File_SaveSelAddF.h"
#include "fileio/GetOpenFileNameF.h"
#include "fileio/Lines_FileNameF.h"
#include "fileio/OpenDividedFilesF.h"
#include "fileio/OpenSameFileF.h"
#include "fileio/OpenSerialFilesF.h"
#include "fileio/SaveAsLinesF.h"
#include "fileio/SaveDividedFileF.h"
#include "fileio/Save_Plural_ConfirmF.h"
#include "fileio/Save_Plural_DoF.h"
#include "fileio/Save_Single_ConfirmF.h"
#include "search/dialogs/CtrlCodeVisibleF.h"
#include "search/dialogs/DefinedSearchFileF.h"
#include "search/dialogs/DiskSearchFilesF.h"
#include "search/dialogs/FileTimeF.h"
#include "search/dialogs/JumpF.h"
#include "search/dialogs/OpenSameSearchFileF.h"
#include "search/dialogs/ReplaceListShowTypeF.h"
#include "search/dialogs/SaveSearchOptionF.h"
#include "search/dialogs/SearchDataF.h"
#include "search/dialogs/SearchF.h"
#include "search/dialogs/SearchFolderF.h"
#include "search/dialogs/SearchMessageF.h"
#include "search/dialogs/SearchOptionF.h"
#include "search/dialogs/SearchProgressF.h"
#include "search/dialogs/SearchReplaceOptionSelectF.h"
#include "settings/ControlFontF.h"
#include "settings/GetStringF.h"
#include "settings/InputCountF.h"
#include "settings/WordWrapLength_FixF.h"
#include "shell/AboutBoxF.h"
#include "shell/ArrangeWindowF.h"
#include "shell/ClosingChangedFileF.h"
#include "shell/ConfirmWhenClosingF.h"
#include "shell/SelectAppF.h"
#include "shell/Toolbar_DoShowF.h"
#include "shell/WhileSaveFileAllF.h"
#include "shell/WindowPlaceF.h"
#include "textproc/CSV_DelimiterF.h"
#include "textproc/CSV_FieldF.h"
#include "tools/FolderF.h"
#include "tools/ListEditF.h"
#include "tools/ListViewItemsF.h"
#include "tools/ListViewTimesF.h"
#include "tools/WindowsListF.h"
#include "workfolders/MemoFileF.h"
#include "workfolders/WorkFolderListEditF.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

// Left out, with the reason:
// - TEditorMainForm, TChildEditorForm, TDiskSearchListForm: the main window, the document window and
//   the search-result panel are laid out by their own layouts and docks, not as dialogs.
// - TSizeForm, TExForm, TDlgForm, TSaveConfirmForm: bases only, never shown by themselves.
// - TOptionForm, TCommonOptionForm, TBookMarkForm, TRecentFilesForm, TCompareFileForm,
//   TWorkFilerForm: hold settings and state only; they make no window.

namespace {

// The text a control draws: mnemonic markers gone where the control treats them as such.
QString shownText(QString Text) {
    for (qsizetype i = 0; i < Text.size(); ++i)
        if (Text[i] == u'&') Text.remove(i, 1);
    return Text;
}

int widestLine(const QFontMetrics& Fm, const QString& Text) {
    int w = 0;
    for (const QString& line : Text.split(u'\n'))
        w = std::max(w, Fm.horizontalAdvance(line));
    return w;
}

// The height of Text's lines as drawn (a character from a fallback font may set it).
int linesHeight(const QFontMetrics& Fm, const QString& Text) {
    return Fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop, Text).height();
}

// What does not show of W's caption; empty when all of it shows.
QString cutText(QWidget* W) {
    const QFontMetrics fm = W->fontMetrics();
    const QStyle* style = W->style();
    const auto verdict = [&](const QString& Text, int Need, int Have, int NeedH, int HaveH) -> QString {
        if (Need <= Have && NeedH <= HaveH) return {};
        return QStringLiteral("\"%1\" needs %2x%3, has %4x%5")
            .arg(Text)
            .arg(Need)
            .arg(NeedH)
            .arg(Have)
            .arg(HaveH);
    };
    if (auto* label = qobject_cast<QLabel*>(W)) {
        if (label->text().isEmpty() || label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
            return {};
        const QString text = label->buddy() ? shownText(label->text()) : label->text();
        const QRect cr = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                        -label->margin());
        if (label->wordWrap())
            return verdict(text, 0, 0, label->heightForWidth(label->width()), label->height());
        return verdict(text, widestLine(fm, text), cr.width(), linesHeight(fm, text), cr.height());
    }
    if (auto* group = qobject_cast<QGroupBox*>(W)) {
        if (group->title().isEmpty()) return {};
        QFont bold = group->font();
        bold.setBold(true);
        const QString text = shownText(group->title());
        const int need = std::max(fm.horizontalAdvance(text), QFontMetrics(bold).horizontalAdvance(text)) +
                         8 + (group->isCheckable() ? style->pixelMetric(QStyle::PM_IndicatorWidth) : 0);
        return verdict(text, need, group->width(), linesHeight(fm, text), group->height());
    }
    if (auto* button = qobject_cast<QAbstractButton*>(W)) {
        if (button->text().isEmpty()) return {};
        const QString text = shownText(button->text());
        const int advance = widestLine(fm, text);
        if (qobject_cast<QCheckBox*>(W) || qobject_cast<QRadioButton*>(W)) {
            const bool check = qobject_cast<QCheckBox*>(W);
            const int indicator =
                style->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth) +
                style->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing
                                         : QStyle::PM_RadioButtonLabelSpacing);
            return verdict(text, indicator + advance, button->width(), linesHeight(fm, text),
                           button->height());
        }
        if (auto* tool = qobject_cast<QToolButton*>(W);
            tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull())
            return {};
        const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, W);
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        return verdict(text, advance + icon + 2 * frame + 4, button->width(), linesHeight(fm, text),
                       button->height());
    }
    return {};
}

// Each failure of Form: a caption cut short or a control outside its holder.
QStringList faults(QWidget* Form) {
    QStringList out;
    for (QWidget* w : Form->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(Form) || w->isWindow()) continue;
        const bool captioned =
            qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QGroupBox*>(w);
        if (!captioned) continue;
        // Parts of compound controls (spin buttons, tab bars, scroll arrows) are not the form's own.
        if (!qobject_cast<QGroupBox*>(w->parentWidget()) && w->parentWidget() != Form &&
            std::strcmp(w->parentWidget()->metaObject()->className(), "QWidget") != 0 &&
            std::strcmp(w->parentWidget()->metaObject()->className(), "QFrame") != 0 &&
            std::strcmp(w->parentWidget()->metaObject()->className(), "TM_Panel") != 0)
            continue;
        const QString name =
            w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
        if (const QString cut = cutText(w); !cut.isEmpty()) out << name + QStringLiteral(": ") + cut;
        for (QWidget* p = w; p != Form; p = p->parentWidget()) {
            const QRect inside = p->parentWidget()->rect();
            if (!inside.contains(p->geometry()))
                out << name + QStringLiteral(" lies outside its holder: %1,%2 %3x%4 in %5x%6")
                                  .arg(p->x())
                                  .arg(p->y())
                                  .arg(p->width())
                                  .arg(p->height())
                                  .arg(inside.width())
                                  .arg(inside.height());
        }
    }
    return out;
}

struct Row {
    const char* Name;
    std::function<QWidget*(QWidget* Main)> Make;
};

// Each dialog made as the program makes it: its owner pending, then constructed.
template <class Form> Row row(const char* Name) {
    return {Name, [](QWidget* Main) -> QWidget* {
                GetOwnerHandle(Main);
                return new Form(Main);
            }};
}

const Row kRows[] = {
    row<TCR_LF_MethodForm>("CR_LF_Method"),
    row<TChangeCharForm>("ChangeChar"),
    row<TCtrlCodeSetForm>("CtrlCodeSet"),
    row<TFileViewerForm>("FileViewer"),
    row<TLineEndCodeSetMethodForm>("LineEndCodeSetMethod"),
    row<TSelectTextForm>("SelectText"),
    row<TEditProgressForm>("EditProgress"),
    row<TLineEndCodeSetForm>("LineEndCodeSet"),
    row<TSetDirForm>("SetDir"),
    row<TCharCode_SelectForm>("CharCode_Select"),
    row<TCloneFileNameForm>("CloneFileName"),
    row<TDropFileForm>("DropFile"),
    row<TFile_OpenForm>("File_Open"),
    row<TFile_PartOpenForm>("File_PartOpen"),
    row<TFile_SaveForm>("File_Save"),
    row<TFile_SaveSelAddForm>("File_SaveSelAdd"),
    row<TGetOpenFileNameForm>("GetOpenFileName"),
    row<TLines_FileNameForm>("Lines_FileName"),
    row<TOpenDividedFilesForm>("OpenDividedFiles"),
    row<TOpenSameFileForm>("OpenSameFile"),
    row<TOpenSerialFilesForm>("OpenSerialFiles"),
    row<TSaveAsLinesForm>("SaveAsLines"),
    row<TSaveDividedFileForm>("SaveDividedFile"),
    row<TSave_Plural_ConfirmForm>("Save_Plural_Confirm"),
    row<TSave_Plural_DoForm>("Save_Plural_Do"),
    row<TSave_Single_ConfirmForm>("Save_Single_Confirm"),
    row<TCtrlCodeVisibleForm>("CtrlCodeVisible"),
    row<TDefinedSearchFileForm>("DefinedSearchFile"),
    row<TDiskSearchFilesForm>("DiskSearchFiles"),
    row<TFileTimeForm>("FileTime"),
    row<TJumpForm>("Jump"),
    row<TOpenSameSearchFileForm>("OpenSameSearchFile"),
    row<TReplaceListShowTypeForm>("ReplaceListShowType"),
    row<TSaveSearchOptionForm>("SaveSearchOption"),
    row<TSearchDataForm>("SearchData"),
    row<TSearchForm>("Search"),
    row<TSearchFolderForm>("SearchFolder"),
    row<TSearchMessageForm>("SearchMessage"),
    {"SearchOption",
     [](QWidget* Main) -> QWidget* {
         GetOwnerHandle(Main);
         return new TSearchOptionForm(false, Main);
     }},
    {"SearchOption_All",
     [](QWidget* Main) -> QWidget* {
         GetOwnerHandle(Main);
         return new TSearchOptionForm(true, Main);
     }},
    row<TSearchProgressForm>("SearchProgress"),
    row<TSearchReplaceOptionSelectForm>("SearchReplaceOptionSelect"),
    row<TControlFontForm>("ControlFont"),
    row<TGetStringForm>("GetString"),
    row<TInputCountForm>("InputCount"),
    row<TWordWrapLength_FixForm>("WordWrapLength_Fix"),
    row<TAboutBoxForm>("AboutBox"),
    row<TArrangeWindowForm>("ArrangeWindow"),
    row<TClosingChangedFileForm>("ClosingChangedFile"),
    row<TConfirmWhenClosingForm>("ConfirmWhenClosing"),
    row<TSelectAppForm>("SelectApp"),
    row<TToolbar_DoShowForm>("Toolbar_DoShow"),
    row<TWhileSaveFileAllForm>("WhileSaveFileAll"),
    row<TWindowPlaceForm>("WindowPlace"),
    row<TCSV_DelimiterForm>("CSV_Delimiter"),
    row<TCSV_FieldForm>("CSV_Field"),
    row<TFolderForm>("Folder"),
    row<TListEditForm>("ListEdit"),
    row<TListViewItemsForm>("ListViewItems"),
    row<TListViewTimesForm>("ListViewTimes"),
    row<TWindowsListForm>("WindowsList"),
    row<TMemoFileForm>("MemoFile"),
    row<TWorkFolderListEditForm>("WorkFolderListEdit"),
};

} // namespace

TEST(DialogTextFit, EveryDialogShowsTheWholeTextOfItsControls) {
    TEditorMainForm main;
    main.FormCreate();
    main.show();
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.Name);
        QPointer<QWidget> form = r.Make(&main);
        ASSERT_TRUE(form);
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->show();
        QTest::qWait(50);
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QStringList found = faults(form);
        // Every page of a page control shows whole too.
        for (QTabWidget* tabs : form->findChildren<QTabWidget*>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                found << faults(form);
            }
        }
        found.removeDuplicates();
        EXPECT_TRUE(found.isEmpty()) << r.Name << ":\n  " << found.join(QStringLiteral("\n  ")).toStdString();
        if (form) {
            form->hide();
            delete form.data();
        }
    }
    main.FormClose();
}
