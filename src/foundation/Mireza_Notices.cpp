#include "Mireza_Notices.h"

#include "M_CharCodes.h"
#include "M_FileNames.h"
#include "M_Msgs.h"
#include "M_StdUtils.h"
#include "M_SysUtils.h"

#include <QFontMetrics>
#include <QStringList>
#include <QWidget>

namespace {
const QString kCrLf = QStringLiteral("\r\n");

void info(const QString& text, QWidget* owner) {
    MessageDlgCenterPos(text, mtInformation, mbOKOnly, mbOK, owner);
}

bool confirm(const QString& text, TMsgDlgBtn defaultButton, QWidget* owner) {
    return MessageDlgCenterPos(text, mtConfirmation, mbYesNo, defaultButton, owner) == mrYes;
}

// The value with thousands separators, right-aligned in Width characters ("%W.0n").
QString thousands(int64_t value, int width = 0) {
    QString s;
    ThousandFormat(static_cast<long double>(value), s);
    return s.rightJustified(width, u' ');
}

QString keepSide(bool keepUpper) {
    return keepUpper ? QStringLiteral("上方優先") : QStringLiteral("下方優先");
}
}  // namespace

void Msg_ReplaceAll(QWidget* Owner, int64_t Count) {
    QString text;
    if (Count > 0)
        text = QStringLiteral("置換した数は ") + thousands(Count) + QStringLiteral(" 個 です。");
    else if (Count == 0)
        text = QStringLiteral("一つも置換しませんでした。");
    else
        text = QStringLiteral("置換を実行できませんでした。");
    info(text, Owner);
}

bool DoReplaceDoNotUndoing(bool Serial, QWidget* Owner) {
    const QStringList lines{
        (Serial ? QStringLiteral("連続置換") : QStringLiteral("内部ファイル置換")) + QStringLiteral("（Undo不可）"),
        QString(),
        QStringLiteral("実行すると元に戻すこと（Undo）ができなくなります。"),
        QStringLiteral("今までのUndo、Redoもすべて無効になります。"),
        QString(),
        QStringLiteral("　　　置換しても元に戻すことができるようにするには"),
        QStringLiteral("　　　[置換オプション]グループで[Undo]チェックボックスに"),
        QStringLiteral("　　　チェックをつけてください。"),
        QString(),
        QStringLiteral("それでも置換を実行しますか？")};
    return confirm(lines.join(kCrLf), mbNo, Owner);
}

bool Confirm_DeleteDuplicateLines(bool KeepUpper, QWidget* Owner) {
    return confirm(QStringLiteral("重複行削除：") + keepSide(KeepUpper) + kCrLf + kCrLf + QStringLiteral("　実行しますか？"),
                   mbYes, Owner);
}

void Msg_DeleteDuplicateLines(bool KeepUpper, int32_t LinesBefore, int32_t Deleted, QWidget* Owner) {
    Delay(500);
    const QStringList lines{
        QStringLiteral("[重複行削除：") + keepSide(KeepUpper) + QStringLiteral("]"),
        QString(),
        QStringLiteral("　　実行前の行数： ") + thousands(LinesBefore, 5) + QStringLiteral(" 行　"),
        QStringLiteral("　削除した重複行： ") + thousands(Deleted, 5) + QStringLiteral(" 行　"),
        QStringLiteral("　　　現在の行数： ") + thousands(int64_t(LinesBefore) - Deleted, 5) + QStringLiteral(" 行　")};
    info(lines.join(kCrLf), Owner);
}

void Msg_SaveFinish(const QString& Name, QWidget* Owner) {
    Delay(500);
    info(QStringLiteral("「") + Name + QStringLiteral("」は終了しました。"), Owner);
}

void Msg_DoNot_BookMark(const QString& FileName, bool Adding, QWidget* Owner) {
    const QString op = Adding ? QStringLiteral("追加") : QStringLiteral("削除");
    const QStringList lines{GetMsg_Dir_FileName(FileName),
                            QStringLiteral("は書き込み禁止です。"),
                            QString(),
                            QStringLiteral("書き込み禁止ファイルでしおりは") + op + QStringLiteral("できません。"),
                            QString(),
                            QStringLiteral("書き込み禁止解除ができる場合は"),
                            QStringLiteral("解除してから") + op + QStringLiteral("してください。")};
    info(lines.join(kCrLf), Owner);
}

int Msg_DoCheck_MenuItem(const QString& Caption, bool IsOn, QWidget* Owner) {
    const QString caption = Caption.left(std::max<qsizetype>(0, Caption.size() - 4));
    const QString state = IsOn ? QStringLiteral("現在、ONです。") + kCrLf + QStringLiteral("OFFにしますか？")
                               : QStringLiteral("現在、OFFです。") + kCrLf + QStringLiteral("ONにしますか？");
    return MessageDlgCenterPos(caption + QStringLiteral("：") + kCrLf + QStringLiteral("このメニューは") + state,
                               mtConfirmation, mbYesNo, mbYes, Owner);
}

void ShowMsg_WrongFile(const QString& FileName, QWidget* Owner) {
    info(GetMsg_Dir_FileName(FileName) + kCrLf + QStringLiteral("は不正なファイルです。") + kCrLf +
             QStringLiteral("ミレザエディタでは扱うことができません。"),
         Owner);
}

bool GetCharCode(const QString& FileName, TCharacterCodeType& Code, QWidget* Owner) {
    Code = GetFileCharCode(FileName);
    if (Code == ccNone || Code == ccBinary) {
        ShowMsg_WrongFile(FileName, Owner);
        return false;
    }
    return true;
}

bool GetUseDelimiter(uint8_t& Delimiter, const QString& Text, QWidget* Owner) {
    if (Text.isEmpty()) {
        info(QStringLiteral("区切り文字が設定されていません。"), Owner);
        return false;
    }
    bool ok = false;
    const int value = Text.toInt(&ok);
    // A stored delimiter is one byte; a number outside it is no delimiter either.
    Delimiter = (ok && value >= 0 && value <= 255) ? uint8_t(value) : uint8_t(44);
    return true;
}

void ModifyTextCtrl(const QString& Text, QString& Shown) {
    QString s;
    s.reserve(Text.size());
    for (const QChar qc : Text) {
        const char16_t c = qc.unicode();
        if (c == 0x09)
            s += QStringLiteral("\\t");
        else if (c == 0x0A)
            s += QStringLiteral("\\l");
        else if (c == 0x0D)
            s += QStringLiteral("\\r");
        else if (c == 0x7F)
            s += QStringLiteral("\\n");
        else if (c < 0x20) {
            s += u'^';
            s += QChar(char16_t(c + 0x40));
        } else if (c >= 0x80 && c <= 0x9F)
            s += QString::number(c, 16).toUpper();
        else
            s += qc;
    }
    Shown = s;
}

QString ModifyTextCtrl(const QString& Text) {
    QString s;
    ModifyTextCtrl(Text, s);
    return s;
}

int32_t GetTextWidthFromHandle(QWidget* Window, const QString& Text) {
    // A canvas made on the window draws in the default font, whatever font the window itself shows.
    return QFontMetrics(QFont(), Window).horizontalAdvance(Text);
}
