// Saving selections to the common work file, the document's work file and memo files and pasting
// them back: the bytes on disk ("WorkFileInfo.wrk", byte-order marks, part files), the encodings a
// paste reads them in, cuts, refusals, failures, and the clipboard paste commands.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include "EditTestUtil.h"
#include "Editors_Datas.h"
#include "Editors_Redo.h"
#include "Editors_Undo.h"
#include "Editors_WorkFiles.h"
#include "M_ChangeCharCodes.h"
#include "foundation/Mireza_Datas.h"
#include "Mireza_Utils.h"
#include "ScriptedResponder.h"
#include "editor/view/Editors_Select.h"
#include "platform/FileWriter.h"
#include "platform/Tuning.h"

namespace {

QString Shown(EditDoc& d) {
    QString t = d.Doc();
    t.chop(1);
    t.replace(QChar(LEC_CRLF), u'~');
    return t;
}

bool Told(const ScriptedResponder& answers, const QString& text) {
    for (const auto& r : answers.Shown)
        if (r.Text.contains(text)) return true;
    return false;
}

// A document of its own with the given work code, the common work folder and the memo folder set.
struct WorkDoc : EditDoc {
    WorkDoc(const char* text, TCharacterCodeType work) : EditDoc({B(text)}) {
        c->C_WorkFileCharCode = work;
        c->C_WorkFileName = testsupport::PathInHome(QStringLiteral("ind/Work.wrk"));
        c->C_WorkFileSize = 1;
        QDir().mkpath(testsupport::PathInHome(QStringLiteral("ind")));
    }
    // The line-end handling the document window sets around a work-file paste.
    void PasteMarks() {
        c->C_DoChange_CRLF_Set =
            plat::EnumSet<TDoChange_CRLF_Type, 1>{crlfPaste_Use_7F, crlfPaste_DoNotChange_7F};
    }
    void Select(int64_t a, int64_t b, TSelectType kind = stSerial) {
        SetSelectRange(ed.get(), a, b, 0, 0, kind, true, false);
    }
};

QString CommonDir() {
    return testsupport::PathInHome(QStringLiteral("common"));
}

// A fresh common work folder and memo folder, and no encoding known yet.
struct Places {
    Places() {
        QDir(CommonDir()).removeRecursively();
        SetCommonWorkFileName(CommonDir());
        EditorsDatas().CommonWorkFileCharCode = ccNone;
        MirezaDatas().CurrentMemoFileDir = testsupport::PathInHome(QStringLiteral("memo.d/sub/"));
    }
    static QByteArray Info() {
        return testsupport::ReadFile(CommonDir() + QStringLiteral("/WorkFileInfo.wrk"));
    }
    static QByteArray Common() {
        return testsupport::ReadFile(CommonDir() + QStringLiteral("/CommonWorkFile.txt"));
    }
};

TEST(WorkFiles, CommonWorkFileIsWrittenInTheDocumentsWorkCode) {
    struct Row {
        TCharacterCodeType work;
        QByteArray bytes;
    };
    const Row rows[] = {
        {ccUTF8, QByteArray("b\xE3\x81\x82\x7F"
                            "c",
                            6)},
        {ccShift_JIS, QByteArray("b\x82\xA0\x7F"
                                 "c",
                                 5)},
        {ccUTF16LE_BOM, QByteArray("\xFF\xFE"
                                   "b\0\x42\x30\x7F\0c\0",
                                   10)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(int(r.work));
        ScriptedResponder answers;
        Places places;
        WorkDoc d("ab\u3042~cd", r.work);
        d.Select(1, 5);
        SaveCommonWorkFileSel(d.ed.get(), -1, 3, 1, false, false, ftCommonWork);
        EXPECT_EQ(Places::Info(), QByteArray(1, char(r.work)));
        EXPECT_EQ(Places::Common(), r.bytes);
        EXPECT_EQ(EditorsDatas().CommonWorkFileCharCode, r.work);
        EXPECT_EQ(Shown(d), QString::fromUtf8("ab\u3042~cd")) << "a copy keeps the text";
        EXPECT_TRUE(d.c->C_DoChange_CRLF_Set.ToRaw() == 0);
        // Another document whose work code is Shift_JIS reads the file in the recorded code.
        WorkDoc other("12", ccShift_JIS);
        SetCurCharIndex(other.ed.get(), 1, 0);
        other.PasteMarks();
        PasteSerialFromCommonWorkFile(other.ed.get(), -1, 3);
        EXPECT_EQ(Shown(other), QString::fromUtf8("1b\u3042~c2"));
        EXPECT_EQ(other.c->C_FileInsertType, fitNone);
        EXPECT_TRUE(answers.Shown.empty()) << answers.LastText().toStdString();
        // The paste undoes.
        Undo(other.ed.get());
        EXPECT_EQ(Shown(other), QStringLiteral("12"));
    }
}

TEST(WorkFiles, AppendingKeepsTheRecordedEncoding) {
    ScriptedResponder answers;
    Places places;
    WorkDoc first("abc", ccUTF8);
    first.Select(0, 2);
    SaveCommonWorkFileSel(first.ed.get(), -1, 3, 1, false, false, ftCommonWork);
    // A new instance knows no code yet: the append reads the record.
    EditorsDatas().CommonWorkFileCharCode = ccNone;
    WorkDoc second("\u3044z", ccUTF16LE_BOM);
    second.Select(0, 1);
    SaveCommonWorkFileSel(second.ed.get(), -1, 3, 1, false, true, ftCommonWork);
    EXPECT_EQ(Places::Info(), QByteArray(1, char(ccUTF8)));
    EXPECT_EQ(Places::Common(), QByteArray("ab\xE3\x81\x84"));
    WorkDoc target("", ccShift_JIS);
    target.PasteMarks();
    PasteSerialFromCommonWorkFile(target.ed.get(), -1, 3);
    EXPECT_EQ(Shown(target), QString::fromUtf8("ab\u3044"));
}

TEST(WorkFiles, AppendingWithoutARecordSavesNothing) {
    ScriptedResponder answers;
    Places places;
    WorkDoc d("abc", ccUTF8);
    d.Select(0, 2);
    SaveCommonWorkFileSel(d.ed.get(), -1, 3, 1, false, true, ftCommonWork);
    EXPECT_FALSE(QFileInfo::exists(CommonDir() + QStringLiteral("/CommonWorkFile.txt")));
    EXPECT_FALSE(QFileInfo::exists(CommonDir() + QStringLiteral("/WorkFileInfo.wrk")));
}

TEST(WorkFiles, TheRecordByteIsChecked) {
    // The file holds "ab" in UTF-16LE with its mark; a record that names no encoding falls back to
    // the pasting document's work code.
    struct Row {
        const char* name;
        QByteArray info; // null: no record
        TCharacterCodeType expected;
    };
    const Row rows[] = {
        {"recorded", QByteArray(1, char(ccUTF16LE_BOM)), ccUTF16LE_BOM},
        {"no record", QByteArray(), ccUTF8},
        {"zero", QByteArray(1, '\0'), ccUTF8},
        {"unknown value", QByteArray(1, char(200)), ccUTF8},
        {"binary", QByteArray(1, char(ccBinary)), ccUTF8},
        {"two bytes", QByteArray("\x06\x06", 2), ccUTF8},
        {"empty", QByteArray(""), ccUTF8},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ScriptedResponder answers;
        Places places;
        QDir().mkpath(CommonDir());
        if (!r.info.isNull())
            testsupport::WriteFile(CommonDir() + QStringLiteral("/WorkFileInfo.wrk"), r.info);
        WorkDoc d("", ccUTF8);
        EXPECT_EQ(GetCommonWorkFileCharCode(d.ed.get()), r.expected);
        EXPECT_EQ(d.ed->GetCommonWorkFileCharCode(), r.expected);
    }
}

TEST(WorkFiles, CutsDeleteOnlyWhatReachedTheFile) {
    struct Row {
        const char* name;
        const char* text;
        TCharacterCodeType work;
        bool readOnly;
        bool fault;
        const char* after;
        bool saved;
        const char* told; // a box that says this, or nothing
    };
    const Row rows[] = {
        {"cut", "abcd", ccUTF8, false, false, "ad", true, nullptr},
        {"read-only saves and keeps", "abcd", ccUTF8, true, false, "abcd", true, nullptr},
        {"a failed write keeps the text", "abcd", ccUTF8, false, true, "abcd", false, nullptr},
        {"Shift_JIS cannot hold the text", "a\u00E9cd", ccShift_JIS, false, false, "a\u00E9cd", false,
         "切り取りできません。"},
        {"Shift_JIS holds the text", "a\u3042cd", ccShift_JIS, false, false, "ad", true, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ScriptedResponder answers;
        Places places;
        WorkDoc d(r.text, r.work);
        d.c->C_IsReadOnly = r.readOnly;
        d.Select(1, 3);
        if (r.fault) plat::InjectWriteFault(0);
        SaveCommonWorkFileSel(d.ed.get(), -1, 3, 1, true, false, ftCommonWork);
        plat::ClearWriteFault();
        EXPECT_EQ(Shown(d), QString::fromUtf8(r.after));
        EXPECT_EQ(QFileInfo::exists(CommonDir() + QStringLiteral("/CommonWorkFile.txt")), r.saved);
        // The record follows the file: no file, no record.
        EXPECT_EQ(QFileInfo::exists(CommonDir() + QStringLiteral("/WorkFileInfo.wrk")), r.saved);
        if (r.told) {
            EXPECT_TRUE(Told(answers, QString::fromUtf8(r.told)));
        }
        if (r.fault) {
            EXPECT_FALSE(answers.Shown.empty()) << "the failed write is told";
        }
    }
}

TEST(WorkFiles, TheDocumentsWorkFile) {
    ScriptedResponder answers;
    Places places;
    WorkDoc d("abc~def", ccShift_JIS);
    d.Select(0, 2);
    SaveWorkFileSel(d.ed.get(), -1, 3, false, false);
    d.Select(4, 6);
    d.ed->SaveWorkFileSel(-1, 3, true, true);
    EXPECT_EQ(testsupport::ReadFile(d.c->C_WorkFileName), QByteArray("abde"));
    EXPECT_EQ(Shown(d), QStringLiteral("abc~f"));
    SetCurCharIndex(d.ed.get(), 3, 0);
    d.PasteMarks();
    PasteSerialFromWorkFile(d.ed.get(), -1, 3);
    EXPECT_EQ(Shown(d), QStringLiteral("abcabde~f"));
    // A box pastes the rows under each other.
    WorkDoc box("xy~zw", ccShift_JIS);
    box.c->C_WorkFileName = d.c->C_WorkFileName;
    box.Select(0, 4, stBox);
    SaveWorkFileSel(box.ed.get(), 2, 3, false, false);
    CancelSelecting(box.ed.get());
    SetCurCharIndex(box.ed.get(), 1, 0);
    box.PasteMarks();
    PasteBoxFromWorkFile(box.ed.get(), -1, 3);
    EXPECT_EQ(Shown(box), QStringLiteral("xxy~zzw"));
}

TEST(WorkFiles, MemoFilesAreUTF16WithAMark) {
    ScriptedResponder answers;
    Places places;
    WorkDoc d("ab~c", ccShift_JIS);
    d.Select(1, 4);
    SaveMemoFileSel(d.ed.get(), -1, 3, 12, 1, ftMemoFile);
    const QString name = MirezaDatas().CurrentMemoFileDir + QStringLiteral("MemoFile12.wrk");
    EXPECT_EQ(testsupport::ReadFile(name), QByteArray("\xFF\xFE"
                                                      "b\0\x7F\0c\0",
                                                      8));
    EXPECT_EQ(Shown(d), QStringLiteral("ab~c")) << "a memo save deletes nothing";
    WorkDoc other("12", ccUTF8);
    SetCurCharIndex(other.ed.get(), 1, 0);
    other.PasteMarks();
    other.ed->PasteFromMemoFile(-1, 3, 12, true);
    EXPECT_EQ(Shown(other), QStringLiteral("1b~c2"));
    EXPECT_EQ(other.c->C_FileInsertType, fitNone);
}

TEST(WorkFiles, LargeSavesComeBackWholeFromTheirParts) {
    // A limit of 15 bytes per part; the memo folder's name has a dot, the file name is the base.
    ScriptedResponder answers;
    Places places;
    plat::ScopedTuning tuning;
    plat::Tuned().WorkFileMegabyte = 16;
    QString text;
    for (int i = 0; i < 12; ++i)
        text += QStringLiteral("line%1~").arg(i);
    text += QStringLiteral("end");
    WorkDoc d(text.toUtf8().constData(), ccUTF16LE_BOM);
    d.Select(0, text.size());
    SaveMemoFileSel(d.ed.get(), -1, 3, 3, 1, ftMemoFile);
    const QString dir = MirezaDatas().CurrentMemoFileDir;
    const QStringList parts = FindWorkFiles(dir + QStringLiteral("MemoFile3.wrk"));
    ASSERT_GT(parts.size(), 3);
    EXPECT_EQ(parts.at(1), dir + QStringLiteral("MemoFile3#0.wrk"));
    for (const QString& p : parts)
        EXPECT_TRUE(testsupport::ReadFile(p).startsWith("\xFF\xFE")) << p.toStdString();
    WorkDoc other("", ccShift_JIS);
    other.PasteMarks();
    PasteFromMemoFile(other.ed.get(), -1, 3, 3, true);
    EXPECT_EQ(Shown(other), text);
    // The common work file the same way.
    SaveCommonWorkFileSel(d.ed.get(), -1, 3, 1, false, false, ftCommonWork);
    EXPECT_GT(FindWorkFiles(CommonDir() + QStringLiteral("/CommonWorkFile.txt")).size(), 3);
    WorkDoc third("", ccUTF8);
    third.PasteMarks();
    PasteSerialFromCommonWorkFile(third.ed.get(), -1, 3);
    EXPECT_EQ(Shown(third), text);
}

TEST(WorkFiles, ACutOverManyBlocksComesBackByteForByte) {
    // Blocks of kana, ASCII and line ends; the paste back fills blocks of another length, so its
    // blocks begin and end elsewhere than the cut's.
    ScriptedResponder answers;
    Places places;
    std::vector<QString> blocks;
    QString text;
    for (int b = 0; b < 6; ++b) {
        QString block;
        for (int i = 0; i < 40; ++i)
            block += QStringLiteral("\u3042\u3044%1abc\u6f22\u5b57~").arg(b * 40 + i);
        if (b == 5) block += QStringLiteral("end");
        text += block;
        blocks.push_back(b == 5 ? B(block.toUtf8().constData()) : B(block.toUtf8().constData()).chopped(1));
    }
    EditDoc d(blocks);
    d.c->C_WorkFileCharCode = ccUTF8;
    d.ed->SetStrMassLengthPower(700);
    ASSERT_EQ(d.c->C_Lines->Count(), 6);
    SetSelectRange(d.ed.get(), 0, d.c->C_LastCharIndex, 0, 0, stSerial, true, false);
    SaveCommonWorkFileSel(d.ed.get(), -1, 3, 1, true, false, ftCommonWork);
    EXPECT_EQ(Shown(d), QString());
    // The work file keeps the one-byte mark of the CR LF code.
    QString disk = text;
    disk.replace(u'~', QChar(LEC_CRLF));
    EXPECT_EQ(Places::Common(), disk.toUtf8());
    d.c->C_DoChange_CRLF_Set = plat::EnumSet<TDoChange_CRLF_Type, 1>{crlfPaste_Use_7F, crlfPaste_DoNotChange_7F};
    PasteSerialFromCommonWorkFile(d.ed.get(), -1, 3);
    EXPECT_TRUE(answers.Shown.empty()) << answers.LastText().toStdString();
    EXPECT_EQ(Shown(d), text);
    EXPECT_GT(d.c->C_Lines->Count(), 2);
    d.CheckTotals();
    Undo(d.ed.get());
    Undo(d.ed.get());
    EXPECT_EQ(Shown(d), text);
}

TEST(WorkFiles, APasteFromAFileReadInPiecesIsOneExactStep) {
    // A work file read in many pieces: lines ending in CR LF, LF, CR and the one-byte mark, a long
    // stretch whose only line ends are marks, kana, and a character cut short at the end.
    ScriptedResponder answers;
    WorkDoc d("ab", ccUTF8);
    d.ed->SetStrMassLengthPower(1024);
    QByteArray bytes;
    QString expect = QStringLiteral("a");
    uint32_t seed = 7;
    auto next = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int i = 0; i < 900; ++i) {
        const int len = int(next(40));
        for (int k = 0; k < len; ++k) {
            if (next(4) == 0) {
                bytes += "\xE3\x81\x82";
                expect += QChar(0x3042);
            } else {
                bytes += char('a' + k % 26);
                expect += QChar(u'a' + k % 26);
            }
        }
        // Between lines 300 and 500 the marks alone end lines.
        const uint32_t end = i >= 300 && i < 500 ? 3 : next(4);
        // With the marks kept apart a CR LF pair stays two line ends; the mark stays one.
        const char* ends[] = {"\r\n", "\n", "\r", "\x7F"};
        const char16_t* units[] = {u"\r\n", u"\n", u"\r", u"\x7F"};
        bytes += ends[end];
        expect += QString::fromUtf16(units[end]);
    }
    bytes += "z\xE3\x81";
    testsupport::WriteFile(d.c->C_WorkFileName, bytes);
    {
        // The cut-short character as the decoder reads it at the end of a file.
        QString tail;
        UTF8_UTF16LE(QByteArrayView("z\xE3\x81"), leCRLF, leCR, leLF, true, true, tail);
        expect += tail;
    }
    expect += u'b';
    SetCurCharIndex(d.ed.get(), 1, 0);
    d.PasteMarks();
    PasteSerialFromWorkFile(d.ed.get(), -1, 3);
    EXPECT_TRUE(answers.Shown.empty()) << answers.LastText().toStdString();
    QString pasted = d.Doc();
    pasted.chop(1);
    EXPECT_EQ(pasted, expect);
    EXPECT_EQ(d.c->C_LastCharIndex + 1, expect.size() + 1);
    Undo(d.ed.get());
    EXPECT_EQ(Shown(d), QStringLiteral("ab"));
    Redo(d.ed.get());
    QString again = d.Doc();
    again.chop(1);
    EXPECT_EQ(again, expect);
}

TEST(WorkFiles, PastesThatDoNothing) {
    ScriptedResponder answers;
    Places places;
    {
        // No work file: the folder is named.
        WorkDoc d("ab", ccUTF8);
        d.PasteMarks();
        PasteSerialFromCommonWorkFile(d.ed.get(), -1, 3);
        EXPECT_EQ(Shown(d), QStringLiteral("ab"));
        EXPECT_EQ(answers.LastText(), QStringLiteral("ワークフォルダ\r\n") + CommonDir() +
                                          QStringLiteral("/\r\nにはデータがありません。"));
    }
    testsupport::WriteFile(CommonDir() + QStringLiteral("/CommonWorkFile.txt"), "xy");
    {
        WorkDoc d("ab", ccUTF8);
        d.c->C_IsReadOnly = true;
        answers.Shown.clear();
        d.PasteMarks();
        PasteSerialFromCommonWorkFile(d.ed.get(), -1, 3);
        EXPECT_EQ(Shown(d), QStringLiteral("ab"));
        EXPECT_TRUE(answers.Shown.empty());
    }
    {
        // The caret too far beyond the line end: only the refusal is told.
        WorkDoc d("ab", ccUTF8);
        d.c->C_CurOverCharX = 1025;
        answers.Shown.clear();
        d.PasteMarks();
        PasteSerialFromCommonWorkFile(d.ed.get(), -1, 3);
        d.c->C_CurOverCharX = 0;
        EXPECT_EQ(Shown(d), QStringLiteral("ab"));
        EXPECT_EQ(answers.Shown.size(), 1u);
    }
}

TEST(WorkFiles, ClipboardPasteCommands) {
    ScriptedResponder answers;
    QGuiApplication::clipboard()->setText(QStringLiteral("12\r\n34"));
    WorkDoc d("ab~cd", ccUTF8);
    SetCurCharIndex(d.ed.get(), 1, 0);
    d.ed->SerialPaste(-1, 3);
    EXPECT_EQ(Shown(d), QStringLiteral("a12~34b~cd"));
    WorkDoc box("ab~cd", ccUTF8);
    SetCurCharIndex(box.ed.get(), 1, 0);
    box.ed->BoxPaste(-1, 3);
    EXPECT_EQ(Shown(box), QStringLiteral("a12b~c34d"));
}

} // namespace
