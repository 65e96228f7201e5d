/*
 * Asks for one folder and a few options in a modeless dialog, then starts a search or replacement
 * in external files through the main form. The folder list is loaded when the dialog is built, the
 * options are read from the registry at each opening, and both are saved on closing. OK checks the
 * folder, fills the shared search data and calls DoDiskFind; the other ways out lead through
 * closeEvent, which refuses while the search dialog for this folder search is showing.
 * SearchFolderFDatas holds the pointer to the current dialog, and releasing or destroying the
 * dialog clears it.
 */
#include "SearchFolderF.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "foundation/M_ComboBoxCtrls.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/M_FormCtrls.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_WinPoses.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Launcher.h"
#include "search/M_Searchs.h"
#include "search/dialogs/SearchF.h"
#include "shell/EditorMainF.h"
#include "shell/Mireza_FolderPicks.h"
#include "workfolders/WorkFolderListEditF.h"

namespace {

constexpr const char* kUnit = "SearchFolderF";
const QString kSearchCaption = QStringLiteral("外部ファイル検索 - 指定フォルダ");
const QString kReplaceCaption = QStringLiteral("外部ファイル置換 - 指定フォルダ");

// Returns the pointer it was given with its own type, so a widget can be created, named and stored
// in one expression.
template <class T> T* Named(T* W, const char* Name) {
    W->setObjectName(QString::fromUtf8(Name));
    return W;
}

QPushButton* Button(QWidget* Parent, const char* Name, const QString& Caption) {
    auto* b = Named(new QPushButton(Caption, Parent), Name);
    // In a dialog an auto-default button takes over Enter while it has the focus. With this off,
    // Enter stays with OkBtn, the one button made the default.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TSearchFolderFDatas& SearchFolderFDatas() {
    static TSearchFolderFDatas datas;
    return datas;
}

// Binds to the shared field by reference, so that the field itself becomes null and a second call
// does nothing. OkBtnClick and closeEvent make this their last step, since the dialog is given up
// here.
void Free_SearchFolderForm() {
    TSearchFolderForm*& f = SearchFolderFDatas().SearchFolderForm;
    if (!f) return;
    FormRelease(f);
    f = nullptr;
}

QString TSearchFolderForm::HistoryFileName() {
    return GetComboBoxListDir() + QStringLiteral("Search_SingleFolderComboBox.cbl");
}

// Builds the widgets at fixed positions and loads the folder list. The stored options and the
// window position wait for showEvent, because they depend on how the dialog is opened.
TSearchFolderForm::TSearchFolderForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("SearchFolderForm"));
    setModal(false);
    WindowSizeChangeType = 1;
    SearchFolderResult = Showed = false;
    SelfRegPath = MirezaRegis().DataPath + QStringLiteral("Search_SingleFolder\\");
    SelfRegPath_Common = SelfRegPath + QStringLiteral("Common\\");
    SelfRegPath_PosSize = SelfRegPath + QStringLiteral("PosSize\\");
    TempCaption = kSearchCaption;
    setWindowTitle(TempCaption);

    auto* folderGroup = Named(new QGroupBox(QStringLiteral("検索フォルダ(&T) "), this), "SearchFolderGroup");
    folderGroup->setGeometry(8, 4, 434, 52);
    SearchFolderComboBox = Named(new TM_ComboBox(folderGroup), "SearchFolderComboBox");
    SearchFolderComboBox->setEditable(true);
    // Keeps Qt from adding typed text to the list on Enter. A typed folder enters the list through
    // SetTextComboBox in closeEvent instead.
    SearchFolderComboBox->setInsertPolicy(QComboBox::NoInsert);
    SearchFolderComboBox->setGeometry(8, 20, 300, 22);
    RefBtn = Button(folderGroup, "RefBtn", QStringLiteral("参照(&Y)"));
    RefBtn->setGeometry(314, 19, 70, 24);
    EditBtn = Button(folderGroup, "EditBtn", QStringLiteral("…"));
    EditBtn->setGeometry(390, 19, 30, 24);

    SubFolderCheck =
        Named(new QCheckBox(QStringLiteral("サブフォルダも検索する(&U)"), this), "SubFolderCheck");
    SubFolderCheck->setGeometry(16, 62, 220, 20);
    SubFolderCheck->setChecked(true);
    ReplaceCheck = Named(new QCheckBox(QStringLiteral("置換(&I)"), this), "ReplaceCheck");
    ReplaceCheck->setGeometry(250, 62, 100, 20);

    auto* codeLabel = new QLabel(QStringLiteral("文字コード(&N) "), this);
    codeLabel->setGeometry(16, 90, 100, 20);
    CharCodeComboBox = Named(new QComboBox(this), "CharCodeComboBox");
    // The index in this list is what the registry keeps as CharCode, so a changed order would give
    // stored settings another meaning. Entry 0 is also the fallback for a missing or invalid
    // value.
    CharCodeComboBox->addItems({QStringLiteral("自動判別"), QStringLiteral("Shift_JIS"),
                                QStringLiteral("JIS"), QStringLiteral("EUC-JP"), QStringLiteral("UTF-16LE"),
                                QStringLiteral("UTF-16LE（BOM）"), QStringLiteral("UTF-16BE"),
                                QStringLiteral("UTF-16BE（BOM）"), QStringLiteral("UTF-8"),
                                QStringLiteral("UTF-8（BOM）"), QStringLiteral("UTF-7")});
    CharCodeComboBox->setGeometry(120, 88, 150, 22);
    // Through the buddy, the Alt+N in the label's caption moves the focus to the combo box.
    codeLabel->setBuddy(CharCodeComboBox);
    auto* wffLabel = new QLabel(QStringLiteral("ベルダファイル(&J)"), this);
    wffLabel->setGeometry(16, 118, 100, 20);
    WFFComboBox = Named(new QComboBox(this), "WFFComboBox");
    // As with the character codes, the index is stored, here as WFF_Treat, so the order has to
    // stay.
    WFFComboBox->addItems(
        {QStringLiteral("外部ファイル"), QStringLiteral("ベルダファイル"), QStringLiteral("検索しない")});
    WFFComboBox->setGeometry(120, 116, 150, 22);
    wffLabel->setBuddy(WFFComboBox);

    OkBtn = Button(this, "OkBtn", QStringLiteral("OK(&/)"));
    OkBtn->setGeometry(190, 160, 80, 26);
    // Enter anywhere in the dialog, the folder box included, is OK.
    OkBtn->setDefault(true);
    CancelBtn = Button(this, "CancelBtn", QStringLiteral("キャンセル"));
    CancelBtn->setGeometry(276, 160, 80, 26);
    HelpBtn = Button(this, "HelpBtn", QStringLiteral("ヘルプ"));
    HelpBtn->setGeometry(362, 160, 80, 26);

    setMinimumWidth(450);
    resize(450, 200);
    // Only the width can be changed, from 450 upwards. showEvent fixes the height again after it
    // has read a stored size.
    setFixedHeight(200);

    connect(RefBtn, &QPushButton::clicked, this, [this] { AddSearchFolder(); });
    connect(EditBtn, &QPushButton::clicked, this, [this] { EditSearchFolderComboBox(); });
    // clicked comes only from the user, so setting the box in RegisRead_Common does not run the
    // handler; showEvent sets the caption itself for that reason.
    connect(ReplaceCheck, &QCheckBox::clicked, this, [this] { ReplaceCheckClick(); });
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(60406700); });
    // A key press may reach the combo box or its inner line edit, so both are watched for the F5
    // that eventFilter handles.
    SearchFolderComboBox->installEventFilter(this);
    if (SearchFolderComboBox->lineEdit()) SearchFolderComboBox->lineEdit()->installEventFilter(this);

    ReportErrors(kUnit, "FormCreate", this,
                 [&] { LoadTextComboBox(SearchFolderComboBox, HistoryFileName()); });
}

TSearchFolderForm::~TSearchFolderForm() {
    // The shared pointer is cleared only if it still means this dialog, so one that already points
    // to another dialog is left alone.
    if (SearchFolderFDatas().SearchFolderForm == this) SearchFolderFDatas().SearchFolderForm = nullptr;
}

// Gives the key under which the window position is stored, depending on where the dialog was
// opened from. An empty result means that no position is kept: showEvent then places the dialog on
// DialogParent, if there is one, and closeEvent writes nothing.
QString TSearchFolderForm::ShowTypeKey() const {
    switch (SearchFormDatas().NextSearchFormShowType) {
    case sfsFolderSearch_Main:
        return QStringLiteral("Main");
    case sfsFolderSearch_DSL:
        return QStringLiteral("DSL");
    case sfsFolderSearch_Child:
        return QStringLiteral("Child");
    default:
        return {};
    }
}

void TSearchFolderForm::RegisRead_Common() {
    ReportErrors(kUnit, "RegisRead", this, [&] {
        TRegistry* reg = AppRegistry();
        // With false a missing key is not created just by reading. On first use opened is
        // therefore false and every value takes its default: subfolders on, replacing off, entry 0
        // in both lists.
        const bool opened = reg && reg->OpenKey(SelfRegPath_Common, false);
        const auto intOf = [&](const char* Name, int32_t Default) {
            return opened ? IntegerRead(QString::fromUtf8(Name), Default) : Default;
        };
        SubFolderCheck->setChecked(intOf("SubFolder", 1) != 0);
        ReplaceCheck->setChecked(intOf("Replace", 0) != 0);
        const int32_t wff = intOf("WFF_Treat", 0);
        // A stored index outside the list falls back to 0. WFFComboBox has three entries, so 2 is
        // kept while 3 or -1 becomes 0; CharCode below is treated the same way.
        WFFComboBox->setCurrentIndex(wff >= 0 && wff < WFFComboBox->count() ? wff : 0);
        const int32_t code = intOf("CharCode", 0);
        CharCodeComboBox->setCurrentIndex(code >= 0 && code < CharCodeComboBox->count() ? code : 0);
        if (opened) reg->CloseKey();
    });
}

void TSearchFolderForm::RegisWrite_Common() {
    ReportErrors(kUnit, "RegisWrite", this, [&] {
        TRegistry* reg = AppRegistry();
        // With true the key is created at the first save. If there is no registry or the key
        // cannot be opened, the options are left unsaved without a message.
        if (!reg || !reg->OpenKey(SelfRegPath_Common, true)) return;
        reg->WriteBool(QStringLiteral("SubFolder"), SubFolderCheck->isChecked());
        reg->WriteBool(QStringLiteral("Replace"), ReplaceCheck->isChecked());
        reg->WriteInteger(QStringLiteral("WFF_Treat"), WFFComboBox->currentIndex());
        reg->WriteInteger(QStringLiteral("CharCode"), CharCodeComboBox->currentIndex());
        reg->CloseKey();
    });
}

void TSearchFolderForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    // A spontaneous show event comes from the window system, for example when a minimised window
    // is restored. Handling it as an opening would overwrite options the user has just changed
    // with the stored ones.
    if (Event->spontaneous()) return;
    // 1.
    SearchFolderResult = false;
    RegisRead_Common();
    // Has to follow RegisRead_Common, since the caption depends on the replace check just read.
    TempCaption = ReplaceCheck->isChecked() ? kReplaceCaption : kSearchCaption;
    setWindowTitle(GetCaption(TempCaption));
    // 2.
    if (!Showed) {
        // The position is set only the first time this dialog object is shown, so after being
        // hidden it comes back where the user left it.
        const TSearchFormDatas& d = SearchFormDatas();
        StandardForm = d.NextSearchFormStandard ? d.NextSearchFormStandard.data()
                                                : static_cast<QWidget*>(EditorMainForm());
        const QString key = ShowTypeKey();
        if (!key.isEmpty()) {
            ReadPosSize(key, 450, 200, true, false);
            // The stored size may carry another height, so the fixed one is set again.
            setFixedHeight(200);
        } else if (DialogParent) {
            SetPosOnControl(this, DialogParent);
        }
        Showed = true;
    }
    SearchFolderComboBox->setFocus();
}

void TSearchFolderForm::changeEvent(QEvent* Event) {
    TDlgForm::changeEvent(Event);
    // Builds the caption anew whenever the window becomes active, from the same TempCaption that
    // showEvent and ReplaceCheckClick set.
    if (Event->type() == QEvent::ActivationChange && isActiveWindow())
        setWindowTitle(GetCaption(TempCaption));
}

void TSearchFolderForm::ReplaceCheckClick() {
    TempCaption = ReplaceCheck->isChecked() ? kReplaceCaption : kSearchCaption;
    setWindowTitle(GetCaption(TempCaption));
}

// Both callers refuse because of the text in the folder box, so the focus goes back there once the
// message is closed.
void TSearchFolderForm::Refuse(const QString& Text) {
    MessageDlgCenterPos(Text, mtInformation, mbOKOnly, mbOK, this);
    SearchFolderComboBox->setFocus();
}

void TSearchFolderForm::OpenFolderKey() {
    const QString dir = SearchFolderComboBox->currentText();
    if (dir.isEmpty()) {
        Refuse(QStringLiteral("「検索フォルダ」が設定されていません。"));
        return;
    }
    if (!QFileInfo(dir).isDir()) {
        Refuse(dir + QStringLiteral("\r\nこのフォルダは存在しません。"));
        return;
    }
    // The absolute path makes a folder typed in relative form independent of how the system would
    // resolve it; it is taken from the current directory.
    plat::OpenDocument(QFileInfo(dir).absoluteFilePath());
}

void TSearchFolderForm::AddSearchFolder() {
    ReportErrors(kUnit, "AddSearchFolder", this, [&] {
        // The picker starts from the first entry of the list, not from the text being typed; an
        // empty list gives it an empty string. The same variable then holds the chosen folder.
        QString dir = SearchFolderComboBox->count() > 0 ? SearchFolderComboBox->itemText(0) : QString();
        if (!GetFolder(dir, QStringLiteral("検索フォルダを選択してください"),
                       QStringLiteral("SearchSingleFolder"), this))
            return;
        SetTopItem_ComboBox(SearchFolderComboBox, DirWithSlash(dir), true);
    });
}

void TSearchFolderForm::EditSearchFolderComboBox() {
    ReportErrors(kUnit, "EditSearchFolderComboBox", this, [&] {
        // 1.
        TempWorkDirType = wdSearchFolder_Edit;
        // Set before the list editor is built, so its constructor can already find them.
        TempWorkFolderListEditType = wfleSearchFolder;
        TempStandardForm_WorkFolderListEdit = this;
        // Released in every case, also on an exception.
        auto editor = std::make_unique<TWorkFolderListEditForm>(GetOwnerHandle(this));
        // 2.
        editor->DialogParent = this;
        editor->OwnerForm = this;
        editor->Title = QStringLiteral("検索フォルダ");
        editor->exec();
        // Execute() runs only when the editor ended with a result. A cancelled edit leaves here,
        // with the current entry of the box unchanged.
        if (!editor->WorkFolderListEditResult) return;
        editor->Execute();
        // 3.
        if (SearchFolderComboBox->count() > 0) SearchFolderComboBox->setCurrentIndex(0);
    });
}

// Both folder checks come before anything shared is touched, so a refusal leaves the search state
// as it was and the dialog open for a correction.
void TSearchFolderForm::OkBtnClick() {
    // 1.
    const QString dir = SearchFolderComboBox->currentText();
    if (dir.isEmpty()) {
        Refuse(QStringLiteral("「検索フォルダ」が設定されていません。"));
        return;
    }
    if (!QFileInfo(dir).isDir()) {
        Refuse(dir + QStringLiteral("\r\nこのフォルダは存在しません。"));
        return;
    }
    // 2.
    CloseBeforeOpenSearchForm(false, true);
    // 3.
    TSearchFormDatas& d = SearchFormDatas();
    // Set before the search starts, because closeEvent reads it twice: it is passed to
    // ReturnFromSearchMenuSwitch, and it decides whether the dialog is released or only hidden.
    SearchFolderResult = true;
    // Replacing gives 14 and searching 13. SearchReplacing is taken from the same check box below,
    // so the two values agree.
    SearchRunDatas().DiskFindObjectType = ReplaceCheck->isChecked() ? 14 : 13;
    ReportErrors(kUnit, "OkBtnClick", this, [&] {
        // 4.
        if (IsAppWorking()) return;
        // 5.
        d.SearchReplacing = ReplaceCheck->isChecked();
        // CloseRefused looks for this value, so from here on the dialog cannot be closed while the
        // search dialog is showing for it.
        d.SearchMenuKind = smExternalFolder;
        // Once this returns, the dialog is released only if the search dialog exists and reports a
        // result. Otherwise it stays, and the user can start again with the same folder.
        if (TEditorMainForm* main = EditorMainForm()) main->DoDiskFind();
        // 6.
        if (d.SearchForm && d.SearchForm->SearchResult) Free_SearchFolderForm();
    });
}

// The menu kind alone is not enough: the search dialog must also be showing. CancelBtnClick and
// closeEvent both ask here, so the button, Esc and the window's close box follow one rule.
bool TSearchFolderForm::CloseRefused() {
    return SearchFormDatas().SearchMenuKind == smExternalFolder && IsSearchFormShowing(this);
}

void TSearchFolderForm::CancelBtnClick() {
    if (CloseRefused()) return;
    SearchFolderResult = false;
    close();
}

// Esc in a dialog ends in reject(), which by itself hides the window without a close event. Going
// through CancelBtnClick makes sure that closeEvent saves the list and the options.
void TSearchFolderForm::reject() {
    CancelBtnClick();
}

void TSearchFolderForm::closeEvent(QCloseEvent* Event) {
    if (CloseRefused()) {
        Event->ignore();
        return;
    }
    // 1. A kind switch of the search dialog that led here ends with this dialog: when nothing was set
    // up, the search dialog comes back in the kind it had.
    ReturnFromSearchMenuSwitch(SearchFolderResult);
    // 2.
    if (Showed) {
        ReportErrors(kUnit, "FormClose", this, [&] {
            // Puts the current text in the list before the list is written, so a folder that was
            // only typed is offered next time too.
            SetTextComboBox(SearchFolderComboBox, true);
            SaveTextComboBox(SearchFolderComboBox, HistoryFileName());
        });
    }
    // 3.
    RegisWrite_Common();
    // StandardForm is set when the dialog is first shown, so one that was never shown writes no
    // position.
    if (StandardForm && !ShowTypeKey().isEmpty()) WritePosSize(ShowTypeKey());
    // 4.
    Event->accept();
    hide();
    // Without a result the dialog is given up, after everything has been saved; with one it is
    // only hidden and can be shown again. The pointer test keeps this from releasing another
    // dialog.
    if (!SearchFolderResult && SearchFolderFDatas().SearchFolderForm == this) Free_SearchFolderForm();
}

void TSearchFolderForm::keyPressEvent(QKeyEvent* Event) {
    // F1 opens the same help page as HelpBtn and ends here; other keys go on to TDlgForm.
    if (Event->key() == Qt::Key_F1) {
        DoShowHelp(60406700);
        return;
    }
    TDlgForm::keyPressEvent(Event);
}

bool TSearchFolderForm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_F5 &&
        (Watched == SearchFolderComboBox || Watched == SearchFolderComboBox->lineEdit())) {
        // Returning true after this keeps F5 from the combo box and its line edit. Other keys and
        // other widgets take the normal way.
        OpenFolderKey();
        return true;
    }
    return TDlgForm::eventFilter(Watched, Event);
}
