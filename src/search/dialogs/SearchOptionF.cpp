// The search option list windows: reading and writing the list file, the row summaries of option
// files, adding, deleting, dropping files in, and the window's keys and buttons.
#include "SearchOptionF.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/M_MenuCtrls.h"
#include "SaveSearchOptionF.h"
#include "documents/FileViewerF.h"
#include "foundation/ListViewWiring.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_ListView_Ope.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_IniFiles.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_StdUtils.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_UiHelpers.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Registry.h"
#include "search/SearchReplaceOption.h"
#include "shell/EditorMainF_Open.h"
#include "shell/Mireza_Datas.h"
#include "shell/Mireza_SmallDialogs.h"
#include "tools/ListViewLayout.h"
#include "foundation/DataFolderNames.h"

namespace {

constexpr const char* kUnit = "SearchOptionF";
const QString kSection = QStringLiteral("SearchReplaceOption");
const char* const kCaptions[9] = {"No", "A-G", "S/R", "実行日時", "検索文字列", "置換文字列", "S-OPT", "R-OPT", "解析文字数"};
const int kWidths[9] = {35, 40, 40, 150, 200, 200, 100, 100, 100};

// The tags of the keys that are set, joined by "-".
QString Tags(const TM_MemIniFile& Ini, std::initializer_list<std::pair<const char*, const char*>> Keys) {
    QStringList tags;
    for (const auto& [tag, key] : Keys)
        if (Ini.ReadBool(kSection, QString::fromLatin1(key), false)) tags << QString::fromLatin1(tag);
    return tags.join(u'-');
}

} // namespace

TSearchOptionDatas& SearchOptionDatas() {
    static TSearchOptionDatas datas;
    return datas;
}

QString SearchOptionDirectory() {
    return GetAppDataDir() + u'/' + DataFolderNames::AutoSaveOptionDir + u'/';
}

bool CheckSearchOptionFileName(const QString& FileName) {
    const QString name = QFileInfo(FileName).fileName().toUpper();
    if (name.size() != 18 || !name.endsWith(QStringLiteral(".SRO"))) return false;
    if (name[0] < u'A' || name[0] > u'G') return false;
    if (name[1] != u'S' && name[1] != u'R') return false;
    for (int i = 2; i < 14; ++i)
        if (name[i] < u'0' || name[i] > u'9') return false;
    return true;
}

QString SearchOptionWordCell(const QString& Word, bool IsFile) {
    if (IsFile) return QStringLiteral("\"F\"") + Word;
    if (Word.size() <= 53) return Word;
    const int cut = Word[49].isHighSurrogate() ? 49 : 50;
    return Word.left(cut) + QStringLiteral("...");
}

TSearchOptionInfo GetSearchOptionInfoFrom(const QString& FileName, QWidget* Owner) {
    TSearchOptionInfo info;
    const QFileInfo fi(FileName);
    // One read answers the usual case: a readable file that begins with the UTF-16LE mark. Anything
    // else goes through the checks that say what is wrong.
    TM_MemIniFile ini{QString()};
    if (!ReadMarkedOptionFile(FileName, ini)) {
        if (!CanOpenFile_Msg(FileName, IsDoBeep(), Owner) || !IsUTF16LE_BOM(FileName, Owner) || !fi.dir().exists())
            return info;
        ini.Rename(FileName, true);
    }
    const QString name = fi.fileName().toUpper();
    if (name.size() <= 13) return info;
    info.soSearchType = name[0] >= u'A' && name[0] <= u'Z' ? name[0] : QChar(u'A');
    info.soS_R_Type = name[1] == u'S' || name[1] == u'R' ? name[1] : QChar(u'S');
    const QString t = name.mid(2, 12);
    info.soExecTime = QStringLiteral("20") + t.mid(0, 2) + u'-' + t.mid(2, 2) + u'-' + t.mid(4, 2) + u' ' + t.mid(6, 2) +
                      u':' + t.mid(8, 2) + u':' + t.mid(10, 2);
    QString word;
    ini.ReadStringEx(kSection, QStringLiteral("SearchWord"), QString(), word);
    info.soSearchWord = SearchOptionWordCell(word, ini.ReadBool(kSection, QStringLiteral("SearchFileCheck"), false));
    ini.ReadStringEx(kSection, QStringLiteral("ReplaceWord"), QString(), word);
    info.soReplaceWord = SearchOptionWordCell(word, ini.ReadBool(kSection, QStringLiteral("ReplaceFileCheck"), false));
    info.soSearchOption = Tags(ini, {{"RegEx", "Regular_ExpressionCheck"},
                                     {"Char", "CharacterCheck"},
                                     {"Engl", "EnglishCheck"},
                                     {"Word", "WordCheck"},
                                     {"Code", "Replace_SearchCodeCheck"},
                                     {"Accent", "CanDrawSearchedWordCheck"}});
    info.soReplaceOption = Tags(ini, {{"RegEx", "ReplaceRegExpCheck"},
                                      {"Code", "Replace_ReplaceCodeCheck"},
                                      {"Conf", "ReplaceConfirmCheck"},
                                      {"All", "ReplaceAllCheck"},
                                      {"Undo", "ReplaceUndoableCheck"}});
    info.soAnalysis_Num = ini.ReadInteger(kSection, QStringLiteral("DefinedAnalysisCharCount"), 10000);
    return info;
}

// ---------------------------------------------------------------- the window

TSearchOptionForm::TSearchOptionForm(bool All, QWidget* Owner) : TDlgForm(Owner), IsAll(All) {
    setObjectName(All ? QStringLiteral("SearchOptionForm") : QStringLiteral("SearchOptionFormA"));
    TempCaption = QStringLiteral("検索・置換オプション");
    setWindowTitle(TempCaption);
    setModal(false);
    setAcceptDrops(true);
    SetSelfRegPath(QStringLiteral("SearchOption"));

    SearchOptionListView = new TM_ListView(this);
    SearchOptionListView->setObjectName(QStringLiteral("SearchOptionListView"));
    SearchOptionListView->setColumnCount(9);
    SearchOptionListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    SearchOptionListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    SearchOptionListView->setRootIsDecorated(false);
    SearchOptionListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SearchOptionListView->setAcceptDrops(false);
    QStringList headers;
    for (int i = 0; i < 9; ++i) {
        headers << QString::fromUtf8(kCaptions[i]);
        SearchOptionListView->setColumnWidth(i, kWidths[i]);
    }
    SearchOptionListView->setHeaderLabels(headers);
    const TSortItemType kinds[9] = {siInteger, siLS_Str, siLS_Str, siStr, siStr, siStr, siLS_Str, siLS_Str, siInteger};
    for (int i = 0; i < 9; ++i)
        SearchOptionListView->ColumnTypes[size_t(i)] = kinds[i];
    SearchOptionListView->OnKeyDown = [this](TM_ListView*, int& Key, Qt::KeyboardModifiers Shift) {
        ListKeyDown(Key, Shift);
    };
    SearchOptionListView->OnColumnClick = [this](TM_ListView* V, int Column) {
        const bool down = V->SortOrders[size_t(Column)];
        SortLabel->setText((down ? QStringLiteral("▼ ") : QStringLiteral("▲ ")) + QString::fromUtf8(kCaptions[Column]));
    };
    connect(SearchOptionListView, &QTreeWidget::itemDoubleClicked, this, [this] { ListDoubleClicked = true; });
    SearchOptionListView->viewport()->installEventFilter(this);

    SortLabel = new QLabel(this);
    SortLabel->setObjectName(QStringLiteral("SortLabel"));
    S_R_DistinctionCheck = new QCheckBox(QStringLiteral("S/R区別"), this);
    S_R_DistinctionCheck->setObjectName(QStringLiteral("S_R_DistinctionCheck"));
    connect(S_R_DistinctionCheck, &QCheckBox::toggled, this, [this] {
        if (IsAll) return;
        WriteSearchOptionFile();
        ReadSearchOptionFile();
    });
    const auto button = [this](QPushButton*& B, const char* Name, const QString& Caption, auto Slot) {
        B = new QPushButton(Caption, this);
        B->setObjectName(QString::fromLatin1(Name));
        B->setAutoDefault(false);
        connect(B, &QPushButton::clicked, this, Slot);
    };
    button(SetBtn, "SetBtn", QStringLiteral("設定"), [this] { SetSearchOption(); });
    button(AddBtn, "AddBtn", QStringLiteral("追加"), [this] { if (AddCurrentOptions) AddCurrentOptions(); });
    button(DelBtn, "DelBtn", QStringLiteral("削除"), [this] { Delete(); });
    button(AllDelBtn, "AllDelBtn", QStringLiteral("全削除"), [this] { AllDelete(); });
    button(UpBtn, "UpBtn", QStringLiteral("Up"), [this] { if (!IsAppWorking()) SearchOptionListView->UpItemIndex(true); });
    button(DownBtn, "DownBtn", QStringLiteral("Down"), [this] { if (!IsAppWorking()) SearchOptionListView->DownItemIndex(true); });
    button(All_CurrentBtn, "All_CurrentBtn",
           IsAll ? QStringLiteral("ALL→CURRENT(&C)") : QStringLiteral("CURRENT→ALL(&C)"),
           [this] { SwitchAll_Current(); });
    button(CloseBtn, "CloseBtn", QStringLiteral("×"), [this] { close(); });
    button(HelpBtn, "HelpBtn", QStringLiteral("?"), [] { DoShowHelp(60403400); });

    SearchOptionPopupMenu = new QMenu(this);
    SearchOptionPopupMenu->setObjectName(QStringLiteral("SearchOptionPopupMenu"));
    AddColumnPopupItems();
    const auto item = [this](const char* Name, const QString& Caption, auto Slot) {
        QAction* a = SearchOptionPopupMenu->addAction(Caption);
        a->setObjectName(QString::fromLatin1(Name));
        connect(a, &QAction::triggered, this, Slot);
        return a;
    };
    item("M2_CancelPopItem", QStringLiteral("M2 ： キャンセル(&T)"), [] {});
    item("SetPopItem", QStringLiteral("設定(&Y)"), [this] { SetSearchOption(); });
    item("AddPopItem", QStringLiteral("追加(&H)"), [this] {
        if (AddCurrentOptions) AddCurrentOptions();
    });
    item("DelPopItem", QStringLiteral("削除(&B)"), [this] { Delete(); });
    item("AllDelPopItem", QStringLiteral("すべて削除(&U)"), [this] { AllDelete(); });
    All_CurrentPopItem =
        item("All_CurrentPopItem", QStringLiteral("ALL→CURRENT(&J)"), [this] { SwitchAll_Current(); });
    SelectQuitPopItem = item("SelectQuitPopItem", QStringLiteral("実行後すぐ終了？(&N)"), [] {});
    SelectQuitPopItem->setCheckable(true);
    ViewSearchWordPopItem = item("ViewSearchWordPopItem", QStringLiteral("検索文字列：ファイルを見る(&I)"),
                                 [this] { ViewSearchWord(true); });
    ViewReplaceWordPopItem = item("ViewReplaceWordPopItem", QStringLiteral("置換文字列：ファイルを見る(&K)"),
                                  [this] { ViewSearchWord(false); });
    item("SaveSelectPopItem", QStringLiteral("選択行保存(&O)"), [this] { ShowSaveSearchOptionForm(); });
    item("DeleteDuplicateLinePopItem", QStringLiteral("重複行削除(&L)"), [this] { DeleteDuplicateLine(); });
    item("M2_HelpPopItem", QStringLiteral("ヘルプ(&M)"), [] { DoShowHelp(60403420); });
    connect(SearchOptionPopupMenu, &QMenu::aboutToShow, this, [this] {
        All_CurrentPopItem->setText(SearchOptionDatas().SearchOptionListAll
                                        ? QStringLiteral("ALL→CURRENT(&J)")
                                        : QStringLiteral("CURRENT→ALL(&J)"));
        ViewSearchWordPopItem->setEnabled(!IsSearchWordFile(true).isEmpty());
        ViewReplaceWordPopItem->setEnabled(!IsSearchWordFile(false).isEmpty());
        SetRowItemsEnabled();
    });
    ListView_ConnectPopupMenu(SearchOptionListView, SearchOptionPopupMenu, M1_EndPopItem);
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    button(ShowControl_LabelBtn, "ShowControl_LabelBtn", QStringLiteral("隠す"),
           [this] { ShowControls(ShowControl_LabelBtn->text() == QStringLiteral("表示")); });
    // The menu label buttons open their group 100 pixels left of and 15 below their top-left corner.
    button(Menu1_LabelBtn, "Menu1_LabelBtn", QStringLiteral("Ｍ１"), [this] {
        PopupMenu_M1(SearchOptionPopupMenu, M1_EndPopItem, Menu1_LabelBtn->mapToGlobal(QPoint(-100, 15)));
    });
    button(Menu2_LabelBtn, "Menu2_LabelBtn", QStringLiteral("Ｍ２"), [this] {
        PopupMenu_M2(SearchOptionPopupMenu, M1_EndPopItem, Menu2_LabelBtn->mapToGlobal(QPoint(-100, 15)));
    });

    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {SetBtn, AddBtn, DelBtn, AllDelBtn, UpBtn, DownBtn, All_CurrentBtn}) {
        buttons->addWidget(b);
        b->installEventFilter(this);
    }
    buttons->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(S_R_DistinctionCheck);
    top->addWidget(SortLabel, 1);
    top->addWidget(ShowControl_LabelBtn);
    top->addWidget(Menu1_LabelBtn);
    top->addWidget(Menu2_LabelBtn);
    top->addWidget(HelpBtn);
    top->addWidget(CloseBtn);
    layout->addLayout(buttons);
    layout->addLayout(top);
    layout->addWidget(SearchOptionListView, 1);
    resize(800, 205);
    SetSO_ColumnInfos();
    LoadSO_ColumnInfos();
}

TSearchOptionForm::~TSearchOptionForm() {
    TSearchOptionDatas& d = SearchOptionDatas();
    if (d.SearchOptionForm == this) d.SearchOptionForm = nullptr;
    if (d.SearchOptionFormA == this) d.SearchOptionFormA = nullptr;
}

QString TSearchOptionForm::ListFileName() {
    return GetAppDataDir() + u'/' + DataFolderNames::SearchOptionFile;
}

namespace {
// Writes the summary cells 1 to 8 of a row.
void FillCells(QTreeWidgetItem* it, const TSearchOptionInfo& Info, std::span<const int32_t> ItemOrders) {
    QString count;
    ThousandFormat(Info.soAnalysis_Num, count);
    const QStringList cells = {QString(Info.soSearchType), QString(Info.soS_R_Type), Info.soExecTime,
                               Info.soSearchWord,          Info.soReplaceWord,       Info.soSearchOption,
                               Info.soReplaceOption,       count};
    for (int c = 0; c < cells.size(); ++c)
        SetListViewCell(it, ItemOrders, c + 1, cells[c]);
}
} // namespace

void TSearchOptionForm::FillRow(int Index, const TSearchOptionInfo& Info) {
    FillCells(SearchOptionListView->topLevelItem(Index), Info, SO_ItemOrders);
}

void TSearchOptionForm::AfterRowsChanged() {
    if (SearchOptionListView->Count() == 0) SortLabel->clear();
    else if (SortLabel->text().isEmpty()) SortLabel->setText(QStringLiteral("▼ No"));
}

void TSearchOptionForm::ReadSearchOptionFile() {
    if (IsAll && !DidWrite) return;
    QFile file(ListFileName());
    if (!file.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = file.readAll();
    QString text;
    text.reserve(bytes.size() / 2);
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        text += QChar(char16_t(uchar(bytes[i]) | (uchar(bytes[i + 1]) << 8)));
    if (text.isEmpty()) return;
    const QString filter = CurSearchTypeStr;
    SearchOptionListView->clear();
    const QString dir = SearchOptionDirectory();
    const bool filtering = !IsAll && filter.size() >= 2;
    const bool distinct = S_R_DistinctionCheck->isChecked();
    int number = 0;
    QList<QTreeWidgetItem*> rows;
    qsizetype start = 0;
    // Only lines ended by CR count; the character after each CR is its LF.
    for (qsizetype cr = text.indexOf(u'\r'); cr >= 0; cr = text.indexOf(u'\r', start)) {
        const QString line = text.mid(start, cr - start);
        start = cr + 2;
        if (filtering && (line.isEmpty() || line[0] != filter[0] || (distinct && (line.size() < 2 || line[1] != filter[1]))))
            continue;
        // A name is a bare file name of the option folder.
        if (line.isEmpty() || line.contains(u'/')) continue;
        const QString full = dir + line;
        if (!QFileInfo(full).isFile()) continue;
        const TSearchOptionInfo info = GetSearchOptionInfoFrom(full, this);
        if (info.soSearchType.isNull()) continue;
        // Rows are made whole and handed to the list together.
        auto* it = new QTreeWidgetItem;
        it->setText(0, QString::number(++number));
        FillCells(it, info, SO_ItemOrders);
        rows.append(it);
        if (start > text.size()) break;
    }
    SearchOptionListView->addTopLevelItems(rows);
    if (IsAll) DidWrite = false;
    AfterRowsChanged();
}

void TSearchOptionForm::WriteSearchOptionFile() {
    if (!IsAll) {
        if (TSearchOptionForm* all = SearchOptionDatas().SearchOptionForm; all && all != this) all->WriteSearchOptionFile();
        return;
    }
    if (!DidChange) return;
    QByteArray bytes;
    for (int i = 0; i < SearchOptionListView->Count(); ++i) {
        QString name;
        GetFileNameFromList(i, false, name);
        name += QStringLiteral("\r\n");
        for (QChar c : name) {
            bytes.append(char(c.unicode() & 0xFF));
            bytes.append(char(c.unicode() >> 8));
        }
    }
    QDir().mkpath(GetAppDataDir());
    QFile file(ListFileName());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        ErrorMsg(ListFileName() + QStringLiteral("\r\nファイルに書き込めませんでした。"), this);
        return;
    }
    if (!bytes.isEmpty()) DidWrite = true;
    DidChange = false;
}

void TSearchOptionForm::GetFileNameFromList(int32_t AIndex, bool AFullPath, QString& AFileName) const {
    AFileName.clear();
    const QTreeWidgetItem* it = SearchOptionListView->topLevelItem(AIndex);
    if (AIndex < 0 || !it) return;
    const QString t = ListViewCell(it, SO_ItemOrders, 3);
    AFileName = ListViewCell(it, SO_ItemOrders, 1) + ListViewCell(it, SO_ItemOrders, 2) + t.mid(2, 2) + t.mid(5, 2) + t.mid(8, 2) + t.mid(11, 2) + t.mid(14, 2) +
                t.mid(17, 2) + QStringLiteral(".sro");
    if (AFullPath) AFileName = SearchOptionDirectory() + AFileName;
}

void TSearchOptionForm::AddSearchOptionToTop(const QString& AFileName) {
    const QString bare = QFileInfo(AFileName).fileName();
    if (AddSearchOptionTime.isValid() && AddSearchOptionTime.elapsed() < 1000 &&
        AddSearchOptionFileName.compare(bare, Qt::CaseInsensitive) == 0)
        return;
    const TSearchOptionInfo info = GetSearchOptionInfoFrom(SearchOptionDirectory() + bare, this);
    if (!info.soSearchType.isNull()) {
        for (int i = 0; i < SearchOptionListView->Count(); ++i) {
            QTreeWidgetItem* it = SearchOptionListView->topLevelItem(i);
            it->setText(0, QString::number(ListItem_No(it->text(0)) + 1));
        }
        auto* it = new QTreeWidgetItem;
        it->setText(0, QStringLiteral("1"));
        SearchOptionListView->insertTopLevelItem(0, it);
        FillRow(0, info);
        if (IsAll) DidChange = true;
        AfterRowsChanged();
    }
    AddSearchOptionTime.start();
    AddSearchOptionFileName = bare;
}

void TSearchOptionForm::AddSearchOptionList(const TSearchOptionInfo& AInfo) {
    auto* it = new QTreeWidgetItem(SearchOptionListView);
    it->setText(0, QString::number(SearchOptionListView->Count()));
    FillRow(SearchOptionListView->Count() - 1, AInfo);
    SearchOptionListView->setCurrentItem(it);
    SearchOptionListView->scrollToItem(it);
    if (IsAll) DidChange = true;
    AfterRowsChanged();
}

void TSearchOptionForm::SetSearchOption() {
    if (IsAppWorking()) return;
    const int index = SearchOptionListView->ItemIndex();
    if (index < 0) return;
    QString name;
    GetFileNameFromList(index, true, name);
    ReportErrors(kUnit, "SetSearchOption", this, [&] {
        if (ApplyOptionFile) ApplyOptionFile(name);
    });
}

void TSearchOptionForm::RemoveRow(int Index) {
    SearchOptionListView->DeleteItemIndexA(Index, true);
    if (IsAll) DidChange = true;
}

void TSearchOptionForm::Delete() {
    if (IsAppWorking()) return;
    ReportErrors(kUnit, "Delete", this, [&] {
        if (SearchOptionListView->Count() == 0) {
            DoMessageBeep(0x30);
            return;
        }
        if (MessageDlgCenterPos(QStringLiteral("削除しますか？"), mtConfirmation, mbYesNo, mbYes, this) != mrYes) return;
        for (int i = SearchOptionListView->Count() - 1; i >= 0; --i) {
            QTreeWidgetItem* it = SearchOptionListView->topLevelItem(i);
            if (!it->isSelected()) continue;
            SearchOptionListView->scrollToItem(it);
            bool shared = false;
            for (int j = 0; j < SearchOptionListView->Count() && !shared; ++j)
                shared = j != i && ListViewCell(SearchOptionListView->topLevelItem(j), SO_ItemOrders, 3) ==
                                       ListViewCell(it, SO_ItemOrders, 3);
            if (!shared) {
                QString name;
                GetFileNameFromList(i, true, name);
                QFile::remove(name);
            }
            RemoveRow(i);
        }
        AfterRowsChanged();
    });
}

void TSearchOptionForm::AllDelete() {
    if (IsAppWorking()) return;
    struct TWorking {
        TWorking() { MirezaDatas().AppWorking = true; }
        ~TWorking() { MirezaDatas().AppWorking = false; }
    };
    ReportErrors(kUnit, "AllDelete", this, [&] {
        if (SearchOptionListView->Count() == 0) {
            DoMessageBeep(0x30);
            return;
        }
        if (MessageDlgCenterPos(QStringLiteral("すべて削除しますか？"), mtConfirmation, mbYesNo, mbNo, this) != mrYes)
            return;
        TWorking working;
        for (int i = SearchOptionListView->Count() - 1; i >= 0; --i) {
            QString name;
            GetFileNameFromList(i, true, name);
            QFile::remove(name);
            RemoveRow(i);
        }
        AfterRowsChanged();
    });
}

void TSearchOptionForm::DropFiles(const QStringList& FileNames) {
    if (IsAppWorking() || FileNames.isEmpty()) return;
    struct TWorking {
        TWorking() { MirezaDatas().AppWorking = true; }
        ~TWorking() { MirezaDatas().AppWorking = false; }
    } working;
    int added = 0;
    ReportErrors(kUnit, "DropFiles", this, [&] {
        const QString dir = SearchOptionDirectory();
        QDir().mkpath(dir);
        for (const QString& dropped : FileNames) {
            QString name;
            FileName_CheckLink(dropped, name);
            const TCharacterCodeType code = MayOpenFileName(name);
            if (code == ccNone) continue;
            // Dropping is for viewing files now: the first file that can be opened ends the drop.
            if (ShellDatas().DoDropToViewFile) break;
            if (code != ccUTF16LE_BOM || !CheckSearchOptionFileName(name)) continue;
            // The file keeps its own options: it is copied under a free name of its own kind, the
            // time part moved on by seconds while the name is taken.
            const QString prefix = QFileInfo(name).fileName().left(2).toUpper();
            QDateTime when = QDateTime::fromString(QFileInfo(name).fileName().mid(2, 12), QStringLiteral("yyMMddHHmmss"));
            if (!when.isValid()) when = QDateTime::currentDateTime();
            QString target;
            const QString source = QFileInfo(name).absoluteFilePath();
            for (int step = 0; step < 100000; ++step) {
                target = dir + prefix + when.addSecs(step).toString(QStringLiteral("yyMMddHHmmss")) + QStringLiteral(".sro");
                if (QFileInfo(target).absoluteFilePath() == source || !QFileInfo::exists(target)) break;
            }
            if (QFileInfo(target).absoluteFilePath() != source && !QFile::copy(source, target)) continue;
            for (TSearchOptionForm* f : {SearchOptionDatas().SearchOptionForm, SearchOptionDatas().SearchOptionFormA})
                if (f && f != this) f->AddSearchOptionToTop(target);
            const int before = SearchOptionListView->Count();
            AddSearchOptionToTop(target);
            if (SearchOptionListView->Count() > before) ++added;
        }
    });
    if (added > 0 && SearchOptionListView->Count() >= added) {
        SearchOptionListView->clearSelection();
        for (int i = 0; i < added; ++i)
            SearchOptionListView->topLevelItem(i)->setSelected(true);
        SearchOptionListView->setCurrentItem(SearchOptionListView->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
    }
    MessageDlgCenterPos(added > 0 ? QString::number(added) + QStringLiteral("個追加しました。")
                                  : QStringLiteral("一つも追加しませんでした。"),
                        mtInformation, mbOKOnly, mbOK, this);
}

void TSearchOptionForm::ShowSaveSearchOptionForm() {
    ReportErrors(kUnit, "ShowSaveSearchOptionForm", this, [&] {
        if (SearchOptionListView->Count() == 0) return;
        if (!SaveSearchOptionForm) {
            GetOwnerHandle(this);
            SaveSearchOptionForm = new TSaveSearchOptionForm(this);
        }
        SaveSearchOptionForm->SourceList = this;
        if (!SaveSearchOptionForm->isVisible()) SaveSearchOptionForm->DialogParent = this;
        SaveSearchOptionForm->show();
    });
}

void TSearchOptionForm::DeleteDuplicateLine() {
    if (IsAppWorking()) return;
    ReportErrors(kUnit, "DeleteDuplicateLineClick", this, [&] {
        const int n = SearchOptionListView->Count();
        std::vector<bool> marked(size_t(n), false);
        for (int i = 0; i < n; ++i) {
            if (marked[size_t(i)]) continue;
            const QString time = ListViewCell(SearchOptionListView->topLevelItem(i), SO_ItemOrders, 3);
            for (int j = i + 1; j < n; ++j)
                if (!marked[size_t(j)] &&
                    ListViewCell(SearchOptionListView->topLevelItem(j), SO_ItemOrders, 3) == time)
                    marked[size_t(j)] = true;
        }
        int removed = 0;
        for (int i = n - 1; i >= 0; --i)
            if (marked[size_t(i)]) {
                RemoveRow(i);
                ++removed;
            }
        AfterRowsChanged();
        MessageDlgCenterPos(removed > 0 ? QString::number(removed) + QStringLiteral("個削除しました。")
                                        : QStringLiteral("一つも削除しませんでした。"),
                            mtInformation, mbOKOnly, mbOK, this);
    });
}

void TSearchOptionForm::SwitchAll_Current() {
    SearchOptionDatas().SearchOptionListAll = !SearchOptionDatas().SearchOptionListAll;
    WriteSearchOptionFile();
    if (ShowSelectedList) ShowSelectedList();
}

void TSearchOptionForm::SetRowItemsEnabled() {
    // Applying, adding and switching act on the search dialog that opened the list.
    const bool rows = SearchOptionListView->Count() > 0;
    const bool dialogShows = DialogPages && DialogPages();
    SetMenuItemsEnabled(SearchOptionPopupMenu, {
        {"SetPopItem", SearchOptionListView->ItemIndex() >= 0 && ApplyOptionFile},
        {"AddPopItem", AddCurrentOptions && dialogShows},
        {"All_CurrentPopItem", bool(ShowSelectedList)},
        {"SaveSelectPopItem", rows},
    });
}

QString TSearchOptionForm::IsSearchWordFile(bool ASearch) const {
    const QTreeWidgetItem* it = SearchOptionListView->currentItem();
    if (!it) return {};
    const QString cell = ListViewCell(it, SO_ItemOrders, ASearch ? 4 : 5);
    if (cell.size() <= 2 || !cell.startsWith(QStringLiteral("\"F\""))) return {};
    const QString name = cell.mid(3);
    return !name.isEmpty() && QFileInfo(name).isFile() ? name : QString();
}

void TSearchOptionForm::ViewSearchWord(bool ASearch) {
    if (IsAppWorking()) return;
    const QString name = IsSearchWordFile(ASearch);
    if (name.isEmpty()) return;
    TempViewFileType() = vfSearchOption;
    QString line;
    ViewFileEx(nullptr, name, MayOpenFileName(name), -1, 1, 3, 0, this, QStringLiteral("FileViewForm"), line);
}

// ---------------------------------------------------------------- events

void TSearchOptionForm::ListKeyDown(int& Key, Qt::KeyboardModifiers Shift) {
    const bool ctrl = Shift & Qt::ControlModifier, shift = Shift & Qt::ShiftModifier, alt = Shift & Qt::AltModifier;
    const bool plain = !ctrl && !shift && !alt;
    const int k = Key;
    Key = 0;
    if ((k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_S) && plain) SetSearchOption();
    else if (k == Qt::Key_Delete && plain) Delete();
    else if (k == Qt::Key_A && plain) { if (AddCurrentOptions) AddCurrentOptions(); }
    else if (k == Qt::Key_L && plain) AllDelete();
    else if (k == Qt::Key_A && ctrl && !shift && !alt) SearchOptionListView->selectAll();
    else if (k == Qt::Key_A && ctrl && shift && !alt) SearchOptionListView->clearSelection();
    else if (k == Qt::Key_D && plain) { if (!IsAppWorking()) SearchOptionListView->DownItemIndex(true); }
    else if (k == Qt::Key_U && plain) { if (!IsAppWorking()) SearchOptionListView->UpItemIndex(true); }
    else if ((k == Qt::Key_Up || k == Qt::Key_Down) && ctrl && !shift && !alt) {
        // The current row is applied first; the focus then moves one row, not past either end.
        SetSearchOption();
        const int from = SearchOptionListView->ItemIndex();
        const int to = from + (k == Qt::Key_Up ? -1 : 1);
        if (from >= 0 && to >= 0 && to < SearchOptionListView->Count()) {
            SearchOptionListView->topLevelItem(from)->setSelected(false);
            SearchOptionListView->setCurrentItem(SearchOptionListView->topLevelItem(to));
            SearchOptionListView->topLevelItem(to)->setSelected(true);
        }
    } else if ((k == Qt::Key_Left || k == Qt::Key_Right) && alt && !ctrl && !shift) {
        QScrollBar* bar = SearchOptionListView->horizontalScrollBar();
        bar->setValue(bar->value() + (k == Qt::Key_Left ? -50 : 50));
    } else if ((k == Qt::Key_Left || k == Qt::Key_Right) && ctrl && !alt && !shift) {
        // The showing search dialog turns to its previous or next page, round the ends, past hidden tabs.
        QTabWidget* pages = DialogPages ? DialogPages() : nullptr;
        if (pages && pages->count() > 1) {
            const int n = pages->count();
            int i = pages->currentIndex();
            for (int step = 1; step < n; ++step) {
                i = (i + (k == Qt::Key_Left ? n - 1 : 1)) % n;
                if (pages->isTabVisible(i)) {
                    pages->setCurrentIndex(i);
                    break;
                }
            }
        }
    } else if (k == Qt::Key_F1 && plain) DoShowHelp(60403400);
    else Key = k;
    TempItemIndex = SearchOptionListView->ItemIndex();
}

void TSearchOptionForm::Save_SOF_Info() {
    IsHiding = true;
    TempSortCaption = SortLabel->text();
    SelectItems.clear();
    SelectItemCount = -1;
    const int n = SearchOptionListView->Count();
    if (!SearchOptionListView->isVisible() || n == 0) return;
    const QTreeWidgetItem* top = SearchOptionListView->itemAt(QPoint(1, 1));
    TempTopItemCaption = top ? top->text(0) : QString();
    SelectItems.reserve(size_t(n));
    for (int i = 0; i < n; ++i) SelectItems.push_back(SearchOptionListView->topLevelItem(i)->isSelected());
    SelectItemCount = n;
}

void TSearchOptionForm::Restore_SOF_Info() {
    SortLabel->setText(TempSortCaption);
    const int n = SearchOptionListView->Count();
    if (SelectItemCount >= 0 && SelectItemCount == n)
        for (int i = 0; i < n; ++i) SearchOptionListView->topLevelItem(i)->setSelected(SelectItems[size_t(i)]);
    SelectItems.clear();
    SelectItemCount = -1;
    for (int i = 0; i < n; ++i)
        if (QTreeWidgetItem* it = SearchOptionListView->topLevelItem(i); it->text(0) == TempTopItemCaption) {
            SearchOptionListView->scrollToItem(it, QAbstractItemView::PositionAtTop);
            break;
        }
}

void TSearchOptionForm::ShowControls(bool Show) {
    ShowControl_LabelBtn->setText(Show ? QStringLiteral("隠す") : QStringLiteral("表示"));
    for (QPushButton* b : {SetBtn, AddBtn, DelBtn, AllDelBtn, UpBtn, DownBtn, All_CurrentBtn}) b->setVisible(Show);
}

void TSearchOptionForm::FormActivate() {
    if (!IsAll && !SearchOptionDatas().SearchOptionListAll && DialogTopStr) {
        const QString top = DialogTopStr();
        if (top != CurSearchTypeStr) {
            CurSearchTypeStr = top;
            ReadSearchOptionFile();
        }
    }
    if (IsHiding) {
        Restore_SOF_Info();
        IsHiding = false;
    } else if (!FSearchOptionOpened) {
        const int n = SearchOptionListView->Count();
        if (TempItemIndex >= 0 && TempItemIndex < n)
            SearchOptionListView->setCurrentItem(SearchOptionListView->topLevelItem(TempItemIndex));
        else if (n > 0 && SearchOptionListView->selectedItems().isEmpty())
            SearchOptionListView->topLevelItem(0)->setSelected(true);
        FSearchOptionOpened = true;
    }
    SearchOptionListView->setFocus();
}

void TSearchOptionForm::RegisReadCommon() {
    TRegistry* reg = AppRegistry();
    if (!reg) return;
    // The list font: a missing value, one of another type, an empty name or a size out of range
    // gives the default.
    QFont f = SearchOptionListView->font();
    f.setFamily(QStringLiteral("ＭＳ Ｐゴシック"));
    f.setPointSize(10);
    if (!reg->OpenKey(SelfRegPath_Common, false)) {
        SearchOptionListView->setFont(f);
        return;
    }
    const auto stored = [&](const char* Name) {
        return plat::Registry::ReadValue(reg->CurrentPath(), QString::fromLatin1(Name));
    };
    if (const auto name = stored("FontName"))
        if (const QString* text = std::get_if<QString>(&*name); text && !text->trimmed().isEmpty()) f.setFamily(*text);
    if (const auto size = stored("FontSize"))
        if (const int32_t* points = std::get_if<int32_t>(&*size); points && *points > 0 && *points < 200)
            f.setPointSize(*points);
    SearchOptionListView->setFont(f);
    if (reg->ValueExists(QStringLiteral("SelectQuit")))
        SelectQuitPopItem->setChecked(reg->ReadBool(QStringLiteral("SelectQuit")));
    if (reg->ValueExists(QStringLiteral("S_R_Distinction"))) {
        const QSignalBlocker quiet(S_R_DistinctionCheck);
        S_R_DistinctionCheck->setChecked(reg->ReadBool(QStringLiteral("S_R_Distinction")));
    }
    ShowControls(!(reg->ValueExists(QStringLiteral("ControlBtnsShowing")) &&
                   reg->ReadBool(QStringLiteral("ControlBtnsShowing"))));
}

void TSearchOptionForm::RegisWriteCommon() {
    TRegistry* reg = AppRegistry();
    if (!reg) return;
    reg->DeleteKey(SelfRegPath_Common);
    if (!reg->OpenKey(SelfRegPath_Common, true)) return;
    reg->WriteBool(QStringLiteral("SelectQuit"), SelectQuitPopItem->isChecked());
    reg->WriteBool(QStringLiteral("S_R_Distinction"), S_R_DistinctionCheck->isChecked());
    reg->WriteBool(QStringLiteral("ControlBtnsShowing"), ShowControl_LabelBtn->text() == QStringLiteral("表示"));
    reg->WriteString(QStringLiteral("FontName"), SearchOptionListView->font().family());
    reg->WriteInteger(QStringLiteral("FontSize"), SearchOptionListView->font().pointSize());
}

void TSearchOptionForm::changeEvent(QEvent* Event) {
    TDlgForm::changeEvent(Event);
    if (Event->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            FormActivate();
        else if (isVisible())
            Save_SOF_Info();
    } else if (Event->type() == QEvent::WindowStateChange) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(Event);
        if (isMinimized())
            Save_SOF_Info();
        else if (change->oldState() & Qt::WindowMinimized)
            Restore_SOF_Info();
    }
}

void TSearchOptionForm::hideEvent(QHideEvent* Event) {
    TDlgForm::hideEvent(Event);
    if (!Event->spontaneous()) Save_SOF_Info();
}

bool TSearchOptionForm::eventFilter(QObject* Watched, QEvent* Event) {
    // Keys on the buttons of the button row: A adds, L deletes all, S applies, E presses the button.
    if (Event->type() == QEvent::KeyPress && Watched != SearchOptionListView->viewport()) {
        auto* button = qobject_cast<QPushButton*>(Watched);
        const auto* key = static_cast<QKeyEvent*>(Event);
        if (button && (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0) {
            switch (key->key()) {
            case Qt::Key_A:
                if (AddCurrentOptions) AddCurrentOptions();
                return true;
            case Qt::Key_L: AllDelete(); return true;
            case Qt::Key_S: SetSearchOption(); return true;
            case Qt::Key_E: button->click(); return true;
            default: break;
            }
        }
    }
    if (Watched == SearchOptionListView->viewport() && Event->type() == QEvent::MouseButtonRelease &&
        ListDoubleClicked) {
        ListDoubleClicked = false;
        QTimer::singleShot(0, this, [this] {
            if (SelectQuitPopItem->isChecked()) close();
            else SearchOptionListView->setFocus();
            SetSearchOption();
        });
    }
    return TDlgForm::eventFilter(Watched, Event);
}

void TSearchOptionForm::dragEnterEvent(QDragEnterEvent* Event) {
    if (Event->mimeData()->hasUrls()) Event->acceptProposedAction();
}

void TSearchOptionForm::dropEvent(QDropEvent* Event) {
    const QStringList names = DroppedFileNames(Event->mimeData()->urls());
    Event->acceptProposedAction();
    QTimer::singleShot(0, this, [this, names] { DropFiles(names); });
}

void TSearchOptionForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    if (Event->spontaneous()) return;
    if (IsAll) DidWrite = true;
    TSearchOptionDatas& d = SearchOptionDatas();
    StandardForm = d.TempStandardForm_SearchOption ? d.TempStandardForm_SearchOption.data() : MirezaDatas().MainForm.data();
    SearchOptionShowType = d.TempSearchOptionShowType;
    RegisReadCommon();
    ReadPosSize((SearchOptionShowType == sosMain ? QStringLiteral("Main") : QStringLiteral("Search")) + CurSearchTypeStr,
                800, 205, true, false);
    if (!Created) {
        SearchOptionListView->setFocus();
        Created = true;
    }
    SearchOptionListView->clearSelection();
    LoadSO_ColumnInfos();
    WriteSearchOptionFile();
    ReadSearchOptionFile();
    setWindowTitle(GetCaption(IsAll ? QStringLiteral("検索・置換オプション：ALL") : QStringLiteral("検索・置換オプション：CURRENT")));
}

void TSearchOptionForm::closeEvent(QCloseEvent* Event) {
    ReportErrors("SearchOptionF", "FormClose", this, [&] { SaveSO_ColumnInfos(); });
    RegisWriteCommon();
    WriteSearchOptionFile();
    if (SaveSearchOptionForm) SaveSearchOptionForm->close();
    WritePosSize((SearchOptionShowType == sosMain ? QStringLiteral("Main") : QStringLiteral("Search")) + CurSearchTypeStr);
    Event->ignore();
    hide();
}
