/*
 * Moves text between the selection and files in three places: common, per document and numbered
 * memo. A save settles encoding and byte limit, then hands the selection to the serial or box
 * writer by its shape; a cut first tests that the encoding can hold the text. A paste sets the
 * insert kind for its duration, gathers the file with its numbered pieces and passes them to
 * PasteFile as one list. The free functions do the work, and the TCustomEditor methods at the end
 * forward to them.
 */
#include "Editors_WorkFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <exception>

#include "Editors.h"
#include "Editors_Datas.h"
#include "Editors_Paste.h"
#include "Editors_SelDelete.h"
#include "Editors_Undo.h"
#include "Editors_Utils.h"
#include "M_CharCodes.h"
#include "M_Files.h"
#include "M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "Mireza_Utils.h"
#include "editor/view/Editors_Caret.h"
#include "editor/view/Editors_Keys.h"
#include "platform/CodePages.h"
#include "platform/Tuning.h"

namespace {

using TCRLFSet = plat::EnumSet<TDoChange_CRLF_Type, 1>;

// Ties the working cursor to a scope, so that early returns and exceptions restore it too. Copying
// is barred because a second destructor would restore the cursor twice.
struct WorkingCursor {
    TCustomEditor* e;
    explicit WorkingCursor(TCustomEditor* editor) : e(editor) { ChangeWorkingCursor(e); }
    ~WorkingCursor() { RestoreCursor(e); }
    WorkingCursor(const WorkingCursor&) = delete;
    WorkingCursor& operator=(const WorkingCursor&) = delete;
};

// An empty folder stays empty, so that an unset folder does not turn into the root "/".
QString WithSlash(QString dir) {
    if (!dir.isEmpty() && !dir.endsWith(u'/')) dir += u'/';
    return dir;
}

// Whether a byte names an encoding a work file can be read in.
bool IsWorkFileCode(uint8_t b) {
    // Relies on the codes from ccShift_JIS to ccUTF7 being declared as one unbroken span; a code
    // added outside it would be treated as unknown.
    return b >= ccShift_JIS && b <= ccUTF7;
}

// Reads the byte of "WorkFileInfo.wrk" in Dir: 0 when the file is absent or its byte unknown.
// No file attribute is changed to read it.
uint8_t ReadWorkFileInfo(const QString& dir) {
    const QString name = dir + QString::fromUtf16(kWorkFileInfoName);
    if (!QFileInfo(name).isFile()) return 0;
    QByteArray b;
    FileToAnsiStr(name, b);
    // The record is exactly one byte; an empty or longer file counts as no record.
    if (b.size() != 1) return 0;
    const uint8_t v = uint8_t(b.at(0));
    return IsWorkFileCode(v) ? v : 0;
}

// Whether text goes through code page 932 when written in Code.
bool ThroughCodePage932(TCharacterCodeType code) {
    return code == ccShift_JIS || code == ccJIS || code == ccEUC_JP;
}

// Saves the selection as its shape says; the units written (0: nothing saved or a failure told).
int64_t SaveSelection(TCustomEditor* e, TCharacterCodeType code, int32_t lineEndCodeSet, uint8_t ctrlCodeSet,
                      const QString& fileName, int64_t limit, bool more, TFileType fileType) {
    TCommonData& c = *e->FCommon;
    // The line-end set holds only crlfSave_Use_7F while the writer runs; TKeepValue puts the
    // earlier set back when this function is left.
    TKeepValue<TCRLFSet> crlf(c.C_DoChange_CRLF_Set, TCRLFSet{crlfSave_Use_7F});
    switch (c.C_SelectType) {
    case stSerial:
    case stLine:
    case stAll:
        return SaveAsFileSelSerial(e, code, lineEndCodeSet, ctrlCodeSet, fileName, nullptr, limit, more, true,
                                   false, fileType);
    case stBox:
    case stHScale:
        return SaveAsFileSelBox(e, code, lineEndCodeSet, ctrlCodeSet, fileName, nullptr, limit, more, true,
                                false, fileType);
    // Without a selection the result is 0, which the callers read as nothing saved: no deletion
    // and no encoding record follow.
    default:
        return 0;
    }
}

// The memo-file folder, confirmed (asked for or created) as "メモファイルフォルダ"; it becomes current.
QString CheckedMemoFileDir(TCustomEditor* e) {
    TMirezaDatas& m = MirezaDatas();
    QString dir;
    CheckDir(m.CurrentMemoFileDir, QStringLiteral("メモファイルフォルダ"), e->GetEditControl(), dir);
    // An empty dir means that no folder was settled on; the current one is then left as it was and
    // the callers give up.
    if (!dir.isEmpty()) m.CurrentMemoFileDir = WithSlash(dir);
    return dir.isEmpty() ? QString() : WithSlash(dir);
}

// The folder must already end in a slash: "/m/" and 3 give "/m/MemoFile3.wrk".
QString MemoFileName(const QString& dir, int32_t n) {
    return dir + QStringLiteral("MemoFile") + QString::number(n) + QStringLiteral(".wrk");
}

} // namespace

int64_t WorkFileByteLimit(int32_t Megabytes) {
    // Widened to 64 bits before multiplying, so that 4096 megabytes do not overflow an int32_t. At
    // 1 MiB per unit, 2 gives 2097151.
    return int64_t(Megabytes) * plat::Tuned().WorkFileMegabyte - 1;
}

// Lets a cut be refused before it deletes characters the work file cannot hold: the selection is
// written out as UTF-16 and each piece is tried against the code page. The refusal is told to the
// user here, so callers simply return on false.
bool CheckSelectionForWorkCode(TCustomEditor* Editor, TCharacterCodeType Code, const QString& What) {
    TCommonData& c = *Editor->FCommon;
    // JIS and EUC-JP are tested as well as Shift_JIS, since their text goes through the same code
    // page. Other codes and an absent selection pass without a trial file.
    if (!ThroughCodePage932(Code) || c.C_SelectType == stNone) return true;
    // The selection is written as UTF-16 beside the work files and read back in pieces.
    const QString temp = WithSlash(c.C_MainUseWorkDir) + QStringLiteral("SelectCheck.wrk");
    // Removes the trial file on every way out. The QFile below lives in an inner block and is
    // closed by then, which matters on platforms that refuse to delete an open file.
    TAtExit remove{[&temp] { QFile::remove(temp); }};
    TKeepValue<TCRLFSet> crlf(c.C_DoChange_CRLF_Set, TCRLFSet{});
    int64_t written = 0;
    // INT64_MAX lifts the byte limit, so that the trial covers the whole selection.
    if (c.C_SelectType == stBox || c.C_SelectType == stHScale)
        written =
            SaveAsFileSelBox(Editor, ccUTF16LE, -1, 3, temp, nullptr, INT64_MAX, false, false, true, ftNone);
    else
        written = SaveAsFileSelSerial(Editor, ccUTF16LE, -1, 3, temp, nullptr, INT64_MAX, false, false, true,
                                      ftNone);
    bool fits = true;
    // When the trial writes nothing the answer stays true; the cut then still depends on its own
    // save having written something.
    if (written > 0) {
        QFile f(temp);
        // A trial file that cannot be read back counts as not fitting: an untested cut is refused.
        if (!f.open(QIODevice::ReadOnly)) {
            fits = false;
        } else {
            QString carry;
            // One read is 1 MiB or 524288 UTF-16 units; the even size keeps a unit from being
            // split between two reads.
            constexpr qint64 kChunk = 1 << 20;
            while (fits) {
                const QByteArray b = f.read(kChunk);
                if (b.isEmpty()) break;
                // The bytes are taken as native 16-bit units, which matches ccUTF16LE on
                // little-endian machines.
                QString s = carry + QString(reinterpret_cast<const QChar*>(b.constData()), b.size() / 2);
                carry.clear();
                // A pair split by the chunk is checked whole with the next one.
                if (!s.isEmpty() && s.back().isHighSurrogate()) {
                    // With U+20BB7 (D842 DFB7) cut after D842, this piece is tested without D842
                    // and the next one begins with it.
                    carry = s.back();
                    s.chop(1);
                }
                fits = plat::CanEncode(932, s);
            }
            // A high surrogate still carried at the end of the file never met its partner, so it
            // cannot be encoded.
            if (fits && !carry.isEmpty()) fits = false;
        }
    }
    if (!fits) {
        DoMessageBeep(0x30);
        MessageDlgCenterPos(
            QStringLiteral("選択範囲には、作業ファイルの文字コード(Shift_JIS)で保持できない文字が"
                           "含まれています。\r\n") +
                What + QStringLiteral("できません。"),
            mtWarning, mbOKOnly, mbOK, Editor->GetEditControl());
    }
    return fits;
}

// Creates the common folder when it is missing, so asking for the code can change the disk. The
// recorded byte wins over the document's own code, because a document with another code may have
// written the file.
TCharacterCodeType GetCommonWorkFileCharCode(TCustomEditor* Editor) {
    const QString dir = MirezaDatas().CommonWorkDir;
    const TCharacterCodeType own = Editor->FCommon->C_WorkFileCharCode;
    if (dir.isEmpty()) return own;
    if (!QFileInfo(dir).isDir()) QDir().mkpath(dir);
    const uint8_t b = ReadWorkFileInfo(WithSlash(dir));
    return b == 0 ? own : TCharacterCodeType(b);
}

// Replacing uses the document's code, while appending must use the code the file already has,
// since a file of mixed encodings could not be read back with one. The order is fixed: choose the
// code, test a cut, save, record the code, delete the selection.
void SaveCommonWorkFileSel(TCustomEditor* Editor, int32_t LineEndCodeSet, uint8_t CtrlCodeSet,
                           int32_t FileLimit, bool Del, bool More, TFileType FileType) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    WorkingCursor working(e);
    e->ResetSelectInfo();
    TMirezaDatas& m = MirezaDatas();
    if (m.CommonWorkDir.isEmpty()) return;
    const QString dir = WithSlash(m.CommonWorkDir);
    if (!QFileInfo(dir).isDir()) QDir().mkpath(dir);
    TEditorsDatas& d = EditorsDatas();
    TCharacterCodeType code = c.C_WorkFileCharCode;
    if (More) {
        // The record on disk is read only while no code is remembered in EditorsDatas. An append
        // to a file of unknown encoding ends below without writing.
        if (d.CommonWorkFileCharCode == ccNone)
            d.CommonWorkFileCharCode = TCharacterCodeType(ReadWorkFileInfo(dir));
        if (d.CommonWorkFileCharCode == ccNone) return;
        code = d.CommonWorkFileCharCode;
    }
    // Values below -1 ask for the line end that goes with the document's current encoding; -1
    // itself is passed on unchanged.
    if (LineEndCodeSet < -1) LineEndCodeSet = GetLineEndCodeSet_Current(c.C_CurrentCharCode);
    // In a read-only document a cut becomes a plain copy, and the encoding test is skipped as
    // nothing will be deleted.
    const bool cut = Del && !c.C_IsReadOnly;
    if (cut && !CheckSelectionForWorkCode(e, code, QStringLiteral("切り取り"))) return;
    const QString name =
        m.CommonWorkFileName.isEmpty() ? dir + QStringLiteral("CommonWorkFile.txt") : m.CommonWorkFileName;
    const int64_t written = SaveSelection(e, code, LineEndCodeSet, CtrlCodeSet, name,
                                          WorkFileByteLimit(FileLimit), More, FileType);
    // The record names the file's encoding only once the file holds text of it: a failed save
    // leaves the old file with its old record.
    if (written > 0 && !More) {
        // An append skips this step, since its code came from the remembered value or the record
        // itself.
        d.CommonWorkFileCharCode = code;
        WriteFileReplacing(dir + QString::fromUtf16(kWorkFileInfoName), QByteArray(1, char(code)));
    }
    if (cut && written > 0) SelDelete(e, false);
}

// No encoding record is kept for this file: PasteSerialFromWorkFile and PasteBoxFromWorkFile read
// it with the same C_WorkFileCharCode that is used for writing here.
void SaveWorkFileSel(TCustomEditor* Editor, int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet, bool Del,
                     bool More) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    e->ResetSelectInfo();
    const bool cut = Del && !c.C_IsReadOnly;
    if (cut && !CheckSelectionForWorkCode(e, c.C_WorkFileCharCode, QStringLiteral("切り取り"))) return;
    const int64_t written =
        SaveSelection(e, c.C_WorkFileCharCode, ALineEndCodeSet, ACtrlCodeSet, c.C_WorkFileName,
                      WorkFileByteLimit(c.C_WorkFileSize), More, ftWork);
    if (cut && written > 0) SelDelete(e, false);
}

// Needs no code page test, because UTF-16 holds whatever the text holds. Settling the folder comes
// first and may end the save before a file is touched.
void SaveMemoFileSel(TCustomEditor* Editor, int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet, int32_t N,
                     int32_t FileLimit, TFileType FileType) {
    TCustomEditor* e = Editor->CurrentEditor();
    WorkingCursor working(e);
    e->ResetSelectInfo();
    const QString dir = CheckedMemoFileDir(e);
    if (dir.isEmpty()) return;
    SaveSelection(e, ccUTF16LE_BOM, ALineEndCodeSet, ACtrlCodeSet, MemoFileName(dir, N),
                  WorkFileByteLimit(FileLimit), false, FileType);
}

QStringList FindWorkFiles(const QString& AName) {
    QStringList files;
    if (AName.isEmpty()) return files;
    if (QFileInfo(AName).isFile()) files << AName;
    // The pieces are named as the store's save names them (the file name's base, never a folder's).
    for (int32_t k = 0;; ++k) {
        const QString piece = SerialPieceName(AName, k);
        // Stops at the first gap: with pieces #0, #1 and #3 on disk, only #0 and #1 are taken.
        if (!QFileInfo(piece).isFile()) break;
        files << piece;
    }
    return files;
}

// Does nothing in a read-only document or when the caret is too far past its line end. The files
// all get the same encoding and line-end setting, and the first one also serves as the name given
// to PasteFile. Standard exceptions are shown to the user here and do not reach the caller.
void PasteWorkFile(TCustomEditor* Editor, TCharacterCodeType ACharCode, int32_t ALineEndCodeSet,
                   uint8_t ACtrlCodeSet, const QString& AName, bool IsSerial) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    if (c.C_IsReadOnly || OverLimit_CurOverCharX(e, true)) return;
    try {
        const QStringList files = FindWorkFiles(AName);
        if (files.isEmpty()) {
            QString dir;
            GetDirectoryNameFrom(AName, true, dir);
            MessageDlgCenterPos(QStringLiteral("ワークフォルダ\r\n") + WithSlash(dir) +
                                    QStringLiteral("\r\n") + QStringLiteral("にはデータがありません。"),
                                mtInformation, mbOKOnly, mbOK, e->GetEditControl());
            return;
        }
        TSerialFilesInfo list;
        for (const QString& f : files)
            list.SF_SerialFiles.push_back({f, ACharCode, ALineEndCodeSet});
        PasteFile(e, ACharCode, ALineEndCodeSet, IsSerial, &list, files.front(), ACtrlCodeSet);
    } catch (const std::exception& x) {
        Message_Error_Editor(QStringLiteral("Editors -> PasteWorkFile\r\n") + ExceptionMessage(x),
                             e->GetEditControl());
    }
}

namespace {

// Marks for the duration of one paste which place the text comes from; the former kind returns
// afterwards, also when the paste is refused.
void PasteKind(TCustomEditor* Editor, TFileInsertType Kind, TCharacterCodeType Code, int32_t LineEndCodeSet,
               uint8_t CtrlCodeSet, const QString& Name, bool Serial) {
    TCommonData& c = *Editor->FCommon;
    TKeepValue<TFileInsertType> kind(c.C_FileInsertType, Kind);
    PasteWorkFile(Editor, Code, LineEndCodeSet, CtrlCodeSet, Name, Serial);
}

} // namespace

// Must build the same default name as SaveCommonWorkFileSel, or pastes would look for another file
// than the one saved. With neither name nor folder set the result is empty; FindWorkFiles then
// finds nothing and the paste ends in the no-data message.
QString CommonWorkFileName() {
    const TMirezaDatas& m = MirezaDatas();
    if (!m.CommonWorkFileName.isEmpty() || m.CommonWorkDir.isEmpty()) return m.CommonWorkFileName;
    return WithSlash(m.CommonWorkDir) + QStringLiteral("CommonWorkFile.txt");
}

// The encoding is read from the record on disk at each paste, unlike an append, which prefers the
// remembered code.
void PasteSerialFromCommonWorkFile(TCustomEditor* Editor, int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet) {
    PasteKind(Editor, fitCommonWorkFile, GetCommonWorkFileCharCode(Editor), ALineEndCodeSet, ACtrlCodeSet,
              CommonWorkFileName(), true);
}

void PasteBoxFromCommonWorkFile(TCustomEditor* Editor, int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet) {
    PasteKind(Editor, fitCommonWorkFile, GetCommonWorkFileCharCode(Editor), ALineEndCodeSet, ACtrlCodeSet,
              CommonWorkFileName(), false);
}

void PasteSerialFromWorkFile(TCustomEditor* Editor, int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet) {
    const TCommonData& c = *Editor->FCommon;
    PasteKind(Editor, fitWorkFile, c.C_WorkFileCharCode, ALineEndCodeSet, ACtrlCodeSet, c.C_WorkFileName,
              true);
}

void PasteBoxFromWorkFile(TCustomEditor* Editor, int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet) {
    const TCommonData& c = *Editor->FCommon;
    PasteKind(Editor, fitWorkFile, c.C_WorkFileCharCode, ALineEndCodeSet, ACtrlCodeSet, c.C_WorkFileName,
              false);
}

// The encoding must stay the one SaveMemoFileSel writes. Without a settled folder the text is left
// untouched.
void PasteFromMemoFile(TCustomEditor* Editor, int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet, int32_t N,
                       bool IsSerial) {
    const QString dir = CheckedMemoFileDir(Editor);
    if (dir.isEmpty()) return;
    PasteKind(Editor, fitMemoFile, ccUTF16LE_BOM, ALineEndCodeSet, ACtrlCodeSet, MemoFileName(dir, N),
              IsSerial);
}

// ---- the pane's methods

TCharacterCodeType TCustomEditor::GetCommonWorkFileCharCode() {
    // The leading :: in these methods picks the free function; unqualified lookup would stop at
    // the member of the same name, whose parameters differ.
    return ::GetCommonWorkFileCharCode(this);
}

void TCustomEditor::SaveCommonWorkFileSel(int32_t LineEndCodeSet, uint8_t CtrlCodeSet, int32_t FileLimit,
                                          bool Del, bool More, TFileType FileType) {
    ::SaveCommonWorkFileSel(this, LineEndCodeSet, CtrlCodeSet, FileLimit, Del, More, FileType);
}

void TCustomEditor::SaveWorkFileSel(int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet, bool Del, bool More) {
    ::SaveWorkFileSel(this, ALineEndCodeSet, ACtrlCodeSet, Del, More);
}

void TCustomEditor::SaveMemoFileSel(int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet, int32_t N,
                                    int32_t FileLimit, TFileType FileType) {
    ::SaveMemoFileSel(this, ALineEndCodeSet, ACtrlCodeSet, N, FileLimit, FileType);
}

void TCustomEditor::PasteWorkFile(TCharacterCodeType ACharCode, int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet,
                                  const QString& AName, bool IsSerial) {
    ::PasteWorkFile(this, ACharCode, ALineEndCodeSet, ACtrlCodeSet, AName, IsSerial);
}

void TCustomEditor::PasteSerialFromCommonWorkFile(int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet) {
    ::PasteSerialFromCommonWorkFile(this, ALineEndCodeSet, ACtrlCodeSet);
}

void TCustomEditor::PasteBoxFromCommonWorkFile(int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet) {
    ::PasteBoxFromCommonWorkFile(this, ALineEndCodeSet, ACtrlCodeSet);
}

void TCustomEditor::PasteSerialFromWorkFile(int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet) {
    ::PasteSerialFromWorkFile(this, ALineEndCodeSet, ACtrlCodeSet);
}

void TCustomEditor::PasteBoxFromWorkFile(int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet) {
    ::PasteBoxFromWorkFile(this, ALineEndCodeSet, ACtrlCodeSet);
}

void TCustomEditor::PasteFromMemoFile(int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet, int32_t N,
                                      bool IsSerial) {
    ::PasteFromMemoFile(this, ALineEndCodeSet, ACtrlCodeSet, N, IsSerial);
}
