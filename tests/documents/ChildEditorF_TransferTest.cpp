// The transfer methods of a document window: how each channel's method becomes the line-end value
// given to the editor, what a new window starts with, and the CR-LF flags of a paste.
#include "DocumentWindowFixture.h"

#include <gtest/gtest.h>

#include "editor/view/Editors_Select.h"
#include "foundation/Mireza_Regis.h"

namespace {

const char* const kChannels[] = {"Clipboard", "CommonWorkFile", "WorkFile", "MemoFile"};

// Every resolver of a window, in field order, with the channel name it stores under.
std::vector<std::pair<QString, std::function<int32_t()>>> Resolvers(TChildEditorForm* w) {
    return {
        {"Clipboard_CopySerial", [w] { return w->GetLineEndCodeSet_Clipboard_CopySerial(); }},
        {"Clipboard_CopyBox", [w] { return w->GetLineEndCodeSet_Clipboard_CopyBox(); }},
        {"Clipboard_PasteSerial", [w] { return w->GetLineEndCodeSet_Clipboard_PasteSerial(); }},
        {"Clipboard_PasteBox", [w] { return w->GetLineEndCodeSet_Clipboard_PasteBox(); }},
        {"CommonWorkFile_CopySerial", [w] { return w->GetLineEndCodeSet_CommonWorkFile_CopySerial(); }},
        {"CommonWorkFile_CopyBox", [w] { return w->GetLineEndCodeSet_CommonWorkFile_CopyBox(); }},
        {"CommonWorkFile_PasteSerial", [w] { return w->GetLineEndCodeSet_CommonWorkFile_PasteSerial(); }},
        {"CommonWorkFile_PasteBox", [w] { return w->GetLineEndCodeSet_CommonWorkFile_PasteBox(); }},
        {"WorkFile_CopySerial", [w] { return w->GetLineEndCodeSet_WorkFile_CopySerial(); }},
        {"WorkFile_CopyBox", [w] { return w->GetLineEndCodeSet_WorkFile_CopyBox(); }},
        {"WorkFile_PasteSerial", [w] { return w->GetLineEndCodeSet_WorkFile_PasteSerial(); }},
        {"WorkFile_PasteBox", [w] { return w->GetLineEndCodeSet_WorkFile_PasteBox(); }},
        {"MemoFile_CopySerial", [w] { return w->GetLineEndCodeSet_MemoFile_CopySerial(); }},
        {"MemoFile_CopyBox", [w] { return w->GetLineEndCodeSet_MemoFile_CopyBox(); }},
        {"MemoFile_PasteSerial", [w] { return w->GetLineEndCodeSet_MemoFile_PasteSerial(); }},
        {"MemoFile_PasteBox", [w] { return w->GetLineEndCodeSet_MemoFile_PasteBox(); }},
    };
}

} // namespace

TEST(TransferMethods, ANewWindowWithAnEmptyRegistryKeepsLineEndsAndPassesEveryControlCode) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    // Before any transfer the "same as last time" value of every channel is "no conversion".
    w->LineEndCodeSetMethod.fill(2);
    for (auto& [name, resolve] : Resolvers(w)) EXPECT_EQ(resolve(), name.endsWith("Box") ? 2 : -1) << qPrintable(name);
    w->SetLineEndCode_InitInfo();
    for (auto& [name, resolve] : Resolvers(w)) {
        EXPECT_EQ(resolve(), name.endsWith("Box") ? 0 : -1) << qPrintable(name);
        EXPECT_EQ(RegisRead_LineEndCodeSet_WorkFiles(name, -99), name.endsWith("Box") ? 0 : -1) << qPrintable(name);
    }
    for (int32_t ch = 0; ch < 4; ++ch) {
        EXPECT_EQ(w->CtrlCodeSetOf(ch, false), 3) << kChannels[ch];
        EXPECT_EQ(w->CtrlCodeSetOf(ch, true), 3) << kChannels[ch];
    }
}

TEST(TransferMethods, StreamAndBoxTablesWithDamagedValues) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    TCommonData& c = *w->Common();
    struct Row {
        TCharacterCodeType code;
        char16_t newLine;
        uint8_t method;
        int32_t stream, box;
    } rows[] = {
        {ccUTF16BE, 0x0A, 1, -1, leCR}, // box 1: by the encoding
        {ccUTF16BE, 0x0A, 3, 333, leCR}, // stream 3: the document's new line, whatever the encoding
        {ccUTF16BE_BOM, 0x7F, 4, 222, leLF}, // stream 4: the encoding, whatever the line ends
        {ccEUC_JP, 0x0D, 4, 333, leLF},
        {ccShift_JIS, 0x0D, 3, 222, leLF},
        {ccShift_JIS, 0x7F, 1, -1, leCRLF},
        {ccUTF8, 0x0A, 5, 111, 0},
        {ccUTF8, 0x0A, 6, 222, 0},
        {ccUTF8, 0x0A, 7, 333, 0},
        {ccUTF8, 0x0A, 2, 333, leCRLF}, // the last stream value of the channel; box 2 is CR LF
        {ccUTF8, 0x0A, 8, -1, 0},       // damaged values
        {ccUTF8, 0x0A, 200, -1, 0},
        {ccUTF8, 0x0A, 255, -1, 0},
    };
    for (const Row& r : rows) {
        w->ChildCharCode = r.code;
        c.C_UseLineEndCode = r.newLine;
        w->LineEndCodeSetMethod[0] = r.method;
        w->LineEndCodeSetMethod[1] = r.method;
        EXPECT_EQ(w->GetLineEndCodeSet_Clipboard_CopySerial(), r.stream) << int(r.method) << " " << int(r.code);
        // Boxes map 1 by the encoding, 2 to 4 to CR LF, CR, LF; 3 and 4 therefore differ from the stream.
        const int32_t box = r.method == 3 ? leCR : r.method == 4 ? leLF : r.box;
        EXPECT_EQ(w->GetLineEndCodeSet_Clipboard_CopyBox(), box) << int(r.method) << " " << int(r.code);
    }
    // A box result is stored under the box name and never becomes a stream's last value.
    EXPECT_EQ(RegisRead_LineEndCodeSet_WorkFiles("Clipboard_CopySerial", -99), -1);
    w->LineEndCodeSetMethod[0] = 2;
    EXPECT_EQ(w->GetLineEndCodeSet_Clipboard_CopySerial(), -1);
}

TEST(TransferMethods, RegistryDefaultsReachOnlyWindowsCreatedLater) {
    DocumentWindowFixture f;
    TChildEditorForm* a = f.Open(QStringLiteral("docs/a.txt"));
    ASSERT_NE(a, nullptr);
    a->LineEndCodeSetMethod[2] = 7;  // Clipboard_PasteSerial
    a->LineEndCodeSetMethod[13] = 4; // MemoFile_CopyBox
    a->CR_LF_Method = {1, 2, 0, 1};
    a->CtrlCodeSet[1] = 1;           // Clipboard_Paste
    a->CtrlCodeSet[6] = 0;           // MemoFile_Copy
    a->RegisWrite_LineEndCodeSetMethod_Init();
    a->RegisWrite_CR_LF_Method_Init();
    a->RegisWrite_CtrlCodeSet_Init();
    TChildEditorForm* b = f.Open(QStringLiteral("docs/b.txt"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->LineEndCodeSetMethod, a->LineEndCodeSetMethod);
    EXPECT_EQ(b->CR_LF_Method, a->CR_LF_Method);
    EXPECT_EQ(b->CtrlCodeSet, a->CtrlCodeSet);
    EXPECT_EQ(b->CtrlCodeSetOf(0, true), 1);
    EXPECT_EQ(b->CtrlCodeSetOf(3, false), 0);
    // A window open before keeps its own values.
    b->LineEndCodeSetMethod.fill(5);
    b->RegisWrite_LineEndCodeSetMethod_Init();
    EXPECT_EQ(a->LineEndCodeSetMethod[0], 1);
}

TEST(TransferMethods, CrLfMethodsSetThePasteFlags) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    using Set = decltype(w->Common()->C_DoChange_CRLF_Set);
    const std::pair<uint8_t, Set> rows[] = {
        {0, Set{crlfPaste_Use_7F, crlfPaste_DoNotChange_7F}},
        {1, Set{crlfPaste_Use_7F}},
        {2, Set{crlfPaste_Use_7F, crlfPaste_Confirm}},
        {9, Set{crlfPaste_Use_7F, crlfPaste_DoNotChange_7F}}, // damaged: nothing is joined
    };
    for (const auto& [method, flags] : rows) {
        w->Set_DoChange_CRLF_Set(method);
        EXPECT_EQ(w->Common()->C_DoChange_CRLF_Set, flags) << int(method);
    }
}

TEST(TransferMethods, TheDragDropMethodSurvivesTheLoadAndEveryResetOfTheHistory) {
    DocumentWindowFixture f;
    TChildEditorForm* a = f.Open(QStringLiteral("docs/a.txt"));
    ASSERT_NE(a, nullptr);
    a->CR_LF_Method = {2, 0, 0, 0};
    a->RegisWrite_CR_LF_Method_Init();
    TChildEditorForm* b = f.Open(QStringLiteral("docs/b.txt"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Common()->C_CR_LF_Method_DragDrop, 2);
    Type(b, QStringLiteral("abcd"));
    f.responder.Answer({mrYes});
    b->CHI_ResetUndoItemClick();
    EXPECT_FALSE(b->ChildEditor->CanUndo);
    EXPECT_EQ(b->Common()->C_CR_LF_Method_DragDrop, 2);
    SetSelectRange(PaneOf(b), 1, 3, 0, 0, stSerial, true, false);
    f.responder.Answer({mrYes});
    b->CHI_DeleteCanNotUndoItemClick();
    EXPECT_EQ(DocText(b), QStringLiteral("ad"));
    EXPECT_EQ(b->Common()->C_CR_LF_Method_DragDrop, 2);
}
