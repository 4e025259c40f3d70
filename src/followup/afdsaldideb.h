#pragma once
// "Afdrukken saldilijst debiteuren" / "... crediteuren": the balance list of a range of
// relations, all of them or only those with open items.
#include "followup/afdrelatie.h"

class QComboBox;

namespace rix::followup
{

inline const QString BedrijfsTabelOpenTekst = QStringLiteral("BedrijfsKonstantenTabel is Open!");

} // namespace rix::followup

class TAfdSaldiForm : public TAfdRelatieSelectieForm
{
    Q_OBJECT
public:
    // "Alleen debiteuren met openstaande posten?": "J" or "N".
    QComboBox* JaNeeComboBox;

    void FormCreate();
    void AfdrukBitBtnClick() override;

protected:
    TAfdSaldiForm(bool crediteuren, QWidget* parent);
};

class TAfdSaldiDebForm : public TAfdSaldiForm
{
    Q_OBJECT
public:
    explicit TAfdSaldiDebForm(QWidget* parent = nullptr);
};

class TAfdSaldiCredForm : public TAfdSaldiForm
{
    Q_OBJECT
public:
    explicit TAfdSaldiCredForm(QWidget* parent = nullptr);
};

extern TAfdSaldiDebForm* AfdSaldiDebForm;
extern TAfdSaldiCredForm* AfdSaldiCredForm;
