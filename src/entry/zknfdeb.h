#pragma once
// "Een faktuur zoeken": the open items of one debtor or creditor, narrowed by description;
// the caller points it at the relation (ZetRelatie) and reads the chosen invoice afterwards.
#include "data/invoerregels.h"
#include "platform/ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace rix::db
{
class Query;
}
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
