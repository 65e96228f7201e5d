#include "SaveSearchOptionF.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>

#include "SearchOptionF.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_ComboBoxCtrls.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "shell/EditorMainF.h"
#include "shell/Mireza_FolderPicks.h"
#include "tools/ListEditF.h"

TSaveSearchOptionForm::TSaveSearchOptionForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("SaveSearchOptionForm"));
    TempCaption = QStringLiteral("検索オプション保存");
    setWindowTitle(TempCaption);
    setModal(false);
    SetSelfRegPath(QStringLiteral("SaveSearchOption"));
    auto* label = new QLabel(QStringLiteral("保存フォルダ(&Y)"), this);
    SaveSearchOptionDirComboBox = new TM_ComboBox(this);
    SaveSearchOptionDirComboBox->setObjectName(QStringLiteral("SaveSearchOptionDirComboBox"));
    SaveSearchOptionDirComboBox->setEditable(true);
    SaveSearchOptionDirComboBox->installEventFilter(this);
    SaveSearchOptionDirComboBox->lineEdit()->installEventFilter(this);
    label->setBuddy(SaveSearchOptionDirComboBox);
    const auto button = [this](QPushButton*& B, const char* Name, const QString& Caption) {
        B = new QPushButton(Caption, this);
        B->setObjectName(QString::fromLatin1(Name));
        B->setAutoDefault(false);
    };
    button(SaveSearchOptionDirListEditBtn, "SaveSearchOptionDirListEditBtn", QStringLiteral("..."));
    button(AddBtn, "AddBtn", QStringLiteral("追加(&U)"));
    button(OkBtn, "OkBtn", QStringLiteral("OK(&/)"));
    button(CancelBtn, "CancelBtn", QStringLiteral("キャンセル"));
    button(HelpBtn, "HelpBtn", QStringLiteral("ヘルプ"));
    SaveSearchOptionDirListEditBtn->setToolTip(QStringLiteral("リスト編集"));
    connect(SaveSearchOptionDirListEditBtn, &QPushButton::clicked, this, [this] {
        TEditorMainForm* main = EditorMainForm();
        if (!main) return;
        TempStandardForm_ListEdit = this;
        main->ShowListEditForm(ltSaveSearchOption, SaveSearchOptionDirListEditBtn, this);
        ReportErrors("SearchOptionDirSetF", "SaveSearchOptionDirListEditBtnClick", this, [&] {
            QDir().mkpath(QFileInfo(HistoryFileName()).absolutePath());
            SaveTextComboBox(SaveSearchOptionDirComboBox, HistoryFileName());
        });
    });
    connect(AddBtn, &QPushButton::clicked, this, [this] {
        repaint();
        ReportErrors("SearchOptionDirSetF", "AddBtnClick", this, [&] {
            QString dir;
            if (!GetFolder(dir, QStringLiteral("追加するフォルダを指定してください"), QStringLiteral("SaveSearchOptionFolder"),
                           this))
                return;
            if (!dir.endsWith(u'/')) dir += u'/';
            SaveSearchOptionDirComboBox->setEditText(dir);
        });
    });
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] {
        SaveSearchOptionResult = false;
        close();
    });
    connect(HelpBtn, &QPushButton::clicked, this, [this] {
        repaint();
        DoShowHelp(60403500);
    });

    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(SaveSearchOptionDirComboBox, 1);
    row->addWidget(SaveSearchOptionDirListEditBtn);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(AddBtn);
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(HelpBtn);
    layout->addLayout(buttons);
    resize(422, 160);
}

TSaveSearchOptionForm::~TSaveSearchOptionForm() = default;

QString TSaveSearchOptionForm::HistoryFileName() {
    return GetAppDataDir() + QStringLiteral("/ComboBox/SaveSearchOptionComboBox.cbl");
}

void TSaveSearchOptionForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    if (Event->spontaneous()) return;
    SaveSearchOptionResult = false;
    LoadTextComboBox(SaveSearchOptionDirComboBox, HistoryFileName());
    QString text;
    if (TRegistry* reg = AppRegistry(); reg && reg->OpenKey(SelfRegPath_Common, false) &&
                                        reg->ValueExists(QStringLiteral("SaveSearchOptionDirText")))
        text = reg->ReadString(QStringLiteral("SaveSearchOptionDirText"));
    SaveSearchOptionDirComboBox->setEditText(text);
    if (!Created) {
        StandardForm = SourceList ? static_cast<QWidget*>(SourceList.data()) : MirezaDatas().MainForm.data();
        ReadPosSize(QString(), 422, 160, true, true);
        Created = true;
    }
    setWindowTitle(GetCaption(TempCaption));
}

void TSaveSearchOptionForm::closeEvent(QCloseEvent* Event) {
    ReportErrors("SaveSearchOptionF", "FormClose", this, [&] {
        if (TRegistry* reg = AppRegistry()) {
            reg->DeleteKey(SelfRegPath_Common);
            if (reg->OpenKey(SelfRegPath_Common, true))
                reg->WriteString(QStringLiteral("SaveSearchOptionDirText"), SaveSearchOptionDirComboBox->currentText());
        }
        QDir().mkpath(QFileInfo(HistoryFileName()).absolutePath());
        SaveTextComboBox(SaveSearchOptionDirComboBox, HistoryFileName());
        WritePosSize(QString());
    });
    TDlgForm::closeEvent(Event);
}

bool TSaveSearchOptionForm::eventFilter(QObject* Watched, QEvent* Event) {
    if ((Watched == SaveSearchOptionDirComboBox || Watched == SaveSearchOptionDirComboBox->lineEdit()) &&
        Event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(Event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
            OkBtnClick();
            return true;
        }
    }
    return TDlgForm::eventFilter(Watched, Event);
}

void TSaveSearchOptionForm::OkBtnClick() {
    ReportErrors("SaveSearchOptionF", "OkBtnClick", this, [&] {
        SetTextComboBox(SaveSearchOptionDirComboBox, false);
        QDir().mkpath(QFileInfo(HistoryFileName()).absolutePath());
        SaveTextComboBox(SaveSearchOptionDirComboBox, HistoryFileName());
        if (!CopySearchOptionFile()) return;
        SaveSearchOptionResult = true;
        close();
    });
}

bool TSaveSearchOptionForm::CopySearchOptionFile() {
    QString dir = SaveSearchOptionDirComboBox->currentText();
    const QString head = QStringLiteral("[保存フォルダ]コンボボックスで\r\n");
    if (dir.isEmpty()) {
        SaveSearchOptionDirComboBox->setFocus();
        MessageDlgCenterPos(head + QStringLiteral("フォルダが指定されていません。"), mtInformation, mbOKOnly, mbOK, this);
        return false;
    }
    if (!QFileInfo(dir).isDir()) {
        SaveSearchOptionDirComboBox->setFocus();
        MessageDlgCenterPos(head + QStringLiteral("指定されているフォルダが存在しません。"), mtInformation, mbOKOnly, mbOK,
                            this);
        return false;
    }
    if (!dir.endsWith(u'/')) dir += u'/';
    int count = 0;
    TSearchOptionForm* list = SourceList;
    const TSearchOptionDatas& d = SearchOptionDatas();
    if (list && (list == d.SearchOptionForm || list == d.SearchOptionFormA)) {
        for (int i = 0; i < list->SearchOptionListView->Count(); ++i) {
            if (!list->SearchOptionListView->topLevelItem(i)->isSelected()) continue;
            QString source, name;
            list->GetFileNameFromList(i, true, source);
            list->GetFileNameFromList(i, false, name);
            const QString target = dir + name;
            if (QFileInfo(source).absoluteFilePath() == QFileInfo(target).absoluteFilePath()) {
                ++count;
                continue;
            }
            // Replaced without a question: the copy goes to a temporary name first, so a failed copy
            // leaves the file that was there.
            const QString temp = target + QStringLiteral(".tmp");
            QFile::remove(temp);
            if (!QFile::copy(source, temp)) continue;
            if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) == 0) ++count;
            else QFile::remove(temp);
        }
    }
    MessageDlgCenterPos(count > 0 ? QString::number(count) + QStringLiteral("個保存しました。")
                                  : QStringLiteral("一つも保存しませんでした。"),
                        mtInformation, mbOKOnly, mbOK, this);
    return true;
}
