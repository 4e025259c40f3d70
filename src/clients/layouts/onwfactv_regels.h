#pragma once
// The variant-7 invoice's postings: Nobrand's rules (home value at the sales rate, the invoice
// currency beside it, the run's exchange difference) with these differences: only Status 2
// posts, revenue on the article's GBRKode ("89999" when it has none), no shipments, the VAT
// classes "H" and "L" exactly, KodeInk and BankInk empty. A line that prints as an article line
// (IsTekst not "T") is booked as well.
#include "clients/layouts/klantrun_regels.h"
#include "clients/layouts/nobrandboeking.h"

namespace rix::clients::layouts
{

class TarvBoeking : public NobrandBoeking
{
public:
    using NobrandBoeking::NobrandBoeking;
    // The revenue account when the article has no GBRKode.
    static QString uitwijkOmzetRekening() { return QStringLiteral("89999"); }
    // A definitive current run without a year or invoice date is refused before it starts:
    // "Geen jaar vermeld" or "Geen factuurdatum vermeld"; empty when it may run.
    static QString weigering(const KlantRunParameters& p);

protected:
    bool boekt(int status) const override { return status == 2; }
    bool artikelregel(const KlantRegel& regel) const override;
    QString omzetRekening(const KlantRegel& regel) const override;
    QString btwKlasse(const KlantRegel& regel) const override;
    bool zendingen() const override { return false; }
    void incasso(rix::invoicing::DoorbDebRij& rij, const KlantOrder& order) const override;
};

} // namespace rix::clients::layouts
