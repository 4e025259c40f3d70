/*
 * Declares a form that holds only widgets and two click handlers; what the user enters stays in
 * the edit fields and radio buttons until AfdrukBitBtnClick reads it, with no copy kept in the
 * class.
 */
#pragma once
// "Raadplegen factuur historie": prints or previews an invoice already made again.
#include "platform/ui/form.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

class TFormFactuurHistorie : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TFormFactuurHistorie(QWidget* parent = nullptr);

    QLineEdit* FactuurnummerEdit;
    QToolButton* ZoekFactuurSpeedButton;
    QLineEdit* AantalKopienEdit;
    QRadioButton* DefinitiefRadioButton;
    QRadioButton* ConceptRadioButton;
    QPushButton* AfdrukBitBtn;
    QPushButton* AfsluitenBitBtn;

    void AfdrukBitBtnClick();
    void ZoekFactuurSpeedButtonClick();
};

extern TFormFactuurHistorie* FormFactuurHistorie;
