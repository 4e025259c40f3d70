#include "invoicing/benodigdeinstellingen.h"

#include <QStringList>

namespace rix::invoicing
{

void BenodigdeInstellingen::regel(bool btwPlichtig, const QString& btwKode, double tarief)
{
    if (!btwPlichtig)
        return;
    const QString klasse = btwKode.trimmed().toUpper();
    if (klasse == QLatin1String("H")) {
        hoog_ = true;
        tariefHoog_ = tariefHoog_ || tarief == 0;
    } else if (klasse == QLatin1String("L")) {
        laag_ = true;
        tariefLaag_ = tariefLaag_ || tarief == 0;
    }
}

void BenodigdeInstellingen::debiteur(const QString& eigenTegenrekening)
{
    if (eigenTegenrekening.trimmed().isEmpty())
        debiteuren_ = true;
}

QString BenodigdeInstellingen::ontbrekend(const BedrijfsInstellingen& b) const
{
    QStringList namen;
    if (tariefHoog_)
        namen << QStringLiteral("BTW hoog");
    if (tariefLaag_)
        namen << QStringLiteral("BTW laag");
    if (boeken_) {
        if (hoog_ && b.rekeningBtwHoog.trimmed().isEmpty())
            namen << QStringLiteral("Grootboeknummer BTW hoog");
        if (laag_ && b.rekeningBtwLaag.trimmed().isEmpty())
            namen << QStringLiteral("Grootboeknummer BTW laag");
        if (debiteuren_ && b.rekeningDebiteuren.trimmed().isEmpty())
            namen << QStringLiteral("Rekening Debiteuren");
    }
    if (namen.isEmpty())
        return {};
    return QStringLiteral("Vul eerst in bij de bedrijfskonstanten, tabblad \"Financieel\":\r") +
           namen.join(u'\r');
}

} // namespace rix::invoicing
