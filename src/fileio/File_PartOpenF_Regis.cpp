// The partial open dialog's stored settings (under the "PartOpenFile" key of the controls) and the
// histories of its three boxes.
#include "File_PartOpenF.h"

#include "foundation/M_CharCodes.h"
#include "foundation/M_ComboBoxCtrls.h"
#include "foundation/M_Edits.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "platform/LineEnds.h"

#include <QCheckBox>
#include <QComboBox>

namespace {
constexpr int64_t MiB = 1048576;
// This many megabytes times MiB is 2^41 bytes, so each product with MiB in RegisRead fits an
// int64_t with ample room.
constexpr int64_t kMaxMB = 2097152;

QString HistoryFile(const char* Name) {
    return GetComboBoxListDir() + QLatin1String(Name);
}

// The stored text of Name as megabytes in Min..kMaxMB; Default when missing or out of range.
int64_t StoredMB(const char* Name, int64_t Min, int64_t Default) {
    // Default is handed over as text too, so a missing value parses back to Default. Empty,
    // non-numeric or overflowing text clears ok and also ends at Default. With Min 1, a stored "0"
    // is refused and "2097152" is the largest text accepted.
    QString text;
    StringNameRead(QString::fromUtf8(Name), QString::number(Default), text);
    bool ok = false;
    const int64_t v = text.trimmed().toLongLong(&ok);
    return ok && v >= Min && v <= kMaxMB ? v : Default;
}
} // namespace

// Has to run before RegisRead, which fills the two name boxes only when they are empty; clearing
// them here is what lets the stored names in.
void TFile_PartOpenForm::LoadTextComboBoxes() {
    LoadTextComboBox(FileNameComboBox, HistoryFile("FOP_FileNameComboBox.cbl"));
    LoadTextComboBox(WF_CharNumComboBox, HistoryFile("FOP_CharNumComboBox.cbl"));
    LoadTextComboBox(OtherNameComboBox, HistoryFile("FOP_OtherNameComboBox.cbl"));
    // The boxes start from the stored settings, not from the first entry.
    FileNameComboBox->setEditText(QString());
    OtherNameComboBox->setEditText(QString());
    WF_CharNumComboBox->setEditText(QString::number(MirezaDatas().AlwaysUseStrMassLength));
}

// The file names must stay the same as in LoadTextComboBoxes, or the histories would not be found
// again.
void TFile_PartOpenForm::SaveTextComboBoxes() {
    SaveTextComboBox(FileNameComboBox, HistoryFile("FOP_FileNameComboBox.cbl"));
    SaveTextComboBox(WF_CharNumComboBox, HistoryFile("FOP_CharNumComboBox.cbl"));
    SaveTextComboBox(OtherNameComboBox, HistoryFile("FOP_OtherNameComboBox.cbl"));
}

void TFile_PartOpenForm::SetTextComboBoxes() {
    // File names compare exactly here.
    SetTextComboBox(FileNameComboBox, true);
    SetTextComboBox(WF_CharNumComboBox, true);
    SetTextComboBox(OtherNameComboBox, true);
}

// Without a registry or its key the boxes and fields stay as they were.
void TFile_PartOpenForm::RegisRead() {
    TRegistry* reg = AppRegistry();
    if (!reg || !reg->OpenKey(SelfRegPath_Common, true)) return;
    QString s;
    // A name already in the box means the part was chosen elsewhere, so its offset, size, encoding
    // and read-only state are kept as one group.
    if (FileNameComboBox->currentText().isEmpty()) {
        StringNameRead(QStringLiteral("FileName"), QString(), s);
        FileNameComboBox->setEditText(s);
        int32_t item = IntegerRead(QStringLiteral("CharCode"), 0);
        // The list may hold fewer items than when the index was stored; an index outside it falls
        // back to item 0, which stands for ccAuto.
        if (item < 0 || item >= CharCodeComboBox->count()) item = 0;
        CharCodeComboBox->setCurrentIndex(item);
        CurrentCharCode = item > 0 ? GetCharCodeFromIndex(item, true) : ccAuto;
        // The offset may be 0, but the size is at least 1. Stored "3" and "2" show as 3 and 2 MB
        // and become 3145728 and 2097152 bytes. The file's real size is not consulted here;
        // SetReadInfos does that fitting.
        const int64_t top = StoredMB("TopPos", 0, 0), size = StoredMB("ReadSize", 1, 1);
        TopPosEdit_MB->SetText(QString::number(top));
        ReadSizeEdit_MB->SetText(QString::number(size));
        UseOffSet = top * MiB;
        UseReadSize = size * MiB;
        ReadOnlyCheck->setChecked(BoolRead(QStringLiteral("ReadOnly"), true));
    }
    EncodeUTF8Check->setChecked(BoolRead(QStringLiteral("EncodeUTF8"), false));
    if (OtherNameComboBox->currentText().isEmpty()) {
        StringNameRead(QStringLiteral("OtherName"), QString(), s);
        OtherNameComboBox->setEditText(s);
    }
    OtherEnableCheck->setChecked(BoolRead(QStringLiteral("OtherEnable"), false));
    const QString common = QString::number(MirezaDatas().AlwaysUseStrMassLength);
    StringNameRead(QStringLiteral("WF_CharNum"), common, s);
    bool numeric = false;
    const int32_t charNum = s.trimmed().toInt(&numeric);
    // Texts such as "0", "-5" or "abc" give the common length.
    WF_CharNumComboBox->setEditText(numeric && charNum > 0 ? s.trimmed() : common);
    WF_CharNumDefineCheck->setChecked(BoolRead(QStringLiteral("WF_CharNumDefine"), false));
    // Called directly because setChecked emits no clicked signal, and no toggled signal when the
    // state is unchanged. It must follow both the text and the tick, since it adjusts the box to
    // them.
    WF_CharNumDefineCheckClick();
    CtrlCode_0Check->setChecked(BoolRead(QStringLiteral("CtrlCode_0"), true));
    CtrlCode_1Check->setChecked(BoolRead(QStringLiteral("CtrlCode_1"), true));
    OptionUpdateCheck->setChecked(BoolRead(QStringLiteral("OptionUpdate"), false));
    CloseWhenOKCheck->setChecked(BoolRead(QStringLiteral("CloseWhenOK"), false));
    IsInvalidLineEndCode =
        BoolRead(QStringLiteral("IsInvalidLineEndCode"), plat::kDefaultIsInvalidLineEndCode);
    // Field and check box are set from the same value so that they agree from the start.
    InvalidLineEndCodeCheck->setChecked(IsInvalidLineEndCode);
    RefFolderCheck->setChecked(BoolRead(QStringLiteral("RefFolder"), false));
    OtherFileName_RegisRead(SelfRegPath_Common, OtherFileName_Info);
}

void TFile_PartOpenForm::RegisWrite() {
    TRegistry* reg = AppRegistry();
    if (!reg) return;
    // Deleting the key also removes what RegisWriteA stored there, so RegisWriteA has to come
    // later for its options to last.
    if (reg->KeyExists(SelfRegPath_Common)) reg->DeleteKey(SelfRegPath_Common);
    if (!reg->OpenKey(SelfRegPath_Common, true)) return;
    reg->WriteString(QStringLiteral("FileName"), FileNameComboBox->currentText());
    reg->WriteString(QStringLiteral("OtherName"), OtherNameComboBox->currentText());
    // The list position is stored, not the encoding itself, so reordering the items would change
    // what an old setting means.
    reg->WriteInteger(QStringLiteral("CharCode"), CharCodeComboBox->currentIndex());
    // The text is stored as typed; StoredMB checks its range on the next reading.
    reg->WriteString(QStringLiteral("TopPos"), TopPosEdit_MB->Text());
    reg->WriteString(QStringLiteral("ReadSize"), ReadSizeEdit_MB->Text());
    reg->WriteBool(QStringLiteral("EncodeUTF8"), EncodeUTF8Check->isChecked());
    reg->WriteBool(QStringLiteral("IsInvalidLineEndCode"), InvalidLineEndCodeCheck->isChecked());
    // For uses 2 and 3 both values stay absent after the deletion, so the next RegisRead takes the
    // common length and an unticked box.
    if (OpenPartDlgType <= 1) {
        reg->WriteString(QStringLiteral("WF_CharNum"), WF_CharNumComboBox->currentText());
        reg->WriteBool(QStringLiteral("WF_CharNumDefine"), WF_CharNumDefineCheck->isChecked());
    }
}

void TFile_PartOpenForm::RegisWriteA() {
    TRegistry* reg = AppRegistry();
    if (!reg || !reg->OpenKey(SelfRegPath_Common, true)) return;
    // The other uses leave these three values untouched here.
    if (OpenPartDlgType == 0) {
        reg->WriteBool(QStringLiteral("OtherEnable"), OtherEnableCheck->isChecked());
        reg->WriteBool(QStringLiteral("ReadOnly"), ReadOnlyCheck->isChecked());
        reg->WriteBool(QStringLiteral("OptionUpdate"), OptionUpdateCheck->isChecked());
    }
    // RegisWrite stores this as well; writing it here keeps the tick even when the dialog closes
    // without a confirmed choice.
    reg->WriteBool(QStringLiteral("EncodeUTF8"), EncodeUTF8Check->isChecked());
    reg->WriteBool(QStringLiteral("CtrlCode_0"), CtrlCode_0Check->isChecked());
    reg->WriteBool(QStringLiteral("CtrlCode_1"), CtrlCode_1Check->isChecked());
    reg->WriteBool(QStringLiteral("CloseWhenOK"), CloseWhenOKCheck->isChecked());
    reg->WriteBool(QStringLiteral("RefFolder"), RefFolderCheck->isChecked());
    OtherFileName_RegisWrite(SelfRegPath_Common, OtherFileName_Info);
}
