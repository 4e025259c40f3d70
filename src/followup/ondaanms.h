#pragma once
// Maintenance of the reminder letter's closing texts.
#include "followup/ondaanmt.h"

class TOnderhoudAanmaningSluitTekstenForm : public TOnderhoudAanmTekstBasis
{
    Q_OBJECT
public:
    explicit TOnderhoudAanmaningSluitTekstenForm(QWidget* parent = nullptr);
};

extern TOnderhoudAanmaningSluitTekstenForm* OnderhoudAanmaningSluitTekstenForm;
