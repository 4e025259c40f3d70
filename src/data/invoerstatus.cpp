/*
 * Holds the one InvoerStatus, built on first use and shared by reference.
 */
#include "data/invoerstatus.h"

namespace rix::data
{

InvoerStatus& invoerStatus()
{
    static InvoerStatus status;
    return status;
}

} // namespace rix::data
