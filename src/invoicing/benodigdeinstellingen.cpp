/*
 * Gathers over the invoice lines which VAT rates are missing and words the messages that ask for
 * them. Calls to regel only set flags and nothing clears them, so use a new object for each run
 * and ask ontbrekend after the last line.
 */
#include "invoicing/benodigdeinstellingen.h"

#include <QStringList>

namespace rix::invoicing
{

namespace
{

const QString tabblad = QStringLiteral("bij de bedrijfskonstanten, tabblad \"Financieel\"");

} // namespace

void BenodigdeInstellingen::regel(bool btwPlichtig, const QString& btwKode, double tarief)
{
    if (!btwPlichtig || tarief != 0)
        return;
    // Spaces and case do not matter: " h" counts as "H".
    const QString klasse = btwKode.trimmed().toUpper();
    if (klasse == QLatin1String("H"))
        hoog_ = true;
    else if (klasse == QLatin1String("L"))
        laag_ = true;
}

QString BenodigdeInstellingen::ontbrekend() const
{
    QStringList namen;
    if (hoog_)
        namen << QStringLiteral("BTW hoog");
    if (laag_)
        namen << QStringLiteral("BTW laag");
    if (namen.isEmpty())
        return {};
    return QStringLiteral("Vul eerst in ") + tabblad + u':' + u'\r' + namen.join(u'\r');
}

QString instellingOntbreekt(const QString& label)
{
    return QStringLiteral("Vul \"%1\" in ").arg(label) + tabblad + u'.';
}

} // namespace rix::invoicing
