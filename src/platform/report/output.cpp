#include "platform/report/output.h"

#include "platform/report/preview.h"
#include "platform/report/printers.h"
#include "platform/sys/paths.h"
#include "platform/ui/messages.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QList>

namespace rix::report
{

namespace
{

// The run's hourglass is lifted while the user chooses a file, and put back afterwards.
class CursorPause
{
public:
    CursorPause()
    {
        while (const QCursor* c = QGuiApplication::overrideCursor()) {
            shapes_.prepend(c->shape());
            QGuiApplication::restoreOverrideCursor();
        }
    }
    ~CursorPause()
    {
        for (Qt::CursorShape shape : shapes_)
            QGuiApplication::setOverrideCursor(QCursor(shape));
    }
    CursorPause(const CursorPause&) = delete;
    CursorPause& operator=(const CursorPause&) = delete;

private:
    QList<Qt::CursorShape> shapes_;
};

QString withPdfExtension(const QString& file)
{
    return file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)
               ? file
               : file + QStringLiteral(".pdf");
}

PrintResult outputToPdf(const PageDocument& doc, const QString& title, QWidget* parent)
{
    QString chosen;
    {
        CursorPause pause;
        QDir().mkpath(rix::sys::Paths::exportFolder());
        const QString caption = (title.isEmpty() ? QStringLiteral("Afdruk") : title) +
                                QStringLiteral(" opslaan als PDF-bestand");
        chosen = rix::ui::getSaveFileName(parent, caption, pdfFileOffered(title),
                                          QStringLiteral("PDF-bestanden (*.pdf)"));
    }
    if (chosen.isEmpty())
        return PrintResult::Cancelled;
    const QString file = withPdfExtension(chosen);
    QDir().mkpath(QFileInfo(file).absolutePath());
    if (!writePdf(doc, file, title)) {
        rix::ui::MessageDlg(QStringLiteral("De afdruk kon niet worden opgeslagen in:\r") + file,
                            rix::ui::MsgType::Error);
        return PrintResult::Failed;
    }
    rix::ui::MessageDlg(QStringLiteral("De afdruk is opgeslagen in:\r") + file,
                        rix::ui::MsgType::Information);
    return PrintResult::Printed;
}

} // namespace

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

QString pdfFileOffered(const QString& title)
{
    QString name = title.trimmed();
    for (QChar& c : name)
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = u'-';
    // A name of dots alone would point at a folder.
    if (name.isEmpty() || name.count(u'.') == name.size())
        name = QStringLiteral("Afdruk");
    const QDir folder(rix::sys::Paths::exportFolder());
    QString file = folder.filePath(name + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(file); ++n)
        file = folder.filePath(name + QStringLiteral(" (%1).pdf").arg(n));
    return file;
}

PrintResult output(const PageDocument& doc, const QString& group, const QString& title,
                   bool toScreen, QWidget* parent, int copies)
{
    if (toScreen) {
        previewDocument(std::make_shared<PageDocument>(doc), printOptionsForGroup(group), title,
                        parent);
        return PrintResult::Printed;
    }
    // Nothing to print counts as printed, on paper and in a file alike.
    if (doc.pages.empty())
        return PrintResult::Printed;
    if (!printsToPdfFile(group)) {
        PrintOptions options = printOptionsForGroup(group);
        options.copies = copies;
        options.title = title;
        const PrintResult result = printDocument(doc, options);
        if (result != PrintResult::NoPrinter) {
            reportPrintResult(result);
            return result;
        }
    }
    return outputToPdf(doc, title, parent);
}

} // namespace rix::report
