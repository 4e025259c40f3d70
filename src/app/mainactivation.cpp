#include "app/mainactivation.h"

namespace rix::app
{

void MainWindowActivation::otherWindowActivated(bool modal)
{
    // Until the main window was first active, its first activation is still to come.
    if (cameFrom_ != CameFrom::StartUp)
        cameFrom_ = modal ? CameFrom::ModalWindow : CameFrom::ModelessWindow;
}

void MainWindowActivation::activeWindowLost(bool windowClosed)
{
    if (cameFrom_ != CameFrom::StartUp && !windowClosed)
        cameFrom_ = CameFrom::OtherApplication;
}

MainWindowActivation::Result MainWindowActivation::mainWindowActivated(bool bedrijfKeuzeOverslaan)
{
    const bool counts = cameFrom_ == CameFrom::StartUp || cameFrom_ == CameFrom::ModelessWindow;
    // Being active already (a popup menu closing, a second notice) is no new activation.
    cameFrom_ = CameFrom::Nothing;
    return {counts, counts && !bedrijfKeuzeOverslaan};
}

} // namespace rix::app
