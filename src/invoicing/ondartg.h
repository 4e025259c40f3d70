/*
 * Declares the article group window, whose overrides load, empty, store and delete the NZI code
 * together with the steps of the general maintenance form.
 */
#pragma once
// "Onderhoud artikelgroepen": article groups with their standard NZI code.
#include "dialogs/onderhoudstam.h"

class QLineEdit;
class QToolButton;

class TOnderhoudArtikelgroepenForm : public TOnderhoudStamForm
{
    Q_OBJECT
public:
    explicit TOnderhoudArtikelgroepenForm(QWidget* parent = nullptr);

    QLineEdit* NZIKodeEdit; // AanvAgn NZIKode
    QToolButton* NZIZoekenSpeedButton;

    void NZIZoekenSpeedButtonClick();
    void InvoegenBitBtnClick() override;
    void AnnulerenBitBtnClick() override;
    // Reloads the edit from AanvAgn; leaves it alone in the new and change modes.
    void refreshlookupbox() override;

protected:
    void Bewaren() override;
    void Verwijderen() override;
    void ZoekenInVeld(QObject* sender) override;
};

extern TOnderhoudArtikelgroepenForm* OnderhoudArtikelgroepenForm;
