/*
 * Sets up two search windows, for article groups and for articles, on top of the general search
 * form. Each constructor fills a settings object with table, order, columns and message, and the
 * shared base adds one search box for a single field. Typing leads to a filter on that field; a
 * choice is kept as text in Kode, where the caller reads it after the window closes.
 */
#include "invoicing/zknart.h"

#include "data/globals.h"
#include "dialogs/zoekstam_regels.h"
#include "invoicing/afdart_regels.h"
#include "platform/db/table.h"

#include <QLineEdit>

namespace
{

rix::dialogs::ZoekStamInstelling instelling(const QString& caption, const QString& tabel,
                                            const QString& volgorde,
                                            const QList<rix::ui::Column>& kolommen,
                                            const QString& melding)
{
    rix::dialogs::ZoekStamInstelling z;
    z.Caption = caption;
    z.Tabel = tabel;
    z.EigenTabel = true;
    z.Volgorde = volgorde;
    z.Kolommen = kolommen;
    z.Melding = melding;
    return z;
}

// Asked while the article form is being constructed, so VariantKode must have its value by then; a
// later change does not alter a form that already exists.
QString artikelKodeVeld()
{
    return rix::invoicing::artikelKodeAlpha(VariantKode) ? QStringLiteral("KodeAlpha")
                                                         : QStringLiteral("Kode");
}

} // namespace

TZoekenArtikelBasis::TZoekenArtikelBasis(const rix::dialogs::ZoekStamInstelling& instelling,
                                         const QString& zoekveld, QWidget* parent)
    : TZoekenStamForm(instelling, parent), zoekveld_(zoekveld)
{
    // Callers keep the search on the stack and read Kode after it closes.
    setDefaultCloseAction(rix::ui::CloseAction::Hide);
    // The cast gives null if the data behind the form is not a Table; EigenTabel is set in the
    // settings for both searches.
    Tabel = qobject_cast<rix::db::Table*>(ZoekData);
    ZoekEdit = ZoekEditToevoegen(QStringLiteral("ZoekEdit"), zoekveld, 0);
}

void TZoekenArtikelBasis::PasFilterToe()
{
    // The typed text is the start of the value, taken literally ("*", "%" and quotes too).
    ZetFilter(rix::dialogs::OmschrijvingFilter(zoekveld_, ZoekEdit->text()));
}

// Keeps a text copy, so the code does not depend on the search data staying on the chosen row.
bool TZoekenArtikelBasis::Teruggeven(const QVariant& kode)
{
    Kode = kode.toString();
    return true;
}

TZoekenArtikelGroepForm::TZoekenArtikelGroepForm(QWidget* parent)
    : TZoekenArtikelBasis(
          instelling(QStringLiteral("Artikelgroep zoeken"), QStringLiteral("artgpn"),
                     QStringLiteral("Omschrijving"),
                     {{QStringLiteral("Kode"), QStringLiteral("Kode")},
                      {QStringLiteral("Omschrijving"), QStringLiteral("Omschrijving")}},
                     QStringLiteral("Er is geen Artikelgroep geselecteerd")),
          QStringLiteral("Omschrijving"), parent)
{
    setObjectName(QStringLiteral("ZoekenArtikelGroepForm"));
}

// Zoekkode is both the sort order and the field searched, so the rows that match a typed beginning
// stand together.
TZoekenArtikelForm::TZoekenArtikelForm(QWidget* parent)
    : TZoekenArtikelBasis(
          instelling(QStringLiteral("Artikel zoeken"), QStringLiteral("art"),
                     QStringLiteral("Zoekkode"),
                     {{artikelKodeVeld(), QStringLiteral("Kode")},
                      {QStringLiteral("Omschrijving"), QStringLiteral("Omschrijving")},
                      {QStringLiteral("Zoekkode"), QStringLiteral("Zoekkode")}},
                     QStringLiteral("Er is geen Artikel geselecteerd")),
          QStringLiteral("Zoekkode"), parent)
{
    setObjectName(QStringLiteral("ZoekenArtikelForm"));
}
