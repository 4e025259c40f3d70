/*
 * Sends a document to the preview window, a printer or a PDF file. The overload taking a group
 * looks up that group's print options, then opens the preview or passes on to the overload taking
 * options. That one tries the printer first and turns to saveAsPdf when the options ask for a file
 * or no printer is found.
 */
#include "platform/report/output.h"

#include "platform/report/preview.h"
#include "platform/report/printers.h"
#include "platform/sys/paths.h"
#include "platform/ui/messages.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace rix::report
{

namespace
{

// Asks for the file and writes it; Cancelled when the user chose none.
PrintResult saveAsPdf(const PageDocument& doc, const QString& title, QWidget* parent)
{
    // The save dialog proposes a file in this folder, so it is created first. The result is not
    // checked here, since the folder finally chosen is checked before writing.
    QDir().mkpath(rix::sys::Paths::exportFolder());
    QString file =
        rix::ui::getSaveFileName(parent, QStringLiteral("Opslaan als PDF-bestand"),
                                 pdfProposal(title), QStringLiteral("PDF-bestanden (*.pdf)"));
    if (file.isEmpty())
        return PrintResult::Cancelled;
    // "lijst" becomes "lijst.pdf", while "LIJST.PDF" stays as typed.
    if (!file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        file += QStringLiteral(".pdf");
    const QString folder = QFileInfo(file).absolutePath();
    // mkpath also succeeds for a folder that already exists. When it fails, writePdf is not tried
    // and the same message covers both cases.
    if (!QDir().mkpath(folder) || !writePdf(doc, file, title)) {
        rix::ui::MessageDlg(QStringLiteral("Het PDF-bestand kon niet worden opgeslagen:\r") +
                                QDir::toNativeSeparators(file),
                            rix::ui::MsgType::Error);
        return PrintResult::Failed;
    }
    rix::ui::MessageDlg(QStringLiteral("Het document is opgeslagen als PDF-bestand:\r") +
                            QDir::toNativeSeparators(file),
                        rix::ui::MsgType::Information);
    return PrintResult::Printed;
}

} // namespace

// Printed and Cancelled stay silent. The direct print below does not pass NoPrinter here, because
// that result leads to the PDF question.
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

// A title "Saldo 1/2" gives "Saldo 1_2", followed by the time stamp and the extension.
QString pdfProposal(const QString& title)
{
    QString name = title.trimmed();
    // An apostrophe within a word goes ("mutatie`s" reads "mutaties"); the other characters no
    // file system takes in a name become "_".
    name.remove(u'`').remove(u'\'');
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    for (QChar& c : name)
        if (forbidden.contains(c) || c.unicode() < 32)
            c = u'_';
    // Tested after the removals above, so a title of only spaces or apostrophes also gets the
    // fallback name. A title "//" does not, as it has become "__".
    if (name.isEmpty())
        name = QStringLiteral("Afdruk");
    name += QDateTime::currentDateTime().toString(QStringLiteral(" yyyy-MM-dd HHmmss")) +
            QStringLiteral(".pdf");
    return QDir(rix::sys::Paths::exportFolder()).filePath(name);
}

PrintResult output(const PageDocument& doc, const PrintOptions& options, const QString& title,
                   QWidget* parent)
{
    if (!options.pdfFile) {
        const PrintResult result = printDocument(doc, options);
        // Only NoPrinter falls through to the PDF route. A failed print is reported and returned,
        // without offering a file instead.
        if (result != PrintResult::NoPrinter) {
            reportPrintResult(result);
            return result;
        }
    }
    // Nothing to print is never a question.
    if (doc.pages.empty())
        return PrintResult::Printed;
    return saveAsPdf(doc, title, parent);
}

PrintResult output(const PageDocument& doc, const QString& group, const QString& title,
                   bool toScreen, QWidget* parent)
{
    if (toScreen) {
        // The preview takes shared ownership, so it gets its own copy of the caller's document.
        previewDocument(std::make_shared<PageDocument>(doc), printOptionsForGroup(group), title,
                        parent);
        // Returned whatever the user did in the preview; the answer of previewDocument is not
        // used.
        return PrintResult::Printed;
    }
    return output(doc, printOptionsForGroup(group), title, parent);
}

} // namespace rix::report
