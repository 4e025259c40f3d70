#pragma once
// "Omzetstatistiek per artikel " by manufacturer: the articles of Temptab by manufacturer and
// description with the totals of the rows shown; nothing when empty.
#include "clients/layouts/afdosdar2_regels.h"
#include "platform/report/document.h"

#include <QDate>

class TOmzetPerArtikelQuickReport2
{
public:
    explicit TOmzetPerArtikelQuickReport2(rix::db::Database& db) : db_(db) {}

    // periode and boekjaar are the pairs as typed.
    rix::report::PageDocument maak(const rix::clients::layouts::OmzetArtikelTotaal& totaal,
                                   const QString& kop, const QDate& datum,
                                   const rix::clients::layouts::Grenzen& periode,
                                   const rix::clients::layouts::Grenzen& boekjaar);

private:
    rix::db::Database& db_;
};
