/*
 * Two search windows over the discounts agreed with a debtor, one per article and one per article
 * group. Each has its own joined query, while the shared base adds two search boxes and turns
 * their text into one filter on the debtor's search fields. On a choice, Teruggeven combines the
 * debtor number with the article or group code of the current row and moves the matching table of
 * the data module to that pair. The result therefore is the position of that table, which must
 * already be open.
 */
#include "invoicing/zknkrt.h"

#include "data/hoofddm.h"
#include "platform/db/dataset.h"
#include "platform/db/errors.h"
#include "platform/db/filter.h"
#include "platform/db/table.h"
#include "platform/ui/messages.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

// Both start as null and the constructors below leave them alone, so making a form does not set
// its pointer.
TZoekenKortingPerKlantPerArtikelForm* ZoekenKortingPerKlantPerArtikelForm = nullptr;
TZoekenKortingPerKlantPerArtikelgroepForm* ZoekenKortingPerKlantPerArtikelgroepForm = nullptr;

namespace
{
using rix::ui::Column;

// The agreements are joined to their debtor before the article (CROSS JOIN keeps SQLite to
// that order): the narrowing on the debtor's search fields then drops a row before its
// article is looked up.
rix::dialogs::ZoekStamInstelling artikelInstelling()
{
    rix::dialogs::ZoekStamInstelling i;
    i.Caption = QStringLiteral("Zoeken Kortingen per klant/artikel");
    // The names after AS are used elsewhere: the columns, the filter on Zoekveld1 and Zoekveld2,
    // and the ArtikelKode read in Teruggeven. An agreement whose debtor or article does not exist
    // drops out of the list, as both joins need a match.
    i.Sql = QStringLiteral(
        "SELECT debkrtar.DebiteurNummer AS DebiteurNummer, Debprs.Naam1 AS naam, "
        "Debprs.Woonplaats AS Woonplaats, Debprs.Zoekveld1 AS Zoekveld1, Debprs.Zoekveld2 AS "
        "Zoekveld2, debkrtar.ArtikelKode AS ArtikelKode, art.Omschrijving AS Omschrijving FROM "
        "debkrtar CROSS JOIN Debprs CROSS JOIN art WHERE art.Kode = debkrtar.ArtikelKode AND "
        "debkrtar.DebiteurNummer = Debprs.DebiteurNummer ORDER BY Debprs.Zoekveld1, "
        "Debprs.Zoekveld2, Debprs.Naam1, "
        "Debprs.Woonplaats, art.Omschrijving");
    // The debtor number is part of the key that Teruggeven looks up, so it has to be a column, but
    // it is not shown.
    Column sleutel{QStringLiteral("DebiteurNummer"), QString()};
    sleutel.Visible = false;
    i.Kolommen = {sleutel,
                  {QStringLiteral("Zoekveld1"), QStringLiteral("Zoekveld1"), 100},
                  {QStringLiteral("Zoekveld2"), QStringLiteral("Zoekveld2"), 60},
                  {QStringLiteral("naam"), QStringLiteral("DebiteurNaam"), 180},
                  {QStringLiteral("Woonplaats"), QStringLiteral("Woonplaats"), 120},
                  {QStringLiteral("Omschrijving"), QStringLiteral("Omschrijving"), 180}};
    return i;
}

rix::dialogs::ZoekStamInstelling groepInstelling()
{
    rix::dialogs::ZoekStamInstelling i;
    i.Caption = QStringLiteral("Zoeken Kortingen per klant/artikelgroep");
    // Built like the article query, with artgpn in place of art. The code gets the alias
    // Artikelgroepkode, which both the visible column and Teruggeven use.
    i.Sql = QStringLiteral(
        "SELECT debkrtag.DebiteurNummer AS DebiteurNummer, Debprs.Naam1 AS naam, "
        "Debprs.Woonplaats AS Woonplaats, Debprs.Zoekveld1 AS Zoekveld1, Debprs.Zoekveld2 AS "
        "Zoekveld2, debkrtag.ArtikelgroepKode AS Artikelgroepkode, artgpn.Omschrijving AS "
        "Omschrijving FROM debkrtag CROSS JOIN Debprs CROSS JOIN artgpn WHERE artgpn.Kode = "
        "debkrtag.ArtikelgroepKode AND debkrtag.DebiteurNummer = Debprs.DebiteurNummer ORDER BY "
        "Debprs.Zoekveld1, Debprs.Zoekveld2, Debprs.Naam1, Debprs.Woonplaats, "
        "artgpn.Omschrijving");
    Column sleutel{QStringLiteral("DebiteurNummer"), QString()};
    sleutel.Visible = false;
    i.Kolommen = {sleutel,
                  {QStringLiteral("Zoekveld1"), QStringLiteral("Zoekveld1"), 100},
                  {QStringLiteral("Zoekveld2"), QStringLiteral("Zoekveld2"), 60},
                  {QStringLiteral("naam"), QStringLiteral("Debiteurnaam"), 180},
                  {QStringLiteral("Woonplaats"), QStringLiteral("Woonplaats"), 120},
                  {QStringLiteral("Artikelgroepkode"), QStringLiteral("Artikelgroepkode"), 80},
                  {QStringLiteral("Omschrijving"), QStringLiteral("Omschrijving"), 180}};
    return i;
}
} // namespace

TZoekenKortingBasis::TZoekenKortingBasis(const rix::dialogs::ZoekStamInstelling& instelling,
                                         QWidget* parent)
    : TZoekenStamForm(instelling, parent)
{
    ZoekPanelLayout->addWidget(new QLabel(QStringLiteral("Debiteur zoekvelden"), ZoekPanel));
    Zoekveld1Edit = ZoekEditToevoegen(QStringLiteral("Zoekveld1Edit"), QString(), 30);
    Zoekveld2Edit = ZoekEditToevoegen(QStringLiteral("Zoekveld2Edit"), QString(), 30);
    resize(720, 420);
}

// Builds the filter from the boxes that hold text. With "jan" and "ams" a row must have a
// Zoekveld1 beginning with "jan" and a Zoekveld2 beginning with "ams", in upper or lower case;
// with both boxes empty the filter stays empty.
void TZoekenKortingBasis::PasFilterToe()
{
    using rix::db::F;
    rix::db::Filter f;
    // Typed text is a bound prefix: a quote or "*" is a plain character.
    if (!Zoekveld1Edit->text().isEmpty())
        f = F(QStringLiteral("Zoekveld1"))
                .StartsWith(Zoekveld1Edit->text(), rix::db::CaseInsensitive);
    if (!Zoekveld2Edit->text().isEmpty()) {
        const rix::db::Filter f2 = F(QStringLiteral("Zoekveld2"))
                                       .StartsWith(Zoekveld2Edit->text(), rix::db::CaseInsensitive);
        // With the first box empty, f has no condition to combine with, so the second one stands
        // alone.
        f = f.IsEmpty() ? f2 : (f && f2);
    }
    // A database error ends here in a warning, so it does not travel on out of the handling of
    // typed text. Other exceptions pass through.
    try {
        ZetFilter(f);
    } catch (const rix::db::DatabaseError&) {
        // a query the engine refuses
        rix::ui::MessageDlg(QStringLiteral("U typt ongeldige waarde(n) in."),
                            rix::ui::MsgType::Warning);
    }
}

TZoekenKortingPerKlantPerArtikelForm::TZoekenKortingPerKlantPerArtikelForm(QWidget* parent)
    : TZoekenKortingBasis(artikelInstelling(), parent)
{
    setObjectName(QStringLiteral("ZoekenKortingPerKlantPerArtikelForm"));
}

// A debtor can have agreements for several articles, so the number alone does not point to one
// row; the article code comes from the current search row. The result is false when the table is
// closed or the pair is not found.
bool TZoekenKortingPerKlantPerArtikelForm::Teruggeven(const QVariant& kode)
{
    rix::db::Table* t = Hoofddatamodule->DebiteurenKortingPerArtikelTabel;
    if (!t->Active())
        return false;
    return t->Locate(QStringLiteral("DebiteurNummer;ArtikelKode"),
                     {kode, ZoekData->FieldByName(QStringLiteral("ArtikelKode"))->Value()});
}

TZoekenKortingPerKlantPerArtikelgroepForm::TZoekenKortingPerKlantPerArtikelgroepForm(
    QWidget* parent)
    : TZoekenKortingBasis(groepInstelling(), parent)
{
    setObjectName(QStringLiteral("ZoekenKortingPerKlantPerArtikelgroepForm"));
}

bool TZoekenKortingPerKlantPerArtikelgroepForm::Teruggeven(const QVariant& kode)
{
    rix::db::Table* t = Hoofddatamodule->DebiteurenKortingPerArtikelgroepTabel;
    if (!t->Active())
        return false;
    // The key names follow the table and the value is read by the query's alias, which differs in
    // one capital. Case is ignored here, so a group code "ab" also finds "AB"; the article search
    // passes no such option.
    return t->Locate(QStringLiteral("DebiteurNummer;ArtikelgroepKode"),
                     {kode, ZoekData->FieldByName(QStringLiteral("Artikelgroepkode"))->Value()},
                     rix::db::loCaseInsensitive);
}
