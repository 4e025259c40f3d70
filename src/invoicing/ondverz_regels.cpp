/*
 * Hands out the numbers of delivery addresses and builds the printed list of them, without any
 * screen. Volgende reads the next free number and Bewaar uses it inside a transaction, trying
 * again when the database reports that the key is already there. The list is one joined query fed
 * to a report that groups by debtor, so the sort order of the query and the group field belong
 * together.
 */
#include "invoicing/ondverz_regels.h"

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/report/dbsource.h"
#include "platform/report/report.h"

#include <QRandomGenerator>
#include <QThread>

namespace rix::invoicing
{

// MAX over no rows gives NULL, which counts as 0, so a first address gets 1. With numbers 1, 2 and
// 5 the result is 6: gaps are not filled. Nothing is reserved by this, so two callers can get the
// same number until one has stored it.
int VerzendAdresNummer::Volgende(rix::db::Database& db, int debnr)
{
    const QVariant hoogste =
        db.SelectValue(QStringLiteral("SELECT MAX(VerzendAdresNummer) AS Hoogste FROM verzadr "
                                      "WHERE DebiteurNummer = ?"),
                       {debnr});
    return (hoogste.isNull() ? 0 : hoogste.toInt()) + 1;
}

// Leans on the key of verzadr to notice a clash: the post fails when the number exists, and the
// loop reads the highest number anew. The row stays in insert state between attempts, so only its
// number has to be set again.
int VerzendAdresNummer::Bewaar(rix::db::Table& verzadr)
{
    rix::db::Database& db = *verzadr.GetDatabase();
    const int debnr = verzadr.FieldByName(QStringLiteral("DebiteurNummer"))->AsInteger();
    // Two workstations adding an address for one debtor: the second gets the next number.
    for (int poging = 1;; ++poging) {
        // Each attempt has its own transaction, so the next one starts with a fresh read after the
        // rollback.
        db.StartTransaction();
        try {
            const int nummer = Volgende(db, debnr);
            verzadr.FieldByName(QStringLiteral("VerzendAdresNummer"))->SetAsInteger(nummer);
            verzadr.Post();
            db.Commit();
            return nummer;
        } catch (const rix::db::KeyViolationError&) {
            db.Rollback();
            // The fiftieth clash goes to the caller. Until then the range of the pause grows with
            // the attempts: 1 or 2 ms after the first, 1 to 50 ms after the forty-ninth, since
            // bounded leaves out its upper limit. The random part keeps two stations from retrying
            // in step.
            if (poging >= 50)
                throw;
            // A moment's pause lets the other workstation's number be committed and seen;
            // retrying at once can lose to it every time while it keeps adding.
            QThread::msleep(QRandomGenerator::global()->bounded(1, 2 + poging));
        } catch (...) {
            db.Rollback();
            throw;
        }
    }
}

rix::report::PageDocument verzendAdressenLijst(rix::db::Database& db)
{
    using namespace rix::report;
    // The left join keeps addresses whose debtor is not in Debprs; they are listed with an empty
    // name. The order on DebiteurNummer is needed by the group header below, which would otherwise
    // come back several times for one debtor.
    rix::db::Query q(&db, QStringLiteral("SELECT v.DebiteurNummer AS DebiteurNummer, p.Naam1 AS "
                                         "Naam1, v.VerzendAdresNummer AS VerzendAdresNummer, "
                                         "v.Kontaktpersoon AS Kontaktpersoon, v.Naam AS Naam, "
                                         "v.Adres AS Adres, v.Pc AS Pc, v.Plaats AS Plaats, "
                                         "v.Telefoon AS Telefoon, v.Fax AS Fax, v.EMail AS EMail "
                                         "FROM verzadr v LEFT JOIN Debprs p ON p.DebiteurNummer "
                                         "= v.DebiteurNummer ORDER BY v.DebiteurNummer, "
                                         "v.VerzendAdresNummer"));
    q.Open();
    // The report holds only a pointer to this source, so the source and the query must live until
    // generate has run.
    DataSetSource bron(q);
    Report r(QStringLiteral("TQuickReportVerzAdr"));
    r.page = PageSetup::a4(PageSetup::Landscape);
    r.page.setMargins(10);
    r.data = &bron;
    auto& kop = r.addPageHeader(QStringLiteral("PageHeaderBand1"), 22);
    kop.addLabel(QStringLiteral("TitelLabel"), 0, 0, QStringLiteral("Verzend adres per debiteur"))
        .setBold()
        .setFontSize(12);
    kop.addSystemData(QStringLiteral("BladnrData"), 250, 0, SystemData::PageNumber,
                      QStringLiteral("Bladnr. "));
    const struct {
        const char* naam;
        double links;
        const char* tekst;
    } titels[] = {{"DebiteurLabel", 0, "Debiteur nummer"},
                  {"DebiteurNaamLabel", 24, "Naam"},
                  {"NummerLabel", 24, "Verz. adr. nummer"},
                  {"KontaktLabel", 50, "Kontact persoon"},
                  {"NaamLabel", 90, "Naam"},
                  {"AdresLabel", 130, "Adres"},
                  {"PlaatsLabel", 170, "Pc / Plaats"},
                  {"TelefoonLabel", 210, "Telefoon"},
                  {"FaxLabel", 235, "Fax"},
                  {"EMailLabel", 260, "E-mail"}};
    // Two titles start at 24, the debtor's name and the address number. The number title is
    // therefore set lower, at 18 instead of 13, matching the detail line that comes under the
    // group line. QByteArray makes this a comparison of text, not of pointers.
    for (const auto& t : titels)
        kop.addLabel(QString::fromUtf8(t.naam), t.links,
                     QByteArray(t.naam) == "NummerLabel" ? 18 : 13, QString::fromUtf8(t.tekst))
            .setBold();
    auto& groep =
        r.addGroupHeader(QStringLiteral("DebiteurGroep"), 6, QStringLiteral("DebiteurNummer"));
    groep.addField(QStringLiteral("DebiteurNummer"), 0, 0, 22, QStringLiteral("DebiteurNummer"));
    groep.addField(QStringLiteral("Naam1"), 24, 0, 100, QStringLiteral("Naam1"));
    auto& regel = r.addDetail(QStringLiteral("DetailBand1"), 5);
    // The left positions repeat those of the titles above; move a column in both tables. Pc and
    // Plaats share one title: Pc takes 170 to 182 and Plaats starts at 183.
    const struct {
        const char* veld;
        double links;
        double breedte;
    } velden[] = {{"VerzendAdresNummer", 24, 24},
                  {"Kontaktpersoon", 50, 38},
                  {"Naam", 90, 38},
                  {"Adres", 130, 38},
                  {"Pc", 170, 12},
                  {"Plaats", 183, 26},
                  {"Telefoon", 210, 24},
                  {"Fax", 235, 24},
                  {"EMail", 260, 30}};
    for (const auto& v : velden)
        regel.addField(QString::fromUtf8(v.veld), v.links, 0, v.breedte, QString::fromUtf8(v.veld));
    return r.generate();
}

} // namespace rix::invoicing
