#include "data/journaalteller.h"

#include "platform/db/database.h"

namespace rix::data
{

namespace
{

struct Velden {
    const char* aan;
    const char* teller;
};

Velden veldenVan(JournaalTeller::Soort soort)
{
    return soort == JournaalTeller::Soort::Boeking
               ? Velden{"Autovolgnr", "Laatstevolgnr"}
               : Velden{"AutoFaktnummer", "LaatsteFaktuurnummer"};
}

} // namespace

std::optional<int> JournaalTeller::Voorstel(rix::db::Database& db, int dagboekkode, Soort soort)
{
    const Velden v = veldenVan(soort);
    const QVariant teller =
        db.SelectValue(QStringLiteral("SELECT CASE WHEN %1 <> 0 THEN COALESCE(%2, 0) + 1 "
                                      "ELSE -1 END AS volgende FROM dagbkn WHERE Kode = ?")
                           .arg(QLatin1String(v.aan), QLatin1String(v.teller)),
                       {dagboekkode});
    if (teller.isNull() || teller.toInt() < 0)
        return std::nullopt;
    return teller.toInt();
}

bool JournaalTeller::Verhoog(rix::db::Database& db, int dagboekkode, int n, Soort soort)
{
    const Velden v = veldenVan(soort);
    rix::db::Transaction t(db);
    const int rijen =
        db.Execute(QStringLiteral("UPDATE dagbkn SET %2 = ? WHERE Kode = ? AND %1 <> 0 AND "
                                  "COALESCE(%2, 0) = ?")
                       .arg(QLatin1String(v.aan), QLatin1String(v.teller)),
                   {n, dagboekkode, n - 1});
    t.Commit();
    return rijen > 0;
}

QString JournaalTeller::FoutMelding(const QString& fout)
{
    return QStringLiteral("Er is een fout opgetreden met de melding: \r") + fout;
}

} // namespace rix::data
