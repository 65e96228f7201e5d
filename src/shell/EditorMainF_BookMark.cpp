/*
 * Stores a document's bookmarks in its work folder, reads them back, and carries out the main
 * window's bookmark commands. Saving builds the whole file in memory from the parallel bookmark
 * arrays of TCommonData and then replaces the old file; loading empties those arrays and refills
 * them record by record. The two sides share nothing but the order and width of the fields, so a
 * change to one must be made in the other. Commands on a named document look for it among the
 * child forms by ChildName.
 */
#include "EditorMainF_BookMark.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cstring>

#include "EditorMainF.h"
#include "documents/ChildEditorF.h"
#include "editor/editing/Editors_BookMark.h"
#include "foundation/Mireza_Utils.h"
#include "M_Msgs.h"
#include "editor/editing/BookMarkList.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include "editor/editing/EditorsControl.h"
#include "editor/editing/Editors_ControlDocs.h"
#include "editor/store/Editors_Types.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_Files.h"
#include "platform/BinaryIO.h"
#include "platform/Exceptions.h"
#include "platform/WinErrors.h"
#include "platform/ProgramIdentity.h"

namespace {

const QString kBookMarkFile = QStringLiteral("BookMark.wrk");

// Does not return, so callers need no path for a failed read.
[[noreturn]] void Fail(const QFile& F, const QString& What) {
    throw EFileError(F.fileName() + QStringLiteral("\r\n") + What + QStringLiteral("\r\n") + F.errorString(),
                     plat::ERROR_IO_DEVICE);
}

// Takes the file apart in little-endian fields. It keeps only a reference, so the QFile must
// outlive it. A field that cannot be filled completely throws, so a half-read value never reaches
// the caller.
class Reader {
  public:
    explicit Reader(QFile& F) : f_(F) {}
    bool AtEnd() const { return f_.atEnd(); }
    template <typename T> T Get() {
        T v;
        Raw(&v, sizeof v);
        return qFromLittleEndian(v);
    }
    // The bytes are put in order as an integer first and copied into the double afterwards, so no
    // byte-swapped double ever exists.
    double GetDouble() {
        const uint64_t bits = Get<uint64_t>();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    // Length counts UTF-16 code units, not bytes: 3 reads 6 bytes, 0 reads nothing and gives an
    // empty string.
    QString GetText(int Length) {
        QString s(Length, Qt::Uninitialized);
        for (int i = 0; i < Length; ++i) s[i] = QChar(Get<uint16_t>());
        return s;
    }
    void Raw(void* Data, qint64 Size) {
        if (f_.read(static_cast<char*>(Data), Size) != Size)
            Fail(f_, QStringLiteral("しおりファイルの途中で読めなくなりました。"));
    }

  private:
    QFile& f_;
};

} // namespace

void SaveBookMarkInfo(TEditors* AEditors) {
    if (!AEditors || !AEditors->CommonDatas()) return;
    const TCommonData& c = *AEditors->CommonDatas();
    if (c.C_MainUseWorkDir.isEmpty() || !QFileInfo(c.C_MainUseWorkDir).isDir()) return;
    QByteArray bytes;
    plat::BinaryWriter w(bytes);
    // The length goes into one byte, so the text is cut at 255 code units; a longer one would wrap
    // the length and shift every field behind it.
    const QString version = ProgramIdentity().VersionText.left(255);
    w.U8(uint8_t(version.size()));
    w.Utf16(version);
    // A count beyond the arrays writes only the bookmarks there are.
    const int32_t count = int32_t(std::min<size_t>(
        size_t(std::max(0, c.C_BookMarkCount)),
        std::min({c.C_BookMarkIDs.size(), c.C_BookMarkNames.size(), c.C_BookMarkPoses.size(),
                  c.C_BookMarkAccesses.size(), c.C_BookMarkCreateTimes.size(), c.C_BookMarkAccessTimes.size()})));
    // With C_BookMarkCount at 5 and one of the arrays holding 4 entries, 4 is written; a negative
    // count writes 0.
    w.I32(count);
    w.I64(c.C_LastCharIndex);
    w.I64(c.C_LastLine);
    w.I64(c.C_LastReturnCharY);
    for (int32_t i = 0; i < count; ++i) {
        // The lengths are 16-bit: longer identities and names are cut at 65,535 code units.
        const QString id = c.C_BookMarkIDs[size_t(i)].left(0xFFFF);
        const QString name = c.C_BookMarkNames[size_t(i)].left(0xFFFF);
        w.U16(uint16_t(id.size()));
        w.Utf16(id);
        w.U16(uint16_t(name.size()));
        w.Utf16(name);
        w.I64(c.C_BookMarkPoses[size_t(i)]);
        w.U32(c.C_BookMarkAccesses[size_t(i)]);
        w.F64(c.C_BookMarkCreateTimes[size_t(i)]);
        w.F64(c.C_BookMarkAccessTimes[size_t(i)]);
    }
    // The old file stays until the new one is complete.
    WriteFileReplacing(QDir(c.C_MainUseWorkDir).filePath(kBookMarkFile), bytes);
}

void LoadBookMarkInfo(TEditors* AEditors) {
    if (!AEditors || !AEditors->CommonDatas()) return;
    TCommonData& c = *AEditors->CommonDatas();
    // Emptied before the file is looked for, so a document without a file ends with no bookmarks
    // instead of keeping earlier ones.
    c.C_BookMarkCount = 0;
    c.C_BookMarkIDs.clear();
    c.C_BookMarkNames.clear();
    c.C_BookMarkPoses.clear();
    c.C_BookMarkAccesses.clear();
    c.C_BookMarkCreateTimes.clear();
    c.C_BookMarkAccessTimes.clear();
    QFile f(QDir(c.C_MainUseWorkDir).filePath(kBookMarkFile));
    if (c.C_MainUseWorkDir.isEmpty() || !CanOpenFile(f.fileName()) || !f.open(QIODevice::ReadOnly)) return;
    Reader r(f);
    // The header's counts are not needed: the complete records are the bookmarks.
    r.GetText(r.Get<uint8_t>());
    // These reads only move past the header; leaving one out would make the first record start at
    // the wrong byte.
    r.Get<int32_t>();
    for (int k = 0; k < 3; ++k) r.Get<int64_t>();
    // The end is tested only between records. A record takes 32 bytes plus 2 per code unit: an
    // identity of 3 and a name of 2 units make 42. Fewer bytes left over make a read inside the
    // loop throw.
    while (!r.AtEnd()) {
        const QString id = r.GetText(r.Get<uint16_t>());
        const QString name = r.GetText(r.Get<uint16_t>());
        const int64_t pos = r.Get<int64_t>();
        const uint32_t access = r.Get<uint32_t>();
        const double created = r.GetDouble();
        const double accessed = r.GetDouble();
        // A position the document's text no longer reaches marks nothing.
        if (pos < 0 || pos > std::max<int64_t>(c.C_LastCharIndex, 0)) continue;
        // The record was read to its end before its position was tested, so a skipped one leaves
        // the reader at the start of the next.
        AddBookMarks(&c, id, name, pos, access, created, accessed);
        ++c.C_BookMarkCount;
    }
}

void TEditorMainForm::SaveBookMarkInfo(TEditors* AEditors) { ::SaveBookMarkInfo(AEditors); }
void TEditorMainForm::LoadBookMarkInfo(TEditors* AEditors) { ::LoadBookMarkInfo(AEditors); }

// ---- Bookmark commands

void TEditorMainForm::ShowBookMarkForm() {
    if (IsAppWorking()) return;
    ReportErrors("EditorMainF", "ShowBookMarkForm", this, [this] {
        TBookMarkList* window = BookMarkDatas().BookMarkForm;
        if (!window || !window->HasWindow()) {
            MessageDlgCenterPos(QStringLiteral("しおりの一覧ウィンドウは、このバージョンにはありません。"), mtInformation,
                                mbOKOnly, mbOK, this);
            return;
        }
        window->ShowModeless();
        repaint();
    });
}

// Clears the owner and the show type that an earlier caller may have left in the list window, then
// opens it the usual way.
void TEditorMainForm::BookMarkItemClick() {
    repaint();
    if (TBookMarkList* window = BookMarkDatas().BookMarkForm) {
        window->OwnerForm = nullptr;
        window->ShowType = 0;
    }
    ShowBookMarkForm();
}

// Goes through all child forms without stopping at the first match. Forms without an active editor
// are passed over.
void TEditorMainForm::DeleteEditorsBookMark(const QString& AFileName, const QString& ABookMarkID,
                                            uint8_t DoEdit_BookMarkType, const QString& ABookMarkName) {
    for (TChildEditorForm* f : ChildForms()) {
        if (!f->ChildEditor || f->ChildName != AFileName || !f->ChildEditor->ActiveEditor()) continue;
        const TCommonData* c = f->Common();
        // The count is taken before and after because the result of the deletion does not tell how
        // many went: 5 before and 3 after passes -2 to the count cells.
        const int32_t before = c ? c->C_BookMarkCount : 0;
        const bool recorded = DeleteBookMarkName(f->ChildEditor->ActiveEditor(), ABookMarkID, ABookMarkName,
                                                 TDoEdit_BookMark(DoEdit_BookMarkType));
        const int32_t after = c ? c->C_BookMarkCount : 0;
        // A deletion marks the bookmark information changed; none leaves the mark as it was.
        if (recorded || after != before) f->BookMarkInfoChanged = true;
        // The deletion raises no event of the editor control: the count cells are told here.
        if (after < before) f->ChangeBookMarkCounts(after - before);
    }
}

// More than a test: the first form of that name that is not closed also becomes the active window.
// AReadOnly is false when none is found.
bool TEditorMainForm::IsExistsChildEditor_BM(const QString& AWindowName, bool& AReadOnly) {
    AReadOnly = false;
    for (TChildEditorForm* f : ChildForms()) {
        if (!f->ChildEditor || f->Closed || f->ChildName != AWindowName) continue;
        TCommonData* c = f->Common();
        AReadOnly = c && c->C_IsReadOnly;
        // While a tab is being moved, painting is held off just for the activation and switched on
        // again straight after it.
        const bool paintOff = FTabMoving && c;
        if (paintOff) c->C_CanPaint = false;
        if (QMdiSubWindow* sub = f->SubWindow()) MDIClient->setActiveSubWindow(sub);
        if (paintOff) c->C_CanPaint = true;
        return true;
    }
    return false;
}

// Activates the found window too, as it goes through IsExistsChildEditor_BM.
bool TEditorMainForm::IsExistsChildEditor(const QString& AWindowName) {
    bool readOnly = false;
    return IsExistsChildEditor_BM(AWindowName, readOnly);
}
