#include "OptionF.h"

#include <QDir>
#include <QFileInfo>

#include "editor/editing/EditorsControl.h"
#include "foundation/M_IniFiles.h"
#include "foundation/Mireza_Utils.h"
#include "platform/ProgramIdentity.h"

namespace {

const QString kInfo = QStringLiteral("OptionInfo");
const QString kColor = QStringLiteral("OptionColor");
// Rows of the colour list without added groups (separators included).
constexpr int32_t kFontCheckListCount = 31;

} // namespace

TOptionDatas& OptionDatas() {
    static TOptionDatas datas;
    return datas;
}

void TOptionForm::SetInitOption() { Cur = TWindowOptionValues(); }

void TOptionForm::WriteSpecialOption(const QString& FileName, bool /*DoSetColors*/) {
    QDir().mkpath(QFileInfo(FileName).absolutePath());
    TM_MemIniFile ini(FileName);
    ini.EraseSection(kInfo);
    ini.EraseSection(kColor);
    ini.WriteString(kInfo, QStringLiteral("Version"), ProgramIdentity().VersionText);
    ini.WriteBool(kInfo, QStringLiteral("WordWrap"), Cur.WordWrap);
    ini.WriteInteger(kInfo, QStringLiteral("WindowNames"), Cur.WindowNames.ToRaw());
    ini.WriteInteger(kInfo, QStringLiteral("WindowShortFolderNameLen"), Cur.WindowShortFolderNameLen);
    ini.WriteInteger(kInfo, QStringLiteral("WindowShortFileNameLen"), Cur.WindowShortFileNameLen);
    ini.WriteStringEx(kInfo, QStringLiteral("WindowNameNumberForwardStr"), Cur.WindowNameNumberForwardStr);
    ini.WriteStringEx(kInfo, QStringLiteral("WindowNameNumberBackwardStr"), Cur.WindowNameNumberBackwardStr);
    ini.WriteStringEx(kInfo, QStringLiteral("WindowNameReadOnlyForwardStr"), Cur.WindowNameReadOnlyForwardStr);
    ini.WriteStringEx(kInfo, QStringLiteral("WindowNameReadOnlyBackwardStr"), Cur.WindowNameReadOnlyBackwardStr);
    ini.WriteInteger(kInfo, QStringLiteral("UseCharSet"), Cur.UseCharSet);
    ini.WriteInteger(kInfo, QStringLiteral("FontSize"), Cur.FontSize);
    ini.WriteString(kInfo, QStringLiteral("TabString"), Cur.TabString);
    ini.WriteString(kInfo, QStringLiteral("FontName"), Cur.FontName);
    ini.WriteInteger(kColor, QStringLiteral("FontCheckListCount"), kFontCheckListCount);
    ini.UpdateFile();
}

bool TOptionForm::ReadSpecialOption(const QString& FileName, bool /*DoSetColors*/) {
    if (!QFileInfo(FileName).isFile()) return false;
    const TM_MemIniFile ini(FileName);
    const TWindowOptionValues d;
    TWindowOptionValues v;
    v.WordWrap = ini.ReadBool(kInfo, QStringLiteral("WordWrap"), d.WordWrap);
    v.WindowNames = TWindowNames::FromRaw(
        uint16_t(ini.ReadInteger(kInfo, QStringLiteral("WindowNames"), d.WindowNames.ToRaw())));
    v.WindowShortFolderNameLen =
        ini.ReadInteger(kInfo, QStringLiteral("WindowShortFolderNameLen"), d.WindowShortFolderNameLen);
    v.WindowShortFileNameLen = ini.ReadInteger(kInfo, QStringLiteral("WindowShortFileNameLen"), d.WindowShortFileNameLen);
    ini.ReadStringEx(kInfo, QStringLiteral("WindowNameNumberForwardStr"), d.WindowNameNumberForwardStr,
                     v.WindowNameNumberForwardStr);
    ini.ReadStringEx(kInfo, QStringLiteral("WindowNameNumberBackwardStr"), d.WindowNameNumberBackwardStr,
                     v.WindowNameNumberBackwardStr);
    ini.ReadStringEx(kInfo, QStringLiteral("WindowNameReadOnlyForwardStr"), d.WindowNameReadOnlyForwardStr,
                     v.WindowNameReadOnlyForwardStr);
    ini.ReadStringEx(kInfo, QStringLiteral("WindowNameReadOnlyBackwardStr"), d.WindowNameReadOnlyBackwardStr,
                     v.WindowNameReadOnlyBackwardStr);
    v.UseCharSet = ini.ReadInteger(kInfo, QStringLiteral("UseCharSet"), d.UseCharSet);
    v.FontSize = ini.ReadInteger(kInfo, QStringLiteral("FontSize"), d.FontSize);
    v.TabString = ini.ReadString(kInfo, QStringLiteral("TabString"), d.TabString);
    v.FontName = ini.ReadString(kInfo, QStringLiteral("FontName"), d.FontName);
    // Lengths outside what a caption can use are a damaged value: the factory length instead.
    if (v.WindowShortFolderNameLen < 0 || v.WindowShortFolderNameLen > 0xFFFF)
        v.WindowShortFolderNameLen = d.WindowShortFolderNameLen;
    if (v.WindowShortFileNameLen < 0 || v.WindowShortFileNameLen > 0xFFFF)
        v.WindowShortFileNameLen = d.WindowShortFileNameLen;
    Cur = v;
    return true;
}

void TOptionForm::ApplyOptions(TEditors* Editors) {
    if (!Editors || !Editors->CommonDatas()) return;
    TCommonData& c = *Editors->CommonDatas();
    c.C_WindowNames = Cur.WindowNames;
    c.C_WindowShortFolderNameLen = uint16_t(Cur.WindowShortFolderNameLen);
    c.C_WindowShortFileNameLen = uint16_t(Cur.WindowShortFileNameLen);
    c.C_WindowNameNumberForwardStr = Cur.WindowNameNumberForwardStr;
    c.C_WindowNameNumberBackwardStr = Cur.WindowNameNumberBackwardStr;
    c.C_WindowNameReadOnlyForwardStr = Cur.WindowNameReadOnlyForwardStr;
    c.C_WindowNameReadOnlyBackwardStr = Cur.WindowNameReadOnlyBackwardStr;
}

bool TOptionForm::ApplyOptionTo(TEditors* Editors, const QString& FileName) {
    if (!ReadSpecialOption(FileName, true)) return false;
    ApplyOptions(Editors);
    return true;
}

void TOptionForm::SetSameApplyOptionTo(TEditors* Editors) {
    if (!ReadSpecialOption(GetAppDataDir() + QStringLiteral("/UseOption_Prev.mzd"), true)) SetInitOption();
    ApplyOptions(Editors);
}

bool TOptionForm::SetCurrentOptionFrom(TEditors* Editors) {
    if (!Editors || !Editors->CommonDatas()) return false;
    const TCommonData& c = *Editors->CommonDatas();
    Cur.WordWrap = c.C_ShowOption.Contains(soWordWrap);
    Cur.WindowNames = c.C_WindowNames;
    Cur.WindowShortFolderNameLen = c.C_WindowShortFolderNameLen;
    Cur.WindowShortFileNameLen = c.C_WindowShortFileNameLen;
    Cur.WindowNameNumberForwardStr = c.C_WindowNameNumberForwardStr;
    Cur.WindowNameNumberBackwardStr = c.C_WindowNameNumberBackwardStr;
    Cur.WindowNameReadOnlyForwardStr = c.C_WindowNameReadOnlyForwardStr;
    Cur.WindowNameReadOnlyBackwardStr = c.C_WindowNameReadOnlyBackwardStr;
    return true;
}

int32_t TExt_OptionForm::GetExtOptionListViewIndexEx(const QString& Ext, bool CheckedOnly) const {
    const QString ext = Ext.startsWith(u'.') ? Ext.mid(1) : Ext;
    for (size_t i = 0; i < Rows.size(); ++i)
        if (Rows[i].Ext.compare(ext, Qt::CaseInsensitive) == 0 && (!CheckedOnly || Rows[i].Checked))
            return int32_t(i);
    return -1;
}

QString TExt_OptionForm::GetOptionFileFromExt(const QString& Ext, bool CheckedOnly) const {
    const int32_t i = GetExtOptionListViewIndexEx(Ext, CheckedOnly);
    return i < 0 ? QString() : Rows[size_t(i)].FileName;
}
