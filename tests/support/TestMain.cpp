// The main of every test program: a QApplication on the offscreen platform, a fresh temporary
// MRZA_HOME for each test, and the entry of child roles for multi-process tests.
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace testsupport {
std::map<std::string, ChildRole>& Roles();
}

namespace {

// The test also runs inside its home, so that a file written by a relative name stays in it rather
// than in the folder the test program was started in.
class FreshHome : public ::testing::EmptyTestEventListener {
    std::unique_ptr<QTemporaryDir> dir_;
    QString startDir_;

    void OnTestStart(const ::testing::TestInfo&) override {
        dir_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/mrza-test-XXXXXX"));
        qputenv("MRZA_HOME", QFile::encodeName(dir_->path()));
        startDir_ = QDir::currentPath();
        QDir::setCurrent(dir_->path());
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        QDir::setCurrent(startDir_);
        dir_.reset();
        qunsetenv("MRZA_HOME");
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // A message box no test expected answers with its default button instead of waiting for a click.
    qputenv("MRZA_UNATTENDED", "1");
    QByteArray role = qgetenv("MRZA_CHILD_ROLE");
    if (!role.isEmpty()) {
        QApplication app(argc, argv);
        std::setvbuf(stdout, nullptr, _IONBF, 0);
        auto it = testsupport::Roles().find(role.toStdString());
        if (it == testsupport::Roles().end()) {
            std::fprintf(stderr, "unknown child role %s\n", role.constData());
            return 99;
        }
        return it->second(app.arguments().mid(1));
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshHome);
    return RUN_ALL_TESTS();
}
