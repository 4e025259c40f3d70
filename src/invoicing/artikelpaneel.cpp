/*
 * Adds rows of a label and an input to an article panel and fills the choices whose codes come
 * from the database. PaneelVeld and PaneelKeuze each append one row to the panel's grid and return
 * the new widget, which the panel owns. VulArtikelKeuzes works on combo boxes that already exist
 * and can be called again to refresh them.
 */
#include "invoicing/artikelpaneel.h"

#include "platform/db/query.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace rix::invoicing
{

QLineEdit* PaneelVeld(QWidget* paneel, const QString& veld, const QString& label, int lengte)
{
    // The cast is not checked, so the panel must have its grid layout before the first field is
    // added.
    auto* grid = static_cast<QGridLayout*>(paneel->layout());
    auto* e = new QLineEdit(paneel);
    e->setObjectName(veld + QStringLiteral("Edit"));
    if (lengte > 0)
        e->setMaxLength(lengte);
    // a long text beside it never squeezes the edit below its own width: the window grows
    e->setMinimumWidth(e->sizeHint().width());
    // Read once, before anything is added, so label and edit land in the same row. An empty
    // QGridLayout already reports one row, so the first field goes to row 1.
    const int rij = grid->rowCount();
    if (!label.isEmpty()) {
        auto* l = new QLabel(label, paneel);
        l->setBuddy(e);
        grid->addWidget(l, rij, 0);
    }
    grid->addWidget(e, rij, 1);
    return e;
}

QComboBox* PaneelKeuze(QWidget* paneel, const QString& veld, const QString& label,
                       const QStringList& waarden)
{
    auto* grid = static_cast<QGridLayout*>(paneel->layout());
    auto* c = new QComboBox(paneel);
    c->setObjectName(veld + QStringLiteral("ComboBox"));
    // The empty entry carries an invalid QVariant, which lets a caller tell "no choice" from a
    // value through the item data.
    c->addItem(QString(), QVariant());
    for (const QString& w : waarden)
        c->addItem(w, w);
    auto* l = new QLabel(label, paneel);
    l->setBuddy(c);
    const int rij = grid->rowCount();
    grid->addWidget(l, rij, 0);
    grid->addWidget(c, rij, 1);
    return c;
}

void VulArtikelKeuzes(rix::db::Database& db, QComboBox* groep, QComboBox* nzi, QComboBox* magazijn)
{
    // Clearing drops the current selection and the empty entry becomes current, so a caller must
    // set its value after filling. With metKode, code 3 and "Hal" show as "3  Hal", otherwise as
    // "Hal"; the item data is the code either way, which keeps equal descriptions apart.
    auto vul = [&db](QComboBox* c, const QString& sql, bool metKode) {
        c->clear();
        c->addItem(QString(), QVariant());
        rix::db::Query q(&db, sql);
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            const QVariant kode = q.FieldByName(QStringLiteral("Kode"))->Value();
            const QString oms = q.FieldByName(QStringLiteral("Omschrijving"))->AsString();
            c->addItem(metKode ? kode.toString() + QStringLiteral("  ") + oms : oms, kode);
        }
    };
    vul(groep, QStringLiteral("SELECT Kode, Omschrijving FROM artgpn ORDER BY Omschrijving"),
        false);
    vul(nzi, QStringLiteral("SELECT Kode, Omschrijving FROM Nzi ORDER BY Kode"), true);
    vul(magazijn, QStringLiteral("SELECT Kode, Omschrijving FROM magz ORDER BY Kode"), true);
}

} // namespace rix::invoicing
