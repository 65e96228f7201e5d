#include "WindowsListF.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "foundation/M_FileNames.h"
#include "foundation/Mireza_Types.h"
#include "foundation/Mireza_Utils.h"

namespace {

const char* const kChangeCaptions[] = {"ウィンドウ切替", "タブスクロール", "タブ移動"};

} // namespace

TWindowsListForm::TWindowsListForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("WindowsListForm"));
    setWindowTitle(Title);
    TempCaption = Title;
    auto* layout = new QVBoxLayout(this);
    WindowsListView = new QTreeWidget(this);
    WindowsListView->setObjectName(QStringLiteral("WindowsListView"));
    WindowsListView->setRootIsDecorated(false);
    WindowsListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    WindowsListView->setHeaderLabels({QStringLiteral("Tab"), QStringLiteral("A"), QStringLiteral("ファイル名"),
                                      QStringLiteral("フルパス名")});
    layout->addWidget(WindowsListView);
    OpeWindowTabPanel = new QWidget(this);
    OpeWindowTabPanel->setObjectName(QStringLiteral("OpeWindowTabPanel"));
    auto* strip = new QHBoxLayout(OpeWindowTabPanel);
    strip->setContentsMargins(0, 0, 0, 0);
    ChangeBtn = new QPushButton(OpeWindowTabPanel);
    ChangeBtn->setObjectName(QStringLiteral("ChangeBtn"));
    strip->addWidget(ChangeBtn);
    connect(ChangeBtn, &QPushButton::clicked, this, [this] {
        ReportErrors("WindowsListF", "ChangeBtnClick", this,
                     [&] { SetWindowChangeType(TWindowChangeType((FWindowChangeType + 1) % 3)); });
    });
    static const std::pair<const char*, const char*> buttons[] = {
        {"TopWindowBtn", "|<"}, {"PriorWindow2Btn", "<<"}, {"PriorWindowBtn", "<"},
        {"NextWindowBtn", ">"}, {"NextWindow2Btn", ">>"}, {"LastWindowBtn", ">|"},
    };
    for (int i = 0; i < 6; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(buttons[i].second), OpeWindowTabPanel);
        b->setObjectName(QString::fromLatin1(buttons[i].first));
        strip->addWidget(b);
        const QByteArray routine = QByteArray(buttons[i].first) + "Click";
        connect(b, &QPushButton::clicked, this, [this, i, routine] {
            ReportErrors("WindowsListF", routine.constData(), this, [&] {
                if (TabOperation) TabOperation(FWindowChangeType, TWindowTabButton(i));
            });
        });
    }
    layout->addWidget(OpeWindowTabPanel);
    SetWindowChangeType(wcMoveCurrent);
    resize(600, 300);
}

void TWindowsListForm::SetWindowChangeType(TWindowChangeType Value) {
    FWindowChangeType = Value;
    ChangeBtn->setText(QString::fromUtf8(kChangeCaptions[Value]));
    OpeWindowTabPanel->setToolTip(QStringLiteral("ウィンドウタブ操作 - [") + QString::fromUtf8(kChangeCaptions[Value]) +
                                  u']');
}

void TWindowsListForm::AddWindowsList(const TFileInfo& AFileInfo) {
    ReportErrors("WindowsListF", "AddWindowsList", this, [&] {
        auto* row = new QTreeWidgetItem(WindowsListView);
        QString name;
        GetShortenFileName(AFileInfo.FileName, TWindowNames(), 0, 20, 20, QString(), QStringLiteral(" "),
                           QStringLiteral("★"), QString(), name);
        row->setText(colFileName, name);
        row->setText(colFullPath, AFileInfo.FileName);
    });
}

int32_t TWindowsListForm::GetWindowsListIndex(const QString& AFileName) const {
    for (int i = 0; i < WindowsListView->topLevelItemCount(); ++i)
        if (WindowsListView->topLevelItem(i)->text(colFullPath) == AFileName) return i;
    return -1;
}

void TWindowsListForm::DeleteWindowsList(const QString& AFileName) {
    const int32_t i = GetWindowsListIndex(AFileName);
    if (i >= 0) delete WindowsListView->takeTopLevelItem(i);
}

void TWindowsListForm::SetActiveSymbol(const QString& AFileName) {
    for (int i = 0; i < WindowsListView->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = WindowsListView->topLevelItem(i);
        const bool active = row->text(colFullPath) == AFileName;
        row->setText(colActive, active ? QStringLiteral("●") : QString());
        if (active) WindowsListView->setCurrentItem(row);
    }
}

int32_t TWindowsListForm::GetListIndexFromTabIndex(int32_t AIndex) const {
    if (AIndex < 0) return -1;
    const QString number = QString::number(AIndex + 1);
    for (int i = 0; i < WindowsListView->topLevelItemCount(); ++i)
        if (WindowsListView->topLevelItem(i)->text(colTab) == number) return i;
    return -1;
}

int32_t TWindowsListForm::CurListIndexFromTab() const {
    return CurrentTabIndex ? GetListIndexFromTabIndex(CurrentTabIndex()) : -1;
}

int32_t TWindowsListForm::CurTabIndexFromList() const {
    const QTreeWidgetItem* row = WindowsListView->currentItem();
    if (!row) return -1;
    bool ok = false;
    const int32_t n = row->text(colTab).toInt(&ok);
    return ok ? n - 1 : -1;
}

void TWindowsListForm::SetRowNumber(const QString& AFileName, int32_t ANumber) {
    const int32_t i = GetWindowsListIndex(AFileName);
    if (i >= 0) WindowsListView->topLevelItem(i)->setText(colTab, QString::number(ANumber));
}

int32_t TWindowsListForm::CurrentRow() const {
    return WindowsListView->indexOfTopLevelItem(WindowsListView->currentItem());
}

void TWindowsListForm::SelectRow(int32_t ARow) {
    WindowsListView->setCurrentItem(ARow >= 0 ? WindowsListView->topLevelItem(ARow) : nullptr);
}
