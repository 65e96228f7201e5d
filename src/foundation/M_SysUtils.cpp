#include "M_SysUtils.h"

#include "platform/Exceptions.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>

void Error_CreateObject(const QString& UnitName, const QString& RoutineName, const QString& ObjectDescription) {
    throw Exception(UnitName + QStringLiteral(" -> ") + RoutineName + QStringLiteral("\r\n") + ObjectDescription +
                    QStringLiteral("のオブジェクトを生成できませんでした。"));
}

quintptr StrToHandle(const QString& Text) {
    bool ok = false;
    qint64 v = Text.toLongLong(&ok);
    if (!ok) {
        const quint64 u = Text.toULongLong(&ok);
        if (!ok) return 0;
        return static_cast<quintptr>(u);
    }
    return static_cast<quintptr>(v);
}

void HandleToStr(quintptr Handle, QString& S) { S = QString::number(static_cast<quint64>(Handle)); }

void Delay(uint32_t Milliseconds) {
    if (Milliseconds == 0) return;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < static_cast<qint64>(Milliseconds)) {
        if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}

bool KeyDowned_Shift() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
           (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier);
}

bool KeyDowned_Ctrl() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
           (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier);
}

void IncPtr(const void*& P, int64_t N) { P = static_cast<const char*>(P) + N; }

const void* GetIncPtr(const void* P, int64_t N) { return static_cast<const char*>(P) + N; }
