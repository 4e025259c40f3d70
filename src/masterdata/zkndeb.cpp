/*
 * Holds the common search on two search keys for debtors and creditors, and the two debtor windows
 * built on it. Instelling prepares the frame's settings, the base constructor adds the two edits,
 * and PasFilterToe turns their texts into a filter. A choice comes back through Teruggeven: the
 * ordinary search keeps the number in its own member, the invoice-debtor chooser in the global
 * GekozenFactuurdebiteur.
 */
#include "masterdata/zkndeb.h"

#include "masterdata/zkndeb_regels.h"
#include "platform/ui/messages.h"

#include <QLineEdit>

TZoekenDebiteurenForm* ZoekenDebiteurenForm = nullptr;
TZoekenFactuurDebiteurenForm* ZoekenFactuurDebiteurenForm = nullptr;
int GekozenFactuurdebiteur = 0;

// Static, because the derived constructors call it to make an argument for the base, before the
// object exists.
rix::dialogs::ZoekStamInstelling TZoekenRelatieBasis::Instelling(const char* caption,
                                                                 const char* tabel,
                                                                 const char* nummer, bool kort,
                                                                 const char* melding)
{
    rix::dialogs::ZoekStamInstelling i;
    i.Caption = QString::fromUtf8(caption);
    i.Tabel = QString::fromUtf8(tabel);
    i.EigenTabel = true;
    i.Volgorde = QStringLiteral("Zoekveld1;Zoekveld2");
    i.Kolommen << rix::ui::Column{QString::fromUtf8(nummer), QStringLiteral("Nummer"), 60}
               << rix::ui::Column{QStringLiteral("Naam1"), QStringLiteral("Naam"), 180};
    // The columns appear in the order they are added, so address and town come between the name
    // and the search keys, or drop out when kort is true.
    if (!kort)
        i.Kolommen << rix::ui::Column{QStringLiteral("Adres1"), QStringLiteral("Adres"), 140}
                   << rix::ui::Column{QStringLiteral("Woonplaats"), QStringLiteral("Woonplaats"),
                                      110};
    i.Kolommen << rix::ui::Column{QStringLiteral("Zoekveld1"), QStringLiteral("Zoekveld1"), 70}
               << rix::ui::Column{QStringLiteral("Zoekveld2"), QStringLiteral("Zoekveld2"), 70};
    i.Melding = QString::fromUtf8(melding);
    return i;
}

TZoekenRelatieBasis::TZoekenRelatieBasis(const rix::dialogs::ZoekStamInstelling& instelling,
                                         bool factuurkiezer, rix::db::CaseOption hoofdletters,
                                         int maxLengte, QWidget* parent)
    : TZoekenStamForm(instelling, parent), factuurkiezer_(factuurkiezer),
      hoofdletters_(hoofdletters)
{
    Zoekveld1Edit =
        ZoekEditToevoegen(QStringLiteral("Zoekveld1Edit"), QStringLiteral("Zoekveld 1"), maxLengte);
    Zoekveld2Edit =
        ZoekEditToevoegen(QStringLiteral("Zoekveld2Edit"), QStringLiteral("Zoekveld 2"), maxLengte);
}

void TZoekenRelatieBasis::PasFilterToe()
{
    try {
        // Only the relation filter takes hoofdletters_; the case option passed by the
        // invoice-debtor chooser has no effect here.
        ZetFilter(factuurkiezer_
                      ? rix::masterdata::zoekfilterFactuurdebiteur(Zoekveld1Edit->text(),
                                                                   Zoekveld2Edit->text())
                      : rix::masterdata::zoekfilterRelatie(Zoekveld1Edit->text(),
                                                           Zoekveld2Edit->text(), hoofdletters_));
    } catch (const std::exception&) {
        rix::ui::MessageDlg(rix::masterdata::ongeldigeZoekwaardeTekst(), rix::ui::MsgType::Warning);
    }
}

TZoekenDebiteurenForm::TZoekenDebiteurenForm(QWidget* parent)
    : TZoekenRelatieBasis(Instelling("Een debiteur zoeken", "Debprs", "DebiteurNummer", false,
                                     "Er is geen debiteur geselecteerd"),
                          false, rix::db::CaseInsensitive, 6, parent)
{
    setObjectName(QStringLiteral("ZoekenDebiteurenForm"));
}

bool TZoekenDebiteurenForm::Teruggeven(const QVariant& kode)
{
    // toInt gives 0 for a value that is no number, which equals the value for no choice.
    Debiteurnummer = kode.toInt();
    return true;
}

TZoekenFactuurDebiteurenForm::TZoekenFactuurDebiteurenForm(QWidget* parent)
    : TZoekenRelatieBasis(Instelling("Een debiteur zoeken", "Debprs", "DebiteurNummer", true,
                                     "Er is geen debiteur geselecteerd"),
                          true, rix::db::CaseSensitive, 6, parent)
{
    setObjectName(QStringLiteral("ZoekenFactuurDebiteurenForm"));
}

bool TZoekenFactuurDebiteurenForm::Teruggeven(const QVariant& kode)
{
    GekozenFactuurdebiteur = kode.toInt();
    return true;
}

void TZoekenFactuurDebiteurenForm::Afgesloten()
{
    // Back to the starting value, so the number of an earlier choice does not linger.
    GekozenFactuurdebiteur = 0;
}
