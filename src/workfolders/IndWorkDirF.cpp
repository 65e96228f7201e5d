#include "IndWorkDirF.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>
#include <algorithm>

#include "IndWorkDirListEditF.h"
#include "IndWorkDirSetF.h"
#include "WorkFilerF.h"
#include "shell/Mireza_FolderPicks.h"
#include "WorkFolderScans.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_DateTimes.h"
#include "foundation/M_Files.h"
#include "foundation/M_SysUtils.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "settings/CommonOptionF.h"

namespace {

constexpr const char* kUnit = "IndWorkDirF";
const QString kCurrentMark = QStringLiteral("◎"), kInUseMark = QStringLiteral("●"),
              kListedMark = QStringLiteral("○");

QByteArray Utf16LeBytes(const QString& Text) {
    QByteArray bytes;
    bytes.reserve(Text.size() * 2);
    for (const QChar c : Text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

// An entry in the form it is compared in: every folder with its "/", list-file entries as written.
QString EntryKey(const QString& Entry) {
    if (Entry.startsWith(QStringLiteral("<F>"), Qt::CaseInsensitive)) return Entry;
    QStringList parts = Entry.split(QStringLiteral("<+>"));
    for (QString& p : parts)
        if (!p.isEmpty() && !p.endsWith(u'/')) p += u'/';
    return parts.join(QStringLiteral("<+>"));
}

bool SameEntry(const QString& A, const QString& B) {
    return EntryKey(A) == EntryKey(B);
}

QString Grouped(int64_t N) {
    return QLocale(QLocale::Japanese).toString(qlonglong(N));
}

void WriteFile(const QString& FileName, const QByteArray& Bytes) {
    QSaveFile f(FileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(Bytes) != Bytes.size() || !f.commit())
        throw EFileError(QStringLiteral("ファイル %1 を作成できません。").arg(FileName), 0);
}

QByteArray ReadFile(const QString& FileName) {
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

QPushButton* Button(QWidget* Parent, const char* Name, const QString& Caption) {
    auto* b = new QPushButton(Caption, Parent);
    b->setObjectName(QString::fromLatin1(Name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

QByteArray WorkFolderListBytes(const std::vector<TIndWorkDirLine>& Lines) {
    QString text;
    for (const TIndWorkDirLine& l : Lines)
        text += (l.Checked ? QStringLiteral("1|") : QStringLiteral("0|")) + l.Entry + QStringLiteral("\r\n");
    return Utf16LeBytes(text);
}

QStringList Utf16LeLines(const QByteArray& Bytes) {
    QString text(int(Bytes.size() / 2), Qt::Uninitialized);
    for (int i = 0; i < text.size(); ++i)
        text[i] = QChar(char16_t(uint8_t(Bytes[2 * i]) | (uint8_t(Bytes[2 * i + 1]) << 8)));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

std::vector<TIndWorkDirLine> ParseWorkFolderList(const QByteArray& Bytes) {
    std::vector<TIndWorkDirLine> lines;
    for (const QString& line : Utf16LeLines(Bytes)) {
        const qsizetype bar = line.indexOf(u'|');
        if (bar < 0) continue;
        TIndWorkDirLine l{line.left(bar) == QStringLiteral("1"), line.mid(bar + 1)};
        if (!l.Entry.isEmpty()) lines.push_back(l);
    }
    return lines;
}

QByteArray CreateTimeListBytes(const QStringList& Lines) {
    return Utf16LeBytes(Lines.join(QStringLiteral("\r\n")));
}

// ---------------------------------------------------------------- the window

TIndWorkDirForm::TIndWorkDirForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("IndWorkDirForm"));
    TempCaption = QStringLiteral("個別ワークフォルダ");
    setWindowTitle(GetCaption(TempCaption));
    setAttribute(Qt::WA_DeleteOnClose);
    SetSelfRegPath(QStringLiteral("WorkFolder"));
    resize(700, 300);
    auto* top = new QVBoxLayout(this);
    SortLabel = new QLabel(QStringLiteral("▼ No"), this);
    SortLabel->setObjectName(QStringLiteral("SortLabel"));
    top->addWidget(SortLabel);
    IndWorkDirListView = new TM_ListView(this);
    IndWorkDirListView->setObjectName(QStringLiteral("IndWorkDirListView"));
    IndWorkDirListView->SetCheckboxes(true);
    IndWorkDirListView->setRootIsDecorated(false);
    IndWorkDirListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    IndWorkDirListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    IndWorkDirListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const QStringList captions{QStringLiteral("No"),        QStringLiteral("現在"),
                               QStringLiteral("Use"),       QStringLiteral("WFF"),
                               QStringLiteral("Open"),      QStringLiteral("ワークフォルダ"),
                               QStringLiteral("作成日時"),  QStringLiteral("更新日時"),
                               QStringLiteral("作成日時A"), QStringLiteral("更新日時A")};
    IndWorkDirListView->setHeaderLabels(captions);
    const int widths[kColumnCount] = {50, 50, 50, 50, 50, 200, 80, 80, 0, 0};
    for (int i = 0; i < kColumnCount; ++i) {
        if (widths[i] == 0)
            IndWorkDirListView->setColumnHidden(i, true);
        else
            IndWorkDirListView->setColumnWidth(i, widths[i]);
    }
    top->addWidget(IndWorkDirListView, 1);
    auto* row = new QHBoxLayout;
    ExecBtn = Button(this, "ExecBtn", QStringLiteral("実行(&T)"));
    CheckBtn = Button(this, "CheckBtn", QStringLiteral("チェック(&U)"));
    CurrentBtn = Button(this, "CurrentBtn", QStringLiteral("現在(&I)"));
    UpBtn = Button(this, "UpBtn", QStringLiteral("Up"));
    DnBtn = Button(this, "DnBtn", QStringLiteral("Dn"));
    ReloadBtn = Button(this, "ReloadBtn", QStringLiteral("現状(&Y)"));
    ExecQuitCheck = new QCheckBox(QStringLiteral("実行後すぐ終了？(&O)"), this);
    ExecQuitCheck->setObjectName(QStringLiteral("ExecQuitCheck"));
    AddBtn = Button(this, "AddBtn", QStringLiteral("追加(&U)"));
    AddPluralBtn = Button(this, "AddPluralBtn", QStringLiteral("追加(&J)"));
    ConfirmBtn = Button(this, "ConfirmBtn", QStringLiteral("ワークフォルダ確認(&B)"));
    DeleteBtn = Button(this, "DeleteBtn", QStringLiteral("削除(&K)"));
    CloseBtn = Button(this, "CloseBtn", QStringLiteral("終了(&X)"));
    for (QWidget* w :
         {static_cast<QWidget*>(ExecBtn), static_cast<QWidget*>(CheckBtn), static_cast<QWidget*>(CurrentBtn),
          static_cast<QWidget*>(UpBtn), static_cast<QWidget*>(DnBtn), static_cast<QWidget*>(ReloadBtn),
          static_cast<QWidget*>(ExecQuitCheck)})
        row->addWidget(w);
    row->addStretch(1);
    row->addWidget(CloseBtn);
    top->addLayout(row);
    auto* row2 = new QHBoxLayout;
    for (QPushButton* b : {ConfirmBtn, AddBtn, AddPluralBtn, DeleteBtn})
        row2->addWidget(b);
    row2->addStretch(1);
    top->addLayout(row2);
    connect(AddBtn, &QPushButton::clicked, this, [this] { AddOneFolder(); });
    connect(AddPluralBtn, &QPushButton::clicked, this, [this] { ShowIndWorkDirSetForm(); });
    connect(ConfirmBtn, &QPushButton::clicked, this, [this] { ConfirmWorkFolder(); });

    connect(ExecBtn, &QPushButton::clicked, this, [this] {
        ReportErrors(kUnit, "ExecBtnClick", this, [&] {
            if (Exec() && ExecQuitCheck->isChecked()) close();
        });
    });
    connect(CheckBtn, &QPushButton::clicked, this, [this] { CheckBtnClick(); });
    connect(CurrentBtn, &QPushButton::clicked, this, [this] { SetCurrentWorkDir(); });
    connect(UpBtn, &QPushButton::clicked, this, [this] { MoveNumber(true); });
    connect(DnBtn, &QPushButton::clicked, this, [this] { MoveNumber(false); });
    connect(ReloadBtn, &QPushButton::clicked, this, [this] {
        ReportErrors(kUnit, "ReloadBtnClick", this, [&] {
            LoadListInfo();
            SetCurrentWorkDir_Init();
            if (IndWorkDirListView->Count() > 0) IndWorkDirListView->ItemIndex_Power(0);
        });
    });
    auto* deleteMenu = new QMenu(this);
    deleteMenu->setObjectName(QStringLiteral("DeletePopupMenu"));
    const std::pair<const char*, const char*> deleteItems[] = {
        {"CloseWFF_PopItem", "WFFを閉じる(&Y)"},
        {"RemoveEntry_PopItem", "ワークフォルダを除外(&H)"},
        {"DeleteWFF_PopItem", "WFFを削除(&U)"},
        {"DeleteEntry_PopItem", "ワークフォルダを削除(&J)"}};
    for (int i = 0; i < 4; ++i) {
        QAction* a = deleteMenu->addAction(QString::fromUtf8(deleteItems[i].second));
        a->setObjectName(QString::fromLatin1(deleteItems[i].first));
        connect(a, &QAction::triggered, this, [this, i] { DeleteCommand(TDeleteCommand(i)); });
    }
    connect(DeleteBtn, &QPushButton::clicked, this, [this, deleteMenu] {
        if (IsAppWorking()) return;
        deleteMenu->popup(DeleteBtn->mapToGlobal(QPoint(0, DeleteBtn->height())));
    });
    connect(CloseBtn, &QPushButton::clicked, this, [this] {
        WorkFolderResult = false;
        close();
    });
    connect(IndWorkDirListView, &QTreeWidget::itemDoubleClicked, this, [this] { SetCurrentWorkDir(); });
    IndWorkDirListView->OnKeyDown = [this](TM_ListView*, int& Key, Qt::KeyboardModifiers Shift) {
        if (Shift != Qt::NoModifier) return;
        if (Key == Qt::Key_U || Key == Qt::Key_D) {
            MoveNumber(Key == Qt::Key_U);
            Key = 0;
        } else if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
            SetCurrentWorkDir();
            Key = 0;
        }
    };
}

TWorkFilerForm* TIndWorkDirForm::Panel() const {
    if (auto* owner = dynamic_cast<TWorkFilerForm*>(parentWidget())) return owner;
    return WorkFilerDatas().WorkFilerForm;
}

TIndWorkDirForm::~TIndWorkDirForm() = default;

QString TIndWorkDirForm::WorkFolderListFileName() {
    return MirezaDatas().AppDataDir + QStringLiteral("/WorkFolderList.lst");
}

QString TIndWorkDirForm::CreateTimeFileName() {
    return MirezaDatas().AppDataDir + QStringLiteral("/IWDN_CreateTime.lst");
}

QString TIndWorkDirForm::Cell(int32_t Row, int32_t Field) const {
    const QTreeWidgetItem* item = IndWorkDirListView->Item(Row);
    return item ? item->text(WF_ItemOrders[Field]) : QString();
}

void TIndWorkDirForm::SetCell(int32_t Row, int32_t Field, const QString& Text) {
    if (QTreeWidgetItem* item = IndWorkDirListView->Item(Row)) item->setText(WF_ItemOrders[Field], Text);
}

bool TIndWorkDirForm::Add_Line_ListView(int32_t No, bool AChecked, const QString& AIndWorkDirName,
                                        bool NewData) {
    if (WorkEntryFolders(AIndWorkDirName).isEmpty()) return false;
    auto* item = new QTreeWidgetItem(IndWorkDirListView);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, AChecked ? Qt::Checked : Qt::Unchecked);
    item->setTextAlignment(WF_ItemOrders[kCurrentCol], Qt::AlignCenter);
    item->setTextAlignment(WF_ItemOrders[kUseCol], Qt::AlignCenter);
    item->setTextAlignment(WF_ItemOrders[kWFFCol], Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(WF_ItemOrders[kOpenCol], Qt::AlignRight | Qt::AlignVCenter);
    const int32_t row = IndWorkDirListView->Count() - 1;
    SetCell(row, kNoCol, QString::number(No));
    QString use;
    if (SameEntry(AIndWorkDirName, MirezaDatas().CurrentIndiWorkDir))
        use = kInUseMark;
    else if (TWorkFilerForm::GetWorkFolderIndex(AIndWorkDirName) >= 0)
        use = kListedMark;
    SetCell(row, kUseCol, use);
    int32_t open = 0;
    TDateTime newest = -1.0;
    int32_t count = 0;
    if (TWorkFilerForm* panel = Panel())
        count = panel->GetWorkFileFolderNumber(AIndWorkDirName, open, newest);
    SetCell(row, kWFFCol, Grouped(count));
    SetCell(row, kOpenCol, Grouped(open));
    SetCell(row, kEntryCol, AIndWorkDirName);
    const TDateTime t = NewData ? DateTimeFromQDateTime(QDateTime::currentDateTime()) : newest;
    QString text = DateTimeToStr(t);
    SetTimeStr(text, 0, 1);
    SetCell(row, kCreateCol, text);
    SetCell(row, kUpdateCol, text);
    SetCell(row, kCreateRawCol, QString::number(t, 'f', 10));
    SetCell(row, kUpdateRawCol, QString::number(t, 'f', 10));
    return true;
}

void TIndWorkDirForm::LoadListInfo() {
    IndWorkDirListView->clear();
    Hidden.clear();
    const QByteArray bytes = ReadFile(WorkFolderListFileName());
    int32_t added = 0;
    if (!bytes.isEmpty()) {
        for (const TIndWorkDirLine& l : ParseWorkFolderList(bytes)) {
            if (Add_Line_ListView(added + 1, l.Checked, l.Entry, false))
                ++added;
            else
                Hidden.push_back({l, QString(), added});
        }
    } else if (const TCommonOptionForm* options = CommonOptionForm()) {
        for (const QString& e : options->FWorkDirList)
            if (Add_Line_ListView(added + 1, true, e, false)) ++added;
    }
    SortLabel->setText(QStringLiteral("▼ No"));
    Load_IndWorkDirName_CreateDateTime();
    Created = true;
}

void TIndWorkDirForm::Load_IndWorkDirName_CreateDateTime() {
    const QStringList lines = Utf16LeLines(ReadFile(CreateTimeFileName()));
    if (lines.isEmpty()) return;
    const auto timeOf = [&](const QString& Entry, QString& Time) {
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            if (lines[i] == Entry) {
                Time = lines[i + 1];
                return true;
            }
        return false;
    };
    for (THidden& h : Hidden)
        timeOf(h.Line.Entry, h.CreateTime);
    for (int32_t r = 0; r < IndWorkDirListView->Count(); ++r) {
        QString time;
        if (!timeOf(Cell(r, kEntryCol), time)) continue;
        SetCell(r, kCreateCol, time);
        const TDateTime created = StrToDateTimeDefUse(time, -1.0),
                        updated = StrToDateTimeDefUse(Cell(r, kUpdateCol), -1.0);
        if (CompareDateTime(updated, created) < 0) SetCell(r, kUpdateCol, time);
    }
}

void TIndWorkDirForm::SetCurrentWorkDir_Init() {
    for (int32_t r = 0; r < IndWorkDirListView->Count(); ++r)
        SetCell(r, kCurrentCol, Cell(r, kUseCol) == kInUseMark ? kCurrentMark : QString());
}

void TIndWorkDirForm::SetCurrentWorkDir() {
    const int32_t current = IndWorkDirListView->ItemIndex();
    if (current < 0) return;
    for (int32_t r = 0; r < IndWorkDirListView->Count(); ++r)
        SetCell(r, kCurrentCol, r == current ? kCurrentMark : QString());
}

void TIndWorkDirForm::Message(const QString& Text) {
    DoMessageBeep(0x40);
    MessageDlgCenterPos(Text, mtInformation, mbOKOnly, mbOK, this);
}

bool TIndWorkDirForm::Exec() {
    TM_ListView* list = IndWorkDirListView;
    const int32_t n = list->Count();
    const auto checked = [&](int32_t r) { return list->Item(r)->checkState(0) == Qt::Checked; };
    const auto position = [](int32_t r) {
        return QStringLiteral("第 %1 行目").arg(QLocale(QLocale::Japanese).toString(r + 1));
    };
    const auto selectOnly = [&](int32_t r) {
        list->clearSelection();
        list->ItemIndex_Power(r);
        list->scrollToItem(list->Item(r));
    };
    if (n == 0) {
        Message(QStringLiteral("ワークフォルダが一つも指定されていません。\r\n"
                               "ワークフォルダは少なくとも一つは指定してください。"));
        return false;
    }
    bool anyChecked = false;
    for (int32_t r = 0; r < n; ++r)
        anyChecked = anyChecked || checked(r);
    if (!anyChecked) {
        Message(QStringLiteral("チェックがついているワークフォルダが一つもありません。\r\n"
                               "ワークフォルダは少なくとも一つはチェックをつけて指定してください。"));
        return false;
    }
    for (int32_t r = 0; r < n; ++r) {
        const QString open = Cell(r, kOpenCol);
        if (checked(r) || open.isEmpty() || open == QStringLiteral("0")) continue;
        selectOnly(r);
        Message(position(r) + QStringLiteral("\r\n") + Cell(r, kEntryCol) +
                QStringLiteral("\r\nワークファイルフォルダが開いているワークフォルダに\r\n"
                               "チェックがついていません。\r\n"
                               "チェックをはずすワークフォルダの中の\r\n"
                               "ワークファイルフォルダはすべて閉じてください。"));
        return false;
    }
    int32_t marked = -1;
    for (int32_t r = 0; r < n && marked < 0; ++r)
        if (Cell(r, kCurrentCol) == kCurrentMark) marked = r;
    if (marked < 0) {
        Message(QStringLiteral("現在の個別ワークフォルダ（◎）が指定されていません。"));
        return false;
    }
    if (!checked(marked)) {
        selectOnly(marked);
        Message(position(marked) + QStringLiteral("\r\n") + Cell(marked, kEntryCol) +
                QStringLiteral("\r\n現在の個別ワークフォルダ（◎）は\r\n"
                               "チェックがついているワークフォルダを指定してください。"));
        return false;
    }
    ResultWorkFolderName = Cell(marked, kEntryCol);
    WorkFolderResult = true;
    ExecA();
    return true;
}

void TIndWorkDirForm::ExecA() {
    SaveListFiles();
    if (TWorkFilerForm* panel = Panel()) panel->WorkDirEdit_Execute();
    ModifyIndWorkDirListView();
}

void TIndWorkDirForm::ModifyIndWorkDirListView() {
    for (int32_t r = 0; r < IndWorkDirListView->Count(); ++r) {
        if (IndWorkDirListView->Item(r)->checkState(0) != Qt::Checked) {
            SetCell(r, kUseCol, QString());
        } else if (Cell(r, kCurrentCol) == kCurrentMark) {
            SetCell(r, kUseCol, kInUseMark);
            setWindowTitle(GetCaption(TempCaption + QStringLiteral("：") + MirezaDatas().CurrentIndiWorkDir));
        } else {
            SetCell(r, kUseCol, kListedMark);
        }
    }
}

std::vector<int32_t> TIndWorkDirForm::RowsByNumber() const {
    std::vector<int32_t> rows(size_t(IndWorkDirListView->Count()));
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = int32_t(i);
    std::stable_sort(rows.begin(), rows.end(), [&](int32_t A, int32_t B) {
        return ListItem_No(Cell(A, kNoCol)) < ListItem_No(Cell(B, kNoCol));
    });
    return rows;
}

void TIndWorkDirForm::Execute() {
    TWorkFilerForm* panel = Panel();
    if (!panel) return;
    ReportErrors(kUnit, "Execute", this, [&] {
        panel->WorkDirComboBox->clear();
        for (const int32_t r : RowsByNumber())
            if (IndWorkDirListView->Item(r)->checkState(0) == Qt::Checked)
                panel->WorkDirComboBox->addItem(Cell(r, kEntryCol));
    });
}

int32_t TIndWorkDirForm::GetIndWorkDirListViewIndex(const QString& AFolderName) const {
    for (int32_t r = 0; r < IndWorkDirListView->Count(); ++r)
        if (SameEntry(Cell(r, kEntryCol), AFolderName)) return r;
    return -1;
}

void TIndWorkDirForm::CheckBtnClick() {
    DoCheck = !DoCheck;
    for (QTreeWidgetItem* item : IndWorkDirListView->selectedItems())
        item->setCheckState(0, DoCheck ? Qt::Checked : Qt::Unchecked);
}

void TIndWorkDirForm::MoveNumber(bool Up) {
    if (IsAppWorking()) return;
    const int32_t r = IndWorkDirListView->ItemIndex();
    if (r < 0) return;
    const int64_t no = ListItem_No(Cell(r, kNoCol)), other = Up ? no - 1 : no + 1;
    for (int32_t o = 0; o < IndWorkDirListView->Count(); ++o) {
        if (ListItem_No(Cell(o, kNoCol)) != other) continue;
        SetCell(o, kNoCol, QString::number(no));
        SetCell(r, kNoCol, QString::number(other));
        return;
    }
}

bool TIndWorkDirForm::CheckOpen_WFF(const QString& E, bool Open, const QString& Question) {
    DoMessageBeep(0x40);
    const QString note =
        Open ? QStringLiteral("現在、この中のワークファイルフォルダが開いていますが、\r\n") : QString();
    return MessageDlgCenterPos(E + QStringLiteral("\r\n") + note + Question, mtConfirmation, mbYesNo, mbYes,
                               this) == mrYes;
}

bool TIndWorkDirForm::CheckOnly_WFF() {
    if (IndWorkDirListView->Count() != 1) return false;
    Message(QStringLiteral(
        "ワークフォルダは少なくとも一つは必要です。\r\n一つだけのワークフォルダを削除する場合は\r\n"
        "他のワークフォルダを追加した後で削除してください。"));
    return true;
}

void TIndWorkDirForm::RefreshCounts(int32_t Row) {
    TWorkFilerForm* panel = Panel();
    if (!panel) return;
    int32_t open = 0;
    TDateTime newest = -1.0;
    SetCell(Row, kWFFCol, Grouped(panel->GetWorkFileFolderNumber(Cell(Row, kEntryCol), open, newest)));
    SetCell(Row, kOpenCol, Grouped(open));
}

void TIndWorkDirForm::DeleteCommand(TDeleteCommand Command) {
    if (IsAppWorking()) return;
    ReportErrors(kUnit, "DeletePopItemClick", this, [&] {
        TM_ListView* list = IndWorkDirListView;
        const int32_t row = list->ItemIndex();
        if (row < 0 || !list->Item(row)->isSelected()) {
            MessageDlgCenterPos(QStringLiteral("ワークフォルダリストで対象となる行が選択されていません。"),
                                mtInformation, mbOKOnly, mbOK, this);
            return;
        }
        TWorkFilerForm* panel = Panel();
        const QString e = Cell(row, kEntryCol);
        const bool open = TWorkFilerForm::ExistsOpeningFileIn(e);
        const auto pause = [](uint32_t Ms) { Delay(Ms); };
        switch (Command) {
        case dcCloseWFF:
            if (!open) {
                Message(e + QStringLiteral("\r\nこの中のワークファイルフォルダは一つも開いていません。"));
                return;
            }
            if (MessageDlgCenterPos(
                    e + QStringLiteral("\r\nこの中のワークファイルフォルダをすべて閉じますか ？"),
                    mtConfirmation, mbYesNo, mbYes, this) != mrYes)
                return;
            list->scrollToItem(list->Item(row));
            if (panel) panel->Close_WFF_In(e);
            RefreshCounts(row);
            break;
        case dcDeleteWFF:
            if (!CheckOpen_WFF(e, open,
                               QStringLiteral("この中のワークファイルフォルダをすべて削除しますか ?")))
                return;
            list->scrollToItem(list->Item(row));
            if (panel) {
                panel->Msg_CanOperateWFF = false;
                if (open) panel->Close_WFF_In(e);
                panel->Msg_CanOperateWFF = true;
                panel->Delete_WFF_In(e);
            }
            RefreshCounts(row);
            pause(50);
            ExecA();
            break;
        case dcRemoveEntry:
        case dcDeleteEntry: {
            const bool withFolder = Command == dcDeleteEntry;
            if (CheckOnly_WFF()) return;
            if (!CheckOpen_WFF(
                    e, open,
                    withFolder
                        ? QStringLiteral("このワークフォルダを削除しますか ?")
                        : QStringLiteral("このワークフォルダをワークフォルダリストから削除しますか ?")))
                return;
            list->scrollToItem(list->Item(row));
            if (panel) {
                panel->Msg_CanOperateWFF = false;
                const auto restore = qScopeGuard([panel] { panel->Msg_CanOperateWFF = true; });
                if (open) panel->Close_WFF_In(e);
                if (withFolder) panel->Delete_WFF_In(e);
            }
            RefreshCounts(row);
            const bool wasCurrent = Cell(row, kCurrentCol) == kCurrentMark;
            const int32_t other = panel ? panel->GetAppNumber_OpenWFF_In(e) : 0;
            if (other > 0) {
                const QString n = QString::number(other);
                MessageDlgCenterPos(
                    e +
                        QStringLiteral(
                            "\r\nこのワークフォルダ内のワークファイルフォルダは\r\n他のミレザエディタ No.") +
                        n + QStringLiteral("で開いています。\r\nこのワークフォルダの除外や削除は\r\nNo.") +
                        n +
                        QStringLiteral("ミレザエディタで開いているワークファイルフォルダを\r\n"
                                       "すべて閉じた後で実行してください。"),
                    mtInformation, mbOKOnly, mbOK, this);
                return;
            }
            const int64_t no = ListItem_No(Cell(row, kNoCol));
            for (THidden& h : Hidden)
                if (h.After >= no) --h.After;
            list->setCurrentItem(list->Item(row));
            list->DeleteItemIndexA(row, true);
            if (wasCurrent)
                for (int32_t r = 0; r < list->Count(); ++r)
                    if (ListItem_No(Cell(r, kNoCol)) == 1) {
                        SetCell(r, kCurrentCol, kCurrentMark);
                        ResultWorkFolderName = Cell(r, kEntryCol);
                    }
            if (withFolder) {
                const QStringList folders = e.split(QStringLiteral("<+>"));
                if (folders.size() == 1 && QDir::isAbsolutePath(e) && QDir(e).exists()) {
                    pause(50);
                    RemoveDir_Just(e);
                }
            }
            pause(50);
            ExecA();
            break;
        }
        }
        pause(50);
        activateWindow();
    });
}

std::vector<TIndWorkDirLine> TIndWorkDirForm::ListLines() const {
    std::vector<TIndWorkDirLine> lines;
    size_t h = 0;
    int32_t shown = 0;
    const auto hiddenUpTo = [&](int32_t Before) {
        for (; h < Hidden.size() && Hidden[h].After <= Before; ++h)
            lines.push_back(Hidden[h].Line);
    };
    for (const int32_t r : RowsByNumber()) {
        hiddenUpTo(shown);
        lines.push_back({IndWorkDirListView->Item(r)->checkState(0) == Qt::Checked, Cell(r, kEntryCol)});
        ++shown;
    }
    hiddenUpTo(INT32_MAX);
    return lines;
}

void TIndWorkDirForm::SaveListFiles() {
    WriteFile(WorkFolderListFileName(), WorkFolderListBytes(ListLines()));
    QStringList times;
    for (int32_t r = 0; r < IndWorkDirListView->Count(); ++r)
        times << Cell(r, kEntryCol) << Cell(r, kCreateCol);
    for (const THidden& h : Hidden)
        times << h.Line.Entry << h.CreateTime;
    WriteFile(CreateTimeFileName(), CreateTimeListBytes(times));
}

void TIndWorkDirForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    if (Created) return;
    ReportErrors(kUnit, "FormShow", this, [&] {
        if (TRegistry* reg = AppRegistry(); reg && reg->OpenKey(SelfRegPath_Common, false)) {
            const QString n = QStringLiteral("ExecQuit");
            ExecQuitCheck->setChecked(reg->ValueExists(n) && reg->ReadBool(n));
        }
        StandardForm =
            Panel() ? static_cast<QWidget*>(Panel()) : static_cast<QWidget*>(MirezaDatas().MainForm);
        ReadPosSize(QString(), 700, 300, true, true);
        LoadListInfo();
        SetCurrentWorkDir_Init();
        if (IndWorkDirListView->Count() > 0) IndWorkDirListView->ItemIndex_Power(0);
        IndWorkDirListView->setFocus();
    });
    setWindowTitle(GetCaption(TempCaption + QStringLiteral("   ") + MirezaDatas().CurrentIndiWorkDir));
}

void TIndWorkDirForm::AddOneFolder() {
    if (IsAppWorking()) return;
    ReportErrors(kUnit, "AddBtnClick", this, [&] {
        QString dir = IndWorkDirListView->Count() > 0 ? MirezaDatas().CurrentIndiWorkDir : QString();
        if (!GetFolder(dir, QStringLiteral("個別ワークフォルダを指定してください"),
                       QStringLiteral("WorkFolder"), this))
            return;
        if (!dir.endsWith(u'/')) dir += u'/';
        const int32_t at = GetIndWorkDirListViewIndex(dir);
        if (at >= 0) {
            Message(dir + QStringLiteral("\r\nこのワークフォルダは既に\r\nワークフォルダリストの ") +
                    QString::number(at + 1) + QStringLiteral(" 行目に\r\n指定されています。"));
            return;
        }
        IndWorkDirListView->clearSelection();
        if (!Add_Line_ListView(IndWorkDirListView->Count() + 1, false, dir, true)) return;
        const int32_t last = IndWorkDirListView->Count() - 1;
        IndWorkDirListView->ItemIndex_Power(last);
        IndWorkDirListView->scrollToItem(IndWorkDirListView->Item(last));
    });
}

void TIndWorkDirForm::ShowIndWorkDirSetForm() {
    if (IsAppWorking()) return;
    ReportErrors(kUnit, "AddPluralBtnClick", this, [&] {
        if (!IndWorkDirSetForm) {
            TempStandardForm_IndWorkDirSet = this;
            IndWorkDirSetForm = new TIndWorkDirSetForm(GetOwnerHandle(this));
            IndWorkDirSetForm->ListForm = this;
        }
        if (!IndWorkDirSetForm->isVisible()) IndWorkDirSetForm->DialogParent = this;
        IndWorkDirSetForm->show();
        IndWorkDirSetForm->raise();
        IndWorkDirSetForm->activateWindow();
    });
}

void TIndWorkDirForm::ConfirmWorkFolder() {
    const int32_t row = IndWorkDirListView->ItemIndex();
    if (row < 0) return;
    TempIndWorkDirListEditShowType = iwdleIndWorkDir;
    TempStandardForm_IndWorkDirListEdit = this;
    ConfirmIndWorkDirName(Cell(row, kEntryCol), this);
}

void TIndWorkDirForm::closeEvent(QCloseEvent* Event) {
    if (IndWorkDirSetForm) IndWorkDirSetForm->close();
    if (Created)
        ReportErrors(kUnit, "FormClose", this, [&] {
            SaveListFiles();
            if (TRegistry* reg = AppRegistry()) {
                reg->DeleteKey(SelfRegPath_Common);
                if (reg->OpenKey(SelfRegPath_Common, true))
                    reg->WriteBool(QStringLiteral("ExecQuit"), ExecQuitCheck->isChecked());
            }
            if (StandardForm) WritePosSize(QString());
        });
    TDlgForm::closeEvent(Event);
}
