#pragma once
// The balance computation of the trial and the column balance: per account the sums of its
// mutations under the range filter, the balance as printed (to the cent, on its side), and
// totals that add the printed amounts; and the trial balance's page document.
#include "platform/report/document.h"
#include "platform/sys/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace rix::db
{
class Database;
}

namespace rix::dialogs
{
class BereikFilter;
}

namespace rix::reports
{

struct SaldiRekening {
    QString rekening;
    QString omschrijving;   // empty for an account missing from the ledger accounts
    QString soort;          // the account's Balanswinstverlies
    rix::sys::Money debet;  // the mutations of side "D"
    rix::sys::Money credit; // every other side
};

// The accounts with mutations under the filter, in account order, with their sums: one
// grouped query over the mutations.
QList<SaldiRekening> SaldiPerRekening(rix::db::Database& db,
                                      const rix::dialogs::BereikFilter& filter);

// A balance as printed: rounded to cents (half away from zero); zero or more in "Debet",
// below zero negated in "Credit".
struct GedruktSaldo {
    rix::sys::Money debet;
    rix::sys::Money credit;
    bool inDebet = true;
};
GedruktSaldo Afgedrukt(rix::sys::Money saldo);

// Debit and credit totals of printed amounts.
struct Totaal {
    rix::sys::Money debet;
    rix::sys::Money credit;
    void tel(const GedruktSaldo& s)
    {
        debet += s.debet;
        credit += s.credit;
    }
};

// Subgroups are the first two characters of the account number, rubrics the first one.
QString Subgroep(const QString& rekening);
QString Rubriek(const QString& rekening);

// The texts of a balance's page heading.
struct BalansKop {
    QString bedrijf;      // the company line
    QString periodeTekst; // after "Periode :"
    QDate datum;          // after "Datum :"
};

// One account line of a balance: its amount places (Debet and Credit of each column pair);
// an empty place prints nothing.
struct BalansRegel {
    QString rekening;
    QString omschrijving;
    QList<std::optional<rix::sys::Money>> bedragen;
};

// The layout of a balance report: title, the column pairs' heads, the journal columns that
// show only their separator lines, and an optional result line before the general totals.
struct BalansOpmaak {
    QString naam;
    QString titel;
    QStringList paren;        // heads of the pairs, in order (the first is "Saldibalans")
    QStringList journaalKop;  // the journal columns' head, one line or two
    int journaalKolommen = 2; // columns after the first pair that receive no amounts
    double letter = 9;        // font size
    QString resultaatTekst;   // "Saldo v. en w."
    std::optional<QList<std::optional<rix::sys::Money>>> resultaat;
};

// Totals of each amount place over the lines (a subgroup, a rubric, all of them).
QList<rix::sys::Money> Totalen(const QList<BalansRegel>& regels, int plaatsen);

rix::report::PageDocument BalansRapport(const QList<BalansRegel>& regels, const BalansKop& kop,
                                        const BalansOpmaak& opmaak);

// The trial balance: per account its balance in "Debet" or "Credit".
QList<BalansRegel> SaldibalansRegels(const QList<SaldiRekening>& rekeningen);
rix::report::PageDocument SaldibalansRapport(const QList<SaldiRekening>& rekeningen,
                                             const BalansKop& kop);

} // namespace rix::reports
