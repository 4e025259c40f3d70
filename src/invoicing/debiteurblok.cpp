/*
 * Builds the group box in which a debtor is entered by number and shown with name, address and
 * town. The constructor only creates and places the widgets; it connects no signals, so the owner
 * has to react to the edit and the search button and call Toon with the number.
 */
#include "invoicing/debiteurblok.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/edits.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace rix::invoicing
{

namespace
{
// Selects the whole text once the mouse button is released. On the press it would be too early,
// because QLineEdit then places the cursor and drops the selection.
class SelecteerBijKlik : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonRelease)
            if (auto* edit = qobject_cast<QLineEdit*>(o))
                edit->selectAll();
        // Returning false passes the event on, so the edit still handles the release itself.
        return false;
    }
};
} // namespace

// The minimum width keeps room for the text while the label is still empty.
QLabel* WaardeLabel(const char* naam, QWidget* ouder)
{
    auto* l = new QLabel(ouder);
    l->setObjectName(QString::fromUtf8(naam));
    l->setMinimumWidth(160);
    return l;
}

QToolButton* ZoekKnop(const char* naam, QWidget* ouder)
{
    auto* b = new QToolButton(ouder);
    b->setObjectName(QString::fromUtf8(naam));
    b->setText(QStringLiteral("..."));
    return b;
}

DebiteurBlok::DebiteurBlok(QWidget* ouder, const QString& masker, bool selecteerBijKlik)
{
    GroupBox = new QGroupBox(QStringLiteral("Debiteur gegevens"), ouder);
    GroupBox->setObjectName(QStringLiteral("DebiteurGroupBox"));
    auto* dg = new QGridLayout(GroupBox);
    NummerEdit = new rix::ui::MaskEdit(masker, GroupBox);
    NummerEdit->setObjectName(QStringLiteral("DebiteurNummerEdit"));
    // installEventFilter does not take ownership; with the edit as its parent the filter is
    // deleted along with it.
    if (selecteerBijKlik)
        NummerEdit->installEventFilter(new SelecteerBijKlik(NummerEdit));
    ZoekenButton = ZoekKnop("DebiteurZoekenButton", GroupBox);
    NaamLabel = WaardeLabel("NaamLabel", GroupBox);
    AdresLabel = WaardeLabel("AdresLabel", GroupBox);
    PlaatsLabel = WaardeLabel("PlaatsLabel", GroupBox);
    dg->addWidget(new QLabel(QStringLiteral("Debiteurnummer"), GroupBox), 0, 0);
    dg->addWidget(NummerEdit, 0, 1);
    dg->addWidget(ZoekenButton, 0, 2);
    dg->addWidget(NaamLabel, 1, 1, 1, 2);
    dg->addWidget(AdresLabel, 2, 1, 1, 2);
    dg->addWidget(PlaatsLabel, 3, 1, 1, 2);
}

// The labels are cleared first, so without a number, or with one that is not in Debprs, they stay
// empty instead of showing the previous debtor. The method can be const because it changes the
// widgets and not the pointers to them.
void DebiteurBlok::Toon(rix::db::Database& db, std::optional<int> nummer) const
{
    NaamLabel->clear();
    AdresLabel->clear();
    PlaatsLabel->clear();
    if (!nummer)
        return;
    rix::db::Query q(&db, QStringLiteral("SELECT Naam1, Adres1, PostKode, Woonplaats FROM Debprs "
                                         "WHERE DebiteurNummer = :nr"));
    q.ParamByName(QStringLiteral("nr"))->SetValue(*nummer);
    q.Open();
    if (q.Eof())
        return;
    NaamLabel->setText(q.FieldByName(QStringLiteral("Naam1"))->AsString());
    AdresLabel->setText(q.FieldByName(QStringLiteral("Adres1"))->AsString());
    PlaatsLabel->setText(q.FieldByName(QStringLiteral("PostKode"))->AsString() +
                         QStringLiteral(" ") +
                         q.FieldByName(QStringLiteral("Woonplaats"))->AsString());
}

} // namespace rix::invoicing
