#include "WorkDirF.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <memory>

#include "documents/ChildEditorF.h"
#include "editor/store/Editors_Types.h"
#include "editor/store/Editors_Utils.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Places.h"
#include "search/dialogs/SearchF.h"
#include "shell/EditorMainF.h"
#include "workfolders/WorkFolderListEditF.h"
#include "foundation/OwnWorkFolders.h"

namespace {

constexpr const char* kUnit = "WorkDirF";

QPushButton* Button(QWidget* Parent, const char* Name, const QString& Caption) {
    auto* b = new QPushButton(Caption, Parent);
    b->setObjectName(QString::fromLatin1(Name));
    b->setAutoDefault(false);
    return b;
}

QString WithSlash(const QString& Dir) {
    return Dir.isEmpty() || Dir.endsWith(u'/') ? Dir : Dir + u'/';
}

} // namespace

QString WorkDirShowTypeName(TWorkDirShowType AType) {
    static const char* const names[] = {"CommonWorkFile", "SetCommonWorkDir", "CopyCommonWorkFileSel",
                                        "ShowDSL"};
    return AType < wdsNone ? QString::fromLatin1(names[AType]) : QString();
}

QString TWorkDirForm::FSLHistoryFileName() {
    return GetComboBoxListDir() + QStringLiteral("DSL_WorkDirComboBox.cbl");
}

TWorkDirForm::TWorkDirForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("WorkDirForm"));
    SetSelfRegPath(QStringLiteral("WorkDir"));
    Work_RegPath = MirezaRegis().CommonOptionPath;

    WorkDirStaticText = new QLabel(this);
    WorkDirStaticText->setObjectName(QStringLiteral("WorkDirStaticText"));
    // The folder is chosen from the history; a new one comes in through the list editor.
    WorkDirComboBox = new TM_ComboBox(this, false);
    WorkDirComboBox->setObjectName(QStringLiteral("WorkDirComboBox"));
    WorkDirComboBox->setMaxVisibleItems(20);
    WorkDirComboBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    WorkDirStaticText->setBuddy(WorkDirComboBox);
    IndiFSLDirCheck = new QCheckBox(QStringLiteral("個別(&H)"), this);
    IndiFSLDirCheck->setObjectName(QStringLiteral("IndiFSLDirCheck"));
    WorkDirEditBtn = Button(this, "WorkDirEditBtn", QStringLiteral("↓  編集(&U)"));
    OkBtn = Button(this, "OkBtn", QStringLiteral("OK(&/)"));
    CancelBtn = Button(this, "CancelBtn", QStringLiteral("キャンセル"));
    HelpBtn = Button(this, "HelpBtn", QStringLiteral("ヘルプ"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(WorkDirStaticText, 0, 0);
    grid->addWidget(WorkDirEditBtn, 0, 1, Qt::AlignRight);
    grid->addWidget(WorkDirComboBox, 1, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(IndiFSLDirCheck);
    buttons->addStretch(1);
    for (QPushButton* b : {OkBtn, CancelBtn, HelpBtn})
        buttons->addWidget(b);
    grid->addLayout(buttons, 2, 0, 1, 2);
    grid->setColumnStretch(0, 1);

    connect(OkBtn, &QPushButton::clicked, this, [this] { Exec(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] {
        WorkDirResult = false;
        reject();
    });
    connect(HelpBtn, &QPushButton::clicked, this, [this] { DoShowHelp(HelpContext()); });
    connect(WorkDirEditBtn, &QPushButton::clicked, this, [this] { WorkDirEditBtnClick(); });
    connect(WorkDirComboBox, &QComboBox::currentTextChanged, this, [this](const QString& Text) {
        if (Text.isEmpty()) TextEmptied();
    });
    WorkDirComboBox->installEventFilter(this);

    ReportErrors(kUnit, "FormCreate", this, [&] {
        if (TRegistry* reg = AppRegistry(); reg && reg->OpenKey(SelfRegPath_Common, false)) {
            IndiFSLDirCheck->setChecked(BoolRead(QStringLiteral("IndiFSLDir"), false));
            reg->CloseKey();
        }
    });
    resize(400, 170);
    setMinimumHeight(170);
    setMaximumHeight(170);
}

int32_t TWorkDirForm::HelpContext() const {
    return UseGetWorkDirType == gwdFSL ? 60404000 : 60202000;
}

QString TWorkDirForm::HistoryKey() const {
    return Work_RegPath + DirKey + u'\\';
}

QStringList TWorkDirForm::Items() const {
    QStringList l;
    for (int i = 0; i < WorkDirComboBox->count(); ++i)
        l.append(WorkDirComboBox->itemText(i));
    return l;
}

void TWorkDirForm::EnsureCurrentDirListed() {
    if (CurrentDir.isEmpty()) return;
    QString dir;
    CheckDir(CurrentDir, Title, this, dir);
    if (!dir.isEmpty()) CurrentDir = WithSlash(dir);
    const int at = WorkDirComboBox->findText(CurrentDir, Qt::MatchExactly);
    if (at >= 0) {
        WorkDirComboBox->setCurrentIndex(at);
        return;
    }
    WorkDirComboBox->insertItem(0, CurrentDir);
    WorkDirComboBox->setCurrentIndex(0);
}

void TWorkDirForm::Init() {
    ReportErrors(kUnit, "Init", this, [&] {
        WorkDirStaticText->setText(Title + QStringLiteral("(&Y)"));
        TempCaption = Title + QStringLiteral("の選択");
        setWindowTitle(GetCaption(TempCaption));
        IndiFSLDirCheck->setVisible(UseGetWorkDirType == gwdFSL);
        const QSignalBlocker quiet(WorkDirComboBox);
        WorkDirComboBox->clear();
        if (UseGetWorkDirType == gwdFSL) {
            LoadTextComboBox(WorkDirComboBox, FSLHistoryFileName());
            // A document's own list folder (the one a replace-all writes into) is no folder to offer.
            const QString current = MirezaDatas().CurrentFSLDir;
            const bool documentsOwn =
                QFileInfo(QDir::cleanPath(current)).fileName() == WorkFolderNames::IndividualFSLDir;
            if (WorkDirComboBox->count() == 0 && !current.isEmpty() && !documentsOwn)
                WorkDirComboBox->addItem(WithSlash(current));
            if (WorkDirComboBox->count() > 0) WorkDirComboBox->setCurrentIndex(0);
            WorkDirList = Items();
            return;
        }
        WorkDirList.clear();
        if (TRegistry* reg = AppRegistry(); reg && reg->OpenKey(HistoryKey(), false)) {
            const int32_t n = IntegerRead(QStringLiteral("Count"), 0);
            for (int32_t i = 0; i < n; ++i) {
                const QString name = QString::number(i);
                if (!reg->ValueExists(name)) continue;
                const QString dir = reg->ReadString(name);
                if (!dir.isEmpty()) WorkDirList.append(dir);
            }
            reg->CloseKey();
        }
        if (WorkDirList.isEmpty() && !InitialDir.isEmpty()) WorkDirList.append(WithSlash(InitialDir));
        WorkDirComboBox->addItems(WorkDirList);
        EnsureCurrentDirListed();
    });
}

void TWorkDirForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    if (Event->spontaneous() || Opened) return;
    Opened = true;
    ReportErrors(kUnit, "FormShow", this, [&] {
        WorkDirShowType = std::exchange(TempWorkDirShowType, wdsNone);
        StandardForm = TempStandardForm_WorkDir ? TempStandardForm_WorkDir.data()
                                                : static_cast<QWidget*>(MirezaDatas().MainForm);
        const QString place = WorkDirShowTypeName(WorkDirShowType);
        if (!place.isEmpty())
            ReadPosSize(place, 400, 170, true, false);
        else
            CenterOnDialogParentOnce();
    });
    WorkDirComboBox->setFocus();
}

void TWorkDirForm::changeEvent(QEvent* Event) {
    TDlgForm::changeEvent(Event);
    if (Event->type() == QEvent::ActivationChange && isActiveWindow() && !TempCaption.isEmpty())
        setWindowTitle(GetCaption(TempCaption));
}

void TWorkDirForm::TextEmptied() {
    ReportErrors(kUnit, "WorkDirComboBoxChange", this, [&] {
        const QSignalBlocker quiet(WorkDirComboBox);
        if (WorkDirComboBox->count() > 0 && WorkDirComboBox->itemText(0).isEmpty())
            WorkDirComboBox->removeItem(0);
        if (!CurrentDir.isEmpty()) EnsureCurrentDirListed();
        if (WorkDirComboBox->count() > 0) WorkDirComboBox->setCurrentIndex(0);
    });
}

bool TWorkDirForm::Exec() {
    bool taken = false;
    ReportErrors(kUnit, "Exec", this, [&] {
        QString dir;
        const bool own = UseGetWorkDirType == gwdFSL && IndiFSLDirCheck->isChecked();
        if (own) {
            // 1.-2. The active document's own folder.
            TEditorMainForm* main = EditorMainForm();
            TChildEditorForm* child = main ? main->ActiveChildForm() : nullptr;
            if (!child || !child->Common()) {
                MessageDlgCenterPos(QStringLiteral("[個別]チェックボックスがONですが、\r\n"
                                                   "テキストウィンドウが一つも開いていません。"),
                                    mtConfirmation, mbOKOnly, mbOK, this);
                return;
            }
            dir = WithSlash(child->Common()->C_MainUseWorkDir) + WorkFolderNames::IndividualFSLDir;
            if (!QFileInfo(dir).isDir() && !QDir().mkpath(dir))
                throw EFileError(QStringLiteral("フォルダ ADir を作成できません。\r\n") + dir, 0);
        } else {
            // 3.
            dir = WorkDirComboBox->currentText();
        }
        // 4.
        if (dir.isEmpty()) return;
        const bool exists = QDir::isAbsolutePath(dir) && QFileInfo(dir).isDir();
        if (!exists) {
            // 5.
            if (MessageDlgCenterPos(
                    dir + QStringLiteral("\r\nは存在しません。\r\nフォルダを作成しますか？\r\n\r\n"
                                         "[はい] ならば、\r\n   作成します。\r\n\r\n"
                                         "[いいえ] ならば、\r\n"
                                         "   作成せずに{OK]ボタンによるコマンドは実行はされません。"),
                    mtConfirmation, mbYesNo, mbYes, this) == mrYes &&
                QDir::isAbsolutePath(dir) && !plat::MakePrivateDir(dir))
                MessageDlgCenterPos(GetMsg_Dir_FileName(dir) + QStringLiteral("\r\nを作ることができません。"),
                                    mtWarning, mbOKOnly, mbOK, this);
            return;
        }
        dir = WithSlash(dir);
        if (const quint64 holder = RegisRead_FSLDirUsing(dir); holder != 0 && holder != OwnAppHandle()) {
            const QString n = QString::number(RegisRead_AppNumber(holder)),
                          m = QString::number(MirezaDatas().AppNumber);
            MessageDlgCenterPos(
                QStringLiteral("ディスク検索リストフォルダ\r\n") + dir +
                    QStringLiteral("\r\nは今、他のミレザエディタ No.") + n +
                    QStringLiteral(" で操作中です。\r\n\r\nミレザエディタ No.") + n +
                    QStringLiteral(" で操作が終了してから、\r\n再度このミレザエディタ No.") + m +
                    QStringLiteral(" で実行するか\r\n他のフォルダを選択して実行してください。"),
                mtInformation, mbOKOnly, mbOK, DialogParent ? DialogParent.data() : this);
            return;
        }
        AddList_ComboBox(WorkDirComboBox->currentText(), WorkDirComboBox, false, true);
        if (UseGetWorkDirType == gwdFSL) {
            SaveTextComboBox(WorkDirComboBox, FSLHistoryFileName());
            // The search dialog's copy of this history is now the older one.
            SearchFormDatas().FSLDirListChanged = false;
        } else if (TRegistry* reg = AppRegistry()) {
            reg->DeleteKey(HistoryKey());
            if (reg->OpenKey(HistoryKey(), true)) {
                reg->WriteInteger(QStringLiteral("Count"), int32_t(WorkDirList.size()));
                for (int i = 0; i < WorkDirList.size(); ++i)
                    reg->WriteString(QString::number(i), WorkDirList[i]);
                reg->CloseKey();
            }
        }
        ResultWorkDir = dir;
        WorkDirResult = true;
        taken = true;
        accept();
    });
    return taken;
}

void TWorkDirForm::WorkDirEditBtnClick() {
    ReportErrors(kUnit, "WorkDirEditBtnClick", this, [&] {
        TempStandardForm_WorkFolderListEdit = this;
        TempWorkFolderListEditType = wfleWorkDir;
        TempWorkDirType = UseGetWorkDirType == gwdFSL ? wdWorkDir_DSL : wdWorkDir_Common;
        const int remembered = WorkDirComboBox->currentIndex();
        auto editor = std::make_unique<TWorkFolderListEditForm>(GetOwnerHandle(this));
        editor->DialogParent = this;
        editor->OriginalComboBox = WorkDirComboBox;
        editor->OwnerForm = this;
        editor->Title = Title;
        editor->exec();
        const QSignalBlocker quiet(WorkDirComboBox);
        if (editor->WorkFolderListEditResult) {
            editor->Execute();
            const int current = std::max(0, editor->WorkFolderListView->ItemIndex());
            WorkDirComboBox->setCurrentIndex(Items() != WorkDirList ? current : remembered);
        }
        editor.reset();
        EnsureCurrentDirListed();
        WorkDirList = Items();
    });
}

void TWorkDirForm::done(int Result) {
    if (Opened)
        ReportErrors(kUnit, "FormClose", this, [&] {
            if (TRegistry* reg = AppRegistry(); reg && reg->OpenKey(SelfRegPath_Common, true)) {
                reg->WriteBool(QStringLiteral("IndiFSLDir"), IndiFSLDirCheck->isChecked());
                reg->CloseKey();
            }
            const QString place = WorkDirShowTypeName(WorkDirShowType);
            if (!place.isEmpty() && StandardForm) WritePosSize(place);
        });
    TDlgForm::done(Result);
}

bool TWorkDirForm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(Event);
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (Watched == WorkDirComboBox && plain &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            Exec();
            return true;
        }
        if (key->key() == Qt::Key_F1) {
            DoShowHelp(HelpContext());
            return true;
        }
    }
    return TDlgForm::eventFilter(Watched, Event);
}
