#include "platform/report/output.h"

#include "platform/report/preview.h"
#include "platform/report/printers.h"
#include "platform/ui/messages.h"

namespace rix::report
{

void reportPrintResult(PrintResult result)
{
    switch (result) {
    case PrintResult::NoPrinter:
        rix::ui::MessageDlg(QStringLiteral("Er is geen printer geïnstalleerd."),
                            rix::ui::MsgType::Error);
        break;
    case PrintResult::Failed:
        rix::ui::MessageDlg(QStringLiteral("Afdrukken is mislukt."), rix::ui::MsgType::Error);
        break;
    case PrintResult::Printed:
    case PrintResult::Cancelled:
        break;
    }
}

PrintResult output(const PageDocument& doc, const QString& group, const QString& title,
                   bool toScreen, QWidget* parent)
{
    if (toScreen) {
        previewDocument(std::make_shared<PageDocument>(doc), printOptionsForGroup(group), title,
                        parent);
        return PrintResult::Printed;
    }
    const PrintResult result = printDocument(doc, printOptionsForGroup(group));
    reportPrintResult(result);
    return result;
}

} // namespace rix::report
