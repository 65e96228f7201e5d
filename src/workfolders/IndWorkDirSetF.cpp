#include "IndWorkDirSetF.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidgetItem>

#include "IndWorkDirF.h"
#include "IndWorkDirListEditF.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/M_Files.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "shell/EditorMainF.h"
#include "shell/Mireza_FolderPicks.h"
#include "tools/ListEditF.h"

namespace {

constexpr const char* kUnit = "IndWorkDirSetF";
constexpr int32_t kHelpContext = 60106500;

QPushButton* Button(QWidget* Parent, const char* Name, const QString& Caption) {
    auto* b = new QPushButton(Caption, Parent);
    b->setObjectName(QString::fromLatin1(Name));
    b->setAutoDefault(false);
    return b;
}

QString Nth(qsizetype I) {
    return QString::number(I + 1) + QStringLiteral("番目に指定したフォルダ");
}

} // namespace

void CheckIndWorkDirText(const QString& Text, QString& Normal, QString& Message) {
    Normal.clear();
    Message.clear();
    // 1.
    if (Text.isEmpty()) {
        Message =
            QStringLiteral("[ワークフォルダ]テキストボックスで\r\n個別ワークフォルダを指定してください。");
        return;
    }
    // 2.
    QStringList folders;
    QString listFile;
    DivideFolderNames(Text, folders, true, listFile);
    // 3. A relative name names no folder the program could find again.
    for (qsizetype i = 0; i < folders.size(); ++i) {
        const QString& dir = folders[i];
        if (!dir.isEmpty() && QDir::isAbsolutePath(dir) && QFileInfo(dir).isDir()) continue;
        Message =
            Nth(i) + QStringLiteral("\r\n") + dir +
            QStringLiteral("\r\nは存在しません。\r\nここで指定する前に予めフォルダを作成してください。");
        return;
    }
    // 4.
    for (qsizetype i = 0; i < folders.size(); ++i)
        for (qsizetype j = i + 1; j < folders.size(); ++j) {
            if (folders[i] != folders[j]) continue;
            Message = Nth(i) + QStringLiteral("\r\n") + folders[i] + QStringLiteral("\r\nと") + Nth(j) +
                      QStringLiteral("\r\n") + folders[j] +
                      QStringLiteral("\r\nは同じです。\r\n同じフォルダを重複して指定することはできません。");
            return;
        }
    // 5.
    Normal = listFile.isEmpty() ? folders.join(QStringLiteral("<+>")) : Text;
}

TIndWorkDirSetForm::TIndWorkDirSetForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("IndWorkDirSetForm"));
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
    TempCaption = QStringLiteral("個別ワークフォルダ設定");
    setWindowTitle(GetCaption(TempCaption));
    SetSelfRegPath(QStringLiteral("IndWorkDirSet"));

    auto* label = new QLabel(QStringLiteral("個別ワークフォルダ(&Y)"), this);
    IndWorkDirComboBox = new TM_ComboBox(this);
    IndWorkDirComboBox->setObjectName(QStringLiteral("IndWorkDirComboBox"));
    IndWorkDirComboBox->setEditable(true);
    IndWorkDirComboBox->setInsertPolicy(QComboBox::NoInsert);
    IndWorkDirComboBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    label->setBuddy(IndWorkDirComboBox);
    IndWorkDirListEditBtn = Button(this, "IndWorkDirListEditBtn", QStringLiteral("…"));
    IndWorkDirListEditBtn->setFixedWidth(30);
    PluralFoldersCheck = new QCheckBox(QStringLiteral("複数指定(&O)"), this);
    PluralFoldersCheck->setObjectName(QStringLiteral("PluralFoldersCheck"));
    AddBtn = Button(this, "AddBtn", QStringLiteral("追加(&U)"));
    ConfirmWorkFolderBtn = Button(this, "ConfirmWorkFolderBtn", QStringLiteral("確認(&H)"));
    OkBtn = Button(this, "OkBtn", QStringLiteral("OK(&/)"));
    CancelBtn = Button(this, "CancelBtn", QStringLiteral("キャンセル"));
    HelpBtn = Button(this, "HelpBtn", QStringLiteral("ヘルプ"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0, 1, 3);
    grid->addWidget(IndWorkDirComboBox, 1, 0, 1, 2);
    grid->addWidget(IndWorkDirListEditBtn, 1, 2);
    auto* tools = new QHBoxLayout;
    tools->addWidget(PluralFoldersCheck);
    tools->addStretch(1);
    tools->addWidget(AddBtn);
    tools->addWidget(ConfirmWorkFolderBtn);
    grid->addLayout(tools, 2, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {OkBtn, CancelBtn, HelpBtn})
        buttons->addWidget(b);
    grid->addLayout(buttons, 4, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    // Room the dialog gains goes below the check box, not between the label and its box.
    grid->setRowStretch(3, 1);

    connect(AddBtn, &QPushButton::clicked, this, [this] { AddBtnClick(); });
    connect(ConfirmWorkFolderBtn, &QPushButton::clicked, this, [this] { ConfirmWorkFolderBtnClick(); });
    connect(IndWorkDirListEditBtn, &QPushButton::clicked, this, [this] { IndWorkDirListEditBtnClick(); });
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] {
        PluralIndWorkDirResult = false;
        reject();
    });
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(kHelpContext); });
    IndWorkDirComboBox->installEventFilter(this);
    if (IndWorkDirComboBox->lineEdit()) IndWorkDirComboBox->lineEdit()->installEventFilter(this);
    resize(422, 160);
}

TIndWorkDirSetForm::~TIndWorkDirSetForm() = default;

QString TIndWorkDirSetForm::HistoryFileName() {
    return GetComboBoxListDir() + QStringLiteral("IndWorkDirSetComboBox.cbl");
}

void TIndWorkDirSetForm::SaveHistory() {
    ReportErrors(kUnit, "SaveHistory", this,
                 [&] { SaveTextComboBox(IndWorkDirComboBox, HistoryFileName()); });
}

void TIndWorkDirSetForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    if (Event->spontaneous() || Created) return;
    ReportErrors(kUnit, "FormShow", this, [&] {
        LoadTextComboBox(IndWorkDirComboBox, HistoryFileName());
        if (IndWorkDirComboBox->count() > 0) IndWorkDirComboBox->setCurrentIndex(0);
        if (TRegistry* reg = AppRegistry(); reg && reg->OpenKey(SelfRegPath_Common, false)) {
            IndWorkDirComboBox->setEditText(reg->ReadString(QStringLiteral("IndWorkDirText")));
            PluralFoldersCheck->setChecked(BoolRead(QStringLiteral("PluralFolders"), false));
            reg->CloseKey();
        }
        StandardForm = TempStandardForm_IndWorkDirSet ? TempStandardForm_IndWorkDirSet.data()
                                                      : static_cast<QWidget*>(MirezaDatas().MainForm);
        ReadPosSize(QString(), 422, 160, true, false);
    });
    Created = true;
    IndWorkDirComboBox->setFocus();
}

void TIndWorkDirSetForm::changeEvent(QEvent* Event) {
    TDlgForm::changeEvent(Event);
    if (Event->type() == QEvent::ActivationChange && isActiveWindow())
        setWindowTitle(GetCaption(TempCaption));
}

void TIndWorkDirSetForm::AddBtnClick() {
    ReportErrors(kUnit, "AddBtnClick", this, [&] {
        if (PluralFoldersCheck->isChecked()) {
            TempIndWorkDirListEditShowType = iwdleIndWorkDirSet_Add;
            TempStandardForm_IndWorkDirListEdit = this;
            auto editor = std::make_unique<TIndWorkDirListEditForm>(GetOwnerHandle(this));
            editor->DialogParent = this;
            editor->TempCaption = QStringLiteral("個別ワークフォルダ - 複数指定");
            editor->ResultComboBox = IndWorkDirComboBox;
            editor->exec();
            return;
        }
        QString dir;
        if (!GetFolder(dir, QStringLiteral("追加する個別ワークフォルダを指定してください"),
                       QStringLiteral("EditWorkFolder"), this))
            return;
        if (!dir.endsWith(u'/')) dir += u'/';
        IndWorkDirComboBox->setEditText(dir);
    });
}

void TIndWorkDirSetForm::ConfirmWorkFolderBtnClick() {
    TempIndWorkDirListEditShowType = iwdleIndWorkDirSet;
    TempStandardForm_IndWorkDirListEdit = this;
    ConfirmIndWorkDirName(IndWorkDirComboBox->currentText(), this);
}

void TIndWorkDirSetForm::IndWorkDirListEditBtnClick() {
    TEditorMainForm* main = EditorMainForm();
    if (!main) return;
    TempStandardForm_ListEdit = this;
    main->ShowListEditForm(ltIWDS_WorkFolder, IndWorkDirComboBox, this);
    SaveHistory();
}

bool TIndWorkDirSetForm::CheckIndWorkDir() {
    const QString typed = IndWorkDirComboBox->currentText();
    QString normal, message;
    CheckIndWorkDirText(typed, normal, message);
    if (!message.isEmpty()) {
        MessageDlgCenterPos(message, mtInformation, mbOKOnly, mbOK, this);
        IndWorkDirComboBox->setFocus();
        return false;
    }
    // 6.
    AddList_ComboBox(typed, IndWorkDirComboBox, false, true);
    IndWorkDirComboBox->setEditText(normal);
    return true;
}

void TIndWorkDirSetForm::OkBtnClick() {
    ReportErrors(kUnit, "OkBtnClick", this, [&] {
        if (!CheckIndWorkDir()) return;
        const QString entry = IndWorkDirComboBox->currentText();
        TIndWorkDirForm* list = ListForm;
        if (!list) list = qobject_cast<TIndWorkDirForm*>(DialogParent.data());
        if (!list) return;
        const int32_t at = list->GetIndWorkDirListViewIndex(entry);
        if (at >= 0) {
            DoMessageBeep(0x40);
            MessageDlgCenterPos(
                entry + QStringLiteral("\r\nこのワークフォルダは既に\r\nワークフォルダリストの ") +
                    QString::number(at + 1) + QStringLiteral(" 行目に\r\n指定されています。"),
                mtInformation, mbOKOnly, mbOK, this);
            return;
        }
        PluralIndWorkDirResult = true;
        SetTopItem_ComboBox(IndWorkDirComboBox, entry, true);
        SaveHistory();
        TM_ListView* view = list->IndWorkDirListView;
        view->clearSelection();
        if (list->Add_Line_ListView(view->Count() + 1, false, entry, true)) {
            const int32_t last = view->Count() - 1;
            view->ItemIndex_Power(last);
            view->scrollToItem(view->Item(last));
        }
        close();
    });
}

void TIndWorkDirSetForm::done(int Result) {
    if (Created)
        ReportErrors(kUnit, "FormClose", this, [&] {
            if (TRegistry* reg = AppRegistry()) {
                reg->DeleteKey(SelfRegPath_Common);
                if (reg->OpenKey(SelfRegPath_Common, true)) {
                    reg->WriteString(QStringLiteral("IndWorkDirText"), IndWorkDirComboBox->currentText());
                    reg->WriteBool(QStringLiteral("PluralFolders"), PluralFoldersCheck->isChecked());
                    reg->CloseKey();
                }
            }
            SaveTextComboBox(IndWorkDirComboBox, HistoryFileName());
            if (StandardForm) WritePosSize(QString());
        });
    Created = false;
    TDlgForm::done(Result);
}

bool TIndWorkDirSetForm::eventFilter(QObject* Watched, QEvent* Event) {
    if ((Watched == IndWorkDirComboBox || Watched == IndWorkDirComboBox->lineEdit()) &&
        Event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(Event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            OkBtnClick();
            return true;
        }
    }
    if (Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_F1) {
        DoShowHelp(kHelpContext);
        return true;
    }
    return TDlgForm::eventFilter(Watched, Event);
}
