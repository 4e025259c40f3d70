/*
 * Declares one base window that holds the fields and the print handler, and a subclass per
 * analysis that passes its OuderdomSoort to the base. That kind is the one thing that steers the
 * base: it decides which fields are created and which checks and report apply.
 */
#pragma once
// "Afdrukken ouderdomsanalyse debiteuren", "... crediteuren" and "... debiteuren per
// vertegenwoordiger": the selection of the three ageing analyses.
#include "followup/afdrelatie.h"

namespace rix::followup
{

inline const QString VertegenwoordigerBereikTekst =
    QStringLiteral("\"Vanaf vertegenwoordigers kode\" mag nooit groter zijn dan \"Tot en met "
                   "vertegenwoordigers kode\"");

} // namespace rix::followup

class TAfdOudForm : public TAfdRelatieSelectieForm
{
    Q_OBJECT
public:
    rix::ui::DateEdit* VanafDatumEdit;
    rix::ui::DateEdit* TotenmetDatum;
    QLineEdit* Zoekveld2Edit;
    // Per representative only.
    QLineEdit* VanafVertegenwoordigerEdit = nullptr;
    QLineEdit* ToTEnMetVertegenwoordigerEdit = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;

    void AfdrukBitBtnClick() override;

protected:
    // Protected, so a window is made through one of the subclasses, which fix the kind.
    TAfdOudForm(rix::followup::OuderdomSoort soort, QWidget* parent);
    // Const because the fields were created to match it; a later change would leave them out of
    // step.
    const rix::followup::OuderdomSoort soort_;
};

class TAfdOudDebForm : public TAfdOudForm
{
    Q_OBJECT
public:
    explicit TAfdOudDebForm(QWidget* parent = nullptr);
};

class TAfdOudCredForm : public TAfdOudForm
{
    Q_OBJECT
public:
    explicit TAfdOudCredForm(QWidget* parent = nullptr);
};

class TAfdOudDebVForm : public TAfdOudForm
{
    Q_OBJECT
public:
    explicit TAfdOudDebVForm(QWidget* parent = nullptr);
};

// Null at the start, and the constructors do not fill them in.
extern TAfdOudDebForm* AfdOudDebForm;
extern TAfdOudCredForm* AfdOudCredForm;
extern TAfdOudDebVForm* AfdOudDebVForm;
