/*
 * Puts the save questions to the user and turns the answers into plain values for the caller. The
 * dialog routines share one path: an answer is preset, then inside ReportErrors the dialog is
 * created, filled through its fields, run with exec and read back. The preset answer is what the
 * caller gets when that path breaks off early. DoSaveActiveFile sits on top of Method_SaveSameFile
 * and asks only when the method and the disk call for it. The format check and the preview work
 * without any dialog.
 */
#include "M_OpeCtrls.h"

#include <QFileInfo>
#include <memory>

#include "CloneFileNameF.h"
#include "M_Files.h"
#include "M_FormCtrls.h"
#include "M_SysUtils.h"
#include "Mireza_Utils.h"
#include "Save_Plural_ConfirmF.h"
#include "Save_Plural_DoF.h"
#include "Save_Single_ConfirmF.h"

namespace {

// The dialog is released (deferred) whatever happens to the call that showed it.
template <class Form> struct TDialogHolder {
    Form* Dialog = nullptr;
    ~TDialogHolder()
    {
        // Dialog is still null when creating it threw, because the holder is declared before the
        // assignment.
        if (Dialog) FormRelease(Dialog);
    }
};

template <class Form> Form* CreateDialog(QWidget* Owner, const char* Routine, const char* ClassName)
{
    // With nothrow a failed allocation gives null and reaches the test below. Callers dereference
    // the result at once, so a null must not get back to them.
    Form* f = new (std::nothrow) Form(GetOwnerHandle(Owner));
    if (!f) Error_CreateObject(QStringLiteral("M_OpeCtrls"), QString::fromLatin1(Routine), QString::fromLatin1(ClassName));
    return f;
}

}  // namespace

TOpeCtrlsDatas& OpeCtrlsDatas()
{
    // Built on the first call and shared by all later callers, so a value set for one dialog stays
    // until it is overwritten.
    static TOpeCtrlsDatas datas;
    return datas;
}

QString CloneFormatError(QStringView Format)
{
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    // Forbidden characters are looked for first: "a/b" gets this message although it has no digit
    // either.
    for (QChar c : Format)
        if (forbidden.contains(c)) {
            QString list;
            for (QChar f : forbidden) list += (list.isEmpty() ? QString() : QStringLiteral(" ")) + f;
            return QStringLiteral("次の文字はファイル名に使用できません。\n") + list;
        }
    // Counts groups of ASCII digits, not single digits: " (12)" has one run and is accepted, "1-2"
    // has two and is refused. Full-width digits do not count.
    int runs = 0;
    bool inRun = false;
    for (QChar c : Format) {
        const bool digit = c >= u'0' && c <= u'9';
        if (digit && !inRun) ++runs;
        inRun = digit;
    }
    if (runs == 0) return QStringLiteral("数字が一つも指定されていません。");
    if (runs > 1) return QStringLiteral("数字は２箇所以上で指定できません。");
    return {};
}

QString CloneFileNamePreview(const QString& FileName, bool Exists, const QString& Format)
{
    QString result;
    if (Exists) {
        GetSerialNumberFileName(FileName, Format, result);
        return QFileInfo(result).fileName();
    }
    GetSerialNumberFileNameA(QStringLiteral("C:\\Mireza\\Test.txt"), Format, 3, result);
    return result;
}

uint8_t Do_Save_Single(QString& CloneFormat, const QString& FileName, TCharacterCodeType CharCode, QWidget* Owner)
{
    // Stays at "do not save" unless the dialog ran to its end.
    uint8_t answer = 1;
    ReportErrors("M_OpeCtrls", "Do_Save_Single", Owner, [&] {
        TDialogHolder<TSave_Single_ConfirmForm> h;
        h.Dialog = CreateDialog<TSave_Single_ConfirmForm>(Owner, "Do_Save_Single", "TSave_Single_ConfirmForm");
        TSave_Single_ConfirmForm& f = *h.Dialog;
        f.ObjectFileName = FileName;
        f.ObjectCharCode = CharCode;
        f.DialogParent = Owner;
        f.exec();
        CloneFormat = f.SaveFile_CloneFormat;
        answer = f.Save_Single_ConfirmType;
    });
    return answer;
}

uint8_t Method_SaveSameFile(uint8_t& SaveMethod, QString& CloneFormat, const QString& FileName,
                            TCharacterCodeType CharCode, QWidget* Owner)
{
    // A question that could not be shown stops the run: nothing is written unasked.
    uint8_t answer = 2;
    ReportErrors("M_OpeCtrls", "Method_SaveSameFile", Owner, [&] {
        TDialogHolder<TSave_Plural_ConfirmForm> h;
        h.Dialog = CreateDialog<TSave_Plural_ConfirmForm>(Owner, "Method_SaveSameFile", "TSave_Plural_ConfirmForm");
        TSave_Plural_ConfirmForm& f = *h.Dialog;
        f.Method.SetMethod(SaveMethod);
        f.ObjectFileName = FileName;
        f.ObjectCharCode = CharCode;
        f.DialogParent = Owner;
        f.exec();
        SaveMethod = f.Method.Method();
        CloneFormat = f.SaveFile_CloneFormat;
        answer = f.Save_Plural_ConfirmType;
    });
    return answer;
}

bool DoSaveActiveFile(uint8_t& DoType, uint8_t& MethodType, QString& SerialNumberFormat, const QString& FileName,
                      TCharacterCodeType CharCode, QWidget* Owner)
{
    // Answers 1 and 2 both leave this document unsaved; the caller tells them apart by DoType.
    auto ask = [&] {
        DoType = Method_SaveSameFile(MethodType, SerialNumberFormat, FileName, CharCode, Owner);
        return DoType != 1 && DoType != 2;
    };
    // Methods from 10 up ask even when no file of that name exists; the lower ones save a new name
    // without a question and leave DoType alone.
    if (MethodType >= 10) return ask();
    if (!QFileInfo::exists(FileName)) return true;
    switch (MethodType) {
    case 0: return ask();
    // Method 3 passes over an existing file, so false comes back with DoType unchanged.
    case 3: return false;
    default: return true;
    }
}

bool Do_Save_Plural(uint8_t DlgType, uint8_t& SaveMethod, QString& CloneFormat, QWidget* Owner)
{
    bool result = false;
    ReportErrors("M_OpeCtrls", "Do_Save_Plural", Owner, [&] {
        TDialogHolder<TSave_Plural_DoForm> h;
        h.Dialog = CreateDialog<TSave_Plural_DoForm>(Owner, "Do_Save_Plural", "TSave_Plural_DoForm");
        TSave_Plural_DoForm& f = *h.Dialog;
        f.Dlg_Type = DlgType;
        f.Method.SetMethod(SaveMethod);
        f.DialogParent = Owner;
        f.exec();
        // Leaves only the lambda, before anything was copied, so the caller's values survive a
        // cancel.
        if (!f.Save_Plural_DoResult) return;
        SaveMethod = f.Method.Method();
        CloneFormat = f.SaveFile_CloneFormat;
        result = true;
    });
    return result;
}

QString GetCloneFileNameFormat(const QString& Format, QWidget* Owner)
{
    QString result;
    ReportErrors("M_OpeCtrls", "GetCloneFileNameFormat", Owner, [&] {
        TDialogHolder<TCloneFileNameForm> h;
        h.Dialog = CreateDialog<TCloneFileNameForm>(Owner, "GetCloneFileNameFormat", "TCloneFileNameForm");
        TCloneFileNameForm& f = *h.Dialog;
        f.CloneFormat = Format;
        f.DialogParent = Owner;
        f.exec();
        if (f.CloneFileNameResult) result = f.CloneFormat;
    });
    return result;
}
