/*
 * Shows one block of a file, read-only, in an editor pane of its own and lets the user page
 * through the file by buttons, labels and keys. The constructor takes the opener's choices from
 * the shared application data and loads the first block; later moves compute a new offset and go
 * through OpenFilePart to ShowFile, which loads the block and refreshes the labels. Settings and
 * window place are read in showEvent and written in done. Several values are handed over once
 * through shared variables that are cleared as they are taken, so an opener must set them before
 * the viewer is created or shown.
 */
#include "FileViewerF.h"

#include "ChildEditorF_Menus.h"
#include "ChildEditorF_Part.h"

#include "EditorsControl.h"
#include "Editors_Types.h"
#include "Editors_UndoFiles.h"
#include "UnitEditor.h"
#include "editor/editing/Editors_SelDelete.h"
#include "editor/store/Editors_Lines.h"
#include "editor/editing/Editors_CursorKeys.h"
#include "editor/editing/Editors_KeyDown.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Jump.h"
#include "editor/view/Editors_Options.h"
#include "foundation/M_CharCodes.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_Files.h"
#include "foundation/M_FormCtrls.h"
#include "foundation/M_StdUtils.h"
#include "foundation/M_WinPoses.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_UiHelpers.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Places.h"
#include "editor/store/Editors_Load.h"
#include "search/M_Searchs.h"
#include "search/dialogs/SearchF.h"
#include "shell/EditorMainF.h"
#include "shell/EditorMainF_Divide.h"
#include "shell/EditorMainF_Open.h"
#include "fileio/File_PartOpenF.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

// The place of a viewer is stored under these names, indexed by ViewFileType: type 26 reads and
// writes "DropFile". Reordering or respelling an entry cuts the viewer off from the place already
// stored for it. The users of the table check for a type below 40 first, so its length and that
// bound must change together.
const char* const ViewFileTypeNames[40] = {
    "",                  "FileOpenPart",       "FileOpen",          "FileOpenSerial_1",     "FileOpenSerial_2",
    "FileOpenDivided",   "FileSaveSelAdd",     "WF_ActiveFileInfo", "TextProcessing_1",     "TextProcessing_2",
    "TP_SetFile",        "CSV_Insert",         "CSV_CSV_Edit",      "CSV_CSV_Edit_ItemIndex", "Search_SW",
    "Search_RW",         "FSL_ViewFile",       "SearchData_SW",     "SearchData_RW",        "Save_Single_Confirm",
    "Save_Plural_Confirm", "SearchOption",     "ExternalFileInfo",  "FV_SearchWord",        "DSL_SearchWord",
    "DSL_ViewFile",      "DropFile",           "ListEdit",          "GetOpenFileName",      "FolderDlg",
    "SearchWord",        "ReplaceWord",        "CHI_ActiveFile",    "DefinedSearchFile",    "DefinedSearchFile_F",
    "FileChangeCharCode", "ChangeCharCode",    "Viewer",            "SearchForm_Search",    "SearchForm_Replace"};

// An opener sets this before showing a viewer; showEvent copies it into ViewFileType and resets it
// to vfNone, so one setting serves one showing.
uint8_t& TempViewFileType() {
    static uint8_t type = vfNone;
    return type;
}

// A QPointer turns null by itself when its widget is destroyed, so an opener that has gone by the
// time showEvent reads this falls back to the main window.
QPointer<QWidget>& TempStandardForm_FileViewer() {
    static QPointer<QWidget> opener;
    return opener;
}

TCharacterCodeType NextViewCharCode(TCharacterCodeType Code) {
    // Relies on the codes from ccShift_JIS to ccUTF7 having consecutive values. The step from the
    // last one before ccUTF7 reaches ccUTF7 itself; from there, or from a code outside the range,
    // the cycle starts over at ccShift_JIS.
    if (Code >= ccShift_JIS && Code < ccUTF7) return TCharacterCodeType(Code + 1);
    return ccShift_JIS;
}

namespace {
constexpr int64_t MiB = PartMiB;
// The space bar, which the editor's key dispatch leaves to the character input.
constexpr uint16_t VK_SPACE = 32;

QString Grouped(int64_t V) {
    QString s;
    AddCommaToNumber(QString::number(V), s);
    return s;
}

// V with thousands separators, right-aligned in Width characters.
QString Padded(int64_t V, int Width) {
    // A text longer than Width is not cut, so large numbers push the rest of the label to the
    // right: 12345 in 7 characters gives one space and "12,345".
    return Grouped(V).rightJustified(Width, u' ');
}

// The folder of the next viewer: a private one of its own in the instance's folder.
QString NewViewWorkDir() {
    // The counter lives as long as the program, so a number is not used twice in one run. Folders
    // that already exist are passed over rather than shared, which matters because the destructor
    // deletes the viewer's folder with all its contents.
    static int serial = 0;
    QString base = MirezaDatas().AppInstanceDir;
    if (base.isEmpty()) GetAppDataDir(base);
    for (;;) {
        const QString dir = QDir(base).filePath(QStringLiteral("ViewFile_%1").arg(++serial)) + u'/';
        if (QFileInfo::exists(dir)) continue;
        plat::MakePrivateDir(dir);
        return dir;
    }
}
} // namespace

QString ViewerCaretText(const TCaretPosInfo& P) {
    const int width = std::max<int>(3, int(QString::number(P.TotalLine).size()));
    // A ReturnLine of 0 or more replaces the line, and WrapIndex then replaces the column. The two
    // must be taken as a pair, or the label would mix two ways of counting.
    const bool wrapped = P.ReturnLine > -1;
    const int64_t line = wrapped ? P.ReturnLine : P.Line;
    const int64_t column = wrapped ? P.WrapIndex : P.Index;
    QString s = Padded(line, width) + QStringLiteral("行：") + Padded(column, 7);
    if (P.ScaleIndex > -1) s += u'[' + Padded(P.ScaleIndex, 7) + u']';
    return s + QStringLiteral("桁");
}

QString ViewerCharacterText(uint16_t CurWChar, uint16_t NextWChar) {
    // Some values are signals from the editor, not characters: 0x7F stands for a CR LF pair and
    // 0xFFFF for the end of the text. A 0 followed by 1 is a real U+0000 character, and any other
    // 0 is shown as NULL. The fixed texts are all padded to seven characters, the length of the
    // "U+" form.
    switch (CurWChar) {
    case 13: return QStringLiteral("CR     ");
    case 10: return QStringLiteral("LF     ");
    case 0x7F: return QStringLiteral("CRLF   ");
    case 0xFFFF: return QStringLiteral("[EOF]  ");
    case 0: return NextWChar == 1 ? QStringLiteral("U+0000 ") : QStringLiteral("NULL   ");
    default: break;
    }
    // Both halves are needed for a pair. A lone surrogate falls through and is shown by its own
    // number, such as "U+D83D".
    if (QChar::isHighSurrogate(CurWChar) && QChar::isLowSurrogate(NextWChar)) {
        QString s;
        SurrogatesPairFormat(CurWChar, NextWChar, s);
        return s;
    }
    // 0x41 becomes "41", is filled up to "0041" and ends as "U+0041 ".
    return QStringLiteral("U+") + QString::number(CurWChar, 16).toUpper().rightJustified(4, u'0') + u' ';
}

TFileViewerForm::TFileViewerForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("FileViewerForm"));
    setAcceptDrops(true);
    SetSelfRegPath(QStringLiteral("FileViewer"));
    TempCaption = QStringLiteral("ファイルを見る");
    UseFileViewerForm = this;
    MakeControls();
    MakeMenus();
    MakeSearchItems();
    resize(754, 500);
    // The folder has to exist and be entered in the pane's common data before ShowFile runs below,
    // since the load works in it.
    ViewWorkDir = NewViewWorkDir();
    TCustomEditor* pane = FileViewer->MainEditor();
    pane->FCommon->C_MainUseWorkDir = ViewWorkDir;
    pane->FCommon->C_UseWorkDirs = QStringList{ViewWorkDir};
    FileViewer->OnEsPreKeyDown = [this](TEditors*, int32_t, uint16_t& Key, TShiftState Shift) {
        FileViewerPreKeyDown(Key, Shift.ToRaw());
    };
    FileViewer->OnCaretPosChanged = [this](TEditors*, TCaretPosInfo& P) { DrawCaretPos(P); };
    FileViewer->OnSelectChanged = [this](TEditors*, TSelectType) { SetMenuItem_Enabled(); };
    FileViewer->OnRightMouseDown = [this](TEditors*, TRightMouseDownType RightDown, uint8_t Shift, int32_t X,
                                          int32_t Y) {
        FileViewerRightMouseDown(RightDown, TShiftState::FromRaw(Shift), X, Y);
    };
    // The part of the file the opener chose.
    SetViewFileInfo();
    // No focus is asked for here, as the form is not yet on the screen. With no file name the
    // viewer opens empty and can still take a dropped file.
    if (!ViewFileName.isEmpty()) ShowFile(ViewFileName, false);
}

TFileViewerForm::~TFileViewerForm() {
    TFileViewerDatas& d = FileViewerDatas();
    // The shared pointers are cleared just when they name this form; another viewer may have taken
    // either place in the meantime.
    if (d.FileViewerForm == this) d.FileViewerForm = nullptr;
    if (d.ActiveFileViewer == this) d.ActiveFileViewer = nullptr;
    File_PartOpenDatas().FilePartViewerOpened = false;
    ForgetLabelButtonCallbacks(this);
    // The form's own control lets go of its work files before its folder goes.
    delete findChild<TEditors*>(QStringLiteral("FileViewer"), Qt::FindDirectChildrenOnly);
    FileViewer = nullptr;
    // QDir takes an empty path as the current directory, so the check keeps the recursive removal
    // from being aimed there.
    if (!ViewWorkDir.isEmpty()) QDir(ViewWorkDir).removeRecursively();
}

// Builds the whole surface by hand. The object names set here are more than labels:
// ControlReleased chooses the action by them and showEvent finds the "FileSetBtn" button by its
// name, so a renamed control goes dead without any compile error.
void TFileViewerForm::MakeControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FileViewMenu = new QMenuBar(this);
    FileViewMenu->setObjectName(QStringLiteral("FileViewMenu"));
    layout->setMenuBar(FileViewMenu);
    FileBtnsPanel = new QWidget(this);
    FileBtnsPanel->setObjectName(QStringLiteral("FileBtnsPanel"));
    auto* panel = new QVBoxLayout(FileBtnsPanel);
    panel->setContentsMargins(2, 2, 2, 2);
    auto* buttons = new QHBoxLayout;
    const struct {
        const char* Name;
        const char* Caption;
    } rows[] = {{"FileSetBtn", "Set"},  {"FileTopBtn", "|<"},      {"FilePriorBtn", "<"},       {"FileNextBtn", ">"},
                {"File4_1Btn", "1/4"},  {"File2_1Btn", "1/2"},     {"File4_3Btn", "3/4"},       {"FileEndBtn", ">|"},
                {"MoveFileTopBtn", "T"}, {"MoveFileCenterBtn", "C"}, {"MoveFileEndBtn", "E"},    {"CloseBtn", "×"}};
    for (const auto& r : rows) {
        auto* b = new QPushButton(QString::fromUtf8(r.Caption), FileBtnsPanel);
        b->setObjectName(QString::fromUtf8(r.Name));
        b->setFixedSize(32, 26);
        // Without focus of their own the buttons leave the keyboard with the text, so paging by
        // key goes on working after a click.
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b);
        FileBtns.push_back(b);
    }
    buttons->addStretch();
    panel->addLayout(buttons);
    auto* labels = new QHBoxLayout;
    const auto label = [&](const char* Name, const QString& Text) {
        auto* l = new QLabel(Text, FileBtnsPanel);
        l->setObjectName(QString::fromUtf8(Name));
        labels->addWidget(l);
        return l;
    };
    ShowBtnsLabel = label("ShowBtnsLabel", QStringLiteral(" ▽ "));
    TextLabel = label("TextLabel", QStringLiteral("テキスト"));
    CharCodeLabel = label("CharCodeLabel", QString());
    FilePosLabel = label("FilePosLabel", QString());
    CaretLabel = label("CaretLabel", QString());
    CharacterLabel = label("CharacterLabel", QString());
    // The caret's place and character may be cut off in a narrow viewer; they never widen it.
    for (QLabel* l : {CaretLabel, CharacterLabel})
        l->setMinimumWidth(1);
    GetBtn = new QPushButton(QStringLiteral("&Get"), FileBtnsPanel);
    GetBtn->setObjectName(QStringLiteral("GetBtn"));
    CancelBtn = new QPushButton(QStringLiteral("C&ancel"), FileBtnsPanel);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    SWFileSwitchBtn = new QPushButton(QStringLiteral("切替A"), FileBtnsPanel);
    SWFileSwitchBtn->setObjectName(QStringLiteral("SWFileSwitchBtn"));
    // Stays hidden until showEvent finds that a search-word file is being viewed.
    SWFileSwitchBtn->hide();
    labels->addWidget(GetBtn);
    labels->addWidget(CancelBtn);
    labels->addWidget(SWFileSwitchBtn);
    labels->addStretch();
    panel->addLayout(labels);
    layout->addWidget(FileBtnsPanel);
    FileViewer = new TEditors(this);
    FileViewer->setObjectName(QStringLiteral("FileViewer"));
    layout->addWidget(FileViewer, 1);

    // Buttons and labels act on release, with the modifiers held then.
    class TWatcher : public QObject {
    public:
        // The form is the watcher's parent, so the watcher is deleted with it and needs no release
        // of its own.
        explicit TWatcher(TFileViewerForm* Form) : QObject(Form), form_(Form) {}
        bool eventFilter(QObject* Watched, QEvent* Event) override {
            if (Event->type() != QEvent::MouseButtonRelease) return false;
            auto* w = static_cast<QWidget*>(Watched);
            const auto* m = static_cast<QMouseEvent*>(Event);
            // A release outside the widget is a press the user has dragged away from, and it
            // starts nothing.
            if (!w->rect().contains(m->position().toPoint())) return false;
            // The release is withheld from the button below, so the button would go on looking
            // pressed unless it is raised here.
            if (auto* b = qobject_cast<QPushButton*>(w)) b->setDown(false);
            form_->ControlReleased(Watched->objectName(), m->modifiers());
            // Returning true for a button stops Qt from emitting clicked as well, which would run
            // ControlReleased a second time for the same press. Labels have no such signal, and
            // their event goes on as usual.
            return qobject_cast<QPushButton*>(w) != nullptr;
        }

    private:
        TFileViewerForm* form_;
    };
    auto* watcher = new TWatcher(this);
    for (QPushButton* b : FileBtns) {
        b->installEventFilter(watcher);
        // The mouse's release is taken above; a click made otherwise acts with the modifiers held now.
        connect(b, &QPushButton::clicked, this,
                [this, b] { ControlReleased(b->objectName(), QGuiApplication::keyboardModifiers()); });
    }
    // The encoding and position labels open the partial-open dialog at their field.
    for (QLabel* l : {TextLabel, ShowBtnsLabel, CharCodeLabel, FilePosLabel})
        l->installEventFilter(watcher);
    SetLabelButtonLooks(TextLabel, TLabelButtonKind::lbText);
    SetLabelButtonLooks(ShowBtnsLabel, TLabelButtonKind::lbShowBtns, [this] { return ShowFileOpeBtn; });
    SetLabelButtonLooks(CharCodeLabel, TLabelButtonKind::lbPlain);
    SetLabelButtonLooks(FilePosLabel, TLabelButtonKind::lbPlain);
    connect(GetBtn, &QPushButton::clicked, this, [this] {
        GetResult = true;
        TCustomEditor* pane = FileViewer->MainEditor();
        // The line under the caret is copied out before the form closes, so the opener can read
        // CurrentLineW and GetResult afterwards without needing the pane.
        CurrentLineW = GetLine(pane, pane->FCommon->C_CurCharY);
        close();
    });
    connect(CancelBtn, &QPushButton::clicked, this, [this] {
        GetResult = false;
        close();
    });
    // The word file shown again from its start.
    connect(SWFileSwitchBtn, &QPushButton::clicked, this, [this] {
        // Goes straight to OpenFilePart, because OpenFilePartTop does nothing at offset 0 and the
        // file has to be loaded again here even when its first block is already showing.
        if (CanOpen()) OpenFilePart(0);
    });
}

void TFileViewerForm::ControlReleased(const QString& Name, Qt::KeyboardModifiers Shift) {
    // The order must follow the enumerators of TPartButton, because the index found in this list
    // is cast to that type.
    static const QStringList positions{QStringLiteral("FileTopBtn"), QStringLiteral("File4_1Btn"),
                                       QStringLiteral("File2_1Btn"), QStringLiteral("File4_3Btn"),
                                       QStringLiteral("FileEndBtn")};
    if (const qsizetype i = positions.indexOf(Name); i >= 0) {
        // The modifiers may turn one button into another action, so the outcome is tested by kind
        // and not by the button pressed. A kind that matches none of the three does nothing.
        const TPartButtonAction a = PartButtonAction(TPartButton(i), Shift);
        if (a.Kind == TPartButtonAction::pbaTop) OpenFilePartTop();
        if (a.Kind == TPartButtonAction::pbaEnd) OpenFilePartEnd();
        if (a.Kind == TPartButtonAction::pbaEighth) FilePart8_N(a.Eighth);
    } else if (Name == QLatin1String("FilePriorBtn"))
        FilePriorBtnMouseUp(Shift);
    else if (Name == QLatin1String("FileNextBtn"))
        FileNextBtnMouseUp(Shift);
    else if (Name == QLatin1String("MoveFileTopBtn") || Name == QLatin1String("MoveFileEndBtn")) {
        // The top and the end of the block, as the jump commands take them.
        if (TCustomEditor* pane = FileViewer->ActiveEditor(); pane && !IsAppWorking()) {
            if (Name == QLatin1String("MoveFileTopBtn"))
                JumpFileTop(pane);
            else
                JumpFileEnd(pane);
            pane->setFocus();
        }
    } else if (Name == QLatin1String("MoveFileCenterBtn")) {
        // Four eighths of the loaded block's lines, its middle; the block itself is not changed.
        ViewFileLineA(4);
        if (TCustomEditor* pane = FileViewer->ActiveEditor()) pane->setFocus();
    }
    else if (Name == QLatin1String("CloseBtn") || Name == QLatin1String("TextLabel"))
        close();
    else if (Name == QLatin1String("ShowBtnsLabel")) {
        ShowFileOpeBtn = !ShowFileOpeBtn;
        SetFileBtns();
    } else if (Name == QLatin1String("FileSetBtn"))
        FileViewItemClick();
    else if (Name == QLatin1String("CharCodeLabel"))
        LabelViewItemClick(2);
    else if (Name == QLatin1String("FilePosLabel"))
        LabelViewItemClick(3);
    // The two names left out have just closed the form, so there is no text to give the focus back
    // to.
    if (Name != QLatin1String("CloseBtn") && Name != QLatin1String("TextLabel")) FileViewer->setFocus();
}

// ---- the block

void TFileViewerForm::SetViewFileInfo() {
    // Takes over what the opener left in the shared application data. It must run once per viewer
    // and before the first ShowFile, because the shared values are reset at the end and a second
    // call would read the reset ones.
    TMirezaDatas& d = MirezaDatas();
    TCommonData& c = *FileViewer->MainEditor()->FCommon;
    // The viewer draws every class of characters in the editor's default colours (control codes in
    // blue and magenta, bold), whatever the options of the document windows are.
    SetDefaultAccentFonts(FileViewer->MainEditor());
    c.C_ReadOnly = c.C_IsReadOnly = true;
    c.C_FileNamed = true;
    // The caret may stand past a line's end and keeps its column on vertical moves; it stays in the text.
    FileViewer->SetCursorOption(TCursorOptions{coFreeCursor_Horz, coFixedVerticalMoving});
    ViewFileName = d.CurrentChildName;
    ViewWorkFileCharCodeType = d.CurrentChildWorkFileCharCodeType;
    ViewEncodeUTF8 = d.CurrentChildEncodeUTF8;
    ViewOffSet = std::max<int64_t>(0, d.CurrentPartOffSet);
    // An unset or negative size becomes 0x100000 bytes, which is 1 MiB, so the step between blocks
    // is never zero.
    ViewReadSize = d.CurrentPartReadSize > 0 ? d.CurrentPartReadSize : 0x100000;
    ViewCharCode = TCharacterCodeType(d.CurrentCharCode);
    ViewLineEndCodeSet = d.CurrentPartLineEndCodeSet;
    ViewIsInvalidLineEndCode = d.CurrentPartIsInvalidLineEndCode;
    ViewCtrlCodeSet = d.CurrentPartCtrlCodeSet;
    ViewWF_CharNum = d.CurrentPartWF_CharNum;
    ViewWF_CharNumDefine = d.CurrentPartWF_CharNumDefine;
    // The values served this viewer: a document opened next is no part of a file.
    Initialize_CurrentPartInfo();
}

// The single path by which a block reaches the pane. Callers first set the View fields (offset,
// size, character code) and then call this, which reads them. The order inside matters: column
// view state is saved before the load replaces the text, and the file size is read before the
// indicators that show it.
void TFileViewerForm::ShowFile(const QString& AFileName, bool DoFocus) {
    // A folder or a missing file ends the call before anything is touched, so the block on show
    // stays.
    if (!QFileInfo(AFileName).isFile()) return;
    TCustomEditor* pane = FileViewer->MainEditor();
    TCommonData& c = *pane->FCommon;
    const TMirezaDatas& d = MirezaDatas();
    // The column view outlives the block, and so do its column position and scroll.
    if (c.C_CSV_Form) {
        SaveCSVInfoes_FileViewer();
        const TCustomEditor* current = pane->CurrentEditor();
        View_CSV_CurrentX = current->FFixedPosX;
        View_CSV_CurrentScrollX = current->FCurrentScrollX;
        View_CSV_CurrentField = current->FCommon->C_CSV_CurrentField;
    }
    c.C_MainUseWorkDir = ViewWorkDir;
    c.C_UseWorkDirs = QStringList{ViewWorkDir};
    SetOtherWorkFiles(pane);
    c.C_WorkFileCharCode = GetWorkFileCharCodeFromIndex(ViewCharCode, ViewWorkFileCharCodeType, ViewEncodeUTF8);
    // The count is held in thousands of characters: 5 becomes 5000. The opener's own number counts
    // when it was defined, else the general setting.
    pane->SetStrMassLength((ViewWF_CharNumDefine ? ViewWF_CharNum : d.AlwaysUseStrMassLength) * 1000);
    // Reading and clearing in one step makes the request count for this load alone; a later load
    // finds 0.
    const uint8_t asked = std::exchange(FileViewerDatas().NextWordFileKind, uint8_t(0));
    // Paging within the same file asks for no kind and so keeps the one it was opened with. A
    // different file name without a request resets the kind to 0.
    if (asked || AFileName != ViewFileName) ViewWordFileKind = asked;
    uint8_t deleted = 0;
    // Kind 1 takes the deletion set of the search words, any other non-zero kind that of the
    // replacement words. Without the main window or its search data nothing is deleted.
    if (const TEditorMainForm* main = EditorMainForm(); main && main->FSearch && ViewWordFileKind)
        deleted = ViewWordFileKind == 1 ? main->FSearch->SearchSW_DeleteCodeSet.ToRaw()
                                        : main->FSearch->SearchRW_DeleteCodeSet.ToRaw();
    {
        // The inner braces limit this object to the one load; it is gone before the rest of the
        // method runs.
        const TLoadLineEndDeletion deleting(pane, deleted);
        FileViewer->LoadAsFile(AFileName, ViewCharCode, ViewLineEndCodeSet, ViewCtrlCodeSet,
                               ViewIsInvalidLineEndCode, ViewOffSet, ViewReadSize);
    }
    // The load's preparation emptied the work folder: the journal files start afresh.
    SetOtherWorkFiles(pane);
    // Set again after the load, so the pane is read-only whatever the load leaves in these two
    // flags.
    c.C_ReadOnly = c.C_IsReadOnly = true;
    // Showing a block is no wrap the user asked for: no beep.
    SetWordWrap(true);
    FileViewer->update();
    if (DoFocus && isVisible()) FileViewer->setFocus();
    ViewFileName = AFileName;
    ViewFileSize = FileSize64From(AFileName);
    // A negative size means that the file could not be measured. Size and offset go to 0 together,
    // so the position label does not show an offset beyond the size.
    if (ViewFileSize < 0) ViewFileSize = ViewOffSet = 0;
    QString code;
    GetCharCodeName(ViewCharCode, false, code);
    CharCodeLabel->setText(code);
    ShowIndicators();
    Caption = ViewFileName;
    SetFileCaption();
}

void TFileViewerForm::SetFileCaption() {
    const QFileInfo info(ViewFileName);
    // The wording depends on OpenType, where 0 is modal. The opener sets it after construction, so
    // a caption made during the first load may be wrong, and showEvent makes it again.
    TempCaption = QStringLiteral("ファイルを見る") +
                  (OpenType != 0 ? QStringLiteral("（モードレス）") : QStringLiteral("（モーダル）")) +
                  QStringLiteral(" - ") + info.fileName() + u'<' + info.absolutePath() + QStringLiteral("/");
    setWindowTitle(GetCaption(TempCaption));
}

void TFileViewerForm::ShowIndicators() {
    // With the column view on, the column, scroll and field that ShowFile saved are put back, so
    // paging keeps the same column in sight. Otherwise the caret goes to the first character of
    // the first line.
    if (View_CSV_Form) {
        LoadCSVInfoes_FileViewer();
        if (TCustomEditor* pane = FileViewer->MainEditor())
            SetCharX_CSV_TopLine(pane, View_CSV_CurrentX, View_CSV_CurrentScrollX, View_CSV_CurrentField);
    } else if (TCustomEditor* pane = FileViewer->MainEditor())
        MoveCurrentA(pane, 0, 0);
    FilePosLabel->setText(PartFilePosText(ViewReadSize, ViewOffSet, ViewFileSize));
    // A new block puts the caret at its top; the caret and character labels show it at once,
    // also when the caret was already there and no move was reported.
    FileViewer->CaretPosChanged();
}

void TFileViewerForm::DrawCaretPos(const TCaretPosInfo& P) {
    CaretLabel->setText(ViewerCaretText(P));
    CharacterLabel->setText(ViewerCharacterText(P.CurWChar, P.NextWChar));
}

void TFileViewerForm::SetWordWrap(bool Quiet) {
    FileViewer->DoWordWrap(IsWordWrap, Quiet);
}

void TFileViewerForm::SetFileBtns() {
    // Brings the arrow label, the buttons and the menu item's check mark into line with
    // ShowFileOpeBtn. Whoever changes that flag has to call this afterwards.
    ReportErrors("FileViewerF", "SetFileBtns", this, [this] {
        ShowBtnsLabelInit(ShowBtnsLabel, ShowFileOpeBtn);
        for (QPushButton* b : FileBtns)
            b->setVisible(ShowFileOpeBtn);
        if (QAction* a = FileViewMenuItem(QStringLiteral("FV_ShowFileOpeBtnsItem"))) a->setChecked(ShowFileOpeBtn);
    });
}

bool TFileViewerForm::CanOpen() {
    return CanOpenFile_Msg(ViewFileName, MirezaDatas().DoBeeping, this);
}

// Sets the offset and loads. It does not look at the file or the range itself, so callers run
// CanOpen first and pass an offset already held within the file.
void TFileViewerForm::OpenFilePart(int64_t AOffSet) {
    ReportErrors("FileViewerF", "OpenFilePart", this, [&] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The destructor puts the cursor back on every way out, also when ShowFile throws;
        // otherwise the wait cursor would stay over the whole application.
        struct Restore {
            ~Restore() { QApplication::restoreOverrideCursor(); }
        } restore;
        ViewOffSet = AOffSet;
        ShowFile(ViewFileName, true);
    });
}

void TFileViewerForm::OpenFilePartTop() {
    if (!CanOpen()) return;
    if (ViewOffSet != 0) OpenFilePart(0);
}

void TFileViewerForm::OpenFilePartEnd() {
    if (!CanOpen()) return;
    // The size is read from the disk again instead of taken from ViewFileSize, because the file
    // may have grown or shrunk since the last load. A negative offset as the result means that
    // there is no move to make.
    const int64_t offset = EndPartOffset(ViewOffSet, ViewReadSize, FileSize64From(ViewFileName));
    if (offset >= 0) OpenFilePart(offset);
}

void TFileViewerForm::FilePart8_N(int32_t N) {
    if (!CanOpen()) return;
    const int64_t offset = FilePart8Offset(FileSize64From(ViewFileName), N);
    // Loading the block already on show would cost time and move the caret, so an equal offset
    // ends here.
    if (offset != ViewOffSet) OpenFilePart(offset);
}

void TFileViewerForm::FilePriorBtnMouseUp(Qt::KeyboardModifiers Shift) {
    if (!CanOpen()) return;
    const int64_t offset = PriorPartOffset(ViewOffSet, ViewReadSize, GetOpenFilePartNumFrom(Shift));
    if (offset >= 0) OpenFilePart(offset);
}

void TFileViewerForm::FileNextBtnMouseUp(Qt::KeyboardModifiers Shift) {
    if (!CanOpen()) return;
    // A block that already reaches the end stays: a next block would be empty.
    const int64_t offset =
        NextPartOffset(ViewOffSet, ViewReadSize, FileSize64From(ViewFileName), GetOpenFilePartNumFrom(Shift), false);
    if (offset >= 0) OpenFilePart(offset);
}

// Moves by a distance in MiB that does not depend on the block size, unlike the two button
// handlers, which step by ViewReadSize.
void TFileViewerForm::OpenFileBlock(int64_t MB, bool Forward) {
    if (!CanOpen()) return;
    const int64_t size = FileSize64From(ViewFileName);
    int64_t offset = ViewOffSet + (Forward ? MB : -MB) * MiB;
    // The lower bound must be applied last: for a file under 1 MiB, size - MiB is negative and has
    // to end as 0. In a 50 MiB file at offset 10 MiB, a step of 100 forward gives 110 and is held
    // at 49 MiB, so the last MiB is shown; the same step back gives -90 and is held at 0.
    offset = std::max<int64_t>(0, std::min(offset, size - MiB));
    if (offset != ViewOffSet) OpenFilePart(offset);
}

void TFileViewerForm::ViewFilePos(int32_t N) {
    // Positions 0 to 8 are the file in eighths. The two ends go through their own methods, since
    // the last block is placed by the file's end and not by a multiple of an eighth.
    if (N <= 0)
        OpenFilePartTop();
    else if (N >= 8)
        OpenFilePartEnd();
    else
        FilePart8_N(N);
}

void TFileViewerForm::ViewFileLineA(int32_t N) {
    ReportErrors("FileViewerF", "FileViewJump", this, [&] {
        TCustomEditor* pane = FileViewer->ActiveEditor();
        if (!pane) return;
        N = std::clamp(N, 0, 8);
        JumpA(pane, 0, N * (pane->FCommon->C_LastLine / 8));
    });
}

void TFileViewerForm::ViewFileLine(bool Down) {
    TCustomEditor* pane = FileViewer->ActiveEditor();
    if (!pane) return;
    const int64_t e = pane->FCommon->C_LastLine / 8;
    // A text of fewer than eight lines has no step; leaving here also keeps the divisions below
    // from dividing by zero.
    if (e == 0) {
        ViewFileLineA(0);
        return;
    }
    const int64_t line = pane->FCommon->C_CurCharY;
    ViewFileLineA(int32_t(Down ? (line + 20) / e + 1 : (line - 20) / e));
}

void TFileViewerForm::ChangeCharCodeItemClick() {
    // Checked before the code moves on, so that the character code in use still fits the block on
    // show when the file has gone.
    if (!QFileInfo(ViewFileName).isFile()) return;
    ViewCharCode = NextViewCharCode(ViewCharCode);
    ShowFile(ViewFileName, true);
}

void TFileViewerForm::ChangeUTF7ItemClick() {
    if (!QFileInfo(ViewFileName).isFile()) return;
    ViewCharCode = ccUTF7;
    ShowFile(ViewFileName, true);
}

// Sees each key before the editor does. Setting Key to 0 tells the editor that the key has been
// used; a key left as it is goes on to the editor's own handling.
void TFileViewerForm::FileViewerPreKeyDown(uint16_t& Key, uint8_t Shift) {
    const bool s = Shift & 1, a = Shift & 2, c = Shift & 4;
    const uint8_t mods = Shift & 7;
    const auto consumed = [&Key] { Key = 0; };
    if (Key == VK_RETURN || Key == VK_SPACE) {
        // Space runs the other way from Enter.
        const bool forwardKey = Key == VK_RETURN;
        bool handled = true;
        switch (mods) {
        // Here the modifiers have already chosen the direction, so the handlers are given none and
        // do not count them a second time as a number of blocks.
        case 0: forwardKey ? FileNextBtnMouseUp(Qt::NoModifier) : FilePriorBtnMouseUp(Qt::NoModifier); break;
        case 1: forwardKey ? FilePriorBtnMouseUp(Qt::NoModifier) : FileNextBtnMouseUp(Qt::NoModifier); break;
        // Bit 1 in mods reverses the direction: Enter with 4 goes 100 MiB forward and with 5 the
        // same distance back. With 6 and 7 the step is 1024 MiB, that is 1 GiB. The values 2 and 3
        // are not handled and leave the key to the editor.
        case 4: OpenFileBlock(100, forwardKey); break;
        case 5: OpenFileBlock(100, !forwardKey); break;
        case 6: OpenFileBlock(1024, forwardKey); break;
        case 7: OpenFileBlock(1024, !forwardKey); break;
        default: handled = false; break;
        }
        if (handled) {
            // The key counts as used even when no block was loaded, at either end of the file for
            // instance, so the editor does not act on it as well.
            consumed();
            ShowIndicators();
        }
        return;
    }
    if ((Key == VK_PRIOR || Key == VK_NEXT) && mods == 6) {
        // The stored position is shown first and moved afterwards. From 0, Page Down shows the top
        // and leaves 1, and the next press shows the first eighth and leaves 2. Page Up at that
        // point shows position 2 and leaves 1.
        ViewFilePos(CurrentFilePosNum);
        CurrentFilePosNum = std::clamp(CurrentFilePosNum + (Key == VK_NEXT ? 1 : -1), 0, 8);
        consumed();
        ShowIndicators();
        return;
    }
    if (mods == 2 && (Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN)) {
        if (Key == VK_LEFT) ViewFileLineA(0);
        if (Key == VK_RIGHT) ViewFileLineA(8);
        if (Key == VK_UP) ViewFileLine(false);
        if (Key == VK_DOWN) ViewFileLine(true);
        consumed();
        return;
    }
    // In the column view Escape is left to the editor; otherwise it closes the viewer. Delete,
    // handled next, closes it in both views.
    if (mods == 0 && Key == VK_ESCAPE && !FileViewer->MainEditor()->FCommon->C_CSV_Form) {
        consumed();
        close();
        return;
    }
    if (mods == 0 && Key == VK_DELETE) {
        consumed();
        close();
    }
    (void)s;
    (void)a;
    (void)c;
}

void TFileViewerForm::DropFile(const QString& AFileName) {
    QString name;
    // The rest works on the name this call puts out, so a dropped link is opened by its target.
    FileName_CheckLink(AFileName, name);
    const TCharacterCodeType code = MayOpenFileName(name);
    // A refused file leaves the viewer as it was, because none of its fields has been changed yet.
    if (code == ccNone) return;
    ViewFileName = name;
    ViewCharCode = code;
    // The place and block size belonged to the earlier file and might lie beyond the end of this
    // one, so reading starts at the top with 1 MiB.
    ViewOffSet = 0;
    ViewReadSize = 0x100000;
    ShowFile(ViewFileName, true);
    activateWindow();
    raise();
}

void TFileViewerForm::dragEnterEvent(QDragEnterEvent* Event) {
    if (Event->mimeData()->hasUrls()) Event->acceptProposedAction();
}

void TFileViewerForm::dropEvent(QDropEvent* Event) {
    const QList<QUrl> urls = Event->mimeData()->urls();
    for (const QUrl& u : urls) {
        // Web addresses are passed over, and the loop ends after the first local file, so a drop
        // of several files opens one.
        if (!u.isLocalFile()) continue;
        // The whole name, however long.
        DropFile(u.toLocalFile());
        break;
    }
    Event->acceptProposedAction();
}

// ---- the viewer's place and settings

namespace {
// The stored integer Name of the current key within Min..Max; Default when missing, of another type
// or out of range.
int32_t StoredInt(const QString& Name, int32_t Default, int32_t Min, int32_t Max) {
    try {
        const int32_t v = IntegerRead(Name, Default);
        // A value out of range is replaced by the default and not moved to the nearest bound: a
        // width of 50 with a minimum of 100 and a default of 600 gives 600.
        return v < Min || v > Max ? Default : v;
    } catch (const std::exception&) {
        return Default;
    }
}

bool StoredBool(const QString& Name, bool Default) {
    try {
        return BoolRead(Name, Default);
    } catch (const std::exception&) {
        return Default;
    }
}

// The names of the client size values: the "A" pair while a search-word file is shown.
QString ClientWidthName() {
    // The name depends on a flag shared by all viewers, so reading and writing must see the same
    // state of it. That is why done stores the settings before it clears the flag.
    return FileViewerDatas().IsSearchWordFileViewing ? QStringLiteral("ClientWidthA") : QStringLiteral("ClientWidth");
}
QString ClientHeightName() {
    return FileViewerDatas().IsSearchWordFileViewing ? QStringLiteral("ClientHeightA")
                                                     : QStringLiteral("ClientHeight");
}
} // namespace

void TFileViewerForm::RegisRead() {
    // Without a registry object every value takes its default.
    if (TRegistry* reg = AppRegistry()) reg->OpenKey(SelfRegPath_Common, true);
    ShowFileOpeBtn = BoolRead(QStringLiteral("ShowFileOpeBtn"), true);
    IsWordWrap = BoolRead(QStringLiteral("IsWordWrap"), false);
    // Held within 0 to 4 whatever is stored. The font size and spacings below are bounded in the
    // same way, so a damaged value ends at the nearest bound.
    FontNameIndex = std::clamp(IntegerRead(QStringLiteral("FontNameIndex"), 0), 0, 4);
    StringNameRead(QStringLiteral("ViewFontName"), QStringLiteral("ＭＳ ゴシック"), ViewFontName);
    StringNameRead(QStringLiteral("ViewCharSetName"), QStringLiteral("デフォルト"), ViewCharSetName);
    QString fontName;
    StringNameRead(QStringLiteral("FontName"), QStringLiteral("ＭＳ ゴシック"), fontName);
    QFont f = FileViewer->font();
    f.setFamily(fontName);
    f.setPointSize(std::clamp(IntegerRead(QStringLiteral("FontSize"), 11), 5, 50));
    FileViewer->setFont(f);
    FileViewer->SetLineSpace(uint16_t(std::clamp(IntegerRead(QStringLiteral("LineSpace"), 0), 0, 50)));
    FileViewer->SetCharSpace(uint16_t(std::clamp(IntegerRead(QStringLiteral("CharSpace"), 0), 0, 20)));
    FileViewer->SetWordWrapLength_Fix(std::clamp(IntegerRead(QStringLiteral("WordWrapLength_Fix"), 80), 10, 2000));
    TCommonData& c = *FileViewer->MainEditor()->FCommon;
    c.C_CanDrawSearchedWord = BoolRead(QStringLiteral("CanDrawSearchedWord"), true);
    // A search-word file starts in a smaller window, 500 by 300 against 600 by 400, until a size
    // has been stored under its own names.
    const bool a = FileViewerDatas().IsSearchWordFileViewing;
    resize(StoredInt(ClientWidthName(), a ? 500 : 600, 100, 100000),
           StoredInt(ClientHeightName(), a ? 300 : 400, 60, 100000));
    IsMaximized = StoredBool(QStringLiteral("IsMaximized"), false);
    SetOptionCaptions();
}

void TFileViewerForm::RegisWrite() {
    TRegistry* reg = AppRegistry();
    // Without the registry object or its key nothing is stored, and the next viewer starts from
    // the earlier values or the defaults.
    if (!reg || !reg->OpenKey(SelfRegPath_Common, true)) return;
    reg->WriteBool(QStringLiteral("ShowFileOpeBtn"), ShowFileOpeBtn);
    reg->WriteBool(QStringLiteral("IsWordWrap"), IsWordWrap);
    reg->WriteInteger(QStringLiteral("FontNameIndex"), FontNameIndex);
    reg->WriteString(QStringLiteral("ViewFontName"), ViewFontName);
    reg->WriteString(QStringLiteral("ViewCharSetName"), ViewCharSetName);
    reg->WriteString(QStringLiteral("FontName"), FileViewer->font().family());
    reg->WriteInteger(QStringLiteral("FontSize"), FileViewer->font().pointSize());
    reg->WriteInteger(QStringLiteral("LineSpace"), FileViewer->GetLineSpace());
    reg->WriteInteger(QStringLiteral("CharSpace"), FileViewer->GetCharSpace());
    reg->WriteInteger(QStringLiteral("WordWrapLength_Fix"), FileViewer->GetWordWrapLength_Fix());
    reg->WriteBool(QStringLiteral("CanDrawSearchedWord"), FileViewer->MainEditor()->FCommon->C_CanDrawSearchedWord);
    // A maximised viewer keeps the size it has when restored.
    IsMaximized = isMaximized();
    const QSize client = IsMaximized ? normalGeometry().size() : size();
    // An invalid size is not written, so the size stored last remains in force.
    if (client.isValid()) {
        reg->WriteInteger(ClientWidthName(), client.width());
        reg->WriteInteger(ClientHeightName(), client.height());
    }
    reg->WriteBool(QStringLiteral("IsMaximized"), IsMaximized);
}

void TFileViewerForm::done(int Result) {
    // Must come before IsSearchWordFileViewing is cleared below, or the size of a word file's
    // viewer would be stored under the names of the ordinary one.
    RegisWrite();
    if (ViewFileType != vfNone && ViewFileType < 40) WritePosSize(QString::fromUtf8(ViewFileTypeNames[ViewFileType]));
    // The type is dropped once the place is written, so a second call does not write the place
    // again.
    ViewFileType = vfNone;
    FileViewerDatas().IsSearchWordFileViewing = false;
    // A viewer the partial open dialog opened no longer shows.
    File_PartOpenDatas().FilePartViewerOpened = false;
    TDlgForm::done(Result);
    if (OpenType == 0) return;  // the opener of a modal viewer puts the flags back
    TMirezaDatas& d = MirezaDatas();
    d.IsFileViewing = false;
    // A modeless viewer has no waiting opener, so it puts the working flag back to the value kept
    // in UseAppWorking. FormRelease stands last because the form may not be used after it.
    d.AppWorking = UseAppWorking;
    FormRelease(this);
}

void TFileViewerForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    Showing = true;
    FileViewerDatas().ActiveFileViewer = this;
    // The settings come before SetFileBtns, which shows or hides the buttons by the ShowFileOpeBtn
    // value read here.
    RegisRead();
    SetFileBtns();
    SetShortCut();
    // The divide items and their pop-up copies follow the panes' layout before their menu opens.
    if (TEditorMainForm* main = EditorMainForm()) main->ChangeWindowItem(FileViewer);
    SetMenuItem_Enabled();
    // While the partial-open dialog is showing, the menu items and the Set button are switched
    // off, so it cannot be asked for again from inside a viewer.
    const bool partOpenShowing = File_PartOpenDatas().FilePartOpenShowing;
    for (const char* name : {"FV_ViewFileItem", "FV_ViewFile_PopItem"})
        if (QAction* a = FileViewMenuItem(QString::fromUtf8(name))) a->setEnabled(!partOpenShowing);
    for (QPushButton* b : FileBtns)
        if (b->objectName() == QLatin1String("FileSetBtn")) b->setEnabled(!partOpenShowing);
    GetBtn->setVisible(GetType == 1);
    CancelBtn->setVisible(GetType == 1);
    SWFileSwitchBtn->setVisible(FileViewerDatas().IsSearchWordFileViewing);
    // The file was loaded at creation, before the opener said how the viewer is shown.
    if (TempCaption != QStringLiteral("ファイルを見る")) SetFileCaption();
    ViewFileType = TempViewFileType();
    TempViewFileType() = vfNone;
    // The place is kept relative to the window that opened the viewer: another viewer, the search
    // dialog, or whoever named itself; else the main window.
    QWidget* opener = TempStandardForm_FileViewer();
    TempStandardForm_FileViewer() = nullptr;
    // StandardForm has to be settled before ReadPosSize below, which restores the place relative
    // to it.
    StandardForm = opener ? opener : static_cast<QWidget*>(EditorMainForm());
    if (ViewFileType == vfViewer) {
        if (TFileViewerForm* active = FileViewerDatas().ActiveFileViewer; active && active != this) StandardForm = active;
    } else if (ViewFileType == vfSearchForm_Search || ViewFileType == vfSearchForm_Replace) {
        if (TSearchForm* search = SearchFormDatas().SearchForm) StandardForm = search;
    }
    if (FromSearchForm()) SetMenuItem_Enabled();
    // A known type restores its own stored place and goes before the other two. Without one, a
    // viewer last closed maximised is maximised again, and failing that it is laid over
    // ViewParentControl when one was given.
    if (ViewFileType != vfNone && ViewFileType < 40) {
        ReadPosSize(QString::fromUtf8(ViewFileTypeNames[ViewFileType]), 754, 500, true, true);
    } else if (IsMaximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    else if (ViewParentControl)
        SetPosOnControl(this, ViewParentControl);
}

void TFileViewerForm::changeEvent(QEvent* Event) {
    TDlgForm::changeEvent(Event);
    // The viewer activated last becomes the shared active one. Losing activation changes nothing,
    // so the entry survives while another kind of window is in front.
    if (Event->type() == QEvent::ActivationChange && isActiveWindow()) FileViewerDatas().ActiveFileViewer = this;
}

// Chooses the viewer a command applies to. The active viewer counts here just while its window has
// the activation; otherwise the viewer in FileViewerForm is taken whether it is active or not.
// ShownFileViewer makes the same choice without asking for activation. The test of FileViewer
// matters because the destructor sets it to null before the form is gone.
TFileViewerForm* CommandFileViewer() {
    const TFileViewerDatas& d = FileViewerDatas();
    if (d.ActiveFileViewer && d.ActiveFileViewer->Showing && d.ActiveFileViewer->FileViewer &&
        d.ActiveFileViewer->isActiveWindow())
        return d.ActiveFileViewer;
    if (d.FileViewerForm && d.FileViewerForm->Showing && d.FileViewerForm->FileViewer) return d.FileViewerForm;
    return nullptr;
}

TFileViewerForm* ShownFileViewer() {
    const TFileViewerDatas& d = FileViewerDatas();
    if (d.ActiveFileViewer && d.ActiveFileViewer->Showing && d.ActiveFileViewer->FileViewer)
        return d.ActiveFileViewer;
    if (d.FileViewerForm && d.FileViewerForm->Showing && d.FileViewerForm->FileViewer)
        return d.FileViewerForm;
    return nullptr;
}

TFileViewerForm* FileViewerOf(const TEditors* Editors) {
    if (!Editors) return nullptr;
    // Climbs the parents to the nearest viewer form, and that form decides. An editor that lies
    // inside a viewer without being its FileViewer control gives null, as does an editor with no
    // viewer above it.
    for (QObject* o = Editors->parent(); o; o = o->parent())
        if (auto* viewer = qobject_cast<TFileViewerForm*>(o))
            return viewer->FileViewer == Editors ? viewer : nullptr;
    return nullptr;
}

void TFileViewerForm::hideEvent(QHideEvent* Event) {
    // Cleared before the base class handles the event, so CommandFileViewer and ShownFileViewer
    // already pass over this viewer while it is being hidden.
    Showing = false;
    TDlgForm::hideEvent(Event);
}
