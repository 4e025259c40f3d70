#pragma once
// The proof print of a purchase or sales journal period ("Overzicht inkoopboek",
// "Overzicht verkoopboek"): per booking its relation, invoice and amounts, below it the
// lines with their amounts turned to the other side, and the total of the lines.
#include "platform/report/document.h"
#include "processing/verwbasis_regels.h"

class TInkoopVerkoopQuickReport
{
public:
    enum Soort { Inkoop, Verkoop };
    TInkoopVerkoopQuickReport(rix::db::Database& db, Soort soort, QString variantKode);

    // Reads the period's bookings and lines and lays the report out. `bedrijf` is the
    // heading's company line.
    rix::report::PageDocument maak(const rix::processing::Journaalperiode& p,
                                   const QString& bedrijf);

private:
    rix::db::Database& db_;
    Soort soort_;
    QString variantKode_;
};

class TInkoopQuickReport : public TInkoopVerkoopQuickReport
{
public:
    TInkoopQuickReport(rix::db::Database& db, QString variantKode)
        : TInkoopVerkoopQuickReport(db, Inkoop, std::move(variantKode))
    {
    }
};

class TVerkoopQuickReport : public TInkoopVerkoopQuickReport
{
public:
    TVerkoopQuickReport(rix::db::Database& db, QString variantKode)
        : TInkoopVerkoopQuickReport(db, Verkoop, std::move(variantKode))
    {
    }
};
