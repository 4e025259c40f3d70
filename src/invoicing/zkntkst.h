#pragma once
// "Tekstregel zoeken": the standard text lines in the order of their text, narrowed to the
// lines that start with what is typed. Hands back the chosen line's code and text.
#include "dialogs/zoekstam.h"

class TZoekenTekstRegelForm : public TZoekenStamForm
{
    Q_OBJECT
public:
    explicit TZoekenTekstRegelForm(QWidget* parent = nullptr);

    QLineEdit* TekstregelEdit;

    // Read by the caller after exec() when Geselecteerd.
    QString Kode;
    QString Tekstregel;

    void PasFilterToe() override;

protected:
    bool Teruggeven(const QVariant& kode) override;
};

extern TZoekenTekstRegelForm* ZoekenTekstRegelForm;
