#pragma once
// The invoice register: the invoiced orders per debtor with their net amounts split by VAT
// class and by domestic and foreign debtors, the VAT and the total, in home currency. Every
// subtotal and total adds the amounts as they print (rounded per invoice), so a printed total
// is always the sum of its lines.
#include "platform/report/document.h"
#include "platform/sys/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace rix::db
{
class Database;
}

namespace rix::invoicing
{

struct FactuurRegisterSelectie {
    std::optional<QDate> vanDatum, totDatum; // FactuurDatum
    std::optional<int> vanDebiteur, totDebiteur, vanLand, totLand;
};

// A line of an invoice as the register reads it.
struct RegisterRegel {
    double aantal = 0, valutaPrijs = 0, kortingsPercentage = 0;
    QString btwKode; // "N", "L" or "H"
};

// What the register reads of an invoice header and its debtor.
struct RegisterFactuur {
    double koers = 0, per = 0;       // ValutaVerkoopKoers, ValutaPer (0 read as 1)
    double btwHoog = 0, btwLaag = 0; // the header's rates in percent
    bool btwPlichtig = false;        // the debtor's "BTW-plichtig" is "J"
    int landKodeA = 0;               // the debtor's country
    QList<RegisterRegel> regels;
};

// One invoice's columns, each rounded to two decimals as printed.
struct RegisterBedragen {
    rix::sys::Money nul, laag, hoog, buitenland, btwHoog, btwLaag, totaal;
};

RegisterBedragen registerBedragen(const RegisterFactuur& f);

// "Selektie van " + from date + " tot en met " + to date (dates "dd-mm-yyyy", empty when not
// given).
QString selectieRegel(const FactuurRegisterSelectie& s);

struct RegisterKop {
    QString bedrijf, postkodeWoonplaats;
};

// "Factuur register" (TFakRegQuickReport): invoiced orders (Status 3 or higher) of the
// selection, per debtor, date and number.
rix::report::PageDocument factuurRegister(rix::db::Database& db, const FactuurRegisterSelectie& s,
                                          const RegisterKop& kop);

} // namespace rix::invoicing
