#pragma once
// TQuickReportFactuurNobrand: Nobrand's invoice ("3"), one per order on continuous stationery
// (206.4 x 304.8 mm) whose lower part is a giro slip. Prints from the computed run; the
// stationery carries the captions, the report only fills in.
#include "platform/report/document.h"
#include "platform/sys/money.h"

#include <QDate>
#include <QList>
#include <QString>

namespace rix::clients::layouts
{

struct NobrandRegel {
    QString omschrijving, isTekst, tekst, btwKode;
    double aantal = 0;
    rix::sys::Money valutaPrijs;
    double kortingsPercentage = 0;
};

// A facthfd header as printed, with its lines and the debtor's VAT liability and payment.
struct NobrandKop {
    qint64 nummer = 0;
    int status = 0;
    qint64 factuurNummer = 0; // as stored
    int debnr = 0;
    QDate factuurDatum; // as stored: the printed date
    QString naam, adres, postkode, plaats, landOmsch, btwNummer;
    double btwHoog = 0, btwLaag = 0;
    bool btwPlichtig = false; // Debprs BTW-plichtig "J"
    QString betaalwijze;      // Debprs Betaalwijze
    QList<NobrandRegel> regels;
};

// The amounts the footer prints; for a debtor not liable the VAT and bases are 0.
struct NobrandBedragen {
    rix::sys::Money regels; // every printed line
    rix::sys::Money basisH, basisL, basisN;
    rix::sys::Money btwHoog, btwLaag;
    rix::sys::Money totaal;
    bool btwPlichtig = false;
};

struct NobrandAfdruk {
    NobrandKop kop;
    qint64 nummer = 0; // the printed number; 0 prints none (a concept, Status 0)
};

class NobrandFactuurRegels
{
public:
    // ValutaPrijs x Aantal x (1 - Korting / 100) to the cent.
    static rix::sys::Money totPrijs(const NobrandRegel& regel);
    // An article line: IsTekst, trimmed and in capitals, neither "T" nor "P".
    static bool artikelregel(const NobrandRegel& regel);
    static NobrandBedragen bedragen(const NobrandKop& kop);
    // The slip's whole units (up to the decimal separator, thousands separators kept) and cents.
    static QPair<QString, QString> giroBedrag(const QString& totaalTekst);
};

rix::report::PageDocument TQuickReportFactuurNobrand(const QList<NobrandAfdruk>& facturen);

} // namespace rix::clients::layouts
