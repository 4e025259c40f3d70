/*
 * Declares an article window whose fields are built in the constructor and then filled, checked
 * and stored by overrides of the shared form. The form holds no article data of its own beyond the
 * widgets: a save reads everything back from them.
 */
#pragma once
// "Onderhoud artikelen Lurvane": the bulk-goods supplier's articles with their unit and
// conversion factor (art, AanvArt and LurArt kept together).
#include "invoicing/invoicing.h"

class TOnderhoudArtikelLurForm : public TOnderhoudArtikelBasisForm
{
    Q_OBJECT
public:
    explicit TOnderhoudArtikelLurForm(QWidget* parent = nullptr);
    ~TOnderhoudArtikelLurForm() override;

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

    // The first two run on each text change of their field, the third from the button beside
    // OmzetRekEdit.
    void OmschrijvingEditChange();
    void ZoekkodeEditChange();
    void ZoekOmzetRekening();

    void ChangeClick() override;
    void SaveClick() override;

protected:
    void toon() override;
    void verwijder(rix::db::Database& db, int kode) override;
    QVariantMap nieuweStandaarden() const override;
};

extern TOnderhoudArtikelLurForm* OnderhoudArtikelLurForm;
