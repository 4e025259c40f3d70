#pragma once
// "Onderhouden titulatuur- en aanhefteksten": title and salutation texts; no search dialog,
// codes compared with their case.
#include "dialogs/onderhoudstam.h"

class TOnderhoudTitulatuurEnAanhefForm : public TOnderhoudStamForm
{
    Q_OBJECT
public:
    explicit TOnderhoudTitulatuurEnAanhefForm(QWidget* parent = nullptr);
    rix::ui::DBEdit* TitulatuurTekstDBEdit;
    rix::ui::DBEdit* AanhefTekstDBEdit;

    void WijzigenBitbtnClick() override;
    void OpslaanBitBtnClick() override;
    void VerwijderenBitBtnClick() override;

protected:
    QString VerwijderVraag() override;
};

extern TOnderhoudTitulatuurEnAanhefForm* OnderhoudTitulatuurEnAanhefForm;
