#pragma once
// The collective invoice of Tarvelo and Calvora: all ready orders of one debtor on one invoice.
// Computes each invoice's amounts and hands its postings to the invoicing writer (DoorboekRijen):
// revenue per article, statistics per line, VAT and debtor rows per invoice. Amounts in the
// invoice currency are booked at home value (ValutaKoopKoers / ValutaPer); the foreign amounts
// stay beside them.
#include "clients/layouts/klantorder.h"
#include "invoicing/invoicing.h"

#include <QStringList>
#include <optional>

namespace rix::clients::layouts
{

struct CollectieveFactuur {
    qint64 nummer = 0; // new in a definitive run, else the stored one
    int debiteurNummer = 0;
    QList<int> orders; // indices into the run's orders
    // Per order, per line: the amount to four decimals and rounded to cents; none for a text line.
    QList<QList<std::optional<rix::sys::Money>>> onafgerond, bedragen;
    rix::sys::Money basisHoog, basisLaag, basisNul, goederen, emballage;
    double aantal = 0;      // "Totaal colli"
    double spaarpunten = 0; // SpaarPunten x Aantal
    bool btwPlichtig = true;
    rix::sys::Money btwHoog, btwLaag, btwTotaal, totaal; // invoice currency, rounded
    // Goods, emballage and the VAT at the rates unrounded, whether liable or not: the
    // direct-debit test.
    rix::sys::Money incassoToets;
    bool incasso = false, nziOpFactuur = false;
    QList<QPair<QString, rix::sys::Money>> nziLijst; // per NZI description its goods
};

class CollectieveBoeking
{
public:
    // ValutaPrijs x Aantal x (1 - KortingsPercentage / 100) to four decimals, half away from
    // zero; none for a text line or a line without price or quantity.
    static std::optional<rix::sys::Money> regelBedrag(const KlantRij& regel);
    // One invoice per debtor over the orders (in FactuurIndex order, so a debtor's orders are
    // together); numbers from laatsteNummer + 1 when numbering, else the stored ones.
    static QList<CollectieveFactuur> Bereken(const QList<KlantOrder>& orders,
                                             const KlantBedrijf& bedrijf, bool nummeren,
                                             qint64 laatsteNummer);
    // Hands the invoice's rows to the writer; a row that cannot be made adds its "FOUT! ..."
    // text to fouten and is left out. Only lines of orders at Status 2 post.
    static void Boek(const CollectieveFactuur& f, const QList<KlantOrder>& orders,
                     const KlantBedrijf& bedrijf, const rix::invoicing::FactuurBoeking& boeking,
                     rix::invoicing::DoorboekRijen& rijen, QStringList& fouten);
    // "postcode place" (the place alone without a postcode) of the invoice or delivery address.
    static QString postkodePlaats(const KlantRij& kop, bool aflever = false);
    // The writer's settings for these rows: OSDEBAR.Aantal exact.
    static rix::invoicing::DoorboekRijen::Instellingen instellingen();
};

} // namespace rix::clients::layouts
