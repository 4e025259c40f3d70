#pragma once
// TQuickReportFactuurTarv: the variant-7 invoice, one per order on plain A4 with a fixed layout
// ("Rekening voor", transport lines, totals in the order's currency). Prints from the computed
// run; the total printed is the subtotal plus the printed VAT, as booked.
#include "platform/report/document.h"
#include "platform/sys/money.h"

#include <QDate>
#include <QList>
#include <QString>

namespace rix::clients::layouts
{

struct TarvRegel {
    QString omschrijving, isTekst, tekst, btwKode;
    double aantal = 0;
    rix::sys::Money valutaPrijs;
    double kortingsPercentage = 0;
};

struct TarvKop {
    qint64 nummer = 0;
    qint64 factuurNummer = 0; // printed only in a definitive run
    int debnr = 0;
    QString naam, naam2, adres, postkode, plaats, landOmsch, btwNummer;
    bool btwPlichtig = false; // Debprs BTW-plichtig "J"
    QString valutaAfkorting;
    double btwHoog = 0, btwLaag = 0;
    QList<TarvRegel> regels;
};

// The totals band: VAT per exact class "H"/"L" rounded each; total = subtotal + that VAT
// (BedrVreemdeVal). A debtor not liable: no VAT, total = subtotal.
struct TarvBedragen {
    rix::sys::Money goederen, basisH, basisL, btwHoog, btwLaag, totaal;
};

class TarvFactuurRegels
{
public:
    static rix::sys::Money totPrijs(const TarvRegel& regel);
    static bool tekstregel(const TarvRegel& regel);
    static TarvBedragen bedragen(const TarvKop& kop);
    // "Utrecht, 15  juni  2026"
    static QString datumPlaats(const QString& woonplaats, const QDate& vandaag);
};

struct TarvAfdruk {
    QList<TarvKop> facturen;
    bool definitief = false;
    QString woonplaats; // the company's
    QDate vandaag;
};

rix::report::PageDocument TQuickReportFactuurTarv(const TarvAfdruk& afdruk);

} // namespace rix::clients::layouts
