#pragma once
// The company settings an invoice run needs, gathered over the invoices it is about to make,
// and the one message that names every setting missing among them, before anything is printed.
#include <QString>

namespace rix::invoicing
{

// The company's accounts as the company window ("Financieel") holds them.
struct BedrijfsInstellingen {
    QString rekeningBtwHoog, rekeningBtwLaag, rekeningDebiteuren;
};

class BenodigdeInstellingen
{
public:
    // boeken: a definitive run, which posts and so needs the accounts too.
    explicit BenodigdeInstellingen(bool boeken) : boeken_(boeken) {}

    // An article line of VAT class btwKode ("H", "L"; other classes carry no VAT) on an invoice
    // of a debtor liable to VAT or not, at the rate the invoice would use (0: none filled).
    void regel(bool btwPlichtig, const QString& btwKode, double tarief);
    // An invoice's debtor with its own counter account or without one (the company's then).
    void debiteur(const QString& eigenTegenrekening);

    // Every needed setting the company lacks, labelled as the company window labels it, in one
    // message; empty when nothing is missing.
    QString ontbrekend(const BedrijfsInstellingen& b) const;

private:
    bool boeken_;
    bool hoog_ = false, laag_ = false, debiteuren_ = false;
    bool tariefHoog_ = false, tariefLaag_ = false; // a line without its rate
};

} // namespace rix::invoicing
