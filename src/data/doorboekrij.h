#pragma once
// The rows an invoice run leaves for the posting into the books: DoorbDeb (an invoice for the
// debtor's open items) and DoorbGbr (an amount on a ledger account). Invoicing writes them,
// processing prints and posts them, both through these records and their column lists.
#include "platform/sys/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace rix::data
{

struct DoorbDebRij {
    qint64 rijId = 0; // the stored row, as read (not written)
    qint64 faktnr = 0;
    int debnr = 0;
    QDate faktDatum;
    int periode = 0;
    int jaar = 0;
    QString naam, adres, postkode, woonplaats;
    rix::sys::Money bedrExclBtw, btwL, btwH, bedrInclBtw, bedrVreemdeVal;
    int valutaKode = 0;
    double koers = 0;
    double koersPer = 0;
    QString tegenRekening;
    QString kodeInk, bankInk, omschrijving;
    // The currency fields a row holds empty (one not written by a run) stay empty.
    enum Leeg : quint8 { GeenValutaKode = 1, GeenKoers = 2, GeenKoersPer = 4 };
    quint8 leeg = 0;

    rix::sys::Money SomBtwHL() const { return btwL + btwH; }
    bool operator==(const DoorbDebRij&) const = default;

    // The stored columns, and a row's values in their order.
    static const QStringList& kolommen();
    QVariantList waarden() const;
};

struct DoorbGbrRij {
    qint64 rijId = 0;
    QString rekeningnummer;
    QDate faktdatum;
    // empty when stored empty (a row not written by a run)
    std::optional<int> periode, boekjaar;
    int volgnr = 0;
    QString omschrijving;
    std::optional<int> dagboekkode;
    QString dagboekSoort;
    rix::sys::Money bedrag;
    int valutakode = 0;
    double valutakoers = 0;
    double valutaPer = 0;
    rix::sys::Money bedragV;
    QString type;                 // "D" debit, anything else credit
    std::optional<double> aantal; // only runs that count quantities keep one

    bool operator==(const DoorbGbrRij&) const = default;

    static const QStringList& kolommen();
    QVariantList waarden() const;
};

} // namespace rix::data
