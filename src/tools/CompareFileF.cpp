/*
 * Runs the small comparison window: it offers a start position and passes the run and settings
 * commands on to the main window, which does the work. Each showing rebuilds the caption from the
 * current shortcut, while placement happens at the first showing alone. FilesComparing in the
 * shell's data is the shared state: while it is set, the two command buttons do nothing and
 * closing needs a confirmation. StandardForm is set at the first showing, and closing stores the
 * placement only once it is set.
 */
#include "CompareFileF.h"

#include <QAction>
#include <algorithm>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>

#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "shell/EditorMainF.h"
#include "shell/Mireza_Datas.h"

namespace {

constexpr const char* kUnit = "CompareFileF";
constexpr int kHelp = 60411000;
constexpr int32_t kDefaultWidth = 421, kDefaultHeight = 65;

// Sets the object name and hands the widget back, so creating and naming fit in one expression.
template <class T> T* Named(T* Widget, const char* Name) {
    Widget->setObjectName(QLatin1String(Name));
    return Widget;
}

// The shortcut text of the main window's command that runs a comparison; empty without one.
QString ExecuteShortCutText() {
    TEditorMainForm* main = EditorMainForm();
    if (!main) return {};
    // Several actions may carry this name, so the first with a shortcut wins. The portable form
    // gives the same text in every locale, such as Ctrl+F5.
    for (QAction* a : main->menuBar()->findChildren<QAction*>(QStringLiteral("ExecuteCompareFileWithItem")))
        if (!a->shortcut().isEmpty()) return a->shortcut().toString(QKeySequence::PortableText);
    return {};
}

} // namespace

TCompareFileForm::TCompareFileForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("CompareFileForm"));
    // A tool window stays above its parent window, so it remains in reach while the documents are
    // used.
    setWindowFlag(Qt::Tool);
    TempCaption = CaptionFor(QString());
    setWindowTitle(TempCaption);
    SetSelfRegPath(QStringLiteral("CompareFile"));

    CompareFilePosCombo = Named(new QComboBox(this), "CompareFilePosCombo");
    // The order of these items is the value FromPos returns, 0 for the first to 5 for the last.
    // Moving an entry would change what the comparison is told.
    CompareFilePosCombo->addItems({QStringLiteral("最初から下へ"), QStringLiteral("今の位置から下へ"),
                                   QStringLiteral("次の行の先頭から下へ"), QStringLiteral("最後から上へ"),
                                   QStringLiteral("今の位置から上へ"),
                                   QStringLiteral("前の行の最後から上へ")});
    CompareFilePosCombo->setCurrentIndex(0);
    ExeBtn = Named(new QPushButton(QStringLiteral("実行(&/)"), this), "ExeBtn");
    SetBtn = Named(new QPushButton(QStringLiteral("設定(&P)"), this), "SetBtn");
    CloseBtn = Named(new QPushButton(QStringLiteral("閉じる"), this), "CloseBtn");
    HelpBtn = Named(new QPushButton(QStringLiteral("ヘルプ"), this), "HelpBtn");
    ExeBtn->setDefault(true);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 6, 6, 6);
    row->addWidget(CompareFilePosCombo, 1);
    for (QPushButton* b : {ExeBtn, SetBtn, CloseBtn, HelpBtn})
        row->addWidget(b);

    connect(ExeBtn, &QPushButton::clicked, this, [this] { ExeBtnClick(); });
    connect(SetBtn, &QPushButton::clicked, this, [this] { SetBtnClick(); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] { close(); });
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(kHelp); });
    resize(kDefaultWidth, kDefaultHeight);
}

QString TCompareFileForm::CaptionFor(const QString& ShortCutText) {
    QString caption = QStringLiteral("ファイル比較");
    if (!ShortCutText.isEmpty()) caption += QStringLiteral("    実行 = ") + ShortCutText;
    return caption;
}

// With nothing selected the index is -1, which would turn into 255 in a uint8_t; it becomes 0, the
// first entry, instead.
uint8_t TCompareFileForm::FromPos() const {
    const int i = CompareFilePosCombo->currentIndex();
    return uint8_t(i >= 0 && i <= 5 ? i : 0);
}

void TCompareFileForm::ShowModeless() {
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    show();
}

void TCompareFileForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    ReportErrors(kUnit, "FormShow", this, [&] {
        // Read at each showing, so a shortcut changed since the last one appears in the caption.
        TempCaption = CaptionFor(ExecuteShortCutText());
        setWindowTitle(GetCaption(TempCaption));
        // From here on the code belongs to the first showing. Later ones keep the place where the
        // window was hidden.
        if (Opened) return;
        Opened = true;
        StandardForm = MirezaDatas().MainForm;
        // With a stored placement it stands where it stood; otherwise at the main window's top left.
        bool stored = false;
        if (TRegistry* reg = AppRegistry(); reg && reg->OpenKey(SelfRegPath_PosSize, true)) {
            stored = true;
            // All four values have to exist. If just Height is missing, stored ends false and the
            // default placement is used.
            for (const char* name : {"Left", "Top", "Width", "Height"})
                stored = stored && reg->ValueExists(QLatin1String(name));
        }
        if (stored) {
            ReadPosSize(QString(), kDefaultWidth, kDefaultHeight, true, true);
        } else {
            resize(kDefaultWidth, std::max(kDefaultHeight, sizeHint().height()));
            if (TEditorMainForm* main = EditorMainForm()) main->SetPosForm_LeftTop(this);
        }
    });
}

void TCompareFileForm::closeEvent(QCloseEvent* Event) {
    // During a comparison anything but Yes ignores the event, so the window stays open and nothing
    // is written.
    if (ShellDatas().FilesComparing && MessageDlgCenterPos(QStringLiteral("ダイアログボックスを閉じますか？"),
                                                           mtConfirmation, mbYesNo, mbYes, this) != mrYes) {
        Event->ignore();
        return;
    }
    ReportErrors(kUnit, "FormClose", this, [&] {
        // StandardForm is still null if the first showing never got that far; then there is no
        // placement worth storing.
        if (StandardForm) WritePosSize(QString());
    });
    TDlgForm::closeEvent(Event);
}

void TCompareFileForm::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1 && Event->modifiers() == Qt::NoModifier) {
        DoShowHelp(kHelp);
        return;
    }
    // Escape goes through close(), so closeEvent gets its chance to ask during a run. The dialog's
    // usual Escape handling would hide the window without a close event.
    if (Event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    TDlgForm::keyPressEvent(Event);
}

void TCompareFileForm::ExeBtnClick() {
    if (ShellDatas().FilesComparing) return;
    ReportErrors(kUnit, "ExeBtnClick", this, [&] {
        if (TEditorMainForm* main = EditorMainForm()) main->ExecuteCompareFileWith();
    });
}

void TCompareFileForm::SetBtnClick() {
    if (ShellDatas().FilesComparing) return;
    ReportErrors(kUnit, "SetBtnClick", this, [&] {
        if (TEditorMainForm* main = EditorMainForm()) main->ShowCompareFileSetForm();
    });
}
