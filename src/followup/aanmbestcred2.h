#pragma once
// "Selecteren betalingen crediteuren": the review of the payment proposal, each row marked
// for payment or not, with the total against the maximum.
#include "followup/selbetcred_regels.h"
#include "platform/ui/form.h"

class QLabel;
class QPushButton;

namespace rix::db
{
class Table;
}
namespace rix::ui
{
class DataSource;
class DBGrid;
} // namespace rix::ui

class TAanmBestCredForm2 : public rix::ui::Form
{
    Q_OBJECT
public:
    TAanmBestCredForm2(const rix::followup::BetaalSelectie& selectie, QWidget* parent = nullptr);

    rix::db::Table* VoorstelTabel;
    rix::ui::DataSource* VoorstelDS;
    rix::ui::DBGrid* DBGrid1;
    QLabel* CrediteurLabel;
    QLabel* AdresLabel;
    QLabel* PostPlaatsLabel;
    QLabel* LandLabel;
    QLabel* BetTermLabel;
    QLabel* KredLimietLabel;
    QLabel* CredValutaLabel;
    QLabel* DagboekLabel;
    QLabel* ValutaLabel;
    QLabel* MaxBedragLabel;
    QLabel* TotBedragLabel;
    QPushButton* VerwerkenBitBtn;
    QPushButton* AfsluitenBitBtn;

    // Sums the payments of the shown rows and warns when they exceed the maximum.
    void BerekenTotaal();
    // Opens the payment form for the current row when its creditor has an account.
    void DBGrid1DblClick();
    void VerwerkenBitBtnClick();
    void FormClose(rix::ui::CloseAction& action) override;

private:
    void toonRij();
    rix::followup::BetaalSelectie selectie_;
};
