/*
 * Fills four lists of toolbar buttons with items of the template menu, chosen by a file of 32-bit
 * numbers. SetInitShowToolBtnList loads the file and passes one running offset through
 * ReadToolBtnBlock for each position, which has ListUp find the item of each image number, so the
 * blocks must follow in position order.
 */
#include "Mireza_ToolBtns.h"

#include <QFile>

#include "M_Msgs.h"
#include "Mireza_Commands.h"
#include "foundation/Mireza_Datas.h"

TToolBtnDatas& ToolBtnDatas() {
    static TToolBtnDatas datas;
    return datas;
}

// Positions outside 0 to 3 give null, so a caller with an unchecked number has to test the result.
TToolBtnList* GetShowToolBtnList(int32_t Pos) {
    TToolBtnDatas& d = ToolBtnDatas();
    switch (Pos) {
    case 0:
        return &d.ShowToolBtnList_Top;
    case 1:
        return &d.ShowToolBtnList_Left;
    case 2:
        return &d.ShowToolBtnList_Right;
    case 3:
        return &d.ShowToolBtnList_Bottom;
    default:
        return nullptr;
    }
}

namespace {
// The next little-endian 32-bit value of Data at Offset; false at the end (a partial value counts as the
// end).
bool NextI32(const QByteArray& Data, int64_t& Offset, int32_t& Value) {
    if (Offset < 0 || Data.size() - Offset < 4) {
        Offset = Data.size();
        return false;
    }
    const auto* p = reinterpret_cast<const uint8_t*>(Data.constData() + Offset);
    Value = int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
    Offset += 4;
    return true;
}
} // namespace

void ReadToolBtnBlock(const QByteArray& Data, int64_t& Offset, int32_t Pos, TToolBtnList& List) {
    List.clear();
    int32_t v = 0;
    // Position 1 has to open with 20000; on a mismatch the list stays empty, but the value is
    // consumed.
    if (!NextI32(Data, Offset, v) || v != (Pos + 1) * 10000) return;
    // The value above 10000 that ends a block is consumed too, so the next block needs its own
    // opening number.
    while (NextI32(Data, Offset, v) && v <= 10000) {
        if (v == -1)
            List.push_back(nullptr);
        else {
            // ListUp returns at once while the flag is still set from an earlier hit.
            MirezaDatas().ListUpFinish = false;
            ListUp(List, v, TempMenu());
        }
    }
}

void SetInitShowToolBtnList() {
    const QString file = MirezaDatas().AppDataDir + QStringLiteral("/Init/MZ_Init.tba");
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        MessageDlgCenterPos(QStringLiteral("ツールバーボタンの初期化ファイル\r\n") + file +
                                QStringLiteral("\r\nを開くことができません。"),
                            mtError, mbOKOnly, mbOK, MirezaDatas().MainForm);
        return;
    }
    const QByteArray data = f.readAll();
    int64_t offset = 0;
    for (int32_t pos = 0; pos < 4; ++pos)
        ReadToolBtnBlock(data, offset, pos, *GetShowToolBtnList(pos));
}

void ListUp(TToolBtnList& List, int32_t ImageIndex, const TMenuItem& MenuItem) {
    TMirezaDatas& d = MirezaDatas();
    if (d.ListUpFinish) return;
    if (TMenuItem* item = FindItemByImageIndex(MenuItem, ImageIndex)) {
        List.push_back(item);
        d.ListUpFinish = true;
    }
}
