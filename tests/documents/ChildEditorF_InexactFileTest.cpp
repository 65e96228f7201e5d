// Files that a document cannot hold byte for byte (bytes that do not decode exactly, a line broken at
// the length limit, zero bytes that are not UTF-16): the open says so, a save over the file asks first
// and a "no" leaves it as it was, a save under another name asks nothing; the lines the user did not
// touch keep their bytes wherever the document can keep them. Undo on such a document leaves the
// panes and the text in agreement.
#include "DocumentWindowFixture.h"

#include <QComboBox>
#include <algorithm>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "../shell/ModalTestUtil.h"
#include "ChildEditorF_Save.h"
#include "fileio/File_SaveF.h"
#include "editor/store/Editors_ListInfo.h"
#include "foundation/M_CharCodes.h"
#include "platform/Tuning.h"

using namespace testsupport;

namespace {

// A document window over the file Name (in the test's home) holding Bytes, read in the encoding
// the program judges, active and focused in its first pane, recording undo steps.
TChildEditorForm* OpenFile(DocumentWindowFixture& f, const QString& Name, const QByteArray& Bytes) {
    const QString path = PathInHome(Name);
    WriteFile(path, Bytes);
    MirezaDatas().CurrentChildName = path;
    ShellDatas().CurrentLoadFileName = path;
    ShellDatas().CurrentChildCharCode = ccAuto;
    ShellDatas().OpenEmptyFileType = oefNone;
    MirezaDatas().CurrentChildWorkFileCharCodeType = 0; // the work code follows the file's
    TChildEditorForm* w = f.main.CreateChildEditor();
    QCoreApplication::processEvents();
    if (!w || !w->Common()) return nullptr;
    w->Common()->C_EditOption.Include(eoCanUndo);
    PaneOf(w)->setFocus();
    return w;
}

// Saves the document under Target through the save-as dialog, in the document's own encoding.
void SaveAs(TChildEditorForm* w, const QString& Target) {
    LastSaveAsTick() -= 2000;
    whenShown<TFile_SaveForm>([&](TFile_SaveForm* d) {
        d->FileNameComboBox->lineEdit()->setText(Target);
        QTest::mouseClick(d->OkBtn, Qt::LeftButton);
    });
    w->CHI_FileSaveAsItemClick();
}

// The lines of Bytes, each with its line end, split after every LF (of UTF-16LE when Unit is 2).
QList<QByteArray> Lines(const QByteArray& Bytes, int Unit) {
    const QByteArray lf = Unit == 2 ? QByteArray("\n\0", 2) : QByteArray("\n");
    QList<QByteArray> lines;
    qsizetype from = 0;
    while (from < Bytes.size()) {
        qsizetype at = Bytes.indexOf(lf, from);
        while (at >= 0 && (at - from) % Unit != 0)
            at = Bytes.indexOf(lf, at + 1);
        const qsizetype end = at < 0 ? Bytes.size() : at + lf.size();
        lines << Bytes.mid(from, end - from);
        from = end;
    }
    return lines;
}

QByteArray Utf16Le(const QString& Text) {
    return QByteArray(reinterpret_cast<const char*>(Text.utf16()), Text.size() * 2);
}

const QString kQuestion = QStringLiteral("保存すると元のファイルの内容が変わります。");

// Whether a box shown since From asked whether to save over a file the document is not byte for byte.
bool Asked(const ScriptedResponder& Responder, size_t From) {
    for (size_t k = From; k < Responder.Shown.size(); ++k)
        if (Responder.Shown[k].Text.contains(kQuestion)) return true;
    return false;
}

} // namespace

TEST(InexactFiles, OpenTellsSaveOverAsksAndUntouchedLinesKeepTheirBytes) {
    const QByteArray utf8Bad =
        QByteArray("abc\r\n") + QStringLiteral("日本語のテキスト。").toUtf8() + "\xFF\r\n" + "xyz\r\n";
    // A binary file: zero bytes make it UTF-16LE, and it holds a surrogate alone, a zero unit and U+FFFF.
    const QByteArray binary = Utf16Le(QStringLiteral("abc\r\n")) +
                              QByteArray("\x00\xD8\x00\x00\xFF\xFF"
                                         "q\x00\n\x00",
                                         10) +
                              Utf16Le(QStringLiteral("xyz\r\n"));
    const QByteArray longLine = "abc\r\n0123456789ABCDEFGHIJ\r\nxyz\r\n";
    const QByteArray loneLead = QByteArray("abc\r\n\x82\xA0\x82\xA2\r\nxyz\r\n\x82");
    const QByteArray valid = QByteArray("abc\r\n\x82\xA0\x82\xA2\r\nxyz\r\n");
    struct Row {
        const char* name;
        QByteArray bytes;
        TCharacterCodeType code; // as the program judges it
        int32_t maxLine;         // the loader's longest line
        const char* told;        // a part of the open's message; none for a file held exactly
        QByteArray edited;       // the first line after typing "E" at its start
        QList<int> kept;         // lines (from 0) whose bytes every save keeps
    } rows[] = {
        {"utf8bad.txt", utf8Bad, ccShift_JIS, 2097151, "として正しく読み込めないバイト", "Eabc\r\n", {2}},
        {"binary.bin",
         binary,
         ccUTF16LE,
         2097151,
         "UTF-16 の文字として正しくありません",
         Utf16Le(QStringLiteral("Eabc\r\n")),
         {2}},
        {"long.txt", longLine, ccShift_JIS, 8, "途中で改行して読み込みました", "Eabc\r\n", {2}},
        {"lonelead.txt",
         loneLead,
         ccShift_JIS,
         2097151,
         "として正しく読み込めないバイト",
         "Eabc\r\n",
         {1, 2}},
        {"valid.txt", valid, ccShift_JIS, 2097151, nullptr, "Eabc\r\n", {1, 2}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        DocumentWindowFixture f;
        CommonOptionDatas().CommonOptionForm->FConfirmSaveFile = false;
        plat::ScopedTuning tuning;
        plat::Tuned().LoadMaxLineLength = r.maxLine;
        const QString name = QStringLiteral("docs/") + QString::fromLatin1(r.name);
        const QString path = PathInHome(name);
        QDir().mkpath(QFileInfo(path).path());
        WriteFile(path, r.bytes);
        ASSERT_EQ(GetFileCharCode(path), r.code);
        const size_t before = f.responder.Shown.size();
        TChildEditorForm* w = OpenFile(f, name, r.bytes);
        ASSERT_NE(w, nullptr);
        const std::vector<TMessageRequest> opened(f.responder.Shown.begin() + qsizetype(before),
                                                  f.responder.Shown.end());
        if (r.told) {
            // One message tells (a work code set by the options may add its own notice before it).
            ASSERT_GE(opened.size(), 1u);
            EXPECT_EQ(std::count_if(opened.begin(), opened.end(),
                                    [&](const TMessageRequest& m) {
                                        return m.Text.contains(QString::fromUtf8(r.told));
                                    }),
                      1);
            EXPECT_TRUE(opened.back().Text.contains(QString::fromUtf8(r.told)))
                << qPrintable(opened.back().Text);
            EXPECT_TRUE(opened.back().Text.contains(QString::fromUtf8(r.name)))
                << qPrintable(opened.back().Text);
            EXPECT_NE(w->Common()->C_LoadInexact, 0);
        } else {
            EXPECT_TRUE(opened.empty());
            EXPECT_EQ(w->Common()->C_LoadInexact, 0);
        }

        Type(w, QStringLiteral("E"));
        ASSERT_GT(w->Common()->C_FileChangeCount, 0);
        const int unit = r.code == ccUTF16LE ? 2 : 1;
        const QList<QByteArray> original = Lines(r.bytes, unit);
        if (r.told) {
            // "No" keeps the file and the document's changes.
            const size_t from = f.responder.Shown.size();
            f.responder.Answer({mrNo});
            w->CHI_FileSaveItemClick();
            ASSERT_GT(f.responder.Shown.size(), from);
            EXPECT_TRUE(f.responder.Shown[from].Text.contains(kQuestion))
                << qPrintable(f.responder.Shown[from].Text);
            EXPECT_EQ(f.responder.Shown[from].Buttons, mbYesNo);
            EXPECT_EQ(ReadFile(path), r.bytes);
            EXPECT_GT(w->Common()->C_FileChangeCount, 0);
            f.responder.Answer({mrYes});
        }
        const size_t asked = f.responder.Shown.size();
        w->CHI_FileSaveItemClick();
        if (!r.told) {
            EXPECT_FALSE(Asked(f.responder, asked));
        }
        const QByteArray saved = ReadFile(path);
        const QList<QByteArray> lines = Lines(saved, unit);
        ASSERT_GE(lines.size(), 3);
        EXPECT_EQ(lines[0], r.edited);
        for (int k : r.kept)
            EXPECT_TRUE(lines.contains(original.value(k))) << "line " << k;
        if (!r.told) {
            EXPECT_EQ(saved, r.edited + r.bytes.mid(original[0].size()));
        }

        // Saving under another name asks nothing and writes what the save over wrote.
        const QString other = PathInHome(QStringLiteral("docs/other-") + QString::fromLatin1(r.name));
        const size_t shown = f.responder.Shown.size();
        SaveAs(w, other);
        EXPECT_FALSE(Asked(f.responder, shown));
        EXPECT_EQ(ReadFile(other), saved);
    }
}

TEST(InexactFiles, TheFlagOutlivesTheWorkFiles) {
    DocumentWindowFixture f;
    TChildEditorForm* w = OpenFile(f, QStringLiteral("docs/lead.txt"), QByteArray("abc\r\n\x82"));
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Common()->C_LoadInexact, LIX_Undecodable);
    // The document's state as its work files keep it, read back into a fresh record.
    TCommonData& c = *w->Common();
    SaveListInfoA(PaneOf(w));
    const uint8_t kept = c.C_LoadInexact;
    c.C_LoadInexact = 0;
    LoadListInfoA_A(PaneOf(w));
    EXPECT_EQ(c.C_LoadInexact, kept);
}

TEST(InexactFiles, UndoOnABinaryFileLeavesTheTextAndThePanesInAgreement) {
    DocumentWindowFixture f;
    QByteArray binary;
    // Bytes as a program file has them: zero runs, all-ones words, line-end bytes here and there.
    uint32_t x = 12345;
    for (int i = 0; i < 4096; ++i) {
        x = x * 1103515245u + 12345u;
        const int kind = int(x >> 28);
        binary += kind < 4 ? char(0) : kind < 6 ? char(0xFF) : kind == 6 ? char(0x0A) : char(x >> 16);
    }
    // U+FFFF in the first line, where the typing goes: it marks a document's end, so the text never holds it.
    binary.prepend(QByteArray("\x7F"
                              "ELF\xFF\xFF\x20\x00\x0D\x00",
                              10));
    TChildEditorForm* w = OpenFile(f, QStringLiteral("docs/prog.bin"), binary);
    ASSERT_NE(w, nullptr);
    TCommonData& c = *w->Common();
    ASSERT_EQ(c.C_CurrentCharCode, ccUTF16LE);
    const QString text = DocText(w);
    EXPECT_EQ(text.indexOf(QChar(0xFFFF)), -1);
    const int64_t lines = c.C_LastReturnCharY;
    Type(w, QStringLiteral("y\n"));
    EXPECT_TRUE(DocText(w).startsWith(QStringLiteral("y"))) << qPrintable(DocText(w).left(8));
    w->CHI_UndoItemClick();
    w->CHI_UndoItemClick();
    EXPECT_EQ(DocText(w), text);
    EXPECT_EQ(c.C_LastReturnCharY, lines);
    EXPECT_EQ(c.C_CurCharIndex, 0);
    EXPECT_EQ(c.C_CurCharY, 0);
}
