#pragma once
// "Een debiteur zoeken": the debtors on their search keys; returns the chosen number.
// Also the relation search both relation searches are made of, and the invoice-debtor
// chooser of the debtor window.
#include "dialogs/zoekstam.h"

#include "platform/db/filter.h"

// The debtor and creditor searches: two search-key edits narrowing by prefix.
class TZoekenRelatieBasis : public TZoekenStamForm
{
    Q_OBJECT
public:
    TZoekenRelatieBasis(const rix::dialogs::ZoekStamInstelling& instelling, bool factuurkiezer,
                        rix::db::CaseOption hoofdletters, int maxLengte, QWidget* parent);
    void PasFilterToe() override;
    // The frame's settings for a relation table (kort: without address and town).
    static rix::dialogs::ZoekStamInstelling Instelling(const char* caption, const char* tabel,
                                                       const char* nummer, bool kort,
                                                       const char* melding);

    QLineEdit* Zoekveld1Edit;
    QLineEdit* Zoekveld2Edit;

private:
    bool factuurkiezer_;
    rix::db::CaseOption hoofdletters_;
};

class TZoekenDebiteurenForm : public TZoekenRelatieBasis
{
    Q_OBJECT
public:
    explicit TZoekenDebiteurenForm(QWidget* parent = nullptr);
    int Debiteurnummer = 0;

protected:
    bool Teruggeven(const QVariant& kode) override;
    void Afgesloten() override { Debiteurnummer = 0; }
};

extern TZoekenDebiteurenForm* ZoekenDebiteurenForm;

// The invoice debtor of a debtor; leaves the number in GekozenFactuurdebiteur. The caller
// takes it only when Geselecteerd is true.
class TZoekenFactuurDebiteurenForm : public TZoekenRelatieBasis
{
    Q_OBJECT
public:
    explicit TZoekenFactuurDebiteurenForm(QWidget* parent = nullptr);

protected:
    bool Teruggeven(const QVariant& kode) override;
    void Afgesloten() override;
};

extern int GekozenFactuurdebiteur;
extern TZoekenFactuurDebiteurenForm* ZoekenFactuurDebiteurenForm;
