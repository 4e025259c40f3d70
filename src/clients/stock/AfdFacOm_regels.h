#pragma once
// The wholesaler's collective invoice run (variant "9") on the client run frame: the orders
// marked "Te factureren" (Status 3), one invoice per debtor in FactuurIndex order, line amounts
// to four decimals, a 2 % credit restriction on the goods (none for a cash sale), VAT per rate,
// the transfer and statistics rows through the invoicing writer. A confirmed run gives the
// orders their number, the run's date and Status 4 and moves them into the history, all in the
// frame's one transaction with the counter by compare-and-set.
#include "clients/layouts/layouts.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace rix::clients::stock
{

// Fixed ledger account of the credit restriction.
inline const QString RekeningKredietbeperking = QStringLiteral("83090");

struct OrmvaleFactuur {
    qint64 nummer = 0; // new in a definitive run, else the stored one (0 in a concept)
    int debiteurNummer = 0;
    QList<int> orders; // indices into the run's orders
    // Per order, per line: the line amount to four decimals; none for a text line.
    QList<QList<std::optional<rix::sys::Money>>> bedragen;
    rix::sys::Money basisHoog, basisLaag, goederenOnafgerond; // four decimals
    bool btwPlichtig = true;
    bool contant = false; // the invoice's first order is a cash sale (condition 3)
    // Rounded to cents (B.5): goods, restriction, VAT per rate and the total.
    rix::sys::Money goederen, kredietbeperking, btwHoog, btwLaag, totaal;
    rix::sys::Money btwTotaal() const { return btwHoog + btwLaag; }
    bool incassoTekst = false; // "Het totaalbedrag zal automatisch ..." on the last page
    bool nziOpFactuur = false;
};

class OrmvaleFactuurBerekening
{
public:
    // ValutaPrijs x Aantal x (1 - KortingsPercentage / 100) to four decimals; none for a text
    // line ("T" or "P").
    static std::optional<rix::sys::Money> regelBedrag(const rix::clients::layouts::KlantRij& regel);
    // One invoice per debtor over the orders; numbered from teller + 1 when nummeren.
    static QList<OrmvaleFactuur> Bereken(const QList<rix::clients::layouts::KlantOrder>& orders,
                                         const rix::clients::layouts::KlantBedrijf& bedrijf,
                                         bool nummeren, qint64 teller);
    // Hands one invoice's rows to the writer; a row that cannot be made adds its "FOUT! ..."
    // text to fouten. Revenue per line rounded to cents, the rounding rest on the invoice's last
    // article line so the rows balance; statistics keep four decimals. Home amounts at
    // ValutaKoopKoers / ValutaPer (0 read as 1) of the invoice's first order.
    static void Boek(const OrmvaleFactuur& f,
                     const QList<rix::clients::layouts::KlantOrder>& orders,
                     const rix::clients::layouts::KlantBedrijf& bedrijf,
                     const rix::invoicing::FactuurBoeking& boeking,
                     rix::invoicing::DoorboekRijen& rijen, QStringList& fouten);
    // The address block: "Postbus " + number when the debtor has a PO box, else the order's
    // address; postcode, two blanks and place (the place alone without a postcode).
    static QString adresDeb(const rix::clients::layouts::KlantOrder& o);
    static QString pcPlaatsDeb(const rix::clients::layouts::KlantOrder& o);
};

// The run's variant on the frame; keeps what it computed for the layout.
class OrmvaleKlantRun : public rix::clients::layouts::KlantRunVariant
{
public:
    rix::db::Filter statusSelectie() const override;
    void bereken(rix::clients::layouts::KlantPlan& plan) override;
    rix::report::PageDocument document(const rix::clients::layouts::KlantPlan& plan) override;
    // The invoiced orders go into the history at Status 4, written with their numbers.
    int verwerktStatus() const override { return 4; }
    bool tarievenVanBedrijf() const override { return true; }
    void voortgang(double percentage) override
    {
        if (opVoortgang)
            opVoortgang(percentage);
    }
    const QList<OrmvaleFactuur>& facturen() const { return facturen_; }

    // The history move's progress (the "Update historie" window of the forms).
    std::function<void(double)> opVoortgang;

private:
    QList<OrmvaleFactuur> facturen_;
};

// The client run's values and this run's own.
struct OrmvaleFactuurParameters : rix::clients::layouts::KlantRunParameters {
    std::optional<qint64> order;           // one order only (a cash sale's save)
    std::function<void(double)> voortgang; // the history move's progress, in percent
};

// The run; the invoice numbers it applied (none for a concept, a copy, "&Nee" or a failure,
// which it reports through vragen).
QList<qint64> OrmvaleFactuurRun(rix::db::Database& db, const OrmvaleFactuurParameters& p,
                                const rix::invoicing::RunVragen& vragen);
// The same with the screen's questions and the selected company (the menu's form and the cash
// order; the form's unit, AfdFacOm).
QList<qint64> OrmvaleFactuurRun(rix::db::Database& db, const OrmvaleFactuurParameters& p);

} // namespace rix::clients::stock
