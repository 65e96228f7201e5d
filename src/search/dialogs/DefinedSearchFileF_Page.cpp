// The page "検索ファイル指定" of the defined search file dialog: the F and M sub-pages that build one
// entry, the checks before it is added, inserted or changed, the character-code choice, the copy of
// the current row into the page, and the histories of the page's boxes.
#include "DefinedSearchFileF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidgetItem>

#include "documents/FileViewerF.h"
#include "fileio/File_OpenF.h"
#include "foundation/CommonOptionDatas.h"
#include "foundation/M_CharCodes.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_ComboBoxCtrls.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_StdUtils.h"
#include "foundation/Mireza_Notices.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "shell/EditorMainF.h"
#include "shell/Mireza_FolderPicks.h"
#include "shell/Mireza_SmallDialogs.h"

namespace {

constexpr const char* kUnit = "DefinedSearchFileF";
// The list types of the page's history editors.
constexpr uint8_t ltSearchDirName_F = 28, ltSearchFileName_F = 29, ltSearchDirName_M = 30, ltSearchFileMask = 31,
                  ltExtractFileMask = 34;

template <class T> T* Named(T* W, const char* Name) {
    W->setObjectName(QString::fromUtf8(Name));
    return W;
}

QPushButton* Button(QWidget* Parent, const char* Name, const QString& Caption, int X, int Y, int W, int H = 24) {
    auto* b = Named(new QPushButton(Caption, Parent), Name);
    b->setAutoDefault(false);
    b->setGeometry(X, Y, W, H);
    return b;
}

TM_ComboBox* HistoryBox(QWidget* Parent, const char* Name, const QString& Caption, int X, int Y, int W) {
    auto* label = new QLabel(Caption, Parent);
    label->setGeometry(X, Y + 2, 90, 20);
    auto* box = Named(new TM_ComboBox(Parent), Name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setGeometry(X + 92, Y, W, 22);
    label->setBuddy(box);
    return box;
}

QString History(const char* Name) { return GetComboBoxListDir() + QString::fromLatin1(Name); }

} // namespace

void TDefinedSearchFileForm::BuildPage() {
    FileInfoPageControl = Named(new QTabWidget(this), "FileInfoPageControl");
    auto* page = Named(new QWidget(), "TabSheet1");
    FileInfoPageControl->addTab(page, QStringLiteral("検索ファイル指定"));
    FileInfoPageControl1 = Named(new QTabWidget(page), "FileInfoPageControl1");
    FileInfoPageControl1->setGeometry(4, 4, 640, 170);

    // The F sub-page.
    TabSheet1_1 = Named(new QWidget(), "TabSheet1_1");
    FileInfoPageControl1->addTab(TabSheet1_1, QStringLiteral("F → ファイル"));
    QWidget* f = TabSheet1_1;
    DirName_F_ComboBox = HistoryBox(f, "DirName_F_ComboBox", QStringLiteral("フォルダ名(&R) "), 4, 6, 380);
    DirName_F_ListEditBtn = Button(f, "DirName_F_ListEditBtn", QStringLiteral("…"), 480, 5, 24);
    FileName_F_ComboBox = HistoryBox(f, "FileName_F_ComboBox", QStringLiteral("ファイル名(&F) "), 4, 34, 380);
    FileName_F_ListEditBtn = Button(f, "FileName_F_ListEditBtn", QStringLiteral("…"), 480, 33, 24);
    auto* codeLabel = new QLabel(QStringLiteral("文字コード"), f);
    codeLabel->setGeometry(4, 64, 90, 20);
    CharCodeComboBox = Named(new QComboBox(f), "CharCodeComboBox");
    CharCodeComboBox->addItems({QStringLiteral("自動判別"), QStringLiteral("Shift_JIS"), QStringLiteral("JIS"),
                                QStringLiteral("EUC-JP"), QStringLiteral("UTF-16LE"), QStringLiteral("UTF-16LE（BOM）"),
                                QStringLiteral("UTF-16BE"), QStringLiteral("UTF-16BE（BOM）"), QStringLiteral("UTF-8"),
                                QStringLiteral("UTF-8（BOM）"), QStringLiteral("UTF-7")});
    CharCodeComboBox->setGeometry(96, 62, 200, 22);
    Refer_F_Btn = Button(f, "Refer_F_Btn", QStringLiteral("参 照(&O)"), 510, 5, 80);
    GetCharCodeBtn = Button(f, "GetCharCodeBtn", QStringLiteral("文字コード判別(&H)"), 300, 61, 130);
    ViewFile_F_Btn = Button(f, "ViewFile_F_Btn", QStringLiteral("ファイルを見る(&J)"), 434, 61, 120);
    ViewFolder_F_Btn = Button(f, "ViewFolder_F_Btn", QStringLiteral("フォルダを見る(&K)"), 510, 33, 120);
    RefFolderCheck = Named(new QCheckBox(QStringLiteral("フォルダ指定く(&P)"), f), "RefFolderCheck");
    RefFolderCheck->setGeometry(4, 92, 150, 20);
    ModifySelectCharCodeBtn = Button(f, "ModifySelectCharCodeBtn", QStringLiteral("文字コード修正(&L)"), 160, 90, 130);
    Add_F_Btn = Button(f, "Add_F_Btn", QStringLiteral("追加(&T)"), 4, 118, 70);
    Insert_F_Btn = Button(f, "Insert_F_Btn", QStringLiteral("挿入(&Y)"), 78, 118, 70);
    Change_F_Btn = Button(f, "Change_F_Btn", QStringLiteral("変更(&U)"), 152, 118, 70);
    SetCurrentItem_F_Btn = Button(f, "SetCurrentItem_F_Btn", QStringLiteral("設定(&I)"), 226, 118, 70);

    // The M sub-page.
    TabSheet1_2 = Named(new QWidget(), "TabSheet1_2");
    FileInfoPageControl1->addTab(TabSheet1_2, QStringLiteral("M → ファイルマスク"));
    QWidget* m = TabSheet1_2;
    DirName_M_ComboBox = HistoryBox(m, "DirName_M_ComboBox", QStringLiteral("フォルダ名(&R) "), 4, 6, 380);
    DirName_M_ListEditBtn = Button(m, "DirName_M_ListEditBtn", QStringLiteral("…"), 480, 5, 24);
    Refer_M_Btn = Button(m, "Refer_M_Btn", QStringLiteral("参 照(&O)"), 510, 5, 80);
    SubDirCheck = Named(new QCheckBox(QStringLiteral("サブフォルダも検索する(&H)"), m), "SubDirCheck");
    SubDirCheck->setGeometry(4, 32, 200, 20);
    SubDirCheck->setChecked(true);
    auto* wffLabel = new QLabel(QStringLiteral("ワークファイルフォルダ(&J)"), m);
    wffLabel->setGeometry(210, 32, 150, 20);
    WFFComboBox = Named(new QComboBox(m), "WFFComboBox");
    WFFComboBox->addItems(
        {QStringLiteral("外部ファイル"), QStringLiteral("ワークファイルフォルダ"), QStringLiteral("検索しない")});
    WFFComboBox->setGeometry(362, 30, 160, 22);
    wffLabel->setBuddy(WFFComboBox);
    FileMaskComboBox = HistoryBox(m, "FileMaskComboBox", QStringLiteral("検索(&F) "), 4, 60, 380);
    FileMaskComboBox->setEditText(QStringLiteral("*.*"));
    FileMaskListEditBtn = Button(m, "FileMaskListEditBtn", QStringLiteral("…"), 480, 59, 24);
    FileMask_ExtractComboBox = HistoryBox(m, "FileMask_ExtractComboBox", QStringLiteral("除外(&G) "), 4, 88, 380);
    FileMask_ExtractListEditBtn = Button(m, "FileMask_ExtractListEditBtn", QStringLiteral("…"), 480, 87, 24);
    ViewFoler_M_Btn = Button(m, "ViewFoler_M_Btn", QStringLiteral("フォルダを見る(&P)"), 510, 33, 120);
    Add_M_Btn = Button(m, "Add_M_Btn", QStringLiteral("追加(&T)"), 4, 118, 70);
    Insert_M_Btn = Button(m, "Insert_M_Btn", QStringLiteral("挿入(&Y)"), 78, 118, 70);
    Change_M_Btn = Button(m, "Change_M_Btn", QStringLiteral("変更(&U)"), 152, 118, 70);
    SetCurrentItem_M_Btn = Button(m, "SetCurrentItem_M_Btn", QStringLiteral("設定(&I)"), 226, 118, 70);

    // Below the sub-pages.
    DoSearchRadioGroup = Named(new QGroupBox(QStringLiteral(" 検索(&S) "), page), "DoSearchRadioGroup");
    DoSearchRadioGroup->setGeometry(650, 4, 150, 70);
    DoSearchRadio0 = Named(new QRadioButton(QStringLiteral("○  →  する"), DoSearchRadioGroup), "DoSearchRadio0");
    DoSearchRadio0->setGeometry(10, 20, 130, 20);
    DoSearchRadio0->setChecked(true);
    DoSearchRadio1 = Named(new QRadioButton(QStringLiteral("×  →  しない"), DoSearchRadioGroup), "DoSearchRadio1");
    DoSearchRadio1->setGeometry(10, 44, 130, 20);
    SetCurrentItemBtn = Button(page, "SetCurrentItemBtn", QStringLiteral("現在行設定(&D)  →"), 650, 80, 150);
    ClearListBtn = Button(page, "ClearListBtn", QStringLiteral("リストクリア(&A)"), 650, 108, 150);
    DoSearchOnBtn = Button(page, "DoSearchOnBtn", QStringLiteral("○"), 650, 136, 36);
    DoSearchOnBtn->setToolTip(QStringLiteral("検索○"));
    DoSearchOffBtn = Button(page, "DoSearchOffBtn", QStringLiteral("×"), 690, 136, 36);
    DoSearchOffBtn->setToolTip(QStringLiteral("検索×"));
    Help_1_Btn = Button(page, "Help_1_Btn", QStringLiteral("?"), 730, 136, 26);
    auto* loadBtn = Button(page, "LoadBtn", QStringLiteral("読込(&W)"), 810, 4, 80);
    auto* saveBtn = Button(page, "SaveBtn", QStringLiteral("保存(&E)"), 810, 32, 80);

    for (QPushButton* b : {Add_F_Btn, Add_M_Btn})
        connect(b, &QPushButton::clicked, this, [this] { Exec(0); });
    for (QPushButton* b : {Insert_F_Btn, Insert_M_Btn})
        connect(b, &QPushButton::clicked, this, [this] { Exec(1); });
    for (QPushButton* b : {Change_F_Btn, Change_M_Btn})
        connect(b, &QPushButton::clicked, this, [this] { Exec(2); });
    for (QPushButton* b : {SetCurrentItem_F_Btn, SetCurrentItem_M_Btn, SetCurrentItemBtn})
        connect(b, &QPushButton::clicked, this, [this] { CurrentItem_To_FileInfoPageControl(); });
    connect(Refer_F_Btn, &QPushButton::clicked, this, [this] { ShowOpenDialog(); });
    connect(Refer_M_Btn, &QPushButton::clicked, this, [this] { Refer_M_BtnClick(); });
    connect(GetCharCodeBtn, &QPushButton::clicked, this, [this] { CalcCharCode(true); });
    connect(ViewFile_F_Btn, &QPushButton::clicked, this, [this] { ViewFile_F_BtnClick(); });
    connect(ViewFolder_F_Btn, &QPushButton::clicked, this, [this] {
        if (TEditorMainForm* main = EditorMainForm()) main->ViewFolder(DirName_F_ComboBox->currentText());
    });
    connect(ViewFoler_M_Btn, &QPushButton::clicked, this, [this] {
        if (TEditorMainForm* main = EditorMainForm()) main->ViewFolder(DirName_M_ComboBox->currentText());
    });
    connect(ModifySelectCharCodeBtn, &QPushButton::clicked, this, [this] { ModifySelectCharCode(); });
    connect(CharCodeComboBox, QOverload<int>::of(&QComboBox::activated), this,
            [this](int i) { CharCodeComboBoxSelect(i); });
    connect(ClearListBtn, &QPushButton::clicked, this, [this] { ClearList(); });
    connect(DoSearchOnBtn, &QPushButton::clicked, this, [this] { SetDoSearchA(QStringLiteral("○")); });
    connect(DoSearchOffBtn, &QPushButton::clicked, this, [this] { SetDoSearchA(QStringLiteral("×")); });
    connect(Help_1_Btn, &QPushButton::clicked, this, [] { DoShowHelp(60406520); });
    connect(loadBtn, &QPushButton::clicked, this, [this] { LoadFileInfo(); });
    connect(saveBtn, &QPushButton::clicked, this, [this] { SaveFileInfo(); });
    connect(DirName_F_ListEditBtn, &QPushButton::clicked, this,
            [this] { EditHistory(DirName_F_ComboBox, ltSearchDirName_F, History("DSF_DirName_F_ComboBox.cbl"), true); });
    connect(FileName_F_ListEditBtn, &QPushButton::clicked, this, [this] {
        EditHistory(FileName_F_ComboBox, ltSearchFileName_F, History("DSF_FileName_F_ComboBox.cbl"), true);
    });
    connect(DirName_M_ListEditBtn, &QPushButton::clicked, this,
            [this] { EditHistory(DirName_M_ComboBox, ltSearchDirName_M, History("DSF_DirName_M_ComboBox.cbl"), false); });
    connect(FileMaskListEditBtn, &QPushButton::clicked, this,
            [this] { EditHistory(FileMaskComboBox, ltSearchFileMask, History("DSF_FileMaskComboBox.cbl"), false); });
    connect(FileMask_ExtractListEditBtn, &QPushButton::clicked, this, [this] {
        EditHistory(FileMask_ExtractComboBox, ltExtractFileMask, History("DSF_FileMask_ExtractComboBox.cbl"), false);
    });
    for (TM_ComboBox* box : {DirName_F_ComboBox, FileName_F_ComboBox}) {
        box->installEventFilter(this);
        if (box->lineEdit()) box->lineEdit()->installEventFilter(this);
        // Picking an item from the drop-down list re-reads the file's code.
        connect(box, QOverload<int>::of(&QComboBox::activated), this, [this] { SetFileNameInfo(); });
    }
}

void TDefinedSearchFileForm::LoadHistories() {
    ReportErrors(kUnit, "LoadHistories", this, [&] {
        LoadTextComboBox(DirName_F_ComboBox, History("DSF_DirName_F_ComboBox.cbl"));
        LoadTextComboBox(FileName_F_ComboBox, History("DSF_FileName_F_ComboBox.cbl"));
        LoadTextComboBox(DirName_M_ComboBox, History("DSF_DirName_M_ComboBox.cbl"));
        LoadTextComboBox(FileMaskComboBox, History("DSF_FileMaskComboBox.cbl"));
        if (FileMaskComboBox->count() == 0) FileMaskComboBox->addItem(QStringLiteral("*.*"));
        FileMaskComboBox->setCurrentIndex(0);
        LoadTextComboBox(FileMask_ExtractComboBox, History("DSF_FileMask_ExtractComboBox.cbl"));
    });
}

void TDefinedSearchFileForm::SaveHistories() {
    ReportErrors(kUnit, "SaveHistories", this, [&] {
        SaveTextComboBox(DirName_F_ComboBox, History("DSF_DirName_F_ComboBox.cbl"));
        SaveTextComboBox(FileName_F_ComboBox, History("DSF_FileName_F_ComboBox.cbl"));
        SaveTextComboBox(DirName_M_ComboBox, History("DSF_DirName_M_ComboBox.cbl"));
        SaveTextComboBox(FileMaskComboBox, History("DSF_FileMaskComboBox.cbl"));
        SaveTextComboBox(FileMask_ExtractComboBox, History("DSF_FileMask_ExtractComboBox.cbl"));
    });
}

void TDefinedSearchFileForm::EditHistory(TM_ComboBox* ComboBox, uint8_t AListType, const QString& AFileName,
                                         bool ReadCode) {
    TEditorMainForm* main = EditorMainForm();
    if (!main) return;
    const QString before = ComboBox->currentText();
    main->ShowListEditForm(AListType, ComboBox, this);
    ReportErrors(kUnit, "EditHistory", this, [&] { SaveTextComboBox(ComboBox, AFileName); });
    if (ReadCode && ComboBox->currentText() != before) SetFileNameInfo();
}

void TDefinedSearchFileForm::Refuse(const QString& Text, QWidget* Control) {
    MessageDlgCenterPos(Text, mtInformation, mbOKOnly, mbOK, this);
    if (Control) Control->setFocus();
}

QString TDefinedSearchFileForm::Get_dsOption() const {
    QString option = QStringLiteral("10");
    if (!SubDirCheck->isChecked()) option[0] = u'0';
    if (WFFComboBox->currentIndex() == 1) option[1] = u'1';
    else if (WFFComboBox->currentIndex() == 2) option[1] = u'2';
    return option;
}

void TDefinedSearchFileForm::Exec(uint8_t AType) {
    ReportErrors(kUnit, "Exec", this, [&] {
        const bool mask = FileInfoPageControl1->currentWidget() == TabSheet1_2;
        TM_ComboBox* dirBox = mask ? DirName_M_ComboBox : DirName_F_ComboBox;
        const QString dir = dirBox->currentText();
        // 1. and 2.
        if (dir.isEmpty()) return Refuse(QStringLiteral("「フォルダ名」が設定されていません。"), dirBox);
        if (!QFileInfo(dir).isDir()) return Refuse(dir + QStringLiteral("\r\nこのフォルダは存在しません。"), dirBox);
        // 3. and 4.
        QString key, shownKey;
        QWidget* keyBox = mask ? static_cast<QWidget*>(DirName_M_ComboBox) : FileName_F_ComboBox;
        if (mask) {
            if (FileMaskComboBox->currentText().isEmpty())
                return Refuse(QStringLiteral("「ファイルマスク」が設定されていません。"), FileMaskComboBox);
            key = DS_DirName(dir);
            shownKey = key;
        } else {
            if (FileName_F_ComboBox->currentText().isEmpty())
                return Refuse(QStringLiteral("「ファイル名」が設定されていません。"), FileName_F_ComboBox);
            key = DS_DirName(dir) + FileName_F_ComboBox->currentText();
            shownKey = GetMsg_Dir_FileName(key);
            if (!QFileInfo(key).isFile())
                return Refuse(shownKey + QStringLiteral("\r\nは外部ファイルが存在しません。"), FileName_F_ComboBox);
        }
        // 5.
        const int32_t found = Rows.GetDefinedSearchFileListViewIndex(key);
        if (found >= 0 && (AType != 2 || found != DefinedSearchFileListView->ItemIndex())) {
            QString number;
            ThousandFormat(found + 1, number);
            return Refuse(shownKey + QStringLiteral("\r\nは既に「指定ファイルリスト」の ") + number +
                              QStringLiteral(" 行目に設定されています。"),
                          keyBox);
        }
        // 6.
        TDefinedSearchFileInfo entry;
        entry.dsDoSearch = DoSearchRadio1->isChecked() ? QStringLiteral("×") : QStringLiteral("○");
        entry.dsDir = dir;
        if (mask) {
            SetTextComboBox(DirName_M_ComboBox, false);
            SetTextComboBox(FileMaskComboBox, false);
            SetTextComboBox(FileMask_ExtractComboBox, false);
            entry.dsIsFile = QStringLiteral("M");
            const bool on = entry.dsDoSearch == QStringLiteral("○");
            entry.dsFileName = on ? FileMaskComboBox->currentText() : QStringLiteral("*.*");
            entry.dsExtractFileMask = on ? FileMask_ExtractComboBox->currentText() : QString();
            entry.dsCC_No = QStringLiteral("0");
            entry.dsOption = Get_dsOption();
        } else {
            SetTextComboBox(DirName_F_ComboBox, false);
            SetTextComboBox(FileName_F_ComboBox, false);
            entry.dsIsFile = QStringLiteral("F");
            entry.dsFileName = FileName_F_ComboBox->currentText();
            entry.dsCC_No = QString::number(int(GetUseCharCode()) & 0x7F);
            entry.dsOption = QStringLiteral("00");
        }
        // 7.
        if (AType == 2) Rows.ChangeSearchFileInfo(entry);
        else Rows.AddSearchFileInfo(AType == 0, true, entry);
    });
}

// ---------------------------------------------------------------- character codes

bool TDefinedSearchFileForm::Msg_FileName(bool AShowMessages) {
    const QString dir = DirName_F_ComboBox->currentText(), name = FileName_F_ComboBox->currentText();
    QString text;
    if (dir.isEmpty()) text = QStringLiteral("フォルダ名が指定されていません。");
    else if (name.isEmpty()) text = QStringLiteral("ファイル名が指定されていません。");
    else if (!QFileInfo(DS_DirName(dir) + name).isFile())
        text = GetMsg_Dir_FileName(DS_DirName(dir) + name) + QStringLiteral("\r\nは外部ファイルが存在しません。");
    else return true;
    if (AShowMessages) MessageDlgCenterPos(text, mtInformation, mbOKOnly, mbOK, this);
    return false;
}

bool TDefinedSearchFileForm::CalcCharCode(bool AShowMessages) {
    bool found = false;
    ReportErrors(kUnit, "CalcCharCode", this, [&] {
        if (!Msg_FileName(AShowMessages)) return;
        TCharacterCodeType code = ccNone;
        const QString path = DS_DirName(DirName_F_ComboBox->currentText()) + FileName_F_ComboBox->currentText();
        if (AShowMessages) {
            if (!GetCharCode(path, code, this)) return;
        } else {
            code = GetFileCharCode(path);
            if (code == ccNone || code == ccBinary) return;
        }
        AutoCharCode = code;
        QString name;
        GetCharCodeName(code, false, name);
        CharCodeComboBox->setItemText(0, QStringLiteral("自動 → ") + name);
        const bool keepAuto = InitItemIndex <= 0 || GetCharCodeFromIndex(InitItemIndex, true) == code;
        CharCodeComboBox->setCurrentIndex(keepAuto ? 0 : InitItemIndex);
        InitItemIndex = 0;
        found = true;
    });
    return found;
}

void TDefinedSearchFileForm::SetCharCodeInit() {
    if (CharCodeComboBox->currentIndex() != 0) return;
    AutoCharCode = ccNone;
    if (!CalcCharCode(false)) {
        CharCodeComboBox->setItemText(0, QStringLiteral("自動判別"));
        CharCodeComboBox->setCurrentIndex(0);
    }
}

void TDefinedSearchFileForm::SetCharCode(const QString& AFileName) {
    TCharacterCodeType code = ccNone;
    if (!GetCharCode(AFileName, code, this)) return;
    AutoCharCode = code;
    QString name;
    GetCharCodeName(code, false, name);
    CharCodeComboBox->setItemText(0, QStringLiteral("自動 → ") + name);
    CharCodeComboBox->setCurrentIndex(0);
}

void TDefinedSearchFileForm::CharCodeComboBoxSelect(int AIndex) {
    AutoCharCode = AIndex == 0 ? ccAuto : GetCharCodeFromIndex(AIndex, true);
}

TCharacterCodeType TDefinedSearchFileForm::GetUseCharCode() {
    const int index = CharCodeComboBox->currentIndex();
    if (index > 0) return GetCharCodeFromIndex(index, true);
    if (UseVirtualFileName) return ccAuto;
    if (AutoCharCode != ccNone) return AutoCharCode;
    const QString path = DS_DirName(DirName_F_ComboBox->currentText()) + FileName_F_ComboBox->currentText();
    TCharacterCodeType code = ccNone;
    if (!GetCharCode(path, code, this)) return ccNone;
    return code;
}

void TDefinedSearchFileForm::SetFileNameInfo() {
    const QString dir = DirName_F_ComboBox->currentText();
    if (dir.isEmpty() || !QFileInfo(dir).isDir()) return;
    QString path = DS_DirName(dir) + QFileInfo(FileName_F_ComboBox->currentText()).fileName();
    QString target;
    FileName_CheckLink(path, target);
    if (!target.isEmpty()) path = target;
    if (QFileInfo(path).isFile() && CanOpenFile_Msg(path, false, this)) SetCharCode(path);
}

void TDefinedSearchFileForm::ModifySelectCharCode() {
    ReportErrors(kUnit, "ModifySelectCharCode", this, [&] {
        std::vector<QTreeWidgetItem*> rows;
        for (QTreeWidgetItem* row : DefinedSearchFileListView->selectedItems())
            if (Rows.Column(row, 2) == QStringLiteral("F")) rows.push_back(row);
        if (rows.empty()) return;
        const TCharacterCodeType preset = TCharacterCodeType(Rows.Column(rows.front(), 10).toInt());
        const TCharacterCodeType code = SelectCharCode(preset, this);
        if (code == ccNone) return;
        QString name;
        GetCharCodeName(code, false, name);
        for (QTreeWidgetItem* row : rows) {
            Rows.SetColumn(row, 6, name);
            Rows.SetColumn(row, 10, QString::number(int(code)));
        }
    });
}

void TDefinedSearchFileForm::CurrentItem_To_FileInfoPageControl() {
    if (!PageShowing()) ShowBtnClick();
    ReportErrors(kUnit, "SetDefinedSearchFileInfo", this, [&] {
        TM_ListView* v = DefinedSearchFileListView;
        const QTreeWidgetItem* row = v->Item(v->ItemIndex());
        if (!row) return;
        DoSearchRadio0->setChecked(true);
        if (Rows.Column(row, 1) == QStringLiteral("×")) DoSearchRadio1->setChecked(true);
        if (Rows.Column(row, 2) == QStringLiteral("M")) {
            FileInfoPageControl1->setCurrentWidget(TabSheet1_2);
            DirName_M_ComboBox->setEditText(Rows.Column(row, 4));
            FileMaskComboBox->setEditText(Rows.Column(row, 3));
            FileMask_ExtractComboBox->setEditText(Rows.Column(row, 6));
            bool subDir = true;
            uint8_t wff = 0;
            GetFileMaskOption(Rows.Column(row, 5), subDir, wff);
            SubDirCheck->setChecked(subDir);
            WFFComboBox->setCurrentIndex(wff);
            return;
        }
        FileInfoPageControl1->setCurrentWidget(TabSheet1_1);
        DirName_F_ComboBox->setEditText(Rows.Column(row, 4));
        FileName_F_ComboBox->setEditText(Rows.Column(row, 3));
        InitItemIndex = GetCharCodeIndex(TCharacterCodeType(Rows.Column(row, 10).toInt()), true);
        CalcCharCode(false);
    });
}

// ---------------------------------------------------------------- pickers and viewers

void TDefinedSearchFileForm::ShowOpenDialog() {
    ReportErrors(kUnit, "Refer_F_BtnClick", this, [&] {
        const QString regName = QStringLiteral("SearchFileInfoSet\\");
        QString dir, ext, filter;
        int32_t filterIndex = 1;
        ReadReg_Dialog(regName, dir, ext, filter, filterIndex);
        TEditorMainForm* main = EditorMainForm();
        if (RefFolderCheck->isChecked() && main) main->Set_OpenDir(dir);
        if (dir.isEmpty() || !QFileInfo(dir).isDir()) dir = GetAppDataDir();
        if (ext.isEmpty()) ext = QStringLiteral(".txt");
        // The file types of the open dialog, the one chosen last selected.
        const QString filters = CommonOptionDatas().OpenFileTypeFilter;
        const QStringList entries = FileDialogFilters(filters, true);
        int32_t index = IndexOfFilter(filters, filter);
        if (index <= 0) index = 1;
        QFileDialog dlg(this, GetCaption(QStringLiteral("検索パス名を選択してください")), dir);
        dlg.setObjectName(QStringLiteral("OpenDialog"));
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
        dlg.setOption(QFileDialog::DontUseNativeDialog, true);
        if (!entries.isEmpty()) {
            dlg.setNameFilters(entries);
            dlg.selectNameFilter(entries.value(index - 1));
        }
        dlg.selectFile(QStringLiteral("*") + ext);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
        QString chosen = dlg.selectedFiles().first();
        if (const int32_t picked = int32_t(entries.indexOf(dlg.selectedNameFilter())) + 1; picked > 0) {
            filterIndex = picked;
            GetFilterFromFilterIndex(filters, picked, filter);
        }
        QString target;
        FileName_CheckLink(chosen, target);
        if (!target.isEmpty()) chosen = target;
        if (!CanOpenFile_Msg(chosen, false, this)) return;
        const QFileInfo info(chosen);
        WriteReg_Dialog(regName, info.absolutePath(), info.suffix().isEmpty() ? ext : u'.' + info.suffix(), filter,
                        filterIndex);
        if (main) main->RegisWrite_OpenDir(chosen);
        DirName_F_ComboBox->setEditText(DS_DirName(info.absolutePath()));
        FileName_F_ComboBox->setEditText(info.fileName());
        SetCharCode(chosen);
    });
}

void TDefinedSearchFileForm::Refer_M_BtnClick() {
    ReportErrors(kUnit, "Refer_M_BtnClick", this, [&] {
        QString dir = DirName_M_ComboBox->currentText();
        if (!GetFolder(dir, QStringLiteral("検索フォルダを指定してください"), QStringLiteral("DefinedSearchFile"), this))
            return;
        DirName_M_ComboBox->setEditText(DS_DirName(dir));
    });
}

void TDefinedSearchFileForm::ViewFile_F_BtnClick() {
    if (!Msg_FileName(true)) {
        FileName_F_ComboBox->setFocus();
        return;
    }
    QString line;
    TempViewFileType() = vfDefinedSearchFile_F;
    ViewFile(DS_DirName(DirName_F_ComboBox->currentText()) + FileName_F_ComboBox->currentText(), GetUseCharCode(), -1,
             1, 3, 0, this, line);
    TempViewFileType() = vfNone;
}
