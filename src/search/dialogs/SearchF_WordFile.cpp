// The search dialog's word files: viewing, picking, filling from the clipboard or the selection,
// and editing in a second instance of the program that hands the saved file back.
#include "SearchF.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include <memory>

#include "documents/FileViewerF.h"
#include "editor/store/Editors.h"
#include "fileio/GetOpenFileNameF.h"
#include "fileio/OpenSameFileF.h"
#include "foundation/M_ComboBoxCtrls.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/M_DateTimes.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_Files.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Launcher.h"
#include "search/M_Searchs.h"
#include "shell/EditorMainF.h"
#include "shell/EditorMainF_Open.h"
#include "shell/Mireza_Run.h"
#include "shell/Mireza_SmallDialogs.h"

namespace {

// Goes to ReportErrors together with the method name, so both strings have to be kept in step with
// the code when a method is renamed.
constexpr const char* kUnit = "SearchF";
const QString kCrLf = QStringLiteral("\r\n");

// Yes or No, Yes the default, centred on Owner.
bool AskYes(const QString& Msg, QWidget* Owner) {
    // Yes, as the default button, is also what a plain Enter gives, so each question is worded so
    // that Yes carries on. Any result other than mrYes counts as No.
    return MessageDlgCenterPos(Msg, mtConfirmation, mbYesNo, mbYes, Owner) == mrYes;
}

void Inform(const QString& Msg, QWidget* Owner) {
    MessageDlgCenterPos(Msg, mtInformation, mbOKOnly, mbOK, Owner);
}

// Characters a path of a word file may not hold (kept out so that the files stay portable).
bool HoldsNoPathCharacters(const QString& Name) {
    // Control characters below 0x20 and the six listed characters refuse the name. Slashes,
    // backslashes and the colon pass, so C:/words/a.txt is accepted and C:/words/a*.txt is not. An
    // empty name passes as well, which is why DoViewFile tests for emptiness first.
    for (const QChar c : Name)
        if (c.unicode() < 0x20 || QStringView(u"*?\"<>|").contains(c)) return false;
    return true;
}

} // namespace

// Builds the arguments by which the second instance learns what to edit. They are told apart by
// position, and the word comes last. For handle 1234, kind "search" and the file a.txt the list is
// MIREZA_SEARCH, 1234, search, <F>, a.txt; an empty word still takes its place, so the list has
// five entries in every case.
QStringList SearchWordEditorArguments(quint64 Handle, const QString& Kind, const QString& Word, bool IsFile) {
    return {QStringLiteral("MIREZA_SEARCH"), QString::number(Handle), Kind,
            IsFile ? QStringLiteral("<F>") : QStringLiteral("<T>"), Word};
}

// Needs the popup menu, its help item, the buttons and both combo boxes to exist already, since it
// inserts in front of the help item and connects to the rest. It is meant for one call per dialog:
// a second one would add the items again and make each button click run its handler twice.
void TSearchForm::BuildWordFileItems() {
    struct Item {
        QAction** Action;
        const char* Name;
        const char* Caption;
        QKeySequence Key;
        void (TSearchForm::*Handler)();
    };
    // The order of the rows matters, because the loop below closes a group after index 4 and after
    // index 9. The keys follow a pattern: S for the search word and R for the replace word, with
    // Ctrl to view, Shift+Ctrl to set, Ctrl+Alt to refer and all three to copy. The save items use
    // T and U, as S and R are taken with all three modifiers.
    const Item items[] = {
        {&SF_ViewSearchWordFileItem, "SF_ViewSearchWordFileItem", "検索文字列ファイルを見る",
         QKeySequence(Qt::CTRL | Qt::Key_S), &TSearchForm::ViewSearchWordFileBtnClick},
        {&SF_SetSearchWordFileItem, "SF_SetSearchWordFileItem", "検索文字列ファイル設定",
         QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_S), &TSearchForm::SetSearchWordFileBtnClick},
        {&SF_ReferSearchWordFileItem, "SF_ReferSearchWordFileItem", "検索文字列ファイル名参照",
         QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S), &TSearchForm::ReferSearchWordFileBtnClick},
        {&SF_CopyToSearchWordFileItem, "SF_CopyToSearchWordFileItem", "検索文字列ファイルにコピー",
         QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::ALT | Qt::Key_S), &TSearchForm::SF_CopyToSearchWordFileItemClick},
        {&SF_SaveToSearchWordFileItem, "SF_SaveToSearchWordFileItem", "選択テキストを検索文字列ファイルに保存",
         QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::ALT | Qt::Key_T), &TSearchForm::SF_SaveToSearchWordFileItemClick},
        {&SF_ViewReplaceWordFileItem, "SF_ViewReplaceWordFileItem", "置換文字列ファイルを見る",
         QKeySequence(Qt::CTRL | Qt::Key_R), &TSearchForm::ViewReplaceWordFileBtnClick},
        {&SF_SetReplaceWordFileItem, "SF_SetReplaceWordFileItem", "置換文字列ファイル設定",
         QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_R), &TSearchForm::SetReplaceWordFileBtnClick},
        {&SF_ReferReplaceWordFileItem, "SF_ReferReplaceWordFileItem", "置換文字列ファイル名参照",
         QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_R), &TSearchForm::ReferReplaceWordFileBtnClick},
        {&SF_CopyToReplaceWordFileItem, "SF_CopyToReplaceWordFileItem", "置換文字列ファイルにコピー",
         QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::ALT | Qt::Key_R), &TSearchForm::SF_CopyToReplaceWordFileItemClick},
        {&SF_SaveToReplaceWordFileItem, "SF_SaveToReplaceWordFileItem", "選択テキストを置換文字列ファイルに保存",
         QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::ALT | Qt::Key_U), &TSearchForm::SF_SaveToReplaceWordFileItemClick},
    };
    // After "切り替え", a group of the five search-word items, then the five replace-word items.
    SearchPopupMenu->insertSeparator(SF_HelpPopItem);
    for (int i = 0; i < 10; ++i) {
        const Item& it = items[i];
        auto* a = new QAction(QString::fromUtf8(it.Caption), SearchPopupMenu);
        a->setObjectName(QString::fromUtf8(it.Name));
        a->setShortcut(it.Key);
        a->setShortcutContext(Qt::WindowShortcut);
        SearchPopupMenu->insertAction(SF_HelpPopItem, a);
        // A window shortcut works through the widgets its action belongs to. Adding the action to
        // the dialog as well as to the menu lets the keys work while the popup menu is closed.
        addAction(a);
        connect(a, &QAction::triggered, this, it.Handler);
        *it.Action = a;
        if (i == 4 || i == 9) SearchPopupMenu->insertSeparator(SF_HelpPopItem);
    }
    ViewSearchWordFileBtn->setToolTip(QStringLiteral("検索文字列ファイルを見る"));
    ViewReplaceWordFileBtn->setToolTip(QStringLiteral("置換文字列ファイルを見る"));
    SetSearchWordFileBtn->setToolTip(QStringLiteral("検索文字列ファイル編集"));
    SetReplaceWordFileBtn->setToolTip(QStringLiteral("置換文字列ファイル編集"));
    ReferSearchWordFileBtn->setToolTip(QStringLiteral("検索文字列ファイル参照"));
    ReferReplaceWordFileBtn->setToolTip(QStringLiteral("置換文字列ファイル参照"));
    connect(ViewSearchWordFileBtn, &QPushButton::clicked, this, &TSearchForm::ViewSearchWordFileBtnClick);
    connect(ViewReplaceWordFileBtn, &QPushButton::clicked, this, &TSearchForm::ViewReplaceWordFileBtnClick);
    connect(SetSearchWordFileBtn, &QPushButton::clicked, this, &TSearchForm::SetSearchWordFileBtnClick);
    connect(SetReplaceWordFileBtn, &QPushButton::clicked, this, &TSearchForm::SetReplaceWordFileBtnClick);
    connect(ReferSearchWordFileBtn, &QPushButton::clicked, this, &TSearchForm::ReferSearchWordFileBtnClick);
    connect(ReferReplaceWordFileBtn, &QPushButton::clicked, this, &TSearchForm::ReferReplaceWordFileBtnClick);
    connect(SearchPopupMenu, &QMenu::aboutToShow, this, &TSearchForm::SearchPopupMenuPopup);
    // editTextChanged comes for text set by code as well as for typed text. Every setEditText in
    // this unit that really changes a box therefore also runs the handler that refreshes an open
    // viewer.
    connect(SearchComboBox, &QComboBox::editTextChanged, this, &TSearchForm::SearchComboBoxChange);
    connect(ReplaceComboBox, &QComboBox::editTextChanged, this, &TSearchForm::ReplaceComboBoxChange);
    // The word-editing instance does not start another one.
    if (TEditorMainForm* main = EditorMainForm(); main && main->SearchWordEditing)
        for (QObject* o : std::initializer_list<QObject*>{SetSearchWordFileBtn, SetReplaceWordFileBtn,
                                                          SF_SetSearchWordFileItem, SF_SetReplaceWordFileItem}) {
            // The list mixes buttons and actions, whose common base is QObject, so each entry
            // passes one of the two casts and fails the other. SearchPopupMenuPopup has to disable
            // the two actions again, because it sets the state of all items whenever the menu
            // opens.
            if (auto* w = qobject_cast<QWidget*>(o)) w->setEnabled(false);
            if (auto* a = qobject_cast<QAction*>(o)) a->setEnabled(false);
        }
}

// ---------------------------------------------------------------- viewing

void TSearchForm::ViewSearchWordFileBtnClick() {
    // Set before DoViewFile, which changes it to vfSearch_SW when the file is about to be shown,
    // or to vfNone when the name is refused.
    TempViewFileType() = vfSearchForm_Search;
    DoViewFile(1);
}

void TSearchForm::ViewReplaceWordFileBtnClick() {
    TempViewFileType() = vfSearchForm_Replace;
    DoViewFile(2);
}

// Kind is 1 for the search word and 2 for the replace word, as in the other methods here that take
// it. Outside the base tab, or for kind 2 while the replace box is hidden, the call does nothing
// and says nothing, so a shortcut pressed at such a time has no effect.
void TSearchForm::DoViewFile(int32_t Kind) {
    if (Search_PageControl->currentWidget() != Base_TabSheet) return;
    if (Kind == 2 && !IsShown(ReplaceComboBox)) return;
    ReportErrors(kUnit, "DoViewFile", this, [&] {
        TM_ComboBox* box = Kind == 1 ? SearchComboBox : ReplaceComboBox;
        const QString name = box->currentText();
        QString refusal;
        // The tests run from the text alone to the disk, and the first that fails supplies the
        // message. The path of an existing folder gets as far as the last one, since isFile() is
        // false for a folder.
        if (name.isEmpty())
            refusal = QStringLiteral("ファイル名が設定されていません。");
        else if (!HoldsNoPathCharacters(name))
            refusal = GetMsg_Dir_FileName(name) + kCrLf + QStringLiteral("はファイル名ではありません。");
        else if (!QFileInfo(name).isFile())
            refusal = GetMsg_Dir_FileName(name) + kCrLf + QStringLiteral("ファイル名ではないか、") + kCrLf +
                      QStringLiteral("ファイル名としては存在しません。");
        // The page and the focus are put on the box concerned before the message opens, so the
        // user is back at the name afterwards. A viewer opened earlier stays, because it is
        // deleted only further down.
        if (!refusal.isEmpty()) {
            TempViewFileType() = vfNone;
            ShowPage(Base_TabSheet);
            box->setFocus();
            Inform(refusal, this);
            return;
        }
        // The dialog keeps one viewer at a time, so the former one goes before the new one is
        // made. On the first view the pointer is null, and deleting null does nothing.
        delete Search_FileViewerForm.data();
        auto* viewer = new TFileViewerForm(this);
        viewer->UseFileViewerForm = viewer;
        viewer->setObjectName(QStringLiteral("Search_FileViewerForm"));
        Search_FileViewerForm = viewer;
        // The result serves twice: ccNone ends the method before ViewFileEx, and any other value
        // is the character code the file is viewed with.
        const TCharacterCodeType code = MayOpenFileName(name);
        if (code == ccNone) return;
        TempViewFileType() = Kind == 1 ? vfSearch_SW : vfSearch_RW;
        // Passes the kind to the viewer code beside the parameters of ViewFileEx. It is set just
        // before the call and put back to 0 after it, so that the value does not carry over to a
        // later view.
        FileViewerDatas().NextWordFileKind = uint8_t(Kind);
        QString line;
        ViewFileEx(viewer, name, code, -1, 1, 3, 0, this, QStringLiteral("Search_FileViewerForm"), line);
        FileViewerDatas().NextWordFileKind = 0;
    });
}

// Keeps an open viewer in step with the box. It runs on each change of the text, so while a path
// is being typed the states that name no file are passed over without a message and the viewer
// goes on showing the last file.
void TSearchForm::SearchComboBoxChange() {
    // The viewer is made only by DoViewFile and may be missing or hidden, so the pointer is tested
    // before Showing is read. Typing in the box never opens a viewer by itself.
    if (!Search_FileViewerForm || !Search_FileViewerForm->Showing) return;
    if (!QFileInfo(SearchComboBox->currentText()).isFile()) return;
    TempViewFileType() = vfSearch_SW;
    FileViewerDatas().NextWordFileKind = 1;
    QString line;
    ViewFileEx(Search_FileViewerForm, SearchComboBox->currentText(), MayOpenFileName(SearchComboBox->currentText()),
               -1, 1, 3, 0, this, QStringLiteral("Search_FileViewerForm"), line);
    FileViewerDatas().NextWordFileKind = 0;
}

// Works like SearchComboBoxChange with kind 2. Both handlers use the same viewer, so it shows the
// file of whichever box changed last.
void TSearchForm::ReplaceComboBoxChange() {
    if (!Search_FileViewerForm || !Search_FileViewerForm->Showing) return;
    if (!QFileInfo(ReplaceComboBox->currentText()).isFile()) return;
    TempViewFileType() = vfSearch_RW;
    FileViewerDatas().NextWordFileKind = 2;
    QString line;
    ViewFileEx(Search_FileViewerForm, ReplaceComboBox->currentText(), MayOpenFileName(ReplaceComboBox->currentText()),
               -1, 1, 3, 0, this, QStringLiteral("Search_FileViewerForm"), line);
    FileViewerDatas().NextWordFileKind = 0;
}

// ---------------------------------------------------------------- the word-editing instance

void TSearchForm::SetSearchWordFileBtnClick() {
    if (Search_PageControl->currentWidget() != Base_TabSheet) return;
    // These shared values are in place before the second instance starts.
    // SetReplaceWordFileBtnClick writes the same two fields, so the later click decides what they
    // hold.
    OpenSameFileDatas().TempOpenSameFileShowType = osfsSearchWord;
    OpenSameFileDatas().TempStandardForm_OpenSameFile = this;
    // The check box decides how the text is marked for the other instance: checked sends it as a
    // file name (<F>), unchecked as the word itself (<T>).
    Exec_MirezaEditor(QStringLiteral("search"), SearchComboBox->currentText(), SearchFileCheck->isChecked());
}

void TSearchForm::SetReplaceWordFileBtnClick() {
    if (Search_PageControl->currentWidget() != Base_TabSheet || !IsShown(ReplaceComboBox)) return;
    OpenSameFileDatas().TempOpenSameFileShowType = osfsReplaceWord;
    OpenSameFileDatas().TempStandardForm_OpenSameFile = this;
    Exec_MirezaEditor(QStringLiteral("replace"), ReplaceComboBox->currentText(), ReplaceFileCheck->isChecked());
}

// Starts the second instance and keeps its process id, by which Set_SearchDoing_SearchWord later
// recognises it. A second successful start replaces the id, so only the instance started last can
// hand a file back. Returns false when the start fails, and at once in an instance that is itself
// editing a word, so that instances do not nest.
bool TSearchForm::Exec_MirezaEditor(const QString& Kind, const QString& Word, bool IsFile) {
    if (TEditorMainForm* main = EditorMainForm(); main && main->SearchWordEditing) return false;
    // repaint() draws immediately instead of waiting for the event loop, so the dialog is up to
    // date while the program is being started.
    repaint();
    bool started = false;
    ReportErrors(kUnit, "Exec_MirezaEditor", this, [&] {
        // A driver may supply both the program and leading arguments. Without a driver, or when it
        // names no program, this instance's own executable is started; arguments the driver gave
        // are kept in that second case too.
        const TRunDriver* driver = RunDatas().Driver;
        QString program = driver ? driver->ProgramFile() : QString();
        QStringList args = driver ? driver->ProgramArguments() : QStringList();
        if (program.isEmpty()) program = QCoreApplication::applicationFilePath();
        // Each piece is one argument: a quote or a backslash in the word cannot add another.
        args += SearchWordEditorArguments(OwnAppHandle(), Kind, Word, IsFile);
        int64_t pid = 0;
        started = plat::StartProgram(program, args, QString(), &pid);
        if (started) {
            // Stored only after a successful start. When the start fails, the id of an earlier
            // instance stays valid, so that one can still hand its file back.
            SearchWordEditorHandle = quint64(pid);
            return;
        }
        MessageDlgCenterPos(QStringLiteral("ミレザエディタを起動できませんでした。"), mtError, mbOKOnly, mbOK, this);
    });
    return started;
}

// Takes over the file name saved by the editing instance and puts it in the box chosen by
// IsSearch. The result is true only if the name is found in the box's list at the end; a wrong
// sender, a hidden replace box or an empty name gives false.
bool TSearchForm::Set_SearchDoing_SearchWord(bool IsSearch) {
    // Only the instance this dialog started hands a file back, and only while the dialog waits.
    const quint64 sender = SearchWordSender;
    // Cleared before any test, so one sender value is good for one call and the caller has to set
    // it anew each time. Two zeros do not match either, since a SearchWordEditorHandle of 0 is
    // refused on its own.
    SearchWordSender = 0;
    if (!isVisible() || SearchWordEditorHandle == 0 || sender != SearchWordEditorHandle) return false;
    bool result = false;
    QWidget* main = MirezaDatas().MainForm;
    ReportErrors(kUnit, "Set_SearchDoing_SearchWord", this, [&] {
        // 1.
        if (!IsSearch && !IsShown(ReplaceComboBox)) {
            // SetReplaceWordFileBtnClick made the same test at the start, but the replace box may
            // have been hidden while the other instance was open, so it is made again here.
            MessageDlgCenterPos(QStringLiteral("置換文字列には設定できません。"), mtError, mbOKOnly, mbOK, main);
            return;
        }
        // 2.
        const QString name = RegisRead_Search_Doing_SearchWord(IsSearch);
        // An empty name ends the handover without a message; the box and its file check stay as
        // they were.
        if (name.isEmpty()) return;
        // 3.
        TM_ComboBox* box = IsSearch ? SearchComboBox : ReplaceComboBox;
        // Changing the text also runs the box's change handler, so a viewer that is showing
        // switches to the new file if it exists.
        box->setEditText(name);
        (IsSearch ? SearchFileCheck : ReplaceFileCheck)->setChecked(true);
        SetTextComboBox(box, false);
        // Without MatchCaseSensitive this match ignores case, so an entry A.TXT counts as the name
        // a.txt.
        result = box->findText(name, Qt::MatchFixedString) >= 0;
        // 4.
        Inform((IsSearch ? QStringLiteral("検索文字列") : QStringLiteral("置換文字列")) +
                   (result ? QStringLiteral("を設定しました。") : QStringLiteral("を設定しませんでした。")),
               main);
    });
    return result;
}

// ---------------------------------------------------------------- picking a file name

void TSearchForm::ReferSearchWordFileBtnClick() { SetFileName(1); }

void TSearchForm::ReferReplaceWordFileBtnClick() { SetFileName(2); }

// Lets the user pick a file with a modal dialog and puts its name in the box for Kind. If the
// dialog ends without a result, neither the text nor the list of the box changes.
void TSearchForm::SetFileName(int32_t Kind) {
    if (Search_PageControl->currentWidget() != Base_TabSheet) return;
    if (Kind == 2 && !IsShown(ReplaceComboBox)) return;
    ReportErrors(kUnit, "SetFileName", this, [&] {
        // Both values are set before the picker is built, so they are in place during its
        // constructor as well as during exec().
        TempGetOpenFileNameShowType = Kind == 1 ? gofnsSearchWord : gofnsReplaceWord;
        TempStandardForm_GetOpenFileName = this;
        // Released in every case, also on an exception.
        auto picker = std::make_unique<TGetOpenFileNameForm>(GetOwnerHandle(this));
        picker->TempCaption = Kind == 1 ? QStringLiteral("検索文字列：ファイル名の取得")
                                        : QStringLiteral("置換文字列：ファイル名の取得");
        picker->DialogParent = this;
        picker->exec();
        if (!picker->GetOpenFileNameResult) return;
        TM_ComboBox* box = Kind == 1 ? SearchComboBox : ReplaceComboBox;
        box->setEditText(picker->ResultFileName);
        SetTextComboBox(box, true);
    });
}

// ---------------------------------------------------------------- filling a word file

void TSearchForm::SF_CopyToSearchWordFileItemClick() { DoCopyToFile(1, SearchComboBox->currentText()); }

// The four fill handlers pass the text of the box just as it stands. CheckFileName later adds the
// folder, name or ending that is lacking, so even an empty box is accepted.
void TSearchForm::SF_CopyToReplaceWordFileItemClick() { DoCopyToFile(2, ReplaceComboBox->currentText()); }

void TSearchForm::SF_SaveToSearchWordFileItemClick() { DoSaveToFile(1, SearchComboBox->currentText()); }

void TSearchForm::SF_SaveToReplaceWordFileItemClick() { DoSaveToFile(2, ReplaceComboBox->currentText()); }

// Writes the clipboard text to the word file in three steps: it checks that there is text, lets
// CheckCopy_SaveToFile settle the name, the folder and the character code with the user, and only
// then writes.
void TSearchForm::DoCopyToFile(int32_t Kind, const QString& FileName) {
    if (Search_PageControl->currentWidget() != Base_TabSheet) return;
    if (Kind == 2 && !IsShown(ReplaceComboBox)) return;
    ReportErrors(kUnit, "DoCopyToFile", this, [&] {
        // An empty clipboard would leave the file as it was while seeming to have written it: it is
        // said before any question, and the word box stays as it was.
        if (QApplication::clipboard()->text().isEmpty()) {
            Inform(QStringLiteral("クリップボードにテキストがありません。"), this);
            return;
        }
        // CheckCopy_SaveToFile changes both variables by reference, so the name is a working copy.
        // The code given here is only a starting value, replaced on the path that returns true.
        QString name = FileName;
        TCharacterCodeType code = ccUTF16LE_BOM;
        if (!CheckCopy_SaveToFile(Kind, 1, code, name)) return;
        CopyToFile(name, code);
    });
}

// Takes the same course as DoCopyToFile, with the selection of the active editor as the source.
void TSearchForm::DoSaveToFile(int32_t Kind, const QString& FileName) {
    if (Search_PageControl->currentWidget() != Base_TabSheet) return;
    if (Kind == 2 && !IsShown(ReplaceComboBox)) return;
    ReportErrors(kUnit, "DoSaveToFile", this, [&] {
        // The main form, the active editor and its FCommon may each be null. Each of these cases
        // ends in the same message as an editor without a selection.
        TEditorMainForm* main = EditorMainForm();
        TCustomEditor* editor = main ? main->GetActiveEditor() : nullptr;
        // Without a selection there is nothing to save: it is said before any question, and the
        // word box and the file stay as they were.
        if (!editor || !editor->FCommon || editor->FCommon->C_SelectType == stNone) {
            Inform(QStringLiteral("テキストが選択されていません。\r\n選択してからこのメニューを実行してください。"), this);
            return;
        }
        QString name = FileName;
        TCharacterCodeType code = ccUTF16LE_BOM;
        if (!CheckCopy_SaveToFile(Kind, 2, code, name)) return;
        // A result of 0 or less counts as a failure. The box then still shows the completed name
        // that CheckCopy_SaveToFile put there, ready for another try.
        if (editor->SaveAsFileSel(false, false, 3, -1, code, name) <= 0)
            Inform(QStringLiteral("選択テキストを保存できませんでした。"), this);
    });
}

// Completes a name to folder, base and ending, filling in only what is lacking. With D:/w as the
// folder in SearchWordDirComboBox, "abc" becomes D:/w/abc.txt, while /x/abc.csv comes back
// unchanged. The finished path is not tested for existence here.
QString TSearchForm::CheckFileName(const QString& FileName) const {
    const qsizetype slash = FileName.lastIndexOf(u'/');
    QString dir = slash >= 0 ? FileName.left(slash + 1) : QString();
    const QString file = FileName.mid(dir.size());
    // The dot is looked for in the file part only, so /v1.2/list has no ending and becomes
    // /v1.2/list.txt. The last dot counts: a.b.txt splits into a.b and .txt, while .csv has an
    // empty base and gets one from the date and time.
    const qsizetype dot = file.lastIndexOf(u'.');
    QString ext = dot >= 0 ? file.mid(dot) : QString();
    QString base = dot >= 0 ? file.left(dot) : file;
    // A name without a folder tries three places in turn: the folder box, if it names an existing
    // folder, then AppSearchWordDir, then SearchWord under the application data folder. The last
    // two are not tested for existence, as CheckCopy_SaveToFile offers to create a missing folder.
    if (dir.isEmpty()) {
        dir = SearchWordDirComboBox ? SearchWordDirComboBox->currentText().trimmed() : QString();
        if (dir.isEmpty() || !QFileInfo(dir).isDir()) dir = MirezaDatas().AppSearchWordDir;
        if (dir.isEmpty()) dir = GetAppDataDir() + QStringLiteral("/SearchWord/");
    }
    // Without the closing slash the folder and the base would run together, and
    // CheckCopy_SaveToFile, which cuts at the last slash, would get the wrong folder.
    if (!dir.endsWith(u'/')) dir += u'/';
    // A name that ends in a dot is treated as having no ending, so "list." becomes list.txt.
    if (ext.isEmpty() || ext == u".") ext = QStringLiteral(".txt");
    if (base.isEmpty()) GetDateTimeNowStr(base);
    return dir + base + ext;
}

// The common gate before a word file is written, with Mode 1 for the clipboard and 2 for the
// selection. It completes the name, sees to the folder, asks for consent and sets the character
// code. It writes no file itself, and Code is set only when it returns true. The folder and the
// text of the box may already have changed when the user answers No to replacing the file.
bool TSearchForm::CheckCopy_SaveToFile(int32_t Kind, int32_t Mode, TCharacterCodeType& Code, QString& FileName) {
    // 1.
    FileName = CheckFileName(FileName);
    const QString operation = Mode == 1 ? QStringLiteral("ファイルへのコピー") : QStringLiteral("選択テキストの保存");
    // CheckFileName returns a path with at least one slash, so dir is never empty here.
    const QString dir = FileName.left(FileName.lastIndexOf(u'/') + 1);
    // 2.
    if (!QFileInfo(dir).isDir()) {
        if (!AskYes(operation + QStringLiteral("：") + kCrLf + dir + kCrLf + QStringLiteral("このフォルダは実在しません。") +
                        kCrLf + QStringLiteral("フォルダを作成しますか？") + kCrLf +
                        QStringLiteral("作成する場合は、「はい」") + kCrLf + QStringLiteral("しない場合は、「いいえ」") +
                        kCrLf + QStringLiteral("を選択してください。") + kCrLf +
                        QStringLiteral("作成しない場合は終了します。"),
                    this))
            return false;
        // mkpath also creates missing parent folders. Its result is not needed, because the test
        // below looks at the folder itself and ends the method if it still does not exist.
        QDir().mkpath(dir);
    }
    // 4.
    if (!QFileInfo(dir).isDir()) {
        Inform(operation + QStringLiteral("：") + kCrLf + dir + kCrLf + QStringLiteral("このフォルダは実在しません。") + kCrLf +
                   QStringLiteral("終了します。"),
               this);
        return false;
    }
    // 3.
    TM_ComboBox* box = Kind == 1 ? SearchComboBox : ReplaceComboBox;
    // The box takes the completed name before the question, so the user can see where the text
    // will go.
    if (box->currentText() != FileName) box->setEditText(FileName);
    // Asked whether or not the file exists yet, so a new file needs a Yes as well.
    if (!AskYes((Kind == 1 ? QStringLiteral("検索文字列ファイル") : QStringLiteral("置換文字列ファイル")) + kCrLf +
                    GetMsg_Dir_FileName(FileName) + kCrLf + QStringLiteral("のテキストファイルを") + kCrLf +
                    (Mode == 1 ? QStringLiteral("クリップボード") : QStringLiteral("選択テキスト")) + QStringLiteral("で") +
                    kCrLf + QStringLiteral("置き換えます。") + kCrLf + QStringLiteral("実行しますか？"),
                this))
        return false;
    // This question only chooses the code and cannot stop the write any more: Yes gives UTF16LE
    // with BOM, any other answer UTF8.
    Code = AskYes(QStringLiteral("文字コードはどちらにしますか?") + kCrLf + QStringLiteral("UTF16LE(BOM)ならば、「はい」") +
                      kCrLf + QStringLiteral("UTF8ならば、「いいえ」") + kCrLf + QStringLiteral("を選択してください。"),
                  this)
               ? ccUTF16LE_BOM
               : ccUTF8;
    return true;
}

// Sets the state of the ten items each time the menu is about to open. Between two openings that
// state can be out of date while the shortcuts go on working, which is why the handlers test the
// tab and the replace box themselves.
void TSearchForm::SearchPopupMenuPopup() {
    TEditorMainForm* main = EditorMainForm();
    TSearch* s = main ? main->FSearch : nullptr;
    if (!s) return;
    const bool base = Search_PageControl->currentWidget() == Base_TabSheet;
    // Replace items need the base tab as well as a replacing search type, so on the other tabs
    // both groups are off.
    const bool replace = base && IsReplaceSearchType(s->SearchType);
    for (QAction* a : {SF_ViewSearchWordFileItem, SF_SetSearchWordFileItem, SF_ReferSearchWordFileItem,
                       SF_CopyToSearchWordFileItem, SF_SaveToSearchWordFileItem})
        a->setEnabled(base);
    for (QAction* a : {SF_ViewReplaceWordFileItem, SF_SetReplaceWordFileItem, SF_ReferReplaceWordFileItem,
                       SF_CopyToReplaceWordFileItem, SF_SaveToReplaceWordFileItem})
        a->setEnabled(replace);
    // Has to come after the two loops, which would otherwise switch the editing items back on in
    // an instance that is itself editing a word.
    if (main->SearchWordEditing) {
        SF_SetSearchWordFileItem->setEnabled(false);
        SF_SetReplaceWordFileItem->setEnabled(false);
    }
}
