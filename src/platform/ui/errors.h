#pragma once
// Errors raised by the controls themselves.
#include <QString>
#include <stdexcept>

namespace rix::ui
{

// Typed input does not fit the edit mask of a masked or data-aware edit. The
// application's exception handler reports it as an invalid value for the field.
class EditMaskError : public std::runtime_error
{
public:
    EditMaskError() : std::runtime_error("Invalid input value.  Use escape key to abandon changes")
    {
    }
};

} // namespace rix::ui
