#include "EditorMainF_BookMark.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cstring>

#include "EditorMainF.h"
#include "editor/editing/EditorsControl.h"
#include "editor/editing/Editors_ControlDocs.h"
#include "editor/store/Editors_Types.h"
#include "foundation/M_FileUtils.h"
#include "platform/Exceptions.h"
#include "platform/WinErrors.h"
#include "platform/ProgramIdentity.h"

namespace {

const QString kBookMarkFile = QStringLiteral("BookMark.wrk");

[[noreturn]] void Fail(const QFile& F, const QString& What) {
    throw EFileError(F.fileName() + QStringLiteral("\r\n") + What + QStringLiteral("\r\n") + F.errorString(),
                     plat::ERROR_IO_DEVICE);
}

class Writer {
  public:
    explicit Writer(QFile& F) : f_(F) {}
    template <typename T> void Put(T Value) {
        const T le = qToLittleEndian(Value);
        Raw(&le, sizeof le);
    }
    void PutDouble(double Value) {
        uint64_t bits;
        std::memcpy(&bits, &Value, sizeof bits);
        Put<uint64_t>(bits);
    }
    void PutText(const QString& Text) {
        for (const QChar ch : Text) Put<uint16_t>(ch.unicode());
    }
    void Raw(const void* Data, qint64 Size) {
        if (f_.write(static_cast<const char*>(Data), Size) != Size)
            Fail(f_, QStringLiteral("しおりファイルに書き込めません。"));
    }

  private:
    QFile& f_;
};

class Reader {
  public:
    explicit Reader(QFile& F) : f_(F) {}
    bool AtEnd() const { return f_.atEnd(); }
    template <typename T> T Get() {
        T v;
        Raw(&v, sizeof v);
        return qFromLittleEndian(v);
    }
    double GetDouble() {
        const uint64_t bits = Get<uint64_t>();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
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
    QFile f(QDir(c.C_MainUseWorkDir).filePath(kBookMarkFile));
    if (f.exists() && !f.remove()) Fail(f, QStringLiteral("しおりファイルを削除できません。"));
    if (!f.open(QIODevice::WriteOnly)) Fail(f, QStringLiteral("しおりファイルを作れません。"));
    Writer w(f);
    const QString version = ProgramIdentity().VersionText.left(255);
    w.Put<uint8_t>(uint8_t(version.size()));
    w.PutText(version);
    // A count beyond the arrays writes only the bookmarks there are.
    const int32_t count = int32_t(std::min<size_t>(
        size_t(std::max(0, c.C_BookMarkCount)),
        std::min({c.C_BookMarkIDs.size(), c.C_BookMarkNames.size(), c.C_BookMarkPoses.size(),
                  c.C_BookMarkAccesses.size(), c.C_BookMarkCreateTimes.size(), c.C_BookMarkAccessTimes.size()})));
    w.Put<int32_t>(count);
    w.Put<int64_t>(c.C_LastCharIndex);
    w.Put<int64_t>(c.C_LastLine);
    w.Put<int64_t>(c.C_LastReturnCharY);
    for (int32_t i = 0; i < count; ++i) {
        // The lengths are 16-bit: longer identities and names are cut at 65,535 code units.
        const QString id = c.C_BookMarkIDs[size_t(i)].left(0xFFFF);
        const QString name = c.C_BookMarkNames[size_t(i)].left(0xFFFF);
        w.Put<uint16_t>(uint16_t(id.size()));
        w.PutText(id);
        w.Put<uint16_t>(uint16_t(name.size()));
        w.PutText(name);
        w.Put<int64_t>(c.C_BookMarkPoses[size_t(i)]);
        w.Put<uint32_t>(c.C_BookMarkAccesses[size_t(i)]);
        w.PutDouble(c.C_BookMarkCreateTimes[size_t(i)]);
        w.PutDouble(c.C_BookMarkAccessTimes[size_t(i)]);
    }
    if (!f.flush()) Fail(f, QStringLiteral("しおりファイルに書き込めません。"));
    f.close();
    if (f.error() != QFileDevice::NoError) Fail(f, QStringLiteral("しおりファイルを閉じられません。"));
}

void LoadBookMarkInfo(TEditors* AEditors) {
    if (!AEditors || !AEditors->CommonDatas()) return;
    TCommonData& c = *AEditors->CommonDatas();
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
    r.Get<int32_t>();
    for (int k = 0; k < 3; ++k) r.Get<int64_t>();
    while (!r.AtEnd()) {
        const QString id = r.GetText(r.Get<uint16_t>());
        const QString name = r.GetText(r.Get<uint16_t>());
        const int64_t pos = r.Get<int64_t>();
        const uint32_t access = r.Get<uint32_t>();
        const double created = r.GetDouble();
        const double accessed = r.GetDouble();
        AddBookMarks(&c, id, name, pos, access, created, accessed);
        ++c.C_BookMarkCount;
    }
}

void TEditorMainForm::SaveBookMarkInfo(TEditors* AEditors) { ::SaveBookMarkInfo(AEditors); }
void TEditorMainForm::LoadBookMarkInfo(TEditors* AEditors) { ::LoadBookMarkInfo(AEditors); }
