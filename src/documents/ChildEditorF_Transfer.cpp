// The document window's transfer methods: how each of the four channels (clipboard, shared work
// file, individual work file, memo files) turns the window's one-byte method into the line-end value
// the editor receives, and the defaults every new window takes from the registry.
// Invariant: a method outside its table resolves to "no conversion" (-1 for a stream, 0 for a box);
// no method value is ever used as an index.
#include "ChildEditorF.h"
#include "CR_LF_MethodF.h"
#include "CtrlCodeSetF.h"
#include "LineEndCodeSetMethodF.h"

#include "editor/editing/EditorsControl.h"
#include "editor/store/Editors.h"
#include "editor/store/Editors_Utils.h"
#include "editor/store/LineEndCodeSetF.h"
#include "foundation/M_CharCodes.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "shell/EditorMainF.h"
#include "workfolders/MemoFileF.h"

#include <memory>

namespace {

// The line-end code set of a line-end kind (CR LF 111, CR 222, LF 333); -1 for any other kind.
int32_t LineEndCodeSetOfType(TLineEndCodeType Type) {
    switch (Type) {
    case leCRLF: return 111;
    case leCR: return 222;
    case leLF: return 333;
    default: return -1;
    }
}

// Writes every value of Names from Values under the data key's sub-key Key (created when missing).
template <size_t N>
void WriteInitKey(const QString& Key, const std::array<QString, N>& Names, const std::array<uint8_t, N>& Values) {
    TRegistry* reg = AppRegistry();
    if (!reg) return;
    try {
        if (!reg->OpenKey(MirezaRegis().DataPath + Key, true)) return;
        for (size_t i = 0; i < N; ++i) reg->WriteInteger(Names[i], Values[i]);
        reg->CloseKey();
    } catch (const std::exception&) {
        reg->CloseKey();
    }
}

QString LineEndChannelName(size_t i) {
    return QString::fromLatin1(kTransferChannels[i / 4]) + u'_' + QString::fromLatin1(kTransferOperations[i % 4]);
}

} // namespace

int32_t TChildEditorForm::GetLineEndCodeSet_Serial(const QString& ChannelName, uint8_t Method) {
    int32_t result = -1;
    if (!ChildEditor || !Common()) return result;
    if (EditorMainForm()) {
        switch (Method) {
        case 0: {
            const int32_t last = RegisRead_LineEndCodeSet_WorkFiles(ChannelName, -1);
            TLineEndCodeSetDatas& d = LineEndCodeSetDatas();
            d.TempLineEndCodeSetShowType = lecssChildEditor;
            d.TempStandardForm_LineEndCodeSet = nullptr;
            result = GetLineEndCodeTypes(this, ChildCharCode, last, nullptr, nullptr, nullptr, true);
            break;
        }
        case 1: result = -1; break;
        case 2: result = RegisRead_LineEndCodeSet_WorkFiles(ChannelName, -1); break;
        case 3: result = GetLineEndCodeSetFrom(Common()->C_UseLineEndCode, -1); break;
        case 4: result = LineEndCodeSetOfType(GetLineEndCodeTypeFrom(ChildCharCode)); break;
        case 5: result = 111; break;
        case 6: result = 222; break;
        case 7: result = 333; break;
        default: result = -1; break;
        }
    }
    RegisWrite_LineEndCodeSet_WorkFiles(ChannelName, result);
    return result;
}

int32_t TChildEditorForm::GetLineEndCodeSet_Box(const QString& ChannelName, uint8_t Method) {
    int32_t result = leNone;
    switch (Method) {
    case 1:
        switch (GetLineEndCodeTypeFrom(ChildCharCode)) {
        case leLF: result = leLF; break;
        case leCR: result = leCR; break;
        default: result = leCRLF; break;
        }
        break;
    case 2: result = leCRLF; break;
    case 3: result = leCR; break;
    case 4: result = leLF; break;
    default: result = leNone; break;
    }
    RegisWrite_LineEndCodeSet_WorkFiles(ChannelName, result);
    return result;
}

// Each resolver names its channel and passes its own method field (the fields run channel by
// channel in the order CopySerial, CopyBox, PasteSerial, PasteBox).
#define MRZA_LINE_END_RESOLVER(Channel, Operation, Index, Kind)                                                  \
    int32_t TChildEditorForm::GetLineEndCodeSet_##Channel##_##Operation() {                                       \
        return GetLineEndCodeSet_##Kind(QStringLiteral(#Channel "_" #Operation), LineEndCodeSetMethod[Index]);    \
    }
MRZA_LINE_END_RESOLVER(Clipboard, CopySerial, 0, Serial)
MRZA_LINE_END_RESOLVER(Clipboard, CopyBox, 1, Box)
MRZA_LINE_END_RESOLVER(Clipboard, PasteSerial, 2, Serial)
MRZA_LINE_END_RESOLVER(Clipboard, PasteBox, 3, Box)
MRZA_LINE_END_RESOLVER(CommonWorkFile, CopySerial, 4, Serial)
MRZA_LINE_END_RESOLVER(CommonWorkFile, CopyBox, 5, Box)
MRZA_LINE_END_RESOLVER(CommonWorkFile, PasteSerial, 6, Serial)
MRZA_LINE_END_RESOLVER(CommonWorkFile, PasteBox, 7, Box)
MRZA_LINE_END_RESOLVER(WorkFile, CopySerial, 8, Serial)
MRZA_LINE_END_RESOLVER(WorkFile, CopyBox, 9, Box)
MRZA_LINE_END_RESOLVER(WorkFile, PasteSerial, 10, Serial)
MRZA_LINE_END_RESOLVER(WorkFile, PasteBox, 11, Box)
MRZA_LINE_END_RESOLVER(MemoFile, CopySerial, 12, Serial)
MRZA_LINE_END_RESOLVER(MemoFile, CopyBox, 13, Box)
MRZA_LINE_END_RESOLVER(MemoFile, PasteSerial, 14, Serial)
MRZA_LINE_END_RESOLVER(MemoFile, PasteBox, 15, Box)
#undef MRZA_LINE_END_RESOLVER

uint8_t TChildEditorForm::CtrlCodeSetOf(int32_t Channel, bool Paste) const {
    if (Channel < 0 || Channel > 3) return 3;
    return CtrlCodeSet[size_t(Channel) * 2 + (Paste ? 1 : 0)];
}

void TChildEditorForm::Set_DoChange_CRLF_Set(uint8_t CR_LF_Method) {
    TCommonData* c = Common();
    if (!ChildEditor || !c) return;
    using TSet = decltype(c->C_DoChange_CRLF_Set);
    switch (CR_LF_Method) {
    case 0: c->C_DoChange_CRLF_Set = TSet{crlfPaste_Use_7F, crlfPaste_DoNotChange_7F}; break;
    case 1: c->C_DoChange_CRLF_Set = TSet{crlfPaste_Use_7F}; break;
    case 2: c->C_DoChange_CRLF_Set = TSet{crlfPaste_Use_7F, crlfPaste_Confirm}; break;
    default: c->C_DoChange_CRLF_Set = TSet{crlfPaste_Use_7F, crlfPaste_DoNotChange_7F}; break;
    }
}

void TChildEditorForm::RegisWrite_LineEndCodeSetMethod_Init() {
    std::array<QString, 16> names;
    for (size_t i = 0; i < names.size(); ++i) names[i] = LineEndChannelName(i);
    WriteInitKey(QStringLiteral("LineEndCodeSetMethod_Init"), names, LineEndCodeSetMethod);
}

void TChildEditorForm::RegisWrite_CR_LF_Method_Init() {
    const std::array<QString, 4> names{QStringLiteral("CR_LF_Method_DragDrop"),
                                       QStringLiteral("CR_LF_Method_CommonWorkFile"),
                                       QStringLiteral("CR_LF_Method_WorkFile"), QStringLiteral("CR_LF_Method_MemoFile")};
    WriteInitKey(QStringLiteral("CR_LF_Method_Init"), names, CR_LF_Method);
}

void TChildEditorForm::RegisWrite_CtrlCodeSet_Init() {
    std::array<QString, 8> names;
    for (size_t i = 0; i < names.size(); ++i)
        names[i] = QString::fromLatin1(kTransferChannels[i / 2]) +
                   (i % 2 ? QStringLiteral("_Paste") : QStringLiteral("_Copy"));
    WriteInitKey(QStringLiteral("CtrlCodeSet_Init"), names, CtrlCodeSet);
}

// ---------------------------------------------------------------- the method dialogs

namespace {
// Shows the dialog Form() holds (made when missing, owned as GetOwnerHandle says) modally over Window.
template <typename TForm>
void ShowMethodDialog(TChildEditorForm* Window, TForm*& (*Form)(), const char* Routine) {
    if (IsAppWorking() || Window->CHI_Working) return;
    ReportErrors("ChildEditorF", Routine, Window, [&] {
        TForm*& form = Form();
        if (!form) form = new TForm(GetOwnerHandle(Window));
        // Freed when it closes (its destructor forgets it), so that each opening makes a fresh one.
        std::unique_ptr<TForm> release(form);
        form->DialogParent = Window;
        form->exec();
    });
}
} // namespace

void TChildEditorForm::CHI_LineEndCodeSetMethodItemClick() {
    ShowMethodDialog(this, &LineEndCodeSetMethodForm, "CHI_LineEndCodeSetMethodItemClick");
}

void TChildEditorForm::CHI_CR_LF_MethodItemClick() {
    ShowMethodDialog(this, &CR_LF_MethodForm, "CHI_CR_LF_MethodItemClick");
}

void TChildEditorForm::CHI_CtrlCodeEditMethodItemClick() {
    ShowMethodDialog(this, &CtrlCodeSetForm, "CHI_CtrlCodeEditMethodItemClick");
}

void TChildEditorForm::CHI_MemoFileSetItemClick() {
    Forward(cgNone, 0, [] { MemoFileShowType() = mfsChild; }, [](TEditorMainForm& m) { m.MemoFileSet_Do(); });
}

void TChildEditorForm::CHI_FileItemClick() {
    if (TEditorMainForm* m = EditorMainForm()) m->SetFileItems();
}
