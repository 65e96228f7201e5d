/*
 * Asks for the work folder and file name to which a work file is copied or moved, and hands the
 * answer back in result fields without touching the file itself. The opener leaves the show type
 * and reference window in the shared data, which the first show picks up to restore the matching
 * position and size. OK and a plain Enter both run the same chain of checks; a failed check leaves
 * the dialog open with the input intact. When the checks pass, the results are stored and the
 * dialog is accepted. The browse button only fills in the name field, so a browsed name goes
 * through the same checks as a typed one.
 */
#include "CopyWorkFileNameF.h"

#include "WorkFilerF.h"
#include "fileio/File_SaveF.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_Files.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "shell/Mireza_AppDirs.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// An entry's text compared as a folder: one trailing "/".
QString AsFolder(const QString& Entry) {
    // "/work/a", "/work/a/" and " /work/a// " all become "/work/a/", so spelling differences at
    // the end do not hide that two entries are the same folder.
    QString s = Entry.trimmed();
    while (s.endsWith(u'/'))
        s.chop(1);
    return s + u'/';
}

// Only informs the user; the caller must still return to keep the dialog from being accepted.
void Refuse(const QString& Text, QWidget* Owner) {
    DoMessageBeep(0x40);
    MessageDlgCenterPos(Text, mtInformation, mbOKOnly, mbOK, Owner);
}

} // namespace

// The name is the key for the stored position and size, so moving and copying remember theirs
// separately. A type other than cwfnsMove counts as "Copy".
QString CopyWorkFileNameShowTypeName(TCopyWorkFileNameShowType Type) {
    return Type == cwfnsMove ? QStringLiteral("Move") : QStringLiteral("Copy");
}

// One instance for the whole program, made on the first call. The opener must fill it before the
// dialog's first show, because later shows do not read it again.
TCopyWorkFileNameDatas& CopyWorkFileNameDatas() {
    static TCopyWorkFileNameDatas datas;
    return datas;
}

TCopyWorkFileNameForm::TCopyWorkFileNameForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("CopyWorkFileNameForm"));
    TempCaption = QStringLiteral("複写先の設定");
    setWindowTitle(TempCaption);
    SetSelfRegPath(QStringLiteral("CopyWorkFileName"));
    auto* dirLabel = new QLabel(QStringLiteral("個別ワークフォルダ(&Y) :"), this);
    // The box is not editable: its text is one of the listed entries, or empty while the index is
    // -1.
    CopyWorkDirComboBox = new QComboBox(this);
    CopyWorkDirComboBox->setObjectName(QStringLiteral("CopyWorkDirComboBox"));
    CopyWorkDirComboBox->setMaxVisibleItems(20);
    dirLabel->setBuddy(CopyWorkDirComboBox);
    WorkFileNameStaticText = new QLabel(QStringLiteral("コピー先のファイル名(&H) :"), this);
    WorkFileNameStaticText->setObjectName(QStringLiteral("WorkFileNameStaticText"));
    WorkFileNameEdit = new QLineEdit(this);
    WorkFileNameEdit->setObjectName(QStringLiteral("WorkFileNameEdit"));
    WorkFileNameStaticText->setBuddy(WorkFileNameEdit);
    const auto button = [this](const char* Name, const QString& Caption) {
        auto* b = new QPushButton(Caption, this);
        b->setObjectName(QString::fromLatin1(Name));
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter in the name field
        // could then click one of them; keyPressEvent decides what Enter does instead.
        b->setAutoDefault(false);
        return b;
    };
    WorkFileNameRefBtn = button("WorkFileNameRefBtn", QStringLiteral("参 照(&J)"));
    OkBtn = button("OkBtn", QStringLiteral("OK(&/)"));
    CancelBtn = button("CancelBtn", QStringLiteral("キャンセル"));
    HelpBtn = button("HelpBtn", QStringLiteral("ヘルプ"));
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(WorkFileNameEdit, 1);
    nameRow->addWidget(WorkFileNameRefBtn);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(HelpBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(dirLabel);
    layout->addWidget(CopyWorkDirComboBox);
    layout->addWidget(WorkFileNameStaticText);
    layout->addLayout(nameRow);
    layout->addStretch(1);
    layout->addLayout(buttons);
    connect(OkBtn, &QPushButton::clicked, this, [this] { Exec(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] {
        CopyNameResult = false;
        reject();
    });
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(60107000); });
    connect(WorkFileNameRefBtn, &QPushButton::clicked, this, [this] {
        ReportErrors("CopyWorkFileNameF", "WorkFileNameRefBtnClick", this,
                     [&] { WorkFileNameRefBtnClick(); });
    });
    // The entries the panel offers, in its order.
    if (const TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm; panel && panel->WorkDirComboBox)
        for (int i = 0; i < panel->WorkDirComboBox->count(); ++i)
            CopyWorkDirComboBox->addItem(panel->WorkDirComboBox->itemText(i));
    resize(490, 200);
}

void TCopyWorkFileNameForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    // Spontaneous shows come from the window system, for example on restoring a minimized window;
    // going on would throw away the folder the user has chosen since.
    if (Event->spontaneous()) return;
    // An original folder that is not among the entries gives -1, which leaves nothing selected,
    // and Exec refuses until the user picks one.
    const int at = CopyWorkDirComboBox->findText(OriginalWorkDir, Qt::MatchExactly);
    CopyWorkDirComboBox->setCurrentIndex(at);
    if (!Opened) {
        TCopyWorkFileNameDatas& d = CopyWorkFileNameDatas();
        CopyWorkFileNameShowType = d.TempCopyWorkFileNameShowType;
        // Without a reference window from the opener, the main window takes its place.
        StandardForm = d.TempStandardForm_CopyWorkFileName ? d.TempStandardForm_CopyWorkFileName.data()
                                                           : static_cast<QWidget*>(MirezaDatas().MainForm);
        ReadPosSize(CopyWorkFileNameShowTypeName(CopyWorkFileNameShowType), 490, 200, true, false);
        Opened = true;
    }
    WorkFileNameEdit->setFocus();
}

// Both accept() and reject() end here, so the position is saved however the dialog is closed. The
// entries are cleared as well, so anything needed from the combo box must be copied out before
// accept(), as Exec does.
void TCopyWorkFileNameForm::done(int Result) {
    CopyWorkDirComboBox->clear();
    WritePosSize(CopyWorkFileNameShowTypeName(CopyWorkFileNameShowType));
    TDlgForm::done(Result);
}

void TCopyWorkFileNameForm::keyPressEvent(QKeyEvent* Event) {
    const bool enter = Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter;
    // Enter on the numeric keypad carries KeypadModifier, which is masked out so that it counts as
    // plain Enter; Ctrl+Enter or Shift+Enter goes on to the base class.
    if (enter && (Event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        (focusWidget() == CopyWorkDirComboBox || focusWidget() == WorkFileNameEdit)) {
        Exec();
        return;
    }
    if (Event->key() == Qt::Key_F1) {
        DoShowHelp(60107000);
        return;
    }
    TDlgForm::keyPressEvent(Event);
}

// The checks run in order and the first failure ends the run. The returns leave only the lambda,
// so the dialog stays open. A move that keeps the original name skips the GetUsingTypeB check; a
// copy does not, and a nonzero answer stops without a message from here.
void TCopyWorkFileNameForm::Exec() {
    ReportErrors("CopyWorkFileNameF", "Exec", this, [&] {
        const QString entry = CopyWorkDirComboBox->currentText();
        // 1.
        if (CopyWorkDirComboBox->currentIndex() < 0 || entry.isEmpty()) {
            Refuse(QStringLiteral("個別ワークフォルダが指定されていません。"), this);
            return;
        }
        // 2.
        QStringList folders;
        QString listFile;
        DivideFolderNames(entry, folders, true, listFile);
        // One entry can stand for several folders, which would leave no single target.
        if (folders.size() >= 2) {
            Refuse(QStringLiteral("複数指定の個別ワークフォルダに対しては移動も複写もできません。"), this);
            return;
        }
        // 3. A single folder that does not exist yet is made by the copy.
        if (folders.isEmpty()) return;
        const QString name = WorkFileNameEdit->text().trimmed();
        // A relative name is refused too, as it would depend on the current directory.
        if (name.isEmpty() || !QFileInfo(name).isAbsolute()) {
            Refuse(QStringLiteral("ファイル名を正しく指定してください。"), this);
            return;
        }
        // 4.
        if (Copying && name == OriginalFileName) {
            Refuse(QStringLiteral("複写先のファイル名は複写元とは異なる名前にしてください。"), this);
            return;
        }
        // 5.
        if (!Copying && AsFolder(entry) == AsFolder(OriginalWorkDir)) {
            Refuse(QStringLiteral("同じワークフォルダ内でファイルを移動することはできません。\r\n"
                                  "「複写」を実行するか、別のワークフォルダを指定してください。"),
                   this);
            return;
        }
        // 6.
        if ((Copying || name != OriginalFileName) && GetUsingTypeB(name, this) != 0) return;
        // 7.
        ResultWorkDir = entry;
        // The results are set before accept(), because done() empties the combo box;
        // CopyNameResult tells the opener that they are valid.
        ResultFileName = name;
        CopyNameResult = true;
        accept();
    });
}

// FilterIndex is 1-based. On cancel the result is empty, and FilterIndex and FilterText keep their
// values.
QString TCopyWorkFileNameForm::AskFileName(const QString& Title, const QString& Folder,
                                           const QString& FileName, const QStringList& Filters,
                                           int32_t& FilterIndex, QString& FilterText) {
    QFileDialog dlg(this, Title, Folder);
    dlg.setObjectName(QStringLiteral("WorkFileNameRefDialog"));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    dlg.setNameFilters(Filters);
    if (FilterIndex >= 1 && FilterIndex <= Filters.size()) dlg.selectNameFilter(Filters[FilterIndex - 1]);
    dlg.selectFile(FileName);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
    FilterText = dlg.selectedNameFilter();
    // The third filter has list index 2 and gives 3; a text not in the list gives -1 + 1 = 0,
    // raised to 1.
    FilterIndex = std::max<int32_t>(1, int32_t(Filters.indexOf(FilterText)) + 1);
    return dlg.selectedFiles().first();
}

void TCopyWorkFileNameForm::WorkFileNameRefBtnClick() {
    // 1.
    QString start;
    if (const TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm; panel && panel->ItemIndex >= 0)
        start = panel->Cell(panel->ItemIndex, TWorkFilerForm::kFullNameColumn);
    const QString kind = Copying ? QStringLiteral("複写") : QStringLiteral("移動");
    const QString regName = Copying ? QStringLiteral("WorkFile_Copy\\") : QStringLiteral("WorkFile_Move\\");
    QString dir, ext, filterText;
    int32_t filterIndex = 1;
    // Copy and move have separate keys, so each remembers its own folder, extension and filter.
    ReadReg_Dialog(regName, dir, ext, filterText, filterIndex);
    // 2.
    const QString title = GetCaption(kind + QStringLiteral("先のファイル名を入力してください"));
    // The remembered folder comes first, then that of the panel's current row, then the
    // application data folder.
    QString folder = dir;
    if (folder.isEmpty() && !start.isEmpty()) folder = QFileInfo(start).path();
    if (folder.isEmpty()) folder = MirezaDatas().AppDataDir;
    const QString defaultExt = ext.isEmpty() ? QStringLiteral(".txt") : ext;
    QString fileName = start;
    const QString startExt = QFileInfo(start).suffix();
    // With ".txt" as default, "/w/a.txt" is proposed as it is, while "/w/a.log" or a name without
    // extension is replaced by the pattern "*.txt".
    if (!start.isEmpty() && (startExt.isEmpty() ? QString() : u'.' + startExt) != defaultExt)
        fileName = u'*' + defaultExt;
    const QString filter = SaveFileFilter();
    const QStringList filters = FileDialogFilters(filter, false);
    // The position is worked out again from the filter's text, so a remembered number does not
    // select the wrong filter when the list differs; an unknown text falls back to 1.
    filterIndex = filterText.isEmpty() ? 1 : std::max<int32_t>(1, int32_t(filters.indexOf(filterText)) + 1);
    // 3.
    for (;;) {
        // The filter values are passed by reference, so when a refused extension reopens the
        // dialog, the filter chosen last is still selected.
        QString name = AskFileName(title, folder, fileName, filters, filterIndex, filterText);
        if (name.isEmpty()) return;
        const QString suffix = QFileInfo(name).suffix();
        // "memo" and "memo.*" both take their extension from the chosen filter.
        if (suffix.isEmpty() || suffix == u'*') name = WithFilterExtension(name, filterText);
        if (!MessageFileExt(name, defaultExt, this)) continue;
        // 4.
        const QString chosenExt = QFileInfo(name).suffix();
        // Reached only with an accepted name, so cancelling leaves the remembered values as they
        // were. The extension is stored with its dot, the form in which defaultExt is compared.
        WriteReg_Dialog(regName, QFileInfo(name).path(), chosenExt.isEmpty() ? QString() : u'.' + chosenExt,
                        filterText, filterIndex);
        WorkFileNameEdit->setText(name);
        return;
    }
}
