// The settings files of the text-processing dialog: the file list (".tpf"), the random order
// (".rnd") and the whole dialog (".all"), each chosen with the dialogs of its kind.
#include "TextProcessingF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimeEdit>

#include "foundation/M_ComCtrls.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/M_Edits.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_IniFiles.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"

namespace {

// Passed to ReportErrors with the method name as the place where an error arose.
constexpr const char* kUnit = "TextProcessingF";

// The fixed texts that set one kind of settings file apart. Ext carries its leading dot, because
// it is appended to names and filter patterns as it stands. Filter is only the visible
// description; Filters() adds the pattern. RegName ends in a backslash and is the key under which
// the last folder and extension of this kind are kept.
struct TSettingsKind {
    QString RegName, ReadTitle, SaveTitle, Filter, Ext;
};

// The static inside is built on the first call and lives until the program ends, so callers can
// hold the returned reference. RandomKind and AllKind work the same way. Each kind has a RegName
// of its own, so the three remember their folders and extensions separately.
const TSettingsKind& FileListKind() {
    static const TSettingsKind kind{QStringLiteral("TP_FilesListInfo\\"),
                                    QStringLiteral("「テキスト処理：ファイルリスト」の設定を読み込む"),
                                    QStringLiteral("「テキスト処理：ファイルリスト」の設定を保存"),
                                    QStringLiteral("[テキスト処理：ファイルリスト]ファイル"),
                                    QStringLiteral(".tpf")};
    return kind;
}
const TSettingsKind& RandomKind() {
    static const TSettingsKind kind{
        QStringLiteral("TP_RandomInfo\\"), QStringLiteral("「テキスト処理：ランダム」の設定を読み込む"),
        QStringLiteral("「テキスト処理：ランダム」の設定を保存"),
        QStringLiteral("[テキスト処理：ランダム]ファイル"), QStringLiteral(".rnd")};
    return kind;
}
const TSettingsKind& AllKind() {
    static const TSettingsKind kind{QStringLiteral("TP_AllInfo\\"),
                                    QStringLiteral("「テキスト処理」の設定を読み込む"),
                                    QStringLiteral("「テキスト処理」の設定を保存"),
                                    QStringLiteral("[テキスト処理]ファイル"), QStringLiteral(".all")};
    return kind;
}

// Returns a function instead of a finished list, because the extension may be known only later.
// FilterText is captured by value, so the function stays usable after the caller's string is gone.
// With ".tpf" the first entry ends in "(*.tpf)"; the second lets the user see files of every
// extension.
std::function<QStringList(const QString&)> Filters(const QString& FilterText) {
    return [FilterText](const QString& Ext) {
        return QStringList{FilterText + QStringLiteral("(*") + Ext + QStringLiteral(")"),
                           QStringLiteral("すべてのファイル(*.*)")};
    };
}

// Replaces the last suffix or appends one. For "list.txt" and ".tpf", the suffix "txt" has 3
// characters and the name 8, so left(4) keeps "list" and the result is "list.tpf". QFileInfo looks
// for the suffix in the file name alone, so a dot in a folder name, as in "a.b/list", is not cut
// at and the result is "a.b/list.tpf".
QString WithExt(const QString& FileName, const QString& Ext) {
    const QFileInfo info(FileName);
    const QString suffix = info.suffix();
    const QString base = suffix.isEmpty() ? FileName : FileName.left(FileName.size() - suffix.size() - 1);
    return base + Ext;
}

QString Section(const char* Name) {
    return QString::fromLatin1(Name);
}

} // namespace

// Asks for an existing settings file and returns its path. The result is empty when the user
// cancels, and it is filled only in the last statement of the lambda, so callers need just the
// empty test before reading. The file itself is not opened here.
QString TTextProcessingForm::Read_TP_Datas(const QString& RegName, const QString& Title,
                                           const QString& Filter, const QString& Ext) {
    QString result;
    // A return inside the lambda leaves only the lambda, so the method still goes on to return
    // result. That is why result is declared outside and captured by reference.
    ReportErrors(kUnit, "Read_TP_Datas", this, [&] {
        QString dir, ext;
        ReadReg_Dir_Ext(RegName, dir, ext);
        // The remembered folder may have been removed or renamed since the last use, or never
        // stored, so it is checked before the dialog starts there.
        if (dir.isEmpty() || !QFileInfo(dir).isDir()) dir = GetAppDataDir();
        // The extension used last time takes precedence; the one of the kind serves only when none
        // is stored.
        if (ext.isEmpty()) ext = Ext;
        QFileDialog dlg(this, GetCaption(Title), dir);
        dlg.setObjectName(QStringLiteral("OpenDialog"));
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
        dlg.setOption(QFileDialog::DontUseNativeDialog, true);
        dlg.setNameFilters(Filters(Filter)(ext));
        dlg.selectFile(QStringLiteral("*") + ext);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
        const QString chosen = dlg.selectedFiles().first();
        const QString suffix = QFileInfo(chosen).suffix();
        // Remembers the folder and suffix of the file the user picked, not those of a link's
        // target, so the next dialog opens where the user was. QFileInfo::suffix() leaves out the
        // dot, so it is put back: picking "list.txt" stores ".txt", and the next dialog filters on
        // "*.txt".
        WriteReg_Dir_Ext(RegName, QFileInfo(chosen).absolutePath(), suffix.isEmpty() ? ext : u'.' + suffix);
        QString target;
        FileName_CheckLink(chosen, target);
        // An empty target means there is no link to follow, and the picked path is used directly.
        result = target.isEmpty() ? chosen : target;
    });
    return result;
}

// Asks for a name to save under and returns it with the extension forced to ext, or an empty
// string on cancel. Nothing is written to the settings file here; the caller does that once it has
// the name.
QString TTextProcessingForm::Write_TP_Datas(const QString& RegName, const QString& Title,
                                            const QString& Filter, const QString& Ext) {
    QString result;
    ReportErrors(kUnit, "Write_TP_Datas", this, [&] {
        QString dir, ext;
        ReadReg_Dir_Ext(RegName, dir, ext);
        if (dir.isEmpty() || !QFileInfo(dir).isDir()) dir = GetAppDataDir();
        if (ext.isEmpty()) ext = Ext;
        // Each pass shows the dialog once. The loop ends by cancel or by an accepted name; only a
        // refused overwrite starts it again.
        for (;;) {
            // Filters(Filter) is handed over as a function, not as a list, so the filters can be
            // built there for a given extension.
            const QString chosen =
                AskSettingsFileSaveName(this, GetCaption(Title), dir, ext, Filters(Filter));
            if (chosen.isEmpty()) return;
            // Whatever suffix was typed is replaced: with ext ".rnd", "order.txt" becomes
            // "order.rnd". The name may therefore differ from the one the dialog returned, which
            // is what the next test looks for.
            const QString name = WithExt(chosen, ext);
            // The name actually written is another existing file than the one confirmed: ask again.
            if (name != chosen && QFileInfo::exists(name) &&
                MessageDlgCenterPos(GetMsg_Dir_FileName(name) +
                                        QStringLiteral("\r\nは既に存在します。\r\n\r\n置き換えますか？"),
                                    mtConfirmation, mbYesNo, mbNo, this) != mrYes)
                continue;
            // Stored only after the name is settled, so a refused overwrite leaves the remembered
            // folder unchanged. Here ext is stored, as name now carries it in any case.
            WriteReg_Dir_Ext(RegName, QFileInfo(name).absolutePath(), ext);
            result = name;
            return;
        }
    });
    return result;
}

void TTextProcessingForm::ReadFilesListInfo() {
    const TSettingsKind& k = FileListKind();
    const QString name = Read_TP_Datas(k.RegName, k.ReadTitle, k.Filter, k.Ext);
    if (name.isEmpty()) return;
    // The first row is addressed only after a successful read that left rows in the list; with an
    // empty list there is no index 0.
    if (ReadFiles_ListView(name, false, true) && FilesListView->Count() > 0)
        FilesListView->ItemIndex_Power(0);
}

void TTextProcessingForm::WriteFilesListInfo() {
    const TSettingsKind& k = FileListKind();
    const QString name = Write_TP_Datas(k.RegName, k.SaveTitle, k.Filter, k.Ext);
    if (!name.isEmpty()) WriteFiles_ListView(name, true, true);
}

// ---------------------------------------------------------------- combo-list blocks

bool TTextProcessingForm::Read_ComboBoxInfo(const TM_MemIniFile& Ini, bool Braced, const QString& Prefix,
                                            const QString& Sect, QComboBox* Box) {
    // Loads a list saved by Write_ComboBoxInfo. The keys are built from Prefix: "WorkDir" gives
    // WorkDirCount, WorkDir_0, WorkDir_1 and so on, and WorkDirItemIndex. Braced must have the
    // value used when writing, since it selects ReadStringEx or ReadString for the items. The
    // result turns true only when the end of the lambda is reached.
    bool done = false;
    ReportErrors(kUnit, ("Read_" + Prefix.toStdString()).c_str(), this, [&] {
        const int32_t count = Ini.ReadInteger(Sect, Prefix + QStringLiteral("Count"), 0);
        // Each item needs a key of its own, so a count above the number of keys in the section
        // cannot be right. The test keeps a damaged count from driving a huge loop, and it comes
        // before clear(), so a refused list leaves the box as it was.
        if (count < 0 || count > Ini.ReadSection(Sect).size()) {
            MessageDlgCenterPos(
                GetMsg_Dir_FileName(Ini.FileName()) + QStringLiteral("\r\n\r\n") + Prefix +
                    QStringLiteral(" の項目数が正しくありません。\r\nファイルが壊れています。"),
                mtError, mbOKOnly, mbOK, this);
            return;
        }
        Box->clear();
        for (int i = 0; i < count; ++i) {
            const QString ident = Prefix + u'_' + QString::number(i);
            QString item;
            if (Braced)
                Ini.ReadStringEx(Sect, ident, QString(), item);
            else
                item = Ini.ReadString(Sect, ident, QString());
            // Empty or absent items are skipped, so the box can end up with fewer entries than
            // count.
            if (!item.isEmpty()) Box->addItem(item);
        }
        const int32_t index = Ini.ReadInteger(Sect, Prefix + QStringLiteral("ItemIndex"), -1);
        // The stored index is tested against what the box really holds, not against count. With 3
        // entries, a stored 5 or -1 selects entry 0; an empty box gets -1, which is Qt's value for
        // no selection.
        if (Box->count() == 0)
            Box->setCurrentIndex(-1);
        else
            Box->setCurrentIndex(index >= 0 && index < Box->count() ? index : 0);
        done = true;
    });
    return done;
}

void TTextProcessingForm::Write_ComboBoxInfo(TM_MemIniFile& Ini, bool Braced, const QString& Prefix,
                                             const QString& Sect, QComboBox* Box) {
    // The counterpart of Read_ComboBoxInfo: key names and the choice made by Braced must stay the
    // same in both, or saved lists no longer load.
    ReportErrors(kUnit, ("Write_" + Prefix.toStdString()).c_str(), this, [&] {
        Ini.WriteInteger(Sect, Prefix + QStringLiteral("Count"), Box->count());
        for (int i = 0; i < Box->count(); ++i) {
            const QString ident = Prefix + u'_' + QString::number(i);
            if (Braced)
                Ini.WriteStringEx(Sect, ident, Box->itemText(i));
            else
                Ini.WriteString(Sect, ident, Box->itemText(i));
        }
        // currentIndex() is -1 when nothing is selected; the reader accepts that value and
        // replaces it by a valid one.
        Ini.WriteInteger(Sect, Prefix + QStringLiteral("ItemIndex"), Box->currentIndex());
        Ini.UpdateFile();
    });
}

// ---------------------------------------------------------------- sections of the whole dialog

void TTextProcessingForm::Write_CommonInfo(TM_MemIniFile& Ini) {
    ReportErrors(kUnit, "Write_CommonInfo", this, [&] {
        const QString s = Section("TP_Common_Info");
        // The member ProcessType is saved, but the reader uses the number as an index into
        // ProcessComboBox. The two must therefore keep the same numbering, 0 to 6.
        Ini.WriteInteger(s, QStringLiteral("ProcessType"), ProcessType);
        Ini.WriteInteger(s, QStringLiteral("ProcessLevel"), ProcessLevelComboBox->currentIndex());
        Ini.WriteStringEx(s, QStringLiteral("DivideProcessNo_Str"), DivideProcessNoEdit->text());
        Ini.UpdateFile();
    });
}

void TTextProcessingForm::Read_CommonInfo(const TM_MemIniFile& Ini) {
    ReportErrors(kUnit, "Read_CommonInfo", this, [&] {
        const QString s = Section("TP_Common_Info");
        const int32_t type = Ini.ReadInteger(s, QStringLiteral("ProcessType"), 0);
        // The bounds 0 to 6 here and 0 to 2 for the level below are fixed numbers. An entry added
        // to either box needs its bound raised, otherwise its saved value loads as 0.
        ProcessComboBox->setCurrentIndex(type >= 0 && type <= 6 ? type : 0);
        // Called directly because Qt emits no index change signal when the box already stands at
        // the loaded index. The same holds for the level handler below.
        ProcessComboBoxChange();
        const int32_t level = Ini.ReadInteger(s, QStringLiteral("ProcessLevel"), 0);
        ProcessLevelComboBox->setCurrentIndex(level >= 0 && level <= 2 ? level : 0);
        ProcessLevelComboBoxChange();
        QString no;
        Ini.ReadStringEx(s, QStringLiteral("DivideProcessNo_Str"), QStringLiteral("0"), no);
        DivideProcessNoEdit->setText(no);
    });
}

void TTextProcessingForm::Write_CalcInfo(TM_MemIniFile& Ini) {
    ReportErrors(kUnit, "Write_CalcInfo", this, [&] {
        const QString s = Section("TP_Calc_Info");
        // Both totals are saved as decimal text and read back with ReadInt64, so a total of
        // 5000000000, too large for the 32-bit integers used for the other numbers, survives the
        // round trip.
        Ini.WriteString(s, QStringLiteral("CalcTotalLineCount"), QString::number(CalcTotalLineCount));
        Ini.WriteString(s, QStringLiteral("CalcTotalFileSize"), QString::number(CalcTotalFileSize));
        Ini.UpdateFile();
    });
}

void TTextProcessingForm::Read_CalcInfo(const TM_MemIniFile& Ini) {
    ReportErrors(kUnit, "Read_CalcInfo", this, [&] {
        const QString s = Section("TP_Calc_Info");
        // A missing key gives -1, which stays distinct from a real total of 0.
        CalcTotalLineCount = Ini.ReadInt64(s, QStringLiteral("CalcTotalLineCount"), -1);
        CalcTotalFileSize = Ini.ReadInt64(s, QStringLiteral("CalcTotalFileSize"), -1);
        Show_FileSize_Method(CalcTotalFileSize, CalcTotalLineCount);
    });
}

void TTextProcessingForm::Write_Option_1Info(TM_MemIniFile& Ini) {
    ReportErrors(kUnit, "Write_Option_1Info", this, [&] {
        const QString s = Section("TP_Option1_Info");
        Ini.WriteBool(s, QStringLiteral("DRL_CH"), DRLCheck->isChecked());
        // The key texts are part of the file format, exactly as spelled. The reader repeats them,
        // so a change on one side only would make the setting fall back to its default, as would
        // files saved earlier.
        Ini.WriteBool(s, QStringLiteral("DeleteEmpyLine_CH"), DeleteEmptyLineCheck->isChecked());
        Ini.WriteBool(s, QStringLiteral("UseDoubleQuart_CH"), UseDblQuartCheck->isChecked());
        Ini.WriteBool(s, QStringLiteral("Header_CH"), HeaderCheck->isChecked());
        Ini.WriteBool(s, QStringLiteral("DeleteEmpyFieldLine_CH"), DeleteEmptyFieldLineCheck->isChecked());
        Ini.WriteBool(s, QStringLiteral("ShowOutput_CH"), ShowOutputCheck->isChecked());
        Ini.WriteInteger(s, QStringLiteral("CompareStrType_CBI"), CompareStrTypeComboBox->currentIndex());
        // The pairs from CompareChecks() supply the box and the middle of its key: a name "X"
        // would give "StrComp_X_CH". Writer and reader walk the same pairs, so a new pair is saved
        // and loaded without further code, provided its name is unique.
        for (auto [c, n] : CompareChecks())
            Ini.WriteBool(s, QStringLiteral("StrComp_") + QString::fromLatin1(n) + QStringLiteral("_CH"),
                          c->isChecked());
        Ini.WriteInteger(s, QStringLiteral("DelPriority_RGI"), DelPriorityRadioGroup->ItemIndex());
        Ini.WriteInteger(s, QStringLiteral("Sort_RGI"), SortRadioGroup->ItemIndex());
        Ini.UpdateFile();
    });
}

void TTextProcessingForm::Read_Option_1Info(const TM_MemIniFile& Ini) {
    ReportErrors(kUnit, "Read_Option_1Info", this, [&] {
        const QString s = Section("TP_Option1_Info");
        DRLCheck->setChecked(Ini.ReadBool(s, QStringLiteral("DRL_CH"), false));
        DeleteEmptyLineCheck->setChecked(Ini.ReadBool(s, QStringLiteral("DeleteEmpyLine_CH"), false));
        UseDblQuartCheck->setChecked(Ini.ReadBool(s, QStringLiteral("UseDoubleQuart_CH"), false));
        HeaderCheck->setChecked(Ini.ReadBool(s, QStringLiteral("Header_CH"), false));
        DeleteEmptyFieldLineCheck->setChecked(
            Ini.ReadBool(s, QStringLiteral("DeleteEmpyFieldLine_CH"), false));
        // The only check box of this section that defaults to on when its key is missing.
        ShowOutputCheck->setChecked(Ini.ReadBool(s, QStringLiteral("ShowOutput_CH"), true));
        const int32_t type = Ini.ReadInteger(s, QStringLiteral("CompareStrType_CBI"), 0);
        // Tested against the entries present now, so a file saved with a longer list selects entry
        // 0 instead of an index that does not exist.
        CompareStrTypeComboBox->setCurrentIndex(type >= 0 && type < CompareStrTypeComboBox->count() ? type
                                                                                                    : 0);
        for (auto [c, n] : CompareChecks())
            c->setChecked(Ini.ReadBool(
                s, QStringLiteral("StrComp_") + QString::fromLatin1(n) + QStringLiteral("_CH"), false));
        DelPriorityRadioGroup->SetItemIndex(Ini.ReadInteger(s, QStringLiteral("DelPriority_RGI"), 0));
        SortRadioGroup->SetItemIndex(Ini.ReadInteger(s, QStringLiteral("Sort_RGI"), 0));
        // Run after the group has its loaded value, so that the handler works with the new choice.
        SortRadioGroupClick();
    });
}

void TTextProcessingForm::Write_Option_2Info(TM_MemIniFile& Ini) {
    ReportErrors(kUnit, "Write_Option_2Info", this, [&] {
        const QString s = Section("TP_Option2_Info");
        Ini.WriteInteger(s, QStringLiteral("Cache"), CacheUpDown->value());
        // The list and the current text are saved separately, because the text in the edit field
        // need not be one of the entries. The underscore keeps the keys of the two lists apart:
        // WorkDir_2 is the third entry of the first list, WorkDir2_0 the first entry of the
        // second.
        Write_ComboBoxInfo(Ini, false, QStringLiteral("WorkDir"), s, WorkDirComboBox);
        Ini.WriteString(s, QStringLiteral("WorkDir_CB"), WorkDirComboBox->currentText());
        Ini.WriteInteger(s, QStringLiteral("Cache2"), Cache2UpDown->value());
        Write_ComboBoxInfo(Ini, false, QStringLiteral("WorkDir2"), s, WorkDir2ComboBox);
        Ini.WriteString(s, QStringLiteral("WorkDir2_CB"), WorkDir2ComboBox->currentText());
        Ini.WriteInteger(s, QStringLiteral("ShowLevel_RGI"), ShowLevelRadioGroup->ItemIndex());
        Ini.WriteInteger(s, QStringLiteral("ShowTime_100Per"), ShowTime_100PerUpDown->value());
        Ini.WriteInteger(s, QStringLiteral("TimeInterval"), TimeIntervalUpDown->value());
        Ini.WriteInteger(s, QStringLiteral("ShowWorkTimePercent"), ShowWorkTimePerUpDown->value());
        Ini.UpdateFile();
    });
}

void TTextProcessingForm::Read_Option_2Info(const TM_MemIniFile& Ini) {
    ReportErrors(kUnit, "Reade_Option_2Info", this, [&] {
        const QString s = Section("TP_Option2_Info");
        CacheUpDown->setValue(Ini.ReadInteger(s, QStringLiteral("Cache"), 1024));
        Read_ComboBoxInfo(Ini, false, QStringLiteral("WorkDir"), s, WorkDirComboBox);
        // Must follow Read_ComboBoxInfo: selecting an entry there also changes the edit text,
        // which would overwrite the restored one. The same order is needed for WorkDir2ComboBox
        // below.
        WorkDirComboBox->setEditText(Ini.ReadString(s, QStringLiteral("WorkDir_CB"), QString()));
        Cache2UpDown->setValue(Ini.ReadInteger(s, QStringLiteral("Cache2"), 1024));
        Read_ComboBoxInfo(Ini, false, QStringLiteral("WorkDir2"), s, WorkDir2ComboBox);
        WorkDir2ComboBox->setEditText(Ini.ReadString(s, QStringLiteral("WorkDir2_CB"), QString()));
        ShowLevelRadioGroup->SetItemIndex(Ini.ReadInteger(s, QStringLiteral("ShowLevel_RGI"), 2));
        ShowTime_100PerUpDown->setValue(Ini.ReadInteger(s, QStringLiteral("ShowTime_100Per"), 250));
        TimeIntervalUpDown->setValue(Ini.ReadInteger(s, QStringLiteral("TimeInterval"), 1));
        ShowWorkTimePerUpDown->setValue(Ini.ReadInteger(s, QStringLiteral("ShowWorkTimePercent"), 100));
    });
}

void TTextProcessingForm::Write_CSVInfo(TM_MemIniFile& Ini) {
    ReportErrors(kUnit, "Write_CSVInfo", this, [&] {
        const QString s = Section("TP_CSV_Info");
        Ini.WriteInteger(s, QStringLiteral("UseDelimiter"), UseDelimiter);
        Ini.WriteInteger(s, QStringLiteral("Field"), FieldUpDown->value());
        Ini.WriteInteger(s, QStringLiteral("FieldCount"), FieldCountUpDown->value());
        Ini.UpdateFile();
    });
}

void TTextProcessingForm::Read_CSVInfo(const TM_MemIniFile& Ini) {
    ReportErrors(kUnit, "Read_CSVInfo", this, [&] {
        const QString s = Section("TP_CSV_Info");
        const int32_t d = Ini.ReadInteger(s, QStringLiteral("UseDelimiter"), 44);
        // The range is tested on the 32-bit value before the cast, since uint8_t would turn 257
        // into 1 and let it pass as valid. Values outside 0 to 0x7F get the same 44 as a missing
        // key.
        UseDelimiter = d >= 0 && d <= 0x7F ? static_cast<uint8_t>(d) : 44;
        // Takes no argument, so UseDelimiter has to be set first.
        ShowDelimiter();
        FieldUpDown->setValue(Ini.ReadInteger(s, QStringLiteral("Field"), 1));
        FieldCountUpDown->setValue(Ini.ReadInteger(s, QStringLiteral("FieldCount"), 1));
    });
}

// ---------------------------------------------------------------- random order

void TTextProcessingForm::Write_RandomInfo(TM_MemIniFile& Ini) {
    ReportErrors(kUnit, "Write_RandomInfo", this, [&] {
        // This section is used both in ".rnd" files and in ".all" files, so a change to its keys
        // affects both.
        const QString s = Section("RANDOM_Info");
        Ini.WriteInteger(s, QStringLiteral("RandomMethod_RGI"), RandomMethodRadioGroup->ItemIndex());
        Ini.WriteBool(s, QStringLiteral("RandomRepeat_CH"), RandomRepeatCheck->isChecked());
        Ini.WriteBool(s, QStringLiteral("RandomSeedEveryTime_CH"), RandomSeedEveryTimeCheck->isChecked());
        Ini.WriteInteger(s, QStringLiteral("RandomRepeatCount"), RandomRepeatNumberUpDown->value());
        Ini.WriteBool(s, QStringLiteral("RandomSeed_CH"), RandomSeedCheck->isChecked());
        Ini.WriteString(s, QStringLiteral("RandomSeedNumber"), RandomSeedNumberEdit->text());
        // Date and time are written with fixed patterns that Read_RandomInfo repeats for parsing,
        // so both sides must change together. H gives the hour without a leading zero, as in
        // 9:05:07.
        Ini.WriteString(s, QStringLiteral("RandomSeedDate"),
                        RandomSeedYMDPicker->date().toString(QStringLiteral("yyyy/MM/dd")));
        Ini.WriteString(s, QStringLiteral("RandomSeedTime"),
                        RandomSeedHMPicker->time().toString(QStringLiteral("H:mm:ss")));
        Write_ComboBoxInfo(Ini, false, QStringLiteral("RandomSeed"), s, RandomSeedComboBox);
        // Braced is true for this list and its current text goes through WriteStringEx; the reader
        // uses the matching Ex calls for both.
        Write_ComboBoxInfo(Ini, true, QStringLiteral("RandomSeedStr"), s, RandomSeedStrComboBox);
        Ini.WriteString(s, QStringLiteral("RandomSeed_CB"), RandomSeedComboBox->currentText());
        Ini.WriteStringEx(s, QStringLiteral("RandomSeedStr_CB"), RandomSeedStrComboBox->currentText());
        Ini.UpdateFile();
    });
}

void TTextProcessingForm::Read_RandomInfo(const TM_MemIniFile& Ini) {
    ReportErrors(kUnit, "Read_RandomInfo", this, [&] {
        const QString s = Section("RANDOM_Info");
        RandomMethodRadioGroup->SetItemIndex(Ini.ReadInteger(s, QStringLiteral("RandomMethod_RGI"), 0));
        RandomRepeatCheck->setChecked(Ini.ReadBool(s, QStringLiteral("RandomRepeat_CH"), false));
        RandomSeedEveryTimeCheck->setChecked(
            Ini.ReadBool(s, QStringLiteral("RandomSeedEveryTime_CH"), false));
        RandomRepeatNumberUpDown->setValue(Ini.ReadInteger(s, QStringLiteral("RandomRepeatCount"), 1));
        RandomSeedCheck->setChecked(Ini.ReadBool(s, QStringLiteral("RandomSeed_CH"), false));
        RandomSeedNumberEdit->SetEditText(Ini.ReadString(s, QStringLiteral("RandomSeedNumber"), QString()));
        const QDate date = QDate::fromString(
            Ini.ReadString(s, QStringLiteral("RandomSeedDate"), QStringLiteral("2001/01/01")),
            QStringLiteral("yyyy/MM/dd"));
        // The default in ReadString covers only a missing key. Text that is present but no date,
        // such as "2001/13/40", gives an invalid QDate and is replaced here by the same default.
        // The time below is treated alike, with 0:00:00.
        RandomSeedYMDPicker->setDate(date.isValid() ? date : QDate(2001, 1, 1));
        const QTime time =
            QTime::fromString(Ini.ReadString(s, QStringLiteral("RandomSeedTime"), QStringLiteral("0:00:00")),
                              QStringLiteral("H:mm:ss"));
        RandomSeedHMPicker->setTime(time.isValid() ? time : QTime(0, 0));
        Read_ComboBoxInfo(Ini, false, QStringLiteral("RandomSeed"), s, RandomSeedComboBox);
        Read_ComboBoxInfo(Ini, true, QStringLiteral("RandomSeedStr"), s, RandomSeedStrComboBox);
        const QString seed = Ini.ReadString(s, QStringLiteral("RandomSeed_CB"), QString());
        const int at = RandomSeedComboBox->findText(seed, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // The saved text takes precedence over the index restored with the list. If no entry
        // matches it exactly, including case, findText returns -1 and the entry chosen by
        // Read_ComboBoxInfo stays selected.
        if (at >= 0) RandomSeedComboBox->setCurrentIndex(at);
        QString str;
        Ini.ReadStringEx(s, QStringLiteral("RandomSeedStr_CB"), QString(), str);
        // Set after the list is loaded, since filling the box and selecting an entry would replace
        // the text. Unlike the seed above, it may be a text that is not in the list.
        RandomSeedStrComboBox->setEditText(str);
        // Comes last, when all the seed controls hold their loaded values.
        RandomSeedComboBoxChange();
    });
}

// The overloads form three layers: without argument it asks for a name, with a name it checks and
// opens the file, with an ini object it moves values into the controls. The byte order mark is
// tested first, so a file that fails the test is never parsed.
bool TTextProcessingForm::Read_RandomInfo(const QString& FileName) {
    if (!IsUTF16LE_BOM(FileName, this)) return false;
    bool done = false;
    ReportErrors(kUnit, "Read_RandomInfo", this, [&] {
        const TM_MemIniFile ini(FileName);
        Read_RandomInfo(ini);
        done = true;
    });
    return done;
}

void TTextProcessingForm::Write_RandomInfo(const QString& FileName) {
    ReportErrors(kUnit, "Write_RandomInfo", this, [&] {
        TM_MemIniFile ini(FileName);
        // No separate save is needed here, because the section writer itself ends with
        // UpdateFile().
        Write_RandomInfo(ini);
    });
}

void TTextProcessingForm::Read_RandomInfo() {
    const TSettingsKind& k = RandomKind();
    const QString name = Read_TP_Datas(k.RegName, k.ReadTitle, k.Filter, k.Ext);
    // An empty name means no file was chosen; the controls then keep their values.
    if (!name.isEmpty()) Read_RandomInfo(name);
}

void TTextProcessingForm::Write_RandomInfo() {
    const TSettingsKind& k = RandomKind();
    const QString name = Write_TP_Datas(k.RegName, k.SaveTitle, k.Filter, k.Ext);
    if (!name.isEmpty()) Write_RandomInfo(name);
}

// ---------------------------------------------------------------- the whole dialog

void TTextProcessingForm::Write_AllInfo(TM_MemIniFile& Ini) {
    // Qt keeps override cursors on a stack, so this call needs exactly one
    // restoreOverrideCursor(). A return added in between would leave the wait cursor on.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The calls run in the same sequence as in Read_AllInfo. A new section has to be added to both
    // methods, or it is saved but never loaded.
    Write_CommonInfo(Ini);
    Write_FileInfo(Ini);
    Write_CalcInfo(Ini);
    Write_CompareFormatStrs(Ini);
    Write_Option_1Info(Ini);
    Write_Option_2Info(Ini);
    Write_RepeatLinesMarkInfo(Ini);
    Write_CSVInfo(Ini);
    Write_RandomInfo(Ini);
    QGuiApplication::restoreOverrideCursor();
}

void TTextProcessingForm::Read_AllInfo(const TM_MemIniFile& Ini) {
    // Counts beyond the keys their section holds: a damaged file, left unread.
    const auto fits = [&](const char* Sect, const QString& Ident) {
        // A missing count reads as 0 and passes, so a file lacking a section is still accepted and
        // its defaults apply. In a section with 12 keys, a count of 12 passes and 13 or -1 is
        // refused.
        const int32_t count = Ini.ReadInteger(Section(Sect), Ident, 0);
        return count >= 0 && count <= Ini.ReadSection(Section(Sect)).size();
    };
    // All counts are tested before any control is touched, so a refused file leaves the dialog
    // unchanged instead of half loaded. The identifiers are the prefixes given to
    // Read_ComboBoxInfo plus "Count"; a further saved list needs its own line here.
    if (!fits("TP_File_Info", QStringLiteral("FileListCount")) ||
        !fits("TP_Option2_Info", QStringLiteral("WorkDirCount")) ||
        !fits("TP_Option2_Info", QStringLiteral("WorkDir2Count")) ||
        !fits("RANDOM_Info", QStringLiteral("RandomSeedCount")) ||
        !fits("RANDOM_Info", QStringLiteral("RandomSeedStrCount"))) {
        MessageDlgCenterPos(
            GetMsg_Dir_FileName(Ini.FileName()) +
                QStringLiteral("\r\n\r\n設定の個数が正しくありません。\r\nファイルが壊れています。"),
            mtError, mbOKOnly, mbOK, this);
        return;
    }
    // Set only after the check, so the message above appears with the normal cursor and its return
    // has nothing to restore.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    Read_CommonInfo(Ini);
    Read_FileInfo(Ini);
    Read_CalcInfo(Ini);
    Read_CompareFormatStrs(Ini);
    Read_Option_1Info(Ini);
    Read_Option_2Info(Ini);
    Read_RepeatLinesMarkInfo(Ini);
    Read_CSVInfo(Ini);
    Read_RandomInfo(Ini);
    QGuiApplication::restoreOverrideCursor();
    SetTitle();
}

bool TTextProcessingForm::Read_AllInfo(const QString& FileName) {
    // The byte order mark is tested before the ini object is built, as for the random order, so no
    // control changes when the test fails.
    if (!IsUTF16LE_BOM(FileName, this)) return false;
    bool done = false;
    ReportErrors(kUnit, "Read_AllInfo", this, [&] {
        const TM_MemIniFile ini(FileName);
        Read_AllInfo(ini);
        done = true;
    });
    return done;
}

void TTextProcessingForm::Write_AllInfo(const QString& FileName) {
    ReportErrors(kUnit, "Write_AllInfo", this, [&] {
        // The ini object lives for the whole lambda, so every section writer adds to the same one.
        TM_MemIniFile ini(FileName);
        Write_AllInfo(ini);
    });
}

void TTextProcessingForm::Read_AllInfo() {
    const TSettingsKind& k = AllKind();
    const QString name = Read_TP_Datas(k.RegName, k.ReadTitle, k.Filter, k.Ext);
    if (!name.isEmpty()) Read_AllInfo(name);
}

void TTextProcessingForm::Write_AllInfo() {
    const TSettingsKind& k = AllKind();
    const QString name = Write_TP_Datas(k.RegName, k.SaveTitle, k.Filter, k.Ext);
    if (!name.isEmpty()) Write_AllInfo(name);
}
