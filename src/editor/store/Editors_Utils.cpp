/*
 * Holds small conversions and file-name helpers shared by editor dialogs and the code that keeps
 * work files. Setting values (control-code sets, line-end types) are turned into check box and
 * label states, with null widgets skipped so that one routine can serve several dialogs. The names
 * of numbered part files all go through CalcDividedFileNameInfo, whose 1-based positions the other
 * name functions slice by, and MatchingFiles lists the folder when the last part or the total size
 * is wanted. The folder checks lead from CheckWorkDirs through CheckDir to the ExistsDir dialog.
 * The functions keep no state of their own; the input-method settings live in EditorsDatas.
 */
#include "Editors_Utils.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "Editors_Datas.h"
#include "LineEndCodeSetF.h"
#include "M_CharCodes.h"
#include "M_FileUtils.h"
#include "M_Msgs.h"
#include "Mireza_Utils.h"
#include "SetDirF.h"
#include "platform/Zip.h"

// ---------------------------------------------------------------- control codes

uint8_t GetCtrlCodeSet(bool IncludeC0, bool IncludeC1) { return uint8_t((IncludeC0 ? 1 : 0) + (IncludeC1 ? 2 : 0)); }

void SetIncludeCtrlCode(uint8_t Set, bool& IncludeC0, bool& IncludeC1)
{
    // Bit 0 stands for C0. IncludeC1 compares the whole shifted value with 1, so it is true for a
    // Set of 2 or 3 and false for anything above 3.
    IncludeC0 = (Set & 1u) != 0;
    IncludeC1 = (Set >> 1) == 1;
}

void SetCtrlCodeCheckBox(uint8_t Set, QCheckBox* C0CheckBox, QCheckBox* C1CheckBox)
{
    bool c0 = false, c1 = false;
    SetIncludeCtrlCode(Set, c0, c1);
    if (C0CheckBox) C0CheckBox->setChecked(c0);
    if (C1CheckBox) C1CheckBox->setChecked(c1);
}

// The two results come in the order C1, C0, the reverse of SetIncludeCtrlCode. Both are bool
// references, so swapped arguments would compile without a message.
void SetCtrlCodeInfo(TCharacterCodeType CharCode, TCharacterCodeType WorkCharCode, uint8_t Set, bool& IncludeC1,
                     bool& IncludeC0)
{
    SetIncludeCtrlCode(Set, IncludeC0, IncludeC1);
    // In Shift_JIS the bytes of the C1 range also begin two-byte characters, so C1 codes cannot be
    // told apart there. The set's C1 bit is overridden whether Shift_JIS is the text's own code or
    // the work code.
    if (CharCode == ccShift_JIS || CharCode == ccJIS || CharCode == ccEUC_JP || WorkCharCode == ccShift_JIS)
        IncludeC1 = false;
}

// ---------------------------------------------------------------- line ends

char16_t GetUseLineEndCode(TCharacterCodeType CharCode)
{
    switch (CharCode) {
    case ccEUC_JP: return LEC_LF;
    case ccUTF16BE:
    case ccUTF16BE_BOM: return LEC_CR;
    default: return LEC_CRLF;
    }
}

void GetLineEndCodeCharFrom(TCharacterCodeType CharCode, uint8_t UseLineEndCodeType, QString& Text)
{
    auto byCode = [](char16_t code) {
        return code == LEC_LF ? QStringLiteral("[LF]") : code == LEC_CR ? QStringLiteral("[CR]") : QStringLiteral("[CRLF]");
    };
    // Type 0 shows the default of the character code, so UTF-16BE gives "[CR]". Type 4 differs
    // from type 1 in its angle brackets. Any other value leaves Text as the caller passed it.
    switch (UseLineEndCodeType) {
    case 0: Text = byCode(GetUseLineEndCode(CharCode)); break;
    case 1: Text = QStringLiteral("[CRLF]"); break;
    case 2: Text = QStringLiteral("[CR]"); break;
    case 3: Text = QStringLiteral("[LF]"); break;
    case 4: Text = QStringLiteral("<CRLF>"); break;
    default: break;
    }
}

int32_t GetReturnCountIn(QStringView Text)
{
    int32_t n = 0;
    for (QChar ch : Text) {
        const char16_t u = ch.unicode();
        // LEC_CRLF is a single unit standing for the pair, so a CRLF line end counts once.
        if (u == LEC_LF || u == LEC_CR || u == LEC_CRLF) ++n;
    }
    return n;
}

int32_t GetLineEndCodeTypes(QWidget* Owner, TCharacterCodeType CharCode, int32_t LineEndCodeSet, QLabel* LabelCRLF,
                            QLabel* LabelCR, QLabel* LabelLF, bool FromMethod)
{
    // Starts as the set passed in, so a cancelled dialog or an exception returns the caller's
    // value unchanged.
    int32_t result = LineEndCodeSet;
    try {
        TLineEndCodeSetForm form(Owner);
        form.DialogParent = Owner;
        form.OriginalCharCode = CharCode;
        form.OriginalLineEndCodeType = GetLineEndCodeTypeFrom(CharCode);
        form.ResultLineEndCodeSet = LineEndCodeSet;
        form.FromLineEndCodeSetMethod = FromMethod;
        form.exec();
        if (form.LineEndCodeSetResult) {
            result = form.ResultLineEndCodeSet;
            // The labels are redrawn when all three are given. The null check box makes
            // SetLineEndCodeTypes take the valid branch, and the null button keeps its enabled
            // state.
            if (LabelCRLF && LabelCR && LabelLF)
                SetLineEndCodeTypes(CharCode, result, nullptr, nullptr, LabelCRLF, LabelCR, LabelLF);
        }
    } catch (const std::exception& e) {
        Message_Error_Editor(QStringLiteral("Editors_Utils -> GetLineEndCodeTypes\r\n") + ExceptionMessage(e), Owner);
    }
    return result;
}

void SetLineEndCodeTypes(TCharacterCodeType CharCode, int32_t LineEndCodeSet, QCheckBox* DistinctionOffCheckBox,
                         QPushButton* Button, QLabel* LabelCRLF, QLabel* LabelCR, QLabel* LabelLF)
{
    // A null check box counts as unchecked, so the line-end kinds are then shown separately.
    if (DistinctionOffCheckBox && DistinctionOffCheckBox->isChecked())
        SetLineEndCodeTypes_Invalid(Button, LabelCRLF, LabelCR, LabelLF);
    else
        SetLineEndCodeTypes_Valid(CharCode, LineEndCodeSet, Button, LabelCRLF, LabelCR, LabelLF);
}

void SetLineEndCodeTypes_Valid(TCharacterCodeType CharCode, int32_t LineEndCodeSet, QPushButton* Button,
                               QLabel* LabelCRLF, QLabel* LabelCR, QLabel* LabelLF)
{
    if (Button) Button->setEnabled(true);
    const TLineEndCodeType kinds[3] = {leCRLF, leCR, leLF};
    QLabel* labels[3] = {LabelCRLF, LabelCR, LabelLF};
    for (int i = 0; i < 3; ++i) {
        if (!labels[i]) continue;
        TLineEndCodeType type = GetLineEndCodeTypeFrom(LineEndCodeSet, kinds[i]);
        // leAuto means that no type was fixed for this kind. The label then shows the default type
        // of the character code and is underlined to set it apart from a chosen one.
        const bool asDetected = type == leAuto;
        if (asDetected) type = GetLineEndCodeTypeFrom(CharCode);
        QString name;
        GetLineEndCodeTypeName(type, name);
        labels[i]->setText(name);
        QFont f = labels[i]->font();
        f.setUnderline(asDetected);
        labels[i]->setFont(f);
    }
}

void SetLineEndCodeTypes_Invalid(QPushButton* Button, QLabel* LabelCRLF, QLabel* LabelCR, QLabel* LabelLF)
{
    if (Button) Button->setEnabled(false);
    QString name;
    GetLineEndCodeTypeName(leCRLF, name);
    // With the distinction off, the three labels show the same CRLF name, and the underline a
    // former valid state may have left is removed.
    for (QLabel* l : {LabelCRLF, LabelCR, LabelLF}) {
        if (!l) continue;
        l->setText(name);
        QFont f = l->font();
        f.setUnderline(false);
        l->setFont(f);
    }
}

// Index is 1-based and moves past the line and its end. For "ab", LEC_LF, "cd" a call at 1 gives
// "ab\n" and Index 4, the next gives "cd" and Index 6. A further call gives an empty Line and
// leaves Index at 6, so callers must compare Index with the text size to know when to stop.
void GetLineStr(PStrMass Mass, int32_t& Index, bool SkipEmptyLineEnd, QString& Line)
{
    Line.clear();
    if (!Mass || Index < 1) return;
    const QString& s = Mass->MassStr;
    const int32_t start = Index;
    int32_t i = Index;
    while (i <= s.size()) {
        const char16_t u = s.at(i - 1).unicode();
        if (u == LEC_LF || u == LEC_CR || u == LEC_CRLF || u == EOF_CHAR) break;
        ++i;
    }
    Line = s.mid(start - 1, i - start);
    if (i <= s.size()) {
        const char16_t u = s.at(i - 1).unicode();
        const bool empty = i == start;
        // EOF_CHAR ends a line but adds nothing to it. With SkipEmptyLineEnd an empty line comes
        // back as an empty string instead of a bare line end.
        if (u != EOF_CHAR && !(SkipEmptyLineEnd && empty)) {
            if (u == LEC_LF) Line += QChar(u'\n');
            else if (u == LEC_CR) Line += QChar(u'\r');
            else Line += QStringLiteral("\r\n");
        }
        // The terminator is consumed even when it was not added to Line; otherwise the next call
        // would stop at the same unit again.
        ++i;
    }
    Index = i;
}

// ---------------------------------------------------------------- divided and part files

void CalcDividedFileNameInfo(QString& Name, int32_t& HashPos, int32_t& NumEndPos)
{
    // Both results stay 0 unless a number is found, and callers test HashPos for that. For
    // "abc#12.wrk" HashPos is 4 and NumEndPos is 7, the 1-based position just after the last
    // digit.
    HashPos = 0;
    NumEndPos = 0;
    const int32_t hash = int32_t(Name.lastIndexOf(u'#')) + 1;  // 1-based; surrogates are never "#"
    if (hash == 0) return;
    const int32_t len = int32_t(Name.size());
    int32_t digits = 0;
    int32_t end = 0;
    for (int32_t p = hash + 1; p <= len; ++p) {
        const QChar ch = Name.at(p - 1);
        if (ch >= u'0' && ch <= u'9') {
            ++digits;
            continue;
        }
        // A dot directly after "#" is no end of a number: with no digits it falls through to the
        // return below, leaving both results 0.
        if (ch == u'.' && digits > 0) {
            end = p;
            break;
        }
        // Another character ends the number only when it is the name's last one.
        if (p != len || digits == 0) return;
        end = p;
        break;
    }
    // Reached without digits when "#" is the last character and the loop never ran.
    if (digits == 0) return;
    // A number running to the end of the name takes all its digits.
    if (end == 0) end = len + 1;
    HashPos = hash;
    NumEndPos = end;
}

void GetFileNameWithOutNum(const QString& Name, QString& Result)
{
    QString n = Name;
    int32_t hash = 0, end = 0;
    CalcDividedFileNameInfo(n, hash, end);
    if (hash == 0) {
        Result.clear();
        return;
    }
    // The 1-based positions become 0-based here: "abc#12.wrk" gives left(3) and mid(6), so
    // "abc.wrk". A name without a number gives an empty Result, not the name itself.
    Result = n.left(hash - 1) + n.mid(end - 1);
}

int32_t GetDividedFileIndex(const QString& Name)
{
    QString n = Name;
    int32_t hash = 0, end = 0;
    CalcDividedFileNameInfo(n, hash, end);
    if (hash == 0 || end - hash - 1 <= 0) return -1;
    bool ok = false;
    // For "abc#12.wrk" this takes 2 characters from offset 4, giving 12. A number too large for an
    // int fails the conversion and returns -1, like a name without a number.
    const int32_t v = n.mid(hash, end - hash - 1).toInt(&ok);
    return ok ? v : -1;
}

namespace {
// The names of the entries of `dir` that begin with `prefix` and end with `suffix` (not overlapping).
QStringList MatchingFiles(const QString& dir, const QString& prefix, const QString& suffix)
{
    QStringList out;
    // An empty folder means the current one. Hidden entries are asked for because QDir otherwise
    // leaves them out.
    const QStringList names = QDir(dir.isEmpty() ? QStringLiteral(".") : dir).entryList(QDir::Files | QDir::Hidden);
    for (const QString& n : names) {
        if (n.size() >= prefix.size() + suffix.size() && n.startsWith(prefix) && n.endsWith(suffix)) out << n;
    }
    return out;
}
}  // namespace

void CalcLastWorkFileName(QString& FileName, int32_t& LastIndex)
{
    LastIndex = -1;
    const QFileInfo fi(FileName);
    const QString dir = fi.path();
    const QString name = fi.fileName();
    // The "*" goes before the first "." of the file name itself (a dot in a folder name does not count),
    // or after a name without any dot.
    const int dot = name.indexOf(u'.');
    const QString prefix = dot < 0 ? name : name.left(dot);
    const QString suffix = dot < 0 ? QString() : name.mid(dot);
    QString best;
    for (const QString& n : MatchingFiles(dir, prefix, suffix)) {
        const int32_t idx = GetDividedFileIndex(n);
        // Indexes are compared as numbers, so "#10" wins over "#9", which a sort by name would
        // reverse. Names without a number give -1 and can never win, so FileName stays as it was
        // when no numbered part exists.
        if (idx > LastIndex) {
            LastIndex = idx;
            best = n;
        }
    }
    if (!best.isEmpty()) FileName = QDir(dir).filePath(best);
}

void CalcTotalWorkFileSize(const QString& FileName, int64_t& Size)
{
    Size = 0;
    QString n = QFileInfo(FileName).fileName();
    int32_t hash = 0, end = 0;
    CalcDividedFileNameInfo(n, hash, end);
    if (hash == 0) {
        // A name without a number is a single file; a missing one counts as 0 bytes.
        const QFileInfo fi(FileName);
        Size = fi.isFile() ? fi.size() : 0;
        return;
    }
    const QString dir = QFileInfo(FileName).path();
    // Keeping "#" in the prefix ties the sum to one family: "ab#3.wrk" takes in "ab#0.wrk" but not
    // "ab2#0.wrk".
    const QString prefix = n.left(hash);  // up to and including "#"
    const int dot = n.lastIndexOf(u'.');
    // The extension counts only when its dot lies at or after the end of the number. In "a.b#12"
    // the last dot comes before "#", so the suffix is empty; ".b#12" would otherwise limit the sum
    // to names ending in that same number.
    const QString ext = dot >= end - 1 && dot >= 0 ? n.mid(dot) : QString();
    for (const QString& f : MatchingFiles(dir, prefix, ext)) Size += QFileInfo(QDir(dir).filePath(f)).size();
    if (Size < 0) Size = 0;
}

void GetPartFileName(const QString& FileName, QString& Result)
{
    const int slash = int(FileName.lastIndexOf(u'/'));
    const int dot = int(FileName.lastIndexOf(u'.'));
    // A dot in a folder name is not an extension: "/a/c.txt" gives "/a/c_P.txt", while "/a.b/c"
    // gives "/a.b/c_P".
    if (dot > slash) Result = FileName.left(dot) + QStringLiteral("_P") + FileName.mid(dot);
    else Result = FileName + QStringLiteral("_P");
}

TCharacterCodeType GetWorkFileCharCode_DSL(TCharacterCodeType CharCode)
{
    // Work text is kept in one of three codes. UTF-7 joins the UTF-16 group, and both UTF-8 forms
    // share the one without a mark. Codes not listed here, EUC-JP among them, fall to Shift_JIS.
    switch (CharCode) {
    case ccUTF16LE:
    case ccUTF16LE_BOM:
    case ccUTF16BE:
    case ccUTF16BE_BOM:
    case ccUTF7: return ccUTF16LE_BOM;
    case ccUTF8:
    case ccUTF8_BOM: return ccUTF8;
    default: return ccShift_JIS;
    }
}

// ---------------------------------------------------------------- folders

QString ExistsDir(const QString& Dir, const QString& What, bool MustSet, QWidget* Control)
{
    if (!Dir.isEmpty() && QFileInfo(Dir).isDir()) return Dir;
    QString result;
    try {
        MessageDlgCenterPos(What + QStringLiteral("\r\n") + Dir + QStringLiteral("\r\nが存在しません。\r\nこれから指定します。"),
                            mtInformation, mbOKOnly, mbOK, Control);
        TSetDirForm form(Control ? Control->window() : nullptr);
        form.DialogParent = Control;
        // With MustSet a cancelled dialog is followed by a message and shown again; without it,
        // cancelling returns an empty string.
        for (;;) {
            form.SetDirResult = false;
            form.exec();
            if (form.SetDirResult) {
                result = form.DirEdit->text();
                break;
            }
            if (!MustSet) break;
            MessageDlgCenterPos(What + QStringLiteral("は必ず指定しなければなりません。"), mtInformation, mbOKOnly, mbOK,
                                Control);
        }
    } catch (const std::exception& e) {
        // An exception ends the asking even when MustSet is true, so callers must be ready for an
        // empty result.
        Message_Error_Editor(QStringLiteral("Editors_Utils -> ExistsDir\r\n") + ExceptionMessage(e), Control);
    }
    return result;
}

void CheckDir(QString Dir, const QString& What, QWidget* Control, QString& Result)
{
    // The folder must lie on a local disk (a mount point stands for the drive): otherwise the reason is
    // told and another folder is asked for.
    if (!DriveExists(Dir, Control)) Dir = ExistsDir(Dir, What, true, Control);
    // The dialog returns the typed text, which may name a folder that does not exist yet; mkpath
    // creates it with its parents. The empty test covers a dialog that ended in an exception.
    if (!Dir.isEmpty() && !QFileInfo(Dir).isDir()) QDir().mkpath(Dir);
    Result = Dir;
}

void CheckWorkDirs(const QString& Dirs, const QString& What, QWidget* Form, QString& Result)
{
    // A list beginning with "<F>" is passed through as it stands, without any folder check or
    // dialog.
    if (Dirs.startsWith(QStringLiteral("<F>"))) {
        Result = Dirs;
        return;
    }
    QStringList checked;
    // Folders are separated by "<+>" and empty pieces are dropped, so "a<+><+>b" checks a and b in
    // that order.
    for (const QString& d : Dirs.split(QStringLiteral("<+>"), Qt::SkipEmptyParts)) {
        QString r;
        CheckDir(d, What, Form, r);
        checked << r;
    }
    Result = checked.join(QStringLiteral("<+>"));
}

// ---------------------------------------------------------------- input method, windows

void ImeConversionSet(QWidget* Window, bool&, uint32_t& Conversion, uint32_t&)
{
    // A conversion of 0 leaves the widget alone. The attribute is only ever switched on here, and
    // neither the open flag nor the sentence mode is used.
    if (Window && Conversion != 0) Window->setAttribute(Qt::WA_InputMethodEnabled, true);
}

void ImeConversionGet(QWidget*, bool& Open, uint32_t& Conversion, uint32_t& Sentence)
{
    Open = false;
    Conversion = 0;
    Sentence = 0;
}

void FileNameEdit_Enter(QWidget* Window)
{
    TEditorsDatas& d = EditorsDatas();
    if (d.PreFileNameImeMode && d.FileNameConversion != 0) {
        // ImeConversionSet takes unsigned references, so the stored values are passed as converted
        // copies.
        uint32_t conversion = uint32_t(d.FileNameConversion), sentence = uint32_t(d.FileNameSentence);
        ImeConversionSet(Window, d.FileNameImeOpened, conversion, sentence);
    }
}

void FileNameEdit_Exit(QWidget* Window)
{
    // The input method's state cannot be read back on this platform: the stored one is kept as it is.
    bool open = false;
    uint32_t conversion = 0, sentence = 0;
    ImeConversionGet(Window, open, conversion, sentence);
}

QWidget* GetMDIForm()
{
    // Windows are matched by class name through Qt's meta-object data, so the form's header is not
    // needed here. The result is null while no such window exists.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("TEditorMainForm")) return w;
    return nullptr;
}

bool ExistsOverLappedWindow()
{
    QWidget* w = QApplication::activeWindow();
    // False also when no window of the application is active, since activeWindow then returns
    // null.
    return w && !w->inherits("TEditorMainForm") && !w->inherits("TChildEditorForm");
}

// ---------------------------------------------------------------- other

void GetAlphabet(int32_t N, QString& Name)
{
    Name.clear();
    while (N > 0) {
        // Letters count from 1 with no zero digit, hence the N - 1 in both steps: 26 gives "Z", 27
        // gives "AA". For 28 the remainder is 1 ("B") and N becomes 1 ("A"), giving "AB". Zero or
        // a negative N gives an empty name.
        const int32_t r = (N - 1) % 26;
        Name.prepend(QChar(u'A' + r));
        N = (N - 1) / 26;
    }
}

void CreateZipFile(const QString& FileName, bool)
{
    const int slash = int(FileName.lastIndexOf(u'/'));
    const int dot = int(FileName.lastIndexOf(u'.'));
    // The extension is replaced, not extended: "/a/c.txt" becomes "/a/c.zip". A dot in a folder
    // name is left alone.
    const QString zip = (dot > slash ? FileName.left(dot) : FileName) + QStringLiteral(".zip");
    plat::ZipAddFile(zip, FileName);
    // Set after the archive has been written, because permissions can only be given to an existing
    // file.
    QFile::setPermissions(zip, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void ExtractFileFromZip(const QString& ZipName)
{
    // The archive's folder is the document's own private work folder: no grant is needed here.
    const QString written = plat::ZipExtractFirst(ZipName, QFileInfo(ZipName).path());
    // Applies to the path ZipExtractFirst reports, since the extracted file's name comes from the
    // archive and not from ZipName.
    QFile::setPermissions(written, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
