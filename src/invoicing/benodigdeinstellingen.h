#pragma once
// The company settings an invoice run needs and lacks, named as the company window ("Financieel")
// labels them, before anything is printed: the VAT rate of a class that occurs on an invoice of a
// debtor liable to VAT, gathered over the invoices, and the text a posting gives for an account
// the company lacks.
#include <QString>

namespace rix::invoicing
{

class BenodigdeInstellingen
{
public:
    // An article line of VAT class btwKode ("H", "L"; other classes carry no VAT) on an invoice
    // of a debtor liable to VAT or not, at the rate the invoice would use (0: none filled).
    void regel(bool btwPlichtig, const QString& btwKode, double tarief);

    // Every rate missing among the lines, in one message; empty when nothing is missing.
    QString ontbrekend() const;

private:
    bool hoog_ = false, laag_ = false; // a line without its rate
};

// What a posting says of an account the company lacks: "Vul "<label>" in bij de
// bedrijfskonstanten, tabblad "Financieel"."
QString instellingOntbreekt(const QString& label);

} // namespace rix::invoicing
