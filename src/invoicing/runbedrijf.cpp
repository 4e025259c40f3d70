/*
 * Turns a company's register row into run settings in two steps: leesRij copies the row into a
 * VeldRij that no longer needs the open table, and neemOver fills the shared fields from that copy
 * and keeps it for runs that read more.
 */
#include "invoicing/runbedrijf.h"

#include "platform/db/field.h"
#include "platform/db/filter.h"
#include "platform/db/table.h"

namespace rix::invoicing
{

VeldRij RunBedrijf::leesRij(rix::db::Database& bedrijven, int bedrijfsNummer)
{
    rix::db::Table t(&bedrijven, QStringLiteral("bdrksn"));
    t.SetFilter(rix::db::F(QStringLiteral("Nummer")) == bedrijfsNummer);
    t.SetFiltered(true);
    t.Open();
    t.First();
    if (t.Eof())
        return {};
    auto namen = QSharedPointer<VeldRij::Namen>::create();
    QList<QVariant> waarden;
    for (int i = 0; i < t.FieldCount(); ++i) {
        const rix::db::Field* f = t.FieldAt(i);
        // A skipped field takes no place in waarden, so the index is the list's size and not i:
        // with A, a calculated B, and C, the value of C sits at 1.
        if (f->Calculated())
            continue;
        namen->insert(f->FieldName(), waarden.size());
        namen->insert(f->FieldName().toLower(), waarden.size());
        waarden << f->Value();
    }
    return VeldRij(namen, std::move(waarden));
}

void RunBedrijf::neemOver(const VeldRij& r)
{
    naam = r.tekst(QStringLiteral("Naam"));
    woonplaats = r.tekst(QStringLiteral("Woonplaats"));
    // Integers in the register; a ledger account is text.
    if (!r.leeg(QStringLiteral("GBNummerBTWHoog")))
        gbBtwHoog = QString::number(r.geheel(QStringLiteral("GBNummerBTWHoog")));
    // An empty register value leaves the account as it was.
    if (!r.leeg(QStringLiteral("GBNummerBTWLaag")))
        gbBtwLaag = QString::number(r.geheel(QStringLiteral("GBNummerBTWLaag")));
    rekeningDebiteur = r.tekst(QStringLiteral("RekeningDebiteur"));
    rekeningKoersVerschil = r.tekst(QStringLiteral("RekeningKoersVerschil"));
    tariefHoog = r.getal(QStringLiteral("BTWHoog"));
    tariefLaag = r.getal(QStringLiteral("BTWLaag"));
    rij = r;
}

} // namespace rix::invoicing
