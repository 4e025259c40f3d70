#pragma once
// A test company with the invoicing tables, its ready orders seeded through the helpers.
#include "clients/layouts/klantorder.h"
#include "clients/layouts/layouts.h"
#include "dialogs/screenregistry.h"
#include "invoicing/invoicing.h"
#include "masterdata/masterdata.h"
#include "platform/db/database.h"
#include "platform/db/filter.h"
#include "support/bedrijf.h"
#include "support/proefbedrijf.h"

// The registrations start-up makes (variant "2"'s standard run among them), for one test.
class OpstartRegistraties
{
public:
    OpstartRegistraties() { rix::clients::layouts::registerScreens(schermen_); }
    ~OpstartRegistraties() { rix::invoicing::RegistreerFactuurRun(QStringLiteral("2"), {}); }
    OpstartRegistraties(const OpstartRegistraties&) = delete;
    OpstartRegistraties& operator=(const OpstartRegistraties&) = delete;

private:
    rix::dialogs::ScreenRegistry schermen_;
};

class KlantFactuurTest : public ProefbedrijfTest
{
protected:
    void registreerTabellen() override
    {
        rix::masterdata::registerTables();
        rix::invoicing::registerTables();
        rix::clients::layouts::registerTables();
    }
    // The debtor's invoicing data (AanvDebp), beside the row the seed made.
    void aanvDebp(int debnr, const rix::test::Velden& velden)
    {
        for (auto it = velden.begin(); it != velden.end(); ++it)
            db().Execute(QStringLiteral("UPDATE AanvDebp SET %1 = ? WHERE DebiteurNummer = ?")
                             .arg(rix::db::Database::quoteName(it.key())),
                         {it.value(), debnr});
    }
    QList<rix::clients::layouts::KlantOrder> orders(bool historie = false)
    {
        return rix::clients::layouts::leesKlantOrders(db(), rix::db::F("Status") <= 2, historie);
    }
    static rix::clients::layouts::KlantBedrijf bedrijf()
    {
        rix::clients::layouts::KlantBedrijf b;
        b.tariefHoog = 21;
        b.tariefLaag = 9;
        b.gbBtwHoog = QStringLiteral("1600");
        b.gbBtwLaag = QStringLiteral("1610");
        b.rekeningDebiteur = QStringLiteral("1300");
        b.rekeningKoersVerschil = QStringLiteral("8900");
        b.faktuurTekst1 = QStringLiteral("Levering volgens onze voorwaarden");
        b.faktuurTekst2 = QStringLiteral("Betaling binnen 30 dagen");
        return b;
    }
};

// The overviews and exchanges of variant "2" need nothing more than the same tables.
using KlantTest = KlantFactuurTest;
