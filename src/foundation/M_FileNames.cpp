/*
 * Takes paths apart by searching for separators and dots, and puts the pieces together again as
 * display names. Two private helpers find the start of the file-name part and the dot of its
 * extension; extension, removal and number functions build on them. DivideFolderName and
 * ShortenName supply the folder list and the cuts from which GetShortenFileName composes a
 * caption. No state is kept between calls, and output parameters are overwritten, except the list
 * of DivideFolderName, which is appended to.
 */
#include "M_FileNames.h"

#include "Places.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Index of the first character of the file-name part (after the last "/").
qsizetype nameStart(QStringView name) {
    // Without a "/" lastIndexOf gives -1, so the sum is 0 and the whole name counts as the
    // file-name part.
    return name.lastIndexOf(u'/') + 1;
}

// Index of the extension's dot in the file-name part, -1 when there is none.
qsizetype extDot(QStringView name) {
    qsizetype dot = name.lastIndexOf(u'.');
    // A dot before the last "/" belongs to a folder: in "/a.b/c" the dot is at 2 and the name
    // starts at 5, so the answer is -1. A leading dot does count, so ".profile" is all extension.
    return dot >= nameStart(name) ? dot : -1;
}

bool isLeadSurrogate(QChar c) {
    return c.isHighSurrogate();
}
bool isTrailSurrogate(QChar c) {
    return c.isLowSurrogate();
}

} // namespace

QString GetExecFileName() {
    QString path = QCoreApplication::applicationFilePath();
    // Qt returns an empty path while no application object exists; the link in /proc then gives
    // the running program.
    if (path.isEmpty()) path = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return path;
}

QString GetFileNameExt(QStringView Name) {
    qsizetype dot = Name.lastIndexOf(u'.');
    if (dot < 0) return {};
    return Name.mid(dot + 1).toString();
}

QString ExtractFileNameExt(QStringView Name, bool WithDot, uint8_t CaseMode) {
    qsizetype dot = extDot(Name);
    if (dot < 0) return {};
    QString ext = Name.mid(dot).toString();
    // A name ending in its dot, such as "a.", keeps the "." even without WithDot, because only an
    // extension longer than the dot is stripped.
    if (!WithDot && ext.size() > 1) ext.remove(0, 1);
    if (CaseMode == 1) return ext.toLower();
    if (CaseMode == 2) return ext.toUpper();
    return ext;
}

QString RemoveFileExt(QStringView Name) {
    qsizetype dot = extDot(Name);
    return (dot < 0 ? Name : Name.left(dot)).toString();
}

QString DeleteFileNameExt(QStringView Name) {
    return RemoveFileExt(Name);
}

QString GetMsg_Dir_FileName(QStringView FileName) {
    qsizetype start = nameStart(FileName);
    if (start == 0) return FileName.toString();
    return FileName.left(start).toString() + QStringLiteral("\r\n") + FileName.mid(start).toString();
}

bool IsRightFileName(QStringView Name) {
    QStringView part = Name.mid(nameStart(Name));
    for (QChar c : part) {
        switch (c.unicode()) {
        case u'*':
        case u'/':
        case u'<':
        case u'>':
        case u'?':
        case u'\\':
        case u'|':
            return false;
        default:
            break;
        }
    }
    return true;
}

QString GetChangeFileName(QStringView Name) {
    QString s = Name.toString();
    // GetOriginalFileName turns this back, but exactly only for a name that held no "*" before.
    s.replace(u'@', u'*');
    return s;
}

QString GetOriginalFileName(QStringView Name) {
    QString s = Name.toString();
    s.replace(u'*', u'@');
    return s;
}

int32_t GetFileNameNumber(QStringView Name) {
    QString base = RemoveFileExt(Name.mid(nameStart(Name)));
    qsizetype i = base.size();
    while (i > 0 && base[i - 1] >= u'0' && base[i - 1] <= u'9')
        --i;
    // Three cases give -1: no digits at the end, nothing before the digits, or something other
    // than "#" before them. For "Doc#12.txt" the base is "Doc#12", i stops at 4, base[3] is "#"
    // and the result is 12.
    if (i == base.size() || i == 0 || base[i - 1] != u'#') return -1;
    bool ok = false;
    int32_t n = QStringView(base).mid(i).toInt(&ok);
    // A run of digits too large for 32 bits fails the conversion and also gives -1.
    return ok ? n : -1;
}

QString GetParentDir(QStringView Dir) {
    // The root stands where the drive stood: it is its own parent.
    for (qsizetype i = Dir.size() - 1; i >= 0; --i) {
        // A "/" in last place is skipped as a mere terminator: "/a/b/" and "/a/b" both give "/a".
        // For "/a" the match is at 0, where left(0) would be empty, so the root is returned
        // explicitly.
        if (Dir[i] == u'/' && i != Dir.size() - 1)
            return i == 0 ? QStringLiteral("/") : Dir.left(i).toString();
    }
    if (Dir.startsWith(u'/')) return QStringLiteral("/");
    return {};
}

QString GetLastDirName(QStringView Dir) {
    for (qsizetype i = Dir.size() - 1; i >= 0; --i) {
        if (Dir[i] == u'/' && i != Dir.size() - 1) return Dir.mid(i + 1).toString();
    }
    if (Dir.startsWith(u'/')) return Dir.toString(); // the root, as a drive gave itself
    return {};
}

QString GetUpperDir(const QString& Dir) {
    QString d = Dir;
    while (!d.isEmpty() && !QFileInfo(d).isDir()) {
        QString parent = GetParentDir(d);
        // The root is its own parent, so without this break the loop would never end if the root
        // were not reported as a folder. A relative name ends the loop by becoming empty.
        if (parent == d) break;
        d = parent;
    }
    return !d.isEmpty() && QFileInfo(d).isDir() ? d : QString();
}

void DivideFolderName(QStringList& List, QStringView Dir) {
    if (Dir.isEmpty()) return;
    if (Dir.startsWith(u'/')) List.append(QStringLiteral("/"));
    // Skipping empty parts drops doubled and trailing separators: "/home//ann/" becomes "/",
    // "home", "ann".
    for (QStringView piece : Dir.split(u'/', Qt::SkipEmptyParts))
        List.append(piece.toString());
}

void GetWindowFolderPath(int CSIDL, QString& Path) {
    switch (CSIDL) {
    case CSIDL_DESKTOP:
        if (!plat::RelocatedHome().isEmpty())
            Path = plat::HomeDir() + QStringLiteral("/Desktop");
        else
            Path = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        break;
    case CSIDL_PERSONAL:
    case CSIDL_APPDATA:
        Path = plat::UserDataDir();
        break;
    case CSIDL_PROFILE:
        Path = plat::HomeDir();
        break;
    case CSIDL_WINDOWS:
        Path = QStringLiteral("/");
        break;
    default:
        Path.clear();
        break;
    }
}

QChar GetWindowsDrive() {
    QString path;
    GetWindowFolderPath(CSIDL_WINDOWS, path);
    return path.isEmpty() ? QChar() : path[0];
}

void GetInfofromLinkFile(const QString& FileName, TLinkFileInfo& Info) {
    Info = TLinkFileInfo();
    Info.Filename = FileName;
    // Without a "/" the index is -1; raising it to 0 makes WorkDir empty, whereas left(-1) would
    // return the whole name.
    Info.WorkDir = FileName.left(qMax<qsizetype>(0, FileName.lastIndexOf(u'/')));
    QFileInfo fi(FileName);
    // From here on Info already describes FileName itself, so each early return leaves a usable
    // result.
    if (!fi.isSymLink()) return;
    // A link whose target is missing resolves as far as it can: to the text it holds.
    QString target = fi.canonicalFilePath();
    if (target.isEmpty()) target = fi.symLinkTarget();
    if (target.isEmpty()) return;
    Info.Filename = target;
    Info.WorkDir = QFileInfo(target).absolutePath();
}

void FileName_CheckLink(const QString& FileName, QString& Target) {
    TLinkFileInfo info;
    GetInfofromLinkFile(FileName, info);
    Target = info.Filename;
}

QString URLToPath(QStringView URL) {
    if (URL.isEmpty()) return {};
    // "file://" goes; what stays is the absolute path of this platform.
    QString result = URL.mid(7).toString();
    result.replace(QStringLiteral("%20"), QStringLiteral(" "));
    qsizetype p = result.indexOf(QStringLiteral(".html"));
    if (p >= 0) {
        result.truncate(p + 5);
    } else if ((p = result.indexOf(QStringLiteral(".htm"))) >= 0) {
        result.truncate(p + 4);
    }
    return result;
}

// MaxLen decides whether to cut and how long the head is; ".." and the tail come on top. With
// MaxLen 6, "abcdefghij" gives "abcd..ij", 8 characters.
QString ShortenName(QStringView Name, int32_t MaxLen) {
    if (Name.size() <= MaxLen) return Name.toString();
    qsizetype tailLen = 2;
    // If the second to last unit is the back half of a surrogate pair, a tail of two would split
    // that character, so it takes three.
    if (Name.size() >= 2 && isTrailSurrogate(Name[Name.size() - 2])) tailLen = 3;
    qsizetype headLen = qMax<qsizetype>(0, MaxLen - 2);
    // Likewise a head ending in the front half of a pair gives up that unit.
    if (headLen > 0 && headLen <= Name.size() && isLeadSurrogate(Name[headLen - 1]))
        headLen = qMax<qsizetype>(0, MaxLen - 3);
    return Name.left(headLen).toString() + QStringLiteral("..") + Name.right(tailLen).toString();
}

namespace {
// Joins a folder piece to a path; the root "/" (standing where the drive stood) gets no second "/".
void appendPiece(QString& path, const QString& piece) {
    if (!path.endsWith(u'/')) path += u'/';
    path += piece;
}
} // namespace

// Picks the name form first, then the folder form, and last adds the marks around the result.
// wnFullPath overrides the choice of single folders, and wnRevPath overrides wnRevFilePath.
void GetShortenFileName(const QString& FileName, TWindowNames Names, int32_t Number,
                        int32_t ShortFolderNameLen, int32_t ShortFileNameLen, const QString& NumberForwardStr,
                        const QString& NumberBackwardStr, const QString& ReadOnlyForwardStr,
                        const QString& ReadOnlyBackwardStr, QString& Result) {
    qsizetype start = nameStart(FileName);
    QString dir = FileName.left(start);
    QString fileName = FileName.mid(start);
    QString name = RemoveFileExt(fileName);
    QString ext = ExtractFileNameExt(fileName, true);

    // Shortening comes before the extension is added, so the extension is never cut.
    if (Names.Contains(wnShortFileName)) name = ShortenName(name, ShortFileNameLen);
    if (Names.Contains(wnExt)) name += ext;

    const bool fullPath = Names.Contains(wnFullPath);
    QStringList list;
    bool haveList = false;
    if ((fullPath &&
         (Names.Contains(wnRevPath) || Names.Contains(wnRevFilePath) || Names.Contains(wnShortFolderName))) ||
        (!fullPath &&
         (Names.Contains(wnDrive) || Names.Contains(wnTopFolder) || Names.Contains(wnLastFolder)))) {
        haveList = true;
        DivideFolderName(list, dir);
        if (Names.Contains(wnShortFolderName))
            for (QString& c : list)
                c = ShortenName(c, ShortFolderNameLen);
    }
    const qsizetype n = list.size();

    if (fullPath) {
        // With no list needed, or no folder in FileName, dir is used exactly as it was given.
        if (!haveList || n == 0) {
            Result = dir + name;
        } else if (Names.Contains(wnRevPath)) {
            Result = name;
            for (qsizetype i = n - 1; i >= 0; --i)
                Result += u'<' + list[i];
        } else {
            QString p = list[0];
            for (qsizetype i = 1; i < n; ++i)
                appendPiece(p, list[i]);
            if (Names.Contains(wnRevFilePath)) {
                // An empty piece only makes sure that the path ends in one "/".
                appendPiece(p, QString());
                Result = name + u'<' + p;
            } else {
                appendPiece(p, name);
                Result = p;
            }
        }
    } else if (!haveList || n == 0) {
        Result = name;
    } else if (Names.Contains(wnRevPath)) {
        Result = name;
        if (Names.Contains(wnLastFolder)) Result += u'<' + list[n - 1];
        // The ".." stands for folders left out. With drive, top and last folder chosen,
        // "/home/ann/docs/a.txt" has n = 4 and gives "a.txt<docs<..<home</".
        if (n > 2 && !Result.isEmpty()) Result += QStringLiteral("<..");
        if (n > 1 && Names.Contains(wnTopFolder)) Result += u'<' + list[1];
        if (n > 2 && Names.Contains(wnDrive)) Result += u'<' + list[0];
        if (Result.endsWith(QStringLiteral(".."))) Result.chop(2);
    } else {
        Result = Names.Contains(wnDrive) ? list[0] : QString();
        if (Names.Contains(wnTopFolder) && n > 1) appendPiece(Result, list[1]);
        // The same path reads "/home/../docs/a.txt" here. An empty Result gets no "..", so a last
        // folder alone gives "/docs/a.txt".
        if (n > 2 && !Result.isEmpty()) appendPiece(Result, QStringLiteral(".."));
        if (Names.Contains(wnLastFolder)) appendPiece(Result, list[n - 1]);
        appendPiece(Result, QString());
        if (Names.Contains(wnRevFilePath))
            Result = name + u'<' + Result;
        else
            Result += name;
    }

    if (Names.Contains(wnReadOnly) && Names.Contains(wnReadOnlyMark))
        Result = ReadOnlyForwardStr + Result + ReadOnlyBackwardStr;
    // Added after the read-only marks, so the number stays outside them, at the very front.
    if (Names.Contains(wnNumber))
        Result = NumberForwardStr + QString::number(Number) + NumberBackwardStr + Result;
}
