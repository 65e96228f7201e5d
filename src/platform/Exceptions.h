// The program's one exception hierarchy. Every failure the program reports is an Exception
// (or derived): it carries the Japanese message text the user sees.
#pragma once

#include <QString>
#include <exception>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(QString message) : Message(std::move(message)), utf8_(Message.toStdString()) {}
    const char* what() const noexcept override { return utf8_.c_str(); }
    QString Message;

private:
    std::string utf8_;
};

// A read past the end of the data, or a count that does not fit the file it was read from.
class EReadError : public Exception {
public:
    using Exception::Exception;
};

// A file or folder operation that the system refused; WinError holds the mapped error code.
class EFileError : public Exception {
public:
    EFileError(QString message, int winError) : Exception(std::move(message)), WinError(winError) {}
    int WinError;
};

// A text that does not convert to the number or date asked for.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};
