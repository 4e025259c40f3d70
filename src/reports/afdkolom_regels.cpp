/*
 * Derives the column balance from the trial balance. Each line of SaldibalansRegels gets its
 * amounts copied to a second pair, chosen by SoortVan. KolommenbalansRapport totals the finished
 * lines, lets ResultaatRegel work out the closing line from those totals, and hands lines and
 * layout to BalansRapport, which does the drawing.
 */
#include "reports/afdkolom_regels.h"

using rix::sys::Money;

namespace rix::reports
{

using namespace rix::dialogs;

RekeningSoort SoortVan(const QString& balanswinstverlies)
{
    const QString s = balanswinstverlies.trimmed();
    if (s.compare(QLatin1String("Winst & Verlies"), Qt::CaseInsensitive) == 0)
        return RekeningSoort::WinstEnVerlies;
    if (s.compare(QLatin1String("Balans"), Qt::CaseInsensitive) == 0)
        return RekeningSoort::Balans;
    // Any other text, an empty one included, lands here; such an account keeps its trial balance
    // amounts but counts in neither of the other pairs.
    return RekeningSoort::Geen;
}

QList<BalansRegel> KolommenbalansRegels(const QList<SaldiRekening>& rekeningen)
{
    // One line per account in the same order, so index i below addresses the same account in both
    // lists.
    QList<BalansRegel> regels = SaldibalansRegels(rekeningen);
    for (int i = 0; i < regels.size(); ++i) {
        BalansRegel& regel = regels[i];
        // The added places 2 to 5 start empty, which differs from a zero amount.
        regel.bedragen.resize(6);
        const RekeningSoort soort = SoortVan(rekeningen[i].soort);
        if (soort == RekeningSoort::Geen)
            continue;
        // The pair of its kind repeats the balance as printed.
        const int paar = soort == RekeningSoort::WinstEnVerlies ? 2 : 4;
        // Both places are copied, the empty one too: a credit balance of 250 in place 1 goes to
        // place 3 for profit and loss, and place 2 stays empty.
        regel.bedragen[paar] = regel.bedragen[0];
        regel.bedragen[paar + 1] = regel.bedragen[1];
    }
    return regels;
}

QList<std::optional<Money>> ResultaatRegel(const QList<Money>& generaal)
{
    QList<std::optional<Money>> resultaat(6);
    for (int paar : {2, 4}) {
        // With 800 debit and 1000 credit the difference is -200, so 200 goes to the debit place
        // and both sides reach 1000.
        const Money verschil = generaal.value(paar) - generaal.value(paar + 1);
        if (verschil >= Money())
            resultaat[paar + 1] = verschil;
        else
            resultaat[paar] = -verschil;
    }
    return resultaat;
}

rix::report::PageDocument KolommenbalansRapport(const QList<SaldiRekening>& rekeningen,
                                                const BalansKop& kop)
{
    const QList<BalansRegel> regels = KolommenbalansRegels(rekeningen);
    BalansOpmaak opmaak;
    opmaak.naam = QStringLiteral("KolommenbalansQuickReport");
    opmaak.titel = QStringLiteral("**** Kolommenbalans ****");
    opmaak.paren = {QStringLiteral("Saldibalans"), QStringLiteral("Verlies en winst"),
                    QStringLiteral("Balans")};
    opmaak.journaalKop = {QStringLiteral("Journaal- "), QStringLiteral("posten")};
    opmaak.journaalKolommen = 1;
    // Below 9 points BalansRapport uses its narrow columns, which the seven columns here need.
    opmaak.letter = 7.5;
    opmaak.resultaatTekst = QStringLiteral("Saldo v. en w.");
    opmaak.resultaat = ResultaatRegel(Totalen(regels, 6));
    return BalansRapport(regels, kop, opmaak);
}

} // namespace rix::reports
