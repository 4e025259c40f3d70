#pragma once

namespace rix::app
{

// When the main window's activation counts. The program reacts to it (variant adjustments
// and the company dialog) after start-up and when the user comes back from a window of the
// program that was not shown modally, such as a report preview; not when a modal dialog
// closes and not when the user switches back from another application.

class MainWindowActivation
{
public:
    // Another window of the program became the active window.
    void otherWindowActivated(bool modal);
    // No window of the program is active any more: the user went to another application,
    // unless the active window just closed (the next one becomes active in a moment).
    void activeWindowLost(bool windowClosed);

    struct Result {
        bool activation;    // run the activation of the main window
        bool companyDialog; // and open the company dialog
    };
    // The main window became the active window.
    Result mainWindowActivated(bool bedrijfKeuzeOverslaan);

private:
    enum class CameFrom { StartUp, Nothing, ModalWindow, ModelessWindow, OtherApplication };
    CameFrom cameFrom_ = CameFrom::StartUp;
};

} // namespace rix::app
