#pragma once
// "Onderhoud artikelgroepen": article groups with their standard NZI code.
#include "invoicing/onderhoudkode.h"

class QLineEdit;
class QToolButton;

class TOnderhoudArtikelgroepenForm : public TOnderhoudKodeForm
{
    Q_OBJECT
public:
    explicit TOnderhoudArtikelgroepenForm(QWidget* parent = nullptr);

    rix::ui::DBEdit* OmschrijvingDBEdit;
    QLineEdit* NZIKodeEdit; // AanvAgn NZIKode
    QToolButton* NZIZoekenSpeedButton;

    void NZIZoekenSpeedButtonClick();
    void InvoegenBitBtnClick() override;
    void WijzigenBitbtnClick() override;
    void AnnulerenBitBtnClick() override;
    void refreshlookupbox() override;

protected:
    void Bewaren() override;
    void Verwijderen() override;
    void ZoekenInVeld(QObject* sender) override;
};

extern TOnderhoudArtikelgroepenForm* OnderhoudArtikelgroepenForm;
