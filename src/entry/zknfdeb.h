#pragma once
// "Een faktuur zoeken": the open items of one debtor or creditor, narrowed by description;
// the caller points it at the relation (ZetRelatie) and reads the chosen invoice afterwards.
#include "data/invoerregels.h"
#include "platform/ui/form.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace rix::db
{
class DataSet;
class Query;
} // namespace rix::db
namespace rix::ui
{
class DataSource;
class DBGrid;
class DBNavigator;
class DBText;
} // namespace rix::ui

class TZoekenFaktuurDebiteurenForm : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TZoekenFaktuurDebiteurenForm(QWidget* parent = nullptr);
    ~TZoekenFaktuurDebiteurenForm() override;

    // The open items of one relation, a bound number.
    void ZetRelatie(rix::data::Zijde zijde, qint64 relatie);

    // Read by the caller after exec().
    bool Geselecteerd = false;
    int GekozenFaktuurnummer = 0;
    double OpenstaandBedragV = 0;
    double GekozenKoers = 0;
    QString GekozenValutakode;

    rix::ui::DBText* DebCredDBText;
    QLineEdit* OmschrijvingEdit;
    rix::ui::DBNavigator* DBNavigator1;
    QPushButton* SelecterenBitBtn;
    QPushButton* AfsluitenBitBtn;
    rix::ui::DBGrid* DebiteurenCrediteurenDBGrid;
    rix::db::Query* ZoekFakDebCredQuery;
    rix::ui::DataSource* ZoekFakDebCredDS;

    void FormShow() override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void FormClose(rix::ui::CloseAction& action) override;
    void OmschrijvingEditChange();
    void SelecterenBitBtnClick();
    void AfsluitenBitBtnClick();
};

extern TZoekenFaktuurDebiteurenForm* ZoekenFaktuurDebiteurenForm;

// The keys of both open-invoice searches: Enter chooses, Esc closes, Up and Down in a
// search edit (lijst not null) move the list.
void FaktuurZoekToets(int& key, rix::db::DataSet* lijst, const std::function<void()>& selecteren,
                      const std::function<void()>& afsluiten);
