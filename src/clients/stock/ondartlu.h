#pragma once
// "Onderhoud artikelen Lurvane": the bulk-goods supplier's articles with their unit and
// conversion factor (art, AanvArt and LurArt kept together).
#include "platform/ui/maintenance.h"

#include <QHash>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace rix::db
{
class Table;
}
namespace rix::ui
{
class DBNavigator;
}

class TOnderhoudArtikelLurForm : public rix::ui::MaintenanceForm
{
    Q_OBJECT
public:
    explicit TOnderhoudArtikelLurForm(QWidget* parent = nullptr);
    ~TOnderhoudArtikelLurForm() override;

    QLineEdit* KodeEdit;
    QWidget* GegevensPanel;
    QLineEdit* OmschrijvingEdit;
    QComboBox* ArtikelGroepComboBox;
    QLineEdit* ZoekkodeEdit;
    QLineEdit* InkoopPrijsEdit;
    QLineEdit* VerkoopPrijsEdit;
    QComboBox* EenheidComboBox;
    QLineEdit* OmrekenFactorEdit;
    QComboBox* BTWKodeComboBox;
    QLineEdit* OmzetRekEdit;
    QToolButton* OmzetRekSpeedButton;
    QComboBox* AktiefComboBox;
    QPushButton* ZoekenBitBtn;
    QPushButton* InvoegenBitBtn;
    QPushButton* WijzigenBitbtn;
    QPushButton* VerwijderenBitBtn;
    QPushButton* OpslaanBitBtn;
    QPushButton* AnnulerenBitBtn;
    QPushButton* AfsluitenBitBtn;
    rix::ui::DBNavigator* DBNavigator1;
    rix::db::Table* ArtikelTabel;

    void KodeEditChange();
    void OmschrijvingEditChange();
    void ZoekkodeEditChange();
    void ZoekOmzetRekening();

    void SearchClick() override;
    void InsertClick() override;
    void ChangeClick() override;
    void SaveClick() override;
    void CancelClick() override;
    void DeleteClick() override;
    void RecordMoved() override;
    void FormClose(rix::ui::CloseAction& action) override;

private:
    void toon();
    void leeg();
    bool spiegelen_ = false;
};

extern TOnderhoudArtikelLurForm* OnderhoudArtikelLurForm;
