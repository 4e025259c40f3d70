#pragma once
// "Een faktuur zoeken": the open items of one debtor or creditor, narrowed by description;
// the caller points it at the relation (ZetRelatie) and reads the chosen invoice afterwards.
#include "data/invoerregels.h"
#include "dialogs/zoekstam.h"

#include <functional>

namespace rix::db
{
class DataSet;
class Query;
} // namespace rix::db
namespace rix::ui
{
class DBText;
}

class TZoekenFaktuurDebiteurenForm : public TZoekenStamForm
{
    Q_OBJECT
public:
    explicit TZoekenFaktuurDebiteurenForm(QWidget* parent = nullptr);

    // The open items of one relation, a bound number.
    void ZetRelatie(rix::data::Zijde zijde, qint64 relatie);

    // Read by the caller after exec().
    int GekozenFaktuurnummer = 0;
    double OpenstaandBedragV = 0;
    double GekozenKoers = 0;
    QString GekozenValutakode;

    rix::ui::DBText* DebCredDBText;
    QLineEdit* OmschrijvingEdit;
    rix::ui::DBGrid* DebiteurenCrediteurenDBGrid;
    rix::db::Query* ZoekFakDebCredQuery;
    rix::ui::DataSource* ZoekFakDebCredDS;

    void FormShow() override;
    void FormClose(rix::ui::CloseAction& action) override;
    // A text the list cannot take keeps the previous narrowing ("U typt ongeldige waarde(n) in.").
    void PasFilterToe() override;

protected:
    bool Teruggeven(const QVariant& kode) override;
    void Afgesloten() override { GekozenFaktuurnummer = 0; }
};

extern TZoekenFaktuurDebiteurenForm* ZoekenFaktuurDebiteurenForm;

namespace rix::entry
{
// The keys of both open-invoice searches: Enter chooses, Esc closes, Up and Down in a
// search edit (lijst not null) move the list.
void FaktuurZoekToets(int& key, rix::db::DataSet* lijst, const std::function<void()>& selecteren,
                      const std::function<void()>& afsluiten);
} // namespace rix::entry
