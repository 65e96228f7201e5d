#include "M_WinUtils.h"

#include "FileAttributes.h"
#include "Launcher.h"
#include "M_DateTimes.h"
#include "M_Files.h"
#include "Volumes.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <map>

struct TFindState {
    QString Dir;
    QStringList Names;
    qsizetype Next = 0;
};

namespace {

// The program's own cursors by number, registered at start-up.
std::map<int, QCursor>& RegisteredCursors() {
    static std::map<int, QCursor> cursors;
    return cursors;
}

Qt::CursorShape cursorShape(int cursor) {
    switch (cursor) {
    case crNone:
        return Qt::BlankCursor;
    case crCross:
        return Qt::CrossCursor;
    case crIBeam:
        return Qt::IBeamCursor;
    case crSizeNESW:
        return Qt::SizeBDiagCursor;
    case crSizeNS:
        return Qt::SizeVerCursor;
    case crSizeNWSE:
        return Qt::SizeFDiagCursor;
    case crSizeWE:
        return Qt::SizeHorCursor;
    case crUpArrow:
        return Qt::UpArrowCursor;
    case crHourGlass:
    case crSQLWait:
        return Qt::WaitCursor;
    case crDrag:
    case crMultiDrag:
        return Qt::DragCopyCursor;
    case crNoDrop:
    case crNo:
        return Qt::ForbiddenCursor;
    case crHSplit:
        return Qt::SplitHCursor;
    case crVSplit:
        return Qt::SplitVCursor;
    case crAppStart:
        return Qt::BusyCursor;
    case crHelp:
        return Qt::WhatsThisCursor;
    case crHandPoint:
        return Qt::PointingHandCursor;
    case crSizeAll:
        return Qt::SizeAllCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// Fills Rec from the state's next entry; false when the listing is used up.
bool takeNext(TFindRec& Rec) {
    TFindState* s = Rec.FindHandle.get();
    if (!s || s->Next >= s->Names.size()) return false;
    Rec.Name = s->Names[s->Next++];
    const QString path = s->Dir + Rec.Name;
    QFileInfo fi(path);
    Rec.FindData.FileAttributes = plat::GetFileAttributes(path);
    if (Rec.FindData.FileAttributes == plat::INVALID_FILE_ATTRIBUTES) Rec.FindData.FileAttributes = 0;
    Rec.FindData.FileSize = fi.isDir() ? 0 : fi.size();
    Rec.FindData.LastWriteTime = DateTimeFromQDateTime(fi.lastModified());
    return true;
}

} // namespace

void DotHLine(QPainter& DC, int X1, int X2, int Y, int Step, const QColor& Color) {
    if (Step < 1) Step = 1;
    DC.save();
    DC.setPen(Color);
    for (int x = X1; x <= X2; x += Step)
        DC.drawPoint(x, Y);
    DC.restore();
}

void DotVLine(QPainter& DC, int X, int Y1, int Y2, int Step, const QColor& Color) {
    if (Step < 1) Step = 1;
    DC.save();
    DC.setPen(Color);
    for (int y = Y1; y <= Y2; y += Step)
        DC.drawPoint(X, y);
    DC.restore();
}

bool FindFirst(const QString& Path, TFindRec& Rec) {
    FindClose(Rec);
    const qsizetype slash = Path.lastIndexOf(u'/');
    auto state = std::make_shared<TFindState>();
    state->Dir = slash < 0 ? QString() : Path.left(slash + 1);
    const QString mask = Path.mid(slash + 1);
    if (mask.isEmpty()) return false;
    const QString dir = state->Dir.isEmpty() ? QStringLiteral(".") : state->Dir;
    if (!QFileInfo(dir).isDir()) return false;
    QStringList names = {QStringLiteral("."), QStringLiteral("..")};
    QDir::Filters filters = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    names += QDir(dir).entryList(filters, QDir::Name);
    for (const QString& name : names)
        if (MatchesMask(name, mask)) state->Names.append(name);
    Rec.FindHandle = state;
    if (takeNext(Rec)) return true;
    FindClose(Rec);
    return false;
}

bool FindNext(TFindRec& Rec) {
    return takeNext(Rec);
}

void FindClose(TFindRec& Rec) {
    Rec.FindHandle.reset();
}

void RegisterCursor(int Id, const QCursor& Cursor) {
    RegisteredCursors()[Id] = Cursor;
}

QCursor CursorOf(int Cursor) {
    const auto& own = RegisteredCursors();
    const auto it = own.find(Cursor);
    return it != own.end() ? it->second : QCursor(cursorShape(Cursor));
}

void SetCursor(QWidget* Control, int Cursor) {
    if (Control) Control->setCursor(CursorOf(Cursor));
}

void ShowCursor(QWidget* Control, int Cursor) {
    // A hidden pointer is a blank override cursor here: remove every one of them.
    while (QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::BlankCursor)
        QGuiApplication::restoreOverrideCursor();
    if (!Control) return;
    const QCursor wanted = CursorOf(Cursor);
    if (Control->cursor().shape() != wanted.shape() || wanted.shape() == Qt::BitmapCursor)
        Control->setCursor(wanted);
}

bool IsCD_Drive(const QString& Path) {
    if (Path.isEmpty()) return false;
    const plat::DriveKind kind = plat::DriveKindOf(Path);
    return kind == plat::DriveKind::Removable || kind == plat::DriveKind::Remote ||
           kind == plat::DriveKind::CDRom;
}

bool WinExecEx(const QString& CommandLine) {
    // Taken apart as a command line is (quotes group blanks); nothing is handed to a shell.
    QStringList args = QProcess::splitCommand(CommandLine);
    if (args.isEmpty()) return false;
    const QString program = args.takeFirst();
    return plat::StartProgram(program, args);
}

int GetWinCapBarHeight() {
    const QStyle* style = QApplication::style();
    return 2 * (style ? style->pixelMetric(QStyle::PM_TitleBarHeight) : 0);
}
