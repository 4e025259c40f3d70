#pragma once
#include <QString>
#include <stdexcept>

namespace rix::sys
{

// The platform's conversion error: text that is not a number or date, a value that
// does not fit a mask. The application's exception handler reports it.
class ConversionError : public std::runtime_error
{
public:
    explicit ConversionError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message)
    {
    }
    QString message() const { return message_; }

private:
    QString message_;
};

// An amount the user typed that cannot be read one way only; its message says why, in
// the user's words, and is shown as it stands.
class AmountError : public ConversionError
{
public:
    using ConversionError::ConversionError;
};

} // namespace rix::sys
