/*
 * Shows the output-name options held in another dialog's record, lets the user edit them and
 * writes them back on OK. The opener sets OptionType and the Temp globals first; the first
 * showEvent then fetches the record through the host, fills the controls and restores the
 * placement. OK updates the histories, fetches the record again and copies the controls into it.
 * Both accept and reject end in done, which stores the histories and the placement, so these are
 * kept after a cancel too.
 */
#include "OtherFileNameOptionF.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "foundation/M_ComboBoxCtrls.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/M_Edits.h"
#include "foundation/M_IncDecs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"

namespace {

constexpr const char* kUnit = "OtherFileNameOptionF";
constexpr int kHelp = 60911000;
// The height is only the fallback for a stored placement; the constructor takes its height from
// the layout instead.
constexpr int32_t kDefaultWidth = 638, kDefaultHeight = 380;
// Upper bound of the counter; ShowRecord turns a stored number beyond it into a count of 0.
constexpr int64_t kNumberMax = 999999999;

// The single slot behind the setter and the getter. As a function-local static it is initialised
// on first use, so a host may be installed even while other units' globals are still being
// constructed.
TOtherFileNameOptionHost*& HostSlot() {
    static TOtherFileNameOptionHost* host = nullptr;
    return host;
}

// The list kinds of the list editor for the six histories.
enum : uint8_t { kFolderList = 69, kFileNameList, kForwardList, kBackwardList, kAlphabetList, kExtList };

// Returns the widget with its own type, so creation, naming and assignment fit one expression. The
// names matter beyond lookup: HistoryFileName builds the history file names from them.
template <class T>
T* Named(T* Widget, const char* Name) {
    Widget->setObjectName(QLatin1String(Name));
    return Widget;
}

} // namespace

// The type is a plain byte, so values outside the enum can arrive; they fall to the default and
// give an empty caption.
QString OtherFileNameOptionCaption(uint8_t OptionType) {
    switch (OptionType) {
    case ofnoFile_Open: return QStringLiteral("ファイルを開く：他のファイル名");
    case ofnoFile_PartOpen: return QStringLiteral("部分的にファイルを開く：他のファイル名");
    case ofnoTextProcessing: return QStringLiteral("テキスト処理：出力ファイル名");
    case ofnoTextProcessing_Select: return QStringLiteral("テキスト処理：出力ファイル名（選択）");
    case ofnoCSV_Editing: return QStringLiteral("CSV編集：出力ファイル名");
    default: return QString();
    }
}

// Each type has its own key name, which showEvent passes to SetSelfRegPath before RegisRead uses
// the path.
QString OtherFileNameOptionKeyName(uint8_t OptionType) {
    switch (OptionType) {
    case ofnoFile_Open: return QStringLiteral("OFNO_File_Open");
    case ofnoFile_PartOpen: return QStringLiteral("OFNO_File_PartOpen");
    case ofnoTextProcessing: return QStringLiteral("OFNO_TextProcessing");
    case ofnoTextProcessing_Select: return QStringLiteral("OFNO_TextProcessing_Select");
    case ofnoCSV_Editing: return QStringLiteral("OFNO_CSV_Editing");
    default: return QString();
    }
}

// An empty result switches off both the reading of a stored placement in showEvent and the writing
// of it in done.
QString OtherFileNameOptionShowTypeName(uint8_t ShowType) {
    switch (ShowType) {
    case ofnosFileOpen: return QStringLiteral("FileOpen");
    case ofnosFilePartOpen: return QStringLiteral("FilePartOpen");
    case ofnosTextProcessing: return QStringLiteral("TextProcessing");
    case ofnosTP_SetFile: return QStringLiteral("TP_SetFile");
    default: return QString();
    }
}

// Only the pointer is kept and nothing here deletes it, so the host must outlive its use by the
// dialog or be replaced with nullptr first.
void SetOtherFileNameOptionHost(TOtherFileNameOptionHost* Host) { HostSlot() = Host; }
TOtherFileNameOptionHost* OtherFileNameOptionHost() { return HostSlot(); }

TOtherFileNameOptionForm::TOtherFileNameOptionForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("OtherFileNameOptionForm"));
    TempCaption = QStringLiteral("テキスト処理：出力ファイル名");
    setWindowTitle(TempCaption);
    WindowSizeChangeType = 1;

    DefineCheck = Named(new QCheckBox(QStringLiteral("以下の設定に関係なく指定する(&R)"), this), "DefineCheck");
    FolderCheck = Named(new QCheckBox(QStringLiteral("フォルダ指定(&D)"), this), "FolderCheck");
    FileNameCheck = Named(new QCheckBox(QStringLiteral("ファイル名(&C)"), this), "FileNameCheck");
    ForwardCheck = Named(new QCheckBox(QStringLiteral("前に追加(&Y)"), this), "ForwardCheck");
    BackwardCheck = Named(new QCheckBox(QStringLiteral("後に追加(&I)"), this), "BackwardCheck");
    AlphabetCheck = Named(new QCheckBox(QStringLiteral("英字追加(&H)"), this), "AlphabetCheck");
    NumberCheck = Named(new QCheckBox(QStringLiteral("番号追加(&K)"), this), "NumberCheck");
    ExtCheck = Named(new QCheckBox(QStringLiteral("拡張子(&N)"), this), "ExtCheck");

    // Makes one editable history box. It captures only this, and the name given here also decides
    // which history file the box uses.
    const auto box = [this](const char* Name) {
        auto* b = Named(new TM_ComboBox(this), Name);
        b->setEditable(true);
        // Without this, Enter in an editable box would add the typed text to the list by itself;
        // the lists are meant to change through the history functions.
        b->setInsertPolicy(QComboBox::NoInsert);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        return b;
    };
    FolderComboBox = box("FolderComboBox");
    FileNameComboBox = box("FileNameComboBox");
    ForwardComboBox = box("ForwardComboBox");
    BackWardComboBox = box("BackWardComboBox");
    AlphabetComboBox = box("AlphabetComboBox");
    ExtComboBox = box("ExtComboBox");
    NumberEdit = Named(new TM_Edit(this), "NumberEdit");
    // The pattern also accepts an empty field, so OK can store an empty number, which ShowRecord
    // shows as "0" next time. The validator belongs to the edit and is deleted with it.
    NumberEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), NumberEdit));
    NumberEdit->setAttribute(Qt::WA_InputMethodEnabled, false);
    NumberEdit->setText(QStringLiteral("0"));
    NumberUpDown = Named(new TIncDec(this), "NumberUpDown");
    NumberUpDown->SetMin(0);
    NumberUpDown->SetMax(kNumberMax);
    // OnCountChange is assigned further down, so this first count cannot reach the edit through
    // it; the "0" above is set separately.
    NumberUpDown->SetCount(0);

    FolderBtn = Named(new QPushButton(QStringLiteral("↓ 参照(&G)"), this), "FolderBtn");
    const auto listBtn = [this](const char* Name) { return Named(new QPushButton(QStringLiteral("..."), this), Name); };
    FolderListEditBtn = listBtn("FolderListEditBtn");
    FileNameListEditBtn = listBtn("FileNameListEditBtn");
    ForwardListEditBtn = listBtn("ForwardListEditBtn");
    BackWardListEditBtn = listBtn("BackWardListEditBtn");
    AlphabetListEditBtn = listBtn("AlphabetListEditBtn");
    ExtListEditBtn = listBtn("ExtListEditBtn");
    OKBtn = Named(new QPushButton(QStringLiteral("OK(&/)"), this), "OKBtn");
    // Enter then confirms the dialog.
    OKBtn->setDefault(true);
    CancelBtn = Named(new QPushButton(QStringLiteral("キャンセル"), this), "CancelBtn");
    HelpBtn = Named(new QPushButton(QStringLiteral("ヘルプ"), this), "HelpBtn");

    // The context menu repeats two of the buttons; its actions are connected to the same handlers,
    // so both ways behave alike.
    PopupMenu1 = Named(new QMenu(this), "PopupMenu1");
    OkPopItem = PopupMenu1->addAction(QStringLiteral("Ok(&/)"));
    OkPopItem->setObjectName(QStringLiteral("OkPopItem"));
    FolderPopItem = PopupMenu1->addAction(QStringLiteral("参照(&G)"));
    FolderPopItem->setObjectName(QStringLiteral("FolderPopItem"));

    auto* grid = new QGridLayout;
    int row = 0;
    grid->addWidget(DefineCheck, row++, 0, 1, 4);
    grid->addWidget(FolderCheck, row, 0);
    grid->addWidget(FolderComboBox, row, 1);
    grid->addWidget(FolderListEditBtn, row, 2);
    grid->addWidget(FolderBtn, row++, 3);
    // Lays out one plain row and moves row on, which it captures by reference. The folder row has
    // a fourth widget and the number row a nested layout, so those two are placed by hand and must
    // advance row themselves.
    const auto line = [&](QCheckBox* Check, QWidget* Field, QWidget* Side) {
        grid->addWidget(Check, row, 0);
        grid->addWidget(Field, row, 1);
        if (Side) grid->addWidget(Side, row, 2);
        ++row;
    };
    line(FileNameCheck, FileNameComboBox, FileNameListEditBtn);
    line(ForwardCheck, ForwardComboBox, ForwardListEditBtn);
    line(BackwardCheck, BackWardComboBox, BackWardListEditBtn);
    line(AlphabetCheck, AlphabetComboBox, AlphabetListEditBtn);
    auto* number = new QHBoxLayout;
    number->addWidget(NumberEdit, 1);
    number->addWidget(NumberUpDown);
    grid->addWidget(NumberCheck, row, 0);
    grid->addLayout(number, row++, 1);
    line(ExtCheck, ExtComboBox, ExtListEditBtn);
    // Only the field column takes up extra width; the check boxes and side buttons keep their
    // size.
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {OKBtn, CancelBtn, HelpBtn})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(OKBtn, &QPushButton::clicked, this, &TOtherFileNameOptionForm::OKBtnClick);
    connect(OkPopItem, &QAction::triggered, this, &TOtherFileNameOptionForm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TOtherFileNameOptionForm::CancelBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(kHelp); });
    connect(FolderBtn, &QPushButton::clicked, this, &TOtherFileNameOptionForm::FolderBtnClick);
    connect(FolderPopItem, &QAction::triggered, this, &TOtherFileNameOptionForm::FolderBtnClick);
    // Pairs each list button with the list kind and the box it edits. A wrong pairing would open
    // one history and store another.
    const struct {
        QPushButton* Button;
        uint8_t Kind;
        QComboBox* Box;
    } lists[] = {{FolderListEditBtn, kFolderList, FolderComboBox},
                 {FileNameListEditBtn, kFileNameList, FileNameComboBox},
                 {ForwardListEditBtn, kForwardList, ForwardComboBox},
                 {BackWardListEditBtn, kBackwardList, BackWardComboBox},
                 {AlphabetListEditBtn, kAlphabetList, AlphabetComboBox},
                 {ExtListEditBtn, kExtList, ExtComboBox}};
    // The lambda copies the three values out of the entry, because the table is gone once the
    // constructor returns.
    for (const auto& l : lists)
        connect(l.Button, &QPushButton::clicked, this,
                [this, b = l.Button, k = l.Kind, x = l.Box] { ListEditBtnClick(k, b, x); });
    // Carries each count change into the edit, which is the field OK reads; the counter itself is
    // never written to the record.
    NumberUpDown->OnCountChange = [this](TIncDec*, int64_t Count) { NumberEdit->setText(QString::number(Count)); };
    // Puts the focus back into the number field after a click on the counter, so typing can go on
    // there.
    NumberUpDown->OnMouseUp = [this](TIncDec*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        NumberEdit->setFocus();
    };

    resize(kDefaultWidth, sizeHint().height());
    // Must run before the "A" is set below, since loading blanks the text of all six boxes.
    ReportErrors(kUnit, "FormCreate", this, [&] { LoadTextComboBoxes(); });
    AlphabetComboBox->setEditText(QStringLiteral("A"));
}

// ---- histories

namespace {
// Derives the history file from the object name: "FolderComboBox" gives "OFNO_FolderComboBox.cbl".
// OptionType plays no part, so all option types share the same six histories, and renaming a box
// would cut it off from its stored list.
QString HistoryFileName(const QComboBox* Box) {
    // The after-text box is spelt "BackWard", its history "Backward".
    const QString name = Box->objectName() == QLatin1String("BackWardComboBox") ? QStringLiteral("BackwardComboBox")
                                                                                 : Box->objectName();
    return GetComboBoxListDir() + QStringLiteral("OFNO_") + name + QStringLiteral(".cbl");
}
} // namespace

// Loading, saving and the history update on OK all walk this list. The number field is not in it
// and so has no history.
std::array<QComboBox*, 6> TOtherFileNameOptionForm::Boxes() const {
    return {FolderComboBox, FileNameComboBox, ForwardComboBox, BackWardComboBox, AlphabetComboBox, ExtComboBox};
}

// The text is blanked after each load, so a box starts empty whatever the load left in it;
// ShowRecord fills in the real value when there is a record.
void TOtherFileNameOptionForm::LoadTextComboBoxes() {
    for (QComboBox* b : Boxes()) {
        LoadTextComboBox(b, HistoryFileName(b));
        b->setEditText(QString());
    }
}

// Uses the same name function as the loading, so a list is written to the file it came from.
void TOtherFileNameOptionForm::StoreHistory(QComboBox* Box) { SaveTextComboBox(Box, HistoryFileName(Box)); }

void TOtherFileNameOptionForm::SaveTextComboBoxes() {
    for (QComboBox* b : Boxes())
        StoreHistory(b);
}

// ---- showing

void TOtherFileNameOptionForm::ShowRecord(TOtherFileName_Infos& Info) {
    const TOtherFileName_Options o = Info.OtherFileName_Option;
    DefineCheck->setChecked(o.Contains(ofnoDefine));
    FolderCheck->setChecked(o.Contains(ofnoDir));
    FileNameCheck->setChecked(o.Contains(ofnoFileName));
    ForwardCheck->setChecked(o.Contains(ofnoForward));
    BackwardCheck->setChecked(o.Contains(ofnoBackward));
    AlphabetCheck->setChecked(o.Contains(ofnoAlphabet));
    NumberCheck->setChecked(o.Contains(ofnoNumber));
    ExtCheck->setChecked(o.Contains(ofnoExt));
    FolderComboBox->setEditText(Info.OtherFileName_Dir);
    FileNameComboBox->setEditText(Info.OtherFileName_FileName);
    ForwardComboBox->setEditText(Info.OtherFileName_ForwardStr);
    BackWardComboBox->setEditText(Info.OtherFileName_BackwardStr);
    // The default goes into the record before the box is filled, so both hold the same letter.
    if (Info.OtherFileName_AlphabetStr.isEmpty()) Info.OtherFileName_AlphabetStr = QStringLiteral("A");
    AlphabetComboBox->setEditText(Info.OtherFileName_AlphabetStr);
    if (Info.OtherFileName_NumberStr.isEmpty()) Info.OtherFileName_NumberStr = QStringLiteral("0");
    NumberEdit->setText(Info.OtherFileName_NumberStr);
    bool ok = false;
    const qlonglong n = Info.OtherFileName_NumberStr.toLongLong(&ok);
    // The count must be a whole number from 0 to kNumberMax: "25" gives 25, while "1000000000" is
    // one too many and gives 0, as does text that does not parse or overflows.
    NumberUpDown->SetCount(ok && n >= 0 && n <= kNumberMax ? n : 0);
    ExtComboBox->setEditText(Info.OtherFileName_ExtStr);
}

void TOtherFileNameOptionForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    // The setup runs on the first showing only; a later show event of the same form would
    // otherwise overwrite the user's edits with the record.
    if (Opened) return;
    ReportErrors(kUnit, "FormShow", this, [&] {
        TempCaption = OtherFileNameOptionCaption(OptionType);
        setWindowTitle(GetCaption(TempCaption));
        SetSelfRegPath(OtherFileNameOptionKeyName(OptionType));
        // For this type the option stays off and cannot be ticked, so OK never includes ofnoDefine
        // in its record.
        if (OptionType == ofnoTextProcessing_Select) {
            DefineCheck->setChecked(false);
            DefineCheck->setEnabled(false);
        }
        if (TOtherFileNameOptionHost* host = OtherFileNameOptionHost())
            if (TOtherFileName_Infos* info = host->OwnerRecord(OptionType)) {
                ShowRecord(*info);
                // ShowRecord may just have ticked the box from the record, and disabling it does
                // not untick it, hence the second clearing.
                if (OptionType == ofnoTextProcessing_Select) DefineCheck->setChecked(false);
            }
        RegisRead();
        // The opener's window is held in a QPointer, so one already destroyed reads as null and
        // the main form takes its place.
        StandardForm = TempStandardForm_OtherFileNameOption ? TempStandardForm_OtherFileNameOption.data()
                                                            : MirezaDatas().MainForm.data();
        // Copied into the form because done needs it at closing time, when another opener may have
        // changed the global.
        OtherFileNameOptionShowType = TempOtherFileNameOptionShowType;
        const QString name = OtherFileNameOptionShowTypeName(OtherFileNameOptionShowType);
        if (name.isEmpty())
            CenterOnDialogParentOnce();
        else
            RegisRead_Pos_Size(name);
    });
    Opened = true;
    OKBtn->setFocus();
}

bool TOtherFileNameOptionForm::event(QEvent* Event) {
    // The title is rebuilt from TempCaption on each activation; the event still goes on to the
    // base class.
    if (Event->type() == QEvent::WindowActivate) setWindowTitle(GetCaption(TempCaption));
    return TDlgForm::event(Event);
}

void TOtherFileNameOptionForm::keyPressEvent(QKeyEvent* Event) {
    // Only a bare F1 opens the help; with a modifier it goes to the base class like any other key.
    if (Event->key() == Qt::Key_F1 && Event->modifiers() == Qt::NoModifier) {
        DoShowHelp(kHelp);
        return;
    }
    TDlgForm::keyPressEvent(Event);
}

void TOtherFileNameOptionForm::contextMenuEvent(QContextMenuEvent* Event) {
    PopupMenu1->popup(Event->globalPos());
    Event->accept();
}

// ---- stored settings and placement

void TOtherFileNameOptionForm::RegisRead() {
    // Does nothing without a registry or before SetSelfRegPath has supplied a path, which is why
    // showEvent sets the path first.
    if (TRegistry* reg = AppRegistry(); reg && !SelfRegPath_Common.isEmpty()) {
        reg->OpenKey(SelfRegPath_Common, true);
        reg->CloseKey();
    }
}

void TOtherFileNameOptionForm::RegisWrite() { RegisRead(); }

void TOtherFileNameOptionForm::RegisRead_Pos_Size(const QString& Name) {
    ReadPosSize(Name, kDefaultWidth, kDefaultHeight, true, false);
}

void TOtherFileNameOptionForm::RegisWrite_Pos_Size(const QString& Name) { WritePosSize(Name); }

// ---- buttons

void TOtherFileNameOptionForm::OKBtnClick() {
    ReportErrors(kUnit, "OKBtnClick", this, [&] {
        // Done before the histories are updated, so that the history and the record both receive
        // "A" rather than an empty letter.
        if (AlphabetComboBox->currentText().isEmpty()) AlphabetComboBox->setEditText(QStringLiteral("A"));
        // File names differ by case here, so every history compares exactly.
        for (QComboBox* b : Boxes())
            SetTextComboBox(b, true);
        // Set whether or not a record is found below, so it reports the OK, not a successful
        // write.
        OtherFileNameOptionResult = true;
        TOtherFileNameOptionHost* host = OtherFileNameOptionHost();
        // Fetched anew instead of being kept from showEvent, because the owning dialog, and its
        // record with it, may have gone since.
        if (TOtherFileName_Infos* info = host ? host->OwnerRecord(OptionType) : nullptr) {
            TOtherFileName_Options o;
            const struct {
                QCheckBox* Check;
                TOtherFileName_Option Member;
            } bits[] = {{DefineCheck, ofnoDefine},     {FolderCheck, ofnoDir},       {FileNameCheck, ofnoFileName},
                        {ForwardCheck, ofnoForward},   {BackwardCheck, ofnoBackward}, {AlphabetCheck, ofnoAlphabet},
                        {NumberCheck, ofnoNumber},     {ExtCheck, ofnoExt}};
            // The set starts empty and replaces the old one, so unticked options drop out: with
            // only the folder and extension boxes ticked it becomes ofnoDir and ofnoExt. The texts
            // below are stored even when their box is unticked.
            for (const auto& b : bits)
                if (b.Check->isChecked()) o.Include(b.Member);
            info->OtherFileName_Option = o;
            info->OtherFileName_Dir = FolderComboBox->currentText();
            info->OtherFileName_FileName = FileNameComboBox->currentText();
            info->OtherFileName_ForwardStr = ForwardComboBox->currentText();
            info->OtherFileName_BackwardStr = BackWardComboBox->currentText();
            info->OtherFileName_AlphabetStr = AlphabetComboBox->currentText();
            // Taken as text, not from the counter, so leading zeros such as "007" are kept.
            info->OtherFileName_NumberStr = NumberEdit->text();
            info->OtherFileName_ExtStr = ExtComboBox->currentText();
        }
        // Closes through done, which writes the histories to disk; the updates above therefore
        // have to come first.
        accept();
    });
}

// The base class is named explicitly because reject below calls this method; a plain reject() here
// would recurse without end.
void TOtherFileNameOptionForm::CancelBtnClick() { TDlgForm::reject(); }

void TOtherFileNameOptionForm::reject() { CancelBtnClick(); }

void TOtherFileNameOptionForm::done(int Result) {
    // Runs for every Result. The placement is written only under a known show type and while the
    // reference window still exists.
    ReportErrors(kUnit, "FormClose", this, [&] {
        SaveTextComboBoxes();
        RegisWrite();
        const QString name = OtherFileNameOptionShowTypeName(OtherFileNameOptionShowType);
        if (!name.isEmpty() && StandardForm) RegisWrite_Pos_Size(name);
    });
    TDlgForm::done(Result);
}

void TOtherFileNameOptionForm::FolderBtnClick() {
    ReportErrors(kUnit, "FolderBtnClick", this, [&] {
        TOtherFileNameOptionHost* host = OtherFileNameOptionHost();
        // Passed in as the current text and overwritten by the chooser; without a host or a choice
        // the box is left alone.
        QString dir = FolderComboBox->currentText();
        if (!host ||
            !host->GetFolder(dir, QStringLiteral("出力ファイルのフォルダを指定してください"),
                             QStringLiteral("OtherFileNameOption"), this))
            return;
        // The folder text ends in exactly one added slash where none was: "/data/out" becomes
        // "/data/out/", and "/" stays as it is.
        if (!dir.endsWith(u'/')) dir += u'/';
        SetComboBoxText(FolderComboBox, dir, true);
        FolderComboBox->setEditText(dir);
    });
}

void TOtherFileNameOptionForm::ListEditBtnClick(uint8_t AType, QPushButton* Button, QComboBox* Box) {
    ReportErrors(kUnit, "ListEditBtnClick", this, [&] {
        if (TOtherFileNameOptionHost* host = OtherFileNameOptionHost()) host->ShowListEditForm(AType, Button, this);
        // Stores this one history at once, without waiting for done to save all six.
        StoreHistory(Box);
    });
}
