#pragma once
// "Afdrukken historisch overzicht debiteuren" / "... crediteuren": the history rows of a range
// of relations, in full or compressed.
#include "followup/afdrelatie.h"

class QCheckBox;
class QComboBox;

namespace rix::followup
{

inline const QString OngeldigeKeuzeTekst =
    QStringLiteral("Ongeldige keuze, probeer opnieuw (\"J\" of \"N\" s.v.p.)!");

} // namespace rix::followup

class TAfdHistForm : public TAfdRelatieSelectieForm
{
    Q_OBJECT
public:
    rix::ui::DateEdit* VanafDatumEdit;
    rix::ui::DateEdit* TotenmetDatum;
    QComboBox* JaNeeComboBox;            // "Gecomprimeerd"
    QCheckBox* AlleenCheckBox = nullptr; // creditors: "Alleen fakturen"

    void AfdrukBitBtnClick() override;
    // Debtors: each change keeps the first character, upper-cased; leaving the box with any
    // other value than "J" or "N" is refused.
    void JaNeeComboBoxChange();
    bool JaNeeComboBoxExit();

protected:
    TAfdHistForm(bool crediteuren, QWidget* parent);
};

class TAfdHistDebForm : public TAfdHistForm
{
    Q_OBJECT
public:
    explicit TAfdHistDebForm(QWidget* parent = nullptr);
};

class TAfdHistCredForm : public TAfdHistForm
{
    Q_OBJECT
public:
    explicit TAfdHistCredForm(QWidget* parent = nullptr);
};

extern TAfdHistDebForm* AfdHistDebForm;
extern TAfdHistCredForm* AfdHistCredForm;
