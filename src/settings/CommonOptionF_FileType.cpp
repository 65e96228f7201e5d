/*
 * Keeps the two file-type lists behind the open and save dialogs, the list of extensions not taken
 * when dropped, and the option page that edits the file types. A list travels from the data folder
 * (or its "Init" default) to a copy in the instance folder, then to a ".tmp" working copy, and
 * from there into the rows of the view. SetFileTypes runs the way back: rows to working copy, to
 * instance copy, to data folder, rebuilding the dialog filter as it goes. The view holds the rows
 * of one list at a time; CurrentSetFileType says which one is wanted and PreSetFileType which one
 * the rows belong to, so a switch must save the old rows before it loads the new ones. Column
 * widths, current rows and the font go through the registry.
 */
#include "CommonOptionF_FileType.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>
#include <QTimer>
#include <QVBoxLayout>
#include <QtEndian>
#include <algorithm>
#include <memory>

#include "CommonOptionF.h"
#include "ControlFontF.h"
#include "FileTypeF.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/ListViewWiring.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_ListView_Ope.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_UiHelpers.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Exceptions.h"
#include "platform/Registry.h"
#include "foundation/DataFolderNames.h"

namespace {

// The unit name handed to ReportErrors with the name of the step that ran.
constexpr const char* kUnit = "CommonOptionF";
// Widths in column order: the number with its check box, the name, the mask.
constexpr int32_t kDefaultColWidths[3] = {50, 100, 100};

// ---- List files

QString DataFile(const QString& Dir, const QString& Name) {
    // An empty folder gives an empty name instead of "/Name", which would point at the root of the
    // drive. Callers test for the empty name to learn that there is no folder.
    return Dir.isEmpty() ? QString() : Dir + u'/' + Name;
}

// The instance copy (".mzd") and the working copy (".tmp") share this stem in the same folder, so
// just the extension keeps them apart.
QString ListFileStem(uint8_t Kind) {
    return Kind == ftlOpen ? QStringLiteral("FileType_Open") : QStringLiteral("FileType_Save");
}

// Whether the file exists and holds at least one byte.
bool HasBytes(const QString& FileName) {
    // A list file of zero bytes counts as absent here, which lets the callers fall back to the
    // next source.
    const QFileInfo info(FileName);
    return !FileName.isEmpty() && info.isFile() && info.size() > 0;
}

// Writes Bytes as the whole file FileName (complete or not at all).
bool WriteWholeFile(const QString& FileName, const QByteArray& Bytes) {
    // QSaveFile writes beside the target and replaces it at commit; when the open or a short write
    // stops the chain before that, the earlier file stays as it was.
    if (FileName.isEmpty()) return false;
    QSaveFile f(FileName);
    return f.open(QIODevice::WriteOnly) && f.write(Bytes) == Bytes.size() && f.commit();
}

// Copies one list file over another; a failure is not reported.
bool CopyListFile(const QString& From, const QString& To) {
    if (From.isEmpty() || To.isEmpty()) return false;
    // Source and target can be the same file; that counts as copied and nothing is written.
    if (QFileInfo(From).absoluteFilePath() == QFileInfo(To).absoluteFilePath()) return true;
    QFile in(From);
    if (!in.open(QIODevice::ReadOnly)) return false;
    // The source is read completely before the target is opened for writing.
    return WriteWholeFile(To, in.readAll());
}

// Writes Bytes as a file of this instance's folder, which the instance empties when it starts and
// removes when it ends: no flush to the disk is needed. A write that fails leaves no file.
bool WriteInstanceFile(const QString& FileName, const QByteArray& Bytes) {
    if (FileName.isEmpty()) return false;
    QFile f(FileName);
    // The flush is part of the test because write may just fill QFile's buffer; a full disk can
    // show first when the buffer goes out.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(Bytes) == Bytes.size() && f.flush())
        return true;
    // Closed before the removal, since Windows does not delete a file that is still open.
    f.close();
    QFile::remove(FileName);
    return false;
}

// A file that cannot be opened and an empty file both give empty bytes; callers that must tell
// them apart check the file first.
QByteArray ReadWholeFile(const QString& FileName) {
    QFile f(FileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Appends the text as UTF-16LE without a terminator, two bytes for one unit: "1\r\n" adds 6 bytes.
// The byte order is fixed, whatever the machine uses.
void AppendUnits(QByteArray& Bytes, QStringView Text) {
    const qsizetype at = Bytes.size();
    Bytes.resize(at + Text.size() * 2);
    qToLittleEndian<char16_t>(Text.utf16(), Text.size(), Bytes.data() + at);
}

// A line cut to the longest a list file holds, never between the halves of a surrogate pair.
QString ListLine(QStringView Line) {
    qsizetype n = std::min(Line.size(), FileTypeLineMax);
    // When the cut falls right after a high surrogate, that half is dropped too, so the line ends
    // one unit shorter than the limit.
    if (n < Line.size() && n > 0 && Line[n - 1].isHighSurrogate()) --n;
    return Line.left(n).toString();
}

// ---- The holder and its view

TM_ListView* ViewOf(const TCommonOptionForm& o) {
    // Null while no sheet is registered with the holder. The holder's methods run in that state
    // too, so they test the result before they touch rows.
    return o.FileTypeSheet ? o.FileTypeSheet->FileTypeListView : nullptr;
}

// Message boxes go over the dialog that holds the sheet, or over DialogParent when there is no
// sheet.
QWidget* OwnerOf(const TCommonOptionForm& o) {
    return o.FileTypeSheet ? o.FileTypeSheet->window() : o.DialogParent;
}

// A reference into the application's option data, so assigning to the result changes the filter
// itself.
QString& FilterOf(uint8_t Kind) {
    return Kind == ftlOpen ? CommonOptionDatas().OpenFileTypeFilter : CommonOptionDatas().SaveFileTypeFilter;
}

// The two lists remember their last folder and extension under separate names; reading and writing
// must both use this one.
QString DialogRegName(uint8_t Kind) {
    return Kind == ftlOpen ? QStringLiteral("FileTypes_Open\\") : QStringLiteral("FileTypes_Save\\");
}

// Where the list-file dialogs of list Kind start: the folder last used (else the data folder's
// "Option" folder) and the extension last used (else the list's own).
void ListDialogStart(uint8_t Kind, QString& Dir, QString& Ext) {
    // Dir and Ext are results, and what the registry gives is checked below: a folder that has
    // since gone is replaced, and an extension stored as "oft" becomes ".oft", because callers
    // append it straight to a base name.
    ReadReg_Dir_Ext(DialogRegName(Kind), Dir, Ext);
    if (Dir.isEmpty() || !QFileInfo(Dir).isDir()) Dir = GetAppDataDir() + QStringLiteral("/Option");
    if (Ext.isEmpty()) Ext = FileTypeListExt(Kind);
    if (!Ext.startsWith(u'.')) Ext.prepend(u'.');
}

// The list-file dialogs' file types: list files of Word's list with extension Ext, and every file.
QStringList ListDialogFilters(const QString& Word, const QString& Ext) {
    // Qt takes the pattern from the parentheses, so ".oft" yields "(*.oft)". The second entry lets
    // a list with another extension be picked.
    return {QStringLiteral("「") + Word + QStringLiteral("」ファイルの種類ファイル(*") + Ext + u')',
            QStringLiteral("すべてのファイル(*)")};
}

// Written with its trailing backslash, as CommonOptionPath is expected to end in one as well: the
// two parts are joined without a separator.
QString FileTypeKey() {
    return MirezaRegis().CommonOptionPath + QStringLiteral("FileType\\");
}
QString DropFileKey() {
    return MirezaRegis().CommonOptionPath + QStringLiteral("DropFile\\");
}

// ---- Keys read at once

using TStoredValues = std::vector<std::pair<QString, plat::RegValue>>;

// The values of the registry object's current key, all in one look into the store.
TStoredValues CurrentKeyValues() {
    // Must run while the wanted key is open, because the path comes from the registry object's
    // current key.
    return plat::Registry::ReadValues(AppRegistry()->CurrentPath());
}

// The result points into Stored and is valid only as long as that vector lives unchanged. Names
// are compared with case.
const plat::RegValue* StoredOf(const TStoredValues& Stored, QStringView Name) {
    for (const auto& [name, value] : Stored)
        if (name == Name) return &value;
    return nullptr;
}

// The integer value, or Default when missing; a value of another kind is read by name, which raises
// its error.
int32_t StoredInteger(const TStoredValues& Stored, const QString& Name, int32_t Default) {
    // A missing value and one of the wrong kind part here: the first gives Default, the second
    // goes to the registry object, which needs the key to be still open.
    const plat::RegValue* v = StoredOf(Stored, Name);
    if (!v) return Default;
    const int32_t* n = std::get_if<int32_t>(v);
    return n ? *n : AppRegistry()->ReadInteger(Name);
}

// The text value, or Default when missing; another kind raises as StoredInteger does.
QString StoredString(const TStoredValues& Stored, const QString& Name, const QString& Default) {
    const plat::RegValue* v = StoredOf(Stored, Name);
    if (!v) return Default;
    const QString* t = std::get_if<QString>(v);
    return t ? *t : AppRegistry()->ReadString(Name);
}

// The texts of the values "0" to "Count" − 1 in number order, as ReadNumberedList reads them from
// the current key: missing and empty ones are skipped, and "Count" missing counts as 0.
QStringList StoredNumberedList(const TStoredValues& Stored) {
    // Count bounds the numbers taken. With Count 3 and values "0", "2", "01" and "7", the result
    // holds the texts of "0" and "2": "01" is not the plain form of 1, and 7 is too high.
    const int32_t n = StoredInteger(Stored, QStringLiteral("Count"), 0);
    std::vector<std::pair<int32_t, const plat::RegValue*>> numbered;
    for (const auto& [name, value] : Stored) {
        bool ok = false;
        const int32_t i = name.toInt(&ok);
        if (ok && i >= 0 && i < n && name == QString::number(i)) numbered.emplace_back(i, &value);
    }
    std::sort(numbered.begin(), numbered.end(),
              [](const auto& A, const auto& B) { return A.first < B.first; });
    QStringList list;
    for (const auto& [i, value] : numbered) {
        const QString* t = std::get_if<QString>(value);
        // A value that is not text is read again by name, so the key has to stay open until this
        // function returns.
        const QString text = t ? *t : AppRegistry()->ReadString(QString::number(i));
        if (!text.isEmpty()) list << text;
    }
    return list;
}

int32_t NoOfRow(const TM_ListView* View, int Row) {
    // Takes the number from the text of the first column, which counts from 1, and not the row's
    // index.
    return int32_t(ListItem_No(View->Item(Row)->text(0)));
}

// Returns the shown number of the first row whose column equals Text, ignoring case. Rows are
// numbered from 1, which leaves 0 free to mean "no such row" or "no view".
int32_t SameTextNo(const TM_ListView* View, int Column, const QString& Text) {
    if (!View) return 0;
    for (int i = 0; i < View->Count(); ++i)
        if (View->Item(i)->text(Column).compare(Text, Qt::CaseInsensitive) == 0) return NoOfRow(View, i);
    return 0;
}

// The object name is more than a label: FileTypeListViewContextPopup finds its actions by it, so a
// name changed here must be changed there too.
QAction* PopItem(QMenu* Menu, const char* Name, const QString& Caption) {
    QAction* a = Menu->addAction(Caption);
    a->setObjectName(QLatin1String(Name));
    return a;
}

QPushButton* Button(QWidget* Parent, const char* Name, const QString& Caption) {
    auto* b = new QPushButton(Caption, Parent);
    b->setObjectName(QLatin1String(Name));
    return b;
}

} // namespace

// ---------------------------------------------------------------- list files

std::vector<TFileTypeEntry> ReadFileTypeEntries(QStringView Text) {
    // An entry is three non-empty lines: a flag line, the name and the mask.
    // "1\r\nText\r\n*.txt\r\n\r\n" gives one used entry "Text" with mask "*.txt". Lines before a
    // flag line are skipped, and an entry the text ends in the middle of is dropped.
    std::vector<TFileTypeEntry> entries;
    qsizetype pos = 0;
    const qsizetype n = Text.size();
    // The next line that is not empty; false at the end of the text.
    auto nextLine = [&](QStringView& Line) {
        while (pos < n) {
            qsizetype end = pos;
            // CR and LF each end a line by themselves. The CR LF pair thus yields an empty line
            // between the two, which is passed over, so files with any of the three line ends read
            // alike.
            while (end < n && Text[end] != u'\r' && Text[end] != u'\n')
                ++end;
            Line = Text.mid(pos, end - pos);
            // Steps over the line end, but not past the end of the text when the last line has
            // none.
            pos = end < n ? end + 1 : end;
            if (!Line.isEmpty()) return true;
        }
        return false;
    };
    for (;;) {
        QStringView line;
        bool flag = false;
        while (nextLine(line)) {
            // The first character alone decides whether this is a flag line. The test applies just
            // where a flag is looked for, so a name such as "1st" is read as a name when it stands
            // in its place.
            if (line[0] == u'0' || line[0] == u'1') {
                flag = true;
                break;
            }
        }
        QStringView name, mask;
        // The order of the calls matters: name and mask are the next two lines after the flag.
        if (!flag || !nextLine(name) || !nextLine(mask)) break;
        entries.push_back({line[0] == u'1', ListLine(name), ListLine(mask)});
    }
    return entries;
}

QString FileTypeFileText(const QByteArray& Bytes) {
    // Halving drops an odd last byte, which cannot form a UTF-16 unit.
    const qsizetype n = Bytes.size() / 2;
    QString text(n, Qt::Uninitialized);
    qFromLittleEndian<char16_t>(Bytes.constData(), n, text.data());
    // The byte order mark is taken off, as it would otherwise be the first character of the first
    // line and hide its flag.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return text;
}

QByteArray FileTypeFileBytes(const std::vector<TFileTypeEntry>& Entries) {
    // Starts with the UTF-16LE byte order mark, which the check in ReadFileType asks for. An empty
    // list is thus a file of 2 bytes, not of 0, and HasBytes accepts it: a list emptied on purpose
    // does not fall back to the default.
    QByteArray bytes("\xFF\xFE", 2);
    for (const TFileTypeEntry& e : Entries) {
        AppendUnits(bytes, e.Used ? u"1\r\n" : u"0\r\n");
        AppendUnits(bytes, e.Name);
        AppendUnits(bytes, u"\r\n");
        AppendUnits(bytes, e.Mask);
        // Ends the mask's line and adds a blank one between entries; the reader skips blank lines.
        AppendUnits(bytes, u"\r\n\r\n");
    }
    return bytes;
}

// The word goes into captions and questions as shown text; file and registry names are built
// separately.
QString FileTypeListWord(uint8_t Kind) {
    return Kind == ftlOpen ? QStringLiteral("読み込み") : QStringLiteral("保存");
}

// With its dot, as the callers append it directly to a base name.
QString FileTypeListExt(uint8_t Kind) {
    return Kind == ftlOpen ? QStringLiteral(".oft") : QStringLiteral(".sft");
}

// The lasting list in the data folder, which SetFileTypes writes and a restore reads back.
QString SharedFileTypeFile(uint8_t Kind) {
    return DataFile(MirezaDatas().AppDataDir,
                    Kind == ftlOpen ? DataFolderNames::FileType_Open : DataFolderNames::FileType_Save);
}

// This instance's own copy, from which SetFileTypes rebuilds the dialog filter.
QString InstanceFileTypeFile(uint8_t Kind) {
    return DataFile(MirezaDatas().AppInstanceDir, ListFileStem(Kind) + QStringLiteral(".mzd"));
}

// The working copy of the page. Edits, loads and resets end here and reach the other two files
// when SetFileTypes runs.
QString TempFileTypeFile(uint8_t Kind) {
    return DataFile(MirezaDatas().AppInstanceDir, ListFileStem(Kind) + QStringLiteral(".tmp"));
}

// The default list, which this code reads but does not write.
QString InitFileTypeFile(uint8_t Kind) {
    return DataFile(MirezaDatas().AppDataDir, QStringLiteral("Init/MZ_Init") + FileTypeListExt(Kind));
}

QString InitDoNotDropFileExtsFile() {
    return DataFile(MirezaDatas().AppDataDir, QStringLiteral("Init/MZ_Init.nde"));
}

QStringList DefaultDoNotDropFileExts() {
    // Extensions are given without a dot.
    return {QStringLiteral("exe"), QStringLiteral("dll"), QStringLiteral("hlp"), QStringLiteral("chm"),
            QStringLiteral("chq"), QStringLiteral("gid"), QStringLiteral("bmp"), QStringLiteral("ico"),
            QStringLiteral("cur"), QStringLiteral("ani"), QStringLiteral("gif"), QStringLiteral("jpg"),
            QStringLiteral("png"), QStringLiteral("wmf"), QStringLiteral("wmv"), QStringLiteral("zip"),
            QStringLiteral("lzh"), QStringLiteral("wav"), QStringLiteral("fon"), QStringLiteral("ttf"),
            QStringLiteral("ttc"), QStringLiteral("dic"), QStringLiteral("sys"), QStringLiteral("pf"),
            QStringLiteral("mof"), QStringLiteral("doc"), QStringLiteral("tmp")};
}

// Compares names (column 1); GetSameMaskNo does the same for masks (column 2).
int32_t GetSameNameNo(const TM_ListView* View, const QString& Text) {
    return SameTextNo(View, 1, Text);
}
int32_t GetSameMaskNo(const TM_ListView* View, const QString& Text) {
    return SameTextNo(View, 2, Text);
}

int SelectedFileTypeRow(const TM_ListView* View) {
    if (!View) return -1;
    const int current = View->ItemIndex();
    // The current row can be unselected, for instance after a Ctrl+click on it. It wins while it
    // is selected; otherwise the first selected row from the top is taken, and -1 means none.
    if (current >= 0 && View->Item(current)->isSelected()) return current;
    for (int i = 0; i < View->Count(); ++i)
        if (View->Item(i)->isSelected()) return i;
    return -1;
}

// The shown number of the chosen row, with 0 for none: row index 0 normally gives 1.
int32_t GetItemIndexNo(const TM_ListView* View) {
    const int row = SelectedFileTypeRow(View);
    return row < 0 ? 0 : NoOfRow(View, row);
}

// A file that cannot be read gives an empty filter, the same as a list without a ticked entry.
QString MakeUseFileTypeFrom(const QString& FileName) {
    return MakeUseFileTypeFromPChar(FileTypeFileText(ReadWholeFile(FileName)));
}

QString MakeUseFileTypeFromPChar(QStringView Text) {
    // Pairs are strung together as name, bar, mask, bar. Ticked entries "Text" with "*.txt" and
    // "All" with "*" give "Text|*.txt|All|*|", with a closing bar after the last mask.
    QString filter;
    for (const TFileTypeEntry& e : ReadFileTypeEntries(Text)) {
        // A "|" of a name or mask would shift every later pair of the filter.
        if (!e.Used || e.Name.contains(u'|') || e.Mask.contains(u'|')) continue;
        filter += e.Name + u'|' + e.Mask + u'|';
    }
    return filter;
}

// ---------------------------------------------------------------- the holder's lists

void TCommonOptionForm::SetFileTypes_Init() {
    // For both lists the file in the data folder comes first and the default takes its place when
    // that is missing or has no bytes. The view is not touched, so this works without a sheet.
    for (const uint8_t kind : {ftlOpen, ftlSave}) {
        QString source = SharedFileTypeFile(kind);
        if (!HasBytes(source)) source = InitFileTypeFile(kind);
        const bool exists = !source.isEmpty() && QFileInfo(source).isFile();
        // The list is read once, for this instance's copy and for the filter.
        QFile in(source);
        // Existing and readable are kept apart: a list that exists but cannot be opened does not
        // overwrite the instance copy with nothing, though its filter does become empty.
        const bool readable = exists && in.open(QIODevice::ReadOnly);
        const QByteArray bytes = readable ? in.readAll() : QByteArray();
        const QString copy = InstanceFileTypeFile(kind);
        if (readable && QFileInfo(source).absoluteFilePath() != QFileInfo(copy).absoluteFilePath())
            WriteInstanceFile(copy, bytes);
        FilterOf(kind) = exists ? MakeUseFileTypeFromPChar(FileTypeFileText(bytes)) : QString();
    }
}

// The order is needed: the settings give the view its font, the working copies are made next, and
// only then can the rows be read from one of them.
void TCommonOptionForm::SetFileTypeListView() {
    if (FileTypeSheet) FileTypeSheet->ApplyFileTypeSettings();
    SetFileTypeTempFile();
    DoSetFileTypeListView();
    // From here on the rows belong to the current list, which is what FileTypeBtnClick relies on
    // when it saves them before a switch.
    PreSetFileType = CurrentSetFileType;
}

void TCommonOptionForm::SetFileTypes() {
    // 1. The shown list's edits, also when its working copy could not be made from any list.
    if (ViewOf(*this)) WriteFileType(TempFileTypeFile(CurrentSetFileType));
    // 2.
    for (const uint8_t kind : {ftlOpen, ftlSave}) {
        const QString temp = TempFileTypeFile(kind);
        // A list without a working copy keeps its instance copy and its filter as they are.
        if (temp.isEmpty() || !QFileInfo(temp).isFile()) continue;
        CopyListFile(temp, InstanceFileTypeFile(kind));
        // Read back from the instance copy, so the filter matches what was really stored there
        // even if the copying did not succeed.
        FilterOf(kind) = MakeUseFileTypeFrom(InstanceFileTypeFile(kind));
    }
    // 3.
    for (const uint8_t kind : {ftlOpen, ftlSave})
        if (QFileInfo(InstanceFileTypeFile(kind)).isFile())
            CopyListFile(InstanceFileTypeFile(kind), SharedFileTypeFile(kind));
}

// The opposite direction to the end of SetFileTypes: the data folder's lists replace the instance
// copies. Filters and working copies stay as they are, and a missing list leaves its instance copy
// alone.
void TCommonOptionForm::SetFileTypeDataFiles() {
    for (const uint8_t kind : {ftlOpen, ftlSave})
        if (QFileInfo(SharedFileTypeFile(kind)).isFile())
            CopyListFile(SharedFileTypeFile(kind), InstanceFileTypeFile(kind));
}

// Makes fresh working copies of both lists, so that edits of an earlier showing that were not
// taken over are gone. The instance copy is preferred, then the data folder's list, then the
// default.
void TCommonOptionForm::SetFileTypeTempFile() {
    for (const uint8_t kind : {ftlOpen, ftlSave}) {
        QString source = InstanceFileTypeFile(kind);
        if (!HasBytes(source)) source = SharedFileTypeFile(kind);
        if (!HasBytes(source)) source = InitFileTypeFile(kind);
        const QString temp = TempFileTypeFile(kind);
        if (!source.isEmpty() && QFileInfo(source).isFile())
            CopyListFile(source, temp);
        else if (!temp.isEmpty())
            // Without any list the page starts empty, not with what an earlier showing left.
            QFile::remove(temp);
    }
}

void TCommonOptionForm::DoSetFileTypeListView() {
    if (!FileTypeSheet) return;
    TM_ListView* view = FileTypeSheet->FileTypeListView;
    // Filled inside Filling because inserted rows signal FileTypeListViewChange, which marks the
    // list as changed whenever FFilling is 0; showing a list is not an edit.
    FileTypeSheet->Filling([&] {
        // The working copy shows as it is, even when it holds no entry.
        Clear_ListView(view);
        // CurrentSetFileType must already name the wanted list, since file, widths, row and label
        // all follow it.
        const QString temp = TempFileTypeFile(CurrentSetFileType);
        if (!temp.isEmpty() && QFileInfo(temp).isFile())
            ReadFileType(temp, false);
        else
            RestoreFileTypeViewState();
    });
    FileTypeSheet->SetFileTypeLabel(CurrentSetFileType);
}

// Shows a list file in the view as the current list, whatever kind the file was saved as. With
// Copy it also becomes the working copy; reading the working copy itself passes false. Called
// outside Filling, the new rows count as a change of the list.
void TCommonOptionForm::ReadFileType(const QString& FileName, bool Copy) {
    QWidget* owner = OwnerOf(*this);
    // 1.
    if (!CanOpenFile_Msg(FileName, MirezaDatas().DoBeeping, owner)) return;
    if (!IsUTF16LE_BOM(FileName, owner)) return;
    TM_ListView* view = ViewOf(*this);
    if (!view) return;
    // 2.
    const QByteArray bytes = ReadWholeFile(FileName);
    const QString text = FileTypeFileText(bytes);
    // A file with nothing after its byte order mark leaves the shown rows alone, which is why
    // DoSetFileTypeListView clears the view before it calls this.
    if (bytes.size() > 2 && !text.isEmpty()) FileTypeSheet->ShowFileTypeEntries(ReadFileTypeEntries(text));
    // 3.
    if (Copy) CopyListFile(FileName, TempFileTypeFile(CurrentSetFileType));
    // 4.
    RestoreFileTypeViewState();
}

void TCommonOptionForm::RestoreFileTypeViewState() {
    TM_ListView* view = ViewOf(*this);
    if (!view) return;
    // Widths and row are kept apart for the two lists, and those of the current one are applied.
    const std::array<int32_t, 3>& widths = CurrentSetFileType == ftlOpen ? ColWidth_Open : ColWidth_Save;
    for (int c = 0; c < 3; ++c)
        view->setColumnWidth(c, widths[size_t(c)]);
    // Must precede the clamp, whose upper bound would be -1 without rows, below the lower bound of
    // 0.
    if (view->Count() == 0) return;
    // The stored row may come from a longer list: 7 becomes 2 when there are 3 rows.
    const int row = std::clamp<int32_t>(CurrentSetFileType == ftlOpen ? ItemIndex_Open : ItemIndex_Save, 0,
                                        view->Count() - 1);
    // The old selection goes first, because the view allows several selected rows and the restored
    // one should be alone.
    view->clearSelection();
    view->ItemIndex_Power(row);
    view->scrollToItem(view->Item(row));
}

// Writes the rows now in the view, without knowing which list they belong to; the caller must
// choose a name that fits them. False means nothing was written: no sheet, no name, a refused
// target or a failed write.
bool TCommonOptionForm::WriteFileType(const QString& FileName) {
    if (!FileTypeSheet || FileName.isEmpty()) return false;
    if (!CanSaveFile_Msg(FileName, MirezaDatas().DoBeeping, OwnerOf(*this))) return false;
    return WriteWholeFile(FileName, FileTypeFileBytes(FileTypeSheet->FileTypeEntries()));
}

void TCommonOptionForm::FileTypeSaveAs(uint8_t Kind) {
    TM_ListView* view = ViewOf(*this);
    if (!view) return;
    // Kind is the list the rows belong to. During a switch CurrentSetFileType already names the
    // other one, so it must not be used here.
    WriteFileType(TempFileTypeFile(Kind));
    std::array<int32_t, 3>& widths = Kind == ftlOpen ? ColWidth_Open : ColWidth_Save;
    for (int c = 0; c < 3; ++c)
        widths[size_t(c)] = view->columnWidth(c);
    (Kind == ftlOpen ? ItemIndex_Open : ItemIndex_Save) = std::max(0, view->ItemIndex());
}

void TCommonOptionForm::RegisRead_FileType() {
    TRegistry* reg = AppRegistry();
    // Opened without creating the key; a missing key leaves Stored empty, and all values below
    // then take their defaults.
    const bool opened =
        reg && !MirezaRegis().CommonOptionPath.isEmpty() && reg->OpenKey(FileTypeKey(), false);
    // Without the key every value reads as its default; a value outside its range does too.
    const TStoredValues stored = opened ? CurrentKeyValues() : TStoredValues();
    auto integer = [&](const char* Name, int32_t Default, int32_t Min, int32_t Max) {
        const int32_t v = StoredInteger(stored, QLatin1String(Name), Default);
        // An out-of-range value is replaced by the default and not moved to the nearest limit: a
        // font size of 200 reads as 9, not as 199.
        return v < Min || v > Max ? Default : v;
    };
    // Limited to 0 and 1 before the cast, since a larger number would be cut to 8 bits and could
    // name no list.
    CurrentSetFileType = uint8_t(integer("FileTypeChangeIndex", 0, 0, 1));
    for (int c = 0; c < 3; ++c) {
        const QByteArray open = "ColWidth_Open_" + QByteArray::number(c),
                         save = "ColWidth_Save_" + QByteArray::number(c);
        ColWidth_Open[size_t(c)] = integer(open.constData(), kDefaultColWidths[c], 0, 32767);
        ColWidth_Save[size_t(c)] = integer(save.constData(), kDefaultColWidths[c], 0, 32767);
    }
    // There is no upper limit here, as the number of rows is not known yet;
    // RestoreFileTypeViewState clamps the row when the list is shown.
    ItemIndex_Open = integer("ItemIndex_Open", 0, 0, INT32_MAX);
    ItemIndex_Save = integer("ItemIndex_Save", 0, 0, INT32_MAX);
    FileTypeConfirmDelete = StoredInteger(stored, QStringLiteral("FileTypeConfirmDelete"), 1) != 0;
    FileTypeFontSize = integer("FontSize", 9, 1, 199);
    const QString name = StoredString(stored, QStringLiteral("FontName"), QStringLiteral("ＭＳ Ｐゴシック"));
    // An empty stored name counts as missing, so the view is not given a font without a family.
    FileTypeFontName = name.isEmpty() ? QStringLiteral("ＭＳ Ｐゴシック") : name;
    // Closed after the last value, since StoredInteger and StoredString may go back to the open
    // key for a value of another kind.
    if (opened) reg->CloseKey();
    if (FileTypeSheet) FileTypeSheet->ApplyFileTypeSettings();
}

void TCommonOptionForm::RegisWrite_FileType() {
    if (TM_ListView* view = ViewOf(*this)) {
        // The font is taken from the view when there is one, as it is changed there by the font
        // form. Widths and rows are written as the holder has them; FileTypeSaveAs is what takes
        // those from the view.
        FileTypeFontName = view->font().family();
        // Qt reports -1 for a font sized in pixels; the size held so far is then kept.
        if (view->font().pointSize() > 0) FileTypeFontSize = view->font().pointSize();
    }
    TRegistry* reg = AppRegistry();
    if (!reg || MirezaRegis().CommonOptionPath.isEmpty() || !reg->OpenKey(FileTypeKey(), true)) return;
    reg->WriteInteger(QStringLiteral("FileTypeChangeIndex"), CurrentSetFileType);
    for (int c = 0; c < 3; ++c) {
        reg->WriteInteger(QStringLiteral("ColWidth_Open_%1").arg(c), ColWidth_Open[size_t(c)]);
        reg->WriteInteger(QStringLiteral("ColWidth_Save_%1").arg(c), ColWidth_Save[size_t(c)]);
    }
    reg->WriteInteger(QStringLiteral("ItemIndex_Open"), ItemIndex_Open);
    reg->WriteInteger(QStringLiteral("ItemIndex_Save"), ItemIndex_Save);
    reg->WriteBool(QStringLiteral("FileTypeConfirmDelete"), FileTypeConfirmDelete);
    reg->WriteInteger(QStringLiteral("FontSize"), FileTypeFontSize);
    reg->WriteString(QStringLiteral("FontName"), FileTypeFontName);
    reg->CloseKey();
}

// ---------------------------------------------------------------- dropped files

void TCommonOptionForm::SetNoDropFileExts() {
    // Turns the memo's lines into the extensions that are compared. It must run again after the
    // memo changes, as the readers of the memo below replace just the lines, except
    // RegisRead_DropFile, which ends with this call.
    SetFileExts(DoNotDropFileExtMemo.join(QStringLiteral("\r\n")), FDoNotDropFileExts);
}

void TCommonOptionForm::SetInitDoNotDropFileExts() {
    const QString file = InitDoNotDropFileExtsFile();
    // When the default file cannot be opened, the memo keeps its lines and a message names the
    // file.
    if (!file.isEmpty() && CanOpenFile(file)) {
        ReadDoNotDropFileExts(file);
        return;
    }
    MessageDlgCenterPos(QStringLiteral("ドロップファイルしない拡張子の初期化ファイル\r\n") + file +
                            QStringLiteral("\r\nを開くことができません。"),
                        mtError, mbOKOnly, mbOK, OwnerOf(*this));
}

bool TCommonOptionForm::ReadDoNotDropFileExts(const QString& FileName) {
    QWidget* owner = OwnerOf(*this);
    if (!CanOpenFile_Msg(FileName, MirezaDatas().DoBeeping, owner) || !IsUTF16LE_BOM(FileName, owner))
        return false;
    try {
        // Assigned after the read has succeeded, so a read error leaves the old lines in place and
        // gives false.
        DoNotDropFileExtMemo = ReadFileExtsLines(FileName);
    } catch (const EFileError&) {
        return false;
    }
    return true;
}

void TCommonOptionForm::InitDoNotDropFileExtBtnClick() {
    ReportErrors(kUnit, "InitDoNotDropFileExtBtnClick", OwnerOf(*this), [&] {
        if (MessageDlgCenterPos(QStringLiteral("ドロップファイルしない拡張子リストを初期設定に戻しますか？"),
                                mtConfirmation, mbYesNo, mbYes, OwnerOf(*this)) != mrYes)
            return;
        SetInitDoNotDropFileExts();
    });
}

void RegisRead_DropFile() {
    TCommonOptionForm* o = CommonOptionForm();
    TRegistry* reg = AppRegistry();
    if (!o || !reg) return;
    if (!MirezaRegis().CommonOptionPath.isEmpty() && reg->OpenKey(DropFileKey(), false)) {
        // The settings and the memo's lines come from one read of the key.
        const TStoredValues stored = CurrentKeyValues();
        // All values are taken before CloseKey, because one of another kind is read again from the
        // open key.
        o->FDoDropFileNum = StoredInteger(stored, QStringLiteral("DoDropFileNum"), 1) != 0;
        const int32_t number = StoredInteger(stored, QStringLiteral("DropFileNum"), 20);
        // From 0 to 1024 is accepted; 2000 or -1 gives 20, the same as a missing value.
        o->FDropFileNum = number < 0 || number > 1024 ? 20 : number;
        o->FDoDropFileExt = StoredInteger(stored, QStringLiteral("DoDropFileExt"), 1) != 0;
        o->DoNotDropFileExtMemo = StoredNumberedList(stored);
        reg->CloseKey();
    } else {
        // The memo keeps its lines.
        o->FDoDropFileNum = true;
        o->FDropFileNum = 20;
        o->FDoDropFileExt = true;
    }
    o->SetNoDropFileExts();
}

// Reads the memo alone, leaving the settings and the compared extensions as they are. Unlike
// RegisRead_DropFile, a missing key brings in the default file instead of keeping the present
// lines.
void RegisRead_DropFileA() {
    TCommonOptionForm* o = CommonOptionForm();
    TRegistry* reg = AppRegistry();
    if (!o || !reg) return;
    if (MirezaRegis().CommonOptionPath.isEmpty() || !reg->OpenKey(DropFileKey(), false)) {
        o->SetInitDoNotDropFileExts();
        return;
    }
    o->DoNotDropFileExtMemo = ReadNumberedList();
    reg->CloseKey();
}

void RegisWrite_DropFile() {
    const TCommonOptionForm* o = CommonOptionForm();
    TRegistry* reg = AppRegistry();
    if (!o || !reg || MirezaRegis().CommonOptionPath.isEmpty()) return;
    const QString key = DropFileKey();
    // The whole key is removed first, as the lines are stored as numbered values: going from five
    // lines to three would otherwise leave "3" and "4" behind.
    if (reg->KeyExists(key)) reg->DeleteKey(key);
    if (!reg->OpenKey(key, true)) return;
    reg->WriteBool(QStringLiteral("DoDropFileNum"), o->FDoDropFileNum);
    reg->WriteInteger(QStringLiteral("DropFileNum"), o->FDropFileNum);
    reg->WriteBool(QStringLiteral("DoDropFileExt"), o->FDoDropFileExt);
    WriteNumberedList(o->DoNotDropFileExtMemo);
    reg->CloseKey();
}

// ---------------------------------------------------------------- the sheet

TFileTypeSheet::TFileTypeSheet(TCommonOptionForm* Options, QWidget* Parent)
    : QWidget(Parent), Options(Options) {
    setObjectName(QStringLiteral("TabSheet_Dialog1"));
    setWindowTitle(QStringLiteral("ファイルの種類"));
    FileTypeListView = new TM_ListView(this);
    FileTypeListView->setObjectName(QStringLiteral("FileTypeListView"));
    FileTypeListView->setColumnCount(3);
    FileTypeListView->setHeaderLabels(
        {QStringLiteral("No"), QStringLiteral("種類"), QStringLiteral("ファイルマスク")});
    // The check box in the number column is the entry's used flag; FileTypeEntries reads it back
    // from there.
    FileTypeListView->SetCheckboxes(true);
    // The order of the rows is the order of the entries in the file and in the dialog filter, so a
    // click on a header must not change it.
    FileTypeListView->SetCanSortOnColClick(false);
    FileTypeListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FileTypeListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    FileTypeLabel = new QLabel(this);
    FileTypeLabel->setObjectName(QStringLiteral("FileTypeLabel"));
    // Makes the label's Alt key move the focus to the list.
    FileTypeLabel->setBuddy(FileTypeListView);
    SetFileTypeLabel(ftlOpen);

    FileTypeBtn = Button(this, "FileTypeBtn", QStringLiteral("← 切替(&U)"));
    FileTypeAddBtn = Button(this, "FileTypeAddBtn", QStringLiteral("追加(&J)"));
    FileTypeChangeBtn = Button(this, "FileTypeChangeBtn", QStringLiteral("変更(&N)"));
    FileTypeDeleteBtn = Button(this, "FileTypeDeleteBtn", QStringLiteral("削除(Del)"));
    FileTypeUpBtn = Button(this, "FileTypeUpBtn", QStringLiteral("Up"));
    DownBtn = Button(this, "DownBtn", QStringLiteral("Dn"));
    FileTypeLoadBtn = Button(this, "FileTypeLoadBtn", QStringLiteral("読み込み(&I)"));
    FileTypeSaveBtn = Button(this, "FileTypeSaveBtn", QStringLiteral("保存(&K)"));
    FileTypeInitBtn = Button(this, "FileTypeInitBtn", QStringLiteral("初期設定(&M)"));

    auto* side = new QVBoxLayout;
    for (QPushButton* b : {FileTypeBtn, FileTypeAddBtn, FileTypeChangeBtn, FileTypeDeleteBtn, FileTypeUpBtn,
                           DownBtn, FileTypeLoadBtn, FileTypeSaveBtn, FileTypeInitBtn})
        side->addWidget(b);
    side->addStretch(1);
    auto* left = new QVBoxLayout;
    left->addWidget(FileTypeLabel);
    left->addWidget(FileTypeListView, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(side);

    // One menu holds two groups, M1 and M2, parted by M1_EndPopItem, which is handed on together
    // with the menu when it pops up. Several actions share the slots of the buttons.
    FileTypePopupMenu = new QMenu(this);
    FileTypePopupMenu->setObjectName(QStringLiteral("FileTypePopupMenu"));
    QMenu* m = FileTypePopupMenu;
    PopItem(m, "M1_CancelPopItem", QStringLiteral("M1 ： キャンセル(&T)"));
    QAction* widths = PopItem(m, "FileTypeModifyColumnWidthPopItem", QStringLiteral("列幅調整(&Y)"));
    QAction* font = PopItem(m, "FileTypeListFontSetPopItem", QStringLiteral("フォント設定(&H)"));
    QAction* load = PopItem(m, "FileTypeLoadPopItem", QStringLiteral("読み込み(&U)"));
    QAction* save = PopItem(m, "FileTypeSavePopItem", QStringLiteral("保存(&J)"));
    QAction* init = PopItem(m, "FileTypeInitPopItem", QStringLiteral("初期設定(&N)"));
    QAction* restore = PopItem(m, "FileTypeRestorePopItem", QStringLiteral("元に戻す(&I)"));
    QAction* help1 = PopItem(m, "M1_HelpPopItem", QStringLiteral("ヘルプ(&M)"));
    M1_EndPopItem = PopItem(m, "M1_EndPopItem", QString());
    M1_EndPopItem->setSeparator(true);
    PopItem(m, "M2_CancelPopItem", QStringLiteral("M2 ： キャンセル(&T)"));
    QAction* change = PopItem(m, "FileTypeChangeTypePopItem", QStringLiteral("切替(&Y)"));
    QAction* add = PopItem(m, "FileTypeAddPopItem", QStringLiteral("追加(&H)"));
    QAction* edit = PopItem(m, "FileTypeChangePopItem", QStringLiteral("変更(&B)"));
    QAction* del = PopItem(m, "FileTypeDeletePopItem", QStringLiteral("削除(&U)"));
    QAction* all = PopItem(m, "FileTypeAllCheckPopItem", QStringLiteral("全行にチェックをつける(&J)"));
    QAction* none = PopItem(m, "FileTypeNoCheckPopItem", QStringLiteral("全行のチェックをはずす(&K)"));
    FileTypeConfirmDeletePopItem =
        PopItem(m, "FileTypeConfirmDeletePopItem", QStringLiteral("削除確認？(&O)"));
    // Checkable, so choosing it flips the mark before its slot runs.
    FileTypeConfirmDeletePopItem->setCheckable(true);
    FileTypeConfirmDeletePopItem->setChecked(true);
    QAction* help2 = PopItem(m, "M2_HelpPopItem", QStringLiteral("ヘルプ(&M)"));

    // Not started here. It is lent to the row dragging in eventFilter, and while it runs it
    // scrolls the view every 100 ms.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TFileTypeSheet::Timer1Timer);

    connect(FileTypeBtn, &QPushButton::clicked, this, &TFileTypeSheet::FileTypeBtnClick);
    connect(FileTypeAddBtn, &QPushButton::clicked, this, &TFileTypeSheet::FileTypeAddBtnClick);
    connect(FileTypeChangeBtn, &QPushButton::clicked, this, &TFileTypeSheet::FileTypeChangeBtnClick);
    connect(FileTypeDeleteBtn, &QPushButton::clicked, this, &TFileTypeSheet::FileTypeDeleteBtnClick);
    connect(FileTypeUpBtn, &QPushButton::clicked, this, &TFileTypeSheet::FileTypeUpBtnClick);
    connect(DownBtn, &QPushButton::clicked, this, &TFileTypeSheet::DownBtnClick);
    connect(FileTypeLoadBtn, &QPushButton::clicked, this, &TFileTypeSheet::FileTypeLoadBtnClick);
    connect(FileTypeSaveBtn, &QPushButton::clicked, this, &TFileTypeSheet::FileTypeSaveBtnClick);
    connect(FileTypeInitBtn, &QPushButton::clicked, this, &TFileTypeSheet::FileTypeInitBtnClick);
    connect(widths, &QAction::triggered, this, &TFileTypeSheet::FileTypeModifyColumnWidthPopItemClick);
    connect(font, &QAction::triggered, this, &TFileTypeSheet::FileTypeListFontSetPopItemClick);
    connect(load, &QAction::triggered, this, &TFileTypeSheet::FileTypeLoadBtnClick);
    connect(save, &QAction::triggered, this, &TFileTypeSheet::FileTypeSaveBtnClick);
    connect(init, &QAction::triggered, this, &TFileTypeSheet::FileTypeInitBtnClick);
    connect(restore, &QAction::triggered, this, &TFileTypeSheet::FileTypeRestorePopItemClick);
    connect(help1, &QAction::triggered, this, [] { DoShowHelp(40005010); });
    connect(change, &QAction::triggered, this, &TFileTypeSheet::FileTypeBtnClick);
    connect(add, &QAction::triggered, this, &TFileTypeSheet::FileTypeAddBtnClick);
    connect(edit, &QAction::triggered, this, &TFileTypeSheet::FileTypeChangeBtnClick);
    connect(del, &QAction::triggered, this, &TFileTypeSheet::FileTypeDeleteBtnClick);
    connect(all, &QAction::triggered, this, &TFileTypeSheet::FileTypeAllCheckPopItemClick);
    connect(none, &QAction::triggered, this, &TFileTypeSheet::FileTypeNoCheckPopItemClick);
    connect(FileTypeConfirmDeletePopItem, &QAction::triggered, this,
            &TFileTypeSheet::FileTypeConfirmDeletePopItemClick);
    connect(help2, &QAction::triggered, this, [] { DoShowHelp(40005020); });

    // Key comes by reference, so the handler can set it to 0 for a key it has used.
    FileTypeListView->OnKeyDown = [this](TM_ListView*, int& Key, Qt::KeyboardModifiers Shift) {
        FileTypeListViewKeyDown(Key, Shift);
    };
    FileTypeListView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FileTypeListView, &QWidget::customContextMenuRequested, this, [this](const QPoint& Pos) {
        // For a scroll area Qt gives the position relative to the viewport. Here and for the
        // header it is turned into the view's own coordinates, so the popup gets one kind of
        // position from both.
        FileTypeListViewContextPopup(FileTypeListView->viewport()->mapTo(FileTypeListView, Pos));
    });
    QHeaderView* header = FileTypeListView->header();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QWidget::customContextMenuRequested, this, [this, header](const QPoint& Pos) {
        FileTypeListViewContextPopup(header->viewport()->mapTo(FileTypeListView, Pos));
    });
    // Every change of the rows (added, deleted, moved, edited, checked) changes the list.
    QAbstractItemModel* model = FileTypeListView->model();
    connect(model, &QAbstractItemModel::rowsInserted, this, &TFileTypeSheet::FileTypeListViewChange);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &TFileTypeSheet::FileTypeListViewChange);
    connect(model, &QAbstractItemModel::rowsMoved, this, &TFileTypeSheet::FileTypeListViewChange);
    connect(model, &QAbstractItemModel::dataChanged, this, &TFileTypeSheet::FileTypeListViewChange);

    // Rows are reordered by dragging them inside the view.
    ListView_EnableRowDrag(FileTypeListView, this);

    if (Options) {
        // The first sheet made for a holder becomes its sheet; a later one does not push it out.
        if (!Options->FileTypeSheet) Options->FileTypeSheet = this;
        ApplyFileTypeSettings();
    }
}

TFileTypeSheet::~TFileTypeSheet() {
    // Clears the holder's pointer only if it points here, so deleting another sheet leaves the
    // registered one in use.
    if (Options && Options->FileTypeSheet == this) Options->FileTypeSheet = nullptr;
}

QWidget* TFileTypeSheet::DialogWindow() {
    return window();
}

// Follows the kind passed in, which the caller keeps equal to the list whose rows are shown.
void TFileTypeSheet::SetFileTypeLabel(uint8_t Kind) {
    FileTypeLabel->setText(QStringLiteral("「") + FileTypeListWord(Kind) +
                           QStringLiteral("」ファイルの種類リスト(&Y)"));
}

void TFileTypeSheet::ApplyFileTypeSettings() {
    if (!Options) return;
    // Starts from the view's present font, so that weight and style stay while family and size are
    // replaced.
    QFont f = FileTypeListView->font();
    f.setFamily(Options->FileTypeFontName);
    if (Options->FileTypeFontSize > 0) f.setPointSize(Options->FileTypeFontSize);
    FileTypeListView->setFont(f);
    FileTypeFont = f;
    // Setting the mark by code does not emit triggered, so this does not run the action's slot.
    FileTypeConfirmDeletePopItem->setChecked(Options->FileTypeConfirmDelete);
}

void TFileTypeSheet::ShowFileTypeEntries(const std::vector<TFileTypeEntry>& Entries) {
    Clear_ListView(FileTypeListView);
    QList<QTreeWidgetItem*> rows;
    for (const TFileTypeEntry& e : Entries) {
        // Numbers count from 1 in the order of the entries; the file does not hold them. The rows
        // are gathered first and handed to the view in one go, which then owns them.
        auto* row = new QTreeWidgetItem({QString::number(rows.size() + 1), e.Name, e.Mask});
        row->setCheckState(0, e.Used ? Qt::Checked : Qt::Unchecked);
        rows.append(row);
    }
    FileTypeListView->addTopLevelItems(rows);
}

// The reverse of ShowFileTypeEntries, from top to bottom. The shown number is left out, as it is
// made anew at the next showing.
std::vector<TFileTypeEntry> TFileTypeSheet::FileTypeEntries() const {
    std::vector<TFileTypeEntry> entries;
    for (int i = 0; i < FileTypeListView->Count(); ++i) {
        const QTreeWidgetItem* row = FileTypeListView->Item(i);
        entries.push_back({row->checkState(0) == Qt::Checked, row->text(1), row->text(2)});
    }
    return entries;
}

void TFileTypeSheet::FileTypeListViewChange() {
    // FFilling above 0 means rows are being put in by the program. Without a holder there is no
    // flag to set.
    if (FFilling == 0 && Options) Options->FileTypeChanged = true;
}

bool TFileTypeSheet::AskFileType(bool IsAdd, QString& Name, QString& Mask) {
    QWidget* dialog = DialogWindow();
    auto form = std::make_unique<TFileTypeForm>(GetOwnerHandle(dialog));
    form->IsAdd = IsAdd;
    form->DialogParent = dialog;
    // Gives the form the view itself, so that it can look at the rows already there.
    form->FileTypeListView = FileTypeListView;
    form->TempCaption = IsAdd ? QStringLiteral("ファイルの種類‐追加") : QStringLiteral("ファイルの種類‐変更");
    form->setWindowTitle(form->TempCaption);
    if (!IsAdd) {
        // For a change the fields start with the chosen row's texts, found by the same function
        // FileTypeChangeItem uses to write them back.
        if (const int row = SelectedFileTypeRow(FileTypeListView); row >= 0) {
            form->NameEdit->setText(FileTypeListView->Item(row)->text(1));
            form->MaskEdit->setText(FileTypeListView->Item(row)->text(2));
        }
    }
    form->exec();
    // FileTypeResult decides, not what exec returns. On false, Name and Mask are left untouched.
    if (!form->FileTypeResult) return false;
    Name = form->NameEdit->text();
    Mask = form->MaskEdit->text();
    return true;
}

// The slots of the buttons just wrap the work in ReportErrors with the step's name and the dialog;
// the work methods themselves let errors through.
void TFileTypeSheet::FileTypeAddBtnClick() {
    ReportErrors(kUnit, "FileTypeAdd", DialogWindow(), [&] { FileTypeAdd(); });
}

void TFileTypeSheet::FileTypeAdd() {
    QString name, mask;
    if (AskFileType(true, name, mask)) FileTypeAddItem(name, mask);
}

void TFileTypeSheet::FileTypeAddItem(const QString& Name, const QString& Mask) {
    auto* row = new QTreeWidgetItem({QString::number(FileTypeListView->Count() + 1), Name, Mask});
    // A new entry is used from the start, so it goes into the filter without a further click.
    row->setCheckState(0, Qt::Checked);
    FileTypeListView->addTopLevelItem(row);
    // The number may have gained a digit, as when row 10 follows row 9.
    AdjustListViewColumnWidth(FileTypeListView, 0);
    ShowItemIndex_ListView(FileTypeListView, FileTypeListView->Count() - 1);
    FileTypeListViewChange();
}

void TFileTypeSheet::FileTypeChangeBtnClick() {
    ReportErrors(kUnit, "FileTypeChange", DialogWindow(), [&] { FileTypeChange(); });
}

void TFileTypeSheet::FileTypeChange() {
    QString name, mask;
    if (AskFileType(false, name, mask)) FileTypeChangeItem(name, mask);
}

// Changes name and mask in place; number and check mark stay. Without a chosen row nothing
// happens.
void TFileTypeSheet::FileTypeChangeItem(const QString& Name, const QString& Mask) {
    const int row = SelectedFileTypeRow(FileTypeListView);
    if (row < 0) return;
    FileTypeListView->Item(row)->setText(1, Name);
    FileTypeListView->Item(row)->setText(2, Mask);
    FileTypeListViewChange();
}

void TFileTypeSheet::FileTypeDeleteBtnClick() {
    ReportErrors(kUnit, "FileTypeDelete", DialogWindow(), [&] { FileTypeDelete(); });
}

void TFileTypeSheet::FileTypeDelete() {
    const int row = SelectedFileTypeRow(FileTypeListView);
    if (row < 0) return;
    if (FileTypeConfirmDeletePopItem->isChecked() &&
        MessageDlgCenterPos(QStringLiteral("選択しているファイルの種類を\r\n削除しますか？"), mtConfirmation,
                            mbYesNo, mbYes, DialogWindow()) != mrYes)
        return;
    // The chosen row need not be the current one, while the deletion works on the current one, so
    // it is made current first.
    FileTypeListView->SetItemIndex(row);
    FileTypeListView->DeleteItemIndex(true);
    // The row that took its place is the next one a Delete removes.
    if (const int now = FileTypeListView->ItemIndex(); now >= 0) FileTypeListView->ItemIndex_Power(now);
    FileTypeListViewChange();
}

void TFileTypeSheet::FileTypeUpBtnClick() {
    ReportErrors(kUnit, "FileTypeUp", DialogWindow(), [&] { FileTypeUp(); });
}

void TFileTypeSheet::FileTypeUp() {
    // The change is marked afterwards in any case, even if the row was already at the top;
    // FileTypeDown does the same.
    FileTypeListView->UpItemIndex(true);
    FileTypeListViewChange();
}

void TFileTypeSheet::DownBtnClick() {
    ReportErrors(kUnit, "FileTypeDown", DialogWindow(), [&] { FileTypeDown(); });
}

void TFileTypeSheet::FileTypeDown() {
    FileTypeListView->DownItemIndex(true);
    FileTypeListViewChange();
}

void TFileTypeSheet::FileTypeLoadBtnClick() {
    ReportErrors(kUnit, "FileTypeLoad", DialogWindow(), [&] { FileTypeLoad(); });
}

void TFileTypeSheet::FileTypeLoad() {
    if (!Options) return;
    // Taken once, so that dialog text, extension and registry name all speak of the same list.
    const uint8_t kind = Options->CurrentSetFileType;
    const QString word = FileTypeListWord(kind), regName = DialogRegName(kind);
    QString dir, ext;
    ListDialogStart(kind, dir, ext);
    QFileDialog dlg(
        DialogWindow(),
        GetCaption(QStringLiteral("[「") + word + QStringLiteral("」ファイルの種類]ファイルの読み込み")),
        dir);
    dlg.setObjectName(QStringLiteral("OpenDialog"));
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    dlg.setNameFilters(ListDialogFilters(word, ext));
    dlg.selectFile(QStringLiteral("*") + ext);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
    // The list keeps its own extension: the name is read with it, or as chosen when no such file is there.
    const QFileInfo info(dlg.selectedFiles().first());
    // With ".oft", choosing "my.txt" looks for "my.oft" first and falls back to "my.txt". Only the
    // last suffix is swapped: "a.b.txt" becomes "a.b.oft".
    QString chosen = info.absolutePath() + u'/' + info.completeBaseName() + ext;
    if (!QFileInfo(chosen).exists()) chosen = info.absoluteFilePath();
    // Remembered as soon as a file is chosen, even if reading it is refused afterwards.
    WriteReg_Dir_Ext(regName, info.absolutePath(), ext);
    QString target;
    FileName_CheckLink(chosen, target);
    // A link is followed to its target; an empty target means the chosen file itself is read.
    // Passing true makes it the working copy as well, while the data folder's list waits for
    // SetFileTypes.
    Options->ReadFileType(target.isEmpty() ? chosen : target, true);
}

void TFileTypeSheet::FileTypeSaveBtnClick() {
    ReportErrors(kUnit, "FileTypeSave", DialogWindow(), [&] { FileTypeSave(); });
}

void TFileTypeSheet::FileTypeSave() {
    if (!Options) return;
    const uint8_t kind = Options->CurrentSetFileType;
    const QString word = FileTypeListWord(kind), regName = DialogRegName(kind);
    QString dir, ext;
    ListDialogStart(kind, dir, ext);
    const QString chosen = AskSettingsFileSaveName(
        DialogWindow(),
        GetCaption(QStringLiteral("[「") + word + QStringLiteral("」ファイルの種類]ファイルの保存")), dir,
        ext, [word](const QString& E) { return ListDialogFilters(word, E); });
    // No name means the dialog was cancelled, and nothing is remembered.
    if (chosen.isEmpty()) return;
    const QFileInfo info(chosen);
    // Takes off the last suffix with its dot, which is the extra 1, before the list's own
    // extension is added: with ".sft", both "list.txt" and "list" end up as "list.sft".
    const QString base =
        info.suffix().isEmpty() ? chosen : chosen.left(chosen.size() - info.suffix().size() - 1);
    const QString target = base + ext;
    WriteReg_Dir_Ext(regName, info.absolutePath(), ext);
    if (!CanSaveFile_Msg(target, MirezaDatas().DoBeeping, DialogWindow())) return;
    // A refused target was already reported by the check above; this is for a write that fails
    // afterwards, and the error reaches ReportErrors in the slot.
    if (!Options->WriteFileType(target))
        throw EFileError(QStringLiteral("ファイル %1 を作成できません。").arg(target), 0);
}

void TFileTypeSheet::FileTypeInitBtnClick() {
    ReportErrors(kUnit, "SetInitFileType", DialogWindow(), [&] { SetInitFileType(); });
}

void TFileTypeSheet::SetInitFileType() {
    if (!Options) return;
    const uint8_t kind = Options->CurrentSetFileType;
    const QString word = FileTypeListWord(kind);
    if (MessageDlgCenterPos(QStringLiteral("「") + word +
                                QStringLiteral("」のファイルの種類リストを\r\n初期設定に戻しますか？"),
                            mtConfirmation, mbYesNo, mbYes, DialogWindow()) != mrYes)
        return;
    const QString file = InitFileTypeFile(kind);
    if (!file.isEmpty() && CanOpenFile(file)) {
        // Replaces the rows and the working copy of the current list; the other list keeps its
        // own.
        Options->ReadFileType(file, true);
        return;
    }
    MessageDlgCenterPos(QStringLiteral("「") + word + QStringLiteral("」のファイルの種類初期化ファイル\r\n") +
                            file + QStringLiteral("\r\nを開くことができません。"),
                        mtError, mbOKOnly, mbOK, DialogWindow());
}

void TFileTypeSheet::FileTypeBtnClick() {
    ReportErrors(kUnit, "FileTypeBtnClick", DialogWindow(), [&] {
        // Acts just while the dialog is shown, as the rows and PreSetFileType match once a showing
        // has filled the view.
        if (!Options || !DialogWindow()->isVisible()) return;
        Options->CurrentSetFileType = Options->CurrentSetFileType == ftlOpen ? ftlSave : ftlOpen;
        // The old rows are saved before the view is refilled. Going from open to save, the rows go
        // into "FileType_Open.tmp" with their widths and current row, and then "FileType_Save.tmp"
        // is shown.
        if (Options->PreSetFileType != Options->CurrentSetFileType) {
            Options->FileTypeSaveAs(Options->PreSetFileType);
            Options->PreSetFileType = Options->CurrentSetFileType;
        }
        Options->DoSetFileTypeListView();
        FileTypeListView->setFocus();
    });
}

void TFileTypeSheet::FileTypeRestorePopItemClick() {
    ReportErrors(kUnit, "FileTypeRestorePopItemClick", DialogWindow(), [&] {
        if (!Options) return;
        const uint8_t kind = Options->CurrentSetFileType;
        if (MessageDlgCenterPos(QStringLiteral("「") + FileTypeListWord(kind) +
                                    QStringLiteral("」ファイルの種類リストを\r\n元に戻しますか？"),
                                mtConfirmation, mbYesNo, mbYes, DialogWindow()) != mrYes)
            return;
        // Goes back to the list in the data folder, as SetFileTypes last stored it, and drops the
        // edits in the rows and the working copy.
        Options->ReadFileType(SharedFileTypeFile(kind), true);
    });
}

void TFileTypeSheet::FileTypeAllCheckPopItemClick() {
    FileTypeListViewAllCheck(true);
}
void TFileTypeSheet::FileTypeNoCheckPopItemClick() {
    FileTypeListViewAllCheck(false);
}

// No change call is needed here: a check mark that really changes makes the model emit
// dataChanged, which is connected to FileTypeListViewChange.
void TFileTypeSheet::FileTypeListViewAllCheck(bool Checked) {
    for (int i = 0; i < FileTypeListView->Count(); ++i)
        FileTypeListView->Item(i)->setCheckState(0, Checked ? Qt::Checked : Qt::Unchecked);
}

// The holder gets the new setting at once, not with OK, and RegisWrite_FileType stores it.
void TFileTypeSheet::FileTypeConfirmDeletePopItemClick() {
    // The item checks itself as it is chosen.
    if (Options) Options->FileTypeConfirmDelete = FileTypeConfirmDeletePopItem->isChecked();
}

void TFileTypeSheet::FileTypeListFontSetPopItemClick() {
    ReportErrors(kUnit, "FileTypeListFontSetPopItemClick", DialogWindow(), [&] {
        ControlFontDatas().TempControlFontShowType = cfsCommonOption;
        ControlFontDatas().TempStandardForm_ControlFont = DialogWindow();
        // Refreshed from the view first, because the form is given a pointer to this member and
        // starts from what it holds.
        FileTypeFont = FileTypeListView->font();
        ShowControlFontForm(DialogWindow(), QStringLiteral("ファイルの種類"), &FileTypeFont, FileTypeListView,
                            FileTypeListView, QStringLiteral("FileType"));
    });
}

void TFileTypeSheet::FileTypeModifyColumnWidthPopItemClick() {
    ReportErrors(kUnit, "FileTypeModifyColumnWidthPopItemClick", DialogWindow(),
                 [&] { ListView_ModifyColumnWidth(FileTypeListView); });
}

void TFileTypeSheet::FileTypeListViewContextPopup(const QPoint& Pos) {
    bool handled = false;
    // Deleting needs a chosen row, checking and unchecking all rows any row.
    const bool rows = FileTypeListView->Count() > 0;
    // The actions are found by the object names given in the constructor, and the result is used
    // without a test, so the names must match exactly.
    FileTypePopupMenu->findChild<QAction*>(QStringLiteral("FileTypeDeletePopItem"))
        ->setEnabled(rows && SelectedFileTypeRow(FileTypeListView) >= 0);
    FileTypePopupMenu->findChild<QAction*>(QStringLiteral("FileTypeAllCheckPopItem"))->setEnabled(rows);
    FileTypePopupMenu->findChild<QAction*>(QStringLiteral("FileTypeNoCheckPopItem"))->setEnabled(rows);
    ListViewContextPopup(FileTypeListView, Pos, handled, FileTypePopupMenu, M1_EndPopItem);
}

void TFileTypeSheet::FileTypeListViewKeyDown(int& Key, Qt::KeyboardModifiers Shift) {
    // Other modifiers, such as the one for the numeric keypad, are masked out, so Insert and
    // Delete on the keypad work like the plain keys.
    const Qt::KeyboardModifiers held = Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (Key == Qt::Key_A && held == (Qt::ShiftModifier | Qt::ControlModifier)) {
        FileTypeListView->ClearSelectionEx();
        Key = 0;
        return;
    }
    // Any other combination with Shift, Ctrl or Alt is left to the view with Key unchanged.
    if (held) return;
    switch (Key) {
    case Qt::Key_Insert:
        FileTypeAddBtnClick();
        break;
    case Qt::Key_Delete:
        FileTypeDeleteBtnClick();
        break;
    case Qt::Key_U:
        FileTypeUpBtnClick();
        break;
    case Qt::Key_D:
        DownBtnClick();
        break;
    default:
        // Returns past the line that sets Key to 0, so keys not used here stay with the view.
        return;
    }
    Key = 0;
}

// DragScrollCode is the value that eventFilter passes along with this timer during a drag.
void TFileTypeSheet::Timer1Timer() {
    ListView_VScroll(FileTypeListView, DragScrollCode);
}

// Chooses the first row when none is chosen, so that the keys and buttons have a row to work on,
// and keeps an existing choice.
void TFileTypeSheet::TabSheet_Dialog1Show() {
    if (FileTypeListView->Count() > 0 && SelectedFileTypeRow(FileTypeListView) < 0)
        FileTypeListView->ItemIndex_Power(0);
    FileTypeListView->setFocus();
}

void TFileTypeSheet::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    // After the dialog's own showing has filled the view.
    QTimer::singleShot(0, this, &TFileTypeSheet::TabSheet_Dialog1Show);
}

bool TFileTypeSheet::eventFilter(QObject* Watched, QEvent* Event) {
    // Dragging over a scroll area reaches its viewport, not the view itself.
    if (Watched == FileTypeListView->viewport()) {
        // Declared outside the reported block and false at first, so an error before the
        // assignment lets the event go its normal way.
        bool taken = false;
        ReportErrors(kUnit, "FileTypeListViewDragDrop", DialogWindow(), [&] {
            taken = ListEdit_RowDragEvent(FileTypeListView, Event, Timer1, DragScrollCode);
            // A finished drop is marked here directly, whichever signals the move of the rows
            // gives.
            if (taken && Event->type() == QEvent::Drop) FileTypeListViewChange();
        });
        if (taken) return true;
    }
    return QWidget::eventFilter(Watched, Event);
}
