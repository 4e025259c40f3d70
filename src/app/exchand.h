#pragma once
// The application-wide exception handler: every error that leaves an event handler ends
// here and becomes a Dutch message box.
#include "data/myerrors.h"

#include <QString>
#include <exception>

class QObject;

class TExceptionHandler
{
public:
    // Sender: the object in whose event handling the error surfaced.
    void HandleException(QObject* Sender, std::exception_ptr E);
    // Registers HandleException as the program's handler (start-up, before any window).
    void install();
};

namespace rix::app
{
// The user holding a lock, from the engine's text: everything after "User:" and the one
// character behind it; without "User:", the text from its sixth character on.
QString UserFromLockMessage(const QString& message);
} // namespace rix::app

extern TExceptionHandler* ExceptionHandler;
