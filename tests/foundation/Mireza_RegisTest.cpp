/*
 * Checks the registry layer through the one registry object that AppRegistry returns. RegisOpen
 * creates that object and RegisClose frees it, so a test declares an OpenRegistry first and the
 * calls in between share its current key. The free read and write functions work on that current
 * key, which a test selects with OpenKey before it uses them. Without the object, reads fall back
 * to their defaults and writes are dropped.
 */
#include "Mireza_Regis.h"

#include "Registry.h"

#include <gtest/gtest.h>

namespace {
// Opens the registry object for one test and frees it at the end.
struct OpenRegistry {
    OpenRegistry() { RegisOpen(); }
    ~OpenRegistry() { RegisClose(); }
};
}  // namespace

TEST(Mireza_Regis, WithoutRegistryObjectReadsGiveDefaultsAndWritesDoNothing) {
    ASSERT_EQ(AppRegistry(), nullptr);
    EXPECT_EQ(IntegerRead("A", 7), 7);
    EXPECT_TRUE(BoolRead("A", true));
    EXPECT_EQ(ColorRead("A", 0xFF000005u), 0xFF000005u);
    EXPECT_DOUBLE_EQ(FloatRead("A", 1.5), 1.5);
    QString s = "x";
    StringNameRead("A", "d", s);
    EXPECT_EQ(s, "d");
    ColorWrite("A", 1);
    RegWriteHandle("H", 5);
    // The write above had no object to go to, so the handle 5 is lost and the read gives 0.
    EXPECT_EQ(RegReadHandle("H"), 0u);
}

TEST(Mireza_Regis, KeyPathsAndCurrentKey) {
    OpenRegistry reg;
    EXPECT_EQ(MirezaRegis().DataPath, "\\Software\\mrza32_X\\Data\\");
    EXPECT_EQ(MirezaRegis().ControlsPath, "\\Software\\mrza32_X\\Data\\Controls\\");
    TRegistry* r = AppRegistry();
    // Opening without the create flag fails on a missing key and leaves the current path empty.
    EXPECT_FALSE(r->OpenKey(MirezaRegis().DataPath + "Missing", false));
    EXPECT_EQ(r->CurrentPath(), "");
    ASSERT_TRUE(r->OpenKey(MirezaRegis().DataPath + "Dlg\\", true));
    ASSERT_TRUE(r->OpenKey("PosSize\\Child\\", true));  // below the current key
    // CurrentPath comes without the leading and the closing backslash.
    EXPECT_EQ(r->CurrentPath(), "Software\\mrza32_X\\Data\\Dlg\\PosSize\\Child");
    EXPECT_TRUE(plat::Registry::KeyExists(u"Software\\mrza32_X\\Data\\Dlg\\PosSize\\Child"));
}

TEST(Mireza_Regis, TypedReadsWithDefaultsAndTypeMismatches) {
    OpenRegistry reg;
    TRegistry* r = AppRegistry();
    ASSERT_TRUE(r->OpenKey(MirezaRegis().DataPath + "T", true));
    r->WriteInteger("Int", -3);
    r->WriteBool("Bool", true);
    r->WriteFloat("Float", 0.25);
    r->WriteString("Text", "文字");
    ColorWrite("Color", 0xFF00000Fu);
    RegWriteHandle("Handle", 4294967295u);
    r->WriteString("BadHandle", "x");

    EXPECT_EQ(IntegerRead("Int", 0), -3);
    EXPECT_EQ(IntegerRead("Missing", 42), 42);
    EXPECT_TRUE(BoolRead("Bool", false));
    EXPECT_FALSE(BoolRead("Missing", false));
    EXPECT_DOUBLE_EQ(FloatRead("Float", 0), 0.25);
    EXPECT_EQ(ColorRead("Color", 0), 0xFF00000Fu);
    QString s;
    StringNameRead("Text", "d", s);
    EXPECT_EQ(s, "文字");
    // s still holds the text read before, so this also shows that the default overwrites it.
    StringNameRead("Missing", "d", s);
    EXPECT_EQ(s, "d");
    // The largest unsigned 32-bit number, which a signed 32-bit value could not hold.
    EXPECT_EQ(RegReadHandle("Handle"), 4294967295u);
    // Text that is no number reads as 0 here, while the typed reads below throw on a mismatch.
    EXPECT_EQ(RegReadHandle("BadHandle"), 0u);
    EXPECT_EQ(RegReadHandle("Missing"), 0u);

    // A value of another type than the read expects raises the registry error.
    EXPECT_THROW(IntegerRead("Text", 0), plat::ERegistryException);
    EXPECT_THROW(BoolRead("Float", false), plat::ERegistryException);
    EXPECT_THROW(FloatRead("Int", 0), plat::ERegistryException);
    EXPECT_THROW(StringNameRead("Int", "", s), plat::ERegistryException);
}
