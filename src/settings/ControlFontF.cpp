// The list-font dialog: its controls, filling from the calling dialog's font, applying at OK, and
// the OK-closes choice and position kept per calling dialog.
#include "ControlFontF.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "foundation/M_ComCtrls.h"
#include "foundation/M_ListView_Ope.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Registry.h"

namespace {

constexpr int kHelpContext = 60807000;

} // namespace

// The table is indexed by the enum's value, so its order has to match TControlFontShowType entry
// for entry: cfsOption is 12 and names[12] is "Option". A name put in the middle of just one of
// the two would shift the stored positions of the dialogs after it. A value past cfsBookMark gives
// an empty string.
QString ControlFontShowTypeName(TControlFontShowType Type) {
    static const char* const names[] = {
        "WorkFiler",     "WindowsList",  "CSV_FieldOperate", "WorkFolderListEdit", "WindowPlace",
        "WebBrowser",    "TextProcessing", "SelectApp",      "SearchData",         "SearchOption",
        "SaveAsLines",   "RecentFiles",  "Option",           "OpenSerialFiles",    "MemoFile",
        "ListViewItems", "ListEdit",     "Internet",         "IndWorkDirListEdit", "IndWorkDir",
        "FolderFont",    "FolderPop",    "Ext_Option",       "Expl_OpenDir",       "DiskSearchFiles",
        "DefinedSearchFile", "CSV_Option", "CSV_Insert",     "CSV_Field",          "CSV_Edit",
        "CommonOption",  "BookMark"};
    return Type <= cfsBookMark ? QString::fromLatin1(names[Type]) : QString();
}

// For "拡張子-オプション" with a list the result is "拡張子-オプションリストのフォント設定"; without a list the word リスト is
// left out.
QString ListFontCaption(const QString& ACaption, bool HasListView) {
    return ACaption + (HasListView ? QStringLiteral("リスト") : QString()) + QStringLiteral("のフォント設定");
}

TControlFontForm::TControlFontForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("ControlFontForm"));
    TempCaption = QStringLiteral("リストのフォント設定");
    setModal(false);
    BuildControls();
}

TControlFontForm::~TControlFontForm() {
    // A dialog that is another window's child can be destroyed with it without a close event, so
    // the shared pointer is cleared here too. The comparison keeps an old dialog from clearing the
    // pointer of a newer one.
    if (ControlFontDatas().ControlFontForm == this) ControlFontDatas().ControlFontForm = nullptr;
}

void TControlFontForm::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    FontNameComboBox = new QComboBox(this);
    FontNameComboBox->setObjectName(QStringLiteral("FontNameComboBox"));
    FontNameComboBox->setEditable(true);
    FontNameComboBox->addItems({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("ＭＳ ゴシック"),
                                QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("ＭＳ 明朝")});
    FontSizeComboBox = new QComboBox(this);
    FontSizeComboBox->setObjectName(QStringLiteral("FontSizeComboBox"));
    FontSizeComboBox->setEditable(true);
    // SetInit relies on this range starting at 6: its fallback index 2 is the size 8.
    for (int size = 6; size <= 18; ++size)
        FontSizeComboBox->addItem(QString::number(size));
    auto* nameLabel = new QLabel(QStringLiteral("名前(&Y)"), this);
    nameLabel->setBuddy(FontNameComboBox);
    auto* sizeLabel = new QLabel(QStringLiteral("サイズ(&H)"), this);
    sizeLabel->setBuddy(FontSizeComboBox);
    auto* unit = new QLabel(QStringLiteral("ポイント"), this);
    unit->setObjectName(QStringLiteral("FontSizeUnitLabel"));
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(FontNameComboBox, 0, 1, 1, 2);
    grid->addWidget(sizeLabel, 1, 0);
    grid->addWidget(FontSizeComboBox, 1, 1);
    grid->addWidget(unit, 1, 2);
    layout->addLayout(grid);

    auto* bottom = new QHBoxLayout;
    OK_CloseCheck = new QCheckBox(QStringLiteral("OKで閉じる(&C)"), this);
    OK_CloseCheck->setObjectName(QStringLiteral("OK_CloseCheck"));
    bottom->addWidget(OK_CloseCheck);
    bottom->addStretch(1);
    // B refers to the member pointer, so the button is stored there as well as returned for the
    // layout. With autoDefault off, a focused Cancel or Help button does not take the Enter key
    // over from OK.
    const auto button = [this](QPushButton*& B, const char* Name, const QString& Caption, auto Slot) {
        B = new QPushButton(Caption, this);
        B->setObjectName(QString::fromLatin1(Name));
        B->setAutoDefault(false);
        connect(B, &QPushButton::clicked, this, Slot);
        return B;
    };
    bottom->addWidget(button(OkBtn, "OkBtn", QStringLiteral("Ok(&/)"), [this] {
        // When ApplyFont raises, for example for a bad size, the handler ends here: the dialog
        // stays open for a correction and ControlFontResult is left as it was.
        if (!ReportErrors("ControlFontF", "OkBtnClick", this, [&] { ApplyFont(); })) return;
        ControlFontResult = true;
        if (OK_CloseCheck->isChecked()) close();
        else {
            // The font is already applied at this point and closing does not bring the old one
            // back, so the button now reads "close" instead of "cancel".
            CancelBtn->setText(QStringLiteral("閉じる"));
            activateWindow();
            FontNameComboBox->setFocus();
        }
    }));
    bottom->addWidget(button(CancelBtn, "CancelBtn", QStringLiteral("キャンセル"), [this] {
        ControlFontResult = false;
        close();
    }));
    bottom->addWidget(button(HelpBtn, "HelpBtn", QStringLiteral("ヘルプ"), [] { DoShowHelp(kHelpContext); }));
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            [] { DoShowHelp(kHelpContext); });
    OkBtn->setDefault(true);
    layout->addLayout(bottom);
    resize(363, 154);
}

// The order of precedence is the caller's font object, then its list, then its control, then this
// dialog's own font. SetInit fills the fields from this font and ApplyFont starts from it, so both
// work on the same one.
QFont TControlFontForm::TargetFont() const {
    if (ObjectFont) return *ObjectFont;
    if (ObjectListView) return ObjectListView->font();
    if (DialogParent) return DialogParent->font();
    return font();
}

void TControlFontForm::SetInit() {
    const QFont f = TargetFont();
    const int name = FontNameComboBox->findText(f.family(), Qt::MatchExactly);
    if (name >= 0) FontNameComboBox->setCurrentIndex(name);
    else {
        FontNameComboBox->setCurrentIndex(0);
        FontNameComboBox->setEditText(FontNameComboBox->itemText(0));
    }
    // A size outside the listed 6 to 18 is not found, nor is the -1 that pointSize() gives for a
    // font set in pixels. Both select index 2: a 20-point font shows 8 here, and OK would then
    // apply 8.
    const int size = FontSizeComboBox->findText(QString::number(f.pointSize()), Qt::MatchExactly);
    FontSizeComboBox->setCurrentIndex(size >= 0 ? size : 2);
    FontSizeComboBox->setEditText(FontSizeComboBox->currentText());
}

// A reused dialog may already be open behind other windows, where show() alone would leave it, so
// it is also raised and activated.
void TControlFontForm::ShowModeless() {
    Showing = true;
    show();
    raise();
    activateWindow();
}

// Starts from the present font so that weight, slant and the other attributes survive; just the
// name and size are replaced.
void TControlFontForm::ApplyFont() {
    QFont f = TargetFont();
    f.setFamily(FontNameComboBox->currentText());
    // The caller's font object is changed in addition to the widget. With a list the control's own
    // font stays as it is, and the control is merely repainted at the end.
    const auto apply = [&] {
        if (ObjectFont) *ObjectFont = f;
        if (ObjectListView) ObjectListView->setFont(f);
        else if (DialogParent) DialogParent->setFont(f);
    };
    bool ok = false;
    const int size = FontSizeComboBox->currentText().trimmed().toInt(&ok);
    // Accepted sizes are 1 to 199, with blanks around the number ignored. For "abc", 0 or 200 the
    // new name is applied with the old size before the error is raised.
    if (!ok || size <= 0 || size >= 200) {
        apply();
        throw EConvertError(QStringLiteral("'%1' は有効な整数値ではありません。").arg(FontSizeComboBox->currentText()));
    }
    f.setPointSize(size);
    apply();
    if (ObjectListView) {
        // Fits the shown columns to the new font; hidden columns stay hidden.
        for (int c = 0; c < ListColumnCount(ObjectListView); ++c)
            if (!ObjectListView->isColumnHidden(c) && ObjectListView->columnWidth(c) > 0)
                AdjustListViewColumnWidth(ObjectListView, c);
    }
    if (DialogParent) DialogParent->repaint();
}

void TControlFontForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    // Spontaneous show events come from the window system, for instance on restoring a minimized
    // window. Reading the stored state again then would undo a move or a changed check box.
    if (Event->spontaneous()) return;
    // The path depends on RegName, which the opener has to set before the dialog is shown; the
    // reads below use it.
    SetSelfRegPath(QStringLiteral("ControlFont\\") + RegName);
    if (TRegistry* reg = AppRegistry(); reg && reg->OpenKey(SelfRegPath_Common, false))
        OK_CloseCheck->setChecked(BoolRead(QStringLiteral("OK_Close"), false));
    // These values are read while show() is still running. ShowControlFontForm clears the
    // reference window when it returns, so a later read would find none.
    TControlFontDatas& d = ControlFontDatas();
    StandardForm = d.TempStandardForm_ControlFont ? d.TempStandardForm_ControlFont.data()
                                                  : MirezaDatas().MainForm.data();
    ControlFontShowType = d.TempControlFontShowType;
    ReadPosSize(ControlFontShowTypeName(ControlFontShowType), 363, 154, true, false);
    Opened = true;
    setWindowTitle(GetCaption(TempCaption));
}

void TControlFontForm::closeEvent(QCloseEvent* Event) {
    ReportErrors("ControlFontF", "FormClose", this, [&] {
        if (TRegistry* reg = AppRegistry()) {
            // The key is dropped and made anew, so nothing from an earlier close remains beside
            // OK_Close.
            reg->DeleteKey(SelfRegPath_Common);
            if (reg->OpenKey(SelfRegPath_Common, true))
                reg->WriteBool(QStringLiteral("OK_Close"), OK_CloseCheck->isChecked());
        }
        WritePosSize(ControlFontShowTypeName(ControlFontShowType));
    });
    TDlgForm::closeEvent(Event);
    Showing = false;
    // deleteLater() waits for the event loop. Clearing the pointer first makes a call that arrives
    // in between create a new dialog instead of reusing this one.
    if (ControlFontDatas().ControlFontForm == this) ControlFontDatas().ControlFontForm = nullptr;
    deleteLater();
}

void ShowControlFontForm(QWidget* /*AParent*/, const QString& ACaption, QFont* AFont, QTreeView* AListView,
                         QWidget* AControl, const QString& ARegisName) {
    // The opener's reference serves this opening only; an opener that names none gets the main window.
    struct ReferenceServesOneOpening {
        ~ReferenceServesOneOpening() { ControlFontDatas().TempStandardForm_ControlFont = nullptr; }
    } oneOpening;
    // A reference to the shared pointer, so that a newly made dialog is recorded there for the
    // next call.
    TControlFontForm*& form = ControlFontDatas().ControlFontForm;
    if (!form) form = new TControlFontForm(GetOwnerHandle(nullptr));
    // Asked for from a modal dialog, the font dialog is that dialog's own window: any other window
    // would be blocked while the modal dialog runs. It goes when that dialog goes.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != form && form->parentWidget() != modal)
        form->setParent(modal, form->windowFlags());
    // These fields come before SetInit, which reads the target font from them, and before
    // ShowModeless, whose show event reads RegName and TempCaption. A change of parent above hides
    // the window, so showing it brings a fresh show event.
    form->DialogParent = AControl;
    form->TempCaption = ListFontCaption(ACaption, AListView != nullptr);
    form->RegName = ARegisName;
    form->ObjectListView = AListView;
    form->ObjectFont = AFont;
    form->SetInit();
    form->ShowModeless();
}
