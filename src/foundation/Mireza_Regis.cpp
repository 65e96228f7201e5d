#include "Mireza_Regis.h"

#include "M_SysUtils.h"
#include "ProgramIdentity.h"
#include "Registry.h"

#include <cstring>

using plat::Registry;

namespace {
QString trimSlashes(QString p) {
    while (p.startsWith(u'\\')) p.remove(0, 1);
    while (p.endsWith(u'\\')) p.chop(1);
    return p;
}
[[noreturn]] void invalidType(const QString& name) {
    throw plat::ERegistryException(QStringLiteral("'%1' のデータ型が無効です。").arg(name));
}
}  // namespace

QString TRegistry::resolve(const QString& key) const {
    if (key.startsWith(u'\\') || current_.isEmpty()) return trimSlashes(key);
    const QString rel = trimSlashes(key);
    return rel.isEmpty() ? current_ : current_ + u'\\' + rel;
}

bool TRegistry::OpenKey(const QString& Key, bool CanCreate) {
    const QString path = resolve(Key);
    if (!Registry::KeyExists(path)) {
        if (!CanCreate) return false;
        Registry::CreateKey(path);
    }
    current_ = path;
    return true;
}

void TRegistry::CloseKey() { current_.clear(); }

bool TRegistry::KeyExists(const QString& Key) const { return Registry::KeyExists(resolve(Key)); }

bool TRegistry::ValueExists(const QString& Name) const { return Registry::ValueExists(current_, Name); }

int32_t TRegistry::ReadInteger(const QString& Name) const {
    const auto v = Registry::ReadInteger(current_, Name);
    if (!v) invalidType(Name);
    return *v;
}

bool TRegistry::ReadBool(const QString& Name) const { return ReadInteger(Name) != 0; }

double TRegistry::ReadFloat(const QString& Name) const {
    const auto v = Registry::ReadBinary(current_, Name);
    if (!v || v->size() != qsizetype(sizeof(double))) invalidType(Name);
    double d = 0;
    std::memcpy(&d, v->constData(), sizeof d);  // the platform's form: the double's 8 bytes, little endian
    return d;
}

QString TRegistry::ReadString(const QString& Name) const { return Registry::ReadString(current_, Name).value_or(QString()); }

void TRegistry::WriteInteger(const QString& Name, int32_t Value) { Registry::WriteInteger(current_, Name, Value); }

void TRegistry::WriteBool(const QString& Name, bool Value) { WriteInteger(Name, Value ? 1 : 0); }

void TRegistry::WriteFloat(const QString& Name, double Value) {
    QByteArray bytes(sizeof Value, Qt::Uninitialized);
    std::memcpy(bytes.data(), &Value, sizeof Value);
    Registry::WriteBinary(current_, Name, bytes);
}

void TRegistry::WriteString(const QString& Name, const QString& Value) { Registry::WriteString(current_, Name, Value); }

bool TRegistry::DeleteValue(const QString& Name) { return Registry::DeleteValue(current_, Name); }

QStringList TRegistry::GetValueNames() const { return Registry::ValueNames(current_); }

QStringList TRegistry::GetKeyNames() const { return Registry::SubKeyNames(current_); }

bool TRegistry::DeleteKey(const QString& Key) { return Registry::DeleteTree(resolve(Key)); }

TMirezaRegis& MirezaRegis() {
    static TMirezaRegis regis;
    return regis;
}

TRegistry* AppRegistry() { return MirezaRegis().AppRegistry.get(); }

void RegisOpen() {
    auto& r = MirezaRegis();
    r.AppRegistry = std::make_unique<TRegistry>();
    const QString program = QStringLiteral("\\Software\\") + ProgramIdentity().InternalName;
    r.AppPath = program + QStringLiteral("\\App\\");
    r.DataPath = program + QStringLiteral("\\Data\\");
    r.WorkPath = program + QStringLiteral("\\Work\\");
    r.ControlsPath = r.DataPath + QStringLiteral("Controls\\");
    r.CommonOptionPath = r.DataPath + QStringLiteral("CommonOption\\");
}

void RegisClose() { MirezaRegis().AppRegistry.reset(); }

int32_t IntegerRead(const QString& Name, int32_t Default) {
    TRegistry* reg = AppRegistry();
    return reg && reg->ValueExists(Name) ? reg->ReadInteger(Name) : Default;
}

bool BoolRead(const QString& Name, bool Default) {
    TRegistry* reg = AppRegistry();
    return reg && reg->ValueExists(Name) ? reg->ReadBool(Name) : Default;
}

uint32_t ColorRead(const QString& Name, uint32_t Default) {
    TRegistry* reg = AppRegistry();
    return reg && reg->ValueExists(Name) ? static_cast<uint32_t>(reg->ReadInteger(Name)) : Default;
}

double FloatRead(const QString& Name, double Default) {
    TRegistry* reg = AppRegistry();
    return reg && reg->ValueExists(Name) ? reg->ReadFloat(Name) : Default;
}

void StringNameRead(const QString& Name, const QString& Default, QString& Value) {
    Value = Default;
    TRegistry* reg = AppRegistry();
    if (reg && reg->ValueExists(Name)) Value = reg->ReadString(Name);
}

void ColorWrite(const QString& Name, uint32_t Color) {
    if (TRegistry* reg = AppRegistry()) reg->WriteInteger(Name, static_cast<int32_t>(Color));
}

uint64_t RegReadHandle(const QString& Name) {
    TRegistry* reg = AppRegistry();
    if (!reg || !reg->ValueExists(Name)) return 0;
    return StrToHandle(reg->ReadString(Name));
}

void RegWriteHandle(const QString& Name, uint64_t Handle) {
    QString text;
    HandleToStr(static_cast<quintptr>(Handle), text);
    if (TRegistry* reg = AppRegistry()) reg->WriteString(Name, text);
}
