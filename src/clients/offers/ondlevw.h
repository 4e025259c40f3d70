#pragma once
// "Onderhoud leveringsvoorwaarden": the delivery terms the order and offer entry insert as text
// lines; a new term is proposed the highest code + 1.
#include "dialogs/onderhoudstam.h"

class TOnderhoudLeveringsvoorwaardenForm : public TOnderhoudStamForm
{
    Q_OBJECT
public:
    explicit TOnderhoudLeveringsvoorwaardenForm(QWidget* parent = nullptr);

    rix::ui::DBEdit* ZoekCodeDBEdit;

    void InvoegenBitBtnClick() override;
    void WijzigenBitbtnClick() override;
    void ZoekenBitBtnClick() override;
};

extern TOnderhoudLeveringsvoorwaardenForm* OnderhoudLeveringsvoorwaardenForm;
